#pragma once
// The meter readings of one meter without any window: the apply step that turns twelve
// readings into each month's stored reading, consumption and cost, clearing the year's
// readings, and the meter-change side file.
// The reading windows are thin over these functions; tests drive them directly.
#include "jahr/medien.h"
#include "jahr/verbrauchsjahr.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace verbrauch {

namespace Ablesung {

// What a reading window holds when the user applies it.
struct Eingaben {
    std::array<double, 12> staende{}; // the reading typed in each row, 0 = no reading
    int wechselZeile = 12;            // the row whose month saw the meter change, 12 = none
    double wechselStand = 0;          // the new meter's start reading
};

struct Ergebnis {
    bool ok = false;
    QString fehler;
    // The consumption of each row that has a reading; empty for a row without one.
    std::array<std::optional<double>, 12> verbrauch;
};

// The start reading of the billing year (ZStaende), 0 when none is stored.
double anfangsStand(Verbrauchsjahr& jahr, Zaehler z);
// The gas conversion factor; a stored value that is not a positive number counts as 1,
// as the main window shows it.
double gasFaktor(Verbrauchsjahr& jahr);

// Writes each row's reading and, for every row with a reading, its consumption (the
// reading less the one before it, the first counting from the year's start reading and
// the first after the change row from the new meter's start reading) and its cost by
// the meter's price rule. Rows without a reading get consumption and cost 0. For
// electricity the month's total of both tariffs follows. The meter change of the
// readings goes into the meter-change file and the open year. The twelve rows and the
// file change together: on failure nothing is changed and the reason is returned (a file
// that could only be put in place at the next opening leaves a note in fehler, ok true).
Ergebnis uebernehmen(Verbrauchsjahr& jahr, Zaehler z, const Eingaben& e);

// Sets the reading, consumption and cost of all twelve rows to 0 (for electricity the
// month's total to the other tariff's cost) and the meter change to none, together as
// above; *fehler as there.
[[nodiscard]] bool alleLoeschen(Verbrauchsjahr& jahr, Zaehler z, QString* fehler = nullptr);

// A consumption as the window shows it: plain German digits, no thousands separator
// (Zahl::Schlicht). A typed reading is read by Zahl::Ablesung.
QString verbrauchText(double v);

// ---- the meter-change side file: one line "<row>,<start reading>" ----
enum class WechselLage { Fehlt, Gelesen, Unlesbar };
QString wechselDatei(const Verbrauchsjahr& jahr, Zaehler z);
// Reads the file; a row outside 0 to 12, a missing second value or one that is no
// number makes it unreadable, and *w is then left as it was.
WechselLage wechselLesen(const QString& pfad, Verbrauchsjahr::Wechsel* w);
// The file's line for a pair ("12,0\r\n" for no change).
QByteArray wechselZeile(const Verbrauchsjahr::Wechsel& w);
// Replaces the meter's file with the pair, with the database's permissions; false with the
// reason in *fehler.
bool wechselSchreiben(Verbrauchsjahr& jahr, Zaehler z, const Verbrauchsjahr::Wechsel& w, QString* fehler = nullptr);

} // namespace Ablesung

} // namespace verbrauch
