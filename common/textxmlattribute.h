#pragma once
// Internal to our own document format's writer and reader: formats as XML attributes,
// each kind written and read by one pair of functions.
#include "textdokument.h"

#include <QStringView>
#include <QTextFormat>
#include <QTextListFormat>
#include <QXmlStreamAttributes>
#include <QXmlStreamWriter>

namespace TextXml {

inline int T(qreal einheiten) { return Textdokument::twips(einheiten); }
inline qreal E(double twips) { return Textdokument::einheiten(twips); }

void zeichenSchreiben(QXmlStreamWriter& w, const QTextCharFormat& f);
QTextCharFormat zeichenLesen(const QXmlStreamAttributes& a);
void absatzSchreiben(QXmlStreamWriter& w, const QTextBlockFormat& f);
QTextBlockFormat absatzLesen(const QXmlStreamAttributes& a);
QString listenStil(QTextListFormat::Style s);
QTextListFormat::Style listenStilAus(QStringView s);
QString laengeText(const QTextLength& l);
QTextLength laengeAus(const QString& t);

} // namespace TextXml
