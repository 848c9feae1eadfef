/*
 * Checks where the button bar docks on a screen and how its buttons lie inside it.
 * Andocken::lage() gets a side, a bar size and the screen's rectangle and returns the window's
 * rectangle, the buttons' rectangles relative to that window and a letter for the side. For a
 * minimised bar it returns nothing. No window is opened; the checks are rectangle arithmetic.
 */
#include "leiste/leistenart.h"
#include "testrahmen.h"

using namespace leistor;

// QTest::addColumn and QFETCH carry their values as Qt metatypes, so both enums have to be
// declared, outside any namespace, before the test class uses them.
Q_DECLARE_METATYPE(leistor::Groesse)
Q_DECLARE_METATYPE(leistor::Seite)

class AndockenTest : public QObject
{
    Q_OBJECT
private slots:
    void lage_data()
    {
        QTest::addColumn<Groesse>("groesse");
        QTest::addColumn<Seite>("seite");
        QTest::addColumn<QRect>("bildschirm");
        QTest::addColumn<QRect>("fenster");
        QTest::addColumn<QRect>("letzterKnopf"); // button 17 inside the window
        QTest::addColumn<QString>("ausrichtung");
        const QRect schirm(0, 0, 19200, 10800);
        // A bar at the top ends 1500 before the right edge and starts 10 below the upper one: 8605
        // + 9095 = 17700 = 19200 - 1500. The small bar ends at the same place, 10985 + 6715 =
        // 17700.
        QTest::newRow("groß oben") << Groesse::Gross << Seite::Oben << schirm << QRect(8605, 10, 9095, 480)
                                   << QRect(8560, 0, 480, 480) << "o";
        // At the sides the bar touches the edge and starts 1500 down. On the right its x is the
        // screen width less one button: 19200 - 480 = 18720.
        QTest::newRow("groß rechts") << Groesse::Gross << Seite::Rechts << schirm << QRect(18720, 1500, 480, 9095)
                                     << QRect(0, 8560, 480, 480) << "r";
        QTest::newRow("groß links") << Groesse::Gross << Seite::Links << schirm << QRect(0, 1500, 480, 9095)
                                    << QRect(0, 8560, 480, 480) << "l";
        QTest::newRow("klein oben") << Groesse::Klein << Seite::Oben << schirm << QRect(10985, 10, 6715, 360)
                                    << QRect(6320, 0, 360, 360) << "o";
        QTest::newRow("klein rechts") << Groesse::Klein << Seite::Rechts << schirm << QRect(18840, 1500, 360, 6715)
                                      << QRect(0, 6320, 360, 360) << "r";
        QTest::newRow("klein links") << Groesse::Klein << Seite::Links << schirm << QRect(0, 1500, 360, 6715)
                                     << QRect(0, 6320, 360, 360) << "l";
        // A second screen to the right of the first, lower down.
        const QRect zweiter(19200, 600, 14400, 10800);
        // The screen's own origin must be added: y is 600 + 10 = 610, and the right end 23005 +
        // 9095 = 32100 is again 1500 short of 19200 + 14400.
        QTest::newRow("zweiter Schirm oben") << Groesse::Gross << Seite::Oben << zweiter << QRect(23005, 610, 9095, 480)
                                             << QRect(8560, 0, 480, 480) << "o";
        QTest::newRow("zweiter Schirm links") << Groesse::Klein << Seite::Links << zweiter
                                              << QRect(19200, 2100, 360, 6715) << QRect(0, 6320, 360, 360) << "l";
    }

    void lage()
    {
        QFETCH(Groesse, groesse);
        QFETCH(Seite, seite);
        QFETCH(QRect, bildschirm);
        QFETCH(QRect, fenster);
        QFETCH(QRect, letzterKnopf);
        QFETCH(QString, ausrichtung);
        const auto l = Andocken::lage(seite, groesse, bildschirm);
        // The result can be empty, so it is tested before the lines below reach into it. The
        // buttons are indexed by their number, 1 for the first and 17 for the last.
        QVERIFY(l);
        QCOMPARE(l->fenster, fenster);
        QCOMPARE(l->knoepfe[17], letzterKnopf);
        QCOMPARE(l->knoepfe[1].topLeft(), QPoint(0, 0)); // the menu button at the start
        QCOMPARE(l->ausrichtung, ausrichtung);
    }

    void minimiertBleibtStehen()
    {
        for (Seite s : {Seite::Oben, Seite::Rechts, Seite::Links})
            QVERIFY(!Andocken::lage(s, Groesse::Gross, QRect(0, 0, 19200, 10800), true));
    }
};

TESTKLASSE(AndockenTest)
#include "test_andocken.moc"
