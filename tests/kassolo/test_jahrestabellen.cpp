#include "buchfixture.h"
#include "hauptfensterbuch.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "oberflaeche/barrierefrei.h"
#include "tabellen/flexgrid.h"
#include "tabellen/flexgridhtml.h"
#include "tabellen/flextabelle.h"
#include "mainwindow/frmmain.h"
#include "datenbank/recordset.h"
#include "sums/summen.h"
#include "tabellen/tabellendruck.h"
#include "yearview/frmjahrtabelle.h"
#include "yearview/jahrestabelle.h"
#include "yearview/anmeldung.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <memory>

using namespace kassolo;

using Art = Jahresbuch::Art;
using namespace JahresTabelle;

namespace {

// The fixture book with four other-cost categories (3 income, 2 fixed, 4 other):
// Strom has no amount at all, Kino 12,50 in May only, Buch 0 everywhere. Budgets:
// Gehalt 24000, Bonus none, Miete 9600, the others 0.
const QStringList kVierSonstige = {
    QStringLiteral(
        "INSERT INTO SonstigeKosten (lfdnr, Kname, janEuro, febEuro, maeEuro, aprEuro, maiEuro, junEuro, julEuro,"
        " augEuro, sepEuro, oktEuro, novEuro, dezEuro) VALUES (2, 'Strom', NULL, NULL, NULL, NULL, NULL, NULL,"
        " NULL, NULL, NULL, NULL, NULL, NULL)"),
    QStringLiteral("INSERT INTO SonstigeKosten (lfdnr, Kname, maiEuro) VALUES (3, 'Kino', 12.5)"),
    QStringLiteral("INSERT INTO SonstigeKosten (lfdnr, Kname) VALUES (4, 'Buch')"),
    QStringLiteral("UPDATE Einnahmen SET Budget = 24000 WHERE Kname = 'Gehalt'"),
    QStringLiteral("UPDATE Einnahmen SET Budget = NULL WHERE Kname = 'Bonus'"),
    QStringLiteral("UPDATE FixeKosten SET Budget = 9600 WHERE Kname = 'Miete'"),
};

// A book with its record sets as the main window holds them for a year window: every
// category in display order and Summen recomputed.
struct Testbuch {
    std::shared_ptr<Datenbank> db;
    std::array<std::unique_ptr<RecordSet>, 3> kat;
    std::unique_ptr<RecordSet> summen;

    explicit Testbuch(const QStringList& zusatz, const QStringList& nachSummen = {})
    {
        const QString pfad = Buchfixture::anlegen(Testrahmen::neuerOrdner() + QLatin1Char('/'));
        db = Datenbank::oeffnen(pfad, {});
        for (const QString& sql : zusatz)
            if (!db->ausfuehren(sql))
                qWarning() << "Fixture:" << sql;
        std::array<Summen::Monatswerte, 12> werte{};
        QString fehler;
        if (!Summen::summenNeuBerechnen(*db, &werte, &fehler))
            qWarning() << fehler;
        for (const QString& sql : nachSummen)
            GELINGT(db->ausfuehren(sql));
        for (Art a : Summen::alleArten) {
            kat[size_t(a)] = std::make_unique<RecordSet>(db);
            GELINGT(kat[size_t(a)]->setRecordSource(Summen::volleQuelle(a)));
        }
        summen = std::make_unique<RecordSet>(db);
        GELINGT(summen->setRecordSource(QStringLiteral("select * from Summen Order by Monat")));
    }
    Quellen quellen() const
    {
        Quellen q;
        for (Art a : Summen::alleArten)
            q.kategorien[size_t(a)] = kat[size_t(a)].get();
        q.summen = summen.get();
        return q;
    }
};

QStringList spalte0(const FlexTabelle& t)
{
    QStringList s;
    for (int z = 0; z < t.zeilen(); ++z)
        s << t.text(z, 0);
    return s;
}

QStringList alleTexte(const FlexTabelle& t)
{
    QStringList s;
    for (int z = 0; z < t.zeilen(); ++z)
        for (int c = 0; c < t.spalten(); ++c)
            s << t.text(z, c);
    return s;
}

// Works the year window the main window's command opens, then closes it with Esc.
// The flag it returns tells afterwards whether such a window came.
std::shared_ptr<bool> imJahrFenster(const std::function<void(frmJahrTabelle*)>& schritt)
{
    auto gefunden = std::make_shared<bool>(false);
    imNaechstenDialog([schritt, gefunden](QWidget* w) {
        if (auto* d = qobject_cast<frmJahrTabelle*>(w)) {
            *gefunden = true;
            schritt(d);
        }
        QTest::keyClick(w, Qt::Key_Escape);
        const bool offen = w->isVisible();
        if (offen)
            w->close();
        QVERIFY2(!offen, "Esc schließt das Fenster nicht");
    });
    return gefunden;
}

frmMain* hauptfenster(KassoloUmgebung& u, int monat)
{
    frmMain* f = hauptfensterMitBuch(u, monat);
    JahresUebersichtenAnmelden(f->fensterliste(), f->offenesBuch(), *f);
    return f;
}

} // namespace

class JahrestabellenTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        hauptfensterSchliessen();
        TabellenDruck::setDruckZiel(QString());
    }

    // ---- the tables without a window ----

    // Rows of the all-kinds table for 3 income, 2 fixed-cost and 4 other-cost categories.
    void alleArtenZeilen_data()
    {
        QTest::addColumn<bool>("mitBudget");
        QTest::newRow("ohne Budget") << false;
        QTest::newRow("mit Budget") << true;
    }
    void alleArtenZeilen()
    {
        QFETCH(bool, mitBudget);
        Testbuch b(kVierSonstige);
        FlexTabelle t;
        fuellen(t, b.quellen(), std::nullopt, mitBudget);
        const int jahr = mitBudget ? 14 : 13;
        QCOMPARE(t.spalten(), jahr + 1);
        QCOMPARE(t.zeilen(), 21);
        QCOMPARE(t.festeZeilen(), 1);
        QCOMPARE(t.festeSpalten(), 1);
        QCOMPARE(spalte0(t), QStringList({"Konten",
                                          "Einnahmen",
                                          "Gehalt",
                                          "Bonus",
                                          "Zinsen",
                                          "Summe Einnahmen",
                                          "Fixe Kosten",
                                          "Miete",
                                          "Erstattung",
                                          "Summe Fixe Kosten",
                                          "Sonstige Kosten",
                                          "Tanken",
                                          "Strom",
                                          "Kino",
                                          "Buch",
                                          "Summe Sonstige Kosten",
                                          "",
                                          "Summe Ausgaben",
                                          "",
                                          "Saldo",
                                          ""}));
        QCOMPARE(t.text(0, 1), QStringLiteral("Januar"));
        QCOMPARE(t.text(0, 3), QStringLiteral("März"));
        QCOMPARE(t.text(0, 12), QStringLiteral("Dezember"));
        QCOMPARE(t.text(0, 13), mitBudget ? QStringLiteral("Budget") : QStringLiteral("Summe Jahr"));
        QCOMPARE(t.text(0, jahr), QStringLiteral("Summe Jahr"));
        // Headings, the empty rows and the last row have nothing in any column.
        for (int z : {1, 6, 10, 16, 18, 20})
            for (int c = 1; c <= jahr; ++c)
                QVERIFY2(t.text(z, c).isEmpty(), qPrintable(QStringLiteral("%1/%2").arg(z).arg(c)));
        for (int c = 0; c <= jahr; ++c)
            QCOMPARE(t.spaltenFormat(c), c == 0 ? QString() : QStringLiteral("#,##0.00"));
    }

    // The amounts, the year totals and the rows from Summen.
    void alleArtenWerte()
    {
        Testbuch b(kVierSonstige);
        FlexTabelle t;
        fuellen(t, b.quellen(), std::nullopt, false);
        // Gehalt: 2000 every month.
        QCOMPARE(t.text(2, 1), QStringLiteral("2000"));
        QCOMPARE(t.anzeigeText(2, 1), QStringLiteral("2.000,00"));
        QCOMPARE(t.anzeigeText(2, 13), QStringLiteral("24.000,00"));
        // Bonus: 0 is a value and counts; 500,5 keeps its decimals in the cell.
        QCOMPARE(t.text(3, 1), QStringLiteral("0"));
        QCOMPARE(t.anzeigeText(3, 1), QStringLiteral("0,00"));
        QCOMPARE(t.text(3, 2), QStringLiteral("500,5"));
        QCOMPARE(t.anzeigeText(3, 13), QStringLiteral("500,50"));
        // Zinsen: January has no value, so its cell stays empty.
        QCOMPARE(t.text(4, 1), QString());
        QCOMPARE(t.anzeigeText(4, 13), QStringLiteral("1,25"));
        // Tanken keeps all three decimals.
        QCOMPARE(t.text(11, 1), QStringLiteral("60,125"));
        QCOMPARE(t.zahl(11, 13), 60.125);
        // Strom has no amount at all: no year total. Buch, all 0: 0,00.
        for (int c = 1; c <= 13; ++c)
            QVERIFY(t.text(12, c).isEmpty());
        QCOMPARE(t.anzeigeText(14, 13), QStringLiteral("0,00"));
        // The kinds' month totals, the spending and the balance.
        QCOMPARE(t.zahl(5, 2), 2501.75);
        QCOMPARE(t.anzeigeText(5, 13), QStringLiteral("24.501,75"));
        QCOMPARE(t.zahl(9, 1), 750.0);
        QCOMPARE(t.zahl(15, 5), 12.5);
        // Summen holds the month totals to the cent: 60,125 is stored as 60,13.
        QCOMPARE(t.zahl(17, 1), 810.13);
        QCOMPARE(t.zahl(17, 13), 810.13 + 800 + 12.5);
        QCOMPARE(t.zahl(19, 1), 1189.88);
        QCOMPARE(t.zahl(19, 13), 24501.75 - (810.13 + 800 + 12.5) + 0.01);
    }

    // The total rows show what Summen holds, each row in the column its Monat names.
    void summenAusSummen()
    {
        const QStringList geaendert = {
            QStringLiteral("UPDATE Summen SET EinnahmenGes = 7, AusgabenGes = 999, Saldo = 5 WHERE Monat = 3")};
        Testbuch b(kVierSonstige, geaendert);
        FlexTabelle t;
        fuellen(t, b.quellen(), std::nullopt, false);
        QCOMPARE(t.text(5, 3), QStringLiteral("7"));
        QCOMPARE(t.zahl(5, 13), 24501.75 - 2000 + 7);
        QCOMPARE(t.text(17, 3), QStringLiteral("0")); // FixeKostGes + SonstKostGes, not AusgabenGes
        QCOMPARE(t.text(19, 3), QStringLiteral("5"));
        QCOMPARE(t.zahl(19, 13), 1189.88 + 1701.75 + 1987.5 + 5 + 2000 * 8);

        // Summen read backwards gives the same table.
        const QStringList vorwaerts = alleTexte(t);
        GELINGT(b.summen->setRecordSource(QStringLiteral("select * from Summen Order by Monat desc")));
        fuellen(t, b.quellen(), std::nullopt, false);
        QCOMPARE(alleTexte(t), vorwaerts);

        // Months without a row of Summen stay empty and count nothing.
        GELINGT(b.summen->setRecordSource(QStringLiteral("select * from Summen where Monat <= 6 Order by Monat")));
        fuellen(t, b.quellen(), Art::Ein, false);
        QCOMPARE(t.text(4, 7), QString());
        QCOMPARE(t.zahl(4, 13), 2000 + 2501.75 + 7 + 2000 * 3);
    }

    void budgetSpalte()
    {
        Testbuch b(kVierSonstige);
        FlexTabelle t;
        fuellen(t, b.quellen(), std::nullopt, true);
        QCOMPARE(t.text(2, 13), QStringLiteral("24000"));
        QCOMPARE(t.text(3, 13), QString()); // Bonus has no budget
        QCOMPARE(t.text(4, 13), QStringLiteral("0"));
        QCOMPARE(t.anzeigeText(5, 13), QStringLiteral("24.000,00"));
        QCOMPARE(t.text(9, 13), QStringLiteral("9600"));
        QCOMPARE(t.text(15, 13), QStringLiteral("0"));
        QCOMPARE(t.text(17, 13), QString());
        QCOMPARE(t.text(19, 13), QString());
        // The year total never includes the budget.
        QCOMPARE(t.anzeigeText(2, 14), QStringLiteral("24.000,00"));
        QCOMPARE(t.zahl(9, 14), 1550.0);

        // One kind: the budget total in the sum row.
        fuellen(t, b.quellen(), Art::Fix, true);
        QCOMPARE(t.zeilen(), 5);
        QCOMPARE(t.spalten(), 15);
        QCOMPARE(spalte0(t), QStringList({"Konten", "Miete", "Erstattung", "Summe fixe Kosten", ""}));
        QCOMPARE(t.text(3, 13), QStringLiteral("9600"));
        QCOMPARE(t.zahl(3, 14), 1550.0);
        QCOMPARE(t.text(4, 14), QString());

        // Switching back leaves no trace of the budget table.
        FlexTabelle frisch;
        fuellen(frisch, b.quellen(), Art::Fix, false);
        fuellen(t, b.quellen(), Art::Fix, false);
        QCOMPARE(alleTexte(t), alleTexte(frisch));
        QCOMPARE(t.spalten(), 14);
    }

    // A kind without categories: its heading (or the captions) directly above its sum row.
    void artOhneKonten_data()
    {
        QTest::addColumn<bool>("alle");
        QTest::addColumn<bool>("mitBudget");
        QTest::newRow("alle Arten") << true << false;
        QTest::newRow("alle Arten mit Budget") << true << true;
        QTest::newRow("eine Art") << false << false;
        QTest::newRow("eine Art mit Budget") << false << true;
    }
    void artOhneKonten()
    {
        QFETCH(bool, alle);
        QFETCH(bool, mitBudget);
        Testbuch b({QStringLiteral("DELETE FROM Einnahmen")});
        FlexTabelle t;
        fuellen(t, b.quellen(), alle ? std::nullopt : std::optional<Art>(Art::Ein), mitBudget);
        const int summe = alle ? 2 : 1;
        const int jahr = mitBudget ? 14 : 13;
        QCOMPARE(t.zeilen(), alle ? 2 + 1 + 12 : 3);
        if (alle)
            QCOMPARE(t.text(1, 0), QStringLiteral("Einnahmen"));
        QCOMPARE(t.text(summe, 0), QStringLiteral("Summe Einnahmen"));
        QCOMPARE(t.text(summe, 1), QStringLiteral("0"));
        QCOMPARE(t.text(summe, jahr), QStringLiteral("0"));
        if (mitBudget)
            QCOMPARE(t.text(summe, 13), QStringLiteral("0")); // the budget total of no category
        if (!alle)
            for (int c = 0; c <= jahr; ++c)
                QVERIFY(t.text(2, c).isEmpty());
    }

    // Colours, bold, lines and the inset style; a later setting wins where two meet.
    void formate()
    {
        Testbuch b(kVierSonstige);
        FlexTabelle t;
        fuellen(t, b.quellen(), std::nullopt, true);
        const int beides = FlexTabelle::LinieOben | FlexTabelle::LinieUnten;
        // Heading row: white, bold, navy lines; its year cell light yellow.
        QCOMPARE(t.hintergrund(6, 0), Weiss);
        QCOMPARE(t.hintergrund(6, 13), Weiss);
        QVERIFY(t.fett(6, 5));
        QCOMPARE(t.linien(6, 3), beides);
        QCOMPARE(t.linienFarbe(6, 3), Dunkelblau);
        QCOMPARE(t.hintergrund(6, 14), HellGelb);
        // Year column: bold light yellow from the captions to the last row.
        for (int z : {0, 2, 16, 20}) {
            QCOMPARE(t.hintergrund(z, 14), HellGelb);
            QVERIFY(t.fett(z, 14));
        }
        // The five total rows: bold light grey with the lines, the year cell too.
        for (int z : {5, 9, 15, 17, 19}) {
            QCOMPARE(t.hintergrund(z, 0), HellGrau);
            QCOMPARE(t.hintergrund(z, 14), HellGrau);
            QVERIFY(t.fett(z, 7));
            QCOMPARE(t.linien(z, 7), beides);
            QCOMPARE(t.eingraviert(z, 7), z == 19);
        }
        // Fixed cells without a colour of their own; ordinary cells keep none.
        QCOMPARE(t.hintergrund(0, 0), HellGelb);
        QCOMPARE(t.hintergrund(0, 13), HellGelb);
        QCOMPARE(t.hintergrund(2, 0), HellGelb);
        QCOMPARE(t.hintergrund(16, 0), HellGelb);
        QCOMPARE(t.hintergrund(2, 5), qint64(0));
        QVERIFY(!t.fett(2, 5));
        QVERIFY(!t.fett(2, 13));
        QCOMPARE(t.linien(2, 5), 0);
        for (int c = 0; c < t.spalten(); ++c)
            QVERIFY(t.spaltenBreite(c) > 0 && t.spaltenBreite(c) <= MaxSpaltenBreite);

        // One kind: the sum row is bold grey, lined and inset; the last row's year cell yellow.
        fuellen(t, b.quellen(), Art::Sonst, false);
        QCOMPARE(t.zeilen(), 7);
        QCOMPARE(t.text(5, 0), QStringLiteral("Summe sonstige Kosten"));
        QCOMPARE(t.hintergrund(5, 0), HellGrau);
        QCOMPARE(t.hintergrund(5, 13), HellGrau);
        QVERIFY(t.eingraviert(5, 3));
        QCOMPARE(t.linien(5, 3), beides);
        QCOMPARE(t.hintergrund(6, 13), HellGelb);
        QVERIFY(t.fett(6, 13));
        QCOMPARE(t.hintergrund(6, 0), HellGelb);
        QCOMPARE(t.hintergrund(6, 5), qint64(0));
    }

    // The fit of grid and window, in twips.
    void fensterFit_data()
    {
        QTest::addColumn<int>("spaltenSumme");
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<QList<int>>("erwartet"); // grid w/h, window w/h, left, top, frame top
        QTest::newRow("Beispiel") << 12000 << 13 << QList<int>{12300, 3715, 12450, 5210, 1455, 3155, 3815};
        QTest::newRow("hoher als der Bildschirm")
            << 12000 << 200 << QList<int>{12300, 9520, 12450, 11015, 1455, 252, 9620};
        QTest::newRow("breiter als der Bildschirm")
            << 16000 << 13 << QList<int>{14860, 3715, 15360, 5210, 0, 3155, 3815};
        // Just narrower than the screen: the window stays on the screen.
        QTest::newRow("knapp schmaler") << 15260 << 13 << QList<int>{14860, 3715, 15360, 5210, 0, 3155, 3815};
        // A narrow table: the window still holds the controls under the grid.
        QTest::newRow("schmal") << 3000 << 13 << QList<int>{3300, 3715, 9120, 5210, 3120, 3155, 3815};
    }
    void fensterFit()
    {
        QFETCH(int, spaltenSumme);
        QFETCH(int, zeilen);
        QFETCH(QList<int>, erwartet);
        FitEingabe e;
        e.spaltenSumme = spaltenSumme;
        e.zeilenHoehe = 255;
        e.zeilen = zeilen;
        e.bildschirmBreite = 15360;
        e.bildschirmHoehe = 11520;
        e.mindestInnenBreite = 9000;
        const FitErgebnis r = fit(e);
        QCOMPARE((QList<int>{r.gridBreite, r.gridHoehe, r.fensterBreite, r.fensterHoehe, r.fensterLinks, r.fensterOben,
                             r.rahmenOben}),
                 erwartet);
        QCOMPARE(r.knopfLinks, r.fensterBreite - e.dekorBreite - 610);
        QCOMPARE(r.knopfOben, r.fensterHoehe - e.dekorHoehe - 610);
        QCOMPARE(r.gridBreiteAktiv, r.fensterBreite - 200);
    }

    // ---- the windows, opened by the main window's commands ----

    void fenster_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("menue");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("schliessen");
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<int>("summenZeile");
        QTest::addColumn<double>("jahresSumme");
        QTest::addColumn<QString>("druckTitel");
        QTest::addColumn<QString>("datei");
        const QString heute = Monate::langesDatum(QDate::currentDate());
        QTest::newRow("alle") << "frmJahr"
                              << "mnuJahrAlles"
                              << "Jahresübersicht "
                              << "cmdClose" << 18 << 5 << 24501.75 << "Jahresübersicht  2025"
                              << "Jahr 2025.html";
        QTest::newRow("Einnahmen") << "frmJahrEinAlle"
                                   << "mnuJahrEinAlle"
                                   << "Jahresübersicht Einnahmen"
                                   << "Command2" << 6 << 4 << 24501.75 << "Jahresübersicht Einnahmen  2025"
                                   << "Jahr Einnahmen 2025.html";
        QTest::newRow("Fixe Kosten") << "frmJahrFixAlle"
                                     << "mnuJahrFixAlle"
                                     << "Jahresübersicht Fixe Kosten"
                                     << "Command2" << 5 << 3 << 1550.0 << "Jahresübersicht Fixe Kosten  2025"
                                     << "Jahr Fixe Kosten 2025.html";
        QTest::newRow("Sonstige Kosten") << "frmJahrSonstAlle"
                                         << "mnuJahrSonstAus"
                                         << "Jahresübersicht Sonstige Kosten"
                                         << "Command2" << 4 << 2 << 60.13 << "Jahresübersicht Sonstige Kosten  " + heute
                                         << "Jahr Sonstige Kosten 2025.html";
    }
    void fenster()
    {
        QFETCH(QString, name);
        QFETCH(QString, menue);
        QFETCH(QString, titel);
        QFETCH(QString, schliessen);
        QFETCH(int, zeilen);
        QFETCH(int, summenZeile);
        QFETCH(double, jahresSumme);
        QFETCH(QString, druckTitel);
        QFETCH(QString, datei);
        KassoloUmgebung u;
        frmMain* f = hauptfenster(u, 2);
        // Summen out of date: the opening command recomputes it before the table reads it.
        GELINGT(f->buch()->ausfuehren(
            QStringLiteral("UPDATE Summen SET EinnahmenGes = 0, FixeKostGes = 0, SonstKostGes = 0")));
        GELINGT(f->offenesBuch().summen()->requery());

        auto geoeffnet = imJahrFenster([&](frmJahrTabelle* d) {
            QCOMPARE(d->objectName(), name);
            QCOMPARE(d->windowTitle(), titel);
            QVERIFY(d->isModal());
            QCOMPARE(d->cmdClose->objectName(), schliessen);
            QCOMPARE(d->cmdClose->toolTip(), QStringLiteral("Fenster schließen"));
            QVERIFY(Barrierefrei::ohneNamen(d).isEmpty());
            QCOMPARE(d->druckTitel(), druckTitel);
            QCOMPARE(d->dateiVorschlag(), datei);
            FlexTabelle* t = d->VSFlexGrid1->tabelle();
            QCOMPARE(t->zeilen(), zeilen);
            QCOMPARE(t->spalten(), 14);
            QCOMPARE(t->zahl(summenZeile, 13), jahresSumme);
            // Grid at the top left, the frame below it, the window on the available screen.
            QCOMPARE(d->VSFlexGrid1->pos(), QPoint(0, 0));
            QVERIFY(d->Frame1->y() > d->VSFlexGrid1->height());
            QVERIFY(d->screen()->availableGeometry().contains(d->frameGeometry()));
            QVERIFY(d->rect().contains(d->cmdClose->geometry()));

            // The toggle adds the Budget column and the window follows the width.
            const int breite = d->width();
            QCOMPARE(d->Check1->text(), QStringLiteral("Spalte Budget einblenden"));
            d->Check1->click();
            QCOMPARE(t->spalten(), 15);
            QCOMPARE(t->text(0, 13), QStringLiteral("Budget"));
            QCOMPARE(d->Check1->text(), QStringLiteral("Spalte Budget ausblenden"));
            QCOMPARE(Barrierefrei::name(d->Check1), QStringLiteral("Spalte Budget ausblenden"));
            QVERIFY(d->width() >= breite);
            // A font size keeps the Budget column while the toggle is pressed.
            d->Combo1->setCurrentText(QStringLiteral("12"));
            emit d->Combo1->activated(d->Combo1->currentIndex());
            QCOMPARE(t->schrift().pointSizeF(), 12.0);
            QCOMPARE(t->spalten(), 15);
            QVERIFY(d->Check1->isChecked());
            d->Check1->click();
            QCOMPARE(t->spalten(), 14);
            QCOMPARE(d->Check1->text(), QStringLiteral("Spalte Budget einblenden"));
            d->Check1->click(); // left pressed: the next opening starts without it
        });
        auto* eintrag = f->findChild<QAction*>(menue);
        QVERIFY(eintrag);
        eintrag->trigger();
        QVERIFY(*geoeffnet);
        if (QTest::currentTestFailed())
            return;

        // The next opening starts afresh.
        geoeffnet = imJahrFenster([&](frmJahrTabelle* d) {
            QVERIFY(!d->Check1->isChecked());
            QCOMPARE(d->Check1->text(), QStringLiteral("Spalte Budget einblenden"));
            QCOMPARE(d->Combo1->currentText(), QStringLiteral("8"));
            QCOMPARE(d->VSFlexGrid1->tabelle()->spalten(), 14);
            QCOMPARE(d->VSFlexGrid1->tabelle()->schrift().pointSizeF(), 8.25);
        });
        QVERIFY(frmMain::fensterZeigen(name));
        QVERIFY(*geoeffnet);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The window shows every category while the main window hides the 0,00 rows.
    void filterAufgehoben()
    {
        KassoloUmgebung u;
        frmMain* f = hauptfenster(u, 3); // in March only Gehalt is not 0
        Haupt::rahmen(f, Art::Ein)->filterSetzen(true);
        QCOMPARE(f->offenesBuch().einnahmen()->recordCount(), 1);
        // The command that opens the window lifts the filter while it is open.
        int zeilen = 0;
        auto geoeffnet = imJahrFenster([&](frmJahrTabelle* d) { zeilen = d->VSFlexGrid1->tabelle()->zeilen(); });
        f->findChild<QAction*>(QStringLiteral("mnuJahrEinAlle"))->trigger();
        QVERIFY(*geoeffnet);
        QCOMPARE(zeilen, 3 + 3);
        QCOMPARE(f->offenesBuch().einnahmen()->recordCount(), 1);
    }

    void drucken_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("alle") << "frmJahr";
        QTest::newRow("Sonstige Kosten") << "frmJahrSonstAlle";
    }
    void drucken()
    {
        QFETCH(QString, name);
        KassoloUmgebung u;
        hauptfenster(u, 2);
        const QString pdf = Testrahmen::neuerOrdner() + QStringLiteral("/jahr.pdf");
        TabellenDruck::setDruckZiel(pdf);
        Dialoge::skript().protokoll.clear();
        auto geoeffnet = imJahrFenster([&](frmJahrTabelle* d) {
            d->Check1->click();
            d->Command1->click();
            QVERIFY(d->isVisible());
        });
        QVERIFY(frmMain::fensterZeigen(name));
        QVERIFY(*geoeffnet);
        QVERIFY(QFileInfo(pdf).size() > 1000);
        QVERIFY(TabellenDruck::letzteSeitenZahl() >= 1);
        QVERIFY(Dialoge::skript().protokoll.isEmpty());
    }

    // The export writes what the table shows; cancelling or a failed write changes nothing.
    void htmlExport_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vorschlag");
        QTest::newRow("alle") << "frmJahr"
                              << "Jahr 2025.html";
        QTest::newRow("Einnahmen") << "frmJahrEinAlle"
                                   << "Jahr Einnahmen 2025.html";
        QTest::newRow("Fixe Kosten") << "frmJahrFixAlle"
                                     << "Jahr Fixe Kosten 2025.html";
        QTest::newRow("Sonstige Kosten") << "frmJahrSonstAlle"
                                         << "Jahr Sonstige Kosten 2025.html";
    }
    void htmlExport()
    {
        QFETCH(QString, name);
        QFETCH(QString, vorschlag);
        KassoloUmgebung u;
        frmMain* f = hauptfenster(u, 2);
        // A name that needs escaping.
        GELINGT(f->buch()->ausfuehren(
            QStringLiteral("UPDATE Einnahmen SET Kname = 'Zinsen <Bank & Co>' WHERE Kname = 'Zinsen'")));
        for (Art a : Summen::alleArten)
            GELINGT(f->offenesBuch().kategorien(a)->requery());
        Geoeffnet geoeffnet;
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString pfad = ordner + vorschlag;
        auto& skript = Dialoge::skript();
        skript.protokoll.clear();
        QStringList texte;
        auto gesehen = imJahrFenster([&](frmJahrTabelle* d) {
            d->Check1->click(); // the table as shown, here with the Budget column
            skript.dateien = {pfad};
            d->Command5->click();
            const FlexTabelle& t = *d->VSFlexGrid1->tabelle();
            for (int z = 0; z < t.zeilen(); ++z)
                for (int c = 0; c < t.spalten(); ++c)
                    if (!t.anzeigeText(z, c).isEmpty())
                        texte << t.anzeigeText(z, c);
            // Cancelled: nothing written, nothing said.
            skript.dateien.clear();
            d->Command5->click();
            // A folder that does not exist: a message, nothing opened.
            skript.dateien = {ordner + QStringLiteral("fehlt/x.html")};
            d->Command5->click();
        });
        QVERIFY(frmMain::fensterZeigen(name));
        QVERIFY(*gesehen);

        const auto& p = skript.protokoll;
        QCOMPARE(p.size(), 5);
        QCOMPARE(p.at(0).art, QStringLiteral("speichern"));
        QCOMPARE(p.at(0).titel, QStringLiteral("Speichern unter"));
        QCOMPARE(p.at(0).text, vorschlag);
        QCOMPARE(p.at(1).art, QStringLiteral("meldung"));
        QCOMPARE(p.at(1).text, QStringLiteral("Datei gespeichert unter ") + pfad);
        QCOMPARE(p.at(2).art, QStringLiteral("speichern"));
        QCOMPARE(p.at(3).art, QStringLiteral("speichern"));
        QCOMPARE(p.at(4).art, QStringLiteral("meldung"));
        QVERIFY(p.at(4).text.contains(QStringLiteral("konnte nicht gespeichert werden")));
        QCOMPARE(geoeffnet.pfade, QStringList{pfad});
        QCOMPARE(QDir(ordner).entryList(QDir::Files), QStringList{vorschlag});

        const QString html = dateiLesen(pfad);
        QVERIFY(!texte.isEmpty());
        for (const QString& text : texte)
            QVERIFY2(html.contains(FlexGridHTML::HtmlText(text)), qPrintable(text));
        if (name == QLatin1String("frmJahr") || name == QLatin1String("frmJahrEinAlle"))
            QVERIFY(html.contains(QStringLiteral("Zinsen &lt;Bank &amp; Co&gt;")));
    }
};

TESTKLASSE(JahrestabellenTest)
#include "test_jahrestabellen.moc"
