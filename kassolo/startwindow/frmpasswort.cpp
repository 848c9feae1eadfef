#include "startwindow/frmpasswort.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/formbau.h"
#include "buch/global.h"
#include "buch/passwort.h"
#include "oberflaeche/dialoge.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kassolo {

namespace {
const QString kRahmenStart = QStringLiteral("Passwort einrichten ? ");
}

QString frmPasswort::platzhalter() { return QStringLiteral("gespeichert"); }

frmPasswort::frmPasswort(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPasswort"));
    setWindowTitle(QStringLiteral(" Passwort einrichten"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* aussen = new QVBoxLayout(this);
    Frame1 = Formbau::neu<QGroupBox>(this, QStringLiteral("Frame1"), {},
                                     QStringLiteral("Wenn Sie den Zugang durch ein Passwort schützen wollen ..."));
    auto* raster = new QGridLayout(Frame1);
    lblAltPw = new QLabel(QStringLiteral("&altes Kennwort eingeben"), Frame1);
    txtAltPw = new QLineEdit(Frame1);
    lblPW1 = new QLabel(QStringLiteral("&Passwort eingeben"), Frame1);
    Text1 = new QLineEdit(Frame1);
    lblPW2 = new QLabel(QStringLiteral("Passwort &wiederholen"), Frame1);
    Text2 = new QLineEdit(Frame1);
    chkPW = new QCheckBox(QStringLiteral("&Paßwort benutzen"), Frame1);
    txtAltPw->setObjectName(QStringLiteral("txtAltPw"));
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2->setObjectName(QStringLiteral("Text2"));
    chkPW->setObjectName(QStringLiteral("chkPW"));
    for (QLineEdit* t : {txtAltPw, Text1, Text2}) {
        t->setEchoMode(QLineEdit::Password);
        t->setMinimumWidth(200);
        t->installEventFilter(this);
    }
    lblAltPw->setBuddy(txtAltPw);
    lblPW1->setBuddy(Text1);
    lblPW2->setBuddy(Text2);
    raster->addWidget(lblAltPw, 0, 0);
    raster->addWidget(txtAltPw, 0, 1);
    raster->addWidget(lblPW1, 1, 0);
    raster->addWidget(Text1, 1, 1);
    raster->addWidget(lblPW2, 2, 0);
    raster->addWidget(Text2, 2, 1);
    raster->addWidget(chkPW, 3, 1);
    aussen->addWidget(Frame1);
    auto* knoepfe = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdAbbr = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdAbbr->setObjectName(QStringLiteral("cmdAbbr"));
    // As auto-default buttons these could be pressed by Enter in a text field; here Enter has to
    // move to the next field.
    cmdOK->setAutoDefault(false);
    cmdAbbr->setAutoDefault(false);
    cmdAbbr->installEventFilter(this);
    knoepfe->addStretch();
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdAbbr);
    aussen->addLayout(knoepfe);
    lblAltPw->setVisible(false);
    txtAltPw->setVisible(false);
    // After the window is on screen, as an activation handler would run.
    Formbau::erstesZeigen(
        this, [this] { Form_Activate(); }, Formbau::Mitte::Bleibt, Formbau::Zeitpunkt::NachDemZeichnen);
    // Hidden controls still get their names, so that they carry them once shown.
    Barrierefrei::namenSetzen(this);
    setFixedSize(sizeHint());

    connect(cmdOK, &QPushButton::clicked, this, &frmPasswort::cmdOK_Click);
    connect(cmdAbbr, &QPushButton::clicked, this, &QDialog::reject);
    // Bound to clicked, which setChecked() does not emit, so chkPW_Click runs for the user's own
    // clicks and not when the code sets the box.
    connect(chkPW, &QCheckBox::clicked, this, &frmPasswort::chkPW_Click);
    // Runs however the dialog ends; without an override cursor the call does nothing.
    connect(this, &QDialog::finished, this, [] { QApplication::restoreOverrideCursor(); });
}

void frmPasswort::Form_Activate()
{
    // Hiding, disabling and focusing fields below can send FocusOut events. The flag keeps
    // eventFilter from treating them as the user leaving a field.
    m_aktivierungLaeuft = true;
    if (!QFileInfo::exists(Passwort::dateiPfad(Global::gDatenPfad))) {
        txtAltPw->setVisible(false);
        lblAltPw->setVisible(false);
        Text1->setEnabled(true);
        // The repeat field opens once the first one is confirmed by Enter or left after typing.
        Text2->setEnabled(false);
        Frame1->setTitle(kRahmenStart);
        Text1->setFocus();
    } else {
        PasswordLesen();
        // A file without a password needs no old one, so both fields stay open and empty.
        if (m_passwort.isEmpty()) {
            Text1->clear();
            Text2->clear();
        } else {
            Text1->setText(platzhalter());
            Text2->setText(platzhalter());
            m_zeigtGespeichertes = true;
            txtAltPw->setVisible(true);
            lblAltPw->setVisible(true);
            // Both fields stay locked until txtAltPw_LostFocus has accepted the old password.
            Text1->setEnabled(false);
            Text2->setEnabled(false);
            Frame1->setTitle(
                QStringLiteral("Wenn Sie das Passwort ändern wollen, geben Sie zuerst das alte Passwort ein."));
            txtAltPw->setFocus();
        }
        chkPW->setChecked(m_nutzen == 1);
    }
    m_aktivierungLaeuft = false;
}

void frmPasswort::PasswordLesen()
{
    // The two values are taken over separately: if the file yields just one of them, the other
    // member keeps its earlier value. A question value other than 1 leaves the box unchecked.
    const Passwort::Datei d = Passwort::lesen(Global::gDatenPfad);
    if (d.passwortGelesen)
        m_passwort = d.passwort;
    if (d.frageGelesen)
        m_nutzen = d.frage;
    chkPW->setChecked(m_nutzen == 1);
}

bool frmPasswort::PasswortSchreiben()
{
    // This also runs on a password that came from the file and on a second try after a failed
    // write, so speicherForm() has to return a value already in that form unchanged.
    m_passwort = Passwort::speicherForm(m_passwort);
    QString fehler;
    if (!Passwort::schreiben(Global::gDatenPfad, m_passwort, chkPW->isChecked() ? 1 : 0, &fehler)) {
        Dialoge::meldung(this,
                         QStringLiteral("Das Passwort konnte nicht gespeichert werden.\r\n") +
                             Passwort::dateiPfad(Global::gDatenPfad) + QStringLiteral("\r\n") + fehler,
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, QStringLiteral("Passwort einrichten"));
        return false;
    }
    return true;
}

void frmPasswort::chkPW_Click() { m_nutzen = chkPW->isChecked() ? 1 : 0; }

bool frmPasswort::verlaesstRichtungAbbrechen() const
{
    // Leaving a field towards the cancel button must not validate it.
    return m_abbrechen || QApplication::focusWidget() == cmdAbbr;
}

bool frmPasswort::eventFilter(QObject* o, QEvent* e)
{
    if (o == cmdAbbr && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress)) {
        m_abbrechen = true;
        // The button still has to receive the press itself in order to close the dialog.
        return false;
    }
    auto* feld = qobject_cast<QLineEdit*>(o);
    if (!feld)
        return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::FocusIn) {
        // A mouse click that brings the focus would set the cursor and drop the selection again,
        // so selecting waits until that click is handled.
        QTimer::singleShot(0, feld, &QLineEdit::selectAll);
    } else if (e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        const bool enter = taste == Qt::Key_Return || taste == Qt::Key_Enter;
        if (feld == Text1) {
            if (enter) {
                // A disabled field cannot take the focus, so it is enabled first.
                Text2->setEnabled(true);
                Text2->setFocus();
                return true;
            }
            // Any key except Enter counts as typing, Tab included, so tabbing out of the field
            // also opens the repeat field.
            m_getippt = true;
        } else if (feld == Text2 && enter) {
            chkPW->setFocus();
            return true;
        } else if (feld == txtAltPw && enter) {
            // Moving the focus away is what starts the check: the resulting FocusOut calls
            // txtAltPw_LostFocus.
            cmdOK->setFocus();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut && !m_aktivierungLaeuft) {
        if (feld == Text1)
            Text1_LostFocus();
        else if (feld == Text2)
            Text2_LostFocus();
        else if (feld == txtAltPw)
            txtAltPw_LostFocus();
    }
    return QDialog::eventFilter(o, e);
}

void frmPasswort::Text1_LostFocus()
{
    if (verlaesstRichtungAbbrechen() || !m_getippt)
        return;
    Text2->setEnabled(true);
    // Cleared so that leaving the field again without a key press does not pull the focus to
    // Text2.
    m_getippt = false;
    // The focus change is still under way inside FocusOut; setting the focus at once could be
    // undone by it, so it waits for the event loop.
    QTimer::singleShot(0, Text2, [this] { Text2->setFocus(); });
}

void frmPasswort::Text2_LostFocus()
{
    // Two empty fields count as equal and pass in silence. With "abc" and "abd" both are cleared
    // and the input starts again at Text1.
    if (verlaesstRichtungAbbrechen() || Text2->text() == Text1->text())
        return;
    Text1->clear();
    Text2->clear();
    QTimer::singleShot(0, Text1, [this] { Text1->setFocus(); });
    Dialoge::meldung(this, QStringLiteral(" Eingabe ungültig "));
}

void frmPasswort::txtAltPw_LostFocus()
{
    if (txtAltPw->text().isEmpty() || verlaesstRichtungAbbrechen())
        return;
    if (Passwort::passt(txtAltPw->text(), m_passwort)) {
        txtAltPw->setVisible(false);
        lblAltPw->setVisible(false);
        Text1->setEnabled(true);
        Text2->setEnabled(true);
        Text1->clear();
        Text2->clear();
        // From here cmdOK_Click saves what is typed instead of keeping the stored value.
        m_zeigtGespeichertes = false;
        lblPW1->setText(QStringLiteral("neues Passwort eingeben"));
        // An accessible name that was set does not follow the label's text, so both change
        // together.
        Text1->setAccessibleName(QStringLiteral("neues Passwort eingeben"));
        Frame1->setTitle(kRahmenStart);
        chkPW->setChecked(false);
        QTimer::singleShot(0, Text1, [this] { Text1->setFocus(); });
        return;
    }
    const auto antwort = Dialoge::meldung(this, QStringLiteral("FALSCHES Passwort !!!"), Dialoge::Knoepfe::OKAbbrechen,
                                          Dialoge::Symbol::Kritisch, QStringLiteral(" Achtung !!!"));
    // After "Abbrechen" the focus is not pulled back, so the user can leave the field; the new
    // password fields stay locked.
    if (antwort != Dialoge::Antwort::Abbrechen)
        QTimer::singleShot(0, txtAltPw, [this] { txtAltPw->setFocus(); });
}

void frmPasswort::cmdOK_Click()
{
    QString ergebnis;
    if (Text1->text().isEmpty() && chkPW->isChecked()) {
        Dialoge::meldung(this,
                         QStringLiteral("Sie Haben  'Passwort benutzen'  aktiviert aber kein Passwort eingegeben !"));
        chkPW->setChecked(false);
        // setChecked() does not reach chkPW_Click, so the member is set by hand.
        m_nutzen = 0;
        Text1->setFocus();
        return;
    }
    if (chkPW->isChecked()) {
        if (Text1->text() != Text2->text()) {
            Dialoge::meldung(this, QStringLiteral(" Eingabe ungültig "));
            Text1->setFocus();
            return;
        }
        if (!m_zeigtGespeichertes)
            m_passwort = Text1->text();
        ergebnis = QStringLiteral("Passwort ist aktiviert!");
    } else {
        // With the box off the typed text is not used: m_passwort is written back with the
        // question set to 0, so a stored password remains and can be switched on again.
        ergebnis = QStringLiteral("Passwort ist deaktiviert!");
    }
    if (!PasswortSchreiben())
        return;
    Dialoge::meldung(this, ergebnis, Dialoge::Knoepfe::OK, Dialoge::Symbol::Information,
                     QStringLiteral("Passwort einrichten"));
    accept();
}

} // namespace kassolo
