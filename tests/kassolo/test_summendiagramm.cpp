/*
 * Drives the two yearly chart windows, from the text of a single amount up to opening them from
 * the main window's menu. Most tests build a Summenbuch, which writes known totals into a fresh
 * book and opens it, hand its book to a frmDiagrSummen in one of the two Fenster modes, click the
 * window's own controls and read the result back from its Diagramm. Labels count from 1 in blocks
 * of twelve, one block per series and one label per month, so label 25 is January of the third
 * series. The default locale and the global data path are process-wide, so a Summenbuch has to
 * exist before a window is built and must outlive it.
 */
#include "oberflaeche/barrierefrei.h"
#include "buchfixture.h"
#include "charts/frmdiagrsummen.h"
#include "charts/summendiagramm.h"
#include "diagramme/diagramm.h"
#include "datenbank/recordset.h"
#include "hauptfensterbuch.h"
#include "umgebung.h"

#include <QAction>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>

using namespace kassolo;

namespace {
using F = SummenDiagramm::Fenster;

// A book whose January totals are the amounts of the label format cases.
struct Summenbuch {
    // Has to stand before buch: members are built in this order and destroyed in reverse, so the
    // folder the book lies in is there before the book and outlasts it.
    KassoloUmgebung u;
    Buch buch; // the open book the chart windows are given
    Summenbuch()
    {
        // The book file is put straight into this folder, so the folder is made first.
        QDir().mkpath(u.datenPfad());
        const QString pfad = Buchfixture::anlegen(u.datenPfad(), QStringLiteral("2017 Kassolo.zkh"));
        // The totals are written through a connection of their own before buch opens the file, so
        // the book finds the test's values already in place.
        auto db = Datenbank::oeffnen(pfad, {});
        // Months 2 to 12 get values worked out from the month, so a label shows which month it
        // belongs to: December's balance is 770 - 12 = 758. January holds the special cases
        // instead: a fraction, a negative amount, a NULL and a zero. QVERIFY returns from the
        // constructor when an update fails, which leaves the book unopened.
        for (int m = 1; m <= 12; ++m)
            QVERIFY(db->ausfuehren(
                QStringLiteral("UPDATE Summen SET EinnahmenGes = ?, FixeKostGes = ?, SonstKostGes = ?,"
                               " AusgabenGes = ?, Saldo = ? WHERE Monat = ?"),
                {m == 1 ? 1234.56 : 1000.0 + m, m == 1 ? -78.4 : 200.0 + m, m == 1 ? QVariant() : 30.0 + m,
                 m == 1 ? 0.0 : 230.0 + 2 * m, m == 1 ? 12345.6 : 770.0 - m, m}));
        // The same folder that einst() builds its paths on, so the tests look for the settings
        // files where the windows are told to keep their data.
        Global::gDatenPfad = u.datenPfad();
        // The expected texts use a decimal comma. The default locale holds for the whole process,
        // which is why the destructor puts it back.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QString meldung;
        // A failed opening is logged with the book's own message and does not end the test here.
        if (!buch.oeffnen(pfad, &meldung, nullptr))
            qWarning() << meldung;
    }
    ~Summenbuch()
    {
        // Without this, tests that run later in the same process would format numbers the German
        // way. The destructor's body runs before the members go, so windows are cleared away while
        // the book and its folder still exist.
        QLocale::setDefault(QLocale::c());
        fensterAufraeumen();
    }
    // Each window has a settings file of its own, so the two cannot overwrite each other's choice.
    // The name is simply appended, which relies on datenPfad() ending in a slash.
    QString einst(F f) const
    {
        return u.datenPfad() + (f == F::Summen ? QStringLiteral("DiagrEinst.txt") : QStringLiteral("DiagrEinst2.txt"));
    }
};

// Takes the texts of labels von to bis, both ends included and counted from 1; texte(d, 37, 38)
// gives two texts. The labels are used unchecked, so the range must lie within
// beschriftungAnzahl().
QStringList texte(const Diagramm& d, int von, int bis)
{
    QStringList t;
    for (int k = von; k <= bis; ++k)
        t << d.beschriftung(k)->text;
    return t;
}

// Adds up the visible flags, a bool counting 0 or 1, so one switched-on block gives 12. A label
// with an empty text still counts when its flag is set, which schalter() relies on.
int gezeigt(const Diagramm& d)
{
    int n = 0;
    for (int k = 1; k <= d.beschriftungAnzahl(); ++k)
        n += d.beschriftung(k)->sichtbar;
    return n;
}

} // namespace

class SummenDiagrammTest : public QObject
{
    Q_OBJECT
private slots:
    // The whole-number column pins the rounding: 2.5 becomes "3", so halves go up and not to the
    // even neighbour, and -0.4 becomes "0" without a minus sign. 12345.6 gives "12346" with no
    // thousands separator.
    void betragTexte_data()
    {
        QTest::addColumn<double>("betrag");
        QTest::addColumn<QString>("dezimal");
        QTest::addColumn<QString>("ganz");
        QTest::newRow("1234,56") << 1234.56 << "1234,56"
                                 << "1235";
        QTest::newRow("-78,4") << -78.4 << "-78,40"
                               << "-78";
        QTest::newRow("0") << 0.0 << "0,00"
                           << "0";
        QTest::newRow("12345,6") << 12345.6 << "12345,60"
                                 << "12346";
        QTest::newRow("-0,4") << -0.4 << "-0,40"
                              << "0";
        QTest::newRow("2,5") << 2.5 << "2,50"
                             << "3";
    }
    // betragText() is called here without any window or book, so the test sets the German locale
    // by itself and restores the C locale at the end.
    void betragTexte()
    {
        QFETCH(double, betrag);
        QFETCH(QString, dezimal);
        QFETCH(QString, ganz);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(SummenDiagramm::betragText(betrag, true), dezimal);
        QCOMPARE(SummenDiagramm::betragText(betrag, false), ganz);
        QLocale::setDefault(QLocale::c());
    }

    // Each data choice of both windows: fields, legend, colours, footer and the amounts
    // in label block 1; a single total leaves the other blocks empty.
    void datenWahl_data()
    {
        // 0 opens the Summen window and 1 the Saldo window.
        QTest::addColumn<int>("fenster");
        // The index into Option1. The same number means different things in the two windows: 2 is
        // the fixed costs in one and total spending in the other.
        QTest::addColumn<int>("wahl");
        QTest::addColumn<QStringList>("felder");
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QList<int>>("farben");
        QTest::addColumn<QString>("fuss");
        QTest::addColumn<QString>("januar"); // label 1 with decimals
        // The colours carry blue in the high byte and red in the low one, so 0x0000FF is red and
        // 0xC00000 a dark blue. That is the reverse of the usual RRGGBB order.
        const int gruen = 0x00C000, dblau = 0xC00000, hblau = 0xFF8080, rot = 0x0000FF;
        const QString ein = QStringLiteral("EinnahmenGes"), fix = QStringLiteral("FixeKostGes"),
                      son = QStringLiteral("SonstKostGes"), aus = QStringLiteral("AusgabenGes"),
                      sal = QStringLiteral("Saldo");
        QTest::newRow("Summen Alle")
            << 0 << 0 << QStringList{ein, fix, son, sal}
            << QStringList{"Einnahmen", "Fixe Kosten", "Sonstige Kosten", "Saldo"}
            << QList<int>{gruen, dblau, hblau, rot}
            << "Einnahmen, Fixe Kosten, Sonstige Kosten, Ausgaben gesamt und Saldo für das Jahr 2017"
            << "1234,56";
        // A total shown alone keeps the colour it has among the others under "Alle", though it is
        // then series 1. The rows that follow hold to this in both windows.
        QTest::newRow("Summen Einnahmen") << 0 << 1 << QStringList{ein} << QStringList{"Einnahmen"} << QList<int>{gruen}
                                          << "Einnahmen gesamt für das Jahr 2017"
                                          << "1234,56";
        QTest::newRow("Summen Fixe") << 0 << 2 << QStringList{fix} << QStringList{"Fixe Kosten"} << QList<int>{dblau}
                                     << "Fixe Kosten gesamt für das Jahr 2017"
                                     << "-78,40";
        // January's other costs are NULL in the book, and the label has to read "0,00" and not
        // stay empty.
        QTest::newRow("Summen Sonstige") << 0 << 3 << QStringList{son} << QStringList{"Sonstige Kosten"}
                                         << QList<int>{hblau} << "Sonstige Kosten gesamt für das Jahr 2017"
                                         << "0,00";
        QTest::newRow("Summen Saldo") << 0 << 4 << QStringList{sal} << QStringList{"Saldo"} << QList<int>{rot}
                                      << "Saldo für das Jahr 2017"
                                      << "12345,60";
        QTest::newRow("Saldo Alle") << 1 << 0 << QStringList{ein, aus, sal}
                                    << QStringList{"Einnahmen", "Ausgaben", "Saldo"} << QList<int>{gruen, dblau, rot}
                                    << "Einnahmen, Ausgaben und Saldo für das Jahr 2017"
                                    << "1234,56";
        QTest::newRow("Saldo Einnahmen") << 1 << 1 << QStringList{ein} << QStringList{"Einnahmen"} << QList<int>{gruen}
                                         << "Einnahmen für das Jahr 2017"
                                         << "1234,56";
        QTest::newRow("Saldo Ausgaben") << 1 << 2 << QStringList{aus} << QStringList{"Ausgaben"} << QList<int>{dblau}
                                        << "Ausgaben für das Jahr 2017"
                                        << "0,00";
        QTest::newRow("Saldo Saldo") << 1 << 3 << QStringList{sal} << QStringList{"Saldo"} << QList<int>{rot}
                                     << "Saldo für das Jahr 2017"
                                     << "12345,60";
        // Two of the three series are drawn here, so block 3, labels 25 to 36, must come out
        // empty.
        QTest::newRow("Saldo Ein u. Aus") << 1 << 4 << QStringList{ein, aus} << QStringList{"Einnahmen", "Ausgaben"}
                                          << QList<int>{gruen, dblau} << "Einnahmen und Ausgaben für das Jahr 2017"
                                          << "1234,56";
    }
    void datenWahl()
    {
        QFETCH(int, fenster);
        QFETCH(int, wahl);
        QFETCH(QStringList, felder);
        QFETCH(QStringList, namen);
        QFETCH(QList<int>, farben);
        QFETCH(QString, fuss);
        QFETCH(QString, januar);
        Summenbuch b;
        frmDiagrSummen w(b.buch, fenster == 0 ? F::Summen : F::Saldo);
        w.show();
        QVERIFY(!w.mLaden);
        Diagramm& d = *w.diagramm();
        // Four series of twelve months make 48 labels and three make 36. The number belongs to the
        // window and not to the choice: blocks without a series stay and are emptied.
        QCOMPARE(d.beschriftungAnzahl(), fenster == 0 ? 48 : 36);
        // Decimals are switched on before the choice is clicked, so the click has to build its
        // texts with the setting already in force. For choice 0 the option is marked from the
        // opening, and the click must leave the same picture.
        w.chkDezimal->setChecked(true);
        w.Option1[wahl]->click();
        const Diagramm::Darstellung& s = d.darstellung();
        QCOMPARE(s.felder, felder);
        QCOMPARE(s.reihenNamen, namen);
        // Series count from 1, the expected list from 0.
        for (int n = 1; n <= farben.size(); ++n)
            QCOMPARE(d.reihenFarbe(n), farben.at(n - 1));
        QCOMPARE(s.fuss.text, fuss);
        QCOMPARE(d.beschriftung(1)->text, januar);
        QCOMPARE(d.reihenAnzahl(), felder.size());
        QCOMPARE(d.punktAnzahl(), 12);
        // Looks at the blocks beyond the chosen series. With one total in the Summen window n runs
        // from 2 to 4, so labels 13 to 48 must be empty.
        for (int n = felder.size() + 1; n <= w.zwilling().blockAnzahl(); ++n)
            QCOMPARE(texte(d, (n - 1) * 12 + 1, n * 12), QStringList(12, QString()));
        // The caption names what the next click will do, so with decimals on it offers to turn
        // them off.
        QCOMPARE(w.chkDezimal->text(), QStringLiteral("Komma aus"));
        QCOMPARE(gezeigt(d), 0);
    }

    // The opening: labels built hidden with whole amounts, the "Alle" colours shown at
    // once, a NULL total counting 0.
    void oeffnen()
    {
        // The first window gets a block of its own, so it is closed and destroyed before its
        // settings file is read and the second window opens over the same book.
        Summenbuch b;
        {
            frmDiagrSummen w(b.buch, F::Saldo);
            QCOMPARE(w.windowTitle(), QStringLiteral(" Grafische Übersicht Saldo"));
            w.show();
            Diagramm& d = *w.diagramm();
            QCOMPARE(d.beschriftungAnzahl(), 36);
            // (3 - 1) * 12 + 1 = 25, the first month of the third series.
            const Diagramm::Wertebeschriftung* l25 = d.beschriftung(25);
            QCOMPARE(l25->name, QStringLiteral("Label25"));
            QCOMPARE(l25->reihe, 3);
            QCOMPARE(l25->punkt, 1);
            QCOMPARE(l25->text, QStringLiteral("12346"));
            QCOMPARE(l25->groesse, 7);
            QCOMPARE(d.beschriftung(36)->text, QStringLiteral("758"));
            QCOMPARE(gezeigt(d), 0);
            QCOMPARE(d.reihenFarbe(2), 0xC00000); // spending dark blue from the start
            QCOMPARE(d.reihenFarbe(3), 0x0000FF);
            QCOMPARE(d.darstellung().typ, int(Diagramm::Balken));
            QCOMPARE(d.darstellung().tiefe, 5);
            QCOMPARE(d.darstellung().kopf.text, QStringLiteral("Kassolo"));
            QCOMPARE(d.darstellung().xAchse.titel, QStringLiteral("Monat Januar bis Dezember"));
            QCOMPARE(d.wert(1, 1), 1234.56);
            QVERIFY(Barrierefrei::ohneNamen(&w).isEmpty());
            w.close();
        }
        // Chart type, data choice and 3-D view, ended by CR LF: bars, "Alle" and 3-D, which are
        // the values used when no file exists.
        QCOMPARE(dateiLesen(b.einst(F::Saldo)), QStringLiteral("1,0,1\r\n"));
        frmDiagrSummen s(b.buch, F::Summen);
        s.show();
        QCOMPARE(s.diagramm()->beschriftung(25)->text, QStringLiteral("0")); // NULL other costs
        // Label 13 is January of the second series, the fixed costs of -78.40. Label 48 closes the
        // fourth series with December's balance.
        QCOMPARE(s.diagramm()->beschriftung(13)->text, QStringLiteral("-78"));
        QCOMPARE(s.diagramm()->beschriftung(48)->text, QStringLiteral("758"));
    }

    // The block buttons change the visible flags, while the data choice and the decimals change
    // the texts. The steps mix both to show that neither disturbs the other.
    void schalter()
    {
        Summenbuch b;
        frmDiagrSummen w(b.buch, F::Summen);
        w.show();
        Diagramm& d = *w.diagramm();
        QPushButton* sonst = w.blockSchalter.at(2);
        // The caption before the first click, the one while shown and the one after hiding again
        // are three different texts, so each is compared by itself.
        QCOMPARE(sonst->text(), QStringLiteral("Text Sonst. Kosten ein"));
        sonst->click();
        QCOMPARE(sonst->text(), QStringLiteral("Sonst. Kosten aus"));
        QCOMPARE(Barrierefrei::name(sonst), QStringLiteral("Sonst. Kosten aus")); // what a screen reader hears
        QCOMPARE(gezeigt(d), 12);
        // The first and the last label of block 3; with the count of 12 above they tie the button
        // to its block.
        QVERIFY(d.beschriftung(25)->sichtbar && d.beschriftung(36)->sichtbar);
        sonst->click();
        QCOMPARE(sonst->text(), QStringLiteral("Sonstige Kosten ein"));
        QCOMPARE(gezeigt(d), 0);
        // Block 1 shows whatever single total is chosen; the balance box only empties.
        w.blockSchalter.at(0)->click();
        // The balance alone becomes series 1, so label 1 takes its amount and its colour, while
        // the flags of block 1 stay on from the click before.
        w.Option1[4]->click();
        QCOMPARE(gezeigt(d), 12);
        QCOMPARE(d.beschriftung(1)->text, QStringLiteral("12346"));
        QCOMPARE(d.reihenFarbe(1), 0x0000FF);
        w.blockSchalter.at(0)->click();
        // Block 1 is off by now, so the twelve labels counted next are those of block 4. They are
        // visible and have empty texts, since a single total fills block 1 alone.
        w.blockSchalter.at(3)->click();
        QCOMPARE(gezeigt(d), 12);
        QCOMPARE(d.beschriftung(37)->text, QString());
        // Decimals change texts, never shown flags.
        w.chkDezimal->click();
        QCOMPARE(w.chkDezimal->text(), QStringLiteral("Komma aus"));
        QCOMPARE(d.beschriftung(1)->text, QStringLiteral("12345,60"));
        QCOMPARE(gezeigt(d), 12);
        // Back at "Alle", block 4 has its texts again, with decimals as they are still on:
        // 12345,60 for January and 770 - 2 = 768,00 for February.
        w.Option1[0]->click();
        QCOMPARE(texte(d, 37, 38), (QStringList{"12345,60", "768,00"}));
        QCOMPARE(d.darstellung().reihenNamen.size(), 4);
    }

    void einstellungen_data()
    {
        QTest::addColumn<int>("fenster");
        // A null array means that no settings file is written at all, which differs from an empty
        // file.
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("wahl");
        QTest::addColumn<bool>("dreiD");
        QTest::addColumn<QString>("danach"); // the file right after the opening
        QTest::newRow("keine") << 0 << QByteArray() << 1 << 0 << true << "1,0,1\r\n";
        QTest::newRow("Torte Saldo 2-D") << 1 << QByteArray("4,3,0\r\n") << 4 << 3 << false << "4,3,0\r\n";
        // A bad value falls back by itself and leaves its neighbours alone: type 7 becomes 1 while
        // choice 2 stays. In the next row choice 5, past the last index 4, becomes 0.
        QTest::newRow("Typ falsch") << 0 << QByteArray("7,2,1\r\n") << 1 << 2 << true << "1,2,1\r\n";
        QTest::newRow("Wahl falsch") << 0 << QByteArray("1,5,1\r\n") << 1 << 0 << true << "1,0,1\r\n";
        QTest::newRow("zu groß") << 0 << QByteArray("300,0,1\r\n") << 1 << 0 << true << "1,0,1\r\n";
        // A view of 255 opens as 2-D, yet it stands unchanged in the file after the opening. Type
        // 0 is accepted as it is.
        QTest::newRow("Ansicht 255") << 0 << QByteArray("0,1,255\r\n") << 0 << 1 << false << "0,1,255\r\n";
    }
    void einstellungen()
    {
        QFETCH(int, fenster);
        QFETCH(QByteArray, datei);
        QFETCH(int, typ);
        QFETCH(int, wahl);
        QFETCH(bool, dreiD);
        QFETCH(QString, danach);
        Summenbuch b;
        const F f = fenster == 0 ? F::Summen : F::Saldo;
        // Has to happen before the window is built, so that it finds the file when it opens.
        if (!datei.isNull())
            dateiSchreiben(b.einst(f), datei);
        frmDiagrSummen w(b.buch, f);
        w.show();
        QCOMPARE(w.markierterTyp(), typ);
        QCOMPARE(w.datenWahl(), wahl);
        QCOMPARE(w.opt3D[1]->isChecked(), dreiD);
        QCOMPARE(w.diagramm()->darstellung().reihenNamen.size(), w.zwilling().wahlen[wahl].reihen.size());
        // Read before anything is clicked or closed: the opening itself has already written the
        // settings back, with bad values replaced.
        QCOMPARE(dateiLesen(b.einst(f)), danach);
        // Type 2, choice 1 and the 3-D view are set in turn, so after closing, each row must end
        // with the same file wherever it began.
        w.lblChartType_Click(2);
        w.Option1[1]->click();
        w.opt3D_Click(1);
        w.close();
        QCOMPARE(dateiLesen(b.einst(f)), QStringLiteral("2,1,1\r\n"));
    }

    // Both windows open from the main window's chart menu over the recomputed totals.
    void ausDemMenue()
    {
        KassoloUmgebung u;
        QDir().mkpath(u.datenPfad());
        Buchfixture::anlegen(u.datenPfad());
        frmMain* m = hauptfensterLaden(u, 1);
        m->show();
        for (const char* name : {"mnuSummen", "mnuDiagrSaldo"}) {
            QString titel;
            int labels = 0;
            double januar = 0;
            // Set up before the menu entry is triggered, because trigger() returns only when the
            // dialog is done. The first step copies what is to be checked into locals and the
            // second closes the window through its own menu.
            imDialogAls<frmDiagrSummen>(
                [&](frmDiagrSummen* w) {
                    titel = w->windowTitle();
                    labels = w->diagramm()->beschriftungAnzahl();
                    januar = w->diagramm()->wert(1, 1);
                },
                [](frmDiagrSummen* w) { w->aktion(QStringLiteral("mnuExit"))->trigger(); });
            m->findChild<QAction*>(QLatin1String(name))->trigger();
            QCOMPARE(titel, QLatin1String(name) == QLatin1String("mnuSummen")
                                ? QStringLiteral("Diagramme Kassolo")
                                : QStringLiteral(" Grafische Übersicht Saldo"));
            QCOMPARE(labels, QLatin1String(name) == QLatin1String("mnuSummen") ? 48 : 36);
            QCOMPARE(januar, 2000.0); // income of January in the fixture
        }
        // One file for each of the two windows, written although nothing was changed in them.
        QVERIFY(QFile::exists(u.datenPfad() + QStringLiteral("DiagrEinst.txt")));
        QVERIFY(QFile::exists(u.datenPfad() + QStringLiteral("DiagrEinst2.txt")));
        fensterAufraeumen();
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below it.
TESTKLASSE(SummenDiagrammTest)
#include "test_summendiagramm.moc"
