/*
 * Checks the itemized entries behind a category's month amount without opening a window: date and
 * price input, key filtering, sums, and the writes that keep the month amount equal to its
 * entries. The parsing tests call plain functions with fixed inputs. The storage tests open a book
 * through `buch()`, bind record sets to one month's table and then compare what those sets hold
 * with what SQL reads from the file. Binding comes first there, because the writing functions take
 * the bound entries, the categories and row positions in both. The last two tests put a second
 * connection on the same file, to show what happens when rows are stale or the file is locked.
 */
#include "buchfixture.h"
#include "testrahmen.h"

#include "itemized/einzelnachweise.h"

#include <QFile>
#include <QSqlQuery>
#include <sqlite3.h>

using namespace kassolo;

using namespace Einzelnachweise;
using Art = Jahresbuch::Art;

namespace {
// The kind of a check message by its opening words.
QString art(const Meldung& m)
{
    // The tests match on openings and fragments, so their tables stay readable;
    // `datumsMeldungenWoertlich` compares the exact wording.
    if (m.text.startsWith(QStringLiteral("Eingabe ungültiges Datum")))
        return QStringLiteral("ungueltig");
    if (m.text.contains(QStringLiteral("für das Jahr")))
        return QStringLiteral("jahr");
    if (m.text.startsWith(QLatin1String("Der aktuelle Monat")))
        return QStringLiteral("tag");
    if (m.text.contains(QStringLiteral("für Monat")))
        return QStringLiteral("monat");
    // A text of no known kind comes back whole, so that a failed comparison shows the message
    // itself.
    return m.text;
}

// `anlegen` gets the folder with a trailing slash, and what it returns goes straight to `oeffnen`
// as the path. The tests change the book freely, so each of them calls this for itself.
std::shared_ptr<Datenbank> buch()
{
    return Datenbank::oeffnen(Buchfixture::anlegen(Testrahmen::neuerOrdner() + QLatin1Char('/')), {});
}

// One program's itemized window on Miete in March, without the window: its categories and
// the entries it has read.
struct Fenster {
    // The categories must be bound before the entries, since the key for the entries is read from
    // category row 0. Both sets share the one connection, so two `Fenster` on two connections
    // behave like two programs.
    explicit Fenster(std::shared_ptr<Datenbank> db) : kat(db), ez(db)
    {
        GELINGT(kat.setRecordSource(kategorieQuelle(Art::Fix)));
        GELINGT(monatBinden(ez, Art::Fix, 3, kat.value(0, QStringLiteral("nr")).toLongLong()));
    }
    // Row 0 is Miete in the fixture's fixed costs. The calls below pass 0 as the category row and
    // rely on that, as does the comparison with `betragUndEintraege`.
    RecordSet kat;
    RecordSet ez;
};

// Miete's March amount in the file and the sum of its entries there.
QPair<double, double> betragUndEintraege(Datenbank& db)
{
    QSqlQuery q(db.verbindung());
    // Reads the file by plain SQL, independent of the rows a record set holds. TOTAL gives 0.0 for
    // a month without entries, where SUM would give NULL.
    q.exec(QStringLiteral("SELECT maeEuro, (SELECT TOTAL(Euro) FROM ezFixMae e WHERE e.nr = k.nr) FROM FixeKosten k "
                          "WHERE Kname = 'Miete'"));
    // The fallback pair is deliberately unequal: if Miete is not found, a check that amount and
    // entries agree fails instead of passing on two zeros.
    return q.next() ? qMakePair(q.value(0).toDouble(), q.value(1).toDouble()) : qMakePair(-1.0, -2.0);
}
} // namespace

// QtTest runs a slot once for each row filled in by the slot of the same name ending in `_data`;
// the row's name appears in the failure report.
class EinzelnachweiseTest : public QObject
{
    Q_OBJECT
private slots:
    void tageDesMonats_data()
    {
        QTest::addColumn<int>("monat");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<int>("tage");
        QTest::newRow("Februar Schaltjahr") << 2 << 2024 << 29;
        QTest::newRow("Februar") << 2 << 2023 << 28;
        // 2100 is divisible by 100 but not by 400, so it is no leap year; a plain test for
        // division by 4 would give 29.
        QTest::newRow("Februar 2100") << 2 << 2100 << 28;
        QTest::newRow("April") << 4 << 2025 << 30;
        QTest::newRow("Dezember") << 12 << 2025 << 31;
        // A month outside 1 to 12 counts 31 days instead of failing, and the same holds for 0.
        QTest::newRow("Monat 13") << 13 << 2025 << 31;
        QTest::newRow("Monat 0") << 0 << 2025 << 31;
    }
    void tageDesMonats()
    {
        QFETCH(int, monat);
        QFETCH(int, jahr);
        QFETCH(int, tage);
        QCOMPARE(DayOfMonthCount(monat, jahr), tage);
        // For months 13 and 0 only the day count is pinned down; the list of dates is asked for
        // real months alone.
        if (monat >= 1 && monat <= 12) {
            const QStringList liste = datumsListe(monat, jahr);
            QCOMPARE(liste.size(), tage);
            // The list pads the day to two digits but not the month: April 2025 runs from
            // "01.4.2025" to "30.4.2025". The row "aus der Liste" in the date checks feeds this
            // form back in.
            QCOMPARE(liste.first(), QStringLiteral("01.%1.%2").arg(monat).arg(jahr));
            QCOMPARE(liste.last(), QStringLiteral("%1.%2.%3").arg(tage).arg(monat).arg(jahr));
        }
    }

    void monatsNamen()
    {
        QCOMPARE(MonatsName(QStringLiteral("1")), QStringLiteral("Januar"));
        QCOMPARE(MonatsName(QStringLiteral("3")), QStringLiteral("März"));
        QCOMPARE(MonatsName(QStringLiteral("12")), QStringLiteral("Dezember"));
        QCOMPARE(MonatsName(QStringLiteral("13")), QString());
        QCOMPARE(MonatsName(QString()), QString());
        // The number must match as written: "01" is not taken for January and gives an empty name,
        // like 13 and the null string.
        QCOMPARE(MonatsName(QStringLiteral("01")), QString());
    }

    // The checks of a typed date: messages in the order shown, and the date stored.
    void datumPruefen_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<int>("monat");
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<QDate>("ergebnis");
        QTest::addColumn<QStringList>("meldungen");
        // Today lies outside April here, so an expected 10 April can only come from today's day
        // moved into the window's month.
        const QDate mai(2025, 5, 10);
        QTest::newRow("passt") << "15.4.2025" << 4 << mai << QDate(2025, 4, 15) << QStringList();
        QTest::newRow("aus der Liste") << "05.4.2025" << 4 << mai << QDate(2025, 4, 5) << QStringList();
        // A two-digit year is read as 20xx: "25" is the book's year 2025, so no message comes.
        QTest::newRow("kurzes Jahr") << "5.4.25" << 4 << mai << QDate(2025, 4, 5) << QStringList();
        // The day is too large for April, so only the day-count message comes, although the month
        // is wrong as well. Compare the next row, where day 15 fits and the month message appears.
        QTest::newRow("31. Mai im April") << "31.5.2025" << 4 << mai << QDate(2025, 4, 30) << QStringList{"tag"};
        QTest::newRow("anderer Monat") << "15.5.2025" << 4 << mai << QDate(2025, 4, 15) << QStringList{"monat"};
        QTest::newRow("anderes Jahr") << "15.4.2024" << 4 << mai << QDate(2025, 4, 15) << QStringList{"jahr"};
        // The year message comes first, then the day count; the wrong month is again not
        // mentioned. The result is the last day of April in the book's year.
        QTest::newRow("anderes Jahr, 31. im April")
            << "31.3.2024" << 4 << mai << QDate(2025, 4, 30) << QStringList{"jahr", "tag"};
        QTest::newRow("leer") << "" << 4 << mai << QDate(2025, 4, 10) << QStringList{"ungueltig"};
        // Unreadable input falls back to today's day, which goes through the day check too: 31
        // does not fit April, so a second message follows and the 30th is stored.
        QTest::newRow("kein Datum, heute der 31.")
            << "3x" << 4 << QDate(2025, 3, 31) << QDate(2025, 4, 30) << QStringList{"ungueltig", "tag"};
        // A day the month does not have is no invalid date: the day-count message, the last day.
        QTest::newRow("29. Februar kein Schaltjahr")
            << "29.2.2025" << 2 << QDate(2025, 2, 28) << QDate(2025, 2, 28) << QStringList{"tag"};
        QTest::newRow("31. April") << "31.4.2025" << 4 << mai << QDate(2025, 4, 30) << QStringList{"tag"};
        QTest::newRow("31. April eines anderen Jahres")
            << "31.4.2024" << 4 << mai << QDate(2025, 4, 30) << QStringList{"jahr", "tag"};
        // No month has a 32nd, so this is unreadable input and not a day-count case: the result is
        // today's day, the 10th, and not the 30th.
        QTest::newRow("32. April") << "32.4.2025" << 4 << mai << QDate(2025, 4, 10) << QStringList{"ungueltig"};
        QTest::newRow("heute der 29. im Februar ohne Schalttag")
            << "." << 2 << QDate(2024, 2, 29) << QDate(2025, 2, 28) << QStringList{"ungueltig", "tag"};
    }
    void datumPruefen()
    {
        QFETCH(QString, eingabe);
        QFETCH(int, monat);
        QFETCH(QDate, heute);
        QFETCH(QDate, ergebnis);
        QFETCH(QStringList, meldungen);
        // The book's year is 2025 in every row; only the month and today vary.
        const DatumPruefung p = Einzelnachweise::datumPruefen(eingabe, monat, 2025, heute);
        QStringList arten;
        for (const Meldung& m : p.meldungen)
            arten << art(m);
        // The lists are compared in order, so swapped messages fail as well as missing ones.
        QCOMPARE(arten, meldungen);
        QCOMPARE(p.datum, ergebnis);
    }

    void datumsMeldungenWoertlich()
    {
        const DatumPruefung p = Einzelnachweise::datumPruefen(QStringLiteral("31.3.2024"), 4, 2025, QDate(2025, 1, 1));
        QCOMPARE(p.meldungen.size(), 2);
        QCOMPARE(p.meldungen.at(0).text,
                 QStringLiteral("Sie befinden sich in den Einzelnachweisen für das Jahr 2025\r\n"
                                " Es ist keine Änderung des Jahres möglich."));
        // The year message carries no title of its own, unlike the invalid-date message below,
        // which sets both a title and the critical symbol.
        QCOMPARE(p.meldungen.at(0).titel, QString());
        // The double spaces around the number belong to the text.
        QCOMPARE(p.meldungen.at(1).text, QStringLiteral("Der aktuelle Monat April hat nur  30  Tage"));
        const DatumPruefung f = Einzelnachweise::datumPruefen(QStringLiteral("29.2.2025"), 2, 2025, QDate(2025, 1, 1));
        QCOMPARE(f.meldungen.size(), 1);
        QCOMPARE(f.meldungen.at(0).text, QStringLiteral("Der aktuelle Monat Februar hat nur  28  Tage"));
        const DatumPruefung m = Einzelnachweise::datumPruefen(QStringLiteral("1.5.2025"), 4, 2025, QDate(2025, 1, 1));
        QCOMPARE(m.meldungen.at(0).text, QStringLiteral("Sie befinden sich in den Einzelnachweisen für Monat April\r\n"
                                                        " Es ist keine Änderung des Monats möglich."));
        const DatumPruefung u = Einzelnachweise::datumPruefen(QStringLiteral("x"), 4, 2025, QDate(2025, 1, 1));
        QCOMPARE(u.meldungen.at(0).titel, QStringLiteral("Eingabe Datum"));
        QCOMPARE(u.meldungen.at(0).symbol, Dialoge::Symbol::Kritisch);
        QCOMPARE(u.meldungen.at(0).text,
                 QStringLiteral("Eingabe ungültiges Datum! \r\ngeben Sie ein gültiges Datum ein, oder wählen Sie ein "
                                "Datum aus der Liste"));
    }

    void neuesDatum_data()
    {
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<int>("monat");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QDate>("datum");
        QTest::newRow("heutiger Monat") << QDate(2025, 3, 15) << 3 << 2025 << QDate(2025, 3, 15);
        // In any month but today's, a new entry is dated the 1st.
        QTest::newRow("anderer Monat") << QDate(2025, 3, 15) << 4 << 2025 << QDate(2025, 4, 1);
        // Only the month number is compared with today's, not the year: in a 2010 book March still
        // gets day 15.
        QTest::newRow("Buch eines anderen Jahres") << QDate(2025, 3, 15) << 3 << 2010 << QDate(2010, 3, 15);
        // The day is cut to the month's length in the book's year, so the 29th becomes the 28th
        // and no invalid date arises.
        QTest::newRow("Schalttag im Gemeinjahr") << QDate(2024, 2, 29) << 2 << 2025 << QDate(2025, 2, 28);
    }
    void neuesDatum()
    {
        QFETCH(QDate, heute);
        QFETCH(int, monat);
        QFETCH(int, jahr);
        QFETCH(QDate, datum);
        QCOMPARE(Einzelnachweise::neuesDatum(monat, jahr, heute), datum);
    }

    void tastenFilter_data()
    {
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("zeichen");
        QTest::addColumn<int>("landCode");
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("Datum Ziffer") << int(SpDatum) << "7" << 49 << true;
        QTest::newRow("Datum Punkt") << int(SpDatum) << "." << 49 << true;
        QTest::newRow("Datum Buchstabe") << int(SpDatum) << "a" << 49 << false;
        QTest::newRow("Datum Minus") << int(SpDatum) << "-" << 49 << false;
        QTest::newRow("Stck Komma") << int(SpStck) << "," << 41 << true;
        // The quantity keeps the comma at code 41 too, while the price switches to the point
        // there, as the rows below show. A minus is refused in the quantity but accepted in the
        // price.
        QTest::newRow("Stck Punkt") << int(SpStck) << "." << 41 << false;
        QTest::newRow("Stck Minus") << int(SpStck) << "-" << 49 << false;
        QTest::newRow("Preis Komma") << int(SpEinzelpreis) << "," << 49 << true;
        QTest::newRow("Preis Punkt") << int(SpEinzelpreis) << "." << 49 << false;
        QTest::newRow("Preis Punkt 41") << int(SpEinzelpreis) << "." << 41 << true;
        QTest::newRow("Preis Komma 41") << int(SpEinzelpreis) << "," << 41 << false;
        QTest::newRow("Preis Minus") << int(SpEinzelpreis) << "-" << 49 << true;
        QTest::newRow("Preis Buchstabe") << int(SpEinzelpreis) << "x" << 49 << false;
        // Backspace has to pass the filter although it is neither digit nor separator; otherwise
        // typed text could not be corrected.
        QTest::newRow("Rücktaste") << int(SpEinzelpreis) << "\b" << 49 << true;
        QTest::newRow("Beschreibung") << int(SpBeschreibung) << "x" << 49 << true;
    }
    void tastenFilter()
    {
        QFETCH(int, spalte);
        QFETCH(QString, zeichen);
        QFETCH(int, landCode);
        QFETCH(bool, erlaubt);
        // Just the first character is tested, so a row must not have an empty `zeichen`.
        QCOMPARE(tasteErlaubt(spalte, zeichen.at(0), landCode), erlaubt);
    }

    void preisPruefen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("landCode");
        QTest::addColumn<double>("wert");
        QTest::addColumn<bool>("meldung");
        QTest::newRow("Komma") << "1,25" << 49 << 1.25 << false;
        QTest::newRow("negativ") << "-3" << 49 << -3.0 << false;
        QTest::newRow("nur Nachkomma") << ",5" << 49 << 0.5 << false;
        QTest::newRow("Punkt bei 41") << "1.5" << 41 << 1.5 << false;
        // The wrong separator makes the whole input invalid; it is not cut to 1 or read as 15.
        QTest::newRow("Komma bei 41") << "1,5" << 41 << 0.0 << true;
        QTest::newRow("nur Minus") << "-" << 49 << 0.0 << true;
        QTest::newRow("leer") << "" << 49 << 0.0 << true;
        QTest::newRow("zwei Kommas") << "1,2,3" << 49 << 0.0 << true;
        // The limit itself is still accepted; one cent more, in the next row, is refused.
        QTest::newRow("Grenze") << "100000000000" << 49 << 1e11 << false;
        QTest::newRow("über der Grenze") << "100000000000,01" << 49 << 0.0 << true;
    }
    void preisPruefen()
    {
        QFETCH(QString, text);
        QFETCH(int, landCode);
        QFETCH(double, wert);
        QFETCH(bool, meldung);
        Meldung m;
        // A refused input returns 0, the same as a typed 0, so only the filled message tells the
        // two apart. `m` starts empty for each row and must stay empty on success.
        QCOMPARE(Einzelnachweise::preisPruefen(text, landCode, &m), wert);
        QCOMPARE(!m.text.isEmpty(), meldung);
        if (meldung) {
            QCOMPARE(m.text, QStringLiteral("Ungültige Zahleneingabe"));
            QCOMPARE(m.titel, QStringLiteral("Fehlerhfte Eingabe"));
            QCOMPARE(m.symbol, Dialoge::Symbol::Kritisch);
        }
    }

    void euroUndEditText()
    {
        double euro = 0;
        QVERIFY(euroBerechnen(2.0, 1.25, &euro));
        QCOMPARE(euro, 2.5);
        QVERIFY(euroBerechnen(QVariant(), 1.25, &euro)); // an empty quantity counts as 0
        QCOMPARE(euro, 0.0);
        QVERIFY(euroBerechnen(3.0, -0.5, &euro));
        QCOMPARE(euro, -1.5);
        // The product stays within the input limit of 100 billion too.
        euro = 7;
        // 2 × 60 billion is 120 billion, over the limit. The call returns false and leaves the
        // target alone, which the 7 set beforehand proves.
        QVERIFY(!euroBerechnen(2.0, 6e10, &euro));
        QCOMPARE(euro, 7.0);
        QCOMPARE(zahlEditText(1.25, QLatin1Char(',')), QStringLiteral("1,25"));
        // Three decimals survive, so opening a cell for editing does not round the stored value.
        // Whole numbers get no separator, and null gives empty text instead of "0".
        QCOMPARE(zahlEditText(0.125, QLatin1Char('.')), QStringLiteral("0.125"));
        QCOMPARE(zahlEditText(3.0, QLatin1Char(',')), QStringLiteral("3"));
        QCOMPARE(zahlEditText(QVariant(), QLatin1Char(',')), QString());
    }

    // The month's rows of one category by key (also a key beyond 32 bits), by date, then lfdnr.
    void monatUndAlleBinden()
    {
        auto db = buch();
        // The key exceeds 2^32: cut to 32 bits it would become 705032704 and find no rows.
        const qint64 gross = 5000000000LL;
        GELINGT(db->ausfuehren(
            QStringLiteral("INSERT INTO ezFixMae (nr, Datum, Beschreibung, Euro) VALUES (?, '2025-03-09', 'b', 2),"
                           " (?, '2025-03-01', 'a', 1), (?, '2025-03-09', 'c', 3), (7, '2025-03-02', 'x', 9)"),
            {gross, gross, gross}));
        RecordSet rs(db);
        QVERIFY(monatBinden(rs, Art::Fix, 3, gross));
        QStringList folge;
        for (int i = 0; i < rs.recordCount(); ++i)
            folge << rs.value(i, QStringLiteral("Beschreibung")).toString();
        // The rows were inserted as b, a, c. The date puts a first, and b stays ahead of c because
        // both are dated the 9th and b was inserted earlier.
        QCOMPARE(folge, QStringList({"a", "b", "c"}));
        QCOMPARE(monatsSumme(rs), Geld::ausCent(600));
        // Binding the same set again replaces its rows. Now category 7 is included, and its entry
        // of 2 March comes second, between a and b.
        QVERIFY(alleBinden(rs, Art::Fix, 3));
        QCOMPARE(rs.recordCount(), 4);
        QCOMPARE(rs.value(1, QStringLiteral("Beschreibung")).toString(), QStringLiteral("x"));
        // A month outside the year is answered with false.
        QVERIFY(!monatBinden(rs, Art::Fix, 13, gross));
    }

    // The itemized-entries check of the booking dialog: only the category's own month counts.
    void hatEintraege_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("monat");
        QTest::addColumn<qint64>("nr");
        QTest::addColumn<bool>("erwartet");
        QTest::newRow("eigener Monat") << int(Art::Fix) << 3 << qint64(7) << true;
        QTest::newRow("anderer Monat") << int(Art::Fix) << 4 << qint64(7) << false;
        QTest::newRow("andere Kategorie") << int(Art::Fix) << 3 << qint64(8) << false;
        QTest::newRow("andere Art") << int(Art::Sonst) << 3 << qint64(7) << false;
        QTest::newRow("kein Monat") << int(Art::Fix) << 13 << qint64(7) << false;
    }
    void hatEintraege()
    {
        QFETCH(int, art);
        QFETCH(int, monat);
        QFETCH(qint64, nr);
        QFETCH(bool, erwartet);
        auto db = buch();
        // There is one entry: key 7 in the March table of the fixed costs. Each row after the
        // first changes a single one of kind, month and key and must find nothing.
        GELINGT(db->ausfuehren(
            QStringLiteral("INSERT INTO ezFixMae (nr, Datum, Beschreibung, Euro) VALUES (7, '2025-03-02', 'x', 9)")));
        QCOMPARE(Einzelnachweise::hatEintraege(*db, Art(art), monat, nr), erwartet);
    }

    // Fixed-point sums: three times 0,10 is 0,30 exactly; empty amounts add nothing.
    void monatsSummeGenau()
    {
        auto db = buch();
        GELINGT(db->ausfuehren(QStringLiteral(
            "INSERT INTO ezSonJan (nr, Datum, Euro) VALUES (1, '2025-01-01', 0.1), (1, '2025-01-02', 0.1),"
            " (1, '2025-01-03', 0.1), (1, '2025-01-04', NULL), (1, '2025-01-05', -0.05)")));
        RecordSet rs(db);
        QVERIFY(monatBinden(rs, Art::Sonst, 1, 1));
        // 10 + 10 + 10 - 5 cents make 25. Added as doubles, three times 0.1 is already slightly
        // more than 0.3.
        QCOMPARE(monatsSumme(rs), Geld::ausCent(25));
        RecordSet leer(db);
        QVERIFY(monatBinden(leer, Art::Sonst, 2, 1));
        QCOMPARE(monatsSumme(leer).text(), QStringLiteral("0,00"));
    }

    // A new row, the write of the sum as money, the take-over and the month fields.
    void schreiben()
    {
        auto db = buch();
        RecordSet kat(db);
        QVERIFY(kat.setRecordSource(kategorieQuelle(Art::Fix)));
        QCOMPARE(kat.recordCount(), 2);
        const qint64 miete = kat.value(0, QStringLiteral("nr")).toLongLong();
        QCOMPARE(positionVonNr(kat, kat.value(1, QStringLiteral("nr")).toLongLong()), 1);
        // An unknown key gives -1, which is no valid row, so a caller must test for it before
        // using the position.
        QCOMPARE(positionVonNr(kat, 999), -1);
        QCOMPARE(nrAusText(QStringLiteral(" 12 ")), qint64(12));
        QCOMPARE(nrAusText(QStringLiteral("x")), qint64(-1));

        RecordSet ez(db);
        QVERIFY(monatBinden(ez, Art::Fix, 4, miete));
        // Today is in 2026 while the book is for 2025: the new entry takes day 12 from today and
        // its year from the book.
        QVERIFY(zeileAnfuegen(ez, miete, QStringLiteral("Miete"), 4, 2025, QDate(2026, 4, 12)));
        QCOMPARE(ez.recordCount(), 1);
        // The record set's position moves to the added row.
        QCOMPARE(ez.absolutePosition(), 0);
        QCOMPARE(ez.value(0, QStringLiteral("Datum")).toString(), QStringLiteral("2025-04-12"));
        QCOMPARE(ez.value(0, QStringLiteral("Beschreibung")).toString(), QStringLiteral("Miete"));
        QCOMPARE(ez.value(0, QStringLiteral("Stck")).toDouble(), 1.0);
        QCOMPARE(ez.value(0, QStringLiteral("Euro")).toDouble(), 0.0);
        // `lfdnr` is not passed in; the row must already show it after the insert.
        QVERIFY(!ez.value(0, QStringLiteral("lfdnr")).isNull());

        // The take-over: the amount as the unit price, the entry's amount and the month amount.
        const Eintragsergebnis e =
            eintragSchreiben(ez, 0, QStringLiteral("Einzelpreis"), 800.125, Betrag::Immer, kat, 0, 4);
        // The entry is the month's only one, so the rows held match the file and `andereEintraege`
        // stays false.
        QVERIFY2(e.gespeichert && e.betragNeu && !e.andereEintraege, qPrintable(e.fehler));
        QCOMPARE(ez.value(0, QStringLiteral("Euro")).toDouble(), 800.125);
        QSqlQuery q(db->verbindung());
        q.exec(QStringLiteral("SELECT aprEuro, typeof(aprEuro) FROM FixeKosten WHERE nr = %1").arg(miete));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 800.125); // the money value, not its two-decimal display
        QCOMPARE(q.value(1).toString(), QStringLiteral("real"));

        QCOMPARE(uebernahmeFrage(Geld::ausCent(1250)),
                 QStringLiteral("Soll der vorhandene Betrag von 12,50 übernommen werden"));
        QCOMPARE(uebernahmeFrage(Geld::ausCent(123450)),
                 QStringLiteral("Soll der vorhandene Betrag von 1.234,50 übernommen werden"));
        // With an amount of zero or less there is nothing to take over, and the empty text means
        // that no question is put.
        QCOMPARE(uebernahmeFrage(Geld()), QString());
        QCOMPARE(uebernahmeFrage(Geld::ausCent(-500)), QString());

        QVERIFY(felderSchreiben(kat, 0, 4, QStringLiteral("bar\r\nbezahlt"), true));
        q.exec(QStringLiteral("SELECT aprB, aprErledigt, janErledigt FROM FixeKosten WHERE nr = %1").arg(miete));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("bar\r\nbezahlt"));
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toInt(), 1); // other months untouched
        QVERIFY(!felderSchreiben(kat, 0, 13, QString(), false));
    }

    // Two programs on one book write the entries of one month in turn, each with the rows its
    // window read: the month amount is always the sum of the entries in the file, and a
    // window that does not show all of them is told so.
    void zweiProgrammeEinMonat()
    {
        auto dbA = buch();
        GELINGT(dbA->ausfuehren(QStringLiteral(
            "INSERT INTO ezFixMae (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) SELECT nr, '2025-03-01', 'a', 1, "
            "10, 10 FROM FixeKosten WHERE Kname = 'Miete' UNION ALL SELECT nr, '2025-03-02', 'b', 1, 20, 20 FROM "
            "FixeKosten WHERE Kname = 'Miete'")));
        // The month amount starts at 10 + 20 = 30, so file and entries agree before the first
        // step.
        GELINGT(dbA->ausfuehren(QStringLiteral("UPDATE FixeKosten SET maeEuro = 30 WHERE Kname = 'Miete'")));
        auto dbB = Datenbank::oeffnen(dbA->pfad(), {});
        GELINGT(dbB);
        Fenster a(dbA);
        // Both windows read the two entries before anything is written. From here on each knows
        // only its own changes until it reads again.
        Fenster b(dbB);
        enum Tun { Preis, Stueck, Neu, Loeschen, Rechnen };
        // The steps build on each other, so their order matters. Step 0 makes the file 11 + 20 =
        // 31. In step 1 `b` still holds 10 for the first entry, yet the amount must be 11 + 22 =
        // 33 and `b` is told. Step 5 doubles the quantity of the 22: 12 + 44 + 5 = 61. Step 8 sets
        // the price 7 on that entry, whose quantity is still 2: 12 + 14 = 26.
        const struct {
            Fenster* fenster;
            Tun tun;
            // The index counts in the rows this window holds at that step, not in the file.
            int zeile;
            // Only the price and quantity steps use this value.
            double wert;
            bool andere; // the writer's rows are not the file's any more
            double betrag;
        } schritte[] = {
            {&a, Preis, 0, 11, false, 31},  {&b, Preis, 1, 22, true, 33},  {&b, Neu, 0, 0, false, 33},
            {&b, Preis, 2, 5, false, 38},   {&a, Preis, 0, 12, true, 39},  {&b, Stueck, 1, 2, true, 61},
            {&a, Loeschen, 2, 0, true, 56}, {&b, Rechnen, 0, 0, true, 56}, {&a, Preis, 1, 7, false, 26},
        };
        for (const auto& s : schritte) {
            // The step number is the distance from the array's start, which works only because `s`
            // is a reference into the array and not a copy.
            const int nr = int(&s - schritte);
            Fenster& f = *s.fenster;
            Eintragsergebnis e;
            switch (s.tun) {
            case Preis:
            case Stueck:
                e = eintragSchreiben(f.ez, s.zeile, QLatin1String(s.tun == Preis ? "Einzelpreis" : "Stck"), s.wert,
                                     Betrag::WennBeideGesetzt, f.kat, 0, 3);
                break;
            case Neu:
                QVERIFY(zeileAnfuegen(f.ez, f.kat.value(0, QStringLiteral("nr")).toLongLong(), QStringLiteral("Miete"),
                                      3, 2025, QDate(2026, 3, 31)));
                // `zeileAnfuegen` returns a bool and no result record, so success is entered by
                // hand for the common checks below. The new entry has amount 0, and the month
                // stays at 33.
                e.gespeichert = true;
                break;
            case Loeschen: e = eintragLoeschen(f.ez, s.zeile, f.kat, 0, 3); break;
            case Rechnen: e = neuRechnen(f.ez, s.zeile, f.kat, 0, 3); break;
            }
            QVERIFY2(e.gespeichert, qPrintable(QStringLiteral("Schritt %1: %2").arg(nr).arg(e.fehler)));
            QCOMPARE(e.andereEintraege, s.andere);
            // Read through `dbA` for the steps of `b` too, so a write counts only once it is
            // committed to the file.
            const auto [betrag, eintraege] = betragUndEintraege(*dbA);
            QVERIFY2(qAbs(betrag - eintraege) < 0.00005,
                     qPrintable(QStringLiteral("Schritt %1: Monatsbetrag %2, Einzelnachweise %3")
                                    .arg(nr)
                                    .arg(betrag)
                                    .arg(eintraege)));
            QCOMPARE(betrag, s.betrag);
            QCOMPARE(f.kat.zahl(QStringLiteral("maeEuro")), s.betrag); // as the window shows it
            // A window reads again only when it was told to. Without this, `b` would still hold
            // the old 10 in step 3 and report other entries where none are expected.
            if (e.andereEintraege)
                GELINGT(f.ez.requery()); // as the window reads them again
        }
    }

    // While another program writes, nothing is written: the usual message, the rows held
    // and the file as they were; once it has finished, the same write goes through.
    void belegtesBuch()
    {
        auto db = buch();
        Fenster f(db);
        // The entry is added before the file is read, so the snapshot contains it and row 0 exists
        // for the refused write.
        GELINGT(zeileAnfuegen(f.ez, f.kat.value(0, QStringLiteral("nr")).toLongLong(), QStringLiteral("Miete"), 3, 2025,
                              QDate(2026, 3, 31)));
        QFile datei(db->pfad());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray vorher = datei.readAll();
        // The file is closed before the lock is taken and opened again only after it is gone: on
        // POSIX systems, closing any handle to a file drops the process's locks on it, SQLite's
        // included.
        datei.close();
        sqlite3* andere = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(db->pfad()).constData(), &andere), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once without changing any data, so the later
        // ROLLBACK leaves nothing of its own in the file.
        QCOMPARE(sqlite3_exec(andere, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        const Eintragsergebnis e =
            eintragSchreiben(f.ez, 0, QStringLiteral("Einzelpreis"), 9.5, Betrag::WennBeideGesetzt, f.kat, 0, 3);
        QVERIFY(!e.gespeichert && !e.betragNeu);
        QCOMPARE(e.fehler, QStringLiteral("Die Datenbank wird gerade von einem anderen Programm geändert. Versuchen "
                                          "Sie es bitte gleich noch einmal."));
        // The held row must show the old price, not the refused 9.5; otherwise the window would
        // display a value the file does not have.
        QCOMPARE(f.ez.value(0, QStringLiteral("Einzelpreis")).toDouble(), 0.0);
        QCOMPARE(f.kat.zahl(QStringLiteral("maeEuro")), 0.0);
        QCOMPARE(sqlite3_exec(andere, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(andere);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        // Compared byte by byte, so even a partly applied write would show.
        QCOMPARE(datei.readAll(), vorher);
        datei.close();
        // The same call with the same arguments now succeeds, so the refusal left the record sets
        // usable without reading them again.
        QVERIFY(eintragSchreiben(f.ez, 0, QStringLiteral("Einzelpreis"), 9.5, Betrag::WennBeideGesetzt, f.kat, 0, 3)
                    .betragNeu);
        // 1 × 9.5 can be compared exactly, because 9.5 has an exact binary form.
        QCOMPARE(betragUndEintraege(*db), qMakePair(9.5, 9.5));
    }
};

// The include of the .moc file has to stay after the class: Q_OBJECT is used in a .cpp here, and
// without the generated code the test would not link.
TESTKLASSE(EinzelnachweiseTest)
#include "test_einzelnachweise.moc"
