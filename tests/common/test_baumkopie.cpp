#include "baumkopie.h"
#include "gemeinsam/dateien.h"
#include "testrahmen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    }
};

TESTKLASSE(BaumkopieTest)
#include "test_baumkopie.moc"
