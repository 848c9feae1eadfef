/*
 * Tests a text table, its HTML export, its printing into PDF files and two grid widgets, one over
 * that table and one over a database record set. The helpers at the top build the inputs, a year
 * table or a small SQLite file, and read results back from the bytes of the written files.
 * Display, sorting and merging are checked on the table alone; the widget tests show a window and
 * send it mouse and key events. The print target is state shared by the print calls: with a target
 * set they write the PDF without a dialog, with none a dialog or preview window opens. Refused
 * prints are checked through the log of the dialog script, which has to be started before the
 * print.
 */
#include "testrahmen.h"

#include "gemeinsam/druckbedienung.h"
#include "gemeinsam/fifowache.h"
#include "gemeinsam/pdftext.h"

#include "oberflaeche/barrierefrei.h"
#include "datenbank/datenbank.h"
#include "tabellen/datengrid.h"
#include "tabellen/datengridhtml.h"
#include "oberflaeche/dialoge.h"
#include "grundwerte/farben.h"
#include "tabellen/flexgrid.h"
#include "tabellen/flexgridhtml.h"
#include "tabellen/flextabelle.h"
#include "datenbank/recordset.h"
#include "tabellen/tabellendruck.h"

#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <optional>

namespace {
// Gives the whole file as raw bytes. A file that cannot be opened reads as empty, so a missing
// export shows up as a failed comparison in the calling test.
QByteArray dateiBytes(const QString& pfad)
{
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A PDF text string as Qt writes titles: UTF-16, high byte first.
QByteArray utf16be(const QString& text)
{
    // Built byte by byte because the search runs over raw file content: "K" becomes 00 4B, "Ü"
    // becomes 00 DC.
    QByteArray b;
    for (const QChar c : text)
        b.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    return b;
}

// The page count of a PDF written by Qt, from its uncompressed page tree.
int pdfSeiten(const QString& pfad)
{
    // Latin-1 turns each byte into exactly one character, so the binary parts of the file cannot
    // upset the search. The first count found is taken; without one the result is -1, which no
    // real page count equals.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("/Count (\\d+)")).match(QString::fromLatin1(dateiBytes(pfad)));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Printing goes into a PDF file for the length of a test.
struct DruckZiel {
    // The target is cleared in the destructor because a failing QVERIFY leaves the test by return:
    // the next test then still starts without a print file. The path is kept so that the test can
    // read the file back.
    QString pdf;
    explicit DruckZiel(const QString& pfad) : pdf(pfad) { TabellenDruck::setDruckZiel(pfad); }
    ~DruckZiel() { TabellenDruck::setDruckZiel(QString()); }
};

// A table as the year views build it: one fixed heading row, a date column, amounts.
void jahrFuellen(FlexTabelle& t, int zeilen)
{
    // The size comes first, as text written outside the table is ignored. Row 0 is the heading, so
    // item i lands in row i + 1 and the table ends with zeilen + 1 rows.
    t.setSpalten(4);
    t.setZeilen(1);
    t.setText(0, 0, QStringLiteral("Datum"));
    t.setText(0, 1, QStringLiteral("Beschreibung"));
    t.setText(0, 2, QStringLiteral("Euro"));
    t.setText(0, 3, QStringLiteral("Monat"));
    t.setSpaltenDatum(0, true);
    t.setSpaltenFormat(2, QStringLiteral("#,##0.00"));
    for (int i = 0; i < zeilen; ++i) {
        const int z = t.zeileAnhaengen();
        // The months run round after twelve: i = 13 gives 13 % 12 + 1 = 2 and so "2024-02-15".
        t.setText(z, 0, QStringLiteral("2024-%1-15").arg(i % 12 + 1, 2, 10, QLatin1Char('0')));
        t.setText(z, 1, QStringLiteral("Posten %1").arg(i));
        // Stored with a decimal point, as QString::number writes it: i = 1 is kept as "10.5" and
        // shown as "10,50" through the column's format.
        t.setText(z, 2, QString::number(i * 10.5));
        t.setText(z, 3, QString::number(i % 12 + 1));
    }
}

// A small database with one table of n rows, made by code.
QString gridDatenbank(int n)
{
    // The inner block ends the life of the connection object and its query before removeDatabase
    // is called; Qt complains of a connection still in use otherwise. Callers open the finished
    // file again through a connection of their own.
    const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/grid.zkh");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gridanlage"));
        db.setDatabaseName(pfad);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE Posten (nr INTEGER PRIMARY KEY, Beschreibung TEXT, Euro REAL)"));
        // One transaction around the inserts, since SQLite would otherwise commit each row to disk
        // separately, which makes the larger tables slow to build.
        db.transaction();
        // The first argument fills both places marked %1: for i = 2 the row is (2, 'Posten 2',
        // 2.5). The numbers start at 1, while the grids count their rows from 0.
        for (int i = 1; i <= n; ++i)
            q.exec(QStringLiteral("INSERT INTO Posten VALUES (%1, 'Posten %1', %2)").arg(i).arg(i * 1.25));
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("gridanlage"));
    return pfad;
}

// Prints a small table into the file, as the user who types its name into the print dialog
// of a table print ("Druck") or of the preview's print button ("Vorschau"), or as a print
// given the name without a dialog ("ohne Dialog").
void druckenInDatei(const QString& weg, const QString& datei)
{
    // Set up before the print starts and kept until the function ends, because a print with a
    // dialog does not return until that dialog is closed.
    const Druckbedienung bedienung(datei);
    if (weg == QLatin1String("Vorschau")) {
        auto db = Datenbank::oeffnen(gridDatenbank(3), {});
        RecordSet rs(db);
        // A QVERIFY in a helper leaves the helper alone: the failure is recorded, but the calling
        // test goes on with its next statement.
        QVERIFY(rs.setRecordSource(QStringLiteral("select * from Posten order by nr")));
        // Declared after the record set it shows, so that it is destroyed first and does not
        // outlive its data.
        DatenGrid grid;
        grid.setRecordSet(&rs);
        TabellenDruck::vorschau(nullptr, grid, {});
    } else {
        // Filled for the way without a dialog and otherwise left empty, so that the print asks for
        // the name. Being declared outside the if, the target lasts until the print below is over.
        std::optional<DruckZiel> ziel;
        if (weg == QLatin1String("ohne Dialog"))
            ziel.emplace(datei);
        FlexTabelle t;
        jahrFuellen(t, 3);
        // The print has to report failure, so this helper suits only names that must be refused.
        QVERIFY(!TabellenDruck::drucken(nullptr, t, {}));
    }
}

// The one message of a refused print file: its reason, and what follows from it: the dialog
// asks for another name; without one, the print says it printed nothing.
void verweigertGemeldet(const QString& weg, const QString& grund)
{
    const auto& protokoll = Dialoge::skript().protokoll;
    // Checked before last() is used, which needs a non-empty list. A second message for the same
    // refusal would fail here too.
    QCOMPARE(protokoll.size(), 1);
    const QString folge = weg == QLatin1String("ohne Dialog") ? QStringLiteral("Es wurde nichts gedruckt.")
                                                              : QStringLiteral("einen anderen Dateinamen");
    QVERIFY2(protokoll.last().text.contains(grund) && protokoll.last().text.contains(folge),
             qPrintable(protokoll.last().text));
}

// A point in viewport coordinates, as the mouse events below need it: a column starting at 100 and
// 60 wide gives x = 130. The row must be scrolled into view, or the point lies outside the
// viewport.
QPoint zellMitte(QTableView* v, int zeile, int spalte)
{
    return QPoint(v->columnViewportPosition(spalte) + v->columnWidth(spalte) / 2,
                  v->rowViewportPosition(zeile) + v->rowHeight(zeile) / 2);
}
} // namespace

// Qt Test runs the private slots as separate tests. A slot ending in _data supplies the rows for
// the slot of the same name, which then runs once per row, with init called before each run.
class FlexTabelleTest : public QObject
{
    Q_OBJECT
private slots:
    // Starts each run without a print target, whatever ran before; the tests that need the print
    // dialog or the preview window rely on that.
    void init() { TabellenDruck::setDruckZiel(QString()); }

    // ---- the table without a window ----

    void anzeigeUndZahl_data()
    {
        // For each row: the column's format and date flag, the text as stored, the text to be
        // shown and the number to be read from it.
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("datum");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<double>("zahl");
        const QString geld = QStringLiteral("#,##0.00");
        // A dot may be a decimal point or a group mark. "1234.5" is read as 1234.5, "1.234,5" as
        // the same value, and "1.234.567" further down as 1234567.
        QTest::newRow("C-Schreibweise") << geld << false << "1234.5"
                                        << "1.234,50" << 1234.5;
        QTest::newRow("deutsch") << geld << false << "1.234,5"
                                 << "1.234,50" << 1234.5;
        QTest::newRow("negativ") << geld << false << "-1234.567"
                                 << "-1.234,57" << -1234.567;
        QTest::newRow("Millionen") << geld << false << "1234567.891"
                                   << "1.234.567,89" << 1234567.891;
        // 1234.565 has no exact binary form, so rounding the nearest double could go either way.
        // The written digits decide: the half cent goes up to 1.234,57.
        QTest::newRow("halbe Cent wie geschrieben") << geld << false << "1234.565"
                                                    << "1.234,57" << 1234.565;
        QTest::newRow("nur Tausendergruppen") << geld << false << "1.234.567"
                                              << "1.234.567,00" << 1234567.0;
        // Rounding to two places leaves nothing of -0.001, and then the sign goes as well. The
        // number itself keeps its value; only the display is rounded.
        QTest::newRow("kein minus bei null") << geld << false << "-0.001"
                                             << "0,00" << -0.001;
        QTest::newRow("Blanks") << geld << false << " 12 "
                                << "12,00" << 12.0;
        // What is no number is shown unchanged even in a formatted column and counts as 0 when
        // read as a number.
        QTest::newRow("Text bleibt") << geld << false << "Summe"
                                     << "Summe" << 0.0;
        // With the comma before the dot the text fits neither accepted notation, so it stays as it
        // is and counts as 0 instead of being read as some other amount.
        QTest::newRow("englisch ist kein Betrag") << geld << false << "1,234.56"
                                                  << "1,234.56" << 0.0;
        QTest::newRow("ohne Format") << QString() << false << "1234.5"
                                     << "1234.5" << 1234.5;
        QTest::newRow("ganze Zahl") << QStringLiteral("#,##0") << false << "1234.5"
                                    << "1.235" << 1234.5;
        // The places marked # are optional: up to two decimals are shown, and the comma goes too
        // when there are none, so "1234" becomes "1.234" and "1234,5" becomes "1.234,5".
        const QString frei = QStringLiteral("#,##0.##");
        QTest::newRow("freie Stellen: eine") << frei << false << "1234,5"
                                             << "1.234,5" << 1234.5;
        QTest::newRow("freie Stellen: keine") << frei << false << "1234"
                                              << "1.234" << 1234.0;
        // -0.125 is exact in binary and so a true tie. It is rounded away from zero to -0,13;
        // rounding to the even digit would give -0,12.
        QTest::newRow("freie Stellen: gerundet") << frei << false << "-0.125"
                                                 << "-0,13" << -0.125;
        // Both spellings of a date come out as two-digit day and month and a four-digit year. Read
        // as a number a date is 0, even "5.3.2024", which consists of digits and dots.
        QTest::newRow("ISO-Datum") << QString() << true << "2024-03-05"
                                   << "05.03.2024" << 0.0;
        QTest::newRow("deutsches Datum") << QString() << true << "5.3.2024"
                                         << "05.03.2024" << 0.0;
        QTest::newRow("kein Datum") << QString() << true << "offen"
                                    << "offen" << 0.0;
    }
    void anzeigeUndZahl()
    {
        QFETCH(QString, format);
        QFETCH(bool, datum);
        QFETCH(QString, text);
        // The same text goes into rows 0 and 1 of one column, so that one run compares the heading
        // with the body. Row 0 is a fixed row without being asked for.
        FlexTabelle t;
        t.setSpalten(2);
        t.setZeilen(2);
        t.setSpaltenFormat(1, format);
        t.setSpaltenDatum(1, datum);
        t.setText(0, 1, text);
        t.setText(1, 1, text);
        QTEST(t.anzeigeText(1, 1), "anzeige");
        // Formatting is a matter of display alone; the stored text must come back exactly as it
        // was set.
        QCOMPARE(t.text(1, 1), text);
        QCOMPARE(t.anzeigeText(0, 1), text); // the heading row shows what is written
        QFETCH(double, zahl);
        // An absolute tolerance, because QCOMPARE's relative comparison of doubles is of little
        // use where 0 is expected.
        QVERIFY(qAbs(t.zahl(1, 1) - zahl) < 1e-9);
    }

    void zellenformateUndGroesse()
    {
        FlexTabelle t;
        t.setSpalten(3);
        t.setZeilen(4);
        // With this, column 0 is fixed besides row 0, which the colour and selection checks
        // further down rely on.
        t.setFesteSpalten(1);
        t.setText(2, 1, QStringLiteral("12,5"));
        t.setText(2, 2, QStringLiteral("Text"));
        // Ranges: a later setting wins where they overlap, the rest keeps the earlier.
        t.setHintergrund(1, 0, 3, 2, 0xC0FFFF);
        // Ranges are given as first row, first column, last row, last column, both ends included.
        // This one covers cells (2,1) and (2,2) inside the larger range, so (1,2) keeps the
        // earlier colour.
        t.setHintergrund(2, 1, 2, 2, 0xE0E0E0);
        t.setFett(0, 0, 3, 2, true);
        t.setFett(3, 0, 3, 2, false);
        t.setLinien(3, 0, 3, 2, FlexTabelle::LinieOben | FlexTabelle::LinieUnten, 0x800000);
        t.setEingraviert(3, 0, 3, 2, true);
        QCOMPARE(t.hintergrund(1, 2), qint64(0xC0FFFF));
        QCOMPARE(t.hintergrund(2, 2), qint64(0xE0E0E0));
        // Cell (0,0) lies outside both ranges; 0 is what a cell without a colour of its own
        // returns.
        QCOMPARE(t.hintergrund(0, 0), qint64(0));
        QVERIFY(t.fett(2, 1) && !t.fett(3, 1));
        QCOMPARE(t.linien(3, 1), int(FlexTabelle::LinieOben | FlexTabelle::LinieUnten));
        QCOMPARE(t.linienFarbe(3, 2), qint64(0x800000));
        QVERIFY(t.eingraviert(3, 0) && !t.eingraviert(2, 0));
        // Out of range: ignored, read as nothing.
        t.setText(9, 9, QStringLiteral("x"));
        t.setFett(-5, -5, -1, -1, true);
        QCOMPARE(t.text(9, 9), QString());
        QVERIFY(!t.fett(-1, 0));

        // The model: fixed cells in the fixed colour unless they have their own, general
        // alignment numbers right and text left, cells aligned on their own first.
        const QModelIndex fest = t.index(0, 0);
        // Colours are given as OLE numbers with red in the lowest byte, so they need converting
        // before they can be compared with a QColor: 0xC0FFFF is red FF, green FF, blue C0.
        QCOMPARE(t.data(fest, Qt::BackgroundRole).value<QColor>(), Farben::ausOle(t.festFarbe()));
        QCOMPARE(t.data(t.index(1, 0), Qt::BackgroundRole).value<QColor>(), Farben::ausOle(0xC0FFFF));
        QVERIFY(!(t.flags(fest) & Qt::ItemIsSelectable) && (t.flags(t.index(1, 1)) & Qt::ItemIsSelectable));
        // Neither cell has an alignment yet, so the content decides: "12,5" counts as a number
        // even in a column without a format.
        QCOMPARE(t.zellAusrichtung(2, 1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(t.zellAusrichtung(2, 2) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        // Three levels are told apart here: cell (1,1) takes the column's centring, while (2,1)
        // has its own setting and stays left although it holds a number.
        t.setSpaltenAusrichtung(1, FlexTabelle::Zentriert);
        t.setZellAusrichtung(2, 1, 2, 1, FlexTabelle::Links);
        QCOMPARE(t.zellAusrichtung(1, 1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(t.zellAusrichtung(2, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

        // Size changes keep what stays inside; leeren keeps size and column settings.
        t.setSpaltenFormat(1, QStringLiteral("#,##0.00"));
        // One direction grows and the other shrinks: columns go from 3 to 5, rows from 4 to 3. Row
        // 2 is now the last one and must keep text and colour, and the new column 4 must be empty.
        t.setSpalten(5);
        t.setZeilen(3);
        QCOMPARE(t.text(2, 1), QStringLiteral("12,5"));
        QCOMPARE(t.hintergrund(2, 2), qint64(0xE0E0E0));
        QCOMPARE(t.text(2, 4), QString());
        // A hidden row and a merged range are set so that leeren has these to undo as well as
        // texts and cell formats.
        t.setZeileVerborgen(1, true);
        t.verbinden(0, 1, 0, 2);
        t.leeren();
        QCOMPARE(t.zeilen(), 3);
        QCOMPARE(t.spalten(), 5);
        QCOMPARE(t.spaltenFormat(1), QStringLiteral("#,##0.00"));
        QCOMPARE(t.text(2, 1), QString());
        QVERIFY(!t.fett(2, 1) && t.hintergrund(2, 2) == 0 && !t.zeileVerborgen(1));
        // The merge of columns 1 and 2 is gone: the range of cell (0,1) ends at its own column
        // again.
        QCOMPARE(t.verbundenerBereich(0, 1).letzteSpalte, 1);
    }

    void breitenVerborgenUndAlleZeigen()
    {
        FlexTabelle t;
        t.setSpalten(4);
        t.setZeilen(3);
        t.setText(0, 0, QStringLiteral("kurz"));
        t.setText(1, 0, QStringLiteral("ein deutlich längerer Text in der Spalte"));
        t.setText(0, 1, QStringLiteral("x"));
        t.setText(2, 2, QStringLiteral("über zwei Spalten hinweg geschrieben"));
        // Column 2 holds no other text than this merged one, so fitting it must give about the
        // width of a nearly empty column.
        t.verbinden(2, 2, 2, 3);
        t.setSpaltenBreite(3, 700);
        // Both ends are included, so columns 0 to 2 are fitted and column 3 keeps its 700.
        t.breitenAnpassen(0, 2);
        QVERIFY(t.spaltenBreite(0) > t.spaltenBreite(1));
        QVERIFY(t.spaltenBreite(1) > 0);
        // A text merged over two columns does not widen the first of them.
        QVERIFY(t.spaltenBreite(2) < t.spaltenBreite(1) + 200);
        QCOMPARE(t.spaltenBreite(3), 700); // outside the range: unchanged
        // The upper limit acts when widths are fitted. The long text of column 0 would need more
        // than 1000 and is held there; column 1 stays below it.
        t.setMaxSpaltenBreite(1000);
        t.breitenAnpassen();
        QCOMPARE(t.spaltenBreite(0), 1000);
        QVERIFY(t.spaltenBreite(1) < 1000);

        const int gesamt = t.gesamtBreite();
        t.setSpalteVerborgen(0, true);
        t.setZeileVerborgen(1, true);
        // Hidden columns do not count towards the total. Column 0 was exactly 1000 wide, so that
        // is the difference, and alleZeigen has to bring it back.
        QCOMPARE(t.gesamtBreite(), gesamt - 1000);
        QVERIFY(t.spalteVerborgen(0) && t.zeileVerborgen(1) && !t.zeileVerborgen(2));
        t.alleZeigen();
        QVERIFY(!t.spalteVerborgen(0) && !t.zeileVerborgen(1));
        QCOMPARE(t.gesamtBreite(), gesamt);

        // Row heights: from the font, growing with a larger font, or set.
        const int normal = t.zeilenHoehe(1);
        QCOMPARE(normal, t.zeilenHoehe());
        t.setZellSchriftGroesse(1, 0, 1, 0, 16);
        QVERIFY(t.zeilenHoehe(1) > normal);
        t.setZeilenHoehe(2, 455);
        QCOMPARE(t.zeilenHoehe(2), 455);
        // A height of 0 withdraws the fixed height and lets the font decide again.
        t.setZeilenHoehe(2, 0);
        QCOMPARE(t.zeilenHoehe(2), normal);
    }

    // A width follows what a cell shows: one stored text reads differently in the heading
    // (as written), in the body (formatted) and in a larger font, whichever row comes first.
    void breiteNachAngezeigtemText()
    {
        FlexTabelle t;
        t.setSpalten(2);
        t.setZeilen(4);
        t.setSpaltenFormat(0, QStringLiteral("#,##0.00"));
        // The same text in all rows is the point: a width remembered by stored text would take the
        // heading's "1000000" for the body's longer "1.000.000,00". In column 1 the larger font
        // sits in the last row, so measuring the first row alone fails as well.
        for (int z = 0; z < 4; ++z) {
            t.setText(z, 0, QStringLiteral("1000000"));
            t.setText(z, 1, QStringLiteral("WWWW"));
        }
        t.setZellSchriftGroesse(3, 1, 3, 1, 16);
        t.breitenAnpassen();
        QCOMPARE(t.anzeigeText(1, 0), QStringLiteral("1.000.000,00"));
        // The fitted width equals the measured one exactly, so textBreite already has to include
        // whatever margin a column needs.
        QCOMPARE(t.spaltenBreite(0), t.textBreite(1, 0));
        QVERIFY(t.textBreite(3, 1) > t.textBreite(1, 1));
        QCOMPARE(t.spaltenBreite(1), t.textBreite(3, 1));
    }

    void verbinden_data()
    {
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<bool>("markiert");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<int>("erste");
        QTest::addColumn<int>("letzte");
        // Columns 0 to 2 share one text, 3 and 4 another, and 5 is empty. The query for column 1
        // must reach both ways, giving 0 to 2; the one for column 4 must reach back to 3.
        const QStringList titel{"Buch 2024", "Buch 2024", "Buch 2024", "x", "x", ""};
        QTest::newRow("gleiche Nachbarn") << titel << true << 1 << 0 << 2;
        QTest::newRow("ein anderes Paar") << titel << true << 4 << 3 << 4;
        QTest::newRow("Zeile nicht markiert") << titel << false << 1 << 1 << 1;
        // Columns 0 and 1 hold equal texts, but both are empty: empty cells do not join, so the
        // range of column 0 stays 0 to 0.
        QTest::newRow("leer bleibt allein") << QStringList{"", "", "a", "", "", ""} << true << 0 << 0 << 0;
    }
    void verbinden()
    {
        QFETCH(QStringList, texte);
        FlexTabelle t;
        t.setSpalten(int(texte.size()));
        t.setZeilen(3);
        for (int s = 0; s < texte.size(); ++s)
            t.setText(1, s, texte.at(s));
        t.setZeileVerbinden(1, QTest::currentDataTag() != QByteArray("Zeile nicht markiert"));
        QFETCH(int, spalte);
        const auto b = t.verbundenerBereich(1, spalte);
        QTEST(b.ersteSpalte, "erste");
        QTEST(b.letzteSpalte, "letzte");
        QCOMPARE(b.ersteZeile, 1);
        QCOMPARE(b.letzteZeile, 1);
        // An explicit range covers rows and columns, whatever the texts.
        t.verbinden(2, 1, 0, 0);
        const auto e = t.verbundenerBereich(2, 0);
        QCOMPARE(e.ersteZeile, 0);
        QCOMPARE(e.letzteZeile, 2);
        QCOMPARE(e.letzteSpalte, 1);
    }

    void sortieren_data()
    {
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<bool>("aufsteigend");
        QTest::addColumn<QStringList>("erwartet");
        // By characters "1.000,00" would come before "10", as the dot sorts before the digit 0. By
        // value it is 1000 and belongs at the end.
        QTest::newRow("Zahlen nach Wert")
            << QStringList{"10", "9.5", "1.000,00", "-3"} << true << QStringList{"-3", "9.5", "10", "1.000,00"};
        QTest::newRow("absteigend") << QStringList{"10", "9.5", "1.000,00", "-3"} << false
                                    << QStringList{"1.000,00", "10", "9.5", "-3"};
        // By character code "Öl" would come after "Zins"; the alphabet puts it among the words
        // with O.
        QTest::newRow("Text nach Alphabet")
            << QStringList{"Zins", "Apfel", "Öl", "Miete"} << true << QStringList{"Apfel", "Miete", "Öl", "Zins"};
    }
    void sortieren()
    {
        QFETCH(QStringList, texte);
        QFETCH(bool, aufsteigend);
        QFETCH(QStringList, erwartet);
        FlexTabelle t;
        t.setSpalten(2);
        t.setZeilen(int(texte.size()) + 1);
        t.setText(0, 0, QStringLiteral("Kopf"));
        for (int i = 0; i < texte.size(); ++i) {
            t.setText(i + 1, 0, texte.at(i));
            // The second column records the original position, so that after sorting it can be
            // checked that whole rows moved and not just the sorted column.
            t.setText(i + 1, 1, QString::number(i));
        }
        // Set on row 1, the first of the texts, before sorting; the checks at the end look for
        // both attributes at that row's new place.
        t.setZeileVerborgen(1, true); // row attributes travel with their row
        t.setHintergrund(1, 0, 1, 1, 0xFF);
        t.sortieren(0, aufsteigend);
        QCOMPARE(t.text(0, 0), QStringLiteral("Kopf"));
        QStringList ist;
        for (int z = 1; z < t.zeilen(); ++z)
            ist << t.text(z, 0);
        QCOMPARE(ist, erwartet);
        // Finds where the first text should have gone, plus one for the heading: "10" is at index
        // 2 of the ascending result and so in row 3. This needs the texts of a data row to differ
        // from one another.
        const int neu = int(erwartet.indexOf(texte.first())) + 1;
        QCOMPARE(t.text(neu, 1), QStringLiteral("0"));
        QVERIFY(t.zeileVerborgen(neu));
        QCOMPARE(t.hintergrund(neu, 1), qint64(0xFF));
    }

    void htmlExport()
    {
        FlexTabelle t;
        t.setSpalten(3);
        t.setZeilen(4);
        t.setFesteSpalten(1);
        t.setFestFarbe(0xC0FFFF);
        t.setSpaltenFormat(2, QStringLiteral("#,##0.00"));
        t.setText(0, 0, QStringLiteral("Konten"));
        t.setText(1, 0, QStringLiteral("Miete <b>&"));
        t.setText(1, 2, QStringLiteral("1234.5"));
        // A hidden row with text no other cell has, so its absence from the file can be tested.
        t.setText(2, 0, QStringLiteral("geheim verborgen"));
        t.setText(3, 0, QStringLiteral("Summe"));
        t.setText(3, 2, QStringLiteral("-1234.5"));
        t.setZeileVerborgen(2, true);
        t.setSpalteVerborgen(1, true);
        t.setFett(3, 0, 3, 2, true);
        t.setHintergrund(3, 0, 3, 2, 0xE0E0E0);
        t.setVordergrund(1, 2, 1, 2, 0x800000);
        t.verbinden(0, 0, 0, 2);
        const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/jahr.html");
        QVERIFY(FlexGridHTML::HtmlSchreiben(FlexTabelleHtml(t), pfad));
        const QString html = QString::fromUtf8(dateiBytes(pfad));
        // Four rows less the hidden one. The count finds plain opening tags alone, so the rows
        // must be written without attributes.
        QCOMPARE(html.count(QStringLiteral("<TR>")), 3);
        QVERIFY(!html.contains(QStringLiteral("geheim")));
        QVERIFY(html.contains(QStringLiteral("Miete &lt;b&gt;&amp;")));
        QVERIFY(html.contains(QStringLiteral("1.234,50")));
        // Format and bold type have to meet in one cell: the tag encloses the formatted amount,
        // not the stored "-1234.5".
        QVERIFY(html.contains(QStringLiteral("<B>-1.234,50</B>")));
        QVERIFY(html.contains(QStringLiteral("BGCOLOR=\"#E0E0E0\"")));
        // OLE colours have the bytes the other way round from HTML: 0xC0FFFF is written as
        // #FFFFC0, and likewise 0x800000 below as #000080. The grey 0xE0E0E0 above reads the same
        // both ways and could not reveal a swap.
        QVERIFY(html.contains(QStringLiteral("BGCOLOR=\"#FFFFC0\""))); // the fixed cells' colour
        QVERIFY(html.contains(QStringLiteral("COLOR=\"#000080\"")));
        // The merged heading covers columns 0 to 2, and its span counts the hidden column 1 as
        // well.
        QVERIFY(html.contains(QStringLiteral("COLSPAN=3")));
    }

    // ---- printing ----

    void druckenInPdf_data()
    {
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<bool>("querformat");
        QTest::addColumn<int>("spaltenBreite");
        QTest::addColumn<bool>("mehrereSeiten");
        QTest::newRow("kurz") << 5 << false << 1500 << false;
        QTest::newRow("lang") << 300 << false << 1500 << true;
        // Four columns of 9000 make a table 36000 wide. Such a width must not lead to further
        // pages: one is expected, as for the short table.
        QTest::newRow("breiter als die Seite") << 5 << true << 9000 << false;
    }
    void druckenInPdf()
    {
        QFETCH(int, zeilen);
        QFETCH(bool, querformat);
        QFETCH(int, spaltenBreite);
        FlexTabelle t;
        jahrFuellen(t, zeilen);
        for (int s = 0; s < t.spalten(); ++s)
            t.setSpaltenBreite(s, spaltenBreite);
        const DruckZiel ziel(Testrahmen::neuerOrdner() + QStringLiteral("/jahr.pdf"));
        TabellenDruck::Einstellungen e;
        e.titel = QStringLiteral("Übersicht Einzelnachweise  Konto Miete   für das Jahr  2010");
        e.querformat = querformat;
        QVERIFY(TabellenDruck::drucken(nullptr, t, e)); // no dialog while printing into the file
        QVERIFY(QFileInfo(ziel.pdf).size() > 0);
        const int seiten = TabellenDruck::letzteSeitenZahl();
        // The count the print reports is held against the one in the file, so an error in either
        // is noticed.
        QCOMPARE(pdfSeiten(ziel.pdf), seiten);
        QFETCH(bool, mehrereSeiten);
        QCOMPARE(seiten > 1, mehrereSeiten);
        QVERIFY(seiten >= 1);
        // The title is looked for in a piece with a single blank between its words, so the check
        // does not depend on how the runs of blanks around it are written.
        QVERIFY(dateiBytes(ziel.pdf).contains(utf16be(QStringLiteral("Konto Miete")))); // the document name

        if (mehrereSeiten) {
            // Hidden rows are left out: all but a few hidden fit on one page.
            for (int z = 4; z < t.zeilen(); ++z)
                t.setZeileVerborgen(z, true);
            QVERIFY(TabellenDruck::drucken(nullptr, t, e));
            QCOMPARE(TabellenDruck::letzteSeitenZahl(), 1);
        }
    }

    void druckFehlerMeldetUndGehtWeiter()
    {
        FlexTabelle t;
        jahrFuellen(t, 3);
        Dialoge::skriptStarten();
        // The folders in this path do not exist, so the file cannot be created; the print has to
        // return false and give one message.
        const DruckZiel ziel(Testrahmen::neuerOrdner() + QStringLiteral("/fehlt/ordner/jahr.pdf"));
        TabellenDruck::Einstellungen e;
        e.titel = QStringLiteral("Titel");
        QVERIFY(!TabellenDruck::drucken(nullptr, t, e));
        QCOMPARE(Dialoge::skript().protokoll.size(), 1);
        QVERIFY(Dialoge::skript().protokoll.first().text.startsWith(QStringLiteral("Der Druck konnte nicht")));
        Dialoge::skriptBeenden();
    }

    // Printing into a file whose name is a link (from an unpacked archive, pointing out of it
    // or nowhere): nothing is printed through it and a message names it; the link and the
    // file it points to stay as they were. Typed into the print dialog of a table print and
    // into the one of the preview's print button, where the dialog refuses it; and as the
    // name a print is given without a dialog.
    void druckNichtDurchVerknuepfung_data()
    {
        QTest::addColumn<bool>("lebendig");
        QTest::addColumn<QString>("weg");
        // Six rows: each of the three ways once with a link to an existing file and once with a
        // link to nothing.
        for (const bool lebendig : {true, false})
            for (const char* weg : {"Druck", "Vorschau", "ohne Dialog"})
                QTest::addRow("%s, %s", weg, lebendig ? "Verknüpfung" : "Verknüpfung ins Leere")
                    << lebendig << QString::fromLatin1(weg);
    }
    void druckNichtDurchVerknuepfung()
    {
        QFETCH(bool, lebendig);
        QFETCH(QString, weg);
        const QString ordner = Testrahmen::neuerOrdner();
        const QString aussen = ordner + QStringLiteral("/privat.pdf");
        // The block closes the file at its end, so its six bytes are on disk before the print
        // runs.
        if (lebendig) {
            QFile f(aussen);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("privat") == 6);
        }
        const QString link = ordner + QStringLiteral("/jahr.pdf");
        // The second name is the link and the first its target. The link is made even when the
        // target is missing, which the other half of the rows needs.
        QVERIFY(QFile::link(aussen, link));
        Dialoge::skriptStarten();
        druckenInDatei(weg, link);
        // Had the print replaced the link by a file of its own, there would be no link target left
        // to read here.
        QCOMPARE(QFileInfo(link).symLinkTarget(), aussen);
        // Writing through the link would show at the target: an existing file would have changed,
        // and a missing one would have been created.
        if (lebendig)
            QCOMPARE(dateiBytes(aussen), QByteArray("privat"));
        else
            QVERIFY(!QFileInfo::exists(aussen));
        verweigertGemeldet(weg, QStringLiteral("\u201Ejahr.pdf\u201C ist eine Verknüpfung"));
        Dialoge::skriptBeenden();
    }

    // A FIFO at the print file's name (an unpacked archive can hold one): the print neither
    // waits in its open for a reader nor hands one the document; the name is refused as a
    // link is, the FIFO stays.
    void druckNichtInFifo_data()
    {
        QTest::addColumn<QString>("weg");
        for (const char* weg : {"Druck", "Vorschau", "ohne Dialog"})
            QTest::newRow(weg) << QString::fromLatin1(weg);
    }
    void druckNichtInFifo()
    {
        QFETCH(QString, weg);
        const QString fifo = Testrahmen::neuerOrdner() + QStringLiteral("/jahr.pdf");
        // In place before the print starts, so that whatever arrives through the FIFO during the
        // print is noticed.
        FifoWache wache(fifo);
        Dialoge::skriptStarten();
        druckenInDatei(weg, fifo);
        // The watch has to end without having read anything; if it did, the first 40 bytes appear
        // in the failure message.
        QVERIFY2(!wache.beenden(), wache.gelesen().left(40).constData());
        // A name that exists but is no regular file: the FIFO was neither deleted nor replaced by
        // a PDF.
        QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
        verweigertGemeldet(weg, QStringLiteral("\u201Ejahr.pdf\u201C ist keine gewöhnliche Datei, sondern eine Pipe"));
        Dialoge::skriptBeenden();
    }

    void vorschauDesDatenGrids()
    {
        auto db = Datenbank::oeffnen(gridDatenbank(150), {});
        QVERIFY(db);
        RecordSet rs(db);
        QVERIFY(rs.setRecordSource(QStringLiteral("select * from Posten order by nr")));
        DatenGrid grid;
        grid.resize(600, 400);
        grid.setRecordSet(&rs);
        grid.setTitel(QStringLiteral("POSTEN"));
        grid.setFormat(QStringLiteral("Euro"), DatenGrid::Format::Standard);
        grid.setFussText(QStringLiteral("Euro"), QStringLiteral("999,99"));
        grid.setSichtbar(QStringLiteral("nr"), false);
        // With a target set, the preview writes its pages straight into the file and returns, so
        // no window has to be operated here.
        const DruckZiel ziel(Testrahmen::neuerOrdner() + QStringLiteral("/vorschau.pdf"));

        TabellenDruck::VorschauEinstellungen e;
        // The doubled backslashes are C++ spelling; the footer text itself contains \p and \P.
        e.fusszeile = QStringLiteral("Seite \\p von \\P");
        e.spaltenKoepfeWiederholen = true;
        e.fusszeilenWiederholen = true;
        TabellenDruck::vorschau(nullptr, grid, e);
        const int alle = TabellenDruck::letzteSeitenZahl();
        QVERIFY(alle > 1);
        QCOMPARE(pdfSeiten(ziel.pdf), alle);

        e.nurGewaehlte = true;
        // An untidy choice on purpose: out of order, 2 given twice, and 400 far beyond the 150
        // records. It still has to fit on one page, in place of the several pages of the full
        // grid.
        e.zeilen = {5, 2, 149, 2, 400};
        TabellenDruck::vorschau(nullptr, grid, e);
        QCOMPARE(TabellenDruck::letzteSeitenZahl(), 1);
        QCOMPARE(pdfSeiten(ziel.pdf), 1);
    }

    // Headings go on in further lines as on screen, in the grid's preview and in the table
    // print alike: their own line break kept, a word wider than its column broken where it
    // must, never cut off at the cell's edge.
    void koepfeUmbrochen_data()
    {
        QTest::addColumn<bool>("vorschau");
        QTest::newRow("Vorschau eines Grids") << true;
        QTest::newRow("Druck einer Tabelle") << false;
    }
    void koepfeUmbrochen()
    {
        QFETCH(bool, vorschau);
        const DruckZiel ziel(Testrahmen::neuerOrdner() + QStringLiteral("/koepfe.pdf"));
        if (vorschau) {
            auto db = Datenbank::oeffnen(gridDatenbank(2), {});
            RecordSet rs(db);
            QVERIFY(rs.setRecordSource(QStringLiteral("select * from Posten order by nr")));
            DatenGrid grid;
            grid.setRecordSet(&rs);
            grid.setUeberschrift(QStringLiteral("Beschreibung"), QStringLiteral("Preis je\nEinheit"));
            grid.setUeberschrift(QStringLiteral("Euro"), QStringLiteral("Bemerkung"));
            // Wide enough for both parts of the first heading, so its break comes from the text
            // itself; the column of 400 below is too narrow for "Bemerkung" and forces a break
            // inside the word.
            grid.setBreite(QStringLiteral("Beschreibung"), 2000);
            grid.setBreite(QStringLiteral("Euro"), 400);
            TabellenDruck::vorschau(nullptr, grid, {});
        } else {
            FlexTabelle t;
            jahrFuellen(t, 2);
            t.setText(0, 1, QStringLiteral("Preis je\nEinheit"));
            t.setText(0, 2, QStringLiteral("Bemerkung"));
            t.setSpaltenBreite(1, 2000);
            t.setSpaltenBreite(2, 400);
            QVERIFY(TabellenDruck::drucken(nullptr, t, {}));
        }
        const QStringList zeilen = PdfText::zeilen(ziel.pdf);
        QVERIFY2(zeilen.contains(QStringLiteral("Preis je")) && zeilen.contains(QStringLiteral("Einheit")),
                 qPrintable(zeilen.join(QLatin1Char('|'))));
        // The narrow heading: its pieces follow each other and make the whole word.
        const QString wort = QStringLiteral("Bemerkung");
        // Looks for the first line that begins the word. Empty lines need their own test, since
        // any text starts with an empty string.
        qsizetype i = 0;
        while (i < zeilen.size() && (zeilen.at(i).isEmpty() || !wort.startsWith(zeilen.at(i))))
            ++i;
        QString zusammen;
        int teile = 0;
        // Joins lines until as many letters as the word has are collected: "Bemer" and "kung", for
        // instance, give 9 letters in 2 parts. A heading cut off at the cell's edge would leave
        // letters missing or bring in foreign text.
        for (; i < zeilen.size() && zusammen.size() < wort.size(); ++i, ++teile)
            zusammen += zeilen.at(i);
        QCOMPARE(zusammen, wort);
        // More than one part shows that the word really was broken; a heading printed whole on one
        // line would pass the comparison above.
        QVERIFY2(teile > 1, qPrintable(zeilen.join(QLatin1Char('|'))));
    }

    void vorschauFensterDeutsch()
    {
        auto db = Datenbank::oeffnen(gridDatenbank(3), {});
        RecordSet rs(db);
        QVERIFY(rs.setRecordSource(QStringLiteral("select * from Posten order by nr")));
        DatenGrid grid;
        grid.setRecordSet(&rs);
        // Filled inside the timer's function and checked after the preview has closed. A failing
        // check inside it would merely leave that function and keep the window open.
        QString titel;
        QStringList texte;
        double zoom = 0;
        bool maximiert = false;
        // The zoom field in German: as shown, its choices, a typed "150,5" and a chosen step.
        QString zoomText, getipptText;
        QStringList stufen;
        double getippt = 0, gewaehlt = 0;
        // The preview call blocks until its window is closed, so the window is operated from a
        // timer that runs in its event loop. It ticks every 20 ms and does nothing until the
        // preview is the active modal window.
        QTimer uhr;
        uhr.setInterval(20);
        QObject::connect(&uhr, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            titel = dlg->windowTitle();
            for (QAction* a : dlg->findChildren<QAction*>())
                texte << a->text();
            // Read before the zoom field is touched, as the steps below change the factor.
            zoom = dlg->findChild<QPrintPreviewWidget*>()->zoomFactor();
            maximiert = dlg->windowState() & Qt::WindowMaximized;
            auto* vorschau = dlg->findChild<QPrintPreviewWidget*>();
            auto* feld = dlg->findChild<QComboBox*>();
            zoomText = feld->lineEdit()->text();
            for (int i = 0; i < feld->count(); ++i)
                stufen << feld->itemText(i);
            // Return makes the typed text take effect: "150,5" must give the factor 1.505, and the
            // field then adds the percent sign itself.
            feld->lineEdit()->setText(QStringLiteral("150,5"));
            QTest::keyClick(feld->lineEdit(), Qt::Key_Return);
            getippt = vorschau->zoomFactor();
            getipptText = feld->lineEdit()->text();
            // Setting the index from code does not send activated, which Qt sends for a user's
            // choice, so it is sent by hand. Entry 0 is "12,5 %", hence the factor 0.125 expected
            // below.
            feld->setCurrentIndex(0);
            emit feld->activated(0);
            gewaehlt = vorschau->zoomFactor();
            // The timer is stopped before the window closes, so these steps run once; reject then
            // lets the preview call return.
            uhr.stop();
            dlg->reject();
        });
        uhr.start();
        TabellenDruck::VorschauEinstellungen e;
        e.maximiert = true;
        e.zoomProzent = 100;
        TabellenDruck::vorschau(nullptr, grid, e);
        QCOMPARE(titel, QStringLiteral("Druckvorschau"));
        for (const char* t : {"Drucken", "Ansicht ganze Seite", "erste Seite", "vorherige Seite", "nächste Seite",
                              "letzte Seite", "alle Seiten", "Seite einrichten", "Ansicht Layout", "Ansicht normal"})
            QVERIFY2(texte.contains(QString::fromUtf8(t)), t);
        QCOMPARE(zoom, 1.0);
        QCOMPARE(zoomText, QStringLiteral("100 %"));
        QCOMPARE(stufen.mid(0, 3), (QStringList{"12,5 %", "25 %", "50 %"}));
        QCOMPARE(getippt, 1.505);
        QCOMPARE(getipptText, QStringLiteral("150,5 %"));
        QCOMPARE(gewaehlt, 0.125);
        QVERIFY(maximiert);
        QCOMPARE(TabellenDruck::letzteSeitenZahl(), 1);
    }

    // ---- the grid on screen ----

    void flexGridZeilenauswahl()
    {
        FlexGrid g;
        g.resize(500, 300);
        jahrFuellen(*g.tabelle(), 30);
        g.tabelle()->setFesteSpalten(1);
        g.setZeilenAuswahl(true);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Lets pending layout work finish, since the click points are computed from the column and
        // row positions.
        QCoreApplication::processEvents();
        QTableView* v = g.tabellenAnsicht();
        QWidget* vp = v->viewport();
        QTest::mouseClick(vp, Qt::LeftButton, {}, zellMitte(v, 2, 2));
        QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, zellMitte(v, 5, 1));
        QCOMPARE(g.gewaehlteZeilen(), (QList<int>{2, 5}));
        // Shift extends from the row clicked last, 5, up to 7 and leaves the separately picked row
        // 2 in the selection.
        QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, zellMitte(v, 7, 2));
        QCOMPARE(g.gewaehlteZeilen(), (QList<int>{2, 5, 6, 7}));
        // Ctrl on a row already picked takes it out again.
        QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, zellMitte(v, 6, 3));
        QCOMPARE(g.gewaehlteZeilen(), (QList<int>{2, 5, 7}));
        // The fixed heading row is never picked; a click there changes nothing.
        QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, zellMitte(v, 0, 2));
        QCOMPARE(g.gewaehlteZeilen(), (QList<int>{2, 5, 7}));

        // Clicks on the fixed column, the row markers, pick rows the same way.
        auto* links = g.findChild<QTableView*>(QStringLiteral("qt_flexgrid_links"));
        QVERIFY(links && links->isVisible());
        QTest::mouseClick(links->viewport(), Qt::LeftButton, {}, zellMitte(links, 3, 0));
        QCOMPARE(g.gewaehlteZeilen(), (QList<int>{3}));
        QTest::mouseClick(links->viewport(), Qt::LeftButton, Qt::ShiftModifier, zellMitte(links, 5, 0));
        QTest::mouseClick(links->viewport(), Qt::LeftButton, Qt::ControlModifier, zellMitte(links, 9, 0));
        QCOMPARE(g.gewaehlteZeilen(), (QList<int>{3, 4, 5, 9}));

        // A range of -1 clears the selection.
        g.zeilenWaehlen(-1, -1);
        QVERIFY(g.gewaehlteZeilen().isEmpty());
        g.zeilenWaehlen(29, 40); // up to the last row
        QCOMPARE(g.gewaehlteZeilen(), (QList<int>{29, 30}));
    }

    void flexGridDarstellung()
    {
        QWidget fenster;
        // Owned by the window, which deletes it at the end of the test.
        auto* g = new FlexGrid(&fenster);
        g->setAccessibleName(QStringLiteral("Jahresübersicht"));
        g->resize(500, 300);
        FlexTabelle& t = *g->tabelle();
        jahrFuellen(t, 10);
        t.setSpaltenBreite(1, 3000);
        t.setSpalteVerborgen(3, true);
        t.setZeileVerbinden(0, true);
        t.setText(0, 2, QStringLiteral("Beschreibung")); // joins column 1
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QCoreApplication::processEvents();
        QTableView* v = g->tabellenAnsicht();
        // Table widths count 15 to the pixel: 3000 / 15 = 200.
        QCOMPARE(v->columnWidth(1), 200);
        QVERIFY(v->isColumnHidden(3));
        QCOMPARE(v->columnSpan(0, 1), 2);
        // No widget in the window may be left without an accessible name. The inner view has to
        // take over the name given to the grid, as the next check shows.
        QVERIFY(Barrierefrei::ohneNamen(&fenster).isEmpty());
        QCOMPARE(v->accessibleName(), QStringLiteral("Jahresübersicht"));

        // A column is made wider by dragging its border on the fixed row; the table keeps it.
        auto* oben = g->findChild<QTableView*>(QStringLiteral("qt_flexgrid_oben"));
        QVERIFY(oben && oben->isVisible());
        // The right border of column 0, halfway down the heading row. As the column begins at the
        // left edge, this x is also its width in pixels.
        const QPoint rand(oben->columnViewportPosition(0) + oben->columnWidth(0), oben->rowHeight(0) / 2);
        QTest::mousePress(oben->viewport(), Qt::LeftButton, {}, rand);
        QTest::mouseMove(oben->viewport(), rand + QPoint(40, 0));
        QTest::mouseRelease(oben->viewport(), Qt::LeftButton, {}, rand + QPoint(40, 0));
        // Dragging by 40 pixels adds 40 to the width: from 80 it would become 120, which the table
        // then stores as 120 * 15 = 1800.
        QCOMPARE(v->columnWidth(0), rand.x() + 40);
        QCOMPARE(t.spaltenBreite(0), (rand.x() + 40) * 15);
    }

    void flexGridAuswahlFarben()
    {
        FlexGrid g;
        g.resize(400, 200);
        jahrFuellen(*g.tabelle(), 5);
        g.tabelle()->setHintergrund(2, 0, 2, 3, 0xE0E0E0);
        g.setZeilenAuswahl(true);
        g.setAuswahlFarben(0xC0FFFF, 0x800000);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.zeilenWaehlen(2, 2);
        QTableView* v = g.tabellenAnsicht();
        // Four pixels from the cell's right edge, so the colour read there is background and not
        // part of a letter.
        const QPoint p = zellMitte(v, 2, 1) + QPoint(v->columnWidth(1) / 2 - 4, 0); // right of the text
        // The selection colour covers the row's own grey, which has to come back once the
        // selection is no longer shown.
        QCOMPARE(v->viewport()->grab().toImage().pixelColor(p), Farben::ausOle(0xC0FFFF));
        g.setAuswahlZeigen(false);
        QCOMPARE(v->viewport()->grab().toImage().pixelColor(p), Farben::ausOle(0xE0E0E0));
        QCOMPARE(g.gewaehlteZeilen(), (QList<int>{2})); // still selected, only not shown
    }

    void flexGridAnsichtNachDemDruck()
    {
        FlexGrid g;
        g.resize(400, 200);
        jahrFuellen(*g.tabelle(), 200);
        g.setZeilenAuswahl(true);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QCoreApplication::processEvents();
        QTableView* v = g.tabellenAnsicht();
        g.zeilenWaehlen(118, 121);
        // Scrolls far down, so that the place to be restored is one the view would not show by
        // itself.
        v->scrollTo(g.tabelle()->index(120, 1), QAbstractItemView::PositionAtTop);
        const FlexGrid::Ansicht vorher = g.ansicht();
        QCOMPARE(vorher.obersteZeile, 120); // not hidden under the fixed heading row
        // The current row is the first of the chosen range, not the one on top of the view.
        QCOMPARE(vorher.zeile, 118);

        // The selection print: unselected rows hidden, printed, all shown again.
        const QList<int> gewaehlt = g.gewaehlteZeilen();
        // Starts at 1 so that the heading row is printed as well; of the others only 118 to 121
        // stay visible.
        for (int z = 1; z < g.tabelle()->zeilen(); ++z)
            g.tabelle()->setZeileVerborgen(z, !gewaehlt.contains(z));
        QCoreApplication::processEvents();
        QVERIFY(v->isRowHidden(5) && !v->isRowHidden(119));
        const DruckZiel ziel(Testrahmen::neuerOrdner() + QStringLiteral("/auswahl.pdf"));
        QVERIFY(TabellenDruck::drucken(&g, *g.tabelle(), TabellenDruck::Einstellungen{}));
        // The rows are shown again before the view is restored: with four rows visible there is
        // nothing to scroll, and row 120 could not be brought to the top.
        g.tabelle()->alleZeigen();
        g.setAnsicht(vorher);
        QVERIFY(!v->isRowHidden(5));
        const FlexGrid::Ansicht nachher = g.ansicht();
        QCOMPARE(nachher.obersteZeile, vorher.obersteZeile);
        QCOMPARE(nachher.zeile, vorher.zeile);
        QCOMPARE(g.gewaehlteZeilen(), gewaehlt);
    }

    void datenGridMehrfachAuswahl()
    {
        auto db = Datenbank::oeffnen(gridDatenbank(12), {});
        RecordSet rs(db);
        QVERIFY(rs.setRecordSource(QStringLiteral("select * from Posten order by nr")));
        DatenGrid grid;
        grid.resize(500, 400);
        grid.setRecordSet(&rs);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QTableView* v = grid.ansicht();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, zellMitte(v, 3, 1));
        QVERIFY(grid.gewaehlteZeilen().isEmpty()); // off: one current cell, no picked rows

        grid.setMehrfachAuswahl(true);
        // A row the current cell merely moved to (click, cursor key, the program) is no choice.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, zellMitte(v, 2, 1));
        QVERIFY(grid.gewaehlteZeilen().isEmpty());
        // Moves the current cell from row 2 to row 3, which still picks nothing. The Ctrl click on
        // row 5 that follows takes this current row along, so 3 and 5 are picked.
        QTest::keyClick(v, Qt::Key_Down);
        QVERIFY(grid.gewaehlteZeilen().isEmpty());
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, zellMitte(v, 5, 1));
        QCOMPARE(grid.gewaehlteZeilen(), (QList<int>{3, 5}));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, zellMitte(v, 3, 1));
        QCOMPARE(grid.gewaehlteZeilen(), (QList<int>{5})); // one row marked by hand counts
        // Moving the current cell from code drops the rows picked before.
        grid.setAktuelleZelle(6, 1);
        QVERIFY(grid.gewaehlteZeilen().isEmpty());
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, zellMitte(v, 4, 1));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ControlModifier, zellMitte(v, 1, 2));
        // Rows 4 and 1 are picked by now. Shift extends from row 1, clicked last, to row 3, and
        // row 4 stays: 1 to 4 in all.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ShiftModifier, zellMitte(v, 3, 0));
        QCOMPARE(grid.gewaehlteZeilen(), (QList<int>{1, 2, 3, 4}));
        // The last click was on row 3, and both the grid and the record set's position count from
        // 0.
        QCOMPARE(rs.absolutePosition(), 3); // the record set follows the current row as before

        grid.setMehrfachAuswahl(false);
        QVERIFY(grid.gewaehlteZeilen().isEmpty());
        QCOMPARE(v->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(v->selectionBehavior(), QAbstractItemView::SelectItems);
    }

    // Bold columns, the footer's weight and the drop-down length, in the view and in the
    // HTML export; a grid that sets none of them keeps its former look.
    void datenGridFettUndWerteListe()
    {
        auto db = Datenbank::oeffnen(gridDatenbank(2), {});
        RecordSet rs(db);
        QVERIFY(rs.setRecordSource(QStringLiteral("select * from Posten order by nr")));
        DatenGrid grid;
        grid.setRecordSet(&rs);
        grid.setFormat(QStringLiteral("Euro"), DatenGrid::Format::Standard);
        grid.setFussText(QStringLiteral("Euro"), QStringLiteral("3,75"));
        grid.setWerteListe(QStringLiteral("Beschreibung"), {QStringLiteral("a"), QStringLiteral("b")});
        // The cell font is made bold first, so that a footer following it can be told from one
        // with a weight of its own.
        QFont zellen = grid.schrift();
        zellen.setBold(true);
        grid.setSchrift(zellen);
        const QAbstractItemModel* m = grid.ansicht()->model();
        // Asks the model for row 0 of a column. The columns are nr, Beschreibung and Euro, so 2
        // stands for Euro and 1 for Beschreibung.
        auto fettIn = [&](int spalte) { return m->data(m->index(0, spalte), Qt::FontRole).value<QFont>().bold(); };
        // Creates the editor the view would open for the cell and reads its drop-down length; the
        // result is -1 if the editor is no combo box. The pointer deletes the editor again after
        // each call.
        auto listenZeilen = [&] {
            QStyleOptionViewItem o;
            std::unique_ptr<QWidget> editor(
                grid.ansicht()->itemDelegate()->createEditor(grid.ansicht()->viewport(), o, m->index(0, 1)));
            auto* c = qobject_cast<QComboBox*>(editor.get());
            return c ? c->maxVisibleItems() : -1;
        };
        auto html = [&] {
            const QString pfad = Testrahmen::neuerOrdner() + QStringLiteral("/grid.html");
            FlexGridHTML::HtmlSchreiben(DatenGridHtml(grid), pfad);
            return QString::fromUtf8(dateiBytes(pfad));
        };
        // The bold cell font does not make the column bold by itself: neither the model nor the
        // exported amounts report it, while the footer does take it over.
        QVERIFY(!fettIn(2));
        QVERIFY(grid.fussSchrift().bold()); // unset: the footer follows the cell font
        QCOMPARE(listenZeilen(), 5);
        QVERIFY(html().contains(QStringLiteral("<B>3,75</B>")));
        QVERIFY(!html().contains(QStringLiteral("<B>1,25</B>")));

        grid.setFett(QStringLiteral("Euro"), true);
        grid.setFussFett(false);
        grid.setWerteListeZeilen(QStringLiteral("Beschreibung"), 6);
        grid.setWerteListeZeilen(QStringLiteral("Beschreibung"), 0); // passed over
        QVERIFY(fettIn(2));
        QVERIFY(!fettIn(1));
        // Columns are found whatever the case of their name: "euro" means the column Euro.
        QVERIFY(grid.fett(QStringLiteral("euro")) && !grid.fett(QStringLiteral("Beschreibung")));
        QVERIFY(!grid.fussSchrift().bold());
        // The footer's weight is set apart from the rest of its font, whose size still follows the
        // cells.
        QCOMPARE(grid.fussSchrift().pointSizeF(), zellen.pointSizeF());
        QCOMPARE(listenZeilen(), 6);
        const QString fett = html();
        QVERIFY(fett.contains(QStringLiteral("<B>1,25</B>")) && fett.contains(QStringLiteral("<B>2,50</B>")));
        QVERIFY(!fett.contains(QStringLiteral("<B>Posten 1</B>")));
        // The footer's amount must still be exported, just without the bold tag; the second half
        // rules out that it is simply missing.
        QVERIFY(!fett.contains(QStringLiteral("<B>3,75</B>")) && fett.contains(QStringLiteral("3,75")));

        // A column's own alignment wins over its format's; the headings keep a font of their own.
        auto ausrichtungIn = [&](int spalte) { return m->data(m->index(0, spalte), Qt::TextAlignmentRole).toInt(); };
        // The number format brings the right alignment with it; nothing else has set one so far.
        QCOMPARE(ausrichtungIn(2), int(Qt::AlignRight | Qt::AlignVCenter));
        // Counted beforehand because other cells of the export may be centred already; what
        // matters is that the number grows.
        const int zentriertVorher = html().count(QStringLiteral(" ALIGN=CENTER"));
        grid.setAusrichtung(QStringLiteral("Euro"), Qt::AlignHCenter);
        // The setting gives the horizontal part alone, and the vertical centring is kept.
        QCOMPARE(ausrichtungIn(2), int(Qt::AlignHCenter | Qt::AlignVCenter));
        QVERIFY(html().count(QStringLiteral(" ALIGN=CENTER")) > zentriertVorher); // the export centres it too
        QCOMPARE(grid.ueberschriftSchrift(), grid.schrift()); // unset: the headings follow the cells
        QFont kopf = zellen;
        kopf.setPointSize(9);
        grid.setUeberschriftSchrift(kopf);
        // The cell font changes once more after the headings got theirs: they must stay at 9
        // points while the cells go to 14.
        zellen.setPointSize(14);
        grid.setSchrift(zellen);
        QCOMPARE(grid.ueberschriftSchrift(), kopf);
    }
};

TESTKLASSE(FlexTabelleTest)
#include "test_flextabelle.moc"
