#pragma once
// The account chooser " Haushaltskasse oder Girokonto anlegen": lists the account files of
// the folder "Bankkonten", opens or deletes one, or creates a new one from the template
// "Konto.zkx" with the master data typed here (complete before it takes its name), and
// shows it in the account window.
#include "accounts/konten.h"

#include <QDialog>
#include <functional>

class BildKnopf;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kassolo {

class Buch;

class frmBankkNeu : public QDialog
{
    Q_OBJECT
public:
    // buch: the open household book, whose purposes the account window offers.
    // monat: the main window's month, whose amounts the account window's purpose lists offer.
    frmBankkNeu(Buch& buch, int monat, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QListWidget* filFiles = nullptr;
    QLabel* lblFileName = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* txtKtoName = nullptr;
    QLineEdit* txtBank = nullptr;
    QLineEdit* txtKontNR = nullptr;
    QLineEdit* txtBLZ = nullptr;
    QLineEdit* txtKtoStand = nullptr;
    QLineEdit* txtInhaber = nullptr;
    QPushButton* Command1 = nullptr; // "Neues  Konto  &erstellen"
    BildKnopf* cmdCancel = nullptr;

    QString mKontoPfad;

    // What the window does, public so that tests drive it as a user would.
    void dateiListeLesen();
    void filFiles_Click();
    void cmdOK_Click();
    void cmdDelete_Click();
    void Command1_Click();
    void txtKtoName_LostFocus();
    void txtKtoStand_LostFocus();
    // The master data of the fields, the balance read; false when the balance is no amount.
    bool stammdaten(Konten::Stammdaten* s) const;

    // The account window is shown by this function (tests replace it); it gets the file.
    static inline std::function<void(QWidget*, const QString&)> kontoFensterHook;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Buch& m_buch;
    int m_monat;
    // One builder per frame, called in the order the tab key walks them.
    void aufbauen();
    void oeffnenAufbauen();
    void neuAufbauen();
    void kontoZeigen(const QString& pfad);
};

} // namespace kassolo
