#pragma once
// An envelope in a document: the page set to the envelope's size and margins, a small
// sender block at the top left and the recipient's address in the right half, each a
// table of its own. Written through the text control's members only, so it runs the same
// in a document window and in a test.
#include <QString>
#include <QStringList>
#include <array>

class TextSteuerung;

namespace scribolo {

namespace Kuvert {

struct Format {
    QString eintrag;                               // as the format list shows it
    int breite, hoehe, oben, unten, links, rechts; // twips
    int leerzeilen;                                // between the sender and the recipient, at 12 pt
    int schlussGroesse;                            // the font size left at the end; 0 leaves it
};
inline const std::array<Format, 3> Formate = {{
    {QStringLiteral("C6   162 x 114 mm"), 9185, 6464, 567, 567, 284, 284, 9, 4},
    {QStringLiteral("DL    220 x 110 mm"), 12474, 6237, 567, 567, 567, 567, 8, 7},
    {QStringLiteral("E5    220 x 155 mm"), 12474, 8788, 567, 567, 284, 284, 15, 0},
}};
constexpr int DL = 1;

struct Absender {
    QString name, strasse, ort, postfach;
};
struct Empfaenger {
    QString anrede, vorname, nachname, anredeZHd, nameZHd, adresse, plz, ort;
};

// The three lines of the sender: the post-office box stands in for a missing street and
// follows a street after one blank.
std::array<QString, 3> absenderZeilen(const Absender& a);
// The six lines of the recipient: with a contact person "zHd. ..." in line 3 and the town
// in line 6, without one the street in line 3 and the town in line 5.
std::array<QString, 6> empfaengerZeilen(const Empfaenger& e);

// The sender's table id and the recipient's.
constexpr int AbsenderTabelle = 10;
constexpr int EmpfaengerTabelle = 11;

// Builds the envelope of format 0 (C6), 1 (DL) or 2 (E5) at the caret.
void bauen(TextSteuerung& tx, int format, bool fett, const Absender& a, const Empfaenger& e);

} // namespace Kuvert

} // namespace scribolo
