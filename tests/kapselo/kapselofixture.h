#pragma once
// Small files and folders for the job tests, made by code in a fresh temporary folder.
#include "testrahmen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace KapseloFixture {

inline void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    GELINGT(f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size());
}

inline QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// A fresh folder with a trailing "/".
inline QString ordner() { return Testrahmen::neuerOrdner() + QLatin1Char('/'); }

} // namespace KapseloFixture
