/*
 * Turns a key press into a command through checks in a fixed order. The focus can end them early:
 * with Fokus::Anderes nothing after the letters counts, with Fokus::ZiffernKnopf nothing after the
 * digits.
 */
#include "rechnung/tastatur.h"

#include <Qt>

namespace rechner {

Tastatur::Deutung Tastatur::deuten(int taste, const QString& text, Fokus fokus)
{
    if (taste == Qt::Key_Escape)
        return {Aktion::Loeschen};
    // Keys that type nothing or several characters give a null character, which matches no case
    // below.
    const QChar z = text.size() == 1 ? text.at(0) : QChar();
    switch (z.unicode()) {
    case u'L':
    case u'l':
    case u'ö': return {Aktion::ListeLeeren};
    case u'a': return {Aktion::ListeUmschalten};
    case u'b': return {Aktion::Schliessen};
    case u'c':
    case u'k': return {Aktion::Kopieren};
    case u'd': return {Aktion::Drucken};
    case u'e': return {Aktion::EingabeLoeschen};
    case u'p': return {Aktion::Prozent};
    case u'v':
    case u'ü': return {Aktion::Einfuegen};
    default: break;
    }
    if (fokus == Fokus::Anderes)
        return {};
    // isDigit also accepts digits of other scripts; the limit of 128 leaves 0 to 9.
    if (z.isDigit() && z.unicode() < 128)
        return {Aktion::Ziffer, z.digitValue()};
    if (fokus == Fokus::ZiffernKnopf)
        return {};
    if (taste == Qt::Key_Delete)
        return {Aktion::EingabeLoeschen};
    switch (z.unicode()) {
    case u'+': return {Aktion::Operator, 0, QStringLiteral("+")};
    case u'-': return {Aktion::Operator, 0, QStringLiteral("-")};
    case u'*': return {Aktion::Operator, 0, QStringLiteral("x")};
    case u'/': return {Aktion::Operator, 0, QStringLiteral("/")};
    case u',': return {Aktion::Komma};
    default: return {};
    }
}

} // namespace rechner
