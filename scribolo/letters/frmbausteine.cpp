/*
 * Lets the user write, change and delete the text blocks, each kept in a file of its own under its
 * slot number. m_slot names the slot being edited, 0 for none; m_geaendert tells whether typed
 * text is still unsaved and decides whether closing asks about it. A slot with a block shows its
 * text and font, while one without gets a blinking prompt that disappears at the first key or
 * click. Font, size and styles belong to the whole box, so saving reads them from its font. Saving
 * needs a slot and a title, and its result decides whether a closing window may go.
 */
#include "letters/frmbausteine.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/twips.h"
#include "grundwerte/zahl.h"

#include "letters/fonttext.h"
#include "letters/formteile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>

namespace scribolo {

namespace {
using Formteile::knopfSchrift;
} // namespace

// A slot outside 1 to Anzahl becomes 0, so later code needs to test only for a slot below 1 before
// using it.
frmBausteine::frmBausteine(const QString& datenPfad, int slot, QWidget* eltern)
    : QDialog(eltern), m_datenPfad(datenPfad), m_slot(slot >= 1 && slot <= Textbaustein::Anzahl ? slot : 0)
{
    setObjectName(QStringLiteral("frmBausteine"));
    setWindowTitle(QStringLiteral(" Textbausteine anlegen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    Combo1 = Formbau::neu<QComboBox>(this, QStringLiteral("Combo1"), {60, 120, 1695, 315});
    Combo1->setEditable(true);
    Combo1->addItems(Formteile::groessen());
    Combo1->setCurrentText(QStringLiteral("10"));
    Combo1->setAccessibleName(QStringLiteral("Schriftgröße"));
    lstFonts = Formbau::neu<QComboBox>(this, QStringLiteral("lstFonts"), {60, 600, 1635, 315});
    lstFonts->setAccessibleName(QStringLiteral("Schriftart"));
    QStringList schriften = QFontDatabase::families();
    schriften.sort(Qt::CaseInsensitive);
    lstFonts->addItems(schriften);
    lstFonts->setCurrentIndex(-1);
    // A list that is always open: the names stand below the box, one click picks one.
    auto* liste = Formbau::neu<QListView>(this, QStringLiteral("lstFontsListe"), {60, 600, 1635, 6030});
    // The list shares the combo box's model, so a row number means the same font in both and a
    // click can be passed on as the combo box's index.
    liste->setModel(lstFonts->model());
    liste->setAccessibleName(QStringLiteral("Schriftarten"));
    lstFonts->hide();

    txtText = Formbau::neu<QPlainTextEdit>(this, QStringLiteral("txtText"), {1860, 105, 10005, 4485});
    txtText->setAccessibleName(QStringLiteral("Text des Textbausteins"));
    txtText->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtText->setFont(QFont(QStringLiteral("Arial"), 12));
    // Both are watched because key presses arrive at the text box itself and mouse presses at its
    // viewport.
    txtText->installEventFilter(this);
    txtText->viewport()->installEventFilter(this);

    Formteile::bausteinRahmen(this, {1860, 4620, 10035, 2085}, Option1, 5280, 480, 300, 255);
    // clicked comes only from the user, not from setChecked, so slotWaehlen and aktivieren can
    // check an option without starting this again. The hidden option 0 is left out.
    for (int i = 1; i <= Textbaustein::Anzahl; ++i)
        connect(Option1.at(i), &QRadioButton::clicked, this, [this, i] { slotWaehlen(i); });

    Command4 = Formbau::neu<QPushButton>(this, QStringLiteral("Command4"), {1860, 6780, 3855, 500},
                                         QStringLiteral("&Textbaustein löschen"));
    Command1 = Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), {5820, 6780, 3615, 500},
                                         QStringLiteral("Textbaustein &speichern"));
    Command3 = Formbau::neu<QPushButton>(this, QStringLiteral("Command3"), {9540, 6780, 2415, 500},
                                         QStringLiteral("&Schließen"));
    for (QPushButton* k : {Command4, Command1, Command3}) {
        k->setFont(knopfSchrift(9.75));
        // In a dialog, Enter presses an auto-default button; without this, confirming a size typed
        // in Combo1 could also set off one of the three.
        k->setAutoDefault(false);
    }
    Command1->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, &frmBausteine::speichern);
    connect(Command3, &QPushButton::clicked, this, &frmBausteine::schliessenKlick);
    connect(Command4, &QPushButton::clicked, this, &frmBausteine::loeschen);
    connect(liste, &QListView::clicked, this, [this](const QModelIndex& i) {
        lstFonts->setCurrentIndex(i.row());
        QFont f = txtText->font();
        f.setFamily(i.data().toString());
        txtText->setFont(f);
    });
    connect(Combo1, &QComboBox::textActivated, this, [this](const QString& t) {
        const double punkte = Zahl::fuehrend(t);
        // A text that gives no size above 0 leaves the font alone, since setPointSizeF accepts
        // positive values only.
        if (punkte > 0) {
            QFont f = txtText->font();
            f.setPointSizeF(punkte);
            txtText->setFont(f);
        }
    });

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] {
        // Each tick, every half second, selects the whole text or removes the selection, which
        // makes the prompt blink.
        m_blinkAn = !m_blinkAn;
        if (m_blinkAn)
            txtText->selectAll();
        else {
            QTextCursor c = txtText->textCursor();
            c.clearSelection();
            txtText->setTextCursor(c);
        }
    });
    setFixedSize(Twips::px(12000), Twips::px(7365));
    for (int n = 1; n <= Textbaustein::Anzahl; ++n)
        beschriften(n);
    Formbau::erstesZeigen(
        this, [this] { aktivieren(); }, Formbau::Mitte::Eltern);
    Barrierefrei::namenSetzen(this);
}

// Gives the slot's option its caption and returns whether the slot counts as filled. That takes a
// readable file with a title: without one, slot 3 is called "Textbaustein 3" and is treated as
// empty.
bool frmBausteine::beschriften(int n)
{
    Textbaustein b;
    const bool gefuellt = Textbaustein::lesen(Textbaustein::pfad(m_datenPfad, n), &b) == Textbaustein::Stand::Gelesen &&
                          !b.titel.isEmpty();
    Option1.at(n)->setText(gefuellt ? b.titel : QStringLiteral("Textbaustein %1").arg(n));
    return gefuellt;
}

// Decides what the window starts with: the block of the slot it was opened for, or the prompt when
// that slot is empty or none was given. The captions are read again only when there is a slot.
void frmBausteine::aktivieren()
{
    bool gefuellt = false;
    if (m_slot > 0) {
        Option1.at(m_slot)->setChecked(true);
        txtText->clear();
        for (int n = 1; n <= Textbaustein::Anzahl; ++n) {
            const bool voll = beschriften(n);
            if (n == m_slot)
                gefuellt = voll;
        }
    }
    if (gefuellt) {
        bausteinLesen();
    } else {
        // The body font of letters is offered for a new text only: a stored block keeps
        // the font it was saved in.
        schriftAusDatei();
        // The prompt is ordinary text in the box; eingabeBeginnt knows it by comparing and takes
        // it out.
        txtText->setPlainText(Aufforderung);
        txtText->setFocus();
        txtText->selectAll();
        Timer1->start();
    }
    txtText->setFocus();
}

// Without a readable file the box keeps its font. An empty name or a size that is not above 0
// leaves just that part unchanged.
void frmBausteine::schriftAusDatei()
{
    QString schrift, groesse;
    if (!FontText::lesen(m_datenPfad, &schrift, &groesse))
        return;
    QFont f = txtText->font();
    if (!schrift.isEmpty())
        f.setFamily(schrift);
    const double punkte = Zahl::fuehrend(groesse);
    if (punkte > 0)
        f.setPointSizeF(punkte);
    txtText->setFont(f);
}

void frmBausteine::slotWaehlen(int n)
{
    if (n < 1 || n > Textbaustein::Anzahl)
        return;
    Option1.at(n)->setChecked(true);
    // A text typed before any slot was chosen is the text the slot is chosen for: it
    // stays, to be saved there.
    const bool behalten = m_slot < 1 && m_geaendert;
    m_slot = n;
    if (behalten)
        return;
    // Cleared first because bausteinLesen leaves the box untouched when the slot has no readable
    // block; the text of the slot before would otherwise remain.
    txtText->clear();
    bausteinLesen();
}

// The window has no control for the colour, so it is remembered here for speichern to write back
// with the block.
void frmBausteine::anzeigen(const Textbaustein& b)
{
    m_farbe = b.farbe;
    Formteile::bausteinZeigen(*txtText, b, false);
}

// A slot whose file cannot be read as a block is answered with a request to enter a text; title
// and box then stay as they are.
void frmBausteine::bausteinLesen()
{
    if (m_slot < 1)
        return;
    Textbaustein b;
    if (Textbaustein::lesen(Textbaustein::pfad(m_datenPfad, m_slot), &b) == Textbaustein::Stand::Gelesen) {
        m_titel = b.titel;
        setWindowTitle(b.titel);
        anzeigen(b);
        return;
    }
    Dialoge::meldung(this, QStringLiteral("Bitte für den Textbaustein %1 einen Text eingeben!").arg(m_slot),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Keins, QStringLiteral("Textverarbeitung"));
    txtText->setFocus();
}

// Must run before the key reaches the box, so that the prompt is gone when the first character
// goes in. The timer stops as well: its next tick could select the typed text, and the following
// key would replace it.
void frmBausteine::eingabeBeginnt()
{
    Timer1->stop();
    if (txtText->toPlainText() == Aufforderung)
        txtText->clear();
}

bool frmBausteine::eventFilter(QObject* o, QEvent* e)
{
    if ((o == txtText || o == txtText->viewport())) {
        if (e->type() == QEvent::MouseButtonPress)
            eingabeBeginnt();
        else if (e->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(e)->text().isEmpty()) {
            // Every typed character, Backspace and Enter included, counts as a change.
            eingabeBeginnt();
            m_geaendert = true;
            Command1->setEnabled(true);
        }
    }
    // The event is only watched and goes on to the box, which then handles the key or click
    // itself.
    return QDialog::eventFilter(o, e);
}

// Returns true only once the file is written; closeEvent relies on this to keep the window open
// after a failed or abandoned save.
bool frmBausteine::speichern()
{
    // Without a chosen slot the block would have no file to go to.
    if (m_slot < 1) {
        Dialoge::meldung(this, QStringLiteral("Wählen Sie zuerst einen Textbaustein aus!"));
        return false;
    }
    const QString titel = Dialoge::eingabe(this, QStringLiteral("Geben Sie einen Namen für den Textbaustein ein!"),
                                           QStringLiteral(" Textbaustein anlegen"));
    // An abandoned or empty entry ends the saving. A block stored without a title would be taken
    // for an empty slot by beschriften.
    if (titel.isEmpty())
        return false;
    m_titel = titel;
    const QFont f = txtText->font();
    Textbaustein b;
    // The file's line breaks are CR LF, the box's are line feeds; bausteinZeigen turns them back
    // when the block is shown.
    b.text = txtText->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    b.schrift = f.family();
    // Sizes are stored whole, and in the default rounding mode halves go to the even number: 9.75
    // becomes 10, 10.5 becomes 10 and 11.5 becomes 12.
    b.groesse = std::nearbyint(f.pointSizeF());
    b.fett = f.bold();
    b.kursiv = f.italic();
    b.unterstrichen = f.underline();
    b.durchgestrichen = f.strikeOut();
    b.farbe = m_farbe;
    b.titel = titel;
    QString fehler;
    if (!b.schreiben(Textbaustein::pfad(m_datenPfad, m_slot), &fehler)) {
        // The text stays unsaved: the closing question still comes.
        Dialoge::meldung(
            this, QStringLiteral("Der Textbaustein %1 konnte nicht gespeichert werden.\r\n").arg(m_slot) + fehler,
            Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
        return false;
    }
    // Reset only after the file has been written, so a failed attempt still counts as unsaved.
    m_geaendert = false;
    Option1.at(m_slot)->setText(titel);
    txtText->setFocus();
    return true;
}

// Goes by the checked option, not by m_slot. The hidden option 0 is not looked at, so n stays 0
// while no slot is chosen, and nothing happens then or when the slot has no file.
void frmBausteine::loeschen()
{
    int n = 0;
    for (int i = 1; i <= Textbaustein::Anzahl && n == 0; ++i)
        if (Option1.at(i)->isChecked())
            n = i;
    const QString pfad = n > 0 ? Textbaustein::pfad(m_datenPfad, n) : QString();
    if (n == 0 || !QFile::exists(pfad))
        return;
    if (Dialoge::meldung(this, QStringLiteral("Soll der Textbaustein %1 gelöscht werden?").arg(Option1.at(n)->text()),
                         Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Kritisch,
                         QStringLiteral("Achtung!")) != Dialoge::Antwort::Ja)
        return;
    // When the file cannot be removed, caption and text stay, since the block still exists.
    if (!QFile::remove(pfad)) {
        Dialoge::meldung(this, QStringLiteral("Der Textbaustein %1 konnte nicht gelöscht werden.").arg(n),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
        return;
    }
    Option1.at(n)->setText(QStringLiteral("Textbaustein %1").arg(n));
    // m_slot is left alone, so a new text can be typed and saved in the same slot.
    txtText->clear();
}

void frmBausteine::schliessenKlick() { close(); }

void frmBausteine::closeEvent(QCloseEvent* e)
{
    // A Yes whose save did not happen (no slot, no title, the file refused) keeps the
    // window open with its text; only No leaves the text behind.
    if (m_geaendert &&
        Dialoge::meldung(this, QStringLiteral("Sie müssen Ihren Text noch speichern!\r Wollen Sie dies jetzt tun?"),
                         Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Keins,
                         QStringLiteral("Speichern?")) == Dialoge::Antwort::Ja &&
        !speichern()) {
        e->ignore();
        return;
    }
    Timer1->stop();
    // Set before the base class is called, because QDialog::closeEvent calls reject on a visible
    // dialog, and that call must get through to QDialog::reject.
    m_schliesst = true;
    QDialog::closeEvent(e);
}

// Escape arrives here first with m_schliesst unset and is sent through close, so it meets the same
// question about unsaved text as the other ways out. The second call, from within closeEvent, then
// really ends the dialog.
void frmBausteine::reject()
{
    if (m_schliesst)
        QDialog::reject();
    else
        close();
}

} // namespace scribolo
