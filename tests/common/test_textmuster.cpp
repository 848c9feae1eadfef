/*
 * Checks wildcard matching twice: directly through Textmuster::passt, and inside a query through
 * the SQL function wiemuster. Qt Test runs passt once for each row that passt_data adds. inSql
 * first writes a small SQLite file over a plain QtSql connection, closes it, and then queries the
 * file through Datenbank.
 */
#include "datenbank/datenbank.h"
#include "testrahmen.h"
#include "grundwerte/textmuster.h"

#include <QSqlQuery>

class TextmusterTest : public QObject
{
    Q_OBJECT
private slots:
    void passt_data();
    void passt();
    void inSql();
};

void TextmusterTest::passt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("muster");
    QTest::addColumn<bool>("erwartet");
    const auto fall = [](const char* name, const QString& t, const QString& m, bool e) {
        // The values must be streamed in the order of the columns added above.
        QTest::newRow(name) << t << m << e;
    };
    fall("gleich", "Brot", "Brot", true);
    fall("Schreibung egal", "BROT", "brot", true);
    fall("Umlaut egal", "Äpfel", "äPFEL", true);
    fall("Stern in der Mitte", "Vollkornbrot", "*korn*", true);
    fall("Stern leer", "", "*", true);
    // A pattern has to cover the whole text: "Bro" leaves the "t" over.
    fall("Stern am Ende fehlt", "Brot", "Bro", false);
    fall("Fragezeichen", "Brot", "Br?t", true);
    fall("Fragezeichen braucht ein Zeichen", "Brt", "Br?t", false);
    fall("Raute ist Ziffer", "Milch 3", "Milch #", true);
    fall("Raute keine Ziffer", "Milch x", "Milch #", false);
    fall("Liste", "Brot", "[abc]rot", true);
    fall("Liste ohne Treffer", "Drot", "[abc]rot", false);
    // Ranges ignore case too: "K" falls within j-l.
    fall("Bereich", "Kot", "[j-l]ot", true);
    fall("verneinte Liste", "Drot", "[!abc]rot", true);
    fall("Stern in Klammern wörtlich", "a*b", "a[*]b", true);
    fall("offene Klammer wörtlich", "a[b", "a[b", true);
    fall("Apostroph", "Kinder's Brot", "*'s*", true);
    // The wildcards of SQL's LIKE, % and _, stand only for themselves here.
    fall("Prozent wörtlich", "Bio1", "Bio%", false);
    fall("Unterstrich wörtlich", "AxB", "A_B", false);
    // The stars take "Kar", "ffel" and "lat".
    fall("mehrere Sterne", "Kartoffelsalat", "*to*sa*", true);
}

void TextmusterTest::passt()
{
    QFETCH(QString, text);
    QFETCH(QString, muster);
    QFETCH(bool, erwartet);
    QCOMPARE(Textmuster::passt(text, muster), erwartet);
}

// In a query the word is a bound value; a text without a value never matches.
void TextmusterTest::inSql()
{
    const QString pfad = Testrahmen::neuerOrdner() + "/t.db";
    {
        // db and q live in this inner block because removeDatabase needs every object using the
        // connection to be gone.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "muster");
        db.setDatabaseName(pfad);
        GELINGT(db.open());
        QSqlQuery q(db);
        GELINGT(q.exec("CREATE TABLE t (a TEXT)"));
        GELINGT(q.exec("INSERT INTO t VALUES ('Brötchen'), (NULL), ('Brot')"));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("muster");
    auto db = Datenbank::oeffnen(pfad, {"t"});
    QVERIFY(db);
    Datenbank::Leser l(*db, "SELECT count(*) FROM t WHERE wiemuster(a, ?)", {QStringLiteral("*")});
    QVERIFY(l.naechste());
    QCOMPARE(l.ganzzahl(0), 2);
    // Ö matches ö but not o, so "Brot" stays out and a second row would be an error.
    Datenbank::Leser m(*db, "SELECT a FROM t WHERE wiemuster(a, ?)", {QStringLiteral("*BRÖ*")});
    QVERIFY(m.naechste());
    QCOMPARE(m.text(0), QStringLiteral("Brötchen"));
    QVERIFY(!m.naechste());
}

TESTKLASSE(TextmusterTest)
#include "test_textmuster.moc"
