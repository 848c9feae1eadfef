// Label sheets without a window: the start cells, which positions a fill writes and
// empties, the street, town and country rules, "Ohne Anrede", and the four generated
// templates (every name once, the rows on the labels).
#include "testrahmen.h"

#include "gemeinsam/suitenumgebung.h"
#include "labels/etiketten.h"
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"
#include "textmodell/textinhalt.h"
#include "textsteuerung/textsteuerung.h"

#include <QAbstractTextDocumentLayout>
#include <QTextTable>

using namespace scribolo;

namespace {
using namespace Etiketten;

// A loaded template; fails the test when it cannot be read.
std::unique_ptr<TextSteuerung> geladen(int schriftWahl)
{
    // Each call returns a fresh control, so a fill in one test cannot show up in another. The file
    // name comes from the template entry for the font choice, the same entry the tests later hand
    // to the fills.
    auto tx = std::make_unique<TextSteuerung>();
    QString meldung;
    const QString pfad = SuitenUmgebung::ausDemBuild(QString(), Etiketten::vorlage(schriftWahl).datei);
    if (!tx->datei().Load(pfad, Textformate::Eigenes, false, &meldung))
        qWarning("%s", qPrintable(meldung));
    return tx;
}

// Fields are read through the control's current field, so every call moves it. A test that relies
// on the current field has to set it again afterwards.
QString feld(TextSteuerung& tx, const QString& art, int k)
{
    tx.felder().setFieldCurrent(tx.felder().FieldByName(feldName(art, k)));
    return tx.felder().FieldText();
}

// Only names and street carry the number n, so a field's text tells which address landed on a
// label. The country code is "D", which counts as the home country for code 49 and therefore gives
// no country line.
Adresse adresse(int n)
{
    Adresse a;
    a.nr = n;
    a.anrede = QStringLiteral("Frau");
    a.vorname = QStringLiteral("Vorname%1").arg(n);
    a.nachname = QStringLiteral("Nachname%1").arg(n);
    a.strasse = QStringLiteral("Weg %1").arg(n);
    a.plz = QStringLiteral("12345");
    a.ort = QStringLiteral("Ort");
    a.lkz = QStringLiteral("D");
    a.land = QStringLiteral("Deutschland");
    return a;
}

// Numbers run from 1, so entry i of the list holds "Nachname" with i + 1. A count of 0 gives an
// empty list, the case of a fill without any choice.
QList<Adresse> adressen(int anzahl)
{
    QList<Adresse> l;
    for (int i = 1; i <= anzahl; ++i)
        l << adresse(i);
    return l;
}
} // namespace

class TestEtiketten : public QObject
{
    Q_OBJECT
private slots:
    void startzellen_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QList<int>>("gruen");
        // Five addresses from 22 would need the positions 22 to 26, but the sheet ends at 24, so
        // only three cells are marked.
        QTest::newRow("22 mit 5") << 22 << 5 << QList<int>{22, 23, 24};
        QTest::newRow("1 ohne Auswahl") << 1 << 0 << QList<int>{};
        QTest::newRow("3 mit 2") << 3 << 2 << QList<int>{3, 4};
    }
    void startzellen()
    {
        QFETCH(int, start);
        QFETCH(int, anzahl);
        QFETCH(QList<int>, gruen);
        // The result is indexed from 0 while positions count from 1, hence k - 1 in the loop
        // below.
        const auto zellen = Etiketten::startzellen(start, anzahl);
        QList<int> ist;
        for (int k = 1; k <= Anzahl; ++k)
            if (zellen[k - 1])
                ist << k;
        QCOMPARE(ist, gruen);
    }

    // Which addresses land where, and that every other position is emptied.
    void fuellplan_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<int>("geschrieben");
        // The third number is how many addresses find room from the start on: 30 from position 1
        // are cut to 24, 3 from position 24 to one, and 20 from position 5 end exactly at 24.
        QTest::newRow("1 mit 30") << 1 << 30 << 24;
        QTest::newRow("24 mit 3") << 24 << 3 << 1;
        QTest::newRow("5 mit 20") << 5 << 20 << 20;
        QTest::newRow("leere Auswahl") << 1 << 0 << 0;
    }
    void fuellplan()
    {
        QFETCH(int, start);
        QFETCH(int, anzahl);
        QFETCH(int, geschrieben);
        auto tx = geladen(1);
        // Something in every field first, so that emptying shows.
        for (int k = 1; k <= Anzahl; ++k)
            for (const QString& art : Feldarten)
                QVERIFY(schreiben(*tx, feldName(art, k), QStringLiteral("alt")));
        // The fill returns the number of labels written, not the number of addresses given. 49 is
        // the home country's code, and false keeps the salutation.
        QCOMPARE(auswahl(*tx, adressen(anzahl), start, Etiketten::vorlage(1), 49, false), geschrieben);
        for (int k = 1; k <= Anzahl; ++k) {
            // The range is half open: with start 5 and 20 written it covers 5 to 24, with start 24
            // and one written only 24. With nothing written it is empty, so every label must have
            // lost its old text.
            const bool gefuellt = k >= start && k < start + geschrieben;
            // The first address goes to the start position, not to label 1: with start 5, label 5
            // holds "Nachname1" and label 24 holds "Nachname20".
            QCOMPARE(feld(*tx, QStringLiteral("Nachname"), k),
                     gefuellt ? QStringLiteral("Nachname%1").arg(k - start + 1) : QString());
            // These two are empty on filled labels as well. The addresses are domestic, and this
            // fill writes no "D-", unlike the one that puts a single address on all labels.
            QCOMPARE(feld(*tx, QStringLiteral("LKZ"), k), QString());
            QCOMPARE(feld(*tx, QStringLiteral("Land"), k), QString());
            QCOMPARE(feld(*tx, QStringLiteral("Anrede"), k), gefuellt ? QStringLiteral("Frau") : QString());
        }
    }

    void strasse_data()
    {
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        // Exactly 40 characters. The cut to 33 drops the last seven, "n 12345", so the text ends
        // in "Buchstabe".
        const QString vierzig = QStringLiteral("Lange Straße mit vielen Buchstaben 12345");
        QTest::newRow("10 pt schneidet 40 auf 33") << 33 << vierzig << vierzig.left(33);
        QTest::newRow("kurz bleibt") << 29 << QStringLiteral("Weg 1") << QStringLiteral("Weg 1");
        // The limit counts the characters of both lines but not the space that joins them. The
        // first line has 13, which leaves 29 - 13 = 16 for the second, "Hinterhaus, 3. S", and the
        // result is 30 characters long.
        QTest::newRow("zwei Zeilen") << 29 << QStringLiteral("Hauptstraße 1\r\nHinterhaus, 3. Stock")
                                     << QStringLiteral("Hauptstraße 1 Hinterhaus, 3. S");
        // With a second line present the first one is not cut, even at 30 characters against a
        // limit of 29. Nothing is left for the second line, but the joining space is still
        // written.
        QTest::newRow("erste Zeile zu lang") << 29 << QStringLiteral("A").repeated(30) + QStringLiteral("\r\nZweite")
                                             << QStringLiteral("A").repeated(30) + QLatin1Char(' ');
        // The limit plays no part here, since both lines together have only 8 characters; the
        // third is dropped because two lines are all that count.
        QTest::newRow("dritte Zeile fällt weg")
            << 29 << QStringLiteral("Weg 1\r\nHof\r\nOben") << QStringLiteral("Weg 1 Hof");
        QTest::newRow("nur Zeilenvorschub") << 29 << QStringLiteral("Weg 1\nHof") << QStringLiteral("Weg 1 Hof");
    }
    void strasse()
    {
        QFETCH(int, laenge);
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        QCOMPARE(Etiketten::strasse(text, laenge), erwartet);
    }

    // The town has its own limit, 27 characters with template 0, and is cut without a mark. Index
    // 6 of the values is the town.
    void ortGekuerzt()
    {
        Adresse a = adresse(1);
        a.ort = QStringLiteral("O").repeated(30);
        QCOMPARE(werte(a, Etiketten::vorlage(0), 49, false).feld[6], a.ort.left(27));
    }

    // The country name passed in is "Schweiz" in all rows, so the result shows only whether a
    // country line appears, and that it is in capitals. The name is not derived from the country
    // code.
    void land_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("lkz");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("49 D") << 49 << "D" << QString();
        QTest::newRow("49 ohne Kennzeichen") << 49 << "" << QString();
        QTest::newRow("49 CH") << 49 << "CH" << QStringLiteral("SCHWEIZ");
        // The comparison with the home country's letters is case-sensitive, so a small "d" counts
        // as foreign and brings the country line.
        QTest::newRow("49 d klein") << 49 << "d" << QStringLiteral("SCHWEIZ");
        QTest::newRow("43 A") << 43 << "A" << QString();
        QTest::newRow("43 D") << 43 << "D" << QStringLiteral("SCHWEIZ");
        QTest::newRow("41 CH") << 41 << "CH" << QString();
        // Codes 1 and 0 give no country line even for a foreign address. 0 is also what landCode
        // returns for a territory such as France, so there the line stays away.
        QTest::newRow("1 CH") << 1 << "CH" << QString();
        QTest::newRow("0 CH") << 0 << "CH" << QString();
    }
    void land()
    {
        QFETCH(int, code);
        QFETCH(QString, lkz);
        QFETCH(QString, erwartet);
        QCOMPARE(Etiketten::land(code, lkz, QStringLiteral("Schweiz")), erwartet);
    }

    void landCodeAusGebiet()
    {
        QCOMPARE(landCode(QLocale::Germany), 49);
        QCOMPARE(landCode(QLocale::Austria), 43);
        QCOMPARE(landCode(QLocale::Switzerland), 41);
        QCOMPARE(landCode(QLocale::France), 0);
    }

    // One address on all labels: the country code with "-"; without salutation the
    // template's salutation fields stay as they were.
    void alleGleichMitUndOhneAnrede()
    {
        auto tx = geladen(1);
        QVERIFY(schreiben(*tx, QStringLiteral("Anrede5"), QStringLiteral("aus der Vorlage")));
        Adresse a = adresse(1);
        // true leaves the salutation out: the text put into "Anrede5" before must survive, while
        // the other fields are written up to label 24.
        alleGleich(*tx, a, Etiketten::vorlage(1), 49, true);
        QCOMPARE(feld(*tx, QStringLiteral("Anrede"), 5), QStringLiteral("aus der Vorlage"));
        QCOMPARE(feld(*tx, QStringLiteral("Nachname"), 24), QStringLiteral("Nachname1"));
        QCOMPARE(feld(*tx, QStringLiteral("LKZ"), 1), QStringLiteral("D-"));
        // Without a country code the "-" is still written, so the field then holds just that. The
        // second fill runs on the same document and now overwrites the salutation kept before.
        a.lkz.clear();
        alleGleich(*tx, a, Etiketten::vorlage(1), 49, false);
        QCOMPARE(feld(*tx, QStringLiteral("Anrede"), 5), QStringLiteral("Frau"));
        QCOMPARE(feld(*tx, QStringLiteral("LKZ"), 12), QStringLiteral("-"));
    }

    void auswahlOhneAnredeLeert()
    {
        auto tx = geladen(1);
        QVERIFY(schreiben(*tx, QStringLiteral("Anrede1"), QStringLiteral("alt")));
        // Here leaving out the salutation empties its fields, whereas the fill with one address on
        // all labels leaves them untouched.
        auswahl(*tx, adressen(2), 1, Etiketten::vorlage(1), 49, true);
        QCOMPARE(feld(*tx, QStringLiteral("Anrede"), 1), QString());
        QCOMPARE(feld(*tx, QStringLiteral("Vorname"), 2), QStringLiteral("Vorname2"));
    }

    // Of two fields with one name only the later gets the text.
    void doppelterNameSchreibtDenSpaeteren()
    {
        TextSteuerung tx;
        QTextCursor c(tx.document());
        // Both fields share a name, so only the ids returned here can tell them apart; a lookup by
        // name yields just one.
        const int erster = TextInhalt::feldEinfuegen(tx.dokument(), c, QString(), 0, QStringLiteral("Ort1"));
        const int zweiter = TextInhalt::feldEinfuegen(tx.dokument(), c, QString(), 0, QStringLiteral("Ort1"));
        QVERIFY(schreiben(tx, QStringLiteral("Ort1"), QStringLiteral("Bonn")));
        // Writing to a name that no field bears reports false.
        QVERIFY(!schreiben(tx, QStringLiteral("Ort2"), QStringLiteral("Bonn")));
        tx.felder().setFieldCurrent(erster);
        QCOMPARE(tx.felder().FieldText(), QString());
        tx.felder().setFieldCurrent(zweiter);
        QCOMPARE(tx.felder().FieldText(), QStringLiteral("Bonn"));
    }

    // Each template holds the 192 names once, on A4, and its rows fall on the labels: eight
    // rows of 33.9 mm from the top margin.
    void vorlagen_data()
    {
        QTest::addColumn<int>("wahl");
        for (int i = 0; i < 4; ++i)
            QTest::newRow(qPrintable(Etiketten::vorlage(i).datei)) << i;
    }
    void vorlagen()
    {
        QFETCH(int, wahl);
        auto tx = geladen(wahl);
        QStringList namen;
        // 0 both starts the walk and ends it, so it is no valid field id. The data of a field is
        // its name.
        for (int id = tx->felder().FieldNext(0, 0); id != 0; id = tx->felder().FieldNext(id, 0))
            namen << tx->felder().FieldData(id);
        // 24 positions times 8 kinds make 192. Together with the count of one for each expected
        // name below, this rules out stray names as well as duplicates.
        QCOMPARE(namen.size(), Anzahl * int(Feldarten.size()));
        for (int k = 1; k <= Anzahl; ++k)
            for (const QString& art : Feldarten)
                QCOMPARE(namen.count(feldName(art, k)), 1);
        // 11906 twips are 210 mm, the width of A4.
        QCOMPARE(tx->PageWidth(), 11906);
        QVERIFY(tx->PageMarginT() > 0 && tx->PageMarginL() > 0);
        QTextTable* t = TextInhalt::tabelle(tx->document(), 1);
        QVERIFY(t);
        QCOMPARE(t->rows(), 8);
        QCOMPARE(t->columns(), 3);
        QAbstractTextDocumentLayout* l = tx->document()->documentLayout();
        const double oben = Textdokument::twips(l->frameBoundingRect(t).top());
        const double hoehe = Textdokument::twips(l->frameBoundingRect(t).height());
        // 1922 twips are 33.9 mm, so the eight rows take 15376. The block is centred on the page:
        // with an A4 height of 16838 twips its top lies at (16838 - 15376) / 2 = 731.
        const int bogenOben = (tx->PageHeight() - 8 * 1922) / 2;
        // The tolerance of 30 twips is about half a millimetre, and the 40 for the whole height
        // about 0.7 mm, which is small against a row.
        QVERIFY2(qAbs(oben - bogenOben) < 30, qPrintable(QString::number(oben)));
        QVERIFY2(qAbs(hoehe - 8 * 1922) < 40, qPrintable(QString::number(hoehe)));
        // A Qt document keeps a text block after a table, and that block must still fit on the
        // sheet.
        QCOMPARE(tx->CurrentPages(), 1);
    }
};

TESTKLASSE(TestEtiketten)
#include "test_etiketten.moc"
