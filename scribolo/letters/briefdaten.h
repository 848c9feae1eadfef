#pragma once
// The letter record: what the letter form gathers for one letter and a builder types
// into a document. Entries 1 to 40 of the texts and 1 to 5, 8 to 13 of the switches
// carry the letter (41 and 6 only the serial letters); every text is text, numbers included, as the form's boxes hold
// them.
#include <QString>
#include <array>

struct Briefdaten {
    // Index of each text entry.
    enum Eintrag {
        AbstandOben = 1, // mm from the top edge, a whole number
        KopfSchrift = 2, // letterhead font name
        KopfGroesse = 3, // letterhead size in points
        KopfFarbe = 4,   // always "0"
        Postfach = 5,
        Telefon = 6,
        Fax = 7,
        EMail = 8,
        Internet = 9,
        AbsenderZeile = 10, // sender line above the recipient
        GroesseLinks = 11,  // address block size, address window on the left
        Anrede = 12,
        Vorname = 13,
        Nachname = 14,
        NameZHd = 15,
        Strasse = 16,       // may hold several lines
        GroesseRechts = 17, // address block size on the right, and after the text block
        Plz = 18,
        Ort = 19,
        LaenderKz = 20,
        Land = 21,
        AbstandLinks = 22, // mm of the address from the left edge (address on the right)
        TextSchrift = 23,
        TextGroesse = 24,
        UnserZeichen = 25,
        IhrZeichen = 26,
        Betreff = 27,
        Bezug = 28,
        BausteinSchrift = 29,
        BausteinGroesse = 30,
        BausteinText = 31,
        Grussformel = 32,
        Anlagen = 33,
        AbsName = 34,
        AbsStrasse = 35,
        AbsOrt = 36,
        AnredeZHd = 37,
        BausteinNr = 38,
        BausteinFarbe = 39, // RGB as a whole number
        MitgliedsNr = 40,
        DatumText = 41, // the date as typed; empty: today's date
    };
    // Index of each switch.
    enum Schalter {
        KopfFett = 1, // always off
        BriefkopfErzeugen = 2,
        AdresseLinks = 3, // on: address at the left margin, letterhead right-aligned
        AbsenderZeigen = 4,
        AnredeSchreiben = 5,
        MitgliedsNrZeile = 6, // the member-number line, also with an empty number
        BausteinFett = 8,
        BausteinKursiv = 9,
        BausteinUnterstrichen = 10,
        BausteinDurchgestrichen = 11,
        GrussSchreiben = 12,
        AnlagenSchreiben = 13,
    };

    std::array<QString, 42> d;
    std::array<bool, 15> s{};

    const QString& operator[](Eintrag e) const { return d[e]; }
    QString& operator[](Eintrag e) { return d[e]; }
    bool an(Schalter x) const { return s[x]; }
    void setze(Schalter x, bool wert) { s[x] = wert; }

    // The leading number of a text (blanks before it skipped, a sign, digits, a decimal
    // point), 0 when the text begins with none: how the form reads distances and sizes.
    static double fuehrendeZahl(const QString& text);
    // That number written back as text ("17", "10.5").
    static QString zahlText(double wert);
};
