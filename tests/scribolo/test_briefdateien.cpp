// The letters' files and database: the address database's searches and new addresses,
// the text-block records and "FontText.txt".
#include "testrahmen.h"

#include "adressfixture.h"
#include "letters/adressdatenbank.h"
#include "letters/fonttext.h"
#include "letters/gruppenliste.h"
#include "letters/textbaustein.h"
#include "datenbank/recordset.h"
#include "grundwerte/zahl.h"

#include <QFile>

using namespace scribolo;

namespace {
// Writes the bytes exactly as given, without text mode, so a test decides on encoding and line
// ends itself. An existing file is replaced, and it is closed on return, so the code under test
// reads the complete content.
void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    GELINGT(f.open(QIODevice::WriteOnly));
    GELINGT(f.write(inhalt) == inhalt.size());
}

// Keeps the order of the record set, so one comparison checks both which records were found and
// how they are sorted.
QStringList nachnamen(const RecordSet& rs)
{
    QStringList aus;
    for (int i = 0; i < rs.recordCount(); ++i)
        aus << rs.value(i, QStringLiteral("Nachname")).toString();
    return aus;
}
} // namespace

// Covers the address database on temporary SQLite files and the small quoted text files beside it.
// For the files the cases centre on what reading does when a file is missing, damaged or in the
// older Windows encoding, and on whether the caller's values survive that.
class BriefdateienTest : public QObject
{
    Q_OBJECT
private slots:
    // The search finds the text anywhere in the name, ignoring case for umlauts too, and looks at
    // first names as well: "ö" finds Öztürk, and also Becker, whose first name is Jörg. The
    // characters %, _ and * are wildcards in SQL or file patterns but must count as themselves
    // here.
    void namenssuche_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("treffer");
        // The apostrophe must not end the SQL string literal early.
        QTest::newRow("Apostroph") << "O'B" << QStringList{"O'Brien"};
        QTest::newRow("Prozent als Zeichen") << "%" << QStringList{"Zins 5%"};
        QTest::newRow("Unterstrich als Zeichen") << "_" << QStringList{};
        QTest::newRow("Stern als Zeichen") << "*" << QStringList{};
        QTest::newRow("Umlaut klein findet gross") << "ö" << QStringList{"Becker", "Öztürk"};
        QTest::newRow("Vorname") << "BÄCK" << QStringList{"O'Brien"};
        QTest::newRow("keine Treffer") << "xyz" << QStringList{};
    }
    void namenssuche()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, treffer);
        auto db = Adressdatenbank::oeffnen(Adressfixture::anlegen());
        QVERIFY(db);
        RecordSet rs(db);
        // A search without a hit is still a success: the row "keine Treffer" passes through this
        // check as well and then expects an empty list.
        QVERIFY(Adressdatenbank::nameSuchen(rs, text));
        QCOMPARE(nachnamen(rs), treffer);
    }

    void sortierungUndNr()
    {
        // Entered in an order that differs from the sorted one, so that number and position cannot
        // be confused: Muster has number 1 but ends up last.
        const Adressfixture::Adresse adressen[] = {
            {"Herrn", "Max", "Muster", "Köln"}, {"", "Ohne", "", "Bonn"}, {"Frau", "Eva", "ärger", "Ulm"}};
        auto db = Adressdatenbank::oeffnen(Adressfixture::anlegen(adressen));
        QVERIFY(db);
        RecordSet rs(db);
        QVERIFY(rs.setRecordSource(Adressdatenbank::alleNachNameVorname()));
        // An empty last name first; "ärger" with the a's, case ignored.
        QCOMPARE(nachnamen(rs), (QStringList{"", "ärger", "Muster"}));
        // Positions count from 0, so number 1, Muster, is found at 2. An unknown number gives -1.
        QCOMPARE(Adressdatenbank::positionVonNr(rs, 1), 2);
        QCOMPARE(Adressdatenbank::positionVonNr(rs, 40000), -1);
        QString meldung;
        const qint64 nr = Adressdatenbank::neueAdresse(*db, QString(), QStringLiteral("Neu"), &meldung);
        QVERIFY2(nr == 4, qPrintable(meldung));
        // The set was read before the insertion, so it is queried again before the new number is
        // looked up in it.
        QVERIFY(rs.requery());
        QCOMPARE(rs.value(Adressdatenbank::positionVonNr(rs, nr), QStringLiteral("Nachname")).toString(),
                 QStringLiteral("Neu"));
    }

    // Three files that must be refused, each with a message: a real SQLite database lacking the
    // expected tables, a path where nothing exists, and a file in another database's format.
    void nurMitDreiTabellen()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        {
            // The handle lives in a block of its own because QSqlDatabase::removeDatabase needs
            // all handles of the connection to be gone; otherwise Qt warns that it is still in
            // use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fremd"));
            db.setDatabaseName(ordner + QStringLiteral("/fremd.adr"));
            GELINGT(db.open());
            GELINGT(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Addressen (Nr INTEGER PRIMARY KEY)")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fremd"));
        // The missing file needs a check of its own in oeffnen, as SQLite by default creates a
        // database that does not exist.
        for (const QString& pfad : {ordner + QStringLiteral("/fremd.adr"), ordner + QStringLiteral("/fehlt.adr")}) {
            QString meldung;
            QVERIFY(!Adressdatenbank::oeffnen(pfad, &meldung));
            QVERIFY(!meldung.isEmpty());
        }
        // The length 19 is given explicitly, 4 bytes plus the 15 characters of the name, because
        // the data starts with a zero byte and would otherwise be taken as an empty string.
        schreiben(ordner + QStringLiteral("/jet.adr"), QByteArray("\0\1\0\0Standard Jet DB", 19) + QByteArray(2000, 0));
        QString meldung;
        QVERIFY(!Adressdatenbank::oeffnen(ordner + QStringLiteral("/jet.adr"), &meldung));
        QVERIFY(!meldung.isEmpty());
    }

    // A record has nine fields: text, font, size, four flags for bold, italic, underlined and
    // struck out, colour and title. One field too few or a size that is not a number makes the
    // whole record unreadable.
    void textbausteinLesen_data()
    {
        QTest::addColumn<QByteArray>("inhalt"); // empty: no file
        QTest::addColumn<int>("stand");
        QTest::addColumn<QString>("text");
        const auto fehlt = int(Textbaustein::Stand::Fehlt);
        const auto gelesen = int(Textbaustein::Stand::Gelesen);
        const auto unlesbar = int(Textbaustein::Stand::Unlesbar);
        QTest::newRow("fehlt") << QByteArray() << fehlt << "";
        QTest::newRow("eine Zeile") << QByteArray(
                                           "\"Hallo\",\"Arial\",12,#TRUE#,#FALSE#,#FALSE#,#TRUE#,255,\"Gruss\"\r\n")
                                    << gelesen << "Hallo";
        // Line breaks and commas inside the quotes belong to the text, so a record cannot be split
        // by lines or commas alone.
        QTest::newRow("Text über Zeilen")
            << QByteArray("\"Zeile 1\r\nZeile, 2\",\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0,\"\"\r\n") << gelesen
            << "Zeile 1\r\nZeile, 2";
        // The "e" is written as \x65 because a hex escape takes in all hex digits that follow, and
        // a plain e would be read as part of \xdf. This row also has no line end, which is
        // accepted.
        QTest::newRow("Windows-1252") << QByteArray(
                                             "\"Gr\xfc\xdf\x65\",\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0,\"T\"")
                                      << gelesen << "Grüße";
        QTest::newRow("acht Felder") << QByteArray("\"Hallo\",\"Arial\",12,#TRUE#,#FALSE#,#FALSE#,#TRUE#,255\r\n")
                                     << unlesbar << "";
        QTest::newRow("Größe kein Wert") << QByteArray("\"H\",\"Arial\",gross,#TRUE#,#FALSE#,#FALSE#,#TRUE#,255,\"T\"")
                                         << unlesbar << "";
        QTest::newRow("offenes Anführungszeichen") << QByteArray("\"Hallo,\"Arial\",12") << unlesbar << "";
        QTest::newRow("Unsinn") << QByteArray("\x89PNG\r\n\x1a\n") << unlesbar << "";
    }
    void textbausteinLesen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, stand);
        QFETCH(QString, text);
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString pfad = Textbaustein::pfad(ordner, 3);
        QCOMPARE(pfad, ordner + QStringLiteral("bst3.lbr"));
        if (!inhalt.isEmpty())
            schreiben(pfad, inhalt);
        Textbaustein b;
        // Set beforehand to show that a missing or unreadable file leaves the target untouched.
        b.titel = QStringLiteral("vorher");
        QCOMPARE(int(Textbaustein::lesen(pfad, &b)), stand);
        if (stand == int(Textbaustein::Stand::Gelesen))
            QCOMPARE(b.text, text);
        else
            QCOMPARE(b.titel, QStringLiteral("vorher"));
    }

    // Writes a record and reads it back. The text contains quotes, a comma and a line break, the
    // very characters that also structure the file.
    void textbausteinRundweg()
    {
        const QString pfad = Textbaustein::pfad(Testrahmen::neuerOrdner() + QLatin1Char('/'), 10);
        Textbaustein b{QStringLiteral("Er sagte \"ja\",\r\ndann ging er."),
                       QStringLiteral("Times New Roman"),
                       14,
                       true,
                       false,
                       true,
                       false,
                       0x00FF8000,
                       QStringLiteral("Zusage")};
        QVERIFY(b.schreiben(pfad));
        Textbaustein g;
        QCOMPARE(int(Textbaustein::lesen(pfad, &g)), int(Textbaustein::Stand::Gelesen));
        QCOMPARE(g.text, b.text);
        QCOMPARE(g.schrift, b.schrift);
        QCOMPARE(g.groesse, 14.0);
        QVERIFY(g.fett && !g.kursiv && g.unterstrichen && !g.durchgestrichen);
        QCOMPARE(g.farbe, b.farbe);
        QCOMPARE(g.titel, b.titel);
    }

    // Follows the file through its states: missing, written by the program, and with a size that
    // is no number. While it is missing, both variables keep their values.
    void fontText()
    {
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        QString schrift = QStringLiteral("bleibt"), groesse = QStringLiteral("bleibt");
        QVERIFY(!FontText::lesen(ordner, &schrift, &groesse));
        QCOMPARE(schrift, QStringLiteral("bleibt"));
        QVERIFY(FontText::schreiben(ordner, QStringLiteral("Times New Roman"), QStringLiteral("12")));
        QFile f(ordner + FontText::Datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compares the raw bytes, as the size is written in quotes like the font, and the line
        // ends in CR LF.
        QCOMPARE(f.readAll(), QByteArray("\"Times New Roman\",\"12\"\r\n"));
        QVERIFY(FontText::lesen(ordner, &schrift, &groesse));
        QCOMPARE(schrift, QStringLiteral("Times New Roman"));
        QCOMPARE(groesse, QStringLiteral("12"));
        schreiben(ordner + FontText::Datei, "\"Arial\",\"gross\"\r\n");
        QVERIFY(FontText::lesen(ordner, &schrift, &groesse));
        // Unlike in a text-block record, a size that is not a number does not make reading fail
        // here; it comes back as "0".
        QCOMPARE(groesse, QStringLiteral("0"));
    }

    // A missing file and an empty one are different cases: the first yields the two standard
    // groups and is created with them, the second yields no groups and stays empty.
    void gruppenliste_data()
    {
        QTest::addColumn<QByteArray>("inhalt"); // "-" for no file
        QTest::addColumn<QStringList>("gruppen");
        QTest::addColumn<QByteArray>("danach");
        const QByteArray standard = "\"Privat\",\"Geschäftlich\"\r\n";
        QTest::newRow("fehlt") << QByteArray("-") << QStringList{"Privat", "Geschäftlich"} << standard;
        QTest::newRow("leer") << QByteArray() << QStringList{} << QByteArray();
        // Groups may spread over several lines and are joined into one list; a doubled quote
        // inside a field stands for a single one.
        const QByteArray zwei = "\"Verein\",\"Familie\"\r\n\"Arzt \"\"Dr.\"\"\"\r\n";
        QTest::newRow("mehrere Zeilen") << zwei << QStringList{"Verein", "Familie", "Arzt \"Dr.\""} << zwei;
        // The literal is split because the f is a hex digit and would otherwise be drawn into the
        // escape \xe4. Reading must understand the old encoding without rewriting the file, so the
        // same bytes are expected afterwards.
        const QByteArray alt = "\"Gesch\xe4"
                               "ft\"\r\n";
        QTest::newRow("Windows-1252") << alt << QStringList{"Geschäft"} << alt;
    }
    void gruppenliste()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, gruppen);
        QFETCH(QByteArray, danach);
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        if (inhalt != "-")
            schreiben(ordner + Gruppenliste::Datei, inhalt);
        // Reading comes before the look at the file, since for the row "fehlt" it is this call
        // that creates it.
        QCOMPARE(Gruppenliste::lesen(ordner), gruppen);
        QFile f(ordner + Gruppenliste::Datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), danach);
    }

    // Blanks in front are skipped and reading stops at the first character that does not fit, so "
    // 12mm" gives 12. Text without a number at its start gives 0, not an error.
    void fuehrendeZahl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("wert");
        QTest::newRow("Zahl") << "17" << 17.0;
        QTest::newRow("Blanks und Rest") << "  12mm" << 12.0;
        QTest::newRow("Dezimalpunkt") << "10.5" << 10.5;
        QTest::newRow("keine") << "abc" << 0.0;
        QTest::newRow("leer") << "" << 0.0;
    }
    void fuehrendeZahl()
    {
        QFETCH(QString, text);
        QFETCH(double, wert);
        QCOMPARE(Zahl::fuehrend(text), wert);
    }
};

TESTKLASSE(BriefdateienTest)
#include "test_briefdateien.moc"
