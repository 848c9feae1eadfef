#pragma once
// The labels' part of the frame: the label window "AdressenAuswaehlen", the envelope
// "frmBriefkuvert" and the label help "frmHilfeEtikett".

class Fensterliste;

namespace scribolo {

class Rahmenansicht;
struct Briefablage;

void EtikettenAnmelden(Fensterliste& liste, Briefablage& ablage, Rahmenansicht& rahmen);

} // namespace scribolo
