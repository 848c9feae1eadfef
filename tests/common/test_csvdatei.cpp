/*
 * Checks how CSV text is split into rows of fields and how files in two encodings are read. The
 * table-driven cases hand strings straight to the splitter, while the file test writes raw bytes
 * into a fresh folder and reads them back, so that decoding and splitting run together.
 */
#include "dateien/csvdatei.h"
#include "testrahmen.h"

#include <QFile>

using Zeilen = QList<QStringList>;

class CsvDateiTest : public QObject
{
    Q_OBJECT
private slots:
    void zerlegen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Zeilen>("erwartet");
        QTest::newRow("CR LF") << QStringLiteral("a;b\r\nc;d\r\n") << Zeilen{{"a", "b"}, {"c", "d"}};
        QTest::newRow("nur CR, letzte Zeile ohne Ende") << QStringLiteral("a;b\rc;d") << Zeilen{{"a", "b"}, {"c", "d"}};
        QTest::newRow("nur LF") << QStringLiteral("a\nb\n") << Zeilen{{"a"}, {"b"}};
        // An empty line stays as a row without fields: five lines give five rows, so a row's index
        // still matches its line.
        QTest::newRow("leere Zeilen dazwischen")
            << QStringLiteral("a\r\n\r\nb\n\nc") << Zeilen{{"a"}, {}, {"b"}, {}, {"c"}};
        QTest::newRow("leere Felder") << QStringLiteral(";x;\r\n") << Zeilen{{"", "x", ""}};
        QTest::newRow("Trenner und Zeilenende in Anführung")
            << QStringLiteral("\"Miete; Mai\";\"zwei\r\nZeilen\";\"sagt \"\"hallo\"\"\"\r\nz")
            << Zeilen{{"Miete; Mai", "zwei\r\nZeilen", "sagt \"hallo\""}, {"z"}};
        QTest::newRow("Leerzeichen vor der Anführung") << QStringLiteral("a; \"b;c\"") << Zeilen{{"a", "b;c"}};
        // A quote opens a quoted field only at the field's start, leading spaces aside; later it
        // is plain text.
        QTest::newRow("Anführung mitten im Feld bleibt") << QStringLiteral("12\" Zoll;x") << Zeilen{{"12\" Zoll", "x"}};
        QTest::newRow("leerer Text") << QString() << Zeilen{};
    }
    void zerlegen()
    {
        QFETCH(QString, text);
        QFETCH(Zeilen, erwartet);
        QCOMPARE(CsvDatei::zerlegen(text), erwartet);
    }

    void dateienInBeidenZeichensaetzen()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        auto schreiben = [&](const char* name, const QByteArray& bytes) {
            QFile f(ordner + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        schreiben("utf8.csv", "\xEF\xBB\xBF"
                              "Text;Betrag\r\nM\xC3\xBCller;-5,00\r\n");
        // The bytes FC and 80 are not valid UTF-8 here, so they must be read as Windows-1252,
        // where 80 is the euro sign; Latin-1 has none.
        schreiben("ansi.csv", "Text;Betrag\r\nM\xFCller \x80;-5,00\r\n");
        Zeilen z;
        QVERIFY(CsvDatei::lesen(ordner + QStringLiteral("/utf8.csv"), &z));
        // The exact match also shows that the byte order mark does not stick to the first field.
        QCOMPARE(z, (Zeilen{{"Text", "Betrag"}, {QStringLiteral("Müller"), "-5,00"}}));
        QVERIFY(CsvDatei::lesen(ordner + QStringLiteral("/ansi.csv"), &z));
        QCOMPARE(z.at(1).at(0), QStringLiteral("Müller €"));
        QString fehler;
        QVERIFY(!CsvDatei::lesen(ordner + QStringLiteral("/fehlt.csv"), &z, &fehler));
        QVERIFY(fehler.contains(QStringLiteral("fehlt.csv")));
    }
};

TESTKLASSE(CsvDateiTest)
#include "test_csvdatei.moc"
