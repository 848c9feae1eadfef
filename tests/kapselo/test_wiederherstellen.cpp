/*
 * Drives the restore window through real button clicks and checks the files on disk, the dialog
 * texts and the state of the window afterwards. Each test builds its own KapseloUmgebung, sets up
 * a job and a backup in it, opens frmWiederherstellen for a page of ten jobs and clicks one
 * button. The click returns only when the run is over, so results are compared right after it.
 * Whatever has to happen during a run is hooked to the fortschritt signal beforehand.
 */
#include "oberflaeche/barrierefrei.h"
#include "kapseloumgebung.h"
#include "mainwindow/auftragslauf.h"
#include "mainwindow/frmwiederherstellen.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace kapselo;

namespace {
// The backup of this world's letters, as a run left it in ".../Sicherung/Briefe/".
void sicherungAnlegen(const KapseloUmgebung& u)
{
    // The backup says "gesichert <name>" where the source letters say "Brief <name>", so the
    // content alone shows whether a file was restored.
    for (const char* n : {"a.txt", "b.txt", "c.txt", "d.txt"})
        dateiSchreiben(u.ziel + QLatin1String(n), QByteArray("gesichert ") + n);
    dateiSchreiben(u.ziel + QStringLiteral("2024/e.txt"), "gesichert e");
}

// Page 1 gives Job 1 to Job 10, page 2 gives Job 11 to Job 20. Button index 1 is therefore Job 2
// on page 1 and Job 12 on page 2.
QStringList seitenTexte(int seite)
{
    QStringList t;
    for (int i = 0; i < 10; ++i)
        t << QStringLiteral("Job %1").arg(i + (seite == 2 ? 11 : 1));
    return t;
}

// Call this after the run: the name in the message is the first entry of an unsorted listing of
// the source folder, so it depends on which files are there at that moment.
QString erfolg(const KapseloUmgebung& u)
{
    return QStringLiteral("Sicherungs-Copy  wiederherstellen%1: Sicherungscopy  wurde unter   %2   wiederhergestellt.")
        .arg(QDir(u.quelle).entryList(QDir::Files, QDir::Unsorted).value(0), u.quelle);
}
} // namespace

class WiederherstellenTest : public QObject
{
    Q_OBJECT
private slots:
    void gelisteteDateienZurueck()
    {
        KapseloUmgebung u;
        u.auftrag(2, false);
        sicherungAnlegen(u);
        dateiSchreiben(u.quelle + QStringLiteral("a.txt"), "verdorben");
        frmWiederherstellen w(u.zustand, 1, seitenTexte(1));
        w.show();
        QCOMPARE(w.Btn.at(1)->text(), QStringLiteral("Job 2"));
        QList<int> schritte;
        bool gesperrt = true;
        // The window is probed at each step while the run is going: buttons must be disabled and
        // close() must be refused. Once one probe fails, gesperrt stays false.
        connect(w.lauf, &Auftragslauf::fortschritt, &w, [&](qint64 erledigt, qint64) {
            schritte << int(erledigt);
            gesperrt = gesperrt && !w.Btn.at(0)->isEnabled() && !w.cmdEnde->isEnabled() && !w.close();
        });
        w.Btn.at(1)->click();
        QCOMPARE(schritte, (QList<int>{1, 2, 3, 4}));
        QVERIFY(gesperrt && w.isVisible() && w.Btn.at(0)->isEnabled());
        QCOMPARE(dateiInhalt(u.quelle + QStringLiteral("a.txt")), QByteArray("gesichert a.txt"));
        QCOMPARE(dateiInhalt(u.quelle + QStringLiteral("2024/e.txt")), QByteArray("Brief e")); // listed files only
        QCOMPARE(u.fragen(), QStringList{erfolg(u)});
        QVERIFY(w.List1->count() == 0 && w.Shape2->width() == 0);
    }

    void ganzerOrdnerInDenElternordner_data()
    {
        QTest::addColumn<int>("nr");
        QTest::newRow("Seite 1") << 4;
        // Job 14 lies on page 2 at index (14 - 1) % 10 = 3, the same button that is Job 4 on page
        // 1.
        QTest::newRow("Seite 2") << 14;
    }
    void ganzerOrdnerInDenElternordner()
    {
        QFETCH(int, nr);
        KapseloUmgebung u;
        u.auftrag(nr, true);
        sicherungAnlegen(u);
        // With the subfolder gone, the restore has to create it again before e.txt can be written.
        GELINGT(QDir(u.quelle + QStringLiteral("2024")).removeRecursively());
        frmWiederherstellen w(u.zustand, nr > 10 ? 2 : 1, seitenTexte(nr > 10 ? 2 : 1));
        w.show();
        w.Btn.at((nr - 1) % 10)->click();
        QCOMPARE(dateiInhalt(u.quelle + QStringLiteral("2024/e.txt")), QByteArray("gesichert e"));
        QCOMPARE(dateiInhalt(u.quelle + QStringLiteral("b.txt")), QByteArray("gesichert b.txt"));
        // The backup folder itself is copied into the parent of the source. Copying it into the
        // source would leave a nested Briefe/Briefe.
        QVERIFY(!QFileInfo::exists(u.quelle + QStringLiteral("Briefe")));
        QCOMPARE(u.fragen(), QStringList{erfolg(u)});
    }

    void fehler_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("meldung"); // the last message; <q> the source, <z> the backup folder
        QTest::newRow("kein Auftrag") << "kein Auftrag"
                                      << "Wiederherstellung Fehler: Die Datei Sicherung2.txt  wurde nicht gefunden!\n"
                                         "Wiederherstellung wird abgebrochen!";
        QTest::newRow("Sicherung fehlt") << "Sicherung fehlt"
                                         << "Wiederherstellung Fehler: Das Verzeichnis <z>  wurde nicht gefunden!\n"
                                            "Wiederherstellung wird abgebrochen!";
        QTest::newRow("Kopie fehlt, OK") << "Kopie fehlt, OK"
                                         << "Fehler beim kopieren: Folgende Dateien wurden nicht wiederhergestellt:\n"
                                            "<z>c.txt  (nicht gefunden)";
        QTest::newRow("Kopie fehlt, Abbrechen")
            << "Kopie fehlt, Abbrechen"
            << "Fehler beim kopieren: Folgende Dateien wurden nicht wiederhergestellt:\n<z>c.txt  (nicht gefunden)";
        QTest::newRow("Name mit ../") << "Name mit ../"
                                      << "Fehler beim kopieren: Folgende Dateien wurden nicht wiederhergestellt:\n"
                                         "../geheim.txt  (kein einfacher Dateiname)";
    }
    void fehler()
    {
        QFETCH(QString, fall);
        QFETCH(QString, meldung);
        KapseloUmgebung u;
        sicherungAnlegen(u);
        if (fall == QLatin1String("Name mit ../")) {
            // Seen from the backup folder, "../geheim.txt" is this existing file. The expected
            // message thus comes from the form of the name and not from a missing copy.
            dateiSchreiben(u.sicherung + QStringLiteral("/geheim.txt"), "fremd");
            u.auftrag(2, false, {QStringLiteral("../geheim.txt"), QStringLiteral("a.txt")});
        } else if (fall != QLatin1String("kein Auftrag")) {
            u.auftrag(2, false);
        }
        if (fall == QLatin1String("Sicherung fehlt"))
            GELINGT(QDir(u.ziel).removeRecursively());
        // The answer must be queued before the click, because the question about c.txt comes up
        // during the run. Both answers lead to the same result: d.txt is still restored and the
        // last message lists c.txt.
        if (fall.startsWith(QLatin1String("Kopie fehlt"))) {
            GELINGT(QFile::remove(u.ziel + QStringLiteral("c.txt")));
            Dialoge::skript().antworten << (fall.endsWith(QLatin1String("OK")) ? Dialoge::Antwort::OK
                                                                               : Dialoge::Antwort::Abbrechen);
        }
        frmWiederherstellen w(u.zustand, 1, seitenTexte(1));
        w.show();
        w.Btn.at(1)->click();
        QCOMPARE(u.letzteFrage(), meldung.replace(QStringLiteral("<z>"), u.ziel));
        // This is where "../geheim.txt" would land if it were joined to the source folder; the
        // next check covers the bare file name.
        QVERIFY(!QFileInfo::exists(u.d + QStringLiteral("Daten/geheim.txt")));
        QVERIFY(!QFileInfo::exists(u.quelle + QStringLiteral("geheim.txt")));
        if (fall.startsWith(QLatin1String("Kopie fehlt")))
            QCOMPARE(dateiInhalt(u.quelle + QStringLiteral("d.txt")), QByteArray("gesichert d.txt"));
        QVERIFY(w.Label1->isVisible() && !w.lauf->laeuft());
    }

    void zielNichtErsetzbar()
    {
        KapseloUmgebung u;
        u.auftrag(2, false);
        sicherungAnlegen(u);
        // A directory named b.txt stands where the file should go, so the copy cannot replace it.
        GELINGT(QFile::remove(u.quelle + QStringLiteral("b.txt")) && QDir().mkdir(u.quelle + QStringLiteral("b.txt")));
        frmWiederherstellen w(u.zustand, 1, seitenTexte(1));
        w.show();
        w.Btn.at(1)->click();
        QVERIFY(u.fragen().contains(QStringLiteral("Fehler beim kopieren: Datei  %1b.txt  ist schreibgeschützt oder "
                                                   "geöffnet und konnte nicht kopiert werden")
                                        .arg(u.quelle)));
        // Only the start is compared, since a reason follows it. Unlike a missing backup copy, a
        // target that can't be replaced discards the whole restore, including a.txt.
        QVERIFY2(u.letzteFrage().startsWith(
                     QStringLiteral("Fehler beim kopieren: Die Wiederherstellung wurde nicht übernommen: ")),
                 qPrintable(u.letzteFrage()));
        // The user's other letters stay as they were.
        QCOMPARE(dateiInhalt(u.quelle + QStringLiteral("a.txt")), QByteArray("Brief a.txt"));
    }

    void escapeHaeltAn()
    {
        KapseloUmgebung u;
        u.auftrag(12, false);
        sicherungAnlegen(u);
        frmWiederherstellen w(u.zustand, 2, seitenTexte(2));
        w.show();
        connect(w.lauf, &Auftragslauf::fortschritt, &w, [&](qint64 erledigt, qint64) {
            // The key is posted, not sent, so it is handled after this slot returns. Escape after
            // step 3 keeps a, b and c restored and leaves d.txt untouched. postEvent takes
            // ownership of the event, which is why it is created with new.
            if (erledigt == 3)
                QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        });
        w.Btn.at(1)->click();
        QCOMPARE(u.fragen(),
                 QStringList{QStringLiteral("Sicherungs-Copy wiederherstellen: Wiederherstellung wurde abgebrochen!")});
        QCOMPARE(dateiInhalt(u.quelle + QStringLiteral("c.txt")), QByteArray("gesichert c.txt"));
        QCOMPARE(dateiInhalt(u.quelle + QStringLiteral("d.txt")), QByteArray("Brief d.txt"));
        QVERIFY(w.isVisible() && w.List1->count() == 0);
    }

    void hoveranzeige()
    {
        KapseloUmgebung u;
        u.auftrag(13, true);
        frmWiederherstellen w(u.zustand, 2, seitenTexte(2));
        w.show();
        QCOMPARE(w.Btn.at(2)->toolTip(), QStringLiteral("Sicherungs von  [Job 13] wiederherstellen "));
        // anzeigen takes the job number, not the button index, and 0 clears the display.
        w.anzeigen(13);
        // The roles are swapped for a restore: the job's source folder is shown as Ziel and its
        // backup folder as Quelle.
        QCOMPARE(w.lblPfad->text(), QStringLiteral("Ziel =  %1\nQuelle =  %2/Briefe").arg(u.quelle, u.sicherung));
        // A screen reader finds the line by its caption and hears the folders.
        QCOMPARE(Barrierefrei::name(w.lblPfad), w.lblPfad->text());
        QCOMPARE(Barrierefrei::beschriftung(w.lblPfad), QStringLiteral("Ziel und Quelle:"));
        QCOMPARE(w.List1->item(w.List1->count() - 1)->text(), QStringLiteral("Alle Dateien im Quell-Verzeichnis"));
        w.anzeigen(0);
        QVERIFY(w.lblPfad->text().isEmpty() && w.List1->count() == 0);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the generated moc code has to be included
// below it.
TESTKLASSE(WiederherstellenTest)
#include "test_wiederherstellen.moc"
