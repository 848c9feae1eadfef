#pragma once
// The frame's own dialogs on the active document, registered by their form names.

class Fensterliste;

namespace scribolo {

class Rahmenansicht;

void DokumentDialogeAnmelden(Fensterliste& liste, Rahmenansicht& rahmen);

} // namespace scribolo
