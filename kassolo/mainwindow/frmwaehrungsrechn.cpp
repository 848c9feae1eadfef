#include "frmwaehrungsrechn.h"

frmWaehrungsRechn::frmWaehrungsRechn(QWidget* parent) : QDialog(parent) {}
