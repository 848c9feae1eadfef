// A file is written whole or not at all: a write the system refuses (the disk is full,
// the file may not grow) keeps the old file byte for byte, leaves nothing beside it and
// is reported with a German reason; Qt's QSaveFile alone would rename an empty or short
// temporary over the old file and report success.
#include "diagramme/diagramm.h"
#include "diagramme/diagrammansicht.h"
#include "diagramme/diagrammrahmen.h"
#include "grundwerte/fehlertext.h"
#include "tabellen/flexgridhtml.h"
#include "tabellen/flextabelle.h"
#include "dateien/ganzedatei.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/schreibfehler.h"
#include "tabellen/gridlayout.h"
#include "tabellen/datengrid.h"
#include "dateien/icodatei.h"
#include "dateien/satzdatei.h"
#include "testrahmen.h"
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"
#include "textmodell/textinhalt.h"
#include "dateien/verknuepfung.h"

#include <QDir>
#include <QScopeGuard>
#include <QFileInfo>
#include <QImage>
#include <QTextCursor>
#include <QTextStream>
#include <cerrno>
#include <functional>
#include <sys/stat.h>

namespace {

const QByteArray kAlt = "der alte Inhalt\r\n";

// What the writers of the table write: made before the write fails, so that nothing but
// the write meets the limit.
struct Vorrat {
    Textdokument dok;
    FlexTabelle tabelle;
    DatenGrid grid;
    Diagramm diagramm;
    DiagrammAnsicht ansicht{&diagramm};

    Vorrat()
    {
        QTextCursor c(dok.koerper());
        TextInhalt::einfuegen(c, QStringLiteral("Sehr geehrte Damen und Herren,\r\nein Brief mit Ümlauten."));
        tabelle.setZeilen(3);
        tabelle.setSpalten(2);
        for (int z = 0; z < 3; ++z)
            for (int s = 0; s < 2; ++s)
                tabelle.setText(z, s, QStringLiteral("Zelle %1/%2").arg(z).arg(s));
        diagramm.aendern([](Diagramm::Darstellung& d) {
            d.werte = {{100, 120, 90}, {80, 70, 110}};
            d.reihenNamen = {QStringLiteral("Strom"), QStringLiteral("Gas")};
        });
        ansicht.resize(320, 200);
    }
};

struct Schreiber {
    const char* name;
    QString datei;
    std::function<bool(Vorrat&, const QString& pfad, QString* grund)> schreiben;
    bool mitGrund = true; // the writer hands on why (the others only say whether)
};

const std::vector<Schreiber>& schreiber()
{
    using F = DiagrammAnsicht::Format;
    const auto textformat = [](int typ) {
        return [typ](Vorrat& v, const QString& pfad, QString* grund) {
            return Textformate::speichern(v.dok, pfad, typ, grund);
        };
    };
    const auto bild = [](F format) {
        return [format](Vorrat& v, const QString& pfad, QString* grund) {
            return v.ansicht.speichern(pfad, format, grund);
        };
    };
    static const std::vector<Schreiber> alle{
        {"Satzdatei", QStringLiteral("einst.lbr"),
         [](Vorrat&, const QString& pfad, QString* grund) {
             return SatzDatei::schreiben(pfad, {{QStringLiteral("Text"), 1, true}}, grund);
         }},
        {"eigenes Dokument", QStringLiteral("brief.txm"), textformat(Textformate::Eigenes)},
        {"RTF", QStringLiteral("brief.rtf"), textformat(Textformate::Rtf)},
        {"HTML", QStringLiteral("brief.html"), textformat(Textformate::Html)},
        {"Text", QStringLiteral("brief.txt"), textformat(Textformate::Text)},
        {"PDF des Dokuments", QStringLiteral("brief.pdf"), textformat(Textformate::Pdf)},
        {"Layout der Tabelle", QStringLiteral("layout.txt"),
         [](Vorrat& v, const QString& pfad, QString* grund) {
             return GridLayout::speichern(v.grid, pfad, QStringLiteral("Druck"), grund);
         }},
        {"Verknüpfung", QStringLiteral("Probe.desktop"),
         [](Vorrat&, const QString& pfad, QString* grund) {
             return Verknuepfung::schreiben({QStringLiteral("Probe"), QStringLiteral("Probe"), QString()},
                                            QStringLiteral("/opt/probe/"), QFileInfo(pfad).absolutePath() + '/',
                                            QString(), grund);
         }},
        {"Icon", QStringLiteral("bild.ico"),
         [](Vorrat&, const QString& pfad, QString* grund) {
             QImage b(32, 32, QImage::Format_ARGB32);
             b.fill(Qt::red);
             return IcoDatei::schreiben(pfad, {b}, grund);
         }},
        {"Diagrammeinstellung", QStringLiteral("DiagrEinst.txt"),
         [](Vorrat&, const QString& pfad, QString*) {
             return DiagrEinst::schreiben(pfad, {1, 2, 3});
         },
         false},
        {"HTML-Tabelle", QStringLiteral("tabelle.html"),
         [](Vorrat& v, const QString& pfad, QString* grund) {
             return FlexGridHTML::HtmlSchreiben(FlexTabelleHtml(v.tabelle), pfad, grund);
         }},
        {"Diagramm BMP", QStringLiteral("d.bmp"), bild(F::Bmp)},
        {"Diagramm SVG", QStringLiteral("d.svg"), bild(F::Svg)},
        {"Diagramm PDF", QStringLiteral("d.pdf"), bild(F::Pdf)},
    };
    return alle;
}

// The write refused from its first byte on.
bool scheitern(const Schreiber& s, const QString& pfad, QString* grund)
{
    Vorrat v;
    const Schreibgrenze grenze(0);
    return s.schreiben(v, pfad, grund);
}

} // namespace

class GanzeDateiTest : public QObject
{
    Q_OBJECT
private slots:
    // Written: the new bytes under the old name, the old file's permissions kept, nothing
    // beside it; also through the device by many small writes.
    void geschrieben()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        const QString pfad = ordner + QStringLiteral("/a.txt");
        dateiSchreiben(pfad, kAlt);
        GELINGT(QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QString grund;
        QVERIFY2(GanzeDatei::schreiben(pfad, "neu", &grund), qPrintable(grund));
        QCOMPARE(dateiInhalt(pfad), QByteArray("neu"));
        QCOMPARE(QFile::permissions(pfad) & ~QFileDevice::Permissions(0x0700), // without the owner's "User" copy
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        GanzeDatei datei(ordner + QStringLiteral("/b.txt"));
        {
            QTextStream s(datei.geraet());
            for (int i = 0; i < 10000; ++i)
                s << i << ';';
        }
        QVERIFY(datei.abschliessen(&grund));
        QCOMPARE(dateiInhalt(ordner + QStringLiteral("/b.txt")).size(), 48890);
        QCOMPARE(dateienIn(ordner), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    }

    // A new file's temporary is its owner's alone until the writer's first byte: one that is
    // to stay the owner's is never open to others, not for an instant, and one that is not
    // gets the umask's permissions as any new file does (an empty one too).
    void neueDateiErstNurFuerBesitzer_data()
    {
        QTest::addColumn<int>("maske");
        QTest::addColumn<bool>("nurBesitzer");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("erwartet");
        QTest::newRow("umask 022") << 022 << false << QByteArray("x") << 0644;
        QTest::newRow("umask 027") << 027 << false << QByteArray("x") << 0640;
        QTest::newRow("leer") << 022 << false << QByteArray() << 0644;
        QTest::newRow("nur der Besitzer") << 022 << true << QByteArray("geheim") << 0600;
    }
    void neueDateiErstNurFuerBesitzer()
    {
        QFETCH(int, maske);
        QFETCH(bool, nurBesitzer);
        QFETCH(QByteArray, inhalt);
        QFETCH(int, erwartet);
        const mode_t vorher = ::umask(mode_t(maske));
        const auto zurueck = qScopeGuard([vorher] { ::umask(vorher); });
        const QString ordner = Testrahmen::neuerOrdner();
        const QString pfad = ordner + QStringLiteral("/neu.txt");
        auto rechte = [](const QString& p) {
            struct stat st;
            GELINGT(::lstat(QFile::encodeName(p).constData(), &st) == 0);
            return int(st.st_mode & 07777);
        };
        GanzeDatei datei(pfad);
        QVERIFY(datei.ok());
        // Where the file system has them, the temporary has no name until it takes the
        // file's: its descriptor tells its permissions either way.
        struct stat st;
        QVERIFY(::fstat(static_cast<QFileDevice*>(datei.geraet())->handle(), &st) == 0);
        QCOMPARE(int(st.st_mode & 07777), 0600);
        if (nurBesitzer)
            datei.nurFuerBesitzer();
        if (!inhalt.isEmpty())
            QVERIFY(datei.schreiben(inhalt));
        QString grund;
        QVERIFY2(datei.abschliessen(&grund), qPrintable(grund));
        QCOMPARE(dateiInhalt(pfad), inhalt);
        QCOMPARE(rechte(pfad), erwartet);
    }

    // The system refuses the write from the first byte, or in the middle of it (a small
    // file, a block larger than any buffer, many small pieces through the device).
    void verweigert_data()
    {
        QTest::addColumn<int>("groesse");
        QTest::addColumn<int>("grenze");
        QTest::addColumn<bool>("stueckweise");
        QTest::newRow("klein, kein Byte") << 100 << 0 << false;
        QTest::newRow("klein, mittendrin") << 100 << 10 << false;
        QTest::newRow("groß, kein Byte") << 100000 << 0 << false;
        QTest::newRow("groß, mittendrin") << 100000 << 50000 << false;
        QTest::newRow("in Stücken, mittendrin") << 100000 << 50000 << true;
    }
    void verweigert()
    {
        QFETCH(int, groesse);
        QFETCH(int, grenze);
        QFETCH(bool, stueckweise);
        const QString ordner = Testrahmen::neuerOrdner();
        const QString pfad = ordner + QStringLiteral("/a.txt");
        dateiSchreiben(pfad, kAlt);
        const auto vorher = baumInhalt(ordner);
        const QByteArray neu(groesse, 'n');
        bool ok = false;
        QString grund;
        {
            GanzeDatei datei(pfad);
            const Schreibgrenze g(grenze);
            if (stueckweise) {
                QTextStream s(datei.geraet());
                for (char c : neu)
                    s << c;
            } else {
                datei.schreiben(neu);
            }
            ok = datei.abschliessen(&grund);
        }
        QVERIFY(!ok);
        QCOMPARE(grund, Fehlertext::system(EFBIG));
        QCOMPARE(baumInhalt(ordner), vorher);
    }

    // A disk that is really full: the system's own reason.
    void datentraegerVoll()
    {
        Datentraeger platte;
        if (!platte.bereit())
            QSKIP("Hier darf kein Dateisystem eingehängt werden.");
        const QString pfad = platte.ordner() + QStringLiteral("/a.txt");
        dateiSchreiben(pfad, kAlt);
        platte.fuellen();
        const auto vorher = baumInhalt(platte.ordner());
        for (int groesse : {100, 100000}) {
            QString grund;
            QVERIFY(!GanzeDatei::schreiben(pfad, QByteArray(groesse, 'n'), &grund));
            QCOMPARE(grund, QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei."));
            QCOMPARE(baumInhalt(platte.ordner()), vorher);
        }
    }

    // Not finished (a writer that gave up, or left without a word): the old file stays.
    void nichtAbgeschlossen()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        const QString pfad = ordner + QStringLiteral("/a.txt");
        dateiSchreiben(pfad, kAlt);
        {
            GanzeDatei datei(pfad);
            QVERIFY(datei.schreiben("neu"));
        }
        GanzeDatei datei(pfad);
        QVERIFY(datei.schreiben("neu"));
        datei.verwerfen();
        QCOMPARE(dateiInhalt(pfad), kAlt);
        QCOMPARE(dateienIn(ordner), QStringList{QStringLiteral("a.txt")});

        QString grund;
        QVERIFY(!GanzeDatei::schreiben(ordner + QStringLiteral("/fehlt/a.txt"), "neu", &grund));
        QCOMPARE(grund, QStringLiteral("Die Datei oder der Ordner ist nicht vorhanden."));
    }

    // A symbolic link at the place, to a file outside or pointing nowhere: every writer
    // refuses it, naming the file; the link, the file it names and the folder stay as
    // they were, and nothing is made where the link points.
    void verknuepfungNieBeschrieben_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<bool>("insLeere");
        for (int i = 0; i < int(schreiber().size()); ++i)
            for (bool insLeere : {false, true})
                QTest::newRow(
                    qPrintable(QString::fromUtf8(schreiber()[std::size_t(i)].name) +
                               (insLeere ? QStringLiteral(", ins Leere") : QStringLiteral(", auf eine Datei"))))
                    << i << insLeere;
    }
    void verknuepfungNieBeschrieben()
    {
        QFETCH(int, nr);
        QFETCH(bool, insLeere);
        const Schreiber& s = schreiber()[std::size_t(nr)];
        const QString basis = Testrahmen::neuerOrdner();
        const QString ordner = basis + QStringLiteral("/ordner");
        const QString ziel = basis + (insLeere ? QStringLiteral("/aussen/neu") : QStringLiteral("/aussen/.bashrc"));
        dateiSchreiben(basis + QStringLiteral("/aussen/.bashrc"), kAlt);
        QVERIFY(QDir().mkpath(ordner));
        const QString pfad = ordner + QLatin1Char('/') + s.datei;
        QVERIFY(QFile::link(ziel, pfad));
        QString grund;
        QVERIFY(GanzeDatei::istVerknuepfung(pfad, &grund));
        const auto vorher = baumInhalt(basis);
        Vorrat v;
        QVERIFY(!s.schreiben(v, pfad, &grund));
        if (s.mitGrund)
            QVERIFY2(grund.contains(QStringLiteral("\u201E%1\u201C ist eine Verknüpfung").arg(s.datei)),
                     qPrintable(grund));
        QCOMPARE(baumInhalt(basis), vorher);
        QCOMPARE(QFileInfo(pfad).symLinkTarget(), ziel);
        QVERIFY(!QFileInfo::exists(basis + QStringLiteral("/aussen/neu")));
        QVERIFY(!GanzeDatei::istVerknuepfung(basis + QStringLiteral("/aussen/.bashrc")));
        QVERIFY(!GanzeDatei::istVerknuepfung(basis + QStringLiteral("/fehlt")));
    }

    // Every writer of the shared library that puts a user's file in place.
    void schreiberBehaltenDieAlteDatei_data()
    {
        QTest::addColumn<int>("nr");
        for (int i = 0; i < int(schreiber().size()); ++i)
            QTest::newRow(schreiber()[std::size_t(i)].name) << i;
    }
    void schreiberBehaltenDieAlteDatei()
    {
        QFETCH(int, nr);
        const Schreiber& s = schreiber()[std::size_t(nr)];
        const QString ordner = Testrahmen::neuerOrdner();
        const QString pfad = ordner + QLatin1Char('/') + s.datei;
        dateiSchreiben(pfad, kAlt);
        const auto vorher = baumInhalt(ordner);
        QString grund;
        QVERIFY(!scheitern(s, pfad, &grund));
        if (s.mitGrund)
            QVERIFY2(grund.contains(Fehlertext::system(EFBIG)), qPrintable(grund));
        QCOMPARE(baumInhalt(ordner), vorher);
    }
};

TESTKLASSE(GanzeDateiTest)
#include "test_ganzedatei.moc"
