#pragma once
// The login window: the book opens only when the typed password matches.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kassolo {

class frmLogin : public QDialog
{
    Q_OBJECT
public:
    // passwort: the stored password as the start window read it from "ksl.psw".
    explicit frmLogin(QWidget* parent = nullptr, const QString& passwort = QString());
    // Shows the window modally. True when the password was given; false when the user
    // cancelled or closed it without a match, and the program is ending.
    bool anmelden();
    // Reads the password file again; closes the window when the question is off.
    void PasswordLesen();

    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    bool schliessPruefung();
    int m_fehlversuche = 0;
    bool m_abgebrochen = false;
    QString m_passwort;
    bool m_geprueft = false;
    bool m_ergebnis = false;
    bool m_perSchliessen = false;
};

} // namespace kassolo
