/*
 * Drives the shopping list against real SQLite files: opening, the views of a register, adding and
 * deleting, sums, typed input, hand sorting, numbering and the options. A test builds its file
 * with probeListe, opens it in an Einkaufsliste and changes it there. Results are checked on two
 * sides, the view behind artikel() and the rows stored in the file, so a change that reaches only
 * one of them is noticed. Calls name an article by its key ID; the number Nr is only its place in
 * the register and changes when rows move or go.
 */
#include "artikel/artikeldatenbank.h"
#include "artikel/einkaufsliste.h"
#include "listenfixture.h"
#include "gemeinsam/dateien.h"
#include "testrahmen.h"

#include <QCryptographicHash>
#include <QSignalSpy>

using namespace warlino;

namespace A = Artikeldatenbank;
using Filter = Einkaufsliste::Filter;

namespace {
// Register 1 in hand order: A to E with ticks and markets; register 2 holds one article.
QList<Probeartikel> fuenfArtikel()
{
    // The prices are powers of two, so a sum tells which articles are in it: 21,00 is 1 + 4 + 16,
    // the ticked A, C and E. The markets differ in case and one is null, which the filter and
    // market list tests need.
    return {{1, 1, "A", 1.0, true, "Nord"},      {1, 2, "B", 2.0, false, "Süd"}, {1, 3, "C", 4.0, true, "nordost"},
            {1, 4, "D", 8.0, false, QVariant()}, {1, 5, "E", 16.0, true, "Süd"}, {2, 1, "X", 32.0, true, "Bio"}};
}

// Reads one field down the rows the view holds, in their order. A null shows as "-", while an
// empty text leaves nothing between the spaces.
QString spalte(const RecordSet& rs, const QString& feld)
{
    QStringList werte;
    for (int z = 0; z < rs.recordCount(); ++z) {
        const QVariant v = rs.value(z, feld);
        werte << (v.isNull() ? QStringLiteral("-") : v.toString());
    }
    return werte.join(QLatin1Char(' '));
}

// Names and numbers of a register in hand order, read from the file: "A1 B2 C3".
QString register_(Einkaufsliste& liste, int registerNr)
{
    // A record set of its own goes past the view's filter and order, so hidden rows are seen too.
    // Ordering by ID after Nr gives rows with the same number a fixed order. An article without a
    // name shows as its bare number.
    RecordSet rs(liste.datenbank());
    GELINGT(
        rs.setRecordSource(QStringLiteral("select * from Warlino where RegisterNr = ? order by Nr, ID"), {registerNr}));
    QStringList zeilen;
    for (int z = 0; z < rs.recordCount(); ++z)
        zeilen << rs.value(z, A::Artikel).toString() + rs.value(z, A::Nr).toString();
    return zeilen.join(QLatin1Char(' '));
}

// With only register and filter given, the view is in hand order and names no market.
Einkaufsliste::Ansicht ansicht(int registerNr, Filter filter, const QString& markt = {}, bool alphabetisch = false)
{
    Einkaufsliste::Ansicht a;
    a.registerNr = registerNr;
    a.filter = filter;
    a.markt = markt;
    a.alphabetisch = alphabetisch;
    return a;
}

// The database hands out the keys, so a test looks them up by name. Where two articles share a
// name, the one with the lowest key is returned.
qint64 schluesselVon(Einkaufsliste& liste, const QString& artikel)
{
    RecordSet rs(liste.datenbank());
    GELINGT(rs.setRecordSource(QStringLiteral("select * from Warlino where Artikel = ? order by ID"), {artikel}));
    return rs.ganzzahl(A::ID);
}
} // namespace

class EinkaufslisteTest : public QObject
{
    Q_OBJECT
private slots:
    // Each case is a file that must be refused; the short word picks how the test method spoils
    // it.
    void oeffnetNurEigeneListen_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("fremde Kennung") << "kennung";
        QTest::newRow("Tabelle fehlt") << "tabelle";
        QTest::newRow("Feld fehlt") << "feld";
        QTest::newRow("Access") << "jet";
        QTest::newRow("beschaedigt") << "kaputt";
        QTest::newRow("keine Datenbank") << "text";
    }
    void oeffnetNurEigeneListen()
    {
        QFETCH(QString, art);
        QString pfad = probeListe(fuenfArtikel());
        // The first three files remain readable SQLite databases with one thing wrong each: the
        // application number in the header, a whole table, or a single column. Opening must
        // therefore look at all three and not just at whether SQLite can read the file.
        if (art == QLatin1String("kennung"))
            pfad = probeListe({}, {QStringLiteral("PRAGMA application_id = 1263750220")});
        else if (art == QLatin1String("tabelle"))
            pfad = probeListe({}, {QStringLiteral("DROP TABLE Optionen")});
        else if (art == QLatin1String("feld"))
            pfad = probeListe({}, {QStringLiteral("ALTER TABLE Warlino DROP COLUMN Frei")});
        else {
            QFile f(pfad);
            GELINGT(f.open(QIODevice::ReadWrite));
            QByteArray inhalt = f.readAll();
            if (art == QLatin1String("jet")) {
                // The content is replaced as a whole: zero bytes with a 1 in the second place and
                // the 15 letters of the Access mark from the fifth on. Nothing of the SQLite
                // header is left.
                inhalt = QByteArray(2048, '\0');
                inhalt[1] = 1;
                inhalt.replace(4, 15, "Standard Jet DB");
            } else if (art == QLatin1String("kaputt")) {
                // The first 100 bytes, which are SQLite's file header, and the last 100 stay, and
                // the length does not change. The file still looks like SQLite at its beginning
                // and shows the damage only when its pages are read.
                inhalt.replace(100, inhalt.size() - 200, QByteArray(inhalt.size() - 200, '\xff'));
            } else {
                inhalt = "Einkaufszettel: Milch, Brot";
            }
            // After readAll the position is at the end. Cutting the file to nothing also takes the
            // position back to the start, so the new content begins at byte 0.
            f.resize(0);
            f.write(inhalt);
        }
        // The block above has closed its file, so the new bytes are written before this checksum
        // is taken. The second checksum at the end shows that a refused file is not changed by the
        // attempt.
        const QByteArray vorher = pruefsumme(pfad);
        Einkaufsliste liste;
        QString meldung;
        QVERIFY(!liste.oeffnen(pfad, &meldung));
        // A failed opening must not leave the list half open, and the message has to name the
        // file.
        QVERIFY(!liste.offen());
        QVERIFY2(meldung.contains(QStringLiteral("\"Warlino.zke\"")), qPrintable(meldung));
        QCOMPARE(pruefsumme(pfad), vorher);
    }

    void ansichtenEinesRegisters()
    {
        Einkaufsliste liste;
        QString meldung;
        QVERIFY2(liste.oeffnen(probeListe(fuenfArtikel()), &meldung), qPrintable(meldung));
        // Right after opening, without any call to ansichtSetzen, the view is the whole of
        // register 1 in hand order.
        QCOMPARE(spalte(*liste.artikel(), A::Artikel), QStringLiteral("A B C D E"));
        QVERIFY(liste.ziehenErlaubt());

        QVERIFY(liste.ansichtSetzen(ansicht(1, Filter::Ausgewaehlt), &meldung));
        QCOMPARE(spalte(*liste.artikel(), A::Artikel), QStringLiteral("A C E"));
        // Dragging needs the whole register in hand order; with B and D hidden, a new place among
        // the visible rows would not settle theirs.
        QVERIFY(!liste.ziehenErlaubt());

        // The market is the beginning of the text, case ignored also for umlauts.
        QVERIFY(liste.ansichtSetzen(ansicht(1, Filter::Markt, QStringLiteral("NORD")), &meldung));
        // "NORD" finds "Nord" as well as "nordost"; D has no market and is not found.
        QCOMPARE(spalte(*liste.artikel(), A::Artikel), QStringLiteral("A C"));
        QVERIFY(liste.ansichtSetzen(ansicht(1, Filter::Markt, QStringLiteral("süd")), &meldung));
        QCOMPARE(spalte(*liste.artikel(), A::Artikel), QStringLiteral("B E"));
        // The percent sign is taken as a plain character and not as a pattern for any text. No
        // market begins with it, so the view is empty.
        QVERIFY(liste.ansichtSetzen(ansicht(1, Filter::Markt, QStringLiteral("%")), &meldung));
        QCOMPARE(liste.artikel()->recordCount(), 0);
        QVERIFY(!liste.ziehenErlaubt());

        QVERIFY(liste.ansichtSetzen(ansicht(1, Filter::Alle, {}, true), &meldung));
        QVERIFY(!liste.ziehenErlaubt());
        // The list covers register 1 only, so "Bio" from register 2 is not in it. D's null gives
        // no entry, and "Nord" and "nordost" are different texts.
        QCOMPARE(liste.marktliste(), QStringList({"Nord", "Süd", "nordost", Artikelrechnung::AlleAnzeigen}));

        // A register number outside the list's range is refused with a message.
        QVERIFY(!liste.ansichtSetzen(ansicht(9, Filter::Alle), &meldung));
        QVERIFY(!meldung.isEmpty());
    }

    // A new article comes last in its register whatever the view shows, ticked and without
    // market; a deletion numbers the whole register anew in its hand order, so the rows the
    // view hides keep their place.
    void hinzufuegenUndLoeschenInJederAnsicht_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("markt");
        QTest::addColumn<QString>("ansichtNachher");
        QTest::newRow("alle") << int(Filter::Alle) << QString() << "A B C D E neu";
        QTest::newRow("ausgewaehlt") << int(Filter::Ausgewaehlt) << QString() << "A C E neu";
        // The new article has no market, so this view does not show it, although it is in the
        // file.
        QTest::newRow("markt") << int(Filter::Markt) << "Nord"
                               << "A C";
    }
    void hinzufuegenUndLoeschenInJederAnsicht()
    {
        QFETCH(int, filter);
        QFETCH(QString, markt);
        QFETCH(QString, ansichtNachher);
        Einkaufsliste liste;
        QString meldung;
        QVERIFY(liste.oeffnen(probeListe(fuenfArtikel()), &meldung));
        QVERIFY(liste.ansichtSetzen(ansicht(1, Filter(filter), markt), &meldung));
        // The spy counts how often the list reports a change: once for the addition and once for
        // the deletion.
        QSignalSpy geaendert(&liste, &Einkaufsliste::geaendert);

        qint64 neu = 0;
        QVERIFY2(liste.artikelHinzufuegen(&neu, &meldung), qPrintable(meldung));
        QCOMPARE(geaendert.count(), 1);
        // The name is written straight into the database by key, past the list's own methods. The
        // list cannot know of it, so the view has to be read again, and no change is reported.
        QVERIFY(
            liste.datenbank()->ausfuehren(QStringLiteral("UPDATE Warlino SET Artikel = 'neu' WHERE ID = ?"), {neu}));
        QVERIFY(liste.neuLesen(&meldung));
        QCOMPARE(spalte(*liste.artikel(), A::Artikel), ansichtNachher);
        // The new article gets number 6 in each of the three views, so the number comes from the
        // whole register and not from the rows on show.
        QCOMPARE(register_(liste, 1), QStringLiteral("A1 B2 C3 D4 E5 neu6"));
        RecordSet rs(liste.datenbank());
        GELINGT(rs.setRecordSource(QStringLiteral("select * from Warlino where ID = ?"), {neu}));
        QVERIFY(rs.flag(A::Auswaehlen));
        QVERIFY(rs.value(A::Frei).isNull());
        QCOMPARE(rs.text(A::Einheit), QStringLiteral("Stck"));
        QCOMPARE(rs.zahl(A::Stck), 1.0);

        // C is ticked and its market begins with "nord", so all three views show it before it is
        // deleted. D, E and the new article close the gap, also where the view hides them;
        // register 2 is not touched.
        QVERIFY(liste.artikelLoeschen(schluesselVon(liste, QStringLiteral("C")), &meldung));
        QCOMPARE(register_(liste, 1), QStringLiteral("A1 B2 D3 E4 neu5"));
        QCOMPARE(register_(liste, 2), QStringLiteral("X1"));
        QVERIFY(!spalte(*liste.artikel(), A::Artikel).contains(QLatin1Char('C')));
        QCOMPARE(geaendert.count(), 2);
    }

    // The last row of a view is emptied, not deleted; its tick and market stay.
    void letzteZeileEinerAnsichtWirdGeleert()
    {
        // X is the only article of register 2, and the filter "bio" finds its market "Bio".
        Einkaufsliste liste;
        QString meldung;
        QVERIFY(liste.oeffnen(probeListe(fuenfArtikel()), &meldung));
        QVERIFY(liste.ansichtSetzen(ansicht(2, Filter::Markt, QStringLiteral("bio")), &meldung));
        QVERIFY(liste.artikelLoeschen(liste.schluessel(0), &meldung));
        // The row is still there, with its name and total cleared. The cleared row still passes
        // the market filter because its market was kept.
        QCOMPARE(liste.artikel()->recordCount(), 1);
        QCOMPARE(liste.artikel()->text(A::Artikel), QString());
        QCOMPARE(liste.artikel()->text(A::Frei), QStringLiteral("Bio"));
        QVERIFY(liste.artikel()->flag(A::Auswaehlen));
        QCOMPARE(liste.artikel()->geld(A::GesPreis), Geld());
        // Emptying the row also brings the stored sum down from 32,00 to zero.
        QCOMPARE(liste.gespeicherteSumme(2), Geld());

        // Deleting all in the ticked view keeps the unticked articles and empties the last
        // ticked one; the stored sum follows at once.
        QVERIFY(liste.ansichtSetzen(ansicht(1, Filter::Ausgewaehlt), &meldung));
        // The view shows A, C and E. A and C are deleted and E, the last of them, is emptied, so
        // the register is left with B, D and a row without a name, numbered 3.
        QVERIFY(liste.alleLoeschen(&meldung));
        QCOMPARE(register_(liste, 1), QStringLiteral("B1 D2 3"));
        // "Süd" is E's market, which shows that the row left over is E and not A or C.
        QCOMPARE(spalte(*liste.artikel(), A::Frei), QStringLiteral("Süd"));
        QCOMPARE(liste.gespeicherteSumme(1), Geld());

        QVERIFY(liste.ansichtSetzen(ansicht(1, Filter::Markt, QStringLiteral("West")), &meldung));
        QVERIFY(liste.alleLoeschen(&meldung)); // an empty view: nothing to do
        QCOMPARE(register_(liste, 1), QStringLiteral("B1 D2 3"));
    }

    void summen()
    {
        // Milch, Brot and Wein count: 0.333 + 0.333 + 2.0 = 2.666, shown as 2,67. Käse is not
        // ticked, the negative Rabatt is left out, and zero and null add nothing. Adding amounts
        // already rounded to cents would give 2,66, so rounding must wait until the sum is shown.
        Einkaufsliste liste;
        QString meldung;
        QVERIFY(liste.oeffnen(probeListe({{3, 1, "Milch", 0.333, true},
                                          {3, 2, "Brot", 0.333, true},
                                          {3, 3, "Käse", 10.0, false},
                                          {3, 4, "Rabatt", -5.0, true},
                                          {3, 5, "Probe", 0.0, true},
                                          {3, 6, "Leer", QVariant(), true},
                                          {3, 7, "Wein", 2.0, true, "Markt"}}),
                              &meldung));
        QCOMPARE(liste.registerSumme(3).text(), QStringLiteral("2,67"));
        QVERIFY(liste.registerSummeSpeichern(3, &meldung));
        // The stored sum keeps four decimal places: 26660 stands for 2.6660, not for the 2,67 on
        // show. Register 1 was not saved and reads as zero.
        QCOMPARE(liste.gespeicherteSumme(3), Geld::ausRoh(26660));
        QCOMPARE(liste.gespeicherteSumme(1), Geld());

        // The label shows the rows on show; the stored sum stays the whole register's.
        QVERIFY(liste.ansichtSetzen(ansicht(3, Filter::Markt, QStringLiteral("Markt")), &meldung));
        QCOMPARE(liste.ansichtsSumme().text(), QStringLiteral("2,00"));
        QVERIFY(liste.ansichtSetzen(ansicht(3, Filter::Alle), &meldung));
        // Row 6, counted from 0, is Wein. Without its 2.0 the sum is 0.666, and the stored value
        // follows at once, without a call to registerSummeSpeichern.
        QVERIFY(liste.auswaehlen(liste.schluessel(6), false, &meldung));
        QCOMPARE(liste.ansichtsSumme().text(), QStringLiteral("0,67"));
        QCOMPARE(liste.gespeicherteSumme(3), Geld::ausRoh(6660));
        QCOMPARE(liste.artikel()->recordCount(), 7); // changed in place, the view stays

        QVERIFY(liste.ansichtSetzen(ansicht(3, Filter::Ausgewaehlt), &meldung));
        // Milch, Brot, Rabatt, Probe and Leer are still ticked. The filter looks at the tick
        // alone, so the negative, zero and missing prices are shown although they add nothing to
        // the sum.
        QCOMPARE(liste.artikel()->recordCount(), 5);
        QVERIFY(liste.auswahlZuruecksetzen(&meldung));
        // Clearing the ticks reads the view again, so the filter for ticked articles finds no row.
        QCOMPARE(liste.artikel()->recordCount(), 0);
        QCOMPARE(liste.gespeicherteSumme(3), Geld());
        QVERIFY(liste.ansichtSetzen(ansicht(3, Filter::Alle), &meldung));
        QCOMPARE(spalte(*liste.artikel(), A::Auswaehlen), QStringLiteral("0 0 0 0 0 0 0"));
    }

    // The check addresses the row that was edited, also when the cursor has moved on.
    void eingabeGiltDerBearbeitetenZeile()
    {
        Einkaufsliste liste;
        QString meldung;
        QVERIFY(liste.oeffnen(probeListe({{1, 1, "Milch", 1.5, true}, {1, 2, "Brot", 2.0, true}}), &meldung));
        // The key is taken before the cursor goes to Brot. Input applied to the current row
        // instead of the key would change the wrong article.
        const qint64 milch = liste.schluessel(0);
        liste.artikel()->moveLast();
        QSignalSpy geaendert(&liste, &Einkaufsliste::geaendert);
        // 3 times 1,50 is 4,50; with Brot's 2,00 the stored sum becomes 6,50. The cursor stays on
        // Brot, row 1 counted from 0.
        QCOMPARE(liste.eingabeUebernehmen(milch, Artikelrechnung::Eingabefeld::Menge, QStringLiteral("3"), &meldung),
                 Einkaufsliste::Eingabeergebnis::Uebernommen);
        QCOMPARE(spalte(*liste.artikel(), A::GesPreis), QStringLiteral("4.5 2"));
        QCOMPARE(liste.gespeicherteSumme(1).text(), QStringLiteral("6,50"));
        QCOMPARE(liste.artikel()->absolutePosition(), 1);

        // The input is refused but the row still changes: price and total become 0, and the sum
        // falls to the 2,00 of Brot. The caller gets both the result KeineZahl and a message.
        QCOMPARE(liste.eingabeUebernehmen(milch, Artikelrechnung::Eingabefeld::Einzelpreis, QStringLiteral("1,5x"),
                                          &meldung),
                 Einkaufsliste::Eingabeergebnis::KeineZahl);
        QVERIFY(meldung.startsWith(QStringLiteral("Eingabe falsches Zahlenformat!")));
        QCOMPARE(spalte(*liste.artikel(), A::EinzPreis), QStringLiteral("0 2"));
        QCOMPARE(spalte(*liste.artikel(), A::GesPreis), QStringLiteral("0 2"));
        QCOMPARE(liste.gespeicherteSumme(1).text(), QStringLiteral("2,00"));
        // Both inputs report a change, the refused one too, because it also wrote to the row.
        QCOMPARE(geaendert.count(), 2);
        RecordSet rs(liste.datenbank());
        GELINGT(rs.setRecordSource(QStringLiteral("select * from Warlino where ID = ?"), {milch}));
        // Read afresh from the file, the quantity is still the 3 typed before; the bad price did
        // not set it back.
        QCOMPARE(rs.zahl(A::Stck), 3.0);
        QCOMPARE(rs.geld(A::GesPreis), Geld());
    }

    void handsortierungNachSchluessel()
    {
        Einkaufsliste liste;
        QString meldung;
        QVERIFY(liste.oeffnen(probeListe(fuenfArtikel()), &meldung));
        // The key is looked up at each call, so a row is found by its name however often it has
        // moved.
        auto s = [&](const char* artikel) { return schluesselVon(liste, QString::fromLatin1(artikel)); };
        // Moving down, B lands behind its target D, and C and D each move up by one number.
        QVERIFY2(liste.verschieben(s("B"), s("D"), &meldung), qPrintable(meldung));
        QCOMPARE(register_(liste, 1), QStringLiteral("A1 C2 D3 B4 E5"));
        // Moving up, E lands in front of its target C. File and view are both checked, so the view
        // must have been read again after the move.
        QVERIFY(liste.verschieben(s("E"), s("C"), &meldung));
        QCOMPARE(register_(liste, 1), QStringLiteral("A1 E2 C3 D4 B5"));
        QCOMPARE(spalte(*liste.artikel(), A::Artikel), QStringLiteral("A E C D B"));

        // Blocked wherever the view is not the whole register in hand order.
        QVERIFY(liste.ansichtSetzen(ansicht(1, Filter::Alle, {}, true), &meldung));
        QVERIFY(!liste.verschieben(s("B"), s("A"), &meldung));
        QVERIFY(liste.ansichtSetzen(ansicht(1, Filter::Ausgewaehlt), &meldung));
        QVERIFY(!liste.verschieben(s("A"), s("E"), &meldung));
        QCOMPARE(register_(liste, 1), QStringLiteral("A1 E2 C3 D4 B5"));

        // Two articles of the same name: the dragged one moves, not the first of the name.
        Einkaufsliste zwei;
        QVERIFY(zwei.oeffnen(
            probeListe({{1, 1, "Milch", 1.0, true}, {1, 2, "Brot", 1.0, true}, {1, 3, "Milch", 2.0, false}}),
            &meldung));
        // The third row is dragged onto the first. The names could not tell the two "Milch" apart,
        // so the prices are compared: 2 now stands first. Had the first "Milch" been taken by its
        // name, the order would still be 1 1 2.
        QVERIFY(zwei.verschieben(zwei.schluessel(2), zwei.schluessel(0), &meldung));
        QCOMPARE(spalte(*zwei.artikel(), A::GesPreis), QStringLiteral("2 1 1"));
    }

    // Gaps and doubles of older lists become 1, 2, 3 ...; doubles in the order they were made.
    void alleRegisterNeuNummeriert()
    {
        // The rows are entered out of order on purpose. Register 1 has the numbers 2, 5 and 9 and
        // becomes a1 b2 c3; in register 2, y and z share the number 3, and y was entered first, so
        // it gets 2 and z gets 3.
        Einkaufsliste liste;
        QString meldung;
        QVERIFY(liste.oeffnen(probeListe({{1, 5, "b", 1.0, false},
                                          {1, 2, "a", 1.0, false},
                                          {1, 9, "c", 1.0, false},
                                          {2, 3, "y", 1.0, false},
                                          {2, 3, "z", 1.0, false},
                                          {2, 1, "x", 1.0, false}}),
                              &meldung));
        QVERIFY(liste.alleNeuNummerieren(&meldung));
        QCOMPARE(register_(liste, 1), QStringLiteral("a1 b2 c3"));
        QCOMPARE(register_(liste, 2), QStringLiteral("x1 y2 z3"));
        // The open view shows the new numbers as well, without a call to neuLesen by the test.
        QCOMPARE(spalte(*liste.artikel(), A::Nr), QStringLiteral("1 2 3"));
    }

    // A list numbered already (the start's usual case) is only read: the view and the file
    // stay as they are.
    void nummerierteListeBleibt()
    {
        Einkaufsliste liste;
        QString meldung;
        QVERIFY(liste.oeffnen(probeListe({{1, 1, "a", 1.0, false}, {1, 2, "b", 1.0, false}, {3, 1, "x", 1.0, false}}),
                              &meldung));
        // A model reset would mean that the view was loaded again, which costs the user the
        // selection and the scroll position. The other spy would catch a report of a change that
        // did not happen.
        QSignalSpy neu(liste.artikel(), &QAbstractItemModel::modelReset);
        QSignalSpy geschrieben(&liste, &Einkaufsliste::geaendert);
        QVERIFY(liste.alleNeuNummerieren(&meldung));
        QCOMPARE(neu.count(), 0);
        QCOMPARE(geschrieben.count(), 0);
        QCOMPARE(register_(liste, 1), QStringLiteral("a1 b2"));
    }

    void alphabetischInDeutscherOrdnung()
    {
        Einkaufsliste liste;
        QString meldung;
        QVERIFY(liste.oeffnen(
            probeListe({{1, 1, "Zwiebeln", 1.0, false}, {1, 2, "äpfel", 1.0, false}, {1, 3, "Birnen", 1.0, false}}),
            &meldung));
        // The small "ä" sorts with A and so comes before "Birnen", although its character code is
        // higher than that of "Z".
        QVERIFY(liste.ansichtSetzen(ansicht(1, Filter::Alle, {}, true), &meldung));
        QCOMPARE(spalte(*liste.artikel(), A::Artikel), QStringLiteral("äpfel Birnen Zwiebeln"));
        qint64 neu = 0;
        QVERIFY(liste.artikelHinzufuegen(&neu, &meldung));
        // The article just added has the last number in the register but stands first in this
        // view, so its row has to be found by key.
        QCOMPARE(liste.zeileVon(neu), 0); // the view keeps its order after an addition
    }

    // A list without its option row reads as hand order without captions; the first
    // option written brings the row back.
    void optionszeile()
    {
        Einkaufsliste liste;
        QString meldung;
        QVERIFY(liste.oeffnen(probeListe(fuenfArtikel(), {QStringLiteral("UPDATE Optionen SET TabName3 = 'Metzger "
                                                                         "Huber', Ico1 = x'89504e47', Frei4 = 1")}),
                              &meldung));
        // The fixture set Frei4 to 1, and it is this option field that is read as alphabetical
        // order.
        QVERIFY(liste.alphabetischGespeichert());
        QCOMPARE(liste.registerName(3), QStringLiteral("Metzger Huber"));
        // A register without a stored caption gives an empty name and no error; the same holds for
        // the icon below.
        QCOMPARE(liste.registerName(2), QString());
        // The blob comes back as its four raw bytes. The escape ends after 89 because "P" is not a
        // hexadecimal digit.
        QCOMPARE(liste.registerIcon(1), QByteArray("\x89PNG"));
        QVERIFY(liste.registerIcon(2).isEmpty());
        QVERIFY(liste.alphabetischSpeichern(false, &meldung));
        QVERIFY(!liste.alphabetischGespeichert());

        Einkaufsliste ohne;
        QVERIFY(ohne.oeffnen(probeListe(fuenfArtikel(), {QStringLiteral("DELETE FROM Optionen")}), &meldung));
        QVERIFY(!ohne.alphabetischGespeichert());
        QCOMPARE(ohne.registerName(1), QString());
        // This is the first write to a list whose option row was deleted, so the row has to be
        // made here; a bare update would find nothing to change and lose the sum.
        QVERIFY(ohne.registerSummeSpeichern(1, &meldung));
        QCOMPARE(ohne.gespeicherteSumme(1).text(), QStringLiteral("21,00"));
        QVERIFY(ohne.alphabetischSpeichern(true, &meldung));
        QVERIFY(ohne.alphabetischGespeichert());
        // Saving the order afterwards writes into the same row and must leave the sum of 21,00 in
        // it.
        QCOMPARE(ohne.gespeicherteSumme(1).text(), QStringLiteral("21,00"));
    }

    // A write that fails part-way leaves the list as it was, and the view shows the file.
    void gescheitertesSchreibenAendertNichts()
    {
        // The trigger aborts the deletion of D only. Rows deleted before it must come back, so the
        // deletion as a whole has to run in one transaction.
        Einkaufsliste liste;
        QString meldung;
        QVERIFY(liste.oeffnen(
            probeListe(fuenfArtikel(), {QStringLiteral("CREATE TRIGGER sperre BEFORE DELETE ON Warlino WHEN "
                                                       "OLD.Artikel = 'D' BEGIN SELECT RAISE(ABORT, 'gesperrt'); "
                                                       "END")}),
            &meldung));
        // The sum is stored first, 1 + 4 + 16, so that there is a value which the failed deletion
        // could wrongly change.
        QVERIFY(liste.registerSummeSpeichern(1, &meldung));
        QSignalSpy geaendert(&liste, &Einkaufsliste::geaendert);
        QVERIFY(!liste.alleLoeschen(&meldung));
        // The trigger's own text reaches the caller in the message, so the reason the database
        // gave is not lost.
        QVERIFY2(meldung.contains(QStringLiteral("gesperrt")), qPrintable(meldung));
        QCOMPARE(register_(liste, 1), QStringLiteral("A1 B2 C3 D4 E5"));
        QCOMPARE(spalte(*liste.artikel(), A::Artikel), QStringLiteral("A B C D E"));
        QCOMPARE(liste.gespeicherteSumme(1).text(), QStringLiteral("21,00"));
        // Nothing was changed in the end, so no change may be reported.
        QCOMPARE(geaendert.count(), 0);
    }
};

TESTKLASSE(EinkaufslisteTest)
#include "test_einkaufsliste.moc"
