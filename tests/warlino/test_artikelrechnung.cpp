/*
 * Checks the list arithmetic that needs no database: the markets offered for a filter, the new
 * order after a drag, and a row's values after a typed quantity or price. The tests come in pairs:
 * a _data method fills a table of named cases, and Qt Test runs the method of the same name once
 * per case, fetching the columns by name. Orders are written as words such as "ABCDE" and turned
 * into keys, so a case reads as before and after. The starting values are built anew in each run,
 * so no case depends on another.
 */
#include "artikel/artikelrechnung.h"
#include "testrahmen.h"

using namespace warlino;

namespace R = Artikelrechnung;

namespace {
// A null value that still has the type QString, like a text field without content. It is not the
// same as "", which is a present but empty text; the market cases need both.
QVariant ohneWert() { return QVariant(QMetaType::fromType<QString>()); }

// Rows A to E with the keys 1 to 5, written as a word.
QList<qint64> schluessel(const QString& reihe)
{
    // A letter's distance from 'A' plus 1 is its key: "ACDBE" gives 1, 3, 4, 2, 5. 'Y' and 'Z'
    // give 25 and 26, keys that no row has, which the cases with a missing row rely on.
    QList<qint64> liste;
    for (const QChar c : reihe)
        liste << qint64(c.unicode() - 'A' + 1);
    return liste;
}
} // namespace

class ArtikelrechnungTest : public QObject
{
    Q_OBJECT
private slots:
    void marktliste_data()
    {
        QTest::addColumn<QVariantList>("maerkte");
        QTest::addColumn<QStringList>("liste");
        // The entry for showing everything closes the expected list, even when there are no rows.
        const QString alle = R::AlleAnzeigen;
        // A market is listed once, at its first appearance. The comparison minds case, so "A" and
        // "a" stay two entries.
        QTest::newRow("A B A a") << QVariantList{"A", "B", "A", "a"} << QStringList{"A", "B", "a", alle};
        QTest::newRow("ohne Wert zuerst") << QVariantList{ohneWert(), "A"} << QStringList{"A", alle};
        // An empty text is listed only when it stands in the first row; the next case has it later
        // and drops it. A null gives no entry even in the first row.
        QTest::newRow("leer zuerst") << QVariantList{"", "A", ""} << QStringList{"", "A", alle};
        QTest::newRow("leer spaeter") << QVariantList{"A", "", "B"} << QStringList{"A", "B", alle};
        QTest::newRow("gemischt") << QVariantList{"Nord", "West", "Nord", ohneWert(), "", "nord"}
                                  << QStringList{"Nord", "West", "nord", alle};
        QTest::newRow("keine Zeile") << QVariantList{} << QStringList{alle};
    }
    void marktliste()
    {
        QFETCH(QVariantList, maerkte);
        QFETCH(QStringList, liste);
        QCOMPARE(R::marktliste(maerkte), liste);
    }

    void handsortiert_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QChar>("gezogen");
        QTest::addColumn<QChar>("ziel");
        QTest::addColumn<QString>("nachher");
        // The dragged row takes the target's place and the rows between move up by one: without B
        // the row is ACDE, and B lands behind D.
        QTest::newRow("B auf D") << "ABCDE" << QChar('B') << QChar('D') << "ACDBE";
        // Dragged upwards, the row lands in front of its target: E goes before C, and C, D and B
        // move down by one.
        QTest::newRow("dann E auf C") << "ACDBE" << QChar('E') << QChar('C') << "AECDB";
        QTest::newRow("auf sich selbst") << "ABCDE" << QChar('C') << QChar('C') << "ABCDE";
        QTest::newRow("eine nach unten") << "ABCDE" << QChar('B') << QChar('C') << "ACBDE";
        QTest::newRow("eine nach oben") << "ABCDE" << QChar('C') << QChar('B') << "ACBDE";
        QTest::newRow("auf die letzte") << "ABCDE" << QChar('A') << QChar('E') << "BCDEA";
        // When the target or the dragged key is not in the list, the order comes back unchanged.
        QTest::newRow("ziel ausserhalb") << "ABCDE" << QChar('B') << QChar('Z') << "ABCDE";
        QTest::newRow("gezogene fehlt") << "ABCDE" << QChar('Y') << QChar('A') << "ABCDE";
    }
    void handsortiert()
    {
        QFETCH(QString, vorher);
        QFETCH(QChar, gezogen);
        QFETCH(QChar, ziel);
        QFETCH(QString, nachher);
        // first() needs a list that is not empty; a word of one letter gives exactly one key.
        const qint64 g = schluessel(QString(gezogen)).first();
        const qint64 z = schluessel(QString(ziel)).first();
        QCOMPARE(R::handsortiert(schluessel(vorher), g, z), schluessel(nachher));
    }

    // A row of quantity 2 and unit price 1,50 after a typed value.
    void eingabePruefen_data()
    {
        QTest::addColumn<bool>("menge");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<double>("stck");
        QTest::addColumn<QString>("einzPreis");
        QTest::addColumn<QString>("gesPreis");
        QTest::newRow("menge gut") << true << "3" << true << 3.0 << "1,50"
                                   << "4,50";
        // Spaces around the number are ignored, and 1,5 times 1,50 gives 2,25.
        QTest::newRow("menge mit komma") << true << " 1,5 " << true << 1.5 << "1,50"
                                         << "2,25";
        // The point is read as the mark between thousands, so this is 1000 and not 1.
        QTest::newRow("menge gruppiert") << true << "1.000" << true << 1000.0 << "1,50"
                                         << "1.500,00";
        QTest::newRow("menge negativ") << true << "-2" << true << -2.0 << "1,50"
                                       << "-3,00";
        // A quantity that cannot be read becomes 1, not the 2 the row had before, and the total
        // follows: 1 times 1,50.
        QTest::newRow("menge buchstabe") << true << "2a" << false << 1.0 << "1,50"
                                         << "1,50";
        QTest::newRow("menge geleert") << true << "" << false << 1.0 << "1,50"
                                       << "1,50";
        QTest::newRow("menge nur minus") << true << "-" << false << 1.0 << "1,50"
                                         << "1,50";
        QTest::newRow("menge nur komma") << true << "," << false << 1.0 << "1,50"
                                         << "1,50";
        QTest::newRow("menge nur punkt") << true << "." << false << 1.0 << "1,50"
                                         << "1,50";
        // A point is not accepted in place of the decimal comma; the input is refused and not
        // taken as 125 or 12,5.
        QTest::newRow("menge punkt als komma") << true << "12.5" << false << 1.0 << "1,50"
                                               << "1,50";
        QTest::newRow("preis gut") << false << "2,25" << true << 2.0 << "2,25"
                                   << "4,50";
        QTest::newRow("preis gruppiert") << false << "1.234,5" << true << 2.0 << "1.234,50"
                                         << "2.469,00";
        // A price that cannot be read becomes 0, and so does the total, while the quantity of 2
        // stays.
        QTest::newRow("preis buchstabe") << false << "x" << false << 2.0 << "0,00"
                                         << "0,00";
        QTest::newRow("preis geleert") << false << "" << false << 2.0 << "0,00"
                                       << "0,00";
    }
    void eingabePruefen()
    {
        QFETCH(bool, menge);
        QFETCH(QString, text);
        QFETCH(bool, gueltig);
        QFETCH(double, stck);
        QFETCH(QString, einzPreis);
        QFETCH(QString, gesPreis);
        // The row before the input agrees with itself: 2 times 1,50 is 3,00. A total still at 3,00
        // afterwards would show that it was not worked out again.
        R::Zeilenwerte vorher;
        vorher.stck = 2;
        vorher.einzPreis = Geld::ausCent(150);
        vorher.gesPreis = Geld::ausCent(300);
        const R::Pruefung p =
            R::eingabePruefen(menge ? R::Eingabefeld::Menge : R::Eingabefeld::Einzelpreis, text, vorher);
        // The values are compared for refused input too, because the replacement values are part
        // of the result.
        QCOMPARE(p.gueltig, gueltig);
        QCOMPARE(p.werte.stck, stck);
        QCOMPARE(p.werte.einzPreis.text(), einzPreis);
        QCOMPARE(p.werte.gesPreis.text(), gesPreis);
    }
};

TESTKLASSE(ArtikelrechnungTest)
#include "test_artikelrechnung.moc"
