#include "tariffs/uebersicht.h"

#include "tabellen/flextabelle.h"
#include "grundwerte/geld.h"
#include "jahr/verbrauchsdatenbank.h"
#include "jahr/verbrauchsjahr.h"
#include "grundwerte/monate.h"
#include "grundwerte/zahl.h"

#include <cmath>

namespace verbrauch {

namespace {
constexpr qint64 Dunkelblau = 0x800000; // 0x00BBGGRR
constexpr qint64 Blau = 0xFF0000;
constexpr qint64 Hellgelb = 0xC0FFFF;
constexpr qint64 Hellgrau = 0xE0E0E0;
const QString Zahlformat = QStringLiteral("#,##0.00");
const QString Untertitel = QStringLiteral("Jahresübersicht alle Beträge in Euro");

// Cell texts: numbers in C notation, which the column format shows German style.
QString zahl(double wert) { return QString::number(wert, 'g', 15); }

QString geldText(Geld g)
{
    const qint64 roh = g.roh();
    const bool negativ = roh < 0;
    const quint64 betrag = negativ ? quint64(-(roh + 1)) + 1 : quint64(roh);
    return (negativ ? QStringLiteral("-") : QString()) + QString::number(betrag / Geld::Skala) + QLatin1Char('.') +
           QStringLiteral("%1").arg(betrag % Geld::Skala, 4, 10, QLatin1Char('0'));
}

// A stored field as it is: empty for NULL.
QString feldText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return zahl(v.toDouble());
    return v.toString();
}

// An amount and a double figure (a VAT amount, see eingaben.h) added in double, as before
// the amounts were fixed point.
Feldwert summe(Geldwert a, Feldwert b)
{
    if (a && b)
        return a->alsDouble() + *b;
    return std::nullopt;
}

Geld alsGeld(Feldwert w) { return w ? Geld::ausDouble(*w) : Geld(); }

void setzeWert(FlexTabelle& t, int z, int s, Feldwert w)
{
    if (w)
        t.setText(z, s, zahl(*w));
}
void setzeWert(FlexTabelle& t, int z, int s, Geldwert w)
{
    if (w)
        setzeWert(t, z, s, Feldwert(w->alsDouble()));
}

// The grey row with dark-blue lines that heads a block or closes it with its total.
void kopfFormat(FlexTabelle& t, int z, int letzteSpalte)
{
    t.setFett(z, 0, z, letzteSpalte, true);
    t.setHintergrund(z, 0, z, letzteSpalte, Hellgrau);
    t.setLinien(z, 0, z, letzteSpalte, FlexTabelle::LinieOben | FlexTabelle::LinieUnten, Dunkelblau);
    t.setZeilenHoehe(z, 355);
}

void neuAnfangen(FlexTabelle& t, int spalten, int zeilen)
{
    // Down to no row first, so no height, line or colour of an earlier build remains.
    t.setZeilen(0);
    t.leeren();
    t.setSpalten(spalten);
    t.setFesteZeilen(0);
    t.setFesteSpalten(0);
    t.setSchriftGroesse(9);
    t.setZeilen(zeilen);
}
} // namespace

namespace Uebersicht {
QString titel(int jahr, const QString& datenbankName)
{
    return QStringLiteral("Verbrauchs-Abrechnung  ") + QString::number(jahr) + QStringLiteral("  /  ") +
           Verbrauchsdatenbank::basisName(datenbankName);
}

QString druckTitel(const QDate& heute)
{
    return QStringLiteral("Verbrauchs-Abrechnung  ") + Monate::langesDatum(heute);
}

QString exportPfad(const Verbrauchsjahr& jahr, int aktMonat)
{
    return jahr.datenPfad() + QStringLiteral("Verbrauchsabrechnung ") + QString::number(aktMonat) +
           QStringLiteral(".html");
}

QString listenExportPfad(const Verbrauchsjahr& jahr, int aktMonat)
{
    return jahr.datenPfad() + QStringLiteral("Verbrauchsliste ") + QString::number(aktMonat) + QStringLiteral(".html");
}
} // namespace Uebersicht

namespace {
// The statement's title rows and the month rows of the three media; the sum of the
// electricity months' totals.
Geld statementKopf(FlexTabelle& t, Verbrauchsjahr& jahr, const UebersichtEingaben& e)
{
    neuAnfangen(t, 8, 32);
    for (int s : {1, 4, 7}) {
        t.setSpaltenFormat(s, Zahlformat);
        t.setSpaltenAusrichtung(s, FlexTabelle::Rechts);
    }
    t.setZeilenHoehe(0, 355);
    t.setZeilenHoehe(1, 455);
    t.setZeilenHoehe(2, 355);
    for (int z = 0; z < 3; ++z)
        t.setZeileVerbinden(z, true);

    // Title rows, each text written into every column so that it shows once across them.
    const QString titel = Uebersicht::titel(e.aktJahr, jahr.datenbankName());
    for (int s = 0; s < 8; ++s) {
        t.setText(0, s, titel);
        t.setText(1, s, Untertitel);
    }
    t.setFett(0, 0, 1, 7, true);
    t.setZellSchriftGroesse(0, 0, 1, 7, 12);
    t.setZellAusrichtung(0, 0, 1, 7, FlexTabelle::Zentriert);
    const QString koepfe[3] = {QStringLiteral("Strom"), QStringLiteral("Wasser"), QStringLiteral("Gas")};
    for (int b = 0; b < 3; ++b) {
        t.setText(2, 3 * b, koepfe[b]);
        t.setText(2, 3 * b + 1, koepfe[b]);
        t.setZellSchriftGroesse(2, 3 * b, 2, 3 * b + 1, 10);
        t.setZellAusrichtung(2, 3 * b, 2, 3 * b + 1, FlexTabelle::Zentriert);
    }
    t.setFett(2, 0, 2, 7, true);
    t.setVordergrund(2, 0, 2, 7, Dunkelblau);

    // Month rows: each block shows its own table's month names, as the billing years of
    // the three media may start in different months.
    RecordSet& strom = jahr.satz(Medium::Strom);
    RecordSet& wasser = jahr.satz(Medium::Wasser);
    RecordSet& gas = jahr.satz(Medium::Gas);
    Geld monatsSumme;
    for (int p = 0; p < strom.recordCount() && p < 12; ++p) {
        const int z = p + 3;
        t.setText(z, 0, feldText(strom.value(p, QStringLiteral("Monat"))));
        const QVariant pg = strom.value(p, QStringLiteral("PGesammt"));
        t.setText(z, 1, feldText(pg));
        if (!pg.isNull())
            monatsSumme += Geld::ausVariant(pg);
        if (p < wasser.recordCount()) {
            t.setText(z, 3, feldText(wasser.value(p, QStringLiteral("Monat"))));
            t.setText(z, 4, feldText(wasser.value(p, QStringLiteral("PGesammtW"))));
        }
        if (p < gas.recordCount()) {
            t.setText(z, 6, feldText(gas.value(p, QStringLiteral("Monat"))));
            t.setText(z, 7, feldText(gas.value(p, QStringLiteral("PGas"))));
        }
    }
    strom.moveFirst();
    wasser.moveFirst();
    gas.moveFirst();
    return monatsSumme;
}

// The labels of a statement row in the three blocks; an empty one is left out.
void beschriften(FlexTabelle& t, int z, const QString& a, const QString& b, const QString& c)
{
    const QString texte[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        if (texte[i].isEmpty())
            continue;
        t.setText(z, 3 * i, texte[i]);
        t.setFett(z, 3 * i, z, 3 * i, true);
    }
}

void summenZeile(FlexTabelle& t, int z)
{
    t.setHintergrund(z, 0, z, 7, Hellgelb);
    t.setLinien(z, 0, z, 7, FlexTabelle::LinieOben | FlexTabelle::LinieUnten, Blau);
}

// The three amounts of a statement row.
void betraege(FlexTabelle& t, int z, Geld strom, Geld wasser, Geld gas)
{
    t.setText(z, 1, geldText(strom));
    t.setText(z, 4, geldText(wasser));
    t.setText(z, 7, geldText(gas));
}

// The net totals of the three blocks with their base fees, and the row they stand in.
struct Netto {
    Geld strom, wasser, gas;
    QVariant gebW, gebAbW; // the water base fees as stored
    int z;
};

// The sums of the months, the flat rate, the base fees and the net totals.
Netto statementNetto(FlexTabelle& t, Verbrauchsjahr& jahr, const UebersichtEingaben& e, Geld monatsSumme)
{
    const QString summeText = QStringLiteral("Summe");
    // The net amounts of the main window; an empty second amount leaves the pair at 0.
    const Geld basisStrom = e.betragTS && e.betragNS ? *e.betragTS + *e.betragNS : Geld();
    Geldwert wasserPaar;
    if (e.betragW && e.betragAbW)
        wasserPaar = *e.betragW + *e.betragAbW;
    const Geld basisWasser = wasserPaar.value_or(Geld());
    const Geld basisGas = e.betragG.value_or(Geld());

    int z = 12 + 4;
    beschriften(t, z, summeText, summeText, summeText);
    if (e.betragTS)
        t.setText(z, 1, geldText(monatsSumme));
    setzeWert(t, z, 4, wasserPaar);
    setzeWert(t, z, 7, e.betragG);
    summenZeile(t, z);

    const bool pauschal = e.pauschaleAktiv();
    Geld ueberschuss;
    if (pauschal) {
        t.setZeilen(34);
        const double frei = *e.kwImJahrFrei;
        const Geld wertFrei = e.tPreis ? Geld::ausDouble(*e.tPreis * frei / 100) : Geld();
        ueberschuss = monatsSumme - wertFrei;
        t.setText(z + 1, 0, QStringLiteral("Pauschal ") + Zahl::text(frei, Zahl::Schlicht) + QStringLiteral(" kWh"));
        t.setText(z + 1, 1, QStringLiteral("-") + Zahl::text(wertFrei.alsDouble(), Zahl::Schlicht));
        t.setText(z + 2, 0, QStringLiteral("Mehrverbrauch ist"));
        t.setText(z + 2, 1, geldText(ueberschuss));
        z += 2;
    }

    // Base fees as the settings row holds them; an empty one counts 0 in the sums.
    const RecordSet& zs = jahr.einstellungen();
    const QVariant gebS = zs.value(0, QStringLiteral("GrundGebS"));
    const QVariant gebW = zs.value(0, QStringLiteral("GrundgebW"));
    const QVariant gebAbW = zs.value(0, QStringLiteral("GrundgebAbW"));
    const QVariant gebG = zs.value(0, QStringLiteral("GrundgebG"));
    z += 2;
    beschriften(t, z, QStringLiteral("Grundgebühr"), QStringLiteral("Grundg. Wasser"), QStringLiteral("Grundgebühr"));
    t.setText(z, 1, feldText(gebS));
    t.setText(z, 4, feldText(gebW));
    t.setText(z, 7, feldText(gebG));
    z += 1;
    beschriften(t, z, QString(), QStringLiteral("Grundg. Abwasser"), QString());
    t.setText(z, 4, feldText(gebAbW));

    // Net totals.
    const Geld nettoS = (pauschal ? ueberschuss : basisStrom) + Geld::ausVariant(gebS);
    const Geld nettoW = basisWasser + Geld::ausVariant(gebW) + Geld::ausVariant(gebAbW);
    const Geld nettoG = basisGas + Geld::ausVariant(gebG);
    z += 2;
    beschriften(t, z, summeText, summeText, summeText);
    betraege(t, z, nettoS, nettoW, nettoG);
    summenZeile(t, z);

    return {nettoS, nettoW, nettoG, gebW, gebAbW, z};
}

// VAT, gross totals, advance payments and balances.
void statementSaldo(FlexTabelle& t, const UebersichtEingaben& e, const Netto& n)
{
    const QString summeText = QStringLiteral("Summe");
    int z = n.z;
    // VAT: water and waste water each with its own percentage on the main window's
    // amount plus its own base fee.
    auto mwst = [](Feldwert basis, Feldwert prozent) {
        return basis && prozent ? Geld::ausDouble(*basis / 100 * *prozent) : Geld();
    };
    const Geld mwstS = mwst(n.strom.alsDouble(), e.mwStS);
    const Geld mwstW = mwst(summe(e.betragW, Geld::ausVariant(n.gebW).alsDouble()), e.mwStW);
    const Geld mwstAbW = mwst(summe(e.betragAbW, Geld::ausVariant(n.gebAbW).alsDouble()), e.mwStAbW);
    const Geld mwstG = mwst(n.gas.alsDouble(), e.mwStG);
    auto prozentText = [](Feldwert p, const char* rest) {
        return (p ? Zahl::text(*p, Zahl::Schlicht) : QString()) + QString::fromUtf8(rest);
    };
    z += 2;
    beschriften(t, z, prozentText(e.mwStS, "% MwSt Strom"), prozentText(e.mwStW, "% MwSt Wasser"),
                prozentText(e.mwStG, "% MwSt Gas"));
    betraege(t, z, mwstS, mwstW, mwstG);
    z += 1;
    beschriften(t, z, QString(), prozentText(e.mwStAbW, "% MwSt Abwasser"), QString());
    t.setText(z, 4, geldText(mwstAbW));

    // Gross totals.
    const Geld bruttoS = n.strom + mwstS;
    const Geld bruttoW = n.wasser + mwstW + mwstAbW;
    const Geld bruttoG = n.gas + mwstG;
    z += 2;
    beschriften(t, z, summeText, summeText, summeText);
    betraege(t, z, bruttoS, bruttoW, bruttoG);
    summenZeile(t, z);

    // Advance payments and balances (positive when the advances exceed the gross total;
    // no advances count 0).
    z += 2;
    const QString abschlaege = QStringLiteral("Abschläge");
    beschriften(t, z, abschlaege, abschlaege, abschlaege);
    setzeWert(t, z, 1, e.sumAbschlS);
    setzeWert(t, z, 4, e.sumAbschlW);
    setzeWert(t, z, 7, e.sumAbschlG);
    z += 2;
    beschriften(t, z, QStringLiteral("Saldo Strom"), QStringLiteral("Saldo Wasser"), QStringLiteral("Saldo Gas"));
    betraege(t, z, (e.sumAbschlS.value_or(Geld()) - bruttoS).aufCentGerade(),
             (e.sumAbschlW.value_or(Geld()) - bruttoW).aufCentGerade(),
             (e.sumAbschlG.value_or(Geld()) - bruttoG).aufCentGerade());
    t.setHintergrund(z, 0, z, 7, Hellgrau);
    t.setLinien(z, 0, z, 7, FlexTabelle::LinieOben | FlexTabelle::LinieUnten, Dunkelblau);
}

// Widths: the amount columns fit their content, the label columns are fixed and the two
// spacers share what is left of the full width.
void statementBreiten(FlexTabelle& t)
{
    int belegt = 0;
    for (int s : {0, 3, 6})
        t.setSpaltenBreite(s, 1900);
    for (int s : {1, 4, 7})
        t.breitenAnpassen(s, s);
    for (int s : {0, 1, 3, 4, 6, 7})
        belegt += t.spaltenBreite(s);
    const int luecke = std::max(0, int(std::nearbyint((Uebersicht::GesamtBreite - belegt) / 2.0)));
    t.setSpaltenBreite(2, luecke);
    t.setSpaltenBreite(5, luecke);
}
} // namespace

void UebersichtErstellen(FlexTabelle& t, Verbrauchsjahr& jahr, const UebersichtEingaben& e)
{
    const Geld monatsSumme = statementKopf(t, jahr, e);
    statementSaldo(t, e, statementNetto(t, jahr, e, monatsSumme));
    statementBreiten(t);
}

namespace {
struct ListenBlock {
    Zaehler zaehler;
    const char* titel;
    const char* einheit; // consumption head
    const char* preis;   // price head
    Feldwert verbrauch;  // sums row: consumption shown
    Feldwert verbrauchTest;
    Geldwert netto;
    Feldwert mwst;
    Feldwert mwstTest;
    Feldwert prozent;  // VAT percentage of the month rows and the base fee
    Geldwert grundgeb; // empty: no base-fee amounts (and none at all for the night tariff)
};
} // namespace

namespace {
// The twelve month rows of a block: consumption, price, net amount, and VAT and gross
// from the block's percentage.
int listenMonate(FlexTabelle& t, Verbrauchsjahr& jahr, const UebersichtEingaben& e, const ListenBlock& b, int z)
{
    const ZaehlerFelder& f = felder(b.zaehler);
    const bool istGas = b.zaehler == Zaehler::Gas;
    RecordSet& rs = jahr.satz(f.medium);
    const QString verbrauchFeld = QLatin1String(f.verbrauch);
    const QString preisFeld = QLatin1String(f.preis);
    const QString kostenFeld = QLatin1String(f.kosten);
    for (int p = 0; p < 12; ++p) {
        ++z;
        if (p >= rs.recordCount())
            continue;
        t.setText(z, 0, feldText(rs.value(p, QStringLiteral("Monat"))));
        const QVariant v = rs.value(p, verbrauchFeld);
        if (!istGas)
            t.setText(z, 1, feldText(v));
        else if (!v.isNull() && e.faktor)
            t.setText(z, 1, zahl(v.toDouble() * *e.faktor));
        t.setText(z, 2, feldText(rs.value(p, preisFeld)));
        const QVariant k = rs.value(p, kostenFeld);
        t.setText(z, 3, feldText(k));
        if (!k.isNull() && b.prozent) {
            const double mw = *b.prozent * (k.toDouble() / 100);
            t.setText(z, 4, zahl(mw));
            t.setText(z, 5, zahl(mw + k.toDouble()));
        }
    }
    rs.moveFirst();
    return z;
}

// The flat rate's two rows under the day tariff's sums: the free kWh, and what is billed
// beyond them.
int listenPauschale(FlexTabelle& t, const UebersichtEingaben& e, const ListenBlock& b, int z)
{
    const double frei = *e.kwImJahrFrei;
    ++z;
    t.setText(z, 0, QStringLiteral("Pauschale"));
    t.setFett(z, 0, z, 5, true);
    t.setText(z, 1, QStringLiteral("-") + Zahl::text(frei, Zahl::Schlicht));
    const double verbrauch = b.verbrauch.value_or(0);
    const Geld abrechenbar = verbrauch > frei ? Geld::ausDouble(verbrauch - frei) : Geld();
    const Geld netto = e.tPreis ? Geld::ausDouble(*e.tPreis * abrechenbar.alsDouble() / 100) : Geld();
    ++z;
    t.setText(z, 0, QStringLiteral("Riduruzid"));
    t.setFett(z, 0, z, 5, true);
    t.setText(z, 1, geldText(abrechenbar));
    t.setText(z, 3, geldText(netto));
    if (e.mwStS) {
        const double mw = *e.mwStS * (netto.alsDouble() / 100);
        t.setText(z, 4, zahl(mw));
        t.setText(z, 5, zahl(mw + netto.alsDouble()));
    }
    return z;
}

// The base fee of a block and the block's total with it.
int listenGrundgebuehr(FlexTabelle& t, const ListenBlock& b, int z)
{
    ++z;
    t.setText(z, 0, QStringLiteral("Grundgebühr"));
    t.setFett(z, 0, z, 5, true);
    Geld gebuehr, gebuehrMwst, gebuehrBrutto;
    if (b.grundgeb) {
        const double prozent = b.prozent.value_or(0);
        gebuehr = *b.grundgeb;
        if (prozent > 0)
            gebuehrMwst = Geld::ausDouble(prozent * (gebuehr.alsDouble() / 100));
        gebuehrBrutto = Geld::ausDouble(prozent * (gebuehr.alsDouble() / 100) + gebuehr.alsDouble());
        t.setText(z, 3, geldText(gebuehr));
        t.setText(z, 4, geldText(gebuehrMwst));
        t.setText(z, 5, geldText(gebuehrBrutto));
    }
    ++z;
    t.setText(z, 0, QStringLiteral("Summe Gesamt"));
    t.setFett(z, 0, z, 5, true);
    t.setLinien(z, 0, z, 5, FlexTabelle::LinieOben, Dunkelblau);
    if (b.grundgeb) {
        if (b.netto)
            t.setText(z, 3, geldText(*b.netto + gebuehr));
        if (b.mwst)
            t.setText(z, 4, geldText(alsGeld(b.mwst) + gebuehrMwst));
        if (b.netto && b.mwst)
            t.setText(z, 5, geldText(alsGeld(summe(b.netto, b.mwst)) + gebuehrBrutto));
        kopfFormat(t, z, 5);
    }
    return z;
}

// One meter's block: its head, the months, the sums, and the flat rate or the base fee.
int listenBlock(FlexTabelle& t, Verbrauchsjahr& jahr, const UebersichtEingaben& e, const ListenBlock& b, int z)
{
    const bool tag = b.zaehler == Zaehler::TagStrom;
    const bool nacht = b.zaehler == Zaehler::NachtStrom;
    const bool pauschal = e.pauschaleAktiv();
    ++z;
    t.setText(z, 0, QString::fromUtf8(b.titel));
    t.setText(z, 1, QString::fromUtf8(b.einheit));
    t.setText(z, 2, QString::fromUtf8(b.preis));
    t.setText(z, 3, QStringLiteral("Netto"));
    t.setText(z, 4, QStringLiteral("MwSt"));
    t.setText(z, 5, QStringLiteral("Brutto"));
    kopfFormat(t, z, 5);
    z = listenMonate(t, jahr, e, b, z);

    // Sums row.
    ++z;
    t.setText(z, 0, QStringLiteral("Summen "));
    t.setFett(z, 0, z, 5, true);
    t.setLinien(z, 0, z, 5, FlexTabelle::LinieOben, Dunkelblau);
    if (b.verbrauchTest)
        setzeWert(t, z, 1, b.verbrauch);
    if (!(tag && pauschal)) {
        setzeWert(t, z, 3, b.netto);
        if (b.mwstTest)
            setzeWert(t, z, 4, b.mwst);
        setzeWert(t, z, 5, summe(b.netto, b.mwst));
    }
    if (nacht)
        kopfFormat(t, z, 5);
    if (tag && pauschal)
        z = listenPauschale(t, e, b, z);
    if (!nacht)
        z = listenGrundgebuehr(t, b, z);
    return z;
}
} // namespace

void AuswahlTabelleErstellen(FlexTabelle& t, Verbrauchsjahr& jahr, const UebersichtEingaben& e,
                             const ZaehlerAuswahl& gewaehlt)
{
    const ListenBlock bloecke[5] = {
        {Zaehler::TagStrom, "Strom", "Riduruzid in kWh", "Cent Je Einheit", e.verbrauchTS, e.verbrauchTS, e.betragTS,
         e.mwStTS, e.mwStTS, e.mwStS, e.grundgebS},
        {Zaehler::NachtStrom, "Nachtstrom", "Riduruzid in kWh", "Cent Je Einheit", e.verbrauchNS, e.verbrauchNS,
         e.betragNS, e.mwStNSt, e.mwStNSt, e.mwStS, std::nullopt},
        {Zaehler::Wasser, "Wasser", "Riduruzid in m³", "Euro Je m³", e.verbrauchW, e.verbrauchW, e.betragW,
         e.mwstWasser, e.mwStW, e.mwStW, e.grundgebW},
        {Zaehler::Abwasser, "Abwasser", "Riduruzid in m³", "Euro Je m³", e.verbrauchAbW, e.verbrauchAbW, e.betragAbW,
         e.mwstAbwasser, e.mwStAbW, e.mwStAbW, e.grundgebAbW},
        {Zaehler::Gas, "Gas", "Riduruzid in kWs", "Cent Je kWs", e.gasKWh, e.verbrauchG, e.betragG, e.mwStGas, e.mwStG,
         e.mwStG, e.grundgebG},
    };
    // Which blocks show is decided before the table is touched.
    bool zeigen[5];
    for (int i = 0; i < 5; ++i) {
        const Feldwert v = bloecke[i].verbrauchTest;
        zeigen[i] = gewaehlt[std::size_t(i)] && v && *v != 0;
    }

    neuAnfangen(t, 6, 90);
    for (int s = 1; s <= 5; ++s) {
        t.setSpaltenFormat(s, Zahlformat);
        t.setSpaltenAusrichtung(s, FlexTabelle::Rechts);
    }
    t.setZeilenHoehe(0, 355);
    t.setZeilenHoehe(1, 455);
    t.setZeileVerbinden(0, true);
    t.setZeileVerbinden(1, true);
    const QString titel = Uebersicht::titel(e.aktJahr, jahr.datenbankName());
    for (int s = 0; s <= 4; ++s) {
        t.setText(0, s, titel);
        t.setText(1, s, Untertitel);
    }
    t.setFett(0, 0, 1, 4, true);
    t.setZellSchriftGroesse(0, 0, 0, 4, 11);
    t.setZellSchriftGroesse(1, 0, 1, 4, 12);
    t.setZellAusrichtung(0, 0, 1, 4, FlexTabelle::Zentriert);

    int z = 1;
    for (int i = 0; i < 5; ++i) {
        if (!zeigen[i]) {
            t.setZeilen(t.zeilen() - 15);
            continue;
        }
        z = listenBlock(t, jahr, e, bloecke[i], z) + 2;
    }

    // The label column grows where a label needs more than its width in the fonts here.
    t.breitenAnpassen(0, 0);
    const int labelBreite = std::max(Uebersicht::ListenBreiten[0], t.spaltenBreite(0));
    for (int s = 0; s < 6; ++s)
        t.setSpaltenBreite(s, Uebersicht::ListenBreiten[std::size_t(s)]);
    t.setSpaltenBreite(0, labelBreite);
}

} // namespace verbrauch
