#include "jahr/jahresdaten.h"

#include "jahr/verbrauchsdatenbank.h"
#include "monate.h"
#include "plattform.h"
#include "satzdatei.h"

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
    const int i = Monate::namen().indexOf(ersterMonat);
    return i >= 0 ? i + 1 : bisher;
}

void WechselLesen(Verbrauchsjahr& jahr, Zaehler z)
{
    Verbrauchsjahr::Wechsel& w = jahr.wechselVon(z);
    const QString pfad = jahr.nebenDatei(QLatin1String(felder(z).wechsel));
    if (!QFileInfo(pfad).isFile()) {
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
    w.monat = int(monat);
    const double stand = satz.zahl(1, &ok);
    if (ok)
        w.stand = stand;
}

void laden(Verbrauchsjahr& jahr, const QDate& heute)
{
    jahr.aktJahr = heute.year();
    jahr.aktMonat = heute.month();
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
    const bool gut = jahr.schreiben(
        {&s},
        [&](QString& grund) {
            if (schreiben(s))
                return true;
            grund = s.letzterFehler();
            return false;
        },
        &warum);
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
        for (int k = 0; k < 12 && k < s.recordCount(); ++k)
            if (!s.schreibeFeld(k, QLatin1String(abschlagFeld(m)), betraege[std::size_t(k)]))
                return false;
        return true;
    });
}

bool monatsSummenSchreiben(Verbrauchsjahr& jahr, const Verbrauchsrechnung::Ergebnis& e, QString* fehler)
{
    if (e.medium == Medium::Gas)
        return true;
    RecordSet& s = jahr.satz(e.medium);
    const QString feld = e.medium == Medium::Strom ? QStringLiteral("PGesammt") : QStringLiteral("PGesammtW");
    const int spalte = s.feldIndex(feld);
    QList<int> zuSchreiben;
    for (int k = 0; k < 12 && k < s.recordCount(); ++k) {
        const QVariant alt = s.wert(k, spalte);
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
    return e.recordCount() < 1 || e.value(0, QStringLiteral("FreiZ3")).toString() != QLatin1String("off");
}

bool nachtstromSchreiben(Verbrauchsjahr& jahr, bool sichtbar, QString* fehler)
{
    return einstellungSchreiben(
        jahr, {{QStringLiteral("FreiZ3"), sichtbar ? QStringLiteral("on") : QStringLiteral("off")}}, fehler);
}

} // namespace Jahresdaten

} // namespace verbrauch
