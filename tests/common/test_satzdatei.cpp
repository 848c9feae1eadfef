/*
 * Checks the reader and writer of comma-separated record files: a written file is compared byte
 * for byte and then read back, while hand-made bytes go through dekodieren and zerlegen without a
 * file. Fields are fetched by index and converted on request, with an ok flag that turns false
 * when the field is absent or does not fit the type asked for.
 */
#include "dateien/satzdatei.h"
#include "testrahmen.h"

#include <QFile>

class SatzDateiTest : public QObject
{
    Q_OBJECT
private slots:
    void schreibenUndLesen()
    {
        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/OptDesign.txt");
        QVERIFY(
            SatzDatei::schreiben(pfad, {{16777215, 8388608, 3}, {QStringLiteral("Grüße \"zitiert\""), true, -1.5}}));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Numbers go out bare, texts in quotes with inner quotes doubled, a true flag as #TRUE#,
        // and a record ends in CR LF.
        QCOMPARE(f.readAll(), QByteArray("16777215,8388608,3\r\n\"Grüße \"\"zitiert\"\"\",#TRUE#,-1.5\r\n"));
        QList<Satz> saetze;
        QVERIFY(SatzDatei::lesen(pfad, &saetze));
        QCOMPARE(saetze.size(), 2);
        QCOMPARE(saetze.at(0).ganzzahl(0), qint64(16777215));
        QCOMPARE(saetze.at(0).ganzzahl(2), qint64(3));
        QCOMPARE(saetze.at(1).text(0), QStringLiteral("Grüße \"zitiert\""));
        QVERIFY(saetze.at(1).flag(1));
        QCOMPARE(saetze.at(1).zahl(2), -1.5);
    }

    // "nan" and "inf" are no numbers of these files, in any case and with any sign: the
    // caller keeps what it had.
    void keineZahlen_data()
    {
        QTest::addColumn<QString>("feld");
        // 1e999 is well formed but overflows a double to infinity, so it counts as no number too.
        for (const char* t : {"nan", "NaN", "-nan", "+NAN", "inf", "-inf", "+Inf", "infinity", "-Infinity", "1e999"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void keineZahlen()
    {
        QFETCH(QString, feld);
        const QList<Satz> s = SatzDatei::zerlegen(feld + QStringLiteral(",1\r\n"));
        QCOMPARE(s.size(), 1);
        // Set to true before the calls, so that a conversion which leaves it untouched fails the
        // check.
        bool ok = true;
        QCOMPARE(s.at(0).zahl(0, &ok), 0.0);
        QVERIFY(!ok);
        ok = true;
        QCOMPARE(s.at(0).ganzzahl(0, &ok), qint64(0));
        QVERIFY(!ok);
        ok = true;
        QVERIFY(!s.at(0).flag(0, &ok));
        QVERIFY(!ok);
        QVERIFY(s.at(0).flag(1, &ok) && ok);
    }

    void alteDateienUndFehlendes()
    {
        // An older file in the Windows code page, with a path containing a comma.
        const QByteArray alt = "\"C:\\Daten, privat\\M\xfc"
                               "ller\",1\r\n";
        const QList<Satz> s = SatzDatei::zerlegen(SatzDatei::dekodieren(alt));
        QCOMPARE(s.size(), 1);
        QCOMPARE(s.at(0).text(0), QStringLiteral("C:\\Daten, privat\\Müller"));
        QCOMPARE(s.at(0).ganzzahl(1), qint64(1));
        // 80, 93 and 94 are the euro sign and the curly quotes in code page 1252 only; Latin-1 has
        // control codes there.
        QCOMPARE(SatzDatei::dekodieren("\x80 \x93x\x94"), QStringLiteral("€ “x”"));
        bool ok = true;
        // The record has two fields, so index 5 is past its end.
        s.at(0).ganzzahl(5, &ok);
        QVERIFY(!ok);
        s.at(0).ganzzahl(0, &ok); // a text is no number
        QVERIFY(!ok);
        SatzDatei::ersterSatz(Testrahmen::neuerOrdner() + QStringLiteral("/fehlt.txt"), &ok);
        QVERIFY(!ok);
        QVERIFY(!SatzDatei::schreiben(QStringLiteral("/gibt/es/nicht/x.txt"), {{1}}));
    }
};

TESTKLASSE(SatzDateiTest)
#include "test_satzdatei.moc"
