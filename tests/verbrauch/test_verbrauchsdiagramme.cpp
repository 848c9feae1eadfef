// Riduruzid's consumption charts: the chart of one medium and of water with waste water,
// the settings file, the year comparison by month names, and the two windows' toolbox,
// saving and printing.
#include "charts/anmeldung.h"
#include "charts/frmdiagramm.h"
#include "charts/frmdiagrvergleich.h"
#include "charts/jahresvergleich.h"
#include "charts/verbrauchsdiagramm.h"
#include "datenbank/datenbank.h"
#include "diagramme/diagramm.h"
#include "oberflaeche/fensterliste.h"
#include "jahr/verbrauchsdatenbank.h"
#include "jahr/verbrauchsjahr.h"
#include "grundwerte/monate.h"
#include "datenbank/recordset.h"
#include "testansicht.h"
#include "verbrauchumgebung.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QScrollBar>
#include <cmath>

using namespace verbrauch;

namespace {
using VerbrauchsDiagramm::Wahl;

QString vorlage() { return VerbrauchUmgebung::vorlage(Verbrauchsdatenbank::Vorlage); }

// A consumption database whose month tables begin with `start`; wert(row 0..11, field)
// fills every consumption field, an invalid QVariant leaves the field NULL.
std::shared_ptr<Datenbank> datenbank(const QString& pfad, int start,
                                     const std::function<QVariant(int, const QString&)>& wert)
{
    // QFile::copy refuses to overwrite an existing target, so pfad has to name a new file. Tests
    // that need two databases in one folder give them different names.
    GELINGT(QFile::copy(vorlage(), pfad));
    // QFile::copy hands the template's permissions on to the copy. If the template is
    // write-protected, the UPDATEs below would fail without this line.
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto db = Verbrauchsdatenbank::oeffnen(pfad, nullptr);
    GELINGT(db);
    for (int k = 0; k < 12; ++k) {
        // The modulo wraps the year, and the inner minus and outer plus 1 keep month numbers in
        // 1..12. With start 10, k = 0 gives 10 (October) and k = 3 gives (10 - 1 + 3) % 12 + 1 = 1
        // (January).
        const QString monat = Monate::name((start - 1 + k) % 12 + 1);
        // lfdnr counts from 1 while k counts from 0, so row lfdnr 1 holds the start month. The
        // UPDATEs rely on the template already containing rows 1 to 12.
        for (const QString& t : Verbrauchsdatenbank::monatsTabellen())
            GELINGT(db->ausfuehren(QStringLiteral("UPDATE %1 SET Monat = ? WHERE lfdnr = ?").arg(t), {monat, k + 1}));
        // A column name cannot be bound as a parameter, so it goes into the SQL text with arg().
        // The value is bound, which lets a QVariant carry either a number or NULL.
        for (const char* feld : {"VTagStrom", "VNachtStrom"})
            GELINGT(db->ausfuehren(QStringLiteral("UPDATE Strom SET %1 = ? WHERE lfdnr = ?").arg(QLatin1String(feld)),
                                   {wert(k, QLatin1String(feld)), k + 1}));
        for (const char* feld : {"VWasser", "VAbwasser"})
            GELINGT(db->ausfuehren(QStringLiteral("UPDATE Wasser SET %1 = ? WHERE lfdnr = ?").arg(QLatin1String(feld)),
                                   {wert(k, QLatin1String(feld)), k + 1}));
        GELINGT(db->ausfuehren(QStringLiteral("UPDATE Gas SET VGas = ? WHERE lfdnr = ?"),
                               {wert(k, QStringLiteral("VGas")), k + 1}));
        // VerbrMonat gets the same five values as the single tables, so a chart shows the same
        // numbers whichever of them its query reads.
        for (const char* feld : {"VTagStrom", "VNachtStrom", "VWasser", "VAbwasser", "VGas"})
            GELINGT(
                db->ausfuehren(QStringLiteral("UPDATE VerbrMonat SET %1 = ? WHERE lfdnr = ?").arg(QLatin1String(feld)),
                               {wert(k, QLatin1String(feld)), k + 1}));
    }
    return db;
}

// Row k of field f: a value that tells both apart (field number * 100 + row + 1).
QVariant kennwert(int k, const QString& f)
{
    // The order of this list fixes the numbers the tests expect: VTagStrom 101 to 112, VNachtStrom
    // 201 to 212, VWasser 301 to 312, VAbwasser 401 to 412, VGas 501 to 512. Reordering it breaks
    // the literal expectations further down, such as 104, 110 and "412". A field missing from the
    // list gets index -1 and so yields just 1 to 12.
    const QStringList felder{"VTagStrom", "VNachtStrom", "VWasser", "VAbwasser", "VGas"};
    return double((felder.indexOf(f) + 1) * 100 + k + 1);
}

// Both bounds are inclusive and count from 1, as the chart numbers its labels. Each label in the
// range must exist, because the pointer is used without a check.
QStringList texte(const Diagramm& d, int von, int bis)
{
    QStringList t;
    for (int n = von; n <= bis; ++n)
        t << d.beschriftung(n)->text;
    return t;
}
} // namespace

// Checks the drawing functions directly on a Diagramm object, without a window. Databases are
// filled with kennwert, so a wrong row or a wrong field shows up as a wrong number, and one chart
// and one record set are reused to see that builds do not leave traces in each other.
class VerbrauchsDiagrammModellTest : public QObject
{
    Q_OBJECT
private slots:
    void einstellungsdatei_data()
    {
        // The first number of the file is the chart type and the third the view; the middle one is
        // not compared here. In rows with gueltig = false the last two columns are fillers that
        // are not read.
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("ansicht");
        QTest::newRow("Torte 3-D") << QByteArray("4,3,1\r\n") << true << 4 << 1;
        // A file without a line end is accepted just like one with CR LF.
        QTest::newRow("Linien") << QByteArray("0,6,2") << true << 0 << 2;
        QTest::newRow("Typ zu gross") << QByteArray("7,0,0\r\n") << false << 0 << 0;
        QTest::newRow("zwei Zahlen") << QByteArray("1,0\r\n") << false << 0 << 0;
        QTest::newRow("ueber 255") << QByteArray("300,0,0\r\n") << false << 0 << 0;
        QTest::newRow("Buchstaben") << QByteArray("a,b,c\r\n") << false << 0 << 0;
        QTest::newRow("leer") << QByteArray("") << false << 0 << 0;
    }
    void einstellungsdatei()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, gueltig);
        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/DiagrEinst.txt");
        dateiSchreiben(pfad, inhalt);
        const auto e = VerbrauchsDiagramm::einstellungLesen(pfad);
        QCOMPARE(e.has_value(), gueltig);
        // An invalid file yields an empty optional, so e may be dereferenced only when a valid
        // result was expected.
        if (gueltig) {
            QTEST(e->typ, "typ");
            QTEST(e->ansicht, "ansicht");
        }
        QVERIFY(!VerbrauchsDiagramm::einstellungLesen(pfad + QStringLiteral(".fehlt")));
        // Writing replaces the whole previous content, whatever the data row put there, and ends
        // the line with CR LF.
        QVERIFY(VerbrauchsDiagramm::einstellungSchreiben(pfad, {3, 5, 1}));
        QCOMPARE(dateiInhalt(pfad), QByteArray("3,5,1\r\n"));
    }

    // Whole numbers appear without decimals and without a thousands separator, fractions with a
    // comma. Zero, negative and NULL values give an empty text, which is what leaves their labels
    // blank in the charts.
    void wertTexte()
    {
        QCOMPARE(VerbrauchsDiagramm::wertText(37.0), QStringLiteral("37"));
        QCOMPARE(VerbrauchsDiagramm::wertText(12.5), QStringLiteral("12,5"));
        QCOMPARE(VerbrauchsDiagramm::wertText(1234.0), QStringLiteral("1234"));
        QCOMPARE(VerbrauchsDiagramm::wertText(0.0), QString());
        QCOMPARE(VerbrauchsDiagramm::wertText(-3.0), QString());
        QCOMPARE(VerbrauchsDiagramm::wertText(QVariant()), QString());
    }

    void einMedium_data()
    {
        QTest::addColumn<int>("wahl");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("xTitel");
        QTest::addColumn<QString>("erster");
        QTest::addColumn<QString>("letzter");
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<QString>("yTitel");
        QTest::addColumn<QString>("legende");
        QTest::addColumn<int>("farbe");
        QTest::addColumn<QString>("feld");
        // The last point is the month before the start month: row 11 with start 4 is (4 - 1 + 11)
        // % 12 + 1 = 3, hence "Mär". The two spaces in the axis title are part of the expected
        // text, since strings are compared exactly; the Strom row has just one.
        QTest::newRow("Gas ab April") << int(Wahl::Gas) << 4 << QStringLiteral("Startmonat ist  April") << "Apr"
                                      << QStringLiteral("Mär") << "Riduruzid Gas" << QStringLiteral("m³") << "Gas"
                                      << 0x00FFFF << "VGas";
        QTest::newRow("Strom") << int(Wahl::Strom) << 1 << QStringLiteral("Startmonat ist Januar") << "Jan"
                               << "Dez"
                               << "Riduruzid Strom"
                               << "kWh"
                               << "Strom" << 0x0000FF << "VTagStrom";
        // Day and night electricity share legend, unit and colour. The heading and the field tell
        // them apart, so the value check in the test is what proves that VNachtStrom was read.
        QTest::newRow("Nachtstrom") << int(Wahl::Nachtstrom) << 1 << QStringLiteral("Startmonat ist  Januar") << "Jan"
                                    << "Dez"
                                    << "Riduruzid Nachtstrom"
                                    << "kWh"
                                    << "Strom" << 0x0000FF << "VNachtStrom";
        QTest::newRow("Abwasser") << int(Wahl::Abwasser) << 10 << QStringLiteral("Startmonat ist  Oktober") << "Okt"
                                  << "Sep"
                                  << "Riduruzid Abwasser" << QStringLiteral("m³") << "Abwasser" << 0xFFC0C0
                                  << "VAbwasser";
    }
    void einMedium()
    {
        QFETCH(int, wahl);
        QFETCH(int, start);
        QFETCH(QString, feld);
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        auto db = datenbank(ordner + QStringLiteral("R.zkv"), start, kennwert);
        Diagramm d;
        RecordSet rs(db);
        // Vorbereiten comes before each build, here and in the tests below, because the chart
        // object may still hold the series and labels of an earlier one.
        VerbrauchsDiagramm::Vorbereiten(d, 1);
        // The pair {9, 4} is the font size and the distance of the value labels; both come back in
        // the label checks below.
        QVERIFY(VerbrauchsDiagramm::MediumZeichnen(d, rs, Wahl(wahl), start, {9, 4}));
        const auto& x = d.darstellung();
        QTEST(x.xAchse.titel, "xTitel");
        QTEST(d.punktName(1), "erster");
        QTEST(d.punktName(12), "letzter");
        QTEST(x.kopf.text, "kopf");
        QTEST(x.yAchse.titel, "yTitel");
        QTEST(d.reihenName(1), "legende");
        QTEST(d.reihenFarbe(1), "farbe");
        QCOMPARE(d.reihenAnzahl(), 1);
        QCOMPARE(d.punktAnzahl(), 12);
        // The last point must come from row 11 of the right field: for gas that is 5 * 100 + 12 =
        // 512.
        QCOMPARE(d.wert(1, 12), kennwert(11, feld).toDouble());
        QCOMPARE(d.beschriftungAnzahl(), 12);
        // Label n belongs to point n of series 1, and with a single series the text is not
        // rotated. QString::number matches the chart's own text here because the test values are
        // whole positive numbers; a fraction would differ by its decimal comma.
        for (int n = 1; n <= 12; ++n) {
            const Diagramm::Wertebeschriftung* b = d.beschriftung(n);
            QCOMPARE(b->name, QStringLiteral("Label%1").arg(n));
            QCOMPARE(b->reihe, 1);
            QCOMPARE(b->punkt, n);
            QCOMPARE(b->groesse, 9);
            QCOMPARE(b->abstand, 4);
            QCOMPARE(b->drehung, 0);
            QVERIFY(b->sichtbar);
            QCOMPARE(b->text, QString::number(kennwert(n - 1, feld).toDouble()));
        }
    }

    // Empty, zero and negative months keep their label without a text; a later build of
    // another medium starts from a clean chart.
    void leereMonateUndNeuerAufbau()
    {
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // The return type is spelled out because the branches return both double and QVariant,
        // which a lambda could not deduce. The other fields are 1.0, so a label left over from the
        // water build would read "1" and be noticed.
        auto db = datenbank(ordner + QStringLiteral("R.zkv"), 1, [](int k, const QString& f) -> QVariant {
            if (f != QLatin1String("VGas"))
                return 1.0;
            switch (k) {
            case 0: return 37.0;
            case 1: return 12.5;
            case 2: return 0.0;
            case 3: return -4.0;
            case 4: return QVariant();
            default: return 1234.0;
            }
        });
        Diagramm d;
        RecordSet rs(db);
        VerbrauchsDiagramm::Vorbereiten(d, 1);
        QVERIFY(VerbrauchsDiagramm::MediumZeichnen(d, rs, Wahl::Gas, 1, {}));
        QCOMPARE(texte(d, 1, 6), QStringList({"37", "12,5", "", "", "", "1234"}));
        VerbrauchsDiagramm::Vorbereiten(d, 1);
        // The chart for water and waste water has two series and 24 labels. The gas build after it
        // has to bring the chart back to one series and 12 labels with the same texts as the first
        // time.
        QVERIFY(VerbrauchsDiagramm::WasserAbwasserZeichnen(d, rs, 1, {}));
        VerbrauchsDiagramm::Vorbereiten(d, 1);
        QVERIFY(VerbrauchsDiagramm::MediumZeichnen(d, rs, Wahl::Gas, 1, {}));
        QCOMPARE(d.beschriftungAnzahl(), 12);
        QCOMPARE(d.reihenAnzahl(), 1);
        QCOMPARE(texte(d, 1, 6), QStringList({"37", "12,5", "", "", "", "1234"}));
    }

    void wasserUndAbwasser()
    {
        const QString ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // In the first row water is 5 and waste water 0, so the two series differ in whether their
        // first label has a text: label 1 reads "5", label 13 stays blank.
        auto db = datenbank(ordner + QStringLiteral("R.zkv"), 10, [](int k, const QString& f) -> QVariant {
            if (k == 0)
                return f == QLatin1String("VAbwasser") ? 0.0 : 5.0;
            return kennwert(k, f);
        });
        Diagramm d;
        RecordSet rs(db);
        VerbrauchsDiagramm::Vorbereiten(d, 1);
        // The three numbers are start months by medium, and water takes the middle one. The 10
        // there leads to "Oktober" in the axis title and "Okt" at the first point, while the outer
        // values of 1 would give January.
        QVERIFY(VerbrauchsDiagramm::Zeichnen(d, rs, Wahl::WasserAbwasser, {1, 10, 1}, {}));
        const auto& x = d.darstellung();
        QCOMPARE(x.kopf.text, QStringLiteral("Riduruzid Wasser und Abwasser"));
        QCOMPARE(x.xAchse.titel, QStringLiteral("Startmonat ist  Oktober"));
        QCOMPARE(d.punktName(1), QStringLiteral("Okt"));
        QCOMPARE(d.reihenAnzahl(), 2);
        QCOMPARE(d.reihenName(2), QStringLiteral("Abwasser"));
        QCOMPARE(d.reihenFarbe(1), 0xFF0000);
        QCOMPARE(d.reihenFarbe(2), 0xFFC0C0);
        QCOMPARE(d.beschriftungAnzahl(), 24);
        QCOMPARE(d.beschriftung(1)->text, QStringLiteral("5"));
        QCOMPARE(d.beschriftung(13)->text, QString());
        // Labels run through series 1 first and then series 2: label 13 is point 1 and label 24
        // point 12 of the waste water. Label 24 therefore shows 4 * 100 + 12 = 412.
        for (int n : {13, 24}) {
            QCOMPARE(d.beschriftung(n)->reihe, 2);
            QCOMPARE(d.beschriftung(n)->punkt, n - 12);
        }
        QCOMPARE(d.beschriftung(24)->text, QStringLiteral("412"));
        // With two series the labels stand upright at 90 degrees, whereas a chart of one medium
        // uses 0.
        for (int n = 1; n <= 24; ++n)
            QCOMPARE(d.beschriftung(n)->drehung, 90);
    }
};
TESTKLASSE(VerbrauchsDiagrammModellTest)

class JahresvergleichTest : public QObject
{
    Q_OBJECT
    QString m_ordner;
    // The name is used twice, as the file in m_ordner and as the display name from which the
    // legend is made. It must be different for each source within one test, since the copy in
    // datenbank() fails on an existing file.
    Jahresvergleich::Quelle quelle(const QString& name, int start,
                                   const std::function<QVariant(int, const QString&)>& wert = kennwert)
    {
        return {datenbank(m_ordner + name, start, wert), name};
    }
    // The value of a calendar month in a database made by kennwert with this start.
    static double erwartet(int monat, int start, const QString& f)
    {
        // Turns a calendar month back into its row. Adding 12 keeps the left side positive,
        // because % of a negative number is negative in C++: January with start 10 is (1 - 10 +
        // 12) % 12 = 3, the fourth row.
        return kennwert((monat - start + 12) % 12, f).toDouble();
    }
private slots:
    // Qt Test calls init before each data row as well, so the same file names can be used again in
    // a new folder.
    void init() { m_ordner = Testrahmen::neuerOrdner() + QLatin1Char('/'); }

    void monateNachNamen_data()
    {
        QTest::addColumn<int>("startOffen");
        QTest::addColumn<int>("startAnders");
        QTest::addColumn<int>("wahl");
        QTest::newRow("April gegen Januar") << 4 << 1 << int(Jahresvergleich::Wahl::Strom);
        QTest::newRow("Oktober gegen Januar") << 10 << 1 << int(Jahresvergleich::Wahl::Gas);
        QTest::newRow("Abwasser") << 1 << 7 << int(Jahresvergleich::Wahl::Abwasser);
    }
    void monateNachNamen()
    {
        QFETCH(int, startOffen);
        QFETCH(int, startAnders);
        QFETCH(int, wahl);
        const auto w = Jahresvergleich::Wahl(wahl);
        // Takes the field name from the query itself: the second word, less its last character.
        // This needs the value field to follow the first word directly, with one character such as
        // a comma attached, and to be one of the names kennwert knows.
        const QString feld = Jahresvergleich::abfrage(w).section(QLatin1Char(' '), 1, 1).chopped(1);
        Diagramm d;
        Jahresvergleich::VergleichErstellen(d, quelle(QStringLiteral("Riduruzid.zkv"), startOffen),
                                            quelle(QStringLiteral("Vorjahr.zkv"), startAnders), w, {});
        // The comparison's points are calendar months from January on, whatever month either table
        // starts with.
        QCOMPARE(d.punktName(1), QStringLiteral("Jan"));
        QCOMPARE(d.punktName(3), QStringLiteral("Mär"));
        // Both series must meet at the same month although their rows differ. With starts 4 and 1,
        // January is row 9 in the open year and row 0 in the other, so electricity gives 110 and
        // 101. Labels 1 to 12 belong to the open year, 13 to 24 to the other.
        for (int m = 1; m <= 12; ++m) {
            QCOMPARE(d.wert(1, m), erwartet(m, startOffen, feld));
            QCOMPARE(d.wert(2, m), erwartet(m, startAnders, feld));
            QCOMPARE(d.beschriftung(m)->text, QString::number(erwartet(m, startOffen, feld)));
            QCOMPARE(d.beschriftung(12 + m)->text, QString::number(erwartet(m, startAnders, feld)));
        }
        const QString praefix = w == Jahresvergleich::Wahl::Gas        ? QStringLiteral("Gas / ")
                                : w == Jahresvergleich::Wahl::Abwasser ? QStringLiteral("Abwasser / ")
                                                                       : QStringLiteral("Strom / ");
        QCOMPARE(d.reihenName(1), praefix + QStringLiteral("Riduruzid"));
        QCOMPARE(d.reihenName(2), praefix + QStringLiteral("Vorjahr"));
    }

    // A month named twice counts its later row; a month no row names, an empty value and
    // a negative one stay without text; the empty ones also without a point.
    void unvollstaendigeTabellen()
    {
        // Row 4 is May without a value, row 5 is June with a negative one. The two are treated
        // differently: May has no point at all, while June keeps its point at -7 and loses only
        // the label text.
        auto offen = quelle(QStringLiteral("R.zkv"), 1, [](int k, const QString& f) -> QVariant {
            if (k == 4)
                return QVariant();
            if (k == 5)
                return -7.0;
            return kennwert(k, f);
        });
        auto anders = quelle(QStringLiteral("V.zkv"), 1);
        // In the other year April's row says "März" too (the later March), and so no row is April.
        GELINGT(anders.db->ausfuehren(QStringLiteral("UPDATE Strom SET Monat = 'März' WHERE lfdnr = 4")));
        Diagramm d;
        Jahresvergleich::VergleichErstellen(d, offen, anders, Jahresvergleich::Wahl::Strom, {});
        // March is named by rows 3 and 4, which hold 103 and 104, and the later one wins. April
        // then has no row, so point 4 of series 2 is empty and its label, number 12 + 4 = 16, is
        // blank.
        QCOMPARE(d.wert(2, 3), 104.0);
        QVERIFY(d.leer(2, 4));
        QCOMPARE(d.beschriftung(16)->text, QString());
        QVERIFY(d.leer(1, 5));
        QCOMPARE(d.beschriftung(5)->text, QString());
        QCOMPARE(d.wert(1, 6), -7.0);
        QCOMPARE(d.beschriftung(6)->text, QString());
    }

    // Without a second database series 2 is empty and its texts blank; the 24 value
    // texts are kept from one build to the next.
    void ohneZweiteDatenbank()
    {
        auto offen = quelle(QStringLiteral("Riduruzid.zkv"), 1);
        Diagramm d;
        Jahresvergleich::VergleichErstellen(d, offen, quelle(QStringLiteral("V.zkv"), 1), Jahresvergleich::Wahl::Strom,
                                            {});
        // The rotation set by hand serves as a marker. It survives the next build only if that
        // build reuses the existing labels; the new font size 8 must arrive on the same label all
        // the same.
        d.beschriftungAendern(14, [](Diagramm::Wertebeschriftung& b) { b.drehung = 270; });
        // The empty source stands for no other year: it has neither a database nor a file name,
        // which is why the second legend entry ends after "Strom / ".
        Jahresvergleich::VergleichNachtstrom(d, offen, {}, {8, 3});
        QCOMPARE(d.beschriftungAnzahl(), 24);
        QCOMPARE(d.beschriftung(14)->drehung, 270);
        QCOMPARE(d.beschriftung(14)->groesse, 8);
        for (int m = 1; m <= 12; ++m) {
            QVERIFY(d.leer(2, m));
            QCOMPARE(d.beschriftung(12 + m)->text, QString());
            QCOMPARE(d.wert(1, m), erwartet(m, 1, QStringLiteral("VNachtStrom")));
        }
        QCOMPARE(d.reihenName(1), QStringLiteral("Strom / Riduruzid"));
        QCOMPARE(d.reihenName(2), QStringLiteral("Strom / "));
        QCOMPARE(d.darstellung().kopf.text, QStringLiteral("Riduruzid Nachtstrom"));
        QCOMPARE(d.reihenFarbe(1), 0x0000FF);
        QCOMPARE(d.reihenFarbe(2), 0x8080FF);
    }

    void zweiteDatenbankPruefen()
    {
        const QString pfad = m_ordner + QStringLiteral("Riduruzid.zkv");
        datenbank(pfad, 1, kennwert);
        // The open year itself may be the other year: read-only beside the open one.
        QString meldung;
        const auto selbst = Jahresvergleich::andereOeffnen(pfad, &meldung);
        QVERIFY(selbst.db);
        QCOMPARE(selbst.dateiName, QStringLiteral("Riduruzid.zkv"));
        dateiSchreiben(m_ordner + QStringLiteral("Fremd.zkv"), "keine Datenbank");
        // Failure shows as a source without db. The message names the file without its folder.
        QVERIFY(!Jahresvergleich::andereOeffnen(m_ordner + QStringLiteral("Fremd.zkv"), &meldung).db);
        QCOMPARE(meldung, QStringLiteral("Die Datei Fremd.zkv ist keine Verbrauchsdatenbank."));
        // A missing file must be reported as a failure and must not be created by the attempt to
        // open it.
        QVERIFY(!Jahresvergleich::andereOeffnen(m_ordner + QStringLiteral("Neu.zkv"), &meldung).db);
        QVERIFY(!QFile::exists(m_ordner + QStringLiteral("Neu.zkv")));
        // The file exists in m_ordner, but its bare name does not lead there, so opening has to
        // fail.
        QVERIFY(!Jahresvergleich::andereOeffnen(QStringLiteral("Riduruzid.zkv"), &meldung).db);
    }
};
TESTKLASSE(JahresvergleichTest)

class VerbrauchsDiagrammFensterTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<VerbrauchUmgebung> m_u;
    std::unique_ptr<Verbrauchsjahr> m_jahr;
    QString m_ordner;

    // The settings file lies in the folder handed to the Verbrauchsjahr. Each test gets a new
    // folder, so it starts without one unless it writes it itself.
    QString einst() const { return m_ordner + QStringLiteral("DiagrEinst.txt"); }
private slots:
    void init()
    {
        m_u = std::make_unique<VerbrauchUmgebung>();
        m_ordner = Testrahmen::neuerOrdner() + QLatin1Char('/');
        auto db = datenbank(m_ordner + QStringLiteral("Riduruzid.zkv"), 1, kennwert);
        m_jahr = std::make_unique<Verbrauchsjahr>(db, m_ordner, QStringLiteral("Riduruzid.zkv"));
        GELINGT(m_jahr->oeffnen());
        // The start months stand in the order electricity, water, gas. The charts take their month
        // names from here: the gas chart begins with "Apr" although the table was filled from
        // January.
        m_jahr->startMonat = {1, 10, 4};
        // The print target is static and outlives the window, so a PDF path set by one test would
        // still be in force in the next.
        DiagrammAnsicht::setDruckZiel(QString());
    }
    void cleanup()
    {
        // The year is released before the environment it was created in.
        m_jahr.reset();
        m_u.reset();
    }

    // Without a settings file the window writes 1,0,0 at once, opens on the medium
    // without a second build and saves its choices on closing.
    void oeffnenUndSchliessen()
    {
        {
            // The settings file is checked before show(), so the constructor has to write it. The
            // braces end the window's life before the file is read again further down.
            frmDiagramm f(*m_jahr, Wahl::Gas);
            QCOMPARE(dateiInhalt(einst()), QByteArray("1,0,0\r\n"));
            f.show();
            QCOMPARE(f.aufbauten, 1);
            // Index 2 of the data choice is gas. Index 2 of the rotation buttons is the unrotated
            // text that a single medium starts with; in the next test index 0 means 90 and index 1
            // means 270 degrees.
            QVERIFY(f.Option1[2]->isChecked());
            QVERIFY(f.optDrehen[2]->isChecked());
            QCOMPARE(f.diagramm()->darstellung().kopf.text, QStringLiteral("Riduruzid Gas"));
            QCOMPARE(f.diagramm()->darstellung().yAchse.titel, QStringLiteral("m³"));
            QCOMPARE(f.diagramm()->punktName(1), QStringLiteral("Apr"));
            // Only the opening build gives the labels the font Arial here. Choosing the data
            // again, even the same medium, builds them anew with no font name.
            QCOMPARE(f.diagramm()->beschriftung(12)->schrift, QStringLiteral("Arial"));
            f.Option1_Click(2);
            QCOMPARE(f.diagramm()->beschriftung(12)->schrift, QString());
            f.close();
        }
        // The order in the file is chart type, data choice, view: type 1 and view 0 are still the
        // defaults, 2 is the gas just chosen.
        QCOMPARE(dateiInhalt(einst()), QByteArray("1,2,0\r\n"));
        {
            frmDiagramm f(*m_jahr, Wahl::Strom);
            f.show();
            f.Option1_Click(5);
            f.lblChartType_Click(3);
            f.opt3D_Click(1);
            // Opening and the data choice each count as a build. Changing the type or the view
            // alters the existing chart and does not read the data again.
            QCOMPARE(f.aufbauten, 2);
            f.close();
        }
        QCOMPARE(dateiInhalt(einst()), QByteArray("3,5,1\r\n"));
    }

    // The settings restore the marked type and the view; a data choice keeps the marked
    // type, rotation and the texts switched off.
    void einstellungenUndDatenwahl()
    {
        dateiSchreiben(einst(), "4,3,1\r\n");
        // The file supplies type 4 and view 1, but its middle number does not decide the medium:
        // the window shows the one passed to the constructor, with 24 labels for two series.
        frmDiagramm f(*m_jahr, Wahl::WasserAbwasser);
        QCOMPARE(f.markierterTyp(), 4);
        QVERIFY(f.opt3D[1]->isChecked());
        f.show();
        // The reference is used across later data choices, so the window must go on using the same
        // Diagramm object and refill it, not replace it.
        const Diagramm& d = *f.diagramm();
        QCOMPARE(d.darstellung().typ, int(Diagramm::Torte));
        QCOMPARE(d.darstellung().tiefe, 5);
        QVERIFY(f.optDrehen[0]->isChecked());
        QCOMPARE(d.beschriftung(24)->drehung, 90);
        f.optDrehen_Click(1);
        QCOMPARE(d.beschriftung(24)->drehung, 270);
        f.chkTextOnOff->click();
        QVERIFY(!d.beschriftung(3)->sichtbar);
        // Going from two series to one leaves 12 labels. They take over the chosen 270 degrees and
        // the hidden state in place of the defaults of a fresh chart, which would be 0 and
        // visible.
        f.Option1_Click(6);
        QCOMPARE(d.darstellung().typ, int(Diagramm::Torte));
        QCOMPARE(d.beschriftungAnzahl(), 12);
        QCOMPARE(d.beschriftung(12)->drehung, 270);
        QVERIFY(!d.beschriftung(12)->sichtbar);
        QCOMPARE(d.darstellung().kopf.text, QStringLiteral("Riduruzid Nachtstrom"));
        // Lines flatten the view and take the overlap and outline entries away.
        f.lblChartType_Click(0);
        QCOMPARE(d.darstellung().tiefe, 0);
        QVERIFY(!f.mnuRahmen->isEnabled());
        QVERIFY(!f.mnuUeblap50->isEnabled());
        // The depth returns to 5 without another click on the view, so flattening for lines does
        // not discard the chosen view.
        f.lblChartType_Click(1);
        QCOMPARE(d.darstellung().tiefe, 5);
        QVERIFY(f.mnuUeblap50->isEnabled());
        // The entry sets the overlap to a fixed 50. A second click neither adds to it nor switches
        // it off.
        f.mnuUeblap50_Click();
        f.mnuUeblap50_Click();
        QCOMPARE(d.darstellung().ueberlappung, 50);
        // The menu text names what the next click will do, not the present state: with the legend
        // hidden it offers to switch it on.
        f.mnuEinAus->trigger();
        QVERIFY(!d.darstellung().legende.sichtbar);
        QCOMPARE(f.mnuEinAus->text(), QStringLiteral("Legende einschalten"));
        f.mnuEinAus->trigger();
        QCOMPARE(f.mnuEinAus->text(), QStringLiteral("Legende ausschalten"));
        f.close();
    }

    void speichernNamen_data()
    {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("gespeichert");
        QTest::newRow("ohne") << "Diagramm"
                              << "Diagramm.bmp";
        // An extension in capitals is accepted as it is. Mixed case is not recognised, so ".bmp"
        // is added behind it.
        QTest::newRow("gross") << "DIAGRAMM.BMP"
                               << "DIAGRAMM.BMP";
        QTest::newRow("gemischt") << "Diagramm.Bmp"
                                  << "Diagramm.Bmp.bmp";
    }
    void speichernNamen()
    {
        QFETCH(QString, getippt);
        QFETCH(QString, gespeichert);
        frmDiagramm f(*m_jahr, Wahl::Strom);
        f.show();
        const QString ziel = Testrahmen::neuerOrdner() + QLatin1Char('/');
        // The answer has to be queued before the action is triggered, because the scripted dialog
        // takes it while the action runs.
        Dialoge::skript().dateien << ziel + getippt;
        f.aktion(QStringLiteral("mnuSaveBmp"))->trigger();
        // The whole folder listing is compared, so a second file under another name would fail the
        // test too.
        QCOMPARE(dateienIn(ziel), QStringList{gespeichert});
        QCOMPARE(Dialoge::skript().protokoll.last().titel, QStringLiteral("Pfad für Sicherung auswählen"));
        f.close();
    }

    // A name that exists only after its extension was added is asked about, "Nein" first.
    void ueberschreibenNachAnhaengen()
    {
        frmDiagramm f(*m_jahr, Wahl::Strom);
        f.show();
        const QString ziel = Testrahmen::neuerOrdner() + QLatin1Char('/');
        dateiSchreiben(ziel + QStringLiteral("Bild.svg"), "alt");
        // "Bild" itself does not exist, only "Bild.svg" does, so a check on the typed name would
        // find nothing to ask about. No answer is queued for the first attempt; the default
        // applies and the old content stays.
        Dialoge::skript().dateien << ziel + QStringLiteral("Bild");
        f.aktion(QStringLiteral("mnuSaveWmf"))->trigger();
        QCOMPARE(Dialoge::skript().protokoll.last().text,
                 QStringLiteral("Die Datei Bild.svg existiert bereits. Soll sie ersetzt werden?"));
        QCOMPARE(dateiInhalt(ziel + QStringLiteral("Bild.svg")), QByteArray("alt"));
        // The first attempt used up the queued file name, so it is queued again, this time with
        // "Ja", and the file is replaced. Despite its name, the action mnuSaveWmf writes SVG.
        Dialoge::skript().dateien << ziel + QStringLiteral("Bild");
        Dialoge::skript().antworten << Dialoge::Antwort::Ja;
        f.aktion(QStringLiteral("mnuSaveWmf"))->trigger();
        QVERIFY(dateiInhalt(ziel + QStringLiteral("Bild.svg")).contains("<svg"));
        // Printing goes into a PDF here; 1:1 is offered.
        DiagrammAnsicht::setDruckZiel(ziel + QStringLiteral("druck.pdf"));
        QVERIFY(f.mnuDruckNone->isVisible());
        f.aktion(QStringLiteral("mnuDruckNone"))->trigger();
        QVERIFY(QFileInfo(ziel + QStringLiteral("druck.pdf")).size() > 0);
        f.close();
    }

    void vergleichFenster()
    {
        const QString vorjahr = m_ordner + QStringLiteral("Vorjahr.zkv");
        datenbank(vorjahr, 4, kennwert);
        // The constructor already asks for the other year, so the answer must be waiting before
        // the window is created.
        Dialoge::skript().dateien << vorjahr;
        frmDiagrVergleich f(*m_jahr);
        QCOMPARE(Dialoge::skript().protokoll.first().titel, QStringLiteral("Anderes Jahr öffnen"));
        f.show();
        QCOMPARE(f.zeichnungen, 1);
        const Diagramm& d = *f.diagramm();
        QCOMPARE(d.reihenName(2), QStringLiteral("Strom / Vorjahr"));
        // The other year starts in April, so its January is row (1 - 4 + 12) % 12 = 9 and holds
        // 110, not the 101 of its first row.
        QCOMPARE(d.wert(2, 1), 110.0);
        QCOMPARE(f.UpDown1->value(), 5);
        QCOMPARE(d.darstellung().tiefe, 5);
        QCOMPARE(d.darstellung().erhebung, 6);
        // Type 5, the plain radar, is flat and has no outline entry; the filled radar, type 6,
        // gets the entry back.
        f.optChartType_Click(5);
        QCOMPARE(d.darstellung().typ, int(Diagramm::Radar));
        QCOMPARE(d.darstellung().tiefe, 0);
        QVERIFY(!f.mnuRahmen->isEnabled());
        f.optChartType_Click(6);
        QVERIFY(f.mnuRahmen->isEnabled());
        // A new data choice keeps the filled radar and all 24 labels. Unlike in frmDiagramm, the
        // labels have the font Arial after such a choice as well.
        f.Option1_Click(2);
        QCOMPARE(d.beschriftung(24)->schrift, QStringLiteral("Arial"));
        QCOMPARE(d.darstellung().typ, int(Diagramm::RadarGefuellt));
        QCOMPARE(d.darstellung().kopf.text, QStringLiteral("Riduruzid Gas"));
        QCOMPARE(d.beschriftungAnzahl(), 24);
        f.mnuReverse->trigger();
        QVERIFY(f.mnuReverse->isChecked());
        QVERIFY(d.darstellung().legende.umgekehrt);
        f.mnuReverse->trigger();
        QVERIFY(!d.darstellung().legende.umgekehrt);
        QVERIFY(!f.findChild<QMenu*>(QStringLiteral("mnuHelp"))->menuAction()->isVisible());
        // The colour pictures: a cancelled choice changes nothing.
        Dialoge::skript().farben << -1 << 0x123456;
        // The queued colours are taken in order: the first click gets -1, a cancelled dialog, and
        // leaves the inner background alone; the second gets 0x123456 for the outer one.
        f.lblColorInnen->click();
        QCOMPARE(d.darstellung().innenHintergrund, 0xFAFAFA);
        f.lblColorAussen->click();
        QCOMPARE(d.darstellung().hintergrund, 0x123456);
        QCOMPARE(f.aktion(QStringLiteral("mnuCopyBmp"))->text(),
                 QStringLiteral("Kopiere BMP  in den Zwischnespeicher"));
        f.close();
    }

    // The main window's chart buttons open the windows by these names, modally.
    void anmeldung()
    {
        Fensterliste liste;
        QWidget eltern;
        TestAnsicht ansicht;
        ansicht.eltern = &eltern;
        VerbrauchsDiagrammeAnmelden(liste, *m_jahr, ansicht);
        for (const char* name : {"frmDiagramm", "frmDiagrammStrom", "frmDiagrammNachtstrom", "frmDiagrammGas",
                                 "frmDiagrammWasser", "frmDiagrammAbwasser", "frmDiagrammWW", "frmDiagrVergleich"})
            QVERIFY2(liste.angemeldet(QLatin1String(name)), name);
        // Closes the chart window once it is up in its own event loop.
        std::function<void()> schliessen = [&schliessen] {
            // Looks for a visible frmDiagramm and otherwise tries again after 10 ms, since the
            // window may not be up yet at the first call. The lambda refers to itself by
            // reference, so the variable schliessen has to live as long as a timer may still call
            // it.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<frmDiagramm*>(w); f && f->isVisible()) {
                    f->reject();
                    return;
                }
            QTimer::singleShot(10, schliessen);
        };
        // The timer must be armed before zeigen(), which does not return until the modal window is
        // closed.
        QTimer::singleShot(0, schliessen);
        QVERIFY(liste.zeigen(QStringLiteral("frmDiagrammNachtstrom")));
        // Closing through reject() saves the settings too. The 6 is the night electricity selected
        // by the window's name, next to the default type and view.
        QCOMPARE(dateiInhalt(einst()), QByteArray("1,6,0\r\n"));
    }

    void vergleichOhneOderFremd()
    {
        dateiSchreiben(m_ordner + QStringLiteral("Fremd.zkv"), "x");
        // The empty string plays a cancelled file dialog, the other answer a file that is no
        // database. In both cases the window opens with the open year alone.
        for (const QString& antwort : {QString(), m_ordner + QStringLiteral("Fremd.zkv")}) {
            // A new script for each round empties the log, so the counts below refer to one
            // window: one entry for the file dialog and a second for the message about the foreign
            // file.
            Dialoge::skriptStarten().dateien << antwort;
            frmDiagrVergleich f(*m_jahr);
            f.show();
            const Diagramm& d = *f.diagramm();
            QVERIFY(!f.andere().db);
            QCOMPARE(d.reihenName(2), QStringLiteral("Strom / "));
            QVERIFY(d.leer(2, 1));
            QCOMPARE(d.wert(1, 1), 101.0);
            const bool fremd = !antwort.isEmpty();
            QCOMPARE(Dialoge::skript().protokoll.size(), fremd ? 2 : 1);
            if (fremd)
                QCOMPARE(Dialoge::skript().protokoll.last().text,
                         QStringLiteral("Die Datei Fremd.zkv ist keine Verbrauchsdatenbank."));
            f.close();
        }
    }
};
TESTKLASSE(VerbrauchsDiagrammFensterTest)

#include "test_verbrauchsdiagramme.moc"
