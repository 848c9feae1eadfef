/*
 * Exercises the start-up services in Programm: choosing and creating the data folder, writing and
 * deleting a setting, listing files and preselecting one, copying a template, German Qt texts and
 * the registered identity. The data folder cases come from a table whose paths hold placeholders;
 * the test makes fresh folders, fills them in, places the setting file if the row has one, and
 * compares what datenordnerEinrichten() reports and leaves on disk. File tests work in new folders
 * from Testrahmen, so they share nothing on disk. The identity test instead changes registration
 * state that the static Programm functions read back.
 */
#include "gemeinsam/dateien.h"
#include "grundwerte/plattform.h"
#include "anwendung/programm.h"
#include "dateien/satzdatei.h"
#include "testrahmen.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <cerrno>

using Programm::DatenordnerRegeln;

namespace {
// The suite's two ways of keeping data: the account book's own folder (a setting that
// names no folder is dropped silently, portable data stay beside the program) and the
// consumption recorder's folder inside it (a bad setting stays and the user is told).
DatenordnerRegeln buchRegeln()
{
    // Filled by position: the folder below home, the folder beside a portable program, the folder
    // below a base folder from the setting, the setting's file name, whether the setting also
    // counts for a portable program, and what happens to a bad one. Swapping two of the strings
    // would still compile.
    return {QStringLiteral("ZK-Kassolo/"),
            QStringLiteral("Daten/"),
            QStringLiteral("ZK-Kassolo/"),
            QStringLiteral("PfadDatenbank.txt"),
            false,
            DatenordnerRegeln::BeiFehler::Loeschen};
}
DatenordnerRegeln verbrauchRegeln()
{
    // The first and third strings differ here: below home the recorder sits inside the book's
    // folder, below a chosen base folder it stands directly.
    return {QStringLiteral("ZK-Kassolo/Vorazidurazurezezud/"),
            QStringLiteral("Vorazidurazurezezud/"),
            QStringLiteral("Vorazidurazurezezud/"),
            QStringLiteral("Pfad_von_KSL.txt"),
            true,
            DatenordnerRegeln::BeiFehler::Hinweisen};
}

// "{H}", "{P}" and "{B}" stand for home, the program folder and an existing base folder.
QString einsetzen(QString text, const QString& h, const QString& p, const QString& b)
{
    // Works on its own copy of the text. {H} and {P} are filled with a trailing slash and {B}
    // without one, so the table writes "{H}ZK-Kassolo/" but "{B}/ZK-Kassolo/". Text without a
    // placeholder, such as "Daten", comes back unchanged.
    return text.replace(QStringLiteral("{H}"), h).replace(QStringLiteral("{P}"), p).replace(QStringLiteral("{B}"), b);
}
} // namespace

// QTest runs each private slot as a test, and a slot ending in _data fills the table for the slot
// of the same name without that ending.
class ProgrammTest : public QObject
{
    Q_OBJECT
private slots:
    void datenordner_data()
    {
        // QTest matches values to columns by position, so a column added or moved here needs the
        // same change in zeile() below and a QFETCH of the same type in datenordner().
        QTest::addColumn<bool>("verbrauch");
        QTest::addColumn<bool>("portabel");
        QTest::addColumn<QString>("einstellung"); // the setting's text; "-": no setting
        QTest::addColumn<QString>("erwartet");    // the data folder in force
        QTest::addColumn<QString>("basis");       // the base folder in force
        QTest::addColumn<bool>("hinweis");
        QTest::addColumn<bool>("bleibt"); // the setting is still there afterwards

        const QString buch = QStringLiteral("{H}ZK-Kassolo/");
        const QString verbrauch = QStringLiteral("{H}ZK-Kassolo/Vorazidurazurezezud/");
        auto zeile = [](const char* name, bool v, bool portabel, const QString& einstellung, const QString& erwartet,
                        const QString& basis, bool hinweis, bool bleibt) {
            QTest::newRow(name) << v << portabel << einstellung << erwartet << basis << hinweis << bleibt;
        };
        zeile("Buch installiert", false, false, "-", buch, "", false, false);
        zeile("Buch portabel", false, true, "-", "{P}Daten/", "", false, false);
        // The setting names the base without a slash at its end; the base folder in force is
        // expected with one.
        zeile("Buch verschoben", false, false, "{B}", "{B}/ZK-Kassolo/", "{B}/", false, true);
        // With the fifth rule false, a portable program neither follows the setting nor deletes
        // it, although it names a usable folder.
        zeile("Buch portabel bleibt", false, true, "{B}", "{P}Daten/", "", false, true);
        zeile("Buch fehlender Ordner", false, false, "{B}/weg", buch, "", false, false);
        // An empty setting file is not the same as none ("-"): it counts as a bad setting and is
        // removed.
        zeile("Buch leer", false, false, "", buch, "", false, false);
        zeile("Buch relativ", false, false, "Daten", buch, "", false, false);
        zeile("Buch Datei statt Ordner", false, false, "/proc/version", buch, "", false, false);
        // The base folder exists, but a file occupies the place of the data folder inside it. The
        // setting stays even under Loeschen, because the folder it names is there.
        zeile("Buch Unterordner belegt", false, false, "{B}/belegt", buch, "", false, true);
        zeile("Verbrauch installiert", true, false, "-", verbrauch, "", false, false);
        zeile("Verbrauch portabel", true, true, "-", "{P}Vorazidurazurezezud/", "", false, false);
        zeile("Verbrauch verschoben", true, false, "{B}", "{B}/Vorazidurazurezezud/", "{B}/", false, true);
        // Blanks around the path are ignored, and with the fifth rule true the setting wins over
        // the folder beside the program.
        zeile("Verbrauch portabel verschoben", true, true, " {B} ", "{B}/Vorazidurazurezezud/", "{B}/", false, true);
        // The bad settings from the book's rows again, now under Hinweisen: the same fallback to
        // the standard folder, but with a notice and the setting kept.
        zeile("Verbrauch fehlender Ordner", true, false, "{B}/weg", verbrauch, "", true, true);
        zeile("Verbrauch leer", true, false, "", verbrauch, "", true, true);
        zeile("Verbrauch relativ", true, false, "Daten", verbrauch, "", true, true);
        zeile("Verbrauch Datei statt Ordner", true, false, "/proc/version", verbrauch, "", true, true);
        zeile("Verbrauch Unterordner belegt", true, false, "{B}/belegt", verbrauch, "", true, true);
    }
    void datenordner()
    {
        QFETCH(bool, verbrauch);
        QFETCH(bool, portabel);
        QFETCH(QString, einstellung);
        QFETCH(QString, erwartet);
        QFETCH(QString, basis);
        QFETCH(bool, hinweis);
        QFETCH(bool, bleibt);
        const QString home = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString prog = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString b = Testrahmen::neuerOrdner();
        // A file where the data folder below the base folder would have to be made.
        dateiSchreiben(b + QStringLiteral("/belegt/ZK-Kassolo"), "x");
        dateiSchreiben(b + QStringLiteral("/belegt/Vorazidurazurezezud"), "x");
        const DatenordnerRegeln r = verbrauch ? verbrauchRegeln() : buchRegeln();
        // The setting file lies in the standard folder, so that path has to be known before the
        // call under test, and the file has to be in place by then.
        const QString standard = Programm::standardOrdner(r, prog, home, portabel);
        const QString datei = standard + r.einstellung;
        // Rows with "-" skip this, so the standard folder does not exist yet and
        // datenordnerEinrichten() has to make it itself; the isDir() check below depends on that.
        if (einstellung != QLatin1String("-")) {
            GELINGT(QDir().mkpath(standard));
            GELINGT(SatzDatei::schreiben(datei, {{einsetzen(einstellung, home, prog, b)}}));
        }

        const Programm::Datenordner d = Programm::datenordnerEinrichten(r, prog, home, portabel);
        QCOMPARE(d.standardPfad, standard);
        QCOMPARE(d.datenPfad, einsetzen(erwartet, home, prog, b));
        QCOMPARE(d.basisPfad, einsetzen(basis, home, prog, b));
        QVERIFY(QFileInfo(d.datenPfad).isDir());
        QCOMPARE(!d.hinweis.isEmpty(), hinweis);
        if (hinweis)
            QVERIFY(d.hinweis.contains(standard)); // the user is told which folder is used
        // For "-" rows this shows that no setting file was created; for the others, whether the
        // setting was kept or deleted.
        QCOMPARE(QFileInfo::exists(datei), bleibt);
    }

    // Home and the program folder are never made; the folders below them are.
    void ohneHomeKeinOrdner()
    {
        // The parent exists but "weg" does not. The path is still worked out and returned, only
        // nothing is created on the way to it.
        const QString home = Testrahmen::neuerOrdner() + QStringLiteral("/weg/");
        const Programm::Datenordner d =
            Programm::datenordnerEinrichten(verbrauchRegeln(), QStringLiteral("/"), home, false);
        QCOMPARE(d.datenPfad, home + QStringLiteral("ZK-Kassolo/Vorazidurazurezezud/"));
        QVERIFY(!QFileInfo::exists(home));
    }

    void einstellungSchreibenUndLoeschen()
    {
        const QString datei = Testrahmen::neuerOrdner() + QStringLiteral("/Pfad.txt");
        QCOMPARE(Programm::einstellungLoeschen(datei), Programm::Loeschung::KeineEinstellung);
        dateiSchreiben(datei, "alt");
        // Writing has to succeed over an old setting that is itself read-only, and replace its
        // content entirely.
        GELINGT(QFile::setPermissions(datei, QFileDevice::ReadOwner));
        QVERIFY(Programm::einstellungSchreiben(datei, QStringLiteral("/daten/")));
        // The stored form is exact to the byte: the path in quotes, ended by CR and LF.
        QCOMPARE(dateiInhalt(datei), QByteArray("\"/daten/\"\r\n"));
        QCOMPARE(Programm::einstellungLoeschen(datei), Programm::Loeschung::Geloescht);
        QVERIFY(!QFileInfo::exists(datei));
    }

    void dateienUndVorauswahl()
    {
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // Covers an ending in capitals, another ending, and a name that has ".zkv" only in its
        // middle; the folder made below has the right ending but is no file.
        for (const char* n : {"b.ZKV", "a.zkv", "Riduruzid.zkv", "Riduruzid_WechselGas.dat", "c.zkv.alt"})
            dateiSchreiben(ordner + QLatin1String(n), "x");
        GELINGT(QDir().mkdir(ordner + QStringLiteral("ordner.zkv")));
        // The order ignores case: by character code "Riduruzid.zkv" would come before "a.zkv".
        QCOMPARE(Programm::dateien(ordner, QStringLiteral("*.zkv")), (QStringList{"a.zkv", "b.ZKV", "Riduruzid.zkv"}));
        // An empty folder name has to give an empty list, whereas a QDir built on an empty path
        // stands for the current directory.
        QVERIFY(Programm::dateien(QString(), QStringLiteral("*.zkv")).isEmpty());
    }

    void vorauswahl_data()
    {
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QStringList>("bevorzugt");
        QTest::addColumn<bool>("letzte");
        QTest::addColumn<int>("index");
        const QStringList buecher = {"2023 Kassolo.zkh", "2024 Kassolo.zkh", "Familie.zkh"};
        // An empty list gives -1, since there is no first or last entry to fall back on.
        QTest::newRow("leer") << QStringList() << QStringList{"a"} << false << -1;
        // The whole name has to match: "Riduruzid 2024.zkv" at index 1 is passed over for index 2.
        QTest::newRow("bevorzugt hinter anderen") << QStringList{"2023.zkv", "Riduruzid 2024.zkv", "Riduruzid.zkv"}
                                                  << QStringList{"Riduruzid.zkv"} << false << 2;
        // Case counts here: "riduruzid.zkv" is no match, so the fallback to the first entry gives
        // 0, not 1.
        QTest::newRow("nur in anderer Schreibung")
            << QStringList{"Alt.zkv", "riduruzid.zkv"} << QStringList{"Riduruzid.zkv"} << false << 0;
        // The order of the wishes decides, not that of the list: 2025 is absent, 2024 is found at
        // index 1, and 2023 at index 0 is not reached. The fallback would have given 2.
        QTest::newRow("erster Wunsch vor dem zweiten")
            << buecher << QStringList{"2025 Kassolo.zkh", "2024 Kassolo.zkh", "2023 Kassolo.zkh"} << true << 1;
        QTest::newRow("sonst die letzte") << buecher << QStringList{"2026 Kassolo.zkh"} << true << 2;
    }
    void vorauswahl()
    {
        QFETCH(QStringList, liste);
        QFETCH(QStringList, bevorzugt);
        QFETCH(bool, letzte);
        QFETCH(int, index);
        QCOMPARE(Programm::vorauswahl(liste, bevorzugt, letzte ? Programm::Sonst::Letzte : Programm::Sonst::Erste),
                 index);
    }

    // A new file from the template: never over an existing file or folder, nothing left
    // behind by a failure, writable even from a read-only template.
    void ausVorlage()
    {
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString vorlage = ordner + QStringLiteral("vorlage.zkx");
        QString grund;
        // The result is an errno value, 0 for success; the optional last argument receives a
        // reason, which has to name the missing template.
        QCOMPARE(Programm::ausVorlage(vorlage, ordner + QStringLiteral("neu.zkv"), Dateikopie::Rechte::Neu, &grund),
                 ENOENT);
        QVERIFY(grund.contains(vorlage));
        QVERIFY(dateienIn(ordner).isEmpty());
        // Hidden files are counted too, so a leftover temporary file with a leading dot would be
        // noticed.
        QCOMPARE(QDir(ordner).entryList(QDir::Hidden | QDir::Files).size(), 0);

        dateiSchreiben(vorlage, "leer");
        GELINGT(QFile::setPermissions(vorlage, QFileDevice::ReadOwner));
        QCOMPARE(Programm::ausVorlage(vorlage, ordner + QStringLiteral("neu.zkv"), Dateikopie::Rechte::Neu), 0);
        QCOMPARE(dateiInhalt(ordner + QStringLiteral("neu.zkv")), QByteArray("leer"));
        // Rechte::Neu gives the copy the rights of a new file; taking over those of the template
        // would leave the user a file that cannot be saved.
        QVERIFY(QFileInfo(ordner + QStringLiteral("neu.zkv")).isWritable());

        dateiSchreiben(ordner + QStringLiteral("meins.zkv"), "meine Daten");
        QCOMPARE(Programm::ausVorlage(vorlage, ordner + QStringLiteral("meins.zkv"), Dateikopie::Rechte::Neu, &grund),
                 EEXIST);
        QCOMPARE(dateiInhalt(ordner + QStringLiteral("meins.zkv")), QByteArray("meine Daten"));
        GELINGT(QDir().mkdir(ordner + QStringLiteral("ordner.zkv")));
        // A folder in the way is reported as EISDIR, apart from the EEXIST for a file.
        QCOMPARE(Programm::ausVorlage(vorlage, ordner + QStringLiteral("ordner.zkv"), Dateikopie::Rechte::Neu), EISDIR);
    }

    // Qt's own texts reach the user in German: the standard buttons and the print dialog
    // (the file dialog is seen with the suite's own file dialogs).
    void qtTexteDeutsch()
    {
        // Comes first so that the button box and the print dialog are built with the translation
        // already in place.
        QVERIFY2(Programm::qtTexteDeutsch(), "Qt's German translation is missing (package qt6-translations-l10n)");
        const QDialogButtonBox knoepfe(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                                       QDialogButtonBox::No | QDialogButtonBox::Close);
        QStringList texte;
        for (const QAbstractButton* k : knoepfe.buttons())
            texte << k->text();
        // The order of the buttons depends on the platform's layout, so the texts are compared
        // sorted; "&" sorts before the letters.
        texte.sort();
        QCOMPARE(texte, (QStringList{"&Ja", "&Nein", "Abbrechen", "OK", "Schließen"}));
        QPrinter drucker;
        QPrintDialog druck(&drucker);
        QStringList sichtbar{druck.windowTitle()};
        for (const QLabel* l : druck.findChildren<QLabel*>())
            sichtbar << l->text();
        for (const QAbstractButton* k : druck.findChildren<QAbstractButton*>())
            sichtbar << k->text();
        for (const QGroupBox* g : druck.findChildren<QGroupBox*>())
            sichtbar << g->title();
        // Each entry has to equal a complete text, including the "&" that marks its shortcut key.
        for (const char* deutsch : {"Drucker", "Ausgabe&datei:", "&Drucken", "Abbrechen"})
            QVERIFY2(sichtbar.contains(QString::fromUtf8(deutsch)), deutsch);
        // A partly translated dialog could pass the loop above; this one catches English texts
        // that remain beside the German ones.
        for (const char* englisch : {"Printer", "&Output file:", "&Print", "Cancel"})
            QVERIFY2(!sichtbar.contains(QLatin1String(englisch)), englisch);
    }

    void identitaet()
    {
        // Without a third value the settings file is named after the title, and without a function
        // in the fourth the export folder is home.
        Programm::anmelden({QStringLiteral("Probe"), QStringLiteral("1.2.3"), QString(), {}});
        QCOMPARE(Programm::titel(), QStringLiteral("Probe"));
        QCOMPARE(Programm::version(), QStringLiteral("1.2.3"));
        QVERIFY(Programm::einstellungen()->fileName().endsWith(QStringLiteral("/Probe.ini")));
        QCOMPARE(Programm::exportOrdner(), Plattform::homeOrdner()); // none named: home
        // The third value now names the settings file although the title is the same, and the
        // export folder comes from the function.
        Programm::anmelden(
            {QStringLiteral("Probe"), QString(), QStringLiteral("Anders"), [] { return QStringLiteral("/daten/"); }});
        QVERIFY(Programm::einstellungen()->fileName().endsWith(QStringLiteral("/Anders.ini")));
        QCOMPARE(Programm::exportOrdner(), QStringLiteral("/daten/"));
        // An empty registration replaces the previous one, and the title falls back to the
        // application's name.
        Programm::anmelden({});
        QCOMPARE(Programm::titel(), QCoreApplication::applicationName());
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc file is included after it; without that
// the meta-object through which QTest finds the slots would be missing.
TESTKLASSE(ProgrammTest)
#include "test_programm.moc"
