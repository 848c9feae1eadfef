// The system's and Qt's English details of a failure reach the user as German sentences,
// after the message's own German sentence.
#include "dateien/csvdatei.h"
#include "datenbank/fehlertextdatenbank.h"
#include "grundwerte/fehlertext.h"
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"
#include "testrahmen.h"

#include <QFile>
#include <QSqlError>
#include <QXmlStreamReader>
#include <cerrno>
#include <sqlite3.h>

// Each private slot is a test, and Qt Test runs a slot of the same name ending in _data first to
// fill its table of rows. The expected texts are compared in full, except for the damaged document
// at the end, so a changed sentence in Fehlertext has to be changed here as well.
class FehlertextTest : public QObject
{
    Q_OBJECT
private slots:
    void systemfehler_data()
    {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("text");
        QTest::newRow("fehlt") << ENOENT << "Die Datei oder der Ordner ist nicht vorhanden.";
        QTest::newRow("Berechtigung") << EACCES << "Die Berechtigung für den Zugriff fehlt.";
        QTest::newRow("nicht erlaubt") << EPERM << "Der Vorgang ist nicht erlaubt.";
        QTest::newRow("voll") << ENOSPC << "Auf dem Datenträger ist kein Platz mehr frei.";
        QTest::newRow("schreibgeschützt") << EROFS << "Der Datenträger ist schreibgeschützt.";
        QTest::newRow("kein Datenträger") << ENOMEDIUM << "Im Laufwerk liegt kein Datenträger.";
        // No errno constant is used here; an unknown number must still give a German sentence, and
        // that sentence names the number.
        QTest::newRow("unbekannt") << 4711 << "Das System meldet den Fehler Nummer 4711.";
    }
    void systemfehler()
    {
        QFETCH(int, nummer);
        // QTEST compares with the column "text" of the current row, which is why that column is
        // not fetched.
        QTEST(Fehlertext::system(nummer), "text");
    }

    // Qt's file classes hand on the system's English text; one Qt translated itself stays.
    void dateifehler()
    {
        // The folder is new and the file is never created, so opening fails for a known reason.
        // The object keeps its error and its name for the checks below.
        QFile fehlt(Testrahmen::neuerOrdner() + QStringLiteral("/fehlt.csv"));
        QVERIFY(!fehlt.open(QIODevice::ReadOnly));
        QCOMPARE(Fehlertext::datei(fehlt), QStringLiteral("Die Datei oder der Ordner ist nicht vorhanden."));
        // Here there is only a text and no error number, so the English wording itself has to be
        // recognised.
        QCOMPARE(Fehlertext::ausText(QStringLiteral("Permission denied")),
                 QStringLiteral("Die Berechtigung für den Zugriff fehlt."));
        // A text that is not recognised comes back unchanged.
        QCOMPARE(Fehlertext::ausText(QStringLiteral("Zieldatei existiert bereits")),
                 QStringLiteral("Zieldatei existiert bereits"));

        // As a message of the suite shows it.
        QString meldung;
        QVERIFY(!CsvDatei::lesen(fehlt.fileName(), nullptr, &meldung));
        QCOMPARE(meldung, QStringLiteral("Die Datei %1 kann nicht gelesen werden: Die Datei oder der Ordner ist "
                                         "nicht vorhanden.")
                              .arg(fehlt.fileName()));
    }

    void xmlFehler_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("text");
        QTest::newRow("abgeschnitten") << QByteArray("<a><b>") << "Die Datei endet vorzeitig.";
        QTest::newRow("falsch geschachtelt") << QByteArray("<a><b></a>") << "Der Aufbau der Datei ist fehlerhaft.";
        // A reader without an error gives an empty text, so the result can also tell whether there
        // was one.
        QTest::newRow("in Ordnung") << QByteArray("<a/>") << "";
    }
    void xmlFehler()
    {
        QFETCH(QByteArray, xml);
        QXmlStreamReader r(xml);
        // atEnd() also becomes true once the reader has met an error, so the loop ends for the two
        // damaged inputs too.
        while (!r.atEnd())
            r.readNext();
        QTEST(Fehlertext::xml(r), "text");
    }

    // SQLite's codes: an extended one with its own sentence, one that falls back to its
    // primary code, the system's reason of an I/O error, an unknown number.
    void sqliteFehler_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("text");
        QTest::newRow("voll") << SQLITE_FULL << 0 << "Auf dem Datenträger ist kein Platz mehr frei.";
        QTest::newRow("Ordner schreibgeschützt")
            << SQLITE_READONLY_DIRECTORY << 0 << "Der Ordner der Datenbank ist schreibgeschützt.";
        // An extended code holds its primary code in the low byte: 1288 & 0xFF is 8,
        // SQLITE_READONLY, whose sentence is expected here.
        QTest::newRow("schreibgeschützt, ohne eigenen Satz")
            << SQLITE_READONLY_CANTLOCK << 0 << "Die Datenbank ist schreibgeschützt und kann nicht geändert werden.";
        QTest::newRow("Schlüssel doppelt")
            << SQLITE_CONSTRAINT_UNIQUE << 0 << "Ein Eintrag mit diesem Schlüssel ist bereits vorhanden.";
        // Both numbers contribute: SQLite's code gives the first sentence and the system's number
        // the second.
        QTest::newRow("beim Schreiben, Datei zu groß")
            << SQLITE_IOERR_WRITE << EFBIG
            << "Die Datenbankdatei kann nicht geschrieben werden. Die Datei ist zu groß.";
        // The number of a later step of SQLite's (closing what a pulled stick took away)
        // says nothing of the failure; the extended code does.
        QTest::newRow("beim Schreiben, danach ungültige Datei")
            << SQLITE_IOERR_WRITE << EBADF << "Die Datenbankdatei kann nicht geschrieben werden.";
        QTest::newRow("beim Kürzen, danach ungültige Datei")
            << SQLITE_IOERR_TRUNCATE << EBADF << "Die Datenbankdatei kann nicht gekürzt werden.";
        QTest::newRow("beim Festschreiben, Gerät fort")
            << SQLITE_IOERR_FSYNC << ENODEV
            << "Die Änderung kann nicht auf den Datenträger geschrieben werden. Das Gerät ist nicht vorhanden.";
        QTest::newRow("Größe unlesbar, Lesefehler")
            << SQLITE_IOERR_FSTAT << EIO
            << "Die Größe der Datenbankdatei kann nicht gelesen werden. Beim Lesen oder Schreiben des Datenträgers "
               "ist ein Fehler aufgetreten.";
        QTest::newRow("nicht zu öffnen, Lesefehler")
            << SQLITE_CANTOPEN << EIO
            << "Die Datenbankdatei kann nicht geöffnet werden. Beim Lesen oder Schreiben des Datenträgers ist ein "
               "Fehler aufgetreten.";
        // A missing file adds no second sentence to the failed opening, while the read error in
        // the row above does.
        QTest::newRow("nicht zu öffnen, nicht vorhanden")
            << SQLITE_CANTOPEN << ENOENT << "Die Datenbankdatei kann nicht geöffnet werden.";
        // A refused lock is likewise reported without the system's reason.
        QTest::newRow("Sperre, Zugriff verweigert")
            << SQLITE_IOERR_LOCK << EACCES << "Die Datenbankdatei kann nicht gesperrt werden.";
        QTest::newRow("keine Datenbank") << SQLITE_NOTADB << 0 << "Die Datei ist keine Datenbank.";
        // 4711 is 18 * 256 + 103, and 103 is no primary code either, so the sentence names the
        // whole number.
        QTest::newRow("unbekannt") << 4711 << 0 << "Die Datenbank meldet den Fehler Nummer 4711.";
    }
    void sqliteFehler()
    {
        QFETCH(int, code);
        QFETCH(int, system);
        QTEST(Fehlertext::sqlite(code, system), "text");
    }

    // Qt's error of a statement: its code counts, SQLite's English words never reach the
    // text; a trigger's own refusal is passed on.
    void datenbankFehler()
    {
        // Qt hands over SQLite's code as a string; "5" is SQLITE_BUSY. The result must equal the
        // sentence for that code, whatever the two English texts say.
        QCOMPARE(
            Fehlertext::datenbank(QSqlError(QStringLiteral("Unable to fetch row"), QStringLiteral("database is locked"),
                                            QSqlError::StatementError, QStringLiteral("5"))),
            Fehlertext::sqlite(SQLITE_BUSY));
        // A trigger's refusal is the case where the database's text is kept, since it was written
        // for the user by the trigger itself.
        QCOMPARE(
            Fehlertext::datenbank(QSqlError(QStringLiteral("Unable to fetch row"), QStringLiteral("gesperrt"),
                                            QSqlError::StatementError, QString::number(SQLITE_CONSTRAINT_TRIGGER))),
            QStringLiteral("Die Datenbank lehnt die Änderung ab: gesperrt"));
        // Without a code there is nothing to look up, so a general sentence stands in and the
        // English text is dropped.
        QCOMPARE(Fehlertext::datenbank(QSqlError(QStringLiteral("Unable to commit transaction"),
                                                 QStringLiteral("disk I/O error"), QSqlError::TransactionError)),
                 QStringLiteral("Die Datenbank konnte den Befehl nicht ausführen."));
        // A default QSqlError means that no error occurred, and the text stays empty.
        QCOMPARE(Fehlertext::datenbank(QSqlError()), QString());
    }

    // Our own reader's error is German already; a damaged document says why in German.
    void xmlImDokument()
    {
        // raiseError() marks the error as the caller's own, so its text must come back unchanged
        // rather than as one of the sentences for damaged XML.
        QXmlStreamReader eigen("<a/>");
        eigen.raiseError(QStringLiteral("Unbekanntes Feld"));
        QCOMPARE(Fehlertext::xml(eigen), QStringLiteral("Unbekanntes Feld"));

        Textdokument dok;
        QString meldung;
        QVERIFY(!Textformate::xmlLesen("<textdokument version=\"1\"><absatz>", dok, &meldung));
        QVERIFY2(meldung.startsWith(QStringLiteral("Die Datei ist beschädigt (Zeile 1: ")) &&
                     meldung.endsWith(QStringLiteral(": Die Datei endet vorzeitig.).")),
                 qPrintable(meldung));
    }
};

TESTKLASSE(FehlertextTest)
#include "test_fehlertext.moc"
