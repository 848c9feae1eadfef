/*
 * Checks the chart windows for months, year and sums, and the window that picks categories for a
 * chart, by building them on a Diagrammbuch and reading the finished Diagramm back. Each test
 * makes its own Diagrammbuch, opens a window on its buch, clicks controls or triggers menu
 * actions, then compares series, texts, depth and settings files. The helpers at the top build a
 * window from its form name and turn a diagram into plain lists and counts. Order matters in many
 * tests: a settings file must exist before its window is built, and the sequence of clicks decides
 * which controls stay enabled.
 */
#include "oberflaeche/barrierefrei.h"
#include "charts/frmauswahlkonten.h"
#include "charts/frmdiagrjahr.h"
#include "charts/frmdiagrmonat.h"
#include "charts/frmdiagrsumfix.h"
#include "diagramme/diagramm.h"
#include "diagrammbuch.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <memory>

using namespace kassolo;

namespace {
using M = frmDiagrMonat::Fenster;

// A window of the category and year charts by its form name; the selection chart shows
// the first and third other-cost rows.
std::unique_ptr<KontenRahmen> fenster(Buch& buch, int monat, const QString& name)
{
    // The year and sum windows take no month, so monat has no effect on these two branches.
    if (name == QLatin1String("frmDiagrJahr"))
        return std::make_unique<frmDiagrJahr>(buch);
    if (name == QLatin1String("frmDiagrSumFix"))
        return std::make_unique<frmDiagrSumFix>(buch);
    // The month windows are found through the name that art() reports, so a renamed form needs a
    // change in the test rows but none here.
    for (M m : {M::Fix, M::Ein, M::Sonst, M::Auswahl})
        if (frmDiagrMonat::art(m).name == name) {
            // The selection window needs a table and row numbers instead of a kind, hence the
            // other constructor.
            if (m == M::Auswahl)
                return std::make_unique<frmDiagrMonat>(
                    buch, frmDiagrMonat::Kontenwahl{QStringLiteral("SonstigeKosten"), {1, 3}}, monat);
            return std::make_unique<frmDiagrMonat>(buch, m, monat);
        }
    // An unknown name ends here. The tests use the result at once without looking for null, so a
    // new data row must carry a name that one of the branches above knows.
    return nullptr;
}

// Counts the visible texts. Texts and series are numbered from 1, so the loop runs up to and
// including the count.
int gezeigt(const Diagramm& d)
{
    int n = 0;
    for (int k = 1; k <= d.beschriftungAnzahl(); ++k)
        n += d.beschriftung(k)->sichtbar;
    return n;
}

// Collects hidden texts as well, so a test can show that the words survive while gezeigt() returns
// 0.
QStringList texte(const Diagramm& d)
{
    QStringList t;
    for (int k = 1; k <= d.beschriftungAnzahl(); ++k)
        t << d.beschriftung(k)->text;
    return t;
}

// Takes value 1 of each series, because a month chart holds each category as a series of its own:
// 800, 0, 0, -50.25 are four series, not four points of one.
QList<double> werte(const Diagramm& d)
{
    QList<double> w;
    for (int r = 1; r <= d.reihenAnzahl(); ++r)
        w << d.wert(r, 1);
    return w;
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name with _data first to
// fill its table. The values of a row must follow the order and types of the addColumn() calls.
class MonatsDiagrammTest : public QObject
{
    Q_OBJECT
private slots:
    // The build of each month window: bars in lfdnr order, NULL as 0, the empty name kept
    // in legend and texts, 0 and negative amounts, the footer and the text look.
    void aufbau_data()
    {
        // The window kind travels as an int and aufbau() casts it back with M(art).
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("monat");
        // The group and the numbers are read for the selection window alone; the other rows leave
        // them empty.
        QTest::addColumn<QString>("gruppe");
        QTest::addColumn<QList<qint64>>("nr");
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QList<double>>("betraege");
        QTest::addColumn<QStringList>("beschriftung");
        QTest::addColumn<QString>("fuss");
        QTest::addColumn<QString>("achse");
        QTest::addColumn<QList<int>>("look"); // size, rotation, distance
        // The same list serves as legend names and as bar texts, since this window writes no
        // amounts into its texts.
        const QStringList fix = {"Miete", "", "Strom", "Erstattung"};
        QTest::newRow("fixe Kosten März")
            << int(M::Fix) << 3 << QString() << QList<qint64>() << fix << QList<double>{800, 0, 0, -50.25} << fix
            << "Fixe Kosten für Monat März  2024"
            << "Konten" << QList<int>{7, 90, 10};
        // The income window starts with text size 8, where the other month windows start with 7.
        QTest::newRow("Einnahmen Dezember")
            << int(M::Ein) << 12 << QString() << QList<qint64>() << QStringList{"Gehalt", "Zinsen"}
            << QList<double>{2600, 0} << QStringList{"Gehalt", "Zinsen"} << "Einnahmen für Monat Dezember  2024"
            << "Konten" << QList<int>{8, 90, 10};
        // Two categories are called Tanken, with 10.5 and 7. They must stay two bars, so nothing
        // may merge or look up categories by name.
        QTest::newRow("sonstige Kosten, gleiche Namen")
            << int(M::Sonst) << 3 << QString() << QList<qint64>() << QStringList{"Tanken", "Kino", "Buch", "Tanken"}
            << QList<double>{10.5, 3, 0.25, 7} << QStringList{"Tanken", "Kino", "Buch", "Tanken"}
            << "Sonstige Kosten für Monat März  2024"
            << "Konten" << QList<int>{7, 90, 10};
        // The numbers are handed over as 3, 1 but the bars come as 1, 3: the order of the table
        // wins over the order of the choice. Each text is name, space and amount, and the axis
        // title carries the sum, 10.5 + 0.25 = 10,75 with a decimal comma.
        QTest::newRow("Auswahl zwei von vier")
            << int(M::Auswahl) << 3 << "SonstigeKosten" << QList<qint64>{3, 1} << QStringList{"Tanken", "Buch"}
            << QList<double>{10.5, 0.25} << QStringList{"Tanken 10,5", "Buch 0,25"}
            << "Sonstige Kosten für Monat März  2024"
            << "Summe Auswahl  10,75" << QList<int>{7, 0, 15};
        // Rows 3 and 4 of the fixed costs: the unnamed row has its bar, the sum is negative.
        QTest::newRow("Auswahl ohne Namen")
            << int(M::Auswahl) << 3 << "FixeKosten" << QList<qint64>{3, 4} << QStringList{"", "Erstattung"}
            << QList<double>{0, -50.25} << QStringList{" 0", "Erstattung -50,25"} << "Fixe Kosten für Monat März  2024"
            << "Summe Auswahl  -50,25" << QList<int>{7, 0, 15};
        // A table that is none of the cost or income groups gives an empty chart instead of a
        // failure: no bars, a footer that starts with the blank after the missing group title, and
        // a sum of 0,00. The empty look is never compared.
        QTest::newRow("Auswahl fremde Tabelle") << int(M::Auswahl) << 3 << "Konten" << QList<qint64>{1} << QStringList()
                                                << QList<double>() << QStringList() << " für Monat März  2024"
                                                << "Summe Auswahl  0,00" << QList<int>();
    }
    void aufbau()
    {
        // QFETCH finds a column by the variable's name and type, so both must match the
        // addColumn() call.
        QFETCH(int, art);
        QFETCH(int, monat);
        QFETCH(QString, gruppe);
        QFETCH(QList<qint64>, nr);
        QFETCH(QStringList, namen);
        QFETCH(QList<double>, betraege);
        QFETCH(QStringList, beschriftung);
        QFETCH(QString, fuss);
        QFETCH(QString, achse);
        QFETCH(QList<int>, look);
        Diagrammbuch b(monat);
        // The local name hides the helper fenster() inside this test. The window is built directly
        // here because the rows choose their own table and numbers, while the helper always picks
        // 1 and 3.
        std::unique_ptr<frmDiagrMonat> fenster =
            M(art) == M::Auswahl
                ? std::make_unique<frmDiagrMonat>(b.buch, frmDiagrMonat::Kontenwahl{gruppe, nr}, b.monat)
                : std::make_unique<frmDiagrMonat>(b.buch, M(art), b.monat);
        frmDiagrMonat& w = *fenster;
        const Diagramm& d = *w.diagramm();
        // A failed QCOMPARE leaves the test function, so names, values and texts are settled
        // before single labels are examined.
        QCOMPARE(d.darstellung().reihenNamen, namen);
        QCOMPARE(werte(d), betraege);
        QCOMPARE(texte(d), beschriftung);
        QCOMPARE(d.darstellung().fuss.text, fuss);
        QCOMPARE(d.darstellung().kopf.text, QStringLiteral("Kassolo"));
        QCOMPARE(d.darstellung().xAchse.titel, achse);
        QCOMPARE(d.darstellung().yAchse.titel, QStringLiteral("Euro"));
        QCOMPARE(d.darstellung().typ, int(Diagramm::Balken));
        // A freshly opened month window shows the text of each bar, the one with the empty name
        // included.
        QCOMPARE(gezeigt(d), namen.size());
        // The last text is looked at, as its number equals the count of bars. With no bars that
        // would ask for text 0, which the numbering from 1 does not have.
        if (!namen.isEmpty()) {
            const Diagramm::Wertebeschriftung* l = d.beschriftung(namen.size());
            // With four bars the last text is called Label4 and belongs to series 4.
            QCOMPARE(l->name, QStringLiteral("Label%1").arg(namen.size()));
            QCOMPARE(l->reihe, int(namen.size()));
            // The outer parentheses keep the commas inside the braces from being read as further
            // macro arguments.
            QCOMPARE((QList<int>{l->groesse, l->drehung, l->abstand}), look);
        }
        // Depth 5 is the 3-D view that a month window opens with; the empty chart has it too.
        QCOMPARE(d.darstellung().tiefe, 5);
    }

    // The month menu: new values and footer, the texts and their options stay; the main
    // window's month is neither read nor written.
    void monatWechseln()
    {
        Diagrammbuch b(3);
        {
            frmDiagrMonat w(b.buch, M::Fix, b.monat);
            Diagramm& d = *w.diagramm();
            // Texts are hidden and moved below before the month changes; a month change that
            // rebuilt the texts from their defaults would show up in the checks that follow.
            w.chkTextOnOff->click();
            w.optLabel[1]->click();
            w.aktion(QStringLiteral("mnuApr"))->trigger();
            QCOMPARE(werte(d), (QList<double>{810, 5, 61.5, 0}));
            QCOMPARE(d.darstellung().fuss.text, QStringLiteral("Fixe Kosten für Monat April  2024"));
            QCOMPARE(w.mMonatsname, QStringLiteral("April"));
            QCOMPARE(texte(d), (QStringList{"Miete", "", "Strom", "Erstattung"}));
            QCOMPARE(gezeigt(d), 0);
            QVERIFY(d.beschriftung(1)->seite == Diagramm::Seite::Unten);
            // The count is taken just before the change, so the check sees the redraws of this one
            // call. Redrawing after each of the four bars would add 4 instead of 1.
            const int zeichnungen = d.zeichnungen();
            // The argument counts from 0: 0 is January here and 11 is December further down, while
            // the constructor takes 3 for March.
            w.MonatWechseln(0);
            QCOMPARE(d.zeichnungen(), zeichnungen + 1); // one redraw for all bars
            QCOMPARE(werte(d), (QList<double>{800, 5, 60, 0}));
            QVERIFY(w.aktion(QStringLiteral("mnuOktober")));
        }
        // The selection chart rewrites texts and sum; its footer names the month alone.
        frmDiagrMonat a(b.buch, frmDiagrMonat::Kontenwahl{QStringLiteral("SonstigeKosten"), {1, 3}}, b.monat);
        // Both categories have nothing in December, so the amounts inside the texts and the sum
        // must fall to 0. The footer that opened as "Sonstige Kosten für Monat März  2024" loses
        // its group title.
        a.MonatWechseln(11);
        const Diagramm& d = *a.diagramm();
        QCOMPARE(werte(d), (QList<double>{0, 0}));
        QCOMPARE(texte(d), (QStringList{"Tanken 0", "Buch 0"}));
        QCOMPARE(d.darstellung().xAchse.titel, QStringLiteral("Summe Auswahl  0,00"));
        QCOMPARE(d.darstellung().fuss.text, QStringLiteral("Monat Dezember  2024"));
    }

    // Pie and bars in 2-D and 3-D, per window.
    void typUndAnsicht_data()
    {
        // The expected states differ between windows that look alike, so each combination is
        // spelled out as a row instead of being derived from the view.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("zweiD");
        QTest::addColumn<int>("gezeigtNachTorte");
        QTest::addColumn<int>("tiefe");
        QTest::addColumn<bool>("zahlenAn");
        QTest::addColumn<bool>("schatten");       // after the pie
        QTest::addColumn<bool>("schattenDanach"); // after a click on "3D - Ansicht "
        QTest::newRow("fixe 3-D") << "frmDiagramm" << false << 0 << 5 << true << true << true;
        // After the flat pie the shadow menu is off; the click on 3-D brings it back in the
        // fixed-cost window, but not in the income, year and sum windows.
        QTest::newRow("fixe 2-D") << "frmDiagramm" << true << 0 << 0 << false << false << true;
        QTest::newRow("Einnahmen 2-D") << "frmDiagrEinn" << true << 0 << 0 << false << false << false;
        QTest::newRow("Jahr 3-D") << "frmDiagrJahr" << false << 0 << 5 << true << true << true;
        QTest::newRow("Jahr 2-D") << "frmDiagrJahr" << true << 0 << 0 << false << false << false;
        QTest::newRow("Summen 2-D") << "frmDiagrSumFix" << true << 0 << 0 << false << false << false;
        // The selection chart keeps its two texts on the pie, and its depth label and shadow menu
        // stay enabled even in the flat view.
        QTest::newRow("Auswahl 2-D") << "frmDiagrAuswahl" << true << 2 << 0 << true << true << true;
        QTest::newRow("Auswahl 3-D") << "frmDiagrAuswahl" << false << 2 << 5 << true << true << true;
    }
    void typUndAnsicht()
    {
        QFETCH(QString, name);
        QFETCH(bool, zweiD);
        QFETCH(int, gezeigtNachTorte);
        QFETCH(int, tiefe);
        QFETCH(bool, zahlenAn);
        QFETCH(bool, schatten);
        QFETCH(bool, schattenDanach);
        Diagrammbuch b;
        std::unique_ptr<KontenRahmen> w = fenster(b.buch, b.monat, name);
        Diagramm& d = *w->diagramm();
        // The view is chosen before the pie, because the click on the chart type sets the enabled
        // states according to the view in force.
        if (zweiD)
            w->opt3D[0]->click();
        w->lblChartType[1]->click();
        QCOMPARE(d.darstellung().typ, int(Diagramm::Torte));
        QVERIFY(d.darstellung().gestapelt);
        // The switch goes off with the pie even in the selection window, where two texts remain
        // visible, so its state does not tell how many texts are shown.
        QVERIFY(!w->chkTextOnOff->isChecked());
        QVERIFY(!w->UpDown4->isEnabled());
        QCOMPARE(gezeigt(d), gezeigtNachTorte);
        QCOMPARE(d.darstellung().tiefe, tiefe);
        QCOMPARE(w->lblDepth->isEnabled(), zahlenAn);
        QCOMPARE(w->schattenMenue()->isEnabled(), schatten);
        QCOMPARE(w->markierterTyp(), 1);
        // Back to bars: the texts stay as the pie left them.
        w->lblChartType[0]->click();
        QCOMPARE(d.darstellung().typ, int(Diagramm::Balken));
        QCOMPARE(gezeigt(d), gezeigtNachTorte);
        QCOMPARE(d.darstellung().tiefe, tiefe);
        w->opt3D[1]->click();
        QCOMPARE(w->schattenMenue()->isEnabled(), schattenDanach);
        // The click on 3-D gives the year chart depth 10, although it opened with 5; this holds
        // for its 3-D row too, where the depth was 5 just before the click.
        QCOMPARE(d.darstellung().tiefe, name == QLatin1String("frmDiagrJahr") ? 10 : 5);
    }

    // The settings file of each window: what a record restores and what is written back.
    void einstellungen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("datei");
        // A null QByteArray means that no file is written before the window opens.
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("typ");
        QTest::addColumn<bool>("dreiD");
        QTest::addColumn<bool>("rahmen");
        QTest::addColumn<int>("abstand");       // of the bar texts; -1 not looked at
        QTest::addColumn<QString>("nachLesen"); // the file right after the opening
        QTest::addColumn<QString>("danach");    // after closing
        // The month windows store chart type, 3-D and outlines. Without a file they start as 3-D
        // bars with outlines, and the opening itself already writes that as 0,1,1.
        QTest::newRow("fixe, keine Datei")
            << "frmDiagramm"
            << "DiagrEinst1.txt" << QByteArray() << 0 << true << true << -1 << "0,1,1\r\n"
            << "0,1,1\r\n";
        // Type 2 is neither bars (0) nor pie (1). It falls back to 0 and the file is corrected at
        // the opening, while the last field, outlines off, is kept.
        QTest::newRow("fixe 2,1,0") << "frmDiagramm"
                                    << "DiagrEinst1.txt" << QByteArray("2,1,0\r\n") << 0 << true << false << -1
                                    << "0,1,0\r\n"
                                    << "0,1,0\r\n";
        // Two fields instead of three make the record useless as a whole: the leading 1 does not
        // produce a pie, the defaults apply.
        QTest::newRow("fixe 1,1") << "frmDiagramm"
                                  << "DiagrEinst1.txt" << QByteArray("1,1") << 0 << true << true << -1 << "0,1,1\r\n"
                                  << "0,1,1\r\n";
        // A view other than 1 opens flat. The 7 stays in the file while the window is open and
        // becomes 0 when closing writes the state back.
        QTest::newRow("Einnahmen Ansicht 7")
            << "frmDiagrEinn"
            << "DiagrEinst3.txt" << QByteArray("1,7,1\r\n") << 1 << false << true << -1 << "1,7,1\r\n"
            << "1,0,1\r\n";
        QTest::newRow("Auswahl 1,0,0") << "frmDiagrAuswahl"
                                       << "DiagrEinst1.txt" << QByteArray("1,0,0\r\n") << 1 << false << false << -1
                                       << "1,0,0\r\n"
                                       << "1,0,0\r\n";
        // The year window reads its record differently: 1,0,12 opens as 3-D bars, not as a flat
        // pie, and the last number is the distance of the texts.
        QTest::newRow("Jahr, keine Datei")
            << "frmDiagrJahr"
            << "DiagrEinst5.txt" << QByteArray() << 0 << true << true << 12 << "1,0,12\r\n"
            << "1,0,12\r\n";
        // A distance of 30 is not accepted; 12 takes its place on screen and in the file at once.
        QTest::newRow("Jahr 0,1,30") << "frmDiagrJahr"
                                     << "DiagrEinst5.txt" << QByteArray("0,1,30\r\n") << 0 << false << true << 12
                                     << "0,1,12\r\n"
                                     << "0,1,12\r\n";
        // A stored 10 also opens as 12, but here the file keeps the 10 until closing. The next row
        // shows that 15 is taken as it stands.
        QTest::newRow("Jahr 1,0,10") << "frmDiagrJahr"
                                     << "DiagrEinst5.txt" << QByteArray("1,0,10\r\n") << 0 << true << true << 12
                                     << "1,0,10\r\n"
                                     << "1,0,12\r\n";
        QTest::newRow("Jahr 1,0,15") << "frmDiagrJahr"
                                     << "DiagrEinst5.txt" << QByteArray("1,0,15\r\n") << 0 << true << true << 15
                                     << "1,0,15\r\n"
                                     << "1,0,15\r\n";
        QTest::newRow("Summen keine Datei")
            << "frmDiagrSumFix"
            << "DiagrEinst6.txt" << QByteArray() << 0 << true << true << 12 << "0,1,12\r\n"
            << "0,1,12\r\n";
        // The sum window stores type, view and distance. Its record has no field for outlines, so
        // they stay on, and a distance as small as 3 is kept.
        QTest::newRow("Summen 1,0,3") << "frmDiagrSumFix"
                                      << "DiagrEinst6.txt" << QByteArray("1,0,3\r\n") << 1 << false << true << 3
                                      << "1,0,3\r\n"
                                      << "1,0,3\r\n";
    }
    void einstellungen()
    {
        QFETCH(QString, name);
        QFETCH(QString, datei);
        QFETCH(QByteArray, inhalt);
        QFETCH(int, typ);
        QFETCH(bool, dreiD);
        QFETCH(bool, rahmen);
        QFETCH(int, abstand);
        QFETCH(QString, nachLesen);
        QFETCH(QString, danach);
        Diagrammbuch b;
        const QString pfad = b.u.datenPfad() + datei;
        // isNull() and not isEmpty(), so that a row could also supply a file that exists but is
        // empty. The file has to be there before the window is built, since the constructor reads
        // it.
        if (!inhalt.isNull())
            dateiSchreiben(pfad, inhalt);
        std::unique_ptr<KontenRahmen> w = fenster(b.buch, b.monat, name);
        const Diagramm& d = *w->diagramm();
        QCOMPARE(w->markierterTyp(), typ);
        QCOMPARE(w->opt3D[1]->isChecked(), dreiD);
        QCOMPARE(w->chkOutlines->isChecked(), rahmen);
        QCOMPARE(d.darstellung().umrandung, rahmen);
        // Depth 0 stands for the flat view, so the two must agree in both directions.
        QCOMPARE(d.darstellung().tiefe == 0, !dreiD);
        if (abstand >= 0) {
            QCOMPARE(w->lblAbstand->text(), QString::number(abstand));
            QCOMPARE(d.beschriftung(1)->abstand, abstand);
        }
        // For the year window a record that begins with 0,1 also moves the texts below the bars.
        if (name == QLatin1String("frmDiagrJahr") && inhalt.startsWith("0,1"))
            QVERIFY(w->optLabel[1]->isChecked() && d.beschriftung(1)->seite == Diagramm::Seite::Unten);
        // Read before anything is clicked, so this shows what the opening alone did to the file;
        // the check after close() shows what closing adds.
        QCOMPARE(dateiLesen(pfad), nachLesen);
        w->show();
        w->close();
        QCOMPARE(dateiLesen(pfad), danach);
    }

    // The fixed-cost chart and the selection chart share their settings file: whichever
    // closed last decides how the other opens.
    void gemeinsameEinstellungen()
    {
        Diagrammbuch b;
        {
            // The inner block ends the selection window before the fixed-cost window opens, so the
            // settings can pass between them through the file alone.
            frmDiagrMonat a(b.buch, frmDiagrMonat::Kontenwahl{QStringLiteral("SonstigeKosten"), {1}}, b.monat);
            a.lblChartType[1]->click();
            a.opt3D[0]->click();
            a.chkOutlines->click();
            a.show();
            a.close();
        }
        // Pie, flat view and outlines off, each set by one click above, give 1,0,0.
        QCOMPARE(dateiLesen(b.einst("DiagrEinst1.txt")), QStringLiteral("1,0,0\r\n"));
        frmDiagrMonat f(b.buch, M::Fix, b.monat);
        QCOMPARE(f.markierterTyp(), 1);
        QVERIFY(f.opt3D[0]->isChecked());
        QVERIFY(!f.chkOutlines->isChecked());
        QCOMPARE(f.diagramm()->darstellung().tiefe, 0);
        // The view is selected before the chart-type click, which then keeps the menu off.
        QVERIFY(!f.schattenMenue()->isEnabled());
    }

    // The panel of the fixed-cost window: the switch names its next step, positions and
    // rotations release each other, the distance runs from 0 to 25.
    void textPanel()
    {
        Diagrammbuch b;
        frmDiagrMonat w(b.buch, M::Fix, b.monat);
        Diagramm& d = *w.diagramm();
        QCOMPARE(w.chkTextOnOff->text(), QStringLiteral("Text ein/aus"));
        w.chkTextOnOff->click();
        QCOMPARE(w.chkTextOnOff->text(), QStringLiteral("Text ein"));
        QVERIFY(!w.UpDown4->isEnabled());
        QCOMPARE(gezeigt(d), 0);
        w.optLabel[3]->click(); // "Text links" on hidden texts
        QVERIFY(!w.optDrehen[0]->isChecked());
        // Choosing a position releases the rotation button but leaves the angle itself at 90.
        QCOMPARE(d.beschriftung(4)->drehung, 90);
        w.optDrehen[1]->click();
        QVERIFY(!w.optLabel[3]->isChecked());
        w.chkTextOnOff->click();
        QCOMPARE(w.chkTextOnOff->text(), QStringLiteral("Text aus"));
        // Position and rotation were chosen while the texts were hidden; they take effect all the
        // same and show once the texts are back, on all four bars.
        QCOMPARE(gezeigt(d), 4);
        QVERIFY(d.beschriftung(2)->seite == Diagramm::Seite::Links);
        QCOMPARE(d.beschriftung(2)->drehung, 270);
        // 30 is above the upper limit, so label and texts both stop at 25.
        w.UpDown4->setValue(30);
        QCOMPARE(w.lblAbstand->text(), QStringLiteral("25"));
        QCOMPARE(d.beschriftung(3)->abstand, 25);
        w.UpDown4->setValue(0);
        QCOMPARE(d.beschriftung(3)->abstand, 0);
        w.aktion(QStringLiteral("mnu12"))->trigger();
        QCOMPARE(d.beschriftung(1)->groesse, 12);
        w.show();
        QVERIFY(Barrierefrei::ohneNamen(&w).isEmpty());
        // The other month windows keep their switch's caption.
        frmDiagrMonat e(b.buch, M::Ein, b.monat);
        e.chkTextOnOff->click();
        QCOMPARE(e.chkTextOnOff->text(), QStringLiteral("Text ein/aus"));
    }

    // The choice of categories: the list, the sum of the ticks, the hand-over by number,
    // the message without ticks and the list rebuilt after the chart.
    void auswahl()
    {
        Diagrammbuch b;
        frmAuswahlKonten w(b.buch, b.monat);
        QCOMPARE(w.cboGruppe->currentText(), QStringLiteral("Fixe Kosten"));
        QCOMPARE(w.List1->count(), 4);
        QCOMPARE(w.List1->item(1)->text(), QString());
        QCOMPARE(w.Text1->text(), QStringLiteral("0"));
        QCOMPARE(w.tabelle(), QStringLiteral("FixeKosten"));
        // Nothing is ticked, so the handler reports a message, which is recorded in the dialog
        // script where the test can read it.
        w.Command1_Click();
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QCOMPARE(Dialoge::skript().protokoll.last().text,
                 QStringLiteral("Es sind keine Konten ausgewählt.   Sie müssen erst Konten auswählen.\rMarkieren Sie "
                                "die gewünschten Konten durch Mausklick auf die Checkboxen links neben dem "
                                "Kontonamen."));
        w.cboGruppe->setCurrentIndex(2);
        // setCurrentIndex() does not send the activated() signal of a choice made by a user, so
        // the handler is called by hand.
        w.cboGruppe_Click();
        QCOMPARE(w.tabelle(), QStringLiteral("SonstigeKosten"));
        w.List1->item(0)->setCheckState(Qt::Checked);
        w.List1->item(2)->setCheckState(Qt::Checked);
        w.Command2->click();
        QCOMPARE(w.Text1->text(), QStringLiteral("10,75"));
        w.List1->item(3)->setCheckState(Qt::Checked);
        QCOMPARE(w.Text1->text(), QStringLiteral("10,75")); // ticking alone sums nothing
        // The tick is taken back before the hand-over; otherwise number 4 would turn up in
        // wahl.nr.
        w.List1->item(3)->setCheckState(Qt::Unchecked);
        QStringList namen;
        QString titel;
        frmDiagrMonat::Kontenwahl wahl;
        // This must be set up before the click on Command1. The chart lives only during that
        // click, so the first function copies what is to be checked and the second closes the
        // chart through its menu.
        imDialogAls<frmDiagrMonat>(
            [&](frmDiagrMonat* c) {
                titel = c->windowTitle();
                namen = c->diagramm()->darstellung().reihenNamen;
                wahl = c->wahl();
            },
            [](frmDiagrMonat* c) { c->aktion(QStringLiteral("mnuExit"))->trigger(); });
        w.Command1->click();
        QCOMPARE(titel, QStringLiteral(" Grafische Übersicht ausgewählte Konten"));
        QCOMPARE(namen, (QStringList{"Tanken", "Buch"}));
        QCOMPARE(wahl.tabelle, QStringLiteral("SonstigeKosten"));
        QCOMPARE(wahl.nr, (QList<qint64>{1, 3}));
        // The rebuilt list has its four lines again but no ticks, and the sum field returns to 0.
        QCOMPARE(w.gewaehlt().size(), 0);
        QCOMPARE(w.Text1->text(), QStringLiteral("0"));
        QCOMPARE(w.List1->count(), 4);
        QVERIFY(Barrierefrei::ohneNamen(&w).isEmpty());
    }
};

// A class with Q_OBJECT inside a .cpp file needs the moc output included after its definition;
// without the include below, its meta-object code would be missing at link time.
TESTKLASSE(MonatsDiagrammTest)
#include "test_monatsdiagramme.moc"
