#include "buchfixture.h"
#include "testrahmen.h"
#include "hauptfensterbuch.h"
#include "umgebung.h"

#include "oberflaeche/barrierefrei.h"
#include "tabellen/datengrid.h"
#include "tabellen/flexgrid.h"
#include "itemreport/anmeldung.h"
#include "itemreport/frmdetailsprint.h"
#include "mainwindow/frmmain.h"
#include "datenbank/recordset.h"
#include "tabellen/tabellendruck.h"

#include <QAction>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace kassolo;

using Art = Jahresbuch::Art;

namespace {
// The small book with two more fixed-cost categories: "Strom/Gas" (nr 7, 30 in March) and
// one without a name (nr 9, 5 in March). Itemized entries in March: three of nr 7 (one
// dated in April), one of nr 9, one of Miete; income and other costs of the year.
frmMain* oeffnen(KassoloUmgebung& u, int monat, const QStringList& zusatz = {})
{
    QDir().mkpath(u.datenPfad());
    const QString pfad = Buchfixture::anlegen(u.datenPfad());
    {
        auto db = Datenbank::oeffnen(pfad, {});
        const QStringList sql = {
            QStringLiteral(
                "INSERT INTO FixeKosten (nr, lfdnr, Kname, maeEuro) VALUES (7, 3, 'Strom/Gas', 30), (9, 4, NULL, 5)"),
            QStringLiteral("INSERT INTO ezFixMae (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) VALUES "
                           "(7, '2025-03-20', 'Abschlag', 1, 20, 20), (7, '2025-03-02', 'Zähler', 2, 5, 10), "
                           "(7, '2025-04-01', 'April', 1, 99, 99), (9, '2025-03-03', 'namenlos', 1, 5, 5), "
                           "(1, '2025-03-01', 'Miete', 1, 800, 800)"),
            QStringLiteral("INSERT INTO ezEinMae (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) VALUES "
                           "(1, '2025-03-31', 'Lohn', 1, 2000, 2000)"),
            QStringLiteral("INSERT INTO ezSonJan (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) VALUES "
                           "(1, '2025-01-10', 'Tanken', 1, 60.125, 60.125)")};
        for (const QString& s : sql + zusatz)
            if (!db->ausfuehren(s))
                qWarning() << "Fixture:" << s;
    }
    frmMain* f = hauptfensterLaden(u, monat);
    EinzelBerichtAnmelden(f->fensterliste(), f->offenesBuch(), *f);
    return f;
}

QStringList listenTexte(const QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

QStringList beschreibungen(const frmDetailsPrint* d)
{
    QStringList t;
    for (int i = 0; i < d->adoGridEinz->recordCount(); ++i)
        t << d->adoGridEinz->value(i, QStringLiteral("Beschreibung")).toString();
    return t;
}

bool monatGruen(const frmDetailsPrint* d, int monat)
{
    return d->cmdMonat[monat]->styleSheet().contains(QStringLiteral("#C0FFC0"));
}

struct DruckZiel {
    QString pdf;
    explicit DruckZiel(const QString& pfad) : pdf(pfad) { TabellenDruck::setDruckZiel(pdf); }
    ~DruckZiel() { TabellenDruck::setDruckZiel(QString()); }
};

bool auswahlGesperrt(const frmDetailsPrint* d)
{
    bool gesperrt = !d->List1->isEnabled();
    for (int i = 1; i <= 12; ++i)
        gesperrt = gesperrt && !d->cmdMonat[i]->isEnabled();
    for (QRadioButton* o : d->Option1)
        gesperrt = gesperrt && !o->isEnabled();
    return gesperrt;
}

QStringList tabellenTexte(const FlexTabelle& t)
{
    QStringList l;
    for (int z = 0; z < t.zeilen(); ++z)
        for (int s = 0; s < t.spalten(); ++s)
            l << t.text(z, s);
    return l;
}
} // namespace

class DetailsPrintTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { fensterAufraeumen(); }

    // Menu entry and toolbar list open the window: fixed costs, the first category, the
    // month of the main window, its entries dated in that month with their sum.
    void oeffnenAusMenueUndLeiste()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3);
        for (int weg = 0; weg < 2; ++weg) {
            bool gelaufen = false;
            imNaechstenDialog([&](QWidget* w) {
                auto* d = qobject_cast<frmDetailsPrint*>(w);
                QVERIFY(d);
                gelaufen = true;
                QCOMPARE(d->windowTitle(), QStringLiteral(" Einzelnachweise drucken"));
                QVERIFY(d->Option1[1]->isChecked());
                QCOMPARE(listenTexte(d->List1), (QStringList{QStringLiteral("Miete"), QStringLiteral("Erstattung"),
                                                             QStringLiteral("Strom/Gas"), QString()}));
                QCOMPARE(d->List1->currentRow(), 0);
                QCOMPARE(d->mMonat, 3);
                QVERIFY(monatGruen(d, 3));
                QVERIFY(!monatGruen(d, 1));
                QCOMPARE(beschreibungen(d), QStringList{QStringLiteral("Miete")});
                QCOMPARE(d->grdDetail->fussText(QStringLiteral("Euro")), QStringLiteral("800,00"));
                QCOMPARE(d->detailLadungen(), 1);
                QVERIFY(!d->tabellenAnsicht());
                QVERIFY(d->cmdJahrClose->isHidden());
                QVERIFY(Barrierefrei::ohneNamen(d).isEmpty());
                w->close();
            });
            if (weg == 0)
                f->findChild<QAction*>(QStringLiteral("mnuDruckEinz"))->trigger();
            else
                f->befehle().Toolbar1_ButtonMenuClick(QStringLiteral("btnPrintEinz"));
            QVERIFY(gelaufen);
        }
    }

    // Category, month and kind: each choice one query; the key of the entry, not its place.
    void auswahl()
    {
        KassoloUmgebung u;
        oeffnen(u, 3);
        frmDetailsPrint d(laufendesHauptfenster()->offenesBuch(), laufendesHauptfenster()->monat());
        d.aktivieren();
        QCOMPARE(d.detailLadungen(), 1);

        d.List1->setCurrentRow(2); // Strom/Gas, nr 7
        QCOMPARE(d.detailLadungen(), 2);
        QCOMPARE(d.kategorieNr(), qint64(7));
        QCOMPARE(beschreibungen(&d), (QStringList{QStringLiteral("Zähler"), QStringLiteral("Abschlag")}));
        QCOMPARE(d.grdDetail->fussText(QStringLiteral("Euro")), QStringLiteral("30,00"));
        QCOMPARE(d.txtSumme->text(), QStringLiteral("30,00"));

        // No entries: the footer shows 0,00.
        d.List1->setCurrentRow(1);
        QCOMPARE(d.adoGridEinz->recordCount(), 0);
        QCOMPARE(d.grdDetail->fussText(QStringLiteral("Euro")), QStringLiteral("0,00"));

        // A month button: the same kind and category, the new month; the caption stays.
        d.List1->setCurrentRow(2);
        const int vorher = d.detailLadungen();
        d.cmdMonat[4]->click();
        QCOMPARE(d.detailLadungen(), vorher + 1);
        QCOMPARE(d.mMonat, 4);
        QCOMPARE(d.mMonatsName, QStringLiteral("April"));
        QVERIFY(monatGruen(&d, 4));
        QVERIFY(!monatGruen(&d, 3));
        QCOMPARE(d.List1->currentRow(), 2);
        QCOMPARE(d.windowTitle(), QStringLiteral(" Einzelnachweise drucken"));
        QCOMPARE(beschreibungen(&d), QStringList()); // the April entry is filed in March's table

        // Another kind: its first category in the window's month, one query, caption empty.
        d.cmdMonat[3]->click();
        const int vorArt = d.detailLadungen();
        d.Option1[0]->click();
        QCOMPARE(d.detailLadungen(), vorArt + 1);
        QCOMPARE(d.gewaehlteArt(), Art::Ein);
        QCOMPARE(d.List1->currentRow(), 0);
        QCOMPARE(d.windowTitle(), QString());
        QCOMPARE(beschreibungen(&d), QStringList{QStringLiteral("Lohn")});
        QCOMPARE(d.grdDetail->fussText(QStringLiteral("Euro")), QStringLiteral("2.000,00"));
    }

    // With the main window's 0,00 filter on, the list holds the other categories, and an
    // entry loads its own category, also one without a name.
    void nullFilterUndKindOhneKonten()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3, {QStringLiteral("DELETE FROM SonstigeKosten")});
        Haupt::rahmen(f, Art::Fix)->filterSetzen(true);
        frmDetailsPrint d(laufendesHauptfenster()->offenesBuch(), laufendesHauptfenster()->monat());
        d.aktivieren();
        QCOMPARE(listenTexte(d.List1), (QStringList{QStringLiteral("Strom/Gas"), QString()}));
        QCOMPARE(beschreibungen(&d), (QStringList{QStringLiteral("Zähler"), QStringLiteral("Abschlag")}));
        d.List1->setCurrentRow(1);
        QCOMPARE(d.kategorieNr(), qint64(9));
        QCOMPARE(beschreibungen(&d), QStringList{QStringLiteral("namenlos")});
        QCOMPARE(d.grdDetail->fussText(QStringLiteral("Euro")), QStringLiteral("5,00"));

        // A kind without categories: empty list, the message as caption, no rows of the kind before.
        d.Option1[2]->click();
        QCOMPARE(d.List1->count(), 0);
        QCOMPARE(d.windowTitle(), QStringLiteral("Keine Details für die ausgewählten Konten vorhanden!"));
        QCOMPARE(d.adoGridEinz->recordCount(), 0);
        QCOMPARE(d.grdDetail->fussText(QStringLiteral("Euro")), QString());
    }

    // A detail load that fails (the month's table is missing) clears grid, caption and footer.
    void fehlendeTabelleLeert()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3);
        frmDetailsPrint d(laufendesHauptfenster()->offenesBuch(), laufendesHauptfenster()->monat());
        d.aktivieren();
        QCOMPARE(d.adoGridEinz->recordCount(), 1);
        QVERIFY(f->buch()->ausfuehren(QStringLiteral("DROP TABLE ezFixApr")));
        d.cmdMonat_Click(4);
        QCOMPARE(d.adoGridEinz->recordCount(), 0);
        QCOMPARE(d.grdDetail->fussText(QStringLiteral("Euro")), QString());
        d.cmdMonat_Click(3);
        QCOMPARE(beschreibungen(&d), QStringList{QStringLiteral("Miete")});
        QCOMPARE(d.grdDetail->fussText(QStringLiteral("Euro")), QStringLiteral("800,00"));
    }

    // Reopening starts afresh with fixed costs, the main window's month, the first category.
    void wiederOeffnen()
    {
        KassoloUmgebung u;
        oeffnen(u, 3);
        {
            frmDetailsPrint d(laufendesHauptfenster()->offenesBuch(), laufendesHauptfenster()->monat());
            d.aktivieren();
            d.Option1[0]->click();
            d.cmdMonat_Click(5);
        }
        frmDetailsPrint d(laufendesHauptfenster()->offenesBuch(), laufendesHauptfenster()->monat());
        d.aktivieren();
        QVERIFY(d.Option1[1]->isChecked());
        QCOMPARE(d.mMonat, 3);
        QCOMPARE(d.List1->currentRow(), 0);
        QCOMPARE(beschreibungen(&d), QStringList{QStringLiteral("Miete")});
    }

    // The tables over the grid lock the choice; closing shows the same detail rows again.
    void tabellenUndSchliessen()
    {
        KassoloUmgebung u;
        oeffnen(u, 3);
        frmDetailsPrint d(laufendesHauptfenster()->offenesBuch(), laufendesHauptfenster()->monat());
        d.show();
        QCOMPARE(abgeschnitteneBeschriftungen(&d), QStringList()); // the pictures stand above the captions
        d.List1->setCurrentRow(2);
        const QStringList vorher = beschreibungen(&d);

        d.Command2->click();
        QVERIFY(d.tabellenAnsicht());
        QCOMPARE(abgeschnitteneBeschriftungen(&d), QStringList());
        QVERIFY(!d.grdDetail->isVisible());
        QVERIFY(d.VSFlexGrid1->isVisible());
        QVERIFY(auswahlGesperrt(&d));
        QVERIFY(d.cmdJahrClose->isVisible());
        QCOMPARE(d.cmdJahrClose->text(), QStringLiteral("Tabelle Jahresübersicht  schließen"));
        QCOMPARE(d.mTabellenTitel, QStringLiteral("Jahresübersicht Einzelnachweise fixe Kosten  2025"));
        QCOMPARE(d.mDruckTitel, d.mTabellenTitel);
        QCOMPARE(d.VSFlexGrid1->tabelle()->zeilen(), 1 + 5 + 1);
        QVERIFY(d.VSFlexGrid1->tabelle()->spalteVerborgen(3));

        // The month table over it: all columns, its own close caption; Command4 stays usable.
        QVERIFY(d.Command4->isEnabled());
        d.Command4->click();
        QCOMPARE(d.mTabellenTitel, QStringLiteral("Monatsübersicht 3"));
        QCOMPARE(d.cmdJahrClose->text(), QStringLiteral("Tabelle Monatsübersicht  schließen"));
        QVERIFY(!d.VSFlexGrid1->tabelle()->spalteVerborgen(3));
        QCOMPARE(d.VSFlexGrid1->tabelle()->zeilen(), 1 + 6 + 1);

        d.cmdJahrAlle->click();
        QCOMPARE(d.mTabellenTitel, QStringLiteral("Jahresübersicht 2025"));
        QCOMPARE(d.cmdJahrClose->text(), QStringLiteral("Tabelle Jahresübersicht  schließen"));
        QCOMPARE(d.VSFlexGrid1->tabelle()->zeilen(), 1 + 7 + 1);

        d.cmdJahrClose->click();
        QVERIFY(!d.tabellenAnsicht());
        QVERIFY(d.grdDetail->isVisible());
        QVERIFY(d.cmdJahrClose->isHidden());
        QVERIFY(d.List1->isEnabled() && d.cmdMonat[12]->isEnabled() && d.Option1[0]->isEnabled());
        QCOMPARE(d.List1->currentRow(), 2);
        QCOMPARE(beschreibungen(&d), vorher);
        QCOMPARE(d.mTabellenTitel, QStringLiteral("Jahresübersicht 2025")); // kept for the next table
    }

    // Printing: the table shown into a PDF; marked rows print a copy and leave the table on
    // screen as it is; nothing marked gives the message and prints nothing.
    void drucken()
    {
        KassoloUmgebung u;
        oeffnen(u, 3);
        frmDetailsPrint d(laufendesHauptfenster()->offenesBuch(), laufendesHauptfenster()->monat());
        d.show();
        const DruckZiel ziel(Testrahmen::neuerOrdner() + QStringLiteral("/bericht.pdf"));

        d.cmdPrint->click(); // the detail grid, widths put back afterwards
        QVERIFY(QFileInfo(ziel.pdf).size() > 0);
        QFile::remove(ziel.pdf);

        d.cmdJahrAlle->click();
        d.cmdPrint->click();
        QVERIFY(QFileInfo(ziel.pdf).size() > 0);
        QFile::remove(ziel.pdf);

        const FlexTabelle& t = *d.VSFlexGrid1->tabelle();
        const QStringList vorher = tabellenTexte(t);
        d.cmdPrintAuswahl->click();
        auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.at(0).titel, QStringLiteral("Ausgewählte Zeilen drucken"));
        QVERIFY(p.at(0).text.startsWith(QStringLiteral("Es sind keine Zeilen ausgewählt\r\n")));
        QVERIFY(!QFile::exists(ziel.pdf));

        // Two entries and the sum row marked.
        d.VSFlexGrid1->zeilenWaehlen(1, 2);
        QItemSelectionModel* auswahl = d.VSFlexGrid1->tabellenAnsicht()->selectionModel();
        auswahl->select(t.index(t.zeilen() - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const QList<int> gewaehlt = d.VSFlexGrid1->gewaehlteZeilen();
        QCOMPARE(gewaehlt.size(), 3);
        d.cmdPrintAuswahl->click();
        QCOMPARE(p.size(), 1);
        QVERIFY(QFileInfo(ziel.pdf).size() > 0);
        QCOMPARE(TabellenDruck::letzteSeitenZahl(), 1);
        QCOMPARE(tabellenTexte(t), vorher);
        for (int z = 0; z < t.zeilen(); ++z)
            QVERIFY(!t.zeileVerborgen(z));
        QCOMPARE(d.VSFlexGrid1->gewaehlteZeilen(), gewaehlt);
    }

    // Export of a table and of the detail view; a name with "/" in it; a folder that
    // cannot be written is reported and nothing is opened.
    void exportieren()
    {
        KassoloUmgebung u;
        Geoeffnet geoeffnet;
        oeffnen(u, 3);
        frmDetailsPrint d(laufendesHauptfenster()->offenesBuch(), laufendesHauptfenster()->monat());
        d.show();
        d.List1->setCurrentRow(2);
        auto& s = Dialoge::skript();

        const QString detailDatei = u.datenPfad() + QStringLiteral("detail.html");
        s.dateien << detailDatei;
        d.cmdExport->click();
        QCOMPARE(s.protokoll.at(0).text, QStringLiteral("Einzelnachweise_Strom_Gas_Monat_März.html"));
        const QString detail = dateiLesen(detailDatei);
        QVERIFY(detail.contains(QStringLiteral("Abschlag")));
        QVERIFY(detail.contains(QStringLiteral("30,00")));
        QCOMPARE(geoeffnet.pfade, QStringList{detailDatei});

        d.Command3->click();
        const QString tabDatei = u.datenPfad() + QStringLiteral("tabelle.html");
        s.dateien << tabDatei;
        d.cmdExport->click();
        QCOMPARE(s.protokoll.at(2).text,
                 QStringLiteral("Einzelnachweise Jahresübersicht Einzelnachweise Einnahmen  2025.html"));
        const QString tab = dateiLesen(tabDatei);
        QVERIFY(tab.contains(QStringLiteral("Summe")));
        QVERIFY(tab.contains(QStringLiteral("2.000,00")));
        QCOMPARE(geoeffnet.pfade.size(), 2);

        const QString ziel = u.datenPfad() + QStringLiteral("fehlt/x.html");
        s.dateien << ziel;
        d.cmdExport->click();
        QVERIFY(s.protokoll.last().text.contains(ziel));
        QVERIFY(!s.protokoll.last().text.startsWith(QStringLiteral("Datei gespeichert unter")));
        QCOMPARE(geoeffnet.pfade.size(), 2);
    }
};

TESTKLASSE(DetailsPrintTest)
#include "test_detailsprint.moc"
