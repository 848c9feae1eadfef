#pragma once
// The serial letters' part of the frame: the serial-letter window "frmSerienPosmaro"
// (modeless, one at a time) and its help picture "frmHilfeSerienbrief".

class Fensterliste;

namespace scribolo {

class Rahmenansicht;
struct Briefablage;

void SerienbriefeAnmelden(Fensterliste& liste, Briefablage& ablage, Rahmenansicht& rahmen);

} // namespace scribolo
