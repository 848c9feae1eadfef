/*
 * Checks how backup jobs are stored, read back and refused, and what builds on them: the settings
 * folder, a changed target and the hover text. A numbered job has a settings file of four values
 * and a list of file names; button captions lie in one file per page. The tests either write raw
 * bytes to the path that Auftragsdateien names and read them through it, or send values through
 * its writers and back. Refusals are judged by the return value and the German message, often also
 * by what is left in the output objects or on disk. Each test works in a fresh folder, so their
 * order does not matter.
 */
#include "auftrag/anzeige.h"
#include "auftrag/auftragsdateien.h"
#include "auftrag/einstellungsordner.h"
#include "grundwerte/fehlertext.h"
#include "gemeinsam/schreibfehler.h"
#include "kapselofixture.h"

#include <cerrno>

using namespace kapselo;

class AuftragsdateienTest : public QObject
{
    Q_OBJECT
private slots:
    void sicherungLesen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("gut");
        // The one accepted form: source with a closing slash, target, base folder of the target,
        // and the switch without quotes.
        QTest::newRow("vier Werte") << QByteArray("\"/home/a/Briefe/\",\"/media/s/Briefe\",\"/media/s\",#TRUE#\r\n")
                                    << true;
        QTest::newRow("leer") << QByteArray() << false;
        QTest::newRow("drei Werte") << QByteArray("\"/home/a/Briefe/\",\"/media/s/Briefe\",\"/media/s\"\r\n") << false;
        QTest::newRow("abgeschnitten im Text") << QByteArray("\"/home/a/Briefe/\",\"/media/s/Bri") << false;
        // In quotes #TRUE# is a text and not a switch, so the line fails although the characters
        // are right.
        QTest::newRow("Schalter in Anführung")
            << QByteArray("\"/home/a/Briefe/\",\"/media/s/Briefe\",\"/media/s\",\"#TRUE#\"\r\n") << false;
        QTest::newRow("Schalter unlesbar")
            << QByteArray("\"/home/a/Briefe/\",\"/media/s/Briefe\",\"/media/s\",#JA#\r\n") << false;
        QTest::newRow("leerer Ordner") << QByteArray("\"\",\"/media/s/Briefe\",\"/media/s\",#FALSE#\r\n") << false;
        // A folder must start at the root. A relative one would depend on the working directory,
        // and a Windows path with a drive letter counts as not absolute here too.
        QTest::newRow("relativer Ordner")
            << QByteArray("\"Briefe/\",\"/media/s/Briefe\",\"/media/s\",#FALSE#\r\n") << false;
        QTest::newRow("Windows-Pfade") << QByteArray("\"C:\\Daten\\\",\"E:\\S\\Daten\",\"E:\\S\",#TRUE#\r\n") << false;
        // Two complete records are refused as a whole; the reader does not quietly take the first.
        QTest::newRow("zwei Sätze") << QByteArray(
                                           "\"/a/\",\"/b/a\",\"/b\",#TRUE#\r\n\"/c/\",\"/d/c\",\"/d\",#TRUE#\r\n")
                                    << false;
    }
    void sicherungLesen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, gut);
        const Auftragsdateien dateien(KapseloFixture::ordner());
        dateiSchreiben(dateien.sicherungsDatei(7), inhalt);
        // What a reader held before never survives a refused file.
        Auftrag a{QStringLiteral("/vorher/"), QStringLiteral("/x/vorher"), QStringLiteral("/x"), true};
        QString meldung;
        QCOMPARE(dateien.sicherungLesen(7, &a, &meldung), gut);
        // The expected values can be fixed here because only the row "vier Werte" is good.
        if (gut) {
            QCOMPARE(a.quelle, QStringLiteral("/home/a/Briefe/"));
            QCOMPARE(a.ziel, QStringLiteral("/media/s/Briefe"));
            QCOMPARE(a.zielOrdner, QStringLiteral("/media/s"));
            QVERIFY(a.komplett);
        } else {
            QCOMPARE(meldung, QStringLiteral("Die Einstellungen der Sicherung 7 sind unvollständig."));
            QVERIFY(a.quelle.isEmpty() && a.ziel.isEmpty() && a.zielOrdner.isEmpty() && !a.komplett);
        }
    }

    // No field of a job's files is longer than a path can be (4,095 bytes and the end): a
    // longer one marks the file as damaged, told with the job's number, and the file is
    // not taken apart at all when it is larger than any job can be.
    void zuLangeFelder_data()
    {
        QTest::addColumn<QByteArray>("quelle"); // the first folder of the job file
        QTest::addColumn<QByteArray>("name");   // a name of its list
        QTest::addColumn<bool>("auftragGut");
        QTest::addColumn<bool>("listeGut");
        // "/" plus 4094 letters makes 4095 bytes, the longest path that fits a 4096-byte buffer
        // with its closing zero.
        const QByteArray grenze = "/" + QByteArray(4094, 'a');
        QTest::newRow("so lang, wie ein Pfad sein kann") << grenze << QByteArray(4095, 'n') << true << true;
        QTest::newRow("ein Byte länger") << grenze + "a" << QByteArray(4096, 'n') << false << false;
        // "ä" takes two bytes in UTF-8: 2048 of them are 4096 bytes, one too many, although 2048
        // characters would be far below the limit.
        QTest::newRow("Umlaute zählen nach Bytes")
            << "/" + QString(2048, QChar(0xe4)).toUtf8() << QString(2048, QChar(0xe4)).toUtf8() << false << false;
        // 5 << 20 is 5,242,880 bytes, more than a whole job file may have, so it also covers the
        // check of the file size.
        QTest::newRow("5 MB") << "/" + QByteArray(5 << 20, 'a') << QByteArray(5 << 20, 'n') << false << false;
    }
    void zuLangeFelder()
    {
        QFETCH(QByteArray, quelle);
        QFETCH(QByteArray, name);
        QFETCH(bool, auftragGut);
        QFETCH(bool, listeGut);
        const Auftragsdateien dateien(KapseloFixture::ordner());
        dateiSchreiben(dateien.sicherungsDatei(7), "\"" + quelle + "\",\"/media/s/Briefe\",\"/media/s\",#FALSE#\r\n");
        // A good name stands before the long one, so one bad entry must fail the whole list and
        // not just be dropped.
        dateiSchreiben(dateien.dateiListe(7), "\"b.txt\"\r\n\"" + name + "\"\r\n");
        Auftrag a;
        QStringList namen, abgelehnt;
        QString meldung;
        // The two files are judged separately, each with its own message, although they belong to
        // the same job.
        QCOMPARE(dateien.sicherungLesen(7, &a, &meldung), auftragGut);
        if (!auftragGut)
            QCOMPARE(meldung, QStringLiteral("Die Einstellungen der Sicherung 7 sind beschädigt: ein Eintrag ist "
                                             "länger, als ein Pfad sein kann."));
        QCOMPARE(dateien.dateienLesen(7, &namen, &abgelehnt, &meldung), listeGut);
        if (!listeGut)
            QCOMPARE(meldung, QStringLiteral("Die Dateiliste der Sicherung 7 ist beschädigt: ein Eintrag ist länger, "
                                             "als ein Pfad sein kann."));
    }

    void auftragHinUndZurueck()
    {
        const Auftragsdateien dateien(KapseloFixture::ordner());
        // Folder and file names contain a comma and quotes, the very characters that separate and
        // enclose the values, so they come back unchanged only if writer and reader agree on the
        // escaping.
        const Auftrag a{QStringLiteral("/home/a/Briefe, \"alt\"/"), QStringLiteral("/media/s/Briefe, \"alt\""),
                        QStringLiteral("/media/s"), false};
        const QStringList namen{QStringLiteral("Brief an \"Oma\", 2024.txt"), QStringLiteral("Ärger.odt")};
        QString meldung;
        QVERIFY(!dateien.hatAuftrag(12));
        QVERIFY(dateien.auftragSchreiben(12, a, namen, &meldung));
        QVERIFY(dateien.hatAuftrag(12));
        Auftrag gelesen;
        QVERIFY(dateien.sicherungLesen(12, &gelesen, &meldung));
        QCOMPARE(gelesen.quelle, a.quelle);
        QCOMPARE(gelesen.ziel, a.ziel);
        QCOMPARE(gelesen.zielOrdner, a.zielOrdner);
        QCOMPARE(gelesen.komplett, false);
        QStringList gelesenNamen, abgelehnt;
        QVERIFY(dateien.dateienLesen(12, &gelesenNamen, &abgelehnt, &meldung));
        QCOMPARE(gelesenNamen, namen);

        // A whole-folder job gets an empty list, whatever names are still about.
        QVERIFY(dateien.dateienSchreiben(12, namen, true, &meldung));
        // QFileInfo also gives 0 for a file that does not exist; the successful read that follows
        // settles it, since a missing list is reported as not found.
        QCOMPARE(QFileInfo(dateien.dateiListe(12)).size(), 0);
        QVERIFY(dateien.dateienLesen(12, &gelesenNamen, &abgelehnt, &meldung));
        QVERIFY(gelesenNamen.isEmpty());

        QVERIFY(dateien.loeschen(12, &meldung));
        QVERIFY(!dateien.hatAuftrag(12) && !dateien.hatDateiListe(12));
        // Hidden files are listed as well, so deleting must remove both files of the job and leave
        // no work file.
        QVERIFY(QDir(dateien.ordner()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void dateiListePrueft()
    {
        const Auftragsdateien dateien(KapseloFixture::ordner());
        // Starts with an entry, so that the check below proves a failed read empties the list.
        QStringList namen{QStringLiteral("vorher")}, abgelehnt;
        QString meldung;
        QVERIFY(!dateien.dateienLesen(3, &namen, &abgelehnt, &meldung));
        QCOMPARE(meldung, QStringLiteral("Datei nicht gefunden!"));
        QVERIFY(namen.isEmpty());

        // A list entry must be a plain file name within the source folder. Names with a slash,
        // "..", and the empty name are sorted out, but the read still succeeds with the rest.
        dateiSchreiben(dateien.dateiListe(3),
                       "\"a.txt\"\r\n\"../../etc/passwd\"\r\n\"unter/b.txt\"\r\n\"..\"\r\n\"\"\r\n"
                       "\"c.txt\"\r\n");
        QVERIFY(dateien.dateienLesen(3, &namen, &abgelehnt, &meldung));
        QCOMPARE(namen, (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.txt")}));
        // The refused names are kept in the order of the file, the empty one included, so that the
        // user can be told about them.
        QCOMPARE(abgelehnt, (QStringList{QStringLiteral("../../etc/passwd"), QStringLiteral("unter/b.txt"),
                                         QStringLiteral(".."), QString()}));
        QVERIFY(Anzeige::abgelehnteNamen(3, abgelehnt).text.contains(QStringLiteral("../../etc/passwd")));
    }

    void schreibfehlerWerdenGemeldet()
    {
        const QString d = KapseloFixture::ordner();
        // The writers do not create a missing folder; they fail with a message that names what
        // could not be saved.
        const Auftragsdateien fehlt(d + QStringLiteral("gibt es nicht"));
        QString meldung;
        QVERIFY(!fehlt.sicherungSchreiben(1, Auftrag(), &meldung));
        QVERIFY(
            meldung.startsWith(QStringLiteral("Die Einstellungen der Sicherung 1 konnten nicht gespeichert werden")));
        QVERIFY(!fehlt.beschriftungenSchreiben(1, {}, &meldung));
        QVERIFY(meldung.startsWith(QStringLiteral("Die Beschriftungen")));

        // A list that cannot be written leaves no job behind.
        const Auftragsdateien dateien(d);
        // A folder in the place of the list file makes the write fail whatever rights the test
        // runs with.
        GELINGT(QDir().mkdir(dateien.dateiListe(4)));
        QVERIFY(!dateien.auftragSchreiben(4,
                                          {QStringLiteral("/a/"), QStringLiteral("/b/a"), QStringLiteral("/b"), false},
                                          {QStringLiteral("x.txt")}, &meldung));
        QVERIFY(meldung.startsWith(QStringLiteral("Die Dateiliste der Sicherung 4")));
        // A settings file without its list would look like a usable job, so after the failure the
        // job must not exist at all.
        QVERIFY(!dateien.hatAuftrag(4));
    }

    // The disk takes no more byte: a job's files and the labels keep their old bytes and
    // the message says why in German.
    void datentraegerVoll_data()
    {
        QTest::addColumn<QString>("was");
        for (const char* was : {"Sicherung", "Dateiliste", "Beschriftungen"})
            QTest::newRow(was) << QString::fromLatin1(was);
    }
    void datentraegerVoll()
    {
        QFETCH(QString, was);
        const QString d = KapseloFixture::ordner();
        const Auftragsdateien dateien(d);
        const Auftrag auftrag{QStringLiteral("/a/"), QStringLiteral("/b/a"), QStringLiteral("/b"), false};
        QString meldung;
        // Everything is written once before the limit applies, so there are old bytes to lose.
        GELINGT(dateien.auftragSchreiben(2, auftrag, {QStringLiteral("x.txt")}, &meldung));
        GELINGT(dateien.beschriftungenSchreiben(1, {QStringLiteral("Briefe")}, &meldung));
        const auto vorher = baumInhalt(d);
        // Starts as true, so the test can pass only if the chosen writer really reported a
        // failure.
        bool ok = true;
        {
            // Holds only inside this block, so the checks and the test log can write again. The
            // limit of 0 bytes makes the system answer with EFBIG, the error whose text is
            // expected at the end of the message.
            const Schreibgrenze grenze(0);
            if (was == QLatin1String("Sicherung"))
                ok = dateien.sicherungSchreiben(
                    2, {QStringLiteral("/c/"), QStringLiteral("/e/c"), QStringLiteral("/e"), true}, &meldung);
            else if (was == QLatin1String("Dateiliste"))
                ok = dateien.dateienSchreiben(2, {QStringLiteral("y.txt")}, false, &meldung);
            else
                ok = dateien.beschriftungenSchreiben(1, {QStringLiteral("Fotos")}, &meldung);
        }
        QVERIFY(!ok);
        QVERIFY2(meldung.endsWith(Fehlertext::system(EFBIG)), qPrintable(meldung));
        // The whole tree is compared, so a leftover temporary file fails the test just as a
        // changed or shortened file would.
        QCOMPARE(baumInhalt(d), vorher);
    }

    void beschriftungen_data()
    {
        QTest::addColumn<int>("seite");
        QTest::addColumn<QByteArray>("inhalt"); // "-" for no file
        QTest::addColumn<QStringList>("erwartet");
        QStringList eigen1, eigen2;
        // Each page has ten buttons numbered on from the last page: page 1 gives 1 to 10, page 2
        // gives 11 to 20.
        for (int i = 1; i <= 10; ++i) {
            eigen1.append(QStringLiteral("Sicherung %1").arg(i));
            eigen2.append(QStringLiteral("Sicherung %1").arg(i + 10));
        }
        // Only the first two captions come from the short file; the other eight fall back to their
        // own numbers.
        QStringList kurz = eigen1;
        kurz[0] = QStringLiteral("Fotos");
        kurz[1] = QStringLiteral("Briefe, privat");
        QTest::newRow("keine Datei") << 1 << QByteArray("-") << eigen1;
        QTest::newRow("keine Datei Seite 2") << 2 << QByteArray("-") << eigen2;
        QTest::newRow("kurze Datei") << 1 << QByteArray("\"Fotos\"\r\n\"Briefe, privat\"\r\n") << kurz;
        // Three empty entries and seven missing ones end the same way, with the default captions
        // "Sicherung 11" to "Sicherung 20".
        QTest::newRow("leere Beschriftungen") << 2 << QByteArray("\"\"\r\n\"\"\r\n\"\"\r\n") << eigen2;
    }
    void beschriftungen()
    {
        QFETCH(int, seite);
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, erwartet);
        const Auftragsdateien dateien(KapseloFixture::ordner());
        if (inhalt != "-")
            dateiSchreiben(dateien.beschriftungsDatei(seite), inhalt);
        QCOMPARE(dateien.beschriftungenLesen(seite), erwartet);
    }

    void beschriftungMitAnfuehrungUndLeer()
    {
        const Auftragsdateien dateien(KapseloFixture::ordner());
        QStringList texte{QStringLiteral("Omas \"gute\" Fotos"), QString()};
        QString meldung;
        QVERIFY(dateien.beschriftungenSchreiben(2, texte, &meldung));
        // Two texts were passed in, but the file gets ten lines, one for each button of the page.
        QCOMPARE(dateiInhalt(dateien.beschriftungsDatei(2)).count("\r\n"), 10);
        const QStringList gelesen = dateien.beschriftungenLesen(2);
        QCOMPARE(gelesen.at(0), texte.at(0));
        // Second button of page 2: 10 + 2 = 12.
        QCOMPARE(gelesen.at(1), QStringLiteral("Sicherung 12")); // empty: the button's own caption
    }

    void einstellungsordner()
    {
        // The first argument chooses the parent folder: false takes the home folder, true the
        // program folder. The result ends in a slash even when the parent was given without one,
        // as the second case shows.
        QCOMPARE(Einstellungsordner::pfad(false, QStringLiteral("/opt/suite/"), QStringLiteral("/home/anna/")),
                 QStringLiteral("/home/anna/Kapselo/"));
        QCOMPARE(Einstellungsordner::pfad(true, QStringLiteral("/media/stick"), QStringLiteral("/home/anna/")),
                 QStringLiteral("/media/stick/Kapselo/"));

        const QString d = KapseloFixture::ordner();
        QString meldung;
        // With true both folders are made beside the program and the home folder is left alone;
        // that "home" still does not exist is also what the refusal below depends on.
        QVERIFY(Einstellungsordner::anlegen(true, d, d + QStringLiteral("home"), &meldung));
        QVERIFY(QFileInfo(d + QStringLiteral("Kapselo")).isDir() &&
                QFileInfo(d + QStringLiteral("Sicherungen")).isDir());
        QVERIFY(!QFileInfo(d + QStringLiteral("home")).exists());
        QVERIFY(Einstellungsordner::anlegen(true, d, d, &meldung)); // a second start finds both

        // The parent folder is missing, and anlegen does not create it but fails with the full
        // path in its message.
        QVERIFY(!Einstellungsordner::anlegen(false, d, d + QStringLiteral("home"), &meldung));
        QCOMPARE(meldung,
                 QStringLiteral("Der Ordner für die Einstellungen kann nicht angelegt werden: %1home/Kapselo/").arg(d));
    }

    void zielAnpassen_data()
    {
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("basis");
        QTest::addColumn<QString>("neu");      // "<da>" is replaced by an existing folder
        QTest::addColumn<QString>("erwartet"); // the new target, or the message
        // The old base is cut from the front of the target and the rest put behind the new folder:
        // "/media/s/Sicherung/Briefe" without "/media/s/Sicherung" leaves "/Briefe", giving
        // "<da>/Briefe".
        QTest::newRow("Basis ohne Schrägstrich") << "/media/s/Sicherung/Briefe"
                                                 << "/media/s/Sicherung"
                                                 << "<da>"
                                                 << "<da>/Briefe";
        // A closing slash on either folder must not lead to a double slash in the new target.
        QTest::newRow("neuer Ordner mit Schrägstrich") << "/media/s/Sicherung/Briefe"
                                                       << "/media/s/Sicherung/"
                                                       << "<da>/"
                                                       << "<da>/Briefe";
        QTest::newRow("Basis ist die Wurzel") << "/Briefe"
                                              << "/"
                                              << "<da>"
                                              << "<da>/Briefe";
        // After the base only "/" is left, so there is no folder name to carry over and the target
        // cannot be moved.
        QTest::newRow("Quelle war eine Wurzel") << "/media/s/Sicherung/"
                                                << "/media/s/Sicherung"
                                                << "<da>"
                                                << "Der Zielpfad dieser Sicherung kann nicht angepasst werden.";
        QTest::newRow("Ordner fehlt") << "/media/s/Sicherung/Briefe"
                                      << "/media/s/Sicherung"
                                      << "<da>/fehlt"
                                      << "Der eingegebene Pfad ist ungültig !";
        // "." does exist, so this row shows that existence is not enough: the new folder must be
        // absolute.
        QTest::newRow("relativer Ordner") << "/media/s/Sicherung/Briefe"
                                          << "/media/s/Sicherung"
                                          << "."
                                          << "Der eingegebene Pfad ist ungültig !";
    }
    void zielAnpassen()
    {
        QFETCH(QString, ziel);
        QFETCH(QString, basis);
        QFETCH(QString, neu);
        QFETCH(QString, erwartet);
        const QString da = Testrahmen::neuerOrdner();
        neu.replace(QStringLiteral("<da>"), da);
        erwartet.replace(QStringLiteral("<da>"), da);
        const Auftrag alt{QStringLiteral("/home/a/Briefe/"), ziel, basis, true};
        Auftrag ergebnis;
        QString meldung;
        // The leading "::" is needed because the test method of the same name hides the free
        // function.
        const bool gut = ::zielAnpassen(alt, neu, &ergebnis, &meldung);
        // One column serves both outcomes: the new target on success, otherwise the message.
        QCOMPARE(gut ? ergebnis.ziel : meldung, erwartet);
        if (gut) {
            // The base folder is stored just as it was entered, with a closing slash if it had
            // one; only the target is normalised.
            QCOMPARE(ergebnis.zielOrdner, neu);
            QCOMPARE(ergebnis.quelle, alt.quelle);
        }
    }

    void hoveranzeige()
    {
        const Auftragsdateien dateien(KapseloFixture::ordner());
        QString meldung;
        GELINGT(dateien.auftragSchreiben(
            5, {QStringLiteral("/home/a/Fotos/"), QStringLiteral("/media/s/Fotos"), QStringLiteral("/media/s"), true},
            {}, &meldung));
        const Anzeige::Hover sichern = Anzeige::hover(dateien, 5, Richtung::Sichern);
        // Restoring turns the labels round and not the lines: the job's source folder stays first
        // but is then called "Ziel".
        QCOMPARE(sichern.pfade, QStringLiteral("Quelle =  /home/a/Fotos/\nZiel =  /media/s/Fotos"));
        // A whole-folder job has an empty list, so one sentence is shown in place of names.
        QCOMPARE(sichern.liste, QStringList{QStringLiteral("Alle Dateien im Quell-Verzeichnis")});
        QCOMPARE(Anzeige::hover(dateien, 5, Richtung::Wiederherstellen).pfade,
                 QStringLiteral("Ziel =  /home/a/Fotos/\nQuelle =  /media/s/Fotos"));

        // A list without its job file: the names, and no folders.
        dateiSchreiben(dateien.dateiListe(6), "\"a.txt\"\r\n\"b.txt\"\r\n");
        // A missing settings file is no error for the hover text: the folder lines stay empty and
        // the names are still shown.
        const Anzeige::Hover nurListe = Anzeige::hover(dateien, 6, Richtung::Sichern);
        QVERIFY(nurListe.pfade.isEmpty());
        QCOMPARE(nurListe.liste, (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    }
};

TESTKLASSE(AuftragsdateienTest)
#include "test_auftragsdateien.moc"
