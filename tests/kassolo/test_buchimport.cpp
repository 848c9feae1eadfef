/*
 * Exercises the import of old .mdb books and the merging of a second .zkh book, first through
 * altesBuchLesen and inNeuesBuchSchreiben, then through the buttons of frmImport. Old books are
 * built row by row with Altbuch, read into an AltesBuch, written into a copy of the template
 * ksl80.zkx and compared by SQL. The window tests queue file choices and answers in
 * Dialoge::skript() before the click and read the messages back from its protokoll. Checksums
 * taken before and after show which files stayed as they were. One test runs the import in a
 * helper process that is killed after a given step.
 */
#include "absturz.h"
#include "altbuchfixture.h"
#include "oberflaeche/bildknopf.h"
#include "buch/buchdateien.h"
#include "buchfixture.h"
#include "import/buchimport.h"
#include "import/frmimport.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/jetdateien.h"
#include "testrahmen.h"
#include "hauptfensterbuch.h"
#include "umgebung.h"

#include <QScopeGuard>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

using namespace kassolo;

using Altbuchfixture::Altbuch;
using Altbuchfixture::Zeile;

namespace {
// Rows of a table of a book in the order of lfdnr: "lfdnr:Kname".
QStringList reihen(Datenbank& db, const QString& tabelle,
                   const QString& felder = QStringLiteral("lfdnr || ':' || Kname"))
{
    QSqlQuery q(db.verbindung());
    // rowid breaks ties between rows of equal lfdnr, so the list has a fixed order. A statement
    // that fails yields no rows and so an empty list, which the caller's comparison then reports.
    q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY lfdnr, rowid").arg(felder, tabelle));
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// Gives the first column of the first row. A failed statement, no row at all and a stored NULL
// give a null QVariant alike, so a check with isNull() needs another check that the row exists.
QVariant wert(Datenbank& db, const QString& sql)
{
    QSqlQuery q(db.verbindung());
    q.exec(sql);
    return q.next() ? q.value(0) : QVariant();
}

// A complete old book with two categories per kind and month totals.
QString kleinesAltbuch(const QString& pfad, const QVariant& ident = QStringLiteral("Kassolo5"))
{
    Altbuch b(pfad, ident);
    for (int a = 0; a < 3; ++a) {
        b.jedenMonat(a, QStringLiteral("Alpha"));
        // The third argument scales the amounts: "Beta" has m * 10 in month m, which is why
        // importUeberOffenesBuch() expects 120.0 for December.
        b.jedenMonat(a, QStringLiteral("Beta"), 10);
    }
    // Of the five totals the first goes to EinnahmenGes, the fourth to AusgabenGes and the fifth
    // to Saldo, as summenNachMonat() checks. The fourth is the sum of the second and third here:
    // for March 30 + 1 = 31.
    for (int m = 1; m <= 12; ++m)
        b.summe(m, {m * 11.0, m * 10.0, 1.0, m * 10.0 + 1, 0.0});
    return pfad;
}

// Imports the old book through the import window over the open book of its year, killed
// after the step given.
int altbuchimport(const QStringList& args)
{
    // args holds the step to be killed at, then the two strings returned by the preparation in
    // importNachAbbruch(): the base folder and the path of the old book. The environment is set up
    // on that same folder, so the test finds the files there after the kill.
    KassoloUmgebung u(false, args.value(1));
    frmMain* haupt = hauptfensterLaden(u, 1);
    // The open book as the import finds it, for the test to compare.
    QFile merken(args.value(1) + QStringLiteral("/vorher"));
    // The checksum must have left Qt's buffer before the kill, or the test would read an empty
    // file; hence the explicit flush(). Exit code 4 tells this failure from an import that was not
    // accepted, which gives 3.
    if (!merken.open(QIODevice::WriteOnly) ||
        merken.write(pruefsumme(u.datenPfad() + QStringLiteral("2025 Kassolo.zkh"))) <= 0 || !merken.flush())
        return 4;
    merken.close();
    frmImport fenster(*haupt);
    Dialoge::skript().dateien << args.value(2);
    // Set only after the main window is loaded and the file choice is queued, so that the steps
    // counted are those of the import and not those of the preparation.
    Absturz::nachSchrittToeten(args.value(0).toInt());
    fenster.Command3_Click();
    return fenster.result() == QDialog::Accepted ? 0 : 3;
}
// The constructor of this static object registers the helper before main() runs. The name must be
// the one importNachAbbruch() hands to jederSchritt().
Testrahmen::HelferAnmeldung altbuchimportAnmeldung("altbuchimport", altbuchimport);
} // namespace

class TestBuchimport : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after each test function and each data row, so
    // global state and windows of one case do not reach the next.
    void init() { Global::zuruecksetzen(); }
    void cleanup() { fensterAufraeumen(); }

    // Later months find January's categories by name: a month lacking one, a category
    // January lacks, other order and other case of the rows, equal names by occurrence.
    void paarungNachNamen()
    {
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString alt = ordner + QStringLiteral("2009 Kassolo.mdb");
        {
            // The inner block ends the life of b before altesBuchLesen() opens the same file.
            Altbuch b(alt, QStringLiteral("6"));
            // The values of a row are name, amount, done mark, remark and Steuer. The expected
            // rows show it: "Lotto" with false and true comes out with Steuer 1, and "gehalt",
            // marked true in February, with febErledigt 1.
            b.zeile(0, 1, {QStringLiteral("Zinsen"), 1.5, true, QStringLiteral("   "), true});
            // The empty remark arrives as NULL, shown as "-" in the comparison, while the three
            // blanks of "Zinsen" are kept as a remark.
            b.zeile(0, 1, {QStringLiteral("gehalt"), 2000.0, false, QStringLiteral(""), false});
            b.zeile(0, 1, {QStringLiteral("Miete"), 10.0, false, {}, false});
            // The second "Miete" pairs with the second "Miete" of February: 20 goes with 21, and
            // 10 with 11. Pairing by name alone could not tell the two apart.
            b.zeile(0, 1, {QStringLiteral("Miete"), 20.0, false, QStringLiteral("zweite"), false});
            // February: no "Zinsen", rows in another order.
            b.zeile(0, 2, {QStringLiteral("Miete"), 11.0, false, {}, false});
            // Steuer is true here but false in January. January's row decides, so "gehalt" ends
            // with Steuer 0.
            b.zeile(0, 2, {QStringLiteral("gehalt"), 2100.0, true, QStringLiteral("Feb"), true});
            b.zeile(0, 2, {QStringLiteral("Miete"), 21.0, false, {}, false});
            // March: one more category, which January lacks.
            b.zeile(0, 3, {QStringLiteral("Lotto"), 5.0, false, QStringLiteral("Glück"), true});
            // "Zinsen" skips February, so its months become 1.5, 0.0 and 1.75: a month without the
            // category counts as 0, not as NULL.
            b.zeile(0, 3, {QStringLiteral("Zinsen"), 1.75, false, {}, false});
            // The row exists but its amount is NULL, and that NULL is kept for the first "Miete".
            // The second "Miete" has no row in March and gets 0.0 instead.
            b.zeile(0, 3, {QStringLiteral("Miete"), QVariant(), false, {}, false});
            for (int m = 1; m <= 12; ++m)
                b.summe(m, {m, 0, 0, 0, m});
        }
        Buchimport::AltesBuch buch;
        QString meldung;
        QCOMPARE(Buchimport::altesBuchLesen(alt, &buch, &meldung), Buchimport::Ergebnis::Ok);
        // Index 0 is the kind that zeile(0, ...) filled and that ends up in Einnahmen. The five
        // entries are January's four and "Lotto" from March.
        const auto& ein = buch.kategorien[0];
        QCOMPARE(ein.size(), 5);
        QStringList namen;
        for (const auto& k : ein)
            namen << k.name;
        // January's names are sorted without regard to case: by character code "gehalt" would come
        // after "Zinsen". A category that first appears in a later month is appended, so "Lotto"
        // stands last in spite of its letter.
        QCOMPARE(namen, QStringList({QStringLiteral("gehalt"), QStringLiteral("Miete"), QStringLiteral("Miete"),
                                     QStringLiteral("Zinsen"), QStringLiteral("Lotto")}));

        const QString neuPfad = ordner + QStringLiteral("neu.zkh");
        QVERIFY(QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), neuPfad));
        // QFile::copy takes the permissions of the source along. The copy must be writable even
        // where the template is read-only, and this has to happen before the book is opened.
        QFile::setPermissions(neuPfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto neu = Jahresbuch::oeffnen(neuPfad, &meldung);
        // QVERIFY2 leaves the test function on failure, so *neu below is not reached with an empty
        // pointer.
        QVERIFY2(neu, qPrintable(meldung));
        QVERIFY2(Buchimport::inNeuesBuchSchreiben(*neu, buch, &meldung), qPrintable(meldung));
        // In SQLite a NULL anywhere in a chain of || makes the whole text NULL, so the columns
        // that can be NULL here go through ifnull with a visible mark. lfdnr and the amounts are
        // floating-point columns and therefore read "1.0" and "2000.0".
        QCOMPARE(
            reihen(*neu, QStringLiteral("Einnahmen"),
                   QStringLiteral("lfdnr || ':' || Kname || ':' || Steuer || ':' || janEuro || ':' || "
                                  "febEuro || ':' || ifnull(maeEuro, 'NULL') || ':' || ifnull(janB, '-') || ':' || "
                                  "ifnull(febB, '-') || ':' || febErledigt")),
            QStringList({QStringLiteral("1.0:gehalt:0:2000.0:2100.0:0.0:-:Feb:1"),
                         QStringLiteral("2.0:Miete:0:10.0:11.0:NULL:-:-:0"),
                         QStringLiteral("3.0:Miete:0:20.0:21.0:0.0:zweite:-:0"),
                         // A remark of blanks is kept; February lacks the category.
                         QStringLiteral("4.0:Zinsen:1:1.5:0.0:1.75:   :-:0"),
                         QStringLiteral("5.0:Lotto:1:0.0:0.0:5.0:-:-:0")}));
        // Yearly sum and average follow from the months; the old number goes nowhere.
        QCOMPARE(wert(*neu, QStringLiteral("SELECT SummeJahr FROM Einnahmen WHERE lfdnr = 4")).toDouble(), 3.25);
        // The average divides by twelve months, not by the months that have an amount: (2000 +
        // 2100) / 12 for "gehalt". The sum for "Zinsen" above is 1.5 + 0 + 1.75 = 3.25.
        QCOMPARE(wert(*neu, QStringLiteral("SELECT Durchschnitt FROM Einnahmen WHERE lfdnr = 1")).toDouble(),
                 4100.0 / 12.0);
        QCOMPARE(wert(*neu, QStringLiteral("SELECT maeB FROM Einnahmen WHERE lfdnr = 5")).toString(),
                 QStringLiteral("Glück"));
        // The old book had rows of kind 0 only, so nothing may turn up in the table of another
        // kind.
        QCOMPARE(wert(*neu, QStringLiteral("SELECT count(*) FROM FixeKosten")).toInt(), 0);
    }

    void versionsmarke_data()
    {
        QTest::addColumn<QVariant>("ident");
        QTest::addColumn<int>("ergebnis");
        // The expected result travels as int, so the column needs no metatype for the enum.
        const int ok = int(Buchimport::Ergebnis::Ok);
        const int falsch = int(Buchimport::Ergebnis::FalscheVersion);
        QTest::newRow("Kassolo5") << QVariant(QStringLiteral("Kassolo5")) << ok;
        QTest::newRow("6") << QVariant(QStringLiteral("6")) << ok;
        // A missing mark and an empty one are different cases: NULL is accepted, the empty text in
        // the last row is refused. The comparison also respects case, and a bare "5" does not
        // count although "6" does.
        QTest::newRow("NULL") << QVariant() << ok;
        QTest::newRow("klein") << QVariant(QStringLiteral("kassolo5")) << falsch;
        QTest::newRow("Kassolo4") << QVariant(QStringLiteral("Kassolo4")) << falsch;
        QTest::newRow("5") << QVariant(QStringLiteral("5")) << falsch;
        QTest::newRow("leer") << QVariant(QStringLiteral("")) << falsch;
    }
    void versionsmarke()
    {
        QFETCH(QVariant, ident);
        QFETCH(int, ergebnis);
        const QString pfad = kleinesAltbuch(Testrahmen::neuerOrdner() + QStringLiteral("/alt.mdb"), ident);
        Buchimport::AltesBuch buch;
        QString meldung;
        QCOMPARE(int(Buchimport::altesBuchLesen(pfad, &buch, &meldung)), ergebnis);
        // The message is checked only for a refused book, and only its beginning, up to the first
        // "\r".
        if (ergebnis != int(Buchimport::Ergebnis::Ok))
            QVERIFY(meldung.startsWith(QStringLiteral("Dies ist kein Kassolo der Version 5 oder höher ! \r")));
    }

    void keinAltesBuch()
    {
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        Buchimport::AltesBuch buch;
        QString meldung;
        // No Optionen at all.
        {
            // With the table itself missing the answer is KeinBuch; FalscheVersion needs an
            // Optionen table whose mark does not fit.
            Altbuch b(ordner + QStringLiteral("ohne.mdb"), {}, false);
        }
        QCOMPARE(Buchimport::altesBuchLesen(ordner + QStringLiteral("ohne.mdb"), &buch, &meldung),
                 Buchimport::Ergebnis::KeinBuch);
        // The message names the file without its folder.
        QCOMPARE(meldung, QStringLiteral("Die Datei ohne.mdb ist kein Kassolo-Buch."));
        // A monthly table missing.
        {
            Altbuch b(ordner + QStringLiteral("luecke.mdb"), QStringLiteral("6"));
            // The mark "6" is a valid one, so the refusal can come only from the single table
            // dropped here.
            b.ausfuehren(QStringLiteral("DROP TABLE KontoSonstNov"));
        }
        QCOMPARE(Buchimport::altesBuchLesen(ordner + QStringLiteral("luecke.mdb"), &buch, &meldung),
                 Buchimport::Ergebnis::KeinBuch);
        // A text file.
        QFile f(ordner + QStringLiteral("text.mdb"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kein Buch\n");
        // Closing writes the buffered text to disk before the reader opens the file.
        f.close();
        QCOMPARE(Buchimport::altesBuchLesen(f.fileName(), &buch, &meldung), Buchimport::Ergebnis::KeinBuch);
        QCOMPARE(meldung, QStringLiteral("Die Datei text.mdb ist kein Kassolo-Buch."));
    }

    // Month totals go to the month of the same number, NULL included, whatever the row order.
    void summenNachMonat()
    {
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString alt = ordner + QStringLiteral("alt.mdb");
        {
            Altbuch b(alt, QStringLiteral("Kassolo5"));
            // The months go in from December down to January. If the totals were taken by
            // position, month 1 would get 1200 instead of 100.
            for (int m = 12; m >= 1; --m)
                b.summe(m, {m * 100.0, m * 10.0, m * 1.0, m * 11.0, m == 3 ? QVariant() : QVariant(m * 89.0)});
        }
        Buchimport::AltesBuch buch;
        QString meldung;
        QCOMPARE(Buchimport::altesBuchLesen(alt, &buch, &meldung), Buchimport::Ergebnis::Ok);
        const QString neuPfad = ordner + QStringLiteral("neu.zkh");
        QVERIFY(QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), neuPfad));
        QFile::setPermissions(neuPfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto neu = Jahresbuch::oeffnen(neuPfad, &meldung);
        QVERIFY(neu);
        QVERIFY2(Buchimport::inNeuesBuchSchreiben(*neu, buch, &meldung), qPrintable(meldung));
        for (int m = 1; m <= 12; ++m) {
            // The first of the five totals lands in EinnahmenGes and the fourth in AusgabenGes;
            // the differing factors 100 and 11 would show a swap of columns.
            QCOMPARE(wert(*neu, QStringLiteral("SELECT EinnahmenGes FROM Summen WHERE Monat = %1").arg(m)).toDouble(),
                     m * 100.0);
            QCOMPARE(wert(*neu, QStringLiteral("SELECT AusgabenGes FROM Summen WHERE Monat = %1").arg(m)).toDouble(),
                     m * 11.0);
        }
        // isNull() would also be true if the row for March were missing, but the loop above has
        // already read 300 from it. For April the balance is 4 * 89 = 356.
        QVERIFY(wert(*neu, QStringLiteral("SELECT Saldo FROM Summen WHERE Monat = 3")).isNull());
        QCOMPARE(wert(*neu, QStringLiteral("SELECT Saldo FROM Summen WHERE Monat = 4")).toDouble(), 356.0);
    }

    void umbenennungsName()
    {
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // A fixed time makes the name predictable; its one-digit parts show that month, day, hour
        // and second are padded to two digits.
        const QDateTime zeit(QDate(2026, 3, 5), QTime(14, 7, 9));
        QCOMPARE(Buchimport::umbenennungsName(ordner, QStringLiteral("2025 Kassolo"), zeit),
                 QStringLiteral("2025 Kassolo_ 2026-03-05 14-07-09_OLD.zkh"));
        // Creates an empty file under the first name; the temporary QFile closes it at the end of
        // the statement. With that name taken, the same call must put " (2)" before "_OLD".
        QFile(ordner + QStringLiteral("2025 Kassolo_ 2026-03-05 14-07-09_OLD.zkh")).open(QIODevice::WriteOnly);
        QCOMPARE(Buchimport::umbenennungsName(ordner, QStringLiteral("2025 Kassolo"), zeit),
                 QStringLiteral("2025 Kassolo_ 2026-03-05 14-07-09 (2)_OLD.zkh"));
    }

    // The old book bears the name of the open one: the open book is kept under another
    // name, the new book takes its place and the main window shows it.
    void importUeberOffenesBuch()
    {
        KassoloUmgebung u;
        QDir().mkpath(u.datenPfad());
        const QString offen = Buchfixture::anlegen(u.datenPfad());
        frmMain* haupt = hauptfensterLaden(u, 1);
        const QByteArray vorher = pruefsumme(offen);
        // Year and target come from the file name: "2025 Kassolo.mdb" becomes "2025 Kassolo.zkh",
        // the very name of the open book.
        const QString alt = kleinesAltbuch(Testrahmen::neuerOrdner() + QStringLiteral("/2025 Kassolo.mdb"));
        const QByteArray altVorher = pruefsumme(alt);

        frmImport fenster(*haupt);
        // The file choice has to be queued before the click, since Command3_Click() runs through
        // the file dialog and the messages before it returns.
        Dialoge::skript().dateien << alt;
        fenster.Command3_Click();

        const auto& p = Dialoge::skript().protokoll;
        // The three entries are the file dialog, the notice that the existing book was renamed,
        // and the report of success, in this order.
        QCOMPARE(p.size(), 3);
        QCOMPARE(p.at(0).titel, QStringLiteral("Alte Version importieren"));
        QCOMPARE(p.at(1).titel, QStringLiteral("Kassolo importieren"));
        // The new name goes on with the current time, so only the text before it can be compared.
        QVERIFY(p.at(1).text.startsWith(QStringLiteral("Die Datei 2025 Kassolo.zkh  war bereits vorhanden!\r\n"
                                                       "Die vorhandene Datei wurde daher nach 2025 Kassolo_ ")));
        QCOMPARE(p.at(2).titel, QStringLiteral(" Kassolo import alte Version"));
        QCOMPARE(p.at(2).text, QStringLiteral("Die Datei  '2025 Kassolo.mdb' wurde importiert\r"));
        QCOMPARE(fenster.result(), int(QDialog::Accepted));

        const QStringList alte = QDir(u.datenPfad()).entryList({QStringLiteral("*_OLD.zkh")});
        QCOMPARE(alte.size(), 1);
        // The kept book is the former open one byte for byte, merely under another name.
        QCOMPARE(pruefsumme(u.datenPfad() + alte.first()), vorher);
        QCOMPARE(pruefsumme(alt), altVorher);
        QCOMPARE(haupt->offenesBuch().datei(), QStringLiteral("2025 Kassolo.zkh"));
        QCOMPARE(haupt->offenesBuch().jahr(), 2025);
        QCOMPARE(haupt->windowTitle(), QStringLiteral("2025 Kassolo.zkh"));
        QCOMPARE(Haupt::txtJahr2(haupt)->text(), QStringLiteral("2025"));
        // Two records mean that the main window shows the imported book: the fixture's book had
        // three income categories.
        QCOMPARE(haupt->offenesBuch().einnahmen()->recordCount(), 2);
        QCOMPARE(haupt->offenesBuch().sonstkosten()->recordCount(), 2);
        QCOMPARE(haupt->offenesBuch().einnahmen()->text(QStringLiteral("Kname")), QStringLiteral("Alpha"));
        // Row 1 is "Beta", whose December amount is 12 * 10.
        QCOMPARE(haupt->offenesBuch().fixekosten()->value(1, QStringLiteral("dezEuro")).toDouble(), 120.0);
    }

    // Killed right after any durable step, the import leaves under the book's name the old
    // book alone, or the complete new one with the old book whole under its second name;
    // never no book, an empty one, or the untouched book listed twice.
    void importNachAbbruch()
    {
        // Declared outside the lambdas because the preparation sets them anew for each step and
        // the check after the kill reads them.
        QString daten, basis;
        QSet<QString> gesehen;
        const QString name = QStringLiteral("2025 Kassolo.zkh");
        const int schritte = Absturz::jederSchritt(
            "altbuchimport",
            [&] {
                // Each step gets a new folder, so what an earlier kill left behind cannot
                // influence the next one.
                basis = Testrahmen::neuerOrdner();
                KassoloUmgebung u(false, basis);
                // QVERIFY contains a plain return and does not compile in a lambda that returns a
                // value; that is why GELINGT stands here.
                GELINGT(QDir().mkpath(u.datenPfad()));
                daten = u.datenPfad();
                Buchfixture::anlegen(daten);
                return QStringList{basis, kleinesAltbuch(basis + QStringLiteral("/2025 Kassolo.mdb"))};
            },
            [&](int schritt) {
                Global::programmAnmelden();
                Buchdateien::verwaisteEntfernen(daten); // as the next start does
                QFile gemerkt(basis + QStringLiteral("/vorher"));
                QVERIFY(gemerkt.open(QIODevice::ReadOnly));
                const QByteArray vorher = gemerkt.readAll();
                const QString was = QStringLiteral("Schritt %1").arg(schritt);
                // Hidden entries have to be listed expressly, or a leftover file beginning with a
                // dot would go unnoticed. The pattern also catches SQLite's "-journal" files.
                QVERIFY2(QDir(daten)
                             .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                             .filter(QRegularExpression(QStringLiteral("^\\.|-journal$")))
                             .isEmpty(),
                         qPrintable(was));
                const QStringList buecher = QDir(daten).entryList({QStringLiteral("*.zkh")}, QDir::Files);
                QVERIFY2(buecher.contains(name), qPrintable(was));
                // A second book is allowed only as the renamed old one, with the checksum the
                // helper wrote down before the import.
                for (const QString& n : buecher)
                    if (n != name)
                        QVERIFY2(n.endsWith(QStringLiteral("_OLD.zkh")) && pruefsumme(daten + n) == vorher,
                                 qPrintable(was + QStringLiteral(": ") + n));
                QVERIFY2(buecher.size() <= 2, qPrintable(was));
                // The old content still stands under the book's own name, so this state counts as
                // "before the import" and no second copy may exist.
                if (pruefsumme(daten + name) == vorher) {
                    QVERIFY2(buecher.size() == 1,
                             qPrintable(was + QStringLiteral(": ") + buecher.join(QLatin1Char(','))));
                    gesehen << QStringLiteral("alt");
                    return;
                }
                QVERIFY2(Absturz::pruefen(daten + name).isEmpty(), qPrintable(was));
                QString meldung;
                auto db = Jahresbuch::oeffnen(daten + name, &meldung);
                QVERIFY2(db, qPrintable(meldung));
                QCOMPARE(reihen(*db, QStringLiteral("Einnahmen"), QStringLiteral("Kname")),
                         (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
                // Once the new book is in place, the old one must be there too; one file alone
                // would mean that it was lost.
                QCOMPARE(buecher.size(), 2);
                gesehen << QStringLiteral("neu");
            });
        // Guards against a run in which the helper hardly reaches any counted step and the checks
        // above would prove nothing.
        QVERIFY(schritte > 3);
        // Both outcomes must have occurred. If only one had, the kills would not have covered the
        // moment when the new book takes the place of the old one.
        QCOMPARE(gesehen, (QSet<QString>{"alt", "neu"}));
    }

    // A wrong file, an older version or a failing copy change nothing: the open book stays
    // byte for byte as it was, under its name, in the main window.
    void fehlschlaegeAendernNichts_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::newRow("falsche Datei") << QStringLiteral("falsch");
        QTest::newRow("beschädigte Datei") << QStringLiteral("beschaedigt");
        QTest::newRow("alte Version") << QStringLiteral("version");
        QTest::newRow("Vorlage fehlt") << QStringLiteral("kopie");
    }
    void fehlschlaegeAendernNichts()
    {
        QFETCH(QString, fall);
        KassoloUmgebung u;
        QDir().mkpath(u.datenPfad());
        const QString offen = Buchfixture::anlegen(u.datenPfad());
        frmMain* haupt = hauptfensterLaden(u, 1);
        const QByteArray vorher = pruefsumme(offen);
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // The old book is built in each case, but "falsch" chooses another file afterwards and
        // "beschaedigt" has this path overwritten. Only "version" gets a mark that is refused.
        QString alt = kleinesAltbuch(ordner + QStringLiteral("2025 Kassolo.mdb"),
                                     fall == QLatin1String("version") ? QVariant(QStringLiteral("Kassolo4"))
                                                                      : QVariant(QStringLiteral("6")));
        if (fall == QLatin1String("falsch")) {
            alt = ordner + QStringLiteral("notiz.mdb");
            QFile f(alt);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("nur Text\n");
        }
        // The chosen old book is in order here; the failure comes from the template needed to make
        // the new one.
        if (fall == QLatin1String("kopie"))
            QVERIFY(QFile::remove(u.prog + QStringLiteral("ksl80.zkx")));
        // A Jet file cut off at a page boundary, as a full stick leaves it.
        QString fehler;
        // 733 * 2048 = 1501184 bytes are kept, a whole number of pages. If the sample file cannot
        // be prepared, only this data row is skipped and the others still run.
        if (fall == QLatin1String("beschaedigt") &&
            !Jetdateien::abwandeln(QStringLiteral("nwind.mdb"), alt, 733 * 2048, {}, &fehler))
            QSKIP(qPrintable(fehler));

        frmImport fenster(*haupt);
        Dialoge::skript().dateien << alt;
        fenster.Command3_Click();

        const auto& p = Dialoge::skript().protokoll;
        if (fall == QLatin1String("falsch"))
            QCOMPARE(p.last().text, QStringLiteral("Die Datei notiz.mdb ist kein Kassolo-Buch."));
        else if (fall == QLatin1String("beschaedigt"))
            QVERIFY2(p.last().text.startsWith(QStringLiteral("Die Datei 2025 Kassolo.mdb kann nicht gelesen werden: "
                                                             "sie ist beschädigt oder unvollständig")),
                     qPrintable(p.last().text));
        else if (fall == QLatin1String("version"))
            QCOMPARE(p.last().titel, QStringLiteral(" Importieren Kassolo Versionen ab 5.0"));
        else
            QVERIFY(p.last().text.startsWith(QStringLiteral("Fehler # ")));
        // Not even a renamed "_OLD" copy may be left, so the list must hold this one name and
        // nothing else.
        QCOMPARE(QDir(u.datenPfad()).entryList({QStringLiteral("*.zkh")}, QDir::Files),
                 QStringList({QStringLiteral("2025 Kassolo.zkh")}));
        QCOMPARE(pruefsumme(offen), vorher);
        QCOMPARE(haupt->offenesBuch().datei(), QStringLiteral("2025 Kassolo.zkh"));
        QVERIFY(haupt->buch());
        QCOMPARE(haupt->offenesBuch().einnahmen()->recordCount(), 3);
        // A QDialog starts with the result Rejected, so this shows that no failure path accepted
        // the window.
        QCOMPARE(fenster.result(), int(QDialog::Rejected));
    }

    // 3 categories of the open book and 5 of the chosen one, numbered 1 to 8 by their old
    // numbers; a name both books have comes twice; Summen follows from all categories.
    void zusammenfuehren()
    {
        KassoloUmgebung u;
        QDir().mkpath(u.datenPfad());
        Buchfixture::anlegen(u.datenPfad());
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        const QString fremd = Buchfixture::anlegen(ordner, QStringLiteral("2024 Kassolo.zkh"));
        {
            auto db = Datenbank::oeffnen(fremd, {});
            QVERIFY(db->ausfuehren(QStringLiteral("DELETE FROM Einnahmen")));
            // Number 2 bears the name "Gehalt", which the open book has as well. The January
            // amounts 10 to 50 add up to 150, and Termin is filled to show that it does not come
            // across.
            for (int i = 1; i <= 5; ++i)
                QVERIFY(db->ausfuehren(
                    QStringLiteral("INSERT INTO Einnahmen (lfdnr, Kname, janEuro, janErledigt, janB, Termin) "
                                   "VALUES (?, ?, ?, 1, 'b', 'x')"),
                    {i, i == 2 ? QStringLiteral("Gehalt") : QStringLiteral("S%1").arg(i), i * 10.0}));
        }
        // Taken after the block has closed the connection, so it covers the book with all rows
        // written.
        const QByteArray fremdVorher = pruefsumme(fremd);
        frmMain* haupt = hauptfensterLaden(u, 1);

        frmImport fenster(*haupt);
        Dialoge::skript().dateien << fremd;
        fenster.Command1_Click();

        const auto& p = Dialoge::skript().protokoll;
        QCOMPARE(p.first().titel, QStringLiteral("Daten importieren"));
        QCOMPARE(p.last().text, QStringLiteral("Die Datei  '2024 Kassolo.zkh' wurde importiert\r"));
        QCOMPARE(fenster.result(), int(QDialog::Accepted));
        QCOMPARE(pruefsumme(fremd), fremdVorher);
        auto buch = haupt->buch();
        QVERIFY(buch);
        // The chosen book's S1, Gehalt, S3, S4, S5 and the open book's Gehalt, Bonus, Zinsen each
        // keep their order among themselves and interleave by their old numbers; then they are
        // numbered anew without gaps.
        QCOMPARE(reihen(*buch, QStringLiteral("Einnahmen")),
                 QStringList({QStringLiteral("1.0:Gehalt"), QStringLiteral("2.0:S1"), QStringLiteral("3.0:Bonus"),
                              QStringLiteral("4.0:Gehalt"), QStringLiteral("5.0:Zinsen"), QStringLiteral("6.0:S3"),
                              QStringLiteral("7.0:S4"), QStringLiteral("8.0:S5")}));
        QCOMPARE(haupt->offenesBuch().einnahmen()->recordCount(), 8);
        // Fixed and other costs of the same fixture come twice.
        QCOMPARE(wert(*buch, QStringLiteral("SELECT count(*) FROM FixeKosten")).toInt(), 4);
        // The five rows inserted with Termin 'x' arrive without it, while janB, checked next, is
        // taken over.
        QCOMPARE(wert(*buch, QStringLiteral("SELECT count(*) FROM Einnahmen WHERE Termin IS NOT NULL")).toInt(), 0);
        QCOMPARE(wert(*buch, QStringLiteral("SELECT janB FROM Einnahmen WHERE Kname = 'S4'")).toString(),
                 QStringLiteral("b"));
        // January income: 2000 + 0 + NULL of the open book and 10..50 of the chosen one.
        QCOMPARE(wert(*buch, QStringLiteral("SELECT EinnahmenGes FROM Summen WHERE Monat = 1")).toDouble(), 2150.0);
        // Both books come from the same fixture, so its fixed costs of 750 count twice. For the
        // income it is 2000 + 150 = 2150.
        QCOMPARE(wert(*buch, QStringLiteral("SELECT FixeKostGes FROM Summen WHERE Monat = 1")).toDouble(), 1500.0);
    }

    // Choosing the open book asks first; "Nein" (the default) changes nothing.
    void eigenesBuch()
    {
        KassoloUmgebung u;
        QDir().mkpath(u.datenPfad());
        const QString offen = Buchfixture::anlegen(u.datenPfad());
        frmMain* haupt = hauptfensterLaden(u, 1);
        const QByteArray vorher = pruefsumme(offen);
        {
            // No answer is queued in this block, so the question gets its preselected one.
            frmImport fenster(*haupt);
            Dialoge::skript().dateien << offen;
            fenster.Command1_Click();
            QCOMPARE(
                Dialoge::skript().protokoll.last().text,
                QStringLiteral("Das gewählte Buch ist das geöffnete Buch. Seine Konten ein zweites Mal anhängen?"));
            QCOMPARE(pruefsumme(offen), vorher);
            QCOMPARE(haupt->offenesBuch().einnahmen()->recordCount(), 3);
        }
        frmImport fenster(*haupt);
        Dialoge::skript().dateien << offen;
        // "Ja" answers the question whether to append the accounts again; "OK" is for the message
        // that follows it.
        Dialoge::skript().antworten << Dialoge::Antwort::Ja << Dialoge::Antwort::OK;
        fenster.Command1_Click();
        // The three income categories are doubled to six. The other costs grow as well, so the
        // merge is not limited to Einnahmen.
        QCOMPARE(haupt->offenesBuch().einnahmen()->recordCount(), 6);
        QCOMPARE(haupt->offenesBuch().sonstkosten()->recordCount(), 2);
    }

    void fremdesBuchFalsch()
    {
        KassoloUmgebung u;
        QDir().mkpath(u.datenPfad());
        const QString offen = Buchfixture::anlegen(u.datenPfad());
        frmMain* haupt = hauptfensterLaden(u, 1);
        const QByteArray vorher = pruefsumme(offen);
        // The file carries the ending of a current book but has the content of an old one; the
        // refusal must follow from the content.
        const QString alt = kleinesAltbuch(Testrahmen::neuerOrdner() + QStringLiteral("/2009 Kassolo.zkh"));
        frmImport fenster(*haupt);
        Dialoge::skript().dateien << alt;
        fenster.Command1_Click();
        QCOMPARE(Dialoge::skript().protokoll.last().text,
                 QStringLiteral("Die Datei 2009 Kassolo.zkh ist kein Kassolo-Buch."));
        QCOMPARE(pruefsumme(offen), vorher);
        QCOMPARE(haupt->offenesBuch().einnahmen()->recordCount(), 3);
    }

    // The two menu entries: the full window, and the window that starts the merge at once.
    void menueEintraege()
    {
        KassoloUmgebung u;
        QDir().mkpath(u.datenPfad());
        Buchfixture::anlegen(u.datenPfad());
        frmMain* haupt = hauptfensterLaden(u, 1);
        auto* alt = haupt->findChild<QAction*>(QStringLiteral("mnuOldVers5Imp"));
        auto* holen = haupt->findChild<QAction*>(QStringLiteral("mnuDatenHolen"));
        QVERIFY(alt && alt->isEnabled() && holen && holen->isEnabled());

        // A failed check inside the lambda leaves only the lambda. This flag tells whether it ran
        // through to the decisive point.
        bool gesehen = false;
        // Must be set up before trigger(), which returns only when the modal window has closed.
        imNaechstenDialog([&](QWidget* w) {
            auto* f = qobject_cast<frmImport*>(w);
            QVERIFY(f);
            // A failed check must not leave the window open (the test would wait forever).
            const auto schliessen = qScopeGuard([f] { f->close(); });
            QTRY_VERIFY(f->Command3->isVisible() && f->Text1->isVisible() && f->Command1->isVisible());
            QCOMPARE(f->windowTitle(), QStringLiteral(" Import aller Daten des Kassoloes"));
            gesehen = true;
            f->Command2->click();
        });
        alt->trigger();
        QVERIFY(gesehen);
        // Opening the full window asks for no file; that happens only on a button.
        QVERIFY(Dialoge::skript().protokoll.isEmpty());

        gesehen = false;
        imNaechstenDialog([&](QWidget* w) {
            auto* f = qobject_cast<frmImport*>(w);
            QVERIFY(f);
            const auto schliessen = qScopeGuard([f] { f->close(); });
            // The merge's open dialog came at once and was cancelled; the window stays.
            QTRY_VERIFY(!f->Command3->isVisible() && !f->Text1->isVisible() && f->Command1->isVisible());
            QVERIFY(f->Tag.isEmpty());
            gesehen = true;
            f->close();
        });
        holen->trigger();
        QVERIFY(gesehen);
        // The single entry is the file dialog itself. With no file queued it counts as cancelled,
        // and no further message may follow.
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QCOMPARE(Dialoge::skript().protokoll.first().titel, QStringLiteral("Daten importieren"));
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after the class.
TESTKLASSE(TestBuchimport)
#include "test_buchimport.moc"
