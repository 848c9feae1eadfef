/*
 * Matches the first bytes against fixed signatures and decodes with the one reader that match
 * names, so unrecognised bytes never reach a decoder.
 */
#include "textmodell/rasterbild.h"

#include <QBuffer>
#include <QImageReader>

const char* Rasterbild::bildFormat(const QByteArray& daten)
{
    if (daten.startsWith("\x89PNG\r\n\x1a\n"))
        return "PNG";
    if (daten.startsWith("\xFF\xD8\xFF"))
        return "JPEG";
    if (daten.startsWith("GIF87a") || daten.startsWith("GIF89a"))
        return "GIF";
    if (daten.startsWith("BM"))
        return "BMP";
    return nullptr;
}

QImage Rasterbild::bildLesen(const QByteArray& daten, const char* format)
{
    if (!format)
        return QImage();
    QBuffer puffer;
    puffer.setData(daten);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer, format);
    // With detection on, QImageReader may choose another format by content when the named one
    // doesn't fit.
    leser.setAutoDetectImageFormat(false);
    return leser.read();
}

QImage Rasterbild::bildLesen(const QByteArray& daten) { return bildLesen(daten, bildFormat(daten)); }
