#pragma once
// Icon files (".ico") of our own making: each picture is stored as PNG inside the icon
// container, which every current reader of icon files takes, Qt's own included. The
// build writes the shipped button pictures this way, and programs save pictures they
// take over as true icon files.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace IcoDatei {
// The bytes of an icon file holding the pictures (each at most 256 pixels square) in
// the given order; empty when a picture is null, too large or cannot be encoded.
QByteArray daten(const QList<QImage>& bilder);
// Writes the icon file as a whole (an existing file is replaced only by a complete one);
// false with a German reason in *meldung.
bool schreiben(const QString& pfad, const QList<QImage>& bilder, QString* meldung = nullptr);
} // namespace IcoDatei
