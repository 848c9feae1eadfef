/*
 * Holds the arithmetic of the document dialogs as functions without shared state: each takes typed
 * text or twips and returns the converted, checked or counted value. Typed numbers go through
 * Zahl::lesen, and unreadable ones become 0.
 */
#include "dokument/masse.h"

#include "textmodell/textdokument.h"
#include "grundwerte/zahl.h"

#include <QLocale>
#include <cmath>

namespace scribolo {

int Masse::twipsJeEinheit(int einheit) { return einheit == 1 ? 1440 : einheit == 2 ? 567 : 0; }

double Masse::punkteLesen(const QString& text)
{
    QString zahl = text.trimmed();
    if (zahl.endsWith(QLatin1String("pt"), Qt::CaseInsensitive))
        zahl.chop(2);
    return Zahl::lesen(zahl, Zahl::Feld).value_or(0);
}

int Masse::DlgString2Twips(const QString& text, int einheit)
{
    const int je = twipsJeEinheit(einheit);
    const std::optional<double> wert = Zahl::lesen(text, Zahl::Feld);
    // The limit keeps the product within int before the conversion. With centimetres, "1,5" is
    // 850.5 twips and rounds to the even 850.
    if (!wert || je == 0 || std::abs(*wert * je) > 2e9)
        return 0;
    return int(std::nearbyint(*wert * je));
}

QString Masse::Twips2DlgString(double twips, int einheit)
{
    const int je = twipsJeEinheit(einheit);
    if (je == 0)
        return QString();
    // The small addition lifts an exact half: 180 twips in inches are 0.125 and show as "0,13".
    // Removing the dots drops the German thousands separators.
    return QLocale(QLocale::German).toString((twips + 0.0005) / je, 'f', 2).remove(QLatin1Char('.'));
}

int Masse::papierIndex(int breite, int hoehe)
{
    // BenutzerDefiniert doubles as the number of entries in Papiere, so a size added there must
    // raise it too.
    for (int i = 0; i < BenutzerDefiniert; ++i)
        if (std::abs(Papiere[i].breite - breite) < 10 && std::abs(Papiere[i].hoehe - hoehe) < 10)
            return i;
    return BenutzerDefiniert;
}

bool Masse::seiteGueltig(int breite, int hoehe, int links, int oben, int rechts, int unten)
{
    if (breite <= 0 || hoehe <= 0 || breite > 32767 || hoehe > 32767)
        return false;
    if (links <= 0 || rechts <= 0 || oben <= 0 || unten <= 0)
        return false;
    // The 64-bit subtraction cannot overflow, however large the margins are.
    return breite - qint64(links) - rechts >= Textdokument::TextBreiteMindestens &&
           hoehe - qint64(oben) - unten >= Textdokument::TextHoeheMindestens;
}

Masse::Zaehlung Masse::zaehlen(const QString& text)
{
    // The paragraph count starts at 1, so "a b\nc" gives 3 words, 4 characters, 1 blank and 2
    // paragraphs.
    Zaehlung z;
    bool imWort = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('\r'))
            continue;
        if (c == QLatin1Char('\n')) {
            ++z.absaetze;
            imWort = false;
            continue;
        }
        ++z.zeichen;
        if (c.isSpace()) {
            ++z.leerzeichen;
            imWort = false;
        } else if (!imWort) {
            ++z.woerter;
            imWort = true;
        }
    }
    return z;
}

Masse::ListenStufe Masse::listenSchritt(const ListenStufe& jetzt, bool tiefer)
{
    const int abstand = jetzt.textPos - jetzt.einzug;
    const int s = tiefer ? 1 : -1;
    ListenStufe n;
    n.ebene = qBound(0, jetzt.ebene + s, 8);
    // At either end of the levels nothing moves, otherwise the positions would drift away from the
    // level.
    if (n.ebene == jetzt.ebene)
        return jetzt;
    n.einzug = qMax(0, jetzt.einzug + s * abstand);
    n.textPos = qMax(0, jetzt.textPos + s * abstand);
    return n;
}

int Masse::punkteBegrenzt(const QString& text, int von, int bis)
{
    // Unreadable text counts as 0 and is then raised to von if that is higher.
    return qBound(von, int(std::nearbyint(punkteLesen(text))), bis);
}

QString Masse::punkteText(int twips)
{
    if (twips == -1)
        return QString();
    return QLocale(QLocale::German).toString(twips / 20.0, 'g', 6) + QStringLiteral(" pt");
}

int Masse::rahmenStil(int maske, int an)
{
    int stil = 0;
    const int teile[] = {1, 2, 4, 8, 16};
    // A bit clicked on is written as itself, one clicked off as the same bit shifted by 8: maske 3
    // with an 1 gives 1 | 512 = 513. Bits not clicked stay out of the result.
    for (int bit : teile)
        if (maske & bit)
            stil |= (an & bit) ? bit : bit << 8;
    if ((maske & 128) && (an & 128))
        stil |= 128;
    // Double lines switched off are written as 32, not as a shifted bit.
    if (maske & 64)
        stil |= (an & 64) ? 64 : 32;
    return stil;
}

QStringList Masse::bildFormatEintraege(const QString& liste)
{
    QStringList eintraege;
    const QStringList teile = liste.split(QLatin1Char('|'));
    // Splitting an empty text still yields one empty part, which would become an entry.
    if (liste.isEmpty())
        return eintraege;
    // A last name without a pattern is kept on its own.
    for (int i = 0; i < teile.size(); i += 2)
        eintraege << (i + 1 < teile.size() ? teile.at(i) + QLatin1Char('|') + teile.at(i + 1) : teile.at(i));
    return eintraege;
}

} // namespace scribolo
