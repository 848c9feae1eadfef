#pragma once
// The computations behind the document dialogs: lengths between twips and the texts the
// dialogs show, paper sizes and the checks of a page, word counts, list-level steps,
// paragraph-frame bits and the numbers typed into the small size lists.
#include <QString>
#include <QStringList>

namespace scribolo {

namespace Masse {

// Twips per unit: 1 inch (1440), 2 centimetre (567); 0 for any other unit.
int twipsJeEinheit(int einheit);
// The unit every dialog shows its lengths in.
inline constexpr int Zentimeter = 2;
// A length as typed ("2,5", read as the number fields read it) in twips, rounded half to
// even; 0 for an empty or unreadable text.
int DlgString2Twips(const QString& text, int einheit);
// Twips as the dialogs show them: two decimals in the German number format ("1,00").
QString Twips2DlgString(double twips, int einheit);

// The paper sizes of the page dialog (portrait), A4 to Legal; index 5 is a size of the
// user's own.
struct Papier {
    const char* name;
    int breite;
    int hoehe;
};
inline constexpr Papier Papiere[] = {
    {"A4", 11906, 16837}, {"A5", 8418, 11906}, {"B5", 9978, 14174}, {"Letter", 12240, 15840}, {"Legal", 12240, 20160}};
inline constexpr int BenutzerDefiniert = 5;
// The first size both of whose sides differ by less than 10 twips, else BenutzerDefiniert.
int papierIndex(int breite, int hoehe);
// A page the text control can take: every length above 0, width and height up to 32767,
// the two margins of each direction leaving at least the text a page keeps
// (Textdokument::TextBreiteMindestens across, TextHoeheMindestens down).
bool seiteGueltig(int breite, int hoehe, int links, int oben, int rechts, int unten);

// The counts of the statistics window. Every whitespace (blank, tab, line end) separates
// words; characters are characters, not bytes.
struct Zaehlung {
    qint64 woerter = 0;
    qint64 zeichen = 0;     // without the paragraph ends
    qint64 leerzeichen = 0; // blanks and tabs
    qint64 absaetze = 1;
};
// Paragraphs in the text end with "\n" (a "\r" before it is ignored).
Zaehlung zaehlen(const QString& text);

// One step of a list level: the level by one, the indent and the text position by their
// distance; tiefer false goes back. Levels stay within 0 to 8, positions at 0 or more.
struct ListenStufe {
    int ebene = 0;
    int einzug = 0;
    int textPos = 0;
};
ListenStufe listenSchritt(const ListenStufe& jetzt, bool tiefer);

// The points of a typed size: a number as the number fields read it ("12", "1,5"), "pt"
// after it allowed ("1,5 pt"); 0 for anything else.
double punkteLesen(const QString& text);
// The points of a typed value, rounded half to even and kept within von and bis.
int punkteBegrenzt(const QString& text, int von, int bis);
// Twips as the frame dialog shows points: "1,5 pt"; empty for -1 (no value).
QString punkteText(int twips);

// The paragraph-frame value to write from the user's changes: `maske` the bits the user
// clicked, `an` the bits ticked now (1 left, 2 right, 4 top, 8 bottom, 16 tab lines,
// 64 double lines, 128 connected frames).
int rahmenStil(int maske, int an);

// The image-format list "name|pattern|name|pattern" as entries "name|pattern".
QStringList bildFormatEintraege(const QString& liste);

} // namespace Masse

} // namespace scribolo
