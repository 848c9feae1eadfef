/*
 * Checks the chart windows by opening them on a test book, clicking their panel controls and
 * reading back the Diagramm they draw. Slots ending in _data feed rows to the slot of the same
 * name. Answers for file dialogs are queued in Dialoge::skript() before the click that asks for
 * them, and its log is read afterwards. The last test goes through the main window's menu instead
 * and makes sure that opening a chart leaves the book's record sets and the month alone.
 */
#include "charts/frmauswahlkonten.h"
#include "charts/frmdiagrjahr.h"
#include "charts/frmdiagrmonat.h"
#include "charts/frmdiagrsumfix.h"
#include "charts/kontendiagramm.h"
#include "diagramme/diagramm.h"
#include "diagrammbuch.h"
#include "datenbank/recordset.h"
#include "grundwerte/zahl.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace kassolo;

namespace {
// Labels are numbered from 1, so the loop includes beschriftungAnzahl() itself.
QStringList texte(const Diagramm& d)
{
    QStringList t;
    for (int k = 1; k <= d.beschriftungAnzahl(); ++k)
        t << d.beschriftung(k)->text;
    return t;
}

// Adds up the visibility flags: true counts 1, so the result is the number of labels switched on.
int gezeigt(const Diagramm& d)
{
    int n = 0;
    for (int k = 1; k <= d.beschriftungAnzahl(); ++k)
        n += d.beschriftung(k)->sichtbar;
    return n;
}
} // namespace

class JahresDiagrammTest : public QObject
{
    Q_OBJECT
private slots:
    // The same amount in two forms: summe has two decimals in every row, klar drops the ones it
    // does not need. 12.5 gives "12,50" and "12,5", 100 gives "100,00" and "100". Neither form
    // groups the thousands.
    void betraege_data()
    {
        QTest::addColumn<double>("betrag");
        QTest::addColumn<QString>("summe"); // "###0.00"
        QTest::addColumn<QString>("klar");  // the plain form
        QTest::newRow("1234567,89") << 1234567.89 << "1234567,89"
                                    << "1234567,89";
        QTest::newRow("12,5") << 12.5 << "12,50"
                              << "12,5";
        QTest::newRow("100") << 100.0 << "100,00"
                             << "100";
        QTest::newRow("-50,25") << -50.25 << "-50,25"
                                << "-50,25";
        // Zero must give a digit in both forms, not an empty text.
        QTest::newRow("0") << 0.0 << "0,00"
                           << "0";
    }
    void betraege()
    {
        QFETCH(double, betrag);
        QFETCH(QString, summe);
        QFETCH(QString, klar);
        QCOMPARE(KontenDiagramm::betragText(betrag), summe);
        QCOMPARE(Zahl::text(betrag, Zahl::Knapp), klar);
    }

    // In all four rows the expected text is the file name up to its first blank, without folder
    // and extension.
    void vergleichsJahr_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("jahr");
        QTest::newRow("Buch") << "/d/2007 Kassolo.zkh"
                              << "2007";
        QTest::newRow("weiteres Buch") << "/d/2008 Urlaub Kassolo.zkh"
                                       << "2008";
        QTest::newRow("ohne Jahr") << "/d/Archiv.zkh"
                                   << "Archiv";
        // A name shorter than four characters comes back whole.
        QTest::newRow("kurz") << "/d/20.zkh"
                              << "20";
    }
    void vergleichsJahr()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, jahr);
        QCOMPARE(KontenDiagramm::vergleichsJahr(pfad), jahr);
    }

    // The year chart: Geld totals over the twelve rows (NULL counts 0), the amounts on the
    // bars, the colours and the footer.
    void jahr()
    {
        // The window works on b.buch, so the book is declared first and destroyed last.
        Diagrammbuch b;
        frmDiagrJahr w(b.buch);
        // A reference into the window, not a copy: the checks after each click read the changed
        // chart through it.
        const Diagramm& d = *w.diagramm();
        QCOMPARE(w.mAnzahlMonate, 12);
        QCOMPARE(d.darstellung().reihenNamen, (QStringList{"Einnahmen", "Fixe Kosten", "Sonstige Kosten", "Saldo"}));
        // The balance is not worked out from the other bars, which would give 12000 - 10380 -
        // 228.25 = 1391.75. It has to be totalled from its own figures.
        QCOMPARE(texte(d), (QStringList{"12000,00", "10380,00", "228,25", "-121,50"}));
        // Series count from 1, so the fourth is Saldo.
        QCOMPARE(d.wert(4, 1), -121.5);
        QCOMPARE(d.reihenFarbe(1), 0x008000);
        QCOMPARE(d.reihenFarbe(3), 0x80FFFF);
        QCOMPARE(d.beschriftung(1)->groesse, 9);
        QCOMPARE(d.beschriftung(1)->drehung, 0);
        QCOMPARE(d.darstellung().fuss.text, QStringLiteral("Summen Einnahmen, Ausgaben und Saldo für das Jahr  2024"));
        QCOMPARE(d.darstellung().tiefe, 10);
        // The panel shows 5 for a chart depth of 10: label and chart use different scales.
        QCOMPARE(w.lblDepth->text(), QStringLiteral("5"));
        QVERIFY(!w.Check1->isChecked());
        // Names and amounts.
        w.Option2[0]->click();
        // With the names chosen, each label repeats the name of its series.
        QCOMPARE(texte(d), d.darstellung().reihenNamen);
        w.Option2[1]->click();
        QCOMPARE(texte(d).last(), QStringLiteral("-121,50"));
        QVERIFY(!w.optDrehen[1]->isChecked()); // one group of four
        // "Rahmen" switches the outlines here too.
        w.chkOutlines->click();
        QVERIFY(!d.darstellung().umrandung);
    }

    // Another year's book beside the open one; a file that is no book, a missing one and
    // a cancelled dialog leave the chart as it was.
    void vergleich_data()
    {
        QTest::addColumn<QString>("datei"); // empty: cancel
        QTest::addColumn<bool>("gelesen");
        // The names are relative; vergleich() puts the data folder in front of them.
        QTest::newRow("2007") << "2007 Kassolo.zkh" << true;
        // The extension fits, so only reading the content can turn this file down.
        QTest::newRow("kein Buch") << "Notizen.zkh" << false;
        QTest::newRow("fehlt") << "1999 Kassolo.zkh" << false;
        QTest::newRow("Abbruch") << QString() << false;
    }
    void vergleich()
    {
        QFETCH(QString, datei);
        QFETCH(bool, gelesen);
        Diagrammbuch b;
        frmDiagrJahr w(b.buch);
        Diagramm& d = *w.diagramm();
        // Hidden labels and size 12 both differ from the state after opening. A failed choice must
        // keep them, a successful one must replace them.
        w.chkTextOnOff->click();
        w.aktion(QStringLiteral("mnu12"))->trigger();
        // Queued before the click, because the button asks at once. A cancel is passed without the
        // folder, or it would look like a chosen path.
        Dialoge::skript().dateien << (datei.isEmpty() ? QString() : b.u.datenPfad() + datei);
        w.Command1->click();
        const QList<Dialoge::Frage>& log = Dialoge::skript().protokoll;
        QCOMPARE(log.first().art, QStringLiteral("oeffnen"));
        QCOMPARE(log.first().titel, QStringLiteral("Anderes Jahr öffnen"));
        if (!gelesen) {
            // A cancel logs the file dialog alone; an unreadable or missing file adds the message
            // box.
            QCOMPARE(log.size(), datei.isEmpty() ? 1 : 2);
            if (!datei.isEmpty())
                QCOMPARE(log.last().text, QStringLiteral("Die Datei kann nicht als Haushaltsbuch gelesen werden."));
            QCOMPARE(d.reihenAnzahl(), 4);
            QCOMPARE(gezeigt(d), 0);
            QCOMPARE(d.beschriftung(1)->groesse, 12);
            return;
        }
        // Success is silent: nothing but the file dialog is logged.
        QCOMPARE(log.size(), 1);
        QCOMPARE(w.mVergleichsJahr, QStringLiteral("2007"));
        // Each series of the open year is followed by its counterpart, so the even numbers belong
        // to 2007 and series 8 is its balance.
        QCOMPARE(d.darstellung().reihenNamen,
                 (QStringList{"Einnahmen 2024", "Einnahmen 2007", "Fixe Kosten 2024", "Fixe Kosten 2007",
                              "Sonstige Kosten 2024", "Sonstige Kosten 2007", "Saldo 2024", "Saldo 2007"}));
        QCOMPARE(texte(d),
                 (QStringList{"12000,00", "6000,00", "10380,00", "4800,00", "228,25", "600,00", "-121,50", "600,00"}));
        QCOMPARE(d.reihenFarbe(2), 0xC0FFC0);
        QCOMPARE(d.reihenFarbe(8), 0xC0C0FF);
        // The new texts start afresh: shown, size 10, whatever the panel shows.
        QCOMPARE(gezeigt(d), 8);
        QCOMPARE(d.beschriftung(8)->groesse, 10);
        QVERIFY(!w.chkTextOnOff->isChecked());
        // The footer goes on naming the open year only.
        QCOMPARE(d.darstellung().fuss.text, QStringLiteral("Summen Einnahmen, Ausgaben und Saldo für das Jahr  2024"));
        // The panel must also reach the labels added by the comparison; the last one proves it.
        w.optLabel[1]->click();
        QVERIFY(d.beschriftung(8)->seite == Diagramm::Seite::Unten);
        // A second choice cancelled keeps the comparison.
        Dialoge::skript().dateien << QString();
        w.Command1->click();
        QCOMPARE(d.reihenAnzahl(), 8);
    }

    // The yearly sums: every row of the kind with SummeJahr (NULL as 0), amounts vertical;
    // the kind choice rebuilds as the panel's buttons say.
    void summen()
    {
        Diagrammbuch b;
        frmDiagrSumFix w(b.buch);
        const Diagramm& d = *w.diagramm();
        QCOMPARE(w.mBalkenAnzahl, 4);
        // A row without a name still gets its bar, so names and amounts stay matched by position.
        QCOMPARE(d.darstellung().reihenNamen, (QStringList{"Miete", "", "Strom", "Erstattung"}));
        QCOMPARE(texte(d), (QStringList{"1234567,89", "0,00", "0,00", "-100,50"}));
        // The amounts stand upright here, while the year chart starts with rotation 0.
        QCOMPARE(d.beschriftung(1)->drehung, 90);
        QCOMPARE(d.beschriftung(1)->abstand, 12);
        QCOMPARE(d.darstellung().fuss.text, QStringLiteral("Summen fixe Kosten für das Jahr  2024"));
        QVERIFY(w.Option1[1]->isChecked());
    }

    // What the panel keeps when another kind is chosen: the rotation and the choice between names
    // and amounts carry over to the new bars.
    void summenWahl_data()
    {
        QTest::addColumn<int>("vorher"); // 0 nothing, 1 "Text Horizontal", 2 "Anzeige Kontonamen"
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<int>("drehung");
        QTest::addColumn<bool>("namenGedrueckt");
        QTest::newRow("sofort") << 0 << QStringList{"30000,00", "1,25"} << 90 << false;
        QTest::newRow("horizontal") << 1 << QStringList{"30000,00", "1,25"} << 0 << false;
        QTest::newRow("Kontonamen") << 2 << QStringList{"Gehalt", "Zinsen"} << 90 << true;
    }
    void summenWahl()
    {
        QFETCH(int, vorher);
        QFETCH(QStringList, texte);
        QFETCH(int, drehung);
        QFETCH(bool, namenGedrueckt);
        Diagrammbuch b;
        frmDiagrSumFix w(b.buch);
        Diagramm& d = *w.diagramm();
        if (vorher == 1)
            w.optDrehen[1]->click();
        if (vorher == 2)
            w.Option2[0]->click();
        // Switches the legend on, which must outlast the rebuild.
        w.Check1->click();
        // Hidden labels and a distance of 20 must not outlast it: the new bars come with visible
        // labels and distance 12.
        w.chkTextOnOff->click();
        w.UpDown4->setValue(20);
        w.Option1[0]->click();
        QCOMPARE(w.mBalkenAnzahl, 2);
        // The fetched variable texte hides the helper of that name, hence the leading colons.
        QCOMPARE(::texte(d), texte);
        QCOMPARE(d.beschriftung(2)->drehung, drehung);
        QCOMPARE(d.beschriftung(2)->abstand, 12);
        QCOMPARE(gezeigt(d), 2);
        QVERIFY(d.darstellung().legende.sichtbar);
        QCOMPARE(w.Option2[0]->isChecked(), namenGedrueckt);
        QCOMPARE(w.Option2[1]->isChecked(), !namenGedrueckt);
        QCOMPARE(d.darstellung().fuss.text, QStringLiteral("Summen Einnahmen für das Jahr  2024"));
        QCOMPARE(w.windowTitle(), QStringLiteral(" Grafische Übersicht jährliche Summen \"Fixe Kosten\""));
        // The third choice must change the number of bars again, from two to four.
        w.Option1[2]->click();
        QCOMPARE(d.reihenAnzahl(), 4);
    }

    // Every chart entry of the main window opens its window; none moves the main
    // window's rows or changes its month.
    void ausDemMenue()
    {
        Diagrammbuch b;
        frmMain* m = hauptfensterLaden(b.u, 3, QStringLiteral("2024 Kassolo.zkh"));
        m->show();
        // Moves the record sets to chosen rows first, so that a chart running through them without
        // restoring the position is noticed.
        m->offenesBuch().fixekosten()->setAbsolutePosition(2);
        m->offenesBuch().einnahmen()->setAbsolutePosition(1);
        // The positions are read back, not assumed, and serve as the reference for every entry.
        const QList<int> vorher = {m->offenesBuch().einnahmen()->absolutePosition(),
                                   m->offenesBuch().fixekosten()->absolutePosition(),
                                   m->offenesBuch().sonstkosten()->absolutePosition()};
        // Action name and the object name of the window it must open.
        const std::array<std::pair<const char*, const char*>, 6> eintraege{{
            {"mnuFixKoMon", "frmDiagramm"},
            {"mnuDiagrEinn", "frmDiagrEinn"},
            {"mnuDiagrSonst", "frmDiagrSonst"},
            {"mnuDiagrJahr", "frmDiagrJahr"},
            {"mnuDiagrSumFix", "frmDiagrSumFix"},
            {"mnuDiagrAusw", "frmAuswahlKonten"},
        }};
        for (const auto& [eintrag, fenster] : eintraege) {
            QString geoeffnet;
            // Stays -1 when the window is not a DiagrammRahmen.
            int balken = -1;
            // Has to be set up before trigger(), since it acts on the dialog that the action
            // brings up. If no dialog comes, geoeffnet stays empty and the comparison fails.
            imNaechstenDialog([&](QWidget* w) {
                geoeffnet = w->objectName();
                if (auto* r = qobject_cast<DiagrammRahmen*>(w))
                    balken = r->diagramm()->reihenAnzahl();
                w->close();
            });
            m->findChild<QAction*>(QLatin1String(eintrag))->trigger();
            QCOMPARE(geoeffnet, QLatin1String(fenster));
            // Both windows chart the fixed costs, one bar for each of the four categories.
            if (geoeffnet == QLatin1String("frmDiagramm") || geoeffnet == QLatin1String("frmDiagrSumFix"))
                QCOMPARE(balken, 4);
            // Compared after each window, so a failure points to the entry just opened.
            const QList<int> nachher = {m->offenesBuch().einnahmen()->absolutePosition(),
                                        m->offenesBuch().fixekosten()->absolutePosition(),
                                        m->offenesBuch().sonstkosten()->absolutePosition()};
            QCOMPARE(nachher, vorher);
            QCOMPARE(m->monat(), 3);
        }
    }
};

// The moc file is included below because the Q_OBJECT class stands in a .cpp file.
TESTKLASSE(JahresDiagrammTest)
#include "test_jahresdiagramme.moc"
