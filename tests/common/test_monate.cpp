/*
 * Checks the twelve month names of an accounting year that begins with any given month.
 */
#include "grundwerte/monate.h"
#include "testrahmen.h"

#include <QSet>

class MonateTest : public QObject
{
    Q_OBJECT
private slots:
    void abrechnungsjahr_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("erwartet"); // positions 0, 1, 8, 9, 11 or nothing
        QTest::newRow("Januar") << 1 << QStringList{"Januar", "Februar", "September", "Oktober", "Dezember"};
        // From month 4, position 8 is month 12 and position 9 wraps round to month 1.
        QTest::newRow("April") << 4 << QStringList{"April", "Mai", "Dezember", "Januar", "März"};
        QTest::newRow("Dezember") << 12 << QStringList{"Dezember", "Januar", "August", "September", "November"};
        QTest::newRow("März") << 3 << QStringList{"März", "April", "November", "Dezember", "Februar"};
        QTest::newRow("0") << 0 << QStringList();
        QTest::newRow("13") << 13 << QStringList();
        QTest::newRow("-1") << -1 << QStringList();
    }
    void abrechnungsjahr()
    {
        QFETCH(int, start);
        QFETCH(QStringList, erwartet);
        const QStringList n = Monate::abrechnungsjahr(start);
        // An empty expectation marks a start outside 1 to 12, which gives an empty list.
        if (erwartet.isEmpty()) {
            QVERIFY(n.isEmpty());
            return;
        }
        QCOMPARE(n.size(), 12);
        QCOMPARE((QStringList{n.at(0), n.at(1), n.at(8), n.at(9), n.at(11)}), erwartet);
        // Twelve different names: the five positions above would not show a month repeated between
        // them.
        QCOMPARE(QSet<QString>(n.begin(), n.end()).size(), 12);
    }
};

TESTKLASSE(MonateTest)
#include "test_monate.moc"
