#pragma once
// Plain numbers as a person types and reads them: quantities, readings, prices per unit,
// rates, percentages, factors. Money is Geld (geld.h); this is everything else.
//
// Every place that reads a typed number reads through Zahl::lesen(text, regeln) with one
// of the named rule sets below; every place that shows a number with a decimal comma
// writes through Zahl::text(wert, format). The rule sets differ where the windows that
// use them always differed (which sign is the decimal sign, whether "." groups
// thousands, exponents, bounds); they are shown side by side in tests/common/test_zahl.cpp.
#include <QString>
#include <limits>
#include <optional>

class Zahl
{
public:
    struct Regeln {
        // What a "." means in a text without a decimal comma.
        enum class Punkt {
            Nie,                 // no part of a number
            Dezimal,             // the decimal point: "1.5", "1.234" is 1,234
            GruppenSonstDezimal, // complete groups of three are thousands ("1.234" is 1234), else one decimal point
            DezimalSonstGruppen, // one "." is the decimal point ("1.234" is 1,234); several group ("1.234.567")
            Gruppen,             // only complete groups of three ("1.234" is 1234, "1.5" is no number)
        };
        bool komma = true;   // "," is the decimal sign
        bool gruppen = true; // "." groups thousands before the comma, in complete groups of three ("1.234,5")
        Punkt punkt = Punkt::GruppenSonstDezimal;
        // Also the forms a calculator or another program writes: a leading "+", the
        // typographic minus "−", an exponent ("1,5e3", "2E-4").
        bool technisch = false;
        // Digits on both sides of a decimal sign: ",5" and "5," are no numbers.
        bool ziffernBeidseits = false;
        // Inclusive bounds; a value must also be finite.
        double kleinster = -std::numeric_limits<double>::infinity();
        double groesster = std::numeric_limits<double>::infinity();
    };
    // What they share: blanks around the text, an optional "-" in front, digits on at
    // least one side of the decimal sign (",5" and "5," are numbers, unless
    // ziffernBeidseits), nothing else.

    // The number fields of the forms (ZahlFeld): German notation, a lone "." as decimal
    // point, any value an amount can hold (Geld::passt).
    static const Regeln Feld;
    // The tariff windows' fields: "." without a comma is always the decimal point,
    // −99.999 to 9.999.999.
    static const Regeln Tarif;
    // As Tarif, 0 to 9.999.999: amounts that cannot be negative (monthly base fees).
    static const Regeln TarifOhneMinus;
    // Itemized entries' quantities and prices: "," as decimal sign, no grouping, the input
    // limit of every amount (1e11).
    static const Regeln Eintrag;
    // As Eintrag with "." as decimal sign (prices of a Swiss book).
    static const Regeln EintragPunkt;
    // The currency converter: German notation, else one "." as decimal point; technical
    // forms taken.
    static const Regeln Umrechnung;
    // Meter readings typed in the reading window: "," and "." both the decimal sign, no
    // grouping; technical forms taken.
    static const Regeln Ablesung;
    // Cell texts of a table read for sorting: a "." alone is the decimal point ("1234.5",
    // the way numbers are stored), German notation otherwise; technical forms taken.
    static const Regeln Zelle;
    // The calculator's display and what it pastes: German notation, "." only in complete
    // thousands groups, technical forms taken.
    static const Regeln Taschenrechner;
    // Quantities on a shopping list: German notation, "." only in complete thousands
    // groups, digits on both sides of the comma, the input limit of every amount.
    static const Regeln Menge;
    // Numbers as the suite's own files keep them ("1234.5", "1.5e-3"): "." the only decimal
    // sign, no grouping; technical forms taken.
    static const Regeln Gespeichert;

    // The number a text holds by the rules; nullopt for anything else, an empty text too.
    static std::optional<double> lesen(const QString& text, const Regeln& regeln);

    // The number at the start of a text, whatever follows ("12mm" is 12, "10.5 pt" 10,5):
    // blanks, an optional "+" or "-", digits with "." as the only decimal sign; with
    // mitExponent also an exponent after them ("1.5e3x" is 1500). 0 where no digit starts
    // the text; a number too large for a double is infinite.
    static double fuehrend(const QString& text, bool mitExponent = false);

    // How Zahl::text writes a number: always a decimal comma, "-" in front, never "-0".
    struct Format {
        enum class Art {
            Fest,        // exactly `stellen` decimals, halves rounded away from zero
            Hoechstens,  // at most `stellen` decimals, trailing zeros dropped
            Signifikant, // `stellen` significant digits (Kuerzest: as many as needed), an exponent beyond
            Voll,        // every digit the value needs to read back exactly, never an exponent
        };
        Art art = Art::Fest;
        int stellen = 2;
        bool gruppen = false; // "." groups thousands
        char exponent = 'e';  // the letter of an exponent: "1,5e+20"; Qt's German locale writes 'E'
    };
    static constexpr int Kuerzest = -128; // stellen of Signifikant: the shortest text that reads back exactly

    // The plain number of lists and messages: up to 15 significant digits, no grouping
    // ("1234,5", "0,3", "1e+20").
    static constexpr Format Knapp{Format::Art::Signifikant, 15, false, 'e'};
    // The same as Qt's German locale writes it ("1E+20").
    static constexpr Format Schlicht{Format::Art::Signifikant, 15, false, 'E'};
    // Every digit, never an exponent ("0,30000000000000004").
    static constexpr Format Voll{Format::Art::Voll, 0, false, 'e'};
    // Exactly n decimals: fest(2) "1.234,50", fest(0, false) "1235".
    static constexpr Format fest(int n, bool gruppen = true) { return {Format::Art::Fest, n, gruppen, 'e'}; }
    // At most n decimals: hoechstens(4) "0,125", "3".
    static constexpr Format hoechstens(int n) { return {Format::Art::Hoechstens, n, false, 'e'}; }

    static QString text(double wert, const Format& format);
};
