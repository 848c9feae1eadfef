#pragma once
// "Hilfe Etiketten": a picture of the label window with numbered callouts and what each
// number does, drawn from the window itself. A click or a typing key closes it.
#include "oberflaeche/hilfebild.h"

namespace scribolo {

class frmHilfeEtikett : public HilfeBildFenster
{
    Q_OBJECT
public:
    explicit frmHilfeEtikett(QWidget* parent = nullptr);
    static QPixmap bild();
};

} // namespace scribolo
