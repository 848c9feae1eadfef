#pragma once
// What the HTML reader and writer take from the style sheet's code (textcss.cpp), which
// also holds Textformate::cssSchreiben and cssLesen.
#include "textmodell/textdokument.h"

#include <QString>

namespace TextCss {

// A text as the inside of a CSS string that nothing in it can end; fuerQt writes every
// escape with all six digits, as Qt's own CSS reader needs them.
QString textInnen(const QString& text, bool fuerQt = false);

// Reads the @page rule of a style text (the one of that name when one is given) into *s;
// false when there is none.
bool seitenRegelLesen(const QString& css, Textdokument::Seite* s, const QString& name = QString());

} // namespace TextCss
