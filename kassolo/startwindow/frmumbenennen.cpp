/*
 * Lets the user pick a book in any folder and gives it a new year and name in the data folder. The
 * drive and folder choice fills filFiles, a chosen row fills the name and year boxes, and
 * cmdOK_Click builds the target name from those two boxes. The rename button appears only once a
 * key is pressed in the name box. The year is checked both when its box is left and when the
 * button is clicked; m_pruefeJahr allows the first check only while the window is in use.
 */
#include "startwindow/frmumbenennen.h"

#include "startwindow/jahresfeld.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/formbau.h"
#include "oberflaeche/bildknopf.h"
#include "buch/buchdateien.h"
#include "buch/global.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/laufwerkordnerwahl.h"
#include "grundwerte/twips.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kassolo {

namespace {
const QString gruen = QStringLiteral("background-color: rgb(192, 255, 192);");
}

frmUmbenennen::frmUmbenennen(int startZeile, QWidget* parent) : QDialog(parent), m_startZeile(startZeile)
{
    setObjectName(QStringLiteral("frmUmbenennen"));
    setWindowTitle(QStringLiteral("Datenbank Kassolo umbenennen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* raster = new QGridLayout(this);
    ordnerAufbauen(raster);
    rahmenAufbauen(raster);

    cmdCancel = Formbau::neu<BildKnopf>(this, QStringLiteral("cmdCancel"), {}, QStringLiteral("schliessen"),
                                        QStringLiteral("Fenster schließen"), QString());
    // A mouse click on this button leaves the focus in the year box, so closing the window by
    // mouse does not count as leaving that box.
    cmdCancel->setFocusPolicy(Qt::TabFocus);
    raster->addWidget(cmdCancel, 1, 1, Qt::AlignRight);
    setFixedSize(Twips::px(10515), Twips::px(6285));

    // The helper works on the two widgets that ordnerAufbauen created. Its signal is connected
    // before setzeOrdner below, so that the first folder can already fill the file list.
    m_ordner = new LaufwerkOrdnerWahl(Drive1, dirDirectory, this);
    connect(m_ordner, &LaufwerkOrdnerWahl::ordnerGewechselt, this, &frmUmbenennen::dateienLesen);
    connect(filFiles, &QListWidget::currentRowChanged, this, &frmUmbenennen::filFiles_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmUmbenennen::cmdOK_Click);
    connect(cmdCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // Enter in the name box moves on to the next field. The rename button has autoDefault switched
    // off, so the dialog does not press it for the same key.
    connect(txtBenutzer, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    txtBenutzer->installEventFilter(this);
    Text1->installEventFilter(this);

    // Load: the lists show the data folder, the first book is chosen.
    if (!m_ordner->setzeOrdner(Global::gDatenPfad))
        Dialoge::fehlerMelden(this, 76, QStringLiteral("Kassolo"),
                              QStringLiteral("Pfad nicht gefunden: %1").arg(Global::gDatenPfad));
    // The connection to filFiles_Click already exists, so this also fills the label and both
    // boxes.
    if (filFiles->count() > 0)
        filFiles->setCurrentRow(0);
    // Form_Activate is handed over for the first showing instead of being called here, because the
    // name box is not yet visible and would not get the focus.
    Formbau::erstesZeigen(
        this, [this] { Form_Activate(); }, Formbau::Mitte::Bildschirm);
    Barrierefrei::namenSetzen(this);
}

void frmUmbenennen::ordnerAufbauen(QGridLayout* raster)
{
    Drive1 = Formbau::neu<QComboBox>(this, QStringLiteral("Drive1"), {});
    QLabel* lwText = Formbau::etikett(this, QString(), QStringLiteral("&Laufwerk:"), {}, Drive1);
    dirDirectory = Formbau::neu<QListWidget>(this, QStringLiteral("dirDirectory"), {});
    QLabel* oText = Formbau::etikett(this, QString(), QStringLiteral("&Ordner:"), {}, dirDirectory);
    auto* links = new QVBoxLayout;
    links->addWidget(lwText);
    links->addWidget(Drive1);
    links->addWidget(oText);
    links->addWidget(dirDirectory);
    raster->addLayout(links, 0, 0);
}

void frmUmbenennen::rahmenAufbauen(QGridLayout* raster)
{
    auto* rahmen = Formbau::neu<QGroupBox>(this, QStringLiteral("Frame1"), {});
    rahmen->setAccessibleName(QStringLiteral("Kassolo umbenennen"));
    lblFileName = Formbau::neu<QLabel>(rahmen, QStringLiteral("lblFileName"), {});
    lblFileName->setAlignment(Qt::AlignCenter);
    lblFileName->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    filFiles = Formbau::neu<QListWidget>(rahmen, QStringLiteral("filFiles"), {});
    filFiles->setAccessibleName(QStringLiteral("Haushaltsbücher"));
    txtBenutzer = Formbau::neu<QLineEdit>(rahmen, QStringLiteral("txtBenutzer"), {});
    txtBenutzer->setMaxLength(25);
    txtBenutzer->setToolTip(QStringLiteral("Geben Sie einen neuen Namen für das Kassolo ein. (max 25 Zeichen)"));
    txtBenutzer->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^") + QRegularExpression::escape(Buchdateien::verboteneZeichen) +
                           QStringLiteral("]*")),
        txtBenutzer));
    Label5 = Formbau::etikett(rahmen, QString(), QStringLiteral("Umbenennen:"), {}, txtBenutzer);
    Text1 = Formbau::neu<QLineEdit>(rahmen, QStringLiteral("Text1"), {});
    Text1->setMaxLength(4);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // Up to four digits are allowed so that a year can be typed one digit at a time. A partial
    // entry such as "20" passes here and is caught later by jahrGueltig.
    Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), Text1));
    Label1 = Formbau::etikett(rahmen, QString(), QStringLiteral("Eingabe Jahr:"), {}, Text1);
    Label3 = Formbau::neu<QLabel>(rahmen, QString(), {}, QStringLiteral("Nur ganze Jahreszahlen eingeben! z.B.: 2008"));
    cmdOK = Formbau::neu<QPushButton>(rahmen, QStringLiteral("cmdOK"), {}, QStringLiteral("Auswahl &Umbenennen"));
    // The button stays hidden until eventFilter sees a key press in the name box.
    cmdOK->setVisible(false);
    cmdOK->setAutoDefault(false);
    // A click leaves the focus where it is: the year is checked by the button itself.
    cmdOK->setFocusPolicy(Qt::TabFocus);

    auto* rechts = new QGridLayout(rahmen);
    rechts->addWidget(lblFileName, 0, 0, 1, 2);
    rechts->addWidget(filFiles, 1, 0, 1, 2);
    rechts->addWidget(Label5, 2, 0);
    rechts->addWidget(txtBenutzer, 2, 1);
    rechts->addWidget(Label1, 3, 0);
    rechts->addWidget(Text1, 3, 1);
    rechts->addWidget(Label3, 4, 0, 1, 2, Qt::AlignRight);
    rechts->addWidget(cmdOK, 5, 1);
    raster->addWidget(rahmen, 0, 1);
}

QString frmUmbenennen::ordner() const { return m_ordner->ordner(); }

// Signals are blocked during the refill, so filFiles_Click does not run and the label and boxes
// keep their contents. Callers that need them reset must do it themselves. QDir matches the
// pattern without regard to case, so a file ending in ".ZKH" is listed too.
void frmUmbenennen::dateienLesen()
{
    const QSignalBlocker sperre(filFiles);
    filFiles->clear();
    filFiles->addItems(QDir(ordner()).entryList({QStringLiteral("*.zkh")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

// Accepting, rejecting and the window's close button all arrive here. The year check is switched
// off first, because hiding the window takes the focus from the year box and could otherwise raise
// the message during closing.
void frmUmbenennen::done(int r)
{
    m_pruefeJahr = false;
    QDialog::done(r);
}

// A start row of -1 or one past the end keeps the first row chosen by the constructor. The row
// number comes from the start window's list, so both lists must show the same books in the same
// order. The year is the first four characters of the file name, "2008" for "2008 Haus.zkh"; only
// then is the year check switched on.
void frmUmbenennen::Form_Activate()
{
    if (m_startZeile >= 0 && m_startZeile < filFiles->count())
        filFiles->setCurrentRow(m_startZeile);
    Text1->setText(lblFileName->text().left(4));
    m_pruefeJahr = true;
    if (txtBenutzer->isVisible())
        txtBenutzer->setFocus();
}

void frmUmbenennen::filFiles_Click()
{
    const QListWidgetItem* e = filFiles->currentItem();
    if (!e)
        return;
    const QString name = e->text();
    lblFileName->setText(name);
    const Buchdateien::NamensTeile teile = Buchdateien::teilen(name);
    // A file name without a name part leaves the text of the name box as it was; the year box is
    // overwritten in any case.
    if (teile.hatName)
        txtBenutzer->setText(teile.name);
    Text1->setText(teile.jahr);
    // Needed after a rename, which disables the button. Filling the boxes from code sends no key
    // press, so this alone does not make a hidden button visible.
    cmdOK->setEnabled(true);
}

bool frmUmbenennen::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // The selection is queued because a mouse click is handled after the focus arrives and
        // would place the cursor, undoing a selection made at once.
        if (auto* feld = qobject_cast<QLineEdit*>(o))
            QMetaObject::invokeMethod(feld, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (o == txtBenutzer && e->type() == QEvent::KeyPress) {
        // Any key counts, even an arrow key that changes nothing. The button can therefore be
        // enabled with no book chosen, which cmdOK_Click has to handle.
        cmdOK->setVisible(true);
        cmdOK->setEnabled(true);
        cmdOK->setStyleSheet(gruen);
    } else if (o == Text1 && m_pruefeJahr && jahresfeldVerlassen(e) && isVisible() &&
               !Buchdateien::jahrGueltig(Text1->text())) {
        jahrMelden(m_pruefeJahr, [this] { jahrMeldung(); });
    }
    return QDialog::eventFilter(o, e);
}

void frmUmbenennen::jahrMeldung()
{
    Dialoge::meldung(this, QStringLiteral("Ungültige Jahreszahl!\rDie Zahl muß 4-stellig sein z.B.: 2006"),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, QStringLiteral(" Kassolo (Eingabe Jahreszahl)"));
    // Back to the year of the chosen book; after a rename no book is chosen any more, and
    // the current year keeps the box from holding an invalid year again.
    const QString alt = lblFileName->text().left(4);
    Text1->setText(Buchdateien::jahrGueltig(alt) ? alt : QString::number(QDate::currentDate().year()));
    Text1->setFocus();
}

void frmUmbenennen::cmdOK_Click()
{
    const QListWidgetItem* e = filFiles->currentItem();
    // A current row need not be selected, so both are tested. After a rename the list has no
    // current row, and typing a new name then ends in this message.
    if (!e || !e->isSelected() || txtBenutzer->text().isEmpty()) {
        Dialoge::meldung(this, QStringLiteral("Sie müssen erst eine Datei auswählen!"));
        return;
    }
    // Clicking the button does not take the focus from the year box, so an entry such as "20" can
    // get this far without having been checked.
    if (!Buchdateien::jahrGueltig(Text1->text())) {
        jahrMelden(m_pruefeJahr, [this] { jahrMeldung(); });
        return;
    }
    // The target is always in the data folder, while the source is in the folder shown. With
    // another folder open, "2007 Haus.zkh" given the year 2008 thus ends up as "2008 Haus.zkh" in
    // the data folder.
    const QString neuerName = Buchdateien::umbenannterName(Text1->text(), txtBenutzer->text());
    const QString ziel = Global::gDatenPfad + neuerName;
    const QString quelle = ordner() + e->text();

    bool ersetzen = false;
    // The book itself under its own name (in whatever case) is renamed in place.
    if (QFileInfo::exists(ziel) && !Plattform::gleicheDatei(quelle, ziel)) {
        const auto antwort =
            Dialoge::meldung(this,
                             QStringLiteral("Die Datei  ") + neuerName +
                                 QStringLiteral("  existiert bereits!\rSoll die vorhandene überschrieben werden?"),
                             Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage,
                             QStringLiteral("Datei existiert bereits"), Dialoge::Antwort::Nein);
        // Only a Yes goes on. Otherwise the list and both boxes stay as they are, so another name
        // can be tried at once.
        if (antwort != Dialoge::Antwort::Ja)
            return;
        ersetzen = true;
    }
    const Buchdateien::DateiErgebnis ergebnis = Buchdateien::umbenennen(quelle, ziel, ersetzen);
    if (!ergebnis.ok)
        Dialoge::meldung(this, ergebnis.meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf,
                         QStringLiteral("Kassolo umbenennen"));

    // Runs after a failure too, so the list shows what is really on disk. The name and year boxes
    // keep their text, while the button stays visible but disabled until a book is chosen or a key
    // is pressed in the name box.
    dateienLesen();
    lblFileName->clear();
    cmdOK->setStyleSheet(QString());
    cmdOK->setEnabled(false);
}

} // namespace kassolo
