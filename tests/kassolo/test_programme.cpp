/*
 * Works the start window, the book switch and the about window of Kassolo as a user would, and
 * checks what reaches the disk, the message log and the launcher. A test builds a KassoloUmgebung
 * first and the windows after it, so that they find their folders in a test tree. Plattform hooks
 * stand in for starting programs and opening addresses: they record the path and report success or
 * failure. A modal window blocks the call that opens it, so its handler is handed to
 * imNaechstenDialog before the trigger. Messages collect in Dialoge::skript().protokoll, which
 * fragen() turns into plain strings for comparison.
 */
#include "testrahmen.h"
#include "hauptfensterbuch.h"
#include "umgebung.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/jahresbuch.h"
#include "buch/passwort.h"
#include "buch/startlogik.h"
#include "mainwindow/frmmain.h"
#include "dateien/satzdatei.h"
#include "startwindow/programmangaben.h"
#include "startwindow/frmoeffnen.h"
#include "startwindow/frmpfaddatenbank.h"
#include "startwindow/frmsplash.h"
#include "startwindow/frmwarlplus.h"
#include "startwindow/programmstart.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace kassolo;

namespace {
// Writes the file and creates the folders above it; an existing file is truncated. A failing
// QVERIFY in here marks the test as failed but returns only from this helper, so the calling test
// runs on to its next check.
void anlegen(const QString& pfad, const QByteArray& inhalt = "#!/bin/sh\n")
{
    // QFile::open does not create missing folders, so the path has to exist before it.
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// Returns the first field of the first record. A file that yields no record gives "<fehlt>", so a
// data row can expect "not written" and tell it from a file whose first field is empty.
QString ersterText(const QString& datei)
{
    bool ok = false;
    const Satz s = SatzDatei::ersterSatz(datei, &ok);
    return ok ? s.text(0) : QStringLiteral("<fehlt>");
}

// The suite's programs beside Kassolo, and a record of what was started.
struct Programme {
    // Full paths in the order of the starts; both hooks append here, so a test sees one sequence
    // whichever way a program was launched.
    QStringList gestartet;
    // Has to be built before frmSplash: the start window leaves the entries of programs it does
    // not find disabled or hidden. The files are only placeholders, because the hooks below take
    // the place of a real start.
    explicit Programme(const KassoloUmgebung& u, bool scribolo = true)
    {
        for (const QString& p :
             {Programmstart::Riduruzid, Programmstart::Warlino, Programmstart::WarlinoPlus, Programmstart::Kapselo})
            anlegen(u.prog + p);
        if (scribolo)
            anlegen(u.prog + Programmstart::Scribolo);
        // The hook captures this, so the object must stay where it is while programs are being
        // launched. Returning true tells the caller that the start worked.
        Plattform::setzeStartHook([this](const QString& pfad) {
            gestartet << pfad;
            return true;
        });
        // The second argument is ignored; the tests compare program paths only.
        Plattform::setzeAusfuehrenHook([this](const QString& pfad, const QString&) {
            gestartet << pfad;
            return true;
        });
    }
    ~Programme() { Plattform::setzeAusfuehrenHook(nullptr); }
};

// Counts (and holds back) the requests to end the application's event loop.
struct EndeZaehler : QObject {
    int anzahl = 0;
    // A filter on the application object sees events before their receivers do, which includes the
    // Quit event sent to the application itself.
    EndeZaehler() { qApp->installEventFilter(this); }
    ~EndeZaehler() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Returning false passes the event on, so painting, timers and clicks work as usual while
        // the filter is installed.
        if (e->type() != QEvent::Quit)
            return false;
        // Returning true after counting swallows the request: the loop runs on, and the test can
        // read afterwards whether anybody asked for the end.
        ++anzahl;
        return true;
    }
};

// Gives each logged entry as "title: text", in the order shown, so one QCOMPARE checks wording,
// order and number of the messages together.
QStringList fragen()
{
    QStringList t;
    for (const auto& f : Dialoge::skript().protokoll)
        t << f.titel + QStringLiteral(": ") + f.text;
    return t;
}
} // namespace

class ProgrammeTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each data row too, and also when a check has ended the test early. The open hooks
    // set in the tests refer to local lists that no longer exist by then, so the hook is removed
    // before the windows are cleared away.
    void cleanup()
    {
        Plattform::setzeOeffnenHook(nullptr);
        fensterAufraeumen();
    }

    void datenordnerWaehlenUndLoeschen_data()
    {
        QTest::addColumn<bool>("portabel");
        QTest::newRow("installiert") << false;
        QTest::newRow("portabel") << true;
    }
    // Goes through choosing and then deleting the data folder setting in one run. u.beendet counts
    // the requests to end the program: 1 after the choice, 2 after the deletion, and still 2 when
    // there is nothing left to delete.
    void datenordnerWaehlenUndLoeschen()
    {
        QFETCH(bool, portabel);
        KassoloUmgebung u(portabel);
        auto* start = new frmSplash(frmMain::beiBedarf());
        const QString standard = portabel ? u.prog + QStringLiteral("Daten/") : u.datenPfad();
        // The setting lies in the standard folder, not in the folder it names, so its place stays
        // the same whatever the user chooses.
        const QString einstellung = standard + QStringLiteral("PfadDatenbank.txt");
        const QString erste = u.home + QStringLiteral("Erste");
        const QString basis = u.home + QStringLiteral("Basis");
        QDir().mkpath(erste);
        QDir().mkpath(basis);
        // A setting in force is replaced; a cancelled dialog keeps the choice made before it.
        QVERIFY(SatzDatei::schreiben(einstellung, {{erste}}));
        // One answer for each of the two clicks on Command2 below: the first picks basis, the
        // empty string plays a cancelled folder dialog.
        Dialoge::skript().ordner = QStringList{basis, QString()};

        imNaechstenDialog([&](QWidget* w) {
            auto* d = qobject_cast<frmPfadDatenbank*>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Pfad für Daten Kassolo festlegen"));
            QVERIFY(Barrierefrei::ohneNamen(d).isEmpty());
            // OK stays locked until a folder has been picked, although a setting is already in
            // force.
            QVERIFY(!d->cmdOK->isEnabled());
            d->Command2->click();
            d->Command2->click();
            QCOMPARE(d->lblFileName->text(), basis);
            QVERIFY(d->cmdOK->isEnabled());
            d->cmdOK->click();
        });
        // Does not return until the handler above has closed the dialog with OK; the checks below
        // therefore see the finished result.
        start->mnuPfadDaten->trigger();
        QCOMPARE(u.beendet, 1);
        // The cancelled folder dialog is logged like the answered one, which is why the same
        // prompt stands here twice before the two messages.
        QCOMPARE(fragen(),
                 (QStringList{QStringLiteral("Wählen Sie einen Ordner aus: /"),
                              QStringLiteral("Wählen Sie einen Ordner aus: /"),
                              QStringLiteral("Pfad für Datenbank: Ausgewählter Pfad ist: \r\n") + basis,
                              QStringLiteral("Pfad für Datenbank: Sie müssen das Kassolo jetzt neu starten")}));
        // One record only: the new choice replaces the record holding erste and is not appended to
        // it.
        QList<Satz> saetze;
        QVERIFY(SatzDatei::lesen(einstellung, &saetze));
        QCOMPARE(saetze.size(), 1);
        QCOMPARE(saetze.at(0).text(0), basis);
        // What the next start makes of it.
        const QString erwartet = portabel ? standard : basis + QStringLiteral("/ZK-Kassolo/");
        // Installed, the saved folder counts and gets its own subfolder, so "Basis" becomes
        // "Basis/ZK-Kassolo/". Portable, the setting is written but not followed, and the data
        // stay in "Daten/" beside the program.
        QCOMPARE(Programm::datenordnerEinrichten(Startlogik::datenordner(), u.prog, u.home, portabel).datenPfad,
                 erwartet);

        // Begins a new log, so the comparison below sees only the message of the deletion.
        Dialoge::skriptStarten();
        start->mnuPfadDel->trigger();
        QVERIFY(!QFile::exists(einstellung));
        QCOMPARE(u.beendet, 2);
        QCOMPARE(fragen(),
                 QStringList{QStringLiteral("Pfadeinstellungen löschen: Die Datei ") + einstellung +
                             QStringLiteral(" wurde gelöscht!\r\nSie müssen jetzt das Kassolo neu starten!")});
        // Without a setting: nothing happens, the program goes on.
        start->mnuPfadDel->trigger();
        QCOMPARE(u.beendet, 2);
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
    }

    // A setting that cannot be written must not look like success: the dialog stays open, an error
    // is logged, nobody is told to restart, and the program is not ended.
    void datenordnerNichtGespeichertEndetNicht()
    {
        KassoloUmgebung u;
        auto* start = new frmSplash(frmMain::beiBedarf());
        // Something the setting cannot replace stands in its place.
        QVERIFY(QDir().mkpath(u.datenPfad() + QStringLiteral("PfadDatenbank.txt")));
        Dialoge::skript().ordner = QStringList{u.home};
        imNaechstenDialog([&](QWidget* w) {
            auto* d = static_cast<frmPfadDatenbank*>(w);
            d->Command2->click();
            d->cmdOK->click();
            QVERIFY(d->isVisible()); // the user can choose again or close it
            // The failed OK left the dialog open, so it has to be closed here; otherwise trigger()
            // below would not return.
            d->Command1->click();
        });
        start->mnuPfadDaten->trigger();
        QCOMPARE(u.beendet, 0);
        const auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.last().titel, QStringLiteral("Fehler"));
        QVERIFY(p.last().text.contains(QStringLiteral("konnte nicht gespeichert werden")));
        // Goes through the whole log and not just the last entry, since a restart notice before
        // the error would be just as wrong.
        for (const auto& f : p)
            QVERIFY(!f.text.contains(QStringLiteral("neu starten")));
    }

    // Column "befehl" is the object name of a menu action or of a picture button. The expected
    // "<fehlt>" means that the command writes no hand-over file at all, "noBrief" and "Brief" are
    // the two texts the word processor finds there.
    void startetAusDemProgrammordner_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("posmaro"); // "Posmaro.txt" afterwards
        QTest::newRow("mnuVerbrauch") << "mnuVerbrauch" << Programmstart::Riduruzid << "<fehlt>";
        QTest::newRow("Picture3") << "Picture3" << Programmstart::Riduruzid << "<fehlt>";
        QTest::newRow("Picture2") << "Picture2" << Programmstart::Kapselo << "<fehlt>";
        QTest::newRow("mnuTextver") << "mnuTextver" << Programmstart::Scribolo << "noBrief";
        QTest::newRow("mnuBrief") << "mnuBrief" << Programmstart::Scribolo << "Brief";
        QTest::newRow("Picture5") << "Picture5" << Programmstart::Scribolo << "Brief";
    }
    // Starts one program per row and compares the whole list, so a second start or a start from
    // another folder fails as well.
    void startetAusDemProgrammordner()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, programm);
        QFETCH(QString, posmaro);
        KassoloUmgebung u;
        Programme p(u);
        auto* start = new frmSplash(frmMain::beiBedarf());
        // Names found in this map are triggered as menu actions; the rest are looked up as
        // BildKnopf children by object name.
        const QMap<QString, QAction*> menue{{QStringLiteral("mnuVerbrauch"), start->mnuVerbrauch},
                                            {QStringLiteral("mnuTextver"), start->mnuTextver},
                                            {QStringLiteral("mnuBrief"), start->mnuBrief}};
        if (menue.contains(befehl)) {
            QVERIFY(menue[befehl]->isEnabled());
            menue[befehl]->trigger();
        } else {
            auto* bild = start->findChild<BildKnopf*>(befehl);
            // isHidden() asks only whether the button itself was hidden. isVisible() would also be
            // false just because the start window is not shown in this test.
            QVERIFY(bild && bild->isEnabled() && !bild->isHidden());
            bild->click();
        }
        QCOMPARE(p.gestartet, QStringList{u.prog + programm});
        QCOMPARE(ersterText(u.home + QStringLiteral("ZK-Posmaro/Posmaro.txt")), posmaro);
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
    }

    // The steps build on one another: the files present decide which database is handed over, and
    // p.gestartet keeps growing through the whole test.
    void briefmodusAdressdatenbank()
    {
        KassoloUmgebung u;
        Programme p(u);
        auto* start = new frmSplash(frmMain::beiBedarf());
        const QString uebergabe = u.home + QStringLiteral("ZK-Posmaro/");
        const QString db50 = u.datenPfad() + QStringLiteral("address50.adr");
        const QString db60 = u.home + QStringLiteral("Vernado/address60.zka");

        // The shipped database is copied into the data folder and handed over.
        anlegen(u.prog + QStringLiteral("address50.adr"), "Adressen");
        start->mnuBrief->trigger();
        QCOMPARE(ersterText(uebergabe + QStringLiteral("PosmaroDB.txt")), db50);
        QFile kopie(db50);
        QVERIFY(kopie.open(QIODevice::ReadOnly));
        QCOMPARE(kopie.readAll(), QByteArray("Adressen"));
        // The copy must leave no helper file with "kopie" in its name; hidden files are listed
        // too, because a plain listing would miss them.
        QCOMPARE(QDir(u.datenPfad()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("kopie")),
                 QStringList());

        // The address program's own database comes first.
        anlegen(db60, "Adressen 6");
        // The picture button takes the same path as mnuBrief, and the address50.adr copied before
        // is still there, so this proves the precedence of address60.zka.
        start->Picture5->click();
        QCOMPARE(ersterText(uebergabe + QStringLiteral("PosmaroDB.txt")), db60);

        // With no database at all the hand-over keeps what it held.
        QFile::remove(db60);
        QFile::remove(db50);
        // The shipped file has to go as well, otherwise the next start would copy it into the data
        // folder again as in the first step.
        QFile::remove(u.prog + QStringLiteral("address50.adr"));
        start->mnuBrief->trigger();
        start->mnuBrief->trigger();
        QCOMPARE(ersterText(uebergabe + QStringLiteral("PosmaroDB.txt")), db60);
        QCOMPARE(ersterText(uebergabe + QStringLiteral("Posmaro.txt")), QStringLiteral("Brief"));
        // One start from the first menu call, one from the picture, two from the calls without a
        // database: a missing database does not keep the word processor from starting.
        QCOMPARE(p.gestartet.size(), 4);

        // The word processor removed after the menus were enabled: the hand-over still
        // says "empty document", and nothing starts.
        QFile::remove(u.prog + Programmstart::Scribolo);
        start->mnuTextver->trigger();
        QCOMPARE(ersterText(uebergabe + QStringLiteral("Posmaro.txt")), QStringLiteral("noBrief"));
        // Still 4, and no message below: the failed start is silent, though the hand-over was
        // already written.
        QCOMPARE(p.gestartet.size(), 4);
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
    }

    // Counterpart of the installed case: hand-over files and database copy stay below the program
    // folder, and nothing is created in the home folder.
    void briefmodusPortabel()
    {
        KassoloUmgebung u(true);
        Programme p(u);
        anlegen(u.prog + QStringLiteral("address50.adr"));
        auto* start = new frmSplash(frmMain::beiBedarf());
        start->mnuBrief->trigger();
        // The word processor reads its hand-over files in its own folder when it runs portably.
        QCOMPARE(ersterText(u.prog + QStringLiteral("Posmaro.txt")), QStringLiteral("Brief"));
        QCOMPARE(ersterText(u.prog + QStringLiteral("PosmaroDB.txt")), u.prog + QStringLiteral("Daten/address50.adr"));
        QVERIFY(QFile::exists(u.prog + QStringLiteral("Daten/address50.adr")));
        QVERIFY(!QDir(u.home + QStringLiteral("ZK-Posmaro")).exists());
        QCOMPARE(p.gestartet, QStringList{u.prog + Programmstart::Scribolo});
    }

    // Option1[0] stands for the plain edition and Option1[1] for the extended one; Command1 starts
    // the chosen one and Command2 cancels.
    void warlinoAuswahl()
    {
        KassoloUmgebung u;
        Programme p(u);
        QStringList geoeffnet;
        // Takes the place of the browser; the list is a local captured by reference, so the hook
        // must be gone once the test is over, which cleanup() sees to.
        Plattform::setzeOeffnenHook([&](const QString& a) {
            geoeffnet << a;
            return true;
        });
        auto* start = new frmSplash(frmMain::beiBedarf());
        imNaechstenDialog([&](QWidget* w) {
            auto* d = qobject_cast<frmWarlPlus*>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QStringLiteral(" Warlino auswählen"));
            QVERIFY(Barrierefrei::ohneNamen(d).isEmpty());
            QVERIFY(d->Option1[0]->isChecked());
            d->Image1->click();
            // Emits the label's signal directly, so no mouse position on the link text is needed.
            // The link address is empty, and the help page is opened all the same.
            emit d->Label1->linkActivated(QString());
            d->Option1[1]->click();
            d->Command1->click();
        });
        start->Picture4->click();
        QCOMPARE(p.gestartet, QStringList{u.prog + Programmstart::WarlinoPlus});
        // Picture and link lead to the same page, so the expected list holds that address twice.
        QCOMPARE(geoeffnet, QStringList(2, u.prog + QStringLiteral("Hilfe/warlino.htm")));

        // Each showing starts on the plain edition; cancelling starts nothing.
        for (const bool abbrechen : {true, false}) {
            // One handler serves one showing, so it is registered anew in each pass, before the
            // menu call that blocks on the dialog.
            imNaechstenDialog([abbrechen](QWidget* w) {
                auto* d = static_cast<frmWarlPlus*>(w);
                QVERIFY(d->Option1[0]->isChecked());
                (abbrechen ? d->Command2 : d->Command1)->click();
            });
            start->mnuWlo->trigger();
        }
        // The cancelled pass added nothing and the second pass added the plain edition, although
        // the extended one was chosen the first time: the choice is not remembered.
        QCOMPARE(p.gestartet, (QStringList{u.prog + Programmstart::WarlinoPlus, u.prog + Programmstart::Warlino}));

        // The extended edition missing: the window just closes.
        QFile::remove(u.prog + Programmstart::WarlinoPlus);
        imNaechstenDialog([](QWidget* w) {
            auto* d = static_cast<frmWarlPlus*>(w);
            d->Option1[1]->click();
            d->Command1->click();
        });
        start->mnuWlo->trigger();
        // Still the two starts from before; the missing program is not reported as started.
        QCOMPARE(p.gestartet.size(), 2);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Switches from this year's book to the one of 2023 inside the running main window, then tries
    // a broken book. The second half relies on the state the first half leaves behind.
    void buchWechseln()
    {
        KassoloUmgebung u;
        const QString heuer = Jahresbuch::dateiname(QDate::currentDate().year());
        const QString alt = QStringLiteral("2023 Kassolo.zkh");
        QDir().mkpath(u.datenPfad());
        for (const QString& n : {heuer, alt})
            QVERIFY(QFile::copy(u.prog + QStringLiteral("ksl80.zkx"), u.datenPfad() + n));
        // Makes the old book read-only, as a file copied from a read-only medium would be; the
        // switch has to make it writable again, which is checked further down.
        QFile::setPermissions(u.datenPfad() + alt, QFileDevice::ReadOwner | QFileDevice::ReadUser);
        auto* start = new frmSplash(frmMain::beiBedarf());
        QVERIFY(start->waehleBuch(heuer));
        QVERIFY(start->BuchOeffnen());
        frmMain* haupt = laufendesHauptfenster();
        // A switch asks for no password.
        QVERIFY(Passwort::schreiben(Global::gDatenPfad, Passwort::hashForm(QStringLiteral("x")), 1));

        auto* oeffnen = haupt->findChild<QAction*>(QStringLiteral("mnuFileOpen"));
        QVERIFY(oeffnen);
        QCOMPARE(oeffnen->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        imNaechstenDialog([&](QWidget* w) {
            auto* d = qobject_cast<frmOeffnen*>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("  Kassolo öffnen"));
            QVERIFY(Barrierefrei::ohneNamen(d).isEmpty());
            QCOMPARE(d->filFiles->count(), 2);
            QVERIFY(d->lblFileName->text().isEmpty());
            // OK without a choice logs a message and leaves the window open, so the same handler
            // can go on and pick a book.
            d->cmdOK->click(); // nothing picked yet
            QVERIFY(d->isVisible());
            // Row 0 is the 2023 book, because its name sorts before the one that begins with the
            // current year.
            d->filFiles->setCurrentRow(0);
            QCOMPARE(d->lblFileName->text(), alt);
            d->cmdOK->click();
        });
        // Run inside the application's event loop, as in the program: there the main window
        // closing as the last window would end the program.
        EndeZaehler ende;
        // The zero timer fires once exec() is running. trigger() comes back only after the dialog
        // is closed and the book switched, and exit(0) then ends the loop directly, without a Quit
        // event that the counter would see.
        QTimer::singleShot(0, [oeffnen] {
            oeffnen->trigger();
            QApplication::exit(0);
        });
        QApplication::exec();
        // Zero means that the change of book never left the application without a window in a way
        // that asked for its end.
        QCOMPARE(ende.anzahl, 0);
        QCOMPARE(fragen(), QStringList{QStringLiteral("Error: Es wurde keine Datei ausgewählt!")});
        // File name, year, title and database path are checked separately, since a half-done
        // switch could leave one of them on the old book.
        QCOMPARE(haupt->offenesBuch().datei(), alt);
        QCOMPARE(haupt->offenesBuch().jahr(), 2023);
        QVERIFY(haupt->isVisible());
        QCOMPARE(haupt->windowTitle(), alt + QStringLiteral("   ") + u.datenPfad());
        QCOMPARE(haupt->buch()->pfad(), u.datenPfad() + alt);
        // The write permission taken away above is back.
        QVERIFY(QFileInfo(u.datenPfad() + alt).permissions() & QFileDevice::WriteOwner);
        QCOMPARE(u.beendet, 0);

        // A book that cannot be opened: reported once, and the book that was open stays open.
        anlegen(u.datenPfad() + QStringLiteral("2021 Kassolo.zkh"), "kein Buch");
        Dialoge::skriptStarten();
        imNaechstenDialog([](QWidget* w) {
            auto* d = static_cast<frmOeffnen*>(w);
            // The new file sorts first, so the broken book is now at row 0 and the open one
            // follows it.
            QCOMPARE(d->filFiles->item(0)->text(), QStringLiteral("2021 Kassolo.zkh"));
            emit d->filFiles->itemDoubleClicked(d->filFiles->item(0)); // before any click: nothing picked
            d->filFiles->setCurrentRow(0);
            emit d->filFiles->itemDoubleClicked(d->filFiles->item(0));
        });
        oeffnen->trigger();
        const auto& p = Dialoge::skript().protokoll;
        // One entry for the double-click without a choice, one for the failed opening; a second
        // report of the same failure would make it three.
        QCOMPARE(p.size(), 2);
        QCOMPARE(p.at(1).titel, QStringLiteral("Fehler"));
        QVERIFY(p.at(1).text.startsWith(QStringLiteral("Fehler #  75 wurde ausgelöst von Kassolo")));
        // The failed switch must leave file, year, window, database and title as they were, so the
        // user can go on working in the old book.
        QCOMPARE(haupt->offenesBuch().datei(), alt);
        QCOMPARE(haupt->offenesBuch().jahr(), 2023);
        QVERIFY(haupt->isVisible());
        QCOMPARE(haupt->buch()->pfad(), u.datenPfad() + alt);
        QCOMPARE(haupt->windowTitle(), alt + QStringLiteral("   ") + u.datenPfad());
        QCOMPARE(u.beendet, 0);
    }

    // Checks the text helpers of frmAbout first, then the window with its three links.
    void infoFenster()
    {
        KassoloUmgebung u;
        // Each part of the version is read as a number, so leading zeros go: "09" becomes 9 and
        // "0112" becomes 112.
        QCOMPARE(frmAbout::versionsText(QStringLiteral("8.09.0112")), QStringLiteral("Version 8.9.112"));
        QCOMPARE(frmAbout::faqAdresse(QStringLiteral("www.kassolo.example")),
                 QStringLiteral("https://www.kassolo.example/faq.htm"));
        QCOMPARE(frmAbout::faqAdresse(QStringLiteral("http://hilfe.example/kassolo/")),
                 QStringLiteral("http://hilfe.example/kassolo/faq.htm"));
        QStringList geoeffnet;
        Plattform::setzeOeffnenHook([&](const QString& a) {
            geoeffnet << a;
            return false; // no browser, no mail program: the window stays, without a message
        });
        auto* info = haupt()->findChild<QAction*>(QStringLiteral("mnuInfo"));
        QVERIFY(info);
        imNaechstenDialog([&](QWidget* w) {
            auto* d = qobject_cast<frmAbout*>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Info Kassolo"));
            QVERIFY(Barrierefrei::ohneNamen(d).isEmpty());
            QCOMPARE(d->lblVersion->text(), frmAbout::versionsText(QStringLiteral(KASSOLO_VERSION)));
            // A screen reader reads the accessible name, so it has to be the web address itself.
            QCOMPARE(d->Label5->accessibleName(), frmAbout::webAdresse(Programmangaben::info()));
            emit d->Label5->linkActivated(QString());
            emit d->Label1->linkActivated(QString());
            emit d->Label14->linkActivated(QString());
            QVERIFY(d->isVisible());
            d->lblAbbrechen->click();
        });
        info->trigger();
        const QString mail = QStringLiteral("mailto:") + frmAbout::emailAdresse(Programmangaben::info());
        // The order follows the three signals above: Label5 opens the FAQ page, Label1 and Label14
        // both open the mail address.
        QCOMPARE(geoeffnet,
                 (QStringList{frmAbout::faqAdresse(frmAbout::webAdresse(Programmangaben::info())), mail, mail}));
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
    }

private:
    static frmMain* haupt() { return laufendesHauptfenster(); }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the complete class.
TESTKLASSE(ProgrammeTest)
#include "test_programme.moc"
