/*
 * Checks how the bar's settings files are read, defaulted, written and kept whole when a change is
 * cut short. A test makes a fresh folder, points a Leistenzustand at it, calls the Leistendateien
 * functions and compares the state in memory with the bytes on disk. gDatenPfad has to be set
 * before such a call and ends in a slash, because file names are appended to it directly. Two
 * tests go beyond normal use: one takes away the room to write, the other has a helper process
 * killed after a chosen step and looks at what the next start would find.
 */
#include "leiste/leistendateien.h"
#include "absturz.h"
#include "grundwerte/fehlertext.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/schreibfehler.h"
#include "leiste/autostart.h"
#include "anwendung/programm.h"
#include "testrahmen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <cerrno>

using namespace leistor;

namespace {

// A program folder with two shipped pictures and an empty data folder beside it.
Leistenzustand installiert(const QString& basis)
{
    // Only the path of the data folder is set here, the folder itself is left for the code under
    // test to make. The contents "leer" and "ordner" are no real pictures; they merely let a copy
    // be told from its source.
    Leistenzustand z;
    z.gProgPfad = basis + "/programm/";
    z.gDatenPfad = basis + "/home/ZK-Kassolo/";
    dateiSchreiben(z.gProgPfad + "Icons/non.ico", "leer");
    dateiSchreiben(z.gProgPfad + "Icons/exp.ico", "ordner");
    return z;
}

// Skips entries 0 and 1, so that the list starts with button 2 and lines up with standardIcons()
// and with the order in icn.lbr. Button 5 is therefore item 3 of this list, kqb.ico among the
// defaults.
QStringList icons(const Leistenzustand& z) { return QStringList(z.gIcons.begin() + 2, z.gIcons.end()); }

// Button 5's picture and program as the files of the data folder hold them.
QString knopf5(const QString& datenPfad)
{
    // Starts from an empty state, so the answer can come from nothing but the files and the
    // reader's defaults. Picture and program are joined into one string, such as
    // "kqb.ico|/opt/alt/Kalender", so that a single comparison also catches a new picture beside
    // an old program.
    Leistenzustand z;
    z.gDatenPfad = datenPfad;
    // The result is not judged here: after a failed read the names differ from the expected pair,
    // and the caller's comparison reports that with the step number.
    [[maybe_unused]] const bool gelesen = Leistendateien::IconsLesen(z);
    Knoepfe k;
    Leistendateien::ButtonsLesen(datenPfad, k);
    return z.gIcons[5] + QLatin1Char('|') + k[5].tag;
}

// Changes button 5 (a new picture and program, or "leer": free again) in the data folder
// as the configuration does, killed after the durable step the test names.
int knopfschreiber(const QStringList& args)
{
    // Runs in the helper process. The arguments are the number of the step to die after, then the
    // two strings that the preparation in knopfNachAbbruch returns: the data folder and the kind
    // of change.
    Programm::anmelden({QStringLiteral("Leistor"), {}, {}, {}});
    // Has to be armed before KnopfSchreiben, otherwise the steps of the change would pass without
    // the kill.
    Absturz::nachSchrittToeten(args.value(0).toInt());
    Leistenzustand z;
    z.gDatenPfad = args.value(1);
    // The exit codes tell the failures apart: 3 means the old state could not be read, 4 that the
    // change was refused, 0 that it went through to the end.
    if (!Leistendateien::IconsLesen(z))
        return 3;
    Knoepfe k;
    Leistendateien::ButtonsLesen(z.gDatenPfad, k);
    // The values chosen below are repeated in knopfNachAbbruch_data as the expected new state, so
    // a change here needs the same change there. Any word other than "leer" sets the new program.
    const bool leer = args.value(2) == QLatin1String("leer");
    z.gIcons[5] = leer ? QStringLiteral("non.ico") : QStringLiteral("uhr.ico");
    k[5] = leer ? Knopf{QStringLiteral("FREI"), QStringLiteral("FREI")}
                : Knopf{QStringLiteral("/opt/neu/Uhr"), QStringLiteral("UHR")};
    // The picture name lives in icn.lbr and the program in buttons.lbr, so one change touches two
    // files. That is why it goes through KnopfSchreiben and not through the two single writers.
    return Leistendateien::KnopfSchreiben(z, k) ? 0 : 4;
}
// Constructed during static initialisation. The name must match the one knopfNachAbbruch hands to
// jederSchritt.
Testrahmen::HelferAnmeldung knopfschreiberAnmeldung("knopfschreiber", knopfschreiber);
} // namespace

// Qt Test calls the private slots one by one; a slot whose name ends in _data fills the table for
// the slot of the same name without that ending. The tests share no members, so each can be run
// alone.
class LeistendateienTest : public QObject
{
    Q_OBJECT
private slots:
    void ersterStart()
    {
        // Follows a first start in order: the picture folder is set up, then the settings are read
        // although no settings file exists yet.
        Leistenzustand z = installiert(Testrahmen::neuerOrdner());
        QString meldung;
        QVERIFY2(Leistendateien::BildordnerEinrichten(z, &meldung), qPrintable(meldung));
        QCOMPARE(z.gIconPfad, z.gDatenPfad + "Icons/");
        // The list comes sorted by name, hence exp.ico before non.ico, whatever the order of
        // copying.
        QCOMPARE(QDir(z.gIconPfad).entryList(QDir::Files), QStringList({"exp.ico", "non.ico"}));
        Leistendateien::MinMaxLesen(z);
        QVERIFY(Leistendateien::IconsLesen(z, &meldung));
        Leistendateien::RahmenLesen(z);
        QVERIFY(!z.gKlein);
        QVERIFY(!z.gRahmen);
        QCOMPARE(icons(z), Leistendateien::standardIcons());
        // IconsLesen has made the missing file itself: one line of 15 quoted names, five with a
        // picture of their own and ten times non.ico, ended by CR and LF.
        QCOMPARE(dateiInhalt(z.gDatenPfad + "icn.lbr"),
                 QByteArray("\"exp.ico\",\"iex.ico\",\"ksl.ico\",\"kqb.ico\",\"vnd.ico\"" +
                            QByteArray(",\"non.ico\"").repeated(10) + "\r\n"));
        // Only what the start itself needs is written.
        QVERIFY(!QFile::exists(z.gDatenPfad + "minmax.lbr"));
        QVERIFY(!QFile::exists(z.gDatenPfad + "Rahmen.lbr"));
        QVERIFY(!QFile::exists(z.gDatenPfad + "buttons.lbr"));
    }

    void spaetererStartKopiertNichts()
    {
        // The picture folder already exists with a single file. It is taken as it is: exp.ico is
        // not added from the program folder, and a picture the user has put there under a shipped
        // name keeps its content.
        Leistenzustand z = installiert(Testrahmen::neuerOrdner());
        dateiSchreiben(z.gDatenPfad + "Icons/non.ico", "eigenes");
        QVERIFY(Leistendateien::BildordnerEinrichten(z));
        QCOMPARE(QDir(z.gIconPfad).entryList(QDir::Files), QStringList({"non.ico"}));
        QCOMPARE(dateiInhalt(z.gIconPfad + "non.ico"), QByteArray("eigenes"));
    }

    void portabel()
    {
        const QString basis = Testrahmen::neuerOrdner();
        Leistenzustand z;
        z.gPortabel = true;
        // Program and data folder are the same here, so there is no second place to copy pictures
        // from. A missing Icons folder is therefore an error with a message, and once the folder
        // exists it is used unchanged.
        z.gProgPfad = z.gDatenPfad = basis + "/stick/";
        QVERIFY(QDir().mkpath(z.gProgPfad));
        QString meldung;
        QVERIFY(!Leistendateien::BildordnerEinrichten(z, &meldung));
        QCOMPARE(meldung, QStringLiteral("Verzeichnis Icons nicht gefunden. Installieren Sie die Toolbar neu"));
        QVERIFY(!QFileInfo::exists(z.gProgPfad + "Icons")); // nothing made on the stick
        dateiSchreiben(z.gProgPfad + "Icons/exp.ico", "ordner");
        QVERIFY(Leistendateien::BildordnerEinrichten(z));
        QCOMPARE(QDir(z.gIconPfad).entryList(QDir::Files), QStringList({"exp.ico"}));
    }

    void minmax_data()
    {
        QTest::addColumn<QByteArray>("inhalt"); // empty: no file
        QTest::addColumn<bool>("klein");
        QTest::addColumn<int>("anordnung"); // before reading it is 1
        // The two fields fall back differently. Without a usable first field gKlein becomes false,
        // while a missing or unusable second field leaves gAnordnung at the value it had.
        QTest::newRow("fehlt") << QByteArray() << false << 1;
        QTest::newRow("klein, drei Reihen") << QByteArray("#TRUE#,3\r\n") << true << 3;
        // Zero is a valid arrangement and replaces the 1, unlike the 7 further down, which is out
        // of range and leaves the 1 in place while the #TRUE# before it still counts.
        QTest::newRow("groß, keine Reihe") << QByteArray("#FALSE#,0\r\n") << false << 0;
        QTest::newRow("kurz") << QByteArray("#TRUE#\r\n") << true << 1;
        QTest::newRow("kaputt") << QByteArray("\"abc\",xyz\r\n") << false << 1;
        QTest::newRow("Reihen unbekannt") << QByteArray("#TRUE#,7\r\n") << true << 1;
        QTest::newRow("ohne Inhalt") << QByteArray("\r\n") << false << 1;
    }

    void minmax()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, klein);
        QFETCH(int, anordnung);
        Leistenzustand z;
        z.gDatenPfad = Testrahmen::neuerOrdner() + "/";
        // Both fields are preset so that the reader's work shows: gKlein starts true, so a false
        // must have been assigned, and gAnordnung starts at 1, so a 1 afterwards means it was
        // kept.
        z.gAnordnung = 1;
        z.gKlein = true;
        if (!inhalt.isEmpty())
            dateiSchreiben(z.gDatenPfad + "minmax.lbr", inhalt);
        Leistendateien::MinMaxLesen(z);
        QCOMPARE(z.gKlein, klein);
        QCOMPARE(z.gAnordnung, anordnung);
    }

    void iconNamen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("anfang"); // the first names; the rest are the defaults
        // The third name, ksl.ico, is not in the file. It shows that the defaults go on at the
        // right position after a short line: two names read, the third taken from the list.
        QTest::newRow("kurz") << QByteArray("\"a.ico\",\"b.ico\"\r\n") << QStringList{"a.ico", "b.ico", "ksl.ico"};
        // Folder parts are cut off with backslashes as well as with slashes, so "../../c.ico"
        // gives c.ico and a stored name cannot lead out of the picture folder.
        QTest::newRow("Ordner davor") << QByteArray("\"C:\\Icons\\a.ico\",\"/etc/b.ico\",\"../../c.ico\"\r\n")
                                      << QStringList{"a.ico", "b.ico", "c.ico", "kqb.ico"};
        // An entry that leaves no file name keeps the default of its own position and does not
        // shift the following ones: entries one to three stay exp.ico, iex.ico and ksl.ico, and
        // d.ico still lands in fourth place instead of kqb.ico.
        QTest::newRow("kein Dateiname") << QByteArray("\"\",\"C:\\Icons\\\",\"..\",\"d.ico\"\r\n")
                                        << QStringList{"exp.ico", "iex.ico", "ksl.ico", "d.ico", "vnd.ico"};
        QTest::newRow("leer") << QByteArray("\r\n") << QStringList{"exp.ico"};
    }

    void iconNamen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, anfang);
        Leistenzustand z;
        z.gDatenPfad = Testrahmen::neuerOrdner() + "/";
        dateiSchreiben(z.gDatenPfad + "icn.lbr", inhalt);
        QVERIFY(Leistendateien::IconsLesen(z));
        QStringList erwartet = Leistendateien::standardIcons();
        // Lays the expected beginning over the defaults, so a row need only list names up to the
        // last one of interest.
        for (int i = 0; i < anfang.size(); ++i)
            erwartet[i] = anfang[i];
        QCOMPARE(icons(z), erwartet);
        QCOMPARE(dateiInhalt(z.gDatenPfad + "icn.lbr"), inhalt); // reading changes nothing
    }

    void rahmen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("rahmen");
        QTest::newRow("an") << QByteArray("#TRUE#\r\n") << true;
        QTest::newRow("aus") << QByteArray("#FALSE#\r\n") << false;
        QTest::newRow("kaputt") << QByteArray("\"ja\"\r\n") << false;
    }

    void rahmen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, rahmen);
        Leistenzustand z;
        z.gDatenPfad = Testrahmen::neuerOrdner() + "/";
        // Starts from the opposite of the expected value; a reader that left the field alone would
        // fail in all three rows.
        z.gRahmen = !rahmen;
        dateiSchreiben(z.gDatenPfad + "Rahmen.lbr", inhalt);
        Leistendateien::RahmenLesen(z);
        QCOMPARE(z.gRahmen, rahmen);
    }

    void schreiberErsetzenGanz()
    {
        Leistenzustand z;
        z.gDatenPfad = Testrahmen::neuerOrdner() + "/";
        // The old file is longer than the new content. If the writer only overwrote the beginning,
        // the second line and "alter Rest" would still be there.
        dateiSchreiben(z.gDatenPfad + "minmax.lbr", "#FALSE#,3\r\n#FALSE#,3\r\nalter Rest\r\n");
        z.gKlein = true;
        z.gAnordnung = 3;
        z.gRahmen = true;
        z.gIcons.fill("x.ico");
        QVERIFY(Leistendateien::MinMaxSchreiben(z));
        QVERIFY(Leistendateien::RahmenSchreiben(z));
        QVERIFY(Leistendateien::IconsSchreiben(z));
        QCOMPARE(dateiInhalt(z.gDatenPfad + "minmax.lbr"), QByteArray("#TRUE#,3\r\n"));
        QCOMPARE(dateiInhalt(z.gDatenPfad + "Rahmen.lbr"), QByteArray("#TRUE#\r\n"));
        // Reads into a second, fresh state, so the values compared below have made the way through
        // the files.
        Leistenzustand gelesen;
        gelesen.gDatenPfad = z.gDatenPfad;
        Leistendateien::MinMaxLesen(gelesen);
        QVERIFY(Leistendateien::IconsLesen(gelesen));
        QVERIFY(gelesen.gKlein);
        QCOMPARE(icons(gelesen), QStringList(15, "x.ico"));
    }

    void schreibenScheitert()
    {
        // The data folder is gone: every writer says so instead of passing over it.
        Leistenzustand z;
        // The folder "fehlt" is never created. The writers are expected to fail and name the file
        // in question, not to make the folder themselves.
        z.gDatenPfad = Testrahmen::neuerOrdner() + "/fehlt/";
        QString meldung;
        QVERIFY(!Leistendateien::MinMaxSchreiben(z, &meldung));
        QVERIFY(meldung.contains("minmax.lbr"));
        QVERIFY(!Leistendateien::ButtonsSchreiben(z.gDatenPfad, Knoepfe(), &meldung));
        QVERIFY(meldung.contains("buttons.lbr"));
        // icn.lbr cannot be made: the defaults are in force all the same.
        QVERIFY(!Leistendateien::IconsLesen(z, &meldung));
        QVERIFY(meldung.contains("icn.lbr"));
        QCOMPARE(icons(z), Leistendateien::standardIcons());
    }

    // The disk takes no more byte: every settings file of the bar and the autostart entry
    // keep their old bytes, the writer says why in German, nothing is left beside them.
    void datentraegerVoll_data()
    {
        QTest::addColumn<QString>("was");
        // The first four rows call the writer of one file. "Knopf" stands for the joint change of
        // picture and program, "Autostart" for the autostart entry, which lies outside the data
        // folder.
        for (const char* was : {"minmax.lbr", "icn.lbr", "Rahmen.lbr", "buttons.lbr", "Knopf", "Autostart"})
            QTest::newRow(was) << QString::fromLatin1(was);
    }
    void datentraegerVoll()
    {
        QFETCH(QString, was);
        const QString basis = Testrahmen::neuerOrdner();
        Leistenzustand z;
        z.gDatenPfad = basis + "/daten/";
        for (const char* name : {"minmax.lbr", "icn.lbr", "Rahmen.lbr", "buttons.lbr"})
            dateiSchreiben(z.gDatenPfad + QLatin1String(name), QByteArray("alt ") + name + "\r\n");
        // Leads the autostart entry into the test's folder, away from the one of the user running
        // the tests. The guard calls the setter again on leaving, also when a failed check returns
        // early.
        Autostart::setzeKonfigOrdner(basis + "/konfig");
        const auto autostartZuruecksetzen = qScopeGuard([] { Autostart::setzeKonfigOrdner(QString()); });
        dateiSchreiben(Autostart::eintragDatei("Schnellstartleiste"), "[Desktop Entry]\nalt\n");
        z.gKlein = true;
        z.gIcons.fill("x.ico");
        Knoepfe k;
        k[5] = Knopf{QStringLiteral("/opt/neu/Uhr"), QStringLiteral("UHR")};
        // Taken after the last preparation and before the limit. It covers the whole tree, so a
        // temporary file left anywhere below basis fails the comparison just as a changed byte
        // does.
        const auto vorher = baumInhalt(basis);
        QString meldung;
        // Starts as true, so a row that reached no failing writer would be caught by the check for
        // !ok.
        bool ok = true;
        {
            // The limit lasts as long as this object. The block ends it before the checks, so that
            // they and the test's own output no longer run under it.
            const Schreibgrenze grenze(0);
            if (was == QLatin1String("minmax.lbr"))
                ok = Leistendateien::MinMaxSchreiben(z, &meldung);
            else if (was == QLatin1String("icn.lbr"))
                ok = Leistendateien::IconsSchreiben(z, &meldung);
            else if (was == QLatin1String("Rahmen.lbr"))
                ok = Leistendateien::RahmenSchreiben(z, &meldung);
            else if (was == QLatin1String("buttons.lbr"))
                ok = Leistendateien::ButtonsSchreiben(z.gDatenPfad, k, &meldung);
            else if (was == QLatin1String("Knopf"))
                ok = Leistendateien::KnopfSchreiben(z, k, &meldung);
            else
                ok = Autostart::SetAutoRun("Schnellstartleiste", "/opt/Leistor", &meldung);
        }
        QVERIFY(!ok);
        // A write beyond the limit fails with EFBIG, not with ENOSPC as on a disk that is really
        // full, so this is the error text the message must contain.
        QVERIFY2(meldung.contains(Fehlertext::system(EFBIG)), qPrintable(meldung));
        QCOMPARE(baumInhalt(basis), vorher);
    }

    void knoepfeKurzeDatei()
    {
        const QString daten = Testrahmen::neuerOrdner() + "/";
        QByteArray inhalt;
        // Ten lines only, for buttons 2 to 11, so button i stands in line i - 1. A full file has
        // 15.
        for (int i = 2; i <= 11; ++i)
            inhalt += QStringLiteral("0,\"/opt/p%1\",\"P%1\"\r\n").arg(i).toUtf8();
        dateiSchreiben(daten + "buttons.lbr", inhalt);
        // The built-in assignment is filled in first. Buttons 12 to 16 being empty afterwards
        // shows that a short file clears the buttons it does not mention instead of leaving the
        // built-in ones.
        Knoepfe k = Knopfbelegung::eingebaut(Groesse::Gross, "/opt/zk/", "/home/anna/", "www.beispiel.de");
        QVERIFY(Leistendateien::ButtonsLesen(daten, k));
        QCOMPARE(k[2].tag, QString("/opt/p2"));
        QCOMPARE(k[11].tipp, QString("P11"));
        for (int i = 12; i <= 16; ++i) {
            QVERIFY(k[i].tag.isEmpty());
            QVERIFY(k[i].tipp.isEmpty());
        }
        QCOMPARE(k[17].tag, QString("beenden")); // never stored
    }

    // Killed right after any durable step of a change or a deletion, the next start finds
    // button 5 with its old picture and program or with both new ones, never mixed; the
    // set a kill cut short leaves nothing behind.
    void knopfNachAbbruch_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("neu");
        QTest::newRow("ändern") << "aendern"
                                << "uhr.ico|/opt/neu/Uhr";
        QTest::newRow("löschen") << "leer"
                                 << "non.ico|FREI";
    }
    void knopfNachAbbruch()
    {
        QFETCH(QString, art);
        QFETCH(QString, neu);
        Programm::anmelden({QStringLiteral("Leistor"), {}, {}, {}});
        const auto zurueck = qScopeGuard([] { Programm::anmelden({}); });
        const QString alt = QStringLiteral("kqb.ico|/opt/alt/Kalender");
        QString daten;
        // Collects the states met over all kills. Both must turn up in the end; otherwise the
        // kills would have fallen on one side of the change only and the test would prove little.
        QSet<QString> gesehen;
        // The first function prepares a folder with the old state and returns the helper's
        // arguments, the second checks what the killed helper left. They share daten by reference,
        // so the check looks at the folder prepared last.
        const int schritte = Absturz::jederSchritt(
            "knopfschreiber",
            [&] {
                Leistenzustand z;
                z.gDatenPfad = daten = Testrahmen::neuerOrdner() + QLatin1Char('/');
                // GELINGT is used in place of QVERIFY, which returns without a value on failure
                // and so does not fit a function returning a list. Reading also creates icn.lbr
                // with the defaults.
                GELINGT(Leistendateien::IconsLesen(z)); // button 5: kqb.ico
                Knoepfe k;
                k[5] = {QStringLiteral("/opt/alt/Kalender"), QStringLiteral("KALENDER")};
                GELINGT(Leistendateien::ButtonsSchreiben(daten, k));
                return QStringList{daten, art};
            },
            [&](int schritt) {
                Leistenzustand z;
                z.gDatenPfad = daten;
                // Must come before knopf5 and the folder listing: the state is judged as a new
                // start would leave it, not as the kill did.
                Leistendateien::verwaisteEntfernen(z); // as the next start does
                const QString ist = knopf5(daten);
                QVERIFY2(ist == alt || ist == neu, qPrintable(QStringLiteral("Schritt %1: %2").arg(schritt).arg(ist)));
                // Hidden entries are listed too, so a leftover whose name begins with a dot is
                // noticed.
                QCOMPARE(QDir(daten).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                         (QStringList{"buttons.lbr", "icn.lbr"}));
                gesehen << ist;
            });
        // Guards against a loop that ends too soon: a change of two files has to offer more than
        // three points to be killed at.
        QVERIFY(schritte > 3);
        QCOMPARE(gesehen, (QSet<QString>{alt, neu}));
    }

    void knoepfeSchreibenUndLesen()
    {
        const QString daten = Testrahmen::neuerOrdner() + "/";
        Knoepfe leer;
        QVERIFY(!Leistendateien::ButtonsLesen(daten, leer)); // no file: the buttons keep theirs
        Knoepfe k = Knopfbelegung::eingebaut(Groesse::Gross, "/opt/zk/", "/home/anna/", "www.beispiel.de");
        // The quotes inside the path must survive a format that itself puts fields in quotes; the
        // comparison after reading back shows it.
        k[7] = {"/opt/Mein \"bestes\" Programm", "MEIN"};
        k[8] = {"FREI", "FREI"};
        QVERIFY(Leistendateien::ButtonsSchreiben(daten, k));
        // Splitting at the line feed leaves the CR at the end of each line, which the loop checks,
        // and gives an empty 16th piece after the last line feed.
        const QList<QByteArray> zeilen = dateiInhalt(daten + "buttons.lbr").split('\n');
        QCOMPARE(zeilen.size(), 16); // 15 lines and the end
        for (int i = 0; i < 15; ++i)
            QVERIFY2(zeilen[i].startsWith("0,\"") && zeilen[i].endsWith('\r'), zeilen[i].constData());
        // Filled with a different size and different paths, so that equality with k can only come
        // from the file. Button 17 is left out of the comparison because the file does not hold
        // it.
        Knoepfe gelesen = Knopfbelegung::eingebaut(Groesse::Klein, "/anders/", "/", "");
        QVERIFY(Leistendateien::ButtonsLesen(daten, gelesen));
        for (int i = 2; i <= 16; ++i) {
            QCOMPARE(gelesen[i].tag, k[i].tag);
            QCOMPARE(gelesen[i].tipp, k[i].tipp);
        }
    }
};

// The moc file is included after the class because Q_OBJECT stands in a .cpp file; its code needs
// the full class definition.
TESTKLASSE(LeistendateienTest)
#include "test_leistendateien.moc"
