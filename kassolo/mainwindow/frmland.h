#pragma once
// A hint window on the regional settings: what the currency sign and the separators must
// be for amounts to show right. It only shows text; it reads and changes no setting.
#include <QDialog>

class BildKnopf;

namespace kassolo {

class frmLand : public QDialog
{
    Q_OBJECT
public:
    explicit frmLand(QWidget* parent = nullptr);
    BildKnopf* cmdSchliessen = nullptr;
};

} // namespace kassolo
