/*
 * Checks the main window's commands: key filter, budget display, ordering of categories, month
 * step, selection, sums and menus. A test that needs the window builds a KassoloUmgebung, gets the
 * window from oeffnen(), drives it through actions, buttons, grid models or handlers, and compares
 * the display, the record sets and the database. Messages are read from the record of
 * Dialoge::skript(). Fenster objects take over the names of other windows and count their
 * openings. Functions ending in _data supply the rows for the test of the same name.
 */
#include "buchfixture.h"
#include "hauptfensterbuch.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "oberflaeche/barrierefrei.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/gridereignisse.h"
#include "buch/sortieren.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace kassolo;

using Art = Jahresbuch::Art;

namespace {
const QString kBuch = QStringLiteral("2025 Kassolo.zkh");

// The caller does not delete the window: cleanup() closes it. leer gives a book without
// categories, which the zeilenpruefung rows need.
frmMain* oeffnen(KassoloUmgebung& u, int monat, bool leer = false)
{
    BuchVorgaben v = BuchVorgaben::bestehend();
    v.leer = leer;
    return hauptfensterMitBuch(u, monat, v);
}

// Reads the table past the record sets, so the result shows what the database holds. Order and
// number are both in the text: lfdnr 1 and 2 give "Bonus=1 Zinsen=2". A failed query yields an
// empty string, since next() is then false.
QString reihenfolge(Datenbank& db, const QString& tabelle = QStringLiteral("Einnahmen"))
{
    QSqlQuery q(db.verbindung());
    q.exec(QStringLiteral("SELECT Kname, lfdnr FROM %1 ORDER BY lfdnr").arg(tabelle));
    QStringList namen;
    while (q.next())
        namen << q.value(0).toString() + QLatin1Char('=') + QString::number(q.value(1).toDouble());
    return namen.join(QLatin1Char(' '));
}

// -1 stands for an unknown name. Only Einnahmen is searched, so the key is of no use for the other
// tables.
qint64 nrVon(Datenbank& db, const QString& name)
{
    QSqlQuery q(db.verbindung());
    q.prepare(QStringLiteral("SELECT nr FROM Einnahmen WHERE Kname = ?"));
    q.addBindValue(name);
    q.exec();
    return q.next() ? q.value(0).toLongLong() : -1;
}

QString letzteMeldung()
{
    const auto& p = Dialoge::skript().protokoll;
    // last() needs a non-empty list; the empty string turns a missing message into a failed
    // comparison.
    return p.isEmpty() ? QString() : p.last().text;
}

// A window of another subsystem, stood in for while a test runs.
struct Fenster {
    QString name;
    int gezeigt = 0;
    // Runs while the window would be open, which lets a test look at the state in that moment or
    // act as the dialog would. It may stay empty, hence the check before the call: an empty
    // std::function throws when called.
    std::function<void()> dabei;
    explicit Fenster(const QString& n, std::function<void()> d = {}) : name(n), dabei(std::move(d))
    {
        // The registered closure keeps this, so the object must stay where it is until its
        // destructor runs.
        laufendesHauptfenster()->fensterliste().anmelden(name, [this] {
            ++gezeigt;
            if (dabei)
                dabei();
        });
    }
    // Replaces the closure before the object it points to dies. A main window has to be running
    // here too; as local objects of a test body these are destroyed before cleanup() closes it.
    ~Fenster() { laufendesHauptfenster()->fensterliste().anmelden(name, nullptr); }
};
} // namespace

class HauptbefehleTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs after the test body has returned, so the local KassoloUmgebung is already destroyed
    // when this closes the window.
    void cleanup() { hauptfensterSchliessen(); }

    void tastenfilter_data()
    {
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("zeichen");
        QTest::addColumn<int>("land");
        QTest::addColumn<bool>("sortieren");
        QTest::addColumn<QString>("erlaubt"); // the characters that pass, in order
        // With land 49 the comma passes and the point is dropped: "12,5.-a" becomes "12,5-". With
        // 41 it is the other way round, and the same input leaves "125.-".
        QTest::newRow("betrag komma") << 2 << "12,5.-a" << 49 << false << "12,5-";
        QTest::newRow("betrag punkt (41)") << 13 << "12,5.-a" << 41 << false << "125.-";
        QTest::newRow("termin") << 16 << "1x5 " << 49 << false << "15";
        QTest::newRow("budget") << 30 << "9,9\r" << 49 << false << "9,9";
        QTest::newRow("name") << 1 << "Miete\\/<>*.?:;,|Ab 2\t" << 49 << false << "MieteAb 2";
        QTest::newRow("erledigt") << 17 << "x1," << 49 << false << "x1,";
        QTest::newRow("steuer") << 29 << "x" << 49 << false << "x";
        // The same column 0 answers in two ways: without sorting the letter passes, with sorting
        // only the digits of "a12," do.
        QTest::newRow("lfdnr frei") << 0 << "a1" << 49 << false << "a1";
        QTest::newRow("lfdnr sortieren") << 0 << "a12," << 49 << true << "12";
        // An empty expected text means that no character of the input gets through, not even a
        // digit.
        QTest::newRow("summe gesperrt") << 15 << "1,a" << 49 << false << "";
        QTest::newRow("bemerkung gesperrt") << 35 << "1a" << 49 << false << "";
    }
    void tastenfilter()
    {
        QFETCH(int, spalte);
        QFETCH(QString, zeichen);
        QFETCH(int, land);
        QFETCH(bool, sortieren);
        QFETCH(QString, erlaubt);
        QString durch;
        // The filter is given one character at a time and not the text before it, so it cannot
        // judge, say, a second comma.
        for (QChar c : zeichen)
            if (Gridereignisse::tasteErlaubt(spalte, c, land, sortieren))
                durch += c;
        QCOMPARE(durch, erlaubt);
    }

    void nameImGridTippenUndEinfuegen()
    {
        // Typed and pasted text go through the same filter; Escape still cancels.
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QTableView* v = Haupt::grid(f, Art::Ein)->ansicht();
        const QModelIndex zelle = v->model()->index(0, 1);
        Haupt::grid(f, Art::Ein)->setGesperrt(QStringLiteral("Kname"), false);
        v->setCurrentIndex(zelle);
        v->edit(zelle);
        // The editor is found by its focus, which is why the window was shown and exposed first.
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(e);
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("Lohn/2.0"));
        QCOMPARE(e->text(), QStringLiteral("Lohn20"));
        // Inserted text is taken or refused as a whole: because of the semicolon the letters a and
        // b do not arrive either, whereas " neu" in the next step passes complete. Typed keys, by
        // contrast, are judged one by one.
        e->insert(QStringLiteral(" a;b"));
        QCOMPARE(e->text(), QStringLiteral("Lohn20"));
        e->insert(QStringLiteral(" neu"));
        QCOMPARE(e->text(), QStringLiteral("Lohn20 neu"));
        e->insert(QStringLiteral("\nx"));
        QCOMPARE(e->text(), QStringLiteral("Lohn20 neu"));
        Haupt::grid(f, Art::Ein)->commitEdit();
        QCOMPARE(f->offenesBuch().einnahmen()->value(0, QStringLiteral("Kname")).toString(),
                 QStringLiteral("Lohn20 neu"));
    }

    void budget_data()
    {
        QTest::addColumn<QVariant>("budget");
        QTest::addColumn<QVariant>("summe");
        QTest::addColumn<bool>("rot");
        QTest::addColumn<QString>("tipp");
        const QString ohne = QStringLiteral("Budget (Budget ist Summe die im Jahr nicht überschritten werden soll)");
        const QString mit =
            QStringLiteral("% Auslastung des Budgets (Budget ist Summe die im Jahr nicht überschritten werden soll)");
        // No value, 0 and a negative amount count as no budget: the plain tip and no colour,
        // whatever the sum is.
        QTest::newRow("leer") << QVariant() << QVariant(500.0) << false << ohne;
        QTest::newRow("null") << QVariant(0.0) << QVariant(500.0) << false << ohne;
        QTest::newRow("negativ") << QVariant(-10.0) << QVariant(-20.0) << false << ohne;
        // Reaching the budget is still allowed: 1000 of 1000 is 100 % without red, while 1200 of
        // 1000 gives 120 % and red.
        QTest::newRow("gleich") << QVariant(1000.0) << QVariant(1000.0) << false
                                << QString(QStringLiteral("100") + mit);
        QTest::newRow("ueber") << QVariant(1000.0) << QVariant(1200.0) << true << QString(QStringLiteral("120") + mit);
        // One decimal is shown, and it is dropped when it is zero: 150 of 200 gives 75, 100 of 300
        // gives 33,3.
        QTest::newRow("75") << QVariant(200.0) << QVariant(150.0) << false << QString(QStringLiteral("75") + mit);
        QTest::newRow("33,3") << QVariant(300.0) << QVariant(100.0) << false << QString(QStringLiteral("33,3") + mit);
    }
    void budget()
    {
        QFETCH(QVariant, budget);
        QFETCH(QVariant, summe);
        QFETCH(bool, rot);
        QFETCH(QString, tipp);
        const QColor c = Gridereignisse::budgetFarbe(budget, summe);
        QCOMPARE(c.isValid(), rot);
        if (rot)
            QCOMPARE(c, QColor(255, 128, 128));
        QCOMPARE(Gridereignisse::zellTipp(30, budget, summe), tipp);
    }

    void budgetImGrid()
    {
        // Colour and tip come from the row asked about; the current row does not move.
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        // Bonus: 500,50 in the year.
        QVERIFY(f->offenesBuch().einnahmen()->schreibeFeld(1, QStringLiteral("Budget"), 400.0));
        Haupt::rahmen(f, Art::Ein)->jahrSumme();
        // Row 0 is made current while row 1 is asked about. A model that moved the record set to
        // read row 1 would leave position 1 behind, and the last check would fail.
        f->offenesBuch().einnahmen()->setAbsolutePosition(0);
        QAbstractItemModel* m = Haupt::grid(f, Art::Ein)->ansicht()->model();
        QCOMPARE(m->index(1, 30).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 128));
        QVERIFY(!m->index(0, 30).data(Qt::BackgroundRole).isValid());
        QVERIFY(m->index(1, 30).data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("125,1% Auslastung")));
        QCOMPARE(m->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Einzelnachweise eingeben"));
        QVERIFY(!m->index(0, 1).data(Qt::ToolTipRole).isValid());
        QCOMPARE(f->offenesBuch().einnahmen()->absolutePosition(), 0);
    }

    void verschieben_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("auf");
        QTest::addColumn<QString>("vorher"); // lfdnr of A, B, C, D
        QTest::addColumn<QString>("ergebnis");
        // Dragged downwards, a category lands behind its target: A onto C gives B, C, A, D.
        QTest::newRow("A auf C") << "A"
                                 << "C"
                                 << "1 2 3 4"
                                 << "B=1 C=2 A=3 D=4";
        // Dragged upwards, it lands in front of its target: D onto B gives A, D, B, C.
        QTest::newRow("D auf B") << "D"
                                 << "B"
                                 << "1 2 3 4"
                                 << "A=1 D=2 B=3 C=4";
        QTest::newRow("auf sich selbst") << "B"
                                         << "B"
                                         << "1 2 3 4"
                                         << "A=1 B=2 C=3 D=4";
        // The order counts, not the gaps. By number it reads B (3), C (7), A (20), D (30); B goes
        // down onto A and so behind it, and the result is numbered 1 to 4.
        QTest::newRow("von Hand nummeriert") << "B"
                                             << "A"
                                             << "20 3 7 30"
                                             << "C=1 A=2 B=3 D=4";
        // An empty target name becomes a null key. A is already last with its number 4, and the
        // order D, C, B, A stays as it is.
        QTest::newRow("unbekanntes Ziel") << "A"
                                          << ""
                                          << "4 3 2 1"
                                          << "D=1 C=2 B=3 A=4";
    }
    void verschieben()
    {
        QFETCH(QString, von);
        QFETCH(QString, auf);
        QFETCH(QString, vorher);
        QFETCH(QString, ergebnis);
        KassoloUmgebung u;
        QDir().mkpath(u.datenPfad());
        const QString pfad = u.datenPfad() + kBuch;
        QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), pfad);
        // QFile::copy() takes over the permissions of the source, so a write-protected template
        // would give a book that cannot be written.
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto db = Datenbank::oeffnen(pfad, {});
        const QStringList nummern = vorher.split(QLatin1Char(' '));
        for (int i = 0; i < 4; ++i)
            QVERIFY(db->ausfuehren(QStringLiteral("INSERT INTO Einnahmen (lfdnr, Kname) VALUES (?, ?)"),
                                   {nummern.at(i).toDouble(), QString(QChar(u'A' + i))}));
        // An empty name must not go through nrVon(), which would turn it into the key -1 instead
        // of null.
        const QVariant ziel = auf.isEmpty() ? QVariant() : QVariant(nrVon(*db, auf));
        QVERIFY(Sortieren::verschieben(*db, Art::Ein, nrVon(*db, von), ziel));
        QCOMPARE(reihenfolge(*db), ergebnis);
    }

    void ziehenImHauptfenster()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        // Gehalt, Bonus, Zinsen: Gehalt dragged onto Zinsen.
        QVERIFY(Haupt::rahmen(f, Art::Ein)->ziehenStart(0));
        const QVariant gezogen = Haupt::rahmen(f, Art::Ein)->gezogen();
        // The rows change while the drag runs (a requery): the key still names Gehalt.
        GELINGT(f->offenesBuch().einnahmen()->requery());
        Haupt::rahmen(f, Art::Ein)->ablegen(gezogen, 2);
        QCOMPARE(reihenfolge(*f->buch()), QStringLiteral("Bonus=1 Zinsen=2 Gehalt=3"));
        QCOMPARE(f->offenesBuch().einnahmen()->value(2, QStringLiteral("Kname")).toString(), QStringLiteral("Gehalt"));
        QVERIFY(Dialoge::skript().protokoll.isEmpty());

        // With the 0,00 filter on the drag is refused with its message; nothing moves.
        Haupt::rahmen(f, Art::Ein)->filterSetzen(true);
        QVERIFY(!Haupt::rahmen(f, Art::Ein)->ziehenStart(0));
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QCOMPARE(Dialoge::skript().protokoll.last().titel, QStringLiteral("Konten per Dag and Drop sortieren"));
        QVERIFY(letzteMeldung().startsWith(QStringLiteral("Bei ausgeblendeten Nullbeträgen")));
        // The key taken before the filter went on is still at hand; even a drop with it must leave
        // the order alone.
        Haupt::rahmen(f, Art::Ein)->ablegen(gezogen, 0);
        QCOMPARE(reihenfolge(*f->buch()), QStringLiteral("Bonus=1 Zinsen=2 Gehalt=3"));

        // The same refusal when the mouse starts the drag in the grid itself.
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Item views receive the mouse on their viewport, and visualRect() gives its positions in
        // viewport coordinates too.
        QWidget* flaeche = Haupt::grid(f, Art::Ein)->ansicht()->viewport();
        const QPoint p = Haupt::grid(f, Art::Ein)
                             ->ansicht()
                             ->visualRect(Haupt::grid(f, Art::Ein)->ansicht()->model()->index(0, 1))
                             .center();
        QTest::mousePress(flaeche, Qt::LeftButton, {}, p);
        // 40 pixels exceed Qt's default start distance of 10, so the move counts as a drag and not
        // as an unsteady click.
        QTest::mouseMove(flaeche, p + QPoint(0, 40));
        QTest::mouseRelease(flaeche, Qt::LeftButton, {}, p + QPoint(0, 40));
        QCOMPARE(Dialoge::skript().protokoll.size(), 2);
        QCOMPARE(Dialoge::skript().protokoll.last().titel, QStringLiteral("Konten per Dag and Drop sortieren"));
    }

    void monatsschritt_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<int>("ziel");
        // The month wraps round at both ends: 1 back gives 12, 12 forward gives 1.
        QTest::newRow("Januar zurueck") << 1 << "previous" << 12;
        QTest::newRow("Dezember vor") << 12 << "next" << 1;
        QTest::newRow("Mai vor") << 5 << "next" << 6;
        // Button names are compared with their case: "Next" is not known, and the month stays 5.
        QTest::newRow("Gross geschrieben") << 5 << "Next" << 5;
    }
    void monatsschritt()
    {
        QFETCH(int, start);
        QFETCH(QString, knopf);
        QFETCH(int, ziel);
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, start);
        f->befehle().Toolbar1_ButtonClick(knopf);
        QCOMPARE(f->monat(), ziel);
        QCOMPARE(Haupt::cboMonat(f)->currentIndex(), ziel - 1);
        // Wrapping from December to January must not leave the year of the open book.
        QCOMPARE(f->offenesBuch().jahr(), 2025);
        // The month display is rebuilt: February holds the bonus.
        QCOMPARE(Haupt::txtSum(f, Art::Ein)->text(),
                 ziel == 2 ? QStringLiteral("2.501,75") : QStringLiteral("2.000,00"));
    }

    void auswahlKnopf()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        Haupt::aktion(f, "Auswahl")->trigger(); // left over from the book loaded before
        // The second book must start with the selection off although the first was left with it
        // on. The pointer from the first call is replaced and no longer used.
        f = oeffnen(u, 1);
        QVERIFY(!f->nurAuswahl() && !Haupt::aktion(f, "Auswahl")->isChecked());
        // 750 is the rent of 800 less a refund of 50 that is not marked as done; with the
        // selection on, the refund drops out and 800 remains.
        QCOMPARE(Haupt::txtSum(f, Art::Fix)->text(), QStringLiteral("750,00"));
        // QIcon has no comparison operator, so the rendered images are compared to see the
        // button's icon change and return.
        const QImage los = Haupt::aktion(f, "Auswahl")->icon().pixmap(32).toImage();
        Haupt::aktion(f, "Auswahl")->trigger();
        QVERIFY(f->nurAuswahl() && Haupt::aktion(f, "Auswahl")->isChecked());
        QCOMPARE(Haupt::txtSum(f, Art::Fix)->text(), QStringLiteral("800,00")); // only the done rent
        QVERIFY(Haupt::aktion(f, "Auswahl")->icon().pixmap(32).toImage() != los);
        Haupt::aktion(f, "Auswahl")->trigger();
        QVERIFY(!f->nurAuswahl() && !Haupt::aktion(f, "Auswahl")->isChecked());
        QCOMPARE(Haupt::txtSum(f, Art::Fix)->text(), QStringLiteral("750,00"));
        QCOMPARE(Haupt::aktion(f, "Auswahl")->icon().pixmap(32).toImage(), los);
    }

    void zeilenpruefung_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("meldung");
        // The first column is the object name of an action or a button. The texts differ from
        // command to command in wording and capitals, and the carriage return is part of them, so
        // they are compared in full.
        QTest::newRow("Jahr alle") << "mnuJahrAlles"
                                   << "Es sind keine Konten vorhanden \r legen Sie zuerst Konten an!";
        QTest::newRow("Jahr Ein") << "mnuJahrEinAlle"
                                  << "Es ist kein Konto Einnahmen vorhanden \r legen Sie erst ein Konto Einnahmen an!";
        QTest::newRow("Jahr Fix")
            << "mnuJahrFixAlle"
            << "Es ist kein Konto fixe Kosten vorhanden \r legen Sie erst ein Konto fixe Kosten an!";
        QTest::newRow("Jahr Sonst")
            << "mnuJahrSonstAus"
            << "Es ist kein Konto sonstige Kosten zum Bearbeiten vorhanden \r legen Sie erst ein "
               "Konto sonstige Kosten an!";
        QTest::newRow("Diagramm Fix")
            << "mnuFixKoMon"
            << "Es ist kein Konto Fixe Kosten vorhanden \r legen Sie erst ein Konto Fixe Kosten an!";
        QTest::newRow("Diagramm Sonst") << "mnuDiagrSonst"
                                        << "Es ist kein Konto Sonstige Ausgaben vorhanden \r legen Sie erst ein Konto "
                                           "Sonstige Ausgaben an!";
        QTest::newRow("Drucken Ein")
            << "mnuDruEin"
            << "Es ist kein Konto Einnahmen zum 'Drucken' vorhanden \r legen Sie erst ein Konto "
               "Einnahmen an!";
        QTest::newRow("Knopf Drucken Sonst")
            << "Command9"
            << "Es ist kein Konto sonstige Kosten zum 'Drucken' vorhanden \r legen Sie "
               "erst ein Konto sonstige Kosten an!";
        QTest::newRow("Knopf Löschen Fix")
            << "cmdFixLöschen"
            << "Es ist kein Konto Fixe Kosten zum Bearbeiten vorhanden \r legen Sie erst "
               "ein Konto Fixe Kosten an!";
        QTest::newRow("Knopf Bearbeiten Fix") << "cmdBearbFix"
                                              << "Es ist kein Konto fixe Kosten zum Bearbeiten vorhanden \r legen Sie "
                                                 "erst ein Konto fixe Kosten an!";
        QTest::newRow("Menü Löschen Sonst")
            << "mnuKoSoAuL"
            << "Es ist kein Konto Sonstige Ausgaben zum Bearbeiten vorhanden \r legen Sie "
               "erst ein Konto Sonstige Ausgaben an!";
        QTest::newRow("Menü Jahr Sonst")
            << "cmdJahrSonst"
            << "Es ist kein Konto sonstige Kosten zum Bearbeiten vorhanden \r legen Sie erst "
               "ein Konto sonstige Kosten an!";
    }
    void zeilenpruefung()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, meldung);
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1, true);
        // Registered so that the row for mnuJahrAlles can prove that the message comes instead of
        // the window.
        Fenster jahr(QStringLiteral("frmJahr"));
        // An object name may belong to an action or to a button; a name that fits neither fails
        // the row instead of passing without a click.
        if (auto* a = f->findChild<QAction*>(befehl))
            a->trigger();
        else if (auto* k = f->findChild<QAbstractButton*>(befehl))
            k->click();
        else
            QFAIL("unbekannter Befehl");
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QCOMPARE(letzteMeldung(), meldung);
        QCOMPARE(Dialoge::skript().protokoll.last().titel, QStringLiteral("Kassolo"));
        QCOMPARE(jahr.gezeigt, 0);
    }

    void fensterSiehtAlleKonten()
    {
        // A year overview opened while the 0,00 filter is on lists every category; the
        // filter is back when it closes. The new-category command needs no row.
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        Haupt::rahmen(f, Art::Ein)->filterSetzen(true);
        QCOMPARE(f->offenesBuch().einnahmen()->recordCount(), 1);
        // -1 cannot be the count of a list, so a callback that never ran cannot pass for one that
        // saw no rows.
        int gesehen = -1;
        Fenster jahr(QStringLiteral("frmJahrEinAlle"), [&] { gesehen = f->offenesBuch().einnahmen()->recordCount(); });
        f->findChild<QAction*>(QStringLiteral("mnuJahrEinAlle"))->trigger();
        QCOMPARE(jahr.gezeigt, 1);
        QCOMPARE(gesehen, 3);
        QCOMPARE(f->offenesBuch().einnahmen()->recordCount(), 1);

        // A new category without amount in the month, booked while the filter is on.
        Fenster neu(QStringLiteral("frmNeuEin"), [&] {
            gesehen = f->offenesBuch().einnahmen()->recordCount();
            // The flag is what the dialog leaves behind for the main window. After the click it
            // must be cleared again and a hint must have been given; the filter stays on, so the
            // list is back to one row.
            f->kontowahl().neuOhneBetrag = true;
        });
        Haupt::steuerung<QAbstractButton>(f, QStringLiteral("cmdEinHinzufügen"))->click();
        QCOMPARE(neu.gezeigt, 1);
        QCOMPARE(gesehen, 3);
        QVERIFY(!f->kontowahl().neuOhneBetrag);
        QCOMPARE(Dialoge::skript().protokoll.last().titel, QStringLiteral("Hinweis"));
        QCOMPARE(f->offenesBuch().einnahmen()->recordCount(), 1);
    }

    // A budget typed and a done mark ticked while another program holds the book's write
    // lock: each refusal comes as a message with the book's reason, and the cell shows
    // what the file holds.
    void abgelehnteAenderungWirdGemeldet()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        Haupt::TabStrip(f)->setCurrentIndex(2); // the tab that shows the budget
        f->TabStrip_Click();
        DatenGrid* g = Haupt::grid(f, Art::Ein);
        RecordSet* ein = f->offenesBuch().einnahmen();
        QTableView* v = g->ansicht();
        const QModelIndex budget = v->model()->index(0, g->spaltenIndex(QStringLiteral("Budget")));
        const QModelIndex erledigt = v->model()->index(0, g->spaltenIndex(QStringLiteral("janErledigt")));
        // Stored value, displayed text and check state are noted before the lock, because after a
        // refusal each of them has to be the same again.
        const QVariant budgetVorher = ein->value(0, QStringLiteral("Budget"));
        const QString angezeigt = budget.data().toString();
        const QVariant hakenVorher = erledigt.data(Qt::CheckStateRole);
        Dialoge::skriptStarten();
        {
            // The inner block ends the life of sperrer before removeDatabase(): Qt warns about a
            // connection still in use while a QSqlDatabase copy exists.
            QSqlDatabase sperrer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sperrer"));
            sperrer.setDatabaseName(u.datenPfad() + QStringLiteral("2025 Kassolo.zkh"));
            QVERIFY(sperrer.open());
            // BEGIN EXCLUSIVE takes SQLite's lock at once. A plain BEGIN would lock nothing yet,
            // and the change below would go through.
            QVERIFY(QSqlQuery(sperrer).exec(QStringLiteral("BEGIN EXCLUSIVE")));

            v->setCurrentIndex(budget);
            v->edit(budget);
            QWidget* editor = QApplication::focusWidget();
            QVERIFY(editor && v->isAncestorOf(editor));
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, QStringLiteral("1234"));
            g->commitEdit();
            // The message can come after commitEdit() has returned, so the check polls while
            // events run.
            QTRY_COMPARE(Dialoge::skript().protokoll.size(), 1);
            const QString grund = ein->letzterFehler();
            QVERIFY(!grund.isEmpty());
            QCOMPARE(Dialoge::skript().protokoll.at(0).titel, QStringLiteral("Fehler"));
            QVERIFY2(Dialoge::skript().protokoll.at(0).text.contains(grund),
                     qPrintable(Dialoge::skript().protokoll.at(0).text));
            QCOMPARE(ein->value(0, QStringLiteral("Budget")), budgetVorher);
            QCOMPARE(budget.data().toString(), angezeigt);

            // The opposite of the present state is sent, so that the write is a real change
            // whatever the book holds. A false result tells that the model did not take it.
            QVERIFY(!v->model()->setData(erledigt, hakenVorher.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                                         Qt::CheckStateRole));
            QTRY_COMPARE(Dialoge::skript().protokoll.size(), 2);
            QVERIFY(Dialoge::skript().protokoll.at(1).text.contains(ein->letzterFehler()));
            QCOMPARE(erledigt.data(Qt::CheckStateRole), hakenVorher);

            QVERIFY(QSqlQuery(sperrer).exec(QStringLiteral("ROLLBACK")));
            sperrer.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("sperrer"));

        // Free again, the same cell takes the amount and nothing more is said.
        QVERIFY(v->model()->setData(budget, QStringLiteral("1234"), Qt::EditRole));
        // Gives a delayed message the time to arrive; without the wait the count could be compared
        // too early to notice it.
        QTest::qWait(20);
        QCOMPARE(Dialoge::skript().protokoll.size(), 2);
        QCOMPARE(ein->value(0, QStringLiteral("Budget")).toDouble(), 1234.0);
    }

    void betragGeaendertRechnetNeu()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        // Row 2 is current while row 1 is changed; after the recalculation the position must still
        // be 2.
        f->offenesBuch().einnahmen()->setAbsolutePosition(2);
        const QString saldo = Haupt::txtSaldo(f)->text();
        QAbstractItemModel* m = Haupt::grid(f, Art::Ein)->ansicht()->model();
        // 100 for Bonus in January lifts the month from 2000 to 2100 and the year of Bonus from
        // 500,50 to 600,50.
        QVERIFY(m->setData(m->index(1, 2), QStringLiteral("100"), Qt::EditRole)); // Bonus, January
        QCOMPARE(Haupt::txtSum(f, Art::Ein)->text(), QStringLiteral("2.100,00"));
        QCOMPARE(f->offenesBuch().einnahmen()->value(1, QStringLiteral("SummeJahr")).toDouble(), 600.5);
        QVERIFY(Haupt::txtSaldo(f)->text() != saldo);
        QCOMPARE(f->offenesBuch().einnahmen()->absolutePosition(), 2);

        // A done mark counts at once while the selection is on.
        Haupt::aktion(f, "Auswahl")->trigger();
        QAbstractItemModel* fix = Haupt::grid(f, Art::Fix)->ansicht()->model();
        QCOMPARE(Haupt::txtSum(f, Art::Fix)->text(), QStringLiteral("800,00"));
        // Column 17 holds the done mark. The refund of 50 now counts against the 800 of the done
        // rent and brings the sum to 750.
        QVERIFY(fix->setData(fix->index(1, 17), Qt::Checked, Qt::CheckStateRole)); // the refund done too
        QCOMPARE(Haupt::txtSum(f, Art::Fix)->text(), QStringLiteral("750,00"));
    }

    // A write the book reports is followed by the main window's sums once the main window
    // is in charge again; while a dialog is open over it, they wait for it to close.
    void buchAenderungRechnetNach()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 2);
        QCOMPARE(Haupt::txtSum(f, Art::Fix)->text(), QStringLiteral("800,00"));
        auto schreiben = [f] {
            // The update goes straight to the database, past the record sets, so aenderungMelden()
            // is what tells the window of it.
            GELINGT(
                f->buch()->ausfuehren(QStringLiteral("UPDATE FixeKosten SET febEuro = febEuro + 100 WHERE lfdnr = 1")));
            f->offenesBuch().aenderungMelden();
        };
        {
            QDialog offen(f);
            // exec() blocks, so the write is queued to run inside the dialog's own event loop.
            // processEvents() there gives a premature recalculation the chance to show itself.
            QTimer::singleShot(0, &offen, [&] {
                schreiben();
                QCoreApplication::processEvents();
                offen.accept();
            });
            offen.exec();
            // The dialog is closed but its object still exists, and even a round of events has to
            // leave the sum at 800. It becomes 900 after the block has ended and events have run
            // again.
            QCoreApplication::processEvents();
            QCOMPARE(Haupt::txtSum(f, Art::Fix)->text(), QStringLiteral("800,00"));
        }
        QCoreApplication::processEvents();
        QCOMPARE(Haupt::txtSum(f, Art::Fix)->text(), QStringLiteral("900,00"));
        QVERIFY(!f->offenesBuch().aenderungOffen());

        // Without a dialog: when the current step is over.
        schreiben();
        schreiben();
        QCOMPARE(Haupt::txtSum(f, Art::Fix)->text(), QStringLiteral("900,00"));
        QCoreApplication::processEvents();
        QCOMPARE(Haupt::txtSum(f, Art::Fix)->text(), QStringLiteral("1.100,00"));
    }

    void rechtsklickUndLeeresGrid()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        // The arguments are button, row, column and point. Row 1 becomes the chosen category and
        // the current record, and its key is kept with the position.
        Haupt::rahmen(f, Art::Fix)->maus(Qt::RightButton, 1, 1, QPoint(10, 10));
        QCOMPARE(f->genannteArt(), std::optional<Art>(Art::Fix));
        QCOMPARE(f->kontowahl().position, 1);
        QCOMPARE(f->offenesBuch().fixekosten()->absolutePosition(), 1);
        QCOMPARE(f->kontowahl().konto, f->offenesBuch().fixekosten()->value(1, QStringLiteral("nr")).toString());
        QVERIFY(Haupt::menue(f, "mnuKontoPP")->isVisible());
        Haupt::menue(f, "mnuKontoPP")->hide();

        // Below the last row: the current row stays, the position chosen is 0.
        Haupt::rahmen(f, Art::Fix)->maus(Qt::RightButton, -1, 1, QPoint(10, 10));
        QCOMPARE(f->kontowahl().position, 0);
        QCOMPARE(f->offenesBuch().fixekosten()->absolutePosition(), 1);
        Haupt::menue(f, "mnuKontoPP")->hide();

        // The context menu acts on the kind of the last right click.
        Fenster bearbeiten(QStringLiteral("frmBearbeitenFix"));
        f->findChild<QAction*>(QStringLiteral("mnuKoBearb"))->trigger();
        QCOMPARE(bearbeiten.gezeigt, 1);
        // Without a named kind the command has nothing to act on, so the count stays at 1.
        f->artNennen(std::nullopt);
        f->findChild<QAction*>(QStringLiteral("mnuKoBearb"))->trigger();
        QCOMPARE(bearbeiten.gezeigt, 1);

        // A click of any button on an empty grid opens the new-category dialog.
        Fenster neu(QStringLiteral("frmNeuSonst"));
        Haupt::chkNull(f, Art::Sonst)->setChecked(true);
        Haupt::cboMonat(f)->setCurrentIndex(1);
        f->cboMonat_Click(); // no other cost in February
        QCOMPARE(Haupt::grid(f, Art::Sonst)->zeilenAnzahl(), 0);
        // Left and right click each open the dialog, which gives 2; the right click must not bring
        // up the context menu as well.
        Haupt::rahmen(f, Art::Sonst)->maus(Qt::LeftButton, -1, 3, QPoint());
        Haupt::rahmen(f, Art::Sonst)->maus(Qt::RightButton, -1, 3, QPoint());
        QCOMPARE(neu.gezeigt, 2);
        QVERIFY(!Haupt::menue(f, "mnuKontoPP")->isVisible());
    }

    void sortierModus()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        // The filters go on first so that the sort mode has something to undo: it must show the
        // categories that are to be numbered.
        for (Art art : {Art::Ein, Art::Fix, Art::Sonst}) {
            Haupt::rahmen(f, art)->filterSetzen(true);
        }
        f->findChild<QAction*>(QStringLiteral("mnuSort"))->trigger();
        QVERIFY(f->sortierModus());
        QCOMPARE(Dialoge::skript().protokoll.last().titel, QStringLiteral("Hinweis"));
        for (Art art : {Art::Ein, Art::Fix, Art::Sonst}) {
            QVERIFY(!Haupt::chkNull(f, art)->isChecked());
            QVERIFY(!Haupt::grid(f, art)->gesperrt(QStringLiteral("lfdnr")) &&
                    !Haupt::grid(f, art)->knopf(QStringLiteral("lfdnr")));
            QCOMPARE(Haupt::grid(f, art)->breite(0), 855);
        }
        QCOMPARE(f->offenesBuch().einnahmen()->recordCount(), 3);
        QVERIFY(!f->offenesBuch().optionen()->flag(0, QStringLiteral("Freixjn")));
        Fenster bearbeiten(QStringLiteral("frmBearbeitenEin"));
        Haupt::rahmen(f, Art::Ein)->doppelklick();
        QCOMPARE(bearbeiten.gezeigt, 0);

        // A number typed into the first column: letters are refused, the digits stored.
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QTableView* v = Haupt::grid(f, Art::Ein)->ansicht();
        v->setCurrentIndex(v->model()->index(0, 0));
        v->edit(v->currentIndex());
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && v->isAncestorOf(editor));
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("1x2"));
        Haupt::grid(f, Art::Ein)->commitEdit();
        QCOMPARE(f->offenesBuch().einnahmen()->value(0, QStringLiteral("lfdnr")).toDouble(), 12.0);

        // Renumbering keeps the order (salary now 12, after 2 and 3) and closes the gaps.
        QVERIFY(f->buch()->ausfuehren(QStringLiteral("UPDATE Einnahmen SET lfdnr = lfdnr * 7 + 3")));
        f->findChild<QAction*>(QStringLiteral("mnuInitialisieren"))->trigger();
        QCOMPARE(reihenfolge(*f->buch()), QStringLiteral("Bonus=1 Zinsen=2 Gehalt=3"));
    }

    void summenAktualisierenNurImMonat()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 3);
        // 7 marks the rows as untouched. Of the months read back, March alone may change, to 2000,
        // and its neighbours 2 and 4 must keep the mark.
        QVERIFY(f->buch()->ausfuehren(QStringLiteral("UPDATE Summen SET EinnahmenGes = 7")));
        f->findChild<QAction*>(QStringLiteral("mnuAlleSummen"))->trigger();
        QSqlQuery q(f->buch()->verbindung());
        q.exec(QStringLiteral("SELECT Monat, EinnahmenGes FROM Summen WHERE Monat IN (2, 3, 4) ORDER BY Monat"));
        QStringList werte;
        while (q.next())
            werte << q.value(0).toString() + QLatin1Char('=') + QString::number(q.value(1).toDouble());
        QCOMPARE(werte, QStringList({"2=7", "3=2000", "4=7"}));
    }

    void menueleiste()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        QStringList titel;
        // Hidden menus are left out, so the list is what a user sees, in its order.
        for (QAction* a : f->menuBar()->actions())
            if (a->isVisible())
                titel << a->text();
        QCOMPARE(titel, QStringList({"&Kassolo", "&Drucken", "&Export HTML", "&Ansicht", "&Monat", "&Diagramm",
                                     "&Konto", "&Extras", "&Tabellen", "&Optionen", "&?"}));
        // The book switch stands after the new-book entries, the about box at the end of "&?".
        const QList<QAction*> kassolo = Haupt::menue(f, "mnuFile")->actions();
        QCOMPARE(kassolo.at(3)->objectName(), QStringLiteral("mnuFileOpen"));
        QCOMPARE(kassolo.at(3)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QMenu* hilfe = f->findChild<QMenu*>(QStringLiteral("mnuHelp"));
        QCOMPARE(hilfe->actions().last()->text(), QStringLiteral("In&fo"));
        QVERIFY(Haupt::aktion(f, "mnuSichCopy")->isEnabled() &&
                Haupt::aktion(f, "mnuSichCopy")->isCheckable()); // the backup can be switched here
        // ohneNamen() has to come back empty, so a control it reports as unnamed fails the test
        // here.
        QVERIFY(Barrierefrei::ohneNamen(f).isEmpty());

        // A month entry selects its month.
        f->findChild<QAction*>(QStringLiteral("mnuaug"))->trigger();
        QCOMPARE(f->monat(), 8);
        QCOMPARE(Haupt::cboMonat(f)->currentIndex(), 7);
    }
};

TESTKLASSE(HauptbefehleTest)
#include "test_hauptbefehle.moc"
