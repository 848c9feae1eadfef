#pragma once
// The letters' part of the frame: the letter form "frmBrief" and the two builders that the
// letter command runs once the form has closed.
class frmMDIParent;

void BriefeAnmelden(frmMDIParent& rahmen);
