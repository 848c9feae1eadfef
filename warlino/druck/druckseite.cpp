/*
 * Builds the printable table of ticked articles in two stages. One query first collects rows and
 * sums per register in memory, which also gives the number of rows the table needs. The table is
 * then reset, given its title and filled block by block with a running row index, and the column
 * widths are fitted last, once all texts stand. Rows 0 to 2 have a fixed role (title, first
 * heading, thin strip); everything below depends on which registers have ticked articles. The
 * small functions beside it derive titles and file names from a date.
 */
#include "druck/druckseite.h"

#include "artikel/artikeldatenbank.h"
#include "artikel/artikelrechnung.h"
#include "datenbank/datenbank.h"
#include "tabellen/flextabelle.h"
#include "grundwerte/geld.h"
#include "grundwerte/monate.h"
#include "grundwerte/zahl.h"

#include <QHash>
#include <array>
#include <cstring>

namespace warlino {

namespace Druckseite {

namespace {
// Column 4 has no constant because no article value goes there: it stays blank between price and
// total and only carries part of the title and headings.
constexpr int Spalten = 6;
constexpr int SpalteStck = 0;
constexpr int SpalteEinheit = 1;
constexpr int SpalteArtikel = 2;
constexpr int SpaltePreis = 3;
constexpr int SpalteGesamt = 5;
const QString Preisformat = QStringLiteral("#,##0.00");

// A price as the list shows it ("1.234,50"), which the column format reads and keeps.
QString preisText(Geld g) { return g.text(); }

// A text left null means the database held no number there; the cell then stays empty instead of
// showing 0.
struct Zeile {
    QString stck, einheit, artikel, einzPreis, gesPreis;
};

void summenZeile(FlexTabelle* t, int z, const QString& text, Geld summe, const Farben& f)
{
    t->setText(z, SpalteArtikel, text);
    t->setFett(z, SpalteArtikel, z, SpalteArtikel, true);
    t->setText(z, SpalteGesamt, preisText(summe));
    t->setHintergrund(z, 0, z, Spalten - 1, f.summe);
    t->setLinien(z, 0, z, Spalten - 1, FlexTabelle::LinieOben | FlexTabelle::LinieUnten, f.linie);
}

// Heading of every block that does not use row 1. The text stops at column 4, so the total column
// is not part of the merged heading. Row 1 gets the same height, font size and alignment in
// erstellen().
void ueberschrift(FlexTabelle* t, int z, const QString& name)
{
    t->setZeilenHoehe(z, 395);
    t->setZeileVerbinden(z, true);
    t->setFett(z, 0, z, 4, true);
    t->setZellSchriftGroesse(z, 0, z, 4, 11);
    t->setZellAusrichtung(z, 0, z, 4, FlexTabelle::Links);
    // Written into every cell of the range, so that the merged row shows it once.
    for (int s = 0; s <= 4; ++s)
        t->setText(z, s, name);
}
} // namespace

Farben farben(bool ohneFarbe)
{
    if (ohneFarbe)
        return {0x000000, 0xFFFFFF, 0x000000};
    // Read as 0x00BBGGRR, 0xFF0000 is blue and 0xC0FFFF a pale yellow.
    return {0xFF0000, 0xC0FFFF, 0xFF0000};
}

QString titel(const QDate& heute, const QString& monatName)
{
    return QStringLiteral("Warlino  vom %1. %2").arg(heute.day()).arg(monatName);
}

namespace {
// Pads the day to two digits, so the 5th gives "05 Dezember"; titel() leaves it unpadded.
QString tagText(const QDate& tag)
{
    return QStringLiteral("%1 %2").arg(tag.day(), 2, 10, QLatin1Char('0')).arg(Monate::name(tag.month()));
}
} // namespace

QString dokumentName(const QDate& tag) { return QStringLiteral("Warlino  %1, %2").arg(tagText(tag)).arg(tag.year()); }

QString htmlDateiName(const QDate& tag)
{
    return QStringLiteral("Warlino %1 %2.html").arg(tagText(tag)).arg(tag.year());
}

QString registerHtmlDateiName(int registerNr) { return QStringLiteral("Warlino-%1.html").arg(registerNr); }

bool erstellen(const Datenbank& db, const Angaben& a, FlexTabelle* t, QString* meldung)
{
    namespace A = Artikeldatenbank;
    const Farben f = farben(a.ohneFarbe);

    // One pass over the ticked articles, register by register in the order shown.
    std::array<QList<Zeile>, A::LetztesRegister + 1> bloecke;
    // Indexed by the register number itself, hence one element more than the last register; slot 0
    // stays unused.
    std::array<Geld, A::LetztesRegister + 1> summen{};
    int angekreuzt = 0;
    // Nr and ID settle ties, so two articles of the same name keep a fixed order from one print to
    // the next.
    const QString ordnung = a.alphabetisch ? QStringLiteral("RegisterNr, Artikel COLLATE DEUTSCH, Nr, ID")
                                           : QStringLiteral("RegisterNr, Nr, ID");
    // Every row is read for its tick anyway: one pass through the table and a sort of the
    // few ticked rows beats walking the register index, which fetches each row by its key.
    Datenbank::Leser l(db, QStringLiteral("SELECT RegisterNr, Stck, Einheit, Artikel, EinzPreis, GesPreis FROM Warlino "
                                          "NOT INDEXED WHERE Auswaehlen <> 0 ORDER BY %1")
                               .arg(ordnung));
    // Quantities and prices repeat over a long list: each value is written out once, and
    // its cells share the text.
    QHash<quint64, QString> stckTexte;
    QHash<qint64, QString> preisTexte;
    // The key is the bit pattern of the double, so only identical values share a text and nothing
    // is rounded together. A null text marks an entry just made.
    const auto stckText = [&stckTexte](double wert) {
        quint64 bits = 0;
        std::memcpy(&bits, &wert, sizeof bits);
        QString& text = stckTexte[bits];
        if (text.isNull())
            text = Zahl::text(wert, Zahl::Schlicht);
        return text;
    };
    const auto preis = [&preisTexte](Geld g) {
        QString& text = preisTexte[g.roh()];
        if (text.isNull())
            text = preisText(g);
        return text;
    };
    while (l.naechste()) {
        ++angekreuzt;
        const qint64 n = l.istNull(0) ? 0 : l.ganzzahl(0);
        if (!A::istRegister(int(n)))
            continue; // counted for the page's length, shown nowhere
        Zeile z;
        bool zahl = false;
        const double stck = l.zahl(1, &zahl);
        if (zahl)
            z.stck = stckText(stck);
        z.einheit = l.text(2);
        z.artikel = l.text(3);
        const double einz = l.zahl(4, &zahl);
        if (zahl)
            z.einzPreis = preis(Geld::ausDouble(einz));
        const double ges = l.zahl(5, &zahl);
        const Geld gesamt = zahl ? Geld::ausDouble(ges) : Geld();
        if (zahl)
            z.gesPreis = preis(gesamt);
        // The tick is passed as true because the query returns ticked rows only. The row is listed
        // below whether or not it counts towards the sum.
        if (Artikelrechnung::zaehltZurSumme(true, gesamt))
            summen[size_t(n)] += gesamt;
        bloecke[size_t(n)].append(z);
    }

    t->leeren();
    t->setFesteZeilen(1);
    t->setFesteSpalten(0);
    t->setSchriftGroesse(10);
    t->setSpalten(Spalten);
    // Room for the articles and the fixed rows; each block adds 4 more further down. Two articles
    // in register 1 and one in register 3 give 3 + 5 + 4 + 4 = 16 rows, while the total lands on
    // row 13.
    t->setZeilen(angekreuzt + 5);
    t->setSpaltenFormat(SpaltePreis, Preisformat);
    t->setSpaltenFormat(SpalteGesamt, Preisformat);
    t->setZeilenHoehe(0, 315);
    t->setZeilenHoehe(1, 395);
    t->setZeilenHoehe(2, 55);
    for (int z = 0; z < 3; ++z)
        t->setZeileVerbinden(z, true);

    const QString kopf = titel(a.heute, a.monatName);
    t->setFett(0, 2, 0, 4, true);
    t->setZellSchriftGroesse(0, 2, 0, 4, 12);
    t->setZellAusrichtung(0, 2, 0, 4, FlexTabelle::Rechts);
    for (int s = 2; s <= 4; ++s)
        t->setText(0, s, kopf);
    t->setFett(1, 0, 1, 4, true);
    t->setZellSchriftGroesse(1, 0, 1, 4, 11);
    t->setZellAusrichtung(1, 0, 1, 4, FlexTabelle::Links);

    // The read loop ends in the same way after the last row and after an error, so only this check
    // tells them apart. It stands after the reset so that a failure leaves the title and no
    // half-read list.
    if (!l.ok()) {
        if (meldung)
            *meldung = QStringLiteral("Die Artikel konnten nicht gelesen werden: %1").arg(l.fehler());
        return false;
    }

    int r = 0;
    Geld gesamt;
    for (int n = A::ErstesRegister; n <= A::LetztesRegister; ++n) {
        gesamt += summen[size_t(n)];
        const QList<Zeile>& zeilen = bloecke[size_t(n)];
        if (zeilen.isEmpty())
            continue;
        t->setZeilen(t->zeilen() + 4);
        // value() yields an empty caption when the list of names is too short.
        const QString name = a.registerNamen.value(n - 1);
        if (n == A::ErstesRegister) {
            for (int s = 0; s <= 4; ++s)
                t->setText(1, s, name);
            t->setFett(2, 0, 2, Spalten - 1, true);
            t->setVordergrund(2, 0, 2, Spalten - 1, f.streifen);
            // Register 1 has its heading in row 1 and the strip in row 2; row 3 stays blank and
            // its articles start in row 4.
            r = 3;
        } else {
            // Leaves one blank row after the previous sum. When register 1 has no block, r is
            // still 0 and the heading takes row 2, whose strip height ueberschrift() raises to
            // 395.
            r += 2;
            ueberschrift(t, r, name);
            r += 1;
        }
        for (const Zeile& z : zeilen) {
            ++r;
            t->setText(r, SpalteStck, z.stck);
            if (!z.einheit.isEmpty())
                t->setText(r, SpalteEinheit, z.einheit);
            t->setText(r, SpalteArtikel, z.artikel);
            t->setText(r, SpaltePreis, z.einzPreis);
            t->setText(r, SpalteGesamt, z.gesPreis);
        }
        ++r;
        summenZeile(t, r, QStringLiteral("Summe"), summen[size_t(n)], f);
    }
    // With any block r is at least 7 here (one article in row 4, its sum in row 5), so 2 can only
    // mean that there was none.
    r += 2;
    // Without any block the total falls on the thin strip; it keeps a row's height there.
    if (r == 2)
        t->setZeilenHoehe(2, 0);
    summenZeile(t, r, QStringLiteral("Summe Gesamt"), gesamt, f);

    int andere = 0;
    for (const int s : {0, 1, 3, 4, 5}) {
        t->breitenAnpassen(s, s);
        andere += t->spaltenBreite(s);
    }
    // If the other columns take 4000, the article column gets 4500. If they take 7500, it keeps
    // 1500 and the table grows to 9000, wider than the page.
    t->setSpaltenBreite(SpalteArtikel, qMax(ArtikelMindestbreite, Seitenbreite - andere));
    return true;
}

} // namespace Druckseite

} // namespace warlino
