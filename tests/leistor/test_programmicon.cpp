/*
 * Checks how a button gets its picture: taken over from a file the user picks, or found for a
 * program through its desktop entry. The tests build a small world in a fresh folder, with
 * programs, single-coloured pictures and desktop entries, and then look at the returned name, at
 * gExeIcon and at the files in the picture folder. gExeIcon links the two ways: ExeIconSpeichern
 * notes the saved picture there, and IconUebernehmen consults it before copying. Dates and data
 * folders are passed in, so the results do not depend on the day.
 */
#include "leiste/programmicon.h"
#include "gemeinsam/dateien.h"
#include "testrahmen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QScopeGuard>

using namespace leistor;

namespace {
// The execute bit is what makes the file a program for the code under test; the content is never
// run. A failed QVERIFY in here leaves just this helper, and the test goes on.
void programm(const QString& datei)
{
    dateiSchreiben(datei, "#!/bin/sh\n");
    QVERIFY(QFile::setPermissions(datei, QFile::permissions(datei) | QFile::ExeOwner));
}

// A single colour survives scaling, so one pixel is enough later to tell which picture was used.
// The folder is made first because saving an image does not create it.
void bild(const QString& datei, QColor farbe, int groesse = 48)
{
    QVERIFY(QDir().mkpath(QFileInfo(datei).absolutePath()));
    QImage b(groesse, groesse, QImage::Format_ARGB32);
    b.fill(farbe);
    QVERIFY(b.save(datei));
}
} // namespace

class ProgrammiconTest : public QObject
{
    Q_OBJECT
private slots:
    void datierterName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("erwartet");
        // Day and month go before the last dot, without leading zeros and without the year:
        // clock.ico on 5 March becomes clock5-3.ico. The ending keeps its case, and a name without
        // one gets the date at its end.
        QTest::newRow("5. März") << "clock.ico" << QDate(2024, 3, 5) << "clock5-3.ico";
        QTest::newRow("31. Dezember") << "Uhr.ICO" << QDate(2024, 12, 31) << "Uhr31-12.ICO";
        QTest::newRow("zwei Punkte") << "a.b.ico" << QDate(2024, 1, 9) << "a.b9-1.ico";
        QTest::newRow("ohne Endung") << "uhr" << QDate(2024, 3, 5) << "uhr5-3";
    }

    void datierterName()
    {
        QFETCH(QString, name);
        QFETCH(QDate, tag);
        QFETCH(QString, erwartet);
        QCOMPARE(Programmicon::datierterName(name, tag), erwartet);
    }

    void iconUebernehmen()
    {
        const QString basis = Testrahmen::neuerOrdner();
        Leistenzustand z;
        z.gIconPfad = basis + "/Icons/";
        dateiSchreiben(z.gIconPfad + "non.ico", "leer");
        // A fixed day, so that the dated name is known beforehand.
        const QDate heute(2024, 3, 5);
        const QString fremd = basis + "/woanders/clock.ico";
        dateiSchreiben(fremd, "erste Uhr");
        // The user's file is read-only: it stays so; the copy is writable.
        QVERIFY(QFile::setPermissions(fremd, QFileDevice::ReadOwner | QFileDevice::ReadUser));
        QString name, meldung;
        QVERIFY2(Programmicon::IconUebernehmen(fremd, z, heute, &name, &meldung), qPrintable(meldung));
        QCOMPARE(name, QString("clock.ico"));
        QCOMPARE(dateiInhalt(z.gIconPfad + "clock.ico"), QByteArray("erste Uhr"));
        QVERIFY(QFileInfo(z.gIconPfad + "clock.ico").permissions() & QFileDevice::WriteOwner);
        QVERIFY(!(QFileInfo(fremd).permissions() & QFileDevice::WriteOwner));

        const QString zweite = basis + "/noch/clock.ico";
        dateiSchreiben(zweite, "zweite Uhr");
        // Same file name, different folder: clock.ico is taken, so the copy gets the dated name
        // and the caller learns it through name. The first picture must not be overwritten.
        QVERIFY(Programmicon::IconUebernehmen(zweite, z, heute, &name, &meldung));
        QCOMPARE(name, QString("clock5-3.ico"));
        QCOMPARE(dateiInhalt(z.gIconPfad + "clock5-3.ico"), QByteArray("zweite Uhr"));

        // A third time that day: both names are taken, nothing changes.
        name = "unverändert";
        QVERIFY(!Programmicon::IconUebernehmen(zweite, z, heute, &name, &meldung));
        QCOMPARE(name, QString("unverändert"));
        QCOMPARE(meldung, QStringLiteral("Eine Datei mit dem Namen clock5-3.ico befindet sich bereits im Verzeichnis\n"
                                         "%1clock5-3.ico\nBenennen Sie das Icon im Explorer um oder wählen Sie ein "
                                         "anderes Icon!")
                              .arg(z.gIconPfad));
        QCOMPARE(dateiInhalt(z.gIconPfad + "clock.ico"), QByteArray("erste Uhr"));

        // From the picture folder itself: taken as it is.
        QVERIFY(Programmicon::IconUebernehmen(z.gIconPfad + "non.ico", z, heute, &name, &meldung));
        QCOMPARE(name, QString("non.ico"));
        // non.ico, clock.ico and clock5-3.ico: neither the refused third attempt nor the choice
        // from within the folder has added a file.
        QCOMPARE(QDir(z.gIconPfad).entryList(QDir::Files).size(), 3);
    }

    void letztesProgrammbildBleibt()
    {
        // The picture last taken from a program, chosen again from a copy elsewhere, is
        // not copied a second time.
        const QString basis = Testrahmen::neuerOrdner();
        Leistenzustand z;
        z.gIconPfad = basis + "/Icons/";
        // The match goes by file name, not by content: the copy elsewhere holds "anders", yet the
        // existing rechner.ico is kept and no dated rechner5-3.ico appears.
        z.gExeIcon = z.gIconPfad + "rechner.ico";
        dateiSchreiben(z.gExeIcon, "aus dem Programm");
        dateiSchreiben(basis + "/kopie/rechner.ico", "anders");
        QString name;
        QVERIFY(Programmicon::IconUebernehmen(basis + "/kopie/rechner.ico", z, QDate(2024, 3, 5), &name));
        QCOMPARE(name, QString("rechner.ico"));
        QCOMPARE(QDir(z.gIconPfad).entryList(QDir::Files), QStringList({"rechner.ico"}));
    }

    void programmbild_data()
    {
        QTest::addColumn<QString>("eintrag"); // desktop entry; "@" is the test's folder
        QTest::addColumn<QColor>("farbe");    // invalid: the generic picture
        // The quoted path contains a space and is followed by a field code, so Exec must be split
        // by its quoting before it can be compared with the program.
        QTest::newRow("Bild mit Pfad") << "[Desktop Entry]\nName=Mein\nExec=\"@/Mein Programm/mein\" %F\n"
                                          "Icon=@/bilder/mein.png\n"
                                       << QColor(Qt::red);
        // Icon is a bare name here and has to be looked up in the hicolor theme below the data
        // folder, where the test puts the blue picture.
        QTest::newRow("Bild aus dem Thema") << "[Desktop Entry]\nExec=\"@/Mein Programm/mein\" --neu\nIcon=mein-bild\n"
                                            << QColor(Qt::blue);
        // Exec names no folder. The entry matches because the test puts the program's folder at
        // the front of PATH.
        QTest::newRow("über den Suchpfad") << "[Desktop Entry]\nExec=mein %U\nIcon=@/bilder/mein.png\n"
                                           << QColor(Qt::red);
        QTest::newRow("anderes Programm") << "[Desktop Entry]\nExec=/usr/bin/anders\nIcon=@/bilder/mein.png\n"
                                          << QColor();
        // The program does appear in the file, but under an action. Only Exec in the main group
        // counts, and that names another program, so the generic picture is expected.
        QTest::newRow("Exec in anderer Gruppe") << "[Desktop Action neu]\nExec=@/Mein Programm/mein\n"
                                                   "[Desktop Entry]\nExec=anders\nIcon=@/bilder/mein.png\n"
                                                << QColor();
    }

    void programmbild()
    {
        QFETCH(QString, eintrag);
        QFETCH(QColor, farbe);
        const QString basis = Testrahmen::neuerOrdner();
        const QString daten = basis + "/share";
        programm(basis + "/Mein Programm/mein");
        bild(basis + "/bilder/mein.png", Qt::red);
        bild(daten + "/icons/hicolor/48x48/apps/mein-bild.png", Qt::blue);
        // The entry lies in a subfolder of applications, so the search has to go deeper than the
        // top level.
        dateiSchreiben(daten + "/applications/zk/mein.desktop", eintrag.replace('@', basis).toUtf8());
        // The old value is saved and the guard set before PATH is changed, so that the following
        // tests get it back even if a check fails.
        const QByteArray suchpfad = qgetenv("PATH");
        const auto zurueck = qScopeGuard([&] { qputenv("PATH", suchpfad); });
        qputenv("PATH", QFile::encodeName(basis + "/Mein Programm:") + suchpfad);
        Leistenzustand z;
        z.gIconPfad = basis + "/Icons/";
        QVERIFY(QDir().mkpath(z.gIconPfad));
        QString meldung;
        QVERIFY2(Programmicon::ExeIconSpeichern(z, basis + "/Mein Programm/mein", &meldung, {daten}),
                 qPrintable(meldung));
        QCOMPARE(z.gExeIcon, z.gIconPfad + "mein.ico");
        // The length is given because the text contains zero bytes; without it the array would end
        // at the first one.
        QCOMPARE(dateiInhalt(z.gExeIcon).left(4), QByteArray("\0\0\1\0", 4)); // a true icon file
        const QImage gespeichert(z.gExeIcon);
        QCOMPARE(gespeichert.size(), QSize(32, 32));
        // The pixel is taken from the middle of the 32 by 32 picture. In the generic case the
        // format is converted first, since images of different formats may not compare as equal.
        if (farbe.isValid())
            QCOMPARE(gespeichert.pixelColor(16, 16), farbe);
        else
            QCOMPARE(gespeichert, Programmicon::allgemeinesBild(32).convertToFormat(gespeichert.format()));
    }

    void keinProgramm()
    {
        const QString basis = Testrahmen::neuerOrdner();
        Leistenzustand z;
        z.gIconPfad = basis + "/Icons/";
        // An old path is preset, so the checks show that a failed call clears it instead of
        // leaving a picture of some earlier program.
        z.gExeIcon = "/alt/altes.ico";
        dateiSchreiben(basis + "/text.txt", "kein Programm");
        QString meldung;
        // A file without execute permission, a missing file, a folder and a name without a path.
        // None is a program; the call returns false without a message, as this is no error to
        // show.
        for (const QString& pfad : {basis + "/text.txt", basis + "/fehlt", basis, QString("mein")}) {
            QVERIFY(!Programmicon::ExeIconSpeichern(z, pfad, &meldung, {}));
            QVERIFY(meldung.isEmpty());
            QVERIFY(z.gExeIcon.isEmpty());
        }
        // A program, but the picture folder is missing: said, nothing noted.
        programm(basis + "/mein");
        QVERIFY(!Programmicon::ExeIconSpeichern(z, basis + "/mein", &meldung, {}));
        // The Icons folder was never made, so saving fails. Here the message is filled and names
        // the target, which tells this case from the silent ones above.
        QVERIFY(meldung.contains(z.gIconPfad + "mein.ico"));
        QVERIFY(z.gExeIcon.isEmpty());
    }
};

TESTKLASSE(ProgrammiconTest)
#include "test_programmicon.moc"
