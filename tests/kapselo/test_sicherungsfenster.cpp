/*
 * Drives the backup windows and the program start as a user would, then checks the messages shown,
 * the settings files and the copied trees. Dialogs and message boxes are answered from a script:
 * callbacks given to imNaechstenDialog and entries in Dialoge::skript() have to be queued before
 * the click or start that needs them, and u.fragen() collects the messages in order. Runs cut
 * short are produced by mark files written by hand, by a stage planted in a target, by a hook
 * inside a run, or by a second process that kills itself in bisZumPlan.
 * Start::hauptfensterOeffnen() must then finish, offer or leave what it finds.
 */
#include "auftrag/unterbrechung.h"
#include "oberflaeche/barrierefrei.h"
#include "dateien/baumkopie.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/formbau.h"
#include "gemeinsam/fatregeln.h"
#include "gemeinsam/stufenstand.h"
#include "kapseloumgebung.h"
#include "mainwindow/auftragslauf.h"
#include "mainwindow/frmpfadsicherung.h"
#include "mainwindow/frmpfadziel.h"
#include "mainwindow/frmsicherung.h"
#include "mainwindow/frmwiederherstellen.h"
#include "mainwindow/start.h"
#include "grundwerte/plattform.h"
#include "dateien/verknuepfung.h"

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <atomic>
#include <csignal>
#include <thread>

using namespace kapselo;

namespace {
// Job n of the settings folder given first, backed up and killed once its copies are on
// the disk and marked as whole.
int bisZumPlan(const QStringList& a)
{
    // Arguments: a.at(0) is the settings folder, a.at(1) the job number. The job itself must have
    // been written there by the calling test before the process starts.
    const Auftragsdateien dateien(a.at(0));
    Auftrag auftrag;
    QString meldung;
    // An unreadable job ends the helper in the ordinary way, so the tests that wait for
    // QProcess::CrashExit fail instead of going on with a run that never began.
    if (!dateien.sicherungLesen(a.at(1).toInt(), &auftrag, &meldung))
        return 2;
    // The step name is wrapped in QByteArray so that its text is compared, not the pointer.
    // SIGKILL cannot be caught: no destructor and no cleanup code runs, so the stage in the target
    // and the mark in the settings folder stay behind as after a real crash.
    Baumkopie::nachSchritt = [](const char* schritt) {
        if (QByteArray(schritt) == "plan")
            std::raise(SIGKILL);
    };
    // Reached to the end only if the step "plan" never comes up; the helper then returns 0 and the
    // caller's check for a crash fails.
    auftragAusfuehren(Richtung::Sichern, dateien, a.at(1).toInt(), auftrag, {});
    return 0;
}
// The name given here is the one the tests pass after "--helfer" on the command line; the two have
// to match.
Testrahmen::HelferAnmeldung bisZumPlanAnmeldung("bisZumPlan", bisZumPlan);

// A click on a folder of a dialog's folder list: it opens at once.
void ordnerKlicken(QListWidget* liste, const QString& ordner)
{
    // Entries are found by the path in Qt::UserRole, not by their visible text, and the comparison
    // is exact: callers pass the folder with its closing slash. The signal is emitted directly, so
    // no mouse position or visible row is needed. The function returns right after the first hit,
    // because opening the folder may refill the list and the old count and items would no longer
    // hold.
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->data(Qt::UserRole).toString() == ordner) {
            emit liste->itemClicked(liste->item(i));
            QCoreApplication::processEvents();
            return;
        }
    // QFAIL only leaves this helper. The calling test is marked as failed but runs on to its next
    // check.
    QFAIL(qPrintable(QStringLiteral("kein Eintrag %1").arg(ordner)));
}

// The visible texts in list order, so that a whole list can be compared with one QCOMPARE, which
// prints the differing entry on failure.
QStringList eintraege(const QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// Defines a job through both dialogs: the files named (or the whole folder when none)
// and the target folder ".../Sicherung".
void definieren(const KapseloUmgebung& u, const QStringList& dateien)
{
    // Nothing is defined yet when this function returns: it only queues the callback, and the
    // caller's click on a job button sets it going. The names are therefore captured by value,
    // while u is held by reference and has to outlive the dialogs.
    imNaechstenDialog([&u, dateien](QWidget* w) {
        auto* q = qobject_cast<frmPfadSicherung*>(w);
        QVERIFY(q);
        QVERIFY(q->oeffnen(u.quelle));
        if (dateien.isEmpty()) {
            // u.quelle ends in a slash and the folder box answers without one, hence chopped(1).
            // The answer must be in the script before the click that asks for it.
            Dialoge::skript().ordner << u.quelle.chopped(1);
            q->cmdFolder->click();
            // Choosing a folder through cmdFolder has to switch the dialog to the whole folder by
            // itself; the test does not touch the option.
            QVERIFY(q->optAuswahl1->isChecked() && q->Command2->isHidden());
        } else {
            // Each name must stand in the list, since first() on an empty result is undefined. The
            // selection adds up over the loop, so File1 has to allow several selected entries.
            for (const QString& n : dateien)
                q->File1->findItems(n, Qt::MatchExactly).first()->setSelected(true);
        }
        // Queued from inside the first callback and before its OK: this way it catches the target
        // dialog that OK brings up, not the source dialog that is already open.
        imNaechstenDialog([&u](QWidget* w2) {
            auto* z = qobject_cast<frmPfadZiel*>(w2);
            QVERIFY(z);
            QVERIFY(z->oeffnen(u.d));
            // The entries carry a closing slash in their data, the label shows the opened folder
            // without one; the comparison below pins down that difference.
            ordnerKlicken(z->dirDirectory, u.sicherung + QLatin1Char('/'));
            QCOMPARE(z->Label1->text(), u.sicherung);
            z->cmdOK->click();
        });
        q->cmdOK->click();
    });
}
} // namespace

// Qt Test runs the private slots as tests, and a slot named like a test with _data supplies its
// rows. Every test builds its own KapseloUmgebung, so job numbers can be reused between tests and
// the messages in u.fragen() are counted from zero each time.
class SicherungsfensterTest : public QObject
{
    Q_OBJECT
private slots:
    // Both pages are covered because the button index is worked out differently on each, and both
    // kinds of job because a whole folder takes subfolders along while a list of names does not.
    void neuerAuftragLaeuftSofort_data()
    {
        QTest::addColumn<int>("seite");
        QTest::addColumn<int>("nr");
        QTest::addColumn<QStringList>("dateien");
        QTest::newRow("Seite 1, ganzer Ordner") << 1 << 3 << QStringList();
        QTest::newRow("Seite 2, ganzer Ordner") << 2 << 14 << QStringList();
        QTest::newRow("Seite 2, drei Dateien") << 2 << 14 << QStringList{"a.txt", "c.txt", "d.txt"};
    }
    // A click on a button without a job must lead through both dialogs, store the job and run it
    // at once, with no second click.
    void neuerAuftragLaeuftSofort()
    {
        QFETCH(int, seite);
        QFETCH(int, nr);
        QFETCH(QStringList, dateien);
        KapseloUmgebung u;
        frmSicherung fenster(u.zustand, seite);
        fenster.show();
        definieren(u, dateien);
        // Page 1 holds the numbers from 1, page 2 those from 11, and Btn counts from 0: number 3
        // gives 3 - 1 = 2, number 14 gives 14 - 11 = 3.
        fenster.Btn.at(nr - (seite == 1 ? 1 : 11))->click();

        Auftrag a;
        QString meldung;
        QVERIFY(u.zustand.dateien.sicherungLesen(nr, &a, &meldung));
        QCOMPARE(a.quelle, u.quelle);
        // The chosen folder and the real target are stored separately: zielOrdner is the folder
        // picked in the dialog, ziel has the name of the source folder added. Neither ends in a
        // slash, unlike u.ziel.
        QCOMPARE(a.ziel, u.sicherung + QStringLiteral("/Briefe"));
        QCOMPARE(a.zielOrdner, u.sicherung);
        QCOMPARE(a.komplett, dateien.isEmpty());
        QCOMPARE(dateiInhalt(u.ziel + QStringLiteral("d.txt")), QByteArray("Brief d.txt"));
        // The row with three files leaves out b.txt and the subfolder 2024, so these two may exist
        // in the target only for a whole folder. d.txt is in every row.
        QCOMPARE(QFileInfo::exists(u.ziel + QStringLiteral("2024/e.txt")), dateien.isEmpty());
        QCOMPARE(QFileInfo::exists(u.ziel + QStringLiteral("b.txt")), dateien.isEmpty());
        // The success message names one copied file, the first in the order the file system
        // returns. The test has to list the folder unsorted as well; a sorted list could put
        // another name first.
        QCOMPARE(u.letzteFrage(), QStringLiteral("Sicherungs-Copy  %1: Sicherungscopy  wurde unter   %2   erstellt.")
                                      .arg(QDir(u.ziel).entryList(QDir::Files, QDir::Unsorted).value(0), u.ziel));
        // After the run the window is back in its idle state: hint visible, list empty and
        // progress bar at width 0.
        QVERIFY(fenster.Label1->isVisible() && fenster.List1->count() == 0 && fenster.Shape2->width() == 0);
        // The folders just used are remembered in the shared state, the target as the picked
        // folder without the added name.
        QCOMPARE(u.zustand.letzteQuelle, u.quelle);
        QCOMPARE(u.zustand.letztesZiel, u.sicherung);
    }

    void abgebrochenerDialogLaeuftNicht_data()
    {
        QTest::addColumn<bool>("imZiel");
        QTest::newRow("Quelle abgebrochen") << false;
        QTest::newRow("Ziel abgebrochen") << true;
    }
    // Cancelling in either dialog must leave no trace: no job, no file list, no target folder and
    // no run. The second row matters more, as the source is already confirmed by then.
    void abgebrochenerDialogLaeuftNicht()
    {
        QFETCH(bool, imZiel);
        KapseloUmgebung u;
        frmSicherung fenster(u.zustand, 1);
        fenster.show();
        // Capturing by reference is fine here, as the callback runs inside the click further down,
        // while the locals still exist.
        imNaechstenDialog([&](QWidget* w) {
            auto* q = qobject_cast<frmPfadSicherung*>(w);
            if (!imZiel) {
                q->Command1->click();
                return;
            }
            QVERIFY(q->oeffnen(u.quelle));
            q->optAuswahl1->setChecked(true);
            // Confirming needs a pick: the folder shown alone is not enough.
            q->cmdOK->click();
            QCOMPARE(u.letzteFrage(), QStringLiteral("Error: Es wurde kein Verzeichnis ausgewählt!"));
            // Now an entry is picked, so the same OK gets past the check and brings up the target
            // dialog. Its cancel has to be queued before that OK.
            q->File1->item(0)->setSelected(true);
            imNaechstenDialog([](QWidget* w2) { qobject_cast<frmPfadZiel*>(w2)->Command1->click(); });
            q->cmdOK->click();
        });
        fenster.Btn.at(2)->click();
        // Button index 2 belongs to job 3. The file list is checked too, since it is kept apart
        // from the job and could be left over on its own.
        QVERIFY(!u.zustand.dateien.hatAuftrag(3) && !u.zustand.dateien.hatDateiListe(3));
        QVERIFY(!QFileInfo::exists(u.ziel));
        QVERIFY(fenster.Label1->isVisible());
        QVERIFY(!fenster.lauf->laeuft());
        // The buttons are locked during a run; one that is enabled shows that the window did not
        // stay in that state after the cancel.
        QVERIFY(fenster.Btn.at(0)->isEnabled());
    }

    // A target below the source would make the backup copy into the folder it is reading. The
    // dialog is built directly for job 5, without the window, because only its own checks are of
    // interest.
    void zielInDerQuelleWirdAbgelehnt()
    {
        KapseloUmgebung u;
        frmPfadZiel z(u.zustand, 5, {u.quelle, true, {}});
        z.show();
        QVERIFY(z.oeffnen(u.quelle));
        ordnerKlicken(z.dirDirectory, u.quelle + QStringLiteral("2024/"));
        z.cmdOK->click();
        QVERIFY(u.letzteFrage().contains(QStringLiteral("liegt im Quellverzeichnis")));
        // A refusal leaves the dialog open for another choice and writes nothing.
        QVERIFY(z.isVisible() && !u.zustand.dateien.hatAuftrag(5));

        // A new folder is one name inside the open one.
        Dialoge::skript().eingaben << QStringLiteral("../woanders");
        z.Command2->click();
        QVERIFY(u.letzteFrage().contains(QStringLiteral("kein gültiger Verzeichnisname")));
        QVERIFY(!QFileInfo::exists(u.quelle + QStringLiteral("woanders")));
    }

    // Checks the progress bar and the lock of the window while a run is going on, from a slot on
    // the run's own signal. The job lists four files, so four reports are expected.
    void gelisteteDateienMitBalken()
    {
        KapseloUmgebung u;
        u.auftrag(2, false);
        frmSicherung fenster(u.zustand, 1);
        fenster.show();
        QList<double> anteile;
        // Starts as true and is only ever combined with &&, so one report with something unlocked
        // makes it false for good.
        bool gesperrt = true;
        connect(fenster.lauf, &Auftragslauf::fortschritt, &fenster, [&](qint64, qint64) {
            // The widths have to be read during the run: once it is over the bar goes back to 0.
            anteile << double(fenster.Shape2->width()) / fenster.Shape1->width();
            // close() returns false when the window refuses. It stands last because && stops at
            // the first false: the test tries to close the window only if everything before it was
            // found locked.
            gesperrt = gesperrt && !fenster.Btn.at(5)->isEnabled() && !fenster.picDelete.at(0)->isEnabled() &&
                       !fenster.menuBar->isEnabled() && !fenster.cmdEnde->isEnabled() && !fenster.close();
        });
        // The click returns only after the run has ended, so the values gathered by the slot can
        // be checked straight away.
        fenster.Btn.at(1)->click();
        QCOMPARE(anteile.size(), 4);
        // Four files give 1/4, 2/4, 3/4 and 4/4. Widths are whole pixels, so the shares are
        // compared with a margin of 0.01.
        for (int i = 0; i < 4; ++i)
            QVERIFY2(qAbs(anteile.at(i) - (i + 1) / 4.0) < 0.01, qPrintable(QString::number(anteile.at(i))));
        QVERIFY(gesperrt);
        // The refused close() calls must not take effect later: the window is still there and
        // everything is unlocked again.
        QVERIFY(fenster.isVisible() && fenster.Btn.at(5)->isEnabled() && fenster.menuBar->isEnabled());
        QVERIFY(u.letzteFrage().contains(QStringLiteral("erstellt.")));
    }

    // The answer is stored as int, a type QTest columns know without registration, and cast back
    // in the test. Both rows expect the same outcome.
    void fehlendeDatei_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("OK") << int(Dialoge::Antwort::OK);
        QTest::newRow("Abbrechen") << int(Dialoge::Antwort::Abbrechen);
    }
    // A file of the job has gone from the source since the job was defined. The run reports it and
    // still copies the rest, whichever button the user presses.
    void fehlendeDatei()
    {
        QFETCH(int, antwort);
        KapseloUmgebung u;
        u.auftrag(2, false);
        // Removed after u.auftrag, so that the job still lists b.txt.
        QFile::remove(u.quelle + QStringLiteral("b.txt"));
        frmSicherung fenster(u.zustand, 1);
        fenster.show();
        Dialoge::skript().antworten << Dialoge::Antwort(antwort);
        fenster.Btn.at(1)->click();
        const QStringList f = u.fragen();
        QCOMPARE(f.first(),
                 QStringLiteral("Sicherung Fehler: Die Datei %1b.txt  wurde nicht gefunden!\n").arg(u.quelle));
        // Four files listed less the missing one. A gap in the source does not hold back the
        // others, in contrast to a target file that cannot be replaced, see
        // zielDateiNichtErsetzbar.
        QCOMPARE(QDir(u.ziel).entryList(QDir::Files).size(), 3);
        // Never the success message while a file is missing; the list keeps the job's files.
        QVERIFY(f.last().startsWith(QStringLiteral("Fehler beim kopieren: ")));
        QVERIFY(f.last().contains(u.quelle + QStringLiteral("b.txt")));
        QCOMPARE(eintraege(fenster.List1), (QStringList{"a.txt", "b.txt", "c.txt", "d.txt"}));
    }

    // One place in the target cannot be taken, and then none of the new copies may be put in: the
    // target stays as it was instead of becoming a mix of old and new files.
    void zielDateiNichtErsetzbar()
    {
        KapseloUmgebung u;
        u.auftrag(2, false);
        GELINGT(QDir().mkpath(u.ziel + QStringLiteral("c.txt"))); // a folder in the file's place
        frmSicherung fenster(u.zustand, 1);
        fenster.show();
        fenster.Btn.at(1)->click();
        const QStringList f = u.fragen();
        // Searched for among all messages, since it comes up during the run and the closing
        // message follows it.
        QVERIFY(f.contains(
            QStringLiteral("Fehler beim kopieren: Datei  %1c.txt  ist schreibgeschützt oder geöffnet und konnte "
                           "nicht kopiert werden")
                .arg(u.ziel)));
        // The other letters are kept out too, and the closing message says so.
        QVERIFY2(f.last().startsWith(
                     QStringLiteral("Fehler beim kopieren: Die Sicherung wurde nicht übernommen: nicht alle Dateien "
                                    "konnten gesichert werden.\nDer Ordner  %1  ist unverändert geblieben.")
                         .arg(u.ziel)),
                 qPrintable(f.last()));
        // a.txt, b.txt and d.txt could have been written, but the target holds no file at all.
        QCOMPARE(dateienIn(u.ziel), QStringList());
    }

    // A backup onto a stick through the window: what the stick cannot hold is named with
    // its reason in the closing message, no message during the run blames a write-protected
    // file, and everything else arrives.
    void aufDenStick()
    {
        KapseloUmgebung u;
        dateiSchreiben(u.quelle + QStringLiteral("Termin 10:30.txt"), "Termin");
        // A symbolic link in a subfolder, the second thing a FAT stick cannot store besides the
        // colon in the file name above.
        GELINGT(QFile::link(QStringLiteral("a.txt"), u.quelle + QStringLiteral("2024/zeiger")));
        u.auftrag(2, true, {QStringLiteral("a.txt"), QStringLiteral("Termin 10:30.txt")});
        // Has to be a named object: a temporary would be destroyed at the end of the line, long
        // before the click starts the run.
        const FatRegeln stick(u.sicherung);
        frmSicherung fenster(u.zustand, 1);
        fenster.show();
        fenster.Btn.at(1)->click();
        const QStringList f = u.fragen();
        // Exactly one message, the closing one. A further message from the middle of the run would
        // raise the count.
        QCOMPARE(f.size(), 1);
        QVERIFY2(
            f.last().startsWith(QStringLiteral("Fehler beim kopieren: Folgende Dateien wurden nicht gesichert:\n")),
            qPrintable(f.last()));
        QVERIFY2(f.last().contains(QStringLiteral("Briefe/Termin 10:30.txt  (Der Datenträger kann diesen Namen nicht "
                                                  "aufnehmen: er enthält das Zeichen „:“.)")),
                 qPrintable(f.last()));
        QVERIFY2(f.last().contains(QStringLiteral("2024/zeiger  (Der Datenträger kann keine Verknüpfungen speichern")),
                 qPrintable(f.last()));
        // Files from the top folder and from the subfolder arrive, also from the folder that holds
        // the refused link.
        QCOMPARE(dateiInhalt(u.ziel + QStringLiteral("d.txt")), QByteArray("Brief d.txt"));
        QCOMPARE(dateiInhalt(u.ziel + QStringLiteral("2024/e.txt")), QByteArray("Brief e"));
    }

    // The whole backup folder is gone, as when a drive is not plugged in. The run must stop with
    // one message and must not create the path anew, or the backup would land in an empty mount
    // point instead of on the drive.
    void zielEntfernt()
    {
        KapseloUmgebung u;
        u.auftrag(2, true);
        GELINGT(QDir(u.sicherung).removeRecursively());
        frmSicherung fenster(u.zustand, 1);
        fenster.show();
        fenster.Btn.at(1)->click();
        QCOMPARE(u.fragen(), QStringList{QStringLiteral("Sicherung Fehler: Das Verzeichnis %1  wurde nicht gefunden!\n"
                                                        "Sicherung wird abgebrochen!")
                                             .arg(u.ziel)});
        QVERIFY(!QFileInfo::exists(u.sicherung));
    }

    void beschaedigterAuftragLaeuftNicht()
    {
        KapseloUmgebung u;
        // Written by hand, past sicherungSchreiben: a single line with two quoted fields. Such a
        // file counts as a job that is present but incomplete, so the button must neither run it
        // nor open the dialogs for a new one.
        dateiSchreiben(u.zustand.dateien.sicherungsDatei(4), "\"" + u.quelle.toUtf8() + "\",\"/x\"\r\n");
        frmSicherung fenster(u.zustand, 1);
        fenster.show();
        fenster.Btn.at(3)->click(); // no dialogs: the job file is there, but it is refused
        QCOMPARE(u.fragen(), QStringList{QStringLiteral(
                                 "Sicherung Fehler: Die Einstellungen der Sicherung 4 sind unvollständig.")});
    }

    // Escape during a run stops it between files and leaves the window open; Escape in an idle
    // window has no effect, now or later.
    void escapeHaeltAn()
    {
        KapseloUmgebung u;
        u.auftrag(2, false);
        frmSicherung fenster(u.zustand, 1);
        fenster.show();
        // The connection is kept so that it can be cut before the second run, which would
        // otherwise be stopped by the same slot.
        const auto verbindung =
            connect(fenster.lauf, &Auftragslauf::fortschritt, &fenster, [&](qint64 erledigt, qint64) {
                // Posted, not sent: the key reaches the window when the run next handles events,
                // as a real key press would, and not in the middle of the signal. Qt takes over
                // the event object, so it is not deleted here.
                if (erledigt == 2)
                    QCoreApplication::postEvent(&fenster,
                                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            });
        fenster.Btn.at(1)->click();
        disconnect(verbindung);
        QCOMPARE(u.fragen(), QStringList{QStringLiteral("Sicherungs-Copy erstellen: Sicherung wurde abgebrochen!")});
        // The key is posted at the report for the second of four files, so a.txt and b.txt are
        // there and c.txt and d.txt are not. QDir sorts by name by default, which makes the order
        // of the comparison firm.
        QCOMPARE(QDir(u.ziel).entryList(QDir::Files), (QStringList{"a.txt", "b.txt"}));
        QVERIFY(fenster.isVisible() && fenster.List1->count() == 0 && fenster.Shape2->width() == 0);

        // An Escape while nothing runs is forgotten: the next run goes to its end.
        QTest::keyClick(&fenster, Qt::Key_Escape);
        QVERIFY(fenster.isVisible());
        fenster.Btn.at(1)->click();
        QVERIFY2(u.letzteFrage().contains(QStringLiteral("erstellt.")), qPrintable(u.letzteFrage()));
    }

    // The display is called directly with the job number, as no mouse is needed to test it. Three
    // cases: a job for the whole folder shows one general line, a job with names shows these, and
    // a number without a job clears both fields.
    void hoveranzeige()
    {
        KapseloUmgebung u;
        u.auftrag(2, true);
        u.auftrag(5, false, {QStringLiteral("a.txt")});
        frmSicherung fenster(u.zustand, 1);
        fenster.show();
        fenster.anzeigen(2);
        // The source is shown with its closing slash, the target without, just as the job stores
        // them.
        QCOMPARE(fenster.lblPfad->text(), QStringLiteral("Quelle =  %1\nZiel =  %2/Briefe").arg(u.quelle, u.sicherung));
        // A screen reader finds the line by its caption and hears the folders.
        QCOMPARE(Barrierefrei::name(fenster.lblPfad), fenster.lblPfad->text());
        QCOMPARE(Barrierefrei::beschriftung(fenster.lblPfad), QStringLiteral("Quelle und Ziel:"));
        QCOMPARE(eintraege(fenster.List1), QStringList{QStringLiteral("Alle Dateien im Quell-Verzeichnis")});
        fenster.anzeigen(5);
        QCOMPARE(eintraege(fenster.List1), QStringList{QStringLiteral("a.txt")});
        // Comes after two filled displays on purpose, so that leftovers of the previous job would
        // be noticed.
        fenster.anzeigen(7);
        QVERIFY(fenster.lblPfad->text().isEmpty() && fenster.List1->count() == 0);
    }

    // Files dropped on the list appear with their full paths. The handler is called directly with
    // data on the stack, which the test goes on owning.
    void dateienAufDieListe()
    {
        KapseloUmgebung u;
        frmSicherung fenster(u.zustand, 1);
        fenster.show();
        QMimeData daten;
        daten.setUrls({QUrl::fromLocalFile(u.quelle + QStringLiteral("a.txt")),
                       QUrl::fromLocalFile(u.quelle + QStringLiteral("b.txt"))});
        QMimeData text;
        text.setText(QStringLiteral("nur Text"));
        fenster.List1_OLEDragDrop(&daten);
        // Dropped data without file addresses must add nothing and must not remove the entries
        // already there.
        fenster.List1_OLEDragDrop(&text);
        QCOMPARE(eintraege(fenster.List1),
                 (QStringList{u.quelle + QStringLiteral("a.txt"), u.quelle + QStringLiteral("b.txt")}));
    }

    void zielAnpassen_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("eingabe");     // <n>: a new folder of the test
        QTest::addColumn<QString>("gespeichert"); // the target afterwards; empty: nothing written
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Seite 1") << 2 << "<n>"
                                 << "<n>/Briefe"
                                 << "";
        // An input that ends in a slash must not lead to a doubled one: "<n>/" gives "<n>/Briefe",
        // not "<n>//Briefe".
        QTest::newRow("Seite 2 mit /") << 12 << "<n>/"
                                       << "<n>/Briefe"
                                       << "";
        QTest::newRow("kein Auftrag") << 3 << "<n>"
                                      << ""
                                      << "Kein Zielpfad zum Anpassen vorhanden: Legen Sie eine neue Sicherung über "
                                         "den Button Sicherung 3 an.";
        QTest::newRow("Ordner fehlt") << 2 << "<n>/fehlt"
                                      << ""
                                      << "Pfad anpassen: Der eingegebene Pfad ist ungültig !";
        // Adjusting keeps the last part of the old target and puts it under the new folder. A job
        // whose source is "/" has no folder name to add, so its target ends in a bare slash and
        // there is nothing to carry over.
        QTest::newRow("Quelle war die Wurzel")
            << 7 << "<n>"
            << ""
            << "Pfad anpassen: Der Zielpfad dieser Sicherung kann nicht angepasst werden.";
    }
    // Either the new target is stored and the only message is the input prompt, or a message gives
    // the reason and the job file stays untouched. An empty gespeichert selects the second case.
    void zielAnpassen()
    {
        QFETCH(int, nr);
        QFETCH(QString, eingabe);
        QFETCH(QString, gespeichert);
        QFETCH(QString, meldung);
        KapseloUmgebung u;
        const QString neu = u.d + QStringLiteral("neu");
        GELINGT(QDir().mkdir(neu));
        u.auftrag(2, true);
        u.auftrag(12, false);
        QString m;
        // Job 7 is written directly because its source is the root. The fields are source, target,
        // chosen folder and the switch for the whole folder.
        GELINGT(u.zustand.dateien.sicherungSchreiben(
            7, {QStringLiteral("/"), u.sicherung + QLatin1Char('/'), u.sicherung, true}, &m));
        // Read before the window exists, so that a change made at any later point shows up in the
        // comparison.
        const QByteArray vorher = dateiInhalt(u.zustand.dateien.sicherungsDatei(nr));
        frmSicherung fenster(u.zustand, nr > 10 ? 2 : 1);
        // replace() changes eingabe itself, so from here on it holds the real path. The comparison
        // with zielOrdner at the end relies on that, including the closing slash in the row for
        // page 2.
        Dialoge::skript().eingaben << eingabe.replace(QStringLiteral("<n>"), neu);
        // Both pages count their buttons from 0: number 2 and number 12 both give index 1, number
        // 7 gives 6.
        fenster.imgPfadAnp.at((nr - 1) % 10)->click();
        Auftrag a;
        if (gespeichert.isEmpty()) {
            QCOMPARE(u.letzteFrage(), meldung);
            // Compared byte for byte: a refused input must not even rewrite the file.
            QCOMPARE(dateiInhalt(u.zustand.dateien.sicherungsDatei(nr)), vorher);
            return;
        }
        QCOMPARE(u.fragen(),
                 QStringList{QStringLiteral("Pfad anpassen: Hier können Sie den Pfad zur Sicherung anpassen")});
        QVERIFY(u.zustand.dateien.sicherungLesen(nr, &a, &m));
        QCOMPARE(a.ziel, gespeichert.replace(QStringLiteral("<n>"), neu));
        // The folder is stored as it was typed, so for "<n>/" the slash stays here, although ziel
        // above has a single one.
        QCOMPARE(a.zielOrdner, eingabe);
        QCOMPARE(a.quelle, u.quelle);
    }

    void beschriftenUndLoeschen_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<bool>("textLoeschen");
        QTest::newRow("Seite 1, Text bleibt") << 4 << false;
        QTest::newRow("Seite 2, Text zurück") << 14 << true;
    }
    // Goes through a caption's life: set, kept when the box is cancelled, kept or reset when the
    // job is deleted. The numbers 4 and 14 share index 3, so a mix-up of the pages would hit the
    // wrong settings file.
    void beschriftenUndLoeschen()
    {
        QFETCH(int, nr);
        QFETCH(bool, textLoeschen);
        KapseloUmgebung u;
        u.auftrag(nr, false);
        const int seite = nr > 10 ? 2 : 1;
        frmSicherung fenster(u.zustand, seite);
        const int k = (nr - 1) % 10;
        // Comma and quotation marks are the characters the settings files use to separate and
        // enclose fields. A caption containing them must come back from the file unchanged.
        Dialoge::skript().eingaben << QStringLiteral("Briefe, \"privat\"");
        fenster.Image1.at(k)->click();
        QCOMPARE(fenster.Btn.at(k)->text(), QStringLiteral("Briefe, \"privat\""));
        QCOMPARE(u.zustand.dateien.beschriftungenLesen(seite).at(k), QStringLiteral("Briefe, \"privat\""));
        // A cancelled box keeps the caption.
        Dialoge::skript().eingaben << QString();
        fenster.Image1.at(k)->click();
        QCOMPARE(fenster.Btn.at(k)->text(), QStringLiteral("Briefe, \"privat\""));

        // No to the first question: nothing happens.
        Dialoge::skript().antworten << Dialoge::Antwort::Nein;
        fenster.picDelete.at(k)->click();
        QVERIFY(u.zustand.dateien.hatAuftrag(nr));
        // Two questions follow each other: the first deletes the settings, the second asks whether
        // the caption goes as well. Both answers must be in the script before the click.
        Dialoge::skript().antworten << Dialoge::Antwort::Ja
                                    << (textLoeschen ? Dialoge::Antwort::Ja : Dialoge::Antwort::Nein);
        fenster.picDelete.at(k)->click();
        QVERIFY(!u.zustand.dateien.hatAuftrag(nr) && !u.zustand.dateien.hatDateiListe(nr));
        // When reset, the caption shows the job number, not the index on the page: number 14
        // becomes "Sicherung 14".
        const QString text =
            textLoeschen ? QStringLiteral("Sicherung %1").arg(nr) : QStringLiteral("Briefe, \"privat\"");
        QCOMPARE(fenster.Btn.at(k)->text(), text);
        QCOMPARE(u.zustand.dateien.beschriftungenLesen(seite).at(k), text); // written at once
        // The last click asked twice, so the question about the settings is the last but one
        // message. It names the button by the caption it had at that time.
        QCOMPARE(u.fragen().at(u.fragen().size() - 2),
                 QStringLiteral("Einstellungen löschen: Sollen die Einstellungen für die Schaltfäche  [Briefe, "
                                "\"privat\"]  gelöscht werden?"));
    }

    void einstellungsordner_data()
    {
        QTest::addColumn<bool>("portabel");
        QTest::newRow("installiert") << false;
        QTest::newRow("portabel") << true;
    }
    // The kind of drive the program lies on decides where the settings go: next to the program on
    // a removable drive, otherwise in the home folder.
    void einstellungsordner()
    {
        QFETCH(bool, portabel);
        KapseloUmgebung u;
        // The environment already has a settings folder in the home; it is removed so that the
        // start has to create one itself.
        GELINGT(QDir(u.home + QStringLiteral("Kapselo")).removeRecursively());
        // Replaces the system's list of drives with two made-up ones. Only the type of the one
        // holding u.prog differs between the rows, so nothing else can cause a different result.
        Plattform::setzeLaufwerksQuelle([&u, portabel] {
            return QList<Plattform::Laufwerk>{
                {QStringLiteral("/"), Plattform::Fest, QStringLiteral("/dev/vda")},
                {u.prog, portabel ? Plattform::Wechselbar : Plattform::Fest, QStringLiteral("/dev/sdb1")}};
        });
        // QPointer turns null when the window is deleted. That lets the tests wait for the real
        // end of the window with QTRY_VERIFY(!fenster), as deletion may come only after further
        // events.
        QPointer<frmSicherung> fenster = Start::hauptfensterOeffnen();
        QVERIFY(fenster);
        QCOMPARE(QFileInfo::exists(u.prog + QStringLiteral("Kapselo")), portabel);
        // The folder for backups is created only for portable use; each of the three checks also
        // rules out the other place.
        QCOMPARE(QFileInfo::exists(u.prog + QStringLiteral("Sicherungen")), portabel);
        QCOMPARE(QFileInfo::exists(u.home + QStringLiteral("Kapselo")), !portabel);
        fenster->cmdEnde->click();
        QTRY_VERIFY(!fenster);
        const QString ordner = portabel ? u.prog : u.home;
        // Read after the window has gone, by which time the captions have to be on the disk.
        QVERIFY(dateiInhalt(ordner + QStringLiteral("Kapselo/Button.txt")).startsWith("\"Sicherung 1\"\r\n"));

        // A settings folder that cannot be made: said, and no window.
        GELINGT(QDir(ordner + QStringLiteral("Kapselo")).removeRecursively());
        // A plain file takes the name of the folder, so creating it fails whatever rights the test
        // runs with; removed write permission would not stop root.
        dateiSchreiben(ordner + QStringLiteral("Kapselo"), "eine Datei");
        QVERIFY(!Start::hauptfensterOeffnen());
        QCOMPARE(u.letzteFrage(),
                 QStringLiteral("Kapselo: Der Ordner für die Einstellungen kann nicht angelegt werden: %1Kapselo/")
                     .arg(ordner));
    }

    // Runs cut short (their marks left in the settings folder): once page 1 is painted,
    // the start names each and offers it again; "Ja" runs a backup on the page, a restore
    // in the restore window of its page. A run whose copies were put in place is told.
    void unterbrocheneLaeufeWerdenAngeboten()
    {
        KapseloUmgebung u;
        // Both jobs have the same source and target, so the order counts: the restore of job 3
        // first writes into the source, and the backup of job 13 then reads from it.
        u.auftrag(3, false);
        u.auftrag(13, true);
        for (const char* n : {"a.txt", "b.txt", "c.txt", "d.txt"})
            dateiSchreiben(u.ziel + QLatin1String(n), QByteArray("gesichert ") + n);
        const QString o = u.zustand.dateien.ordner();
        // The file name alone tells the direction and the job number; the content is empty. With
        // no stage in the target, such a mark means that nothing was put in place.
        dateiSchreiben(o + QStringLiteral("Wiederherstellung3.laeuft"), {});
        dateiSchreiben(o + QStringLiteral("Sicherung13.laeuft"), {});
        // Used up in the order the messages appear: yes to the restore, OK to its closing message,
        // yes to the backup. The fourth message, the success of the backup, comes after these.
        Dialoge::skript().antworten << Dialoge::Antwort::Ja << Dialoge::Antwort::OK << Dialoge::Antwort::Ja;
        imNaechstenDialog([&u](QWidget* w) {
            QVERIFY(qobject_cast<frmWiederherstellen*>(w) && w->objectName() == QStringLiteral("frmWiederherstellen"));
            // The result is stored and the window closed before the check. QVERIFY2 leaves the
            // callback on failure, and a window still open would then block the start.
            const bool fertig =
                QTest::qWaitFor([&u] { return u.letzteFrage().contains(QStringLiteral("wiederhergestellt.")); });
            w->close();
            QVERIFY2(fertig, qPrintable(u.letzteFrage()));
        });
        QPointer<frmSicherung> fenster = Start::hauptfensterOeffnen();
        // The offers come only after the window is painted, hence the wait. Four messages: offer
        // and result of the restore, offer and result of the backup.
        QTRY_COMPARE(u.fragen().size(), 4);
        const QStringList f = u.fragen();
        QCOMPARE(f.at(0), QStringLiteral("Wiederherstellung unvollständig: Die Wiederherstellung der Sicherung  "
                                         "[Sicherung 3]  (Nr. 3) wurde nicht zu Ende geführt: Kapselo wurde beendet, "
                                         "während sie lief.\nDer Ordner  %1  ist unverändert geblieben.\n\nSoll die "
                                         "Wiederherstellung jetzt noch einmal ausgeführt werden?")
                              .arg(u.quelle));
        QCOMPARE(f.at(2), QStringLiteral("Sicherung unvollständig: Die Sicherung  [Sicherung 13]  (Nr. 13) wurde nicht "
                                         "zu Ende geführt: Kapselo wurde beendet, während sie lief.\nDer Ordner  %1  "
                                         "ist unverändert geblieben.\n\nSoll die Sicherung jetzt noch einmal "
                                         "ausgeführt werden?")
                              .arg(u.ziel));
        QVERIFY(f.at(3).contains(QStringLiteral("erstellt.")));
        // Proof that the restore really ran: the source now holds the text that lay only in the
        // target.
        QCOMPARE(dateiInhalt(u.quelle + QStringLiteral("a.txt")), QByteArray("gesichert a.txt"));
        // The subfolder was missing in the target and job 3 does not cover it, so this file can
        // only have come from the backup of job 13.
        QCOMPARE(dateiInhalt(u.ziel + QStringLiteral("2024/e.txt")), QByteArray("Brief e"));
        // Marks must go once their run is complete, or the next start would offer it again.
        QVERIFY(QDir(o).entryList({QStringLiteral("*.laeuft")}).isEmpty());
        fenster->cmdEnde->click();
        QTRY_VERIFY(!fenster);

        // A run killed once its copies were on the disk: they go in place, and the start says so.
        dateiSchreiben(u.quelle + QStringLiteral("neu.txt"), "aus dem Lauf");
        QProcess helfer;
        // Needs a process of its own, since the SIGKILL in bisZumPlan would otherwise end the
        // tests. The same program file is started and turned into the helper by its arguments.
        helfer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--helfer"), QStringLiteral("bisZumPlan"), o, QStringLiteral("13")});
        // A crash as exit status shows that the helper was killed at the intended step; a normal
        // end would mean that the run finished or never started.
        QVERIFY(helfer.waitForFinished(60000) && helfer.exitStatus() == QProcess::CrashExit);
        // The copy exists only in the stage so far. Without this check a helper that had already
        // put it in place would make the rest meaningless.
        QVERIFY(!QFileInfo::exists(u.ziel + QStringLiteral("neu.txt")));
        fenster = Start::hauptfensterOeffnen();
        // The four messages from before still count, so this start adds exactly one. It asks
        // nothing: with complete copies there is nothing left to decide.
        QTRY_COMPARE(u.fragen().size(), 5);
        QCOMPARE(u.letzteFrage(), QStringLiteral("Sicherung abgeschlossen: Die Sicherung  [Sicherung 13]  (Nr. 13) "
                                                 "wurde unterbrochen, als schon alle Dateien kopiert waren.\nSie sind "
                                                 "jetzt vollständig in  %1  eingesetzt.")
                                      .arg(u.ziel));
        QCOMPARE(dateiInhalt(u.ziel + QStringLiteral("neu.txt")), QByteArray("aus dem Lauf"));
        QVERIFY(QDir(o).entryList({QStringLiteral("*.laeuft")}).isEmpty());
        fenster->cmdEnde->click();
        QTRY_VERIFY(!fenster);
    }

    // A stage someone planted in a job's target (a stick or a share others write to) is
    // no run of this program's: the start leaves it as it is and names it. Going back, its
    // places lead through links to the home's keys and autostart; going forward, it marks
    // the user's own folder in the target as made by it and lists folders outside. Nothing
    // outside moves, no folder changes its permissions or times.
    void fremdeStufeBleibtLiegen_data()
    {
        QTest::addColumn<bool>("zurueck");
        QTest::newRow("zurück durch Verknüpfungen") << true;
        QTest::newRow("Ordnerliste und Marke eines freien Platzes") << false;
    }
    // The stage carries the name pattern the copy uses, but no mark in the settings folder belongs
    // to it. That must be enough for the start to keep its hands off, whatever the stage says
    // about itself.
    void fremdeStufeBleibtLiegen()
    {
        QFETCH(bool, zurueck);
        KapseloUmgebung u;
        // Job 3 makes the start look into this target at all. It is not run here.
        u.auftrag(3, false);
        const QString stufe = u.ziel + QStringLiteral(".baumkopie-stufe-Fr3md9");
        const QString ssh = u.home + QStringLiteral(".ssh/");
        const QString autostart = u.home + QStringLiteral(".config/autostart/");
        dateiSchreiben(ssh + QStringLiteral("id_rsa"), "geheim");
        GELINGT(QDir().mkpath(autostart) &&
                QDir().mkpath(stufe + (zurueck ? QStringLiteral("/neu/s") : QStringLiteral("/neu"))) &&
                QDir().mkpath(u.ziel + QStringLiteral("Daten")));
        // Two links inside the target that lead to folders in the home. A path such as s/id_rsa
        // below the target therefore means the file in .ssh.
        GELINGT(QFile::link(ssh, u.ziel + QStringLiteral("s")) && QFile::link(autostart, u.ziel + QStringLiteral("a")));
        // Only the owner has rights here, so applying the 0777 from the folder list would be
        // visible in ordnerStand.
        QFile::setPermissions(u.ziel + QStringLiteral("Daten"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The marker file sets the direction: "zurueck" for undoing, "plan" for completing. Going
        // back, frei/s/id_rsa points at the key and alt/a/hallo.desktop at a new entry in
        // autostart, both by way of the links.
        if (zurueck) {
            dateiSchreiben(stufe + QStringLiteral("/zurueck"), {});
            dateiSchreiben(stufe + QStringLiteral("/frei/s/id_rsa"), {});
            dateiSchreiben(stufe + QStringLiteral("/alt/a/hallo.desktop"), "[Desktop Entry]\nExec=fremd\n");
        } else {
            dateiSchreiben(stufe + QStringLiteral("/plan"), {});
            dateiSchreiben(stufe + QStringLiteral("/frei/Daten"), {});
        }
        const QStringList draussen{u.d, u.home, ssh, autostart, u.ziel + QStringLiteral("Daten")};
        // Each record asks for permissions 0777 and time 0, values that none of these folders
        // should have afterwards. Besides two fixed entries, the loop adds every watched folder by
        // its path relative to the target.
        QByteArray liste = ordnerSatz(0777, 0, "../..") + ordnerSatz(0777, 0, "Daten");
        QStringList vorher;
        for (const QString& o : draussen) {
            liste += ordnerSatz(0777, 0, QFile::encodeName(QDir(u.ziel).relativeFilePath(o)));
            vorher << ordnerStand(o);
        }
        dateiSchreiben(stufe + QStringLiteral("/ordner"), liste);
        // Whole trees with their contents: the target including the stage, the .config folder and
        // .ssh. Taken after everything is planted, so a later difference can only come from the
        // start.
        const auto stand = [&] {
            return QList<QMap<QString, QByteArray>>{baumStand(u.sicherung),
                                                    baumStand(u.home + QStringLiteral(".config")), baumStand(ssh)};
        };
        const auto standVorher = stand();

        QPointer<frmSicherung> fenster = Start::hauptfensterOeffnen();
        QVERIFY(fenster);
        // Waits for either outcome, a message or the disappearance of the stage. If the start
        // wrongly handles the stage, the test goes on to the checks that show what was changed,
        // instead of just running out of time.
        QTRY_VERIFY(!u.fragen().isEmpty() || stufeIn(Plattform::ohneSchraegstrich(u.ziel)).isEmpty());
        QCOMPARE(dateiInhalt(ssh + QStringLiteral("id_rsa")), QByteArray("geheim"));
        QVERIFY(!QFileInfo::exists(autostart + QStringLiteral("hallo.desktop")));
        QStringList nachher;
        for (const QString& o : draussen)
            nachher << ordnerStand(o);
        QCOMPARE(nachher, vorher);
        QCOMPARE(stand(), standVorher);
        // The marker must still be a file: it shows that the stage was not merely kept but also
        // not turned to the other direction.
        QVERIFY(QFileInfo(stufe + (zurueck ? QStringLiteral("/zurueck") : QStringLiteral("/plan"))).isFile());
        QCOMPARE(u.fragen().size(), 1);
        QCOMPARE(u.letzteFrage(),
                 QStringLiteral("Unbekannte Kopierreste: In den Ordnern der Sicherungen liegen Reste eines "
                                "unterbrochenen Kopiervorgangs, die Kapselo keinem eigenen Lauf zuordnen kann:\n\n%1"
                                "\n\nKapselo hat sie nicht verändert. Sehen Sie sich ihren Inhalt an und löschen Sie "
                                "sie selbst, wenn Sie sie nicht mehr brauchen.")
                     .arg(stufe));
        fenster->cmdEnde->click();
        QTRY_VERIFY(!fenster);
    }

    // A run of this program's own whose way back met a link where a folder of the target
    // was (someone else swapped them): the start does not follow it, leaves the stage and
    // its mark for the next start, and names the stage with the place and the reason, not
    // as a stranger's.
    void eigeneStufeBleibtMitGrund()
    {
        KapseloUmgebung u;
        u.auftrag(3, true);
        dateiSchreiben(u.quelle + QStringLiteral("2024/f.txt"), "Brief f");
        // The target already holds all six files with a different text, so the run has old copies
        // to replace and therefore something to bring back.
        for (const char* n : {"a.txt", "b.txt", "c.txt", "d.txt", "2024/e.txt", "2024/f.txt"})
            dateiSchreiben(u.ziel + QLatin1String(n), QByteArray("gesichert ") + n);
        const QString draussen = u.d + QStringLiteral("draussen");
        // Same names as in 2024, so that following the link would change or remove these files and
        // be noticed.
        dateiSchreiben(draussen + QStringLiteral("/e.txt"), "draussen e");
        dateiSchreiben(draussen + QStringLiteral("/f.txt"), "draussen f");
        const QString ziel = Plattform::ohneSchraegstrich(u.ziel);
        QMap<QString, QByteArray> erwartet;
        Kopierergebnis e;
        {
            // The hook acts only within this block and must be gone before the start below, which
            // has to work undisturbed. It also fills erwartet, the state the target must have at
            // the very end.
            const SchrittHaken haken = letzterPlatzVersperrt(ziel, &erwartet, [&](const QString&) {
                // The real folder is moved aside, not deleted, so that it can be put back later,
                // and a link to the outside takes its name.
                GELINGT(QFile::rename(u.ziel + QStringLiteral("2024"), u.d + QStringLiteral("2024.echt")));
                GELINGT(QFile::link(draussen, u.ziel + QStringLiteral("2024")));
            });
            Auftrag auftrag;
            QString meldung;
            GELINGT(u.zustand.dateien.sicherungLesen(3, &auftrag, &meldung));
            e = auftragAusfuehren(Richtung::Sichern, u.zustand.dateien, 3, auftrag, {});
        }
        // The run was given up, but its way back could not be completed either. This pair of
        // states is what leaves stage and mark behind.
        QVERIFY(e.verworfen && e.offen);
        const QString stufe = stufeIn(ziel);
        const QMap<QString, QByteArray> draussenVorher = baumStand(draussen);

        QPointer<frmSicherung> fenster = Start::hauptfensterOeffnen();
        QVERIFY(fenster);
        QTRY_COMPARE(u.fragen().size(), 1);
        QCOMPARE(u.letzteFrage(),
                 QStringLiteral("Lauf nicht abgeschlossen: Kapselo konnte Reste unterbrochener Läufe nicht "
                                "abschließen:\n\n%1\n    %2: auf dem Weg dorthin steht eine Verknüpfung oder "
                                "eine Datei statt eines Ordners; ihr folgt die Kopie nicht\n\nSie bleiben "
                                "unverändert liegen; Kapselo versucht es beim nächsten Start noch einmal.")
                     .arg(stufe, u.ziel + QStringLiteral("2024")));
        QCOMPARE(baumStand(draussen), draussenVorher);
        // Same stage under the same name, and the mark still beside the settings: both are needed
        // for the next start to recognise the run as its own and try again.
        QCOMPARE(stufeIn(ziel), stufe);
        QVERIFY(QFileInfo::exists(u.zustand.dateien.ordner() + QStringLiteral("Sicherung3.laeuft")));
        fenster->cmdEnde->click();
        QTRY_VERIFY(!fenster);

        // With the folder back, the next start finishes it without a word.
        GELINGT(QFile::remove(u.ziel + QStringLiteral("2024")) &&
                QFile::rename(u.d + QStringLiteral("2024.echt"), u.ziel + QStringLiteral("2024")));
        fenster = Start::hauptfensterOeffnen();
        QTRY_VERIFY(stufeIn(ziel).isEmpty());
        QCOMPARE(baumStand(ziel), erwartet);
        QVERIFY(!QFileInfo::exists(u.zustand.dateien.ordner() + QStringLiteral("Sicherung3.laeuft")));
        // A message could still come late, so the test gives it 200 ms before it checks that the
        // count stayed at 1.
        QTest::qWait(200);
        QCOMPARE(u.fragen().size(), 1);
        fenster->cmdEnde->click();
        QTRY_VERIFY(!fenster);
    }

    // A run of this program's own killed once its copies were on the disk, in a target
    // another account writes to as well: while the start puts the run in place, that
    // account swaps the new folder and a link to a folder outside, again and again, and
    // has copied the folder list's record a hundred thousand times. The run arrives; the
    // folder outside keeps its permissions and times.
    void eigeneStufeGegenVertauschteOrdner()
    {
        KapseloUmgebung u;
        u.auftrag(3, true);
        const QString draussen = u.d + QStringLiteral("draussen");
        GELINGT(QDir().mkpath(draussen));
        // Outside folder 0700, source folder 0755: the record for 2024 carries the wider rights,
        // so applying it through the link would change ordnerStand of the outside folder.
        QFile::setPermissions(draussen, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(u.quelle + QStringLiteral("2024"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                     QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                                     QFileDevice::ExeOther);
        const QString o = u.zustand.dateien.ordner();
        QProcess helfer;
        helfer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--helfer"), QStringLiteral("bisZumPlan"), o, QStringLiteral("3")});
        QVERIFY(helfer.waitForFinished(60000) && helfer.exitStatus() == QProcess::CrashExit);
        const QString stufe = stufeIn(Plattform::ohneSchraegstrich(u.ziel));
        QVERIFY(!stufe.isEmpty());
        // The record is taken from the real list rather than built, so the start cannot tell the
        // copies from its own. Records end in a zero byte, which is added before repeating.
        const QByteArray satz = ordnerSatzIn(stufe, "2024");
        QVERIFY(!satz.isEmpty());
        // One record would be done within moments. With 100000 of them the start sets the same
        // folder again and again, and many swaps fall into that time.
        ordnerSaetzeAnhaengen(stufe, (satz + '\0').repeated(100000));
        const QString vorher = ordnerStand(draussen);

        // Encoded before the thread starts, because the system calls in it take raw bytes. These
        // arrays must live until the join, as the thread uses their pointers.
        const QByteArray platz = QFile::encodeName(u.ziel + QStringLiteral("2024"));
        const QByteArray beiseite = platz + ".echt";
        const QByteArray zeiger = QFile::encodeName(draussen);
        std::atomic<bool> stopp{false};
        std::atomic<int> vertauscht{0};
        // One round moves the folder aside, sets the link, lets the other thread run, then removes
        // the link and puts the folder back. The flag is read only at the top, so the loop leaves
        // with the real folder in its place.
        std::thread fremd([&] {
            while (!stopp) {
                // Fails as long as the start has not yet put 2024 into the target. The thread then
                // yields and tries again, and such rounds are not counted.
                if (std::rename(platz.constData(), beiseite.constData()) != 0) {
                    std::this_thread::yield();
                    continue;
                }
                GELINGT(::symlink(zeiger.constData(), platz.constData()) == 0);
                std::this_thread::yield();
                GELINGT(::unlink(platz.constData()) == 0);
                GELINGT(std::rename(beiseite.constData(), platz.constData()) == 0);
                ++vertauscht;
            }
        });
        QPointer<frmSicherung> fenster = Start::hauptfensterOeffnen();
        QVERIFY(fenster);
        // Only stored here. The thread has to be stopped and joined before the check, because
        // QVERIFY returns on failure and destroying a std::thread that is still joinable ends the
        // whole program.
        const bool fertig = QTest::qWaitFor([&] { return !u.fragen().isEmpty(); }, 60000);
        stopp = true;
        fremd.join();
        QVERIFY(fertig);
        // Without a single full swap the test would pass without having tested anything.
        QVERIFY2(vertauscht > 0, "der Ordner wurde nie vertauscht");
        QCOMPARE(ordnerStand(draussen), vorher);
        QVERIFY(u.letzteFrage().startsWith(QStringLiteral("Sicherung abgeschlossen: ")));
        // The counterpart to the unchanged outside folder: the swaps must not keep the file from
        // reaching the real 2024, nor the stage from being cleared.
        QCOMPARE(dateiInhalt(u.ziel + QStringLiteral("2024/e.txt")), QByteArray("Brief e"));
        QVERIFY(stufeIn(Plattform::ohneSchraegstrich(u.ziel)).isEmpty());
        fenster->cmdEnde->click();
        QTRY_VERIFY(!fenster);
    }

    void verknuepfungUndMenues()
    {
        KapseloUmgebung u;
        frmSicherung seite1(u.zustand, 1);
        seite1.show();
        seite1.Image2->click();
        QCOMPARE(u.letzteFrage(), QStringLiteral("Kapselo: Verknüpfung erstellt!"));
        const QByteArray eintrag = dateiInhalt(Verknuepfung::desktopOrdner() + QStringLiteral("Kapselo.desktop"));
        // The program path stands in quotation marks, so that a path with spaces stays one
        // argument in the desktop entry.
        QVERIFY(eintrag.contains("Exec=\"" + u.prog.toUtf8() + "Kapselo\"\n"));
        QVERIFY(eintrag.contains("Comment=Sicherungen\n"));

        // Page 2: its first menu entry goes back to page 1, "Kapselo beenden" ends both.
        bool zurueck = false;
        imNaechstenDialog([&](QWidget* w) {
            auto* s2 = qobject_cast<frmSicherung*>(w);
            QVERIFY(s2 && s2->seite() == 2 && s2->Btn.first()->text() == QStringLiteral("Sicherung 11"));
            Formbau::aktion(s2, "mnuEinsBisZehn")->trigger();
            zurueck = !s2->isVisible();
        });
        Formbau::aktion(&seite1, "mnuMehr")->trigger();
        QVERIFY(zurueck && seite1.isVisible());
        // The caption file of a page is written when that page is left, even though no caption was
        // changed.
        QVERIFY(QFileInfo::exists(u.zustand.dateien.beschriftungsDatei(2)));
        // Page 2 is opened a second time, now through the button. Ending the program there must
        // also close page 1 beneath it.
        imNaechstenDialog([](QWidget* w) { Formbau::aktion(w, "mnuEnde")->trigger(); });
        seite1.Command2->click();
        QVERIFY(!seite1.isVisible());
        QVERIFY(QFileInfo::exists(u.zustand.dateien.beschriftungsDatei(1)));
    }
};

// Registers the class with the test frame. The moc file is included after it because a class with
// Q_OBJECT defined in a source file needs its generated code in the same translation unit.
TESTKLASSE(SicherungsfensterTest)
#include "test_sicherungsfenster.moc"
