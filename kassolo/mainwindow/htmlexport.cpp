#include "htmlexport.h"

#include "frmmain.h"

bool HtmlExport::kategorien(frmMain*, Jahresbuch::Art) { return false; }
bool HtmlExport::monatsUebersicht(frmMain*) { return false; }
