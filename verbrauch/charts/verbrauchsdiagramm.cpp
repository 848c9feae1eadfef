/*
 * Turns a data choice into a finished chart. The table in angaben supplies field, series text,
 * colour, heading and unit; Zeichnen picks the start month and one of two builders, and the
 * builder sets the query, fills titles and series, binds the chart and writes one value text per
 * month and series. Vorbereiten empties the chart and restores its fixed look. The row order
 * carries the mapping: row 0 is the first month of the billing year, and labels and point names
 * rely on it.
 */
#include "charts/verbrauchsdiagramm.h"

#include "diagramme/diagramm.h"
#include "grundwerte/monate.h"
#include "datenbank/recordset.h"
#include "dateien/satzdatei.h"
#include "grundwerte/zahl.h"

#include <cmath>

namespace verbrauch {

namespace VerbrauchsDiagramm {

namespace {
struct Angaben {
    Wahl wahl;
    const char* beschriftung;
    Medium medium;
    const char* feld;  // field of VerbrMonat
    const char* reihe; // legend text
    int farbe;         // 0x00BBGGRR
    const char* kopf;
    const char* einheit;
};

const Angaben& angaben(Wahl w)
{
    static const Angaben tabelle[] = {
        {Wahl::Strom, "Strom", Medium::Strom, "VTagStrom", "Strom", 0x0000FF, "Riduruzid Strom", "kWh"},
        {Wahl::Gas, "Gas", Medium::Gas, "VGas", "Gas", 0x00FFFF, "Riduruzid Gas", "m³"},
        {Wahl::Wasser, "Wasser", Medium::Wasser, "VWasser", "Wasser", 0xFF0000, "Riduruzid Wasser", "m³"},
        {Wahl::Abwasser, "Abwasser", Medium::Wasser, "VAbwasser", "Abwasser", 0xFFC0C0, "Riduruzid Abwasser", "m³"},
        {Wahl::WasserAbwasser, "Wasser u. Abwasser", Medium::Wasser, "VWasser", "Wasser", 0xFF0000,
         "Riduruzid Wasser und Abwasser", "m³"},
        // The night tariff is drawn under the legend text and colour of electricity.
        {Wahl::Nachtstrom, "Nachtstrom", Medium::Strom, "VNachtStrom", "Strom", 0x0000FF, "Riduruzid Nachtstrom",
         "kWh"},
    };
    // The entries must stay in the order of Wahl, because the choice itself is the index: Gas is 2
    // and reads entry 1. Nothing checks the range, so a number from outside has to be known to lie
    // in 1 to 6 before it becomes a Wahl.
    return tabelle[int(w) - 1];
}

// Sets up value label n at a point with the toolbox's size and distance.
void beschriftungEinrichten(Diagramm& d, int n, int reihe, int punkt, const QString& text, int drehung,
                            const TextWahl& t)
{
    d.beschriftungAendern(n, [&](Diagramm::Wertebeschriftung& b) {
        b.name = QStringLiteral("Label%1").arg(n);
        b.reihe = reihe;
        b.punkt = punkt;
        b.groesse = int(std::lround(t.groesse));
        b.fett = false;
        b.rahmen = 0; // no border: the white box alone sets the text off the bar
        b.rahmenBreite = 0;
        b.hintergrund = 0xFFFFFF;
        b.abstand = t.abstand;
        b.drehung = drehung;
        b.text = text;
        // A build shows every label and gives it the builder's own rotation;
        // VerbrDiagrammBasis::texteNachToolbox brings both back to what the toolbox shows.
        b.sichtbar = true;
        b.schrift.clear(); // the face of a new label
    });
}

QString xTitel(Wahl w, int startMonat)
{
    // Only the day tariff has one blank before the month; every other medium two.
    const QString vorne = w == Wahl::Strom ? QStringLiteral("Startmonat ist ") : QStringLiteral("Startmonat ist  ");
    // A start month outside the valid range is titled as month 1, the same fallback punktNamen
    // uses, so title and axis agree.
    return vorne + Monate::name(Monate::gueltig(startMonat) ? startMonat : 1);
}

QStringList punktNamen(int startMonat)
{
    QStringList namen;
    for (const QString& m : Monate::abrechnungsjahr(Monate::gueltig(startMonat) ? startMonat : 1))
        namen << m.left(3);
    return namen;
}
} // namespace

QString beschriftung(Wahl w) { return QString::fromUtf8(angaben(w).beschriftung); }
Medium medium(Wahl w) { return angaben(w).medium; }

QString abfrage(Wahl w)
{
    if (w == Wahl::WasserAbwasser)
        return QStringLiteral("select VWasser, VAbwasser from VerbrMonat order by lfdnr");
    return QStringLiteral("select %1 from VerbrMonat order by lfdnr").arg(QLatin1String(angaben(w).feld));
}

QString wertText(const QVariant& wert)
{
    if (wert.isNull() || !wert.isValid())
        return QString();
    bool ok = false;
    const double v = wert.toDouble(&ok);
    // Text that is no number, infinity, zero and negative values all end here, so a month without
    // consumption gets a label with no text instead of a 0.
    if (!ok || !std::isfinite(v) || v <= 0)
        return QString();
    Zahl::Format kuerzest = Zahl::Schlicht;
    kuerzest.stellen = Zahl::Kuerzest;
    return Zahl::text(v, kuerzest);
}

void DiagrammGestalten(Diagramm& d)
{
    d.aendern([](Diagramm::Darstellung& x) {
        x.kopf.text = QStringLiteral("Durorerirevaduzoduva");
        x.kopf.hintergrund = 0xCDEBFF;
        x.kopf.groesse = 9;
        x.kopf.fett = true;
        x.kopf.rahmen = 4;
        x.kopf.rahmenBreite = 3;
        x.kopf.links = -1; // centred across the chart
        x.legende.hintergrund = 0xF0F0F0;
        x.legende.groesse = 9;
        x.legende.rahmen = 4;
        x.legende.rahmenBreite = 9;
        x.innenRahmen = 4;
        x.innenRahmenBreite = 2;
    });
}

void Vorbereiten(Diagramm& d, int startMonatStrom)
{
    d.bindeAn(nullptr);
    d.aendern([startMonatStrom](Diagramm::Darstellung& x) {
        x.felder.clear();
        x.reihenNamen.clear();
        x.reihenFarben.clear();
        x.werte.clear();
        x.punktNamen.clear();
        x.beschriftungen.clear();
        x.yAchse.titel = QStringLiteral("Riduruzid");
        x.yAchse.titelFett = true;
        x.xAchse.titel =
            QStringLiteral("Startmonat ist  ") + Monate::name(Monate::gueltig(startMonatStrom) ? startMonatStrom : 1);
        x.xAchse.titelFett = true;
    });
    DiagrammGestalten(d);
}

bool MediumZeichnen(Diagramm& d, RecordSet& rs, Wahl w, int startMonat, const TextWahl& text)
{
    // The table entry of the combined choice names only VWasser, so going on here would draw one
    // series and lose the waste water.
    if (w == Wahl::WasserAbwasser)
        return WasserAbwasserZeichnen(d, rs, startMonat, text);
    const Angaben& a = angaben(w);
    // A failed query does not end the build: titles and labels are still set, and anhalten(false)
    // is still reached. The result is only handed back at the end.
    const bool ok = rs.setRecordSource(abfrage(w));
    d.anhalten(true);
    d.aendern([&](Diagramm::Darstellung& x) {
        x.xAchse.titel = xTitel(w, startMonat);
        x.felder = {QLatin1String(a.feld)};
        x.reihenNamen = {QLatin1String(a.reihe)};
        x.reihenFarben = {a.farbe};
        x.kopf.text = QString::fromUtf8(a.kopf);
        x.yAchse.titel = QString::fromUtf8(a.einheit);
        x.punktNamen = punktNamen(startMonat);
    });
    d.bindeAn(&rs);
    // Label n belongs to point n and row n - 1. Labels are added only until there are twelve and
    // are reused on the next build; labels 13 to 24 of an earlier two-series build are not touched
    // here, so Vorbereiten must have cleared them.
    for (int n = 1; n <= 12; ++n) {
        if (d.beschriftungAnzahl() < n)
            d.beschriftungHinzufuegen();
        beschriftungEinrichten(d, n, 1, n, wertText(rs.value(n - 1, QLatin1String(a.feld))), 0, text);
    }
    d.anhalten(false);
    return ok;
}

bool WasserAbwasserZeichnen(Diagramm& d, RecordSet& rs, int startMonat, const TextWahl& text)
{
    const Angaben& a = angaben(Wahl::WasserAbwasser);
    const bool ok = rs.setRecordSource(abfrage(Wahl::WasserAbwasser));
    d.anhalten(true);
    d.aendern([&](Diagramm::Darstellung& x) {
        x.xAchse.titel = xTitel(Wahl::WasserAbwasser, startMonat);
        x.felder = {QStringLiteral("VWasser"), QStringLiteral("VAbwasser")};
        x.reihenNamen = {QStringLiteral("Wasser"), QStringLiteral("Abwasser")};
        x.reihenFarben = {angaben(Wahl::Wasser).farbe, angaben(Wahl::Abwasser).farbe};
        x.kopf.text = QString::fromUtf8(a.kopf);
        x.yAchse.titel = QString::fromUtf8(a.einheit);
        x.punktNamen = punktNamen(startMonat);
    });
    d.bindeAn(&rs);
    for (int n = 1; n <= 24; ++n) {
        if (d.beschriftungAnzahl() < n)
            d.beschriftungHinzufuegen();
        // Labels 1 to 12 go to series 1, 13 to 24 to series 2: n = 15 is point 3 of the waste
        // water, read from row 2.
        const int reihe = n <= 12 ? 1 : 2;
        const int punkt = n <= 12 ? n : n - 12;
        const QString feld = reihe == 1 ? QStringLiteral("VWasser") : QStringLiteral("VAbwasser");
        beschriftungEinrichten(d, n, reihe, punkt, wertText(rs.value(punkt - 1, feld)), 90, text);
    }
    d.anhalten(false);
    return ok;
}

bool Zeichnen(Diagramm& d, RecordSet& rs, Wahl w, const std::array<int, 3>& startMonate, const TextWahl& text)
{
    // The choices of water, waste water and both share the start month of Medium::Wasser;
    // electricity and night tariff share that of Medium::Strom.
    const int start = startMonate[std::size_t(medium(w))];
    if (w == Wahl::WasserAbwasser)
        return WasserAbwasserZeichnen(d, rs, start, text);
    return MediumZeichnen(d, rs, w, start, text);
}

std::optional<Einstellung> einstellungLesen(const QString& pfad)
{
    bool gelesen = false;
    const Satz s = SatzDatei::ersterSatz(pfad, &gelesen);
    if (!gelesen || s.anzahl() < 3)
        return std::nullopt;
    std::array<int, 3> werte{};
    for (int i = 0; i < 3; ++i) {
        if (s.feld(i).inAnfuehrung)
            return std::nullopt;
        bool ok = false;
        const double z = s.zahl(i, &ok);
        // The range is tested on the double, before the cast, so int(z) cannot overflow. 255
        // passes, 2.5 and 256 do not, and one bad value discards the whole file.
        if (!ok || z != std::floor(z) || z < 0 || z > 255)
            return std::nullopt;
        werte[std::size_t(i)] = int(z);
    }
    // Only the chart type has a narrower limit; the other two values come back as anything from 0
    // to 255.
    if (werte[0] > 5)
        return std::nullopt;
    return Einstellung{werte[0], werte[1], werte[2]};
}

bool einstellungSchreiben(const QString& pfad, const Einstellung& e)
{
    return SatzDatei::schreiben(pfad, {QVariantList{e.typ, e.wahl, e.ansicht}});
}

} // namespace VerbrauchsDiagramm

} // namespace verbrauch
