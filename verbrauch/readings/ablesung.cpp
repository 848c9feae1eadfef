/*
 * Turns twelve meter readings into stored consumption and cost, and keeps the meter change that
 * belongs to them in a side file. uebernehmen() and alleLoeschen() work alike: they check the row
 * count, prepare the side file's line, and hand a row-writing lambda to
 * Verbrauchsjahr::schreiben() so that rows and file go together. The open year's own copy of the
 * meter change follows only after success. wechselLesen() and wechselZeile() are the two
 * directions of the side file's format.
 */
#include "readings/ablesung.h"

#include "datenbank/begleitdateien.h"
#include "dateien/satzdatei.h"
#include "grundwerte/zahl.h"

#include <QFileInfo>
#include <cmath>

namespace verbrauch {

namespace {

const QString kPGesammt = QStringLiteral("PGesammt");

// The other tariff's cost field of an electricity meter.
QString andererKostenFeld(Zaehler z)
{
    // Every meter but TagStrom yields TagStrom's field, so callers ask only for electricity.
    return QLatin1String(felder(z == Zaehler::TagStrom ? Zaehler::NachtStrom : Zaehler::TagStrom).kosten);
}

// A month's cost in euro: electricity and gas prices are cents per kWh (gas counts m³,
// turned into kWh by the factor), water prices euro per m³.
double kosten(Zaehler z, double preis, double verbrauch, double faktor)
{
    switch (z) {
    case Zaehler::TagStrom:
    case Zaehler::NachtStrom: return preis * verbrauch / 100;
    case Zaehler::Wasser:
    case Zaehler::Abwasser: return preis * verbrauch;
    case Zaehler::Gas: break;
    }
    // With a price of 8 cents, 100 m³ and a factor of 10 this gives 8 * 100 * 10 / 100 = 80 euro.
    return preis * verbrauch * faktor / 100;
}

bool genugZeilen(RecordSet& rs, QString* fehler)
{
    // The write loops address rows 0 to 11, so a shorter table is refused before anything is
    // written.
    if (rs.recordCount() >= 12)
        return true;
    if (fehler)
        *fehler = QStringLiteral("Die Tabelle %1 enthält keine zwölf Monatszeilen.").arg(rs.tabelle());
    return false;
}

} // namespace

double Ablesung::anfangsStand(Verbrauchsjahr& jahr, Zaehler z)
{
    return jahr.einstellungen().value(0, QLatin1String(felder(z).anfStand)).toDouble();
}

double Ablesung::gasFaktor(Verbrauchsjahr& jahr)
{
    bool ok = false;
    const double f = jahr.einstellungen().value(0, QStringLiteral("Faktor")).toDouble(&ok);
    // Infinity would pass the test f > 0 and spoil the costs, hence the separate check for a
    // finite value.
    return ok && std::isfinite(f) && f > 0 ? f : 1.0;
}

Ablesung::Ergebnis Ablesung::uebernehmen(Verbrauchsjahr& jahr, Zaehler z, const Eingaben& e)
{
    Ergebnis r;
    const ZaehlerFelder& f = felder(z);
    RecordSet& rs = jahr.satz(f.medium);
    if (!genugZeilen(rs, &r.fehler))
        return r;
    const bool strom = f.medium == Medium::Strom;
    const QString standFeld = QLatin1String(f.stand);
    const QString verbrauchFeld = QLatin1String(f.verbrauch);
    const QString kostenFeld = QLatin1String(f.kosten);
    const QString preisFeld = QLatin1String(f.preis);
    const QString andereKosten = strom ? andererKostenFeld(z) : QString();
    const double faktor = z == Zaehler::Gas ? gasFaktor(jahr) : 1.0;

    // Each row is written once: its reading, and its consumption and cost, or 0 and 0
    // when it has no reading. The previous reading is kept in double precision, so
    // large readings count exactly.
    double vorher = anfangsStand(jahr, z);
    // Set once the change row itself has been counted on the old meter, and kept over empty rows
    // until a positive reading comes. With start reading 100, readings 150, 180 and 30, change row
    // 1 and new start reading 10, the consumption is 50, 30 and 20. The value 12 matches no row,
    // so the flag then stays false.
    bool nachWechsel = false;
    // The meter change the readings were counted with is stored with them.
    const Verbrauchsjahr::Wechsel wechsel{e.wechselZeile, e.wechselStand};
    Begleitdateien neben(jahr.db());
    neben.setzen(wechselDatei(jahr, z), wechselZeile(wechsel));
    const auto zeilen = [&](QString& grund) {
        bool gut = true;
        for (int i = 0; i < 12 && gut; ++i) {
            const double stand = e.staende[std::size_t(i)];
            // Stays empty for a row without a reading, which the result keeps apart from a true
            // consumption of 0; the table gets 0 for both.
            std::optional<double> verbrauch;
            if (nachWechsel && stand > 0) {
                // The first reading after the change month counts from the new meter.
                verbrauch = stand - e.wechselStand;
                nachWechsel = false;
            } else if (stand != 0) {
                verbrauch = stand - vorher;
            }
            double betrag = 0;
            if (verbrauch) {
                betrag = kosten(z, rs.value(i, preisFeld).toDouble(), *verbrauch, faktor);
                // An empty row leaves vorher alone, so the next reading covers the gap: after
                // readings 100, 0 and 160 the third row gets 60.
                vorher = stand;
            }
            r.verbrauch[std::size_t(i)] = verbrauch;
            if (i == e.wechselZeile)
                nachWechsel = true;

            // The chain stops at the first failing step, and gut then ends the loop so that the
            // error can be fetched below.
            gut = rs.setAbsolutePosition(i) && rs.edit() && rs.setValue(standFeld, stand) &&
                  rs.setValue(verbrauchFeld, verbrauch.value_or(0)) && rs.setValue(kostenFeld, betrag);
            // The total adds this tariff's new cost to the other tariff's stored one, for example
            // 12.5 + 7.5 = 20.
            if (gut && strom)
                gut = rs.setValue(kPGesammt, betrag + rs.value(i, andereKosten).toDouble());
            gut = gut && rs.update();
        }
        if (!gut)
            grund = rs.letzterFehler();
        return gut;
    };
    const bool gut = jahr.schreiben({&rs}, zeilen, &r.fehler, &neben);
    if (!gut) {
        // The lambda may have filled some rows before the failure; they are dropped because they
        // were not stored.
        r.verbrauch = {};
    } else {
        jahr.wechselVon(z) = wechsel;
    }
    // Success and failure both leave the record set on the last month's row.
    rs.setAbsolutePosition(11);
    r.ok = gut;
    return r;
}

bool Ablesung::alleLoeschen(Verbrauchsjahr& jahr, Zaehler z, QString* fehler)
{
    const ZaehlerFelder& f = felder(z);
    RecordSet& rs = jahr.satz(f.medium);
    if (!genugZeilen(rs, fehler))
        return false;
    const bool strom = f.medium == Medium::Strom;
    const QString andereKosten = strom ? andererKostenFeld(z) : QString();
    // Without readings there is no meter change either.
    const Verbrauchsjahr::Wechsel keiner{12, 0};
    Begleitdateien neben(jahr.db());
    neben.setzen(wechselDatei(jahr, z), wechselZeile(keiner));
    const auto zeilen = [&](QString& grund) {
        bool gut = true;
        for (int i = 0; i < 12 && gut; ++i) {
            // The price column is not touched, so readings entered later can be costed again.
            gut = rs.setAbsolutePosition(i) && rs.edit() && rs.setValue(QLatin1String(f.stand), 0.0) &&
                  rs.setValue(QLatin1String(f.verbrauch), 0.0) && rs.setValue(QLatin1String(f.kosten), 0.0);
            if (gut && strom)
                gut = rs.setValue(kPGesammt, rs.value(i, andereKosten).toDouble());
            gut = gut && rs.update();
        }
        if (!gut)
            grund = rs.letzterFehler();
        return gut;
    };
    const bool gut = jahr.schreiben({&rs}, zeilen, fehler, &neben);
    if (gut)
        jahr.wechselVon(z) = keiner;
    rs.setAbsolutePosition(11);
    return gut;
}

QString Ablesung::verbrauchText(double v) { return Zahl::text(v, Zahl::Schlicht); }

QString Ablesung::wechselDatei(const Verbrauchsjahr& jahr, Zaehler z)
{
    return jahr.nebenDatei(QLatin1String(felder(z).wechsel));
}

Ablesung::WechselLage Ablesung::wechselLesen(const QString& pfad, Verbrauchsjahr::Wechsel* w)
{
    // A missing file is reported apart from an unreadable one, so the caller can treat the two
    // differently.
    if (!QFileInfo(pfad).isFile())
        return WechselLage::Fehlt;
    bool ok = false;
    const Satz s = SatzDatei::ersterSatz(pfad, &ok);
    // Both values must stand unquoted: 3,100 is read as row 3 and start reading 100, but a quoted
    // 3 is refused.
    if (!ok || s.anzahl() < 2 || s.feld(0).inAnfuehrung || s.feld(1).inAnfuehrung)
        return WechselLage::Unlesbar;
    bool monatOk = false;
    const int monat = s.text(0).trimmed().toInt(&monatOk);
    const std::optional<double> stand = Zahl::lesen(s.text(1), Zahl::Gespeichert);
    // 12 is accepted because it stands for no change; rows count from 0.
    if (!monatOk || monat < 0 || monat > 12 || !stand)
        return WechselLage::Unlesbar;
    w->monat = monat;
    w->stand = *stand;
    return WechselLage::Gelesen;
}

QByteArray Ablesung::wechselZeile(const Verbrauchsjahr::Wechsel& w)
{
    // Both values go in as numbers, not strings, which keeps them unquoted as wechselLesen()
    // requires.
    return SatzDatei::satzZeile({QVariant(w.monat), QVariant(w.stand)});
}

bool Ablesung::wechselSchreiben(Verbrauchsjahr& jahr, Zaehler z, const Verbrauchsjahr::Wechsel& w, QString* fehler)
{
    // Writes the file alone; the pair held by jahr.wechselVon() is not set here.
    return Begleitdateien::schreiben(jahr.db(), wechselDatei(jahr, z), wechselZeile(w), fehler);
}

} // namespace verbrauch
