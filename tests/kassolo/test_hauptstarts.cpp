/*
 * Checks what the main window hands over to Hauptstarts: the copy of the book made on closing, the
 * start of companion programs, the opening of help pages and the country notice. Cases that touch
 * files or programs first build a KassoloUmgebung and point the Global paths into it, because the
 * static functions take their folders from there. After the call they look at the files on disk,
 * at the paths caught by the Plattform hooks, and at the dialog protocol of Dialoge::skript(),
 * where an empty protocol means the user saw no message.
 */
#include "buchfixture.h"
#include "gemeinsam/dateien.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "mainwindow/frmland.h"
#include "mainwindow/hauptstarts.h"
#include "dateien/satzdatei.h"
#include "startwindow/programmstart.h"

#include <QDirIterator>

using namespace kassolo;

namespace {
// The files below a folder, relative to it (temporary copies included).
QStringList dateienUnter(const QString& ordner)
{
    // The folder has to end in "/", because its length is cut off each path found: with "/b/",
    // "/b/x/y.zkh" becomes "x/y.zkh", with "/b" it would keep a leading slash.
    QStringList liste;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        liste << it.next().mid(ordner.size());
    // QDirIterator promises no order, so the list is sorted to be comparable with a fixed one.
    liste.sort();
    return liste;
}

// Takes the name from Hauptstarts itself, so expected folder names fit whatever day the tests run
// on. Qt counts the days from 1 for Monday to 7 for Sunday.
QString heute() { return Hauptstarts::wochentagName(QDate::currentDate().dayOfWeek()); }

// The book of these cases, the closed one whose copy is made.
const QString kBuch = QStringLiteral("2025 Kassolo.zkh");

// A book kBuch in the given data folder.
QString buchIn(const QString& datenPfad)
{
    // SicherungBeimBeenden is given only the file name kBuch, so the global data folder must name
    // the place where the book lies before a backup is tried.
    QDir().mkpath(datenPfad);
    Global::gDatenPfad = datenPfad;
    return Buchfixture::anlegen(datenPfad);
}
} // namespace

class HauptstartsTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row. A folder chosen in one case
    // would otherwise still be set in sicherungInDenWochentagsordner, which expects the default
    // below the data folder.
    void cleanup() { Hauptstarts::setzeSicherungsOrdner(QString()); }

    void sicherungsZiel_data()
    {
        QTest::addColumn<QString>("basis");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QString>("ziel");
        // The first two rows lie exactly one week apart and give the same folder, which is why a
        // copy lasts a week at most before its weekday comes round again. They also show that a
        // base with or without the final "/" leads to one target.
        QTest::newRow("Mittwoch ohne /") << "/d/s" << QDate(2025, 1, 1) << "/d/s/Sicherung Kassolo Mittwoch/";
        QTest::newRow("Mittwoch mit /") << "/d/s/" << QDate(2025, 1, 8) << "/d/s/Sicherung Kassolo Mittwoch/";
        // Sunday and the Monday after it are the two ends of Qt's numbering, 7 and 1, where a name
        // table shifted by one would show.
        QTest::newRow("Sonntag") << "/d/s" << QDate(2025, 1, 5) << "/d/s/Sicherung Kassolo Sonntag/";
        QTest::newRow("Montag") << "/d/s" << QDate(2025, 1, 6) << "/d/s/Sicherung Kassolo Montag/";
    }
    void sicherungsZiel()
    {
        QFETCH(QString, basis);
        QFETCH(QDate, datum);
        QFETCH(QString, ziel);
        QCOMPARE(Hauptstarts::sicherungsZiel(basis, datum), ziel);
    }

    // Without a chosen folder the copies go below the data folder; a later backup of the
    // same weekday replaces that day's copy and leaves the other days alone.
    void sicherungInDenWochentagsordner()
    {
        KassoloUmgebung u;
        const QString buch = buchIn(u.datenPfad());
        const QString basis = u.datenPfad() + QStringLiteral("Sicherungen/");
        QCOMPARE(Hauptstarts::sicherungsOrdner(), basis);
        // "Gestern" is no weekday name, so this folder can't coincide with today's, whichever day
        // the test runs.
        const QString andererTag = basis + QStringLiteral("Sicherung Kassolo Gestern/2025 Kassolo.zkh");
        QDir().mkpath(basis + QStringLiteral("Sicherung Kassolo Gestern"));
        QFile::copy(buch, andererTag);
        const QByteArray alt = dateiInhalt(andererTag);

        Hauptstarts::SicherungBeimBeenden(nullptr, kBuch);
        const QString kopie = QStringLiteral("Sicherung Kassolo ") + heute() + QStringLiteral("/2025 Kassolo.zkh");
        QCOMPARE(dateiInhalt(basis + kopie), dateiInhalt(buch));
        QVERIFY(Dialoge::skript().protokoll.isEmpty());

        // The book must differ from its first copy, or the second comparison would hold even if
        // the second backup did nothing.
        auto db = Datenbank::oeffnen(buch, {});
        QVERIFY(db->ausfuehren(QStringLiteral("INSERT INTO Einnahmen (lfdnr, Kname) VALUES (9, 'Neu')")));
        // Gives up this handle on the book before the backup, which works on a closed book.
        db.reset();
        Hauptstarts::SicherungBeimBeenden(nullptr, kBuch);
        QCOMPARE(dateiInhalt(basis + kopie), dateiInhalt(buch));
        QCOMPARE(dateiInhalt(andererTag), alt);
        QStringList erwartet{QStringLiteral("Sicherung Kassolo Gestern/2025 Kassolo.zkh"), kopie};
        erwartet.sort(); // today's folder sorts before or after the other one by the weekday's name
        // The complete list is compared, not just the two copies, so a temporary file left beside
        // them would fail the case.
        QCOMPARE(dateienUnter(basis), erwartet);
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
    }

    // The data folder is today's backup folder of the chosen base: refused, nothing copied.
    void sicherungAufSichSelbst_data()
    {
        QTest::addColumn<bool>("mitSchraegstrich");
        QTest::newRow("Basis ohne /") << false;
        QTest::newRow("Basis mit /") << true;
    }
    void sicherungAufSichSelbst()
    {
        QFETCH(bool, mitSchraegstrich);
        KassoloUmgebung u;
        const QString basis = u.home + QStringLiteral("Basis");
        // Built to equal the target sicherungsZiel gives for this base and today, so source and
        // target of the copy are the same file.
        const QString ordner = basis + QStringLiteral("/Sicherung Kassolo ") + heute() + QLatin1Char('/');
        const QString buch = buchIn(ordner);
        const QByteArray vorher = dateiInhalt(buch);
        // Both spellings of the base must be recognised as the same folder; a plain text
        // comparison without a uniform final "/" would let one of them through.
        Hauptstarts::setzeSicherungsOrdner(mitSchraegstrich ? basis + QLatin1Char('/') : basis);
        Hauptstarts::SicherungBeimBeenden(nullptr, kBuch);
        const auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0].titel, QStringLiteral("Sicherung erstellen"));
        QCOMPARE(p[0].text, QStringLiteral("Der Pfad zur Sicherung ist der Pfad des Kassoloes!\r\n") + ordner +
                                QStringLiteral("\r\n Die Datei kann aber nicht auf sich selbst kopiert werden.\r\n"
                                               "Legen Sie im Menü Optionen einen anderen Sicherungspfad fest"));
        // The refusal has to come before the target is opened for writing, since that would empty
        // the book itself.
        QCOMPARE(dateiInhalt(buch), vorher);
        QCOMPARE(dateienUnter(basis + QLatin1Char('/')),
                 QStringList{QStringLiteral("Sicherung Kassolo ") + heute() + QStringLiteral("/2025 Kassolo.zkh")});
    }

    // No backup can be made: the user is told, with the target that failed.
    void sicherungFehlschlag_data()
    {
        QTest::addColumn<bool>("buchFehlt");
        QTest::addColumn<QString>("nummer");
        QTest::newRow("Basis ist eine Datei") << false << " 76";
        QTest::newRow("Buch fehlt") << true << " 53";
    }
    void sicherungFehlschlag()
    {
        QFETCH(bool, buchFehlt);
        QFETCH(QString, nummer);
        KassoloUmgebung u;
        const QString buch = buchIn(u.datenPfad());
        QString basis = u.home + QStringLiteral("Ablage");
        // Two causes of failure: the book is gone, or a plain file occupies the name of the base,
        // so that no weekday folder can be made below it. The message differs only in its number.
        if (buchFehlt) {
            QFile::remove(buch);
        } else {
            QFile datei(basis);
            QVERIFY(datei.open(QIODevice::WriteOnly));
        }
        Hauptstarts::setzeSicherungsOrdner(basis);
        Hauptstarts::SicherungBeimBeenden(nullptr, kBuch);
        const QString ziel = Hauptstarts::sicherungsZiel(basis, QDate::currentDate()) + kBuch;
        const auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0].titel, QStringLiteral("Fehler"));
        QCOMPARE(p[0].text, QStringLiteral("Fehler # ") + nummer + QStringLiteral(" Pfad für Sicherungscopy  ") + ziel +
                                QStringLiteral("  ist zur Zeit nicht verfügbar!"));
        // Only files are counted here, so an empty weekday folder may remain. In the other row the
        // base is itself a file and has nothing below it to list.
        if (buchFehlt)
            QCOMPARE(dateienUnter(basis + QLatin1Char('/')), QStringList{}); // no half copy left
    }

    void startetProgramme_data()
    {
        QTest::addColumn<int>("befehl");
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<QString>("programm"); // empty: nothing started
        QTest::newRow("verbrauch") << 0 << true << Programmstart::Riduruzid;
        QTest::newRow("verbrauch fehlt") << 0 << false << QString();
        QTest::newRow("textverarbeitung") << 1 << true << Programmstart::Scribolo;
        QTest::newRow("textverarbeitung fehlt") << 1 << false << QString();
        QTest::newRow("brief") << 2 << true << Programmstart::Scribolo;
        // Started without a test first; the start itself skips a missing program.
        QTest::newRow("leistor fehlt") << 3 << false << QStringLiteral("Leistor");
        QTest::newRow("rechner fehlt") << 4 << false << QStringLiteral("Rechner");
    }
    void startetProgramme()
    {
        QFETCH(int, befehl);
        QFETCH(bool, vorhanden);
        QFETCH(QString, programm);
        KassoloUmgebung u;
        Global::gProgPfad = u.prog;
        Global::gDatenPfad = u.datenPfad();
        Global::gBriefPfad = u.home + QStringLiteral("ZK-Posmaro/");
        // Empty files are enough, as the hooks below catch the start and only the presence of a
        // program matters. The names may contain subfolders, hence the mkpath for each.
        if (vorhanden)
            for (const QString& p : {Programmstart::Riduruzid, Programmstart::Scribolo}) {
                QDir().mkpath(QFileInfo(u.prog + p).path());
                QFile f(u.prog + p);
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
        QStringList gestartet;
        // Both hooks add to the same list, so the comparison below covers either way of starting a
        // program and also notices a second start. Returning true reports a successful start.
        Plattform::setzeStartHook([&gestartet](const QString& pfad) {
            gestartet << pfad;
            return true;
        });
        // The calculator is started by its full path, in its own folder.
        QString arbeitsOrdner;
        Plattform::setzeAusfuehrenHook([&](const QString& pfad, const QString& ordner) {
            gestartet << pfad;
            arbeitsOrdner = ordner;
            return true;
        });
        switch (befehl) {
        case 0: Hauptstarts::verbrauch(); break;
        case 1: Hauptstarts::textverarbeitung(); break;
        case 2: Hauptstarts::brief(); break;
        case 3: Hauptstarts::leistor(); break;
        default: Hauptstarts::rechner(); break;
        }
        QCOMPARE(gestartet, programm.isEmpty() ? QStringList{} : QStringList{u.prog + programm});
        // The working folder is passed without the final "/" that u.prog carries, so it is added
        // for the comparison.
        if (befehl == 4)
            QCOMPARE(arbeitsOrdner + QLatin1Char('/'), u.prog);
        // Both commands start the same program, so the first field of Posmaro.txt is what tells
        // them apart: "noBrief" for the plain word processor, "Brief" for a letter. The row
        // "textverarbeitung fehlt" comes through here too, so the file is written even when no
        // program is started.
        if (befehl == 1 || befehl == 2) {
            bool ok = false;
            const Satz s = SatzDatei::ersterSatz(Global::gBriefPfad + QStringLiteral("Posmaro.txt"), &ok);
            QVERIFY(ok);
            QCOMPARE(s.text(0), befehl == 1 ? QStringLiteral("noBrief") : QStringLiteral("Brief"));
        }
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
    }

    void oeffnetHilfeUndWebseite()
    {
        KassoloUmgebung u;
        Global::gProgPfad = u.prog;
        QStringList geoeffnet;
        Plattform::setzeOeffnenHook([&geoeffnet](const QString& ziel) {
            geoeffnet << ziel;
            return false; // a failure shows nothing
        });
        Hauptstarts::hilfe(QStringLiteral("kassolo.htm"));
        Hauptstarts::hilfe(QStringLiteral("anforderungen.htm"));
        Hauptstarts::webSeite();
        // The hook holds a reference to the local list and must be gone before that list is.
        Plattform::setzeOeffnenHook(nullptr);
        QCOMPARE(geoeffnet.size(), 3);
        QCOMPARE(geoeffnet[0], u.prog + QStringLiteral("Hilfe/kassolo.htm"));
        QCOMPARE(geoeffnet[1], u.prog + QStringLiteral("Hilfe/anforderungen.htm"));
        // Only the kind of target is checked: something is opened, and it doesn't lie in the
        // program folder as the help pages do.
        QVERIFY(!geoeffnet[2].isEmpty() && !geoeffnet[2].startsWith(u.prog));
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
    }

    void laenderHinweisSchliesst()
    {
        KassoloUmgebung u;
        bool gesehen = false;
        // Has to be set up before laenderHinweis is called, because the dialog is handled while
        // that call is running.
        imNaechstenDialog([&gesehen](QWidget* w) {
            auto* land = qobject_cast<frmLand*>(w);
            QVERIFY(land);
            // Set only after the cast succeeded: a failed QVERIFY leaves just the lambda, and the
            // check of this flag at the end then fails the case, as it does when no dialog appears
            // at all.
            gesehen = true;
            QCOMPARE(land->windowTitle(), QStringLiteral("   Länder - Einstellungen überprüfen"));
            QVERIFY(Barrierefrei::ohneNamen(land).isEmpty());
            land->cmdSchliessen->click();
        });
        Hauptstarts::laenderHinweis(nullptr);
        QVERIFY(gesehen);
    }
};

TESTKLASSE(HauptstartsTest)
#include "test_hauptstarts.moc"
