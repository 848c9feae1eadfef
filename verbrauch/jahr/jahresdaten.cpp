/*
 * Moves the open year's data between its tables, its small text files and the fields of
 * Verbrauchsjahr. laden works out the current month, the meter changes, each medium's start month
 * and the row of the current month. Writes over several rows run in a transaction of the year and
 * come back with false and a reason. Rows are addressed as 0 to 11, where row 0 is the first month
 * of the billing year and not necessarily January. Settings live in row 0 of ZStaende, and
 * VerbrMonat holds a copy of the consumption columns.
 */
#include "jahr/jahresdaten.h"

#include "grundwerte/datum.h"
#include "jahr/verbrauchsdatenbank.h"
#include "grundwerte/monate.h"
#include "grundwerte/plattform.h"
#include "dateien/satzdatei.h"

#include <QFileInfo>

namespace verbrauch {

namespace Jahresdaten {

namespace {
void fehlerSetzen(QString* ziel, const QString& text)
{
    if (ziel)
        *ziel = text;
}

// Every write of this file ends here: a message naming the table and the reason.
bool misslungen(QString* fehler, const QString& wo, const QString& warum)
{
    fehlerSetzen(fehler, QStringLiteral("%1: %2").arg(wo, warum));
    return false;
}
} // namespace

QString MonatsnameSetzen(int monat) { return Monate::name(monat); }

int StartMonatErmitteln(const QString& ersterMonat, int bisher)
{
    // "April" has index 3 and gives 4. A name not in the list, or an empty one from a table
    // without rows, keeps the previous start month.
    const int i = Monate::namen().indexOf(ersterMonat);
    return i >= 0 ? i + 1 : bisher;
}

void WechselLesen(Verbrauchsjahr& jahr, Zaehler z)
{
    Verbrauchsjahr::Wechsel& w = jahr.wechselVon(z);
    const QString pfad = jahr.nebenDatei(QLatin1String(felder(z).wechsel));
    if (!QFileInfo(pfad).isFile()) {
        // A missing file gives the defaults, month 12 and reading 0, while a file that exists but
        // cannot be read leaves w as it was.
        w.monat = 12;
        w.stand = 0;
        return;
    }
    bool ok = false;
    const Satz satz = SatzDatei::ersterSatz(pfad, &ok);
    if (!ok)
        return;
    const qint64 monat = satz.ganzzahl(0, &ok);
    if (!ok)
        return;
    // The month is taken over before the reading is tried, so a record with a good month and no
    // usable reading changes only the month.
    w.monat = int(monat);
    const double stand = satz.zahl(1, &ok);
    if (ok)
        w.stand = stand;
}

void laden(Verbrauchsjahr& jahr, const QDate& heute)
{
    jahr.aktJahr = heute.year();
    jahr.aktMonat = heute.month();
    // The name has to be known before the loop over the media, which looks for the current month's
    // row by this text.
    const QString name = MonatsnameSetzen(jahr.aktMonat);
    if (!name.isEmpty())
        jahr.aktMonatName = name;
    for (Zaehler z : alleZaehler)
        WechselLesen(jahr, z);
    for (Medium m : alleMedien) {
        RecordSet& s = jahr.satz(m);
        const QString erster = s.recordCount() > 0 ? s.value(0, QStringLiteral("Monat")).toString() : QString();
        if (erster == QLatin1String("Januar"))
            jahr.startMonatVon(m) = 1;
        else
            jahr.startMonatVon(m) = StartMonatErmitteln(erster, jahr.startMonatVon(m));
        // In a year starting in April the row of June is k = 2. The loop does not stop at a match,
        // so of two equal names the later row counts, and without a match zeileVon(m) keeps its
        // value.
        for (int k = 0; k < 12 && k < s.recordCount(); ++k) {
            const QVariant monat = s.value(k, QStringLiteral("Monat"));
            if (!monat.isNull() && monat.toString() == jahr.aktMonatName)
                jahr.zeileVon(m) = k;
        }
        jahr.aufZeile(m);
    }
}

std::optional<double> zahl(const RecordSet& satz, const QString& feld)
{
    const QVariant v = satz.value(feld);
    // nullopt keeps an empty field apart from a stored 0.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

bool einstellungSchreiben(Verbrauchsjahr& jahr, const QList<QPair<QString, QVariant>>& werte, QString* fehler)
{
    RecordSet& e = jahr.einstellungen();
    if (e.recordCount() < 1)
        return misslungen(fehler, QStringLiteral("ZStaende"), QStringLiteral("Die Zeile der Einstellungen fehlt."));
    if (!e.schreibeFelder(0, werte))
        return misslungen(fehler, QStringLiteral("ZStaende"), e.letzterFehler());
    return true;
}

const char* abschlagFeld(Medium m)
{
    switch (m) {
    case Medium::Strom: return "AbschlagZahlings";
    case Medium::Wasser: return "AbschlagZahlingW";
    case Medium::Gas: break;
    }
    return "AbschlagZahlingG";
}

namespace {
// Writes rows of a medium's table in one transaction of the year; afterwards the record
// set stands on its current month's row, holding what the file holds.
template <class F> bool inTransaktion(Verbrauchsjahr& jahr, Medium m, QString* fehler, F schreiben)
{
    RecordSet& s = jahr.satz(m);
    QString warum;
    // schreiben(s) in the callback is the caller's step, jahr.schreiben the transaction around it;
    // the reason is read right after the step that failed.
    const bool gut = jahr.schreiben(
        {&s},
        [&](QString& grund) {
            if (schreiben(s))
                return true;
            grund = s.letzterFehler();
            return false;
        },
        &warum);
    // Runs on success and failure alike, so callers can go on reading the current month either
    // way.
    jahr.aufZeile(m);
    return gut || misslungen(fehler, tabellenName(m), warum);
}
} // namespace

bool preisSchreiben(Verbrauchsjahr& jahr, Zaehler z, double preis, double faktor, QString* fehler)
{
    const ZaehlerFelder& f = felder(z);
    return inTransaktion(jahr, f.medium, fehler, [&](RecordSet& s) {
        const int v = s.feldIndex(QLatin1String(f.verbrauch));
        for (int k = 0; k < 12 && k < s.recordCount(); ++k) {
            // The cost is worked out again from the stored consumption, an empty one counting as
            // 0. Price and cost go out in one write, so no row written here holds a cost that
            // belongs to another price.
            const double betrag = Verbrauchsrechnung::monatsBetrag(z, s.wert(k, v).toDouble(), preis, faktor);
            if (!s.schreibeFelder(k, {{QLatin1String(f.preis), preis}, {QLatin1String(f.kosten), betrag}}))
                return false;
        }
        return true;
    });
}

bool abschlaegeSchreiben(Verbrauchsjahr& jahr, Medium m, const std::array<double, 12>& betraege, QString* fehler)
{
    return inTransaktion(jahr, m, fehler, [&](RecordSet& s) {
        // betraege follows the rows, not the calendar: in a year starting in October, betraege[0]
        // is October. The limit of 12 also keeps the index inside the array.
        for (int k = 0; k < 12 && k < s.recordCount(); ++k)
            if (!s.schreibeFeld(k, QLatin1String(abschlagFeld(m)), betraege[std::size_t(k)]))
                return false;
        return true;
    });
}

bool monatsSummenSchreiben(Verbrauchsjahr& jahr, const Verbrauchsrechnung::Ergebnis& e, QString* fehler)
{
    // Gas has no month total to keep, so there is nothing to write and this counts as success.
    if (e.medium == Medium::Gas)
        return true;
    RecordSet& s = jahr.satz(e.medium);
    const QString feld = e.medium == Medium::Strom ? QStringLiteral("PGesammt") : QStringLiteral("PGesammtW");
    const int spalte = s.feldIndex(feld);
    QList<int> zuSchreiben;
    for (int k = 0; k < 12 && k < s.recordCount(); ++k) {
        const QVariant alt = s.wert(k, spalte);
        // The stored number is turned into Geld before comparing, so both sides are in the same
        // form. An empty field is written even when the sum is 0.
        if (alt.isNull() || Geld::ausDouble(alt.toDouble()) != e.monatsSumme[std::size_t(k)])
            zuSchreiben << k;
    }
    if (zuSchreiben.isEmpty())
        return true;
    return inTransaktion(jahr, e.medium, fehler, [&](RecordSet& satz) {
        for (int k : zuSchreiben)
            if (!satz.schreibeFeld(k, feld, e.monatsSumme[std::size_t(k)].alsDouble()))
                return false;
        return true;
    });
}

bool VerbrMonatFuellen(Verbrauchsjahr& jahr, QString* fehler)
{
    RecordSet vm(jahr.datenbank());
    if (!vm.setRecordSource(QStringLiteral("select * from VerbrMonat order by lfdnr")))
        return misslungen(fehler, QStringLiteral("VerbrMonat"), vm.letzterFehler());
    QString warum;
    const bool gut = jahr.schreiben(
        {},
        [&](QString& grund) {
            // Rows are matched by position, not by month name. If electricity starts in January
            // and gas in October, row 0 holds January's electricity beside October's gas, which is
            // why the chart names its points by the start month of the medium.
            for (int k = 0; k < 12 && k < vm.recordCount(); ++k) {
                QList<QPair<QString, QVariant>> werte;
                for (Zaehler z : alleZaehler) {
                    const ZaehlerFelder& f = felder(z);
                    const RecordSet& s = jahr.satz(f.medium);
                    if (k < s.recordCount())
                        werte << qMakePair(QString::fromLatin1(f.verbrauch), s.value(k, QLatin1String(f.verbrauch)));
                }
                if (!werte.isEmpty() && !vm.schreibeFelder(k, werte)) {
                    grund = vm.letzterFehler();
                    return false;
                }
            }
            return true;
        },
        &warum);
    return gut || misslungen(fehler, QStringLiteral("VerbrMonat"), warum);
}

std::optional<bool> PauschaleLesen(const QString& datenPfad)
{
    // Three answers are possible: nullopt without a file, true for a flag that is set, and false
    // for a cleared flag as well as for a file that cannot be read. The path is joined as it is,
    // so datenPfad must end with its separator.
    const QString pfad = datenPfad + QStringLiteral("pauschale.dat");
    if (!QFileInfo::exists(pfad))
        return std::nullopt;
    bool ok = false;
    const Satz satz = SatzDatei::ersterSatz(pfad, &ok);
    if (!ok)
        return false;
    const bool an = satz.flag(0, &ok);
    return ok && an;
}

bool PauschaleSchreiben(const QString& datenPfad, bool an, QString* fehler)
{
    return SatzDatei::schreiben(datenPfad + QStringLiteral("pauschale.dat"), {{QVariant(an)}}, fehler);
}

bool nachtstromSichtbar(Verbrauchsjahr& jahr)
{
    RecordSet& e = jahr.einstellungen();
    // Only the exact text "off" hides it; a missing row, an empty field or other text leaves the
    // night tariff visible.
    return e.recordCount() < 1 || e.value(0, QStringLiteral("FreiZ3")).toString() != QLatin1String("off");
}

bool nachtstromSchreiben(Verbrauchsjahr& jahr, bool sichtbar, QString* fehler)
{
    return einstellungSchreiben(
        jahr, {{QStringLiteral("FreiZ3"), sichtbar ? QStringLiteral("on") : QStringLiteral("off")}}, fehler);
}

namespace {
const QString StartDatumFeld = QStringLiteral("FreiZ4");
} // namespace

std::optional<QDate> startDatumLesen(const QString& text) { return Datum::lesen(text, Datum::Ablesung); }

std::optional<QString> startDatum(Verbrauchsjahr& jahr)
{
    // A missing row or field reads as an empty text: no start date.
    const QString text = jahr.einstellungen().value(0, StartDatumFeld).toString();
    // The date is parsed only as a test; the caller gets the stored text without outer spaces, not
    // a reformatted date.
    if (!startDatumLesen(text))
        return std::nullopt;
    return text.trimmed();
}

bool startDatumSchreiben(Verbrauchsjahr& jahr, const QString& text, QString* fehler)
{
    if (!startDatumLesen(text))
        return misslungen(fehler, QStringLiteral("ZStaende"),
                          QStringLiteral("Das Start-Datum %1 ist kein gültiges Datum.").arg(text));
    return einstellungSchreiben(jahr, {{StartDatumFeld, text.trimmed()}}, fehler);
}

namespace {
// What deleting a medium's values sets to 0, and the settings it sets to a value of its own.
struct Loeschliste {
    QStringList monatsFelder;
    QStringList einstellungen;
    QList<QPair<QString, double>> gesetzt; // VAT percent and gas factor as stored afterwards
    QStringList verbrMonat;
};

Loeschliste loeschliste(Medium m)
{
    switch (m) {
    case Medium::Strom:
        return {{QStringLiteral("AbschlagZahlings"), QStringLiteral("ZTagStrom"), QStringLiteral("ZNachtStrom"),
                 QStringLiteral("PTagStrom"), QStringLiteral("PNachtStrom"), QStringLiteral("VTagStrom"),
                 QStringLiteral("VNachtStrom"), QStringLiteral("JeEinheitNachtStrom"),
                 QStringLiteral("JeEinheitTagStrom"), QStringLiteral("PGesammt")},
                {QStringLiteral("AnfStandTagS"), QStringLiteral("AnfStandNachtS"), QStringLiteral("GrundGebS")},
                {{QStringLiteral("MwstStrom"), 19}},
                {QStringLiteral("VTagStrom"), QStringLiteral("VNachtStrom")}};
    case Medium::Wasser:
        // The month total goes with the two costs it is the sum of.
        return {{QStringLiteral("AbschlagZahlingW"), QStringLiteral("ZWasser"), QStringLiteral("ZAbwasser"),
                 QStringLiteral("PWasser"), QStringLiteral("PAbWasser"), QStringLiteral("VWasser"),
                 QStringLiteral("VAbwasser"), QStringLiteral("JeEinheitWasser"), QStringLiteral("JeEinheitAbwasser"),
                 QStringLiteral("PGesammtW")},
                {QStringLiteral("AnfStandWasser"), QStringLiteral("AnfStandAbwasser"), QStringLiteral("GrundgebW"),
                 QStringLiteral("GrundgebAbW")},
                {{QStringLiteral("MwStWasser"), 19}},
                {QStringLiteral("VWasser"), QStringLiteral("VAbwasser")}};
    case Medium::Gas: break;
    }
    // Gas is handled after the switch, so the function returns a list on every path. Its factor
    // becomes 0, while its VAT is set to 19 like the others.
    return {{QStringLiteral("AbschlagZahlingG"), QStringLiteral("ZGas"), QStringLiteral("PGas"), QStringLiteral("VGas"),
             QStringLiteral("JeEinheitGas")},
            {QStringLiteral("AnfStandGas"), QStringLiteral("GrundgebG")},
            {{QStringLiteral("MwStGas"), 19}, {QStringLiteral("Faktor"), 0}},
            {QStringLiteral("VGas")}};
}
} // namespace

bool werteLoeschen(Verbrauchsjahr& jahr, Medium m, QString* fehler)
{
    RecordSet& rs = jahr.satz(m);
    RecordSet& einst = jahr.einstellungen();
    if (rs.recordCount() < 12) {
        fehlerSetzen(fehler, QStringLiteral("Die Tabelle %1 enthält keine zwölf Monatszeilen.").arg(tabellenName(m)));
        return false;
    }
    if (einst.recordCount() < 1)
        return misslungen(fehler, QStringLiteral("ZStaende"), QStringLiteral("Die Zeile der Einstellungen fehlt."));
    const Loeschliste l = loeschliste(m);
    const int position = rs.absolutePosition();
    const int einstPosition = einst.absolutePosition();
    QString tabelle = tabellenName(m); // where the change failed
    const auto zeilen = [&](QString& grund) {
        bool gut = true;
        for (int p = 0; p < 12 && gut; ++p) {
            // Once gut is false, each && skips its call, so no further step runs and
            // letzterFehler() still holds the first failure.
            gut = rs.setAbsolutePosition(p) && rs.edit();
            for (const QString& feld : l.monatsFelder)
                gut = gut && rs.setValue(feld, 0);
            gut = gut && rs.update();
        }
        if (!gut) {
            grund = rs.letzterFehler();
            return false;
        }
        // tabelle is captured by reference and renamed before each stage, so the final message
        // names the table that was being changed when it failed.
        tabelle = QStringLiteral("ZStaende");
        gut = einst.setAbsolutePosition(0) && einst.edit();
        for (const QString& feld : l.einstellungen)
            gut = gut && einst.setValue(feld, 0);
        for (const auto& [feld, wert] : l.gesetzt)
            gut = gut && einst.setValue(feld, wert);
        gut = gut && einst.update();
        if (!gut) {
            grund = einst.letzterFehler();
            return false;
        }
        tabelle = QStringLiteral("VerbrMonat");
        QStringList zuweisungen;
        // For electricity this yields UPDATE VerbrMonat SET VTagStrom = 0, VNachtStrom = 0.
        // Without a WHERE it reaches every row of the table.
        for (const QString& feld : l.verbrMonat)
            zuweisungen << feld + QStringLiteral(" = 0");
        if (!jahr.db().ausfuehren(QStringLiteral("UPDATE VerbrMonat SET ") + zuweisungen.join(QStringLiteral(", ")))) {
            grund = jahr.db().letzterFehler();
            return false;
        }
        return true;
    };
    QString warum;
    // All three tables change inside one call, so a failure at VerbrMonat also takes back the
    // zeros already put into the medium's table and the settings.
    const bool gut = jahr.schreiben({&rs, &einst}, zeilen, &warum);
    rs.setAbsolutePosition(position);
    // A negative position means no row was current; row 0 is taken then, where the settings are.
    einst.setAbsolutePosition(einstPosition < 0 ? 0 : einstPosition);
    return gut || misslungen(fehler, tabelle, QStringLiteral("Die Werte wurden nicht gelöscht. %1").arg(warum));
}

} // namespace Jahresdaten

} // namespace verbrauch
