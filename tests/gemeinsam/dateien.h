#pragma once
// Small files for tests: written whole (with the folders above them), read back.
#include "testrahmen.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Writes the bytes into a new or emptied file; a write that fails stops the run.
inline void dateiSchreiben(const QString& pfad, const QByteArray& inhalt)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    GELINGT(f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size());
}

// The bytes of a file; empty when it cannot be read.
inline QByteArray dateiInhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A whole text file as UTF-8; "" when it cannot be read.
inline QString dateiLesen(const QString& pfad) { return QString::fromUtf8(dateiInhalt(pfad)); }

// The file names of a folder, sorted.
inline QStringList dateienIn(const QString& ordner) { return QDir(ordner).entryList(QDir::Files, QDir::Name); }

// A fingerprint of a file's bytes, to see that it did not change; empty when it cannot
// be read.
inline QByteArray pruefsumme(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}
