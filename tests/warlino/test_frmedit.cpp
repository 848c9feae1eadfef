#include "artikel/artikeldatenbank.h"
#include "artikel/einkaufsliste.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "fensterrundgang.h"
#include "gemeinsam/dateien.h"
#include "dateien/icodatei.h"
#include "konfiguration/frmedit.h"
#include "listenfixture.h"
#include "testrahmen.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace warlino;

namespace {
QImage farbbild(const QColor& farbe)
{
    QImage b(32, 32, QImage::Format_ARGB32);
    b.fill(farbe);
    return b;
}

// A program folder with "Icons" (a red and a green picture and a file that is no picture)
// and, where asked, "Icons_Wlo" (a blue one).
QString programmOrdner(bool icons, bool iconsWlo)
{
    const QString prog = Testrahmen::neuerOrdner() + QStringLiteral("/prog/");
    if (icons) {
        QDir().mkpath(prog + "Icons");
        GELINGT(IcoDatei::schreiben(prog + "Icons/a.ico", {farbbild(Qt::red)}));
        dateiSchreiben(prog + "Icons/b.ico", "kein Bild");
        GELINGT(IcoDatei::schreiben(prog + "Icons/c.ico", {farbbild(Qt::green)}));
    }
    if (iconsWlo) {
        QDir().mkpath(prog + "Icons_Wlo");
        GELINGT(IcoDatei::schreiben(prog + "Icons_Wlo/d.ico", {farbbild(Qt::blue)}));
    }
    QDir().mkpath(prog);
    return prog;
}

struct Konfiguration {
    Einkaufsliste liste;
    QString datenOrdner;
    Konfiguration()
    {
        const QString pfad = probeListe({{1, 1, "Brot", 1.0, true}});
        datenOrdner = QFileInfo(pfad).absolutePath() + QLatin1Char('/');
        QString meldung;
        GELINGT(liste.oeffnen(pfad, &meldung));
    }
    QStringList eintraege(const frmEdit& d) const
    {
        QStringList l;
        for (int i = 0; i < d.ListView1->count(); ++i) {
            const QListWidgetItem* e = d.ListView1->item(i);
            l << e->data(Qt::AccessibleTextRole).toString() +
                     (e->flags() & Qt::ItemIsEnabled ? QString() : QStringLiteral("(gesperrt)"));
        }
        return l;
    }
};

QColor farbeVon(const QByteArray& png) { return QImage::fromData(png).pixelColor(16, 16); }
} // namespace

class FrmEditTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { Dialoge::skriptStarten(); }
    void cleanup() { Dialoge::skriptBeenden(); }
    void ordnerWahl_data();
    void ordnerWahl();
    void uebernahme_data();
    void uebernahme();
    void textLaenge();
    void titelleiste();
    void gespeicherteSymbole();
};

void FrmEditTest::ordnerWahl_data()
{
    QTest::addColumn<bool>("icons");
    QTest::addColumn<bool>("iconsWlo");
    QTest::addColumn<QString>("ordner");
    QTest::addColumn<QStringList>("eintraege");
    QTest::newRow("beide: Icons") << true << true << "Icons/" << QStringList{"a.ico", "b.ico(gesperrt)", "c.ico"};
    QTest::newRow("nur Icons_Wlo") << false << true << "Icons_Wlo/" << QStringList{"d.ico"};
    QTest::newRow("keiner: Datenordner") << false << false << "" << QStringList();
}

// The suite's picture folder comes first; each folder shows only its own pictures, a file
// that is no picture as a gap that cannot be picked.
void FrmEditTest::ordnerWahl()
{
    QFETCH(bool, icons);
    QFETCH(bool, iconsWlo);
    QFETCH(QString, ordner);
    QFETCH(QStringList, eintraege);
    Konfiguration k;
    const QString prog = programmOrdner(icons, iconsWlo);
    frmEdit d(k.liste, 1, "Lebensmittel", prog, k.datenOrdner);
    QCOMPARE(d.iconOrdner(), ordner.isEmpty() ? k.datenOrdner : prog + ordner);
    QCOMPARE(k.eintraege(d), eintraege);
    if (icons && iconsWlo) {
        // Another folder and back: the view is built anew each time, never grown.
        d.ordnerOeffnen(prog + "Icons_Wlo/");
        QCOMPARE(k.eintraege(d), QStringList{"d.ico"});
        d.ordnerOeffnen(prog + "Icons/");
        QCOMPARE(k.eintraege(d), eintraege);
    }
}

void FrmEditTest::uebernahme_data()
{
    QTest::addColumn<int>("registerNr");
    QTest::addColumn<bool>("iconKlick");
    QTest::addColumn<bool>("dateiKlick");
    QTest::addColumn<QColor>("gespeichert"); // invalid: no picture written
    QTest::newRow("Icon gewählt") << 2 << true << false << QColor(Qt::red);
    QTest::newRow("Icon, danach Datei in der Liste") << 2 << true << true << QColor(Qt::green);
    QTest::newRow("nur Datei in der Liste: nur der Text") << 2 << false << true << QColor();
    QTest::newRow("Hilfe-Register 9") << 9 << true << false << QColor(Qt::red);
}

// The caption always, the picture only after a pick in the icon view: the one the preview
// shows at the take-over.
void FrmEditTest::uebernahme()
{
    QFETCH(int, registerNr);
    QFETCH(bool, iconKlick);
    QFETCH(bool, dateiKlick);
    QFETCH(QColor, gespeichert);
    Konfiguration k;
    frmEdit d(k.liste, registerNr, "Alt", programmOrdner(true, false), k.datenOrdner);
    if (iconKlick) {
        d.ListView1->itemClicked(d.ListView1->item(0));
        QCOMPARE(d.Image[registerNr]->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
    }
    // A click on the file that is no picture changes nothing, the green one shows it.
    d.File1->setCurrentRow(1);
    d.File1->itemClicked(d.File1->item(1));
    if (dateiKlick) {
        d.File1->setCurrentRow(2);
        d.File1->itemClicked(d.File1->item(2));
    }
    d.Text1->setText("Markt am Eck");
    d.Command1->click();
    QVERIFY(d.uebernommen());
    QCOMPARE(d.iconGespeichert(), gespeichert.isValid());
    QCOMPARE(k.liste.registerName(registerNr), QStringLiteral("Markt am Eck"));
    const QByteArray icon = k.liste.registerIcon(registerNr);
    if (gespeichert.isValid())
        QCOMPARE(farbeVon(icon), gespeichert);
    else
        QVERIFY(icon.isEmpty());
    // No other tab touched.
    QVERIFY(k.liste.registerIcon(registerNr == 2 ? 3 : 2).isEmpty());
}

// At most 20 characters can be typed; a longer caption from the tab stays until edited.
void FrmEditTest::textLaenge()
{
    Konfiguration k;
    const QString lang = QStringLiteral("Ein sehr langer Registername");
    frmEdit d(k.liste, 1, lang, programmOrdner(false, false), k.datenOrdner);
    QCOMPARE(d.Text1->text(), lang);
    d.Text1->clear();
    QTest::keyClicks(d.Text1, QStringLiteral("123456789012345678901234"));
    QCOMPARE(d.Text1->text(), QStringLiteral("12345678901234567890"));

    frmEdit zurueck(k.liste, 1, lang, programmOrdner(false, false), k.datenOrdner);
    zurueck.Command2->click();
    QVERIFY(!zurueck.uebernommen());
    QCOMPARE(k.liste.registerName(1), QString());
}

// A fixed window whose title bar offers only the close button.
void FrmEditTest::titelleiste()
{
    Konfiguration k;
    const frmEdit d(k.liste, 1, QStringLiteral("Lebensmittel"), programmOrdner(false, false), k.datenOrdner);
    QVERIFY(Fensterrundgang::ohneFehler(Fensterrundgang::nurSchliessknopf(&d)));
}

// The list's stored pictures are shown only when they are one of the raster formats: an SVG
// naming a picture of the user's stays empty, so nothing of that picture is read.
void FrmEditTest::gespeicherteSymbole()
{
    Konfiguration k;
    const QString privat = Testrahmen::neuerOrdner() + QStringLiteral("/privat.png");
    QVERIFY(farbbild(Qt::blue).save(privat, "PNG"));
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    QVERIFY(farbbild(Qt::red).save(&puffer, "PNG"));
    QString meldung;
    QVERIFY(k.liste.registerAnpassen(1, QString(), png, &meldung));
    QVERIFY(k.liste.registerAnpassen(2, QString(), svgMitBild(privat), &meldung));
    frmEdit d(k.liste, 2, QStringLiteral("Bäcker"), programmOrdner(false, false), k.datenOrdner);
    QCOMPARE(d.Image[1]->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
    QVERIFY(d.Image[2]->pixmap().isNull());
    QVERIFY(d.imgAuswahl->pixmap().isNull());
}

TESTKLASSE(FrmEditTest)
#include "test_frmedit.moc"
