#pragma once
// The currency converter.
#include <QDialog>

class frmWaehrungsRechn : public QDialog
{
    Q_OBJECT
public:
    explicit frmWaehrungsRechn(QWidget* parent = nullptr);
};
