#pragma once
// The consumption chart of the open year without a window: what each data choice of the
// chart window puts into its Diagramm (one medium, or water with waste water as two
// series, over the medium's billing year from VerbrMonat), the fixed look of the chart
// and the window's settings file. The window only adds its toolbox around it.
#include "jahr/medien.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

class Diagramm;
class RecordSet;

namespace verbrauch {

namespace VerbrauchsDiagramm {

// The data choices by their numbers in the window's option array and its settings file.
enum class Wahl { Strom = 1, Gas = 2, Wasser = 3, Abwasser = 4, WasserAbwasser = 5, Nachtstrom = 6 };

// The caption of the choice in the window ("Strom", ..., "Wasser u. Abwasser").
QString beschriftung(Wahl w);
// Whose billing year the X axis runs through.
Medium medium(Wahl w);

// The query over VerbrMonat, its twelve rows in their stored order.
QString abfrage(Wahl w);
// A month's value as its text: above 0 the number in German form without grouping and
// with only the decimals it has ("12,5", "1234"); 0, negative or empty give "".
QString wertText(const QVariant& wert);

// Size and distance of the value texts (the toolbox's "Größe" and "Abstand").
struct TextWahl {
    double groesse = 7;
    int abstand = 10;
};

// The fixed look: header box, legend and plot area.
void DiagrammGestalten(Diagramm& d);
// Clears what a build puts in (data, series, labels, titles) and sets the frame's axis
// titles ("Riduruzid", and the electricity start month) with the fixed look. Toolbox
// settings (type, view, colours, legend, outlines, overlap) stay.
void Vorbereiten(Diagramm& d, int startMonatStrom);
// The chart of one medium (any choice but water with waste water): the query of the
// record set is set, the chart bound to it, twelve value texts Label1..Label12. False
// when the query failed (the chart then has its titles and no rows).
bool MediumZeichnen(Diagramm& d, RecordSet& adoVerbrMon, Wahl w, int startMonat, const TextWahl& text);
// Water and waste water as two series with 24 value texts turned by 90 degrees.
bool WasserAbwasserZeichnen(Diagramm& d, RecordSet& adoVerbrMon, int startMonatWasser, const TextWahl& text);
// Either of the two by the choice; startMonate by Medium.
bool Zeichnen(Diagramm& d, RecordSet& adoVerbrMon, Wahl w, const std::array<int, 3>& startMonate, const TextWahl& text);

// The settings file "DiagrEinst.txt" in the consumption folder: chart type (0 to 5),
// data choice (0 to 6, read and not used), view (1 = 3-D).
inline const QString EinstDatei = QStringLiteral("DiagrEinst.txt");
struct Einstellung {
    int typ = 1;
    int wahl = 0;
    int ansicht = 0;
    bool operator==(const Einstellung& o) const { return typ == o.typ && wahl == o.wahl && ansicht == o.ansicht; }
};
// nullopt for a missing or unreadable file, fewer than three values, a value that is no
// whole number or lies outside 0..255, or a chart type outside 0..5.
std::optional<Einstellung> einstellungLesen(const QString& pfad);
[[nodiscard]] bool einstellungSchreiben(const QString& pfad, const Einstellung& e);

} // namespace VerbrauchsDiagramm

} // namespace verbrauch
