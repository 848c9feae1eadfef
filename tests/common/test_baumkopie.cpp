#include "absturz.h"
#include "dateien/baumkopie.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/exfatstick.h"
#include "gemeinsam/fatregeln.h"
#include "gemeinsam/stufenstand.h"
#include "testrahmen.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utime.h>

namespace {
// Every file below a folder, hidden ones too, relative to it.
QStringList alleDateien(const QString& ordner)
{
    QStringList namen;
    QDir d(ordner);
    for (const QFileInfo& i : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (i.isDir() && !i.isSymLink())
            for (const QString& n : alleDateien(i.filePath()))
                namen.append(i.fileName() + QLatin1Char('/') + n);
        else
            namen.append(i.fileName());
    }
    namen.sort();
    return namen;
}

void alt(const QString& pfad, int sekunden)
{
    const struct utimbuf zeit {
        time(nullptr) - sekunden, time(nullptr) - sekunden
    };
    GELINGT(::utime(QFile::encodeName(pfad).constData(), &zeit) == 0);
}

// A source folder Q and an older copy of it in Z, their files of other dates: the copy
// holds a file and a link that Q brings anew, a file of its own and a subfolder that Q
// joins; Q brings a new file, a new file in the subfolder and a new folder.
void aeltereSicherung(const QString& d)
{
    const QString q = d + QStringLiteral("/Q/");
    const QString z = d + QStringLiteral("/Z/");
    for (const char* n : {"a.txt", "unter/c.txt", "eigen.txt"}) {
        dateiSchreiben(z + QLatin1String(n), QByteArray("alt ") + n);
        alt(z + QLatin1String(n), 400 * 86400);
    }
    GELINGT(QFile::link(QStringLiteral("eigen.txt"), z + QStringLiteral("zeiger")));
    for (const char* n : {"a.txt", "b.txt", "unter/c.txt", "unter/d.txt", "neuer Ordner/e.txt"}) {
        dateiSchreiben(q + QLatin1String(n), QByteArray("neu ") + n);
        alt(q + QLatin1String(n), 10 * 86400);
    }
    GELINGT(QFile::link(QStringLiteral("a.txt"), q + QStringLiteral("zeiger")));
}

// The record a run keeps of the stages it makes, in a file of one line each, for as long
// as the object lives on this thread; abschliessen finishes them as the next start does.
class Stufenprotokoll
{
public:
    explicit Stufenprotokoll(const QString& datei)
        : m_buch([datei](const Baumkopie::Stufenkennung& k) {
              QFile f(datei);
              GELINGT(f.open(QIODevice::Append) && f.write(k.satz() + '\n') > 0);
          })
    {
    }
    static QList<Baumkopie::Abschluss> abschliessen(const QString& datei)
    {
        QList<Baumkopie::Abschluss> ergebnisse;
        for (const QByteArray& satz : dateiInhalt(datei).split('\n')) {
            Baumkopie::Stufenkennung k;
            if (Baumkopie::Stufenkennung::lesen(satz, &k))
                ergebnisse.append(Baumkopie::stufeAbschliessen(k));
        }
        return ergebnisse;
    }

private:
    Baumkopie::Stufenbuch m_buch;
};

// A copy of a folder, killed after the durable step given first, its stages recorded in
// "<target>.buch". With a fourth argument
// the place of the entry that comes last is blocked once the plan is written, and what
// the receiving folder holds then is written to that file.
QString hindernisStand;
QString zielOrdner;
void (*toeten)(const char*) = nullptr;
int kopierer(const QStringList& a)
{
    Absturz::nachSchrittToeten(a.at(0).toInt());
    toeten = Baumkopie::nachSchritt;
    hindernisStand = a.value(3);
    zielOrdner = a.at(2);
    Baumkopie::nachSchritt = [](const char* schritt) {
        if (!hindernisStand.isEmpty() && qstrcmp(schritt, "plan") == 0) {
            const QString stufe = stufeIn(zielOrdner);
            versperren(stufe, zielOrdner, stufenReihenfolge(stufe, zielOrdner).constLast());
            QFile f(hindernisStand);
            GELINGT(f.open(QIODevice::WriteOnly));
            QDataStream aus(&f);
            aus << baumStand(zielOrdner);
        }
        toeten(schritt);
    };
    const Stufenprotokoll protokoll(a.at(2) + QStringLiteral(".buch"));
    Baumkopie::kopieren(a.at(1), a.at(2));
    return 0;
}
Testrahmen::HelferAnmeldung kopiererAnmeldung("baumkopie", kopierer);

// A copy of the folder given first into the one given second, killed once its plan is
// written, its stages recorded in "<target>.buch".
int bisZumPlan(const QStringList& a)
{
    Baumkopie::nachSchritt = [](const char* schritt) {
        if (qstrcmp(schritt, "plan") == 0)
            std::raise(SIGKILL);
    };
    const Stufenprotokoll protokoll(a.at(1) + QStringLiteral(".buch"));
    Baumkopie::kopieren(a.at(0), a.at(1));
    return 0;
}
Testrahmen::HelferAnmeldung bisZumPlanAnmeldung("bisZumPlan", bisZumPlan);

// The stage that a copy of quelle into ziel leaves, killed once its plan is written; ""
// when the copy did not end so.
QString stufeBisZumPlan(const QString& quelle, const QString& ziel)
{
    QProcess helfer;
    helfer.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--helfer"), QStringLiteral("bisZumPlan"), quelle, ziel});
    if (!helfer.waitForFinished(60000) || helfer.exitStatus() != QProcess::CrashExit)
        return {};
    return stufeIn(ziel);
}
} // namespace

class BaumkopieTest : public QObject
{
    Q_OBJECT
private slots:
    void zusammenfuehrenErsetzenVerknuepfungen()
    {
        const QString d = Testrahmen::neuerOrdner();
        const QString q = d + QStringLiteral("/Briefe");
        const QString z = d + QStringLiteral("/Sicherung/Briefe");
        const QString draussen = d + QStringLiteral("/draussen");
        dateiSchreiben(q + QStringLiteral("/a.txt"), "neu");
        dateiSchreiben(q + QStringLiteral("/2020/b.txt"), "b");
        dateiSchreiben(q + QStringLiteral("/.versteckt"), "v");
        dateiSchreiben(draussen + QStringLiteral("/fremd.txt"), "fremd");
        QFile::link(QStringLiteral("../draussen/fremd.txt"), q + QStringLiteral("/zeiger"));
        QFile::link(draussen, q + QStringLiteral("/ordnerzeiger"));
        QFile::setPermissions(q + QStringLiteral("/2020/b.txt"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const QDateTime alt = QDateTime::fromString(QStringLiteral("2001-02-03T04:05:06"), Qt::ISODate);
        {
            QFile f(q + QStringLiteral("/a.txt"));
            GELINGT(f.open(QIODevice::ReadWrite) && f.setFileTime(alt, QFileDevice::FileModificationTime));
        }
        // The target already holds an older copy, a file of its own, and a link where the
        // source has a folder: the link is not entered.
        dateiSchreiben(z + QStringLiteral("/a.txt"), "alt und laenger");
        dateiSchreiben(z + QStringLiteral("/eigen.txt"), "bleibt");
        GELINGT(QFile::link(draussen, z + QStringLiteral("/2020")));

        QList<qint64> schritte;
        const Baumkopie::Ergebnis e =
            Baumkopie::kopieren(q, z, {[&](qint64 erledigt, qint64) { schritte.append(erledigt); }, nullptr});

        QCOMPARE(dateiInhalt(z + QStringLiteral("/a.txt")), QByteArray("neu"));
        QCOMPARE(QFileInfo(z + QStringLiteral("/a.txt")).lastModified(), alt);
        QCOMPARE(dateiInhalt(z + QStringLiteral("/eigen.txt")), QByteArray("bleibt"));
        QCOMPARE(dateiInhalt(z + QStringLiteral("/.versteckt")), QByteArray("v"));
        // The link keeps its text: relative, it now points beside the copy.
        QCOMPARE(QFileInfo(z + QStringLiteral("/zeiger")).symLinkTarget(),
                 d + QStringLiteral("/Sicherung/draussen/fremd.txt"));
        QVERIFY(QFileInfo(z + QStringLiteral("/zeiger")).isSymLink());
        QVERIFY(QFileInfo(z + QStringLiteral("/ordnerzeiger")).isSymLink());
        QCOMPARE(alleDateien(draussen), QStringList{QStringLiteral("fremd.txt")});
        QCOMPARE(e.fehlschlaege.size(), 1);
        QCOMPARE(e.fehlschlaege.first().pfad, q + QStringLiteral("/2020"));
        QVERIFY(!e.abgebrochen);
        QVERIFY(!e.fehlerfrei());
        QCOMPARE(e.dateien, 4);
        QVERIFY(!schritte.isEmpty());
        QCOMPARE(schritte.last(), qint64(4)); // "neu" and "v"; b.txt was not copied

        // Without the obstacle the folder joins and keeps its file's permissions.
        QFile::remove(z + QStringLiteral("/2020"));
        QVERIFY(Baumkopie::kopieren(q, z).fehlerfrei());
        QCOMPARE(dateiInhalt(z + QStringLiteral("/2020/b.txt")), QByteArray("b"));
        QCOMPARE(QFileInfo(z + QStringLiteral("/2020")).lastModified(),
                 QFileInfo(q + QStringLiteral("/2020")).lastModified());
        QCOMPARE(QFile::permissions(z + QStringLiteral("/2020/b.txt")) & QFileDevice::WriteOwner,
                 QFileDevice::Permissions());
        QVERIFY(!alleDateien(z).join(QLatin1Char(' ')).contains(QStringLiteral(".baumkopie")));
    }

    void ineinanderUndFehlendes_data()
    {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");
        QTest::newRow("Ziel ist die Quelle") << "Q"
                                             << "Q";
        QTest::newRow("Ziel in der Quelle") << "Q"
                                            << "Q/Sicherung";
        QTest::newRow("Ziel über einen Link in der Quelle") << "Q"
                                                            << "zeiger/neu";
        QTest::newRow("Quelle im Ziel") << "Q"
                                        << ".";
        QTest::newRow("Quelle fehlt") << "fehlt"
                                      << "Z";
        QTest::newRow("Eltern des Ziels fehlen") << "Q"
                                                 << "weg/Z";
    }
    void ineinanderUndFehlendes()
    {
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        const QString d = Testrahmen::neuerOrdner() + QLatin1Char('/');
        dateiSchreiben(d + QStringLiteral("Q/a.txt"), "a");
        GELINGT(QFile::link(d + QStringLiteral("Q"), d + QStringLiteral("zeiger")));
        const QStringList vorher = alleDateien(d);
        const Baumkopie::Ergebnis e = Baumkopie::kopieren(d + quelle, d + ziel);
        QCOMPARE(e.fehlschlaege.size(), 1);
        QCOMPARE(e.fehlschlaege.first().pfad, d + quelle);
        QCOMPARE(alleDateien(d), vorher);
    }

    void abbruchMittenInGrosserDatei()
    {
        const QString d = Testrahmen::neuerOrdner();
        dateiSchreiben(d + QStringLiteral("/Q/gross.bin"), QByteArray(20 << 20, 'x'));
        int fragen = 0;
        const Baumkopie::Ergebnis e = Baumkopie::kopieren(d + QStringLiteral("/Q"), d + QStringLiteral("/Z"),
                                                          {nullptr, [&] { return ++fragen == 2; }});
        QVERIFY(e.abgebrochen);
        QCOMPARE(fragen, 2); // once before the file, once after its first block
        QCOMPARE(alleDateien(d + QStringLiteral("/Z")), QStringList());
        QCOMPARE(alleDateien(d), QStringList{QStringLiteral("Q/gross.bin")});
    }

    // A copy killed after any of its durable steps leaves, once the next start has cleared
    // up, the target as it was or as the whole copy makes it: into an older copy it joins,
    // and as a new tree. When its last entry cannot take its place, the target is as it
    // was, wherever the run going in place or back was cut.
    void jederSchrittAltOderNeu_data()
    {
        QTest::addColumn<bool>("zielDa");
        QTest::addColumn<bool>("hindernis");
        QTest::newRow("in eine ältere Sicherung") << true << false;
        QTest::newRow("neu") << false << false;
        QTest::newRow("ein Platz versperrt") << true << true;
    }
    void jederSchrittAltOderNeu()
    {
        QFETCH(bool, zielDa);
        QFETCH(bool, hindernis);
        const QMap<QString, QByteArray> vorher =
            zielDa ? QMap<QString, QByteArray>{{"a.txt", "alt a"}, {"unter/c.txt", "alt c"}, {"eigen.txt", "bleibt"}}
                   : QMap<QString, QByteArray>{};
        const QMap<QString, QByteArray> quelle{{"a.txt", "neu a"},
                                               {"b.txt", "neu b"},
                                               {"unter/c.txt", "neu c"},
                                               {"unter/d.txt", "neu d"},
                                               {"neuer Ordner/e.txt", "neu e"}};
        QMap<QString, QByteArray> nachher = vorher;
        nachher.insert(quelle);
        QString d;
        QSet<QString> gesehen;
        const int schritte = Absturz::jederSchritt(
            "baumkopie",
            [&] {
                d = Testrahmen::neuerOrdner();
                for (auto it = quelle.begin(); it != quelle.end(); ++it)
                    dateiSchreiben(d + QStringLiteral("/Q/") + it.key(), it.value());
                for (auto it = vorher.begin(); it != vorher.end(); ++it)
                    dateiSchreiben(d + QStringLiteral("/Z/") + it.key(), it.value());
                return QStringList{d + QStringLiteral("/Q"), d + QStringLiteral("/Z")} +
                       (hindernis ? QStringList{d + QStringLiteral("/stand")} : QStringList());
            },
            [&](int schritt) {
                for (const Baumkopie::Abschluss& a : Stufenprotokoll::abschliessen(d + QStringLiteral("/Z.buch")))
                    QVERIFY2(!a.bleibt, qPrintable(QStringLiteral("Schritt %1").arg(schritt)));
                QVERIFY(Baumkopie::aufraeumen(d, true).liegengelassen.isEmpty());
                const auto ist = baumInhalt(d + QStringLiteral("/Z"));
                QFile stand(d + QStringLiteral("/stand"));
                if (stand.open(QIODevice::ReadOnly)) {
                    // Blocked: as the folder was when the plan was written, to the date.
                    QMap<QString, QByteArray> erwartet;
                    QDataStream ein(&stand);
                    ein >> erwartet;
                    QVERIFY2(
                        baumStand(d + QStringLiteral("/Z")) == erwartet,
                        qPrintable(QStringLiteral("Schritt %1: ").arg(schritt) + QStringList(ist.keys()).join(' ')));
                    gesehen << QStringLiteral("versperrt");
                } else {
                    QVERIFY2(
                        ist == vorher || (ist == nachher && !hindernis),
                        qPrintable(QStringLiteral("Schritt %1: ").arg(schritt) + QStringList(ist.keys()).join(' ')));
                }
                QVERIFY2(!alleDateien(d).join(' ').contains(QStringLiteral(".baumkopie")),
                         qPrintable(alleDateien(d).join(' ')));
                QCOMPARE(baumInhalt(d + QStringLiteral("/Q")), quelle);
                if (!stand.isOpen())
                    gesehen << (ist == vorher ? QStringLiteral("alt") : QStringLiteral("neu"));
            });
        QVERIFY(schritte > 5);
        QCOMPARE(gesehen, (hindernis ? QSet<QString>{"alt", "versperrt"} : QSet<QString>{"alt", "neu"}));
    }

    // An entry that cannot take its place, wherever it comes among the renames: the
    // entries renamed before it leave again, the files and links they replaced return, and
    // the receiving folder is as it was, to the byte and the date; nothing of the stage
    // stays. The last round blocks nothing, and everything arrives.
    void einsetzenScheitertNimmtZurueck()
    {
        for (int stelle = 0;; ++stelle) {
            const QString d = Testrahmen::neuerOrdner();
            const QString z = d + QStringLiteral("/Z");
            aeltereSicherung(d);
            QStringList reihenfolge;
            QMap<QString, QByteArray> erwartet;
            int umbenannt = 0;
            Baumkopie::Ergebnis e;
            {
                Baumkopie::Stufe stufe(z);
                QVERIFY(stufe.kopieren(d + QStringLiteral("/Q"), QString()).fehlerfrei());
                const SchrittHaken haken([&](const char* schritt) {
                    if (qstrcmp(schritt, "plan") == 0) {
                        reihenfolge = stufenReihenfolge(stufeIn(z), z);
                        if (stelle < reihenfolge.size())
                            versperren(stufeIn(z), z, reihenfolge.at(stelle));
                        erwartet = baumStand(z);
                    } else if (qstrcmp(schritt, "umbenannt") == 0) {
                        ++umbenannt;
                    }
                });
                e = stufe.einsetzen();
            }
            const QString wo = QStringLiteral("Stelle %1 von %2").arg(stelle).arg(reihenfolge.join(' '));
            QVERIFY2(stufeIn(z).isEmpty(), qPrintable(wo));
            if (stelle == reihenfolge.size()) {
                QVERIFY(e.fehlerfrei() && !e.verworfen);
                QCOMPARE(dateiInhalt(z + QStringLiteral("/unter/d.txt")), QByteArray("neu unter/d.txt"));
                QCOMPARE(umbenannt, reihenfolge.size());
                break;
            }
            QVERIFY2(e.verworfen && !e.offen && e.dateien == 0, qPrintable(wo));
            QCOMPARE(e.fehlschlaege.size(), 1);
            QCOMPARE(e.fehlschlaege.first().pfad, z + QLatin1Char('/') + reihenfolge.at(stelle));
            QCOMPARE(umbenannt, stelle);
            QCOMPARE(baumStand(z), erwartet);
        }
    }

    // When taking back fails as well, the stage stays, going back: the next start, once
    // the place is free again, finishes it.
    void zuruecknehmenScheitertNaechsterStart()
    {
        const QString d = Testrahmen::neuerOrdner();
        const QString z = d + QStringLiteral("/Z");
        aeltereSicherung(d);
        QMap<QString, QByteArray> erwartet;
        QString zweiterPlatz;
        Baumkopie::Ergebnis e;
        {
            const Stufenprotokoll protokoll(d + QStringLiteral("/buch"));
            Baumkopie::Stufe stufe(z);
            QVERIFY(stufe.kopieren(d + QStringLiteral("/Q"), QString()).fehlerfrei());
            const SchrittHaken haken = letzterPlatzVersperrt(z, &erwartet, [&](const QString& s) {
                // A file the run replaced cannot return: a folder took its place.
                QDirIterator it(s + QStringLiteral("/alt"), QDir::Files, QDirIterator::Subdirectories);
                QVERIFY(it.hasNext());
                zweiterPlatz = z + QLatin1Char('/') + QDir(s + QStringLiteral("/alt")).relativeFilePath(it.next());
                GELINGT(QFile::remove(zweiterPlatz));
                dateiSchreiben(zweiterPlatz + QStringLiteral("/sperre.txt"), "versperrt");
            });
            e = stufe.einsetzen();
        }
        QVERIFY(e.verworfen && e.offen && !zweiterPlatz.isEmpty());
        QVERIFY(QFileInfo::exists(stufeIn(z) + QStringLiteral("/zurueck")));
        GELINGT(QDir(zweiterPlatz).removeRecursively());
        const QList<Baumkopie::Abschluss> a = Stufenprotokoll::abschliessen(d + QStringLiteral("/buch"));
        QCOMPARE(a.size(), 1);
        QVERIFY(!a.first().bleibt && !a.first().eingesetzt);
        QCOMPARE(baumStand(z), erwartet);
        QVERIFY(stufeIn(z).isEmpty());
    }

    // A run going back whose receiving folder someone else writes to as well: a folder
    // that holds places the run took is swapped for a link to a folder outside once the
    // run turns. Nothing returns through the link, nothing outside moves; the stage stays,
    // and the start names the place with the reason until the folder is back, then
    // finishes it.
    void zurueckFolgtKeinerVerknuepfung()
    {
        const QString d = Testrahmen::neuerOrdner();
        const QString z = d + QStringLiteral("/Z");
        const QString draussen = d + QStringLiteral("/draussen");
        aeltereSicherung(d);
        for (const char* n : {"c.txt", "d.txt", "sperre.txt"})
            dateiSchreiben(draussen + QLatin1Char('/') + QLatin1String(n), QByteArray("draussen ") + n);
        const QMap<QString, QByteArray> draussenVorher = baumStand(draussen);
        const QString beiseite = d + QStringLiteral("/unter.echt");
        QMap<QString, QByteArray> erwartet;
        Baumkopie::Ergebnis e;
        {
            const Stufenprotokoll protokoll(d + QStringLiteral("/buch"));
            Baumkopie::Stufe stufe(z);
            QVERIFY(stufe.kopieren(d + QStringLiteral("/Q"), QString()).fehlerfrei());
            // Only the entry renamed last is blocked, so that every other one of "unter"
            // took its place (kept under "alt" or marked under "frei").
            const SchrittHaken haken = letzterPlatzVersperrt(z, &erwartet, [&](const QString&) {
                GELINGT(QFile::rename(z + QStringLiteral("/unter"), beiseite));
                GELINGT(QFile::link(draussen, z + QStringLiteral("/unter")));
            });
            e = stufe.einsetzen();
        }
        QVERIFY(e.verworfen && e.offen);
        QCOMPARE(baumStand(draussen), draussenVorher);
        QList<Baumkopie::Abschluss> a = Stufenprotokoll::abschliessen(d + QStringLiteral("/buch"));
        QCOMPARE(a.size(), 1);
        QVERIFY(a.first().bleibt && !a.first().fehlschlaege.isEmpty());
        QCOMPARE(a.first().fehlschlaege.first().pfad, z + QStringLiteral("/unter"));
        QCOMPARE(a.first().fehlschlaege.first().grund,
                 QStringLiteral("auf dem Weg dorthin steht eine Verknüpfung oder eine Datei statt eines Ordners; "
                                "ihr folgt die Kopie nicht"));
        QCOMPARE(baumStand(draussen), draussenVorher);
        QVERIFY(!stufeIn(z).isEmpty());

        GELINGT(QFile::remove(z + QStringLiteral("/unter")) && QFile::rename(beiseite, z + QStringLiteral("/unter")));
        a = Stufenprotokoll::abschliessen(d + QStringLiteral("/buch"));
        QVERIFY(!a.first().bleibt && !a.first().eingesetzt);
        QCOMPARE(baumStand(z), erwartet);
        QVERIFY(stufeIn(z).isEmpty());
    }

    // A run of the program's own killed once its plan was written, whose folder list
    // someone who could write into the stage changed: records that lead out of the
    // receiving folder or through a link, and one (with a "frei" mark) that names a folder
    // that was there, the user's own. The start gives permissions and times only to the
    // folders the run made, never wider than the umask; everything else keeps its own.
    void eigeneOrdnerlisteVeraendert_data()
    {
        QTest::addColumn<QByteArray>("ort");
        QTest::newRow("zwei darüber") << QByteArray("../..");
        QTest::newRow("daneben") << QByteArray("../../draussen");
        QTest::newRow("hinein und hinaus") << QByteArray("da/../../../draussen");
        QTest::newRow("durch eine Verknüpfung") << QByteArray("zeiger/innen");
    }
    void eigeneOrdnerlisteVeraendert()
    {
        QFETCH(QByteArray, ort);
        const mode_t maske = ::umask(022);
        const auto maskeZurueck = qScopeGuard([maske] { ::umask(maske); });
        const QString d = Testrahmen::neuerOrdner();
        const QString q = d + QStringLiteral("/Q");
        const QString z = d + QStringLiteral("/Sicherung/Z");
        dateiSchreiben(q + QStringLiteral("/gemacht/tief/x.txt"), "x");
        GELINGT(QDir().mkpath(q + QStringLiteral("/da")) && QDir().mkpath(d + QStringLiteral("/draussen/innen")) &&
                QDir().mkpath(z + QStringLiteral("/da")));
        GELINGT(QFile::link(d + QStringLiteral("/draussen"), z + QStringLiteral("/zeiger")));
        const qint64 damals = 86400; // 2 January 1970
        for (const auto& [name, modus] : {std::pair{"/gemacht", 0777}, {"/gemacht/tief", 0750}, {"/da", 0777}}) {
            GELINGT(::chmod(QFile::encodeName(q + QLatin1String(name)).constData(), mode_t(modus)) == 0);
            const struct utimbuf zeit {
                damals, damals
            };
            GELINGT(::utime(QFile::encodeName(q + QLatin1String(name)).constData(), &zeit) == 0);
        }
        const QStringList draussen{d, d + QStringLiteral("/draussen"), d + QStringLiteral("/draussen/innen"),
                                   z + QStringLiteral("/da")};
        for (const QString& o : draussen)
            alt(o, 100 * 86400);
        QFile::setPermissions(z + QStringLiteral("/da"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString stufe = stufeBisZumPlan(q, z);
        QVERIFY(!stufe.isEmpty());

        // A record of the run's own for a folder it made, sent elsewhere with a wide mode.
        const QByteArray satz = ordnerSatzIn(stufe, "gemacht");
        QVERIFY(!satz.isEmpty());
        const QByteArray vorlage = satz.mid(satz.indexOf(' '), satz.indexOf('|') - satz.indexOf(' '));
        for (const QByteArray& fremd : {ort, QByteArray("da")})
            ordnerSaetzeAnhaengen(stufe, "777" + vorlage + '|' + fremd + '\0');
        dateiSchreiben(stufe + QStringLiteral("/frei/da"), {});
        QStringList vorher;
        for (const QString& o : draussen)
            vorher << ordnerStand(o);

        const QList<Baumkopie::Abschluss> a = Stufenprotokoll::abschliessen(z + QStringLiteral(".buch"));
        QCOMPARE(a.size(), 1);
        QVERIFY(a.first().eingesetzt && !a.first().bleibt);
        QStringList nachher;
        for (const QString& o : draussen)
            nachher << ordnerStand(o);
        QCOMPARE(nachher, vorher);
        QCOMPARE(ordnerStand(z + QStringLiteral("/gemacht")), QStringLiteral("755 @86400"));
        QCOMPARE(ordnerStand(z + QStringLiteral("/gemacht/tief")), QStringLiteral("750 @86400"));
        QCOMPARE(dateiInhalt(z + QStringLiteral("/gemacht/tief/x.txt")), QByteArray("x"));
        QVERIFY(stufeIn(z).isEmpty());
    }

    // Folders nested deeper than a path reaches, in a stage and at its places, were made by
    // no copy (it reaches its places by path): the start does not walk them, however many
    // descriptors the system allows, and the set does not go in place.
    void stufeTieferAlsEinPfad()
    {
        struct rlimit dateien;
        GELINGT(::getrlimit(RLIMIT_NOFILE, &dateien) == 0);
        const struct rlimit vorher = dateien;
        dateien.rlim_cur = std::min<rlim_t>(dateien.rlim_max, 16384);
        GELINGT(::setrlimit(RLIMIT_NOFILE, &dateien) == 0);
        const auto zurueck = qScopeGuard([vorher] { ::setrlimit(RLIMIT_NOFILE, &vorher); });
        if (dateien.rlim_cur < 2 * (PATH_MAX / 2 + 8) + 64)
            QSKIP("Das System lässt nicht genug offene Dateien zu.");
        const QString d = Testrahmen::neuerOrdner();
        const QString q = d + QStringLiteral("/Q");
        const QString z = d + QStringLiteral("/Z");
        dateiSchreiben(q + QStringLiteral("/a/x.txt"), "x");
        GELINGT(QDir().mkpath(z + QStringLiteral("/a")));
        const QString stufe = stufeBisZumPlan(q, z);
        QVERIFY(!stufe.isEmpty());
        // The same chain of one-letter folders below a in the stage and at its place.
        for (const QString& oben : {stufe + QStringLiteral("/neu/a"), z + QStringLiteral("/a")}) {
            int fd = ::open(QFile::encodeName(oben).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            for (int i = 0; fd >= 0 && i < PATH_MAX / 2 + 8; ++i) {
                GELINGT(::mkdirat(fd, "b", 0700) == 0);
                const int unten = ::openat(fd, "b", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                ::close(fd);
                fd = unten;
            }
            GELINGT(fd >= 0);
            ::close(fd);
        }
        const QList<Baumkopie::Abschluss> a = Stufenprotokoll::abschliessen(z + QStringLiteral(".buch"));
        QCOMPARE(a.size(), 1);
        // Not in place, and what went there on the way taken back.
        QVERIFY(!a.first().eingesetzt);
        QVERIFY(!QFile::exists(z + QStringLiteral("/a/x.txt")));
        // Too deep for the temporary folder's own removal, which goes by path.
        QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), d});
    }

    // A run of the program's own killed once its plan was written, in whose stage someone
    // who could write into it put a pipe where the mark of a free place goes. The start
    // does not wait for a reader of the pipe: the place cannot be marked, so the set goes
    // back and the receiving folder stays as it was.
    void pipeStattMarkeFreierPlatz()
    {
        const QString d = Testrahmen::neuerOrdner();
        const QString q = d + QStringLiteral("/Q");
        const QString z = d + QStringLiteral("/Z");
        dateiSchreiben(q + QStringLiteral("/a.txt"), "neu");
        dateiSchreiben(q + QStringLiteral("/neu.txt"), "neu");
        dateiSchreiben(z + QStringLiteral("/a.txt"), "alt");
        const QString stufe = stufeBisZumPlan(q, z);
        QVERIFY(!stufe.isEmpty());
        const QMap<QString, QByteArray> vorher = baumStand(z);
        const QByteArray pipe = QFile::encodeName(stufe + QStringLiteral("/frei/neu.txt"));
        GELINGT(QDir().mkpath(stufe + QStringLiteral("/frei")) && ::mkfifo(pipe.constData(), 0600) == 0);

        // Should the start wait all the same, a reader comes after a while, so that the
        // test fails rather than hangs.
        std::atomic<bool> fertig{false}, gewartet{false};
        std::thread leser([&] {
            for (int i = 0; i < 300 && !fertig; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            while (!fertig) {
                gewartet = true;
                const int fd = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (fd >= 0)
                    ::close(fd);
            }
        });
        const QList<Baumkopie::Abschluss> a = Stufenprotokoll::abschliessen(z + QStringLiteral(".buch"));
        fertig = true;
        leser.join();
        QVERIFY(!gewartet);
        QCOMPARE(a.size(), 1);
        QVERIFY(!a.first().eingesetzt && !a.first().bleibt);
        QCOMPARE(baumStand(z), vorher);
        QVERIFY(stufeIn(z).isEmpty());
    }

    // The copy's own leftovers are no data: a copy passes them over. The search removes a
    // temporary of an earlier version once nobody wrote to it for a minute; a stage no
    // copy holds stays as it is and is named, one another copy holds is not, and arrives.
    void eigeneResteUebergehenUndAufraeumen()
    {
        const QString d = Testrahmen::neuerOrdner();
        const QString q = d + QStringLiteral("/Q/");
        dateiSchreiben(q + QStringLiteral("brief.txt"), "Brief");
        dateiSchreiben(q + QStringLiteral(".baumkopie-hinweis.txt"), "gehört dem Benutzer");
        dateiSchreiben(q + QStringLiteral(".baumkopie-4711-3"), "halbe alte Kopie");
        dateiSchreiben(q + QStringLiteral("unter/.baumkopie-4711-9"), "halbe alte Kopie");
        dateiSchreiben(q + QStringLiteral("unter/.baumkopie-4712-1"), "schreibt noch");
        dateiSchreiben(q + QStringLiteral(".baumkopie-stufe-AbC123/neu/fremd.txt"), "verlassene Stufe");
        alt(q + QStringLiteral(".baumkopie-4711-3"), 120);
        alt(q + QStringLiteral("unter/.baumkopie-4711-9"), 120);

        QVERIFY(Baumkopie::kopieren(d + QStringLiteral("/Q"), d + QStringLiteral("/Z")).fehlerfrei());
        QCOMPARE(alleDateien(d + QStringLiteral("/Z")),
                 (QStringList{QStringLiteral(".baumkopie-hinweis.txt"), QStringLiteral("brief.txt")}));

        dateiSchreiben(d + QStringLiteral("/laufend.txt"), "kommt an");
        Baumkopie::Stufe laufend(q);
        QVERIFY(laufend.dateiKopieren(d + QStringLiteral("/laufend.txt"), QStringLiteral("laufend.txt")).fehlerfrei());
        const Baumkopie::Aufgeraeumt a = Baumkopie::aufraeumen(q, true);
        QCOMPARE(a.liegengelassen, QStringList{q + QStringLiteral(".baumkopie-stufe-AbC123")});
        QCOMPARE(a.liegengelassenGesamt, 1);
        QCOMPARE(a.entfernt, 2);
        const QStringList bleibt = alleDateien(q);
        QCOMPARE(QDir(q).entryList({QStringLiteral(".baumkopie-stufe-*")}, QDir::Dirs | QDir::Hidden).size(), 2);
        QVERIFY(bleibt.contains(QStringLiteral(".baumkopie-stufe-AbC123/neu/fremd.txt")));
        QVERIFY(bleibt.contains(QStringLiteral("unter/.baumkopie-4712-1")));
        QVERIFY(bleibt.contains(QStringLiteral(".baumkopie-hinweis.txt")));
        QVERIFY(laufend.einsetzen().fehlerfrei());
        QCOMPARE(dateiInhalt(q + QStringLiteral("laufend.txt")), QByteArray("kommt an"));
    }

    // Onto a stick: two names that differ only in case keep the file copied first and name
    // the other, the first is never deleted for it; a name the stick refuses and a link it
    // cannot make are passed over and named with the true reason; permissions it cannot
    // keep fail nothing; everything else arrives. A file the run copied before under
    // exactly a name of the folder still gives way to the folder's own. Once on a folder
    // that keeps a stick's rules, once on a real exFAT file system where one can be
    // mounted (which takes a dot at a name's end).
    void aufDemStick_data()
    {
        QTest::addColumn<bool>("echt");
        QTest::newRow("Regeln eines Sticks") << false;
        QTest::newRow("exFAT") << true;
    }
    void aufDemStick()
    {
        QFETCH(bool, echt);
        const QString d = Testrahmen::neuerOrdner();
        const QString q = d + QStringLiteral("/Q/");
        std::optional<ExfatStick> exfat;
        if (echt) {
            exfat.emplace();
            if (!exfat->bereit())
                QSKIP("Hier lässt sich kein exFAT-Datenträger einhängen (exfat-fuse, ein Loop-Gerät, Rechte).");
        }
        const QString z = echt ? exfat->ordner() + QLatin1Char('/') : d + QStringLiteral("/Stick/");
        QStringList namen{QStringLiteral("Notiz.txt"),        QStringLiteral("notiz.txt"),
                          QStringLiteral("Fotos/a.jpg"),      QStringLiteral("fotos/b.jpg"),
                          QStringLiteral("Termin 10:30.txt"), QStringLiteral("Was?.txt"),
                          QStringLiteral("gut.txt"),          QStringLiteral("unter/c.txt")};
        if (!echt)
            namen.append(QStringLiteral("Ende."));
        for (const QString& n : namen)
            dateiSchreiben(q + n, "Inhalt von " + n.toUtf8());
        GELINGT(QFile::link(QStringLiteral("gut.txt"), q + QStringLiteral("zeiger")));
        dateiSchreiben(d + QStringLiteral("/vorher.txt"), "vorher");
        GELINGT(QDir().mkpath(z));

        std::optional<FatRegeln> regeln;
        if (!echt)
            regeln.emplace(z);
        Baumkopie::Ergebnis e;
        {
            Baumkopie::Stufe stufe(z);
            QVERIFY(stufe.dateiKopieren(d + QStringLiteral("/vorher.txt"), QStringLiteral("Q/gut.txt")).fehlerfrei());
            e = stufe.kopieren(d + QStringLiteral("/Q"), QStringLiteral("Q"));
            QVERIFY(stufe.einsetzen().fehlerfrei());
        }

        QMap<QString, QString> gruende;
        for (const Baumkopie::Fehlschlag& f : e.fehlschlaege) {
            QVERIFY2(f.uebergangen, qPrintable(f.pfad + QStringLiteral(": ") + f.grund));
            gruende.insert(f.pfad.mid(q.size()), f.grund);
        }
        const QString nurGross = QStringLiteral("„%1“ und „%2“ unterscheiden sich nur in der Groß- und "
                                                "Kleinschreibung; der Datenträger kann nicht beide aufnehmen.");
        const QString name = QStringLiteral("Der Datenträger kann diesen Namen nicht aufnehmen: %1.");
        for (const auto& [erster, zweiter] : {std::pair{QStringLiteral("Notiz.txt"), QStringLiteral("notiz.txt")},
                                              std::pair{QStringLiteral("Fotos"), QStringLiteral("fotos")}}) {
            // Which of the two comes first is the folder's order; that one arrives whole.
            const bool ersterDa = QFileInfo::exists(z + QStringLiteral("Q/") + erster);
            const QString da = ersterDa ? erster : zweiter;
            const QString fort = ersterDa ? zweiter : erster;
            QVERIFY2(QFileInfo::exists(z + QStringLiteral("Q/") + da), qPrintable(da));
            QCOMPARE(gruende.value(fort), nurGross.arg(da, fort));
        }
        for (const QString& n : alleDateien(z + QStringLiteral("Q")))
            if (n != QLatin1String("gut.txt"))
                QCOMPARE(dateiInhalt(z + QStringLiteral("Q/") + n), QByteArray("Inhalt von ") + n.toUtf8());
        QCOMPARE(gruende.value(QStringLiteral("Termin 10:30.txt")),
                 name.arg(QStringLiteral("er enthält das Zeichen „:“")));
        QCOMPARE(gruende.value(QStringLiteral("Was?.txt")), name.arg(QStringLiteral("er enthält das Zeichen „?“")));
        if (!echt)
            QCOMPARE(gruende.value(QStringLiteral("Ende.")), name.arg(QStringLiteral("er endet mit einem Punkt")));
        QCOMPARE(gruende.value(QStringLiteral("zeiger")),
                 QStringLiteral("Der Datenträger kann keine Verknüpfungen speichern; die Verknüpfung auf „gut.txt“ "
                                "wurde ausgelassen."));
        QCOMPARE(gruende.size(), echt ? 5 : 6);
        QCOMPARE(dateiInhalt(z + QStringLiteral("Q/gut.txt")), QByteArray("Inhalt von gut.txt"));
        QCOMPARE(dateiInhalt(z + QStringLiteral("Q/unter/c.txt")), QByteArray("Inhalt von unter/c.txt"));
        QCOMPARE(alleDateien(z + QStringLiteral("Q")).size(), 4); // gut, c, one file of each pair
        QVERIFY(!alleDateien(z).join(QLatin1Char(' ')).contains(QStringLiteral(".baumkopie")));
    }

    // Listed files whose folders the receiving folder lacks, onto a stick: a folder on the
    // way is made by the stick's rules, as a folder of a copied tree is. One whose name
    // differs from one made before only in case, or one the stick refuses, leaves its file
    // out, named with the true reason; a folder made before under exactly its name is
    // joined. On the rules of a stick and on a real exFAT where one can be mounted.
    void gelisteteDateienAufDemStick_data()
    {
        QTest::addColumn<bool>("echt");
        QTest::newRow("Regeln eines Sticks") << false;
        QTest::newRow("exFAT") << true;
    }
    void gelisteteDateienAufDemStick()
    {
        QFETCH(bool, echt);
        const QString d = Testrahmen::neuerOrdner();
        std::optional<ExfatStick> exfat;
        if (echt) {
            exfat.emplace();
            if (!exfat->bereit())
                QSKIP("Hier lässt sich kein exFAT-Datenträger einhängen (exfat-fuse, ein Loop-Gerät, Rechte).");
        }
        const QString z = echt ? exfat->ordner() + QLatin1Char('/') : d + QStringLiteral("/Stick/");
        GELINGT(QDir().mkpath(z));
        const QStringList orte{QStringLiteral("Fotos/a.jpg"), QStringLiteral("fotos/b.jpg"),
                               QStringLiteral("Was?/c.txt"), QStringLiteral("Fotos/2024/e.txt")};
        for (const QString& o : orte)
            dateiSchreiben(d + QStringLiteral("/Q/") + QFileInfo(o).fileName(), "Inhalt von " + o.toUtf8());
        std::optional<FatRegeln> regeln;
        if (!echt)
            regeln.emplace(z);

        QList<Baumkopie::Fehlschlag> fehlschlaege;
        {
            Baumkopie::Stufe stufe(z);
            for (const QString& o : orte)
                fehlschlaege +=
                    stufe.dateiKopieren(d + QStringLiteral("/Q/") + QFileInfo(o).fileName(), o).fehlschlaege;
            const Baumkopie::Ergebnis e = stufe.einsetzen();
            QVERIFY(e.fehlerfrei());
            QCOMPARE(e.dateien, 2);
        }

        QCOMPARE(fehlschlaege.size(), 2);
        for (const Baumkopie::Fehlschlag& f : fehlschlaege)
            QVERIFY2(f.uebergangen, qPrintable(f.pfad + QStringLiteral(": ") + f.grund));
        QCOMPARE(fehlschlaege.at(0).pfad, d + QStringLiteral("/Q/b.jpg"));
        QCOMPARE(fehlschlaege.at(0).grund,
                 QStringLiteral("„Fotos“ und „fotos“ unterscheiden sich nur in der Groß- und Kleinschreibung; der "
                                "Datenträger kann nicht beide aufnehmen."));
        QCOMPARE(fehlschlaege.at(1).pfad, d + QStringLiteral("/Q/c.txt"));
        QCOMPARE(fehlschlaege.at(1).grund,
                 QStringLiteral("Der Datenträger kann diesen Namen nicht aufnehmen: er enthält das Zeichen „?“."));
        QCOMPARE(alleDateien(z), (QStringList{QStringLiteral("Fotos/2024/e.txt"), QStringLiteral("Fotos/a.jpg")}));
        QCOMPARE(dateiInhalt(z + QStringLiteral("Fotos/a.jpg")), QByteArray("Inhalt von Fotos/a.jpg"));
    }
};

TESTKLASSE(BaumkopieTest)
#include "test_baumkopie.moc"
