/*
 * Drives the real windows on a shown page and checks what the user would see. The data rows feed
 * one test that opens each listed window twice, by name and by its button or menu entry, and
 * inspects it from a handler set up beforehand. Another test checks the geometry of the help
 * picture against the live page, and the last one shows the two path windows directly. Each test
 * builds its own environment first, then the window on top of it, and waits for exposure before
 * measuring.
 */
#include "fensterrundgang.h"
#include "oberflaeche/formbau.h"
#include "kapseloumgebung.h"
#include "mainwindow/frmpfadsicherung.h"
#include "mainwindow/frmpfadziel.h"
#include "mainwindow/frmhilfe.h"
#include "mainwindow/frmsicherung.h"

#include <QPushButton>

using namespace kapselo;

namespace {
// A window offers only the title-bar buttons it has: a close box, never minimise or
// maximise, and never the platform's own set.
void nurSchliessknopf(const QWidget* w)
{
    // A failed check leaves only this helper: the test is marked as failed, but its caller goes on
    // with the next line.
    const QStringList knoepfe = Fensterrundgang::titelleistenKnoepfe(w);
    for (const char* verboten : {"Minimieren", "Maximieren", "Knöpfe des Systems"})
        QVERIFY2(!knoepfe.contains(QString::fromUtf8(verboten)), qPrintable(w->objectName()));
}
} // namespace

// Every window Kapselo opens comes up with its title and a sensible size, by its name on
// the page that opens it and by the button or menu entry a user takes.
class FensterrundgangKapseloTest : public QObject
{
    Q_OBJECT
private slots:
    void alleFenster_data()
    {
        // The page on which the way is found, not the one it leads to: row "Seite 2" starts on
        // page 1 and expects frmSicherung2.
        QTest::addColumn<int>("seite");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("titel"); // empty: a window without a title bar
        QTest::addColumn<QString>("weg");   // a button or a menu entry of the page
        QTest::newRow("Seite 2") << 1 << "frmSicherung2"
                                 << "Sicherungen erstellen"
                                 << "Command2";
        QTest::newRow("Wiederherstellen") << 1 << "frmWiederherstellen"
                                          << "Sicherungen wiederherstellen   ( Dateien zurückschreiben )"
                                          << "mnuWiederherst";
        QTest::newRow("Wiederherstellen 2") << 2 << "frmWiederherstellen2"
                                            << "Sicherungen wiederherstellen   ( Dateien zurückschreiben )"
                                            << "Command1";
        QTest::newRow("Hilfe") << 1 << "frmHilfe"
                               << ""
                               << "mnuHelp";
        QTest::newRow("Hilfe 2") << 2 << "frmHilfe"
                                 << ""
                                 << "mnuHelp";
        QTest::newRow("Info") << 1 << "frmAbout"
                              << "Info Kapselo"
                              << "mnuInfo";
        QTest::newRow("Info 2") << 2 << "frmAbout"
                                << "Info Kapselo"
                                << "mnuInfo";
    }
    void alleFenster()
    {
        QFETCH(int, seite);
        QFETCH(QString, name);
        QFETCH(QString, titel);
        QFETCH(QString, weg);
        // Declared before the window, so it is destroyed after the window that was given its
        // state.
        KapseloUmgebung u;
        frmSicherung fenster(u.zustand, seite);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        nurSchliessknopf(&fenster);
        for (int art = 0; art < 2; ++art) {
            QString gesehen;
            // Set up before anything is opened. The comparison after the opening relies on the
            // handler having run by then; if no window came, gesehen is still empty and the name
            // does not match.
            imNaechstenDialog([&](QWidget* w) {
                QTRY_VERIFY(w->isVisible());
                gesehen = w->objectName();
                if (w->objectName() != QLatin1String("frmHilfe"))
                    QCOMPARE(w->windowTitle(), titel);
                QVERIFY2(w->width() >= 200 && w->height() >= 100, qPrintable(name));
                nurSchliessknopf(w);
                w->close();
            });
            if (art == 0) {
                QVERIFY(fenster.fenster().zeigen(name));
            } else if (auto* k = fenster.findChild<QPushButton*>(weg)) {
                // Tried first; a name that belongs to no push button falls through to the menu
                // entry.
                k->click();
            } else {
                // The result is used unchecked, so a row's way must name an existing button or
                // action.
                Formbau::aktion(&fenster, weg.toLatin1().constData())->trigger();
            }
            QCOMPARE(gesehen, name);
        }
    }

    // The help picture's notes stand in a margin around the page, apart from each other:
    // none covers anything of the page.
    void hilfebildVerdecktNichts_data()
    {
        QTest::addColumn<int>("seite");
        QTest::newRow("Seite 1") << 1;
        QTest::newRow("Seite 2") << 2;
    }
    void hilfebildVerdecktNichts()
    {
        QFETCH(int, seite);
        KapseloUmgebung u;
        frmSicherung fenster(u.zustand, seite);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        const frmHilfe::Anordnung a = frmHilfe::anordnen(&fenster);
        // Checked first, since the loop below would pass on an empty list without testing
        // anything.
        QCOMPARE(a.notizen.size(), 7);
        QCOMPARE(a.seite.size(), fenster.size());
        // Starts at 0,0, so page, boxes and targets must all be given in the picture's
        // coordinates.
        const QRect bild(QPoint(), a.groesse);
        QVERIFY(a.groesse.width() <= 1024 && a.groesse.height() <= 768); // fits a small screen
        for (int i = 0; i < a.notizen.size(); ++i) {
            const frmHilfe::Notiz& n = a.notizen.at(i);
            QVERIFY2(bild.contains(n.kasten) && !n.kasten.intersects(a.seite), qPrintable(n.text));
            // The box lies outside the page, but the spot it refers to must lie on it.
            QVERIFY2(a.seite.contains(n.ziel), qPrintable(n.text));
            // Compares with earlier notes only, so each pair is tested once: 21 pairs for seven
            // notes.
            for (int j = 0; j < i; ++j)
                QVERIFY2(!n.kasten.intersects(a.notizen.at(j).kasten), qPrintable(n.text));
        }
        // Compared without the device pixel ratio, so that the check also holds on a scaled
        // screen.
        QCOMPARE(frmHilfe::bild(&fenster).deviceIndependentSize().toSize(), a.groesse);
    }

    void quelleUndZiel()
    {
        KapseloUmgebung u;
        frmPfadSicherung quelle(u.zustand);
        quelle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&quelle));
        QCOMPARE(quelle.windowTitle(), QStringLiteral("Verzeichnis oder Dateien  für Sicherung auswählen"));
        QVERIFY(quelle.width() >= 200 && quelle.height() >= 100);
        nurSchliessknopf(&quelle);
        // Opened while the source window is still shown; both share one state.
        frmPfadZiel ziel(u.zustand, 1, {});
        ziel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ziel));
        QCOMPARE(ziel.windowTitle(), QStringLiteral(" Pfad für Ziel auswählen"));
        QVERIFY(ziel.width() >= 200 && ziel.height() >= 100);
        nurSchliessknopf(&ziel);
    }
};

TESTKLASSE(FensterrundgangKapseloTest)
#include "test_fensterrundgang.moc"
