#include "fenster/form1.h"
#include "gemeinsam/suitenumgebung.h"
#include "testrahmen.h"

#include "barrierefrei.h"
#include "dialoge.h"
#include "plattform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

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

    explicit Stick(const QStringList& dateien) : SuitenUmgebung(QString(), {})
    {
        QDir().mkpath(start);
        for (const QString& d : dateien)
            datei(wurzel + d);
        Plattform::setzeLaufwerksQuelle([w = wurzel] {
            return QList<Plattform::Laufwerk>{{QStringLiteral("/"), Plattform::Fest, {}}, {w, 2, {}}};
        });
        Plattform::setzeStartHook([this](const QString& pfad) {
            gestartet << pfad;
            return true;
        });
    }
};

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
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_COMPARE(f.Label4->text(), beschriftung);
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
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.cmdAdressen->click();
        QCOMPARE(s.gestartet, QStringList{s.wurzel + "Programme/Vernado"});
        QVERIFY(!f.isVisible());
    }

    void verschwundenesProgramm()
    {
        Stick s({"Programme/Kassolo"});
        Form1 f(s.start);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(QFile::remove(s.wurzel + "Programme/Kassolo"));
        f.cmdKassolo->click();
        QVERIFY(s.gestartet.isEmpty());
        QVERIFY(f.isVisible());
        const auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0].text, "Das Programm " + s.wurzel + "Programme/Kassolo wurde nicht gefunden.");
    }

    // The one window opens at a usable size, with its title and every control named.
    void rundgang()
    {
        Stick s({"Kassolo"});
        Form1 f(s.start);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.width() >= 200 && f.height() >= 100);
        QCOMPARE(f.windowTitle(), QStringLiteral("Installation und Info") + QString(32, u' '));
        QCOMPARE(Barrierefrei::ohneNamen(&f), QList<QWidget*>{});
        QCOMPARE(f.URL->toolTip(), QStringLiteral("Hier klicken zum Öffnen der Website!"));
    }
};

TESTKLASSE(StartfensterTest)
#include "test_startfenster.moc"
