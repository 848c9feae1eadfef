/*
 * Runs the four year-wide clearing commands of Jahresloeschen on a fixture book and compares the
 * tables, the monthly totals in Summen and the footers on screen with what should be left. Each
 * command asks first, so a test queues the answer, calls the command and then reads the book with
 * wert(), anzahl() or einzelAnzahl() and the dialog log. The program also serves as its own helper
 * process: jahresloescher() fills and clears a book in a loop while a test kills it and inspects
 * the file it leaves.
 */
#include "buchfixture.h"
#include "hauptfensterbuch.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "mainwindow/frmmain.h"
#include "mainwindow/jahresloeschen.h"
#include "sums/summen.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QTabBar>
#include <QSqlRecord>
#include <QToolButton>

using namespace kassolo;

using Art = Jahresbuch::Art;
// Lets Art travel through the test table as a column type. It stands outside any namespace, with
// the full type name, as the macro demands.
Q_DECLARE_METATYPE(kassolo::Jahresbuch::Art)

namespace {
// One itemized entry in January and February of every kind.
void belege(Datenbank& db)
{
    // Two months for each of the three kinds, which is why einzelAnzahl() is expected to be 2 for
    // a kind that was not cleared.
    for (const char* t : {"ezEinJan", "ezEinFeb", "ezFixJan", "ezFixFeb", "ezSonJan", "ezSonFeb"})
        GELINGT(db.ausfuehren(
            QStringLiteral("INSERT INTO %1 (nr, Datum, Beschreibung, Euro) VALUES (1, '2025-01-05', 'Beleg', 10)")
                .arg(QLatin1String(t))));
}

// Opens the fixture book with the entries of belege() already in it.
frmMain* oeffnen(KassoloUmgebung& u, int monat) { return hauptfensterMitBuch(u, monat, BuchVorgaben::mit(belege)); }

QVariant wert(frmMain* f, const QString& sql)
{
    QSqlQuery q(f->buch()->verbindung());
    q.exec(sql);
    q.next();
    return q.value(0);
}

// A table name cannot be a bound parameter in SQL, so it is joined into the text.
int anzahl(frmMain* f, const QString& tabelle)
{
    return wert(f, QStringLiteral("SELECT count(*) FROM ") + tabelle).toInt();
}

// Rows of the 12 itemized tables of a kind.
int einzelAnzahl(frmMain* f, Art art)
{
    int n = 0;
    for (int m = 1; m <= 12; ++m)
        n += anzahl(f, Jahresbuch::einzelTabelle(art, m));
    return n;
}

// Everything the book holds, to tell "nothing changed" for certain.
QByteArray inhalt(frmMain* f)
{
    // Any changed, added or missing value changes the hash. The '|' after each value keeps
    // neighbours apart: "1", "23" and "12", "3" would otherwise feed the same bytes. NULL and an
    // empty text count as the same.
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString& t : f->buch()->tabellen()) {
        QSqlQuery q(f->buch()->verbindung());
        q.exec(QStringLiteral("SELECT * FROM ") + t);
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                h.addData(q.value(i).toString().toUtf8() + '|');
    }
    return h.result();
}

// Queues one OK. Call it before each command that asks, because the answer must be waiting when
// the box opens.
void ok() { Dialoge::skript().antworten << Dialoge::Antwort::OK; }

// Fills the income table and clears it with one of the year-wide commands, round after
// round, until it is killed. Every fill commits the amounts together with their sums.
int jahresloescher(const QStringList& args)
{
    // The first argument is the folder of the book, the second the command: "konten" deletes the
    // categories, anything else clears the amounts.
    KassoloUmgebung u(false, args.value(0));
    frmMain* f = hauptfensterLaden(u, 1);
    auto db = f->buch();
    // Ending before the first "bereit" makes the parent's wait for output fail.
    if (!db)
        return 3;
    QStringList felder;
    for (int m = 1; m <= 12; ++m)
        felder << Jahresbuch::euroFeld(m);
    // Fourteen columns and fourteen placeholders: two for number and name, then ", ?" twelve times
    // for the months.
    const QString einfuegen = QStringLiteral("INSERT INTO Einnahmen (lfdnr, Kname, %1) VALUES (?, ?%2)")
                                  .arg(felder.join(QLatin1Char(',')), QStringLiteral(", ?").repeated(12));
    for (int runde = 1;; ++runde) {
        {
            // The inner block ends this transaction before the clearing command below starts its
            // own.
            Datenbank::Transaktion t(*db);
            if (!db->ausfuehren(QStringLiteral("DELETE FROM Einnahmen")))
                return 4;
            for (int i = 1; i <= 3; ++i) {
                QVariantList werte{i, QStringLiteral("Konto %1").arg(i)};
                // Thirds give amounts that do not fit into cents: round 1, account 1, month 1 is
                // 10 + 1 + 0.333... = 11.333...
                for (int m = 1; m <= 12; ++m)
                    werte << runde * 10 + i + m / 3.0;
                if (!db->ausfuehren(einfuegen, werte))
                    return 4;
            }
            // The order matters: the record set must see the new rows before jahrSummen() works on
            // it, and the commit comes last, so a failure in any step skips it.
            if (!f->offenesBuch().kategorien(Art::Ein)->requery() ||
                !Summen::summenNeuBerechnen(*db, nullptr, nullptr) ||
                !Summen::jahrSummen(*f->offenesBuch().kategorien(Art::Ein)) || !t.commit())
                return 4;
        }
        ok();
        if (args.value(1) == QLatin1String("konten"))
            Jahresloeschen::kontenLoeschen(f, Art::Ein);
        else
            Jahresloeschen::betraegeLoeschen(f, Art::Ein);
        // Reported once, after a full round of filling and clearing. The flush is needed because
        // output to a pipe is buffered and the parent would wait in vain.
        if (runde == 1) {
            std::printf("bereit\n");
            std::fflush(stdout);
        }
    }
}
// Registers the helper at program start under the name that the test passes after --helfer.
Testrahmen::HelferAnmeldung anmeldung("jahresloescher", jahresloescher);
} // namespace

class JahresloeschenTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test and every data row, even when a check has ended the test
    // early.
    void cleanup() { hauptfensterSchliessen(); }

    // Each kind, with its 0,00 filter on: the filter hides rows, which go all the same.
    void kontenLoeschen_data()
    {
        QTest::addColumn<Art>("art");
        QTest::addColumn<QString>("frage");
        // January has 2000 of income, 750 of fixed and 60.125 of other costs. The balance is
        // rounded only at the end: without the fixed costs 2000 - 60.125 = 1939.875 becomes
        // 1939.88, whereas the rounded 60.13 would lead to 1939.87.
        QTest::addColumn<double>("saldoJan");
        QTest::newRow("Einnahmen") << Art::Ein << "Alle Konten 'Einnahmen' für das Jahr  2025  werden gelöscht !!!"
                                   << -810.13;
        QTest::newRow("FixeKosten") << Art::Fix << "Alle Konten 'Fixen Kosten' für das Jahr  2025  werden gelöscht !!!"
                                    << 1939.88;
        QTest::newRow("SonstigeKosten") << Art::Sonst
                                        << "Alle Konten 'Sonstige Kosten' für das Jahr  2025  werden gelöscht !!!"
                                        << 1250.0;
    }
    void kontenLoeschen()
    {
        QFETCH(Art, art);
        QFETCH(QString, frage);
        QFETCH(double, saldoJan);
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        Haupt::chkNull(f, art)->click();
        ok();
        Jahresloeschen::kontenLoeschen(f, art);

        // One question and no error box after it.
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QCOMPARE(Dialoge::skript().protokoll[0].titel, QStringLiteral(" Achtung !!!"));
        QCOMPARE(Dialoge::skript().protokoll[0].text, frage);
        QCOMPARE(anzahl(f, Jahresbuch::kategorieTabelle(art)), 0);
        // The itemized entries go together with their categories.
        QCOMPARE(einzelAnzahl(f, art), 0);
        for (Art andere : {Art::Ein, Art::Fix, Art::Sonst})
            if (andere != art) {
                QVERIFY(anzahl(f, Jahresbuch::kategorieTabelle(andere)) > 0);
                QCOMPARE(einzelAnzahl(f, andere), 2);
            }
        // The balance keeps what the other kinds bring, in Summen and on screen.
        QCOMPARE(wert(f, QStringLiteral("SELECT Saldo FROM Summen WHERE Monat = 1")).toDouble(), saldoJan);
        // Absolute values, so that a positive and a negative month cannot cancel each other out.
        QCOMPARE(wert(f, QStringLiteral("SELECT sum(abs(%1)) FROM Summen").arg(Summen::summenFeld(art))).toDouble(),
                 0.0);
        QCOMPARE(Haupt::txtSaldo(f)->text(), Geld::ausVariant(saldoJan).text());
        QCOMPARE(Haupt::txtSum(f, art)->text(), QStringLiteral("0,00"));
        QCOMPARE(Haupt::grid(f, art)->fussText(QStringLiteral("janEuro")), QStringLiteral("0,00"));
        QCOMPARE(f->offenesBuch().kategorien(art)->recordCount(), 0);
        QVERIFY(Haupt::chkNull(f, art)->isChecked());
        // The emptied kind is still read through the January filter.
        QVERIFY(f->offenesBuch().kategorien(art)->recordSource().contains(QStringLiteral("janEuro <> 0")));
    }

    void betraegeLoeschenAuchVerborgeneZeilen()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 2);
        // A remark and a budget to be kept, since the command may touch amounts only.
        QVERIFY(f->buch()->ausfuehren(
            QStringLiteral("UPDATE Einnahmen SET febB = 'Notiz', Budget = 100 WHERE Kname = 'Gehalt'")));
        Haupt::chkNull(f, Art::Ein)->click(); // February: hides nothing yet; January would hide Bonus
        // The list counts from 0, so this is January. The handler is called directly to carry out
        // the change of month.
        Haupt::cboMonat(f)->setCurrentIndex(0);
        f->cboMonat_Click();
        // Two of the three rows are hidden now, and the command must clear them as well.
        QCOMPARE(f->offenesBuch().einnahmen()->recordCount(), 1);
        Haupt::grid(f, Art::Ein)
            ->setFussText(QStringLiteral("Budget"), QStringLiteral("alt")); // hidden in the view "ALLE"
        ok();
        Jahresloeschen::betraegeLoeschen(f, Art::Ein);

        QCOMPARE(Dialoge::skript().protokoll[0].text,
                 QStringLiteral("Alle Beträge der Konten 'Einnahmen' für das Jahr  2025  werden gelöscht !!!"));
        QCOMPARE(anzahl(f, QStringLiteral("Einnahmen")), 3);
        QStringList betraege;
        // COALESCE is needed because a single NULL month would make the sum of the whole row NULL,
        // and sum() would skip that row.
        for (int m = 1; m <= 12; ++m)
            betraege << QStringLiteral("abs(COALESCE(%1, 0))").arg(Jahresbuch::euroFeld(m));
        QCOMPARE(wert(f, QStringLiteral("SELECT sum(%1 + abs(SummeJahr) + abs(Durchschnitt)) FROM Einnahmen")
                             .arg(betraege.join(QLatin1Char('+'))))
                     .toDouble(),
                 0.0);
        // Remarks, budgets and itemized entries stay.
        QCOMPARE(wert(f, QStringLiteral("SELECT febB || Budget FROM Einnahmen WHERE Kname = 'Gehalt'")).toString(),
                 QStringLiteral("Notiz100.0"));
        QCOMPARE(einzelAnzahl(f, Art::Ein), 2);
        QCOMPARE(anzahl(f, QStringLiteral("FixeKosten")), 2);
        QCOMPARE(wert(f, QStringLiteral("SELECT sum(abs(EinnahmenGes)) FROM Summen")).toDouble(), 0.0);
        // With the income gone, only February's costs of 800 remain.
        QCOMPARE(wert(f, QStringLiteral("SELECT Saldo FROM Summen WHERE Monat = 2")).toDouble(), -800.0);
        QCOMPARE(Haupt::txtSaldo(f)->text(), Geld::ausVariant(-810.125).text());
        // The filter applies again: with every amount 0 no row is shown.
        QVERIFY(Haupt::chkNull(f, Art::Ein)->isChecked());
        QCOMPARE(f->offenesBuch().einnahmen()->recordCount(), 0);
        QCOMPARE(Haupt::grid(f, Art::Ein)->fussText(QStringLiteral("janEuro")), QStringLiteral("0,00"));
        // The marker set above is still there: the footer of a hidden column is not rewritten.
        QCOMPARE(Haupt::grid(f, Art::Ein)->fussText(QStringLiteral("Budget")), QStringLiteral("alt"));

        // In a view that shows them, the yearly and budget footers follow the rows.
        Haupt::chkNull(f, Art::Ein)->click();
        Haupt::TabStrip(f)->setCurrentIndex(1);
        f->TabStrip_Click();
        // Makes sure the view shows both columns, for the footers checked below are followed only
        // where they are visible.
        QVERIFY(Haupt::grid(f, Art::Ein)->sichtbar(QStringLiteral("SummeJahr")) &&
                Haupt::grid(f, Art::Ein)->sichtbar(QStringLiteral("Budget")));
        ok();
        Jahresloeschen::betraegeLoeschen(f, Art::Ein);
        QCOMPARE(Haupt::grid(f, Art::Ein)->fussText(QStringLiteral("SummeJahr")), QStringLiteral("0,00"));
        QCOMPARE(Haupt::grid(f, Art::Ein)->fussText(QStringLiteral("Budget")), QStringLiteral("100,00"));
        QCOMPARE(Haupt::grid(f, Art::Ein)->fussText(QStringLiteral("Durchschnitt")), QStringLiteral("0,00"));
    }

    void erledigtLoeschenBeendetDieAuswahl()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        // December is not the month on screen, so these ticks prove that the command covers the
        // whole year.
        QVERIFY(f->buch()->ausfuehren(QStringLiteral("UPDATE FixeKosten SET dezErledigt = 1")));
        QVERIFY(f->buch()->ausfuehren(QStringLiteral("UPDATE Einnahmen SET janErledigt = 1")));
        // The SQL above went past the record set, which has to read the rows again.
        GELINGT(f->offenesBuch().fixekosten()->requery());
        Haupt::aktion(f, "Auswahl")->setChecked(true);
        f->MonatSummenAktualisieren();
        // With the selection on, only ticked categories count. 800 against 750 for all of them
        // means that the one left out amounts to -50.
        QCOMPARE(Haupt::txtSum(f, Art::Fix)->text(), QStringLiteral("800,00"));
        ok();
        Jahresloeschen::erledigtLoeschen(f, Art::Fix);

        QCOMPARE(Dialoge::skript().protokoll[0].text,
                 QStringLiteral("Alle Checkboxen der Konten 'Fixe Kosten' für das Jahr  2025  werden deaktiviert "
                                "(Häckchen entfernen) !"));
        QStringList marken;
        // One expression over the twelve marks, so a tick left in any month shows up.
        for (int m = 1; m <= 12; ++m)
            marken << Jahresbuch::erledigtFeld(m);
        QCOMPARE(wert(f, QStringLiteral("SELECT sum(%1) FROM FixeKosten").arg(marken.join(QLatin1Char('+')))).toInt(),
                 0);
        QCOMPARE(wert(f, QStringLiteral("SELECT sum(janErledigt) FROM Einnahmen")).toInt(), 3); // other kind kept
        // Only the ticks go; the January amounts still add up to 750.
        QCOMPARE(wert(f, QStringLiteral("SELECT sum(janEuro) FROM FixeKosten")).toDouble(), 750.0);
        QVERIFY(!f->nurAuswahl());
        QVERIFY(!Haupt::aktion(f, "Auswahl")->isChecked());
        QCOMPARE(Haupt::txtSum(f, Art::Fix)->text(), QStringLiteral("750,00")); // every category counts again
        QCOMPARE(Haupt::txtSum(f, Art::Sonst)->text(), QStringLiteral("60,13"));
    }

    void einzelnachweiseLoeschenLaesstKontenUndSummen()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        f->summenNeuBerechnen(); // every month current, so "unchanged" means something
        // Joins three totals of every month into one text, so a single comparison covers them all.
        const QVariant summen =
            wert(f, QStringLiteral("SELECT group_concat(EinnahmenGes || FixeKostGes || Saldo) FROM Summen"));
        ok();
        Jahresloeschen::einzelnachweiseLoeschen(f);
        QCOMPARE(Dialoge::skript().protokoll[0].text,
                 QStringLiteral("Alle Einzelnachweise für das Jahr  2025  werden gelöscht !!!"));
        for (Art art : {Art::Ein, Art::Fix, Art::Sonst})
            QCOMPARE(einzelAnzahl(f, art), 0);
        // All categories are still there: 3 income, 2 fixed and 1 other.
        QCOMPARE(anzahl(f, QStringLiteral("Einnahmen")) + anzahl(f, QStringLiteral("FixeKosten")) +
                     anzahl(f, QStringLiteral("SonstigeKosten")),
                 6);
        QCOMPARE(wert(f, QStringLiteral("SELECT group_concat(EinnahmenGes || FixeKostGes || Saldo) FROM Summen")),
                 summen);
    }

    // Cancel (and a box closed without an answer, which answers with the preselected
    // Cancel) leaves the book and the footers as they were.
    void abbrechenAendertNichts_data()
    {
        QTest::addColumn<int>("befehl");
        QTest::addColumn<bool>("ohneAntwort");
        // Four commands, each declined in two ways, make eight rows. The numbers are those of the
        // switch in the test.
        for (int b = 0; b < 4; ++b) {
            QTest::addRow("befehl %d Abbrechen", b) << b << false;
            QTest::addRow("befehl %d geschlossen", b) << b << true;
        }
    }
    void abbrechenAendertNichts()
    {
        QFETCH(int, befehl);
        QFETCH(bool, ohneAntwort);
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        const QByteArray vorher = inhalt(f);
        const QString fuss = Haupt::grid(f, Art::Ein)->fussText(QStringLiteral("janEuro"));
        if (!ohneAntwort)
            Dialoge::skript().antworten << Dialoge::Antwort::Abbrechen;
        switch (befehl) {
        case 0: Jahresloeschen::kontenLoeschen(f, Art::Ein); break;
        case 1: Jahresloeschen::betraegeLoeschen(f, Art::Ein); break;
        case 2: Jahresloeschen::erledigtLoeschen(f, Art::Fix); break;
        default: Jahresloeschen::einzelnachweiseLoeschen(f); break;
        }
        // The question was asked, and nothing followed it.
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QCOMPARE(inhalt(f), vorher);
        QCOMPARE(Haupt::grid(f, Art::Ein)->fussText(QStringLiteral("janEuro")), fuss);
        QCOMPARE(f->offenesBuch().einnahmen()->recordCount(), 3);
    }

    // Killed at any moment, a clearing command leaves the amounts and their sums in step:
    // the cleared amounts and the recomputed sums are one transaction.
    void abgebrochenesLoeschenLaesstSummenPassend_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("Beträge") << "betraege";
        QTest::newRow("Konten") << "konten";
    }
    void abgebrochenesLoeschenLaesstSummenPassend()
    {
        QFETCH(QString, befehl);
        // The block closes this environment before the helper processes start working in the same
        // folder.
        const QString basis = Testrahmen::neuerOrdner();
        {
            KassoloUmgebung u(false, basis);
            QDir().mkpath(u.datenPfad());
            Buchfixture::anlegen(u.datenPfad());
        }
        const QString pfad = basis + QStringLiteral("/home/ZK-Kassolo/2025 Kassolo.zkh");
        // All six attempts use the same book, so each starts from whatever the previous kill left
        // behind.
        for (int versuch = 0; versuch < 6; ++versuch) {
            QProcess p;
            // Starts this very program again, this time as the helper.
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--helfer"), QStringLiteral("jahresloescher"), basis, befehl});
            QVERIFY(p.waitForStarted());
            // Waits for "bereit", so the kill falls into a later round and not into the start-up.
            QVERIFY(p.waitForReadyRead(20000));
            // The delays run 20, 57, 94 up to 205 ms, so that the kill hits different points of a
            // round.
            QTest::qWait(20 + 37 * versuch);
            p.kill();
            // The process must be gone before its book is opened here.
            p.waitForFinished();

            // Opening the file lets SQLite discard a transaction that was cut off, so the checks
            // see the last committed state.
            auto db = Datenbank::oeffnen(pfad, {});
            QVERIFY(db);
            QSqlQuery q(db->verbindung());
            for (int m = 1; m <= 12; ++m) {
                // TOTAL gives 0.0 for an empty table where SUM gives NULL, which matters once the
                // categories are deleted.
                QVERIFY(q.exec(QStringLiteral("SELECT (SELECT EinnahmenGes FROM Summen WHERE Monat = %1), "
                                              "(SELECT TOTAL(%2) FROM Einnahmen)")
                                   .arg(m)
                                   .arg(Jahresbuch::euroFeld(m))) &&
                        q.next());
                // The tolerance is just above half a cent. Round 1, month 1 adds 11.333...,
                // 12.333... and 13.333... to 37.00; adding amounts already rounded to cents would
                // give 36.99 and fail.
                QVERIFY2(qAbs(q.value(0).toDouble() - q.value(1).toDouble()) < 0.006,
                         qPrintable(QStringLiteral("Versuch %1, Monat %2: Summen %3, Konten %4")
                                        .arg(versuch)
                                        .arg(m)
                                        .arg(q.value(0).toDouble())
                                        .arg(q.value(1).toDouble())));
            }
            QStringList felder;
            for (int m = 1; m <= 12; ++m)
                felder << QStringLiteral("COALESCE(%1, 0)").arg(Jahresbuch::euroFeld(m));
            // Counts the rows whose stored year total differs from their twelve months. In round 1
            // account 1 has 12 * 11 + 26 = 158. An empty table has no such row either.
            QVERIFY(
                q.exec(QStringLiteral("SELECT COUNT(*) FROM Einnahmen WHERE ABS(COALESCE(SummeJahr, 0) - (%1)) > 0.006")
                           .arg(felder.join(QLatin1Char('+')))) &&
                q.next());
            QCOMPARE(q.value(0).toInt(), 0);
        }
    }

    // A table that refuses the change in the middle: the error box, and nothing is deleted.
    void fehlerLaesstDasBuchGanz()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        // Makes one table in the middle refuse to delete. SQLite fires the trigger for each row,
        // so it needs the February entry that belege() put there.
        QVERIFY(f->buch()->ausfuehren(QStringLiteral(
            "CREATE TRIGGER sperre BEFORE DELETE ON ezSonFeb BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")));
        const QByteArray vorher = inhalt(f);
        ok();
        Jahresloeschen::kontenLoeschen(f, Art::Sonst);
        // The question, then the error box.
        QCOMPARE(Dialoge::skript().protokoll.size(), 2);
        QCOMPARE(Dialoge::skript().protokoll[1].titel, QStringLiteral("Fehler"));
        QCOMPARE(inhalt(f), vorher);
        QCOMPARE(anzahl(f, QStringLiteral("SonstigeKosten")), 1);
        ok();
        Jahresloeschen::einzelnachweiseLoeschen(f);
        // The log keeps growing: two boxes from the first command and two from this one.
        QCOMPARE(Dialoge::skript().protokoll.size(), 4);
        // The income entries are still there too, although only a table of the other costs
        // refused.
        QCOMPARE(einzelAnzahl(f, Art::Ein), 2);
    }
};

TESTKLASSE(JahresloeschenTest)
#include "test_jahresloeschen.moc"
