#pragma once
// A consumption database of version 8.5 ("*.zk8") and its side files carried into a new
// consumption database "<Name>.zkv" of the data folder, a copy of the template: its five
// tables by the positional transfer, the side files of the old name under the new one.
// The old file is only read, and recognised before anything is written. The new database
// is made complete under a temporary name and takes its name together with its side
// files, as one set: a year is never there without them. An existing database is never
// replaced.
#include "datenbank/altdatenbank.h"
#include "uebertragung/tabellenuebertragung.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <memory>

namespace importer {

namespace Verbrauchsuebernahme {

// The open dialog's filter and title, the titles of the messages.
inline const QString Filter = QStringLiteral("*.zk8 (Verbrauchsdaten)|*.zk8");
inline const QString DialogTitel = QStringLiteral("Daten importieren");
inline const QString FehlerTitel = QStringLiteral("Fehler beim öffnen der Datenbank");
inline const QString Titel = QStringLiteral("Import Daten");
// What the input box offers when the old name is taken.
inline const QString NamensVorgabe = QStringLiteral("Riduruzid-");

// The five tables in the order they are carried over, with their fields.
const QList<Tabellenuebertragung::Liste>& listen();

// Opens the chosen file read-only; it must be a database with at least one of the five
// tables. nullptr and "Die Datei <Pfad> ist keine Datenbank der Version 8.5." otherwise.
std::unique_ptr<AltDatenbank> quelleOeffnen(const QString& pfad, QString* meldung);

// The name of the old database without folder and extension.
QString altName(const QString& altPfad);
// The new database's name (without ".zkv") when the old name is still free in the data
// folder; empty when it is taken and the user must give another.
QString freierName(const QString& datenOrdner, const QString& altPfad);
// The question of the input box for another name.
QString namensFrage(const QString& altPfad);

enum class Antwort {
    Gueltig,   // *name is the new database's name
    Abbruch,   // cancelled or empty: nothing is made
    Ungueltig, // no usable file name: the question comes again
    Vorhanden  // the name is taken: *meldung says so, nothing is made
};
// A typed name: "Riduruzid " is put in front unless it begins with "Riduruzid"; it must
// stay one file name without control characters.
Antwort antwortPruefen(const QString& antwort, const QString& datenOrdner, QString* name, QString* meldung);
QString vorhandenMeldung(const QString& name);

// The side files that go along: the old name followed by one of the nine parts a
// consumption database knows ("_WechselStrom.dat" ...), found beside the old database;
// each with the file name it gets beside the new one.
QList<QPair<QString, QString>> nebenDateien(const QString& altPfad, const QString& neuName);

struct Ergebnis {
    QString pfad;                              // the new database
    QStringList fehlendeTabellen;              // tables the old file lacks: the template's rows stay
    QMap<QString, QStringList> fehlendeFelder; // per table the fields the old file lacks
    QMap<QString, int> weggelassen;            // old rows beyond the template's, per table
    int nebenDateien = 0;
};

// Makes "<datenOrdner><neuName>.zkv" from the template and fills it. False with a German
// message when anything fails; then the data folder is as it was.
bool importieren(const AltDatenbank& alt, const QString& vorlage, const QString& datenOrdner, const QString& neuName,
                 Ergebnis* ergebnis, QString* meldung);

// "Daten wurden importiert", the tables and fields the old file lacked (their values are
// the template's), and what the new database could not take.
QString abschlussMeldung(const Ergebnis& ergebnis);

} // namespace Verbrauchsuebernahme

} // namespace importer
