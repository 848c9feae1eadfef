#pragma once
// " Einstellungen prüfen": what applying a button's setting is about to do, for the user
// to confirm. Enter, Escape and the close box all cancel; only "&OK" confirms.
#include <QDialog>

class QLabel;
class QPushButton;

namespace leistor {

class frmPruefen : public QDialog
{
    Q_OBJECT
public:
    // knopf: the bar button; pfad: what it shall open; icon: its picture file.
    frmPruefen(int knopf, const QString& pfad, const QString& icon, QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace leistor
