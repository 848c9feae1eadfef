#include "oberflaeche/bildknopf.h"
#include "tabellen/datengrid.h"
#include "druck/druckseitenrahmen.h"
#include "tabellen/flexgrid.h"
#include "gemeinsam/dateien.h"
#include "dateien/icodatei.h"
#include "konfiguration/frmedit.h"
#include "tabellen/tabellendruck.h"
#include "warlinoumgebung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>

using namespace warlino;

namespace A = Artikeldatenbank;

namespace {
QList<Probeartikel> artikel()
{
    return {{1, 1, "Vollkornbrot", 2.0, true, "Nord"},
            {1, 2, "Milch", 1.0, false, "Süd"},
            {1, 3, "Brötchen", 0.5, true, "Nord"},
            {2, 1, "Zopf", 3.0, true, "Bäcker"},
            {10, 1, "Brot im Register zehn", 1.0, true}};
}
} // namespace

// The window's own parts as a user reaches them: search, register dialog, layout, import,
// print page, prints and exports.
class FensterteileTest : public QObject
{
    Q_OBJECT
private slots:
    void suche();
    void registerAnpassen();
    void gespeicherteSymbole();
    void groesse();
    void importieren_data();
    void importieren();
    void druckseite();
    void druckenUndExport();
    void marktDrucken_data();
    void marktDrucken();
};

// Typing searches the register (not register 10) in hand order; an edit still open in the
// grid is written first; "Alle anzeigen" lights up and brings the register back.
void FensterteileTest::suche()
{
    WarlinoUmgebung u;
    Hauptfenster h(u, artikel());
    DatenGrid* g = h.TDBGrid1();
    const int spalte = g->spaltenIndex(A::Artikel);
    g->setAktuelleZelle(h.zeileVon("Milch"), spalte);
    g->ansicht()->edit(g->ansicht()->currentIndex());
    auto* editor = g->ansicht()->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText(QStringLiteral("Brotmilch"));

    h.txtFind()->setFocus();
    QTest::keyClicks(h.txtFind(), QStringLiteral("brot"));
    QCOMPARE(h.zeilen(), QStringLiteral("Vollkornbrot Brotmilch"));
    QVERIFY(h.knopf("Command6")->isEnabled());
    QVERIFY(h.knopf("Command6")->styleSheet().contains(QStringLiteral("#c0ffc0")));
    QCOMPARE(g->aktuelleZeile(), 0);
    QVERIFY(!h.liste.ziehenErlaubt());
    // The label sums what was found, ticked: 2,00.
    QCOMPARE(h.txtSum()->text(), QStringLiteral("2,00"));

    h.knopf("Command6")->click();
    QCOMPARE(h.zeilen(), QStringLiteral("Vollkornbrot Brotmilch Brötchen"));
    QVERIFY(h.knopf("Command6")->styleSheet().isEmpty());
}

// "Register anpassen": a Yes opens the dialog; its take-over names the tab and gives it the
// picture, and the other tabs keep theirs.
void FensterteileTest::registerAnpassen()
{
    WarlinoUmgebung u;
    QDir().mkpath(u.prog + "Icons");
    QImage rot(32, 32, QImage::Format_ARGB32);
    rot.fill(Qt::red);
    GELINGT(IcoDatei::schreiben(u.prog + "Icons/rot.ico", {rot}));
    Hauptfenster h(u, artikel());
    h.TabStrip()->setCurrentIndex(1);
    Dialoge::skript().antworten = {Dialoge::Antwort::Ja};
    imDialogAls<frmEdit>(
        [](frmEdit* d) {
            QCOMPARE(d->Text1->text(), QStringLiteral("Bäcker"));
            QCOMPARE(d->ListView1->count(), 1);
            d->ListView1->itemClicked(d->ListView1->item(0));
            d->Text1->setText(QStringLiteral("Brot & Kuchen"));
        },
        [](frmEdit* d) { d->Command1->click(); });
    h.knopf("Command13")->click();
    QCOMPARE(h.f->tabText(2), QStringLiteral("Brot & Kuchen"));
    QVERIFY(!h.TabStrip()->tabIcon(1).isNull());
    QVERIFY(h.TabStrip()->tabIcon(0).isNull());
    QCOMPARE(h.liste.registerName(2), QStringLiteral("Brot & Kuchen"));
    QCOMPARE(h.f->Tag, QStringLiteral("OK"));

    // Emptied, the tab shows its design caption again.
    Dialoge::skript().antworten = {Dialoge::Antwort::Ja};
    imDialogAls<frmEdit>([](frmEdit* d) { d->Text1->clear(); }, [](frmEdit* d) { d->Command1->click(); });
    h.knopf("Command13")->click();
    QCOMPARE(h.f->tabText(2), QStringLiteral("Bäcker"));
    QVERIFY(!h.TabStrip()->tabIcon(1).isNull());
}

// A tab shows its stored picture only when it is one of the raster formats: an SVG naming
// a picture of the user's gives the tab none.
void FensterteileTest::gespeicherteSymbole()
{
    WarlinoUmgebung u;
    Hauptfenster h(u, artikel());
    const QString privat = Testrahmen::neuerOrdner() + QStringLiteral("/privat.png");
    QImage blau(2, 2, QImage::Format_RGB32);
    blau.fill(Qt::blue);
    QVERIFY(blau.save(privat, "PNG"));
    QString meldung;
    QVERIFY(h.liste.registerAnpassen(2, QString(), svgMitBild(privat), &meldung));
    h.f->RegisterRefresh();
    QVERIFY(h.TabStrip()->tabIcon(1).isNull());
}

// Controls and fonts follow the window's size, and come back with it; so do those of the
// print page, which is made later than the window.
void FensterteileTest::groesse()
{
    WarlinoUmgebung u;
    Hauptfenster h(u, artikel());
    h.f->resize(h.f->width() / 2 * 2, h.f->height());
    QCoreApplication::processEvents();
    h.knopf("Command11")->click();
    const auto* seite = h.fraTab3()->findChild<Druckseitenrahmen*>();
    QVERIFY(seite);
    QCOMPARE(seite->geometry(), h.fraTab3()->rect());
    const QWidget* knoepfe[] = {h.knopf("Command11"), seite->Command4};
    QList<QRect> vorher;
    QList<double> schrift;
    for (const QWidget* k : knoepfe) {
        vorher << k->geometry();
        schrift << k->font().pointSizeF();
    }
    const QSize groesse = h.f->size();
    h.f->resize(groesse.width() * 2, groesse.height() * 2);
    QCoreApplication::processEvents();
    for (int i = 0; i < 2; ++i) {
        const QRect doppelt = knoepfe[i]->geometry();
        // Within the rounding of twips and pixels at both sizes.
        QVERIFY2(qAbs(doppelt.left() - 2 * vorher[i].left()) <= 4 && qAbs(doppelt.width() - 2 * vorher[i].width()) <= 4,
                 qPrintable(QStringLiteral("%1 %2").arg(vorher[i].left()).arg(doppelt.left())));
        QVERIFY(knoepfe[i]->font().pointSizeF() > schrift[i] * 1.5);
    }
    QCOMPARE(h.fraTab3()->geometry().size(), h.fraTab2()->geometry().size());
    QCOMPARE(seite->geometry(), h.fraTab3()->rect());
    h.f->resize(groesse);
    QCoreApplication::processEvents();
    for (int i = 0; i < 2; ++i)
        QVERIFY(qAbs(knoepfe[i]->geometry().left() - vorher[i].left()) <= 1);
}

void FensterteileTest::importieren_data()
{
    QTest::addColumn<bool>("startet");
    QTest::newRow("gestartet") << true;
    QTest::newRow("nicht startbar") << false;
}

// Started, the importer gets the list alone and the window closes; otherwise the window
// stays with its register and its data.
void FensterteileTest::importieren()
{
    QFETCH(bool, startet);
    WarlinoUmgebung u;
    Hauptfenster h(u, artikel());
    QStringList gestartet;
    Plattform::setzeAusfuehrenHook([&](const QString& programm, const QString&) {
        gestartet << programm;
        return startet;
    });
    h.knopf("cmdImportieren")->click();
    QCOMPARE(gestartet, QStringList{u.prog + "Belvano"});
    QCOMPARE(h.f->isVisible(), !startet);
    QCOMPARE(h.liste.offen(), !startet);
    if (!startet)
        QCOMPARE(h.zeilen(), QStringLiteral("Vollkornbrot Milch Brötchen"));
}

// "Alle Drucken" brings the page to the front over the register; a tab leaves it.
void FensterteileTest::druckseite()
{
    WarlinoUmgebung u;
    Hauptfenster h(u, artikel());
    h.knopf("Command11")->click();
    QVERIFY(h.fraTab3()->isVisible());
    auto* seite = h.fraTab3()->findChild<Druckseitenrahmen*>();
    QVERIFY(seite && seite->isVisible());
    const FlexTabelle* t = seite->grdDruck->tabelle();
    QCOMPARE(t->text(1, 0), QStringLiteral("Lebensmittel"));
    QCOMPARE(t->text(4, 2), QStringLiteral("Vollkornbrot"));
    QCOMPARE(h.f->tab(), 1);
    QTest::mouseClick(h.TabStrip(), Qt::LeftButton, {}, h.TabStrip()->tabRect(1).center());
    QTRY_VERIFY(!h.fraTab3()->isVisible());
    QCOMPARE(h.zeilen(), QStringLiteral("Zopf"));
}

// The register print goes through the preview with the grid's look back afterwards; the
// market print wants a market; the export lands in the data folder.
void FensterteileTest::druckenUndExport()
{
    WarlinoUmgebung u;
    QDir().mkpath(u.orte().datenPfad);
    Hauptfenster h(u, artikel());
    QStringList fuss;
    TabellenDruck::setDruckZiel(Testrahmen::neuerOrdner() + "/r.pdf");
    TabellenDruck::setVorschauHook([&](const DatenGrid& g, const TabellenDruck::VorschauEinstellungen& v) {
        fuss << v.fusszeile;
        QVERIFY(!g.sichtbar(A::Auswaehlen));
        QCOMPARE(g.spaltenFarbe(A::GesPreis), QColor(Qt::white));
    });
    const DatenGrid::Layout vorher = h.TDBGrid1()->layout();
    Dialoge::skript().antworten = {Dialoge::Antwort::Nein};
    h.knopf("cmdDruck")->click();
    QCOMPARE(fuss, QStringList{"Lebensmittel  Summe  2,50"});
    QCOMPARE(Dialoge::skript().protokoll.size(), 1); // the question alone
    QCOMPARE(h.TDBGrid1()->spaltenFarbe(A::GesPreis), QColor(224, 224, 224));
    QCOMPARE(h.TDBGrid1()->layout().spalten.at(2).breite, vorher.spalten.at(2).breite);
    QVERIFY(QFile::exists(u.orte().datenPfad + A::Layoutdatei));

    Dialoge::skript().protokoll.clear();
    h.Command14()->click();
    QCOMPARE(Dialoge::skript().protokoll.at(0).text, QStringLiteral("Bitte wählen Sie zuerst einen Markt aus."));
    QCOMPARE(fuss.size(), 1);
    TabellenDruck::setVorschauHook(nullptr);
    TabellenDruck::setDruckZiel(QString());

    Geoeffnet geoeffnet;
    h.knopf("Command1")->click();
    QCOMPARE(geoeffnet.pfade, QStringList{u.orte().datenPfad + "Warlino-1.html"});
    QVERIFY(dateiLesen(geoeffnet.pfade.at(0)).contains(QStringLiteral("Vollkornbrot")));
}

void FensterteileTest::marktDrucken_data()
{
    QTest::addColumn<QString>("markt");
    QTest::addColumn<QStringList>("fuss");
    QTest::newRow("aus der Liste") << "Nord" << QStringList{"Lebensmittel  Summe  2,50"};
    QTest::newRow("getippt") << "Nor" << QStringList();
}

// "Ausgewählter Markt drucken" prints the market the list shows when it is an entry of
// the list; a typed one is none, and the user is asked for a market.
void FensterteileTest::marktDrucken()
{
    QFETCH(QString, markt);
    QFETCH(QStringList, fuss);
    WarlinoUmgebung u;
    QDir().mkpath(u.orte().datenPfad);
    Hauptfenster h(u, artikel());
    QStringList gedruckt;
    TabellenDruck::setDruckZiel(Testrahmen::neuerOrdner() + "/m.pdf");
    TabellenDruck::setVorschauHook(
        [&](const DatenGrid&, const TabellenDruck::VorschauEinstellungen& v) { gedruckt << v.fusszeile; });
    h.cboMarkt()->setEditText(markt);
    Dialoge::skript().antworten = {fuss.isEmpty() ? Dialoge::Antwort::OK : Dialoge::Antwort::Nein};
    h.Command14()->click();
    TabellenDruck::setVorschauHook(nullptr);
    TabellenDruck::setDruckZiel(QString());
    QCOMPARE(gedruckt, fuss);
    if (fuss.isEmpty())
        QCOMPARE(Dialoge::skript().protokoll.at(0).text, QStringLiteral("Bitte wählen Sie zuerst einen Markt aus."));
}

TESTKLASSE(FensterteileTest)
#include "test_fensterteile.moc"
