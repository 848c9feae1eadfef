/*
 * Builds the table and field names of a book from category and month, and opens book files as
 * databases. The list of required tables uses the same einzelTabelle as the code that reads and
 * empties those tables, so the two cannot drift apart. Both ways of opening run through
 * buchOeffnen and differ in whether the stored amounts are checked.
 */
#include "buch/jahresbuch.h"

#include "buch/betragspruefung.h"

namespace kassolo {

QString Jahresbuch::kategorieTabelle(Art art)
{
    switch (art) {
    case Art::Ein: return Einnahmen;
    case Art::Fix: return FixeKosten;
    case Art::Sonst: return SonstigeKosten;
    }
    return QString();
}

QString Jahresbuch::einzelTabelle(Art art, int monat)
{
    // The order must follow the enum Art, whose value is the index: Sonst is 2 and gives "Son".
    static const char* arten[] = {"Ein", "Fix", "Son"};
    return QStringLiteral("ez") + QLatin1String(arten[int(art)]) + Monate::kurz(monat);
}

QString Jahresbuch::euroFeld(int monat) { return Monate::feldPraefix(monat) + QStringLiteral("Euro"); }
QString Jahresbuch::bemerkungFeld(int monat) { return Monate::feldPraefix(monat) + QStringLiteral("B"); }
QString Jahresbuch::erledigtFeld(int monat) { return Monate::feldPraefix(monat) + QStringLiteral("Erledigt"); }

QStringList Jahresbuch::pflichtTabellen()
{
    // Five fixed tables and 3 x 12 itemized ones make 41.
    QStringList t = {Einnahmen, FixeKosten, SonstigeKosten, Summen, Optionen};
    for (Art a : {Art::Ein, Art::Fix, Art::Sonst})
        for (int m = 1; m <= 12; ++m)
            t << einzelTabelle(a, m);
    return t;
}

QString Jahresbuch::dateiname(int jahr) { return QString::number(jahr) + QStringLiteral(" Kassolo") + Erweiterung; }

namespace {
std::shared_ptr<Datenbank> buchOeffnen(const QString& pfad, QString* meldung, bool nurLesen, bool betraegePruefen)
{
    using namespace Jahresbuch;
    QString text;
    // The tables every opening reads are checked for damage at once; the itemized tables
    // are checked as they are read, so that a large book opens quickly.
    auto db = Datenbank::oeffnen(pfad, pflichtTabellen(), &text, nullptr, nurLesen,
                                 {Einnahmen, FixeKosten, SonstigeKosten, Summen, Optionen});
    if (db && betraegePruefen)
        text = Betragspruefung::pruefen(*db);
    // A text from the opening or from the check of amounts refuses the book; returning null also
    // lets go of an already opened db.
    if (!text.isEmpty()) {
        if (meldung)
            *meldung = text;
        return nullptr;
    }
    return db;
}
} // namespace

std::shared_ptr<Datenbank> Jahresbuch::oeffnen(const QString& pfad, QString* meldung, bool nurLesen)
{
    return buchOeffnen(pfad, meldung, nurLesen, true);
}

std::shared_ptr<Datenbank> Jahresbuch::oeffnenOhneBetragspruefung(const QString& pfad, QString* meldung)
{
    return buchOeffnen(pfad, meldung, false, false);
}

} // namespace kassolo
