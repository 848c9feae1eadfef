#include "grundwerte/textmuster.h"

namespace Textmuster {

namespace {
// One bracket expression at muster[i] ("[" already seen at i): whether c is in it, and
// where the pattern goes on. False in *gueltig for a bracket that is never closed.
bool klammer(const QString& m, qsizetype i, QChar c, qsizetype* weiter, bool* gueltig)
{
    qsizetype j = i + 1;
    const bool nicht = j < m.size() && m.at(j) == QLatin1Char('!');
    if (nicht)
        ++j;
    bool drin = false;
    while (j < m.size() && m.at(j) != QLatin1Char(']')) {
        const QChar von = m.at(j);
        if (j + 2 < m.size() && m.at(j + 1) == QLatin1Char('-') && m.at(j + 2) != QLatin1Char(']')) {
            const QChar bis = m.at(j + 2);
            if (c >= von && c <= bis)
                drin = true;
            j += 3;
        } else {
            if (c == von)
                drin = true;
            ++j;
        }
    }
    *gueltig = j < m.size();
    *weiter = j + 1;
    return drin != nicht;
}
} // namespace

bool passt(const QString& roh, const QString& rohMuster)
{
    const QString t = roh.toCaseFolded();
    const QString m = rohMuster.toCaseFolded();
    qsizetype ti = 0;
    qsizetype mi = 0;
    qsizetype sternM = -1; // the pattern after the last "*", and the text position it took
    qsizetype sternT = 0;
    while (ti < t.size()) {
        if (mi < m.size()) {
            const QChar p = m.at(mi);
            if (p == QLatin1Char('*')) {
                sternM = ++mi;
                sternT = ti;
                continue;
            }
            bool gleich = false;
            qsizetype weiter = mi + 1;
            if (p == QLatin1Char('?')) {
                gleich = true;
            } else if (p == QLatin1Char('#')) {
                gleich = t.at(ti).isDigit();
            } else if (p == QLatin1Char('[')) {
                bool gueltig = false;
                gleich = klammer(m, mi, t.at(ti), &weiter, &gueltig);
                if (!gueltig) { // an open "[" stands for itself
                    gleich = t.at(ti) == p;
                    weiter = mi + 1;
                }
            } else {
                gleich = t.at(ti) == p;
            }
            if (gleich) {
                ++ti;
                mi = weiter;
                continue;
            }
        }
        if (sternM < 0)
            return false;
        mi = sternM; // let the last "*" take one more character
        ti = ++sternT;
    }
    while (mi < m.size() && m.at(mi) == QLatin1Char('*'))
        ++mi;
    return mi == m.size();
}

} // namespace Textmuster
