/*
 * Shows one page of jobs for restoring and passes the chosen job to its own runner, lauf, which is
 * created for the restore direction. Pointer moves over a button or over the bare window set or
 * clear the display of the job's folders. While the runner is busy the buttons are locked through
 * sperren(), and both ways of closing, closeEvent() and done(), are held back until it has
 * finished. The window defines no jobs and edits no captions; it gets the captions from its
 * caller.
 */
#include "mainwindow/frmwiederherstellen.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/formbau.h"
#include "mainwindow/auftragslauf.h"
#include "mainwindow/dialogteile.h"
#include "mainwindow/zustand.h"
#include "grundwerte/twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace kapselo {

namespace {
const QString kKnopfStil =
    QStringLiteral("QPushButton { background: #b7dbf5; font-weight: bold; font-size: 8pt; border: 1px solid "
                   "#7a8ca0; border-radius: 2px; padding: 2px; } QPushButton:disabled { color: "
                   "#808080; }");
}

frmWiederherstellen::frmWiederherstellen(Zustand& zustand, int seite, const QStringList& beschriftungen,
                                         QWidget* parent)
    : QDialog(parent), m_zustand(zustand), m_seite(seite == 2 ? 2 : 1)
{
    setObjectName(m_seite == 1 ? QStringLiteral("frmWiederherstellen") : QStringLiteral("frmWiederherstellen2"));
    setWindowTitle(QStringLiteral("Sicherungen wiederherstellen   ( Dateien zurückschreiben )"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Twips::px(9495), Twips::px(7215));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(174, 205, 240));
    setPalette(p);
    // The window and each button need tracking, so that moves arrive without a pressed mouse
    // button and reach mouseMoveEvent() and eventFilter().
    setMouseTracking(true);

    const int erster = ersterAuftrag(m_seite);
    // Page 1 starts its rows at 120 and page 2 at 60, with 540 between them, so the last button of
    // page 1 begins at 4980. A caption that the caller didn't supply is replaced by the default
    // one for the job number.
    for (int k = 0; k < kAuftraegeProSeite; ++k) {
        const int nr = erster + k;
        auto* b = Formbau::neu<QPushButton>(this, QStringLiteral("Btn%1").arg(nr),
                                            {120, (m_seite == 1 ? 120 : 60) + 540 * k, 3955, 480},
                                            beschriftungen.value(k, eigeneBeschriftung(nr)));
        b->setStyleSheet(kKnopfStil);
        b->setAutoDefault(false);
        b->setToolTip(QStringLiteral("Sicherungs von  [%1] wiederherstellen ").arg(b->text()));
        b->setMouseTracking(true);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, nr] { Btn_Click(nr); });
        // eventFilter() works out the job number from the position in this list, so the buttons
        // must be added in job order.
        Btn << b;
    }
    Label1 = Formbau::neu<QLabel>(this, "Label1", {5760, 120, 3615, 315}, QStringLiteral("Gesicherte Dateien:"));
    Label1->setStyleSheet(QStringLiteral("font-weight: bold;"));
    List1 = Formbau::neu<QListWidget>(this, "List1", {5760, 360, 3615, 4905});
    List1->setAccessibleName(QStringLiteral("Gesicherte Dateien"));
    Shape1 = Formbau::neu<QFrame>(this, "Shape1", {120, 5520, 9255, 375});
    Shape1->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
    Shape1->setAccessibleName(QStringLiteral("Fortschritt"));
    // Created after its frame and at the same place, so the bar is drawn above it.
    Shape2 = Formbau::neu<QFrame>(this, "Shape2", {120, 5520, 255, 375});
    Shape2->setStyleSheet(QStringLiteral("background: #0000ff; border: none;"));
    Shape2->setAccessibleName(QStringLiteral("Fortschrittsbalken"));
    lblPfad = Formbau::neu<QLabel>(this, "lblPfad", {120, 6000, 9255, 615});
    lblPfad->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Dialogteile::wertBeschriftung(lblPfad, QStringLiteral("Ziel und Quelle:"));
    cmdEnde = Formbau::neu<QPushButton>(this, "cmdEnde", {7260, 6720, 2100, 435}, QStringLiteral("Fenster schließen"));
    cmdEnde->setStyleSheet(kKnopfStil);
    // The job buttons are not auto-default, so Enter goes to this button: it closes the window and
    // never starts a restore.
    cmdEnde->setDefault(true);
    connect(cmdEnde, &QPushButton::clicked, this, &QWidget::close);

    // The runner takes pointers to the list, the bar and the label, so those have to exist first.
    lauf = new Auftragslauf(this, Richtung::Wiederherstellen, m_zustand.dateien, List1, Shape1, Shape2, lblPfad);
    connect(lauf, &Auftragslauf::beschaeftigt, this, &frmWiederherstellen::sperren);
    Barrierefrei::namenSetzen(this);
    Formbau::erstesZeigen(
        this, [this] { (m_seite == 1 ? static_cast<QWidget*>(Btn.first()) : cmdEnde)->setFocus(); },
        Formbau::Mitte::Bildschirm);
}

// The list stays usable during a run; only the buttons that start a job or close the window are
// locked.
void frmWiederherstellen::sperren(bool ja)
{
    for (QPushButton* b : std::as_const(Btn))
        b->setEnabled(!ja);
    cmdEnde->setEnabled(!ja);
}

void frmWiederherstellen::anzeigen(int nr) { lauf->anzeigen(nr); }

bool frmWiederherstellen::eventFilter(QObject* o, QEvent* e)
{
    // A move over something other than a job button changes nothing here. The event is passed on
    // in each case, so the buttons still react as usual.
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
        const int k = Btn.indexOf(qobject_cast<QPushButton*>(o));
        if (k >= 0)
            anzeigen(ersterAuftrag(m_seite) + k);
    }
    return QDialog::eventFilter(o, e);
}

void frmWiederherstellen::mouseMoveEvent(QMouseEvent* e)
{
    // Only the bare background clears; a move a button passes on does not.
    if (!childAt(e->position().toPoint()))
        anzeigen(0);
    QDialog::mouseMoveEvent(e);
}

void frmWiederherstellen::Btn_Click(int nr)
{
    // This can also be called from outside, by the timer in
    // frmSicherung::wiederherstellenZeigen(), so the locked buttons alone would not be enough to
    // keep out a second run.
    if (lauf->laeuft())
        return;
    // The heading is hidden for the time of the run and comes back when ausfuehren() returns.
    Label1->hide();
    lauf->ausfuehren(nr);
    Label1->show();
}

void frmWiederherstellen::keyPressEvent(QKeyEvent* e)
{
    // Escape asks a running restore to stop; it never closes the window.
    if (e->key() == Qt::Key_Escape) {
        lauf->abbruchAnfordern();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmWiederherstellen::closeEvent(QCloseEvent* e)
{
    // Closing during a run is refused, because the runner still uses the list, the bar and the
    // label of this window.
    if (lauf->laeuft()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void frmWiederherstellen::done(int ergebnis)
{
    // While a restore runs the call has no effect and the window stays open. This covers accept()
    // and reject(), which call done() without a close event.
    if (!lauf->laeuft())
        QDialog::done(ergebnis);
}

} // namespace kapselo
