/*
 * Shows one page of backup jobs and turns clicks, pointer moves and dropped files into calls on
 * the job files (m_zustand.dateien) and on the runner lauf. A click on a job button first defines
 * a job that has none through two dialogs, then hands its number to lauf, which also draws the
 * hover display. lauf reports when it is busy, which locks the controls, and its laeuft() keeps a
 * second run, a drop or a close from getting in between. The button texts are the working copy of
 * the captions; they are written back after each edit and when the page closes. Other windows are
 * opened by name through m_fenster, so buttons and menus share one route.
 */
#include "mainwindow/frmsicherung.h"

#include "auftrag/anzeige.h"
#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "oberflaeche/frmabout.h"
#include "grundwerte/plattform.h"
#include "mainwindow/auftragslauf.h"
#include "mainwindow/dialogteile.h"
#include "mainwindow/frmhilfe.h"
#include "mainwindow/frmpfadsicherung.h"
#include "mainwindow/frmpfadziel.h"
#include "mainwindow/frmwiederherstellen.h"
#include "mainwindow/programmangaben.h"
#include "mainwindow/zustand.h"
#include "grundwerte/twips.h"
#include "dateien/verknuepfung.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace kapselo {

namespace {
// Distance from one job row to the next. The buttons are 480 high, which leaves a gap of 60.
constexpr int kZeile = 540;

QString knopfStil(const char* farbe)
{
    return QStringLiteral("QPushButton { background: %1; font-weight: bold; font-size: 8pt; border: 1px solid "
                          "#7a8ca0; border-radius: 2px; padding: 1px; } QPushButton:disabled { color: #808080; }")
        .arg(QLatin1String(farbe));
}

QPushButton* knopf(QWidget* f, const QString& name, const QString& text, const Formbau::Platz& platz)
{
    auto* k = Formbau::neu<QPushButton>(f, name, platz, text);
    k->setStyleSheet(knopfStil("#b7dbf5"));
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. Switching this
    // off keeps Enter from starting a job by accident.
    k->setAutoDefault(false);
    return k;
}

// The local files of a drop; other data give none.
QStringList lokaleDateien(const QMimeData* daten)
{
    QStringList pfade;
    // A drop may mix local files and web addresses; only the local ones are kept, in their order.
    // A null pointer gives an empty list.
    if (daten && daten->hasUrls())
        for (const QUrl& u : daten->urls())
            if (u.isLocalFile())
                pfade << u.toLocalFile();
    return pfade;
}
} // namespace

// Every page number other than 2 gives page 1. The controls are built before tooltipsSetzen() and
// namenSetzen() run, because the tooltips are made from the button texts and the button lists must
// be filled by then.
frmSicherung::frmSicherung(Zustand& zustand, int seite, QWidget* parent)
    : QDialog(parent), m_zustand(zustand), m_seite(seite == 2 ? 2 : 1)
{
    setObjectName(m_seite == 1 ? QStringLiteral("frmSicherung") : QStringLiteral("frmSicherung2"));
    setWindowTitle(QStringLiteral("Sicherungen erstellen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    aufbauen();
    fensterAnmelden();
    tooltipsSetzen();
    Barrierefrei::namenSetzen(this);
    Formbau::erstesZeigen(this, {}, Formbau::Mitte::Bildschirm);
}

// Inverse of the index used in beschriftung(): on page 2 the button k = 3 stands for job 14.
int frmSicherung::nummer(int k) const { return ersterAuftrag(m_seite) + k; }

// nr has to be a job of this page. For any other number value() yields a null pointer, which is
// why unterbrechungMelden() compares the pages before it calls this.
QString frmSicherung::beschriftung(int nr) const { return Btn.value(nr - ersterAuftrag(m_seite))->text(); }

void frmSicherung::aufbauen()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    layout->setMenuBar(menuBar);
    m_flaeche = new QWidget(this);
    m_flaeche->setObjectName(QStringLiteral("flaeche"));
    m_flaeche->setFixedSize(Twips::px(9585), Twips::px(7215));
    m_flaeche->setAutoFillBackground(true);
    QPalette weiss = m_flaeche->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    m_flaeche->setPalette(weiss);
    // Without tracking, moves would arrive only while a mouse button is held, and eventFilter()
    // could not clear the display when the pointer leaves the job buttons.
    m_flaeche->setMouseTracking(true);
    m_flaeche->installEventFilter(this);
    layout->addWidget(m_flaeche);
    // The window takes its size from the fixed area plus the menu bar and can't be resized by the
    // user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QWidget* f = m_flaeche;
    knoepfeAufbauen(f);
    const bool eins = m_seite == 1;
    Label1 =
        Formbau::neu<QLabel>(f, "Label1", {5940, eins ? 60 : 300, 2295, 315}, QStringLiteral("Gesicherte Dateien:"));
    Label1->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 9.75pt;"));
    List1 = Formbau::neu<QListWidget>(f, "List1", {5940, eins ? 300 : 540, 3435, eins ? 5100 : 4905});
    List1->setAccessibleName(QStringLiteral("Gesicherte Dateien"));
    List1->setAcceptDrops(true);
    List1->viewport()->setAcceptDrops(true);
    // Drag and drop events of a list widget go to its viewport, so the filter has to sit there and
    // not on List1 itself.
    List1->viewport()->installEventFilter(this);
    Shape1 = Formbau::neu<QFrame>(f, "Shape1", {120, 5520, 9255, 375});
    Shape1->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
    // The bar starts at the same place as its frame and is created after it, so it lies on top.
    // Swapping the two would hide the bar behind the white frame.
    Shape2 = Formbau::neu<QFrame>(f, "Shape2", {120, 5520, 255, 375});
    Shape2->setStyleSheet(QStringLiteral("background: #0000ff; border: none;"));
    Shape1->setAccessibleName(QStringLiteral("Fortschritt"));
    Shape2->setAccessibleName(QStringLiteral("Fortschrittsbalken"));
    lblPfad = Formbau::neu<QLabel>(f, "lblPfad", {120, 6000, 9255, 495});
    lblPfad->setStyleSheet(QStringLiteral("font-weight: bold;") +
                           (eins ? QString() : QStringLiteral(" background: white;")));
    Dialogteile::wertBeschriftung(lblPfad, QStringLiteral("Quelle und Ziel:"));
    // On page 2 Image2 stays null, so code that handles the controls of both pages must test it,
    // as sperren() does. The menu offers the same command on both pages.
    if (eins) {
        Image2 = Formbau::neu<BildKnopf>(f, "Image2", {180, 6660, 480, 480}, QStringLiteral("anlegen"),
                                         QStringLiteral("Verknüpfung auf dem Desktop erstellen"), QString());
        connect(Image2, &QAbstractButton::clicked, this, &frmSicherung::Image2_Click);
    }
    Command2 = knopf(f, QStringLiteral("Command2"),
                     eins ? QStringLiteral("Sicherungen 11 - 20 zeigen") : QStringLiteral("Sicherungen 1 - 10 zeigen"),
                     eins ? Formbau::Platz{1500, 6660, 2580, 495} : Formbau::Platz{120, 6660, 2760, 495});
    if (!eins)
        Command2->setStyleSheet(knopfStil("#c0ffff"));
    Command1 = knopf(f, QStringLiteral("Command1"), QStringLiteral("Sicherung wiederherstellen"),
                     eins ? Formbau::Platz{4140, 6660, 2580, 495} : Formbau::Platz{2940, 6660, 3180, 495});
    cmdEnde = knopf(f, QStringLiteral("cmdEnde"),
                    eins ? QStringLiteral("Programm beenden") : QStringLiteral("Fenster Schließen"),
                    eins ? Formbau::Platz{6780, 6660, 2580, 495} : Formbau::Platz{6180, 6660, 3180, 495});
    // Both pages ask for the same name. What happens is settled in fensterAnmelden(): page 1 opens
    // page 2, page 2 closes itself.
    connect(Command2, &QPushButton::clicked, this, [this] { m_fenster.zeigen(QStringLiteral("frmSicherung2")); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        m_fenster.zeigen(m_seite == 1 ? QStringLiteral("frmWiederherstellen") : QStringLiteral("frmWiederherstellen2"));
    });
    connect(cmdEnde, &QPushButton::clicked, this, &QWidget::close);

    // The runner receives the list, the bar and the path label as pointers, so it can only be made
    // once they exist.
    lauf = new Auftragslauf(this, Richtung::Sichern, m_zustand.dateien, List1, Shape1, Shape2, lblPfad);
    connect(lauf, &Auftragslauf::beschaeftigt, this, &frmSicherung::sperren);
    menueAufbauen();
}

void frmSicherung::knoepfeAufbauen(QWidget* f)
{
    // If fewer captions come back than the page has buttons, value(k) leaves the remaining buttons
    // empty.
    const QStringList texte = m_zustand.dateien.beschriftungenLesen(m_seite);
    for (int k = 0; k < kAuftraegeProSeite; ++k) {
        const int nr = nummer(k);
        // The first row starts at 120 and the tenth at 120 + 540 * 9 = 4980. That one ends at
        // 5460, just above the progress bar at 5520, so a larger row distance would push the
        // buttons into the bar.
        const int oben = 120 + kZeile * k;
        auto* b = knopf(f, QStringLiteral("Btn%1").arg(nr), texte.value(k), {480, oben, 3955, 480});
        b->setMouseTracking(true);
        b->installEventFilter(this);
        // nr is captured by value, so each button keeps its own job number after the loop has
        // moved on.
        connect(b, &QPushButton::clicked, this, [this, nr] { Btn_Click(nr); });
        // The four lists must grow in step: tooltipsSetzen() and sperren() use one index k for all
        // of them.
        Btn << b;
        auto* bild = Formbau::neu<BildKnopf>(f, QStringLiteral("Image1_%1").arg(nr), {0, oben - 60, 480, 480},
                                             QStringLiteral("umbenennen"), QStringLiteral("Schaltfläche beschriften"),
                                             QString());
        connect(bild, &QAbstractButton::clicked, this, [this, nr] { Image1_Click(nr); });
        Image1 << bild;
        bild = Formbau::neu<BildKnopf>(f, QStringLiteral("picDelete%1").arg(nr), {4680, oben, 465, 465},
                                       QStringLiteral("loeschen"), QStringLiteral("Sicherungs-Einstellungen löschen"),
                                       QString());
        connect(bild, &QAbstractButton::clicked, this, [this, nr] { picDelete_Click(nr); });
        picDelete << bild;
        bild = Formbau::neu<BildKnopf>(f, QStringLiteral("imgPfadAnp%1").arg(nr),
                                       {k == 3 ? 5220 : 5280, oben, 465, 465}, QStringLiteral("sicherung"),
                                       QStringLiteral("Zielpfad der Sicherung anpassen"), QString());
        connect(bild, &QAbstractButton::clicked, this, [this, nr] { imgPfadAnp_Click(nr); });
        imgPfadAnp << bild;
    }
}

void frmSicherung::menueAufbauen()
{
    const bool eins = m_seite == 1;
    using E = Formbau::Eintrag;
    // The entries press the page's buttons where there is one. click() does nothing on a disabled
    // button, so these commands follow the lock set by sperren().
    Formbau::menue(
        menuBar, "mnuKapselo", QStringLiteral("&Kapselo"),
        {eins ? E("mnuMehr", QStringLiteral("&Sicherung 11 - 20 anzeigen"), [this] { Command2->click(); })
              : E("mnuEinsBisZehn", QStringLiteral("Sicherung 1 - 10 anzeigen"), [this] { Command2->click(); }),
         E("mnuWiederherst",
           eins ? QStringLiteral("Sicherung &wiederherstellen") : QStringLiteral("Sicherung wiederherstellen"),
           [this] { Command1->click(); }),
         Formbau::trenner(),
         E("mnuVerknuepfung",
           eins ? QStringLiteral("Verknüpfung auf dem Desktop erstellen")
                : QStringLiteral("&Verknüpfung auf dem Desktop erstellen"),
           [this] { Image2_Click(); }),
         Formbau::trenner(), E("mnuEnde", QStringLiteral("Kapselo &beenden"), [this] {
             // The signal goes out before close(), while the page 1 handler that started this page
             // still waits in exec(). It notes the wish to quit and closes page 1 once this page
             // is gone.
             if (m_seite == 2)
                 emit programmBeenden();
             close();
         })});
    Formbau::menue(menuBar, "mnuHilfe", QStringLiteral("&Hilfe"),
                   {E("mnuHelp", QStringLiteral("&Hilfe dieses Fenster"),
                      [this] { m_fenster.zeigen(QStringLiteral("frmHilfe")); }),
                    E("mnuInfo", QStringLiteral("&Info"), [this] { m_fenster.zeigen(QStringLiteral("frmAbout")); })});
}

void frmSicherung::fensterAnmelden()
{
    if (m_seite == 1) {
        m_fenster.anmelden(QStringLiteral("frmSicherung2"), [this] {
            // Page 2 lives on the stack for as long as exec() runs. The connection may capture
            // ende by reference because the signal is emitted during that call, in the same
            // thread.
            frmSicherung seite2(m_zustand, 2, this);
            bool ende = false;
            connect(&seite2, &frmSicherung::programmBeenden, this, [&ende] { ende = true; });
            seite2.exec();
            if (ende)
                close();
        });
    } else {
        // Page 2 goes back to page 1 by closing.
        m_fenster.anmelden(QStringLiteral("frmSicherung2"), [this] { close(); });
    }
    const QString wieder =
        m_seite == 1 ? QStringLiteral("frmWiederherstellen") : QStringLiteral("frmWiederherstellen2");
    // The handlers registered here only run when zeigen() is called with their name, so each name
    // has to match the one used by the buttons and menu entries.
    m_fenster.anmelden(wieder, [this] { wiederherstellenZeigen(m_seite); });
    m_fenster.anmelden(QStringLiteral("frmHilfe"), [this] {
        frmHilfe hilfe(this);
        hilfe.exec();
    });
    m_fenster.anmelden(QStringLiteral("frmAbout"), [this] {
        frmAbout info(Programmangaben::info(), this);
        info.exec();
    });
}

// For its own page the captions come from the buttons, which hold the current texts; for the other
// page they are read from the file.
void frmSicherung::wiederherstellenZeigen(int seite, int nr)
{
    QStringList texte;
    if (seite == m_seite)
        for (QPushButton* b : std::as_const(Btn))
            texte << b->text();
    else
        texte = m_zustand.dateien.beschriftungenLesen(seite);
    frmWiederherstellen w(m_zustand, seite, texte, this);
    // The timer can't fire before exec() starts the event loop, so the job runs with the restore
    // window in place. With w as context, a pending call is dropped when w is destroyed.
    if (nr > 0)
        QTimer::singleShot(0, &w, [&w, nr] { w.Btn_Click(nr); });
    w.exec();
}

void frmSicherung::unterbrechungMelden(const Unterbrechung& u)
{
    Auftrag auftrag;
    QString meldung;
    // If the job can't be read there is nothing to describe, so the interruption is passed over
    // without a message.
    if (!m_zustand.dateien.sicherungLesen(u.nr, &auftrag, &meldung))
        return;
    // With ten jobs to a page, job 10 still belongs to page 1 and job 11 to page 2.
    const int seite = u.nr > kAuftraegeProSeite ? 2 : 1;
    // A job of the other page has no button here, so its caption is read from the file: job 14 is
    // index 14 - 11 = 3. If the list is too short, the default caption for the number is used.
    const QString text =
        seite == m_seite
            ? beschriftung(u.nr)
            : m_zustand.dateien.beschriftungenLesen(seite).value(u.nr - ersterAuftrag(seite), eigeneBeschriftung(u.nr));
    const Meldung m = Anzeige::unterbrochen(u, text, auftrag);
    // In this case the user is only informed. Otherwise a Yes starts the job again in the
    // direction in which it was cut short.
    if (u.eingesetzt) {
        Dialoge::meldung(this, m.text, Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, m.titel);
        return;
    }
    if (Dialoge::meldung(this, m.text, Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage, m.titel) !=
        Dialoge::Antwort::Ja)
        return;
    // Btn_Click() works with the number alone and doesn't look into Btn, so a job of page 2 can be
    // run from page 1 as well.
    if (u.richtung == Richtung::Sichern)
        Btn_Click(u.nr);
    else
        wiederherstellenZeigen(seite, u.nr);
}

// The texts are built from the current captions, so this has to run again after every change of a
// caption.
void frmSicherung::tooltipsSetzen()
{
    for (int k = 0; k < Btn.size(); ++k) {
        const QString c = Btn.at(k)->text();
        Image1.at(k)->setToolTip(QStringLiteral("Schaltfläche [%1] neu beschriften").arg(c));
        picDelete.at(k)->setToolTip(QStringLiteral("Sicherungs-Einstellungen [%1] löschen").arg(c));
        Btn.at(k)->setToolTip(QStringLiteral("Sicherungs von  [%1] erstellen ").arg(c));
        Image1.at(k)->setAccessibleName(Image1.at(k)->toolTip());
        picDelete.at(k)->setAccessibleName(picDelete.at(k)->toolTip());
        // Only the accessible name carries the caption here; the tooltip keeps the fixed text from
        // knoepfeAufbauen().
        imgPfadAnp.at(k)->setAccessibleName(QStringLiteral("Zielpfad der Sicherung [%1] anpassen").arg(c));
    }
}

void frmSicherung::changeEvent(QEvent* e)
{
    // The event comes both when the window gains and when it loses activation; only the gain
    // refreshes the tooltips.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        tooltipsSetzen();
    QDialog::changeEvent(e);
}

void frmSicherung::beschriftungenSchreiben()
{
    QStringList texte;
    // The whole page is written in the order of Btn, since a caption is found again by its
    // position alone.
    for (QPushButton* b : std::as_const(Btn))
        texte << b->text();
    QString meldung;
    if (!m_zustand.dateien.beschriftungenSchreiben(m_seite, texte, &meldung))
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
}

// Called through beschaeftigt when the runner becomes busy or idle. The list stays enabled, so
// eventFilter() has to refuse drops itself while a job runs.
void frmSicherung::sperren(bool ja)
{
    QList<QWidget*> teile{Command1, Command2, cmdEnde, menuBar};
    if (Image2)
        teile << Image2;
    for (int k = 0; k < Btn.size(); ++k)
        teile << Btn.at(k) << Image1.at(k) << picDelete.at(k) << imgPfadAnp.at(k);
    for (QWidget* w : teile)
        w->setEnabled(!ja);
}

void frmSicherung::anzeigen(int nr) { lauf->anzeigen(nr); }

bool frmSicherung::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
        // For an object that is not a push button the cast gives null, which Btn doesn't contain,
        // so the index is -1.
        const int k = Btn.indexOf(qobject_cast<QPushButton*>(o));
        if (k >= 0)
            anzeigen(nummer(k));
        else if (o == m_flaeche && e->type() == QEvent::MouseMove &&
                 !m_flaeche->childAt(static_cast<QMouseEvent*>(e)->position().toPoint()))
            anzeigen(0); // only the bare background clears; moves a control passes on do not
    } else if (List1 && o == List1->viewport()) {
        // The drag has to be accepted on entering and on each move, or the drop would not be
        // delivered. Both event classes derive from QDropEvent, so one cast serves them.
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* d = static_cast<QDropEvent*>(e);
            if (!lokaleDateien(d->mimeData()).isEmpty() && !lauf->laeuft())
                d->acceptProposedAction();
            else
                d->ignore();
            // Stopping the event here keeps the list view from applying its own drop rules, which
            // would undo the decision just made.
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            if (!lokaleDateien(d->mimeData()).isEmpty() && !lauf->laeuft()) {
                List1_OLEDragDrop(d->mimeData());
                d->acceptProposedAction();
            }
            // A drop that adds nothing is swallowed too, for the same reason.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmSicherung::List1_OLEDragDrop(const QMimeData* daten) { List1->addItems(lokaleDateien(daten)); }

void frmSicherung::keyPressEvent(QKeyEvent* e)
{
    // Escape never closes a page: it asks a running job to stop.
    if (e->key() == Qt::Key_Escape) {
        lauf->abbruchAnfordern();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmSicherung::closeEvent(QCloseEvent* e)
{
    // While a job runs the window stays: the job reads its list and draws its bar here.
    if (lauf->laeuft()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Accepting, rejecting and closing a dialog all end in done(), so this guard also holds for ways
// that don't pass through closeEvent(). The captions are written before the window goes, and a
// failed write shows its message but doesn't stop the closing.
void frmSicherung::done(int ergebnis)
{
    if (lauf->laeuft())
        return;
    beschriftungenSchreiben();
    QDialog::done(ergebnis);
}

// True only if both dialogs were accepted. By then frmPfadZiel has written the job, so Btn_Click()
// can run it without another check. Cancelling either dialog leaves nothing written.
bool frmSicherung::neuerAuftrag(int nr)
{
    frmPfadSicherung quelle(m_zustand, this);
    if (quelle.exec() != QDialog::Accepted)
        return false;
    frmPfadZiel ziel(m_zustand, nr, quelle.auswahl(), this);
    return ziel.exec() == QDialog::Accepted;
}

void frmSicherung::Btn_Click(int nr)
{
    if (lauf->laeuft())
        return;
    List1->clear();
    Label1->hide();
    bool weiter = true;
    // The dialogs sit between beginnen() and beenden(), and beenden() follows whether or not a job
    // was defined. An early return in between would leave the runner begun.
    if (!m_zustand.dateien.hatAuftrag(nr)) {
        lauf->beginnen();
        weiter = neuerAuftrag(nr);
        lauf->beenden();
    }
    // After a cancelled definition nothing runs; the list stays empty and the heading comes back.
    if (weiter)
        lauf->ausfuehren(nr);
    Label1->show();
}

void frmSicherung::imgPfadAnp_Click(int nr)
{
    const Dialoge::Symbol kritisch = Dialoge::Symbol::Kritisch;
    Auftrag alt;
    QString meldung;
    // Only an existing job has a target to move. The message names the button that would create
    // one.
    if (!m_zustand.dateien.hatAuftrag(nr)) {
        Dialoge::meldung(this,
                         QStringLiteral("Legen Sie eine neue Sicherung über den Button %1 an.").arg(beschriftung(nr)),
                         Dialoge::Knoepfe::OK, kritisch, QStringLiteral("Kein Zielpfad zum Anpassen vorhanden"));
        return;
    }
    if (!m_zustand.dateien.sicherungLesen(nr, &alt, &meldung)) {
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, kritisch, QStringLiteral("Pfad anpassen"));
        return;
    }
    const QString antwort =
        Dialoge::eingabe(this, QStringLiteral("Hier können Sie den Pfad zur Sicherung anpassen"),
                         QStringLiteral("Pfad anpassen"), Plattform::ohneSchraegstrich(alt.zielOrdner));
    if (antwort.isEmpty())
        return;
    // The changed job is built in a copy, so alt stays as it was read. If zielAnpassen() refuses
    // the path, the || ends the test before anything is written, and either failure leaves its
    // reason in meldung.
    Auftrag neu;
    if (!zielAnpassen(alt, antwort, &neu, &meldung) || !m_zustand.dateien.sicherungSchreiben(nr, neu, &meldung)) {
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, kritisch, QStringLiteral("Pfad anpassen"));
        return;
    }
    // The target has just changed, so the display remembered by the runner is out of date.
    lauf->anzeigeVergessen();
}

void frmSicherung::picDelete_Click(int nr)
{
    QPushButton* b = Btn.at(nr - ersterAuftrag(m_seite));
    if (Dialoge::meldung(
            this, QStringLiteral("Sollen die Einstellungen für die Schaltfäche  [%1]  gelöscht werden?").arg(b->text()),
            Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Kritisch,
            QStringLiteral("Einstellungen löschen")) != Dialoge::Antwort::Ja)
        return;
    // If deleting fails, the caption question isn't asked and the button keeps its text.
    QString meldung;
    if (!m_zustand.dateien.loeschen(nr, &meldung)) {
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch,
                         QStringLiteral("Einstellungen löschen"));
        return;
    }
    lauf->anzeigeVergessen();
    anzeigen(0);
    // The caption is a separate choice: after a No the job is gone but the button keeps its name,
    // ready for a new job.
    if (Dialoge::meldung(this, QStringLiteral("Soll der Text  der Schaltfläche auch gelöscht werden ?"),
                         Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage,
                         QStringLiteral("Schaltflächentext  %1  löschen").arg(b->text())) != Dialoge::Antwort::Ja)
        return;
    // The order matters here and in Image1_Click(): both following calls read the text from the
    // button.
    b->setText(eigeneBeschriftung(nr));
    beschriftungenSchreiben();
    tooltipsSetzen();
}

void frmSicherung::Image1_Click(int nr)
{
    QPushButton* b = Btn.at(nr - ersterAuftrag(m_seite));
    // The flag is needed because the returned text alone can't tell a cancelled box from one that
    // was emptied on purpose.
    bool abgebrochen = false;
    const QString text = Dialoge::eingabe(this, QStringLiteral("Beschriftung für Button eingeben:"),
                                          QStringLiteral("Eingabe Beschriftung"), b->text(), &abgebrochen);
    // A cancelled box keeps the caption; an emptied one is taken as typed.
    if (abgebrochen)
        return;
    b->setText(text);
    beschriftungenSchreiben();
    tooltipsSetzen();
}

// Reached from the picture on page 1 and from the menu on either page. The reason is added to the
// message only when writing failed.
void frmSicherung::Image2_Click()
{
    QString grund;
    const bool gut = Verknuepfung::schreiben(Programmangaben::verknuepfung(), m_zustand.progPfad,
                                             Verknuepfung::desktopOrdner(), QString(), &grund);
    Dialoge::meldung(this, gut ? QStringLiteral("Verknüpfung erstellt!")
                               : QStringLiteral("Fehler beim Erstellen der Verknüpfung!\n") + grund);
}

} // namespace kapselo
