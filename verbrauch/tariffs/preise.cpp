/*
 * Takes a new unit price into the chosen month rows of one meter and recomputes each row's cost
 * from the consumption already stored there. The meter's field table decides which record set and
 * columns are touched, and monatsKosten decides the unit conversion. The row loop is passed to
 * Verbrauchsjahr::schreiben and reports failure through its return value and a reason text.
 */
#include "tariffs/preise.h"

#include "jahr/verbrauchsjahr.h"
#include "grundwerte/monate.h"

namespace verbrauch {

namespace Preise {
QStringList monatsBeschriftungen(int startMonat)
{
    if (!Monate::gueltig(startMonat))
        return {QStringLiteral("&Januar"),  QStringLiteral("&Februar"),  QStringLiteral("Mär&z"),
                QStringLiteral("&April"),   QStringLiteral("&Mai"),      QStringLiteral("J&uni"),
                QStringLiteral("Ju&li"),    QStringLiteral("Au&gust"),   QStringLiteral("&September"),
                QStringLiteral("&Oktober"), QStringLiteral("No&vember"), QStringLiteral("&Dezember")};
    return Monate::abrechnungsjahr(startMonat);
}

double gasFaktor(Verbrauchsjahr& jahr)
{
    bool ok = false;
    const double f = jahr.einstellungen().value(0, QStringLiteral("Faktor")).toDouble(&ok);
    return ok && f > 0 ? f : 1.0;
}

// Gas at 8 cents, 100 m³ and factor 10 costs 10 * (8 * 100) / 100 = 80 euros; 10 m³ of water at
// 2.5 euros cost 25. The factor is ignored for the other meters.
QVariant monatsKosten(Zaehler z, double preis, const QVariant& verbrauch, double faktor)
{
    if (!verbrauch.isValid() || verbrauch.isNull())
        return QVariant();
    const double v = verbrauch.toDouble();
    switch (z) {
    case Zaehler::Wasser:
    case Zaehler::Abwasser: return v * preis;
    case Zaehler::Gas: return faktor * (preis * v) / 100;
    case Zaehler::TagStrom:
    case Zaehler::NachtStrom: break;
    }
    return v * preis / 100;
}

bool uebernehmen(Verbrauchsjahr& jahr, Zaehler z, double preis, const Monatsauswahl& gewaehlt, QString* fehler)
{
    const ZaehlerFelder& f = felder(z);
    RecordSet& rs = jahr.satz(f.medium);
    const double faktor = z == Zaehler::Gas ? gasFaktor(jahr) : 1.0;
    const QString preisFeld = QLatin1String(f.preis);
    const QString kostenFeld = QLatin1String(f.kosten);
    const QString verbrauchFeld = QLatin1String(f.verbrauch);
    const auto zeilen = [&](QString& grund) {
        for (int i = 0; i < 12; ++i) {
            if (!gewaehlt[std::size_t(i)])
                continue;
            // The chain stops at the first step that fails, so update is reached only with both
            // fields set. The error is read before another call on the record set.
            if (!(rs.setAbsolutePosition(i) && rs.edit() && rs.setValue(preisFeld, preis) &&
                  rs.setValue(kostenFeld, monatsKosten(z, preis, rs.value(verbrauchFeld), faktor)) && rs.update())) {
                grund = rs.letzterFehler();
                return false;
            }
        }
        return true;
    };
    return jahr.schreiben({&rs}, zeilen, fehler);
}
} // namespace Preise

} // namespace verbrauch
