/*
 * Lets the user rename categories one after another. Picking a list entry copies its name into the
 * text field, typing there enables the button, and the button hands the row's key and the new name
 * to KontoPflege. On success only the entry's text is updated and the button goes off until the
 * next keystroke; on refusal the typed text stays for correction. m_stumm mutes the list's handler
 * while the code itself moves the selection.
 */
#include "categories/frmktoedit.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "categories/kontopflegelogik.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace kassolo {

namespace {
} // namespace

frmKtoEdit::frmKtoEdit(Buch& buch, Jahresbuch::Art art, int kontoPos, QWidget* parent)
    : QDialog(parent), m_buch(buch), m_art(art), m_kontoPos(kontoPos)
{
    static const char* namen[3] = {"frmKtoEinEdit", "frmKtoFixEdit", "frmKtoEditSonst"};
    setObjectName(QLatin1String(namen[int(art)]));
    setWindowTitle(QStringLiteral(" Kontonamen editieren"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The income window places its controls 180 twips lower, and the height grows by the same d:
    // the buttons end at 5820 + 555 + 180 = 6555 twips, with 8 pixels left below.
    const int d = art == Jahresbuch::Art::Ein ? 180 : 0;
    // The client area ends below the buttons (the window's outer height counts the title bar in).
    setFixedSize(Twips::pxGerundet(5700), Twips::pxGerundet(5820 + 555 + d) + 8);
    const int labelLinks = art == Jahresbuch::Art::Fix ? 180 : 120;

    QFont fett = font();
    fett.setPointSizeF(9.75);
    fett.setBold(true);
    QFont normal = font();
    normal.setPointSizeF(9.75);
    const QString blau = QStringLiteral("color: #000080; background: transparent;");

    lblLabels3 =
        Formbau::neu<QLabel>(this, QStringLiteral("lblLabels3"), Formbau::gerundet(labelLinks, 60 + d, 2805, 240),
                             QStringLiteral("&Eingabe neuer Kontoname:"));
    lblLabels3->setFont(fett);
    lblLabels3->setStyleSheet(blau);
    lblLabels3->adjustSize();

    txtKtoName =
        Formbau::neu<QLineEdit>(this, QStringLiteral("txtKtoName"), Formbau::gerundet(120, 360 + d, 5415, 375));
    txtKtoName->setFont(fett);
    lblLabels3->setBuddy(txtKtoName);

    lblLabels2 = Formbau::neu<QLabel>(this, QStringLiteral("lblLabels2"), Formbau::gerundet(180, 960 + d, 1440, 240),
                                      QStringLiteral("Kontoaus&wahl"));
    lblLabels2->setFont(fett);
    lblLabels2->setStyleSheet(blau);
    lblLabels2->adjustSize();

    lstAuswahl =
        Formbau::neu<QListWidget>(this, QStringLiteral("lstAuswahl"), Formbau::gerundet(120, 1260 + d, 5415, 4140));
    lstAuswahl->setFont(normal);
    lstAuswahl->setToolTip(QStringLiteral("click hier für Kontoauswahl"));
    lblLabels2->setBuddy(lstAuswahl);

    Command1 = Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), Formbau::gerundet(120, 5820 + d, 4755, 555),
                                         QStringLiteral("Neuen Kontonamen  übernehmen"));
    Command1->setFont(fett);
    // Push buttons in a QDialog react to Enter by default; without this, Enter in the list could
    // start a rename.
    Command1->setAutoDefault(false);

    Command2 = Formbau::neu<BildKnopf>(this, QStringLiteral("Command2"), Formbau::gerundet(5040, 5820 + d, 555, 555),
                                       QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString());

    // The rename button comes straight after the name field, ahead of the list, though the list
    // was created first.
    setTabOrder(txtKtoName, Command1);
    setTabOrder(Command1, lstAuswahl);
    setTabOrder(lstAuswahl, Command2);
    knopfAktiv(false);

    txtKtoName->installEventFilter(this);
    // setText sends no key event, so choosing an entry leaves the button as it is.
    connect(lstAuswahl, &QListWidget::currentRowChanged, this, [this](int zeile) {
        if (!m_stumm && zeile >= 0)
            txtKtoName->setText(lstAuswahl->item(zeile)->text());
    });
    connect(Command1, &QPushButton::clicked, this, &frmKtoEdit::Command1_Click);
    connect(Command2, &QAbstractButton::clicked, this, &QDialog::reject);

    // Fills the name field too, so it must run before selectAll. m_stumm starts as true and is
    // released at the end of the fill.
    listeFuellen();
    txtKtoName->setFocus();
    txtKtoName->selectAll();

    Barrierefrei::namenSetzen(this);
}

// One entry per row of the book's record set of the kind, in its order; a row
// without a name gets an empty entry, so positions stay equal to row positions.
void frmKtoEdit::listeFuellen()
{
    m_stumm = true;
    RecordSet* rs = m_buch.kategorien(m_art);
    lstAuswahl->clear();
    const int nameSpalte = rs->feldIndex(QStringLiteral("Kname"));
    const int nrSpalte = rs->feldIndex(QStringLiteral("nr"));
    for (int i = 0; i < rs->recordCount(); ++i) {
        auto* eintrag = new QListWidgetItem(rs->wert(i, nameSpalte).toString());
        eintrag->setData(Qt::UserRole, rs->wert(i, nrSpalte));
        lstAuswahl->addItem(eintrag);
    }
    // A position outside the list, such as 5 among three rows, selects nothing and leaves the name
    // field empty. The field is set directly below because the muted handler doesn't do it.
    if (m_kontoPos >= 0 && m_kontoPos < lstAuswahl->count())
        lstAuswahl->setCurrentRow(m_kontoPos);
    else
        lstAuswahl->setCurrentRow(-1);
    txtKtoName->setText(lstAuswahl->currentItem() ? lstAuswahl->currentItem()->text() : QString());
    m_stumm = false;
}

void frmKtoEdit::knopfAktiv(bool aktiv)
{
    Command1->setEnabled(aktiv);
    Command1->setStyleSheet(aktiv ? QStringLiteral("background-color: #C0FFC0;") : QString());
}

// Keystrokes that type a character (Enter and Escape included) and Delete enable the
// button; Enter and Escape do nothing else here. Selecting the text on focus lets typing
// replace the shown name.
bool frmKtoEdit::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtKtoName) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Arrow and modifier keys carry no text and so leave the button alone.
            const bool zeichen = !k->text().isEmpty();
            if (zeichen || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace)
                knopfAktiv(true);
            // Passed on, Escape would reach the dialog and close it.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape)
                return true;
        } else if (e->type() == QEvent::FocusIn) {
            // The selection waits for the event loop, because a mouse click that brings the focus
            // places the cursor afterwards and would undo it. With txtKtoName as context, the call
            // is dropped if the field is destroyed first.
            QTimer::singleShot(0, txtKtoName, [this] { txtKtoName->selectAll(); });
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmKtoEdit::Command1_Click()
{
    const QString name = txtKtoName->text();
    if (name.isEmpty()) {
        Dialoge::meldung(this, QStringLiteral("Sie haben nichts eingegeben!"));
        return;
    }
    const int zeile = lstAuswahl->currentRow();
    if (zeile < 0 || !lstAuswahl->currentItem()) {
        // Without a chosen category there is no row to write into.
        Dialoge::meldung(
            this, QStringLiteral("Bitte wählen Sie zuerst in der Liste das Konto aus, das umbenannt werden soll."));
        return;
    }
    // Set before the rename is tried, so the position follows the chosen row even when the name is
    // refused.
    m_kontoPos = zeile;
    const qint64 nr = lstAuswahl->currentItem()->data(Qt::UserRole).toLongLong();
    RecordSet* rs = m_buch.kategorien(m_art);
    QString fehler;
    if (!KontoPflege::kontoUmbenennen(*rs, m_art, nr, name, &fehler)) {
        Dialoge::meldung(this, fehler);
        return;
    }
    rs->moveFirst();
    // No refill is needed: the entry's key and position stay the same.
    m_stumm = true;
    lstAuswahl->setCurrentRow(zeile);
    lstAuswahl->currentItem()->setText(name);
    m_stumm = false;
    knopfAktiv(false);
}

} // namespace kassolo
