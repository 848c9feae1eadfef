/*
 * Tests how a new category gets into a yearly book, from the typed text to the stored row. The
 * first slots call the amount, key, name and suggestion functions directly, without a window. The
 * later ones open a main window on the test book and drive the frmNeu dialog through its widgets,
 * then compare the dialog, the SQL table and the record set with each other. Each of those slots
 * builds its own KassoloUmgebung, so the counts of existing rows start afresh. Messages are read
 * back from the log in Dialoge::skript().
 */
#include "buchfixture.h"
#include "hauptfensterbuch.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "oberflaeche/barrierefrei.h"
#include "categories/frmneu.h"
#include "categories/kontonamen.h"
#include "mainwindow/frmmain.h"
#include "dateien/satzdatei.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>

using namespace kassolo;

using Art = Jahresbuch::Art;
// QTest::addColumn and QFETCH pass the enum through the data table, which needs it as a metatype.
// The macro must stand at global scope, hence the fully qualified name.
Q_DECLARE_METATYPE(kassolo::Jahresbuch::Art)

namespace {
// The tests do not delete the returned window themselves; cleanup() closes it after each of them.
frmMain* oeffnen(KassoloUmgebung& u, int monat) { return hauptfensterMitBuch(u, monat, BuchVorgaben::bestehend()); }

QStringList eintraege(const QListWidget* l)
{
    QStringList s;
    for (int i = 0; i < l->count(); ++i)
        s << l->item(i)->text();
    return s;
}

// Counts with SQL on the book's own connection and not through the record set, so it shows what
// was really inserted. A failed query reads as 0.
int zeilen(frmMain* f, Art art)
{
    QSqlQuery q(f->buch()->verbindung());
    q.exec(QStringLiteral("SELECT count(*) FROM ") + Jahresbuch::kategorieTabelle(art));
    q.next();
    return q.value(0).toInt();
}

// A field of the category's row as stored in the book.
double gespeichert(frmMain* f, Art art, const QString& name, const QString& feld)
{
    QSqlQuery q(f->buch()->verbindung());
    // Table and column names cannot be bound as SQL parameters, so they are put in with arg();
    // only the category's name is bound. A missing row reads as 0.0, so an expected value other
    // than zero also proves that the row exists.
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE Kname = ?").arg(feld, Jahresbuch::kategorieTabelle(art)));
    q.addBindValue(name);
    q.exec();
    q.next();
    return q.value(0).toDouble();
}

// Returns an empty text when nothing was reported, because last() must not be called on an empty
// list. A comparison with an expected message then simply fails.
QString letzteMeldung()
{
    return Dialoge::skript().protokoll.isEmpty() ? QString() : Dialoge::skript().protokoll.last().text;
}

// Fills the dialog as a user would and presses "Buchen".
void buchen(frmNeu* d, const QString& name, const QString& betrag, const QString& monate,
            const QString& budget = QString(), bool steuer = false)
{
    d->cboNeuKonto->setEditText(name);
    d->txtNeuEuro->setText(betrag);
    // Check1 counts the months from 1, the pattern from 0: "x..x..x..x.." ticks January, April,
    // July and October. The pattern must have twelve characters, since at() may not go past the
    // end.
    for (int m = 1; m <= 12; ++m)
        d->Check1[m]->setChecked(monate.at(m - 1) == QLatin1Char('x'));
    // The income dialog has no budget box and its pointer is null. A null budget leaves the box as
    // the dialog set it, while an empty but non-null text would be typed in.
    if (d->txtBudget && !budget.isNull())
        d->txtBudget->setText(budget);
    d->chkSteuer->setChecked(steuer);
    // A failing QVERIFY leaves only this helper, and the calling test goes on; the checks after
    // the call must therefore notice that nothing was booked.
    QVERIFY(d->cmdBuchen->isEnabled());
    d->cmdBuchen->click();
}
} // namespace

class NeuKontoTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, even when a check failed and
    // returned early, so no main window is carried over into the next row.
    void cleanup() { hauptfensterSchliessen(); }

    // An empty "durchschnitt" marks input that must not be read as an amount. "angezeigt" then
    // repeats the typed text, as betragFormat() must hand it back unchanged, and "monate" is not
    // used.
    void betragUndPlan_data()
    {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("angezeigt");
        QTest::addColumn<QString>("monate");
        QTest::addColumn<QString>("durchschnitt");
        QTest::newRow("ganze Zahl") << "1234"
                                    << "1.234,00"
                                    << "xxxxxxxxxxxx"
                                    << "1.234,00";
        // One month of 12,50 spread over twelve gives 1,0416..., shown as 1,04.
        QTest::newRow("eine Nachkommastelle") << "12,5"
                                              << "12,50"
                                              << "x..........."
                                              << "1,04";
        // A valid amount with no month ticked is still readable; the plan is then zero throughout,
        // and so is the average.
        QTest::newRow("Tausenderpunkt") << "1.234,5"
                                        << "1.234,50"
                                        << "............"
                                        << "0,00";
        // Four payments of 100,00 make 400,00 a year, and a twelfth of that is 33,33.
        QTest::newRow("vier Quartale") << "100"
                                       << "100,00"
                                       << "x..x..x..x.."
                                       << "33,33";
        QTest::newRow("Januar allein") << "10"
                                       << "10,00"
                                       << "x..........."
                                       << "0,83";
        // Half a cent rounds up to 0,01, and twelve months of 0,01 average 0,01 again.
        QTest::newRow("auf Cent gerundet") << "0,005"
                                           << "0,01"
                                           << "xxxxxxxxxxxx"
                                           << "0,01";
        QTest::newRow("Grenze") << "100.000.000.000"
                                << "100.000.000.000,00"
                                << "x..........."
                                << "8.333.333.333,33";
        // Read by the month-amount dialog's rules: anything else is no amount and books nothing.
        QTest::newRow("Punkt als Komma") << "12.5"
                                         << "12.5"
                                         << ""
                                         << "";
        // A point is accepted only as in "1.234,5", with three digits behind it; a single digit
        // after it makes no thousands group.
        QTest::newRow("Punkt irgendwo") << "1.2"
                                        << "1.2"
                                        << ""
                                        << "";
        QTest::newRow("Exponent") << "1e5"
                                  << "1e5"
                                  << ""
                                  << "";
        QTest::newRow("zwei Kommas") << "1,2,3"
                                     << "1,2,3"
                                     << ""
                                     << "";
        // The grouping is correct here; the amount is refused for its size alone.
        QTest::newRow("über der Grenze") << "99.999.999.999.999,00"
                                         << "99.999.999.999.999,00"
                                         << ""
                                         << "";
        // Fifteen whole digits once wrapped round into a huge negative amount.
        QTest::newRow("fünfzehn Stellen") << "934999999999999,99"
                                          << "934999999999999,99"
                                          << ""
                                          << "";
        // An empty box stays empty and does not turn into "0,00".
        QTest::newRow("leer bleibt leer") << ""
                                          << ""
                                          << ""
                                          << "";
        QTest::newRow("Komma allein") << ","
                                      << ","
                                      << ""
                                      << "";
    }
    void betragUndPlan()
    {
        QFETCH(QString, getippt);
        QFETCH(QString, angezeigt);
        QFETCH(QString, monate);
        QFETCH(QString, durchschnitt);
        QCOMPARE(KontoNamen::betragFormat(getippt), angezeigt);
        Geld g;
        // betragLesen() reports through its result whether the text is an amount; g is used
        // further down only when it succeeded.
        QCOMPARE(KontoNamen::betragLesen(getippt, &g), !durchschnitt.isEmpty());
        // The refused rows end here. Their month pattern is empty, so the loop below would read
        // past its end.
        if (durchschnitt.isEmpty())
            return;
        // The plan counts months from 0, unlike the dialog's Check1 and txtEuro, which the tests
        // index from 1 to 12.
        std::array<bool, 12> haken{};
        for (int m = 0; m < 12; ++m)
            haken[size_t(m)] = monate.at(m) == QLatin1Char('x');
        const KontoNamen::Plan p = KontoNamen::planRechnen(g, haken);
        QCOMPARE(p.durchschnitt.text(), durchschnitt);
        // A ticked month gets the full amount, in the same form as betragFormat() gives it, and
        // not a share of it. The others get zero.
        for (int m = 0; m < 12; ++m)
            QCOMPARE(p.monate[size_t(m)].text(), haken[size_t(m)] ? angezeigt : QStringLiteral("0,00"));
    }

    void tastenUndNamen()
    {
        using namespace KontoNamen;
        // The filter is given the text already in the box and the key about to be added. A comma
        // passes after "12" but not after "12,5".
        QVERIFY(tasteErlaubt(QStringLiteral("12"), QLatin1Char('5')));
        QVERIFY(tasteErlaubt(QStringLiteral("12"), QLatin1Char(',')));
        QVERIFY(!tasteErlaubt(QStringLiteral("12,5"), QLatin1Char(',')));
        QVERIFY(tasteErlaubt(QStringLiteral("1,5"), QLatin1Char('.'))); // one of each may stand
        // As the minus is refused even in an empty box, a negative amount cannot be typed.
        for (const char c : {'-', ' ', 'a', '+'})
            QVERIFY(!tasteErlaubt(QString(), QLatin1Char(c)));

        const QStringList benutzt{QStringLiteral("Miete"), QStringLiteral("Gehalt")};
        // Names in use are compared exactly, with case and trailing blanks: "miete" and "Miete "
        // are both free beside "Miete".
        QCOMPARE(namensFehler(QStringLiteral("miete"), benutzt), QString());
        QCOMPARE(namensFehler(QStringLiteral("Miete "), benutzt), QString());
        QCOMPARE(namensFehler(QStringLiteral("Miete"), benutzt), MeldungNameBenutzt);
        // A name made of blanks alone counts as empty, although blanks are kept when names are
        // compared.
        QCOMPARE(namensFehler(QStringLiteral("  "), benutzt), MeldungNameLeer);
        // The list of names in use is empty here, so the refusal can only come from the
        // characters.
        for (const char* schlecht : {"a/b", "a\\b", "Kto.1", "x|y", "a:b", "a,b", "a\tb"})
            QCOMPARE(namensFehler(QString::fromUtf8(schlecht), {}), MeldungNameZeichen);

        // In-use names remove exact matches only; one kind's names leave another's alone.
        QCOMPARE(ohneBenutzte(vorgabeVorschlaege(Art::Ein),
                              {QStringLiteral("Gehalt"), QStringLiteral("miete"), QStringLiteral("Zinsen ")}),
                 (QStringList{"Einkommen", "Miete", "Rente", "Zinsen"}));
        // "Miete" is a built-in suggestion for income as well as for fixed costs; being in use in
        // one kind must not remove it from the other.
        QVERIFY(vorgabeVorschlaege(Art::Fix).contains(QStringLiteral("Miete")));

        // A list of the user's own in the data folder replaces the built-in one; names
        // that could not be booked are passed over; an unusable file falls back.
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // Four records give two suggestions: "a/b" is not a permitted name and the second "Urlaub"
        // is a duplicate. The result is sorted and does not keep the order of the file.
        QVERIFY(SatzDatei::schreiben(ordner + QStringLiteral("KtoNamenSonst.txt"), {{QStringLiteral("Urlaub")},
                                                                                    {QStringLiteral("a/b")},
                                                                                    {QStringLiteral("Bücher")},
                                                                                    {QStringLiteral("Urlaub")}}));
        QCOMPARE(vorschlaege(Art::Sonst, ordner), (QStringList{"Bücher", "Urlaub"}));
        // The folder has no list for fixed costs, so this kind keeps the built-in names; each kind
        // has a file of its own.
        QCOMPARE(vorschlaege(Art::Fix, ordner), vorgabeVorschlaege(Art::Fix));
        // The file can be read, but its only name contains a point. With no usable name left, the
        // built-in list must come back and not an empty one.
        QVERIFY(SatzDatei::schreiben(ordner + QStringLiteral("KtoNamenEin.txt"), {{QStringLiteral("x.y")}}));
        QCOMPARE(vorschlaege(Art::Ein, ordner), vorgabeVorschlaege(Art::Ein));
    }

    void dialogBeimOeffnen()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        frmNeu d(f->offenesBuch(), Art::Ein, f->monat(), f);
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral(" Neues Konto Einnahmen anlegen"));
        // The names in use appear in the book's order, not alphabetically.
        QCOMPARE(eintraege(d.cboKtoNamen), (QStringList{"Gehalt", "Bonus", "Zinsen"}));
        // The built-in income names without those in use: "Gehalt" and "Zinsen" are dropped.
        // "Bonus" is in use too, but was never a suggestion.
        QCOMPARE(d.vorschlagsListe(), (QStringList{"Einkommen", "Miete", "Rente"}));
        QCOMPARE(d.cboNeuKonto->currentText(), QString());
        QCOMPARE(d.txtNeuEuro->text(), QStringLiteral("0,00"));
        QVERIFY(d.cmdBuchen->isEnabled() && !d.cmdNeuesKonto->isEnabled());
        QCOMPARE(d.cmdBuchen->palette().color(QPalette::Button), QColor(0xC0, 0xFF, 0xC0));
        // Income has no budget box at all, and the twelve plan fields stay hidden until something
        // is booked.
        QVERIFY(!d.txtBudget && !d.txtEuro[1]->isVisible());
        QVERIFY(Barrierefrei::ohneNamen(&d).isEmpty());

        d.Check1[1]->setChecked(true);
        d.Check1[3]->setChecked(true);
        // Command1 inverts the ticks: with January and March set before, the other ten months are
        // set afterwards.
        d.Command1->click();
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(d.Check1[m]->isChecked(), m != 1 && m != 3);

        // The key filter of the amount box: a second comma, letters, the minus and the
        // blank are dropped.
        d.txtNeuEuro->setFocus();
        // The box opens with "0,00". Its comma has to go first, or the first comma typed below
        // would already count as the second.
        d.txtNeuEuro->clear();
        // Key by key: "12," is taken, then "a", "-" and the blank are dropped, "5" is taken and
        // the last comma is dropped, which leaves "12,5".
        QTest::keyClicks(d.txtNeuEuro, QStringLiteral("12,a- 5,"));
        QCOMPARE(d.txtNeuEuro->text(), QStringLiteral("12,5"));

        frmNeu fix(f->offenesBuch(), Art::Fix, f->monat(), f);
        fix.show();
        QCOMPARE(fix.vorschlagsListe().size(), 6); // only "Miete" is a fixed cost in use
        QVERIFY(!fix.vorschlagsListe().contains(QStringLiteral("Miete")));
        QVERIFY(fix.txtBudget && fix.txtBudget->text() == QStringLiteral("0"));
        // Checked again for this kind because the budget box exists here and not in the income
        // dialog.
        QVERIFY(Barrierefrei::ohneNamen(&fix).isEmpty());
    }

    // "lfdnr" is the number the new row must get, one above the rows already there. "monatsSumme"
    // covers the whole kind: 2.100,00 is the book's 2.000,00 for January plus the new 100,00.
    // "nullImMonat" tells whether the new category has no amount in the open month, January.
    void neuesKontoJeArt_data()
    {
        QTest::addColumn<Art>("art");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("betrag");
        QTest::addColumn<QString>("monate");
        QTest::addColumn<QString>("budget");
        QTest::addColumn<double>("budgetGespeichert");
        QTest::addColumn<double>("durchschnitt");
        QTest::addColumn<int>("lfdnr");
        QTest::addColumn<QString>("monatsSumme"); // January, after the dialog closed
        QTest::addColumn<bool>("nullImMonat");
        // The income dialog never writes a budget.
        QTest::newRow("Einnahmen") << Art::Ein << "Rente"
                                   << "100"
                                   << "x..x..x..x.." << QString() << 0.0 << 33.33 << 4 << "2.100,00" << false;
        QTest::newRow("Fixe Kosten") << Art::Fix << "Strom"
                                     << "10"
                                     << "x..........."
                                     << "250,00" << 250.0 << 0.83 << 3 << "760,00" << false;
        // Eleven months of 1.234,50 make 13.579,50; a twelfth is 1.131,625, rounded up to
        // 1.131,63. January is not ticked, so its total stays at 60,13 and the dialog must report
        // a category without an amount in the month.
        QTest::newRow("Sonstige Kosten") << Art::Sonst << "Kino"
                                         << "1.234,5"
                                         << ".xxxxxxxxxxx"
                                         << "0" << 0.0 << 1131.63 << 2 << "60,13" << true;
    }
    void neuesKontoJeArt()
    {
        QFETCH(Art, art);
        QFETCH(QString, name);
        QFETCH(QString, betrag);
        QFETCH(QString, monate);
        QFETCH(QString, budget);
        QFETCH(double, budgetGespeichert);
        QFETCH(double, durchschnitt);
        QFETCH(int, lfdnr);
        QFETCH(QString, monatsSumme);
        QFETCH(bool, nullImMonat);
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        const int vorher = zeilen(f, art);
        // Set only after the last check in the handler. A failed check there leaves just the
        // handler, and a dialog that never appears would run no check at all; the QVERIFY after
        // neu() catches both.
        bool gesehen = false;
        // The handler has to be registered before neu() is called, because neu() comes back only
        // when the dialog has closed.
        imNaechstenDialog([&](QWidget* w) {
            auto* d = qobject_cast<frmNeu*>(w);
            QVERIFY(d);
            QCOMPARE(d->art(), art);
            buchen(d, name, betrag, monate, budget, true);
            // The row is in the table while the dialog is still open; closing it does not do the
            // inserting.
            QCOMPARE(zeilen(f, art), vorher + 1);
            const QString gezeigt = KontoNamen::betragFormat(betrag);
            for (int m = 1; m <= 12; ++m) {
                // After booking, the plan fields appear for reading only: they are visible but
                // disabled.
                QVERIFY(d->txtEuro[m]->isVisible() && !d->txtEuro[m]->isEnabled());
                QCOMPARE(d->txtFields[m]->text(), name);
                QCOMPARE(d->txtEuro[m]->text(),
                         monate.at(m - 1) == QLatin1Char('x') ? gezeigt : QStringLiteral("0,00"));
            }
            // Booking leaves a bare "0" in the amount box, whereas "Neues Konto hinzufügen" sets
            // "0,00" further down.
            QCOMPARE(d->txtNeuEuro->text(), QStringLiteral("0"));
            // The plan's average to the cent; the main window recomputes it unrounded later.
            QCOMPARE(gespeichert(f, art, name, QStringLiteral("Durchschnitt")), durchschnitt);
            QCOMPARE(d->txtDurchschnitt->text(), Geld::ausDouble(durchschnitt).text());
            QVERIFY(d->cmdBuchen->isEnabled() && d->cmdNeuesKonto->isEnabled());
            // The new name moves at once from the suggestions to the end of the names in use, so
            // the dialog needs no reopening.
            QCOMPARE(eintraege(d->cboKtoNamen).last(), name);
            QVERIFY(!d->vorschlagsListe().contains(name));
            // The change stays marked as open as long as the dialog stands; the check after neu()
            // expects the mark to be gone.
            QVERIFY(f->offenesBuch().aenderungOffen());
            QCOMPARE(d->ohneBetragImMonat(), nullImMonat);

            // Pressing "Buchen" again at once: the name is now in use.
            d->cmdBuchen->click();
            QCOMPARE(letzteMeldung(), KontoNamen::MeldungNameBenutzt);
            QVERIFY(!d->cmdBuchen->isEnabled());
            QCOMPARE(zeilen(f, art), vorher + 1);

            // "Neues Konto hinzufügen" clears for the next one but keeps ticks and budget.
            d->cmdNeuesKonto->click();
            QCOMPARE(d->cboNeuKonto->currentText(), QString());
            QCOMPARE(d->txtNeuEuro->text(), QStringLiteral("0,00"));
            QVERIFY(!d->txtEuro[1]->isVisible() && !d->chkSteuer->isChecked() && d->cmdBuchen->isEnabled());
            QCOMPARE(d->Check1[2]->isChecked(), monate.at(1) == QLatin1Char('x'));
            gesehen = true;
            // Closes the dialog so that neu() can return and the main window can take over the new
            // row.
            d->Command2->click();
        });
        Haupt::rahmen(f, art)->neu();
        QVERIFY(gesehen);
        QVERIFY(!f->offenesBuch().aenderungOffen());
        // The mark must be cleared again even in the row where the dialog reported a category
        // without an amount in January.
        QVERIFY(!f->kontowahl().neuOhneBetrag);

        RecordSet* rs = f->offenesBuch().kategorien(art);
        QCOMPARE(rs->recordCount(), vorher + 1);
        // Positions count from 0, so the old number of rows is the position of the new last one.
        QVERIFY(rs->setAbsolutePosition(vorher));
        QCOMPARE(rs->text(QStringLiteral("Kname")), name);
        QCOMPARE(rs->ganzzahl(QStringLiteral("lfdnr")), qint64(lfdnr));
        QVERIFY(rs->flag(QStringLiteral("Steuer")));
        QCOMPARE(rs->zahl(QStringLiteral("Budget")), budgetGespeichert);
        Geld g;
        QVERIFY(KontoNamen::betragLesen(betrag, &g));
        // The book stores the amount as read from the typed text in each ticked month and zero in
        // the others, with euroFeld() counting from 1.
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(rs->zahl(Jahresbuch::euroFeld(m)), monate.at(m - 1) == QLatin1Char('x') ? g.alsDouble() : 0.0);
        // The main window recomputed after the dialog closed.
        QCOMPARE(Haupt::txtSum(f, art)->text(), monatsSumme);
    }

    // Each row breaks a single rule and is otherwise bookable, so the message names that rule and
    // no other.
    void eingabenWerdenAbgewiesen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("betrag");
        QTest::addColumn<QString>("monate");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Name benutzt") << "Gehalt"
                                      << "5"
                                      << "x..........." << KontoNamen::MeldungNameBenutzt;
        QTest::newRow("Name leer") << ""
                                   << "5"
                                   << "x..........." << KontoNamen::MeldungNameLeer;
        QTest::newRow("nur Leerzeichen") << "   "
                                         << "5"
                                         << "x..........." << KontoNamen::MeldungNameLeer;
        QTest::newRow("Schrägstrich") << "Miete/Garage"
                                      << "5"
                                      << "x..........." << KontoNamen::MeldungNameZeichen;
        QTest::newRow("Punkt") << "Kto.1"
                               << "5"
                               << "x..........." << KontoNamen::MeldungNameZeichen;
        // An amount above zero needs at least one month; the same pattern with amount 0 is booked
        // in ohneMonatUndBetragNullWirdGebucht().
        QTest::newRow("Betrag ohne Monat") << "Rente"
                                           << "5"
                                           << "............" << KontoNamen::MeldungBetragOhneMonat;
        QTest::newRow("Betrag keine Zahl") << "Rente"
                                           << ","
                                           << "x..........." << KontoNamen::MeldungBetragKeineZahl;
        QTest::newRow("Betrag leer") << "Rente"
                                     << ""
                                     << "x..........." << KontoNamen::MeldungBetragKeineZahl;
        QTest::newRow("Punkt als Komma") << "Rente"
                                         << "12.5"
                                         << "x..........." << KontoNamen::MeldungBetragKeineZahl;
        QTest::newRow("Exponent") << "Rente"
                                  << "1e5"
                                  << "x..........." << KontoNamen::MeldungBetragKeineZahl;
        QTest::newRow("zwei Kommas") << "Rente"
                                     << "1,2,3"
                                     << "x..........." << KontoNamen::MeldungBetragKeineZahl;
        QTest::newRow("über 100 Milliarden") << "Rente"
                                             << "99.999.999.999.999,00"
                                             << "x..........." << KontoNamen::MeldungBetragKeineZahl;
        // 101 characters, all of them permitted, so that only the length can be the reason.
        QTest::newRow("Name zu lang") << QString(101, QLatin1Char('K')) << "5"
                                      << "x..........." << KontoNamen::MeldungNameLang;
    }
    void eingabenWerdenAbgewiesen()
    {
        QFETCH(QString, name);
        QFETCH(QString, betrag);
        QFETCH(QString, monate);
        QFETCH(QString, meldung);
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        // The dialog is built and shown here directly, without neu(), so the test can press its
        // buttons in sequence with no handler.
        frmNeu d(f->offenesBuch(), Art::Ein, f->monat(), f);
        d.show();
        buchen(&d, name, betrag, monate);
        QCOMPARE(letzteMeldung(), meldung);
        // A refused entry is reported under the program's name; a failed write gets the title
        // "Fehler" instead, as speicherFehlerWirdGemeldet() checks.
        QCOMPARE(Dialoge::skript().protokoll.last().titel, QStringLiteral("Kassolo"));
        // The test book starts with three income categories, and a refused entry must leave the
        // table, the list and the open-change mark as they were.
        QCOMPARE(zeilen(f, Art::Ein), 3);
        QVERIFY(!f->offenesBuch().aenderungOffen() && !d.txtEuro[1]->isVisible() && !d.cmdNeuesKonto->isEnabled());
        QCOMPARE(eintraege(d.cboKtoNamen).size(), 3);
        // Only a name in use disables "Buchen".
        QCOMPARE(d.cmdBuchen->isEnabled(), meldung != KontoNamen::MeldungNameBenutzt);
    }

    void ohneMonatUndBetragNullWirdGebucht()
    {
        // A differently written existing name is a new category; amount 0 without a month
        // books an empty plan, which the 0,00 filter then hides.
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        frmNeu d(f->offenesBuch(), Art::Ein, f->monat(), f);
        d.show();
        buchen(&d, QStringLiteral("gehalt"), QStringLiteral("0"), QStringLiteral("............"));
        QCOMPARE(zeilen(f, Art::Ein), 4);
        QCOMPARE(d.txtDurchschnitt->text(), QStringLiteral("0,00"));
        QCOMPARE(d.txtEuro[12]->text(), QStringLiteral("0,00"));
        QVERIFY(d.ohneBetragImMonat() && f->offenesBuch().aenderungOffen());
        // Index 3 is the fourth row, the one just added behind the three existing ones.
        QCOMPARE(f->offenesBuch().einnahmen()->value(3, QStringLiteral("Kname")).toString(), QStringLiteral("gehalt"));

        // Choosing a suggestion clears the plan display but keeps the ticks.
        d.Check1[5]->setChecked(true);
        const int rente = d.cboNeuKonto->findText(QStringLiteral("Rente"));
        d.cboNeuKonto->setCurrentIndex(rente);
        // Qt emits activated() only when a user chooses an entry, not for setCurrentIndex(), so
        // the test sends the signal itself.
        emit d.cboNeuKonto->activated(rente);
        QCOMPARE(d.cboNeuKonto->currentText(), QStringLiteral("Rente"));
        QCOMPARE(d.txtNeuEuro->text(), QStringLiteral("0,00"));
        QVERIFY(!d.txtEuro[12]->isVisible() && !d.cmdNeuesKonto->isEnabled() && d.Check1[5]->isChecked());
    }

    void speicherFehlerWirdGemeldet()
    {
        KassoloUmgebung u;
        frmMain* f = oeffnen(u, 1);
        // The trigger aborts each insert into the fixed costs, which stands in for a full disk,
        // while reading the book goes on working.
        QVERIFY(f->buch()->ausfuehren(QStringLiteral(
            "CREATE TRIGGER gesperrt BEFORE INSERT ON FixeKosten BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END")));
        // Sound is switched on first; otherwise the empty wavDatei below would prove nothing about
        // the failed booking.
        f->offenesBuch().darstellung().musik = true;
        frmNeu d(f->offenesBuch(), Art::Fix, f->monat(), f);
        d.show();
        buchen(&d, QStringLiteral("Strom"), QStringLiteral("50"), QStringLiteral("xxxxxxxxxxxx"));
        // One failure gives exactly one message, and it must name the category that was not saved.
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QCOMPARE(Dialoge::skript().protokoll.last().titel, QStringLiteral("Fehler"));
        QVERIFY(letzteMeldung().contains(QStringLiteral("Strom")));
        QVERIFY(!f->offenesBuch().aenderungOffen() && !d.ohneBetragImMonat());
        QVERIFY(f->offenesBuch().darstellung().wavDatei.isEmpty()); // no booking sound
        QVERIFY(!d.txtEuro[1]->isVisible() && !d.cmdNeuesKonto->isEnabled());
        QCOMPARE(eintraege(d.cboKtoNamen), (QStringList{"Miete", "Erstattung"}));
        QCOMPARE(f->offenesBuch().fixekosten()->recordCount(), 2);
        // The record set must not stay in edit mode, or the rejected row would still be pending in
        // it.
        QVERIFY(!f->offenesBuch().fixekosten()->editMode());
    }
};

TESTKLASSE(NeuKontoTest)
#include "test_neukonto.moc"
