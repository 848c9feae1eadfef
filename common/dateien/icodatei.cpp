/*
 * Builds an icon file in memory and hands it to GanzeDatei for writing. daten() encodes the
 * pictures to PNG first, because the directory in front of the picture data needs each encoded
 * size, and gives up on the whole icon as soon as one picture is refused. schreiben() takes an
 * empty result as that refusal and touches no file then.
 */
#include "dateien/icodatei.h"

#include "dateien/ganzedatei.h"

#include <QBuffer>
#include <QDataStream>

QByteArray IcoDatei::daten(const QList<QImage>& bilder)
{
    if (bilder.isEmpty())
        return {};
    QList<QByteArray> pngs;
    for (const QImage& bild : bilder) {
        if (bild.isNull() || bild.width() > 256 || bild.height() > 256)
            return {};
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        if (!bild.convertToFormat(QImage::Format_ARGB32).save(&puffer, "PNG"))
            return {};
        pngs << png;
    }
    QByteArray ico;
    QDataStream s(&ico, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    // Header: reserved, type 1 (icon), number of pictures; then one 16-byte directory
    // entry per picture, the picture data behind the whole directory.
    s << quint16(0) << quint16(1) << quint16(bilder.size());
    // Offsets count from the start of the file. With two pictures the first begins at 6 + 32 = 38;
    // if its PNG has 500 bytes, the second begins at 538.
    quint32 versatz = 6 + 16 * quint32(bilder.size());
    for (int i = 0; i < bilder.size(); ++i) {
        // 256 pixels are written as 0, as the format wants.
        s << quint8(bilder[i].width() & 0xFF) << quint8(bilder[i].height() & 0xFF) << quint8(0) << quint8(0);
        // One plane and 32 bits per pixel, matching the ARGB32 conversion above.
        s << quint16(1) << quint16(32) << quint32(pngs[i].size()) << versatz;
        versatz += quint32(pngs[i].size());
    }
    for (const QByteArray& png : pngs)
        s.writeRawData(png.constData(), int(png.size()));
    return ico;
}

bool IcoDatei::schreiben(const QString& pfad, const QList<QImage>& bilder, QString* meldung)
{
    const QByteArray inhalt = daten(bilder);
    if (inhalt.isEmpty()) {
        if (meldung)
            *meldung = QStringLiteral("Das Bild für %1 ist leer oder zu groß.").arg(pfad);
        return false;
    }
    QString grund;
    if (GanzeDatei::schreiben(pfad, inhalt, &grund))
        return true;
    if (meldung)
        *meldung = QStringLiteral("%1 konnte nicht geschrieben werden: %2").arg(pfad, grund);
    return false;
}
