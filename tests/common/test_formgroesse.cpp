#include "oberflaeche/formbau.h"
#include "oberflaeche/formgroesse.h"
#include "testrahmen.h"
#include "grundwerte/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <cmath>

namespace {
// A window of plain numbers: its outer size and a list of controls, each with a place, a
// font (0: none) or the ends of a line.
class ProbeFlaeche : public ResizeFlaeche
{
public:
    struct Element {
        Element(const QString& n, const Rechteck& lage, float s) : name(n), r(lage), schrift(s) {}
        Element(const QString& n, const Linie& linie) : name(n), istLinie(true), l(linie) {}
        QString name;
        Rechteck r;
        float schrift = 0;
        bool istLinie = false;
        Linie l;
    };
    Rechteck fenster{0, 0, 12000, 8000};
    QList<Element> elemente;

    Rechteck aussen() const override { return fenster; }
    void setAussenGroesse(int b, int h) override
    {
        fenster.breite = b;
        fenster.hoehe = h;
    }
    int anzahl() const override { return int(elemente.size()); }
    QString schluessel(int i) const override { return elemente.at(i).name; }
    bool istLinie(int i) const override { return elemente.at(i).istLinie; }
    bool lage(int i, Rechteck* r) const override
    {
        *r = elemente.at(i).r;
        return !elemente.at(i).istLinie;
    }
    bool linie(int i, Linie* l) const override
    {
        *l = elemente.at(i).l;
        return elemente.at(i).istLinie;
    }
    bool schrift(int i, float* p) const override
    {
        *p = elemente.at(i).schrift;
        return elemente.at(i).schrift > 0;
    }
    void setSchrift(int i, double p) override { elemente[i].schrift = float(p); }
    void platzieren(int i, const Rechteck& r) override { elemente[i].r = r; }
    void setLinie(int i, const Linie& l) override { elemente[i].l = l; }
    void setLinks(int i, double links) override { elemente[i].r.links = links; }
};

using R = ResizeFlaeche::Rechteck;

// The ratios are single precision, as they always were: 1.2 times 1000 is 1200.00005.
bool nahe(double a, double b) { return qAbs(a - b) < 0.01; }
} // namespace
Q_DECLARE_METATYPE(ResizeFlaeche::Rechteck)

class FormgroesseTest : public QObject
{
    Q_OBJECT
private slots:
    void records_data();
    void records();
    void skalieren_data();
    void skalieren();
    void linieUndGeparkt();
    void ohneAufnahme();
    void fensterMitWidgets();
    void beschriftungPasst();
};

void FormgroesseTest::records_data()
{
    QTest::addColumn<QString>("zweiter");
    QTest::newRow("gleich") << QStringLiteral("cmdOK");
    QTest::newRow("andere Schreibung") << QStringLiteral("CMDok");
}

// A key names one record: a second add under it (in any case) is refused, the first
// record stays and keeps its number.
void FormgroesseTest::records()
{
    QFETCH(QString, zweiter);
    col_Controls c;
    const auto erster = c.Add(10, 20, 30, 40, QStringLiteral("cmdOK"), 8.25f);
    QVERIFY(erster);
    QCOMPARE(erster->Tag, 1);
    QVERIFY(!c.Add(1, 2, 3, 4, zweiter, 12));
    QVERIFY(!c.AddLine(1, 2, 3, 4, zweiter));
    QCOMPARE(c.Count(), 1);
    QCOMPARE(c.Item(zweiter), erster);
    QCOMPARE(c.Item(QStringLiteral("cmdok"))->Left, 20);
    QVERIFY(!c.Item(QStringLiteral("fehlt")));
    const auto linie = c.AddLine(1, 2, 3, 4, QStringLiteral("Line1"));
    QCOMPARE(linie->Tag, 2);
    QCOMPARE(linie->Fontsize, 0.0f);
    QCOMPARE(linie->Width, 0);
    QVERIFY(linie->FontSizing);
}

void FormgroesseTest::skalieren_data()
{
    QTest::addColumn<float>("toleranz");
    QTest::addColumn<int>("breite");
    QTest::addColumn<int>("hoehe");
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("schriftMit");
    QTest::addColumn<R>("erwartet");
    QTest::addColumn<float>("schrift");

    // Recorded: window 12000 x 8000, control at 1000, 500, 2000 x 400, font 10.
    QTest::newRow("innerhalb der Toleranz") << 10.0f << 12600 << 8000 << 0 << true << R{1000, 500, 2000, 400} << 10.0f;
    QTest::newRow("breiter als die Toleranz")
        << 10.0f << 14400 << 8000 << 0 << true << R{1200, 500, 2400, 400} << 10.0f;
    QTest::newRow("halb so hoch") << 0.0f << 12000 << 4000 << 0 << true << R{1000, 250, 2000, 200} << 5.0f;
    QTest::newRow("Option 1 behält die Breite")
        << 0.0f << 24000 << 16000 << 1 << true << R{2000, 1000, 2000, 800} << 20.0f;
    QTest::newRow("Option 2 behält die Höhe")
        << 0.0f << 24000 << 16000 << 2 << true << R{2000, 1000, 4000, 400} << 20.0f;
    QTest::newRow("Option 3 behält beides") << 0.0f << 24000 << 16000 << 3 << true << R{2000, 1000, 2000, 400} << 20.0f;
    QTest::newRow("andere Option skaliert") << 0.0f << 24000 << 16000 << 7 << true << R{2000, 1000, 4000, 800} << 20.0f;
    QTest::newRow("Schrift bleibt") << 0.0f << 24000 << 16000 << 0 << false << R{2000, 1000, 4000, 800} << 10.0f;
}

void FormgroesseTest::skalieren()
{
    QFETCH(float, toleranz);
    QFETCH(int, breite);
    QFETCH(int, hoehe);
    QFETCH(int, option);
    QFETCH(bool, schriftMit);
    QFETCH(R, erwartet);
    QFETCH(float, schrift);

    ProbeFlaeche f;
    f.elemente = {{QStringLiteral("txtFind"), R{1000, 500, 2000, 400}, 10.0f}};
    clsResize r;
    r.oForm(&f);
    r.Initialize();
    r.ResizeOption(QStringLiteral("TXTFIND"), option, schriftMit);
    r.ScaleMinMax(toleranz);
    // A size in between first, so that the result must come from the records.
    f.fenster = {0, 0, 30000, 9000};
    r.DoResize();
    f.fenster.breite = breite;
    f.fenster.hoehe = hoehe;
    r.DoResize();

    const R ist = f.elemente.at(0).r;
    QVERIFY2(nahe(ist.links, erwartet.links) && nahe(ist.oben, erwartet.oben) && nahe(ist.breite, erwartet.breite) &&
                 nahe(ist.hoehe, erwartet.hoehe),
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(ist.links).arg(ist.oben).arg(ist.breite).arg(ist.hoehe)));
    QCOMPARE(f.elemente.at(0).schrift, schrift);

    // The recorded layout with the window's own size back.
    r.DoResize_First(true);
    QCOMPARE(f.elemente.at(0).r.breite, 2000.0);
    QCOMPARE(f.elemente.at(0).schrift, 10.0f);
    QCOMPARE(f.fenster.breite, 12000.0);
    QCOMPARE(f.fenster.hoehe, 8000.0);
}

// A line scales at both ends whatever its option; a control parked far to the left is
// recorded at its place and stays parked after every resize.
void FormgroesseTest::linieUndGeparkt()
{
    ProbeFlaeche f;
    const ProbeFlaeche::Element linie(QStringLiteral("Line1"), ResizeFlaeche::Linie{100, 1100, 200, 200});
    f.elemente = {linie, {QStringLiteral("fraTab3"), R{-70000, 540, 1000, 700}, 8.25f}};
    clsResize r;
    r.oForm(&f);
    r.Initialize();
    QCOMPARE(r.controls().Item(QStringLiteral("fraTab3"))->Left, 5000);
    QCOMPARE(f.elemente.at(1).r.links, -70000.0);

    r.ResizeOption(QStringLiteral("Line1"), 3, true);
    f.fenster = {0, 0, 14400, 16000};
    r.DoResize();
    QVERIFY(nahe(f.elemente.at(0).l.x1, 120.0));
    QVERIFY(nahe(f.elemente.at(0).l.x2, 1320.0));
    QVERIFY(nahe(f.elemente.at(0).l.y1, 400.0));
    QVERIFY(nahe(f.elemente.at(1).r.links, -69000.0));
    QVERIFY(nahe(f.elemente.at(1).r.oben, 1080.0));
}

// Nothing is placed before the recording, with a recorded size of 0, or for a control
// that came after the recording.
void FormgroesseTest::ohneAufnahme()
{
    ProbeFlaeche f;
    f.elemente = {{QStringLiteral("a"), R{100, 100, 100, 100}, 9}};
    clsResize r;
    r.oForm(&f);
    f.fenster = {0, 0, 24000, 16000};
    r.DoResize();
    QCOMPARE(f.elemente.at(0).r.links, 100.0);

    f.fenster = {0, 0, 0, 8000};
    r.Initialize();
    f.fenster = {0, 0, 24000, 16000};
    r.DoResize();
    QCOMPARE(f.elemente.at(0).r.links, 100.0);

    ProbeFlaeche g;
    g.elemente = {{QStringLiteral("a"), R{100, 100, 100, 100}, 9}};
    clsResize s;
    s.oForm(&g);
    s.Initialize();
    g.elemente.append(ProbeFlaeche::Element(QStringLiteral("neu"), R{300, 300, 300, 300}, 9));
    g.fenster = {0, 0, 24000, 16000};
    s.DoResize();
    QVERIFY(nahe(g.elemente.at(0).r.links, 200.0));
    QCOMPARE(g.elemente.at(1).r.links, 300.0);
    QCOMPARE(g.elemente.at(1).schrift, 9.0f);
}

// A real window: the named controls, those inside a frame too, follow the window; Qt's
// inner widgets and unnamed ones are left alone.
void FormgroesseTest::fensterMitWidgets()
{
    QWidget fenster;
    fenster.resize(800, 533);
    auto* rahmen = Formbau::neu<QGroupBox>(&fenster, QStringLiteral("fraTab2"), {150, 150, 6000, 4500});
    auto* knopf = Formbau::neu<QPushButton>(rahmen, QStringLiteral("cmdDruck"), {300, 600, 1500, 450}, "Drucken");
    auto* ohneName = new QLabel(QStringLiteral("x"), &fenster);
    ohneName->setGeometry(5, 5, 20, 20);
    QFont f = knopf->font();
    f.setPointSizeF(8);
    knopf->setFont(f);

    WidgetFlaeche flaeche(&fenster);
    clsResize r;
    r.oForm(&flaeche);
    r.Initialize();
    QCOMPARE(r.controls().Count(), 2);

    fenster.resize(1600, 533);
    r.DoResize();
    QCOMPARE(rahmen->geometry(), QRect(20, 10, 800, 300));
    QCOMPARE(knopf->geometry(), QRect(40, 40, 200, 30));
    QCOMPARE(knopf->font().pointSizeF(), 8.0);
    QCOMPARE(ohneName->geometry(), QRect(5, 5, 20, 20));

    fenster.resize(800, 533);
    r.DoResize();
    QCOMPARE(knopf->geometry(), QRect(20, 40, 100, 30));
}

// A caption that the placed button would cut gets a smaller font, down to what fits; one
// that fits keeps the recorded font, and a wider window gives the font back.
void FormgroesseTest::beschriftungPasst()
{
    const QString lang = QStringLiteral("Ausgewählter Markt drucken");
    QFont gross = QWidget().font();
    gross.setPointSizeF(10);
    QFont klein = gross;
    klein.setPointSizeF(7);
    const int kleinBreite = QFontMetrics(klein).horizontalAdvance(lang);
    if (QFontMetrics(gross).horizontalAdvance(lang) < kleinBreite + 30)
        QSKIP("Die Schriften dieser Umgebung wachsen nicht mit ihrer Größe.");
    // Room for the caption at 7 pt with the margins, far too little at 10 pt.
    const int breite = Twips::twips(kleinBreite + 20);

    QWidget fenster;
    fenster.resize(800, 533);
    auto* eng = Formbau::neu<QPushButton>(&fenster, QStringLiteral("eng"), {300, 300, breite, 355}, lang);
    auto* weit = Formbau::neu<QPushButton>(&fenster, QStringLiteral("weit"), {900, 300, 3 * breite, 355}, lang);
    auto* box = Formbau::neu<QCheckBox>(&fenster, QStringLiteral("box"), {1500, 300, breite, 255}, lang);
    for (QWidget* w : {static_cast<QWidget*>(eng), static_cast<QWidget*>(weit), static_cast<QWidget*>(box)})
        w->setFont(gross);
    const auto passt = [](const QAbstractButton* k) {
        return QFontMetrics(k->font()).horizontalAdvance(k->text()) < k->width();
    };
    WidgetFlaeche flaeche(&fenster);
    clsResize r;
    r.oForm(&flaeche);
    r.Initialize();
    r.DoResize();
    QVERIFY(eng->font().pointSizeF() < 10 && eng->font().pointSizeF() >= 6);
    QVERIFY(passt(eng));
    // The largest size of the quarter points below the recorded one: a quarter point more
    // would cut the caption within the margins the style draws around it.
    const double stufen = (10 - eng->font().pointSizeF()) / 0.25;
    QCOMPARE(stufen, std::round(stufen));
    QFont mehr = eng->font();
    mehr.setPointSizeF(mehr.pointSizeF() + 0.25);
    const auto mass = [&](QStyle::PixelMetric m) { return eng->style()->pixelMetric(m, nullptr, eng); };
    const int rand = 2 * (mass(QStyle::PM_ButtonMargin) + mass(QStyle::PM_DefaultFrameWidth));
    QVERIFY(QFontMetrics(mehr).size(Qt::TextShowMnemonic, lang).width() + rand > eng->width());
    QVERIFY(box->font().pointSizeF() < 10);
    QVERIFY(passt(box));
    QCOMPARE(weit->font().pointSizeF(), 10.0);

    fenster.resize(8000, 533);
    r.DoResize();
    QCOMPARE(eng->font().pointSizeF(), 10.0);
}

TESTKLASSE(FormgroesseTest)
#include "test_formgroesse.moc"
