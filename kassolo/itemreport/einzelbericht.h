#pragma once
// What the itemized-entries report does without a window: the category list of a kind as
// the main window shows it, the detail query of one category and month with its sum, and
// the tables that lie over the detail grid (the year of one kind, all entries of the year,
// all entries of a month). One builder reads the itemized tables of the book into rows with
// their amounts as money, sorts them by date, runs the balance and the sums, and fills a
// FlexTabelle from them; the window only shows what these functions give.
#include "buch/jahresbuch.h"
#include "tabellen/flextabelle.h"
#include "grundwerte/geld.h"
#include "datenbank/recordset.h"

#include <QList>
#include <QString>
#include <QVector>

namespace kassolo {

namespace EinzelBericht {

using Art = Jahresbuch::Art;

// ---- detail view ----

struct Kategorie {
    qint64 nr = 0;
    QString kname;
};
// The categories of a data connection in its current order and filter, each with its key.
QList<Kategorie> kategorien(const RecordSet& rs);

// The columns of the detail grid: lfdnr hidden, then Datum … Euro ("Betrag").
QStringList detailFelder();
// The entries of category nr in the month table of the kind whose date lies in that month,
// ordered by Datum, then lfdnr; the key and the month are bound values. False when the
// month lies outside 1..12 or the table cannot be read.
bool detailBinden(RecordSet& rs, Art art, int monat, qint64 nr);
// The total of the Euro field of every row, in fixed point (empty amounts add nothing).
Geld detailSumme(const RecordSet& rs);
// "Konto <name>   Monat  <month name>"
QString detailTitel(const QString& kname, const QString& monatsName);

// ---- the tables over the detail grid ----

enum class Tabelle { Einnahmen, FixeKosten, SonstigeKosten, JahrAlle, Monat };

// Columns of every table: 0 Datum, 1 Stck., 2 Einzelpreis, 3 Einnahmen, 4 amounts of one
// kind or Ausgaben, 5 Saldo, 6 Text. Tables of one kind leave 3 and 5 empty and hidden.
enum Spalte { SpDatum = 0, SpStck = 1, SpPreis = 2, SpEinnahmen = 3, SpBetrag = 4, SpSaldo = 5, SpText = 6 };
constexpr int kSpalten = 7;

struct Eintrag {
    QString datum;         // ISO date; empty when the stored value is no date
    QString stck;          // the stored quantity as plain text ("1", "2,5"); empty when none
    QString preis;         // the stored unit price as plain text; empty when none
    Geld euro;             // never 0: entries without an amount are not listed
    int spalte = SpBetrag; // SpEinnahmen or SpBetrag
    QString text;
    Geld saldo; // balance of the whole table up to this row (tables of all kinds)
};

struct Summen {
    Geld einnahmen; // total of column 3
    Geld betrag;    // total of column 4
    Geld saldo() const { return einnahmen - betrag; }
};

struct Bericht {
    Tabelle art = Tabelle::JahrAlle;
    QString titel;
    bool alleArten = false;     // income, spending and balance in columns 3, 4, 5
    QVector<Eintrag> eintraege; // in date order; entry i stands in table row i + 1
    Summen summen;
};

// "Jahresübersicht Einzelnachweise Einnahmen  2025", "… fixe Kosten  2025",
// "… sonstige Kosten 2025", "Jahresübersicht 2025", "Monatsübersicht 3"
QString titel(Tabelle t, int jahr, int monat);
// The caption of the button that closes the table.
QString schliessenText(Tabelle t);

// Reads the table from the book: the kind's twelve month tables, all 36 of the year, or
// the three of the month (1..12; another month reads nothing), in the order income, fixed,
// other costs and month by month; every entry whose Euro is not 0 or empty becomes a row.
// Rows are ordered by date; equal dates keep that order and rows without a date come last.
// A table that cannot be read adds nothing.
Bericht lesen(Datenbank& db, Tabelle t, int jahr, int monat);
// The totals of the given entries (indexes into eintraege; others are ignored).
Summen summen(const Bericht& b, const QList<int>& eintraege);
// Fills t as the table: heading row, one row per entry, then the "Summe" row with the
// totals of the columns (balance too in a table of all kinds), light yellow with navy
// lines above and below. With `nur` given, only those entries (each with its balance in the
// whole table) and their totals.
void tabelleFuellen(FlexTabelle& t, const Bericht& b);
void tabelleFuellen(FlexTabelle& t, const Bericht& b, const QList<int>& nur);

} // namespace EinzelBericht

} // namespace kassolo

// Moved as plain memory when a list of many thousand entries grows or is sorted.
Q_DECLARE_TYPEINFO(kassolo::EinzelBericht::Eintrag, Q_RELOCATABLE_TYPE);
