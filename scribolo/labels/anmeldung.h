#pragma once
// The labels' part of the frame: the label window "AdressenAuswaehlen", the envelope
// "frmBriefkuvert" and the label help "frmHilfeEtikett".
class frmMDIParent;

void EtikettenAnmelden(frmMDIParent& rahmen);
