#include "absturz.h"
#include "datenbank/dateikopie.h"
#include "oberflaeche/dialoge.h"
#include "anwendung/programm.h"
#include "grundwerte/fehlertext.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/fatregeln.h"
#include "gemeinsam/fifowache.h"
#include "gemeinsam/schreibfehler.h"
#include "testrahmen.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A small SQLite file with one table of a few rows.
QString kleineDatenbank(const QString& pfad)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("klein"));
        db.setDatabaseName(pfad);
        GELINGT(db.open());
        QSqlQuery q(db);
        GELINGT(q.exec(QStringLiteral("CREATE TABLE Konten (Name TEXT, Euro REAL)")));
        GELINGT(q.exec(QStringLiteral("INSERT INTO Konten VALUES ('Miete', 650.5), ('Gas', 40)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("klein"));
    return pfad;
}

// The hidden and journal files of a folder: nothing of a copy may be left behind.
QStringList reste(const QString& ordner)
{
    QStringList l;
    for (const QString& n : QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        if (n.startsWith(QLatin1Char('.')) || n.endsWith(QStringLiteral("-journal")))
            l << n;
    return l;
}

// The files of a folder (hidden ones included) with their contents.
QMap<QString, QByteArray> inhalt(const QString& ordner)
{
    QMap<QString, QByteArray> m;
    for (const QString& n : QDir(ordner).entryList(QDir::Files | QDir::Hidden))
        m.insert(n, dateiInhalt(ordner + QLatin1Char('/') + n));
    return m;
}

// Puts a set into the folder: "a" and "b" from the source folder, "c" removed.
int satzschreiber(const QStringList& args)
{
    Absturz::nachSchrittToeten(args.value(0).toInt());
    Dateikopie::Satz satz(args.value(1));
    for (const char* n : {"a", "b"})
        if (satz.kopieren(args.value(2) + QLatin1Char('/') + QLatin1String(n), QLatin1String(n)) != 0)
            return 3;
    satz.entfernen(QStringLiteral("c"));
    return satz.einsetzen() == 0 ? 0 : 4;
}
Testrahmen::HelferAnmeldung satzAnmeldung("satzschreiber", satzschreiber);
} // namespace

class DateikopieTest : public QObject
{
    Q_OBJECT
private slots:
    void kopierenErsetzenUndSchuetzen()
    {
        const QString d = Testrahmen::neuerOrdner() + QLatin1Char('/');
        dateiSchreiben(d + QStringLiteral("quelle"), "neu");
        QFile::setPermissions(d + QStringLiteral("quelle"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        dateiSchreiben(d + QStringLiteral("ziel"), "alt");

        QCOMPARE(Dateikopie::kopieren(d + QStringLiteral("quelle"), d + QStringLiteral("ziel"),
                                      Dateikopie::Modus::NichtUeberschreiben),
                 EEXIST);
        QCOMPARE(dateiInhalt(d + QStringLiteral("ziel")), QByteArray("alt"));

        QCOMPARE(
            Dateikopie::kopieren(d + QStringLiteral("quelle"), d + QStringLiteral("ziel"), Dateikopie::Modus::Ersetzen),
            0);
        QCOMPARE(dateiInhalt(d + QStringLiteral("ziel")), QByteArray("neu"));
        const auto rechte = QFile::permissions(d + QStringLiteral("ziel"));
        QVERIFY(rechte & QFileDevice::ExeOwner);   // a program stays executable
        QVERIFY(rechte & QFileDevice::WriteOwner); // and the copy is writable

        QString grund;
        QCOMPARE(Dateikopie::kopieren(d + QStringLiteral("fehlt"), d + QStringLiteral("ziel"),
                                      Dateikopie::Modus::Ersetzen, &grund),
                 ENOENT);
        QVERIFY(grund.startsWith(QStringLiteral("Datei nicht gefunden")));
        QVERIFY(Dateikopie::kopieren(d + QStringLiteral("quelle"), d + QStringLiteral("gibt/es/nicht"),
                                     Dateikopie::Modus::Ersetzen) != 0);
        QDir().mkdir(d + QStringLiteral("ordner"));
        QCOMPARE(Dateikopie::kopieren(d + QStringLiteral("quelle"), d + QStringLiteral("ordner"),
                                      Dateikopie::Modus::Ersetzen),
                 EISDIR);
        // Nothing half-made is left beside the targets.
        QCOMPARE(QDir(d).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // A database left by a killed writer (its file half changed, its hot journal beside
    // it) is copied, renamed or given a second name only whole, and a journal never lands
    // on another file of its name: every file is whole as the next opening sees it.
    void datenbankNurGanz_data()
    {
        QTest::addColumn<QString>("fall");
        for (const char* f : {"kopieren", "ersetzen", "umbenennen", "zweiterName", "loeschenUndNeu"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void datenbankNurGanz()
    {
        QFETCH(QString, fall);
        const QString d = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString vorlage = kleineDatenbank(d + QStringLiteral("vorlage.db"));
        const QString abgestuerzt = d + QStringLiteral("buch.db");
        QVERIFY(QFile::copy(vorlage, abgestuerzt));
        Absturz::hinterlassen(abgestuerzt);
        // The fixture is what it claims: the file alone is damaged.
        QVERIFY(QFile::copy(abgestuerzt, d + QStringLiteral("bloss.db")));
        QVERIFY(!Absturz::pruefen(d + QStringLiteral("bloss.db")).isEmpty());
        QVERIFY(QFile::remove(d + QStringLiteral("bloss.db")));

        const QString ziel = d + QStringLiteral("ziel.db");
        using M = Dateikopie::Modus;
        if (fall == QLatin1String("kopieren")) {
            QCOMPARE(Dateikopie::kopieren(abgestuerzt, ziel, M::NichtUeberschreiben), 0);
            QCOMPARE(Absturz::pruefen(abgestuerzt), QString());
        } else if (fall == QLatin1String("ersetzen")) {
            QVERIFY(QFile::rename(abgestuerzt, ziel));
            QVERIFY(QFile::rename(abgestuerzt + QStringLiteral("-journal"), ziel + QStringLiteral("-journal")));
            QCOMPARE(Dateikopie::kopieren(vorlage, ziel, M::Ersetzen), 0);
            QCOMPARE(Absturz::pruefen(ziel, true), QString());
            QCOMPARE(dateiInhalt(ziel), dateiInhalt(vorlage));
        } else if (fall == QLatin1String("umbenennen")) {
            QCOMPARE(Dateikopie::umbenennen(abgestuerzt, ziel, M::NichtUeberschreiben), 0);
            QVERIFY(!QFile::exists(abgestuerzt));
        } else if (fall == QLatin1String("zweiterName")) {
            QCOMPARE(Dateikopie::zweiterName(abgestuerzt, ziel), 0);
            QCOMPARE(Absturz::pruefen(abgestuerzt), QString());
        } else {
            QCOMPARE(Dateikopie::loeschen(abgestuerzt), 0);
            QVERIFY(!QFile::exists(abgestuerzt));
            QCOMPARE(Dateikopie::kopieren(vorlage, abgestuerzt, M::NichtUeberschreiben), 0);
            QCOMPARE(Absturz::pruefen(abgestuerzt, true), QString());
            QCOMPARE(dateiInhalt(abgestuerzt), dateiInhalt(vorlage));
            QVERIFY(reste(d).isEmpty());
            return;
        }
        QCOMPARE(Absturz::pruefen(ziel), QString());
        QVERIFY2(reste(d).isEmpty(), qPrintable(reste(d).join(QLatin1Char(' '))));
    }

    // A database another program is changing right now is not copied: the copy could
    // catch half of its change.
    void datenbankInArbeitWirdNichtKopiert()
    {
        const QString d = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString quelle = kleineDatenbank(d + QStringLiteral("buch.db"));
        QString grund;
        int n = 0;
        {
            QSqlDatabase schreiber = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schreiber"));
            schreiber.setDatabaseName(quelle);
            QVERIFY(schreiber.open());
            QSqlQuery q(schreiber);
            QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QVERIFY(q.exec(QStringLiteral("DELETE FROM Konten")));
            n = Dateikopie::kopieren(quelle, d + QStringLiteral("kopie.db"), Dateikopie::Modus::Ersetzen, &grund);
            q.exec(QStringLiteral("ROLLBACK"));
            q.finish();
            schreiber.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("schreiber"));
        QCOMPARE(n, EBUSY);
        QVERIFY2(grund.contains(QStringLiteral("buch.db")), qPrintable(grund));
        QVERIFY(!QFile::exists(d + QStringLiteral("kopie.db")));
        QVERIFY(reste(d).isEmpty());
    }

    // A FIFO at a database's journal is never opened (the open would wait for its other end
    // for ever): the file is refused by the place's name before SQLite looks at it.
    void fifoAmJournal_data()
    {
        QTest::addColumn<QString>("fall");
        for (const char* f : {"kopieren", "umbenennen", "zweiterName"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void fifoAmJournal()
    {
        QFETCH(QString, fall);
        const QString d = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString quelle = kleineDatenbank(d + QStringLiteral("buch.db"));
        const QByteArray vorher = dateiInhalt(quelle);
        FifoWache wache(quelle + QStringLiteral("-journal"));
        const QString ziel = d + QStringLiteral("ziel.db");
        QString grund;
        int n = 0;
        using M = Dateikopie::Modus;
        if (fall == QLatin1String("kopieren"))
            n = Dateikopie::kopieren(quelle, ziel, M::NichtUeberschreiben, &grund);
        else if (fall == QLatin1String("umbenennen"))
            n = Dateikopie::umbenennen(quelle, ziel, M::NichtUeberschreiben, &grund);
        else
            n = Dateikopie::zweiterName(quelle, ziel, &grund);
        QVERIFY(!wache.beenden());
        QVERIFY(n != 0);
        QVERIFY2(grund.contains(QStringLiteral("buch.db-journal")), qPrintable(grund));
        QVERIFY(!QFile::exists(ziel));
        QCOMPARE(dateiInhalt(quelle), vorher);
    }

    // A set arrives whole or not at all; what it replaces stays until it is in place.
    void satzGanzOderGarNicht()
    {
        const QString quelle = Testrahmen::neuerOrdner();
        const QString ordner = Testrahmen::neuerOrdner();
        dateiSchreiben(quelle + QStringLiteral("/a"), "neu a");
        dateiSchreiben(quelle + QStringLiteral("/b"), "neu b");
        dateiSchreiben(ordner + QStringLiteral("/a"), "alt a");
        dateiSchreiben(ordner + QStringLiteral("/c"), "alt c");
        dateiSchreiben(ordner + QStringLiteral("/d"), "bleibt");
        const auto vorher = inhalt(ordner);
        {
            Dateikopie::Satz satz(ordner);
            QCOMPARE(satz.kopieren(quelle + QStringLiteral("/a"), QStringLiteral("a")), 0);
            QCOMPARE(satz.kopieren(quelle + QStringLiteral("/b"), QStringLiteral("b")), 0);
            satz.entfernen(QStringLiteral("c"));
            QDir().mkdir(ordner + QStringLiteral("/b")); // meanwhile b cannot take its place
            QString grund;
            QCOMPARE(satz.einsetzen(&grund), EISDIR);
            QVERIFY(grund.contains(QStringLiteral("/b")));
        }
        QCOMPARE(inhalt(ordner), vorher);
        QCOMPARE(reste(ordner), QStringList());
        QVERIFY(QDir(ordner + QStringLiteral("/b")).removeRecursively());
        {
            Dateikopie::Satz satz(ordner);
            QCOMPARE(satz.kopieren(quelle + QStringLiteral("/a"), QStringLiteral("a")), 0);
            QCOMPARE(satz.kopieren(quelle + QStringLiteral("/b"), QStringLiteral("b")), 0);
            QCOMPARE(satz.kopieren(quelle + QStringLiteral("/fehlt"), QStringLiteral("e")), ENOENT);
            satz.entfernen(QStringLiteral("c"));
            QCOMPARE(satz.einsetzen(), 0);
        }
        QCOMPARE(inhalt(ordner), (QMap<QString, QByteArray>{{"a", "neu a"}, {"b", "neu b"}, {"d", "bleibt"}}));
    }

    // A set takes files made in memory as well; each replaces its file with the
    // permissions that file had.
    void satzAusDemSpeicher()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        dateiSchreiben(ordner + QStringLiteral("/a"), "alt a");
        const auto rechte = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        GELINGT(QFile::setPermissions(ordner + QStringLiteral("/a"), rechte));
        {
            Dateikopie::Satz satz(ordner);
            QCOMPARE(satz.schreiben("neu a", QStringLiteral("a")), 0);
            QCOMPARE(satz.schreiben(QByteArray(), QStringLiteral("b")), 0);
            QString grund;
            QCOMPARE(satz.schreiben("x", QStringLiteral("../c"), &grund), EINVAL);
            QCOMPARE(inhalt(ordner), (QMap<QString, QByteArray>{{"a", "alt a"}})); // nothing before the set goes in
            QCOMPARE(satz.einsetzen(), 0);
        }
        QCOMPARE(inhalt(ordner), (QMap<QString, QByteArray>{{"a", "neu a"}, {"b", ""}}));
        QCOMPARE(QFile::permissions(ordner + QStringLiteral("/a")) & ~QFileDevice::Permissions(0x0700),
                 rechte); // without the "User" copy of the owner's bits
        QCOMPARE(reste(ordner), QStringList());
    }

    // The set's plan cannot be written whole (the disk fills up in the middle of it): the
    // set is refused for the reason the system gives, the folder stays as it was.
    void satzPlanNichtSchreibbar()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        dateiSchreiben(ordner + QStringLiteral("/a"), "alt a");
        int nummer = 0;
        QString grund;
        {
            Dateikopie::Satz satz(ordner);
            GELINGT(satz.schreiben("neu a", QStringLiteral("a")) == 0 &&
                    satz.schreiben("neu b", QStringLiteral("b")) == 0);
            const Schreibgrenze grenze(3);
            nummer = satz.einsetzen(&grund);
        }
        QCOMPARE(nummer, EFBIG);
        QVERIFY2(grund.endsWith(Fehlertext::system(EFBIG)), qPrintable(grund));
        QCOMPARE(inhalt(ordner), (QMap<QString, QByteArray>{{"a", "alt a"}}));
        QCOMPARE(reste(ordner), QStringList());
    }

    // Killed right after any durable step, a set is there whole, old or new, once the next
    // start has cleared what the kill left.
    void satzNachAbbruch()
    {
        const QString quelle = Testrahmen::neuerOrdner();
        dateiSchreiben(quelle + QStringLiteral("/a"), "neu a");
        dateiSchreiben(quelle + QStringLiteral("/b"), "neu b");
        const QMap<QString, QByteArray> alt{{"a", "alt a"}, {"c", "alt c"}};
        const QMap<QString, QByteArray> neu{{"a", "neu a"}, {"b", "neu b"}};
        QString ordner;
        QSet<QString> gesehen;
        const int schritte = Absturz::jederSchritt(
            "satzschreiber",
            [&] {
                ordner = Testrahmen::neuerOrdner();
                for (auto it = alt.begin(); it != alt.end(); ++it)
                    dateiSchreiben(ordner + QLatin1Char('/') + it.key(), it.value());
                return QStringList{ordner, quelle};
            },
            [&](int schritt) {
                Dateikopie::verwaisteEntfernen(ordner);
                const auto ist = inhalt(ordner);
                QVERIFY2(ist == alt || ist == neu, qPrintable(QStringLiteral("Schritt %1: ").arg(schritt) +
                                                              QStringList(ist.keys()).join(QLatin1Char(' '))));
                gesehen << (ist == alt ? QStringLiteral("alt") : QStringLiteral("neu"));
            });
        QVERIFY(schritte > 10);
        QCOMPARE(gesehen, (QSet<QString>{"alt", "neu"}));
    }

    // Each program clears only what its own killed writes left: temporaries whose writer
    // is gone, interrupted sets, and the temporaries Qt's writer leaves beside the files
    // of the given patterns, once nobody holds them and they are a minute old.
    // The permissions of a new file: never the template's; what the umask lets or, asked
    // for, the owner's alone; a file written over keeps its own.
    void neueDateiRechte_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<int>("rechte");
        QTest::addColumn<int>("umaske");
        QTest::addColumn<int>("vorher"); // the file at the target, 0: none
        QTest::addColumn<int>("erwartet");
        const int neu = int(Dateikopie::Rechte::Neu);
        const int privat = int(Dateikopie::Rechte::Privat);
        QTest::newRow("Vorlage, umask 077") << "vorlage" << neu << 077 << 0 << 0600;
        QTest::newRow("Vorlage, umask 022") << "vorlage" << neu << 022 << 0 << 0644;
        QTest::newRow("Vorlage, umask 027") << "vorlage" << neu << 027 << 0 << 0640;
        QTest::newRow("Vorlage, privat") << "vorlage" << privat << 022 << 0 << 0600;
        QTest::newRow("Kopie der Vorlage, privat") << "auskopie" << privat << 0 << 0 << 0600;
        QTest::newRow("Kopie der Vorlage, umask 077") << "auskopie" << neu << 077 << 0 << 0600;
        QTest::newRow("Kopie der Vorlage über eine Datei") << "auskopie" << privat << 022 << 0640 << 0640;
        QTest::newRow("Bytes, umask 077") << "schreiben" << neu << 077 << 0 << 0600;
        QTest::newRow("Bytes, privat") << "schreiben" << privat << 022 << 0 << 0600;
        QTest::newRow("Bytes über eine Datei") << "schreiben" << privat << 022 << 0604 << 0604;
        QTest::newRow("Satz, Bytes, umask 022") << "satz" << neu << 022 << 0 << 0644;
        QTest::newRow("Satz, Vorlage über eine Datei") << "satzvorlage" << neu << 022 << 0640 << 0640;
    }
    void neueDateiRechte()
    {
        QFETCH(QString, weg);
        QFETCH(int, rechte);
        QFETCH(int, umaske);
        QFETCH(int, vorher);
        QFETCH(int, erwartet);
        const QString d = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString vorlage = d + QStringLiteral("vorlage.zkx");
        const QString ziel = d + QStringLiteral("neu.zkh");
        dateiSchreiben(vorlage, "Vorlage");
        GELINGT(::chmod(QFile::encodeName(vorlage).constData(), 0664) == 0);
        if (vorher) {
            dateiSchreiben(ziel, "alt");
            GELINGT(::chmod(QFile::encodeName(ziel).constData(), mode_t(vorher)) == 0);
        }
        const mode_t alteMaske = ::umask(mode_t(umaske));
        const auto zurueck = qScopeGuard([alteMaske] { ::umask(alteMaske); });
        const auto r = Dateikopie::Rechte(rechte);
        if (weg == QLatin1String("vorlage")) {
            QCOMPARE(Programm::ausVorlage(vorlage, ziel, r), 0);
        } else if (weg == QLatin1String("auskopie") || weg == QLatin1String("schreiben")) {
            Dateikopie::NeueDatei neu(ziel);
            QCOMPARE(weg == QLatin1String("schreiben") ? neu.schreiben("Bytes", r) : neu.ausKopie(vorlage, r), 0);
            QCOMPARE(neu.einsetzen(Dateikopie::Modus::Ersetzen), 0);
        } else {
            Dateikopie::Satz satz(d);
            QCOMPARE(weg == QLatin1String("satz") ? satz.schreiben("Bytes", QStringLiteral("neu.zkh"))
                                                  : satz.kopieren(vorlage, QStringLiteral("neu.zkh"), nullptr, r),
                     0);
            QCOMPARE(satz.einsetzen(), 0);
        }
        struct stat st {
        };
        GELINGT(::stat(QFile::encodeName(ziel).constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 07777), erwartet);
        QVERIFY(dateiInhalt(ziel) != "alt");
    }

    // A stick keeps no permissions and refuses to change them: the bytes, the sync and the
    // rename decide, so every writer puts its file in place.
    void rechteDieDerDatentraegerNichtHaelt()
    {
        const QString d = Testrahmen::neuerOrdner() + QStringLiteral("/Stick/");
        dateiSchreiben(d + QStringLiteral("alt.txt"), "alt");
        dateiSchreiben(Testrahmen::neuerOrdner() + QStringLiteral("/q.txt"), "Quelle");
        const FatRegeln stick(d);
        {
            Dateikopie::NeueDatei neu(d + QStringLiteral("saldo.txt"));
            QCOMPARE(neu.schreiben("\"12.00\"\r\n", Dateikopie::Rechte::Privat), 0);
            QCOMPARE(neu.einsetzen(Dateikopie::Modus::Ersetzen), 0);
        }
        QCOMPARE(dateiInhalt(d + QStringLiteral("saldo.txt")), QByteArray("\"12.00\"\r\n"));
        {
            Dateikopie::NeueDatei neu(d + QStringLiteral("alt.txt"));
            QCOMPARE(neu.schreiben("neu"), 0);
            QCOMPARE(neu.einsetzen(Dateikopie::Modus::Ersetzen), 0);
        }
        QCOMPARE(dateiInhalt(d + QStringLiteral("alt.txt")), QByteArray("neu"));
        Dateikopie::Satz satz(d);
        QCOMPARE(satz.schreiben("Satz", QStringLiteral("alt.txt")), 0);
        QCOMPARE(satz.einsetzen(), 0);
        QCOMPARE(dateiInhalt(d + QStringLiteral("alt.txt")), QByteArray("Satz"));
    }

    void verwaisteTemporaere()
    {
        Programm::anmelden({QStringLiteral("Riduruzid"), {}, {}, {}});
        const QString o = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QStringList weg = {".riduruzid-kopie-aB3dE9", ".riduruzid-kopie-aB3dE9-journal", ".riduruzid-neu-Qw12Er",
                                 ".riduruzid-kopie-Qq11Ww-journal", "Riduruzid_GrdGebStrMon.dat.Ab12Cd"};
        const QStringList bleibt = {
            ".riduruzid-kopie-Zz0000", ".kassolo-kopie-aB3dE9", ".riduruzid-kopie-x", "pauschale.dat.Xy98Zt",
            "Pfad_von_KSL.txt.Ab12Cd", "brief.pdf.Ab12Cd",      "Riduruzid.zkv"};
        for (const QString& n : weg + bleibt)
            dateiSchreiben(o + n, "x");
        const QDateTime alt = QDateTime::currentDateTime().addSecs(-300);
        for (const char* n : {"Riduruzid_GrdGebStrMon.dat.Ab12Cd", "pauschale.dat.Xy98Zt", "brief.pdf.Ab12Cd"}) {
            QFile f(o + QLatin1String(n));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(alt, QFileDevice::FileModificationTime));
        }
        // A set cut short before its plan, and one after it.
        QVERIFY(QDir().mkpath(o + QStringLiteral(".riduruzid-satz-Ab12Cd/neu")));
        dateiSchreiben(o + QStringLiteral(".riduruzid-satz-Ab12Cd/neu/Riduruzid.zkv"), "halb");
        QVERIFY(QDir().mkpath(o + QStringLiteral(".riduruzid-satz-Cd34Ef/neu")));
        QVERIFY(QDir().mkpath(o + QStringLiteral(".riduruzid-satz-Cd34Ef/alt")));
        dateiSchreiben(o + QStringLiteral(".riduruzid-satz-Cd34Ef/neu/Riduruzid_WechselGas.dat"), "neu");
        dateiSchreiben(o + QStringLiteral(".riduruzid-satz-Cd34Ef/plan"), "N0 Riduruzid_WechselGas.dat\n");
        // A writer at work holds its temporary locked, Qt's writer holds its file open.
        const int fd = ::open(QFile::encodeName(o + QStringLiteral(".riduruzid-kopie-Zz0000")).constData(), O_RDONLY);
        QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX) == 0);
        QFile offen(o + QStringLiteral("pauschale.dat.Xy98Zt"));
        QVERIFY(offen.open(QIODevice::ReadOnly));

        QCOMPARE(Dateikopie::verwaisteEntfernen(o, {QStringLiteral("*.dat"), QStringLiteral("*.txt")}), 6);
        ::close(fd);
        Programm::anmelden({});
        const QStringList l = QDir(o).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(QSet<QString>(l.begin(), l.end()), QSet<QString>(bleibt.begin(), bleibt.end())
                                                        << QStringLiteral("Riduruzid_WechselGas.dat"));
        QCOMPARE(dateiInhalt(o + QStringLiteral("Riduruzid_WechselGas.dat")), QByteArray("neu"));
    }
};

TESTKLASSE(DateikopieTest)
#include "test_dateikopie.moc"
