#pragma once
// Small files the Leistor tests lay out and read back.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

inline void schreibe(const QString& datei, const QByteArray& inhalt)
{
    QVERIFY(QDir().mkpath(QFileInfo(datei).absolutePath()));
    QFile f(datei);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(inhalt), inhalt.size());
}

inline QByteArray lies(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
