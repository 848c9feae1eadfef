/*
 * Tests the copying of the program and its data to a USB stick, from the helpers that search, plan
 * and write up to whole runs started from the start window's menu, along with the drive dialog and
 * the desktop launcher. Whole runs build a UsbWelt, which holds a program folder, a home, a stick
 * folder and a faked list of drives. Answers to the message boxes are queued in Dialoge::skript(),
 * kopieren() then runs the copy to its end, and the test compares the titles shown, the tree on
 * the stick and the contents of files. The script, the drive and space sources and the global
 * paths are shared by the whole process, so answers must be queued before the run, and a second
 * run in one test first starts a new script.
 */
#include "gemeinsam/dateien.h"
#include "gemeinsam/exfatstick.h"
#include "gemeinsam/fatregeln.h"
#include "testrahmen.h"
#include "hauptfensterbuch.h"
#include "umgebung.h"

#include "accounts/konten.h"
#include "oberflaeche/barrierefrei.h"
#include "buch/startlogik.h"
#include "anwendung/programm.h"
#include "startwindow/programmstart.h"
#include "buch/jahresbuch.h"
#include "buch/passwort.h"
#include "mainwindow/frmmain.h"
#include "startwindow/frmauswahlusb.h"
#include "startwindow/frmsplash.h"
#include "startwindow/programmangaben.h"
#include "startwindow/usbkopie.h"

#include "scribolo/dokument/briefordner.h"
#include "verbrauch/jahr/verbrauchsordnerregel.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QDirIterator>
#include <optional>

using namespace kassolo;

namespace {

// Every file and folder below the folder, relative, folders with "/", sorted.
QStringList baum(const QString& ordner)
{
    // The result is compared as a whole, so stray files show up too. Hidden and System are asked
    // for because dot files and dangling links would be passed over otherwise, and linked folders
    // are listed but not entered.
    QStringList l;
    QDirIterator it(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // The slash keeps a file and a folder of the same name apart in the comparison.
        l << QDir(ordner).relativeFilePath(it.filePath()) + (it.fileInfo().isDir() ? QStringLiteral("/") : QString());
    }
    // The iterator promises no order, so the list is sorted to be comparable.
    l.sort();
    return l;
}

// Works the drive dialog once its listing has run.
void imAuswahlFenster(std::function<void(frmAuswahlUSB*)> schritt)
{
    // Must be called before the dialog opens: the timer then fires inside the dialog's own event
    // loop, while the caller is blocked. It queues itself again until the dialog is there, so it
    // belongs only where the dialog is sure to appear. The step is captured by value, because this
    // call has long returned when it runs.
    QTimer::singleShot(0, [schritt] {
        auto* d = qobject_cast<frmAuswahlUSB*>(QApplication::activeModalWidget());
        // Being on the screen is not enough: Command1 is enabled once the listing has run, and a
        // click on a disabled button would do nothing.
        if (!d || !d->Command1->isEnabled()) {
            imAuswahlFenster(schritt);
            return;
        }
        schritt(d);
    });
}

QStringList titel()
{
    // Titles in the order the boxes appeared. Comparing the whole list catches a missing box, an
    // extra one and a wrong order alike.
    QStringList t;
    for (const auto& f : Dialoge::skript().protokoll)
        t << f.titel;
    return t;
}

// The program folder "<tmp>/programm/" of the test world, a stick beside it, and the
// data that travel with the books.
struct UsbWelt {
    KassoloUmgebung u;
    QString stick;
    frmSplash* start = nullptr;

    // Without an argument the stick is a new plain folder beside the test world; otherwise it is
    // the given folder, for example a mounted one. That path must end in a slash, since names are
    // appended to it directly.
    explicit UsbWelt(const QString& stickOrdner = QString())
    {
        stick = stickOrdner.isEmpty() ? Testrahmen::neuerOrdner() + QStringLiteral("/stick/") : stickOrdner;
        QDir().mkpath(stick);
        dateiSchreiben(u.prog + QStringLiteral("Start"), "#!/bin/sh\n");
        // A freshly written file is not executable. The bit is set here so that the tests can see
        // whether the copy keeps it.
        QFile::setPermissions(u.prog + QStringLiteral("Start"),
                              QFile::permissions(u.prog + QStringLiteral("Start")) | QFileDevice::ExeOwner);
        dateiSchreiben(u.prog + QStringLiteral("hilfe/seite.html"), "<p>Hilfe</p>");
        // An empty folder, to show that folders travel for their own sake and not merely as the
        // path of a file.
        QDir().mkpath(u.prog + QStringLiteral("leer"));
        // Local copies for the lambda below, so the drive source holds its own strings and does
        // not reach into this object after it is gone.
        const QString s = stick;
        const QString p = u.prog;
        // One removable drive among fixed ones, so the dialog has exactly the stick to offer.
        Plattform::setzeLaufwerksQuelle([s, p] {
            return QList<Plattform::Laufwerk>{{QStringLiteral("/"), Plattform::Fest, QStringLiteral("/dev/vda")},
                                              {p, Plattform::Fest, QStringLiteral("/dev/vdb")},
                                              {s, Plattform::Wechselbar, QStringLiteral("/dev/sdb1")}};
        });
        start = new frmSplash(frmMain::beiBedarf());
        // One file for each kind of data that travels: a bank account from the data folder and a
        // letter from the home.
        dateiSchreiben(u.datenPfad() + QStringLiteral("Bankkonten/Giro.txt"), "Giro");
        dateiSchreiben(u.home + QStringLiteral("ZK-Posmaro/Brief.txt"), "Brief");
        // Lies in the data folder but is not part of the copy. The full listing in
        // ganzerLaufMitDaten() would reveal it on the stick.
        dateiSchreiben(u.datenPfad() + QStringLiteral("Notizen.txt"), "bleibt daheim");
        QVERIFY(Passwort::schreiben(Global::gDatenPfad, Passwort::hashForm(QStringLiteral("Geheim")), 1));
    }
    // A space source set by a test would outlive it and make later copies believe in the wrong
    // amount of free space.
    ~UsbWelt() { UsbKopie::setzeSpeicherQuelle(nullptr); }

    void kopieren(bool stickWaehlen = true)
    {
        // The click is queued first, because the trigger() below runs the dialogs and the whole
        // copy before it returns. Command1 takes the stick and Command3 leaves the dialog without
        // one.
        imAuswahlFenster([stickWaehlen](frmAuswahlUSB* d) { (stickWaehlen ? d->Command1 : d->Command3)->click(); });
        start->mnuCopyToUsb->trigger();
    }
    // The program folder keeps its own last name on the stick, here "programm".
    QString ziel() const { return stick + QStringLiteral("programm/"); }
};

// A test world whose stick keeps a stick's rules: a real exFAT (echt), or a folder under
// FatRegeln. Not bereit where no exFAT can be mounted.
struct StickWelt {
    // The order of the three members matters. They are destroyed from the last to the first, so
    // the rules go before the folder they watch, and a mounted stick stays until the world using
    // it is gone.
    std::optional<ExfatStick> exfat;
    std::optional<UsbWelt> welt;
    std::optional<FatRegeln> regeln;

    explicit StickWelt(bool echt)
    {
        if (echt) {
            exfat.emplace();
            // Leaves welt empty, which is what makes bereit() false and lets the test skip.
            if (!exfat->bereit())
                return;
        }
        // The mounted folder is given the trailing slash UsbWelt expects; the empty string lets it
        // make a folder of its own.
        welt.emplace(echt ? exfat->ordner() + QLatin1Char('/') : QString());
        // The rules need the path of the stick, which is known only after the world is built.
        if (!echt)
            regeln.emplace(welt->stick);
    }
    bool bereit() const { return welt.has_value(); }
};

} // namespace

class UsbTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test row, failed ones too, so a window left behind by one row
    // does not reach the next.
    void cleanup() { fensterAufraeumen(); }

    void dateienSuchen_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<bool>("rekursiv");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QStringList>("erwartet");
        // "*.*" has to mean any file, also one without a dot such as "X/b" and a hidden one. The
        // order is part of the check: the files of a folder come first, then its subfolders.
        // "Y/f.txt" lies outside the searched folder and must not turn up.
        const QStringList alle{"X/.versteckt", "X/a.txt", "X/b", "X/sub/c.txt", "X/sub/d.dat", "X/z.txt/e.txt"};
        QTest::newRow("alles") << "X" << true << "*.*" << alle;
        QTest::newRow("mit Schrägstrich") << "X/" << true << "*.*" << alle;
        // Without recursion the folders "sub" and "z.txt" are neither entered nor listed.
        QTest::newRow("nur der Ordner") << "X" << false << "*.*" << QStringList{"X/.versteckt", "X/a.txt", "X/b"};
        // The folder "z.txt" matches the pattern but is a folder: searched once, not listed.
        QTest::newRow("Muster rekursiv") << "X" << true << "*.txt"
                                         << QStringList{"X/a.txt", "X/sub/c.txt", "X/z.txt/e.txt"};
    }
    void dateienSuchen()
    {
        QFETCH(QString, ordner);
        QFETCH(bool, rekursiv);
        QFETCH(QString, muster);
        QFETCH(QStringList, erwartet);
        const QString w = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // The content is five bytes long, which is the size checked further down.
        for (const char* d :
             {"X/a.txt", "X/b", "X/.versteckt", "X/sub/c.txt", "X/sub/d.dat", "X/z.txt/e.txt", "Y/f.txt"})
            dateiSchreiben(w + QLatin1String(d), "12345");
        // A linked folder (here one that leads back up) is not followed; a dangling link is no file.
        QVERIFY(QFile::link(w + QStringLiteral("X"), w + QStringLiteral("X/sub/zurueck")));
        QVERIFY(QFile::link(w + QStringLiteral("fehlt"), w + QStringLiteral("X/kaputt.txt")));

        QList<Global::DateiInfo> liste{Global::DateiInfo{}}; // entries already there stay first
        Global::DateienSuchen(w + ordner, rekursiv, muster, liste);
        QStringList gefunden;
        // Starts at 1 to pass over the empty entry put in beforehand. That this entry is still
        // first and still empty is checked below.
        for (int i = 1; i < liste.size(); ++i)
            gefunden << QDir(w).relativeFilePath(liste.at(i).Ordner + liste.at(i).Name);
        QCOMPARE(gefunden, erwartet);
        QVERIFY(liste.first().Name.isEmpty());
        QCOMPARE(liste.at(1).Groesse, 5);
        // Whether the folder was given with or without its slash, the stored one ends in exactly
        // one, so folder and name can simply be joined.
        QVERIFY(liste.at(1).Ordner.endsWith(QLatin1Char('/')) && !liste.at(1).Ordner.endsWith(QStringLiteral("//")));
        QCOMPARE(liste.at(1).KurzName, liste.at(1).Name);

        // The flag is handed over as a pointer so that it can be raised during a search. Here it
        // is set from the start, so the list stays empty.
        const bool abbruch = true; // an abort stops the walk with what it had
        QList<Global::DateiInfo> abgebrochen;
        Global::DateienSuchen(w + ordner, rekursiv, muster, abgebrochen, &abbruch);
        QVERIFY(abgebrochen.isEmpty());
    }

    // Both paths are relative to a new folder that holds "prog", "stick" and a link named "link"
    // that leads to "prog".
    void ueberlappung_data()
    {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<bool>("ueberlappt");
        QTest::newRow("daneben") << "prog/"
                                 << "stick/prog/" << false;
        // The missing slash at the end must not make the same folder look like another one.
        QTest::newRow("gleicher Ordner") << "prog/"
                                         << "prog" << true;
        // The target does not exist yet, so the answer cannot depend on finding it on the disk.
        QTest::newRow("darunter, noch nicht da") << "prog"
                                                 << "prog/stick/prog/" << true;
        // "programm2" begins with the letters "prog" but is a folder beside it. A bare comparison
        // of text beginnings would refuse it wrongly.
        QTest::newRow("ähnlicher Name") << "prog/"
                                        << "programm2/" << false;
        // As text the two paths share nothing. Only with the link resolved does the target turn
        // out to lie inside the source.
        QTest::newRow("über einen Link") << "prog/"
                                         << "link/neu/" << true;
    }
    void ueberlappung()
    {
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        QFETCH(bool, ueberlappt);
        const QString w = Testrahmen::neuerOrdner() + QLatin1Char('/');
        QDir().mkpath(w + QStringLiteral("prog"));
        QDir().mkpath(w + QStringLiteral("stick"));
        QVERIFY(QFile::link(w + QStringLiteral("prog"), w + QStringLiteral("link")));
        QCOMPARE(UsbKopie::ueberlappt(w + quelle, w + ziel), ueberlappt);
    }

    // Works in two steps: programmPlan() looks at source and target and lists what is to be done,
    // ausfuehren() then writes. The plan alone tells the space needed and whether the copy is
    // refused.
    void programmKopieUndBedarf()
    {
        const QString w = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString prog = w + QStringLiteral("opt/Kassolo/");
        // The three files have sizes of 1000, 1 and 500 bytes, so the space needed shows which of
        // them were counted.
        dateiSchreiben(prog + QStringLiteral("Kassolo"), QByteArray(1000, 'k'));
        QFile::setPermissions(prog + QStringLiteral("Kassolo"),
                              QFile::permissions(prog + QStringLiteral("Kassolo")) | QFileDevice::ExeOwner);
        dateiSchreiben(prog + QStringLiteral(".einstellung"), "v");
        dateiSchreiben(prog + QStringLiteral("Vorazidurazurezezud/Riduruzid"), QByteArray(500, 'r'));
        QDir().mkpath(prog + QStringLiteral("leer"));
        // Leads from the program folder up to the folder that also holds the stick. If it were
        // followed, the copy would take in its own target; the plan must still count three files.
        QVERIFY(QFile::link(w, prog + QStringLiteral("nachOben")));
        const QString stick = w + QStringLiteral("stick/");
        dateiSchreiben(stick + QStringLiteral("Kassolo/Kassolo"), QByteArray(400, 'a')); // an older copy
        // Belongs to no file of the program. The copy adds and replaces but clears nothing away,
        // so it must still be there afterwards.
        dateiSchreiben(stick + QStringLiteral("Kassolo/alt.txt"), "bleibt");

        QCOMPARE(UsbKopie::zielOrdner(stick, prog), stick + QStringLiteral("Kassolo/"));
        const UsbKopie::Plan plan = UsbKopie::programmPlan(prog, stick);
        QVERIFY(plan.fehler.isEmpty());
        QCOMPARE(plan.dateien.size(), 3);
        // 1501 bytes to write less the 400 of the file being replaced, so 1101 are needed.
        QCOMPARE(plan.bedarf(), 1000 + 1 + 500 - 400); // the older copy's bytes are freed
        const UsbKopie::Ergebnis e = UsbKopie::ausfuehren(plan);
        QVERIFY2(e.ok(), qPrintable(e.fehler.join(QLatin1Char('\n'))));
        QCOMPARE(e.kopiert, 3);
        // "nachOben" is missing from the list, as links are not copied. The empty folder "leer" is
        // there, and "alt.txt" has survived.
        QCOMPARE(baum(stick),
                 (QStringList{"Kassolo/", "Kassolo/.einstellung", "Kassolo/Kassolo", "Kassolo/Vorazidurazurezezud/",
                              "Kassolo/Vorazidurazurezezud/Riduruzid", "Kassolo/alt.txt", "Kassolo/leer/"}));
        QCOMPARE(dateiInhalt(stick + QStringLiteral("Kassolo/Kassolo")), QByteArray(1000, 'k'));
        QVERIFY(QFileInfo(stick + QStringLiteral("Kassolo/Kassolo")).isExecutable());
        // With the files in place at full size, the 1501 bytes to write and the 1501 bytes to be
        // freed cancel out.
        QCOMPARE(UsbKopie::programmPlan(prog, stick).bedarf(), 0); // all there now

        // A target that cannot be written: a file stands where a folder must go.
        const QString anderer = w + QStringLiteral("anderer/");
        // Blocks one of the three files. The other two must still arrive, so a failure is
        // collected in fehler and does not end the run.
        dateiSchreiben(anderer + QStringLiteral("Kassolo/Vorazidurazurezezud"), "im Weg");
        const UsbKopie::Ergebnis f = UsbKopie::ausfuehren(UsbKopie::programmPlan(prog, anderer));
        QVERIFY(!f.ok());
        QCOMPARE(f.kopiert, 2);
        QVERIFY(f.fehler.join(QLatin1Char('\n')).contains(QStringLiteral("Riduruzid")));
        // The file in the way belongs to the user of the stick and is neither removed nor
        // overwritten.
        QCOMPARE(dateiInhalt(anderer + QStringLiteral("Kassolo/Vorazidurazurezezud")), QByteArray("im Weg"));
        QCOMPARE(baum(anderer).filter(QStringLiteral(".kassolo-kopie")), QStringList()); // no leftovers

        // Into its own tree: refused before anything is made.
        const UsbKopie::Plan selbst = UsbKopie::programmPlan(prog, prog + QStringLiteral("leer/"));
        // The target would be "leer/Kassolo/" inside the source. The plan then holds the one error
        // and empty lists, so there is nothing in it to carry out.
        QCOMPARE(selbst.fehler.size(), 1);
        QVERIFY(selbst.dateien.isEmpty() && selbst.ordner.isEmpty());
    }

    void autorunInf()
    {
        const QString w = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // Longer than the new text, so a write that did not cut the file off would leave the old
        // end behind.
        dateiSchreiben(w + QStringLiteral("Autorun.inf"),
                       "alt und viel laenger als der neue Inhalt ................................");
        QVERIFY(UsbKopie::autorunSchreiben(w));
        // The lines end in CR LF, and the whole content is compared so that nothing may follow the
        // last one.
        QCOMPARE(
            dateiInhalt(w + QStringLiteral("Autorun.inf")),
            QByteArray("[AutoRun]\r\nopen=Start\r\nicon=Start\r\naction=ZK-Software starten\r\nlabel=ZK-Software\r\n"));
        // A missing folder is reported by false and not created.
        QVERIFY(!UsbKopie::autorunSchreiben(w + QStringLiteral("gibtsnicht/")));
    }

    void ganzerLaufMitDaten()
    {
        UsbWelt welt;
        auto& skript = Dialoge::skript();
        // Answers are used up in the order of the questions: OK for the notice at the start, Ja
        // for the question whether the data should be copied as well.
        skript.antworten = {Dialoge::Antwort::OK, Dialoge::Antwort::Ja};
        welt.kopieren();

        QCOMPARE(titel(), (QStringList{"Hinweis!", "Kassolo - Daten kopieren", "Copy Daten", "Startdatei erstellen",
                                       "Autorun.inf  erzeugen", "Kassolo kopieren"}));
        const auto& p = skript.protokoll;
        // The name of the book depends on the current year, so it is worked out in the test and
        // not written down.
        const QString buch = Jahresbuch::dateiname(QDate::currentDate().year());
        // Entry 2 is the "Copy Daten" box. It names the book's full path on both sides, so a wrong
        // target folder would show in the text.
        QCOMPARE(p.at(2).text, QStringLiteral("Alle Daten wurden von \r\n") + welt.u.datenPfad() + buch +
                                   QStringLiteral("\r\n nach \r\n") + welt.ziel() + QStringLiteral("Daten/") + buch +
                                   QStringLiteral("\r\n kopiert."));
        QVERIFY(p.last().text.startsWith(QStringLiteral("Alle Dateien vom Kassolo wurden nach  ") + welt.stick +
                                         QStringLiteral("  kopiert! \r\n")));

        // "Start" goes over twice, once to the top of the stick and once inside the program
        // folder. The letter lies directly in "programm/". The inner Vorazidurazurezezud folder
        // belongs to the data copy; ohneDatenNurProgramm() checks that it is missing without it.
        QStringList erwartet{"Autorun.inf",
                             "Start",
                             "programm/",
                             "programm/Brief.txt",
                             "programm/Daten/",
                             "programm/Daten/" + buch,
                             "programm/Daten/Bankkonten/",
                             "programm/Daten/Bankkonten/Giro.txt",
                             "programm/Daten/ksl.psw",
                             "programm/Start",
                             "programm/Vorazidurazurezezud/",
                             "programm/Vorazidurazurezezud/Vorazidurazurezezud/",
                             "programm/hilfe/",
                             "programm/hilfe/seite.html",
                             "programm/leer/"};
        // Adds whatever the test environment itself has put into the program folder, so this list
        // need not know it. Names already written above come in twice that way and are removed
        // again.
        for (const QString& n : baum(welt.u.prog))
            erwartet << QStringLiteral("programm/") + n;
        erwartet.removeDuplicates();
        // baum() returns a sorted list, so the expected one must be in the same order.
        erwartet.sort();
        QCOMPARE(baum(welt.stick), erwartet);
        // Compared byte for byte, so the books on the stick open with the same password as those
        // at home.
        QCOMPARE(dateiInhalt(welt.ziel() + QStringLiteral("Daten/ksl.psw")),
                 dateiInhalt(welt.u.datenPfad() + QStringLiteral("ksl.psw")));
        QCOMPARE(dateiInhalt(welt.stick + QStringLiteral("Start")), QByteArray("#!/bin/sh\n"));
        QVERIFY(QFileInfo(welt.stick + QStringLiteral("Start")).isExecutable());
        QCOMPARE(dateiInhalt(welt.stick + QStringLiteral("Autorun.inf")), UsbKopie::autorunText());
        // During the copy the window is locked and shows a message. Afterwards the message must be
        // gone, the window and its menu usable again and the wait cursor taken back.
        QVERIFY(!welt.start->lblMeldung->isVisible());
        QVERIFY(welt.start->centralWidget()->isEnabled() && welt.start->menuBar()->isEnabled());
        QVERIFY(!QApplication::overrideCursor());

        // A second run left by "Abbrechen" copies nothing, though the first chose a stick.
        Dialoge::skriptStarten();
        // The new script has an empty log, so the titles below are those of the second run alone.
        welt.kopieren(false);
        QCOMPARE(titel(), (QStringList{"Hinweis!", "USB-Stick auswählen"}));
        QCOMPARE(Dialoge::skript().protokoll.last().text, QStringLiteral("Es wurde kein USB-Stick ausgewählt!"));
    }

    // After the copy, each program started from the stick finds the data by its own rule
    // for its portable data folder: the books, the bank accounts, the consumption databases
    // (also when Riduruzid keeps them in a folder moved by its setting) and the letters.
    void jedesProgrammFindetSeineDaten_data()
    {
        QTest::addColumn<bool>("verschoben");
        QTest::newRow("Standardordner") << false;
        QTest::newRow("verschobener Verbrauchsordner") << true;
    }
    void jedesProgrammFindetSeineDaten()
    {
        QFETCH(bool, verschoben);
        UsbWelt welt;
        const QString home = welt.u.home;
        // The ending matters: the bank accounts are looked up by file name pattern, and "Giro.txt"
        // from UsbWelt must not appear in the list below.
        dateiSchreiben(welt.u.datenPfad() + QStringLiteral("Bankkonten/Konto Giro.zkk"), "Konto");
        QString verbrauch = home + QStringLiteral("ZK-Kassolo/Vorazidurazurezezud/");
        // The default folder then holds just the setting that names another base folder, and the
        // databases lie in a Vorazidurazurezezud folder below that base. The variable first names
        // the place of the setting and afterwards the place of the data.
        if (verschoben) {
            const QString basis = Testrahmen::neuerOrdner() + QStringLiteral("/woanders/");
            QVERIFY(QDir().mkpath(basis));
            QVERIFY(QDir().mkpath(verbrauch));
            QVERIFY(Programm::einstellungSchreiben(verbrauch + QStringLiteral("Pfad_von_KSL.txt"), basis));
            verbrauch = basis + QStringLiteral("Vorazidurazurezezud/");
        }
        // Written to whichever of the two places applies. On the stick the file must end up in the
        // same folder in both rows.
        dateiSchreiben(verbrauch + QStringLiteral("Riduruzid.zkv"), "Verbrauch");
        dateiSchreiben(home + QStringLiteral("ZK-Posmaro/address50.adr"), "Adressen");
        Dialoge::skript().antworten = {Dialoge::Antwort::OK, Dialoge::Antwort::Ja};
        welt.kopieren();
        QCOMPARE(titel().last(), QStringLiteral("Kassolo kopieren"));
        // The failing text is printed, because it lists what could not be copied and so gives the
        // cause of the lookups failing further down.
        QVERIFY2(Dialoge::skript().protokoll.last().text.startsWith(QStringLiteral("Alle Dateien")),
                 qPrintable(Dialoge::skript().protokoll.last().text));

        // Started from the stick, the home of the computer plays no part.
        const QString fremd = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // The rule gets the stick as program folder and an empty folder as home, so a book that is
        // found can only come from the stick.
        const QString buecher =
            Programm::datenordnerEinrichten(Startlogik::datenordner(), welt.ziel(), fremd, true).datenPfad;
        QVERIFY(Programm::dateien(buecher, QStringLiteral("*.zkh"))
                    .contains(Jahresbuch::dateiname(QDate::currentDate().year())));
        QCOMPARE(Konten::kontoDateien(Konten::ordner(buecher)), QStringList{"Konto Giro.zkk"});
        const QString riduruzid = verbrauch::Verbrauchsordner::programmOrdner(welt.ziel());
        // The consumption program's folder is reached in two ways, by the folder rule and by the
        // path the Kassolo starts it from. If they parted, a program started from the stick would
        // look for its data beside the copied ones. absolutePath() has no slash at its end, so one
        // is added.
        QCOMPARE(QFileInfo(welt.ziel() + Programmstart::Riduruzid).absolutePath() + QLatin1Char('/'),
                 QFileInfo(riduruzid).absoluteFilePath());
        const Programm::Datenordner v =
            Programm::datenordnerEinrichten(verbrauch::Verbrauchsordner::regeln(), riduruzid, fremd, true);
        // A hint would mean that the data folder could not be set up as the rule wants it.
        QVERIFY2(v.hinweis.isEmpty(), qPrintable(v.hinweis));
        QCOMPARE(Programm::dateien(v.datenPfad, QStringLiteral("*.zkv")), QStringList{"Riduruzid.zkv"});
        const QString briefe = Programm::standardOrdner(scribolo::Briefordner::regeln(), welt.ziel(), fremd, true);
        // The letters and the address database are read from the place the letter program's own
        // rule gives, not from a path written into the test.
        QCOMPARE(dateiInhalt(briefe + QStringLiteral("Brief.txt")), QByteArray("Brief"));
        QCOMPARE(dateiInhalt(briefe + QStringLiteral("address50.adr")), QByteArray("Adressen"));
    }

    void ohneDatenNurProgramm()
    {
        UsbWelt welt;
        // UsbWelt has just written this file, so it can be removed only after the world is built
        // and before the copy runs.
        QFile::remove(welt.u.prog + QStringLiteral("Start")); // a suite without start program
        Dialoge::skript().antworten = {Dialoge::Antwort::OK, Dialoge::Antwort::Nein};
        welt.kopieren();
        // Two boxes fewer than in the full run: no "Copy Daten", as the data were declined, and no
        // "Startdatei erstellen", as there is no start program to copy.
        QCOMPARE(titel(),
                 (QStringList{"Hinweis!", "Kassolo - Daten kopieren", "Autorun.inf  erzeugen", "Kassolo kopieren"}));
        QVERIFY(!QFileInfo::exists(welt.ziel() + QStringLiteral("Daten")));
        // Neither the data folder nor the inner consumption folder may be made empty, since a
        // program started from the stick would meet a data folder without data.
        QVERIFY(!QFileInfo::exists(welt.ziel() + QStringLiteral("Vorazidurazurezezud/Vorazidurazurezezud")));
        QVERIFY(!QFileInfo::exists(welt.stick + QStringLiteral("Start")));
        QVERIFY(QFileInfo::exists(welt.ziel() + QStringLiteral("hilfe/seite.html")));
    }

    void fehlerWerdenGenanntStattErfolg()
    {
        UsbWelt welt;
        QVERIFY(QDir().mkpath(welt.ziel() + QStringLiteral("Daten/ksl.psw"))); // a folder where the file must go
        Dialoge::skript().antworten = {Dialoge::Antwort::OK, Dialoge::Antwort::Ja};
        welt.kopieren();
        // The box reporting that the data were copied is left out, as that would not be true, but
        // the run goes on with the start file and Autorun.inf.
        QCOMPARE(titel(), (QStringList{"Hinweis!", "Kassolo - Daten kopieren", "Startdatei erstellen",
                                       "Autorun.inf  erzeugen", "Kassolo kopieren"}));
        const QString schluss = Dialoge::skript().protokoll.last().text;
        QVERIFY2(schluss.startsWith(QStringLiteral("Nicht alle Dateien vom Kassolo konnten nach  ") + welt.stick),
                 qPrintable(schluss));
        // The final message names the full path of the file that failed, so the user knows what is
        // missing on the stick.
        QVERIFY(schluss.contains(welt.ziel() + QStringLiteral("Daten/ksl.psw")));
        QVERIFY(!schluss.contains(QStringLiteral("Giro.txt"))); // the bank folder went over
        QCOMPARE(dateiInhalt(welt.ziel() + QStringLiteral("Daten/Bankkonten/Giro.txt")), QByteArray("Giro"));

        // The program folder itself cannot be made: nothing more is tried.
        UsbWelt zweite;
        // A plain file has the name the program folder needs, so no folder can be made there.
        dateiSchreiben(zweite.stick + QStringLiteral("programm"), "im Weg");
        // Clears the titles of the first run and queues one answer, as the run stops before it
        // asks about the data.
        Dialoge::skriptStarten().antworten = {Dialoge::Antwort::OK};
        zweite.kopieren();
        QCOMPARE(titel(), (QStringList{"Hinweis!", "Fehler beim kopieren", "Kassolo kopieren"}));
        // The message shows the folder without its closing slash, hence chopped(1).
        QCOMPARE(Dialoge::skript().protokoll.at(1).text, QStringLiteral("Verzeichnis  ") + zweite.u.prog.chopped(1) +
                                                             QStringLiteral("  konnte nicht kopiert werden"));
        QVERIFY(!QFileInfo::exists(zweite.stick + QStringLiteral("Autorun.inf")));
    }

    // Links planted on the stick are never written through: a linked folder where the copy
    // writes is refused by name and what it points to stays as it was; a linked file is
    // replaced by the copy's own.
    void verknuepfungenAufDemStick_data()
    {
        QTest::addColumn<QString>("ordner"); // the linked folder below the stick; empty: linked files
        QTest::addColumn<QStringList>("fenster");
        // With the program folder itself refused there is nowhere to put the rest, so the run ends
        // after the error with three boxes.
        QTest::newRow("Programmordner") << "programm"
                                        << QStringList{"Hinweis!", "Fehler beim kopieren", "Kassolo kopieren"};
        // Here the program can still be copied. Just the data fail, so "Copy Daten" is missing and
        // the other boxes appear.
        QTest::newRow("Datenordner") << "programm/Daten"
                                     << QStringList{"Hinweis!", "Kassolo - Daten kopieren", "Startdatei erstellen",
                                                    "Autorun.inf  erzeugen", "Kassolo kopieren"};
        QTest::newRow("Dateien") << "" << QStringList{"Hinweis!",
                                                      "Kassolo - Daten kopieren",
                                                      "Copy Daten",
                                                      "Startdatei erstellen",
                                                      "Autorun.inf  erzeugen",
                                                      "Kassolo kopieren"};
    }
    void verknuepfungenAufDemStick()
    {
        QFETCH(QString, ordner);
        QFETCH(QStringList, fenster);
        UsbWelt welt;
        const QString woanders = Testrahmen::neuerOrdner() + QStringLiteral("/woanders");
        dateiSchreiben(woanders + QStringLiteral("/eigen.txt"), "eigen");
        // Two files at the top of the stick and one deep in the program folder, so the different
        // steps that write to the stick each meet a link.
        const QStringList dateien{QStringLiteral("Autorun.inf"), QStringLiteral("Start"),
                                  QStringLiteral("programm/hilfe/seite.html")};
        // Either the three linked files or the one linked folder of this row.
        for (const QString& n : ordner.isEmpty() ? dateien : QStringList{ordner}) {
            // A link can be made only in a folder that exists; for "programm/Daten" that is
            // "programm/".
            QVERIFY(QDir().mkpath(QFileInfo(welt.stick + n).absolutePath()));
            QVERIFY(QFile::link(ordner.isEmpty() ? woanders + QStringLiteral("/eigen.txt") : woanders, welt.stick + n));
        }
        // Taken after the links are in place and before the copy runs. Comparing the contents with
        // it later shows whether anything was written through a link.
        const auto vorher = baumInhalt(woanders);
        Dialoge::skript().antworten = {Dialoge::Antwort::OK, Dialoge::Antwort::Ja};
        welt.kopieren();

        QCOMPARE(titel(), fenster);
        QCOMPARE(baumInhalt(woanders), vorher);
        const QString schluss = Dialoge::skript().protokoll.last().text;
        if (!ordner.isEmpty()) {
            // The refused link is left on the stick as it was found, neither removed nor replaced
            // by a folder.
            QVERIFY(QFileInfo(welt.stick + ordner).isSymLink());
            QVERIFY2(schluss.contains(welt.stick + ordner + QStringLiteral(" ist eine Verknüpfung auf ") + woanders +
                                      QStringLiteral("; durch Verknüpfungen wird nicht kopiert")),
                     qPrintable(schluss));
            return;
        }
        QVERIFY2(schluss.startsWith(QStringLiteral("Alle Dateien vom Kassolo")), qPrintable(schluss));
        // isFile() follows a link and would be true for one that leads to a file, so isSymLink()
        // is asked as well.
        for (const QString& n : dateien)
            QVERIFY2(QFileInfo(welt.stick + n).isFile() && !QFileInfo(welt.stick + n).isSymLink(), qPrintable(n));
        QCOMPARE(dateiInhalt(welt.stick + QStringLiteral("Autorun.inf")), UsbKopie::autorunText());
        QCOMPARE(dateiInhalt(welt.stick + QStringLiteral("Start")), QByteArray("#!/bin/sh\n"));
        QCOMPARE(dateiInhalt(welt.ziel() + QStringLiteral("hilfe/seite.html")), QByteArray("<p>Hilfe</p>"));
    }

    // The letters go into the program folder on the stick, where Scribolo started from there
    // reads them. A letter-folder entry with the name of a file or folder that the program
    // or data copy writes there (names compared without case, as a stick does) is left out
    // and named, so no program, library or book of the copy is replaced; the letterhead,
    // the label sheets and the address database the letter folder keeps on purpose take
    // the shipped ones' place. Once on a plain folder, once on a real exFAT where one can be
    // mounted, which takes "scribolo" for "Scribolo".
    void briefeErsetzenNichtsVomKassolo_data()
    {
        QTest::addColumn<bool>("exfat");
        QTest::newRow("Ordner") << false;
        QTest::newRow("exFAT") << true;
    }
    void briefeErsetzenNichtsVomKassolo()
    {
        QFETCH(bool, exfat);
        std::optional<ExfatStick> stick;
        // Declared before the world below, so that the mounted stick is still there while that
        // world is taken down.
        if (exfat) {
            stick.emplace();
            // Mounting needs tools and rights that not every machine has. The row is skipped there
            // and not counted as failed; the plain folder row still runs.
            if (!stick->bereit())
                QSKIP("Hier lässt sich kein exFAT-Datenträger einhängen (exfat-fuse, ein Loop-Gerät, Rechte).");
        }
        UsbWelt welt(exfat ? stick->ordner() + QLatin1Char('/') : QString());
        // These three exist in the program folder and in the letter folder alike, and the letter
        // folder's versions must win.
        const QStringList eigene{QStringLiteral("Briefkopf.txm"), QStringLiteral("Etiketten_Vorlage_F10.ttx"),
                                 QStringLiteral("address50.adr")};
        // The content tells where a file came from: "Programm: " here and "Brief: " below. A look
        // at a copied file is then enough to see which side won.
        for (const QString& n : eigene + QStringList{QStringLiteral("Kassolo"), QStringLiteral("Scribolo")})
            dateiSchreiben(welt.u.prog + n, "Programm: " + n.toUtf8());
        const QString briefe = welt.u.home + QStringLiteral("ZK-Posmaro/");
        const QString buch = Jahresbuch::dateiname(QDate::currentDate().year());
        // Names the copy writes itself: two files that match exactly, "scribolo" that matches
        // "Scribolo" but for its case, two files of the data folder and one below the help folder.
        const QStringList fremde{QStringLiteral("Start"),         QStringLiteral("Kassolo"),
                                 QStringLiteral("scribolo"),      QStringLiteral("Daten/ksl.psw"),
                                 QStringLiteral("Daten/") + buch, QStringLiteral("hilfe/eigene.html")};
        for (const QString& n : eigene + fremde + QStringList{QStringLiteral("Rechnung.txm")})
            dateiSchreiben(briefe + n, "Brief: " + n.toUtf8());
        Dialoge::skript().antworten = {Dialoge::Antwort::OK, Dialoge::Antwort::Ja};
        welt.kopieren();

        // "Alle Daten wurden kopiert" would not be true.
        QCOMPARE(titel(), (QStringList{"Hinweis!", "Kassolo - Daten kopieren", "Startdatei erstellen",
                                       "Autorun.inf  erzeugen", "Kassolo kopieren"}));
        QCOMPARE(dateiInhalt(welt.stick + QStringLiteral("Start")), QByteArray("#!/bin/sh\n"));
        QCOMPARE(dateiInhalt(welt.ziel() + QStringLiteral("Start")), QByteArray("#!/bin/sh\n"));
        QCOMPARE(dateiInhalt(welt.ziel() + QStringLiteral("Kassolo")), QByteArray("Programm: Kassolo"));
        QCOMPARE(dateiInhalt(welt.ziel() + QStringLiteral("Scribolo")), QByteArray("Programm: Scribolo"));
        // On exFAT "scribolo" finds the file "Scribolo", so its absence can be checked only on the
        // plain folder. There the content check above covers the rest.
        QVERIFY(exfat || !QFileInfo::exists(welt.ziel() + QStringLiteral("scribolo")));
        // No other file has this name, but its folder "hilfe" belongs to the program. A letter
        // folder with a taken name stays behind as a whole.
        QVERIFY(!QFileInfo::exists(welt.ziel() + QStringLiteral("hilfe/eigene.html")));
        QCOMPARE(dateiInhalt(welt.ziel() + QStringLiteral("Daten/") + buch), dateiInhalt(welt.u.datenPfad() + buch));
        QCOMPARE(dateiInhalt(welt.ziel() + QStringLiteral("Daten/ksl.psw")),
                 dateiInhalt(welt.u.datenPfad() + QStringLiteral("ksl.psw")));
        // The three files the letter folder may replace, and an invoice that collides with
        // nothing.
        for (const QString& n : eigene + QStringList{QStringLiteral("Rechnung.txm")})
            QCOMPARE(dateiInhalt(welt.ziel() + n), "Brief: " + n.toUtf8());
        QCOMPARE(dateiInhalt(welt.ziel() + QStringLiteral("Brief.txt")), QByteArray("Brief"));

        const QString schluss = Dialoge::skript().protokoll.last().text;
        QVERIFY2(schluss.startsWith(QStringLiteral("Alle Dateien vom Kassolo wurden nach  ") + welt.stick +
                                    QStringLiteral("  kopiert")),
                 qPrintable(schluss));
        // Each name must stand on a line of its own, hence the line ends on both sides. A folder
        // appears once with a slash and stands for what it holds, so the book and the password
        // file are not named.
        for (const char* n : {"Start", "Kassolo", "scribolo", "Daten/", "hilfe/"})
            QVERIFY2(schluss.contains(QStringLiteral("\r\n") + briefe + QLatin1String(n) + QStringLiteral("\r\n")),
                     qPrintable(schluss));
        QVERIFY(!schluss.contains(QStringLiteral("Briefkopf")) && !schluss.contains(QStringLiteral("ksl.psw")));
    }

    // A stick compares names without case: of the letter-folder entries of one folder whose
    // names differ only so, the first by name goes over and the others stay behind with
    // everything below them, named with the reason, instead of one silently replacing or
    // joining the other. Once on a folder with a stick's rules, once on a real exFAT.
    void briefeGleichnamigBisAufSchreibweise_data()
    {
        QTest::addColumn<bool>("exfat");
        QTest::newRow("Regeln eines Sticks") << false;
        QTest::newRow("exFAT") << true;
    }
    void briefeGleichnamigBisAufSchreibweise()
    {
        QFETCH(bool, exfat);
        // Takes the place of a plain UsbWelt, because the clash of names arises only where a
        // stick's rules hold.
        StickWelt stick(exfat);
        if (!stick.bereit())
            QSKIP("Hier lässt sich kein exFAT-Datenträger einhängen (exfat-fuse, ein Loop-Gerät, Rechte).");
        UsbWelt& welt = *stick.welt;
        const QString briefe = welt.u.home + QStringLiteral("ZK-Posmaro/");
        // Pairs that differ only in case: two files, two folders, two files inside a folder that
        // does travel, and the file "Akten" against the folder "akten". Capitals sort before small
        // letters, so the capitalised one goes over. "Start" and "START" also clash with the
        // copy's own start file.
        const QStringList namen{"Notiz.txt",      "notiz.txt",      "Fotos/a.jpg", "Fotos/2024/e.txt",
                                "Fotos/Bild.jpg", "Fotos/bild.JPG", "fotos/b.jpg", "fotos/tief/c.jpg",
                                "Akten",          "akten/x.txt",    "Start",       "START"};
        for (const QString& n : namen)
            dateiSchreiben(briefe + n, "Brief: " + n.toUtf8());
        Dialoge::skript().antworten = {Dialoge::Antwort::OK, Dialoge::Antwort::Ja};
        welt.kopieren();

        QCOMPARE(titel(), (QStringList{"Hinweis!", "Kassolo - Daten kopieren", "Startdatei erstellen",
                                       "Autorun.inf  erzeugen", "Kassolo kopieren"}));
        // The listing gives the names as they are spelled on the stick, which QFileInfo::exists()
        // cannot tell apart there.
        const QStringList drueben = baum(welt.ziel());
        for (const char* n : {"Notiz.txt", "Fotos/a.jpg", "Fotos/2024/e.txt", "Fotos/Bild.jpg", "Akten", "Brief.txt"}) {
            QVERIFY2(drueben.contains(QLatin1String(n)), n);
            // "Brief.txt" comes from UsbWelt and has another content than the files written here.
            if (QLatin1String(n) != QLatin1String("Brief.txt"))
                QCOMPARE(dateiInhalt(welt.ziel() + QLatin1String(n)), "Brief: " + QByteArray(n));
        }
        for (const char* n : {"notiz.txt", "fotos/", "Fotos/bild.JPG", "akten/"})
            QVERIFY2(!drueben.contains(QLatin1String(n)), n);
        // If the folder "fotos" had been joined with "Fotos", its files would turn up here. No
        // other file has these names, so exists() is enough.
        QVERIFY(!QFileInfo::exists(welt.ziel() + QStringLiteral("Fotos/b.jpg")));
        QVERIFY(!QFileInfo::exists(welt.ziel() + QStringLiteral("Fotos/tief")));

        const QString schluss = Dialoge::skript().protokoll.last().text;
        QVERIFY2(schluss.startsWith(QStringLiteral("Alle Dateien vom Kassolo wurden nach  ") + welt.stick +
                                    QStringLiteral("  kopiert")),
                 qPrintable(schluss));
        // Builds the complete line the final message must hold: the full path of what stayed
        // behind, then the name that went over and the one that did not. The line ends are
        // included, so nothing more may stand on that line.
        const auto genannt = [&](const QString& pfad, const QString& erster, const QString& weiterer) {
            return schluss.contains(QStringLiteral("\r\n") + briefe + pfad + QStringLiteral(": „") + erster +
                                    QStringLiteral("“ und „") + weiterer +
                                    QStringLiteral("“ unterscheiden sich nur in der Groß- und Kleinschreibung; der "
                                                   "Datenträger kann nicht beide aufnehmen.\r\n"));
        };
        QVERIFY2(genannt(QStringLiteral("notiz.txt"), QStringLiteral("Notiz.txt"), QStringLiteral("notiz.txt")),
                 qPrintable(schluss));
        QVERIFY2(genannt(QStringLiteral("fotos/"), QStringLiteral("Fotos"), QStringLiteral("fotos")),
                 qPrintable(schluss));
        // The path names the folder as well, while the two names in quotes are those of the
        // entries themselves.
        QVERIFY2(genannt(QStringLiteral("Fotos/bild.JPG"), QStringLiteral("Bild.jpg"), QStringLiteral("bild.JPG")),
                 qPrintable(schluss));
        QVERIFY2(genannt(QStringLiteral("akten/"), QStringLiteral("Akten"), QStringLiteral("akten")),
                 qPrintable(schluss));
        // What would replace the copy's own stays behind for that reason, whatever its case.
        for (const char* n : {"Start", "START"})
            QVERIFY2(schluss.contains(QStringLiteral("\r\n") + briefe + QLatin1String(n) + QStringLiteral("\r\n")),
                     qPrintable(schluss));
        // Entries that clash among themselves are listed under a heading of their own, apart from
        // those that would have replaced the copy's files.
        QVERIFY2(schluss.contains(QStringLiteral("\r\nEbenso wenig wurde kopiert, was der USB-Stick nicht neben einem "
                                                 "anderen Eintrag im selben Ordner aufnehmen kann:\r\n")),
                 qPrintable(schluss));
        QCOMPARE(dateiInhalt(welt.ziel() + QStringLiteral("Start")), QByteArray("#!/bin/sh\n"));
        // A folder left out is named once, not with what it holds.
        QVERIFY2(!schluss.contains(QStringLiteral("b.jpg")) && !schluss.contains(QStringLiteral("tief")),
                 qPrintable(schluss));
    }

    // A link in the letter folder (from an unpacked archive: a letter that is a user's key,
    // a folder of pictures elsewhere) stays behind with what it points to and is named with
    // its reason, instead of bringing that file onto the stick or leaving the folder out
    // without a word. Once on a folder with a stick's rules, once on a real exFAT.
    void briefVerknuepfungenBleibenDaheim_data()
    {
        QTest::addColumn<bool>("exfat");
        QTest::newRow("Regeln eines Sticks") << false;
        QTest::newRow("exFAT") << true;
    }
    void briefVerknuepfungenBleibenDaheim()
    {
        QFETCH(bool, exfat);
        StickWelt stick(exfat);
        if (!stick.bereit())
            QSKIP("Hier lässt sich kein exFAT-Datenträger einhängen (exfat-fuse, ein Loop-Gerät, Rechte).");
        UsbWelt& welt = *stick.welt;
        // Lies outside the home and the program folder, so its contents can reach the stick only
        // through one of the links.
        const QString privat = Testrahmen::neuerOrdner() + QStringLiteral("/privat");
        dateiSchreiben(privat + QStringLiteral("/id_rsa"), "GEHEIMER SCHLUESSEL");
        dateiSchreiben(privat + QStringLiteral("/bilder/urlaub.jpg"), "URLAUB");
        const QString briefe = welt.u.home + QStringLiteral("ZK-Posmaro/");
        dateiSchreiben(briefe + QStringLiteral("Akten/Rechnung.txm"), "Brief");
        // One link to a file at the top of the letter folder, and below it one to a folder inside
        // "Akten". "Akten" itself must still go over with its real letter.
        QVERIFY(QFile::link(privat + QStringLiteral("/id_rsa"), briefe + QStringLiteral("anhang.txm")));
        QVERIFY(QFile::link(privat + QStringLiteral("/bilder"), briefe + QStringLiteral("Akten/bilder")));
        Dialoge::skript().antworten = {Dialoge::Antwort::OK, Dialoge::Antwort::Ja};
        welt.kopieren();

        QCOMPARE(titel(), (QStringList{"Hinweis!", "Kassolo - Daten kopieren", "Startdatei erstellen",
                                       "Autorun.inf  erzeugen", "Kassolo kopieren"}));
        const QStringList drueben = baum(welt.stick);
        QVERIFY2(drueben.contains(QStringLiteral("programm/Akten/Rechnung.txm")), qPrintable(drueben.join(' ')));
        // Looks through the whole stick, first at the names and then at the contents, so the
        // linked files would be found under another name too.
        for (const QString& n : drueben) {
            QVERIFY2(!n.contains(QStringLiteral("anhang")) && !n.contains(QStringLiteral("bilder")), qPrintable(n));
            // Folders have no content to read.
            if (!n.endsWith(QLatin1Char('/')))
                QVERIFY2(!dateiInhalt(welt.stick + n).contains("GEHEIM") &&
                             !dateiInhalt(welt.stick + n).contains("URLAUB"),
                         qPrintable(n));
        }
        const QString schluss = Dialoge::skript().protokoll.last().text;
        QVERIFY2(schluss.startsWith(QStringLiteral("Alle Dateien vom Kassolo wurden nach  ") + welt.stick +
                                    QStringLiteral("  kopiert")),
                 qPrintable(schluss));
        // The line names the link in the letter folder and the place it leads to, so the user can
        // fetch the file by hand if it is wanted.
        const auto genannt = [&](const QString& pfad, const QString& ziel) {
            return schluss.contains(QStringLiteral("\r\n") + briefe + pfad +
                                    QStringLiteral(": Der Datenträger kann keine Verknüpfungen speichern; die "
                                                   "Verknüpfung auf „") +
                                    privat + ziel + QStringLiteral("“ wurde ausgelassen.\r\n"));
        };
        QVERIFY2(genannt(QStringLiteral("anhang.txm"), QStringLiteral("/id_rsa")), qPrintable(schluss));
        QVERIFY2(genannt(QStringLiteral("Akten/bilder"), QStringLiteral("/bilder")), qPrintable(schluss));
        // That would be advice to rename, which helps when two names clash but not with a link the
        // stick cannot store.
        QVERIFY(!schluss.contains(QStringLiteral("Benennen Sie")));
    }

    void platzWirdVorDemKopierenGeprueft()
    {
        UsbWelt welt;
        // Reports 100 bytes free wherever it is asked. It is set after the world is built and
        // removed again by the world's destructor.
        UsbKopie::setzeSpeicherQuelle([](const QString&) { return qint64(100); });
        // Nein answers the warning about the space. The question about the data is never reached.
        Dialoge::skript().antworten = {Dialoge::Antwort::OK, Dialoge::Antwort::Nein};
        welt.kopieren();
        QCOMPARE(titel(), (QStringList{"Hinweis!", "Zu wenig Speicherplatz", "Kassolo kopieren"}));
        // 100 bytes are about 0.0001 MB, which two decimals show as 0,00.
        QVERIFY(Dialoge::skript().protokoll.at(1).text.startsWith(QStringLiteral("Auf dem USB-Stick  ") + welt.stick +
                                                                  QStringLiteral("  sind nur 0,00 MByte frei,")));
        // The warning comes before the first write, so not even a folder has been made on the
        // stick.
        QCOMPARE(baum(welt.stick), QStringList());
    }

    void zielImProgrammordnerWirdAbgelehnt()
    {
        UsbWelt welt; // then its stick is moved into its program folder
        const QString innen = welt.u.prog + QStringLiteral("stick/");
        QDir().mkpath(innen);
        const QString p = welt.u.prog;
        // Replaces the list of drives UsbWelt has set; the removable drive now lies inside the
        // program folder.
        Plattform::setzeLaufwerksQuelle([p, innen] {
            return QList<Plattform::Laufwerk>{{p, Plattform::Fest, QStringLiteral("/dev/vdb")},
                                              {innen, Plattform::Wechselbar, QStringLiteral("/dev/sdb1")}};
        });
        Dialoge::skript().antworten = {Dialoge::Antwort::OK};
        welt.kopieren();
        // The run ends with the error, before the question about the data.
        QCOMPARE(titel(), (QStringList{"Hinweis!", "Fehler beim kopieren"}));
        QVERIFY(Dialoge::skript().protokoll.last().text.startsWith(
            QStringLiteral("Das Kassolo kann nicht nach  ") + innen + QStringLiteral("programm/  kopiert werden")));
        // Empty, so the target was checked before "programm/" was made in it.
        QCOMPARE(baum(innen), QStringList());
    }

    void auswahlFenster()
    {
        KassoloUmgebung u;
        const QString w = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // A small program folder of its own, so the number of files and the space needed are known
        // exactly.
        Global::gProgPfad = w + QStringLiteral("prog/");
        // 1 MB, with half a MB in the next file: together the 1,50 MByte the dialog must show.
        dateiSchreiben(Global::gProgPfad + QStringLiteral("Kassolo"), QByteArray(1048576, 'k'));
        dateiSchreiben(Global::gProgPfad + QStringLiteral("hilfe/a.html"), QByteArray(524288, 'h'));
        const QString leser = w + QStringLiteral("kartenleser"), usb = w + QStringLiteral("usb");
        QDir().mkpath(leser);
        QDir().mkpath(usb);
        // One drive of each kind and two removable ones. The card reader comes before the stick,
        // so taking the first removable drive would pick the wrong one.
        Plattform::setzeLaufwerksQuelle([w, leser, usb] {
            return QList<Plattform::Laufwerk>{
                {QStringLiteral("/"), Plattform::Fest, QStringLiteral("/dev/vda")},
                {w + QStringLiteral("netz/"), Plattform::Netzwerk, QString()},
                {leser + QLatin1Char('/'), Plattform::Wechselbar, QStringLiteral("/dev/mmcblk0p1")},
                {w + QStringLiteral("cd/"), Plattform::Optisch, QStringLiteral("/dev/sr0")},
                {usb + QLatin1Char('/'), Plattform::Wechselbar, QStringLiteral("/dev/sdb1")}};
        });
        // Only the stick reports the USB bus. Maker and revision carry a space at one end, which
        // must be gone in the line shown.
        Plattform::setzeLaufwerkInfoQuelle([usb](const QString& pfad) {
            Plattform::LaufwerkInfo i;
            i.Gueltig = true;
            i.BusTyp = pfad == usb + QLatin1Char('/') ? Plattform::BusTypUsb : 0;
            i.Hersteller = QStringLiteral(" Muster");
            i.Produkt = QStringLiteral("Stick");
            i.Revision = QStringLiteral("2.0 ");
            return i;
        });
        // Far apart amounts, 3000 MB and 5 MB, show which drive the free space was read from.
        UsbKopie::setzeSpeicherQuelle([usb](const QString& pfad) {
            return pfad == usb + QLatin1Char('/') ? qint64(3000) * 1048576 : qint64(5) * 1048576;
        });

        frmAuswahlUSB d;
        QVERIFY(Barrierefrei::ohneNamen(&d).isEmpty());
        // Called directly, as the dialog is not shown here and its listing would not run by
        // itself.
        d.Form_Activate();
        QCOMPARE(d.lstDateien->count(), 2);
        QCOMPARE(d.lstDateien->item(0)->text(), Global::gProgPfad + QStringLiteral("Kassolo"));
        QCOMPARE(d.List1->count(), 2); // removable only
        // The list shows a drive's path without the closing slash, though the source gives it with
        // one.
        QCOMPARE(d.List1->item(0)->text(), leser);
        QCOMPARE(d.List1->currentItem()->text(), usb); // the stick, not the card reader before it
        QCOMPARE(d.Bezeichnung2->text(), usb + QStringLiteral("/  Muster  Stick  2.0"));
        QCOMPARE(d.Label2->text(), QStringLiteral(" Freier Speicherplatz auf dem USB-Stick: 3000 MB"));
        QVERIFY(d.lblGesSpace->text().startsWith(QStringLiteral(" Größe USB-Stick: ")));
        QCOMPARE(d.lblMb->text(), QStringLiteral("Benötigter Speichrplatz  1,50  MByte"));
        QCOMPARE(d.lblMeldung->text(), d.lblMb->text());

        d.List1->setCurrentRow(0); // the card reader
        // The card reader does not report the USB bus, so no maker and product are shown for it.
        QVERIFY(d.Bezeichnung2->text().isEmpty());
        QCOMPARE(d.Label2->text(), QStringLiteral(" Freier Speicherplatz auf dem USB-Stick: 5 MB"));
        QCOMPARE(d.lblMb->text(), QStringLiteral("Benötigter Speicherplatz  1,50  MByte"));

        d.Command2->click(); // listing anew goes back to the stick
        QCOMPARE(d.List1->currentItem()->text(), usb);
        QCOMPARE(d.Label2->text(), QStringLiteral(" Freier Speicherplatz auf dem USB-Stick: 3000 MB"));
        QCOMPARE(d.Bezeichnung2->text(), usb + QStringLiteral("/  Muster  Stick  2.0"));

        d.Command1->click();
        // The path is handed on with its slash, ready for names to be appended.
        QCOMPARE(d.ziel(), usb + QLatin1Char('/'));

        // No removable drive at all: nothing to choose, the refresh button invites a new try.
        Plattform::setzeLaufwerksQuelle([] {
            return QList<Plattform::Laufwerk>{{QStringLiteral("/"), Plattform::Fest, QString()}};
        });
        frmAuswahlUSB leer;
        leer.Form_Activate();
        QCOMPARE(leer.List1->count(), 0);
        QVERIFY(leer.Label2->text().isEmpty());
        QVERIFY(leer.Command2->styleSheet().contains(QStringLiteral("C0FFC0")));
        // A click without a drive to choose must leave ziel() empty, which tells the caller that
        // no stick was chosen.
        leer.Command1->click();
        QVERIFY(leer.ziel().isEmpty());
    }

    void dateigroesse()
    {
        const QString w = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // A missing file gives -1, so it can be told from an empty one.
        QCOMPARE(frmAuswahlUSB::FileSize(w + QStringLiteral("fehlt")), -1);
        QFile gross(w + QStringLiteral("gross"));
        QVERIFY(gross.open(QIODevice::WriteOnly));
        // 3 * 2^30 = 3221225472 bytes is more than a signed or unsigned 31-bit count can hold, so
        // a size cut to int would come out negative.
        QVERIFY(gross.resize(qint64(3) << 30)); // sparse: takes no room
        gross.close();
        QCOMPARE(frmAuswahlUSB::FileSize(gross.fileName()), Q_INT64_C(3221225472));
        // 3221225472 / 1048576 = 3072, written with the German thousands point and two decimals.
        QCOMPARE(UsbKopie::megabyteText(Q_INT64_C(3221225472)), QStringLiteral("3.072,00"));
        // 1572864 bytes are 1.5 MB, which is rounded up to 2.
        QCOMPARE(UsbKopie::ganzeMegabyte(1572864), 2);
    }

    void verknuepfung_data()
    {
        QTest::addColumn<QString>("prog");
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QString>("pfad");
        // The program's name is appended to the folder for Exec and the whole is put in quotes.
        // Path is the folder without its closing slash.
        QTest::newRow("Ordner") << "/media/stick/Kassolo/"
                                << "Exec=\"/media/stick/Kassolo/Kassolo\""
                                << "Path=/media/stick/Kassolo";
        // For the root the slash is the whole path and must stay, as an empty Path would be no
        // folder.
        QTest::newRow("Wurzel") << "/"
                                << "Exec=\"/Kassolo\""
                                << "Path=/";
        // In a launcher a "$" inside quotes needs a backslash, and that backslash is itself
        // doubled in the file, so two stand before the "$" there. A "%" would begin a field code
        // and is doubled. Path is no command line and keeps both characters as they are.
        QTest::newRow("Sonderzeichen") << "/media/mein $tick 100%/"
                                       << "Exec=\"/media/mein \\\\$tick 100%%/Kassolo\""
                                       << "Path=/media/mein $tick 100%";
    }
    void verknuepfung()
    {
        QFETCH(QString, prog);
        QFETCH(QString, exec);
        QFETCH(QString, pfad);
        // The folder does not exist yet, so writing the launcher has to make it.
        const QString desktop = Testrahmen::neuerOrdner() + QStringLiteral("/Schreibtisch/");
        // Written first for an older place and then for the real one. The second must replace the
        // first, which the single file name and the lines checked below show.
        QVERIFY(Verknuepfung::schreiben(Programmangaben::verknuepfung(), QStringLiteral("/alt/"), desktop, QString()));
        QVERIFY(Verknuepfung::schreiben(Programmangaben::verknuepfung(), prog, desktop,
                                        prog + QStringLiteral("Kassolo.png")));
        // Hidden files are asked for too, so a temporary file left from writing would be seen.
        QCOMPARE(QDir(desktop).entryList(QDir::Files | QDir::Hidden), QStringList{"USB - Kassolo.desktop"});
        const QString datei = desktop + QStringLiteral("USB - Kassolo.desktop");
        const QStringList zeilen = QString::fromUtf8(dateiInhalt(datei)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(zeilen.first(), QStringLiteral("[Desktop Entry]"));
        QVERIFY(zeilen.contains(QStringLiteral("Type=Application")));
        QVERIFY(zeilen.contains(QStringLiteral("Name=USB - Kassolo")));
        // Compares a whole line and not a part of the text; on failure the lines are printed
        // joined by "|".
        QVERIFY2(zeilen.contains(exec), qPrintable(zeilen.join(QLatin1Char('|'))));
        QVERIFY(zeilen.contains(pfad));
        QVERIFY(zeilen.contains(QStringLiteral("Icon=") + prog + QStringLiteral("Kassolo.png")));
        // Many desktops start a launcher only when it is marked executable.
        QVERIFY(QFileInfo(datei).isExecutable());
    }

    void verknuepfungAusDemMenue()
    {
        KassoloUmgebung u(true);
        auto* start = new frmSplash(frmMain::beiBedarf());
        QVERIFY(start->mnuVerkn->isVisible());
        start->mnuVerkn->trigger();
        const QString datei = Verknuepfung::desktopOrdner() + QStringLiteral("USB - Kassolo.desktop");
        // The launcher must land in the test's own home and not on the desktop of whoever runs the
        // tests.
        QVERIFY(datei.startsWith(u.home));
        // The line end is part of the search, so nothing may follow the closing quote.
        QVERIFY(dateiInhalt(datei).contains("Exec=\"" + u.prog.toUtf8() + "Kassolo\"\n"));
        QVERIFY(Dialoge::skript().protokoll.isEmpty()); // no message on success
    }
};

// UsbTest is declared with Q_OBJECT in this source file, so the moc output is included after it.
TESTKLASSE(UsbTest)
#include "test_usb.moc"
