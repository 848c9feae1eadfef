#pragma once
// Internal to our own document format's writer and reader: formats as XML attributes,
// each kind written and read by one pair of functions.
#include "textmodell/textdokument.h"

#include <QStringView>
#include <QTextFormat>
#include <QTextListFormat>
#include <QXmlStreamAttributes>
#include <QXmlStreamWriter>

namespace TextXml {

inline int T(qreal einheiten) { return Textdokument::twips(einheiten); }
// Every length the reader takes from a file, in twips: bounded as the page's measures are,
// and no number (NaN) is none.
inline qreal E(double twips)
{
    const double grenze = Textdokument::MassHoechstens;
    return Textdokument::einheiten(twips == twips ? qBound(-grenze, twips, grenze) : 0.0);
}
// A font size in points, as the RTF reader takes them: at most 1638 points; none for zero,
// less, or no number.
inline bool schriftGroesse(double punkte) { return punkte > 0 && punkte <= 1638; }

void zeichenSchreiben(QXmlStreamWriter& w, const QTextCharFormat& f);
QTextCharFormat zeichenLesen(const QXmlStreamAttributes& a);
void absatzSchreiben(QXmlStreamWriter& w, const QTextBlockFormat& f);
QTextBlockFormat absatzLesen(const QXmlStreamAttributes& a);
QString listenStil(QTextListFormat::Style s);
QTextListFormat::Style listenStilAus(QStringView s);
QString laengeText(const QTextLength& l);
QTextLength laengeAus(const QString& t);

} // namespace TextXml
