// Where Scribolo finds its letter folder, templates and address database at start-up.
#include "dokument/adresssuche.h"
#include "scriboloumgebung.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QTest>

using namespace scribolo;

namespace {
// A database with the three tables, as the shipped one, at that path.
void datenbankAnlegen(const QString& pfad)
{
    // QFile::copy does not create missing folders, so the parent is made first. The copy also
    // refuses a target that already exists, so the path must still be free.
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    GELINGT(QFile::copy(SuitenUmgebung::ausDemBuild(QString(), QStringLiteral("address50.adr")), pfad));
}

// Writes the path as one quoted line with CR LF at the end, in UTF-8; the handover files
// PosmaroDB.txt and Datenbank.txt are both made this way.
void uebergabe(const QString& pfad, const QString& text) { dateiSchreiben(pfad, ("\"" + text + "\"\r\n").toUtf8()); }
} // namespace

// The tests share one pattern: set up a ScriboloUmgebung, arrange files below u.home and u.prog,
// call Startlogik::starten and check the Ergebnis. The files must be in place before that call,
// because the result depends on what the start finds then.
class StartRegeln : public QObject
{
    Q_OBJECT
private slots:
    void datenbankRegeln_data()
    {
        QTest::addColumn<QStringList>("vorhanden"); // relative to the scratch root: h/ home, p/ program
        QTest::addColumn<QString>("posmaroDb");     // what PosmaroDB.txt names ("" none)
        QTest::addColumn<QString>("erwartet");
        // No file is listed, yet the expected path lies in the letter folder: the start itself has
        // to bring the program folder's database there.
        QTest::newRow("nur ausgeliefert: Kopie im Briefordner")
            << QStringList{} << QString() << "h/ZK-Posmaro/address50.adr";
        // Both candidates exist here, so the order of the rules alone decides between them.
        QTest::newRow("Briefordner vor Vernado") << QStringList{"h/ZK-Posmaro/address50.adr", "h/Vernado/address60.zka"}
                                                 << QString() << "h/ZK-Posmaro/address50.adr";
        QTest::newRow("Übergabe zählt") << QStringList{"h/anders.adr"} << "h/anders.adr"
                                        << "h/anders.adr";
        // h/fehlt.adr is named in the handover but not listed as present, so the outcome is the
        // same as in the first row.
        QTest::newRow("Übergabe ohne Datei: nächste Regel") << QStringList{} << "h/fehlt.adr"
                                                            << "h/ZK-Posmaro/address50.adr";
    }
    void datenbankRegeln()
    {
        QFETCH(QStringList, vorhanden);
        QFETCH(QString, posmaroDb);
        QFETCH(QString, erwartet);
        ScriboloUmgebung u;
        // Turns a row's short path into a real one: "h/anders.adr" loses its first two characters
        // and becomes u.home + "anders.adr". A path with another prefix goes below u.prog. The
        // parts are simply joined, so both roots have to end in a slash.
        const auto pfad = [&](const QString& r) {
            return (r.startsWith(QLatin1String("h/")) ? u.home : u.prog) + r.mid(2);
        };
        for (const QString& v : vorhanden)
            datenbankAnlegen(pfad(v));
        if (!posmaroDb.isEmpty())
            uebergabe(u.briefOrdner() + QStringLiteral("PosmaroDB.txt"), pfad(posmaroDb));
        const Startlogik::Ergebnis e = Startlogik::starten(u.prog, u.home);
        QVERIFY(e.datenbankGefunden);
        QCOMPARE(e.ablage.adressDatenbank, pfad(erwartet));
        // The letter folder is kept twice, in a global and in the returned ablage; both must name
        // the same folder after a start.
        QCOMPARE(Global::gDatenPfad, u.briefOrdner());
        QCOMPARE(e.ablage.datenPfad, u.briefOrdner());
    }

    // Datenbank.txt is read once and deleted; a path there that is no database of ours
    // (here a foreign file) passes on to the rules.
    void datenbankTxtGelesenUndGeloescht()
    {
        ScriboloUmgebung u;
        const QString fremd = u.home + QStringLiteral("fremd.adr");
        dateiSchreiben(fremd, "kein Datenbankinhalt");
        // Taken before the start, so that the comparison below shows the rejected file was left
        // unchanged.
        const QByteArray vorher = pruefsumme(fremd);
        uebergabe(u.briefOrdner() + QStringLiteral("Datenbank.txt"), fremd);
        const Startlogik::Ergebnis e = Startlogik::starten(u.prog, u.home);
        QVERIFY(e.datenbankGefunden);
        QVERIFY(!QFile::exists(u.briefOrdner() + QStringLiteral("Datenbank.txt")));
        QCOMPARE(e.ablage.adressDatenbank, u.briefOrdner() + QStringLiteral("address50.adr"));
        QCOMPARE(pruefsumme(fremd), vorher);

        const QString gut = u.home + QStringLiteral("gut.adr");
        datenbankAnlegen(gut);
        // The first start deleted Datenbank.txt, so it is written anew. That start also settled on
        // address50.adr in the letter folder, so this second one shows that a usable path in
        // Datenbank.txt goes before a database already there.
        uebergabe(u.briefOrdner() + QStringLiteral("Datenbank.txt"), gut);
        const Startlogik::Ergebnis zweiter = Startlogik::starten(u.prog, u.home);
        QVERIFY(zweiter.datenbankGefunden);
        QCOMPARE(zweiter.ablage.adressDatenbank, gut);
    }

    void nurAddress30WirdKopiert()
    {
        ScriboloUmgebung u;
        // After the renaming the program folder has no address50.adr, and the start must fall back
        // to the older name and keep that name for its copy.
        QFile::rename(u.prog + QStringLiteral("address50.adr"), u.prog + QStringLiteral("address30.adr"));
        const Startlogik::Ergebnis e = Startlogik::starten(u.prog, u.home);
        QVERIFY(e.datenbankGefunden);
        QCOMPARE(e.ablage.adressDatenbank, u.briefOrdner() + QStringLiteral("address30.adr"));
        // The source is still there afterwards: the database was copied, not moved.
        QVERIFY(QFile::exists(u.prog + QStringLiteral("address30.adr")));
    }

    // The addresses are the household's own: under umask 022 the shipped database, which
    // anyone may read, arrives in the letter folder for its owner alone.
    void adressdatenbankNurFuerDenBesitzer_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::newRow("address50") << "address50.adr";
        QTest::newRow("address30") << "address30.adr";
    }
    void adressdatenbankNurFuerDenBesitzer()
    {
        QFETCH(QString, datei);
        ScriboloUmgebung u;
        // The first condition skips the renaming in the address50 row, where the file already has
        // its name. Setting 0644 makes the source readable for everyone, whatever rights it had
        // before.
        GELINGT((datei == QLatin1String("address50.adr") ||
                 QFile::rename(u.prog + QStringLiteral("address50.adr"), u.prog + datei)) &&
                ::chmod(QFile::encodeName(u.prog + datei).constData(), 0644) == 0);
        // Under this mask a file created with 0666 comes out as 0644, and the source has 0644 as
        // well. The 0600 expected below therefore has to come from the start itself.
        const mode_t maske = ::umask(022);
        // The mask belongs to the whole process, and a failing QVERIFY returns from the function
        // at once. The guard restores the old mask on that way out too, so later tests do not run
        // with this one.
        const auto zurueck = qScopeGuard([maske] { ::umask(maske); });
        QVERIFY(Startlogik::starten(u.prog, u.home).datenbankGefunden);
        QCOMPARE(dateiRechte(u.briefOrdner() + datei), 0600);
    }

    void ohneDatenbankMeldungUndEnde()
    {
        ScriboloUmgebung u;
        QFile::remove(u.prog + QStringLiteral("address50.adr"));
        const Startlogik::Ergebnis e = Startlogik::starten(u.prog, u.home);
        QVERIFY(!e.datenbankGefunden);
        QCOMPARE(e.titel, QStringLiteral("Datenbank-Datei fehlt"));
        // The message is compared to the last character, with its double spaces and CR LF, and
        // names the place in the letter folder, not the one beside the program.
        QCOMPARE(e.meldung, QStringLiteral("Datenbank [address50.adr]  unter   \r\n") + u.briefOrdner() +
                                QStringLiteral("address50.adr\r\n   nicht gefunden"));
        // The whole program start gives no window either, even with a document on the command
        // line.
        QVERIFY(!u.starten(QStringList{u.home + QStringLiteral("x.txm")}));
    }

    // A letter folder's database that is there but cannot be used is named with its reason,
    // never as not found, and left as it is; one merely in use by another program is taken.
    void unbrauchbareDatenbank_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund"); // "" the database is taken
        QTest::newRow("beschädigt") << "kaputt"
                                    << "ist beschädigt";
        QTest::newRow("fremde Datei") << "fremd"
                                      << "ist keine Datenbank";
        QTest::newRow("älteres Access-Format") << "jet"
                                               << "Access-Datenbank";
        QTest::newRow("Tabellen fehlen") << "ohneTabellen"
                                         << "nicht die erwarteten Tabellen";
        QTest::newRow("von einem anderen Programm benutzt") << "belegt" << QString();
    }
    void unbrauchbareDatenbank()
    {
        QFETCH(QString, art);
        QFETCH(QString, grund);
        ScriboloUmgebung u;
        const QString pfad = u.briefOrdner() + QStringLiteral("address50.adr");
        QByteArray inhalt = dateiInhalt(SuitenUmgebung::ausDemBuild(QString(), QStringLiteral("address50.adr")));
        // "kaputt" keeps the first and last 100 bytes and overwrites what lies between, so the
        // size stays and the SQLite header, which is 100 bytes long, is still intact. "jet" passes
        // the length 19 (4 bytes and 15 letters) because the literal begins with a zero byte,
        // where a measured string would end. The other kinds keep the copied database.
        if (art == QLatin1String("kaputt"))
            inhalt.replace(100, inhalt.size() - 200, QByteArray(inhalt.size() - 200, '\xff'));
        else if (art == QLatin1String("fremd"))
            inhalt = "kein Datenbankinhalt";
        else if (art == QLatin1String("jet"))
            inhalt = QByteArray("\0\1\0\0Standard Jet DB", 19) + QByteArray(2000, 0);
        QDir().mkpath(u.briefOrdner());
        dateiSchreiben(pfad, inhalt);
        QSqlDatabase andere = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("andere"));
        andere.setDatabaseName(pfad);
        // Two kinds need a working connection. The exclusive transaction stays open during the
        // start and holds the lock; the dropped table is written to the file at once. The query
        // lives in this block so that it is gone before the connection is removed.
        if (art == QLatin1String("ohneTabellen") || art == QLatin1String("belegt")) {
            QVERIFY(andere.open());
            QSqlQuery q(andere);
            QVERIFY(q.exec(art == QLatin1String("belegt") ? QStringLiteral("BEGIN EXCLUSIVE")
                                                          : QStringLiteral("DROP TABLE Optionen")));
        }
        // Taken after the table was dropped, so the checksum covers the file exactly as the start
        // will meet it.
        const QByteArray vorher = pruefsumme(pfad);
        const Startlogik::Ergebnis e = Startlogik::starten(u.prog, u.home);
        andere.close();
        // removeDatabase expects that no QSqlDatabase object still refers to the connection, so
        // the variable is emptied first. This is done before the checks, whose failure would leave
        // the function with the connection still registered.
        andere = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("andere"));
        QCOMPARE(pruefsumme(pfad), vorher);
        if (grund.isEmpty()) {
            QVERIFY(e.datenbankGefunden);
            QCOMPARE(e.ablage.adressDatenbank, pfad);
            return;
        }
        QVERIFY(!e.datenbankGefunden);
        QCOMPARE(e.titel, QStringLiteral("Datenbank-Datei nicht verwendbar"));
        QVERIFY2(e.meldung.contains(pfad + QStringLiteral(":\r\n")) && e.meldung.contains(grund),
                 qPrintable(e.meldung));
        QVERIFY(!e.meldung.contains(QStringLiteral("nicht gefunden")));
    }

    // The user's own letterhead in the letter folder survives a newer one beside the program.
    void vorlagenNieUeberschrieben()
    {
        // Briefkopf.txm exists on both sides and the label template just beside the program, so
        // one start shows both halves of the rule: what is there stays, what is missing is copied.
        ScriboloUmgebung u;
        dateiSchreiben(u.briefOrdner() + QStringLiteral("Briefkopf.txm"), "eigener");
        dateiSchreiben(u.prog + QStringLiteral("Briefkopf.txm"), "neu");
        dateiSchreiben(u.prog + QStringLiteral("Etiketten_Vorlage_F10.ttx"), "etikett");
        QVERIFY(Startlogik::starten(u.prog, u.home).datenbankGefunden);
        QCOMPARE(dateiInhalt(u.briefOrdner() + QStringLiteral("Briefkopf.txm")), QByteArray("eigener"));
        QCOMPARE(dateiInhalt(u.briefOrdner() + QStringLiteral("Etiketten_Vorlage_F10.ttx")), QByteArray("etikett"));
    }

    // On a stick the program folder is the letter folder, and the address program's file
    // on the stick's root is a candidate only as far as it is a database of ours.
    void portabel()
    {
        ScriboloUmgebung u(true);
        const Startlogik::Ergebnis e = Startlogik::starten(u.prog, u.home);
        QVERIFY(e.portabel);
        QCOMPARE(Global::gDatenPfad, u.prog);
        QCOMPARE(e.ablage.adressDatenbank, u.prog + QStringLiteral("address50.adr"));
        QVERIFY(QFileInfo(u.prog + QStringLiteral("ZK-Posmaro")).isDir());
        // A portable start must leave no letter folder behind in the user's home.
        QVERIFY(!QFileInfo::exists(u.briefOrdner()));

        // With its one database gone, the program folder has no other to copy from, and the second
        // start must report the failure with that folder at the end of the message.
        QFile::remove(u.prog + QStringLiteral("address50.adr"));
        const Startlogik::Ergebnis ohne = Startlogik::starten(u.prog, u.home);
        QVERIFY(!ohne.datenbankGefunden);
        QVERIFY(ohne.meldung.endsWith(u.prog));
    }

    void befehlszeile_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("ein Pfad") << QStringList{"/a/b.txm"} << "/a/b.txm";
        // A path with a space, passed without quotes, arrives as two arguments; joining them with
        // one space gives the path back.
        QTest::newRow("Leerzeichen, getrennt") << QStringList{"/a/mein", "Brief.txm"} << "/a/mein Brief.txm";
        // The quotation marks are part of the argument itself here and must be taken off.
        QTest::newRow("in Anführung") << QStringList{"\"/a/mein Brief.txm\""} << "/a/mein Brief.txm";
    }
    void befehlszeile()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QString, zeile);
        QCOMPARE(Startlogik::befehlszeile(argumente), zeile);
    }
};

TESTKLASSE(StartRegeln)
#include "test_startregeln.moc"
