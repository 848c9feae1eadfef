#include "artikel/einkaufsliste.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "druck/druckseitenrahmen.h"
#include "tabellen/flexgrid.h"
#include "tabellen/flextabelle.h"
#include "listenfixture.h"
#include "tabellen/tabellendruck.h"
#include "testrahmen.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QSignalSpy>

using namespace warlino;

namespace {
struct Seite {
    Einkaufsliste liste;
    QWidget fenster;
    Druckseitenrahmen* rahmen;
    int gebaut = 0;
    Seite()
    {
        QString meldung;
        GELINGT(liste.oeffnen(probeListe({{1, 1, "Brot", 2.5, true}}), &meldung));
        rahmen = new Druckseitenrahmen(
            liste,
            [this] {
                ++gebaut;
                Druckseite::Angaben a;
                a.registerNamen = QStringList(8, QStringLiteral("R"));
                a.heute = QDate::currentDate();
                a.monatName = QStringLiteral("Mai");
                return a;
            },
            [] { return QString(); }, &fenster);
        rahmen->resize(700, 500);
        Dialoge::skriptStarten();
    }
    ~Seite() { Dialoge::skriptBeenden(); }
    qint64 summenFarbe() const { return rahmen->grdDruck->tabelle()->hintergrund(5, 0); }
};
} // namespace

class DruckseitenrahmenTest : public QObject
{
    Q_OBJECT
private slots:
    void farbeUmschalten();
    void druckenUndSchliessen();
};

// "Alle Drucken" with "Ohne Farbe" ticked builds the page once, in colour, and clears the
// box; the box switches the form, each time built anew.
void DruckseitenrahmenTest::farbeUmschalten()
{
    Seite s;
    s.rahmen->Check2->setChecked(true);
    s.rahmen->zeigen();
    QCOMPARE(s.gebaut, 1);
    QVERIFY(!s.rahmen->Check2->isChecked());
    QCOMPARE(s.summenFarbe(), 0xC0FFFF);
    s.rahmen->Check2->click();
    QCOMPARE(s.gebaut, 2);
    QCOMPARE(s.summenFarbe(), 0xFFFFFF);
    s.rahmen->Check2->click();
    QCOMPARE(s.summenFarbe(), 0xC0FFFF);
}

// The print goes to the printer under the dated name; the screen's grey fixed cells stay.
// Esc on the shown page and the close button ask to close the list.
void DruckseitenrahmenTest::druckenUndSchliessen()
{
    Seite s;
    s.rahmen->zeigen();
    const QString pdf = Testrahmen::neuerOrdner() + "/seite.pdf";
    TabellenDruck::setDruckZiel(pdf);
    s.rahmen->cmdDrucken->click();
    TabellenDruck::setDruckZiel(QString());
    QVERIFY(QFileInfo(pdf).size() > 0);
    QCOMPARE(s.rahmen->grdDruck->tabelle()->festFarbe(), 0xE0E0E0);

    QSignalSpy schliessen(s.rahmen, &Druckseitenrahmen::schliessen);
    s.fenster.show();
    QVERIFY(QTest::qWaitForWindowActive(&s.fenster));
    QTest::keyClick(&s.fenster, Qt::Key_Escape);
    QCOMPARE(schliessen.size(), 1);
    s.rahmen->Command8->click();
    QCOMPARE(schliessen.size(), 2);
}

TESTKLASSE(DruckseitenrahmenTest)
#include "test_druckseitenrahmen.moc"
