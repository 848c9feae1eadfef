/*
 * Checks what the bar's buttons do: which target a click on a button with a given tag leads to,
 * how the built-in and the stored buttons are laid out, which files count as programs, and how a
 * target is carried out. The decision in klickziel() gets its view of the disk passed in, so it
 * runs without real files, and ausfuehren() works against recording hooks. The search for
 * programs, in contrast, reads real files in a scratch folder, some built byte by byte and some
 * copied from the build.
 */
#include "leiste/knoepfe.h"
#include "leiste/zustand.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/suitenumgebung.h"
#include "grundwerte/plattform.h"
#include "testrahmen.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>

using namespace leistor;

using Art = Knopfbelegung::Klickziel::Art;
// The declaration lets the enum be a column of the test table. It stands outside any namespace and
// uses the full name, as the macro requires.
Q_DECLARE_METATYPE(leistor::Knopfbelegung::Klickziel::Art)

namespace {
// What the decision sees on disk; "Kassolo" in the current folder must not count.
Knopfbelegung::Dateisicht sicht()
{
    // The first function answers for folders, the second for programs; their order must match the
    // members of Dateisicht. Paths not named here do not exist for the decision.
    return {[](const QString& p) { return p == "/home/anna" || p == "/home/anna/"; },
            [](const QString& p) { return p == "/opt/zk/Kassolo" || p == "/opt/Mein Programm" || p == "Kassolo"; }};
}

// The head of an ELF file and two lines of its program header table, a loadable segment
// and one of the given type (3: the program interpreter); nothing else.
QByteArray elf(bool breit, bool gross, quint16 typ, quint32 zweiteZeile)
{
    // Sizes fixed by the ELF format: the file header takes 64 bytes in a 64-bit file and 52 in a
    // 32-bit one, and a line of the program header table 56 or 32.
    const int kopf = breit ? 64 : 52;
    const int zeile = breit ? 56 : 32;
    // Bytes not set below stay zero, so the result is fit for telling file kinds apart but not for
    // running.
    QByteArray d(kopf + 2 * zeile, '\0');
    // Writes the lowest laenge bytes of wert at ort in the file's byte order. The value 3 in two
    // bytes becomes 03 00, or 00 03 when gross is true.
    auto setzen = [&](int ort, quint64 wert, int laenge) {
        for (int i = 0; i < laenge; ++i)
            d[ort + (gross ? laenge - 1 - i : i)] = char((wert >> (8 * i)) & 0xff);
    };
    // The literal is split because E is a hex digit too: written together, "\x7fE" would be read
    // as one longer escape.
    d.replace(0, 4,
              "\x7f"
              "ELF");
    // These three bytes tell a reader how to take the rest: 64 or 32 bit, big or little endian,
    // and format version 1. The fields after them have to be written to match.
    d[4] = char(breit ? 2 : 1);
    d[5] = char(gross ? 2 : 1);
    d[6] = 1;
    setzen(16, typ, 2);
    // The table follows directly on the header, so its offset equals the header size. The field is
    // 8 bytes wide at 32 in the 64-bit form and 4 bytes wide at 28 in the other.
    setzen(breit ? 32 : 28, kopf, breit ? 8 : 4);
    // Size of one table line, then the number of lines, which is 2. A reader needs both to reach
    // the second line.
    setzen(breit ? 54 : 42, zeile, 2);
    setzen(breit ? 56 : 44, 2, 2);
    setzen(kopf, 1, 4);
    // A line begins with its type in both forms. In the 64-bit file the second one stands at 64 +
    // 56 = 120.
    setzen(kopf + zeile, zweiteZeile, 4);
    return d;
}

// setPermissions() replaces the whole set of rights, so ja = false takes the execute right away
// even if the file had it before.
void ausfuehrbar(const QString& pfad, bool ja = true)
{
    GELINGT(QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner |
                                            (ja ? QFile::ExeOwner : QFile::Permissions())));
}
} // namespace

class KnoepfeTest : public QObject
{
    Q_OBJECT
private slots:
    // The button number decides how a tag is read: in these rows button 2 takes it as a folder,
    // button 3 as a web address, the ones from 4 to 16 as a program, and 17 ends the bar. What
    // does not fit gives Nichts and an empty target.
    void klickziel_data()
    {
        QTest::addColumn<int>("knopf");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<Art>("art");
        QTest::addColumn<QString>("ziel");
        // The words leer and FREI mark an unused button; they are no paths, and the case of leer
        // does not matter.
        QTest::newRow("leer") << 4 << "leer" << Art::Nichts << "";
        QTest::newRow("LEER") << 5 << "LEER" << Art::Nichts << "";
        QTest::newRow("FREI Explorer") << 2 << "FREI" << Art::Nichts << "";
        QTest::newRow("FREI Internet") << 3 << "FREI" << Art::Nichts << "";
        QTest::newRow("FREI Programm") << 4 << "FREI" << Art::Nichts << "";
        QTest::newRow("ohne Tag") << 9 << "" << Art::Nichts << "";
        QTest::newRow("Ordner") << 2 << "/home/anna/" << Art::Ordner << "/home/anna/";
        QTest::newRow("Ordner fehlt") << 2 << "/home/bert" << Art::Nichts << "";
        QTest::newRow("Ordner relativ") << 2 << "home/anna" << Art::Nichts << "";
        QTest::newRow("Datei statt Ordner") << 2 << "/opt/zk/Kassolo" << Art::Nichts << "";
        QTest::newRow("www") << 3 << "www.x.de" << Art::Adresse << "https://www.x.de";
        QTest::newRow("http") << 3 << "http://www.x.de/a?b=1" << Art::Adresse << "http://www.x.de/a?b=1";
        // Blanks around the address are cut off, but its capitals are kept.
        QTest::newRow("HTTPS") << 3 << " HTTPS://X.DE " << Art::Adresse << "HTTPS://X.DE";
        QTest::newRow("mit Port") << 3 << "www.x.de:8080/a" << Art::Adresse << "https://www.x.de:8080/a";
        // The part before the colon looks like a scheme, yet with a port number after it it has to
        // be taken as a host. The javascript and mailto rows have a similar shape and must lead
        // nowhere.
        QTest::newRow("localhost") << 3 << "localhost:8080" << Art::Adresse << "https://localhost:8080";
        QTest::newRow("javascript") << 3 << "javascript:alert(1)" << Art::Nichts << "";
        QTest::newRow("Datei-Adresse") << 3 << "file:///etc/passwd" << Art::Nichts << "";
        QTest::newRow("mailto") << 3 << "mailto:anna@x.de" << Art::Nichts << "";
        // With a single slash the text after the scheme is a path, so the address names no host.
        QTest::newRow("ohne Rechner") << 3 << "http:/x" << Art::Nichts << "";
        QTest::newRow("Programm") << 4 << "/opt/zk/Kassolo" << Art::Programm << "/opt/zk/Kassolo";
        QTest::newRow("Programm mit Leerzeichen")
            << 16 << "/opt/Mein Programm" << Art::Programm << "/opt/Mein Programm";
        QTest::newRow("Programm fehlt") << 7 << "/opt/zk/Geloescht" << Art::Nichts << "";
        // The view passed in does report this name as a program, so the refusal comes from the
        // path being relative.
        QTest::newRow("Programm relativ") << 4 << "Kassolo" << Art::Nichts << "";
        QTest::newRow("Windows-Pfad") << 4 << "C:\\Programme\\Kassolo80\\Kassolo.exe" << Art::Nichts << "";
        QTest::newRow("Ordner als Programm") << 5 << "/home/anna" << Art::Nichts << "";
        QTest::newRow("Ende") << 17 << "beenden" << Art::Beenden << "";
        QTest::newRow("Menü") << 1 << "" << Art::Nichts << "";
        // The path is a good one; the number lies beyond the last button, 17.
        QTest::newRow("kein Knopf") << 18 << "/opt/zk/Kassolo" << Art::Nichts << "";
    }

    void klickziel()
    {
        QFETCH(int, knopf);
        QFETCH(QString, tag);
        QFETCH(Art, art);
        QFETCH(QString, ziel);
        const Knopfbelegung::Klickziel z = Knopfbelegung::klickziel(knopf, tag, sicht());
        QCOMPARE(z.art, art);
        QCOMPARE(z.ziel, ziel);
    }

    void eingebauteProgrammknoepfe()
    {
        // The large bar starts the suite's programs beside it; the small bar's are free.
        const auto gross = Knopfbelegung::eingebaut(Groesse::Gross, "/opt/zk/", "/home/anna/", "www.x.de");
        const auto klein = Knopfbelegung::eingebaut(Groesse::Klein, "/opt/zk/", "/home/anna/", "www.x.de");
        // The large bar's tag has to come out as /opt/zk/Kassolo, the program folder plus the
        // name, because sicht() knows it as a program under that path.
        QCOMPARE(Knopfbelegung::klickziel(4, gross[4].tag, sicht()).art, Art::Programm);
        QCOMPARE(Knopfbelegung::klickziel(4, klein[4].tag, sicht()).art, Art::Nichts);
        QCOMPARE(gross[4].tipp, QString("Kassolo"));
        QVERIFY(klein[4].tipp.isEmpty());
        for (const auto& k : {gross, klein}) {
            QCOMPARE(Knopfbelegung::klickziel(2, k[2].tag, sicht()).ziel, QString("/home/anna/"));
            QCOMPARE(Knopfbelegung::klickziel(3, k[3].tag, sicht()).ziel, QString("https://www.x.de"));
            QCOMPARE(Knopfbelegung::klickziel(17, k[17].tag, sicht()).art, Art::Beenden);
        }
    }

    // The run's buttons are one set for both bar sizes once written, based on the chosen
    // size's built-in buttons; the next start reads them back.
    void leistenknoepfe()
    {
        Leistenzustand z;
        z.gDatenPfad = Testrahmen::neuerOrdner() + "/";
        z.gProgPfad = "/opt/zk/";
        // The choice of the small bar matters below: its button 4 is free, so after the first
        // write the large bar loses its Kassolo button as well.
        z.gKlein = true;
        Leistenknoepfe k(z);
        k.lesen();
        // Nothing has been written yet, so the large bar still shows its own built-in button here.
        QCOMPARE(k.knoepfe(Groesse::Gross)[4].tipp, QString("Kassolo"));
        QSignalSpy geaendert(&k, &Leistenknoepfe::geaendert);
        GELINGT(k.setzen(7, {"/opt/werkzeug", "WERKZEUG"}));
        // One change gives one signal, which carries the number of the changed button so that a
        // listener can tell which one it is.
        QCOMPARE(geaendert.size(), 1);
        QCOMPARE(geaendert.first().first().toInt(), 7);
        // A second object on the same state has to get the buttons from what setzen() stored, not
        // from the memory of the first.
        Leistenknoepfe neu(z);
        neu.lesen();
        for (const Leistenknoepfe* l : {&k, &neu})
            for (Groesse g : {Groesse::Gross, Groesse::Klein}) {
                QCOMPARE(l->knoepfe(g)[7].tipp, QString("WERKZEUG"));
                QVERIFY(l->knoepfe(g)[4].tipp.isEmpty());
            }
    }

    // A program button starts programs: executables and scripts, not the shared libraries,
    // documents or anything else that happens to be executable beside them.
    void nurProgramme()
    {
        const QString ordner = Testrahmen::neuerOrdner() + "/";
        // Two real files from the build join the handmade ones, so the test also covers complete
        // files: the first has to be listed, the shared library not.
        GELINGT(QFile::copy(SuitenUmgebung::ausDemBuild(QString(), "Leistor"), ordner + "Leistor"));
        GELINGT(QFile::copy(SuitenUmgebung::ausDemBuild(QString(), "libzkton.so"), ordner + "libzkton.so"));
        // ELF type 3 is shared by position-independent programs and libraries, so the type alone
        // does not decide. The interpreter line does: elf(..., 3, 3) counts as a program and
        // elf(..., 3, 1) does not.
        const struct {
            const char* name;
            QByteArray inhalt;
        } dateien[] = {
            {"fest", elf(true, false, 2, 1)},          // a fixed-address executable
            {"pie-32-be", elf(false, true, 3, 3)},     // position-independent, with an interpreter
            {"bibliothek", elf(true, false, 3, 1)},    // position-independent, without one
            {"kern", elf(true, false, 4, 3)},          // a core dump
            {"kurz", elf(true, false, 3, 3).left(40)}, // cut off in its head
            {"skript", "#!/bin/sh\necho\n"},           {"brief.txt", "Sehr geehrte Damen und Herren"},
        };
        // The execute right is given to these files without exception, so their content has to
        // make the difference; even brief.txt has it.
        for (const auto& d : dateien) {
            dateiSchreiben(ordner + d.name, d.inhalt);
            ausfuehrbar(ordner + d.name);
        }
        // The reverse case: the content is that of a script, but the execute right is missing.
        dateiSchreiben(ordner + "skript ohne Recht", "#!/bin/sh\n");
        ausfuehrbar(ordner + "skript ohne Recht", false);
        GELINGT(QDir().mkpath(ordner + "Ordner"));
        // The names come sorted without regard to case: sorted by character code, Leistor would
        // stand before fest.
        QCOMPARE(Knopfbelegung::programme(ordner), (QStringList{"fest", "Leistor", "pie-32-be", "skript"}));
        QVERIFY(!Knopfbelegung::istProgramm(ordner + "fehlt"));
    }

    void ausfuehren()
    {
        QStringList gestartet, geoeffnet;
        bool startGelingt = true;
        Plattform::setzeAusfuehrenHook([&](const QString& p, const QString& o) {
            gestartet << p + " in " + o;
            return startGelingt;
        });
        Plattform::setzeOeffnenHook([&](const QString& a) {
            geoeffnet << a;
            return false; // the desktop's own trouble; the bar says nothing
        });
        // The hooks are static and hold references to the local variables above. The guard is
        // declared after those, so it runs before they are destroyed, also when a check fails.
        const auto zurueck = qScopeGuard([] {
            Plattform::setzeAusfuehrenHook(nullptr);
            Plattform::setzeOeffnenHook(nullptr);
        });
        QString meldung;
        // The opening hook returns false, yet success is expected and meldung stays empty: for
        // folders and addresses a failed opening is not reported by the bar.
        QVERIFY(Knopfbelegung::ausfuehren({Art::Ordner, "/home/anna/"}, "/daten/", &meldung));
        QVERIFY(Knopfbelegung::ausfuehren({Art::Adresse, "https://www.x.de"}, "/daten/", &meldung));
        QVERIFY(Knopfbelegung::ausfuehren({Art::Programm, "/opt/zk/Kassolo"}, "/daten/", &meldung));
        QVERIFY(meldung.isEmpty());
        startGelingt = false;
        // With a program a failed start does count: the result is false and the text points the
        // user to the path setting.
        QVERIFY(!Knopfbelegung::ausfuehren({Art::Programm, "/opt/zk/Kassolo"}, "/daten/", &meldung));
        QCOMPARE(meldung, QStringLiteral("Pfad zum Programm nicht gefunden, \nprüfen Sie die Pfadangabe im "
                                         "Konfigurations-Menü!"));
        QCOMPARE(geoeffnet, QStringList({"/home/anna/", "https://www.x.de"}));
        // The list has two entries because the failed start was attempted as well. The folder
        // recorded with it is the one given to ausfuehren(), not the program's own.
        QCOMPARE(gestartet, QStringList(2, "/opt/zk/Kassolo in /daten/"));
    }
};

TESTKLASSE(KnoepfeTest)
#include "test_knoepfe.moc"
