#pragma once
// The password dialog: sets a password, changes it after the old one was given, and
// switches the question at opening on or off.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kassolo {

class frmPasswort : public QDialog
{
    Q_OBJECT
public:
    explicit frmPasswort(QWidget* parent = nullptr);
    void PasswordLesen();
    // Writes "ksl.psw"; false (and reported) when the file cannot be written.
    bool PasswortSchreiben();

    QGroupBox* Frame1 = nullptr;
    QLabel* lblAltPw = nullptr;
    QLineEdit* txtAltPw = nullptr;
    QLabel* lblPW1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* lblPW2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QCheckBox* chkPW = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAbbr = nullptr;

    // Stands in the two fields for a stored password; the stored value is never shown.
    static QString platzhalter();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private slots:
    void cmdOK_Click();
    void chkPW_Click();

private:
    void Form_Activate();
    void Text1_LostFocus();
    void Text2_LostFocus();
    void txtAltPw_LostFocus();
    bool verlaesstRichtungAbbrechen() const;

    int m_nutzen = 0;
    // The password as read from "ksl.psw" or typed here.
    QString m_passwort;
    bool m_getippt = false;
    bool m_abbrechen = false;
    bool m_zeigtGespeichertes = false;
    bool m_aktivierungLaeuft = false;
};

} // namespace kassolo
