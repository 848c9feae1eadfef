/*
 * Checks the dialogs that keep a yearly book's categories: remarks, deleting, renaming, creating
 * and the help picture. Most tests open a small book with some awkward extra rows in the main
 * window, make a category current, work a dialog through its handlers and then ask the database
 * directly what was stored. Message boxes are answered from the script in Dialoge::skript(), so an
 * answer has to be queued before the click that raises the question. Besides the wanted change,
 * the tests look at neighbouring rows, months and kinds, which must stay as they were.
 */
#include "buchfixture.h"
#include "hauptfensterbuch.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "oberflaeche/barrierefrei.h"
#include "categories/frmhilfekontoanlegen.h"
#include "categories/frmktoedit.h"
#include "categories/frmloeschkonto.h"
#include "categories/frmmemo.h"
#include "categories/kontopflegelogik.h"
#include "mainwindow/frmmain.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QToolButton>

using namespace kassolo;

namespace {
using Art = Jahresbuch::Art;

// Declared ahead because zusatzzeilen needs it before its definition.
qint64 nrVon(Datenbank& db, const char* tabelle, const QString& name);

// The small book with a row without a name at the top of the income list, and itemized
// entries of "Bonus" and "Gehalt" (and, under Bonus's key, one of a fixed cost).
void zusatzzeilen(Datenbank& db)
{
    // A display number of 0.5 sorts before the first whole number, so every row below sits one
    // place further down than a list that skips unnamed rows would have it.
    GELINGT(db.ausfuehren(
        QStringLiteral("INSERT INTO Einnahmen (lfdnr, Kname, janEuro, febEuro) VALUES (0.5, NULL, 5, 5)")));
    const qint64 bonus = nrVon(db, "Einnahmen", "Bonus");
    const qint64 gehalt = nrVon(db, "Einnahmen", "Gehalt");
    // Three of the twelve months get two entries each, one for Bonus and one for Gehalt. Deleting
    // Bonus must leave exactly one in each of these tables.
    for (const char* t : {"ezEinJan", "ezEinMae", "ezEinDez"})
        GELINGT(db.ausfuehren(QStringLiteral("INSERT INTO %1 (nr, Datum, Beschreibung, Euro) VALUES (?, '2025-01-02', "
                                             "'x', 1), (?, '2025-01-03', 'y', 2)")
                                  .arg(QLatin1String(t)),
                              {bonus, gehalt}));
    // Keys are counted separately for each kind, so a fixed cost may have the same number as
    // Bonus. This entry shows whether a deletion by key stays within the income tables.
    GELINGT(db.ausfuehren(
        QStringLiteral("INSERT INTO ezFixJan (nr, Datum, Beschreibung, Euro) VALUES (?, '2025-01-02', 'f', 3)"),
        {bonus}));
}

frmMain* oeffnen(KassoloUmgebung& u, int monat)
{
    return hauptfensterMitBuch(u, monat, BuchVorgaben::mit(zusatzzeilen));
}

qint64 nrVon(Datenbank& db, const char* tabelle, const QString& name)
{
    // The name is bound as a value; a table name cannot be bound in SQL and has to be put into the
    // text.
    QSqlQuery q(db.verbindung());
    q.prepare(QStringLiteral("SELECT nr FROM %1 WHERE Kname = ?").arg(QLatin1String(tabelle)));
    q.addBindValue(name);
    q.exec();
    // -1 when there is no such row; the renaming test relies on this when no category is chosen.
    return q.next() ? q.value(0).toLongLong() : -1;
}

// First column of the first row. Without a row the result is an invalid QVariant, which reads as 0
// or as an empty string, so expected counts are compared exactly.
QVariant feld(frmMain* f, const char* sql, const QVariantList& werte = {})
{
    QSqlQuery q(f->buch()->verbindung());
    q.prepare(QLatin1String(sql));
    for (const QVariant& w : werte)
        q.addBindValue(w);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

// Names by key, in display order: what a write must leave alone.
QStringList namenListe(frmMain* f)
{
    // Each entry reads key=name, with NULL written out so that a missing name can be told from an
    // empty one. Comparing two such lists also shows a changed order.
    QSqlQuery q(f->buch()->verbindung());
    q.exec(QStringLiteral("SELECT nr, Kname FROM Einnahmen ORDER BY lfdnr"));
    QStringList l;
    while (q.next())
        l << q.value(0).toString() + QLatin1Char('=') +
                 (q.value(1).isNull() ? QStringLiteral("NULL") : q.value(1).toString());
    return l;
}

// Sets the grid's cell and the record set's position together, because the dialogs take the
// current category from the record set. The first row with the name wins. QFAIL ends only this
// helper, with the failure recorded.
void aufZeile(frmMain* f, Art art, const QString& name)
{
    RecordSet* rs = f->offenesBuch().kategorien(art);
    for (int i = 0; i < rs->recordCount(); ++i)
        if (rs->value(i, QStringLiteral("Kname")).toString() == name) {
            Haupt::grid(f, art)->setAktuelleZelle(i, 0);
            rs->setAbsolutePosition(i);
            return;
        }
    QFAIL("row not found");
}

// Empty when nothing was logged, so callers can compare without checking first.
QString letzteMeldung()
{
    const auto& p = Dialoge::skript().protokoll;
    return p.isEmpty() ? QString() : p.last().text;
}
} // namespace

class KontoPflegeTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test and each data row, also when a check failed halfway, so
    // no window is left over for the next one.
    void cleanup() { fensterAufraeumen(); }

    void bemerkung_data()
    {
        QTest::addColumn<bool>("alle");
        QTest::newRow("nur Februar") << false;
        QTest::newRow("alle Monate") << true;
    }
    // The remark lands in the row of the chosen category only (the unnamed row above it
    // shifts nothing), with line breaks stored as CR LF and at most 255 stored characters.
    void bemerkung()
    {
        QFETCH(bool, alle);
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 2);
        aufZeile(f, Art::Ein, QStringLiteral("Bonus"));
        const qint64 bonus = nrVon(*f->buch(), "Einnahmen", QStringLiteral("Bonus"));
        // An older remark in February, to show that the dialog starts with what is stored for the
        // current month.
        GELINGT(f->offenesBuch().einnahmen()->schreibeFeld(f->offenesBuch().einnahmen()->absolutePosition(),
                                                           QStringLiteral("febB"), QStringLiteral("alt")));

        frmMemo dlg(f->offenesBuch(), Art::Ein, f->monat(), f);
        QCOMPARE(dlg.objectName(), QStringLiteral("frmMemoEin"));
        QCOMPARE(dlg.txtMemo->toPlainText(), QStringLiteral("alt"));
        QCOMPARE(dlg.Option1_0->text(), QStringLiteral("Bemerkung nur für Monat Februar speichern"));
        QCOMPARE(dlg.Option1_1->text(), QStringLiteral("Bemerkung zum Konto Bonus für alle Monate speichern"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Bemerkungen zum Konto Bonus (max 255 Zeichen)"));
        // The narrower choice is preset, and saving stays locked until the text has been changed.
        QVERIFY(dlg.Option1_0->isChecked() && !dlg.Command1->isEnabled());
        QVERIFY(Barrierefrei::ohneNamen(&dlg).isEmpty());

        const QString lang = QStringLiteral("Zeile1\nZeile2 ") + QString(300, QLatin1Char('x'));
        dlg.txtMemo->setPlainText(lang);
        QVERIFY(dlg.Command1->isEnabled());
        if (alle)
            dlg.Option1_1->setChecked(true);
        dlg.show();
        dlg.Command1_Click();
        QVERIFY(!dlg.isVisible());

        // The limit applies to the text as stored. "Zeile1", CR LF, "Zeile2" and the blank make 15
        // characters, so 240 of the 300 x remain. Cutting before the line break is widened would
        // store 256.
        const QString erwartet = (QStringLiteral("Zeile1\r\nZeile2 ") + QString(300, QLatin1Char('x'))).left(255);
        // Looks at all twelve months: when only February was chosen, the other eleven must still
        // be empty.
        for (int m = 1; m <= 12; ++m) {
            const QString sql =
                QStringLiteral("SELECT %1 FROM Einnahmen WHERE nr = ?").arg(Jahresbuch::bemerkungFeld(m));
            const QString gespeichert = feld(f, sql.toLatin1().constData(), {bonus}).toString();
            if (alle || m == 2)
                QCOMPARE(gespeichert, erwartet);
            else
                QVERIFY(gespeichert.isEmpty());
        }
        // Counts over all rows, so a remark that also landed in a neighbouring row would be
        // noticed.
        QCOMPARE(feld(f, "SELECT COUNT(*) FROM Einnahmen WHERE febB IS NOT NULL AND febB <> ''").toInt(), 1);
    }

    // A write the book refuses keeps the dialog open and says so; nothing is stored.
    void bemerkungFehlerBleibtOffen()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 2);
        aufZeile(f, Art::Ein, QStringLiteral("Gehalt"));
        // Makes the database refuse every update of this table, whatever column the dialog writes.
        QVERIFY(f->buch()->ausfuehren(QStringLiteral(
            "CREATE TRIGGER sperre BEFORE UPDATE ON Einnahmen BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")));
        frmMemo dlg(f->offenesBuch(), Art::Ein, f->monat(), f);
        dlg.show();
        dlg.txtMemo->setPlainText(QStringLiteral("neu"));
        dlg.Command1_Click();
        QVERIFY(letzteMeldung().startsWith(QStringLiteral("Die Bemerkung konnte nicht gespeichert werden.")));
        QVERIFY(dlg.isVisible());
        // The typed text must survive the failure, or the user would have to write it again.
        QCOMPARE(dlg.txtMemo->toPlainText(), QStringLiteral("neu"));
        QCOMPARE(feld(f, "SELECT COUNT(*) FROM Einnahmen WHERE febB = 'neu'").toInt(), 0);
    }

    // The chosen category goes with its itemized rows of all twelve months, the rest is
    // numbered 1..n; other categories and the other kinds keep theirs. Cancel changes nothing.
    void loeschen()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 2);
        // Looked up now, because after the deletion the name no longer leads to a key.
        const qint64 bonus = nrVon(*f->buch(), "Einnahmen", QStringLiteral("Bonus"));
        // Takes back any open change left by the setup, so that the checks of aenderungOffen below
        // speak for the deletion alone.
        f->offenesBuch().aenderungNehmen();

        frmLoeschKonto dlg(f->offenesBuch(), Art::Ein, QStringLiteral("Bonus"), 0, f);
        QVERIFY(dlg.kontenVorhanden());
        QCOMPARE(dlg.lstAuswahl->count(), 4);
        QCOMPARE(dlg.lstAuswahl->currentItem()->text(), QStringLiteral("Bonus"));
        // Counted from 0: unnamed row, Gehalt, Bonus, Zinsen. Leaving out the unnamed row would
        // shift the position by one and point the deletion at another category.
        QCOMPARE(dlg.kontoPos(), 2); // the unnamed row has an entry too
        QVERIFY(dlg.Command1->isEnabled());
        QVERIFY(Barrierefrei::ohneNamen(&dlg).isEmpty());

        // The cancelled attempt comes first: the rows are all still there and the book does not
        // count as changed.
        Dialoge::skript().antworten = {Dialoge::Antwort::Abbrechen};
        dlg.Command1_Click();
        QCOMPARE(letzteMeldung(), QStringLiteral("Das Konto  Bonus  wird gelöscht !!!"));
        QCOMPARE(feld(f, "SELECT COUNT(*) FROM Einnahmen").toInt(), 4);
        QVERIFY(!f->offenesBuch().aenderungOffen());

        Dialoge::skript().antworten = {Dialoge::Antwort::OK};
        dlg.Command1_Click();
        QVERIFY(f->offenesBuch().aenderungOffen());
        QCOMPARE(feld(f, "SELECT COUNT(*) FROM Einnahmen WHERE nr = ?", {bonus}).toInt(), 0);
        // One string for number, name and order. The unnamed row moves from 0.5 to 1, and Zinsen
        // closes the gap Bonus left. The numbers print as 1.0 because the column holds
        // floating-point values.
        QCOMPARE(feld(f, "SELECT group_concat(lfdnr || ':' || ifnull(Kname, '-'), ' ') FROM "
                         "(SELECT * FROM Einnahmen ORDER BY lfdnr)")
                     .toString(),
                 QStringLiteral("1.0:- 2.0:Gehalt 3.0:Zinsen"));
        int rest = 0;
        // Goes through all twelve month tables, including those that never had an entry, since
        // each has to exist and be free of the key.
        for (int m = 1; m <= 12; ++m)
            rest += feld(f,
                         QStringLiteral("SELECT COUNT(*) FROM %1 WHERE nr = ?")
                             .arg(Jahresbuch::einzelTabelle(Art::Ein, m))
                             .toLatin1()
                             .constData(),
                         {bonus})
                        .toInt();
        QCOMPARE(rest, 0);
        QCOMPARE(feld(f, "SELECT COUNT(*) FROM ezEinMae").toInt(), 1); // Gehalt's entry stays
        QCOMPARE(feld(f, "SELECT COUNT(*) FROM ezFixJan WHERE nr = ?", {bonus}).toInt(), 1);
        QCOMPARE(dlg.lstAuswahl->count(), 3);
        QCOMPARE(dlg.lstAuswahl->currentRow(), 0);
        QVERIFY(dlg.Command1->isEnabled());
        QCOMPARE(dlg.phase(), 1);
        // Calls the timer's handler by hand instead of waiting. The limit of 40 steps keeps an
        // animation that never ends from hanging the test; the check after the loop then fails.
        for (int i = 0; i < 40 && dlg.tmrLoesch->isActive(); ++i)
            dlg.tmrLoesch_Timer();
        QVERIFY(!dlg.tmrLoesch->isActive() && dlg.imgLoesch->isHidden());
    }

    // Through the main window's command: the window is found by its name and the sums
    // follow the deletion.
    void loeschenAusDemHauptfenster()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 2);
        QCOMPARE(Haupt::txtSum(f, Art::Ein)->text(), QStringLiteral("2.506,75"));
        aufZeile(f, Art::Ein, QStringLiteral("Bonus"));
        bool gesehen = false;
        // Set up before loeschen is called, since that call only returns when the dialog is
        // closed. The answer for the question is queued before the click that asks it.
        imNaechstenDialog([&gesehen](QWidget* w) {
            auto* dlg = qobject_cast<frmLoeschKonto*>(w);
            gesehen = dlg && dlg->objectName() == QStringLiteral("frmLoeschEinn") &&
                      dlg->lstAuswahl->currentItem()->text() == QStringLiteral("Bonus");
            Dialoge::skript().antworten = {Dialoge::Antwort::OK};
            if (dlg)
                dlg->Command1_Click();
            w->close();
        });
        Haupt::rahmen(f, Art::Ein)->loeschen();
        QVERIFY(gesehen);
        QCOMPARE(f->offenesBuch().einnahmen()->recordCount(), 3);
        // 2.506,75 less the 500,50 of Bonus in February. The sum must follow without the month
        // being opened again.
        QCOMPARE(Haupt::txtSum(f, Art::Ein)->text(), QStringLiteral("2.006,25"));
    }

    // A failing step rolls the whole deletion back and says so.
    void loeschenFehlerRolltZurueck()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 2);
        f->offenesBuch().aenderungNehmen();
        frmLoeschKonto dlg(f->offenesBuch(), Art::Ein, QStringLiteral("Bonus"), 0, f);
        // Removed only after the dialog was built, so the dialog opens normally and the deletion
        // itself runs into the missing table.
        QVERIFY(f->buch()->ausfuehren(QStringLiteral("DROP TABLE ezEinDez")));
        Dialoge::skript().antworten = {Dialoge::Antwort::OK};
        dlg.Command1_Click();
        QVERIFY(letzteMeldung().startsWith(QStringLiteral("Das Konto konnte nicht gelöscht werden")));
        // All four categories and both January entries must be there again. A half-done deletion
        // would leave a category without its entries or entries without their category.
        QCOMPARE(feld(f, "SELECT COUNT(*) FROM Einnahmen").toInt(), 4);
        QCOMPARE(feld(f, "SELECT COUNT(*) FROM ezEinJan").toInt(), 2);
        // Nothing was stored, so the book must not count as changed, and the animation that marks
        // a success must not have started.
        QVERIFY(!f->offenesBuch().aenderungOffen());
        QVERIFY(!dlg.tmrLoesch->isActive());
        QCOMPARE(dlg.lstAuswahl->count(), 4);
    }

    void leeresBuchLoeschen()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 2);
        GELINGT(f->buch()->ausfuehren(QStringLiteral("DELETE FROM SonstigeKosten")));
        // The rows were deleted past the record set, which would still show the old ones without
        // being read again.
        GELINGT(f->offenesBuch().sonstkosten()->requery());
        frmLoeschKonto dlg(f->offenesBuch(), Art::Sonst, QString(), 0, f);
        // The message already comes from the constructor; kontenVorhanden then tells the caller
        // that there is nothing to show.
        QVERIFY(!dlg.kontenVorhanden());
        QCOMPARE(letzteMeldung(),
                 QStringLiteral("Es ist kein Konto sonstige Kosten zum löschen vorhanden \r legen Sie erst "
                                "ein Konto sonstige Kosten an!"));
    }

    // "BONUS" for "Bonus" is accepted as a change, but the unchanged own name counts as used. In
    // the row with the hidden category the name must still be found, so the test for duplicates
    // cannot rest on the visible list.
    void umbenennen_data()
    {
        QTest::addColumn<QString>("ziel"); // the category current in the main window; empty: none
        QTest::addColumn<QString>("neu");
        QTest::addColumn<bool>("filter");     // January with the 0,00 filter: Bonus is hidden
        QTest::addColumn<QString>("meldung"); // start of the refusal; empty: accepted
        const QString benutzt = QStringLiteral("Der Kontoname wird schon benutzt!");
        QTest::newRow("neuer Name") << "Bonus"
                                    << "Bonus 2" << false << "";
        QTest::newRow("nur Großschreibung") << "Bonus"
                                            << "BONUS" << false << "";
        QTest::newRow("eigener Name") << "Bonus"
                                      << "Bonus" << false << benutzt;
        QTest::newRow("Name einer anderen") << "Bonus"
                                            << "Zinsen" << false << benutzt;
        QTest::newRow("Name einer ausgeblendeten") << "Gehalt"
                                                   << "Bonus" << true << benutzt;
        QTest::newRow("leer") << "Bonus"
                              << "" << false << "Sie haben nichts eingegeben!";
        QTest::newRow("verbotenes Zeichen") << "Bonus"
                                            << "Bonus/Prämie" << false << "Der Kontoname darf keines";
        QTest::newRow("zu lang") << "Bonus" << QString(101, QLatin1Char('B')) << false << "Der Kontoname ist zu lang";
        QTest::newRow("keine Auswahl") << ""
                                       << "Neu" << false << "Bitte wählen Sie zuerst";
    }
    // A new category comes after the highest display number even when the numbers have a
    // gap; only the chosen months get an amount, a zero budget is left as it is.
    void kontoAnlegen()
    {
        auto db = Datenbank::oeffnen(Buchfixture::anlegen(Testrahmen::neuerOrdner() + QLatin1Char('/')), {});
        // A single high number: the new category must come out as 7 + 1 = 8, not as the number of
        // rows plus one.
        GELINGT(db->ausfuehren(QStringLiteral("INSERT INTO FixeKosten (lfdnr, Kname) VALUES (7, 'Strom')")));
        RecordSet rs(db);
        GELINGT(rs.setRecordSource(QStringLiteral("select * from FixeKosten Order by lfdnr")));
        KontoPflege::NeuesKonto konto;
        konto.name = QStringLiteral("Wasser");
        // Months count from 0, so 0 and 2 are January and March. February gets an amount but no
        // mark and must therefore stay without a value.
        konto.monate[0] = konto.monate[2] = true;
        konto.betraege[0] = konto.betraege[2] = Geld::ausCent(1250);
        konto.betraege[1] = Geld::ausCent(999); // not chosen: not written
        konto.steuer = true;
        // Handed in ready-made: two months of 12,50 make 25,00 a year, or 2,08 a month.
        konto.durchschnitt = Geld::ausCent(208);
        qint64 nr = -1;
        QString fehler;
        QVERIFY2(KontoPflege::kontoAnlegen(rs, konto, &nr, &fehler), qPrintable(fehler));
        QCOMPARE(nrVon(*db, "FixeKosten", QStringLiteral("Wasser")), nr);
        QSqlQuery q(db->verbindung());
        QVERIFY(q.exec(QStringLiteral("SELECT lfdnr, janEuro, febEuro, maeEuro, Steuer, Durchschnitt, Budget FROM "
                                      "FixeKosten WHERE Kname = 'Wasser'")) &&
                q.next());
        QCOMPARE(q.value(0).toDouble(), 8.0);
        QCOMPARE(q.value(1).toDouble(), 12.5);
        // NULL and 0 both pass, as either means that no amount was written for February.
        QVERIFY(q.value(2).isNull() || q.value(2).toDouble() == 0.0);
        QCOMPARE(q.value(3).toDouble(), 12.5);
        QCOMPARE(q.value(4).toInt(), 1);
        QCOMPARE(q.value(5).toDouble(), 2.08);
        QCOMPARE(q.value(6).toDouble(), 0.0);
    }

    // The name goes into the row of the chosen key only; refusals write nothing.
    void umbenennen()
    {
        QFETCH(QString, ziel);
        QFETCH(QString, neu);
        QFETCH(bool, filter);
        QFETCH(QString, meldung);
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, filter ? 1 : 2);
        if (filter)
            Haupt::chkNull(f, Art::Ein)->click();
        // -1 stands for no chosen category; the dialog must then open with an empty name and no
        // current row.
        int position = -1;
        if (!ziel.isEmpty()) {
            aufZeile(f, Art::Ein, ziel);
            position = f->offenesBuch().einnahmen()->absolutePosition();
        }
        const qint64 nr = nrVon(*f->buch(), "Einnahmen", ziel);
        // The state before the dialog. After a refusal it must be unchanged, after a success it
        // may differ in one entry only.
        const QStringList vorher = namenListe(f);

        frmKtoEdit dlg(f->offenesBuch(), Art::Ein, position, f);
        // The list follows the main window's record set, so with the filter on it is shorter than
        // the table.
        QCOMPARE(dlg.lstAuswahl->count(), f->offenesBuch().einnahmen()->recordCount());
        QCOMPARE(dlg.txtKtoName->text(), ziel);
        QVERIFY(!dlg.Command1->isEnabled());
        QVERIFY(Barrierefrei::ohneNamen(&dlg).isEmpty());
        dlg.txtKtoName->setFocus();
        // A key that changes nothing in the text must not unlock the button.
        QTest::keyClick(dlg.txtKtoName, Qt::Key_End);
        QVERIFY(!dlg.Command1->isEnabled());
        QTest::keyClick(dlg.txtKtoName, Qt::Key_Escape); // enables, does not close
        QVERIFY(dlg.Command1->isEnabled());
        dlg.txtKtoName->setText(neu);
        // Remembered before the click, because the check afterwards has to look at the same list
        // entry. It is -1 when nothing was chosen.
        const int zeile = dlg.lstAuswahl->currentRow();
        Dialoge::skript().protokoll.clear();
        dlg.Command1_Click();

        if (meldung.isEmpty()) {
            QVERIFY(Dialoge::skript().protokoll.isEmpty());
            QCOMPARE(feld(f, "SELECT Kname FROM Einnahmen WHERE nr = ?", {nr}).toString(), neu);
            QCOMPARE(dlg.lstAuswahl->item(zeile)->text(), neu);
            QVERIFY(!dlg.Command1->isEnabled());
            QStringList erwartet = vorher;
            // Builds the expected list from the old one by replacing the single entry with this
            // key. The anchor matters: with a key of 3, "3=Bonus" is replaced but "13=..." is not.
            erwartet.replaceInStrings(QRegularExpression(QStringLiteral("^%1=.*$").arg(nr)),
                                      QStringLiteral("%1=%2").arg(nr).arg(neu));
            QCOMPARE(namenListe(f), erwartet);
        } else {
            QVERIFY(letzteMeldung().startsWith(meldung));
            QCOMPARE(namenListe(f), vorher);
            if (zeile >= 0)
                QCOMPARE(dlg.lstAuswahl->item(zeile)->text(), ziel);
            // Stays unlocked after a refusal, so that the user can correct the name and try again.
            QVERIFY(dlg.Command1->isEnabled());
        }
    }

    // Registered under its name, shown without waiting, exactly the picture, closed by a key.
    void hilfeBild()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 2);
        Q_UNUSED(f);
        // Returns at once because the window is not modal, which is why it can be looked up and
        // checked on the next lines.
        QVERIFY(frmMain::fensterZeigen(QStringLiteral("frmHilfeKontoAnlegen")));
        auto* hilfe = laufendesHauptfenster()->findChild<frmHilfeKontoAnlegen*>();
        QVERIFY(hilfe && hilfe->isVisible() && !hilfe->isModal());
        QCOMPARE(hilfe->size(), hilfe->Picture1->size());
        QVERIFY(Barrierefrei::ohneNamen(hilfe).isEmpty());
        // A QPointer turns null by itself when the window is deleted; a plain pointer could not
        // tell.
        QPointer<frmHilfeKontoAnlegen> p(hilfe);
        QTest::keyClick(hilfe, Qt::Key_A);
        // Keeps the event loop running while it waits, so a deletion that is only carried out by a
        // later event is noticed too.
        QTRY_VERIFY(p.isNull());
    }
};

TESTKLASSE(KontoPflegeTest)
#include "test_kontopflege.moc"
