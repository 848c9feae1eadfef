#include "mainwindow/form1.h"
#include "gemeinsam/suitenumgebung.h"
#include "testrahmen.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/dialoge.h"
#include "fensterrundgang.h"
#include "grundwerte/plattform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace cdmenue;

namespace {
void datei(const QString& pfad)
{
    GELINGT(QDir().mkpath(QFileInfo(pfad).absolutePath()));
    QFile f(pfad);
    GELINGT(f.open(QIODevice::WriteOnly));
}

// A stick of its own drive with Start in "Menue/" and the given files below its root, in
// the suite's scratch world (whose own folders lie elsewhere, so the stick holds only its
// files); program starts are recorded as made.
struct Stick : SuitenUmgebung {
    QString wurzel = QFileInfo(Testrahmen::neuerOrdner()).canonicalFilePath() + QStringLiteral("/");
    QString start = wurzel + QStringLiteral("Menue/");

    // andere: folders below the root that are drives of their own.
    explicit Stick(const QStringList& dateien, const QStringList& andere = {}) : SuitenUmgebung(QString(), {})
    {
        QDir().mkpath(start);
        for (const QString& d : dateien)
            datei(wurzel + d);
        QList<Plattform::Laufwerk> tabelle{{QStringLiteral("/"), Plattform::Fest, {}}, {wurzel, 2, {}}};
        for (const QString& a : andere)
            tabelle.append({wurzel + a, Plattform::Fest, {}});
        Plattform::setzeLaufwerksQuelle([tabelle] { return tabelle; });
        Plattform::setzeStartHook([this](const QString& pfad) {
            gestartet << pfad;
            return true;
        });
    }
};

// Shows the window and waits for the end of its search.
void zeigenUndSuchen(Form1& f)
{
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTRY_VERIFY(f.gesucht());
}

QString sichtbareKnoepfe(const Form1& f)
{
    QString s;
    for (Startmenue::Programm p : Startmenue::Programme)
        s += f.startKnopf(p)->isVisibleTo(&f) ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}
} // namespace

class StartfensterTest : public QObject
{
    Q_OBJECT
private slots:
    void knoepfeUndBeschriftung_data()
    {
        QTest::addColumn<QStringList>("dateien");
        QTest::addColumn<QString>("knoepfe"); // Kassolo, Vernado, Dativo
        QTest::addColumn<QString>("beschriftung");
        QTest::addColumn<QStringList>("liste");
        QTest::newRow("eins") << QStringList{"Kassolo/Kassolo"} << "100"
                              << "Kassolo" << QStringList{"Kassolo"};
        QTest::newRow("zwei") << QStringList{"Adressen/Vernado", "Kassolo/Kassolo"} << "110"
                              << "Kassolo   Vernado" << QStringList{"Kassolo", "Vernado"};
        QTest::newRow("drei") << QStringList{"a/Dativo", "b/Vernado", "c/Kassolo"} << "111"
                              << "Kassolo   Vernado   Dativo" << QStringList{"Kassolo", "Vernado", "Dativo"};
        QTest::newRow("nur gross geschrieben") << QStringList{"KASSOLO"} << "000"
                                               << "Kassolo  und Vernado" << QStringList{"KASSOLO"};
        QTest::newRow("keins") << QStringList{"Kassolo.txt"} << "000"
                               << "Kassolo  und Vernado" << QStringList{};
    }
    void knoepfeUndBeschriftung()
    {
        QFETCH(QStringList, dateien);
        QFETCH(QString, knoepfe);
        QFETCH(QString, beschriftung);
        QFETCH(QStringList, liste);
        Stick s(dateien);
        Form1 f(s.start);
        zeigenUndSuchen(f);
        QCOMPARE(f.Label4->text(), beschriftung);
        QCOMPARE(sichtbareKnoepfe(f), knoepfe);
        QStringList eintraege;
        for (int i = 0; i < f.List2->count(); ++i)
            eintraege << f.List2->item(i)->text();
        QCOMPARE(eintraege, liste);
        QCOMPARE(f.List2->currentRow(), liste.isEmpty() ? -1 : 0);
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
    }

    void startBeendet()
    {
        Stick s({"Programme/Vernado", "Programme/Kassolo"});
        Form1 f(s.start);
        zeigenUndSuchen(f);
        f.cmdAdressen->click();
        QCOMPARE(s.gestartet, QStringList{s.wurzel + "Programme/Vernado"});
        QVERIFY(!f.isVisible());
    }

    void verschwundenesProgramm()
    {
        Stick s({"Programme/Kassolo"});
        Form1 f(s.start);
        zeigenUndSuchen(f);
        QVERIFY(QFile::remove(s.wurzel + "Programme/Kassolo"));
        f.cmdKassolo->click();
        QVERIFY(s.gestartet.isEmpty());
        QVERIFY(f.isVisible());
        const auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0].text, "Das Programm " + s.wurzel + "Programme/Kassolo wurde nicht gefunden.");
    }

    // The window comes up before the walk, which begins once it is painted: meanwhile it
    // says that it searches, and the programs of another drive mounted below the root
    // are not the medium's.
    void sucheNachDemZeigen()
    {
        Stick s({"Kassolo/Kassolo", "Stick/Vernado", "Stick/Dativo"}, {"Stick/"});
        Form1 f(s.start);
        QCOMPARE(f.Label4->text(), QStringLiteral("Die Programme werden gesucht …"));
        QCOMPARE(f.List2->count(), 0);
        QVERIFY(!f.finder().laeuft());
        zeigenUndSuchen(f);
        QCOMPARE(f.Label4->text(), QStringLiteral("Kassolo"));
        QCOMPARE(sichtbareKnoepfe(f), QStringLiteral("100"));
        QCOMPARE(f.List2->count(), 1);
    }

    // Closing the window in the middle of the walk ends the walk there.
    void schliessenBeendetDieSuche()
    {
        Stick s({"a/x", "b/Kassolo", "c/Vernado"});
        Form1 f(s.start);
        int fragen = 0;
        connect(&f.finder(), &cFindFile::StopSearch, &f, [&] {
            if (++fragen == 1)
                f.close();
        });
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f) || !f.isVisible());
        QTRY_VERIFY(fragen > 0);
        QVERIFY(!f.finder().laeuft());
        QTest::qWait(50);
        QCOMPARE(fragen, 1);
        QVERIFY(!f.gesucht());
        QCOMPARE(f.List2->count(), 0);
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
    }

    // The one window opens at a usable size, with its title, only a close button in its
    // title bar and every control named.
    void rundgang()
    {
        Stick s({"Kassolo"});
        Form1 f(s.start);
        zeigenUndSuchen(f);
        QVERIFY(f.width() >= 200 && f.height() >= 100);
        QCOMPARE(f.windowTitle(), QStringLiteral("Installation und Info") + QString(32, u' '));
        QCOMPARE(Fensterrundgang::titelleistenKnoepfe(&f), QStringList{"Schließen"});
        QCOMPARE(Barrierefrei::ohneNamen(&f), QList<QWidget*>{});
        QCOMPARE(f.URL->toolTip(), QStringLiteral("Hier klicken zum Öffnen der Website!"));
    }
};

TESTKLASSE(StartfensterTest)
#include "test_startfenster.moc"
