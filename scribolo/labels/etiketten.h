#pragma once
// Label sheets: 24 labels in three columns and eight rows, each with eight named fields
// ("Anrede7", "Land24", ...) in a template of one of four font sizes. What goes into a
// field is decided here without a window, and written into a text control by name.
#include "dokument/briefordner.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <array>
#include <functional>

class RecordSet;
class TextSteuerung;

namespace scribolo {

namespace Etiketten {

constexpr int Anzahl = 24;
constexpr int Spalten = 3;

// The kinds of field of one label, in the order the fills write them.
inline const std::array<QString, 8> Feldarten = {
    QStringLiteral("Anrede"), QStringLiteral("Vorname"), QStringLiteral("Nachname"), QStringLiteral("Strasse"),
    QStringLiteral("LKZ"),    QStringLiteral("PLZ"),     QStringLiteral("Ort"),      QStringLiteral("Land")};
// "Strasse" and 7 give "Strasse7".
QString feldName(const QString& art, int position);

// One template per font size, with the street and town lengths that fit its labels.
struct Vorlage {
    QString datei;
    int punkte;
    int strasse;
    int ort;
};
// By the font option 0 to 3 (10, 11, 12, 14 pt); anything else counts as 11 pt.
const Vorlage& vorlage(int schriftWahl);
// The files are the letter folder's (Briefordner::Etiketten), in the same order of sizes.
inline const std::array<Vorlage, 4> Vorlagen = {{{Briefordner::Etiketten[0], 10, 33, 27},
                                                 {Briefordner::Etiketten[1], 11, 29, 23},
                                                 {Briefordner::Etiketten[2], 12, 25, 19},
                                                 {Briefordner::Etiketten[3], 14, 22, 15}}};

// An address as the labels use it.
struct Adresse {
    qint64 nr = 0;
    QString anrede, vorname, nachname, strasse, plz, ort, land, lkz;
};
// The current row of a record set over Addressen; an empty address without one.
Adresse ausSatz(const RecordSet& rs);

// The first two lines of a street joined by one blank; the second cut so that both fit
// the length, the first never cut.
QString textErsteZeile(const QString& text, int laenge);
// The street of a label: two lines joined, one line cut to the length.
QString strasse(const QString& text, int laenge);
// The country line: empty for the home country (by its dialling code) and for an address
// without a code; otherwise the country in capitals. Without a known home country empty.
QString land(int landCode, const QString& lkz, const QString& land);
// The dialling code of a territory as the labels know it: 49, 43, 41, else 0.
int landCode(QLocale::Territory territorium);
// The territory of the system's locale; tests put another in its place.
inline std::function<QLocale::Territory()> territorium = [] { return QLocale::system().territory(); };

// Which of the 24 cells the chosen addresses will fill from start position s (1 to 24).
std::array<bool, Anzahl> startzellen(int start, int anzahl);
// The positions a fill from start with that many addresses writes: start to ende; ende
// is start - 1 when there is nothing to write.
int letztePosition(int start, int anzahl);

// The eight values of a label for an address.
struct Werte {
    std::array<QString, 8> feld;
};
// mitLkz: the country code followed by "-" (one address on all labels), else empty.
Werte werte(const Adresse& a, const Vorlage& v, int landCode, bool mitLkz);

// Writes a value into the field of that name; false when the document has none.
bool schreiben(TextSteuerung& tx, const QString& name, const QString& wert);
// One address on all 24 labels; without salutation the salutation fields stay as they are.
void alleGleich(TextSteuerung& tx, const Adresse& a, const Vorlage& v, int landCode, bool ohneAnrede);
// One label per address from the start position; positions before it and after the last
// address are emptied. The number of addresses written (at most 25 - start).
int auswahl(TextSteuerung& tx, const QList<Adresse>& adressen, int start, const Vorlage& v, int landCode,
            bool ohneAnrede);

} // namespace Etiketten

} // namespace scribolo
