/*
 * Feeds a chart model with the twelve month totals of table Summen, for either of two windows
 * described by a Zwilling table. einrichten sets titles, axes and the loaded series,
 * beschriftungenAnlegen creates one value label per month and block, and datenWahl swaps the
 * series and refills the labels, ending with dezimalSchalten for the number format. The labels are
 * shared state on the chart and are found by position alone, (n - 1) * 12 + m counted from 1. Only
 * beschriftungenAnlegen creates them, so it has to run before the other steps can put text on
 * them.
 */
#include "charts/summendiagramm.h"

#include "charts/kontendiagramm.h"

#include "diagramme/diagramm.h"
#include "grundwerte/farben.h"
#include "datenbank/recordset.h"

#include <QFontMetrics>
#include <QLocale>
#include <cmath>

namespace kassolo {

namespace SummenDiagramm {

namespace {
const int gruen = Farben::rgb(0, 192, 0);
const int dunkelblau = Farben::rgb(0, 0, 192);
const int hellblau = Farben::rgb(128, 128, 255);
const int rot = Farben::rgb(255, 0, 0);

// The four series are declared once and reused for the load, the choices and the label blocks, so
// field, name and colour cannot drift apart between them.
Zwilling summenZwilling()
{
    const Reihe ein{QStringLiteral("Einnahmen"), QStringLiteral("EinnahmenGes"), gruen};
    const Reihe fix{QStringLiteral("Fixe Kosten"), QStringLiteral("FixeKostGes"), dunkelblau};
    const Reihe sonst{QStringLiteral("Sonstige Kosten"), QStringLiteral("SonstKostGes"), hellblau};
    const Reihe saldo{QStringLiteral("Saldo"), QStringLiteral("Saldo"), rot};
    Zwilling z;
    z.fenster = QStringLiteral("frmDiagrSummen");
    z.titel = QStringLiteral("Diagramme Kassolo");
    // Monat must stay in the field list: monatsWerte uses it to put each row at its month and
    // otherwise falls back to the row position.
    z.quelle =
        QStringLiteral("select Monat, EinnahmenGes, FixeKostGes, SonstKostGes, Saldo from Summen Order by Monat");
    z.laden = {ein, fix, sonst, saldo};
    // The trailing blank matters, since the year is appended directly to the text. This has to be
    // set before wahlen, whose first entry copies it.
    z.ladeFuss = QStringLiteral("Einnahmen, Fixe Kosten, Sonstige Kosten, Ausgaben gesamt und Saldo für das Jahr ");
    // The position in this array is the choice number k of datenWahl and dezimalSchalten, so
    // reordering the entries changes what each k shows.
    z.wahlen = {{
        {QStringLiteral("Alle"), {ein, fix, sonst, saldo}, z.ladeFuss},
        {QStringLiteral("Einnahmen"), {ein}, QStringLiteral("Einnahmen gesamt für das Jahr ")},
        {QStringLiteral("Fixe Kosten"), {fix}, QStringLiteral("Fixe Kosten gesamt für das Jahr ")},
        {QStringLiteral("Sonstige Kosten"), {sonst}, QStringLiteral("Sonstige Kosten gesamt für das Jahr ")},
        {QStringLiteral("Saldo"), {saldo}, QStringLiteral("Saldo für das Jahr ")},
    }};
    // Same order as the series of "Alle", so that label block n belongs to series n there. Four
    // fields make 48 labels.
    z.blockFelder = {ein.feld, fix.feld, sonst.feld, saldo.feld};
    // The caption pair of the other costs differs in length; the old window had it so.
    z.schalter = {
        {QStringLiteral("chkEinnahmen"), QStringLiteral("Text Einnahmen ein"), QStringLiteral("Einnahmen aus"),
         QStringLiteral("Einnahmen ein"), 1},
        {QStringLiteral("chkAusgaben"), QStringLiteral("Text Fixe Kosten ein"), QStringLiteral("Fixe Kosten aus"),
         QStringLiteral("Fixe Kosten ein"), 2},
        {QStringLiteral("chkSonst"), QStringLiteral("Text Sonst. Kosten ein"), QStringLiteral("Sonst. Kosten aus"),
         QStringLiteral("Sonstige Kosten ein"), 3},
        {QStringLiteral("chkSaldo"), QStringLiteral("Text Saldo ein"), QStringLiteral("Saldo aus"),
         QStringLiteral("Saldo ein"), 4},
    };
    // Indexed like wahlen: place i belongs to choice i.
    z.optionOrte = {{{120, 240, 1655, 345},
                     {120, 600, 1655, 345},
                     {120, 960, 1655, 345},
                     {120, 1320, 1655, 345},
                     {120, 1680, 1655, 345}}};
    z.datenBreite = 1935;
    z.optionenLinks = 4380;
    z.optionenBreite = 2295;
    z.datenLinks = 6780;
    z.schalterHoehe = 345;
    // One entry more than there are block switches; the last one is for the decimal switch.
    z.schalterOben = {240, 600, 960, 1320, 1680};
    return z;
}

// Three label blocks instead of four, so 36 labels and the balance in block 3. The fifth choice
// combines two series.
Zwilling saldoZwilling()
{
    const Reihe ein{QStringLiteral("Einnahmen"), QStringLiteral("EinnahmenGes"), gruen};
    const Reihe aus{QStringLiteral("Ausgaben"), QStringLiteral("AusgabenGes"), dunkelblau};
    const Reihe saldo{QStringLiteral("Saldo"), QStringLiteral("Saldo"), rot};
    Zwilling z;
    z.fenster = QStringLiteral("frmDiagrSaldo");
    z.titel = QStringLiteral(" Grafische Übersicht Saldo");
    z.quelle = QStringLiteral("select * from Summen Order by Monat");
    // The load once coloured spending red and the balance dark blue while every data
    // choice does it the other way round; the window now runs the choice after loading,
    // so the choice's colours are the ones shown.
    z.laden = {ein, {aus.name, aus.feld, rot}, {saldo.name, saldo.feld, dunkelblau}};
    z.ladeFuss = QStringLiteral("Einnahmen, Ausgaben und Saldo für das Jahr ");
    z.wahlen = {{
        {QStringLiteral("Alle"), {ein, aus, saldo}, z.ladeFuss},
        {QStringLiteral("Einnahmen"), {ein}, QStringLiteral("Einnahmen für das Jahr ")},
        {QStringLiteral("Ausgaben"), {aus}, QStringLiteral("Ausgaben für das Jahr ")},
        {QStringLiteral("Saldo"), {saldo}, QStringLiteral("Saldo für das Jahr ")},
        {QStringLiteral("Einnahmen u. Ausgaben"), {ein, aus}, QStringLiteral("Einnahmen und Ausgaben für das Jahr ")},
    }};
    z.blockFelder = {ein.feld, aus.feld, saldo.feld};
    z.schalter = {
        {QStringLiteral("chkEinnahmen"), QStringLiteral("Text Einnahmen ein"), QStringLiteral("Einnahmen aus"),
         QStringLiteral("Einnahmen ein"), 1},
        {QStringLiteral("chkAusgaben"), QStringLiteral("Text Ausgaben ein"), QStringLiteral("Ausgaben aus"),
         QStringLiteral("Ausgaben ein"), 2},
        {QStringLiteral("chkSaldo"), QStringLiteral("Text Saldo ein"), QStringLiteral("Saldo aus"),
         QStringLiteral("Saldo ein"), 3},
    };
    // The places follow the choice number, not the order on screen: "Saldo", choice 3, stands at
    // 1620, below choice 4 at 1200.
    z.optionOrte = {{{120, 360, 2400, 360},
                     {120, 780, 1215, 360},
                     {1380, 780, 1155, 360},
                     {120, 1620, 2445, 360},
                     {120, 1200, 2445, 360}}};
    z.datenBreite = 2715;
    z.optionenLinks = 4380;
    z.optionenBreite = 2310;
    z.datenLinks = 6840;
    z.schalterHoehe = 360;
    z.schalterOben = {360, 780, 1200, 1620};
    z.dezimalZuerst = true;
    return z;
}
} // namespace

// Both tables are built on the first call and live until the program ends, so callers may keep the
// reference.
const Zwilling& zwilling(Fenster f)
{
    static const Zwilling summen = summenZwilling();
    static const Zwilling saldo = saldoZwilling();
    return f == Fenster::Summen ? summen : saldo;
}

// Rounds first and formats afterwards, so the formatting only has to print the digits. Without
// decimals 2.5 gives "3" and -2.5 gives "-3"; with decimals 1234.5 gives "1234.50", or "1234,50"
// where the separator is a comma.
QString betragText(double betrag, bool dezimal)
{
    const int stellen = dezimal ? 2 : 0;
    const double faktor = dezimal ? 100.0 : 1.0;
    double r = std::round(betrag * faktor) / faktor; // halves away from zero
    // Rounding -0.4 yields negative zero, which compares equal to 0 and is replaced here by plain
    // zero; otherwise its sign would be printed.
    if (r == 0)
        r = 0; // no "-0"
    // QString::number writes a dot whatever the locale, which is why the separator is exchanged
    // afterwards.
    QString t = QString::number(r, 'f', stellen);
    if (dezimal)
        t.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return t;
}

// Places each row by month number; a second row for the same month replaces the value of the first
// and is not added to it.
QVector<double> monatsWerte(const RecordSet& rs, const QString& feld, QVector<bool>* vorhanden)
{
    QVector<double> werte(12, 0.0);
    // fill with a size also resizes, so the caller may pass an empty vector and can index 0 to 11
    // afterwards.
    if (vorhanden)
        vorhanden->fill(false, 12);
    const int monatSpalte = rs.feldIndex(QStringLiteral("Monat"));
    const int spalte = rs.feldIndex(feld);
    // An unknown field gives twelve zeros with no month marked as present, so its labels stay
    // blank.
    if (spalte < 0)
        return werte;
    for (int zeile = 0; zeile < rs.recordCount(); ++zeile) {
        // Without a Monat field the rows are the months in order.
        const int monat = monatSpalte >= 0 ? rs.wert(zeile, monatSpalte).toInt() : zeile + 1;
        // Also drops the rows after the twelfth when there is no Monat field, since their number
        // is then 13 or more.
        if (monat < 1 || monat > 12)
            continue;
        const QVariant v = rs.wert(zeile, spalte);
        // A NULL amount still counts as a present month: its label reads "0", while a month
        // without a row gets no number.
        werte[monat - 1] = v.isNull() ? 0.0 : v.toDouble();
        if (vorhanden)
            (*vorhanden)[monat - 1] = true;
    }
    return werte;
}

void einrichten(Diagramm& d, const Zwilling& z, int jahr, int diagrammBreiteTwips, double tpp)
{
    d.anhalten(true);
    d.aendern([&](Diagramm::Darstellung& s) {
        // Titles, fonts and colours.
        s.kopf.text = QStringLiteral("Kassolo");
        s.kopf.hintergrund = Farben::rgb(255, 235, 205);
        QFont vorher(s.kopf.schrift);
        vorher.setPointSize(s.kopf.groesse);
        // Twips divided by tpp are pixels. With 9000 twips, 15 twips per pixel and a header 100
        // pixels wide including the 12 extra, the left edge is (600 - 100) / 2 = 250. The width is
        // measured before rahmenStil runs, so nothing set there enters it.
        const int kopfBreite = QFontMetrics(vorher).horizontalAdvance(s.kopf.text) + 12;
        s.kopf.links = int(std::nearbyint((diagrammBreiteTwips / tpp - kopfBreite) / 2.0));
        KontenDiagramm::rahmenStil(s);
        s.fuss.text = z.ladeFuss + QString::number(jahr);
        s.fuss.links = 60;
        // Series: fields, legend texts, colours.
        s.felder.clear();
        s.reihenNamen.clear();
        s.reihenFarben.clear();
        // The three lists run in parallel; index i in each belongs to the same series.
        for (const Reihe& r : z.laden) {
            s.felder << r.feld;
            s.reihenNamen << r.name;
            s.reihenFarben << r.farbe;
        }
        s.punktNamen.clear();
        for (int m = 1; m <= 12; ++m)
            s.punktNamen << QString::number(m);
        s.typ = Diagramm::Balken;
        s.yAchse.titel = QStringLiteral("Euro");
        s.yAchse.titelFett = true;
        s.xAchse.titel = QStringLiteral("Monat Januar bis Dezember");
        s.xAchse.titelFett = true;
    });
    d.anhalten(false);
}

void beschriftungenAnlegen(Diagramm& d, const Zwilling& z, const RecordSet& rs)
{
    // Without this check a second call would append another full set, and the numbers would no
    // longer match the blocks.
    if (d.beschriftungAnzahl() != 0)
        return;
    d.anhalten(true);
    const int bloecke = z.blockAnzahl();
    // All labels are created first, because the loop below addresses them by number.
    for (int k = 0; k < 12 * bloecke; ++k)
        d.beschriftungHinzufuegen();
    for (int n = 1; n <= bloecke; ++n) {
        QVector<bool> da;
        const QVector<double> werte = monatsWerte(rs, z.blockFelder.at(n - 1), &da);
        for (int m = 1; m <= 12; ++m) {
            // For example series 2, month 3 is label 15, named "Label15".
            const int k = (n - 1) * 12 + m;
            d.beschriftungAendern(k, [&](Diagramm::Wertebeschriftung& b) {
                b.name = QStringLiteral("Label%1").arg(k);
                b.reihe = n;
                b.punkt = m;
                b.groesse = 7;
                b.fett = false;
                b.rahmen = 0;
                b.rahmenBreite = 2;
                b.hintergrund = Farben::rgb(255, 255, 255);
                b.abstand = 10;
                b.text = da.at(m - 1) ? betragText(werte.at(m - 1), false) : QString();
                b.sichtbar = false;
            });
        }
    }
    d.anhalten(false);
}

// block counts from 1 and is not checked: block 3 covers labels 25 to 36. Only the visibility
// changes, so the texts survive hiding.
void blockZeigen(Diagramm& d, int block, bool an)
{
    d.anhalten(true);
    for (int m = 1; m <= 12; ++m)
        d.beschriftungAendern((block - 1) * 12 + m, [an](Diagramm::Wertebeschriftung& b) { b.sichtbar = an; });
    d.anhalten(false);
}

void dezimalSchalten(Diagramm& d, const Zwilling& z, int k, const RecordSet& rs, bool dezimal)
{
    // Returns before anhalten(true), so the holding and releasing calls stay paired.
    if (k < 0 || k > 4)
        return;
    d.anhalten(true);
    const Wahl& w = z.wahlen[k];
    // p is the place of the series within the choice, not its block in blockFelder. If the balance
    // is the only series chosen, its amounts go into labels 1 to 12.
    for (int p = 1; p <= w.reihen.size(); ++p) {
        QVector<bool> da;
        const QVector<double> werte = monatsWerte(rs, w.reihen.at(p - 1).feld, &da);
        for (int m = 1; m <= 12; ++m) {
            // Labels of months without a row are left alone and keep the blank that datenWahl gave
            // them.
            if (!da.at(m - 1))
                continue;
            const QString t = betragText(werte.at(m - 1), dezimal);
            d.beschriftungAendern((p - 1) * 12 + m, [&t](Diagramm::Wertebeschriftung& b) { b.text = t; });
        }
    }
    d.anhalten(false);
}

// Works in a fixed order: blank and hide the labels, swap the series, write the new texts, then
// show the checked blocks and apply the number format.
void datenWahl(Diagramm& d, const Zwilling& z, int k, const RecordSet& rs, int jahr, const QVector<bool>& bloeckeAn,
               bool dezimal)
{
    if (k < 0 || k > 4)
        return;
    const Wahl& w = z.wahlen[k];
    d.anhalten(true);
    // Clears more than the new choice needs: going from "Alle" to a single series must empty the
    // other blocks too. With no labels created yet the loop does nothing.
    for (int i = 1; i <= d.beschriftungAnzahl() && i <= z.beschriftungAnzahl(); ++i)
        d.beschriftungAendern(i, [](Diagramm::Wertebeschriftung& b) {
            b.text.clear();
            b.sichtbar = false;
        });
    d.aendern([&](Diagramm::Darstellung& s) {
        s.felder.clear();
        s.reihenNamen.clear();
        for (const Reihe& r : w.reihen)
            s.reihenNamen << r.name;
        for (const Reihe& r : w.reihen)
            s.felder << r.feld;
        // Colours of positions beyond the choice's series stay as they are.
        for (int n = 0; n < w.reihen.size(); ++n) {
            // The list only grows here; a choice with fewer series than before does not shorten
            // it.
            if (s.reihenFarben.size() <= n)
                s.reihenFarben.resize(n + 1);
            s.reihenFarben[n] = w.reihen.at(n).farbe;
        }
        s.fuss.text = w.fuss + QString::number(jahr);
    });
    for (int n = 1; n <= w.reihen.size(); ++n) {
        QVector<bool> da;
        const QVector<double> werte = monatsWerte(rs, w.reihen.at(n - 1).feld, &da);
        for (int m = 1; m <= 12; ++m)
            if (da.at(m - 1)) {
                // An interim text: dezimalSchalten rewrites the same labels in the chosen format
                // before this function ends.
                const QString t = QString::number(werte.at(m - 1));
                d.beschriftungAendern((n - 1) * 12 + m, [&t](Diagramm::Wertebeschriftung& b) { b.text = t; });
            }
    }
    // Goes by block number, whichever series the choice put there. A checked block beyond the
    // choice's series becomes visible but has no text.
    auto zeigen = [&] {
        for (int b = 1; b <= bloeckeAn.size() && b <= z.blockAnzahl(); ++b)
            if (bloeckeAn.at(b - 1))
                for (int m = 1; m <= 12; ++m)
                    d.beschriftungAendern((b - 1) * 12 + m, [](Diagramm::Wertebeschriftung& l) { l.sichtbar = true; });
    };
    // One step sets visibility and the other text, so either order ends with the same labels.
    if (z.dezimalZuerst) {
        dezimalSchalten(d, z, k, rs, dezimal);
        zeigen();
    } else {
        zeigen();
        dezimalSchalten(d, z, k, rs, dezimal);
    }
    d.anhalten(false);
}

} // namespace SummenDiagramm

} // namespace kassolo
