/*
 * Tests the storage side of a consumption year: grouped writes, deleting a medium's values, the
 * template database, file and name checks, backup and restore. The tests on a loaded year prepare
 * the file with SQL, load it, make one table refuse updates by a trigger and then compare both the
 * file and the record sets. The file tests work in fresh folders and compare directory listings or
 * bytes before and after the call. No test uses data left behind by another one, so each can run
 * alone.
 */
#include "jahr/datensicherung.h"
#include "jahr/jahresdaten.h"
#include "jahr/verbrauchsdatenbank.h"
#include "jahr/verbrauchsjahr.h"
#include "jahr/verbrauchsordner.h"
#include "offenesjahr.h"
#include "dateien/satzdatei.h"
#include "testrahmen.h"
#include "ungueltigedatei.h"
#include "verbrauchumgebung.h"

#include "grundwerte/plattform.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <unistd.h>

using namespace verbrauch;

namespace {
// Path of the template database as the test environment supplies it, for the test that opens it
// directly instead of through OffenesJahr.
QString vorlage() { return VerbrauchUmgebung::vorlage(Verbrauchsdatenbank::Vorlage); }

using Plattform::mitSchraegstrich;
} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table of rows for the
// slot of the same name, which then runs once per row. A failing QVERIFY or QCOMPARE returns from
// the slot at once, so later checks may rely on the earlier ones.
class VerbrauchslogikTest : public QObject
{
    Q_OBJECT
private slots:
    // Rows of two tables written as one change: a failing row takes back the other table's
    // rows too, and both record sets hold what the file holds again.
    void schreibenAlsEineAenderung()
    {
        // Declared before the year and so destroyed after it.
        VerbrauchUmgebung u;
        OffenesJahr d;
        Verbrauchsjahr& j = d.laden();
        RecordSet& strom = j.satz(Medium::Strom);
        RecordSet& gas = j.satz(Medium::Gas);
        QSignalSpy geaendert(&j, &Verbrauchsjahr::geaendert);
        // Only the Gas row with lfdnr 12 is refused. With the rows in lfdnr order the failure
        // comes at k = 11, when all twelve Strom rows and eleven Gas rows have already been
        // accepted, so there is something to take back in both tables.
        d.sql(QStringLiteral("create trigger sperre before update on Gas when new.lfdnr = 12 "
                             "begin select raise(abort, 'gesperrt'); end"));
        // Handed to schreiben() as the body of the change: false stops at the first refused field
        // and passes the reason out through grund, true lets the change stand.
        const auto beide = [&](QString& grund) {
            for (int k = 0; k < 12; ++k)
                if (!strom.schreibeFeld(k, QStringLiteral("VTagStrom"), 5) ||
                    !gas.schreibeFeld(k, QStringLiteral("VGas"), 7)) {
                    grund = gas.letzterFehler();
                    return false;
                }
            return true;
        };
        QString fehler;
        QVERIFY(!j.schreiben({&strom, &gas}, beide, &fehler));
        QVERIFY2(fehler.contains(QStringLiteral("gesperrt")), qPrintable(fehler));
        // Strom has no trigger, so a count of 0 here can only come from the rollback. This reads
        // the file by SQL; the two checks below read the record sets in memory.
        QCOMPARE(d.abfrage(QStringLiteral("select count(*) from Strom where VTagStrom = 5")).toInt(), 0);
        QCOMPARE(strom.value(0, QStringLiteral("VTagStrom")).toDouble(), 0.0);
        QCOMPARE(gas.value(0, QStringLiteral("VGas")).toDouble(), 0.0);
        QVERIFY(geaendert.isEmpty());

        // The same callback runs again with only the trigger gone, so the different result is due
        // to the refusal alone.
        d.sql(QStringLiteral("drop trigger sperre"));
        fehler.clear();
        QVERIFY(j.schreiben({&strom, &gas}, beide, &fehler));
        QVERIFY(fehler.isEmpty());
        QCOMPARE(d.abfrage(QStringLiteral("select count(*) from Gas where VGas = 7")).toInt(), 12);
        // One signal for the whole change, although 24 fields in two tables were written.
        QCOMPARE(geaendert.size(), 1);
    }

    // Deleting a medium's values is one change: a table that refuses it takes back the
    // rows already set to 0, the message names that table, and only a delete that went
    // through tells the main window.
    void werteLoeschenAlsEineAenderung_data()
    {
        // Name of the table that gets the trigger. The delete touches all three, so each row makes
        // it fail at a different table while the expected state afterwards stays the same.
        QTest::addColumn<QString>("gesperrt");
        QTest::newRow("Monatszeilen") << QStringLiteral("Strom");
        QTest::newRow("Einstellungen") << QStringLiteral("ZStaende");
        QTest::newRow("Diagrammdaten") << QStringLiteral("VerbrMonat");
    }
    void werteLoeschenAlsEineAenderung()
    {
        QFETCH(QString, gesperrt);
        VerbrauchUmgebung u;
        OffenesJahr d;
        // Set before laden(), so the year starts out with these values. Every month row holds 3,
        // which gives the sum 12 * 3 = 36 checked below.
        d.sql(QStringLiteral("update Strom set ZTagStrom = 3, VTagStrom = 3"));
        d.sql(QStringLiteral("update ZStaende set AnfStandTagS = 3, MwstStrom = 7"));
        d.sql(QStringLiteral("update VerbrMonat set VTagStrom = 3"));
        Verbrauchsjahr& j = d.laden();
        // A position other than the first row shows whether the delete, failed or successful, puts
        // the record set back where the user had it.
        j.satz(Medium::Strom).setAbsolutePosition(4);
        QSignalSpy geaendert(&j, &Verbrauchsjahr::geaendert);
        // Reads from the database and not from the record sets. ZStaende has a single row, so its
        // sum is simply the value of the field.
        const auto summe = [&d](const QString& feld, const QString& tabelle) {
            return d.abfrage(QStringLiteral("select sum(%1) from %2").arg(feld, tabelle)).toDouble();
        };

        // Without a "when" condition any update of the table aborts, whichever row it meets first.
        d.sql(QStringLiteral("create trigger sperre before update on %1 begin select raise(abort, 'gesperrt'); end")
                  .arg(gesperrt));
        QString fehler;
        QVERIFY(!Jahresdaten::werteLoeschen(j, Medium::Strom, &fehler));
        QVERIFY2(fehler.startsWith(gesperrt + QStringLiteral(": Die Werte wurden nicht gelöscht.")),
                 qPrintable(fehler));
        // The literal is the abort text of the trigger; the variable of the same name holds the
        // table. The message has to carry both.
        QVERIFY2(fehler.contains(QStringLiteral("gesperrt")), qPrintable(fehler));
        QCOMPARE(summe(QStringLiteral("ZTagStrom"), QStringLiteral("Strom")), 36.0);
        QCOMPARE(summe(QStringLiteral("MwstStrom"), QStringLiteral("ZStaende")), 7.0);
        QCOMPARE(summe(QStringLiteral("VTagStrom"), QStringLiteral("VerbrMonat")), 36.0);
        QCOMPARE(j.satz(Medium::Strom).value(0, QStringLiteral("ZTagStrom")).toDouble(), 3.0);
        QCOMPARE(j.einstellungen().value(0, QStringLiteral("AnfStandTagS")).toDouble(), 3.0);
        QCOMPARE(j.satz(Medium::Strom).absolutePosition(), 4);
        QVERIFY(geaendert.isEmpty());

        d.sql(QStringLiteral("drop trigger sperre"));
        fehler.clear();
        QVERIFY2(Jahresdaten::werteLoeschen(j, Medium::Strom, &fehler), qPrintable(fehler));
        QVERIFY(fehler.isEmpty());
        QCOMPARE(summe(QStringLiteral("ZTagStrom"), QStringLiteral("Strom")), 0.0);
        // The tax rate does not go to 0 like the readings but back to 19. Starting from 7 makes
        // that reset visible.
        QCOMPARE(summe(QStringLiteral("MwstStrom"), QStringLiteral("ZStaende")), 19.0);
        QCOMPARE(summe(QStringLiteral("VTagStrom"), QStringLiteral("VerbrMonat")), 0.0);
        QCOMPARE(j.satz(Medium::Strom).absolutePosition(), 4);
        QCOMPARE(geaendert.size(), 1);
    }

    // Without its settings row the year cannot be deleted, and the message says so.
    void werteLoeschenOhneEinstellungen()
    {
        VerbrauchUmgebung u;
        OffenesJahr d;
        d.sql(QStringLiteral("delete from ZStaende"));
        d.sql(QStringLiteral("update Gas set ZGas = 3"));
        Verbrauchsjahr& j = d.laden();
        QString fehler;
        QVERIFY(!Jahresdaten::werteLoeschen(j, Medium::Gas, &fehler));
        // Compared in full, so this message carries no further text after the sentence.
        QCOMPARE(fehler, QStringLiteral("ZStaende: Die Zeile der Einstellungen fehlt."));
        QCOMPARE(d.abfrage(QStringLiteral("select sum(ZGas) from Gas")).toDouble(), 36.0);
    }

    void vorlageHaeltDieTabellen()
    {
        QString meldung;
        auto db = Verbrauchsdatenbank::oeffnen(vorlage(), &meldung);
        QVERIFY2(db, qPrintable(meldung));
        // Declared after db and so destroyed before it, since a query must not outlive its
        // connection.
        QSqlQuery q(db->verbindung());
        for (const QString& t : Verbrauchsdatenbank::monatsTabellen()) {
            QVERIFY(q.exec(QStringLiteral("SELECT lfdnr, Monat FROM %1 ORDER BY lfdnr").arg(t)));
            QStringList monate;
            int n = 0;
            while (q.next()) {
                // Counting along proves that lfdnr runs 1, 2, 3 and so on without gaps or
                // duplicates, not just that there are twelve rows.
                QCOMPARE(q.value(0).toInt(), ++n);
                monate << q.value(1).toString();
            }
            QCOMPARE(monate.size(), 12);
            // Index 2 is the third month; its umlaut also shows that the text comes out of the
            // file in the right encoding.
            QCOMPARE(monate.at(2), QStringLiteral("März"));
            QCOMPARE(monate.last(), QStringLiteral("Dezember"));
        }
        // Fields are reached without regard to case; numbers keep their fractions.
        QVERIFY(q.exec(QStringLiteral("SELECT AbschlagZahlingS, VAbWasser FROM Strom, Wasser LIMIT 1")));
        // SQLite refuses a statement with an unknown column, so this also proves that FreiZ3 and
        // GrundgebS exist; only the type of the first field is compared.
        QVERIFY(q.exec(QStringLiteral("SELECT typeof(AnfStandTagS), typeof(FreiZ3), typeof(GrundgebS) FROM ZStaende")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("null")); // the main window asks for it
        // The number of columns is fixed per table: a column added to the template has to be
        // counted here as well.
        QCOMPARE(db->felder(Verbrauchsdatenbank::ZStaende).size(), 27);
        QCOMPARE(db->felder(Verbrauchsdatenbank::Strom).size(), 15);
        QCOMPARE(db->felder(Verbrauchsdatenbank::Wasser).size(), 14);
        QCOMPARE(db->felder(Verbrauchsdatenbank::Gas).size(), 10);
        QCOMPARE(db->felder(Verbrauchsdatenbank::VerbrMonat).size(), 9);
    }

    void portabelNurVomWechsellaufwerk()
    {
        using L = Plattform::Laufwerk;
        // The root entry is a prefix of every path, so the longest matching mount has to decide:
        // /media/stick/... counts as removable although "/" matches too, while /opt/... finds only
        // "/" and is fixed. Optical drives do not count as portable.
        const QList<L> tabelle = {{QStringLiteral("/"), Plattform::Fest, {}},
                                  {QStringLiteral("/media/stick/"), Plattform::Wechselbar, {}},
                                  {QStringLiteral("/media/cd/"), Plattform::Optisch, {}}};
        QVERIFY(Plattform::istPortabel(QStringLiteral("/media/stick/Kassolo/Vorazidurazurezezud/"), tabelle));
        QVERIFY(!Plattform::istPortabel(QStringLiteral("/media/cd/Vorazidurazurezezud/"), tabelle));
        QVERIFY(!Plattform::istPortabel(QStringLiteral("/opt/Vorazidurazurezezud/"), tabelle));
        QVERIFY(!Plattform::istPortabel(QStringLiteral("/media/sticker/"), tabelle)); // not below the mount
    }

    void liste()
    {
        const QString daten = mitSchraegstrich(Testrahmen::neuerOrdner());
        for (const char* n : {"b.ZKV", "a.zkv", "Riduruzid.zkv", "Riduruzid_WechselGas.dat", "c.zkv.alt"})
            dateiSchreiben(daten + QLatin1String(n), "x");
        QDir().mkdir(daten + QStringLiteral("ordner.zkv"));
        // The suffix matches in either case, but .zkv.alt and the folder ordner.zkv are left out.
        // The order ignores case: a plain comparison of characters would put "Riduruzid.zkv"
        // before "a.zkv".
        QCOMPARE(Verbrauchsordner::datenbanken(daten), (QStringList{"a.zkv", "b.ZKV", "Riduruzid.zkv"}));
    }

    void nebenDateien()
    {
        // The names are built from the database name without its suffix, and no file has to exist
        // for that. The comparison covers the order of the list too.
        QCOMPARE(Verbrauchsdatenbank::nebenDateien(QStringLiteral("Riduruzid 2024.zkv")),
                 (QStringList{"Riduruzid 2024_WechselStrom.dat", "Riduruzid 2024_WechselNachtstrom.dat",
                              "Riduruzid 2024_WechselWasser.dat", "Riduruzid 2024_WechselAbWasser.dat",
                              "Riduruzid 2024_WechselGas.dat", "Riduruzid 2024_GrdGebStrMon.dat",
                              "Riduruzid 2024_GrdGebWMon.dat", "Riduruzid 2024_GrdGebAWMon.dat",
                              "Riduruzid 2024_GrdGebGMon.dat"}));
    }

    void name_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("gueltig");
        QTest::newRow("Jahr") << "Riduruzid 2024" << true;
        QTest::newRow("Umlaut") << "Wärme Öl" << true;
        // The longest name allowed; the next row is one character over the limit.
        QTest::newRow("20 Zeichen") << QString(20, QLatin1Char('x')) << true;
        QTest::newRow("21 Zeichen") << QString(21, QLatin1Char('x')) << false;
        QTest::newRow("leer") << "" << false;
        // The name is given without its suffix, so a dot makes it invalid.
        QTest::newRow("Punkt") << "2024.zkv" << false;
        QTest::newRow("Schrägstrich") << "../../etc/x" << false;
        QTest::newRow("Rückstrich") << "a\\b" << false;
        QTest::newRow("Doppelpunkt") << "a:b" << false;
        QTest::newRow("Senkrechter Strich") << "a|b" << false;
        QTest::newRow("Komma") << "a,b" << false;
        QTest::newRow("Zeilenumbruch") << "a\nb" << false;
        QTest::newRow("Tabulator") << "a\tb" << false;
    }
    void name()
    {
        QFETCH(QString, name);
        QFETCH(bool, gueltig);
        QCOMPARE(Verbrauchsdatenbank::nameGueltig(name), gueltig);
    }

    void ungueltigeDateienUnveraendert_data()
    {
        QTest::addColumn<QString>("art");
        // The enum travels as int, so the test table and QCOMPARE need no metatype for it.
        QTest::addColumn<int>("ergebnis");
        QTest::newRow("Jet") << "jet" << int(Verbrauchsdatenbank::Pruefung::Jet);
        QTest::newRow("kurz") << "kurz" << int(Verbrauchsdatenbank::Pruefung::Ungueltig);
        QTest::newRow("fremd") << "fremd" << int(Verbrauchsdatenbank::Pruefung::Ungueltig);
        QTest::newRow("fremde Kennung") << "kennung" << int(Verbrauchsdatenbank::Pruefung::Ungueltig);
        QTest::newRow("elf Zeilen") << "elf" << int(Verbrauchsdatenbank::Pruefung::Ungueltig);
        QTest::newRow("beschädigt") << "kaputt" << int(Verbrauchsdatenbank::Pruefung::Ungueltig);
    }
    void ungueltigeDateienUnveraendert()
    {
        QFETCH(QString, art);
        QFETCH(int, ergebnis);
        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/X.zkv");
        ungueltigeDatei(pfad, art);
        // Taken before the first call, so the comparison below covers checking and opening
        // together.
        const QByteArray vorher = dateiInhalt(pfad);
        QString meldung;
        QCOMPARE(int(Verbrauchsdatenbank::pruefen(pfad, &meldung)), ergebnis);
        QVERIFY(meldung.contains(QStringLiteral("X.zkv")));
        QVERIFY(!Verbrauchsdatenbank::oeffnen(pfad, &meldung));
        QCOMPARE(dateiInhalt(pfad), vorher);
        // SQLite puts a file of this name beside the database when it starts a write in its
        // default journal mode, so none may be left here.
        QVERIFY(!QFile::exists(pfad + QStringLiteral("-journal")));
    }

    void loeschenSchontAndere()
    {
        const QString daten = mitSchraegstrich(Testrahmen::neuerOrdner());
        // Near misses of the names to be deleted: another year with the same beginning, an unknown
        // ending, and a side file differing only in case. Deleting by a pattern such as
        // "Riduruzid*" would take some of them along.
        const QStringList andere = {"Riduruzid 2024.zkv", "Riduruzid 2024_WechselStrom.dat", "Riduruzid_alt.dat",
                                    "pauschale.dat",      "riduruzid_WechselGas.dat",        "DiagrEinst.txt"};
        for (const QString& n :
             andere + Verbrauchsdatenbank::nebenDateien(QStringLiteral("Riduruzid.zkv")) + QStringList{"Riduruzid.zkv"})
            dateiSchreiben(daten + n, "x");
        QVERIFY(Verbrauchsdatenbank::loeschen(daten, QStringLiteral("Riduruzid.zkv")).isEmpty());
        QStringList erwartet = andere;
        erwartet.sort();
        QCOMPARE(dateienIn(daten), erwartet);
    }

    void sicherungUndRuecksicherung()
    {
        const QString daten = mitSchraegstrich(Testrahmen::neuerOrdner());
        const QString ziel = mitSchraegstrich(Testrahmen::neuerOrdner());
        // Each file contains its own name, so a restored file can be told from any other by its
        // content.
        for (const char* n : {"Riduruzid.zkv", "Riduruzid 2024.zkv", "Riduruzid_WechselStrom.dat",
                              "Riduruzid 2024_GrdGebGMon.dat", "pauschale.dat", "Pfad_von_KSL.txt", "DiagrEinst.txt"})
            dateiSchreiben(daten + QLatin1String(n), n);
        QVERIFY(Datensicherung::sichern(daten, ziel).isEmpty());
        // Five of the seven files arrive: both databases, their side files and pauschale.dat. The
        // two .txt files are not part of the backup.
        QCOMPARE(dateienIn(ziel), (QStringList{"Riduruzid 2024.zkv", "Riduruzid 2024_GrdGebGMon.dat", "Riduruzid.zkv",
                                               "Riduruzid_WechselStrom.dat", "pauschale.dat"}));
        // A target that cannot take a file: the one is listed, and nothing of the set arrives.
        const QString zweites = mitSchraegstrich(Testrahmen::neuerOrdner());
        // A folder that already has the name of the file blocks it, which gives EISDIR even for
        // root.
        QDir().mkdir(zweites + QStringLiteral("pauschale.dat"));
        const QList<Datensicherung::Fehlschlag> f = Datensicherung::sichern(daten, zweites);
        QCOMPARE(f.size(), 1);
        QCOMPARE(f.first().datei, QStringLiteral("pauschale.dat"));
        QCOMPARE(f.first().nummer, EISDIR);
        // Hidden entries are listed too, so half-written or temporary copies would show up next to
        // the blocking folder.
        QCOMPARE(QDir(zweites).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("pauschale.dat")});
        if (::geteuid() != 0) { // root passes over permissions
            const QString gesperrt = mitSchraegstrich(Testrahmen::neuerOrdner());
            QFile::setPermissions(gesperrt, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            // A folder that takes no files at all yields one entry, not one for each of the five
            // files.
            QCOMPARE(Datensicherung::sichern(daten, gesperrt).size(), 1);
            QFile::setPermissions(gesperrt, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }

        // The restore takes the database and its own side files only.
        const QString neu = mitSchraegstrich(Testrahmen::neuerOrdner());
        QVERIFY(Datensicherung::wiederherstellen(ziel, QStringLiteral("Riduruzid.zkv"), neu).isEmpty());
        QCOMPARE(dateienIn(neu), (QStringList{"Riduruzid.zkv", "Riduruzid_WechselStrom.dat"}));
        QCOMPARE(dateiInhalt(neu + QStringLiteral("Riduruzid.zkv")), QByteArray("Riduruzid.zkv"));
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included after the class, or its
// meta-object is missing when linking.
TESTKLASSE(VerbrauchslogikTest)
#include "test_verbrauchslogik.moc"
