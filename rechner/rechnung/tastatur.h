#pragma once
// Which key does what in the calculator's window. The window sees every key before the
// focused control and asks here; the keypad's characters only count while a key of the
// keypad has the focus (normally "="), the letters anywhere in the window.
#include <QString>

namespace rechner {

namespace Tastatur {

enum class Aktion {
    Keine,
    Ziffer, // ziffer holds the digit
    Komma,
    Operator, // operatorTaste holds the caption: "+", "-", "x", "/"
    Prozent,
    Loeschen,        // clear
    EingabeLoeschen, // clear entry
    ListeLeeren,
    ListeUmschalten, // hide or show the tape
    Schliessen,
    Kopieren,
    Einfuegen,
    Drucken,
};

enum class Fokus { OperatorKnopf, ZiffernKnopf, Anderes };

struct Deutung {
    Deutung(Aktion a = Aktion::Keine, int z = 0, const QString& op = {}) : aktion(a), ziffer(z), operatorTaste(op) {}
    Aktion aktion;
    int ziffer;
    QString operatorTaste;
};

// taste is the Qt key code, text what the key typed.
Deutung deuten(int taste, const QString& text, Fokus fokus);

} // namespace Tastatur

} // namespace rechner
