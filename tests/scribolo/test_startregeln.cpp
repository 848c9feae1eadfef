// Where Scribolo finds its letter folder, templates and address database at start-up.
#include "dokument/adresssuche.h"
#include "scriboloumgebung.h"

#include <QTest>

namespace {
// A database with the three tables, as the shipped one, at that path.
void datenbankAnlegen(const QString& pfad)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    GELINGT(QFile::copy(SuitenUmgebung::ausDemBuild(QString(), QStringLiteral("address50.adr")), pfad));
}

void uebergabe(const QString& pfad, const QString& text) { dateiSchreiben(pfad, ("\"" + text + "\"\r\n").toUtf8()); }
} // namespace

class StartRegeln : public QObject
{
    Q_OBJECT
private slots:
    void datenbankRegeln_data()
    {
        QTest::addColumn<QStringList>("vorhanden"); // relative to the scratch root: h/ home, p/ program
        QTest::addColumn<QString>("posmaroDb");     // what PosmaroDB.txt names ("" none)
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("nur ausgeliefert: Kopie im Briefordner")
            << QStringList{} << QString() << "h/ZK-Posmaro/address50.adr";
        QTest::newRow("Briefordner vor Vernado") << QStringList{"h/ZK-Posmaro/address50.adr", "h/Vernado/address60.zka"}
                                                 << QString() << "h/ZK-Posmaro/address50.adr";
        QTest::newRow("Übergabe zählt") << QStringList{"h/anders.adr"} << "h/anders.adr"
                                        << "h/anders.adr";
        QTest::newRow("Übergabe ohne Datei: nächste Regel") << QStringList{} << "h/fehlt.adr"
                                                            << "h/ZK-Posmaro/address50.adr";
    }
    void datenbankRegeln()
    {
        QFETCH(QStringList, vorhanden);
        QFETCH(QString, posmaroDb);
        QFETCH(QString, erwartet);
        ScriboloUmgebung u;
        const auto pfad = [&](const QString& r) {
            return (r.startsWith(QLatin1String("h/")) ? u.home : u.prog) + r.mid(2);
        };
        for (const QString& v : vorhanden)
            datenbankAnlegen(pfad(v));
        if (!posmaroDb.isEmpty())
            uebergabe(u.briefOrdner() + QStringLiteral("PosmaroDB.txt"), pfad(posmaroDb));
        const Startlogik::Ergebnis e = Startlogik::starten(u.prog, u.home);
        QVERIFY(e.datenbankGefunden);
        QCOMPARE(Global::gAdressDatenbank, pfad(erwartet));
        QCOMPARE(Global::gDatenPfad, u.briefOrdner());
    }

    // Datenbank.txt is read once and deleted; a path there that is no database of ours
    // (here a foreign file) passes on to the rules.
    void datenbankTxtGelesenUndGeloescht()
    {
        ScriboloUmgebung u;
        const QString fremd = u.home + QStringLiteral("fremd.adr");
        dateiSchreiben(fremd, "kein Datenbankinhalt");
        const QByteArray vorher = pruefsumme(fremd);
        uebergabe(u.briefOrdner() + QStringLiteral("Datenbank.txt"), fremd);
        QVERIFY(Startlogik::starten(u.prog, u.home).datenbankGefunden);
        QVERIFY(!QFile::exists(u.briefOrdner() + QStringLiteral("Datenbank.txt")));
        QCOMPARE(Global::gAdressDatenbank, u.briefOrdner() + QStringLiteral("address50.adr"));
        QCOMPARE(pruefsumme(fremd), vorher);

        const QString gut = u.home + QStringLiteral("gut.adr");
        datenbankAnlegen(gut);
        uebergabe(u.briefOrdner() + QStringLiteral("Datenbank.txt"), gut);
        QVERIFY(Startlogik::starten(u.prog, u.home).datenbankGefunden);
        QCOMPARE(Global::gAdressDatenbank, gut);
    }

    void nurAddress30WirdKopiert()
    {
        ScriboloUmgebung u;
        QFile::rename(u.prog + QStringLiteral("address50.adr"), u.prog + QStringLiteral("address30.adr"));
        QVERIFY(Startlogik::starten(u.prog, u.home).datenbankGefunden);
        QCOMPARE(Global::gAdressDatenbank, u.briefOrdner() + QStringLiteral("address30.adr"));
        QVERIFY(QFile::exists(u.prog + QStringLiteral("address30.adr")));
    }

    void ohneDatenbankMeldungUndEnde()
    {
        ScriboloUmgebung u;
        QFile::remove(u.prog + QStringLiteral("address50.adr"));
        const Startlogik::Ergebnis e = Startlogik::starten(u.prog, u.home);
        QVERIFY(!e.datenbankGefunden);
        QCOMPARE(e.meldung, QStringLiteral("Datenbank [address50.adr]  unter   \r\n") + u.briefOrdner() +
                                QStringLiteral("address50.adr\r\n   nicht gefunden"));
        QVERIFY(!u.starten(QStringList{u.home + QStringLiteral("x.txm")}));
    }

    // The user's own letterhead in the letter folder survives a newer one beside the program.
    void vorlagenNieUeberschrieben()
    {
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
        QCOMPARE(Global::gAdressDatenbank, u.prog + QStringLiteral("address50.adr"));
        QVERIFY(QFileInfo(u.prog + QStringLiteral("ZK-Posmaro")).isDir());
        QVERIFY(!QFileInfo::exists(u.briefOrdner()));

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
        QTest::newRow("Leerzeichen, getrennt") << QStringList{"/a/mein", "Brief.txm"} << "/a/mein Brief.txm";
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
