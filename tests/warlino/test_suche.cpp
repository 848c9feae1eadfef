/*
 * Sends search words through the list's search filter and compares the names found, order
 * included. Each case builds a new list file, opens it, sets a view from register, filter and
 * word, and reads the rows back from the record set.
 */
#include "artikel/artikeldatenbank.h"
#include "artikel/einkaufsliste.h"
#include "listenfixture.h"
#include "testrahmen.h"

using namespace warlino;

namespace A = Artikeldatenbank;

class SucheTest : public QObject
{
    Q_OBJECT
private slots:
    void suchen_data();
    void suchen();
};

void SucheTest::suchen_data()
{
    QTest::addColumn<QString>("wort");
    QTest::addColumn<QStringList>("gefunden");
    QTest::newRow("leer: alle") << "" << QStringList{"Vollkornbrot", "Äpfel", "Brötchen", "Kinder's Tee", "Tee 2"};
    QTest::newRow("Stern: alle") << "*" << QStringList{"Vollkornbrot", "Äpfel", "Brötchen", "Kinder's Tee", "Tee 2"};
    QTest::newRow("in der Mitte, klein") << "korn" << QStringList{"Vollkornbrot"};
    QTest::newRow("Anfang in anderer Schreibung") << "vOLL" << QStringList{"Vollkornbrot"};
    // SQLite's own LIKE ignores case for ASCII letters only, so finding "Äpfel" by "äpf" takes
    // more than that.
    QTest::newRow("Umlaut") << "äpf" << QStringList{"Äpfel"};
    // "?" stands for one character: "br?t" fits "brot" in Vollkornbrot and "Bröt" in Brötchen.
    QTest::newRow("Fragezeichen") << "br?t" << QStringList{"Vollkornbrot", "Brötchen"};
    // "#" stands for a digit, so "Kinder's Tee" is not found.
    QTest::newRow("Raute") << "Tee #" << QStringList{"Tee 2"};
    // An apostrophe would end a quoted SQL text; here it has to count as part of the word.
    QTest::newRow("Apostroph") << "'s" << QStringList{"Kinder's Tee"};
    QTest::newRow("nichts") << "Wurst" << QStringList();
}

// Register 1 only (not 10 or 11, whose numbers contain a 1), every article whether ticked
// or not, in hand order; an article without a name is never found.
void SucheTest::suchen()
{
    QFETCH(QString, wort);
    QFETCH(QStringList, gefunden);
    // Brötchen, number 3, is entered first, so the expected order can come only from sorting by
    // number.
    const QString pfad = probeListe({{1, 3, "Brötchen", 1.0, false},
                                     {1, 1, "Vollkornbrot", 1.0, true},
                                     {1, 2, "Äpfel", 1.0, false},
                                     {1, 4, "Kinder's Tee", 1.0, true},
                                     {1, 5, "Tee 2", 1.0, true},
                                     {10, 1, "Vollkornbrot Zehn", 1.0, true},
                                     {11, 1, "Äpfel Elf", 1.0, true}},
                                    {"INSERT INTO Warlino (RegisterNr, Nr, Artikel) VALUES (1, 6, NULL)"});
    Einkaufsliste liste;
    QString meldung;
    QVERIFY(liste.oeffnen(pfad, &meldung));
    Einkaufsliste::Ansicht a;
    a.registerNr = 1;
    a.filter = Einkaufsliste::Filter::Suche;
    a.suchwort = wort;
    QVERIFY2(liste.ansichtSetzen(a, &meldung), qPrintable(meldung));
    QStringList ist;
    for (int z = 0; z < liste.artikel()->recordCount(); ++z)
        ist << liste.artikel()->value(z, A::Artikel).toString();
    QCOMPARE(ist, gefunden);
    // Dragging is barred under the search filter even when an empty word shows the whole register.
    QVERIFY(!liste.ziehenErlaubt());
}

TESTKLASSE(SucheTest)
#include "test_suche.moc"
