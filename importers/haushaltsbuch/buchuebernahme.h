#pragma once
// A household book of version 8 ("*.ksl", "*.zkh"; a Jet file or a SQLite book of the
// same tables) carried into a new book of the current version, made from the template
// "ksl80.zkx" in the folder the hand-over file names: the three category tables in the
// order of lfdnr (each copy numbered anew by the book), the twelve month totals, and the
// 36 itemized tables in the order of date and lfdnr, every entry attached to the new
// number of its category.
//
// The chosen file is only read, and recognised before anything is made. The new book is
// made complete under a temporary name beside its place, all copies in one transaction,
// and takes its name only after the commit; a file of that name is never replaced. Any
// failure leaves the target folder as it was and is told as an error report naming the
// table.
#include "datenbank/altdatenbank.h"

#include <QDate>
#include <QString>
#include <array>
#include <memory>

namespace importer {

namespace Buchuebernahme {

inline const QString Vorlage = QStringLiteral("ksl80.zkx");
inline const QString Erweiterung = QStringLiteral(".zkh");
// What the open dialog offers, and its title.
inline const QString Filter = QStringLiteral("*.ksl;*.zkh (Kassolo)|*.ksl;*.zkh");
inline const QString DialogTitel = QStringLiteral("Daten importieren");
inline const QString HinweisTitel = QStringLiteral("Import Daten");
inline const QString FertigTitel = QStringLiteral(" Kassolo import alte Version");

// The error report: its number and source ("Fehler # <n> wurde ausgelöst von Altovan").
inline const QString FehlerQuelle = QStringLiteral("Altovan");
enum Fehlernummer { DateiNichtGefunden = 53, Zugriffsfehler = 75, PfadNichtGefunden = 76 };
struct Fehler {
    int nummer = 0;
    QString beschreibung;
};

// The new book's path in the target folder for the chosen file: "<Name>.zkh"; when that
// is taken, "<Name> <d>-<m>-<yyyy>.zkh" of the day, and *hinweis the notice that says so;
// when that is taken too, " (2)", " (3)" ... before ".zkh". <Name> is the chosen file's
// name without folder and extension.
QString neuerPfad(const QString& zielOrdner, const QString& quellPfad, const QDate& heute, QString* hinweis);

// Opens the chosen file read-only and checks that it holds a version-8 book: the three
// category tables, Summen and the 36 itemized tables with the fields the copy orders and
// pairs by. nullptr and "Die Datei '<Name>' ist kein Haushaltsbuch der Version 8 und
// wurde nicht importiert." (with the reader's reason when there is one) otherwise.
std::unique_ptr<AltDatenbank> quelleOeffnen(const QString& pfad, QString* meldung);

struct Ergebnis {
    std::array<int, 3> kategorien{}; // per kind: income, fixed costs, other costs
    int eintraege = 0;
    int ohneKonto = 0;              // entries whose category has no copy: stored without nr
    bool summenUebernommen = false; // false: the old Summen had not twelve rows
};

// Makes the new book at ziel from the template and fills it from the source. False with
// the error report's number and description; nothing is left behind then.
bool importieren(const AltDatenbank& quelle, const QString& vorlage, const QString& ziel, Ergebnis* ergebnis,
                 Fehler* fehler);

// "Die Datei  '<Name.ext>' wurde importiert" and what the user should know of the copy.
QString abschlussMeldung(const QString& quellPfad, const Ergebnis& ergebnis);

// Called after every table copied into the new book (inside the transaction); tests stop
// a helper process right there.
inline void (*nachTabelle)(const QString& tabelle) = nullptr;

} // namespace Buchuebernahme

} // namespace importer
