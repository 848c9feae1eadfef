#pragma once
// Kapselo's help: a picture of the page it is opened from, with framed notes that point
// at what the page's controls do. Nothing but the picture; a click or a typed key
// (Enter and Escape included) closes it.
#include "hilfebild.h"

class frmHilfe : public HilfeBildFenster
{
    Q_OBJECT
public:
    explicit frmHilfe(QWidget* seite);
    // The page as it looks now, with the notes drawn over it.
    static QPixmap bild(QWidget* seite);
};
