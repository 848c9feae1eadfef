#include "startwindow/frmlogin.h"

#include "oberflaeche/barrierefrei.h"
#include "buch/global.h"
#include "buch/passwort.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kassolo {

frmLogin::frmLogin(QWidget* parent, const QString& passwort) : QDialog(parent), m_passwort(passwort)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("  Anmeldung"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* raster = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("&Kennwort:"), this);
    txtPassword = Formbau::neu<QLineEdit>(this, QStringLiteral("txtPassword"), {});
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMinimumWidth(220);
    label->setBuddy(txtPassword);
    cmdOK = Formbau::neu<QPushButton>(this, QStringLiteral("cmdOK"), {}, QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdCancel = Formbau::neu<QPushButton>(this, QStringLiteral("cmdCancel"), {}, QStringLiteral("&Abbrechen"));
    raster->addWidget(label, 0, 0);
    raster->addWidget(txtPassword, 0, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);
    raster->addLayout(knoepfe, 1, 0, 1, 2);
    setFixedSize(sizeHint());
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    Barrierefrei::namenSetzen(this);
}

bool frmLogin::anmelden()
{
    m_fehlversuche = 0;
    m_abgebrochen = false;
    m_geprueft = false;
    txtPassword->setFocus();
    exec();
    if (!m_geprueft)
        m_ergebnis = schliessPruefung();
    return m_ergebnis;
}

void frmLogin::PasswordLesen()
{
    const Passwort::Datei d = Passwort::lesen(Global::gDatenPfad);
    if (d.passwortGelesen)
        m_passwort = d.passwort;
    if (d.frage != 1)
        close();
}

bool frmLogin::schliessPruefung()
{
    m_geprueft = true;
    hide();
    if (m_abgebrochen || !Passwort::passt(txtPassword->text(), m_passwort)) {
        Programm::beenden();
        return false;
    }
    // A password kept in plain text by an older version is stored hashed from now on.
    if (!m_passwort.isEmpty() && !Passwort::istHashForm(m_passwort)) {
        const Passwort::Datei d = Passwort::lesen(Global::gDatenPfad);
        const QString gehasht = Passwort::hashForm(m_passwort);
        if (Passwort::schreiben(Global::gDatenPfad, gehasht, d.frageGelesen ? d.frage : 1))
            m_passwort = gehasht;
    }
    return true;
}

void frmLogin::cmdOK_Click()
{
    PasswordLesen();
    if (!isVisible())
        return; // the question was switched off meanwhile; the closing check decides
    if (Passwort::passt(txtPassword->text(), m_passwort)) {
        accept();
        return;
    }
    Dialoge::meldung(this, QStringLiteral("Ungültiges Passwort, versuchen Sie es erneut!"), Dialoge::Knoepfe::OK,
                     Dialoge::Symbol::Keins, QStringLiteral("Anmelden"));
    txtPassword->setFocus();
    txtPassword->selectAll();
    ++m_fehlversuche;
    if (m_fehlversuche >= 3)
        Dialoge::meldung(this,
                         QStringLiteral("Wenn Sie Ihr Passwort vergessen haben, \r\nwenden Sie sich an unseren "
                                        "Kundendienst ") +
                             Passwort::kundendienstAdresse() + QStringLiteral(" !"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Keins, QStringLiteral("Anmelden"));
}

void frmLogin::cmdCancel_Click()
{
    m_abgebrochen = true;
    QDialog::reject();
}

void frmLogin::reject()
{
    if (m_perSchliessen)
        QDialog::reject();
    else
        cmdCancel_Click(); // Esc works as the cancel button
}

void frmLogin::closeEvent(QCloseEvent* e)
{
    // The close box (or the question switched off meanwhile): the window goes, and the
    // typed text decides in the closing check.
    m_perSchliessen = true;
    QDialog::closeEvent(e);
    m_perSchliessen = false;
}

} // namespace kassolo
