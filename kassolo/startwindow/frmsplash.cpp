/*
 * Builds the start window and runs Kassolo's start-up inside its constructor: widgets first, then
 * the command connections, then Form_Load. Form_Load settles the program folder, portable mode and
 * the data folder in that order, since each step needs the result of the one before. After that it
 * fills the book list and preselects a row. Opening a book goes through the selection, the
 * password question and the loading into the main window, and this window closes only when all of
 * them succeed. While Laedt is set, a change of row does not lift the write protection of the book
 * it lands on.
 */
#include "startwindow/frmsplash.h"

#include "accounts/konten.h"
#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/buchdateien.h"
#include "buch/global.h"
#include "buch/jahresbuch.h"
#include "buch/passwort.h"
#include "buch/startlogik.h"
#include "datenbank/dateikopie.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "mainwindow/hauptansicht.h"
#include "grundwerte/plattform.h"
#include "anwendung/programm.h"
#include "startwindow/frmlogin.h"
#include "startwindow/startbefehle.h"
#include "grundwerte/twips.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

namespace kassolo {

namespace {

// The window's background picture: white, with the program's name and a coin.
class Hintergrund : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // The caption is painted, not a label, so it must be moved by hand together with filFiles. Its
    // x of 16 and width of 281 are the list's 240 and 4215 twips at 15 twips to the pixel.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        Symbole::titelbandMalen(p, width(), 36, QStringLiteral("Kassolo"),
                                QStringLiteral("Das Haushaltsbuch für Einnahmen und Ausgaben"));
        p.setPen(QColor(0, 0, 128));
        QFont klein(QStringLiteral("Sans Serif"));
        klein.setPixelSize(12);
        klein.setBold(true);
        p.setFont(klein);
        p.drawText(QRect(16, 324, 281, 20), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Ihre Haushaltsbücher:"));
    }
};
} // namespace

// WA_DeleteOnClose makes close() delete the window, so it has to be created with new. Form_Load
// comes last because it writes to the labels, the list and the menu entries that aufbauen creates.
// Its messages can therefore appear before the window itself is shown.
frmSplash::frmSplash(std::function<Buchwechsel&()> hauptfenster, QWidget* parent)
    : QMainWindow(parent), m_hauptfenster(std::move(hauptfenster))
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    aufbauen();
    BuchBefehleVerbinden(this);
    ProgrammBefehleVerbinden(this);
    UsbBefehleVerbinden(this);
    Form_Load();
}

void frmSplash::aufbauen()
{
    setWindowTitle(QStringLiteral("Kassolo"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* mitte = new Hintergrund(this);
    setCentralWidget(mitte);
    mitte->setFixedSize(725, 496);
    buecherAufbauen(mitte);
    bilderAufbauen(mitte);
    meldungenAufbauen(mitte);
    menueAufbauen();

    // currentRowChanged also fires for the arrow keys and for setCurrentRow in code, not only for
    // a mouse click; Laedt lets filFiles_Click tell the start-up's own changes apart.
    connect(filFiles, &QListWidget::currentRowChanged, this, &frmSplash::filFiles_Click);
    connect(filFiles, &QListWidget::itemDoubleClicked, this, &frmSplash::filFiles_DblClick);
    // A double click can emit itemActivated as well as itemDoubleClicked. The mouse button is
    // still down at that moment, so the test in the lambda keeps the book from being opened twice.
    connect(filFiles, &QListWidget::itemActivated, this, [this] {
        // Enter on the list opens the book as a double click does.
        if (QApplication::mouseButtons() == Qt::NoButton)
            filFiles_DblClick();
    });
    connect(picStarten, &QAbstractButton::clicked, this, &frmSplash::picStarten_Click);
    connect(Picture6, &QAbstractButton::clicked, this, &frmSplash::picStarten_Click);
    connect(mnuEnde, &QAction::triggered, this, &frmSplash::mnuEnde_Click);
    connect(Picture7, &QAbstractButton::clicked, this, &frmSplash::mnuEnde_Click);

    // The size hint covers the menu bar as well as the fixed centre widget, so the menus must be
    // built before the size is frozen here.
    adjustSize();
    setFixedSize(sizeHint());
    Barrierefrei::namenSetzen(this);
}

// The list of the books and the four commands on them.
void frmSplash::buecherAufbauen(QWidget* mitte)
{
    using Formbau::neu;
    filFiles = new QListWidget(mitte);
    filFiles->setObjectName(QStringLiteral("filFiles"));
    // The position is given in twips, but the 20 added to the bottom edge are pixels, because
    // adjusted() works on the converted rectangle.
    filFiles->setGeometry(Twips::rechteck(240, 5220, 4215, 1260).adjusted(0, 0, 0, 20));
    filFiles->setAccessibleName(QStringLiteral("Haushaltsbücher"));
    filFiles->setStyleSheet(QStringLiteral("QListWidget { color: #000080; background: white; font-weight: bold; }"));
    filFiles->setMouseTracking(true);

    picAnlegen = neu<BildKnopf>(mitte, QStringLiteral("picAnlegen"), {5100, 3000, 5265, 555}, QStringLiteral("anlegen"),
                                QStringLiteral("Neues Jahr oder weiteres Kassolo für dieses Jahr anlegen"),
                                QStringLiteral("Neues Kassolo anlegen"));
    picDelete = neu<BildKnopf>(mitte, QStringLiteral("picDelete"), {5100, 3780, 5265, 555}, QStringLiteral("loeschen"),
                               QStringLiteral("Kassolo löschen"), QStringLiteral("Kassolo löschen"));
    picUmbenennen =
        neu<BildKnopf>(mitte, QStringLiteral("picUmbenennen"), {5100, 4560, 5265, 555}, QStringLiteral("umbenennen"),
                       QStringLiteral("Kassolo umbenennen"), QStringLiteral("Kassolo umbenennen"));
    picStarten = neu<BildKnopf>(mitte, QStringLiteral("picStarten"), {5100, 6780, 5265, 555}, QStringLiteral("starten"),
                                QStringLiteral("Kassolo starten"), QStringLiteral("Kassolo starten"));
}

// The small picture buttons below the list: close, and the suite's other programs.
void frmSplash::bilderAufbauen(QWidget* mitte)
{
    // The first field of each row is a reference to the member pointer itself. The loop below can
    // thus store each new button in its member, although the table is const.
    const struct {
        BildKnopf*& k;
        const char* name;
        const char* bild;
        QString tipp;
        Formbau::Platz platz;
    } klein[] = {
        {Picture7, "Picture7", "schliessen", QStringLiteral("Fenster schließen"), {240, 6780, 480, 480}},
        {Picture4, "Picture4", "einkauf", QStringLiteral("Warlino starten"), {1020, 6780, 480, 480}},
        {Picture3, "Picture3", "verbrauch", QStringLiteral("Vorazidurazurezezud starten"), {1740, 6780, 480, 480}},
        {Picture5, "Picture5", "brief", QStringLiteral("Posmaro starten"), {2460, 6840, 480, 480}},
        {Picture2, "Picture2", "sicherung", QStringLiteral("Sicherungens-Modul starten"), {3240, 6780, 480, 480}},
        {Picture6, "Picture6", "muenze", QStringLiteral("Kassolo starten"), {3960, 6780, 480, 480}},
    };
    for (const auto& k : klein)
        k.k = Formbau::neu<BildKnopf>(mitte, QLatin1String(k.name), k.platz, QLatin1String(k.bild), k.tipp, QString());
    // The buttons of the other programs start locked, and Picture2 starts hidden;
    // ProgrammeFreigeben releases those whose program it finds. A new program button needs an
    // entry in both places.
    Picture4->setEnabled(false);
    Picture3->setEnabled(false);
    Picture5->setEnabled(false);
    Picture2->setVisible(false);
}

// The version, the removable drive and the message line.
void frmSplash::meldungenAufbauen(QWidget* mitte)
{
    using Formbau::neu;
    lblVersion = neu<QLabel>(mitte, QStringLiteral("lblVersion"), {});
    lblVersion->setStyleSheet(QStringLiteral("color: #808080; font-weight: bold; background: transparent;"));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    lblVersion->setGeometry(QRect(460, 132, 250, 22));
    lblUsb = neu<QLabel>(mitte, QStringLiteral("lblUsb"), {5340, 5580, 4455, 315});
    lblMeldung = neu<QLabel>(mitte, QStringLiteral("lblMeldung"), {0, 120, 10395, 315});
    lblMeldung->setAlignment(Qt::AlignCenter);
    lblMeldung->setStyleSheet(QStringLiteral("color: #FF0000; font-weight: bold; background: white;"));
    lblMeldung->setVisible(false);
}

// The menus "&Kassolo" and "&Extras".
void frmSplash::menueAufbauen()
{
    mnuKsl = menuBar()->addMenu(QStringLiteral("&Kassolo"));
    mnuCopyToUsb = mnuKsl->addAction(QStringLiteral("Kassolo auf USB-Stick kopieren"));
    mnuVerkn = mnuKsl->addAction(QStringLiteral("Verknüpfung auf dem Desktop anlegen"));
    mnuSetupSys =
        mnuKsl->addAction(QStringLiteral("&Systemdateien installieren  (Nur wenn Kassolo nicht installiert ist)"));
    mnuKsl->addSeparator();
    mnuNeuJahr = mnuKsl->addAction(QStringLiteral("&Neues Jahr anlegen"));
    mnuNeuBenutzer = mnuKsl->addAction(QStringLiteral("&Weiteres Kassolo für dieses Jahr anlegen"));
    mnuKsl->addSeparator();
    mnuKslDel = mnuKsl->addAction(QStringLiteral("&Kassolo löschen"));
    mnuKsl->addSeparator();
    mnuUmb = mnuKsl->addAction(QStringLiteral("Kassolo &umbenennen"));
    mnuKsl->addSeparator();
    mnuPfadDaten = mnuKsl->addAction(QStringLiteral("Pfad für Datenbank festlegen"));
    mnuPfadDel = mnuKsl->addAction(QStringLiteral("Einstellungen für Datenbankpfad löschen"));
    mnuKsl->addSeparator();
    mnuEnde = mnuKsl->addAction(QStringLiteral("&Abbrechen"));
    mnuExtras = menuBar()->addMenu(QStringLiteral("&Extras"));
    mnuVerbrauch = mnuExtras->addAction(QStringLiteral("&Vorazidurazurezezud Strom Wasser Gas"));
    mnuBrief = mnuExtras->addAction(QStringLiteral("&Posmaro"));
    mnuTextver = mnuExtras->addAction(QStringLiteral("&Textverarbeitung"));
    mnuWlo = mnuExtras->addAction(QStringLiteral("&Warlino"));
    // Hidden only for now: Form_Load shows this entry again when the program runs in portable
    // mode.
    mnuVerkn->setVisible(false);
    // Installing system files has no meaning on this platform; the entry stays hidden.
    mnuSetupSys->setVisible(false);
    mnuVerbrauch->setEnabled(false);
    mnuBrief->setEnabled(false);
    mnuTextver->setEnabled(false);
    mnuWlo->setEnabled(false);
}

// Runs once per window. The constructor calls it, and m_eingerichtet turns any later call into a
// no-op, so a second call neither repeats the messages nor creates another book.
void frmSplash::Form_Load()
{
    if (m_eingerichtet)
        return;
    using namespace Global;
    const QString version = QStringLiteral("Version %1").arg(QStringLiteral(KASSOLO_VERSION));
    lblVersion->setText(version);

    // This must come before GetAllDrives, which looks up the drive of gProgPfad and sets Portabel
    // from it. The folder choices further down depend on Portabel in turn.
    gProgPfad = Plattform::programmOrdner();
    GetAllDrives(Plattform::Wechselbar);

    const Programm::Datenordner ordner =
        Programm::datenordnerEinrichten(Startlogik::datenordner(), gProgPfad, Plattform::homeOrdner(), Portabel);
    gDatenPfad = ordner.datenPfad;
    // These folders are derived from standardPfad, not from the gDatenPfad set just above, so the
    // two values must not be swapped when this call is changed.
    const Startlogik::AndereOrdner andere =
        Startlogik::andereOrdner(Plattform::homeOrdner(), ordner.standardPfad, Portabel);
    gBriefPfad = andere.briefPfad;
    gAdressDb60 = andere.adressDb60;
    gAdressDb50 = andere.adressDb50;
    // The two entries exclude each other: copying to a stick is offered only when not running from
    // a removable drive, the desktop shortcut only when running from one.
    mnuCopyToUsb->setVisible(!Portabel);
    mnuVerkn->setVisible(Portabel);

    // A missing folder does not stop the start-up. The window still has to open, because the menu
    // entry that sets another path is in it.
    if (!OrdnerVorhanden(gDatenPfad)) {
        Dialoge::meldung(this, QStringLiteral("Der Pfad ") + gDatenPfad +
                                   QStringLiteral(" konnte nicht gefunden werden!") +
                                   QStringLiteral("\r\nLegen Sie über das Menü\r\n[Kassolo / Pfad Datenbank]\r\n"
                                                  "(oben links in diesem Fenster) einen Pfad für die Daten fest."));
    }

    const QDate heute = QDate::currentDate();

    // The renaming has to precede the first reading of the list; otherwise the list would hold
    // names that no longer exist on disk.
    AlteBuecherUmbenennen();

    // Keeps filFiles_Click from lifting write protection while rows are filled and preselected.
    // listeNeuLesen restores the value it finds, so the flag stays set until it is cleared below.
    Laedt = true;
    listeNeuLesen();
    // A book whose name cannot be read is not listed; say why rather than quietly making
    // a new book beside it.
    const QStringList unlesbar = Startlogik::unlesbareBuecher(gDatenPfad);
    if (!unlesbar.isEmpty())
        Dialoge::meldung(this, Startlogik::unlesbareBuecherMeldung(unlesbar), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Ausruf, QStringLiteral("Kassolo"));
    // A first book is made only when the folder yields neither readable nor unreadable books. With
    // no listed book and one unreadable one, neither branch runs, and the list stays empty after
    // the message above.
    if (filFiles->count() == 0 && unlesbar.isEmpty()) {
        BuchNeuAnlegen(heute.year(), this); // a missing data folder makes it report its failed copy
        listeNeuLesen();
        if (filFiles->count() > 0)
            filFiles->setCurrentRow(0);
    } else if (filFiles->count() > 0) {
        QStringList buecher;
        for (int i = 0; i < filFiles->count(); ++i)
            buecher << filFiles->item(i)->text();
        // The start window opens once, at the start of the run: no book was chosen before.
        QString gewaehlt;
        // Only the returned row is used; gewaehlt merely receives the extra result and is not read
        // afterwards.
        filFiles->setCurrentRow(Startlogik::vorauswahl(gDatenPfad, buecher, heute.year(), QString(), &gewaehlt));
    }
    // From here on, choosing a row lifts the write protection of that book. The preselected book
    // has not been touched by this.
    Laedt = false;

    m_eingerichtet = true;
    ProgrammeFreigeben();

    // Centred on the screen when it opens.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

// Only the drive that holds the program is examined, not every drive. If it cannot be determined
// or has another type, m_programmLaufwerk stays at the program folder and Portabel keeps its
// value, since nothing here sets it back to false.
void frmSplash::GetAllDrives(int Laufwerkstyp)
{
    m_programmLaufwerk = Global::gProgPfad;
    const auto liste = Plattform::laufwerke();
    const Plattform::Laufwerk lw = Plattform::laufwerkVon(Global::gProgPfad, liste);
    if (!lw.wurzel.isEmpty() && lw.typ == Laufwerkstyp) {
        Portabel = true;
        m_programmLaufwerk = lw.wurzel;
        UsbAnzeigen();
    }
}

// The label is filled only for a drive on the USB bus; a removable drive on another bus still
// counts as portable but shows no text. trimmed() drops the gap of a missing first or last part:
// an empty Hersteller with "Stick" and "1.0" gives "Stick  1.0".
void frmSplash::UsbAnzeigen()
{
    const Plattform::LaufwerkInfo info = Plattform::LaufwerkInfoLesen(m_programmLaufwerk);
    if (info.Gueltig && info.BusTyp == Plattform::BusTypUsb) {
        lblUsb->setText(
            m_programmLaufwerk + QStringLiteral("  ") +
            (info.Hersteller + QStringLiteral("  ") + info.Produkt + QStringLiteral("  ") + info.Revision).trimmed());
    }
}

void frmSplash::AlteBuecherUmbenennen()
{
    if (!Global::gDatenPfad.isEmpty())
        Startlogik::alteBuecherUmbenennen(Global::gDatenPfad, QDateTime::currentDateTime());
    Buchdateien::verwaisteEntfernen(Global::gDatenPfad);
    // The accounts and their balance files lie in a folder of their own.
    if (!Global::gDatenPfad.isEmpty())
        Dateikopie::verwaisteEntfernen(Konten::ordner(Global::gDatenPfad), {QStringLiteral("*.txt")});
}

// Entries are only released here, never locked again, so a repeated call does not withdraw a
// program that has since disappeared. p.brief releases three controls, the word processing entry
// among them.
void frmSplash::ProgrammeFreigeben()
{
    const Startlogik::Programme p = Startlogik::vorhandeneProgramme(Global::gProgPfad);
    if (p.verbrauch) {
        mnuVerbrauch->setEnabled(true);
        Picture3->setEnabled(true);
    }
    if (p.brief) {
        mnuBrief->setEnabled(true);
        mnuTextver->setEnabled(true);
        Picture5->setEnabled(true);
    }
    if (p.warlino) {
        mnuWlo->setEnabled(true);
        Picture4->setEnabled(true);
    }
    if (p.kapselo)
        Picture2->setVisible(true);
}

// The name is remembered before clear(), which drops the current item. If the book is gone from
// the folder, waehleBuch finds nothing and no row is chosen here. The old value of Laedt is put
// back rather than false, so that a call from within Form_Load does not end its loading phase
// early.
void frmSplash::listeNeuLesen()
{
    const QString vorher = ausgewaehltesBuch();
    const bool warLaedt = Laedt;
    Laedt = true;
    filFiles->clear();
    filFiles->addItems(Startlogik::buecher(Global::gDatenPfad));
    if (!vorher.isEmpty())
        waehleBuch(vorher);
    Laedt = warLaedt;
}

// The comparison is exact, including upper and lower case and the file extension if the entry
// shows one. A change of row emits currentRowChanged, so with Laedt unset this also lifts the
// book's write protection.
bool frmSplash::waehleBuch(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (int i = 0; i < filFiles->count(); ++i) {
        if (filFiles->item(i)->text() == name) {
            filFiles->setCurrentRow(i);
            return true;
        }
    }
    return false;
}

// An empty string means that no row is current; the callers test for it before they build a path
// from the name.
QString frmSplash::ausgewaehltesBuch() const
{
    const QListWidgetItem* e = filFiles->currentItem();
    return e ? e->text() : QString();
}

void frmSplash::filFiles_Click()
{
    const QString name = ausgewaehltesBuch();
    filFiles->setToolTip(name.isEmpty() ? QString() : name + QStringLiteral(" öffnen"));
    // The tooltip above is updated even while loading; only the access to the file is held back.
    if (Laedt || name.isEmpty())
        return;
    // The path is joined without a separator, so gDatenPfad must end with one. The same holds
    // wherever a book's name is appended to it.
    if (!Global::SchreibschutzEntfernen(Global::gDatenPfad + name))
        Dialoge::fehlerMelden(this, 75, QStringLiteral("Kassolo"),
                              QStringLiteral("Der Schreibschutz von %1 konnte nicht aufgehoben werden.").arg(name));
}

// Tries again to lift the write protection, because a preselected book has not been through that
// step. A failure does not prevent the opening: the book is opened first and the message follows.
// The window may be closed by then, but Qt defers its deletion, so it is still valid as the
// parent.
void frmSplash::filFiles_DblClick()
{
    const QString name = ausgewaehltesBuch();
    if (!name.isEmpty() && !Global::SchreibschutzEntfernen(Global::gDatenPfad + name)) {
        BuchOeffnen();
        Dialoge::fehlerMelden(this, 75, QStringLiteral("Kassolo"),
                              QStringLiteral("Der Schreibschutz von %1 konnte nicht aufgehoben werden.").arg(name));
        return;
    }
    BuchOeffnen();
}

void frmSplash::picStarten_Click()
{
    Plattform::WavAbspielen(Global::gProgPfad + QStringLiteral("click.wav"));
    // The check for the Windows grid controls in portable mode has no meaning here.
    BuchOeffnen();
}

// close() only schedules the deletion of the window, so control returns here and the program can
// then be ended.
void frmSplash::mnuEnde_Click()
{
    close();
    Programm::beenden();
}

bool frmSplash::PasswordLesen()
{
    const Passwort::Datei d = Passwort::lesen(Global::gDatenPfad);
    // Only the value 1 leads to the login window; with any other value the book opens without a
    // question.
    if (d.frage != 1)
        return true;
    frmLogin login(this, d.passwortGelesen ? d.passwort : QString());
    return login.anmelden();
}

// The order matters: the main window is requested only after the password has been accepted, and
// this window stays open with its list if any step fails.
bool frmSplash::BuchOeffnen()
{
    using namespace Global;
    const QString name = ausgewaehltesBuch();
    if (name.isEmpty()) {
        Dialoge::meldung(this, QStringLiteral("Bitte wählen Sie zuerst ein Kassolo aus der Liste aus."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information);
        return false;
    }
    if (QFileInfo::exists(Passwort::dateiPfad(gDatenPfad))) {
        if (!PasswordLesen())
            return false;
    }

    update();
    // The function returns a reference, so the main window belongs to someone else and must
    // outlive this window, which deletes itself on closing.
    Buchwechsel* haupt = &m_hauptfenster();
    QString meldung;
    // Loading happens while the start window is still visible, so that a failure can be reported
    // on it and another book chosen.
    if (!haupt->laden(name, &meldung)) {
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
        return false;
    }
    // The main window is shown before this one is closed. By default Qt ends the application when
    // its last visible window closes, which the reverse order could trigger.
    hide();
    haupt->zeigen();
    close();
    return true;
}

// Clears Laedt whenever the window becomes active, so a flag left set by some command cannot block
// filFiles_Click for good. NachUmbenennen suspends this. The event is passed on in either case, as
// QMainWindow needs it too.
void frmSplash::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !NachUmbenennen) {
        update();
        Laedt = false;
    }
    QMainWindow::changeEvent(e);
}

} // namespace kassolo
