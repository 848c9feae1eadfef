/*
 * Runs a modal choice among numbered text blocks, each kept in its own file in the letter folder.
 * Choosing a slot reads its file into the preview and enables OK; a slot that gives no block leads
 * to a question and, on yes, to the editor, after which the choice starts afresh. OK reads the
 * file of the slot held in m_slot once more and writes the block into the target text control with
 * its own formatting. The slot number is thus the link between choice and insertion, and 0 means
 * that nothing is chosen.
 */
#include "letters/frmbsteinfuegen.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "textsteuerung/textsteuerung.h"
#include "grundwerte/twips.h"

#include "letters/frmbausteine.h"
#include "letters/formteile.h"
#include "letters/textbaustein.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace scribolo {

namespace {
using Formteile::knopfSchrift;
} // namespace

frmBstEinfuegen::frmBstEinfuegen(const QString& datenPfad, TextSteuerung* ziel, QWidget* eltern)
    : QDialog(eltern), m_datenPfad(datenPfad), m_ziel(ziel)
{
    setObjectName(QStringLiteral("frmBstEinfuegen"));
    setWindowTitle(QStringLiteral(" Textbaustein einfügen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    txtText = Formbau::neu<QPlainTextEdit>(this, QStringLiteral("txtText"), {120, 120, 10005, 2085});
    txtText->setAccessibleName(QStringLiteral("Vorschau des Textbausteins"));
    txtText->setLineWrapMode(QPlainTextEdit::NoWrap);
    Formteile::bausteinRahmen(this, {120, 2340, 10035, 1545}, Option1, 5340, 240, 240, 240);
    // Bound to clicked, which Qt does not emit for setChecked, so checking a button in slotWaehlen
    // or aktivieren does not start another choice.
    for (int i = 1; i <= Textbaustein::Anzahl; ++i)
        connect(Option1.at(i), &QRadioButton::clicked, this, [this, i] { slotWaehlen(i); });
    Command1 =
        Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), {120, 4080, 4935, 500}, QStringLiteral("&Abbruch"));
    Command3 =
        Formbau::neu<QPushButton>(this, QStringLiteral("Command3"), {5100, 4080, 5055, 500}, QStringLiteral("&OK"));
    for (QPushButton* k : {Command1, Command3}) {
        k->setFont(knopfSchrift(9.75));
        k->setAutoDefault(false);
        k->setDefault(false);
    }
    Command3->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, &frmBstEinfuegen::okKlick);
    setFixedSize(Twips::px(10275), Twips::px(4695));
    // The titles are read when the window is shown, not while it is being built.
    Formbau::erstesZeigen(
        this, [this] { aktivieren(); }, Formbau::Mitte::Eltern);
    Barrierefrei::namenSetzen(this);
}

// Returns the window to its starting state and reads the titles again. A slot whose file gives no
// block or has an empty title is labelled by its number, such as "Textbaustein 3".
void frmBstEinfuegen::aktivieren()
{
    txtText->clear();
    for (int n = 1; n <= Textbaustein::Anzahl; ++n) {
        Textbaustein b;
        const bool titel =
            Textbaustein::lesen(Textbaustein::pfad(m_datenPfad, n), &b) == Textbaustein::Stand::Gelesen &&
            !b.titel.isEmpty();
        Option1.at(n)->setText(titel ? b.titel : QStringLiteral("Textbaustein %1").arg(n));
    }
    // Button 0 stands for no choice; the blocks begin at index 1, matching the numbers in their
    // file names.
    Option1.at(0)->setChecked(true);
    m_slot = 0;
}

// Neither button answers Enter or Escape, and Escape does not close the window either:
// only a click (or the close box) ends it.
void frmBstEinfuegen::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Shows the block of slot n. A missing file and one that cannot be read as a block are treated
// alike: both bring the question whether to create it.
void frmBstEinfuegen::slotWaehlen(int n)
{
    m_slot = n;
    if (n < 1 || n > Textbaustein::Anzahl)
        return;
    Option1.at(n)->setChecked(true);
    Textbaustein b;
    if (Textbaustein::lesen(Textbaustein::pfad(m_datenPfad, n), &b) == Textbaustein::Stand::Gelesen) {
        Formteile::bausteinZeigen(*txtText, b, true);
        Command3->setEnabled(true);
        return;
    }
    if (Dialoge::meldung(this,
                         QStringLiteral("Der Textbaustein %1 existiert nicht! Sie müssen ihn erst anlegen.\r\nWollen "
                                        "Sie dies jetzt tun?")
                             .arg(n),
                         Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage, QStringLiteral(" Achtung !"),
                         Dialoge::Antwort::Nein) == Dialoge::Antwort::Ja) {
        {
            // The block ends the editor's life before the titles are read again, so what was saved
            // there shows on the buttons.
            frmBausteine editor(m_datenPfad, n, this);
            editor.exec();
        }
        // Back from the editor no slot is chosen: OK waits for a new preview.
        aktivieren();
        Command3->setEnabled(false);
    }
    txtText->setFocus();
}

// Inserts the chosen block and closes with accept; when the block or the document is not
// available, it reports that and closes with reject. The unreadable block is reported first if
// both apply.
void frmBstEinfuegen::okKlick()
{
    Textbaustein b;
    const bool gelesen =
        m_slot >= 1 && Textbaustein::lesen(Textbaustein::pfad(m_datenPfad, m_slot), &b) == Textbaustein::Stand::Gelesen;
    // m_ziel is a QPointer and turns null if the text control is destroyed while this window is
    // open, so it is tested here and not just at construction.
    if (!gelesen || !m_ziel) {
        Dialoge::fehlerMelden(this, gelesen ? 91 : 53, QStringLiteral("Textverarbeitung"),
                              gelesen ? QStringLiteral("Es ist kein Dokument geöffnet.")
                                      : QStringLiteral("Der Textbaustein %1 konnte nicht gelesen werden.").arg(m_slot));
        reject();
        return;
    }
    TextSteuerung& tx = *m_ziel;
    // The font is set before the text so that the insertion takes it on. An empty name or a size
    // of 0 or less keeps what holds at the caret, whereas the four style switches are set either
    // way, so bold text around the caret does not carry over.
    if (!b.schrift.isEmpty())
        tx.schrift().setFontName(b.schrift);
    if (b.groesse > 0)
        tx.schrift().setFontSize(b.groesse);
    tx.schrift().setFontBold(b.fett);
    tx.schrift().setFontItalic(b.kursiv);
    tx.schrift().setFontUnderline(b.unterstrichen);
    tx.schrift().setFontStrikethru(b.durchgestrichen);
    // Colours outside 0 to 0xFFFFFF become 0, black, as in Textbaustein::alsFarbe; the check also
    // keeps the cast to int within range.
    tx.schrift().setForeColor(b.farbe < 0 || b.farbe > 0xFFFFFF ? 0 : int(b.farbe));
    tx.setSelText(b.text);
    // What is typed after the block starts again in the plain letter font.
    tx.schrift().setFontName(QStringLiteral("Arial"));
    tx.schrift().setFontSize(10);
    tx.schrift().setFontBold(false);
    tx.schrift().setFontItalic(false);
    tx.schrift().setFontUnderline(false);
    tx.schrift().setFontStrikethru(false);
    tx.schrift().setForeColor(0);
    accept();
}

} // namespace scribolo
