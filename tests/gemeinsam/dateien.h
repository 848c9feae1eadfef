#pragma once
// Small files for tests: written whole (with the folders above them), read back.
#include "testrahmen.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <sys/stat.h>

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

// A file's permission bits (0600); -1 when it is not there.
inline int dateiRechte(const QString& pfad)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// A fingerprint of a file's bytes, to see that it did not change; empty when it cannot
// be read.
inline QByteArray pruefsumme(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// Every file below a folder, hidden ones too, with its bytes, by its place below the
// folder ("a.txt", "2024/e.txt"); links are not followed.
inline QMap<QString, QByteArray> baumInhalt(const QString& ordner)
{
    QMap<QString, QByteArray> inhalt;
    const QDir d(ordner);
    QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        inhalt.insert(d.relativeFilePath(pfad), dateiInhalt(pfad));
    }
    return inhalt;
}

// An SVG that shows the picture file it names: decoded as SVG, it reads that file.
inline QByteArray svgMitBild(const QString& bild)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"2\" "
           "height=\"2\"><image width=\"2\" height=\"2\" xlink:href=\"" +
           QFile::encodeName(bild) + "\"/></svg>";
}
