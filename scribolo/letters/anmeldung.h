#pragma once
// The letters' part of the frame: the letter command "frmBrief" (the letter form, then the
// letter in a new document), the text-block windows "frmBausteine" and "frmBstEinfuegen"
// and the letter help "hilfe3".

class Fensterliste;

namespace scribolo {

class Rahmenansicht;
struct Briefablage;

void BriefeAnmelden(Fensterliste& liste, Briefablage& ablage, Rahmenansicht& rahmen);

} // namespace scribolo
