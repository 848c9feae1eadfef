// The changes that write month rows and side files together: a new start month, applied
// readings, monthly base fees. Whatever stops them, the database and its side files are
// found both as they were or both as they became.
#include "datenbank/begleitdateien.h"
#include "grundwerte/fehlertext.h"
#include "gemeinsam/fifowache.h"
#include "gemeinsam/schreibfehler.h"
#include "jahr/jahresdaten.h"
#include "jahr/verbrauchsdatenbank.h"
#include "jahr/verbrauchsjahr.h"
#include "offenesjahr.h"
#include "readings/ablesung.h"
#include "readings/jahresbefehle.h"
#include "tariffs/grundgebuehren.h"
#include "testrahmen.h"
#include "verbrauchumgebung.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <sys/stat.h>

using namespace verbrauch;

namespace {

// A database with a day-tariff year, a meter change and monthly base fees, in a folder of
// its own.
struct Bestand {
    QString ordner;
    QString datei;

    Bestand() : ordner(Testrahmen::neuerOrdner() + QLatin1Char('/')), datei(ordner + QStringLiteral("Haus.zkv"))
    {
        OffenesJahr::ausVorlage(datei);
        QString meldung;
        auto db = Verbrauchsdatenbank::oeffnen(datei, &meldung);
        GELINGT(db);
        GELINGT(db->ausfuehren(QStringLiteral("UPDATE Strom SET ZTagStrom = 1000 + 10 * lfdnr, VTagStrom = 10, "
                                              "JeEinheitTagStrom = 30, ZNachtStrom = 500 + lfdnr")));
        GELINGT(db->ausfuehren(QStringLiteral("UPDATE ZStaende SET AnfStandTagS = 1000, GrundgebG = 12")));
        dateiSchreiben(neben(QStringLiteral("WechselStrom")), "3,5\r\n");
        dateiSchreiben(neben(QStringLiteral("WechselNachtstrom")), "7,1.5\r\n");
        dateiSchreiben(neben(QStringLiteral("GrdGebStrMon")), "1,2,3,4,5,6,7,8,9,10,11,12\r\n");
        dateiSchreiben(neben(QStringLiteral("GrdGebGMon")), "1,1,1,1,1,1,1,1,1,1,1,1\r\n");
    }
    QString neben(const QString& art) const { return ordner + QStringLiteral("Haus_") + art + QStringLiteral(".dat"); }
    QStringList nebenDateien() const
    {
        return {neben(QStringLiteral("WechselStrom")), neben(QStringLiteral("WechselNachtstrom")),
                neben(QStringLiteral("GrdGebStrMon")), neben(QStringLiteral("GrdGebGMon"))};
    }
    // The contents of the rows and side files, to tell "as before" for certain.
    QByteArray stand(Datenbank& db) const
    {
        QByteArray s;
        QSqlQuery q(db.verbindung());
        GELINGT(q.exec(QStringLiteral("SELECT Monat, ZTagStrom, VTagStrom, PTagStrom FROM Strom ORDER BY lfdnr")));
        while (q.next())
            for (int i = 0; i < 4; ++i)
                s += q.value(i).toString().toUtf8() + ';';
        GELINGT(q.exec(QStringLiteral("SELECT GrundgebG FROM ZStaende")));
        GELINGT(q.next());
        s += q.value(0).toString().toUtf8() + '\n';
        for (const QString& p : nebenDateien())
            s += dateiInhalt(p);
        return s;
    }
};

// One open year over the database, as the main window holds it.
struct Offen : OffenesJahr {
    explicit Offen(const QString& ordner) : OffenesJahr(QStringLiteral("Haus.zkv"), ordner) { laden(); }
    explicit Offen(const Bestand& b) : Offen(b.ordner) {}
};

// The three changes; true when the change reports success.
bool aendern(const QString& was, Verbrauchsjahr& jahr, QString* fehler)
{
    if (was == QLatin1String("startmonat"))
        return Jahresbefehle::startMonatUmstellen(jahr, Medium::Strom, 4, fehler);
    if (was == QLatin1String("ablesung")) {
        Ablesung::Eingaben e;
        for (int i = 0; i < 12; ++i)
            e.staende[std::size_t(i)] = 2000 + 20 * i;
        e.wechselZeile = 5;
        e.wechselStand = 50;
        const Ablesung::Ergebnis r = Ablesung::uebernehmen(jahr, Zaehler::TagStrom, e);
        *fehler = r.fehler;
        return r.ok;
    }
    Grundgebuehren::Monatsgebuehren g{};
    g.fill(2.5);
    return Grundgebuehren::uebernehmen(jahr, Zaehler::Gas, g, fehler);
}

// Runs one change on the database of a folder and halts at the named step, where the test
// kills it.
int nebenschreiber(const QStringList& args)
{
    const QString halt = args.value(2);
    Begleitdateien::setzeSchrittHook([halt](const QString& schritt) {
        if (schritt != halt)
            return;
        std::printf("halt\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    });
    Offen o(args.value(0));
    QString fehler;
    const bool ok = aendern(args.value(1), *o.jahr, &fehler);
    std::printf("ende %d\n", ok);
    std::fflush(stdout);
    return 0;
}
Testrahmen::HelferAnmeldung nebenschreiberAnmeldung("nebenschreiber", nebenschreiber);

} // namespace

class NebendateienTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { Dialoge::skriptStarten(); }
    void cleanup() { Dialoge::skriptBeenden(); }

    void aenderungen_data()
    {
        QTest::addColumn<QString>("was");
        QTest::addColumn<QString>("art");    // the side file that changes
        QTest::addColumn<QByteArray>("neu"); // its content afterwards
        QTest::newRow("Startmonat") << "startmonat"
                                    << "WechselNachtstrom" << QByteArray("4,1.5\r\n");
        QTest::newRow("Ablesung") << "ablesung"
                                  << "WechselStrom" << QByteArray("5,50\r\n");
        QTest::newRow("Grundgebühr") << "grundgebuehr"
                                     << "GrdGebGMon"
                                     << QByteArray("2.5,2.5,2.5,2.5,2.5,2.5,2.5,2.5,2.5,2.5,2.5,2.5\r\n");
    }
    // Applied: rows and side file changed together, the open year knows the meter change.
    void aenderungen()
    {
        QFETCH(QString, was);
        QFETCH(QString, art);
        QFETCH(QByteArray, neu);
        Bestand b;
        Offen o(b);
        QString fehler;
        QVERIFY2(aendern(was, *o.jahr, &fehler), qPrintable(fehler));
        QCOMPARE(dateiInhalt(b.neben(art)), neu);
        if (was == QLatin1String("ablesung")) {
            QCOMPARE(o.jahr->wechselVon(Zaehler::TagStrom).monat, 5);
            QCOMPARE(o.jahr->wechselVon(Zaehler::TagStrom).stand, 50.0);
        }
        QCOMPARE(dateienIn(b.ordner).size(), 5); // the database and its four side files, no temporaries
    }

    // A side file that cannot be replaced (a folder stands in its place): the change is
    // refused with the file named, the rows and the other files stay as they were.
    void nichtErsetzbareDateiAendertNichts_data()
    {
        QTest::addColumn<QString>("was");
        QTest::addColumn<QString>("art");
        QTest::newRow("Ablesung") << "ablesung"
                                  << "WechselStrom";
        QTest::newRow("Grundgebühr") << "grundgebuehr"
                                     << "GrdGebGMon";
    }
    void nichtErsetzbareDateiAendertNichts()
    {
        QFETCH(QString, was);
        QFETCH(QString, art);
        Bestand b;
        QFile::remove(b.neben(art));
        GELINGT(QDir().mkdir(b.neben(art)));
        Offen o(b);
        const QByteArray vorher = b.stand(*o.db);
        QString fehler;
        QVERIFY(!aendern(was, *o.jahr, &fehler));
        QVERIFY2(fehler.contains(QStringLiteral("Haus_") + art), qPrintable(fehler));
        QCOMPARE(b.stand(*o.db), vorher);
        QCOMPARE(dateienIn(b.ordner).size(), 4);
    }

    // Killed right after each step that leaves something on disk: before the commit the
    // next opening finds rows and files as they were, from the commit on as they became,
    // and no note or temporary is left.
    void abgebrochen_data()
    {
        QTest::addColumn<QString>("was");
        QTest::addColumn<QString>("schritt");
        QTest::addColumn<bool>("neu");
        const QList<QPair<QString, int>> aenderungen = {
            {QStringLiteral("startmonat"), 3}, {QStringLiteral("ablesung"), 1}, {QStringLiteral("grundgebuehr"), 1}};
        for (const auto& [was, dateien] : aenderungen) {
            QStringList vorher{QStringLiteral("anfang")};
            QStringList nachher{QStringLiteral("commit")};
            for (int i = 1; i <= dateien; ++i) {
                vorher << QStringLiteral("datei %1").arg(i);
                nachher << QStringLiteral("ersetzt %1").arg(i);
            }
            vorher << QStringLiteral("notiz");
            nachher << QStringLiteral("fertig");
            for (const QString& s : vorher)
                QTest::addRow("%s %s", qPrintable(was), qPrintable(s)) << was << s << false;
            for (const QString& s : nachher)
                QTest::addRow("%s %s", qPrintable(was), qPrintable(s)) << was << s << true;
        }
    }
    void abgebrochen()
    {
        QFETCH(QString, was);
        QFETCH(QString, schritt);
        QFETCH(bool, neu);
        // The state after the change, from the same change run to its end.
        QByteArray soll;
        {
            Bestand fertig;
            Offen o(fertig);
            QString fehler;
            QVERIFY2(aendern(was, *o.jahr, &fehler), qPrintable(fehler));
            soll = fertig.stand(*o.db);
        }
        Bestand b;
        if (!neu) {
            Offen o(b);
            soll = b.stand(*o.db);
        }
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--helfer"), QStringLiteral("nebenschreiber"), b.ordner, was, schritt});
        QVERIFY(p.waitForStarted());
        QVERIFY(p.waitForReadyRead(20000));
        QCOMPARE(p.readLine().trimmed(), QByteArray("halt"));
        p.kill();
        p.waitForFinished();

        Offen o(b);
        QCOMPARE(b.stand(*o.db), soll);
        // No note or temporary is left (SQLite's own journal, no longer hot, may stay).
        QCOMPARE(dateienIn(b.ordner).filter(QStringLiteral(".neben")), QStringList());
    }

    // A temporary that cannot be written: the change is refused and reported, nothing
    // changes, nothing is left beside the database.
    void zwischendateiNichtSchreibbar_data()
    {
        QTest::addColumn<QString>("was");
        QTest::newRow("Startmonat") << "startmonat";
        QTest::newRow("Ablesung") << "ablesung";
        QTest::newRow("Grundgebühr") << "grundgebuehr";
    }
    void zwischendateiNichtSchreibbar()
    {
        QFETCH(QString, was);
        Bestand b;
        GELINGT(QDir().mkdir(Begleitdateien::zwischenDatei(b.datei, 1)));
        Offen o(b);
        const QByteArray vorher = b.stand(*o.db);
        QString fehler;
        QVERIFY(!aendern(was, *o.jahr, &fehler));
        QVERIFY2(fehler.contains(QStringLiteral("konnte nicht geschrieben werden")), qPrintable(fehler));
        QCOMPARE(b.stand(*o.db), vorher);
        QCOMPARE(dateienIn(b.ordner).size(), 5);
    }

    // The side file's new content cannot be written (the disk takes no more byte): the
    // change is refused with the German reason, rows and side files stay as they were,
    // nothing is left beside the database.
    void nebendateiPasstNichtMehr_data() { zwischendateiNichtSchreibbar_data(); }
    void nebendateiPasstNichtMehr()
    {
        QFETCH(QString, was);
        Bestand b;
        Offen o(b);
        const QByteArray vorher = b.stand(*o.db);
        const auto dateienVorher = baumInhalt(b.ordner);
        std::optional<Schreibgrenze> grenze;
        // Only the side files' temporaries meet the limit, not the database.
        Begleitdateien::setzeSchrittHook([&](const QString& schritt) {
            if (schritt == QLatin1String("anfang"))
                grenze.emplace(0);
            else
                grenze.reset();
        });
        QString fehler;
        const bool ok = aendern(was, *o.jahr, &fehler);
        grenze.reset();
        Begleitdateien::setzeSchrittHook({});
        QVERIFY(!ok);
        QVERIFY2(fehler.contains(Fehlertext::system(EFBIG)), qPrintable(fehler));
        QCOMPARE(b.stand(*o.db), vorher);
        QCOMPARE(baumInhalt(b.ordner), dateienVorher);
    }

    // Under the usual umask (022) the side files are no wider than the database: they, their
    // temporaries and the note get its permissions, also a side file an older version wrote
    // wider and one made new; changed together with the rows or written on their own.
    void nebendateienMitDenRechtenDerDatenbank_data()
    {
        QTest::addColumn<QString>("was");
        QTest::addColumn<QString>("art"); // the side file written
        QTest::addColumn<bool>("neu");    // it is not there before
        QTest::addColumn<int>("rechte");  // the database's
        QTest::newRow("Startmonat") << "startmonat"
                                    << "WechselNachtstrom" << false << 0600;
        QTest::newRow("Ablesung") << "ablesung"
                                  << "WechselStrom" << false << 0600;
        QTest::newRow("Ablesung, neue Datei") << "ablesung"
                                              << "WechselStrom" << true << 0600;
        QTest::newRow("Ablesung, Datenbank für die Gruppe") << "ablesung"
                                                            << "WechselStrom" << false << 0640;
        QTest::newRow("Grundgebühr") << "grundgebuehr"
                                     << "GrdGebGMon" << false << 0600;
        QTest::newRow("Grundgebühren allein") << "gebuehren"
                                              << "GrdGebGMon" << false << 0600;
        QTest::newRow("Grundgebühren allein, neue Datei") << "gebuehren"
                                                          << "GrdGebGMon" << true << 0600;
        QTest::newRow("Zählerwechsel allein") << "wechsel"
                                              << "WechselStrom" << false << 0600;
        QTest::newRow("Zählerwechsel allein, neue Datei") << "wechsel"
                                                          << "WechselStrom" << true << 0600;
    }
    void nebendateienMitDenRechtenDerDatenbank()
    {
        QFETCH(QString, was);
        QFETCH(QString, art);
        QFETCH(bool, neu);
        QFETCH(int, rechte);
        const mode_t maske = ::umask(022);
        const auto zurueck = qScopeGuard([maske] { ::umask(maske); });
        Bestand b; // its side files are written 0644 now
        QVERIFY(::chmod(QFile::encodeName(b.datei).constData(), mode_t(rechte)) == 0);
        if (neu)
            QVERIFY(QFile::remove(b.neben(art)));
        Offen o(b);
        QStringList zuWeit;
        Begleitdateien::setzeSchrittHook([&](const QString& schritt) {
            if (schritt == QLatin1String("notiz"))
                for (const QString& n : dateienIn(b.ordner).filter(QStringLiteral(".neben")))
                    if (dateiRechte(b.ordner + n) != rechte)
                        zuWeit << n;
        });
        QString fehler;
        bool ok = false;
        if (was == QLatin1String("gebuehren")) {
            Grundgebuehren::Monatsgebuehren g{};
            g.fill(3);
            ok = Grundgebuehren::schreiben(*o.jahr, Zaehler::Gas, g, &fehler);
        } else if (was == QLatin1String("wechsel")) {
            ok = Ablesung::wechselSchreiben(*o.jahr, Zaehler::TagStrom, {4, 25}, &fehler);
        } else {
            ok = aendern(was, *o.jahr, &fehler);
        }
        Begleitdateien::setzeSchrittHook({});
        QVERIFY2(ok, qPrintable(fehler));
        QCOMPARE(zuWeit, QStringList());
        QVERIFY(QFileInfo(b.neben(art)).isFile());
        QCOMPARE(dateiRechte(b.neben(art)), rechte);
    }

    // Something at the place of the note that is no regular file: the opening names it and
    // goes no further, and never opens a FIFO there (the open would wait for a writer).
    void notizStelleKeineDatei_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("FIFO") << "fifo" << QStringLiteral("ist keine gewöhnliche Datei, sondern eine Pipe");
        QTest::newRow("Verknüpfung") << "link" << QStringLiteral("ist eine Verknüpfung");
    }
    void notizStelleKeineDatei()
    {
        QFETCH(QString, art);
        QFETCH(QString, erwartet);
        Bestand b;
        const QString notiz = b.datei + QStringLiteral(".neben");
        std::optional<FifoWache> fifo;
        if (art == QLatin1String("fifo"))
            fifo.emplace(notiz);
        else
            QVERIFY(QFile::link(b.neben(QStringLiteral("GrdGebGMon")), notiz));
        // The database and its side files, read without going near the FIFO.
        const auto bestand = [&b] {
            QByteArray s = pruefsumme(b.datei);
            for (const QString& p : b.nebenDateien())
                s += dateiInhalt(p);
            return s;
        };
        const QByteArray vorher = bestand();
        QString meldung;
        QVERIFY(!Verbrauchsdatenbank::oeffnen(b.datei, &meldung));
        if (fifo)
            QVERIFY2(!fifo->beenden(), fifo->gelesen().left(40).constData());
        QVERIFY2(meldung.contains(QStringLiteral("\u201EHaus.zkv.neben\u201C ") + erwartet), qPrintable(meldung));
        QCOMPARE(bestand(), vorher);
    }

    // The side files written on their own: the old file stays whole, the reason is German.
    void einzelneNebendateiPasstNichtMehr_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("Grundgebühren") << "GrdGebGMon";
        QTest::newRow("Zählerwechsel") << "WechselStrom";
        QTest::newRow("Pauschale") << "pauschale";
    }
    void einzelneNebendateiPasstNichtMehr()
    {
        QFETCH(QString, art);
        Bestand b;
        Offen o(b);
        dateiSchreiben(b.ordner + QStringLiteral("pauschale.dat"), "#FALSE#\r\n");
        const auto vorher = baumInhalt(b.ordner);
        QString fehler;
        bool ok = false;
        {
            const Schreibgrenze grenze(0);
            if (art == QLatin1String("GrdGebGMon")) {
                Grundgebuehren::Monatsgebuehren g{};
                g.fill(3);
                ok = Grundgebuehren::schreiben(*o.jahr, Zaehler::Gas, g, &fehler);
            } else if (art == QLatin1String("WechselStrom")) {
                ok = Ablesung::wechselSchreiben(*o.jahr, Zaehler::TagStrom, {4, 25}, &fehler);
            } else {
                ok = Jahresdaten::PauschaleSchreiben(b.ordner, true, &fehler);
            }
        }
        QVERIFY(!ok);
        QCOMPARE(fehler, Fehlertext::system(EFBIG));
        QCOMPARE(baumInhalt(b.ordner), vorher);
    }
};

TESTKLASSE(NebendateienTest)
#include "test_nebendateien.moc"
