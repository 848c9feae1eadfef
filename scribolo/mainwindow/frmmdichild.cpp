/*
 * Holds one document in a text control under a ruler and tracks whether it has unsaved changes. An
 * edit sets DirtyFlag and signals the frame, which refreshes its toolbar; cursor and selection
 * moves ask the frame for that refresh directly. Closing goes through speicherFrage, which can
 * save, discard or keep the window open.
 */
#include "mainwindow/frmmdichild.h"

#include "oberflaeche/dialoge.h"
#include "mainwindow/dateien.h"
#include "mainwindow/frmmdiparent.h"
#include "mainwindow/leisten.h"
#include "textmodell/textdokument.h"
#include "textsteuerung/textsteuerung.h"
#include "grundwerte/twips.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace scribolo {

frmMDIChild::frmMDIChild(frmMDIParent& rahmen, QWidget* eltern) : QWidget(eltern), m_rahmen(rahmen)
{
    setObjectName(QStringLiteral("frmMDIChild"));
    setAttribute(Qt::WA_DeleteOnClose);
    TXTextControl1 = new TextSteuerung(this);
    TXTextControl1->setObjectName(QStringLiteral("TXTextControl1"));
    TXTextControl1->setAccessibleName(QStringLiteral("Dokument"));
    TXRuler1 = new Lineal(TXTextControl1, this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(TXRuler1);
    l->addWidget(TXTextControl1, 1);

    // A new document: an A4 portrait page in the centred page view, the main text being
    // edited.
    TXTextControl1->setViewMode(2);
    // The page size is in twips, 1440 to the inch: 11906 is 210 mm and 16837 is 297 mm.
    TXTextControl1->setPageWidth(11906);
    TXTextControl1->setPageHeight(16837);
    // Clears the change mark that setting up the page may leave. It must come before geaendert is
    // connected below, or a new document could start as changed.
    TXTextControl1->dokument().setzeUnveraendert();
    HeaderFooterActive = 0;
    setzeOhneDatei(QStringLiteral("Unbenannt"));

    // Only the first change signals; later ones find DirtyFlag set, so typing doesn't refresh the
    // toolbar through this path each time.
    connect(&TXTextControl1->dokument(), &Textdokument::geaendert, this, [this] {
        if (!DirtyFlag) {
            DirtyFlag = true;
            emit zustandGeaendert();
        }
    });
    // While the frame has paused updates, cursor and selection moves leave the toolbar alone; the
    // frame refreshes it when the pause ends.
    const auto auffrischen = [this] {
        if (!m_rahmen.aktualisierungAusgesetzt())
            m_rahmen.UpdateToolbar();
    };
    connect(TXTextControl1, &QTextEdit::cursorPositionChanged, this, auffrischen);
    connect(TXTextControl1, &QTextEdit::selectionChanged, this, auffrischen);
    connect(TXTextControl1, &QTextEdit::undoAvailable, this, auffrischen);
    connect(TXTextControl1, &TextSteuerung::kopfFussAktiviert, this, [this](int code) { HeaderFooterActive = code; });
    connect(TXTextControl1, &TextSteuerung::kopfFussVerlassen, this, [this](int) { HeaderFooterActive = 0; });
    menuesBauen();
    befehleVerbinden();
}

// DirtyFlag stays as it is, so a caller that has loaded or saved the document must reset it
// itself.
void frmMDIChild::setzePfad(const QString& pfad, const Dateistand& stand)
{
    m_pfad = pfad;
    m_stand = stand;
    setWindowTitle(pfad);
    emit zustandGeaendert();
}

void frmMDIChild::setzeOhneDatei(const QString& caption)
{
    m_pfad.clear();
    m_stand = Dateistand();
    setWindowTitle(caption);
    emit zustandGeaendert();
}

bool frmMDIChild::speicherFrage()
{
    if (!DirtyFlag || m_ohneFrage)
        return true;
    const Dialoge::Antwort a = Dialoge::meldung(
        this,
        QStringLiteral("Der Inhalt von [%1] wurde verändert.\r\nWollen Sie die Änderungen speichern?")
            .arg(windowTitle()),
        Dialoge::Knoepfe::JaNeinAbbrechen, Dialoge::Symbol::Ausruf, QStringLiteral(" Textverarbeitung"));
    if (a == Dialoge::Antwort::Abbrechen)
        return false;
    // DirtyFlag stays set after a No, so a second call would ask again unless schliessenOhneFrage
    // came first.
    if (a == Dialoge::Antwort::Nein)
        return true;
    // The save works on the active window: this one is asked about, so it is made active.
    m_rahmen.aktivieren(this);
    const QString pfad = Dateien::AskSaveAsName(m_rahmen);
    // Without a file name nothing is saved, and the window stays open just as after Cancel.
    if (pfad.isEmpty())
        return false;
    return Dateien::SaveDocument(m_rahmen, pfad);
}

void frmMDIChild::schliessenOhneFrage() { m_ohneFrage = true; }

// Zoom grows with the width: 12000 twips give 800 * 0.12 = 96. Below 1250 twips it stays at 10,
// above 50000 at 400.
double frmMDIChild::zoomFuerBreite(int pixel) { return qBound(10.0, double(Twips::twips(pixel)) / 15.0 * 0.12, 400.0); }

void frmMDIChild::closeEvent(QCloseEvent* e)
{
    if (!speicherFrage()) {
        e->ignore();
        return;
    }
    // WA_DeleteOnClose destroys the window after this, so pointers to it end here.
    e->accept();
}

void frmMDIChild::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A minimised or empty window keeps its last zoom instead of shrinking to the lower limit.
    if (!isMinimized() && width() > 0)
        TXTextControl1->setZoomFactor(zoomFuerBreite(width()));
}

} // namespace scribolo
