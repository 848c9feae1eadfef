#pragma once
// The page of everything to buy: the ticked articles of all eight registers on one table,
// a title with the day and the month, per register with ticked articles a heading, its
// rows and a sum row, and at the end "Summe Gesamt". Built without a window into a
// FlexTabelle, which a FlexGrid shows, TabellenDruck prints and FlexGridHTML exports.
// Also the names the printed and exported pages carry.
#include <QDate>
#include <QString>
#include <QStringList>

class Datenbank;
class FlexTabelle;

namespace warlino {

namespace Druckseite {

struct Angaben {
    QStringList registerNamen; // captions of tabs 1 to 8
    bool alphabetisch = false; // rows by name instead of by hand order
    bool ohneFarbe = false;    // white sum rows with black lines, for a printer without colour
    QDate heute;
    QString monatName; // the month the window was opened in
};

// Colours of the two forms (0x00BBGGRR); nothing else differs between them.
struct Farben {
    qint64 streifen; // the thin strip under the first heading
    qint64 summe;    // back colour of the sum rows and the total row
    qint64 linie;    // lines above and below them
};
Farben farben(bool ohneFarbe);

// The page's width in twips, what the page's grid shows beside its buttons without a
// horizontal scroll bar; the article column takes what the others leave, but never less
// than ArtikelMindestbreite.
constexpr int Seitenbreite = 8500;
constexpr int ArtikelMindestbreite = 1500;

// Builds the page anew into the table. The sums are those of the ticked articles as they
// stand in the file (an article without a price counts 0), so the page never shows a sum
// left from an earlier view. False with a German message when the articles cannot be read;
// the table is then empty apart from its title.
bool erstellen(const Datenbank& db, const Angaben& angaben, FlexTabelle* tabelle, QString* meldung);

// "Warlino  vom 5. März"
QString titel(const QDate& heute, const QString& monatName);
// The printed page's document name: "Warlino  05 Dezember, 2026".
QString dokumentName(const QDate& tag);
// The exported page's file name: "Warlino 05 Dezember 2026.html".
QString htmlDateiName(const QDate& tag);
// The exported register's file name: "Warlino-3.html".
QString registerHtmlDateiName(int registerNr);

} // namespace Druckseite

} // namespace warlino
