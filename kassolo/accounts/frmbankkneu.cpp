/*
 * A dialog for choosing, deleting or creating an account file. The constructor builds both frames,
 * makes the folder, fills the list and picks the first entry when the dialog is first shown. A
 * choice consists of mKontoPfad, the text of lblFileName and the green of cmdOK, which are set and
 * cleared together; the commands take an empty label as no choice. Opening a chosen account and
 * creating a new one both end in kontoZeigen, which opens the account window and closes this one.
 * The event filter on the entry fields drives the lost-focus handlers, the Enter key and the
 * character checks.
 */
#include "accounts/frmbankkneu.h"

#include "accounts/frmkonten.h"
#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/formbau.h"
#include "oberflaeche/bildknopf.h"
#include "buch/buch.h"
#include "buch/global.h"
#include "datenbank/dateikopie.h"
#include "oberflaeche/dialoge.h"
#include "grundwerte/twips.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kassolo {

namespace {
// Green marks a command that is ready to use; grey is given to the create button after a failed
// attempt.
const QString kHellgruen = QStringLiteral("background-color: #C0FFC0;");
const QString kHellgrau = QStringLiteral("background-color: #C0C0C0;");
// Characters the event filter keeps out of the account name while typing. The whole name is
// checked once more by Konten::nameFehler when the account is created.
const QString kNamensZeichen = QStringLiteral("\\/<>*.?:;,|\"");
} // namespace

// The month is passed on to the account window unchanged; the main window's registration counts it
// from 1.
frmBankkNeu::frmBankkNeu(Buch& buch, int monat, QWidget* parent) : QDialog(parent), m_buch(buch), m_monat(monat)
{
    setObjectName(QStringLiteral("frmBankkNeu"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral(" Haushaltskasse oder Girokonto anlegen"));
    setFixedSize(Twips::px(9210), Twips::px(5970));
    aufbauen();
    // Loading: the folder is made when missing; the balance shows as an amount.
    QDir().mkpath(Konten::ordner(Global::gDatenPfad));
    txtKtoStand_LostFocus();
    dateiListeLesen();
    // setCurrentRow does not emit itemClicked, so the handler is called directly to complete the
    // choice. With an empty folder nothing is chosen, and the commands report that.
    Formbau::erstesZeigen(this, [this] {
        if (filFiles->count() > 0) {
            filFiles->setCurrentRow(0);
            filFiles_Click();
        }
    });
    Barrierefrei::namenSetzen(this);
}

void frmBankkNeu::aufbauen()
{
    QFont fett = font();
    fett.setBold(true);
    fett.setPointSizeF(9.75);
    Label1 = Formbau::neu<QLabel>(
        this, QStringLiteral("Label1"), {120, 60, 8970, 900},
        QStringLiteral("Hier können Sie eine Haushaltskasse führen.\r\n"
                       "Tragen Sie dazu Geld- Einlagen und Entnahmen in die Tabelle ein.\r\n"
                       " Sie können auch Ihre Buchungen von Sparbüchern oder sonstigen Bankkonten hier "
                       "eintragen."));
    Label1->setWordWrap(true);
    Label1->setFont(fett);
    Label1->setStyleSheet(QStringLiteral("color: #000080;"));
    oeffnenAufbauen();
    neuAufbauen();

    cmdCancel = Formbau::neu<BildKnopf>(this, QStringLiteral("cmdCancel"), {8535, 5340, 555, 555},
                                        QStringLiteral("schliessen"), QStringLiteral("Abbrechen"), QString());
    connect(cmdCancel, &QAbstractButton::clicked, this, &QDialog::reject);

    // Each call puts the second widget right after the first, so the chain has to be built from
    // front to back, and after both frames exist.
    setTabOrder(filFiles, cmdOK);
    setTabOrder(cmdOK, txtKtoName);
    setTabOrder(txtKtoName, txtBank);
    setTabOrder(txtBank, txtKontNR);
    setTabOrder(txtKontNR, txtBLZ);
    setTabOrder(txtBLZ, txtKtoStand);
    setTabOrder(txtKtoStand, txtInhaber);
    setTabOrder(txtInhaber, Command1);
    setTabOrder(Command1, cmdCancel);
    setTabOrder(cmdCancel, cmdDelete);
    // In a dialog push buttons are auto-default, and Enter would press one of them. The loop comes
    // last so that it reaches the buttons inside both frames.
    for (QPushButton* k : findChildren<QPushButton*>())
        k->setAutoDefault(false);
}

namespace {
// A frame's caption: bold, 12 points, navy.
void rahmenSchrift(QGroupBox* rahmen, const QFont& basis)
{
    QFont f = basis;
    f.setBold(true);
    f.setPointSize(12);
    rahmen->setFont(f);
    rahmen->setStyleSheet(QStringLiteral("QGroupBox { color: #000080; }"));
}
} // namespace

// The frame "Öffnen": the accounts of the folder and the commands on the chosen one.
void frmBankkNeu::oeffnenAufbauen()
{
    using Formbau::neu;
    Frame1 = neu<QGroupBox>(this, QStringLiteral("Frame1"), {120, 1020, 3600, 4200}, QStringLiteral("Öffnen"));
    rahmenSchrift(Frame1, font());
    filFiles = neu<QListWidget>(Frame1, QStringLiteral("filFiles"), {120, 360, 3360, 2280});
    filFiles->setFont(font());
    filFiles->setToolTip(QStringLiteral("Mit Doppelklick Konto öffnen"));
    filFiles->setAccessibleName(QStringLiteral("Konten"));
    connect(filFiles, &QListWidget::itemClicked, this, [this] { filFiles_Click(); });
    // The first click of a double click has already made the choice through itemClicked, so
    // cmdOK_Click finds the path set.
    connect(filFiles, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    lblFileName = neu<QLabel>(Frame1, QStringLiteral("lblFileName"), {120, 2700, 3360, 315});
    lblFileName->setAlignment(Qt::AlignCenter);
    lblFileName->setFrameShape(QFrame::Box);
    lblFileName->setFont(font());
    lblFileName->setStyleSheet(QStringLiteral("color: #808080;"));
    lblFileName->setAccessibleDescription(QStringLiteral("Ausgewählte Datei")); // its text names the file
    cmdDelete =
        neu<QPushButton>(Frame1, QStringLiteral("cmdDelete"), {120, 3180, 1620, 480}, QStringLiteral("Konto &löschen"));
    cmdDelete->setFont(font());
    cmdOK = neu<QPushButton>(Frame1, QStringLiteral("cmdOK"), {1860, 3180, 1620, 480}, QStringLiteral("&Öffnen"));
    cmdOK->setFont(font());
    connect(cmdDelete, &QPushButton::clicked, this, &frmBankkNeu::cmdDelete_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmBankkNeu::cmdOK_Click);
}

// The frame of a new account: its master data, its opening balance and the command.
void frmBankkNeu::neuAufbauen()
{
    using Formbau::neu;
    Frame2 = neu<QGroupBox>(this, QStringLiteral("Frame2"), {3840, 1020, 5250, 4200},
                            QStringLiteral("Neues Konto / Kassenbuch anlegen"));
    rahmenSchrift(Frame2, font());
    int zeile = 0;
    // Builds one line of the form, a label and its entry field, and advances the row counter it
    // holds by reference. Rows are 480 twips apart: the fourth, with zeile 3, lies at 420 + 3 *
    // 480 = 1860. A length of 0 sets no limit. The field is stored through the reference to the
    // member pointer, and the label becomes its buddy, so the letter marked with & leads to the
    // field.
    auto feld = [&](QLineEdit*& e, const char* name, const QString& beschriftung, int laenge) {
        auto* l = neu<QLabel>(Frame2, QString(), {120, 420 + zeile * 480, 1900, 315}, beschriftung);
        l->setFont(font());
        l->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
        e = neu<QLineEdit>(Frame2, QLatin1String(name), {2100, 420 + zeile * 480, 3000, 315});
        e->setFont(font());
        if (laenge > 0)
            e->setMaxLength(laenge);
        e->installEventFilter(this);
        l->setBuddy(e);
        ++zeile;
        return l;
    };
    QLabel* nameLabel = feld(txtKtoName, "txtKtoName", QStringLiteral(" &Konto - Name :"), 30);
    const QString nameTipp =
        QStringLiteral("Ein beliebiger Name unter dem Das Konto gespeichert wird (max 24 Zeichen)");
    txtKtoName->setToolTip(nameTipp);
    nameLabel->setToolTip(nameTipp);
    feld(txtBank, "txtBank", QStringLiteral(" Name der &Bank :"), 30);
    feld(txtKontNR, "txtKontNR", QStringLiteral(" Konto &Nr.:"), 30);
    feld(txtBLZ, "txtBLZ", QStringLiteral(" Bank-&Leitzahl :"), 10);
    feld(txtKtoStand, "txtKtoStand", QStringLiteral(" Konto - &Stand :"), 0);
    txtKtoStand->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtKtoStand->setText(QStringLiteral("0"));
    feld(txtInhaber, "txtInhaber", QStringLiteral(" Konto - &Inhaber :"), 35);

    QFont fett = font();
    fett.setBold(true);
    fett.setPointSizeF(9.75);
    Command1 = neu<QPushButton>(Frame2, QStringLiteral("Command1"), {120, 3300, 4980, 555},
                                QStringLiteral("Neues  Konto  &erstellen"));
    Command1->setFont(fett);
    // Stays disabled until txtKtoName_LostFocus finds a name.
    Command1->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, &frmBankkNeu::Command1_Click);
}

// Refills the list and leaves no entry current. The stored choice is not touched, so callers whose
// file is gone clear it themselves.
void frmBankkNeu::dateiListeLesen()
{
    filFiles->clear();
    filFiles->addItems(Konten::kontoDateien(Konten::ordner(Global::gDatenPfad)));
}

void frmBankkNeu::filFiles_Click()
{
    QListWidgetItem* eintrag = filFiles->currentItem();
    if (!eintrag)
        return;
    // A name that is no account file is reported and an earlier choice stays in force, as none of
    // its parts has been changed yet.
    if (!Konten::istKontoDatei(eintrag->text())) {
        Dialoge::meldung(this, QStringLiteral("Dies ist kein gültiger Dateiname ! "), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Kritisch, QStringLiteral(" Haushalt (Eingabe Name)"));
        return;
    }
    mKontoPfad = Konten::ordner(Global::gDatenPfad) + QLatin1Char('/') + eintrag->text();
    lblFileName->setText(eintrag->text());
    cmdOK->setStyleSheet(kHellgruen);
}

// The account window gets this dialog's parent, not the dialog itself, which may be destroyed as
// soon as its exec returns. kontoFensterHook, when set, takes the place of the real window.
void frmBankkNeu::kontoZeigen(const QString& pfad)
{
    hide();
    if (kontoFensterHook)
        kontoFensterHook(this, pfad);
    else
        frmKonten::oeffnen(parentWidget(), pfad, m_buch, m_monat);
    accept(); // the account window closes the chooser once it has loaded
}

void frmBankkNeu::cmdOK_Click()
{
    if (lblFileName->text().isEmpty()) {
        Dialoge::meldung(this, QStringLiteral("Es wurde keine Datei ausgewählt!\rLegen Sie zuerst ein Bankkonto an."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Error"));
        cmdOK->setStyleSheet(QString());
        return;
    }
    // The account window opens only on a file that is there.
    if (!QFileInfo(mKontoPfad).isFile()) {
        Dialoge::meldung(this, QStringLiteral("Die Datei %1 ist nicht mehr vorhanden.").arg(mKontoPfad),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Error"));
        // The list is read again and the whole choice dropped, so that neither still names the
        // missing file.
        dateiListeLesen();
        mKontoPfad.clear();
        lblFileName->clear();
        cmdOK->setStyleSheet(QString());
        return;
    }
    kontoZeigen(mKontoPfad);
}

void frmBankkNeu::cmdDelete_Click()
{
    if (lblFileName->text().isEmpty()) {
        Dialoge::meldung(this, QStringLiteral("Es wurde keine Datei ausgewählt!"), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Ausruf, QStringLiteral("Error"));
        cmdOK->setStyleSheet(QString());
        return;
    }
    // Nothing but an OK goes on to delete; any other answer leaves both the file and the choice as
    // they were.
    if (Dialoge::meldung(this,
                         QStringLiteral("Das Konto  ") + lblFileName->text() + QStringLiteral("  wird gelöscht !!!"),
                         Dialoge::Knoepfe::OKAbbrechen, Dialoge::Symbol::Kritisch, QStringLiteral(" Achtung !!!"),
                         Dialoge::Antwort::Abbrechen) != Dialoge::Antwort::OK)
        return;
    // Only the account file goes (with a journal SQLite may have left beside it, which
    // would land on a new account of the same name); its balance file stays in the folder.
    QString grund;
    // A number other than 0 is an error. It is reported, but the steps below run all the same: the
    // list is read from the folder again, so an account that could not be deleted shows up in it,
    // to be chosen anew.
    if (const int nummer = Dateikopie::loeschen(mKontoPfad, &grund))
        Dialoge::fehlerMelden(this, nummer, QStringLiteral("Kassolo"), grund);
    cmdOK->setStyleSheet(QString());
    dateiListeLesen();
    mKontoPfad.clear();
    lblFileName->clear();
}

// Copies the text fields and then returns whether the balance could be read. On false the texts
// are already filled in but the balance is not usable, so the caller must drop the whole record.
bool frmBankkNeu::stammdaten(Konten::Stammdaten* s) const
{
    s->kontoName = txtKtoName->text();
    s->bank = txtBank->text();
    s->kontNr = txtKontNR->text();
    s->blz = txtBLZ->text();
    s->inhaber = txtInhaber->text();
    return Konten::standLesen(txtKtoStand->text(), &s->stand);
}

// Checks the name first, then the balance, and creates the file only when both hold; each failed
// check returns before anything is written.
void frmBankkNeu::Command1_Click()
{
    const QString fehler = Konten::nameFehler(txtKtoName->text());
    // Spaces alone count as no name. The button goes back to disabled and comes alive again when
    // the name field loses focus with text in it. A name with another fault leaves the button
    // enabled and returns the focus to the field.
    if (txtKtoName->text().trimmed().isEmpty()) {
        Dialoge::meldung(this, fehler, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Achtung !!!"));
        Command1->setEnabled(false);
        Command1->setStyleSheet(QString());
        return;
    }
    if (!fehler.isEmpty()) {
        Dialoge::meldung(this, fehler, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Achtung !!!"));
        txtKtoName->setFocus();
        return;
    }
    Konten::Stammdaten s;
    if (!stammdaten(&s)) {
        Dialoge::meldung(this,
                         QStringLiteral("Der Konto-Stand \"%1\" ist kein gültiger Betrag.").arg(txtKtoStand->text()),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Achtung !!!"));
        txtKtoStand->setFocus();
        return;
    }
    const QString vorlage = Global::gProgPfad + QStringLiteral("Konto.zkx");
    const QString ziel = Konten::ordner(Global::gDatenPfad) + QLatin1Char('/') + Konten::dateiName(txtKtoName->text());
    // Each pass tries the whole creation again with the same data and target. Success leaves the
    // loop, Wiederholen starts another pass, and the other outcomes return with the button grey
    // and the dialog still open.
    for (;;) {
        QString grund;
        const int nummer = Konten::anlegen(vorlage, ziel, s, QDate::currentDate(), &grund);
        if (nummer == 0)
            break;
        if (nummer == Konten::ErsteOeffnungFehlgeschlagen) {
            // The template could not take the data: nothing was made.
            Dialoge::fehlerMelden(this, nummer, QStringLiteral("Kontodatei"), grund);
            Command1->setStyleSheet(kHellgrau);
            return;
        }
        const Dialoge::Antwort a = Dialoge::meldung(this, Konten::kopierFehlerText(ziel, nummer),
                                                    Dialoge::Knoepfe::AbbrechenWiederholenIgnorieren,
                                                    Dialoge::Symbol::Frage, QStringLiteral("Fehler"));
        if (a == Dialoge::Antwort::Wiederholen)
            continue;
        // Ignorieren stops like Abbrechen: nothing was copied, and an existing account is
        // never touched.
        Command1->setStyleSheet(kHellgrau);
        return;
    }
    // The new account opens straight from its path, without passing through the list or the stored
    // choice.
    kontoZeigen(ziel);
}

// An empty name changes nothing here, so a button enabled earlier stays enabled after the name is
// erased; Command1_Click catches that case. A name of spaces enables it too and is refused there.
void frmBankkNeu::txtKtoName_LostFocus()
{
    if (txtKtoName->text().isEmpty())
        return;
    Command1->setEnabled(true);
    Command1->setStyleSheet(kHellgruen);
}

// The constructor calls this as well, so the initial 0 gets the same form as a typed amount.
void frmBankkNeu::txtKtoStand_LostFocus()
{
    Geld g;
    if (Konten::standLesen(txtKtoStand->text(), &g))
        txtKtoStand->setText(g.text());
    // A text that is no amount stays as typed; creating the account names the fault.
}

// Returning true swallows an event, so the field never sees it. Focus events are acted on and
// still passed on, because the field needs them for its own cursor and selection.
bool frmBankkNeu::eventFilter(QObject* o, QEvent* e)
{
    auto* feld = qobject_cast<QLineEdit*>(o);
    if (!feld)
        return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::FocusIn) {
        // Queued, because with a mouse click the focus arrives before the press is handled, and
        // the press would at once undo a selection made here.
        QMetaObject::invokeMethod(feld, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (e->type() == QEvent::FocusOut) {
        if (feld == txtKtoName)
            txtKtoName_LostFocus();
        else if (feld == txtKtoStand)
            txtKtoStand_LostFocus();
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter moves on like Tab, except that it goes from the owner to the create button, and
        // stays put while that is disabled. It is swallowed in each case, so the dialog does not
        // react to it.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (feld == txtKtoStand)
                txtInhaber->setFocus();
            else if (feld == txtInhaber) {
                if (Command1->isEnabled())
                    Command1->setFocus();
            } else
                focusNextChild();
            return true;
        }
        const QString t = k->text();
        // Keys without text and control characters, such as arrows, Backspace or Ctrl
        // combinations, go to the field unchecked; otherwise editing would be blocked.
        if (t.isEmpty() || t.at(0).category() == QChar::Other_Control)
            return false;
        if (feld == txtKtoName) {
            for (const QChar c : t)
                if (kNamensZeichen.contains(c))
                    return true;
        } else if (feld == txtKtoStand) {
            for (const QChar c : t) {
                if (c.isDigit())
                    continue;
                // Comma, minus and dot are accepted once each: with 12,5 in the field a second
                // comma is refused, a dot still taken. Where they stand is not checked here;
                // Konten::standLesen judges the finished text.
                const bool einmal = c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('.');
                if (!einmal || feld->text().contains(c))
                    return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace kassolo
