#pragma once
// The sums of the open book: month totals into table Summen, month sums of a kind with
// the done-marks selection, yearly sums and averages, the average footer, the balance,
// the 0,00 filter queries and the renumbering. No window is needed; the main window
// calls these and shows the results.
//
// Money is added as Geld and only formatted for display; a NULL amount counts as 0.
#include "buch/jahresbuch.h"
#include "datenbank/datenbank.h"
#include "datenbank/recordset.h"

#include <QColor>
#include <array>
#include <optional>

namespace kassolo {

namespace Summen {

using Art = Jahresbuch::Art;
inline constexpr std::array<Art, 3> alleArten = {Art::Ein, Art::Fix, Art::Sonst};

// "select * from Einnahmen Order by lfdnr"
QString volleQuelle(Art art);
// The fields of a category table that the sums and the amount check read in every row;
// the names, remarks and marks are needed only for the rows that are shown.
QStringList sofortFelder();
// "select * from Einnahmen WHERE janEuro <> 0 Order by lfdnr"; empty for a month outside 1..12
QString filterQuelle(Art art, int monat);
// The field of Summen that holds the kind's month total.
QString summenFeld(Art art);

struct Monatswerte {
    Geld ein, fix, sonst;
    Geld ausgaben() const { return fix + sonst; }
    Geld saldo() const { return ein - fix - sonst; }
};

// Totals of every month over all rows of the three tables (whatever a grid's filter
// shows), written into the twelve rows of Summen by Monat in one transaction. False
// with a German message when a month row is missing or the book cannot be written;
// nothing is written then.
[[nodiscard]] bool summenNeuBerechnen(Datenbank& db, std::array<Monatswerte, 12>* ergebnis, QString* fehler);

// The month total of a kind over the rows of a record set. With nurErledigt, only rows
// whose done mark of the month is ticked count.
Geld monatsSumme(const RecordSet& rs, int monat, bool nurErledigt);
// Writes the full month total of a kind into the month's row of Summen together with
// AusgabenGes; false with a message when the row is missing.
[[nodiscard]] bool monatsSummeSpeichern(Datenbank& db, Art art, int monat, Geld summe, QString* fehler);

// What the main window stores of its month when it recomputes the month: the full totals
// of the three kinds (by Art, whatever a filter or the done-marks selection shows) and,
// for the extended balance display, the month's balance.
struct Monatsstand {
    int monat = 0;
    std::array<Geld, 3> summen{};
    std::optional<Geld> saldo;
};
// Writes the three totals (with AusgabenGes) and, when given, the balance into the
// month's row of Summen in one transaction. False with a German message of the first
// write that failed; nothing is written then.
[[nodiscard]] bool monatSpeichern(Datenbank& db, const Monatsstand& stand, QString* fehler);

// SummeJahr and Durchschnitt of every row of the record set (a filter's rows only),
// written in one transaction; the record set stands on its first row afterwards.
[[nodiscard]] bool jahrSummen(RecordSet& rs, QString* fehler = nullptr);
// The total of the rows' averages, each counted with four decimals; the current row stays.
Geld durchschnittSumme(const RecordSet& rs);

// The balances stored in Summen, month 1..12 at index 0..11.
std::array<Geld, 12> salden(Datenbank& db);
// Writes the balance of a month into Summen (the extended balance display).
[[nodiscard]] bool saldoSpeichern(Datenbank& db, int monat, Geld saldo, QString* fehler = nullptr);

struct SaldoAnzeige {
    QString saldoText;  // "1.234,56"
    QString statusText; // first panel of the status bar
    QString jahr2Text;  // beside the tabs
    QColor jahr2Farbe;  // red below zero, dark blue otherwise
};
// laufend: the running balance of months 1..monat; used only with erweitert.
SaldoAnzeige saldoAnzeige(int monat, Geld saldo, bool erweitert, Geld laufend);

// Numbers the whole table 1..n in the order of lfdnr, in one transaction.
[[nodiscard]] bool neuNummerieren(Datenbank& db, Art art, QString* fehler = nullptr);

} // namespace Summen

} // namespace kassolo
