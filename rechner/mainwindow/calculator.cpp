/*
 * Builds the calculator window and ties it to the engine m_werk and the tape m_streifen. Clicks
 * and keys both end in calls to the engine; afterwards fokusGleich reads the display back from it
 * and puts the focus on "=". Signals of the engine bring warnings, fill the clipboard and switch
 * the copy command, while the tape's signal refreshes the text control. Keys pass an event filter,
 * are interpreted by Tastatur::deuten and carried out by ausfuehren. Whether the tape shows is
 * held in the check mark of mnuNoList, and the value to paste in the label txtMem1.
 */
#include "mainwindow/calculator.h"

#include "mainwindow/frmhilfe.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "textsteuerung/druckvorschau.h"
#include "oberflaeche/formbau.h"
#include "textsteuerung/textsteuerung.h"
#include "grundwerte/twips.h"
#include "grundwerte/zahl.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>

namespace rechner {

namespace {
// Lengths in this file are twips, 1440 to the inch. At 15 twips a pixel, as on a screen of 96 dots
// per inch, the width of 6780 makes 452 pixels.
constexpr int BreiteMitListe = 6780;
constexpr int Hoehe = 3450;
constexpr int ListenBreite = 3255;
// The tape's column loses its own width and the gap before it.
constexpr int ListenSpalte = ListenBreite + 255;
} // namespace

Calculator::Calculator(QWidget* eltern) : QMainWindow(eltern)
{
    setObjectName(QStringLiteral("Calculator"));
    setWindowTitle(QStringLiteral("Rechner "));
    setWindowIcon(Symbole::symbol(QStringLiteral("rechner")));
    // A minimise button and no maximise button; without CustomizeWindowHint the platform
    // may add buttons of its own.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    auto* flaeche = new QWidget(this);
    flaeche->setObjectName(QStringLiteral("flaeche"));
    // A plain child widget does not paint its background by itself, so without this the colour set
    // below would not show.
    flaeche->setAutoFillBackground(true);
    QPalette pal = flaeche->palette();
    pal.setColor(QPalette::Window, QColor(212, 208, 200));
    flaeche->setPalette(pal);
    setCentralWidget(flaeche);

    // The order matters: groesseSetzen needs the finished menu bar for its height, and the
    // connections below need mnuCopy to exist.
    tastenBauen();
    rechteSpalteBauen();
    menueBauen();
    groesseSetzen(BreiteMitListe);

    connect(&m_werk, &Rechenwerk::warnung, this, [this](const QString& text) {
        Dialoge::meldung(this, text, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, Rechenwerk::Titel);
    });
    connect(&m_werk, &Rechenwerk::zwischenablage, this, &Calculator::ablegen);
    connect(&m_werk, &Rechenwerk::kopierenFreigabe, mnuCopy, &QAction::setEnabled);
    connect(&m_streifen, &Rechenstreifen::geaendert, this, &Calculator::streifenZeigen);

    // Every key passes the window first, whichever control has the focus.
    // (The menus keep theirs: a letter there chooses an entry.)
    installEventFilter(this);
    // Reaches just the controls that exist by now, so it has to follow the building steps. A
    // control added later needs the filter installed on its own.
    for (QWidget* w : centralWidget()->findChildren<QWidget*>())
        w->installEventFilter(this);
    Barrierefrei::namenSetzen(this);
    Formbau::erstesZeigen(
        this, [this] { aktivieren(); }, Formbau::Mitte::Bildschirm);
}

void Calculator::tastenBauen()
{
    QWidget* f = centralWidget();
    Readout = Formbau::neu<QLabel>(f, QStringLiteral("Readout"), {60, 180, 3060, 420}, m_werk.anzeige());
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Readout->setStyleSheet(QStringLiteral("QLabel { color: #000080; background: #E0E0E0; border: 1px solid #404040; "
                                          "font-family: Arial; font-size: 15.75pt; font-weight: bold; "
                                          "padding-right: 3px; }"));
    // Read by its value; no caption stands beside it, so its caption is its description.
    Readout->setAccessibleDescription(QStringLiteral("Anzeige"));
    // Made before the digit keys, because later siblings lie above earlier ones; made after them,
    // the frame would cover the keys and take their clicks.
    Shape3 = Formbau::neu<QFrame>(f, QStringLiteral("Shape3"), {60, 780, 1815, 2445});
    Shape3->setFrameShape(QFrame::Box);

    QFont schrift = font();
    schrift.setBold(true);
    schrift.setPointSizeF(10);
    auto knopf = [&](const QString& name, const QString& text, const Formbau::Platz& platz) {
        auto* k = Formbau::neu<QPushButton>(f, name, platz, text);
        k->setFont(schrift);
        k->setAutoDefault(false);
        return k;
    };
    const int spalte[] = {120, 720, 1320};
    for (int d = 0; d <= 9; ++d) {
        Formbau::Platz p{120, 2670, 1080, 480}; // the 0 is twice as wide
        if (d > 0) {
            // Row 0 is the lowest of the three, as on a number pad. For 5, (5 - 1) / 3 gives row 1
            // and (5 - 1) % 3 column 1, so the key stands at 720, 1470.
            const int reihe = (d - 1) / 3;
            p = {spalte[(d - 1) % 3], reihe == 0 ? 2070 : reihe == 1 ? 1470 : (d == 7 ? 885 : 870), 480, 480};
        }
        Number[d] = knopf(QStringLiteral("Number%1").arg(d), QString::number(d), p);
        // The digit is captured by value, as the loop variable is gone when the click comes.
        connect(Number[d], &QPushButton::clicked, this, [this, d] {
            m_werk.ziffer(d);
            fokusGleich();
        });
    }
    const struct {
        const char* text;
        Formbau::Platz platz;
    } operatoren[] = {{"/", {2640, 2070, 480, 480}},
                      {"+", {2040, 1470, 480, 480}},
                      {"x", {2040, 2070, 480, 480}},
                      {"-", {2640, 1470, 480, 480}},
                      {"=", {2040, 2670, 480, 480}}};
    // The order of the table is fixed by its users: fokusGleich and the accessible names below
    // reach the keys by index, with "=" at 4. The caption is also what the engine receives, so
    // changing a caption changes the command.
    for (int i = 0; i < 5; ++i) {
        const QString text = QString::fromLatin1(operatoren[i].text);
        Operator[i] = knopf(QStringLiteral("Operator%1").arg(i), text, operatoren[i].platz);
        connect(Operator[i], &QPushButton::clicked, this, [this, text] {
            m_werk.operatorTaste(text);
            fokusGleich();
        });
    }
    Decimal = knopf(QStringLiteral("Decimal"), QStringLiteral(","), {1320, 2670, 480, 480});
    Percent = knopf(QStringLiteral("Percent"), QStringLiteral("%"), {2640, 2670, 480, 480});
    Cancel = knopf(QStringLiteral("Cancel"), QStringLiteral("Clear"), {2040, 885, 1080, 480});
    // The captions are mostly bare signs, so a screen reader gets a word for each key instead.
    Decimal->setAccessibleName(QStringLiteral("Komma"));
    Percent->setAccessibleName(QStringLiteral("Prozent"));
    Operator[0]->setAccessibleName(QStringLiteral("Geteilt"));
    Operator[1]->setAccessibleName(QStringLiteral("Plus"));
    Operator[2]->setAccessibleName(QStringLiteral("Mal"));
    Operator[3]->setAccessibleName(QStringLiteral("Minus"));
    Operator[4]->setAccessibleName(QStringLiteral("Gleich"));
    Cancel->setAccessibleName(QStringLiteral("Alles löschen"));
    connect(Decimal, &QPushButton::clicked, this, [this] {
        m_werk.komma();
        fokusGleich();
    });
    connect(Percent, &QPushButton::clicked, this, [this] {
        m_werk.prozent();
        fokusGleich();
    });
    connect(Cancel, &QPushButton::clicked, this, [this] {
        m_werk.loeschen();
        fokusGleich();
    });
}

void Calculator::rechteSpalteBauen()
{
    QWidget* f = centralWidget();
    txtMem1 = Formbau::neu<QLabel>(f, QStringLiteral("txtMem1"), {3420, 180, 2535, 315});
    txtMem1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtMem1->setToolTip(QStringLiteral("Zwischenspeicher"));
    txtMem1->setAccessibleDescription(txtMem1->toolTip()); // read by its value, as the display
    txtMem1->setStyleSheet(
        QStringLiteral("QLabel { color: #808080; background: transparent; font-size: 9.75pt; font-weight: bold; }"));

    Image1 = new BildKnopf(QStringLiteral("schliessen"), QStringLiteral("Rechner beenden"), QString(), f);
    Formbau::einrichten(Image1, QStringLiteral("Image1"), {6180, 120, 480, 480});
    // Goes through close(), so closeEvent still leaves the value on the clipboard.
    connect(Image1, &QAbstractButton::clicked, this, &QWidget::close);

    TXTextControl2 = new TextSteuerung(f);
    Formbau::einrichten(TXTextControl2, QStringLiteral("TXTextControl2"), {3420, 720, ListenBreite, 2475});
    TXTextControl2->setAccessibleName(QStringLiteral("Rechenstreifen"));
    TXTextControl2->setViewMode(0);
    TXTextControl2->setReadOnly(true);
    // Only the tape's text matters; undo steps of it would pile up for nothing.
    TXTextControl2->teilDokument()->setUndoRedoEnabled(false);
    TXTextControl2->teilDokument()->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    // An A4 sheet with a narrow column at its left: the control shows the column without
    // a sideways scroll bar, and the print looks like a tape.
    TXTextControl2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TXTextControl2->setPageMarginL(567);
    TXTextControl2->setPageMarginT(567);
    TXTextControl2->setPageMarginB(567);
    // What remains after the left margin and a text column of 2400 twips. On a sheet 11906 twips
    // wide that is 11906 - 567 - 2400 = 8939. A change of the left margin has to be made here as
    // well.
    TXTextControl2->setPageMarginR(TXTextControl2->PageWidth() - 567 - 2400);
}

void Calculator::menueBauen()
{
    using E = Formbau::Eintrag;
    Formbau::menue(menuBar(), "mnuRechner", QStringLiteral("&Rechner"),
                   {
                       E("mnuPaste", QStringLiteral("Betrag aus Zwischenspeicher &einfügen"), [this] { einfuegen(); }),
                       Formbau::trenner(),
                       E("mnuPrint", QStringLiteral("Liste &drucken"), [this] { listeDrucken(); }),
                       E("mnuDel", QStringLiteral("&Liste löschen"),
                         [this] {
                             listeLeeren();
                             fokusGleich();
                         }),
                       // The menu has set the mark already when its command runs.
                       E(
                           "mnuNoList", QStringLiteral("Liste &ausblenden"), [this] { listeAnpassen(); }, E::Abhakbar),
                       Formbau::trenner(),
                       E("mnuEnd", QStringLiteral("&Beenden"), [this] { close(); }),
                   });
    // The copy command is not shown in the menu; the keys "c" and "k" run it. Kept out of
    // the menu, it can be enabled and disabled as the engine asks.
    mnuCopy = new QAction(QStringLiteral("In Zwischenspeicher &kopieren"), this);
    mnuCopy->setObjectName(QStringLiteral("mnuCopy"));
    mnuCopy->setEnabled(false);
    connect(mnuCopy, &QAction::triggered, this, &Calculator::kopieren);
    // The actions are fetched by the names given in the list above, so a name has to be changed in
    // both places.
    mnuPaste = Formbau::aktion(menuBar(), "mnuPaste");
    mnuPrint = Formbau::aktion(menuBar(), "mnuPrint");
    mnuDel = Formbau::aktion(menuBar(), "mnuDel");
    mnuNoList = Formbau::aktion(menuBar(), "mnuNoList");
    mnuEnd = Formbau::aktion(menuBar(), "mnuEnd");
    // Checked means that the tape is visible, in spite of the action's name. It matches the full
    // width the constructor sets.
    mnuNoList->setChecked(true);
    mnuHelp = menuBar()->addAction(QStringLiteral("&Hilfe"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    connect(mnuHelp, &QAction::triggered, this, &Calculator::hilfeZeigen);
}

void Calculator::groesseSetzen(int breiteTwips)
{
    // The menu bar's height is added to the window alone, so the form keeps its full height below
    // the menu. Both sizes are fixed, and the user cannot drag the window larger.
    centralWidget()->setFixedSize(Twips::px(breiteTwips), Twips::px(Hoehe));
    setFixedSize(Twips::px(breiteTwips), Twips::px(Hoehe) + menuBar()->sizeHint().height());
}

void Calculator::fokusGleich()
{
    Readout->setText(m_werk.anzeige());
    // Enter presses the focused key. Without this step it would press the digit clicked last once
    // more instead of calculating.
    Operator[4]->setFocus();
}

void Calculator::streifenZeigen()
{
    // The whole text is replaced at each change, so a cleared tape takes the same way as a new
    // entry; the cursor has to be moved afterwards for that reason.
    TXTextControl2->setText(m_streifen.text());
    // The end of the tape stays in view.
    TXTextControl2->moveCursor(QTextCursor::End);
    TXTextControl2->ensureCursorVisible();
}

// Touches the clipboard only. Label and paste entry are left to the caller, and kopieren sets
// both.
void Calculator::ablegen(const QString& wert)
{
    QClipboard* ablage = QGuiApplication::clipboard();
    ablage->clear();
    ablage->setText(wert);
}

void Calculator::aktivieren()
{
    // Three cases: a number fills the label and enables pasting; other text disables pasting but
    // leaves the old value in the label; a clipboard without text, such as a picture, changes
    // neither. The pointer may be null and is checked for that.
    const QMimeData* inhalt = QGuiApplication::clipboard()->mimeData();
    if (inhalt && inhalt->hasText()) {
        const std::optional<double> wert = Zahl::lesen(inhalt->text(), Zahl::Taschenrechner);
        const bool zahl = wert.has_value();
        if (zahl)
            txtMem1->setText(Rechenwerk::zahlText(*wert));
        mnuPaste->setEnabled(zahl);
    }
    fokusGleich();
}

void Calculator::kopieren()
{
    // Label and paste entry are set here directly, so the value can be pasted at once without
    // waiting for the clipboard to be read again.
    const QString wert = m_werk.anzeigeWert();
    ablegen(wert);
    txtMem1->setText(wert);
    mnuPaste->setEnabled(true);
    fokusGleich();
}

void Calculator::einfuegen()
{
    // A clipboard that held no number at the last activation leaves nothing to paste, even
    // when the label still shows an older value.
    if (!mnuPaste->isEnabled())
        return;
    // Takes the value from the label and not from the clipboard, so what is pasted is what the
    // user sees there.
    m_werk.einfuegen(txtMem1->text());
    fokusGleich();
}

void Calculator::listeLeeren() { m_streifen.leeren(); }

void Calculator::listeUmschalten()
{
    // Setting the mark by code does not trigger the action, so listeAnpassen has to be called
    // here; a click in the menu brings its own call.
    mnuNoList->setChecked(!mnuNoList->isChecked());
    listeAnpassen();
}

void Calculator::listeAnpassen()
{
    const bool sichtbar = mnuNoList->isChecked();
    // The text names what the next click does, not the present state.
    mnuNoList->setText(sichtbar ? QStringLiteral("Liste &ausblenden") : QStringLiteral("Liste &einblenden"));
    // Without the tape the width is 6780 - 3510 = 3270 twips. The keys end at 3120 and stay in
    // view, while everything from 3420 on, the label and the closing picture included, falls
    // outside the window. Nothing is hidden or deleted, so widening brings it all back.
    groesseSetzen(sichtbar ? BreiteMitListe : BreiteMitListe - ListenSpalte);
    fokusGleich();
}

void Calculator::listeDrucken()
{
    frmPrintPreview vorschau(this);
    vorschau.ShowPreview(*TXTextControl2);
    aktivieren();
}

void Calculator::hilfeZeigen()
{
    frmHilfe hilfe(this);
    hilfe.exec();
    // The clipboard may have changed while the help was open, so it is read again; this also puts
    // the focus back on "=".
    aktivieren();
}

void Calculator::ausfuehren(const Tastatur::Deutung& d)
{
    using A = Tastatur::Aktion;
    // Cases that break share the refresh at the end. Those that return either reach fokusGleich by
    // their own methods or have nothing to refresh, as with closing or with a paste while the
    // entry is disabled.
    switch (d.aktion) {
    case A::Keine: return;
    case A::Ziffer: m_werk.ziffer(d.ziffer); break;
    case A::Komma: m_werk.komma(); break;
    case A::Operator: m_werk.operatorTaste(d.operatorTaste); break;
    case A::Prozent: m_werk.prozent(); break;
    case A::Loeschen: m_werk.loeschen(); break;
    case A::EingabeLoeschen: m_werk.EingabeLoeschen(); break;
    case A::ListeLeeren: listeLeeren(); break;
    case A::ListeUmschalten: listeUmschalten(); return;
    case A::Schliessen: close(); return;
    case A::Kopieren: kopieren(); return;
    case A::Einfuegen: einfuegen(); return;
    case A::Drucken: listeDrucken(); return;
    }
    fokusGleich();
}

bool Calculator::eventFilter(QObject* o, QEvent* e)
{
    // Only key presses are handled here; returning true keeps a key from the control it was meant
    // for.
    if (e->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(o, e);
    auto* taste = static_cast<QKeyEvent*>(e);
    // May be null when nothing has the focus. The cast and both searches below then find nothing,
    // and the key is interpreted as Anderes.
    QWidget* fokus = focusWidget();
    // Enter presses the focused key, normally "=".
    if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
        // With the focus elsewhere, as on the tape, Enter is not caught here and goes on to deuten
        // like other keys.
        if (auto* knopf = qobject_cast<QAbstractButton*>(fokus)) {
            knopf->click();
            return true;
        }
    }
    auto art = Tastatur::Fokus::Anderes;
    if (std::find(Operator.begin(), Operator.end(), fokus) != Operator.end())
        art = Tastatur::Fokus::OperatorKnopf;
    else if (std::find(Number.begin(), Number.end(), fokus) != Number.end())
        art = Tastatur::Fokus::ZiffernKnopf;
    // The kind of focus is passed along so that deuten can tell the keys of the two arrays apart
    // from other controls. "=" counts as an operator, while comma, percent and Clear fall under
    // Anderes.
    const Tastatur::Deutung d = Tastatur::deuten(taste->key(), taste->text(), art);
    // A key without a meaning here goes on to its control if it carries no text, as the arrow keys
    // do; on the tape, one with text ends below.
    if (d.aktion != Tastatur::Aktion::Keine) {
        ausfuehren(d);
        return true;
    }
    // The tape is read only: nothing typed reaches its text.
    return o == TXTextControl2 && !taste->text().isEmpty();
}

// Menu, key, closing picture and title bar all arrive here, so the value is stored whichever way
// the window is closed.
void Calculator::closeEvent(QCloseEvent* e)
{
    // The last value stays for other programs.
    ablegen(m_werk.anzeigeWert());
    QMainWindow::closeEvent(e);
}

} // namespace rechner
