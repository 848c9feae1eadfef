#pragma once
// The year comparison without a window: one medium's twelve months of the open
// consumption database beside those of a second one, January to December, each month
// found by its name in the table's Monat field (the two billing years may begin in
// different months). VergleichErstellen builds the whole chart for a medium; the five
// builders of the data choice are entry points to it.
#include "charts/verbrauchsdiagramm.h"

#include <QString>
#include <array>
#include <memory>

class Datenbank;
class Diagramm;
class RecordSet;

namespace verbrauch {

namespace Jahresvergleich {

// The data choices by their numbers in the window's option array.
enum class Wahl { Strom = 1, Gas = 2, Wasser = 3, Abwasser = 4, Nachtstrom = 5 };
inline constexpr std::array<Wahl, 5> alleWahlen{Wahl::Strom, Wahl::Nachtstrom, Wahl::Gas, Wahl::Wasser, Wahl::Abwasser};
QString beschriftung(Wahl w);
// "select <field>, Monat from <table>" in the table's row order.
QString abfrage(Wahl w);

// One database of the comparison; db null: none (the choice was cancelled or refused).
struct Quelle {
    std::shared_ptr<Datenbank> db;
    QString dateiName; // with its extension
};

// Row of each calendar month (index 0 = January) in the record set's rows: the last row
// whose Monat equals the month's German name exactly; -1 when no row names it.
std::array<int, 12> monatsZeilen(const RecordSet& rs);

// The legend text of a database: prefix + file name less its last four characters;
// the prefix alone for no name.
QString reihenText(Wahl w, const QString& dateiName);

// Builds the comparison for the medium: bars' data, header, axis titles, legend, colours,
// exactly 24 value texts (kept when present, added when missing; 1..12 on series 1,
// 13..24 on series 2), point names "Jan".."Dez". A month no row names, or a value that
// is empty, leaves its point empty; only a value above 0 writes a text. Without a second
// database series 2 stays empty and its texts blank. Rotation and font of the texts stay
// as they are.
void VergleichErstellen(Diagramm& d, const Quelle& offen, const Quelle& andere, Wahl w,
                        const VerbrauchsDiagramm::TextWahl& text);
inline void VergleichNachtstrom(Diagramm& d, const Quelle& o, const Quelle& a, const VerbrauchsDiagramm::TextWahl& t)
{
    VergleichErstellen(d, o, a, Wahl::Nachtstrom, t);
}

// The look of legend and plot area (no header box).
void DiagrammGestalten(Diagramm& d);

// The second database as the user picked it: refused unless it is an existing
// consumption database (then *meldung says "Die Datei <Name> ist keine
// Verbrauchsdatenbank."); opened read-only and never created.
Quelle andereOeffnen(const QString& pfad, QString* meldung);

} // namespace Jahresvergleich

} // namespace verbrauch
