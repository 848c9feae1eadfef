#pragma once
// Month names and the abbreviations used in table and field names. Months count 1 to 12
// in the shared variables and 0 to 11 in lists.
#include <QDate>
#include <QString>
#include <QStringList>

namespace Monate {
inline const QStringList& namen()
{
    static const QStringList n = {QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("März"),
                                  QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
                                  QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
                                  QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
    return n;
}
// "Jan", "Feb", "Mae", ... as in the names of the itemized tables.
inline const QStringList& kuerzel()
{
    static const QStringList k = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mae"),
                                  QStringLiteral("Apr"), QStringLiteral("Mai"), QStringLiteral("Jun"),
                                  QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                                  QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")};
    return k;
}
inline bool gueltig(int monat) { return monat >= 1 && monat <= 12; }
// Month 1..12 to its name; empty outside.
inline QString name(int monat) { return gueltig(monat) ? namen().at(monat - 1) : QString(); }
inline QString kurz(int monat) { return gueltig(monat) ? kuerzel().at(monat - 1) : QString(); }
// The twelve month names of a billing year that begins with startMonat (1 = January):
// position i names month ((startMonat - 1 + i) mod 12) + 1. Empty for a start outside
// 1..12, so that a caller can keep the captions it shows.
inline QStringList abrechnungsjahr(int startMonat)
{
    QStringList aus;
    if (!gueltig(startMonat))
        return aus;
    aus.reserve(12);
    for (int i = 0; i < 12; ++i)
        aus << namen().at((startMonat - 1 + i) % 12);
    return aus;
}
// "jan", "feb", ... the prefix of the month fields (janEuro, janB, janErledigt).
inline QString feldPraefix(int monat) { return kurz(monat).toLower(); }
// "05 März, 2010": the long date of print titles, in German whatever the system's language.
inline QString langesDatum(const QDate& d)
{
    return QStringLiteral("%1 %2, %3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(name(d.month())).arg(d.year());
}
} // namespace Monate
