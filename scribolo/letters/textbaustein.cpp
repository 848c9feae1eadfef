/*
 * Reads and writes one text block as a file holding a single record of nine fields: text, font,
 * size, four style flags, colour and title. Reading splits the decoded content into fields, checks
 * their kinds and hands over a block only when the whole record fits. Writing puts out the same
 * fields in the same order, so the two must be changed together.
 */
#include "letters/textbaustein.h"

#include "dateien/satzdatei.h"

#include <QFile>
#include <cmath>
#include <QFileInfo>

namespace scribolo {

namespace {
// The items of one record in their order. Unlike a settings line, a quoted text may run
// over several lines here, because the block's text keeps its line breaks.
QList<SatzFeld> felder(const QString& inhalt, int anzahl)
{
    QList<SatzFeld> aus;
    int i = 0;
    const int n = int(inhalt.size());
    auto zeilenende = [&](int k) { return inhalt.at(k) == QLatin1Char('\r') || inhalt.at(k) == QLatin1Char('\n'); };
    while (aus.size() < anzahl && i < n) {
        // Blanks and line ends before a field are skipped, so a record may continue on the next
        // line after a comma.
        while (i < n && (inhalt.at(i) == QLatin1Char(' ') || zeilenende(i)))
            ++i;
        if (i >= n)
            break;
        SatzFeld f;
        if (inhalt.at(i) == QLatin1Char('"')) {
            f.inAnfuehrung = true;
            ++i;
            bool geschlossen = false;
            while (i < n) {
                if (inhalt.at(i) == QLatin1Char('"')) {
                    // A doubled quote stands for one quote within the text: "a ""b""" is read as a
                    // "b". A single one ends the field.
                    if (i + 1 < n && inhalt.at(i + 1) == QLatin1Char('"')) {
                        f.text += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    geschlossen = true;
                    break;
                }
                f.text += inhalt.at(i++);
            }
            // An unclosed quote gives an empty list, which lesen reports as Unlesbar.
            if (!geschlossen)
                return {};
            while (i < n && inhalt.at(i) == QLatin1Char(' '))
                ++i;
        } else {
            const int anfang = i;
            while (i < n && inhalt.at(i) != QLatin1Char(',') && !zeilenende(i))
                ++i;
            f.text = inhalt.mid(anfang, i - anfang).trimmed();
        }
        aus.append(f);
        // Fields are parted by a comma or a line end. Once the wanted number is reached, whatever
        // follows is not examined.
        if (i < n && inhalt.at(i) == QLatin1Char(','))
            ++i;
        else if (aus.size() < anzahl && (i >= n || !zeilenende(i)))
            return {}; // something else after a field: not such a record
    }
    return aus;
}

// A flag counts only when unquoted, in upper or lower case; a quoted "#TRUE#" is ordinary text and
// makes the record invalid.
bool istFlag(const SatzFeld& f)
{
    const QString t = f.text.trimmed();
    return !f.inAnfuehrung && (t.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0 ||
                               t.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0);
}
} // namespace

// The name is joined on directly, so ordner must end with "/"; number 3 gives "bst3.lbr".
QString Textbaustein::pfad(const QString& ordner, int nr) { return ordner + QStringLiteral("bst%1.lbr").arg(nr); }

// Fehlt means there is no such file, Unlesbar that it cannot be opened or does not hold a valid
// record. *b is changed only on Gelesen, and b may be null for a mere check.
Textbaustein::Stand Textbaustein::lesen(const QString& pfad, Textbaustein* b)
{
    if (!QFileInfo(pfad).isFile())
        return Stand::Fehlt;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return Stand::Unlesbar;
    const Satz satz(felder(SatzDatei::dekodieren(datei.readAll()), 9));
    if (satz.anzahl() < 9 || !satz.feld(0).inAnfuehrung || !satz.feld(1).inAnfuehrung)
        return Stand::Unlesbar;
    for (int i = 3; i <= 6; ++i)
        if (!istFlag(satz.feld(i)))
            return Stand::Unlesbar;
    bool okGroesse = false, okFarbe = false;
    Textbaustein neu;
    neu.text = satz.text(0);
    neu.schrift = satz.text(1);
    // A quoted size leaves okGroesse false, so the check below rejects the record; the colour is
    // handled the same way.
    neu.groesse = satz.feld(2).inAnfuehrung ? 0 : satz.zahl(2, &okGroesse);
    neu.fett = satz.flag(3);
    neu.kursiv = satz.flag(4);
    neu.unterstrichen = satz.flag(5);
    neu.durchgestrichen = satz.flag(6);
    neu.farbe = satz.feld(7).inAnfuehrung ? 0 : satz.ganzzahl(7, &okFarbe);
    neu.titel = satz.text(8);
    if (!okGroesse || !okFarbe)
        return Stand::Unlesbar;
    if (b)
        *b = neu;
    return Stand::Gelesen;
}

bool Textbaustein::schreiben(const QString& pfad, QString* fehler) const
{
    return SatzDatei::schreiben(
        pfad,
        {{text, schrift, int(std::nearbyint(groesse)), fett, kursiv, unterstrichen, durchgestrichen, farbe, titel}},
        fehler);
}

// Red is in the lowest byte, then green, then blue: 0x0080FF gives red 255, green 128, blue 0.
// Values outside the 24 bits become black.
QColor Textbaustein::alsFarbe(qint64 farbe)
{
    if (farbe < 0 || farbe > 0xFFFFFF)
        return QColor(Qt::black);
    return QColor(int(farbe & 0xFF), int((farbe >> 8) & 0xFF), int((farbe >> 16) & 0xFF));
}

} // namespace scribolo
