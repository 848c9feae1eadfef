// The names saved documents get from the save filter and the names the dialogs propose.
#include "dokument/dateinamen.h"
#include "testrahmen.h"

#include <QTest>

using namespace scribolo;

// Feeds paths, filter numbers and document names to the static functions of Dateinamen and
// compares the strings and numbers that come back. The table in filterEndung_data() drives
// filterEndung(), one run for each row, while vorschlaege() checks the proposals with single
// calls. No document or dialog takes part and no state is carried from one check to the next.
class DateiNamen : public QObject
{
    Q_OBJECT
private slots:
    void filterEndung_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("ohne Endung") << "/d/Brief" << 1 << "/d/Brief.txm";
        QTest::newRow("rtf mit Filter 1") << "/d/Brief.rtf" << 1 << "/d/Brief.txm";
        QTest::newRow("html mit Filter 5") << "/d/Brief.html" << 5 << "/d/Brief.htm";
        QTest::newRow("gleiche Endung") << "/d/Brief.TXM" << 1 << "/d/Brief.txm";
        // Here the part after the dot stays, since .2024 is not replaced the way .rtf is: filter 6
        // appends .txt and gives Brief.2024.txt.
        QTest::newRow("Punkt im Namen") << "/d/Brief.2024" << 6 << "/d/Brief.2024.txt";
        QTest::newRow("Punkt im Ordner") << "/d.alt/Brief" << 4 << "/d.alt/Brief.rtf";
        QTest::newRow("Vorlage") << "/d/Kopf.doc" << 2 << "/d/Kopf.ttx";
        QTest::newRow("Word") << "/d/Kopf" << 3 << "/d/Kopf.doc";
    }
    void filterEndung()
    {
        QFETCH(QString, pfad);
        QFETCH(int, filter);
        QFETCH(QString, ergebnis);
        QCOMPARE(Dateinamen::mitFilterEndung(pfad, filter), ergebnis);
    }

    void vorschlaege()
    {
        QCOMPARE(Dateinamen::speicherVorschlag(QString()), QStringLiteral("Unbenannt"));
        QCOMPARE(Dateinamen::speicherVorschlag(QStringLiteral("/dok/BRIEF.TXM")), QStringLiteral("BRIEF"));
        QCOMPARE(Dateinamen::exportVorschlag(QString()), QStringLiteral("Unbenannt.pdf"));
        // Unlike the save proposal, which drops folder and ending, this one keeps the whole path
        // and puts .pdf behind the old ending.
        QCOMPARE(Dateinamen::exportVorschlag(QStringLiteral("/dok/BRIEF.TXM")), QStringLiteral("/dok/BRIEF.TXM.pdf"));
        QCOMPARE(Dateinamen::mitStandardEndung(QStringLiteral("/d.x/Brief")), QStringLiteral("/d.x/Brief.txm"));
        QCOMPARE(Dateinamen::mitStandardEndung(QStringLiteral("/d/Brief.rtf")), QStringLiteral("/d/Brief.rtf"));
        QCOMPARE(Dateinamen::filterNummer(QStringLiteral("/d/Brief.HTM")), 5);
        QCOMPARE(Dateinamen::filterNummer(QStringLiteral("/d.x/Brief")), 0);
    }
};

TESTKLASSE(DateiNamen)
#include "test_dateinamen.moc"
