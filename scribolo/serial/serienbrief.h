#pragma once
// The windowless part of the serial letters: the letter record of one address from the
// window's settings and one address, and the pause after a printed letter.
#include "letters/adressdatenbank.h"
#include "letters/briefbau.h"
#include "letters/briefdaten.h"

#include <QString>

namespace scribolo {

namespace Serienbrief {

using Art = Briefbau::Variante::Serie;

// The letter to one address: the settings of `vorgaben` with the address filled in. On the own template the address
// stands left, not bold, and the whole letter in the letterhead font; after a text block the format goes on in the bold
// setting and colour of the common text (gemeinsamFett, gemeinsamFarbe 0x00BBGGRR).
Briefdaten fuerAdresse(const Briefdaten& vorgaben, const Adressdatenbank::Adresse& adresse, Art art,
                       bool gemeinsamFett = false, int gemeinsamFarbe = 0);

// The seconds of the pause after each printed letter: the number the text begins with
// (blanks anywhere ignored, "." as decimal point, halves to the even neighbour); 0 for
// none, also for a negative number or a text without a number.
int pauseSekunden(const QString& text);

// The two checks before a run, as the messages say them.
QString keineAdressenText();
QString keinTextText();
// The message for a chosen text block that cannot be read.
QString bausteinFehltText(int nr);

} // namespace Serienbrief

} // namespace scribolo
