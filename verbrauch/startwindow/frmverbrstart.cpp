/*
 * Shows the databases of the data folder, passes the chosen one on through the signal oeffnen and
 * starts the dialogs that create, back up and restore. lblFilename holds the current choice:
 * filFiles_Click copies it there from the list, and opening and deleting read it from there. The
 * paths gProgPfad, gDatenPfad and gBasisPfad are shared by the methods, and Form_Load must set
 * them before Form_Activate reads the folder. Steps that may change the folder's content read the
 * list again and then select an entry, which keeps list and label in step.
 */
#include "startwindow/frmverbrstart.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "jahr/module1.h"
#include "jahr/verbrauchsdatenbank.h"
#include "jahr/verbrauchsordner.h"
#include "grundwerte/plattform.h"
#include "anwendung/programm.h"
#include "readings/hilfebilder.h"
#include "startwindow/frmneuverbrauch.h"
#include "startwindow/frmruecksichern.h"
#include "startwindow/frmsichern.h"
#include "grundwerte/twips.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <cerrno>

namespace verbrauch {

using namespace Module1;

namespace {
using Plattform::mitSchraegstrich;

// "8.09.0040" shows as "8.9.40": every part as a plain whole number.
QString versionsText()
{
    // toInt() drops leading zeros and gives 0 for a part that is not a number, so "8.x.1" would
    // show as "8.0.1".
    QStringList teile;
    for (const QString& t : QStringLiteral(VERBRAUCH_VERSION).split(QLatin1Char('.')))
        teile << QString::number(t.toInt());
    return teile.join(QLatin1Char('.'));
}

const QString Gruen = QStringLiteral("background-color: #C0FFC0;");
} // namespace

// The order is fixed: aufbauen creates the widgets, Form_Load finds the paths and may already show
// a message over the window, and Form_Activate fills the list from those paths.
frmVerbrStart::frmVerbrStart(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmVerbrStart"));
    // The window is destroyed once it is closed, so it must be created with new, and a pointer to
    // it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    aufbauen();
    Form_Load();
    Form_Activate();
}

void frmVerbrStart::aufbauen()
{
    // Stands only until Form_Load sets the title with the version.
    setWindowTitle(QStringLiteral(" Vorazidurazurezezud Strom Gas Wasser"));
    setWindowIcon(Symbole::symbol(QStringLiteral("verbrauch")));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Needs no rectangle of its own: the main window places its central widget, and the size is
    // fixed further down.
    auto* mitte = Formbau::neu<QWidget>(this, QString(), {});
    setCentralWidget(mitte);
    QFont fett = font();
    fett.setBold(true);
    QFont fettGross = fett;
    fettGross.setPointSizeF(9.75);

    Label1 = Formbau::neu<QLabel>(mitte, QStringLiteral("Label1"), {180, 60, 3780, 810},
                                  QStringLiteral("Wählen Sie eine vorhandene Datei aus oder legen Sie über die "
                                                 "Schaltfläche ANLEGEN eine \"Neue\" an."));
    Label1->setWordWrap(true);
    Label1->setFont(fett);
    Label1->setStyleSheet(QStringLiteral("color: #000080;"));

    filFiles = Formbau::neu<QListWidget>(mitte, QStringLiteral("filFiles"), {180, 900, 3240, 2760});
    filFiles->setAccessibleName(QStringLiteral("Verbrauchsdatenbanken"));
    filFiles->setFont(fett);
    filFiles->setStyleSheet(QStringLiteral("QListWidget { background: white; color: #000080; }"));
    Label1->setBuddy(filFiles);

    // The three arrays run in parallel, and their index is also the number Option1_Click receives:
    // 0 creates, 1 deletes, 2 backs up. A change of order here needs the same change in that
    // switch.
    const QString texte[3] = {QStringLiteral("&Neue Datei ANLEGEN"), QStringLiteral("&Auswahl LÖSCHEN"),
                              QStringLiteral("Daten &SICHERN")};
    const QString tipps[3] = {QString(), QStringLiteral("Ausgewählte Datei löschen"),
                              QStringLiteral("Verbrauchsdaten sichern")};
    const QString symbole[3] = {QStringLiteral("anlegen"), QStringLiteral("loeschen"), QStringLiteral("sicherung")};
    // The tops lie 600 apart at 540, 1140 and 1740. With a height of 495 the last button ends at
    // 2235, above lblFilename at 2460.
    for (int i = 0; i < 3; ++i) {
        Option1[i] = Formbau::neu<QPushButton>(mitte, QStringLiteral("Option1_%1").arg(i),
                                               {4140, 540 + 600 * i, 3555, 495}, Symbole::symbol(symbole[i]), texte[i]);
        Option1[i]->setToolTip(tipps[i]);
        Option1[i]->setCursor(Qt::PointingHandCursor);
        // i is captured by value, so each button keeps its own number after the loop has ended.
        connect(Option1[i], &QPushButton::clicked, this, [this, i] { Option1_Click(i); });
    }

    lblFilename = Formbau::neu<QLabel>(mitte, QStringLiteral("lblFilename"), {4140, 2460, 3555, 435});
    lblFilename->setFont(fettGross);
    lblFilename->setStyleSheet(QStringLiteral("color: #808080;"));

    cmdRumbelo = Formbau::neu<QPushButton>(mitte, QStringLiteral("cmdRumbelo"), {4140, 3060, 3555, 615},
                                           QStringLiteral("&Vorazidurazurezezud öffnen"));
    cmdRumbelo->setFont(fettGross);
    cmdRumbelo->setToolTip(QStringLiteral("Fenster Riduruzid öffnen"));
    cmdRumbelo->setStyleSheet(Gruen);
    cmdRumbelo->setDefault(true);
    mitte->setFixedSize(Twips::px(7920), Twips::px(3780));

    aufbauenMenues();

    // currentRowChanged also reports moves made with the keyboard, so the label follows those as
    // well as clicks. The lambdas drop the signal's arguments, which the handlers do not take.
    connect(filFiles, &QListWidget::currentRowChanged, this, [this] { filFiles_Click(); });
    connect(filFiles, &QListWidget::itemDoubleClicked, this, [this] { filFiles_DblClick(); });
    connect(cmdRumbelo, &QPushButton::clicked, this, &frmVerbrStart::cmdRumbelo_Click);
    menuesVerbinden();
    Barrierefrei::namenSetzen(this);
    adjustSize();
    // The central widget has a fixed size, so the hint adds the menu bar, whose height depends on
    // the style. The menus must therefore exist before this line.
    setFixedSize(sizeHint());
    // Without a screen the position is left to the window system. On a free area of 1920 x 1040 a
    // window of 600 x 300 lands at 959 - 299 = 660 and 519 - 149 = 370.
    if (const QScreen* bildschirm = screen())
        move(bildschirm->availableGeometry().center() - rect().center());
}

// The menus "Datei", "Daten" and the help entry.
void frmVerbrStart::aufbauenMenues()
{
    mnuDatei = menuBar()->addMenu(QStringLiteral("Datei"));
    mnuOpen = mnuDatei->addAction(QStringLiteral("ausgewählte Datei öffnen"));
    mnuAnlegen = mnuDatei->addAction(QStringLiteral("Neue Datei anlegen"));
    mnuDatDel = mnuDatei->addAction(QStringLiteral("Datei löschen"));
    mnuDatei->addSeparator();
    mnuClose = mnuDatei->addAction(QStringLiteral("Fenster schließen"));
    mnuVerbrDat = menuBar()->addMenu(QStringLiteral("Daten &Vorazidurazurezezud"));
    mnuSichern = mnuVerbrDat->addAction(QStringLiteral("Verbrauchs-Daten Sichern"));
    mnuWiederherstellen =
        mnuVerbrDat->addAction(QStringLiteral("Verbrauchs-Daten wiederherstellen (oder aus Version 8.7 importieren)"));
    mnuImport = mnuVerbrDat->addAction(QStringLiteral("Verbrauchs-Daten aus Version 8.5 importieren"));
    mnuVerbrDat->addSeparator();
    mnuPfadKSL = mnuVerbrDat->addAction(QStringLiteral("Pfad für Datenbank ändern"));
    mnuPfadDel = mnuVerbrDat->addAction(QStringLiteral("Pfad Datenbank löschen(Auf Standard zurücksetzen)"));
    // An action placed straight in the menu bar: a click triggers it at once, no menu opens.
    mnuHilfe = menuBar()->addAction(QStringLiteral(" &?"));
    // Gives each action its member name as object name. A new menu entry needs a row here too; the
    // two menus are no actions and are named separately below.
    const std::pair<QAction*, const char*> namen[] = {
        {mnuOpen, "mnuOpen"},     {mnuAnlegen, "mnuAnlegen"}, {mnuDatDel, "mnuDatDel"},
        {mnuClose, "mnuClose"},   {mnuSichern, "mnuSichern"}, {mnuWiederherstellen, "mnuWiederherstellen"},
        {mnuImport, "mnuImport"}, {mnuPfadKSL, "mnuPfadKSL"}, {mnuPfadDel, "mnuPfadDel"},
        {mnuHilfe, "mnuHilfe"}};
    for (const auto& [a, n] : namen)
        a->setObjectName(QLatin1String(n));
    mnuDatei->setObjectName(QStringLiteral("mnuDatei"));
    mnuVerbrDat->setObjectName(QStringLiteral("mnuVerbrDat"));
}

// What the menu entries do.
void frmVerbrStart::menuesVerbinden()
{
    // The entries for creating, deleting and backing up call the same methods as the three
    // buttons, so a change there serves both ways. Closing through mnuClose also destroys the
    // window, because of WA_DeleteOnClose.
    connect(mnuOpen, &QAction::triggered, this, &frmVerbrStart::mnuOpen_Click);
    connect(mnuAnlegen, &QAction::triggered, this, &frmVerbrStart::NeuAnlegen);
    connect(mnuDatDel, &QAction::triggered, this, &frmVerbrStart::mnuDatDel_Click);
    connect(mnuClose, &QAction::triggered, this, &QWidget::close);
    connect(mnuSichern, &QAction::triggered, this, &frmVerbrStart::mnuSichern_Click);
    connect(mnuWiederherstellen, &QAction::triggered, this, &frmVerbrStart::mnuWiederherstellen_Click);
    connect(mnuImport, &QAction::triggered, this, &frmVerbrStart::mnuImport_Click);
    connect(mnuPfadKSL, &QAction::triggered, this, &frmVerbrStart::mnuPfadKSL_Click);
    connect(mnuPfadDel, &QAction::triggered, this, &frmVerbrStart::mnuPfadDel_Click);
    connect(mnuHilfe, &QAction::triggered, this, &frmVerbrStart::mnuHilfe_Click);
}

// Each step needs the one before: GetAllDrives looks up the drive of gProgPfad and may set
// Portabel, and both then go into the search for the data folder.
void frmVerbrStart::Form_Load()
{
    setWindowTitle(QStringLiteral("Riduruzid Strom Gas Wasser    Version ") + versionsText());
    gProgPfad = Plattform::programmOrdner();
    GetAllDrives(Plattform::Wechselbar);
    const Programm::Datenordner e =
        Programm::datenordnerEinrichten(Verbrauchsordner::regeln(), gProgPfad, Plattform::homeOrdner(), Portabel);
    gDatenPfad = e.datenPfad;
    gBasisPfad = e.basisPfad;
    // Works on the folder just found, and runs before Form_Activate reads the list for the first
    // time.
    Verbrauchsordner::verwaisteEntfernen(gDatenPfad);
    if (!e.hinweis.isEmpty())
        Dialoge::meldung(this, e.hinweis, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf,
                         QStringLiteral("Pfadeinstellungen"));
}

// Only the drive that holds gProgPfad counts: if its type is the one asked for, Portabel becomes
// true. Without a root for that drive Portabel stays as it is. The two path commands call this
// again before they work out the default folder.
void frmVerbrStart::GetAllDrives(int Laufwerkstyp)
{
    const Plattform::Laufwerk lw = Plattform::laufwerkVon(gProgPfad, Plattform::laufwerke());
    m_programmLaufwerk = lw.wurzel;
    if (!lw.wurzel.isEmpty() && lw.typ == Laufwerkstyp)
        Portabel = true; // never set back during the window's life
}

void frmVerbrStart::listeLesen()
{
    // Clearing the list would emit currentRowChanged and run filFiles_Click halfway through. With
    // the signals blocked lblFilename keeps the old name, so callers have to select an entry
    // afterwards.
    const QSignalBlocker sperre(filFiles);
    filFiles->clear();
    filFiles->addItems(Verbrauchsordner::datenbanken(gDatenPfad));
}

// Selects a row and updates the label. An index of -1 leaves no current entry and so empties the
// label.
void frmVerbrStart::eintragWaehlen(int index)
{
    {
        // Blocked so that filFiles_Click runs exactly once, through the call below. That call is
        // needed even when the row is already current, since no signal would come then.
        const QSignalBlocker sperre(filFiles);
        filFiles->setCurrentRow(index);
    }
    filFiles_Click();
}

// Serves as the refresh after each dialog too, not just at the start. An empty folder first gets
// the default database and is then read a second time; if that creation failed, the list remains
// empty.
void frmVerbrStart::Form_Activate()
{
    listeLesen();
    if (filFiles->count() == 0) {
        StandardDatenbankAnlegen();
        listeLesen();
    }
    QStringList namen;
    for (int i = 0; i < filFiles->count(); ++i)
        namen << filFiles->item(i)->text();
    // The earlier choice is not kept: the row is worked out anew from the names, with the default
    // database as the wanted one.
    eintragWaehlen(Programm::vorauswahl(namen, {Verbrauchsdatenbank::StandardName}, Programm::Sonst::Erste));
}

void frmVerbrStart::StandardDatenbankAnlegen()
{
    // Only when missing: an existing default database is never replaced.
    const QString ziel = gDatenPfad + Verbrauchsdatenbank::StandardName;
    if (QFileInfo::exists(ziel))
        return;
    QString grund;
    // 0 means the file was made. After an error the user sees the reason, and the caller goes on
    // with the folder as it is.
    const int nummer =
        Programm::ausVorlage(gProgPfad + Verbrauchsdatenbank::Vorlage, ziel, Dateikopie::Rechte::Privat, &grund);
    if (nummer != 0)
        Dialoge::fehlerMelden(this, nummer, Titel, grund);
}

// Without a current entry the label becomes empty, which DatenbankOeffnen and mnuDatDel_Click take
// as nothing chosen.
void frmVerbrStart::filFiles_Click()
{
    const QListWidgetItem* e = filFiles->currentItem();
    const QString name = e ? e->text() : QString();
    lblFilename->setText(name);
}

void frmVerbrStart::clicks() { Plattform::tonAbspielen(gProgPfad + QStringLiteral("click.wav")); }

// Opens the database named in the label and passes it on by signal. The result is false, after a
// message, when nothing is chosen or the opening fails. With modal the window stays open;
// otherwise it closes once the signal has been emitted.
bool frmVerbrStart::DatenbankOeffnen(bool modal)
{
    if (filFiles->count() == 0 || lblFilename->text().isEmpty()) {
        Dialoge::meldung(this,
                         QStringLiteral("Sie müssen erst über die Schaltfläche Anlegen eine neue Datei erstellen"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Keins, Titel);
        return false;
    }
    const QString pfad = gDatenPfad + lblFilename->text();
    QString meldung;
    // A null pointer means failure, with the reason in meldung. The shared pointer lets a receiver
    // hold on to the database after this window is gone.
    std::shared_ptr<Datenbank> db = Verbrauchsdatenbank::oeffnen(pfad, &meldung);
    if (!db) {
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, Titel);
        return false;
    }
    if (modal) {
        emit oeffnen(db, true);
        return true;
    }
    clicks();
    emit oeffnen(db, false);
    // Qt carries out the deletion asked for by WA_DeleteOnClose later, from the event loop, so the
    // return below still runs in a living object. The signal has to go out before this.
    close();
    return true;
}

void frmVerbrStart::cmdRumbelo_Click() { DatenbankOeffnen(false); }

void frmVerbrStart::mnuOpen_Click() { DatenbankOeffnen(false); }

void frmVerbrStart::filFiles_DblClick()
{
    // Brings the label to the current entry first, because DatenbankOeffnen takes the name from
    // there and not from the list.
    filFiles_Click();
    DatenbankOeffnen(true);
}

// index is the position in Option1 as set in aufbauen; other values do nothing.
void frmVerbrStart::Option1_Click(int index)
{
    switch (index) {
    case 0: NeuAnlegen(); break;
    case 1: mnuDatDel_Click(); break;
    case 2: mnuSichern_Click(); break;
    default: break;
    }
}

void frmVerbrStart::NeuAnlegen()
{
    clicks();
    {
        // The inner block destroys the dialog before the folder is read again. The result of
        // exec() is not needed: after a cancel the list is simply rebuilt, and a folder still
        // empty gets the default database from Form_Activate.
        frmNeuVerbrauch dialog(gDatenPfad, gProgPfad, this);
        dialog.exec();
    }
    Form_Activate();
}

void frmVerbrStart::mnuDatDel_Click()
{
    const QString name = lblFilename->text();
    if (name.isEmpty()) {
        Dialoge::meldung(this, QStringLiteral("Es ist keine Datei ausgewählt."), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Ausruf, Titel);
        return;
    }
    // Only OK deletes; any other answer leaves file and choice alone.
    if (Dialoge::meldung(this, QStringLiteral("Die Datei  %1  wird gelöscht !!!").arg(name),
                         Dialoge::Knoepfe::OKAbbrechen, Dialoge::Symbol::Kritisch, QStringLiteral(" Achtung !!!"),
                         Dialoge::Antwort::Abbrechen) != Dialoge::Antwort::OK)
        return;
    // Returns the names that could not be deleted, so an empty list means success. It carries no
    // error number, which is why the report below uses EACCES.
    const QStringList fehler = Verbrauchsdatenbank::loeschen(gDatenPfad, name);
    if (!fehler.isEmpty())
        Dialoge::fehlerMelden(this, EACCES, Titel,
                              QStringLiteral("Nicht gelöscht werden konnten:\n") + fehler.join(QLatin1Char('\n')));
    // Read again after a failure as well, since the list has to show what is really left in the
    // folder.
    listeLesen();
    // With the last database gone the dialog for a new one opens at once. If it is cancelled,
    // Form_Activate creates the default database, unless that fails.
    if (filFiles->count() == 0)
        NeuAnlegen();
    else
        eintragWaehlen(0);
}

// The two paths in use change only after the choice is checked, the folder exists and the setting
// is written. An error on the way therefore leaves the window on its old folder. Databases are not
// moved: the new folder shows what it holds already.
void frmVerbrStart::mnuPfadKSL_Click()
{
    const QString titel = QStringLiteral("Pfadeinstellungen ändern");
    const QString wahl = modBrowseForFolder::OrdnerWaehlen(QStringLiteral("Wählen Sie einen Ordner aus"),
                                                           Plattform::homeOrdner(), this, false, QString(), true, true);
    if (wahl.isEmpty())
        return;
    // A relative path would mean a different folder with each working directory, so only an
    // existing absolute one is accepted.
    if (QDir::isRelativePath(wahl) || !QFileInfo(wahl).isDir()) {
        Dialoge::meldung(this,
                         QStringLiteral("\"%1\" ist kein vorhandener Ordner. Der Pfad wurde nicht geändert.").arg(wahl),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, titel);
        return;
    }
    const QString basis = mitSchraegstrich(QDir::cleanPath(wahl));
    // Becomes gDatenPfad below, to which file names are appended directly, so unterBasis has to
    // bring its own trailing slash.
    const QString daten = basis + Verbrauchsordner::regeln().unterBasis;
    // mkdir creates one level only, which relies on the chosen base folder existing; that was
    // checked above.
    if (!QFileInfo(daten).isDir() && !QDir().mkdir(daten)) {
        Dialoge::meldung(
            this, QStringLiteral("Der Ordner %1 kann nicht angelegt werden. Der Pfad wurde nicht geändert.").arg(daten),
            Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, titel);
        return;
    }
    GetAllDrives(Plattform::Wechselbar);
    const Programm::DatenordnerRegeln regeln = Verbrauchsordner::regeln();
    // The setting lies in the default folder even when the data lie elsewhere. mnuPfadDel_Click
    // works out the same place to delete it, so both must build the path alike.
    const QString standard = Programm::standardOrdner(regeln, gProgPfad, Plattform::homeOrdner(), Portabel);
    QString fehler;
    // The base folder is stored, without unterBasis.
    if (!Programm::einstellungSchreiben(standard + regeln.einstellung, basis, &fehler)) {
        Dialoge::fehlerMelden(this, EACCES, Titel, fehler);
        return;
    }
    gBasisPfad = basis;
    gDatenPfad = daten;
    // Shows the new folder before the message; if it holds no database yet, the default one is
    // created there.
    Form_Activate();
    Dialoge::meldung(this, QStringLiteral("Der Pfad zur Datenbank wurde geändert auf:  ") + gDatenPfad,
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, titel);
}

// Deletes the stored path. If there was none, the window changes over to the default folder where
// necessary; if the deletion fails, nothing changes.
void frmVerbrStart::mnuPfadDel_Click()
{
    GetAllDrives(Plattform::Wechselbar);
    const Programm::DatenordnerRegeln regeln = Verbrauchsordner::regeln();
    const QString standard = Programm::standardOrdner(regeln, gProgPfad, Plattform::homeOrdner(), Portabel);
    const QString datei = standard + regeln.einstellung;
    QString fehler;
    switch (Programm::einstellungLoeschen(datei, &fehler)) {
    case Programm::Loeschung::KeineEinstellung:
        // Nothing to reset: the default folder is in force already.
        if (gDatenPfad != standard) {
            gDatenPfad = standard;
            gBasisPfad.clear();
            Form_Activate();
        }
        return;
    case Programm::Loeschung::Fehlgeschlagen:
        Dialoge::fehlerMelden(this, EACCES, Titel,
                              QStringLiteral("Die Datei %1 kann nicht gelöscht werden: %2").arg(datei, fehler));
        return;
    // The only case that reaches the lines below. The paths in use are not switched here: the
    // message asks for a new start, and the program ends after it.
    case Programm::Loeschung::Geloescht: break;
    }
    Dialoge::meldung(this,
                     QStringLiteral("Die Datei ") + Verbrauchsordner::PfadDatei +
                         QStringLiteral(" wurde gelöscht!\nSie müssen jetzt die Vorazidurazurezezud neu starten!"),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Pfadeinstellungen löschen"));
    Programm::beenden();
}

void frmVerbrStart::mnuImport_Click()
{
    // The importer from this program's own folder by its full path, working in that folder;
    // a missing or refused one is passed over without a word.
    Plattform::programmAusfuehren(gProgPfad + QStringLiteral("Zuvanto"), gProgPfad);
    // It runs on its own and writes into the data folder: the list follows the folder from
    // now on, so the imported database shows up as soon as it is there.
    if (!findChild<QFileSystemWatcher*>(QStringLiteral("importWache"))) {
        // As a named child of the window the watcher is found again by findChild, so a second
        // import adds no further one, and it ends with the window.
        auto* wache = new QFileSystemWatcher({gDatenPfad}, this);
        wache->setObjectName(QStringLiteral("importWache"));
        connect(wache, &QFileSystemWatcher::directoryChanged, this, [this] {
            // The choice is carried over by name, since a new file can shift the rows: if one
            // lands in front of the chosen entry in row 0, that entry is found again in row 1.
            const QString gewaehlt = lblFilename->text();
            listeLesen();
            const auto treffer = filFiles->findItems(gewaehlt, Qt::MatchExactly);
            // If the chosen file is gone the first row takes its place; an empty list gives -1,
            // which empties the label.
            eintragWaehlen(treffer.isEmpty() ? (filFiles->count() > 0 ? 0 : -1) : filFiles->row(treffer.first()));
        });
    }
    // Shows the folder as it is right now; files the importer writes later arrive through the
    // watcher. Unlike Form_Activate, this creates no default database in an empty folder.
    listeLesen();
    eintragWaehlen(filFiles->count() > 0 ? 0 : -1);
}

void frmVerbrStart::mnuSichern_Click()
{
    {
        frmSichern fenster(gDatenPfad, this);
        fenster.exec();
    }
    // Rebuilds the list, which also sets the choice back to the preselected entry.
    Form_Activate();
}

void frmVerbrStart::mnuWiederherstellen_Click()
{
    {
        frmRuecksichern fenster(gDatenPfad, this);
        fenster.exec();
    }
    // A restored database may bring a name the list does not have yet, so the folder must be read
    // again once the window is gone.
    Form_Activate();
}

void frmVerbrStart::mnuHilfe_Click()
{
    {
        frmHilfe hilfe(this);
        hilfe.exec();
    }
    Form_Activate();
}

} // namespace verbrauch
