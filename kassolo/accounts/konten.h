#pragma once
// The bank accounts and cash books without a window: one SQLite file per account
// ("Bankkonten/Konto <Name>.zkk" below the data folder, a copy of the template
// "Konto.zkx"), its master data and bookings, the balance, the balance files beside the
// account files and the sum over all of them, renumbering, the month and purpose filters,
// and the import of a bank's CSV file. The windows (frmbankkneu.*, frmkonten.*, frmcsv.*)
// only show what these functions decide.
//
// The balance that is stored (KontoStand, the balance file, the sum of all accounts) is
// always the sum over all bookings of the file, whatever a filter shows.
#include "oberflaeche/dialoge.h"
#include "grundwerte/geld.h"
#include "datenbank/recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class Datenbank;

namespace kassolo {

namespace Konten {

// The record sources of the account window.
QString buchungenQuelle(); // "select * from Buchungen  Order by Datum, Nr"
QString stammQuelle();     // "select * from StammDaten"
QStringList pflichtTabellen();
// The columns of the bookings grid, in this fixed order (Nr and Saldo hidden).
enum Spalte { SpNr = 0, SpDatum, SpZweck, SpEinnahmen, SpAusgaben, SpSaldo, SpErledigt, SpAnmerkung };
QStringList spaltenFelder();

// ---- folder and names ----
// gDatenPfad + "Bankkonten" (no trailing "/").
QString ordner(const QString& datenPfad);
// "Konto " + the name without blanks around it + ".zkk".
QString dateiName(const QString& name);
// A name the user typed (or pasted) for a new account: "" when it can name a file, else
// the German reason. Checked after trimming: empty, \ / : * ? " < > |, "..", and
// control characters are refused (typing keeps ; , . out as well).
QString nameFehler(const QString& name);
// Only files whose names begin with "Konto" (exact letter case) are opened.
bool istKontoDatei(const QString& dateiName);
// The "*.zkk" files of the folder, names only, sorted without regard to letter case.
QStringList kontoDateien(const QString& ordner);
// The balance file beside an account file: the same name with ".txt" for ".zkk".
QString saldoDatei(const QString& kontoPfad);

// ---- creation ----
// The master data typed in the account chooser for a new account.
struct Stammdaten {
    QString kontoName; // as typed (the file name holds it trimmed)
    QString bank;
    QString kontNr;
    QString blz;
    QString inhaber;
    Geld stand; // the opening balance
};

// Makes a new account file: the template is copied under a temporary name beside the
// target, its first opening (ersteOeffnung with the typed data, dated heute) is done
// there, and only the complete file is renamed into place, never over an existing file.
// Returns 0 or the number of the failure: 32001 the target exists, 76 the folder is
// missing, 61 the disk is full, 57 an input/output error, 53 the template is missing,
// ErsteOeffnungFehlgeschlagen the first opening failed (*fehler says why), 75 any other.
// Nothing is left behind on failure.
constexpr int ErsteOeffnungFehlgeschlagen = 3027;
int anlegen(const QString& vorlage, const QString& ziel, const Stammdaten& s, const QDate& heute,
            QString* fehler = nullptr);
// "Die Datei <ziel> konnte nicht erfolgreich kopiert werden! " + the reason of the number.
QString kopierFehlerText(const QString& ziel, int nummer);

// Opens an account file (never creates one); nullptr and a German message on failure.
// A file without write permission gets its owner's write permission first; when even that
// fails it is opened read-only and *nurLesen tells so.
std::shared_ptr<Datenbank> oeffnen(const QString& pfad, QString* meldung, bool* nurLesen = nullptr);

// The opening balance typed in the chooser ("1.234,50", "-150", "0,00"); false for text
// that is no amount.
bool standLesen(const QString& text, Geld* stand);
// The first opening of a new file (part of anlegen): the master-data row takes the typed
// data and the opening balance; the template's one booking becomes "Übernahme
// Kontostand" dated today with Nr 1 and the opening balance as income (above 0) or as
// spending (below 0). All in one transaction; false with *fehler when a step fails
// (nothing is written then).
[[nodiscard]] bool ersteOeffnung(Datenbank& db, const Stammdaten& s, const QDate& heute, QString* fehler = nullptr);

// ---- balance ----
// Income minus spending over all bookings of the file, summed in SQL to the cent exactly.
Geld kontoStand(Datenbank& db, bool* ok = nullptr);
// The same over the rows a record set shows (a filter's view).
Geld summe(const RecordSet& rs);
// Income minus spending of the rows 0 … bisZeile in list order.
Geld laufenderSaldo(const RecordSet& rs, int bisZeile);
// Writes KontoStand of the master-data row.
[[nodiscard]] bool kontoStandSpeichern(Datenbank& db, Geld stand);
// "1.234,56" of the display ("###,##0.00").
QString standText(Geld stand);

// New amounts of one booking (typed, cleared, or taken from a category list): the fields
// and the balance KontoStand are written in one transaction, so the file never holds the
// one without the other. The balance is the sum over the loaded rows when they are all
// bookings of the file (alleGeladen), else it is summed in SQL. After the commit the
// balance file is written, unless saldoPfad is empty (a filter is on).
struct BetragErgebnis {
    bool gespeichert = false; // the amounts and KontoStand are in the file
    bool saldoDatei = false;  // the balance file holds the new balance (or was not asked for)
    Geld stand;               // the stored balance
    QString fehler;           // why a step failed
};
[[nodiscard]] BetragErgebnis betraegeSpeichern(RecordSet& buchungen, int zeile,
                                               const QList<QPair<QString, QVariant>>& betraege, bool alleGeladen,
                                               const QString& saldoPfad);

// Balance files: one quoted field holding the balance as "1234.56", CR LF. Reading takes
// "1234.56" and also the German "1.234,56" of older files (a text with a comma is German).
[[nodiscard]] bool saldoSchreiben(const QString& saldoPfad, Geld stand);
bool saldoLesen(const QString& saldoPfad, Geld* stand);
// The sum over the balance files of every account file of the folder. A missing balance
// file is created: with offenerStand for the open account (offeneDatei, name only), with 0
// for any other. An unreadable file counts 0, the walk goes on, and vollstaendig is false.
struct SummeAllerKonten {
    Geld betrag;
    bool vollstaendig = true;
};
SummeAllerKonten summeAllerKonten(const QString& ordner, const QString& offeneDatei, Geld offenerStand);

// ---- bookings ----
// Appends a booking dated heute with both amounts 0 and the given number; it becomes the
// current row of the record set.
[[nodiscard]] bool neueBuchung(RecordSet& rs, const QDate& heute, qint64 nr);
// The number after every booking of the file: new bookings of one date keep the order
// they were entered in.
qint64 naechsteNr(Datenbank& db);
// Deletes the current booking; when the list shows only this one, it is kept and emptied
// (purpose "", both amounts 0) instead. Afterwards the last row is current.
[[nodiscard]] bool buchungLoeschen(RecordSet& rs);
// Numbers every booking of the file 0, 1, 2 … in the order of Datum and Nr (the order the
// user sees), in one transaction.
[[nodiscard]] bool buchungenNummerieren(Datenbank& db);

// The number of days of a month (28 … 31); 31 when the month cannot be formed.
int DayOfMonthCount(int monat, int jahr);
// The 31 entries of the date list of the month: "01.3.2024" … "29.3.2024", then "".
QStringList datumsListe(int monat, int jahr);

// The one decimal separator of typed amounts: "." for country code 41, else ",".
QChar dezimalZeichen(int landCode);
// The keys an amount cell takes: digits, the decimal separator and Backspace.
bool betragTasteErlaubt(QChar zeichen, int landCode);
// A typed amount with the separator of the country code ("12,5", "1.234,50", "12.5" for
// 41); an empty text reads as 0. False for anything else.
bool betragLesen(const QString& text, int landCode, Geld* wert);
// The text an amount cell is edited with ("1234,5" / "1234.5" for 41).
QString betragEditText(const QVariant& wert, int landCode);

// The two messages of the grid.
QString datumMeldung();  // "Eingabe ungültiges Datum! ..."
QString zahlenMeldung(); // "Eingabe falsches Zahlenformat! ..."

// The page footers of the table print ("Ausdruck vom  15.03.2021   Saldo  1.234,56") and
// of the print of the selected rows with their sums.
QString druckFusszeile(const QDate& heute, const QString& standText);
QString auswahlFusszeile(Geld einnahmen, Geld ausgaben);

// ---- filters ----
// The bookings of month 1 … 12 of every year, ordered by date.
QString monatsQuelle(int monat);
bool monatHatBuchungen(const RecordSet& rs, int monat);
// Binds the bookings whose purpose contains the text (literal, letter case and umlauts
// not distinguished), ordered by date. False when the file cannot be read.
bool zweckFilter(RecordSet& rs, const QString& text);
// Each distinct purpose of the shown rows once, in the order of its first booking
// (exact comparison).
QStringList verwendungsListe(const RecordSet& rs);

// ---- CSV import ----
// Cuts the prefix off the front as long as the text begins with it ("--12,50" -> "12,50").
QString LTrim(const QString& text, const QString& praefix);
// The header line: the first line whose first field holds no "#"; -1 when there is none.
int kopfZeile(const QList<QStringList>& zeilen);
// An amount as banks write it ("-1.234,56", "12,50-", "+3,00", "1234,5", "7 €").
bool csvBetragLesen(const QString& text, Geld* betrag);
// Which column of the file (0-based) goes to which field; -1 for none.
struct CsvZuordnung {
    int datum = -1;
    int zweck = -1;
    int betrag = -1;
    int anmerkung = -1;
};
struct CsvErgebnis {
    bool ok = false; // false: nothing was imported (fehler says why)
    int importiert = 0;
    int fehlerhaft = 0; // lines skipped for a bad date or amount
    QString fehler;
};
// Appends every data line after the header line as a booking, in one transaction: empty
// lines are skipped, a positive amount goes to Einnahmen and a negative one to Ausgaben
// (its absolute value); a line whose date or amount cannot be read is skipped and counted.
CsvErgebnis csvImportieren(Datenbank& db, const QList<QStringList>& zeilen, int kopf, const CsvZuordnung& z);
// "n Buchungen importiert, k Zeilen mit Fehlern"
QString csvBericht(const CsvErgebnis& e);

} // namespace Konten

} // namespace kassolo
