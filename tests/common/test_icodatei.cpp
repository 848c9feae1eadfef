/*
 * Writes icons with IcoDatei::schreiben and reads them back through Qt's own image reader, so the
 * format is judged by a second implementation; pictures that cannot go into an icon must be
 * refused without leaving a file.
 */
#include "dateien/icodatei.h"
#include "testrahmen.h"

#include <QImageReader>

class IcoDateiTest : public QObject
{
    Q_OBJECT

    static QImage bild(int groesse, QColor farbe)
    {
        // Only the middle pixel has a colour: 32 / 2 puts it at (16, 16), 256 / 2 at (128, 128).
        QImage b(groesse, groesse, QImage::Format_ARGB32);
        b.fill(Qt::transparent);
        b.setPixelColor(groesse / 2, groesse / 2, farbe);
        return b;
    }

private slots:
    void schreibenUndLesen()
    {
        const QString pfad = Testrahmen::neuerOrdner() + "/bild.ico";
        QVERIFY(IcoDatei::schreiben(pfad, {bild(32, Qt::red), bild(16, Qt::blue), bild(256, Qt::green)}));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(4), QByteArray("\0\0\1\0", 4)); // an icon, not some other picture
        f.close();
        QImageReader leser(pfad);
        QCOMPARE(leser.imageCount(), 3);
        const QImage erstes = leser.read();
        QCOMPARE(erstes.size(), QSize(32, 32));
        QCOMPARE(erstes.pixelColor(16, 16), QColor(Qt::red));
        QCOMPARE(erstes.pixelColor(0, 0).alpha(), 0);
        // The pictures keep the order they were passed in, not their size order: index 2 is the
        // 256 one.
        QVERIFY(leser.jumpToImage(2));
        QCOMPARE(leser.read().pixelColor(128, 128), QColor(Qt::green));
    }

    void abgelehnt()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        QString meldung;
        QVERIFY(!IcoDatei::schreiben(ordner + "/leer.ico", {}, &meldung));
        QVERIFY(!IcoDatei::schreiben(ordner + "/gross.ico", {bild(257, Qt::red)}, &meldung));
        QVERIFY(!IcoDatei::schreiben(ordner + "/null.ico", {QImage()}, &meldung));
        QVERIFY(!meldung.isEmpty());
        QVERIFY(QDir(ordner).entryList(QDir::Files).isEmpty());
        // Emptied so that the text checked below comes from this call.
        meldung.clear();
        QVERIFY(!IcoDatei::schreiben(ordner + "/fehlt/bild.ico", {bild(32, Qt::red)}, &meldung));
        QVERIFY(meldung.contains(ordner + "/fehlt/bild.ico"));
    }
};

TESTKLASSE(IcoDateiTest)
#include "test_icodatei.moc"
