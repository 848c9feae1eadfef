#pragma once
// What the main window does with the open billing year, without any window: finding
// the current month and the start months when it loads, reading the meter changes, and
// every write of the settings fields, prices, advance payments, month totals and the
// charts' copy. Every change of several rows runs
// in one transaction; a failed write returns false and leaves the reason in *fehler.
#include "jahr/verbrauchsjahr.h"
#include "jahr/verbrauchsrechnung.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace verbrauch {

namespace Jahresdaten {

// The error number a failed write of the open year is reported with ("Fehler # 3027":
// the database or the row cannot be updated).
constexpr int Schreibfehler = 3027;

// "Januar" ... "Dezember" for 1..12; empty otherwise.
QString MonatsnameSetzen(int monat);

// The start month named by a table's first month text, compared exactly (no trimming,
// case-sensitive); the earlier value when the text is no month name.
int StartMonatErmitteln(const QString& ersterMonat, int bisher);

// The meter change of one meter from its side file: row 0..11 and the new meter's start
// reading; 12 and 0 when there is no file. A file that cannot be read as a whole keeps
// what was read before the fault.
void WechselLesen(Verbrauchsjahr& jahr, Zaehler z);

// The load of an opened year: today's year and month, the meter changes, the start
// months from the first rows ("Januar" gives 1), the current month's row of each table
// (kept when no row names it), every record set put on that row.
void laden(Verbrauchsjahr& jahr, const QDate& heute);

// Reads a number field of the current row of a record set; nullopt when empty.
std::optional<double> zahl(const RecordSet& satz, const QString& feld);

// Writes fields of the settings row in one update.
[[nodiscard]] bool einstellungSchreiben(Verbrauchsjahr& jahr, const QList<QPair<QString, QVariant>>& werte,
                                        QString* fehler);

// A new price for all twelve months of a meter, each month's amount from its own stored
// consumption; factor: the gas factor shown. Leaves the record set on the current row.
[[nodiscard]] bool preisSchreiben(Verbrauchsjahr& jahr, Zaehler z, double preis, double faktor, QString* fehler);

// The column of a medium's advance payments.
const char* abschlagFeld(Medium m);

// The twelve advance payments of a medium.
[[nodiscard]] bool abschlaegeSchreiben(Verbrauchsjahr& jahr, Medium m, const std::array<double, 12>& betraege,
                                       QString* fehler);

// The month totals of a result (PGesammt, PGesammtW); rows that already hold them are
// not written again. Gas has none.
[[nodiscard]] bool monatsSummenSchreiben(Verbrauchsjahr& jahr, const Verbrauchsrechnung::Ergebnis& e, QString* fehler);

// Copies the monthly consumption of all media into VerbrMonat, row k from row k.
[[nodiscard]] bool VerbrMonatFuellen(Verbrauchsjahr& jahr, QString* fehler);

// The flat-rate switch of a data folder ("pauschale.dat"): nullopt when there is no
// file, false when it cannot be read.
std::optional<bool> PauschaleLesen(const QString& datenPfad);
[[nodiscard]] bool PauschaleSchreiben(const QString& datenPfad, bool an, QString* fehler);

// The night tariff is shown unless FreiZ3 says "off".
bool nachtstromSichtbar(Verbrauchsjahr& jahr);
[[nodiscard]] bool nachtstromSchreiben(Verbrauchsjahr& jahr, bool sichtbar, QString* fehler);

// ---- the electricity start date ----
// The day of the start reading, which the forecast counts from: kept in FreiZ4 of the
// settings row as the text typed ("01.01.2009"), a date by Datum::Ablesung's rules only.
// The main window's start-date box and the forecast read and write it here alone.

// The date a typed or stored start-date text names; nullopt for any other text.
std::optional<QDate> startDatumLesen(const QString& text);
// The stored start date as the fields show it (blanks around it dropped); nullopt when
// none is stored, the settings row is missing or its text is no date.
std::optional<QString> startDatum(Verbrauchsjahr& jahr);
// Stores a typed start date, blanks around it dropped. False with the reason, nothing
// written, when the text is no date or the settings row cannot be written.
[[nodiscard]] bool startDatumSchreiben(Verbrauchsjahr& jahr, const QString& text, QString* fehler);

// Sets to 0 everything entered or computed for the medium's year, as one change: the
// month rows' readings, consumption, prices, costs and advance payments, its start
// readings and base fees, and its columns of VerbrMonat; the VAT percent becomes 19
// (waste water keeps its own) and the gas factor 0. Month names, remarks and side files
// stay; the record sets keep their rows. False with a German message naming the table
// when nothing changed.
[[nodiscard]] bool werteLoeschen(Verbrauchsjahr& jahr, Medium m, QString* fehler);

} // namespace Jahresdaten

} // namespace verbrauch
