/*
 * Fills the month table, the combined table and the table of done-marked categories from the
 * record sets and texts in Quellen, and sets column widths for portrait or landscape. No state is
 * kept between calls: each fill derives the month's field names from the index, computes its row
 * positions from the record counts and writes formatted texts into the FlexTabelle it is given.
 * The month table shows sums already stored, while the other two add up the categories themselves.
 * The layout measures texts, so it belongs after the filling.
 */
#include "monthview/monatsuebersicht.h"

#include "tabellen/flextabelle.h"
#include "grundwerte/monate.h"
#include "datenbank/recordset.h"

#include <QFont>

namespace kassolo {

namespace MonatsUebersicht {

namespace {

constexpr int kLinien = FlexTabelle::LinieOben | FlexTabelle::LinieUnten;
const QString kFormat = QStringLiteral("#,##0.##");
constexpr Art kArten[3] = {Art::Ein, Art::Fix, Art::Sonst};

// The value of Art is the index into kategorien. The pointer may be null, which anzahl counts as
// zero rows and the fill functions skip.
const RecordSet* rs(const Quellen& q, Art art) { return q.kategorien[size_t(art)]; }
int anzahl(const Quellen& q, Art art) { return rs(q, art) ? rs(q, art)->recordCount() : 0; }

// Blank text counts as no value, but a stored zero does not: feldText shows it as "0".
bool leer(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

// A stored value as a cell text; empty for a field without a value.
QString feldText(const QVariant& v) { return leer(v) ? QString() : zahlText(Geld::ausVariant(v)); }

QVariant summenWert(const Quellen& q, int monatIndex, const char* feld)
{
    if (!q.summen || monatIndex < 0 || monatIndex > 11)
        return QVariant();
    return q.summen->value(monatIndex, QLatin1String(feld));
}

QString unterTitel(const Quellen& q) { return QStringLiteral("Übersicht Monat  ") + q.monatsName; }

void schriftSetzen(FlexTabelle& t)
{
    QFont schrift(QStringLiteral("MS Sans Serif"));
    schrift.setPointSizeF(8);
    t.setSchrift(schrift);
}

// A text into every cell of a row.
void zeileSchreiben(FlexTabelle& t, int zeile, const QString& text)
{
    for (int s = 0; s < t.spalten(); ++s)
        t.setText(zeile, s, text);
}

// Bold, coloured and lined over a whole row.
void summenZeile(FlexTabelle& t, int zeile, qint64 farbe, qint64 linienFarbe)
{
    const int letzte = t.spalten() - 1;
    t.setFett(zeile, 0, zeile, letzte, true);
    t.setHintergrund(zeile, 0, zeile, letzte, farbe);
    t.setLinien(zeile, 0, zeile, letzte, kLinien, linienFarbe);
}

void kopfZeile(FlexTabelle& t, int zeile, double punkte)
{
    const int letzte = t.spalten() - 1;
    t.setZellSchriftGroesse(zeile, 0, zeile, letzte, punkte);
    t.setFett(zeile, 0, zeile, letzte, true);
    t.setVordergrund(zeile, 0, zeile, letzte, Blau);
}

// The month table's widths come partly from its texts, so this has to run after
// monatTabelleFuellen and again after a refill.
void layout(FlexTabelle& monat, FlexTabelle& ausgaben, bool quer)
{
    if (quer) {
        ausgaben.setSpaltenAusrichtung(0, FlexTabelle::Links);
        ausgaben.setMaxSpaltenBreite(12000);
    }
    for (int s = 1; s <= 3; ++s) {
        ausgaben.setSpaltenAusrichtung(s, FlexTabelle::Rechts);
        ausgaben.setSpaltenBreite(s, quer ? 2000 : 1900);
    }
    ausgaben.setSpaltenBreite(0, quer ? 12000 : 6000);

    const int breite = quer ? Querformat : Hochformat;
    monat.setMaxSpaltenBreite(breite);
    // The table's own labels of the sum rows ("Summe sonst. Kosten") are shown whole, also
    // where today's fonts are wider than the old ones; a long category name may be cut.
    for (int s : {0, 3, 6}) {
        int eigene = breite;
        // The last six of the n + 10 rows hold the sum labels: with n = 20 these are rows 24 to
        // 29, with labels in 24, 26 and 28. A cell merged across columns, such as the status text,
        // is left out because its full length would widen a single column.
        for (int z = std::max(0, monat.zeilen() - 6); z < monat.zeilen(); ++z)
            if (const auto b = monat.verbundenerBereich(z, s); b.ersteSpalte == b.letzteSpalte)
                eigene = std::max(eigene, monat.textBreite(z, s));
        monat.setSpaltenBreite(s, eigene);
    }
    for (int s : {1, 4, 7}) {
        monat.setSpaltenAusrichtung(s, FlexTabelle::Rechts);
        monat.breitenAnpassen(s, s);
    }
    monat.setSpaltenBreite(2, 300);
    monat.setSpaltenBreite(5, monat.spaltenBreite(2));
}

} // namespace

// The last four characters go if they start with a dot, then a leading four-digit year with its
// space, and the given year is appended. With 2024, "2023 Haus.abc" becomes "Haus 2024". An
// extension of another length stays in the name.
QString titel(const QString& buchDatei, int jahr)
{
    QString name = buchDatei;
    if (name.size() >= 4 && name.at(name.size() - 4) == QLatin1Char('.'))
        name.chop(4);
    if (name.size() >= 5 && name.at(4) == QLatin1Char(' ')) {
        bool jahrZahl = true;
        for (int i = 0; i < 4; ++i)
            jahrZahl = jahrZahl && name.at(i).isDigit();
        if (jahrZahl)
            name = name.mid(5);
    }
    return name + QLatin1Char(' ') + QString::number(jahr);
}

// feldPraefix counts months from 1, hence the + 1. An index outside 0 to 11 gives an empty name,
// which the fill functions take as no amount column.
QString betragsFeld(int monatIndex)
{
    return monatIndex >= 0 && monatIndex <= 11 ? Monate::feldPraefix(monatIndex + 1) + QStringLiteral("Euro")
                                               : QString();
}

QString erledigtFeld(int monatIndex)
{
    return monatIndex >= 0 && monatIndex <= 11 ? Monate::feldPraefix(monatIndex + 1) + QStringLiteral("Erledigt")
                                               : QString();
}

// Gives plain text without grouping, with a decimal comma and no trailing zeros. The padding to
// four digits fits a Skala of 10000; with it a roh of 12500 gives "1,25", 500 gives "0,05" and 0
// gives "0".
QString zahlText(const Geld& g)
{
    const qint64 roh = g.roh();
    const qint64 betrag = roh < 0 ? -roh : roh;
    QString text = QString::number(betrag / Geld::Skala);
    QString nachkomma = QStringLiteral("%1").arg(betrag % Geld::Skala, 4, 10, QLatin1Char('0'));
    while (nachkomma.endsWith(QLatin1Char('0')))
        nachkomma.chop(1);
    if (!nachkomma.isEmpty())
        text += QLatin1Char(',') + nachkomma;
    // The sign is put on last, because the whole part of an amount between -1 and 0 is 0 and would
    // lose it: -500 gives "-0,05".
    return roh < 0 ? QLatin1Char('-') + text : text;
}

// ---- the month table ----

namespace {
// The three rows over a table: the book's title and the month, each bold in large type
// centred over the columns up to letzte, and the row of the headings below them.
void titelZeilen(FlexTabelle& t, const Quellen& q, int letzte)
{
    t.setZeilenHoehe(0, 355);
    t.setZeilenHoehe(1, 455);
    t.setZeilenHoehe(2, 355);
    for (int z = 0; z <= 2; ++z)
        t.setZeileVerbinden(z, true);
    for (int z = 0; z <= 1; ++z) {
        t.setFett(z, 0, z, letzte, true);
        t.setZellSchriftGroesse(z, 0, z, letzte, 12);
        t.setZellAusrichtung(z, 0, z, letzte, FlexTabelle::Zentriert);
    }
    // Title and month go into every cell of their rows so that merging can join them into one.
    zeileSchreiben(t, 0, titel(q.buchDatei, q.jahr));
    zeileSchreiben(t, 1, unterTitel(q));
}
} // namespace

// Three lists stand side by side, each from row 3 down. n is the length of the longest, so with
// 12, 20 and 7 categories n is 20: rows 3 to 22 hold categories, 24 the sums, 26 the spending
// total and 28 the balance or status text, out of 30 rows.
void monatTabelleFuellen(FlexTabelle& t, const Quellen& q, int monatIndex)
{
    struct ArtSpalten {
        int name, betrag;
        const char *ueberschrift, *summe, *feld;
    };
    // Entry i belongs to kArten[i], so both arrays must keep the same order. feld names the column
    // of the stored sum in q.summen. Columns 2 and 5 stay free as gaps.
    static const ArtSpalten spalten[3] = {
        {0, 1, "Einnahmen", "Summe Einnahmen", "EinnahmenGes"},
        {3, 4, "Fixe Kosten", "Summe fixe Kosten", "FixeKostGes"},
        {6, 7, "Sonstige Kosten", "Summe sonst. Kosten", "SonstKostGes"},
    };

    t.setSpalten(8);
    t.setFesteZeilen(0);
    t.setFesteSpalten(0);
    t.setGitterLinien(false); // white cells; only the sum rows carry lines
    t.leeren();
    int n = 0;
    for (Art art : kArten)
        n = std::max(n, anzahl(q, art));
    t.setZeilen(n + 10);
    schriftSetzen(t);
    for (int s : {0, 3, 6})
        t.setSpaltenAusrichtung(s, FlexTabelle::Links);
    for (int s : {1, 4, 7}) {
        t.setSpaltenAusrichtung(s, FlexTabelle::Rechts);
        t.setSpaltenFormat(s, kFormat);
    }

    const QString feld = betragsFeld(monatIndex);
    for (int i = 0; i < 3; ++i) {
        const RecordSet* r = rs(q, kArten[i]);
        if (!r)
            continue;
        const int kname = r->feldIndex(QStringLiteral("Kname"));
        const int betrag = feld.isEmpty() ? -1 : r->feldIndex(feld);
        for (int p = 0; p < r->recordCount(); ++p) {
            t.setText(p + 3, spalten[i].name, r->wert(p, kname).toString());
            if (betrag >= 0)
                t.setText(p + 3, spalten[i].betrag, feldText(r->wert(p, betrag)));
        }
    }

    titelZeilen(t, q, 7);
    for (const ArtSpalten& a : spalten) {
        t.setZellSchriftGroesse(2, a.name, 2, a.betrag, 10);
        t.setZellAusrichtung(2, a.name, 2, a.betrag, FlexTabelle::Links);
        t.setText(2, a.name, QString::fromUtf8(a.ueberschrift));
        t.setText(2, a.betrag, QString::fromUtf8(a.ueberschrift));
    }
    t.setFett(2, 0, 2, 7, true);

    // The sums are the ones the main window stored for the month.
    int s = n + 4;
    for (const ArtSpalten& a : spalten) {
        t.setText(s, a.name, QString::fromUtf8(a.summe));
        t.setText(s, a.betrag, feldText(summenWert(q, monatIndex, a.feld)));
    }
    summenZeile(t, s, HellGrau, Dunkelblau);

    s = n + 6;
    t.setText(s, 0, QStringLiteral("Summe Ausgaben"));
    const QVariant fix = summenWert(q, monatIndex, "FixeKostGes");
    const QVariant sonst = summenWert(q, monatIndex, "SonstKostGes");
    // The total is written only when both stored sums exist; a missing one leaves the cell empty
    // rather than passing off half the spending as the total.
    if (!leer(fix) && !leer(sonst))
        t.setText(s, 1, zahlText(Geld::ausVariant(fix) + Geld::ausVariant(sonst)));
    summenZeile(t, s, HellGrau, Dunkelblau);

    s = n + 8;
    // With erweitert set, the status text takes the place of the balance and fills all eight
    // columns for merging.
    if (q.erweitert) {
        t.setZeileVerbinden(s, true);
        t.setZellAusrichtung(s, 0, s, 7, FlexTabelle::Links);
        zeileSchreiben(t, s, q.statusText);
    } else {
        t.setText(s, 0, QStringLiteral("Saldo"));
        t.setText(s, 1, feldText(summenWert(q, monatIndex, "Saldo")));
    }
    summenZeile(t, s, HellGelb, Dunkelblau);
}

// ---- the combined table ----

void ausgabenTabelleFuellen(FlexTabelle& t, const Quellen& q, int monatIndex)
{
    t.setSpalten(4);
    t.setFesteZeilen(0);
    t.setFesteSpalten(0);
    for (int s = 1; s <= 3; ++s) {
        t.setSpaltenAusrichtung(s, FlexTabelle::Rechts);
        t.setSpaltenBreite(s, 1900);
        t.setSpaltenFormat(s, kFormat);
    }
    t.setSpaltenBreite(0, 6000);
    t.setSpaltenAusrichtung(0, FlexTabelle::Links);
    t.leeren();
    schriftSetzen(t);

    const int n = anzahl(q, Art::Ein);
    const int f = anzahl(q, Art::Fix);
    const int s = anzahl(q, Art::Sonst);
    // h is the row of the "Ausgaben" heading, one below the income sum. With 5 income, 10 fixed
    // and 20 other rows h is 9: income in 3 to 7, its sum in 8, fixed costs in 10 to 19, other
    // costs in 20 to 39, the spending sum in 40 and the balance in 42, out of 44 rows. Without
    // income h is 5, which leaves row 3 blank and the sum in row 4.
    const int h = n >= 1 ? n + 4 : 5;
    t.setZeilen(h + f + s + 5);

    const QString feld = betragsFeld(monatIndex);
    // month, average, year of the income block and of the spending block
    std::array<Geld, 3> ein{}, aus{};
    // Writes one record set from row erste down and adds to summe as it goes, so the sums match
    // the rows shown. Fixed and other costs both add into aus. An empty value gives an empty cell
    // and adds nothing; a missing column is skipped.
    auto block = [&](const RecordSet* r, int erste, std::array<Geld, 3>& summe) {
        if (!r)
            return;
        const int felder[4] = {r->feldIndex(QStringLiteral("Kname")), feld.isEmpty() ? -1 : r->feldIndex(feld),
                               r->feldIndex(QStringLiteral("Durchschnitt")), r->feldIndex(QStringLiteral("SummeJahr"))};
        for (int p = 0; p < r->recordCount(); ++p) {
            t.setText(erste + p, 0, r->wert(p, felder[0]).toString());
            for (int k = 1; k <= 3; ++k) {
                if (felder[k] < 0)
                    continue;
                const QVariant v = r->wert(p, felder[k]);
                t.setText(erste + p, k, feldText(v));
                if (!leer(v))
                    summe[size_t(k - 1)] += Geld::ausVariant(v);
            }
        }
    };
    block(rs(q, Art::Ein), 3, ein);
    block(rs(q, Art::Fix), h + 1, aus);
    block(rs(q, Art::Sonst), h + f + 1, aus);

    titelZeilen(t, q, 3);
    t.setZeilenHoehe(h, 355);

    auto kopf = [&](int zeile, const char* erste, const char* letzte) {
        kopfZeile(t, zeile, 10);
        t.setText(zeile, 0, QString::fromUtf8(erste));
        t.setText(zeile, 1, QStringLiteral("Euro / Monat"));
        t.setText(zeile, 2, QStringLiteral("Durchschnitt"));
        t.setText(zeile, 3, QString::fromUtf8(letzte));
    };
    kopf(2, "Einnahmen", "Summen Jahr");
    kopf(h, "Ausgaben", "Summe Jahr");

    auto summe = [&](int zeile, const QString& text, const std::array<Geld, 3>& werte, bool ganzFett) {
        t.setText(zeile, 0, text);
        for (int k = 0; k < 3; ++k)
            t.setText(zeile, k + 1, zahlText(werte[size_t(k)]));
        t.setHintergrund(zeile, 0, zeile, 3, Gelb);
        t.setLinien(zeile, 0, zeile, 3, kLinien, Blau);
        t.setFett(zeile, 0, zeile, ganzFett ? 3 : 0, true);
    };
    summe(h - 1, QStringLiteral("Summe Einnahmen"), ein, false);
    summe(h + f + s + 1, QStringLiteral("Summe Ausgaben"), aus, false);
    // The balance is formed per column, income minus spending: 3000 against 2400 in the month
    // gives 600.
    summe(h + f + s + 3, QStringLiteral("Saldo"), {ein[0] - aus[0], ein[1] - aus[1], ein[2] - aus[2]}, true);
}

void hochformatEinstellen(FlexTabelle& monat, FlexTabelle& ausgaben) { layout(monat, ausgaben, false); }
void querformatEinstellen(FlexTabelle& monat, FlexTabelle& ausgaben) { layout(monat, ausgaben, true); }

// ---- the done-marked table ----

namespace {
// A non-zero number counts as marked, 1 as well as -1. A null converts to 0, and a missing column,
// feld below 0, also means unmarked.
bool erledigt(const RecordSet* r, int zeile, int feld) { return feld >= 0 && r->wert(zeile, feld).toLongLong() != 0; }
} // namespace

// These counts fix the length of the done-marked table, so they rest on the same erledigt() test
// that later picks its rows; a different test there would put the rows out of step with that
// length.
Anzahl erledigtZaehlen(const Quellen& q, int monatIndex)
{
    Anzahl a;
    const QString feld = erledigtFeld(monatIndex);
    int* ziel[3] = {&a.ein, &a.fix, &a.sonst};
    for (int i = 0; i < 3; ++i) {
        const RecordSet* r = rs(q, kArten[i]);
        if (!r || feld.isEmpty())
            continue;
        const int f = r->feldIndex(feld);
        for (int p = 0; p < r->recordCount(); ++p)
            if (erledigt(r, p, f))
                ++*ziel[i];
    }
    return a;
}

void spaltenFormatieren(FlexTabelle& t)
{
    if (t.spalten() < 4)
        t.setSpalten(4);
    for (int s = 1; s <= 3; ++s) {
        t.setSpaltenAusrichtung(s, FlexTabelle::Rechts);
        t.setSpaltenBreite(s, 1900);
    }
    t.setSpaltenBreite(0, 3800);
}

namespace {
// The columns and the rows above the marked rows: title, month and the headings of the
// first block (income when there is any, otherwise spending).
void erledigtKopf(FlexTabelle& t, const Quellen& q, int n, int a)
{
    t.setSpalten(4);
    t.setFesteZeilen(0);
    t.setFesteSpalten(0);
    spaltenFormatieren(t);
    t.setSpaltenAusrichtung(0, FlexTabelle::Links);
    for (int s = 1; s <= 3; ++s)
        t.setSpaltenFormat(s, kFormat);
    // The row count must match the steps in erledigtTabelleFuellen. With 2 income and 3 spending
    // rows it is 19: income in 3 and 4, sum in 5, heading in 7, spending in 8 to 10, sum in 11,
    // balance in 13, unmarked sums in 15 and 17. Without income, 3 spending rows give 12: sum in
    // 6, unmarked sum in 8.
    t.setZeilen(n >= 1 ? n + a + 14 : n + a + 9);
    t.setZeilenHoehe(0, 355);
    t.setZeilenHoehe(1, 455);
    t.setZeilenHoehe(2, 355);
    for (int z = 0; z <= 2; ++z)
        t.setZeileVerbinden(z, true);

    t.setFett(0, 2, 0, 3, true);
    t.setZellSchriftGroesse(0, 2, 0, 3, 12);
    t.setZellAusrichtung(0, 2, 0, 3, FlexTabelle::Rechts);
    t.setText(0, 2, titel(q.buchDatei, q.jahr));
    t.setText(0, 3, titel(q.buchDatei, q.jahr));

    t.setFett(1, 0, 1, 3, true);
    t.setZellSchriftGroesse(1, 0, 1, 3, 12);
    t.setZellAusrichtung(1, 0, 1, 3, FlexTabelle::Zentriert);
    zeileSchreiben(t, 1, unterTitel(q) + QStringLiteral("         Konten mit Auswahl [Erledigt] "));

    kopfZeile(t, 2, 9);
    t.setLinien(2, 0, 2, 3, kLinien, Blau);
    t.setText(2, 0, n >= 1 ? QStringLiteral("Einnahmen") : QStringLiteral("Ausgaben"));
    t.setText(2, 1, QStringLiteral("Euro / Monat"));
    t.setText(2, 2, QStringLiteral("Durchschnitt"));
    t.setText(2, 3, QStringLiteral("Summen Jahr"));
    schriftSetzen(t);
}
} // namespace

Anzahl erledigtTabelleFuellen(FlexTabelle& t, const Quellen& q, int monatIndex, bool nichtAusgewaehlte)
{
    const Anzahl anz = erledigtZaehlen(q, monatIndex);
    // With nothing marked the table is left as it was; the zero counts returned tell the caller.
    if (anz.summe() == 0)
        return anz;
    const int n = anz.ein;
    const int a = anz.fix + anz.sonst;

    erledigtKopf(t, q, n, a);

    // A count above zero is possible only with a month index from 0 to 11, so both field names are
    // non-empty here.
    const QString betrag = betragsFeld(monatIndex);
    const QString mark = erledigtFeld(monatIndex);
    // month, average, year of the marked rows; the month sum of the others
    std::array<Geld, 3> ein{}, aus{};
    Geld einNicht, ausNicht;
    // zeile is the last row written, starting at the heading in row 2. block moves it on for each
    // marked row, and the summary rows step on from there.
    int zeile = 2;
    auto block = [&](const RecordSet* r, std::array<Geld, 3>& summe, Geld& nicht) {
        if (!r)
            return;
        const int kname = r->feldIndex(QStringLiteral("Kname"));
        const int fBetrag = r->feldIndex(betrag);
        const int fMark = r->feldIndex(mark);
        const int fSchnitt = r->feldIndex(QStringLiteral("Durchschnitt"));
        const int fJahr = r->feldIndex(QStringLiteral("SummeJahr"));
        for (int p = 0; p < r->recordCount(); ++p) {
            const QVariant wert = fBetrag >= 0 ? r->wert(p, fBetrag) : QVariant();
            // An unmarked row is not shown; only its month amount goes into the sum of the others,
            // not its average or year.
            if (!erledigt(r, p, fMark)) {
                if (!leer(wert))
                    nicht += Geld::ausVariant(wert);
                continue;
            }
            ++zeile;
            // A marked row without an amount keeps its line but adds nothing to any sum.
            const bool zaehlt = !leer(wert);
            t.setText(zeile, 0, r->wert(p, kname).toString());
            t.setText(zeile, 1, feldText(wert));
            const QVariant schnitt = r->wert(p, fSchnitt);
            const QVariant jahr = r->wert(p, fJahr);
            t.setText(zeile, 2, feldText(schnitt));
            t.setText(zeile, 3, feldText(jahr));
            if (!zaehlt)
                continue;
            summe[0] += Geld::ausVariant(wert);
            if (!leer(schnitt))
                summe[1] += Geld::ausVariant(schnitt);
            if (!leer(jahr))
                summe[2] += Geld::ausVariant(jahr);
        }
    };
    auto summenZeileAuswahl = [&](int z, const QString& text, const std::array<Geld, 3>& werte) {
        t.setText(z, 0, text);
        for (int k = 0; k < 3; ++k)
            t.setText(z, k + 1, zahlText(werte[size_t(k)]));
        summenZeile(t, z, Gelb, Blau);
    };
    // The row keeps its place either way. When it is not wanted, its text, colour, lines and bold
    // are reset instead of the row being dropped, so the row count does not depend on
    // nichtAusgewaehlte.
    auto nichtZeile = [&](int z, const QString& text, const Geld& wert) {
        if (nichtAusgewaehlte) {
            t.setText(z, 0, text);
            t.setText(z, 1, zahlText(wert));
            summenZeile(t, z, Gelb, Blau);
        } else {
            t.setText(z, 0, QString());
            t.setText(z, 1, QString());
            t.setHintergrund(z, 0, z, 3, Weiss);
            t.setLinien(z, 0, z, 3, FlexTabelle::KeineLinie, 0);
            t.setFett(z, 0, z, 3, false);
        }
    };

    // Without marked income the whole income part falls away, including the balance and the sum of
    // unmarked income further down; the heading in row 2 then already reads "Ausgaben".
    if (n >= 1) {
        block(rs(q, Art::Ein), ein, einNicht);
        summenZeileAuswahl(++zeile, QStringLiteral("Summe Auswahl Einnahmen"), ein);
        zeile += 2;
        t.setZellSchriftGroesse(zeile, 0, zeile, 3, 9);
        t.setFett(zeile, 0, zeile, 3, true);
        t.setVordergrund(zeile, 0, zeile, 3, Blau);
        t.setText(zeile, 0, QStringLiteral("Ausgaben"));
        t.setLinien(zeile, 0, zeile, 3, FlexTabelle::LinieUnten, Blau);
    }
    // Both calls share aus, ausNicht and the running zeile, so the other costs follow the fixed
    // ones without a gap and one sum covers both.
    block(rs(q, Art::Fix), aus, ausNicht);
    block(rs(q, Art::Sonst), aus, ausNicht);
    summenZeileAuswahl(++zeile, QStringLiteral("Summe Auswahl Ausgaben"), aus);
    if (n >= 1) {
        zeile += 2;
        summenZeileAuswahl(zeile, QStringLiteral("Saldo Auswahl"), {ein[0] - aus[0], ein[1] - aus[1], ein[2] - aus[2]});
        zeile += 2;
        nichtZeile(zeile, QStringLiteral("Summe nicht ausgewählt Einnahmen"), einNicht);
    }
    zeile += 2;
    nichtZeile(zeile, QStringLiteral("Summe nicht ausgewählt Ausgaben"), ausNicht);
    return anz;
}

} // namespace MonatsUebersicht

} // namespace kassolo
