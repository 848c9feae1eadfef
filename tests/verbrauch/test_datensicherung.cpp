#include "absturz.h"
#include "datenbank/begleitdateien.h"
#include "jahr/datensicherung.h"
#include "jahr/verbrauchsdatenbank.h"
#include "jahr/verbrauchsordner.h"
#include "offenesjahr.h"
#include "startwindow/frmneuverbrauch.h"
#include "startwindow/frmverbrstart.h"
#include "testrahmen.h"
#include "verbrauchumgebung.h"

#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QLabel>

using namespace verbrauch;

using Dialoge::Antwort;

namespace {
const QString kDb = QStringLiteral("Riduruzid.zkv");

// A consumption database from the template, marked with a version (the gas meter's start).
void datenbank(const QString& pfad, int version)
{
    OffenesJahr::ausVorlage(pfad);
    const QString name = QStringLiteral("markieren");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        GELINGT(db.open());
        QSqlQuery q(db);
        GELINGT(q.exec(QStringLiteral("UPDATE ZStaende SET AnfStandGas = %1").arg(version)));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The version of a database as the next opening sees it, with "+Ballast" when it holds
// the table of a crash image (Absturz); "kaputt" when it is damaged or refused.
QString version(const QString& pfad)
{
    if (!Absturz::pruefen(pfad).isEmpty())
        return QStringLiteral("kaputt");
    QString meldung;
    auto db = Verbrauchsdatenbank::oeffnen(pfad, &meldung);
    if (!db)
        return QStringLiteral("kaputt");
    QSqlQuery q(db->verbindung());
    if (!q.exec(QStringLiteral("SELECT AnfStandGas FROM ZStaende")) || !q.next())
        return QStringLiteral("kaputt");
    return QStringLiteral("v") + QString::number(q.value(0).toInt()) +
           (db->tabellenName(QStringLiteral("Ballast")).isEmpty() ? QString() : QStringLiteral("+Ballast"));
}

// A database with side files of one version.
void satzAnlegen(const QString& ordner, int v, const QStringList& nebenDateien)
{
    datenbank(ordner + kDb, v);
    for (const QString& n : nebenDateien)
        dateiSchreiben(ordner + n, "v" + QByteArray::number(v));
}

// What a folder holds as the next opening sees it: each file with its version, and
// whatever else lies there (hidden files, journals).
QMap<QString, QString> stand(const QString& ordner)
{
    QMap<QString, QString> m;
    for (const QString& n : QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot))
        m.insert(n,
                 n.endsWith(QStringLiteral(".zkv")) ? version(ordner + n) : QString::fromUtf8(dateiInhalt(ordner + n)));
    return m;
}

// Backs up (or restores) Riduruzid.zkv and its side files, killed after the step given.
int sicherer(const QStringList& args)
{
    Programm::anmelden(Module1::identitaet()); // its temporaries bear Riduruzid's name
    Absturz::nachSchrittToeten(args.value(0).toInt());
    if (args.value(1) == QLatin1String("sichern"))
        return Datensicherung::sichern(args.value(2), args.value(3)).isEmpty() ? 0 : 3;
    return Datensicherung::wiederherstellen(args.value(2), kDb, args.value(3)).isEmpty() ? 0 : 3;
}
Testrahmen::HelferAnmeldung sichererAnmeldung("sicherer", sicherer);
} // namespace

class DatensicherungTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { Dialoge::skriptStarten(); }
    void cleanup()
    {
        Dialoge::skriptBeenden();
        fensterAufraeumen();
    }

    // A database a killed writer left (half changed, its journal beside it) is backed up
    // whole, and a restore over such a database is not undone by its old journal.
    void abgestuerzteDatenbankSichernUndUeberschreiben()
    {
        const QString daten = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString sicherung = Testrahmen::neuerOrdner() + QLatin1Char('/');
        datenbank(daten + kDb, 1);
        Absturz::hinterlassen(daten + kDb);
        QVERIFY(Datensicherung::sichern(daten, sicherung).isEmpty());
        QCOMPARE(stand(sicherung), (QMap<QString, QString>{{kDb, "v1+Ballast"}}));

        const QString alt = Testrahmen::neuerOrdner() + QLatin1Char('/');
        datenbank(alt + kDb, 7);
        Absturz::hinterlassen(daten + kDb);
        QVERIFY(Datensicherung::wiederherstellen(alt, kDb, daten).isEmpty());
        QCOMPARE(stand(daten), (QMap<QString, QString>{{kDb, "v7"}}));
    }

    // What a killed side-file change left beside a database (its note and temporaries)
    // travels with that database: backed up and restored with it, deleted with it, and
    // never left behind for the database a restore puts in its place.
    void zwischenstaendeGehenMitDerDatenbank()
    {
        // Listed by name only: an opening would already settle what the change left.
        auto inhalt = [](const QString& ordner) {
            QStringList l;
            for (const QString& n : QDir(ordner).entryList(QDir::Files, QDir::Name))
                l << (n.endsWith(QStringLiteral(".zkv")) ? n : n + QLatin1Char('=') + dateiInhalt(ordner + n));
            return l;
        };
        const QString daten = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString sicherung = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QStringList mitZwischenstand{kDb, kDb + ".neben=notiz", kDb + ".neben-1=neu"};
        datenbank(daten + kDb, 1);
        dateiSchreiben(daten + kDb + QStringLiteral(".neben"), "notiz");
        dateiSchreiben(daten + kDb + QStringLiteral(".neben-1"), "neu");
        QVERIFY(Datensicherung::sichern(daten, sicherung).isEmpty());
        QCOMPARE(inhalt(sicherung), mitZwischenstand);

        const QString andere = Testrahmen::neuerOrdner() + QLatin1Char('/');
        datenbank(andere + kDb, 4);
        QVERIFY(Datensicherung::wiederherstellen(andere, kDb, daten).isEmpty());
        QCOMPARE(inhalt(daten), QStringList{kDb});

        QVERIFY(Datensicherung::wiederherstellen(sicherung, kDb, daten).isEmpty());
        QCOMPARE(inhalt(daten), mitZwischenstand);
        QVERIFY(Verbrauchsdatenbank::loeschen(daten, kDb).isEmpty());
        QCOMPARE(inhalt(daten), QStringList{});
    }

    // A backup brings a note of an interrupted change that matches its rows (whoever made
    // the database made the note) and names places outside the data folder: restored and
    // opened, the database puts only its own temporary onto its own side file; nothing
    // outside moves or appears, nothing of the note is left.
    void fremdeNotizBleibtBeiIhrerDatenbank()
    {
        VerbrauchUmgebung u;
        const QString daten = u.datenPfad();
        const QString sicherung = Testrahmen::neuerOrdner() + QLatin1Char('/');
        GELINGT(QDir().mkpath(daten));
        datenbank(sicherung + kDb, 5);
        // The first line a note of these rows starts with, from a change of the rows' own.
        QByteArray abdruck;
        {
            QString meldung;
            auto db = Verbrauchsdatenbank::oeffnen(sicherung + kDb, &meldung);
            GELINGT(db);
            Begleitdateien::setzeSchrittHook([&](const QString& schritt) {
                if (schritt == QLatin1String("notiz"))
                    abdruck = dateiInhalt(sicherung + kDb + QStringLiteral(".neben")).split('\n').first();
            });
            Datenbank::Transaktion t(*db);
            Begleitdateien neben(*db);
            neben.setzen(sicherung + QStringLiteral("Riduruzid_WechselGas.dat"), "2,0\r\n");
            const Begleitdateien::Ergebnis e = neben.commit(t, nullptr);
            Begleitdateien::setzeSchrittHook({});
            GELINGT(e == Begleitdateien::Ergebnis::Gespeichert && !abdruck.isEmpty());
        }
        GELINGT(QFile::remove(sicherung + QStringLiteral("Riduruzid_WechselGas.dat")));
        const QString geheim = u.home + QStringLiteral(".ssh/id_rsa");
        const QString autostart = u.home + QStringLiteral(".config/autostart/");
        dateiSchreiben(geheim, "geheim");
        GELINGT(QDir().mkpath(autostart));
        const QString ausDaten = QDir(daten).relativeFilePath(geheim);
        const QByteArray notiz = abdruck + "\n" + kDb.toUtf8() + ".neben-1\tRiduruzid_WechselStrom.dat\n" +
                                 ausDaten.toUtf8() + "\t" + QFile::encodeName(u.home) + "id_rsa\n" + kDb.toUtf8() +
                                 ".neben-3\t" + QFile::encodeName(autostart) + "boese.desktop\n" + kDb.toUtf8() +
                                 ".neben-4\t../boese.txt\n" + kDb.toUtf8() + ".neben-5\tRiduruzid.zkv\n";
        dateiSchreiben(sicherung + kDb + QStringLiteral(".neben"), notiz);
        for (int n : {1, 3, 4, 5})
            dateiSchreiben(Begleitdateien::zwischenDatei(sicherung + kDb, n), "vom Absender " + QByteArray::number(n));
        const auto draussen =
            baumInhalt(u.home + QStringLiteral(".ssh")).keys() + baumInhalt(u.home + QStringLiteral(".config")).keys();

        QVERIFY(Datensicherung::wiederherstellen(sicherung, kDb, daten).isEmpty());
        QString meldung;
        QVERIFY2(Verbrauchsdatenbank::oeffnen(daten + kDb, &meldung), qPrintable(meldung));
        QCOMPARE(dateiInhalt(geheim), QByteArray("geheim"));
        QCOMPARE(baumInhalt(u.home + QStringLiteral(".ssh")).keys() +
                     baumInhalt(u.home + QStringLiteral(".config")).keys(),
                 draussen);
        QVERIFY(!QFileInfo::exists(u.home + QStringLiteral("id_rsa")));
        QVERIFY(!QFileInfo::exists(u.home + QStringLiteral("ZK-Kassolo/boese.txt")));
        QCOMPARE(stand(daten), (QMap<QString, QString>{{kDb, "v5"}, {"Riduruzid_WechselStrom.dat", "vom Absender 1"}}));
    }

    // A database deleted, or replaced by an empty one, and then made anew under its name:
    // the journal the old one left never lands on the new file.
    void loeschenUndErsetzenNachAbsturz_data()
    {
        QTest::addColumn<bool>("ersetzen");
        QTest::newRow("löschen, dann neu") << false;
        QTest::newRow("durch eine leere ersetzen") << true;
    }
    void loeschenUndErsetzenNachAbsturz()
    {
        QFETCH(bool, ersetzen);
        VerbrauchUmgebung u;
        const QString daten = u.datenPfad();
        QVERIFY(QDir().mkpath(daten));
        datenbank(daten + QStringLiteral("Riduruzid 2024.zkv"), 3);
        dateiSchreiben(daten + QStringLiteral("Riduruzid 2024_WechselGas.dat"), "3,0\r\n");
        Absturz::hinterlassen(daten + QStringLiteral("Riduruzid 2024.zkv"));
        if (!ersetzen)
            QVERIFY(Verbrauchsdatenbank::loeschen(daten, QStringLiteral("Riduruzid 2024.zkv")).isEmpty());
        frmNeuVerbrauch d(daten, u.prog);
        d.txtBenutzer->setText(QStringLiteral("Riduruzid 2024"));
        Dialoge::skript().antworten =
            ersetzen ? QList<Antwort>{Antwort::Ja, Antwort::Ja, Antwort::OK} : QList<Antwort>{Antwort::Ja, Antwort::OK};
        d.Command1_Click();
        QVERIFY2(Dialoge::skript().protokoll.last().text.startsWith(QStringLiteral("Neue Datenbank wurde angelegt")),
                 qPrintable(Dialoge::skript().protokoll.last().text));
        QCOMPARE(stand(daten), (QMap<QString, QString>{{"Riduruzid 2024.zkv", "v0"}}));
    }

    // Killed right after any durable step, a backup or a restore leaves the whole old set
    // or the whole new one, as the next use of the folder finds it.
    void sichernUndWiederherstellenNachAbbruch_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("sichern") << QStringLiteral("sichern");
        QTest::newRow("wiederherstellen") << QStringLiteral("wiederherstellen");
    }
    void sichernUndWiederherstellenNachAbbruch()
    {
        QFETCH(QString, art);
        // Clears the temporaries of Riduruzid, as the killed writer is.
        Programm::anmelden(Module1::identitaet());
        const QString strom = QStringLiteral("Riduruzid_WechselStrom.dat");
        const QString gas = QStringLiteral("Riduruzid_WechselGas.dat");
        const QString gebuehr = QStringLiteral("Riduruzid_GrdGebStrMon.dat");
        // The folder written into holds version 0 with a side file the other set lacks,
        // the folder read from version 1 with another one.
        const QMap<QString, QString> alt{{kDb, "v0"}, {strom, "v0"}, {gas, "v0"}};
        const QMap<QString, QString> neu{{kDb, "v1"}, {strom, "v1"}, {gas, "v0"}, {gebuehr, "v1"}};
        QString ziel;
        QSet<QString> gesehen;
        const int schritte = Absturz::jederSchritt(
            "sicherer",
            [&] {
                ziel = Testrahmen::neuerOrdner() + QLatin1Char('/');
                const QString quelle = Testrahmen::neuerOrdner() + QLatin1Char('/');
                satzAnlegen(ziel, 0, {strom, gas});
                satzAnlegen(quelle, 1, {strom, gebuehr});
                return QStringList{art, quelle, ziel};
            },
            [&](int schritt) {
                // The next start (or the next backup into the folder) clears what the kill left.
                Verbrauchsordner::verwaisteEntfernen(ziel);
                const auto ist = stand(ziel);
                QVERIFY2(ist == alt || ist == neu,
                         qPrintable(QStringLiteral("Schritt %1: ").arg(schritt) + QStringList(ist.keys()).join(' ') +
                                    QLatin1Char(' ') + QStringList(ist.values()).join(' ')));
                gesehen << (ist == alt ? QStringLiteral("alt") : QStringLiteral("neu"));
            });
        QVERIFY(schritte > 10);
        QCOMPARE(gesehen, (QSet<QString>{"alt", "neu"}));
    }

    // The start clears what killed writes of the program left in the data folder.
    void startRaeumtAuf()
    {
        VerbrauchUmgebung u;
        const QString daten = u.datenPfad();
        QVERIFY(QDir().mkpath(daten + QStringLiteral(".riduruzid-satz-Ab12Cd/neu")));
        datenbank(daten + kDb, 2);
        dateiSchreiben(daten + QStringLiteral(".riduruzid-kopie-aB3dE9"), "halbe Kopie");
        QVERIFY(QFile::copy(daten + kDb, daten + QStringLiteral(".riduruzid-satz-Ab12Cd/neu/") + kDb));
        auto* start = new frmVerbrStart;
        QCOMPARE(stand(daten), (QMap<QString, QString>{{kDb, "v2"}}));
        QCOMPARE(start->lblFilename->text(), kDb);
    }
};

TESTKLASSE(DatensicherungTest)
#include "test_datensicherung.moc"
