#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/dialoge.h"
#include "fensterrundgang.h"
#include "warlinoumgebung.h"

#include <QFrame>
#include <QPushButton>
#include <QTabBar>

using namespace warlino;

// The main window of both editions comes up with its title and size, every control a
// person reaches has a name, the pages come to the front by their tabs, and every window
// it opens by name comes up.
class FensterrundgangWarlinoTest : public QObject
{
    Q_OBJECT
private slots:
    void hauptfenster_data()
    {
        QTest::addColumn<int>("edition");
        QTest::newRow("Warlino-Plus") << int(Artikeldatenbank::Edition::Plus);
        QTest::newRow("Warlino") << int(Artikeldatenbank::Edition::Standard);
    }
    void hauptfenster()
    {
        QFETCH(int, edition);
        WarlinoUmgebung u;
        Hauptfenster h(u, {{1, 1, "Brot", 2.5, true, "Bäcker"}}, Artikeldatenbank::Edition(edition));
        QCOMPARE(h.f->windowTitle(), QStringLiteral("Warlino"));
        QVERIFY(h.f->width() >= 200 && h.f->height() >= 100);
        QStringList ohne;
        for (const QWidget* w : Barrierefrei::ohneNamen(h.f.get()))
            ohne << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
        QVERIFY2(ohne.isEmpty(), qPrintable(ohne.join(QStringLiteral(", "))));

        // The help tab and back, clicked as a user does.
        QTabBar* tabs = h.TabStrip();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(8).center());
        QTRY_VERIFY(h.fraTab1()->isVisible());
        QVERIFY(!h.fraTab2()->isVisible());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QTRY_VERIFY(h.fraTab2()->isVisible());
        QCOMPARE(h.zeilen(), QStringLiteral("Brot"));

        // "Register anpassen" asks first; the configuration dialog follows a Yes.
        frmWarlino* f = h.f.get();
        const QList<Fensterrundgang::Fenster> fenster{
            {QStringLiteral("frmEdit"), QStringLiteral("Warlino konfigurieren"),
             [f] { steuerung<QPushButton>(f, "Command13")->click(); },
             [] { Dialoge::skript().antworten = {Dialoge::Antwort::Ja}; }},
        };
        QVERIFY(Fensterrundgang::ohneFehler(Fensterrundgang::pruefen(h.f->fenster(), fenster)));
    }
};

TESTKLASSE(FensterrundgangWarlinoTest)
#include "test_fensterrundgang.moc"
