#include "absturz.h"
#include "auftrag/anzeige.h"
#include "auftrag/aufraeumung.h"
#include "auftrag/kopierlauf.h"
#include "auftrag/unterbrechung.h"
#include "gemeinsam/fatregeln.h"
#include "gemeinsam/stufenstand.h"
#include "kapselofixture.h"
#include "grundwerte/plattform.h"

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <utime.h>

using namespace kapselo;

namespace {
// A source folder ".../Daten/Briefe/" with four letters and a subfolder, and a job that
// backs it up into ".../Sicherung" (its copy lands in ".../Sicherung/Briefe").
struct Fall {
    QString d = KapseloFixture::ordner();
    QString quelle = d + QStringLiteral("Daten/Briefe/");
    QString ziel = d + QStringLiteral("Sicherung/Briefe/");
    Fall()
    {
        for (const char* n : {"a.txt", "b.txt", "c.txt", "d.txt"})
            dateiSchreiben(quelle + QLatin1String(n), QByteArray("Brief ") + n);
        dateiSchreiben(quelle + QStringLiteral("2024/e.txt"), "Brief e");
        GELINGT(QDir().mkdir(d + QStringLiteral("Sicherung")));
    }
    Auftrag auftrag(bool komplett) const
    {
        return {quelle, d + QStringLiteral("Sicherung/Briefe"), d + QStringLiteral("Sicherung"), komplett};
    }
};

const QStringList kVier{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt"),
                        QStringLiteral("d.txt")};

// The settings folder "<case>Kapselo/" with the case's job 5 of the four letters.
QString einstellungenMitAuftrag(const Fall& f)
{
    const QString einstellungen = f.d + QStringLiteral("Kapselo/");
    GELINGT(QDir().mkpath(einstellungen));
    QString meldung;
    GELINGT(Auftragsdateien(einstellungen).auftragSchreiben(5, f.auftrag(false), kVier, &meldung));
    return einstellungen;
}

// While it lives, no file this process writes may grow past grenze bytes: a write beyond
// it fails (EFBIG) as on a file system that takes no larger file, for root too. The signal
// the system sends with it is ignored meanwhile.
class Groessengrenze
{
public:
    explicit Groessengrenze(rlim_t grenze)
    {
        GELINGT(::getrlimit(RLIMIT_FSIZE, &m_vorher) == 0);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = m_vorher;
        neu.rlim_cur = grenze;
        GELINGT(::setrlimit(RLIMIT_FSIZE, &neu) == 0);
    }
    ~Groessengrenze()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_vorher);
        std::signal(SIGXFSZ, m_signal);
    }
    Groessengrenze(const Groessengrenze&) = delete;
    Groessengrenze& operator=(const Groessengrenze&) = delete;

private:
    rlimit m_vorher{};
    void (*m_signal)(int) = SIG_DFL;
};

// Every file below a folder gets one old date, so that a file put in its place shows.
void altDatieren(const QString& ordner)
{
    const struct utimbuf zeit {
        981173106, 981173106 // 3 February 2001
    };
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        GELINGT(::utime(QFile::encodeName(it.next()).constData(), &zeit) == 0);
}

// Job 5 of the settings folder given second, run the way given third ("sichern" or
// "zurueck") and killed after the durable step given first.
int laufHelfer(const QStringList& a)
{
    Absturz::nachSchrittToeten(a.at(0).toInt());
    const Auftragsdateien dateien(a.at(1));
    Auftrag auftrag;
    QStringList namen, abgelehnt;
    QString meldung;
    if (!dateien.sicherungLesen(5, &auftrag, &meldung))
        return 2;
    dateien.dateienLesen(5, &namen, &abgelehnt, &meldung);
    auftragAusfuehren(a.at(2) == QLatin1String("zurueck") ? Richtung::Wiederherstellen : Richtung::Sichern, dateien, 5,
                      auftrag, namen);
    return 0;
}
Testrahmen::HelferAnmeldung laufAnmeldung("kapselolauf", laufHelfer);
} // namespace

class KopierlaufTest : public QObject
{
    Q_OBJECT
private slots:
    void ganzerOrdnerHinUndZurueck()
    {
        const Fall f;
        Kopierergebnis e = auftragAusfuehren(Richtung::Sichern, f.auftrag(true), {});
        QVERIFY(e.fehlerfrei());
        QCOMPARE(dateiInhalt(f.ziel + QStringLiteral("2024/e.txt")), QByteArray("Brief e"));
        QCOMPARE(dateiInhalt(f.ziel + QStringLiteral("a.txt")), QByteArray("Brief a.txt"));
        Meldung m = Anzeige::abschluss(e, Richtung::Sichern);
        QCOMPARE(m.text, QStringLiteral("Sicherungscopy  wurde unter   %1   erstellt.").arg(f.ziel));
        QVERIFY(m.titel.startsWith(QStringLiteral("Sicherungs-Copy  ")) && m.titel.endsWith(QStringLiteral(".txt")));
        QVERIFY(!m.fehler);

        // The backup goes back into the parent of the source, not into the source itself.
        dateiSchreiben(f.quelle + QStringLiteral("a.txt"), "verdorben");
        QFile::remove(f.quelle + QStringLiteral("2024/e.txt"));
        e = auftragAusfuehren(Richtung::Wiederherstellen, f.auftrag(true), {});
        QVERIFY(e.fehlerfrei());
        QCOMPARE(dateiInhalt(f.quelle + QStringLiteral("a.txt")), QByteArray("Brief a.txt"));
        QCOMPARE(dateiInhalt(f.quelle + QStringLiteral("2024/e.txt")), QByteArray("Brief e"));
        QVERIFY(!QFileInfo::exists(f.quelle + QStringLiteral("Briefe")));
        m = Anzeige::abschluss(e, Richtung::Wiederherstellen);
        QCOMPARE(m.text, QStringLiteral("Sicherungscopy  wurde unter   %1   wiederhergestellt.").arg(f.quelle));
        QVERIFY(m.titel.startsWith(QStringLiteral("Sicherungs-Copy  wiederherstellen")));
    }

    void gelisteteDateienMitFortschritt()
    {
        const Fall f;
        dateiSchreiben(f.ziel + QStringLiteral("c.txt"), "alte Kopie");
        QList<QPair<qint64, qint64>> schritte;
        Kopierrueckmeldung r;
        r.fortschritt = [&](qint64 erledigt, qint64 gesamt) { schritte.append({erledigt, gesamt}); };
        Kopierergebnis e = auftragAusfuehren(Richtung::Sichern, f.auftrag(false), kVier, r);
        QVERIFY(e.fehlerfrei());
        QCOMPARE(schritte, (QList<QPair<qint64, qint64>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
        QCOMPARE(dateiInhalt(f.ziel + QStringLiteral("c.txt")), QByteArray("Brief c.txt"));
        QVERIFY(!QFileInfo::exists(f.ziel + QStringLiteral("2024"))); // listed files only

        dateiSchreiben(f.quelle + QStringLiteral("d.txt"), "überschrieben");
        e = auftragAusfuehren(Richtung::Wiederherstellen, f.auftrag(false), {QStringLiteral("d.txt")});
        QVERIFY(e.fehlerfrei());
        QCOMPARE(dateiInhalt(f.quelle + QStringLiteral("d.txt")), QByteArray("Brief d.txt"));
    }

    // A backup onto a stick: a listed file and a file of the tree whose names the stick
    // refuses, a link it cannot make and a name it cannot tell from another are left out
    // and named with their reasons; everything else arrives, over the older backup.
    void stickNimmtNichtAlles_data()
    {
        QTest::addColumn<bool>("komplett");
        QTest::newRow("ganzer Ordner") << true;
        QTest::newRow("Dateien") << false;
    }
    void stickNimmtNichtAlles()
    {
        QFETCH(bool, komplett);
        const Fall f;
        dateiSchreiben(f.quelle + QStringLiteral("Termin 10:30.txt"), "Termin");
        dateiSchreiben(f.quelle + QStringLiteral("2024/Was?.txt"), "Frage");
        dateiSchreiben(f.quelle + QStringLiteral("2024/Notiz.txt"), "erste");
        dateiSchreiben(f.quelle + QStringLiteral("2024/notiz.txt"), "zweite");
        GELINGT(QFile::link(QStringLiteral("e.txt"), f.quelle + QStringLiteral("2024/zeiger")));
        dateiSchreiben(f.ziel + QStringLiteral("a.txt"), "gesichert a.txt");
        const FatRegeln stick(f.d + QStringLiteral("Sicherung"));
        const QStringList namen = kVier + QStringList{QStringLiteral("Termin 10:30.txt")};

        // No message during the run, which would give a write-protected file as the reason.
        QStringList gemeldet;
        Kopierrueckmeldung r;
        r.nichtKopierbar = [&](const QString& pfad, const QString&) { gemeldet.append(pfad); };
        const Kopierergebnis e = auftragAusfuehren(Richtung::Sichern, f.auftrag(komplett), namen, r);
        QVERIFY(!e.verworfen && !e.offen && !e.abgebrochen);
        QVERIFY(gemeldet.isEmpty());
        QCOMPARE(dateiInhalt(f.ziel + QStringLiteral("a.txt")), QByteArray("Brief a.txt"));
        QCOMPARE(dateiInhalt(f.ziel + QStringLiteral("d.txt")), QByteArray("Brief d.txt"));
        QCOMPARE(QFileInfo::exists(f.ziel + QStringLiteral("2024/e.txt")), komplett);
        const Meldung m = Anzeige::abschluss(e, Richtung::Sichern);
        QVERIFY2(m.text.startsWith(QStringLiteral("Folgende Dateien wurden nicht gesichert:\n")), qPrintable(m.text));
        QVERIFY2(m.text.contains(QStringLiteral("Termin 10:30.txt  (Der Datenträger kann diesen Namen nicht aufnehmen: "
                                                "er enthält das Zeichen „:“.)")),
                 qPrintable(m.text));
        QCOMPARE(m.text.contains(QStringLiteral("Was?.txt  (Der Datenträger kann diesen Namen nicht aufnehmen")),
                 komplett);
        QCOMPARE(m.text.contains(QStringLiteral("zeiger  (Der Datenträger kann keine Verknüpfungen speichern")),
                 komplett);
        QCOMPARE(m.text.contains(QStringLiteral("unterscheiden sich nur in der Groß- und Kleinschreibung")), komplett);
        QVERIFY2(!m.text.contains(QStringLiteral("nicht vorhanden")), qPrintable(m.text));
        QCOMPARE(e.nichtKopiert.size(), komplett ? 5 : 1);
    }

    void fehlendeDatei_data()
    {
        QTest::addColumn<bool>("abbrechen");
        QTest::newRow("OK") << false;
        QTest::newRow("Abbrechen") << true;
    }
    void fehlendeDatei()
    {
        QFETCH(bool, abbrechen);
        const Fall f;
        QFile::remove(f.quelle + QStringLiteral("b.txt"));
        QStringList gefragt;
        Kopierrueckmeldung r;
        r.dateiFehlt = [&](const QString& pfad) {
            gefragt.append(pfad);
            return abbrechen;
        };
        // A whole-folder job whose list also names files: the answer decides the folder.
        const Kopierergebnis e = auftragAusfuehren(Richtung::Sichern, f.auftrag(true), kVier, r);
        QCOMPARE(gefragt, QStringList{f.quelle + QStringLiteral("b.txt")});
        QCOMPARE(Anzeige::dateiFehlt(gefragt.first()).text,
                 QStringLiteral("Die Datei %1b.txt  wurde nicht gefunden!\n").arg(f.quelle));
        QCOMPARE(dateiInhalt(f.ziel + QStringLiteral("d.txt")), QByteArray("Brief d.txt"));
        QCOMPARE(QFileInfo::exists(f.ziel + QStringLiteral("2024/e.txt")), !abbrechen);
        const Meldung m = Anzeige::abschluss(e, Richtung::Sichern);
        QCOMPARE(m.titel, QStringLiteral("Fehler beim kopieren"));
        QVERIFY(m.text.contains(f.quelle + QStringLiteral("b.txt")));
        QCOMPARE(m.text.contains(f.d + QStringLiteral("Daten/Briefe  (")), abbrechen);
    }

    void zielDateiNichtErsetzbar()
    {
        const Fall f;
        GELINGT(QDir().mkpath(f.ziel + QStringLiteral("b.txt"))); // a folder stands in the file's place
        QStringList gemeldet;
        Kopierrueckmeldung r;
        r.nichtKopierbar = [&](const QString& pfad, const QString&) { gemeldet.append(pfad); };
        const Kopierergebnis e = auftragAusfuehren(Richtung::Sichern, f.auftrag(false), kVier, r);
        QCOMPARE(gemeldet, QStringList{f.ziel + QStringLiteral("b.txt")});
        QVERIFY(e.verworfen);
        QCOMPARE(e.dateien, 0);
        QCOMPARE(baumInhalt(f.ziel).keys(), QStringList()); // the other letters did not arrive either
        QCOMPARE(Anzeige::nichtKopierbar(gemeldet.first()).text,
                 QStringLiteral("Datei  %1b.txt  ist schreibgeschützt oder geöffnet und konnte nicht kopiert werden")
                     .arg(f.ziel));
        const Meldung m = Anzeige::abschluss(e, Richtung::Sichern);
        QVERIFY(m.fehler);
        QVERIFY(!m.text.contains(QStringLiteral("erstellt")));
        QVERIFY(m.text.contains(f.ziel + QStringLiteral("b.txt")));
    }

    // A file of the run that cannot be written (it may not grow), or a copy that cannot take
    // its place once the others have: nothing of the run arrives, the receiving folder (the
    // backup, or the user's own folder) keeps its files to the byte and the date, and the
    // closing message says that the run was not taken over and names what failed.
    void eineDateiScheitert_data()
    {
        QTest::addColumn<bool>("sichern");
        QTest::addColumn<bool>("komplett");
        QTest::addColumn<bool>("versperrt"); // else a file may not grow
        QTest::newRow("Sicherung, ganzer Ordner, Datei zu groß") << true << true << false;
        QTest::newRow("Sicherung, Dateien, Datei zu groß") << true << false << false;
        QTest::newRow("Wiederherstellung, ganzer Ordner, Datei zu groß") << false << true << false;
        QTest::newRow("Wiederherstellung, Dateien, Datei zu groß") << false << false << false;
        QTest::newRow("Sicherung, ganzer Ordner, Platz versperrt") << true << true << true;
        QTest::newRow("Wiederherstellung, Dateien, Platz versperrt") << false << false << true;
    }
    void eineDateiScheitert()
    {
        QFETCH(bool, sichern);
        QFETCH(bool, komplett);
        QFETCH(bool, versperrt);
        const Fall f;
        // An older backup; since then the user changed a letter and wrote a new one.
        for (const char* n : {"a.txt", "b.txt", "c.txt", "d.txt"})
            dateiSchreiben(f.ziel + QLatin1String(n), QByteArray("gesichert ") + n);
        dateiSchreiben(f.ziel + QStringLiteral("2024/e.txt"), "gesichert e");
        dateiSchreiben(f.ziel + QStringLiteral("nur gesichert.txt"), "alt");
        dateiSchreiben(f.quelle + QStringLiteral("a.txt"), "geändert");
        dateiSchreiben(f.quelle + QStringLiteral("2024/neu.txt"), "neu");
        const QString empfang = sichern ? f.ziel : f.quelle;
        if (!versperrt)
            dateiSchreiben((sichern ? f.quelle : f.ziel) + QStringLiteral("c.txt"), QByteArray(256 << 10, 'c'));
        altDatieren(empfang);
        QMap<QString, QByteArray> erwartet = baumStand(empfang);
        QString gescheitert = empfang + QStringLiteral("c.txt");
        const QString ordner = Plattform::ohneSchraegstrich(empfang);
        const SchrittHaken haken([&](const char* schritt) {
            if (versperrt && qstrcmp(schritt, "plan") == 0) {
                const QString stufe = stufeIn(ordner);
                const QString ort = stufenReihenfolge(stufe, ordner).constLast();
                versperren(stufe, ordner, ort);
                erwartet = baumStand(empfang);
                gescheitert = empfang + ort;
            }
        });
        std::optional<Groessengrenze> grenze;
        if (!versperrt)
            grenze.emplace(64 << 10);
        const Kopierergebnis e = auftragAusfuehren(sichern ? Richtung::Sichern : Richtung::Wiederherstellen,
                                                   f.auftrag(komplett), komplett ? QStringList() : kVier);
        grenze.reset();
        QVERIFY(e.verworfen && !e.offen && !e.abgebrochen);
        QCOMPARE(e.dateien, 0);
        QCOMPARE(baumStand(empfang), erwartet);
        for (const QString& n : baumInhalt(f.d).keys())
            QVERIFY2(!n.contains(QStringLiteral(".baumkopie")), qPrintable(n));
        const Meldung m = Anzeige::abschluss(e, sichern ? Richtung::Sichern : Richtung::Wiederherstellen);
        QVERIFY(m.fehler);
        QVERIFY2(m.text.startsWith(sichern ? QStringLiteral("Die Sicherung wurde nicht übernommen: ")
                                           : QStringLiteral("Die Wiederherstellung wurde nicht übernommen: ")),
                 qPrintable(m.text));
        QVERIFY2(m.text.contains(QStringLiteral("Der Ordner  %1  ist unverändert geblieben.").arg(empfang)),
                 qPrintable(m.text));
        // The file that failed, named where it was read (a tree's) or where it was to go.
        const QString name = gescheitert.mid(empfang.size());
        QVERIFY2(m.text.contains(gescheitert + QStringLiteral("  (")) ||
                     m.text.contains((sichern ? f.quelle : f.ziel) + name + QStringLiteral("  (")),
                 qPrintable(m.text));
        QVERIFY2(m.text.contains(versperrt ? QStringLiteral("am Ziel steht") : QStringLiteral("zu groß")),
                 qPrintable(m.text));
    }

    void fehlendeOrdner_data()
    {
        QTest::addColumn<int>("richtung");
        QTest::addColumn<QString>("text");
        QTest::newRow("Ziel entfernt") << int(Richtung::Sichern)
                                       << "Das Verzeichnis <d>Sicherung/Briefe/  wurde nicht gefunden!\n"
                                          "Sicherung wird abgebrochen!";
        QTest::newRow("Sicherung fehlt") << int(Richtung::Wiederherstellen)
                                         << "Das Verzeichnis <d>Sicherung/Briefe/  wurde nicht gefunden!\n"
                                            "Wiederherstellung wird abgebrochen!";
    }
    void fehlendeOrdner()
    {
        QFETCH(int, richtung);
        QFETCH(QString, text);
        const Fall f;
        GELINGT(QDir(f.d + QStringLiteral("Sicherung")).removeRecursively());
        const Kopierergebnis e = auftragAusfuehren(Richtung(richtung), f.auftrag(false), kVier);
        QVERIFY(e.verweigert);
        QCOMPARE(Anzeige::abschluss(e, Richtung(richtung)).text, text.replace(QStringLiteral("<d>"), f.d));
        QVERIFY(!QFileInfo::exists(f.d + QStringLiteral("Sicherung")));
    }

    void zielInDerQuelle_data()
    {
        QTest::addColumn<bool>("komplett");
        QTest::addColumn<QString>("zielOrdner"); // below the source's parent
        QTest::newRow("Ordner: Ziel ist die Quelle") << true << "";
        QTest::newRow("Ordner: Ziel in der Quelle") << true << "Briefe/2024";
        QTest::newRow("Dateien: Ziel ist die Quelle") << false << "";
        QTest::newRow("Dateien: Ziel in der Quelle") << false << "Briefe/2024";
    }
    void zielInDerQuelle()
    {
        QFETCH(bool, komplett);
        QFETCH(QString, zielOrdner);
        const Fall f;
        const QString basis = f.d + QStringLiteral("Daten/") + zielOrdner;
        const Auftrag a{f.quelle, basis + (basis.endsWith(QLatin1Char('/')) ? "" : "/") + QStringLiteral("Briefe"),
                        basis, komplett};
        const Kopierergebnis e = auftragAusfuehren(Richtung::Sichern, a, kVier);
        QVERIFY(e.verweigert);
        QVERIFY(Anzeige::abschluss(e, Richtung::Sichern).text.contains(QStringLiteral("liegt im Quellverzeichnis")));
        QVERIFY(!QFileInfo::exists(f.quelle + QStringLiteral("2024/Briefe")));
        QCOMPARE(QDir(f.quelle).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 5);
    }

    void abbruch()
    {
        const Fall f;
        int fragen = 0;
        Kopierrueckmeldung r;
        r.abbrechen = [&] { return ++fragen == 3; };
        const Kopierergebnis e = auftragAusfuehren(Richtung::Sichern, f.auftrag(true), kVier, r);
        QVERIFY(e.abgebrochen);
        QCOMPARE(QDir(f.ziel).entryList(QDir::Files), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
        QVERIFY(!QFileInfo::exists(f.ziel + QStringLiteral("2024"))); // no folder copy after a stop
        const Meldung m = Anzeige::abschluss(e, Richtung::Sichern);
        QCOMPARE(m.text, QStringLiteral("Sicherung wurde abgebrochen!"));
        QCOMPARE(m.titel, QStringLiteral("Sicherungs-Copy erstellen"));
    }

    void wiederherstellenBleibtImQuellordner()
    {
        const Fall f;
        dateiSchreiben(f.ziel + QStringLiteral("a.txt"), "gesichert");
        dateiSchreiben(f.d + QStringLiteral("Sicherung/geheim.txt"), "fremd");
        const QStringList namen{QStringLiteral("../geheim.txt"), QStringLiteral("a.txt")};
        const Kopierergebnis e = auftragAusfuehren(Richtung::Wiederherstellen, f.auftrag(false), namen);
        QCOMPARE(dateiInhalt(f.quelle + QStringLiteral("a.txt")), QByteArray("gesichert"));
        QVERIFY(!QFileInfo::exists(f.d + QStringLiteral("Daten/geheim.txt")));
        QCOMPARE(e.nichtKopiert.size(), 1);
        QCOMPARE(e.nichtKopiert.first().pfad, QStringLiteral("../geheim.txt"));
        QVERIFY(Anzeige::abschluss(e, Richtung::Wiederherstellen)
                    .text.startsWith(QStringLiteral("Folgende Dateien wurden nicht wiederhergestellt:")));
    }

    // A backup or restore killed after any of its durable steps: the next start leaves the
    // receiving folder as it was before the run or as the whole run makes it, never a
    // mixture; it tells of a run whose copies did not arrive, and finishes silently or
    // with a word one that was putting them in place.
    void laufmarkeFolgtKeinerVerknuepfung()
    {
        // A link at the mark's place, dangling or to a file of the user's: the job runs all
        // the same, and nothing is made or changed where the link points.
        const Fall f;
        const QString einstellungen = einstellungenMitAuftrag(f);
        const Auftragsdateien dateien(einstellungen);
        const QString fremd = f.d + QStringLiteral("fremd/");
        GELINGT(QDir().mkpath(fremd));
        dateiSchreiben(fremd + QStringLiteral("eigen.txt"), "eigen");
        GELINGT(QFile::link(fremd + QStringLiteral("neu.txt"), einstellungen + QStringLiteral("Sicherung5.laeuft")));
        GELINGT(QFile::link(fremd + QStringLiteral("eigen.txt"),
                            einstellungen + QStringLiteral("Wiederherstellung5.laeuft")));
        auftragAusfuehren(Richtung::Sichern, dateien, 5, f.auftrag(false), kVier);
        auftragAusfuehren(Richtung::Wiederherstellen, dateien, 5, f.auftrag(false), kVier);
        QCOMPARE(dateiInhalt(f.ziel + QStringLiteral("a.txt")), QByteArray("Brief a.txt"));
        QVERIFY(!QFileInfo::exists(fremd + QStringLiteral("neu.txt")));
        QCOMPARE(dateiInhalt(fremd + QStringLiteral("eigen.txt")), QByteArray("eigen"));
        // The next start does not take a link for a run cut short.
        QVERIFY(unterbrocheneLaeufe(dateien).isEmpty());
        QCOMPARE(dateiInhalt(fremd + QStringLiteral("eigen.txt")), QByteArray("eigen"));
    }
    // A run whose way back fails as well (a folder took the place of a file it replaced)
    // keeps its stage and its mark: the next start, once the place is free again, finishes
    // it without a word, and the target is as it was before the run.
    void zuruecknehmenScheitertBleibtAngemerkt()
    {
        const Fall f;
        const QString einstellungen = einstellungenMitAuftrag(f);
        const Auftragsdateien dateien(einstellungen);
        for (const QString& n : kVier)
            dateiSchreiben(f.ziel + n, "gesichert " + n.toUtf8());
        const QString ziel = Plattform::ohneSchraegstrich(f.ziel);
        QMap<QString, QByteArray> erwartet;
        QString zweiterPlatz;
        Kopierergebnis e;
        {
            const SchrittHaken haken = letzterPlatzVersperrt(ziel, &erwartet, [&](const QString& s) {
                QDirIterator it(s + QStringLiteral("/alt"), QDir::Files);
                QVERIFY(it.hasNext());
                zweiterPlatz = f.ziel + it.next().section(QLatin1Char('/'), -1);
                GELINGT(QFile::remove(zweiterPlatz));
                dateiSchreiben(zweiterPlatz + QStringLiteral("/sperre.txt"), "versperrt");
            });
            e = auftragAusfuehren(Richtung::Sichern, dateien, 5, f.auftrag(false), kVier);
        }
        QVERIFY(e.verworfen && e.offen && !zweiterPlatz.isEmpty());
        QVERIFY(QFileInfo::exists(einstellungen + QStringLiteral("Sicherung5.laeuft")));
        GELINGT(QDir(zweiterPlatz).removeRecursively());
        QVERIFY(unterbrocheneLaeufe(dateien).isEmpty());
        QCOMPARE(baumStand(ziel), erwartet);
        QVERIFY(stufeIn(ziel).isEmpty());
        QVERIFY(!QFileInfo::exists(einstellungen + QStringLiteral("Sicherung5.laeuft")));
    }

    void jederSchrittGanzOderGarNicht_data()
    {
        QTest::addColumn<bool>("sichern");
        QTest::addColumn<bool>("komplett");
        QTest::newRow("Sicherung, ganzer Ordner") << true << true;
        QTest::newRow("Sicherung, Dateien") << true << false;
        QTest::newRow("Wiederherstellung, ganzer Ordner") << false << true;
        QTest::newRow("Wiederherstellung, Dateien") << false << false;
    }
    void jederSchrittGanzOderGarNicht()
    {
        QFETCH(bool, sichern);
        QFETCH(bool, komplett);
        const Richtung richtung = sichern ? Richtung::Sichern : Richtung::Wiederherstellen;
        QString empfang, einstellungen;
        QMap<QString, QByteArray> vorher, nachher;
        QSet<QString> gesehen;
        const int schritte = Absturz::jederSchritt(
            "kapselolauf",
            [&] {
                const Fall f;
                einstellungen = f.d + QStringLiteral("Kapselo/");
                GELINGT(QDir().mkpath(einstellungen));
                QString meldung;
                GELINGT(Auftragsdateien(einstellungen).auftragSchreiben(5, f.auftrag(komplett), kVier, &meldung));
                // An earlier backup with older letters and a file of its own; since then
                // the user changed a letter and wrote a new one.
                for (const char* n : {"a.txt", "b.txt", "c.txt", "d.txt"})
                    dateiSchreiben(f.ziel + QLatin1String(n), QByteArray("gesichert ") + n);
                dateiSchreiben(f.ziel + QStringLiteral("2024/e.txt"), "gesichert e");
                dateiSchreiben(f.ziel + QStringLiteral("nur gesichert.txt"), "alt");
                dateiSchreiben(f.quelle + QStringLiteral("a.txt"), "geändert");
                dateiSchreiben(f.quelle + QStringLiteral("2024/neu.txt"), "neu");
                empfang = sichern ? f.ziel : f.quelle;
                const QString lesen = sichern ? f.quelle : f.ziel;
                vorher = nachher = baumInhalt(empfang);
                if (komplett)
                    nachher.insert(baumInhalt(lesen));
                else
                    for (const QString& n : kVier)
                        nachher.insert(n, dateiInhalt(lesen + n));
                return QStringList{einstellungen, sichern ? QStringLiteral("sichern") : QStringLiteral("zurueck")};
            },
            [&](int schritt) {
                // The next start: the runs cut short, then the search of every job's folders.
                const Auftragsdateien dateien(einstellungen);
                const QList<Unterbrechung> gemeldet = unterbrocheneLaeufe(dateien);
                Aufraeumung(alleLaufordner(dateien)).warten();
                const auto ist = baumInhalt(empfang);
                const QString wo = QStringLiteral("Schritt %1").arg(schritt);
                QVERIFY2(ist == vorher || ist == nachher, qPrintable(wo));
                if (ist == vorher) {
                    QVERIFY2(gemeldet.size() == 1 && gemeldet.first().nr == 5 &&
                                 gemeldet.first().richtung == richtung && !gemeldet.first().eingesetzt,
                             qPrintable(wo));
                } else {
                    QVERIFY2(gemeldet.isEmpty() || (gemeldet.size() == 1 && gemeldet.first().eingesetzt),
                             qPrintable(wo));
                }
                const QStringList reste = QDir(einstellungen).entryList({QStringLiteral("*.laeuft")}, QDir::Files);
                QVERIFY2(reste.isEmpty(), qPrintable(wo));
                const QString wurzel = QFileInfo(einstellungen).dir().absolutePath();
                for (const QString& n : baumInhalt(wurzel).keys())
                    QVERIFY2(!n.contains(QStringLiteral(".baumkopie")), qPrintable(wo + QStringLiteral(": ") + n));
                gesehen << (ist == vorher ? QStringLiteral("alt") : QStringLiteral("neu"));
            });
        QVERIFY(schritte > 5);
        QCOMPARE(gesehen, (QSet<QString>{"alt", "neu"}));
    }
};

TESTKLASSE(KopierlaufTest)
#include "test_kopierlauf.moc"
