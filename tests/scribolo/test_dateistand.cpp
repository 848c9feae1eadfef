// What a document's file was when its window read or wrote it, and whether another writer
// changed it since: the bytes decide, a file that is gone counts as unchanged.
#include "dokument/dateistand.h"
#include "gemeinsam/dateien.h"

#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace scribolo;

namespace {
enum Aenderung {
    Keine,
    GleichLangGleicheZeit, // other bytes of the same length, the time set back to the old one
    Laenger,
    NurBeruehrt,
    GleicheBytesNeueDatei, // the same bytes as a new file renamed over it
    AndereBytesNeueDatei,
    Geloescht,
};

// Sets the file's modification time back to exactly the one it had (nanoseconds too), as
// a file system with coarse times would show it.
void zeitZurueck(const QString& pfad, const struct stat& vorher)
{
    const timespec zeiten[2] = {vorher.st_atim, vorher.st_mtim};
    GELINGT(::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), zeiten, 0) == 0);
}

void ersetzen(const QString& pfad, const QByteArray& inhalt)
{
    dateiSchreiben(pfad + QStringLiteral(".neu"), inhalt);
    GELINGT(::rename(QFile::encodeName(pfad + QStringLiteral(".neu")).constData(),
                     QFile::encodeName(pfad).constData()) == 0);
}
} // namespace

class DateistandTest : public QObject
{
    Q_OBJECT
private slots:
    void geaendert_data()
    {
        QTest::addColumn<int>("aenderung");
        QTest::addColumn<bool>("geaendert");
        QTest::newRow("nichts") << int(Keine) << false;
        QTest::newRow("gleich lang, gleiche Zeit") << int(GleichLangGleicheZeit) << true;
        QTest::newRow("länger") << int(Laenger) << true;
        QTest::newRow("nur berührt") << int(NurBeruehrt) << false;
        QTest::newRow("gleiche Bytes, neue Datei") << int(GleicheBytesNeueDatei) << false;
        QTest::newRow("andere Bytes, neue Datei") << int(AndereBytesNeueDatei) << true;
        QTest::newRow("gelöscht") << int(Geloescht) << false;
    }
    void geaendert()
    {
        QFETCH(int, aenderung);
        QFETCH(bool, geaendert);
        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/Brief.txm");
        dateiSchreiben(pfad, "Brief A");
        const Dateistand stand = Dateistand::von(pfad);
        QVERIFY(stand.vorhanden);
        struct stat vorher {
        };
        QCOMPARE(::stat(QFile::encodeName(pfad).constData(), &vorher), 0);
        switch (Aenderung(aenderung)) {
        case Keine: break;
        case GleichLangGleicheZeit:
            dateiSchreiben(pfad, "Brief B");
            zeitZurueck(pfad, vorher);
            break;
        case Laenger: dateiSchreiben(pfad, "Brief A, länger"); break;
        case NurBeruehrt: {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
            break;
        }
        case GleicheBytesNeueDatei: ersetzen(pfad, "Brief A"); break;
        case AndereBytesNeueDatei: ersetzen(pfad, "Brief B"); break;
        case Geloescht: QVERIFY(QFile::remove(pfad)); break;
        }
        QCOMPARE(stand.geaendert(pfad), geaendert);
    }

    // No state taken (a new document) never counts as changed; a file where there was
    // none does.
    void ohneUndNeu()
    {
        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/Brief.txm");
        const Dateistand fehlt = Dateistand::von(pfad);
        QVERIFY(!fehlt.vorhanden);
        QVERIFY(!fehlt.geaendert(pfad));
        dateiSchreiben(pfad, "fremd");
        QVERIFY(fehlt.geaendert(pfad));
        QVERIFY(!Dateistand().geaendert(pfad));
    }
};

TESTKLASSE(DateistandTest)
#include "test_dateistand.moc"
