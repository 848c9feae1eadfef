#pragma once
// The picture that explains the serial-letter window, drawn from the window itself with
// sample entries and callouts. Shown modally; a click or Escape closes it.
#include "letters/hilfebilder.h"

namespace scribolo {

class frmHilfeSerienbrief : public HilfeNurEscape
{
    Q_OBJECT
public:
    explicit frmHilfeSerienbrief(QWidget* parent = nullptr);
    static QPixmap bild();
};

} // namespace scribolo
