/*
 * Reads the number a text begins with and turns a number back into text.
 */
#include "letters/briefdaten.h"

// Leading blanks and a sign are allowed, and the first character that does not fit ends the
// number: "12.5 mm" gives 12.5, "10,5" gives 10, "-" gives 0.
double Briefdaten::fuehrendeZahl(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i).isSpace())
        ++i;
    const int anfang = i;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    bool ziffern = false;
    while (i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')) {
        ++i;
        ziffern = true;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')) {
            ++i;
            ziffern = true;
        }
    }
    if (!ziffern)
        return 0;
    return text.mid(anfang, i - anfang).toDouble();
}

QString Briefdaten::zahlText(double wert) { return QString::number(wert, 'g', 15); }
