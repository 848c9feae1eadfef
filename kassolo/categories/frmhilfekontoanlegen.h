#pragma once
// A picture that shows a user with an empty book the two ways to create a category.
// Shown without waiting; a click or a key closes it (hilfebild.h).
#include "oberflaeche/hilfebild.h"

namespace kassolo {

class frmHilfeKontoAnlegen : public HilfeBildFenster
{
    Q_OBJECT
public:
    explicit frmHilfeKontoAnlegen(QWidget* parent = nullptr);

    // The picture, drawn by the program: a sketch of the main window with the menu path
    // and the context menu that create a category, and the note below.
    static QPixmap bild();
};

} // namespace kassolo
