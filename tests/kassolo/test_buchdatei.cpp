/*
 * Tests creating a book file from the template and clearing up what broken-off creations leave
 * behind. A fresh book is opened through Jahresbuch and RecordSet to check its tables, fields and
 * first rows. Creation is then made to fail, by a missing template, an existing book and a folder
 * of the same name, and the data folder is compared afterwards. The last test works on Buchdateien
 * directly, with a file lock playing the part of a writer still at work.
 */
#include "buch/global.h"
#include "buch/jahresbuch.h"
#include "datenbank/recordset.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "buch/buchdateien.h"
#include "startwindow/startbefehle.h"

#include <QCryptographicHash>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QFile>

using namespace kassolo;

class BuchdateiTest : public QObject
{
    Q_OBJECT
private slots:
    void vorlageHaeltDasBuch()
    {
        KassoloUmgebung u;
        // BuchNeuAnlegen is given only the year, so both global paths have to be set first. It
        // returns the bare file name, without the folder, and an empty string on failure.
        Global::gProgPfad = u.prog;
        Global::gDatenPfad = u.home;
        const QString name = BuchNeuAnlegen(2025);
        QCOMPARE(name, QStringLiteral("2025 Kassolo.zkh"));
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
        QString meldung;
        auto buch = Jahresbuch::oeffnen(u.home + name, &meldung);
        QVERIFY2(buch, qPrintable(meldung));
        // The count fits three category tables, 36 tables for itemized entries (three kinds by
        // twelve months), Summen and Optionen.
        QCOMPARE(buch->tabellen().size(), 41);
        RecordSet summen(buch);
        QVERIFY(summen.setRecordSource(QStringLiteral("select * from Summen Order by Monat")));
        QCOMPARE(summen.recordCount(), 12);
        // The query sorts by Monat, so the last of the twelve rows has to be December.
        summen.moveLast();
        QCOMPARE(summen.ganzzahl(QStringLiteral("Monat")), qint64(12));
        RecordSet optionen(buch);
        GELINGT(optionen.setRecordSource(QStringLiteral("select * from Optionen")));
        QCOMPARE(optionen.recordCount(), 1);
        QCOMPARE(optionen.text(QStringLiteral("fName")), QStringLiteral("MS Sans Serif"));
        for (auto art : {Jahresbuch::Art::Ein, Jahresbuch::Art::Fix, Jahresbuch::Art::Sonst}) {
            const QStringList felder = buch->felder(Jahresbuch::kategorieTabelle(art));
            // Three fields for each of twelve months make 36; the other eight belong to the
            // account as a whole, such as nr, lfdnr and Kname.
            QCOMPARE(felder.size(), 44);
            for (int m = 1; m <= 12; ++m)
                QVERIFY(felder.contains(Jahresbuch::euroFeld(m)) && felder.contains(Jahresbuch::bemerkungFeld(m)) &&
                        felder.contains(Jahresbuch::erledigtFeld(m)));
            QCOMPARE(buch->felder(Jahresbuch::einzelTabelle(art, 3)),
                     (QStringList{"nr", "lfdnr", "Datum", "Beschreibung", "Stck", "Einzelpreis", "Euro"}));
        }
        // March is written "Mae" in table names, without the umlaut.
        QCOMPARE(Jahresbuch::einzelTabelle(Jahresbuch::Art::Sonst, 3), QStringLiteral("ezSonMae"));
        // A dragged row keeps its half position until it is renumbered.
        RecordSet ein(buch);
        GELINGT(ein.setRecordSource(QStringLiteral("select * from Einnahmen Order by lfdnr")));
        QCOMPARE(ein.recordCount(), 0);
        GELINGT(ein.addNew());
        // The position must survive as a fraction; a whole-number column or conversion would lose
        // the place between rows 1 and 2. The test never sets nr: the book assigns it, starting at
        // 1.
        GELINGT(ein.setValue(QStringLiteral("lfdnr"), 1.5));
        QVERIFY(ein.update());
        QCOMPARE(ein.zahl(QStringLiteral("lfdnr")), 1.5);
        QCOMPARE(ein.ganzzahl(QStringLiteral("nr")), qint64(1));
    }

    void neuesBuchOhneVorlageOderUeberBestehendes()
    {
        KassoloUmgebung u;
        Global::gProgPfad = u.prog;
        Global::gDatenPfad = u.home;
        QFile::remove(u.prog + QStringLiteral("ksl80.zkx"));
        QVERIFY(BuchNeuAnlegen(2025).isEmpty());
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QCOMPARE(Dialoge::skript().protokoll.at(0).titel, QStringLiteral("Fehler"));
        QVERIFY(Dialoge::skript().protokoll.at(0).text.startsWith(
            QStringLiteral("Fehler #  53 wurde ausgelöst von Kassolo\r")));
        // Hidden files are listed too, because the temporaries of a creation start with a dot and
        // would otherwise go unnoticed.
        QCOMPARE(QDir(u.home).entryList(QDir::Files | QDir::Hidden).size(), 0); // nothing half-made

        // An existing book of that name is never overwritten.
        QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), u.prog + QStringLiteral("ksl80.zkx"));
        // The template is back in place, so the refusal below comes from the existing file and not
        // from error 53 again.
        QFile alt(u.home + QStringLiteral("2025 Kassolo.zkh"));
        alt.open(QIODevice::WriteOnly);
        alt.write("meine Daten");
        alt.close();
        QVERIFY(BuchNeuAnlegen(2025).isEmpty());
        alt.open(QIODevice::ReadOnly);
        QCOMPARE(alt.readAll(), QByteArray("meine Daten"));
        alt.close();

        // A folder under the book's name: a clear message, no "Fehler # 58".
        QVERIFY(QDir().mkpath(u.home + QStringLiteral("2026 Kassolo.zkh")));
        QVERIFY(BuchNeuAnlegen(2026).isEmpty());
        // The log keeps growing through this test, so the newest entry is the one to look at.
        QVERIFY2(Dialoge::skript().protokoll.last().text.contains(QStringLiteral("sondern einen Ordner")),
                 qPrintable(Dialoge::skript().protokoll.last().text));
    }

    // Temporaries of killed book creations go; one whose writer still works stays, and so
    // does every file outside our pattern.
    void verwaisteTemporaereDateien()
    {
        Global::programmAnmelden(); // the temporaries carry the program's name
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // The first three names fit the pattern, a leading dot and six characters at the end; the
        // third gets locked below. The fourth is too short, the fifth lacks the dot and the last
        // is a book, so only the first two may go.
        const QStringList namen = {QStringLiteral(".kassolo-neu-aB3dE9"), QStringLiteral(".kassolo-neu-Zz0000"),
                                   QStringLiteral(".kassolo-neu-laeuft"), QStringLiteral(".kassolo-neu-x"),
                                   QStringLiteral("kassolo-neu-abcdef"),  QStringLiteral("2025 Kassolo.zkh")};
        for (const QString& n : namen) {
            QFile f(ordner + n);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        }
        // A writer at work holds the lock on its temporary.
        const int fd = ::open(QFile::encodeName(ordner + namen.at(2)).constData(), O_RDONLY);
        // flock() locks belong to the open file description, so another open of the same file
        // conflicts even within this process. That lets the test act as the other writer.
        QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX) == 0);
        QCOMPARE(Buchdateien::verwaisteEntfernen(ordner), 2);
        auto uebrig = [&ordner] {
            const QStringList l = QDir(ordner).entryList(QDir::Files | QDir::Hidden);
            // Compared as a set, since the order of the directory listing does not matter.
            return QSet<QString>(l.begin(), l.end());
        };
        QCOMPARE(uebrig(), (QSet<QString>{namen.at(2), namen.at(3), namen.at(4), namen.at(5)}));
        ::close(fd);

        // The next creation clears what the writer left once it has gone.
        Buchdateien::Auftrag a;
        a.vorlage = QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx");
        a.ziel = ordner + QStringLiteral("2026 Kassolo.zkh");
        // Closing the descriptor has released the lock, so anlegen() itself now removes the third
        // file. The new book is there as well, with no temporary of its own left over.
        QVERIFY(Buchdateien::anlegen(a).ok());
        QCOMPARE(uebrig(), (QSet<QString>{namen.at(3), namen.at(4), namen.at(5), QStringLiteral("2026 Kassolo.zkh")}));
    }
};

TESTKLASSE(BuchdateiTest)
#include "test_buchdatei.moc"
