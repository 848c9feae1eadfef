#include "buchfixture.h"
#include "hauptfensterbuch.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "oberflaeche/barrierefrei.h"
#include "mainwindow/frmmain.h"
#include "yearview/frmjahrbetraege.h"
#include "yearview/anmeldung.h"
#include "yearview/jahresbetraege.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QLabel>

using namespace kassolo;

namespace {
using Art = Jahresbuch::Art;

frmMain* oeffnen(KassoloUmgebung& u, int monat, const QStringList& zusatz = {})
{
    frmMain* f = hauptfensterMitBuch(u, monat, BuchVorgaben::mit(zusatzZeilen(zusatz)));
    JahresUebersichtenAnmelden(f->fensterliste(), f->offenesBuch(), *f);
    return f;
}

QVariant feld(frmMain* f, const QString& sql)
{
    QSqlQuery q(f->buch()->verbindung());
    q.exec(sql);
    q.next();
    return q.value(0);
}

// The windowless editor on the main window's income rows, on category Bonus
// (January 0, February 500,50, every other month 0).
struct Bonus {
    frmMain* f;
    JahresBetraege jb;
    explicit Bonus(frmMain* fenster) : f(fenster), jb(fenster->offenesBuch().einnahmen())
    {
        jb.zeileLaden(jb.zeileVonNr(2));
    }
};

void imEditor(std::function<void(frmJahrBetraege*)> schritt)
{
    imDialogAls<frmJahrBetraege>(schritt, [](frmJahrBetraege* d) { d->Command2->click(); });
}
} // namespace

class JahresbetraegeTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { hauptfensterSchliessen(); }

    void betragLesen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("betrag");
        QTest::addColumn<double>("wert");
        QTest::newRow("leer ist null") << "" << true << 0.0;
        QTest::newRow("nur blanks") << "  " << true << 0.0;
        QTest::newRow("komma") << "12,50" << true << 12.5;
        QTest::newRow("gruppen") << "1.234,56" << true << 1234.56;
        QTest::newRow("ohne gruppen") << "1234,5" << true << 1234.5;
        QTest::newRow("negativ") << "-3,50" << true << -3.5;
        QTest::newRow("dritte stelle") << "12,345" << true << 12.345;
        QTest::newRow("punkt als komma") << "12.5" << false << 0.0;
        QTest::newRow("wort") << "abc" << false << 0.0;
        QTest::newRow("komma allein") << "," << false << 0.0;
        QTest::newRow("zwei kommas") << "1,2,3" << false << 0.0;
    }
    void betragLesen()
    {
        QFETCH(QString, text);
        QFETCH(bool, betrag);
        QFETCH(double, wert);
        const auto gelesen = JahresBetraege::betragLesen(text);
        QCOMPARE(bool(gelesen), betrag);
        if (betrag)
            QCOMPARE(gelesen->alsDouble(), wert);
    }

    // One month committed on Bonus: what is stored, what the box shows, the year sum and
    // the average written with it. A refused text stores nothing and shows the old amount.
    void monatSchreiben_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("geschrieben");
        QTest::addColumn<double>("gespeichert"); // maeEuro afterwards
        QTest::addColumn<QString>("gezeigt");
        QTest::addColumn<QString>("summe");
        QTest::addColumn<double>("durchschnitt");
        QTest::newRow("1234,5") << "1234,5" << true << 1234.5 << "1.234,50"
                                << "1.735,00" << 144.58;
        QTest::newRow("gruppen") << "1.234,56" << true << 1234.56 << "1.234,56"
                                 << "1.735,06" << 144.59;
        QTest::newRow("dritte stelle wie getippt") << "12,345" << true << 12.345 << "12,35"
                                                   << "512,85" << 42.74;
        QTest::newRow("negativ") << "-0,5" << true << -0.5 << "-0,50"
                                 << "500,00" << 41.67;
        QTest::newRow("leer ist null") << "" << true << 0.0 << "0,00"
                                       << "500,50" << 41.71;
        // Refused: the stored figures stay as they were (-1: unchanged).
        QTest::newRow("12.5 abgelehnt") << "12.5" << false << 7.0 << "7,00"
                                        << "507,50" << -1.0;
        QTest::newRow("wort abgelehnt") << "abc" << false << 7.0 << "7,00"
                                        << "507,50" << -1.0;
    }
    void monatSchreiben()
    {
        QFETCH(QString, eingabe);
        QFETCH(bool, geschrieben);
        QFETCH(double, gespeichert);
        QFETCH(QString, gezeigt);
        QFETCH(QString, summe);
        QFETCH(double, durchschnitt);
        KassoloUmgebung u;
        Bonus b(oeffnen(u, 3, {QStringLiteral("UPDATE Einnahmen SET maeEuro = 7 WHERE Kname = 'Bonus'")}));
        QCOMPARE(b.jb.text(3), QStringLiteral("7,00"));
        const QString zeile = QStringLiteral(" FROM Einnahmen WHERE Kname = 'Bonus'");
        const double alterDurchschnitt = feld(b.f, QStringLiteral("SELECT Durchschnitt") + zeile).toDouble();
        b.jb.setText(3, eingabe);
        const auto ergebnis = b.jb.monatSchreiben(3);
        QCOMPARE(ergebnis == JahresBetraege::Ergebnis::Geschrieben, geschrieben);
        QCOMPARE(b.jb.text(3), gezeigt);
        QCOMPARE(b.jb.summeText(), summe);
        QCOMPARE(b.jb.geaendert(), geschrieben);
        QCOMPARE(feld(b.f, QStringLiteral("SELECT maeEuro") + zeile).toDouble(), gespeichert);
        QCOMPARE(feld(b.f, QStringLiteral("SELECT Durchschnitt") + zeile).toDouble(),
                 durchschnitt < 0 ? alterDurchschnitt : durchschnitt);
        // The year sum is the sum of the stored amounts, as the main window computes it.
        QCOMPARE(feld(b.f, QStringLiteral("SELECT SummeJahr") + zeile).toDouble(), 500.5 + gespeichert);
        // No other month and no other category changed.
        QCOMPARE(feld(b.f, QStringLiteral("SELECT febEuro") + zeile).toDouble(), 500.5);
        QCOMPARE(feld(b.f, QStringLiteral("SELECT aprEuro") + zeile).toDouble(), 0.0);
        QCOMPARE(feld(b.f, QStringLiteral("SELECT maeEuro FROM Einnahmen WHERE Kname = 'Gehalt'")).toDouble(), 2000.0);
    }

    // The ticks belong to the category shown; ">>>" copies the shown amount only into the
    // ticked later months.
    void kopierenUndHaken()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3, {QStringLiteral("UPDATE Einnahmen SET aprEuro = -5 WHERE Kname = 'Bonus'")});
        JahresBetraege jb(f->offenesBuch().einnahmen());
        jb.zeileLaden(jb.zeileVonNr(1)); // Gehalt: every month above 0
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(jb.haken(m), m >= 2);
        QCOMPARE(jb.summeText(), QStringLiteral("24.000,00"));
        QCOMPARE(jb.durchschnittText(), QStringLiteral("2.000,00"));

        jb.zeileLaden(jb.zeileVonNr(2)); // Bonus: only February above 0 (April is negative)
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(jb.haken(m), m == 2);
        QCOMPARE(f->offenesBuch().einnahmen()->absolutePosition(), jb.zeileVonNr(2));

        int geschrieben = -1;
        QVERIFY(jb.kopieren(11, &geschrieben) == JahresBetraege::Ergebnis::Geschrieben); // December unticked
        QCOMPARE(geschrieben, 0);
        QVERIFY(!jb.geaendert());

        jb.setHaken(5, true);
        jb.setHaken(12, true);
        jb.setHaken(1, true); // never a target
        QVERIFY(!jb.haken(1));
        jb.setText(2, QStringLiteral("500,505")); // copied as shown, to the cent
        QVERIFY(jb.kopieren(2, &geschrieben) == JahresBetraege::Ergebnis::Geschrieben);
        QCOMPARE(geschrieben, 2);
        QVERIFY(jb.geaendert());
        const QString zeile = QStringLiteral(" FROM Einnahmen WHERE Kname = 'Bonus'");
        const QStringList felder = {"janEuro", "febEuro", "maeEuro", "aprEuro", "maiEuro", "junEuro",
                                    "julEuro", "augEuro", "sepEuro", "oktEuro", "novEuro", "dezEuro"};
        const QList<double> erwartet = {0, 500.5, 0, -5, 500.51, 0, 0, 0, 0, 0, 0, 500.51};
        for (int m = 0; m < 12; ++m)
            QCOMPARE(feld(f, QStringLiteral("SELECT ") + felder.at(m) + zeile).toDouble(), erwartet.at(m));
        QCOMPARE(jb.text(5), QStringLiteral("500,51"));
        QCOMPARE(jb.text(4), QStringLiteral("-5,00"));
        QCOMPARE(jb.summeText(), QStringLiteral("1.496,53"));
        QCOMPARE(feld(f, QStringLiteral("SELECT Durchschnitt") + zeile).toDouble(), 124.71);
        QCOMPARE(feld(f, QStringLiteral("SELECT SummeJahr") + zeile).toDouble(), 1496.52);

        // The inversion leaves January alone.
        jb.hakenUmkehren();
        QVERIFY(!jb.haken(1));
        QVERIFY(!jb.haken(2) && !jb.haken(5) && !jb.haken(12));
        QVERIFY(jb.haken(3) && jb.haken(11));
    }

    // A write the book refuses is reported as such: the box shows the stored amount again.
    void schreibFehler()
    {
        KassoloUmgebung u;
        Bonus b(oeffnen(u, 3,
                        {QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE OF maeEuro ON Einnahmen BEGIN "
                                        "SELECT RAISE(ABORT, 'gesperrt'); END")}));
        b.jb.setText(3, QStringLiteral("99"));
        QVERIFY(b.jb.monatSchreiben(3) == JahresBetraege::Ergebnis::Fehler);
        QVERIFY(b.jb.letzterFehler().contains(QStringLiteral("gesperrt")));
        QCOMPARE(b.jb.text(3), QStringLiteral("0,00"));
        QVERIFY(!b.jb.geaendert());
    }

    // The editor opened from the main window: typing, refusing, copying, a change of
    // category, and the main window's sums after closing.
    void editorImHauptfenster()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3);
        f->offenesBuch().einnahmen()->setAbsolutePosition(1); // Bonus in the main grid
        bool gelaufen = false;
        imEditor([&](frmJahrBetraege* d) {
            QApplication::setActiveWindow(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("  JAHRESÜBERSICHT   EINNAHMEN"));
            QCOMPARE(d->lblLabels[0]->text(), QStringLiteral("Kontoname Einnahmen:"));
            QCOMPARE(d->lstAuswahl->count(), 3);
            QCOMPARE(d->lstAuswahl->currentItem()->text(), QStringLiteral("Bonus"));
            QCOMPARE(d->txtFields[7]->text(), QStringLiteral("Bonus"));
            QCOMPARE(d->txtEuro[2]->text(), QStringLiteral("500,50"));
            QCOMPARE(d->txtSu->text(), QStringLiteral("500,50"));
            QCOMPARE(d->txtDurchschnitt->text(), QStringLiteral("41,71"));
            QVERIFY(d->Check2[2]->isChecked() && !d->Check2[3]->isChecked() && !d->Check2[1]->isVisible());
            QCOMPARE(d->cmdAlle[3]->toolTip(), QStringLiteral("Betrag März für alle folgenden Monate übernehmen"));
            QVERIFY(Barrierefrei::ohneNamen(d).isEmpty());

            // Entered and left without a key: nothing written, no sound.
            d->txtEuro[4]->setFocus();
            d->txtEuro[5]->setFocus();
            QVERIFY(f->offenesBuch().darstellung().wavDatei.isEmpty());
            QVERIFY(!f->offenesBuch().aenderungOffen());

            // The key filter: no sign, one comma, one point; a dropped key still marks the box.
            d->txtEuro[3]->setFocus();
            d->txtEuro[3]->clear();
            QTest::keyClicks(d->txtEuro[3], QStringLiteral("-1234,5,x"));
            QCOMPARE(d->txtEuro[3]->text(), QStringLiteral("1234,5"));
            QTest::keyClick(d->txtEuro[3], Qt::Key_Return);
            QVERIFY(d->txtEuro[4]->hasFocus());
            QCOMPARE(d->txtEuro[3]->text(), QStringLiteral("1.234,50"));
            QCOMPARE(d->txtSu->text(), QStringLiteral("1.735,00"));
            QCOMPARE(d->txtDurchschnitt->text(), QStringLiteral("144,58"));
            QCOMPARE(f->offenesBuch().darstellung().wavDatei, u.prog + QStringLiteral("Kasse.wav"));
            QVERIFY(f->offenesBuch().aenderungOffen());

            // "12.5" is refused with a message; the stored amount stays.
            d->txtEuro[4]->clear();
            QTest::keyClicks(d->txtEuro[4], QStringLiteral("12.5"));
            d->txtEuro[5]->setFocus();
            QCOMPARE(Dialoge::skript().protokoll.size(), 1);
            QVERIFY(
                Dialoge::skript().protokoll.at(0).text.contains(QStringLiteral("\"12.5\" ist kein gültiger Betrag")));
            QCOMPARE(d->txtEuro[4]->text(), QStringLiteral("0,00"));

            // ">>>" of March into the ticked months (February is before it; May ticked).
            d->Check2[5]->setChecked(true);
            d->cmdAlle[3]->click();
            QCOMPARE(d->txtEuro[5]->text(), QStringLiteral("1.234,50"));
            QCOMPARE(d->txtEuro[6]->text(), QStringLiteral("0,00"));
            QCOMPARE(d->txtSu->text(), QStringLiteral("2.969,50"));

            // Another category brings its own ticks: Zinsen has February only.
            d->lstAuswahl->setCurrentRow(2);
            QCOMPARE(d->txtFields[1]->text(), QStringLiteral("Zinsen"));
            QVERIFY(d->Check2[2]->isChecked() && !d->Check2[5]->isChecked());
            d->cmdAlle[2]->click();
            QCOMPARE(d->txtEuro[5]->text(), QStringLiteral("0,00"));

            // An amount still being typed is kept when the window closes.
            d->txtEuro[12]->setFocus();
            d->txtEuro[12]->clear();
            QTest::keyClicks(d->txtEuro[12], QStringLiteral("9"));
            gelaufen = true;
        });
        Haupt::rahmen(f, Art::Ein)->jahr();
        QVERIFY(gelaufen);
        QVERIFY(!f->offenesBuch().aenderungOffen()); // taken by the main window
        const QString bonus = QStringLiteral(" FROM Einnahmen WHERE Kname = 'Bonus'");
        QCOMPARE(feld(f, QStringLiteral("SELECT maeEuro") + bonus).toDouble(), 1234.5);
        QCOMPARE(feld(f, QStringLiteral("SELECT maiEuro") + bonus).toDouble(), 1234.5);
        QCOMPARE(feld(f, QStringLiteral("SELECT aprEuro") + bonus).toDouble(), 0.0);
        QCOMPARE(feld(f, QStringLiteral("SELECT SummeJahr") + bonus).toDouble(), 2969.5);
        QCOMPARE(feld(f, QStringLiteral("SELECT dezEuro FROM Einnahmen WHERE Kname = 'Zinsen'")).toDouble(), 9.0);
        QCOMPARE(feld(f, QStringLiteral("SELECT SummeJahr FROM Einnahmen WHERE Kname = 'Zinsen'")).toDouble(), 10.25);
        // The main window's sums after closing.
        QCOMPARE(Haupt::txtSum(f, Art::Ein)->text(), QStringLiteral("3.234,50"));
        QCOMPARE(feld(f, QStringLiteral("SELECT EinnahmenGes FROM Summen WHERE Monat = 5")).toDouble(), 3234.5);
        QCOMPARE(feld(f, QStringLiteral("SELECT EinnahmenGes FROM Summen WHERE Monat = 12")).toDouble(), 2009.0);
        QCOMPARE(f->offenesBuch().einnahmen()->recordCount(), 3);
    }

    // A kind without a category says so and never opens; a missing help page says so too.
    void leereArtUndHilfe()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3, {QStringLiteral("DELETE FROM SonstigeKosten")});
        frmJahrBetraege leer(f->offenesBuch(), Art::Sonst, QString(), f);
        QVERIFY(!leer.aktivieren());
        auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.size(), 1);
        QCOMPARE(p.at(0).text, QStringLiteral("Es ist kein Konto sonstige Kosten zur Ansicht vorhanden \r"
                                              " legen Sie erst ein Konto sonstige Kosten an!"));

        frmJahrBetraege d(f->offenesBuch(), Art::Fix, QString(), f);
        QVERIFY(d.aktivieren());
        QCOMPARE(d.windowTitle(), QStringLiteral("  JAHRESÜBERSICHT   FIXE AUSGABEN"));
        QStringList geoeffnet;
        Plattform::setzeOeffnenHook([&](const QString& a) {
            geoeffnet << a;
            return true;
        });
        d.Image1_Click();
        Plattform::setzeOeffnenHook(nullptr);
        QCOMPARE(geoeffnet, QStringList{u.prog + QStringLiteral("Hilfe/jahresuebersicht.htm")});
        QCOMPARE(p.size(), 1); // a missing page is not reported

        // Esc in an amount box neither closes the editor nor writes anything.
        d.show();
        QTest::keyClick(d.txtEuro[3], Qt::Key_Escape);
        QVERIFY(d.isVisible());
    }
};

TESTKLASSE(JahresbetraegeTest)
#include "test_jahresbetraege.moc"
