#pragma once
// The letter record: what the letter form or the serial letters gather for one letter and
// a builder types into a document. Sizes, distances and colours are numbers, the choices
// flags: whoever fills the record reads the fields, the builder reads nothing from text.
#include <QString>

namespace scribolo {

struct Briefdaten {
    // ---- the letterhead and the sender ----
    bool briefkopf = false;    // the generated letterhead; without it nine empty lines leave room
    bool adresseLinks = false; // address at the left margin, letterhead right-aligned
    QString absName;
    QString absStrasse;
    QString absOrt;
    // Lines of the letterhead only where not empty.
    QString postfach;
    QString telefon;
    QString fax;
    QString eMail;
    QString internet;
    QString kopfSchrift;
    double kopfGroesse = 0; // points
    bool kopfFett = false;
    qint64 kopfFarbe = 0;        // RGB as 0x00BBGGRR
    double abstandObenMm = 0;    // the letterhead's distance from the top edge
    double abstandLinksMm = 0;   // the address's distance from the left edge (address on the right)
    bool absenderZeigen = false; // the small sender line above the recipient
    QString absenderZeile;

    // ---- the recipient ----
    double groesseLinks = 0;  // address block size, address on the left
    double groesseRechts = 0; // address block size on the right, and after the text block
    QString anrede;
    QString vorname;
    QString nachname;
    QString anredeZHd;
    QString nameZHd;
    QString strasse; // may hold several lines
    QString plz;
    QString ort;
    QString laenderKz;
    QString land;

    // ---- the letter ----
    QString textSchrift;
    double textGroesse = 0;
    QString datumText; // the date as typed; empty: today's date
    QString unserZeichen;
    QString ihrZeichen;
    QString betreff;
    QString bezug;
    QString mitgliedsNr;
    bool mitgliedsNrZeile = false; // the member-number line, also with an empty number
    bool anredeSchreiben = false;

    // The text block, 1 to 10; 0 none.
    int bausteinNr = 0;
    QString bausteinText;
    QString bausteinSchrift;
    double bausteinGroesse = 0;
    qint64 bausteinFarbe = 0; // RGB as 0x00BBGGRR; outside 0 to 0xFFFFFF the colour in force stays
    bool bausteinFett = false;
    bool bausteinKursiv = false;
    bool bausteinUnterstrichen = false;
    bool bausteinDurchgestrichen = false;

    bool grussSchreiben = false;
    QString grussformel;
    bool anlagenSchreiben = false;
    QString anlagen;
};

} // namespace scribolo
