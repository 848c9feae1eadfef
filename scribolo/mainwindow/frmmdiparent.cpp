/*
 * Runs the word processor's main window: it holds the document windows in an MDI area and routes
 * menu, toolbar and drop commands to the active one. A change of active window reaches
 * fensterAktiviert, which rebinds the format and status bars, swaps the menus and refreshes the
 * toolbar. After the first paint Form_Activate chooses the opening document or form. Other windows
 * open by name through m_fenster, and printing shares one QPrinter that the frame owns.
 */
#include "mainwindow/frmmdiparent.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "dokument/global.h"
#include "dokument/speicherorte.h"
#include "dokument/startlogik.h"
#include "drucken/druckziel.h"
#include "oberflaeche/formbau.h"
#include "labels/anmeldung.h"
#include "letters/anmeldung.h"
#include "serial/anmeldung.h"
#include "grundwerte/plattform.h"
#include "mainwindow/anmeldung.h"
#include "mainwindow/dateien.h"
#include "mainwindow/frmmdichild.h"
#include "mainwindow/leisten.h"
#include "textformate/textformate.h"
#include "textsteuerung/textsteuerung.h"
#include "grundwerte/twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace scribolo {

using namespace Global;

namespace {
// The document keys that need an open document.
const char* const DokumentTasten[] = {"Save", "Cut", "Copy", "Paste", "Print", "PrintPreview", "Find", "Undo", "Redo"};
} // namespace

// The order matters at the end: the toolbar and both bars must exist, and the other windows must
// be registered in m_fenster, before UpdateToolbar looks up the keys and asks which windows are
// available.
frmMDIParent::frmMDIParent(const Briefablage& ablage, const QStringList& argumente, QWidget* eltern)
    : QMainWindow(eltern), m_ablage(ablage), m_argumente(argumente)
{
    setObjectName(QStringLiteral("frmMDIParent"));
    setWindowTitle(QStringLiteral(" Textverarbeitung"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    resize(Twips::px(9390), Twips::px(5670));
    mdi = new QMdiArea(this);
    mdi->setObjectName(QStringLiteral("mdi"));
    mdi->setBackground(QColor(0xc0, 0xc0, 0xc0));
    setCentralWidget(mdi);
    connect(mdi, &QMdiArea::subWindowActivated, this, &frmMDIParent::fensterAktiviert);

    toolbarBauen();
    TXButtonBar1 = new Formatleiste(this);
    addToolBarBreak();
    addToolBar(TXButtonBar1);
    TXStatusBar1 = new Statusleiste(this);
    setStatusBar(TXStatusBar1);

    QMenu* datei =
        Formbau::menue(menuBar(), "mnuFile", QStringLiteral("&Datei"),
                       {{"mnuFile_New", QStringLiteral("&Neu"), [this] { NewDocument(); }},
                        {"mnuFile_Open", QStringLiteral("&Öffnen..."), [this] { Dateien::FileOpen(*this); }}});
    // The action is kept because menueZeigen empties the menu bar on each change of document and
    // puts this menu back when no document is left.
    m_eigeneMenues << datei->menuAction();
    DokumentDialogeAnmelden(m_fenster, *this);
    BriefeAnmelden(m_fenster, m_ablage, *this);
    SerienbriefeAnmelden(m_fenster, m_ablage, *this);
    EtikettenAnmelden(m_fenster, m_ablage, *this);
    UpdateToolbar();
    Barrierefrei::namenSetzen(this);
}

frmMDIParent::~frmMDIParent()
{
    // The windows opened over the frame go first, while the frame can still answer what
    // they tell it on their way out.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isWindow())
            delete w;
    // QWidget's destructor still hides the document windows, and the area then reports a
    // change of the active one: this window is no frame any more by then.
    disconnect(mdi, nullptr, this, nullptr);
    // The default printer points into m_drucker, which dies with the frame, so the shared pointer
    // is cleared first.
    TextSteuerung::setzeStandardDrucker(nullptr);
}

// The printer is made on first use and then kept, so settings chosen for one print are still on it
// at the next. The text controls get the same object as their default; it must not be replaced
// while they hold that pointer.
QPrinter& frmMDIParent::drucker()
{
    if (!m_drucker) {
        m_drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
        TextSteuerung::setzeStandardDrucker(m_drucker.get());
    }
    return *m_drucker;
}

// The first activation waits until the frame is on the screen: the letter form it opens
// takes a moment to build, and the frame's own first picture must not wait for it.
bool frmMDIParent::event(QEvent* e)
{
    const bool erledigt = QMainWindow::event(e);
    // The flag is set before the timer starts, so later paints schedule nothing. A zero timer
    // fires once control is back in the event loop, after this paint has been handled.
    if (e->type() == QEvent::Paint && !m_gezeichnet) {
        m_gezeichnet = true;
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
    return erledigt;
}

// Builds the keys from one table. The name in it becomes the action's object name, by which
// UpdateToolbar finds the key and Toolbar1_ButtonClick picks the command; a new key therefore
// needs an entry here and a branch there, with the same spelling.
void frmMDIParent::toolbarBauen()
{
    Toolbar1 = new QToolBar(QStringLiteral("Symbolleiste"), this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    addToolBar(Toolbar1);
    struct Taste {
        const char* name;
        QString tipp;
        QIcon bild;
        bool trennerDavor;
    };
    const QList<Taste> tasten = {
        {"New", QStringLiteral("Neu"), Symbole::stil(QStyle::SP_FileIcon), false},
        {"Open", QStringLiteral("Öffnen"), Symbole::stil(QStyle::SP_DialogOpenButton), false},
        {"Save", QStringLiteral("Speichern"), Symbole::stil(QStyle::SP_DialogSaveButton), false},
        {"Print", QStringLiteral("Drucken"), Symbole::symbol(QStringLiteral("drucken")), true},
        {"PrintPreview", QStringLiteral("Druckvorschau"), Symbole::stil(QStyle::SP_FileDialogContentsView), false},
        {"Cut", QStringLiteral("Ausschneiden"), QIcon(), true},
        {"Copy", QStringLiteral("Kopieren"), QIcon(), false},
        {"Paste", QStringLiteral("Einfügen"), QIcon(), false},
        {"Undo", QStringLiteral("Rückgängig"), Symbole::stil(QStyle::SP_ArrowBack), true},
        {"Redo", QStringLiteral("Wiederholen"), Symbole::stil(QStyle::SP_ArrowForward), false},
        {"Find", QStringLiteral("Suchen"), Symbole::stil(QStyle::SP_FileDialogDetailedView), true},
        {"HeaderProperties", QStringLiteral("Einstellungen Kopf und Fußzeile"), QIcon(), true},
        {"SwitchBetweenHeaderAndFooter", QStringLiteral("Umschalten zwischen Kopf und Fußzeile"), QIcon(), false},
        {"GoToFirstPage", QStringLiteral("Kopf oder Fußzeile erste Seite"), QIcon(), false},
        {"GoToDefault", QStringLiteral("Aktuelle Kopf oder Fußzeile"), QIcon(), false},
        {"Schriften", QStringLiteral("Schrift auswählen"), QIcon(), true},
        {"Posmaro", QStringLiteral("Posmaro öffnen"), Symbole::symbol(QStringLiteral("brief")), true},
        {"Serienbrief", QStringLiteral("Serienposmaro"), QIcon(), false},
        {"Etiketten", QStringLiteral("Etiketten drucken"), QIcon(), false},
        {"Querformat", QStringLiteral("Querformat"), QIcon(), true},
        {"Hochformat", QStringLiteral("Hochformat"), QIcon(), false},
        {"Tabelle", QStringLiteral("Tabelle einfügen"), QIcon(), true},
        {"Rechner", QStringLiteral("Taschenrechner benutzen"), Symbole::symbol(QStringLiteral("rechner")), false},
        {"Ende", QStringLiteral("Textverarbeitung schließen"), Symbole::symbol(QStringLiteral("schliessen")), true},
    };
    // Keys without a picture show a short word.
    const QHash<QString, QString> worte = {{"Cut", "Aussch."},
                                           {"Copy", "Kopie"},
                                           {"Paste", "Einf."},
                                           {"HeaderProperties", "Kopf/Fuß"},
                                           {"SwitchBetweenHeaderAndFooter", "K↔F"},
                                           {"GoToFirstPage", "1. Seite"},
                                           {"GoToDefault", "Standard"},
                                           {"Schriften", "Schrift"},
                                           {"Serienbrief", "Serie"},
                                           {"Etiketten", "Etikett"},
                                           {"Querformat", "Quer"},
                                           {"Hochformat", "Hoch"},
                                           {"Tabelle", "Tabelle"}};
    for (const Taste& t : tasten) {
        if (t.trennerDavor)
            Toolbar1->addSeparator();
        const QString name = QLatin1String(t.name);
        // A key with a picture takes the full tip as its text. One without takes its short word,
        // so "Cut" shows "Aussch."; a name missing from that table falls back to the tip.
        QAction* a = Toolbar1->addAction(t.bild, t.bild.isNull() ? worte.value(name, t.tipp) : t.tipp);
        a->setObjectName(name);
        a->setToolTip(t.tipp);
        // The name is captured by value, since the table and the loop variable are gone when the
        // key is pressed.
        connect(a, &QAction::triggered, this, [this, name] { Toolbar1_ButtonClick(name); });
    }
}

// The window remembered by fensterAktiviert comes first, as long as its MDI window is visible.
// Otherwise the area's current window is taken, which can still be hidden, and null comes back if
// there is none; callers must test for it.
frmMDIChild* frmMDIParent::ActiveForm() const
{
    if (m_aktiv && m_aktiv->parentWidget() && m_aktiv->parentWidget()->isVisible())
        return m_aktiv;
    if (QMdiSubWindow* sub = mdi->currentSubWindow())
        if (auto* f = qobject_cast<frmMDIChild*>(sub->widget()))
            return f;
    return nullptr;
}

// Lists the document windows in the order they were created, the area's default order, with hidden
// and minimised ones included.
QList<frmMDIChild*> frmMDIParent::dokumente() const
{
    QList<frmMDIChild*> liste;
    for (QMdiSubWindow* sub : mdi->subWindowList())
        if (auto* f = qobject_cast<frmMDIChild*>(sub->widget()))
            liste << f;
    return liste;
}

// Makes a document window and wires it to the frame, but leaves it hidden. A caller can fill it
// first and must then call zeigen, which shows it and makes it the active one.
frmMDIChild* frmMDIParent::neuesFenster()
{
    auto* f = new frmMDIChild(*this);
    QMdiSubWindow* sub = mdi->addSubWindow(f);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->hide();
    connect(f, &frmMDIChild::zustandGeaendert, this, [this, f] {
        // A background document may change its caption or state without touching the toolbar,
        // which reflects the active one alone.
        if (f == m_aktiv)
            UpdateToolbar();
    });
    // The signal comes while the MDI window is still being torn down. The queued call runs
    // afterwards, when ActiveForm no longer meets a half-destroyed window, and then detaches both
    // bars if no document is left.
    connect(sub, &QObject::destroyed, this, [this] {
        // The last window gone: the frame's own menu and disabled document keys.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!ActiveForm()) {
                    TXButtonBar1->verbinden(nullptr);
                    TXStatusBar1->verbinden(nullptr);
                }
                menueZeigen();
                UpdateToolbar();
            },
            Qt::QueuedConnection);
    });
    return f;
}

void frmMDIParent::zeigen(frmMDIChild* fenster)
{
    // Shown before it is activated, because ActiveForm passes over a remembered window that isn't
    // visible, and the menus and toolbar built during activation depend on its answer.
    fenster->parentWidget()->showMaximized();
    aktivieren(fenster);
}

void frmMDIParent::aktivieren(frmMDIChild* fenster)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(fenster->parentWidget()))
        mdi->setActiveSubWindow(sub);
    // The area sends no signal if it already counts this window as active. The direct call then
    // does the switch; if the signal did arrive, m_aktiv already matches and nothing runs twice.
    if (m_aktiv != fenster)
        fensterAktiviert(qobject_cast<QMdiSubWindow*>(fenster->parentWidget()));
}

void frmMDIParent::fensterAktiviert(QMdiSubWindow* sub)
{
    // Null when the frame itself loses the focus: the active document stays.
    if (!sub)
        return;
    auto* f = qobject_cast<frmMDIChild*>(sub->widget());
    // An activation of the document already in use changes nothing, which spares rebuilding the
    // menus each time the frame regains the focus.
    if (!f || f == m_aktiv)
        return;
    // Set first, since menueZeigen and UpdateToolbar both ask ActiveForm for the document.
    m_aktiv = f;
    TXButtonBar1->verbinden(f->TXTextControl1);
    TXStatusBar1->verbinden(f->TXTextControl1);
    menueZeigen();
    UpdateToolbar();
}

void frmMDIParent::menueZeigen()
{
    // The active document's menus are the program's; without one the frame's own.
    menuBar()->clear();
    frmMDIChild* f = ActiveForm();
    if (!f) {
        for (QAction* a : m_eigeneMenues)
            menuBar()->addAction(a);
        return;
    }
    // Clearing the bar took out the actions but didn't destroy the menus, so the same menus can be
    // added again whenever this document returns.
    for (QMenu* m : f->menues())
        menuBar()->addMenu(m);
}

// Works in two steps: the document keys are switched on or off by whether a visible document
// exists, then the editing keys are narrowed to what the control can do now. Save, Print,
// PrintPreview and Find keep the result of the first step. Keys not named here stay enabled, and
// Toolbar1_ButtonClick ignores them where they need a document.
void frmMDIParent::UpdateToolbar()
{
    frmMDIChild* f = ActiveForm();
    // The visibility is tested again because ActiveForm's fallback can return a window that is
    // still hidden.
    TextSteuerung* tx = f && f->parentWidget() && f->parentWidget()->isVisible() ? f->TXTextControl1 : nullptr;
    const auto setzen = [this](const char* name, bool an) {
        // A name without a key in the toolbar is passed over silently, so a misspelt one shows
        // only as a key that never changes.
        if (QAction* a = Toolbar1->findChild<QAction*>(QLatin1String(name)))
            a->setEnabled(an);
    };
    for (const char* name : DokumentTasten)
        setzen(name, tx != nullptr);
    // Keys of the letters' windows stay disabled until those windows are registered.
    setzen("Posmaro", m_fenster.angemeldet(QStringLiteral("frmBrief")));
    setzen("Serienbrief", m_fenster.angemeldet(QStringLiteral("frmSerienPosmaro")));
    setzen("Etiketten", m_fenster.angemeldet(QStringLiteral("AdressenAuswaehlen")));
    if (!tx)
        return;
    // Cut follows CanCopy as well; both need the same thing, something selected to take.
    setzen("Cut", tx->CanCopy());
    setzen("Copy", tx->CanCopy());
    setzen("Paste", tx->CanPaste());
    setzen("Undo", tx->CanUndo());
    setzen("Redo", tx->CanRedo());
}

frmMDIChild* frmMDIParent::NewDocument()
{
    frmMDIChild* f = neuesFenster();
    f->setzeOhneDatei(QStringLiteral("Unbenannt"));
    zeigen(f);
    UpdateToolbar();
    return f;
}

// The four clipboard commands differ only in the code given to Clip: 1 cuts, 2 copies, 3 pastes, 4
// deletes. Without an active document they do nothing.
void frmMDIParent::EditCut()
{
    if (TextSteuerung* tx = aktivesDokument())
        tx->Clip(1);
}

void frmMDIParent::EditCopy()
{
    if (TextSteuerung* tx = aktivesDokument())
        tx->Clip(2);
}

void frmMDIParent::EditPaste()
{
    if (TextSteuerung* tx = aktivesDokument())
        tx->Clip(3);
}

void frmMDIParent::EditDelete()
{
    if (TextSteuerung* tx = aktivesDokument())
        tx->Clip(4);
}

void frmMDIParent::EditFind(int modus)
{
    if (TextSteuerung* tx = aktivesDokument())
        tx->suche().FindReplace(modus);
}

void frmMDIParent::EditSelectAll()
{
    TextSteuerung* tx = aktivesDokument();
    if (!tx)
        return;
    // The pointer in use is remembered and put back at the end, so the one shown during the
    // selection doesn't stay.
    const int zeiger = tx->MousePointer();
    tx->setMousePointer(11);
    // The start goes first because the length is counted from it; -1 then stands for everything up
    // to the end.
    tx->setSelStart(0);
    tx->setSelLength(-1);
    tx->setMousePointer(zeiger);
}

// With art 1 the text colour is read and set, with any other value the colour behind the text.
void frmMDIParent::FormatColor(int art)
{
    TextSteuerung* tx = aktivesDokument();
    if (!tx)
        return;
    const int jetzt = art == 1 ? tx->schrift().ForeColor() : tx->schrift().TextBkColor();
    const int farbe = FarbAuswahl::FarbeWaehlen(ActiveForm(), false);
    // A result of -1 means no colour to apply. Choosing the colour that is already set also ends
    // here, so the document isn't marked as changed for nothing.
    if (farbe == -1 || (jetzt != -1 && jetzt == farbe))
        return;
    if (art == 1)
        tx->schrift().setForeColor(farbe);
    else
        tx->schrift().setTextBkColor(farbe);
}

void frmMDIParent::ToggleToolbar() { Toolbar1->setVisible(!Toolbar1->isVisible()); }

void frmMDIParent::ToggleFormatBar() { TXButtonBar1->setVisible(!TXButtonBar1->isVisible()); }

void frmMDIParent::ToggleStatusBar() { TXStatusBar1->setVisible(!TXStatusBar1->isVisible()); }

void frmMDIParent::StartCalculator() { Plattform::programmImOrdnerStarten(gProgPfad, QStringLiteral("Rechner")); }

// Decides once per run what the user sees first. An existing file from the command line wins;
// otherwise the handover value "noBrief" gives an empty document, and anything else opens the
// letter form.
void frmMDIParent::Form_Activate()
{
    if (m_aktiviert)
        return;
    m_aktiviert = true;
    // The printer of the run, made now that the frame shows, serves every print from here.
    drucker();
    // What saves killed in an earlier run left beside their files goes now.
    Speicherorte::aufraeumen(gDatenPfad);
    if (!m_argumente.isEmpty()) {
        gBefehlszeile = Startlogik::befehlszeile(m_argumente);
        // A path that doesn't exist isn't reported here; the start goes on below as if no file had
        // been given.
        if (!gBefehlszeile.isEmpty() && Plattform::FileExists(gBefehlszeile)) {
            // The empty document is there before the file is opened, and the return keeps the
            // letter form from opening over it.
            NewDocument();
            Dateien::FileOpen(*this, gBefehlszeile);
            return;
        }
    }
    if (Startlogik::uebergabeLesen() == QLatin1String("noBrief"))
        NewDocument();
    else
        mnuBrief_Click();
}

void frmMDIParent::mnuBrief_Click()
{
    // Without the letter form (not registered) the command gives an empty document.
    if (!m_fenster.zeigen(QStringLiteral("frmBrief")))
        NewDocument();
}

void frmMDIParent::mnuEtiketten_Click() { m_fenster.zeigen(QStringLiteral("AdressenAuswaehlen")); }

TextSteuerung* frmMDIParent::aktivesDokument()
{
    frmMDIChild* f = ActiveForm();
    return f ? f->TXTextControl1 : nullptr;
}

TextSteuerung* frmMDIParent::neuesDokument()
{
    frmMDIChild* f = NewDocument();
    return f ? f->TXTextControl1 : nullptr;
}

// Loads the file in the program's own format under the given title. Null comes back when
// LoadDocument yields no window, so callers must test the result.
TextSteuerung* frmMDIParent::vorlageOeffnen(const QString& pfad, const QString& titel)
{
    frmMDIChild* f = Dateien::LoadDocument(*this, pfad, Textformate::Eigenes, titel);
    return f ? f->TXTextControl1 : nullptr;
}

// Finds the window by the address of its control. A control that belongs to no document window,
// such as one in a dialog, leaves the active window unchanged.
void frmMDIParent::aktivieren(TextSteuerung& tx)
{
    for (frmMDIChild* f : dokumente())
        if (f->TXTextControl1 == &tx)
            aktivieren(f);
}

// Lets a caller make many changes without a toolbar refresh for each cursor move; ending the pause
// makes up for them with one refresh. This is a flag and not a counter, so with nested pauses the
// first call with false ends them all.
void frmMDIParent::aktualisierungAussetzen(bool aus)
{
    m_ohneAktualisierung = aus;
    if (!aus)
        UpdateToolbar();
}

// Prepares the shared printer for one print command and returns the copies with the printer. An
// empty result means that nothing may be printed, because the printer is busy or the user
// cancelled.
std::optional<Druckangaben> frmMDIParent::druckEinrichten()
{
    frmMDIChild* f = ActiveForm();
    // The page count only sets the dialog's upper limit; without a document it is 1.
    const int seiten = f ? f->TXTextControl1->CurrentPages() : 1;
    QPrinter& p = drucker();
    // A printed serial-letter run keeps its job open on the printer until its last letter.
    if (p.paintingActive()) {
        Dialoge::meldung(this,
                         QStringLiteral("Der Drucker druckt noch einen anderen Auftrag. Versuchen Sie es danach noch "
                                        "einmal."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
        return std::nullopt;
    }
    // The printer lives as long as the frame and would otherwise offer the number of copies from
    // the last print.
    p.setCopyCount(1);
    bool ok;
    // When a hook is set it takes the place of the dialog: it gets the printer to adjust, and its
    // result counts as OK or Cancel.
    if (druckDialogHook) {
        ok = druckDialogHook(p);
    } else {
        Druckdialog dlg(&p, this);
        dlg.setWindowTitle(QStringLiteral("Drucken"));
        // Page range, selection and current page are switched off, so the dialog offers whole
        // documents.
        dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
        dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        dlg.setMinMax(1, qMax(1, seiten));
        ok = dlg.exec() == QDialog::Accepted;
    }
    if (!ok)
        return std::nullopt;
    // The default is set again before each print, so the text controls use this printer even if
    // another was set in between.
    TextSteuerung::setzeStandardDrucker(m_drucker.get());
    return Druckangaben{m_drucker->copyCount(), m_drucker.get()};
}

void frmMDIParent::drucken(TextSteuerung& tx)
{
    if (const std::optional<Druckangaben> angaben = druckEinrichten()) {
        int kopien = angaben->kopien;
        Dateien::PrintDocument(*this, tx, kopien);
    }
}

// Counts nothing, whatever the name says: it asks once for the print settings and prints every
// document window with them, in creation order. Cancel in the dialog prints none.
void frmMDIParent::GetMDIChildCount()
{
    const std::optional<Druckangaben> angaben = druckEinrichten();
    if (!angaben)
        return;
    for (frmMDIChild* f : dokumente()) {
        // A fresh variable for each document, so each starts with the number of copies chosen in
        // the dialog.
        int kopien = angaben->kopien;
        Dateien::PrintDocument(*this, *f->TXTextControl1, kopien);
    }
}

// The codes are 0 to cascade, 1 to stack, 2 to set side by side and 3 to line up the minimised
// windows; other values do nothing.
void frmMDIParent::Arrange(int art)
{
    switch (art) {
    case 0: mdi->cascadeSubWindows(); break;
    case 1:
    case 2: {
        // One above the other, or side by side, in the order of the window list.
        const QList<QMdiSubWindow*> liste = mdi->subWindowList();
        // Minimised and hidden windows get no share of the space. The empty check that follows
        // also protects the divisions below from a zero count.
        QList<QMdiSubWindow*> offen;
        for (QMdiSubWindow* s : liste)
            if (!s->isMinimized() && s->isVisible())
                offen << s;
        if (offen.isEmpty())
            break;
        const QRect r = mdi->viewport()->rect();
        for (int i = 0; i < offen.size(); ++i) {
            // A maximised window must be back to normal before it can take a part of the area.
            offen[i]->showNormal();
            if (art == 1) {
                // In an area 700 high, three windows get 700 / 3 = 233 each and start at 0, 233
                // and 466; the one pixel left over stays free at the bottom.
                const int h = r.height() / int(offen.size());
                offen[i]->setGeometry(0, i * h, r.width(), h);
            } else {
                const int b = r.width() / int(offen.size());
                offen[i]->setGeometry(i * b, 0, b, r.height());
            }
        }
        break;
    }
    case 3: {
        // The minimised windows in a row along the bottom.
        int x = 0;
        for (QMdiSubWindow* s : mdi->subWindowList())
            if (s->isMinimized()) {
                // Each window sits on the bottom edge, and the next starts where it ends. The row
                // doesn't wrap, so many windows can run past the right edge.
                s->move(x, mdi->viewport()->height() - s->height());
                x += s->width();
            }
        break;
    }
    default: break;
    }
}

// Dispatches by the key's object name. The order of the branches matters: keys that work without a
// document come before the test of tx, and each branch after it can use f and tx without testing
// them.
void frmMDIParent::Toolbar1_ButtonClick(const QString& taste)
{
    frmMDIChild* f = ActiveForm();
    TextSteuerung* tx = f ? f->TXTextControl1 : nullptr;
    if (taste == QLatin1String("New"))
        NewDocument();
    else if (taste == QLatin1String("Open"))
        Dateien::FileOpen(*this);
    else if (taste == QLatin1String("Posmaro"))
        mnuBrief_Click();
    else if (taste == QLatin1String("Serienbrief"))
        m_fenster.zeigen(QStringLiteral("frmSerienPosmaro"));
    else if (taste == QLatin1String("Etiketten"))
        mnuEtiketten_Click();
    else if (taste == QLatin1String("Rechner"))
        StartCalculator();
    else if (taste == QLatin1String("Ende"))
        close();
    else if (!tx)
        return; // the other keys work on a document
    else if (taste == QLatin1String("Save"))
        Dateien::FileSave(*this);
    else if (taste == QLatin1String("Print"))
        drucken(*tx);
    else if (taste == QLatin1String("PrintPreview"))
        m_fenster.zeigen(QStringLiteral("frmPrintPreview"));
    else if (taste == QLatin1String("Cut"))
        EditCut();
    else if (taste == QLatin1String("Copy"))
        EditCopy();
    else if (taste == QLatin1String("Paste"))
        EditPaste();
    else if (taste == QLatin1String("Undo"))
        tx->Undo();
    else if (taste == QLatin1String("Redo"))
        tx->Redo();
    else if (taste == QLatin1String("Find"))
        tx->suche().FindReplace(1);
    else if (taste == QLatin1String("HeaderProperties"))
        m_fenster.zeigen(QStringLiteral("frmHeaderProperties"));
    else if (taste == QLatin1String("SwitchBetweenHeaderAndFooter")) {
        // Pairs 1 with 4 and 2 with 8, so a switch from 2 goes to 8 and back, staying with the
        // first page. A value outside the table stays as it is: 0, the main text, remains 0 and
        // sends 16 to the control.
        static const QHash<int, int> gegenueber = {{1, 4}, {4, 1}, {2, 8}, {8, 2}};
        f->HeaderFooterActive = gegenueber.value(f->HeaderFooterActive, f->HeaderFooterActive);
        tx->HeaderFooterActivate(f->HeaderFooterActive == 0 ? 16 : f->HeaderFooterActive);
    } else if (taste == QLatin1String("GoToFirstPage")) {
        // Goes from 4 to 8 or from 1 to 2; in the main text, or if already on the first page's
        // part, nothing happens. HeaderFooterActive isn't written here, as the document window
        // takes it from the kopfFussAktiviert signal.
        if (f->HeaderFooterActive == 4)
            tx->HeaderFooterActivate(8);
        else if (f->HeaderFooterActive == 1)
            tx->HeaderFooterActivate(2);
    } else if (taste == QLatin1String("GoToDefault")) {
        // The way back, from 8 to 4 and from 2 to 1.
        if (f->HeaderFooterActive == 8)
            tx->HeaderFooterActivate(4);
        else if (f->HeaderFooterActive == 2)
            tx->HeaderFooterActivate(1);
    } else if (taste == QLatin1String("Schriften"))
        m_fenster.zeigen(QStringLiteral("frmFonts"));
    else if (taste == QLatin1String("Querformat") || taste == QLatin1String("Hochformat")) {
        // Each key gives its orientation whatever the page is now.
        const int b = tx->PageWidth();
        // Both sizes are read before either is set, since the swap needs the old width after the
        // new one is in place.
        const int h = tx->PageHeight();
        const bool quer = taste == QLatin1String("Querformat");
        // Querformat turns 11906 by 16837 into 16837 by 11906; pressed again it finds the width
        // larger and leaves the page alone. A square page never changes.
        if ((quer && b < h) || (!quer && b > h)) {
            tx->setPageWidth(h);
            tx->setPageHeight(b);
        }
    } else if (taste == QLatin1String("Tabelle"))
        m_fenster.zeigen(QStringLiteral("frmTableDlg"));
}

void frmMDIParent::closeEvent(QCloseEvent* e)
{
    // Every changed document is asked about before any closes; a Cancel keeps them all.
    const QList<frmMDIChild*> liste = dokumente();
    // Documents saved during this round stay saved even if a later one is answered with Cancel.
    for (frmMDIChild* f : liste) {
        if (!f->speicherFrage()) {
            e->ignore();
            return;
        }
    }
    // A document answered with No still has its DirtyFlag, so closing it would ask a second time
    // without this step. It runs only after every answer is in, or a Cancel would leave windows
    // that no longer ask.
    for (frmMDIChild* f : liste)
        f->schliessenOhneFrage();
    mdi->closeAllSubWindows();
    e->accept();
}

void frmMDIParent::dragEnterEvent(QDragEnterEvent* e)
{
    // Any address is let in at this point; dropEvent sorts out those that aren't local files.
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void frmMDIParent::dropEvent(QDropEvent* e)
{
    // Only the first file of a drop opens.
    for (const QUrl& url : e->mimeData()->urls()) {
        // Web addresses are skipped, so in a mixed drop the first local file is the one that
        // opens. If there is none, the drop isn't accepted here.
        if (!url.isLocalFile())
            continue;
        e->acceptProposedAction();
        Dateien::FileOpen(*this, url.toLocalFile());
        return;
    }
}

} // namespace scribolo
