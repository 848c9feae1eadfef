#include "gemeinsam/dateien.h"
#include "textformate/htmltabellen.h"
#include "testrahmen.h"
#include "textmodell/textdokument.h"
#include "textfixture.h"
#include "textformate/textformate.h"
#include "textmodell/textinhalt.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <cmath>

using namespace TextFixture;

// The largest page side, margin or indent a document takes, in twips (22 inches), and the
// least text of a page: a tenth of an inch across, two inches down.
constexpr int kMass = 31680;
constexpr int kTextBreite = 144;
constexpr int kTextHoehe = 2880;

// Documents from outside that claim more than can be laid out: huge or deeply nested
// tables, page measures and lengths beyond any page, values outside an enumeration.
class TextGrenzenTest : public QObject
{
    Q_OBJECT

    static QByteArray eigenesDokument(const QByteArray& teil, const QByteArray& davor = QByteArray())
    {
        return Textformate::kopf(Textdokument::Seite()) + "<textdokument version=\"1\">" + davor +
               "<teil code=\"16\">" + teil + "</teil></textdokument>";
    }

    // How many tables stand in one another at most.
    static int tiefste(const QTextDocument* doc)
    {
        int aus = 0;
        for (QTextTable* t : TextInhalt::tabellen(doc)) {
            int tiefe = 0;
            for (QTextFrame* f = t; f; f = f->parentFrame())
                if (qobject_cast<QTextTable*>(f))
                    ++tiefe;
            aus = qMax(aus, tiefe);
        }
        return aus;
    }

private slots:
    // A table claiming a thousand columns is refused by name before anything is made;
    // the rows are what the cells of the file fill, not what it claims.
    void grosseTabelle()
    {
        const QString ordner = Testrahmen::neuerOrdner();
        const QString pfad = ordner + QStringLiteral("/riesig.txm");
        const QByteArray riesig = eigenesDokument("<tabelle zeilen=\"100000\" spalten=\"1000\"/>");
        dateiSchreiben(pfad, riesig);
        Textdokument dok;
        einsVonJedem(dok, ordner);
        const QString vorher = beschreibung(dok);
        QElapsedTimer uhr;
        uhr.start();
        QString meldung;
        QVERIFY(!Textformate::laden(dok, pfad, Textformate::Eigenes, &meldung));
        QVERIFY2(meldung.contains(QStringLiteral("„riesig.txm“")) && meldung.contains(QStringLiteral("1000 Spalten")),
                 qPrintable(meldung));
        QCOMPARE(beschreibung(dok), vorher);
        QVERIFY(uhr.elapsed() < 10000);

        const QString zeilen = ordner + QStringLiteral("/zeilen.txm");
        dateiSchreiben(zeilen, eigenesDokument("<tabelle zeilen=\"100000\" spalten=\"3\">"
                                               "<zelle zeile=\"0\" spalte=\"0\"><p><t>a</t></p></zelle>"
                                               "<zelle zeile=\"1\" spalte=\"2\" zeilen=\"2\"><p><t>b</t></p></zelle>"
                                               "<zelle zeile=\"90000\" spalte=\"0\"><p><t>weit</t></p></zelle>"
                                               "</tabelle>"));
        QVERIFY2(Textformate::laden(dok, zeilen, Textformate::Eigenes, &meldung), qPrintable(meldung));
        const QList<QTextTable*> tabellen = TextInhalt::tabellen(dok.koerper());
        QCOMPARE(tabellen.size(), 1);
        QCOMPARE(tabellen.first()->rows(), 3); // the span of "b" reaches the third row
        QCOMPARE(tabellen.first()->cellAt(2, 2).rowSpan(), 2);

        // Many tables together are bounded as well.
        QByteArray viele;
        for (int i = 0; i < 2000; ++i)
            viele += "<tabelle zeilen=\"1\" spalten=\"63\"/>";
        dateiSchreiben(zeilen, eigenesDokument(viele));
        QVERIFY(!Textformate::laden(dok, zeilen, Textformate::Eigenes, &meldung));
        QVERIFY2(meldung.contains(QStringLiteral("„zeilen.txm“")) && meldung.contains(QStringLiteral("Zellen")),
                 qPrintable(meldung));
    }

    // Tables nested thousands of levels deep in our own format and in HTML: the deep
    // ones become paragraphs of the cell they stand in, no text is lost, and the document
    // is laid out in moments.
    void verschachtelteTabellen_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("ebenen");
        for (int ebenen : {200, 3500}) {
            QTest::addRow("eigenes %d", ebenen) << int(Textformate::Eigenes) << ebenen;
            QTest::addRow("HTML %d", ebenen) << int(Textformate::Html) << ebenen;
        }
    }
    void verschachtelteTabellen()
    {
        QFETCH(int, typ);
        QFETCH(int, ebenen);
        QByteArray auf, zu;
        for (int i = 0; i < ebenen; ++i) {
            if (typ == Textformate::Eigenes) {
                auf += "<tabelle zeilen=\"1\" spalten=\"1\"><zelle zeile=\"0\" spalte=\"0\"><p><t>E" +
                       QByteArray::number(i) + "</t></p>";
                zu += "</zelle></tabelle>";
            } else {
                auf += "<table><tr><td>E" + QByteArray::number(i) + "</td><td>";
                zu += "</td></tr></table>";
            }
        }
        const QByteArray daten = typ == Textformate::Eigenes ? eigenesDokument(auf + zu)
                                                             : "<html><body>" + auf + zu + "<p>Ende</p></body></html>";
        Textdokument dok;
        QElapsedTimer uhr;
        uhr.start();
        QString meldung;
        QVERIFY2(Textformate::ausSpeicher(dok, daten, typ, &meldung), qPrintable(meldung));
        QVERIFY(tiefste(dok.koerper()) <= 6);
        QVERIFY(tiefste(dok.koerper()) >= 5);
        QVERIFY(dok.seitenZahl() >= 1);
        QVERIFY2(uhr.elapsed() < 30000, qPrintable(QString::number(uhr.elapsed()))); // even under the sanitizers
        const QString text = TextInhalt::klartext(dok.koerper());
        for (int i : {0, 6, 7, ebenen - 1})
            QVERIFY2(text.contains(QStringLiteral("E%1\n").arg(i)) || text.endsWith(QStringLiteral("E%1").arg(i)),
                     qPrintable(QString::number(i)));
    }

    // HTML tables are held to the bounds of our own format before they are built: a table
    // of more columns (from cells and spans) or tables of more cells (every row is as wide
    // as the widest, an empty one too) are refused by name, and the open document stays as
    // it was.
    void grosseHtmlTabelle_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("grund");
        // 6.8 KB that Qt makes a million cells of.
        QTest::newRow("Spannen") << "<table>" + QByteArray("<tr><td colspan=\"5000\">x</td></tr>").repeated(200) +
                                        "</table>"
                                 << QStringLiteral("5000 Spalten");
        QTest::newRow("64 Zellen") << "<table><tr>" + QByteArray("<td>x</td>").repeated(64) + "</tr></table>"
                                   << QStringLiteral("64 Spalten");
        QTest::newRow("leere Zeilen") << "<table><tr>" + QByteArray("<td>x</td>").repeated(63) + "</tr>" +
                                             QByteArray("<tr></tr>").repeated(1600) + "</table>"
                                      << QStringLiteral("mehr als 100.000 Zellen");
    }
    void grosseHtmlTabelle()
    {
        QFETCH(QByteArray, html);
        QFETCH(QString, grund);
        const QString ordner = Testrahmen::neuerOrdner();
        const QString pfad = ordner + QStringLiteral("/tabelle.htm");
        dateiSchreiben(pfad, html);
        Textdokument dok;
        einsVonJedem(dok, ordner);
        const QString vorher = beschreibung(dok);
        QString meldung;
        QVERIFY(!Textformate::laden(dok, pfad, Textformate::Html, &meldung));
        QVERIFY2(meldung.startsWith(QStringLiteral("Die Datei \u201Etabelle.htm\u201C enthält")) &&
                     meldung.contains(grund),
                 qPrintable(meldung));
        QCOMPARE(beschreibung(dok), vorher);
    }

    // At the bounds an HTML table is read as it is, and our own format takes back what is
    // saved of it; a row span longer than any table covers the rows the table has, however
    // far its number reaches.
    void htmlTabelleAmRand_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<int>("spalten");
        QTest::addColumn<int>("spanne"); // the rows the second cell of the second row covers
        QTest::newRow("63 Spalten") << "<table><tr>" + QByteArray("<td>x</td>").repeated(63) + "</tr><tr>" +
                                           QByteArray("<td>x</td>").repeated(63) + "</tr></table>"
                                    << 2 << 63 << 1;
        QTest::newRow("Zeilenspanne") << QByteArray("<table><tr><td>a</td><td>b</td></tr><tr><td>c</td>"
                                                    "<td rowspan=\"2147483647\">d</td></tr><tr><td>e</td><td>f</td>"
                                                    "</tr></table>")
                                      << 3 << 3 << 2;
    }
    void htmlTabelleAmRand()
    {
        QFETCH(QByteArray, html);
        QFETCH(int, zeilen);
        QFETCH(int, spalten);
        QFETCH(int, spanne);
        Textdokument dok;
        QString meldung;
        QVERIFY2(Textformate::ausSpeicher(dok, html, Textformate::Html, &meldung), qPrintable(meldung));
        Textdokument wieder;
        QVERIFY2(Textformate::ausSpeicher(wieder, Textformate::inSpeicher(dok, Textformate::Eigenes),
                                          Textformate::Eigenes, &meldung),
                 qPrintable(meldung));
        for (const Textdokument* d : {&dok, &wieder}) {
            const QList<QTextTable*> tabellen = TextInhalt::tabellen(d->koerper());
            QCOMPARE(tabellen.size(), 1);
            QCOMPARE(tabellen.first()->rows(), zeilen);
            QCOMPARE(tabellen.first()->columns(), spalten);
            QCOMPARE(tabellen.first()->cellAt(1, 1).rowSpan(), spanne);
        }
    }

    // Tables Qt nests deeper than their tags do: a table without a row (common in HTML
    // written by hand) goes into the cell of the one before it, a cell after a closed row
    // group into a new table in the last cell. Deeper than our own format's tables they
    // become paragraphs of their cell, every text kept, and the document is laid out.
    void htmlVerschachtelt_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<int>("texte");
        QTest::newRow("Tabellen ohne Zeile")
            << QByteArray("<table border=\"1\"><td>x</td></table>\n").repeated(18) << 18;
        QTest::newRow("Zeilengruppen") << "<td>x" + QByteArray("<tbody><td>x</tbody>").repeated(200) << 201;
    }
    void htmlVerschachtelt()
    {
        QFETCH(QByteArray, html);
        QFETCH(int, texte);
        Textdokument dok;
        QString meldung;
        QVERIFY2(Textformate::ausSpeicher(dok, html, Textformate::Html, &meldung), qPrintable(meldung));
        QVERIFY2(tiefste(dok.koerper()) <= 6, qPrintable(QString::number(tiefste(dok.koerper()))));
        QCOMPARE(TextInhalt::klartext(dok.koerper()).count(QLatin1Char('x')), texte);
        QVERIFY(dok.seitenZahl() >= 1);
    }

    // The tables Qt builds of the HTML the bounds hand on are those counted there, whatever
    // the markup leaves out (rows, a table's end, a tag's name) or puts where no table part
    // may stand; table markup in a script, a style or the title makes no table, and a
    // table in a cell is a table of its own.
    void htmlWieGezaehlt_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<int>("tabellen");
        QTest::addColumn<int>("zellen");
        QTest::addColumn<int>("spalten");
        QTest::addColumn<int>("tiefe");
        QTest::addColumn<QString>("text"); // of the document read
        QTest::newRow("Tags ohne Namen, 36 Bytes")
            << QByteArray("<table><><tr><><td colspan=63>a</td>") << 1 << 63 << 63 << 1 << "a";
        const QByteArray leer = QByteArray("<>").repeated(100);
        const QByteArray viele = "<table>" + leer + "<tr>" + leer + "<td colspan=63>x</td></tr></table>";
        QCOMPARE(viele.size(), 445);
        QTest::newRow("Tags ohne Namen, 445 Bytes") << viele << 1 << 63 << 63 << 1 << "x";
        QTest::newRow("Zellen ohne Zeile nach </table>")
            << QByteArray("<table><td>x</td></table>").repeated(8) << 8 << 8 << 1 << 1 << "x";
        QTest::newRow("sechs <table> um eine Zelle")
            << QByteArray("<table>").repeated(6) + "<td>Preis</td>" << 1 << 1 << 1 << 1 << "Preis";
        const QByteArray vorlage = "<table><tr>" + QByteArray("<td>x</td>").repeated(64) + "</tr></table>";
        QTest::newRow("Zeilenvorlage im Skript")
            << "<html><head><script>var zeile = '" + vorlage + "';</script></head><body><p>Angebot</p></body></html>"
            << 0 << 0 << 0 << 0 << "Angebot";
        QTest::newRow("Zeilenvorlage im Stil") << "<html><head><style>/* " + vorlage +
                                                      " */ p { color: #333333 }</style></head><body><p>Angebot</p>"
                                                      "</body></html>"
                                               << 0 << 0 << 0 << 0 << "Angebot";
        QTest::newRow("Zeilenvorlage im Titel")
            << "<html><head><title>" + vorlage + "</title></head><body><p>Angebot</p></body></html>" << 0 << 0 << 0 << 0
            << "Angebot";
        // Qt's own writer makes the page and frames tables of a kind its reader builds as no
        // table, the name of that property escaped too.
        QTest::newRow("Seite als Tabelle von Qt")
            << QByteArray("<table style=\"-qt-table-type: root\"><tr><td><table><tr><td>Preis</td></tr></table></td>"
                          "</tr></table>")
            << 1 << 1 << 1 << 1 << "Preis";
        QTest::newRow("Rahmen als Tabelle von Qt")
            << QByteArray("<table style=\"-qt-table-typ\\65 : frame\"><tr><td>Preis</td><td>x</td></tr></table>") << 0
            << 0 << 0 << 0 << "Preis";
        QTest::newRow("Tabelle in der Zeile außen")
            << "<table><tr>" + QByteArray("<td>a</td>").repeated(32) + "<td><table>" +
                   QByteArray("<td>b</td>").repeated(31) + "</table></td></tr></table>"
            << 2 << 64 << 33 << 2 << "b";
    }
    void htmlWieGezaehlt()
    {
        QFETCH(QByteArray, html);
        QFETCH(int, tabellen);
        QFETCH(int, zellen);
        QFETCH(int, spalten);
        QFETCH(int, tiefe);
        QFETCH(QString, text);
        QString gegeben = QString::fromUtf8(html);
        HtmlTabellen::Umfang gezaehlt;
        QString meldung;
        QVERIFY2(HtmlTabellen::vorbereiten(gegeben, QStringLiteral("Das Dokument"), &meldung, &gezaehlt),
                 qPrintable(meldung));
        QCOMPARE(QList<qint64>({gezaehlt.zellen, gezaehlt.spalten, gezaehlt.tiefe}),
                 QList<qint64>({zellen, spalten, tiefe}));
        QTextDocument qt;
        qt.setHtml(gegeben);
        const QList<QTextTable*> gebaut = TextInhalt::tabellen(&qt);
        qint64 gebauteZellen = 0;
        int breiteste = 0;
        for (const QTextTable* t : gebaut) {
            gebauteZellen += qint64(t->rows()) * t->columns();
            breiteste = qMax(breiteste, t->columns());
        }
        QCOMPARE(QList<qint64>({gebaut.size(), gebauteZellen, breiteste, tiefste(&qt)}),
                 QList<qint64>({tabellen, zellen, spalten, tiefe}));
        Textdokument dok;
        QVERIFY2(Textformate::ausSpeicher(dok, html, Textformate::Html, &meldung), qPrintable(meldung));
        QCOMPARE(TextInhalt::tabellen(dok.koerper()).size(), tabellen);
        QVERIFY(TextInhalt::klartext(dok.koerper()).contains(text));
    }

    // A cell made a division of its content past the depth keeps the background of the
    // cell, its row or its table, so a newsletter's white button text stays on its blue.
    void tiefeZelleBehaeltGrund_data()
    {
        QTest::addColumn<QByteArray>("tabelle");
        QTest::addColumn<QByteArray>("zelle");
        QTest::newRow("Zelle") << QByteArray("<table>") << QByteArray("<td bgcolor=\"#1a5fb4\">");
        QTest::newRow("Stil der Zelle") << QByteArray("<table>")
                                        << QByteArray("<td style=\"background-color: #1a5fb4; padding: 12px\">");
        QTest::newRow("Tabelle") << QByteArray("<table bgcolor=\"#1a5fb4\">") << QByteArray("<td>");
    }
    void tiefeZelleBehaeltGrund()
    {
        QFETCH(QByteArray, tabelle);
        QFETCH(QByteArray, zelle);
        const QByteArray html = "<html><body>" + QByteArray("<table width=\"100%\"><tr><td>").repeated(6) + tabelle +
                                "<tr>" + zelle +
                                "<a href=\"https://example.com/\" style=\"color: #ffffff\">Jetzt bestellen</a></td>"
                                "</tr></table>" +
                                QByteArray("</td></tr></table>").repeated(6) + "</body></html>";
        Textdokument dok;
        QString meldung;
        QVERIFY2(Textformate::ausSpeicher(dok, html, Textformate::Html, &meldung), qPrintable(meldung));
        QCOMPARE(tiefste(dok.koerper()), 6);
        bool gefunden = false;
        for (QTextBlock b = dok.koerper()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                if (!it.fragment().text().contains(QStringLiteral("Jetzt bestellen")))
                    continue;
                gefunden = true;
                const QTextCharFormat f = it.fragment().charFormat();
                QCOMPARE(f.foreground().color(), QColor(Qt::white));
                const QBrush grund =
                    f.hasProperty(QTextFormat::BackgroundBrush) ? f.background() : b.blockFormat().background();
                QCOMPARE(grund.color(), QColor(QStringLiteral("#1a5fb4")));
            }
        QVERIFY(gefunden);
    }

    // Elements twenty thousand deep (Qt's reader takes a time by the square of the depth;
    // bench_oeffnen measures it) are read with their text.
    void tiefeElemente()
    {
        const QByteArray html =
            QByteArray("<div><b>").repeated(10000) + "Ende" + QByteArray("</b></div>").repeated(10000);
        Textdokument dok;
        QString meldung;
        QVERIFY2(Textformate::ausSpeicher(dok, html, Textformate::Html, &meldung), qPrintable(meldung));
        QCOMPARE(TextInhalt::klartext(dok.koerper()).trimmed(), QStringLiteral("Ende"));
    }

    // Newsletters as mail programs and shops send them open with their text and tables,
    // their scripts and hidden parts left out.
    void rundbriefe_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<int>("tabellen");
        QTest::addColumn<int>("tiefe");
        QTest::addColumn<QStringList>("texte");
        QTest::newRow("Stadtwerke") << QStringLiteral("html-rundbrief-stadtwerke.htm") << 5 << 3
                                    << QStringList({QStringLiteral("Sehr geehrte Frau Beispiel,"),
                                                    QStringLiteral("177,00\u00A0€"), QStringLiteral("Energiespartipp"),
                                                    QStringLiteral("Zählerstand eingeben"),
                                                    QStringLiteral("Newsletter abbestellen")});
        QTest::newRow("Verein") << QStringLiteral("html-rundbrief-verein.htm") << 3 << 2
                                << QStringList({QStringLiteral("Nikolausturnen"), QStringLiteral("18:00 – 19:30"),
                                                QStringLiteral("Mit sportlichen Grüßen")});
    }
    void rundbriefe()
    {
        QFETCH(QString, datei);
        QFETCH(int, tabellen);
        QFETCH(int, tiefe);
        QFETCH(QStringList, texte);
        Textdokument dok;
        QString meldung;
        QVERIFY2(Textformate::laden(dok, QStringLiteral(FIXTURE_ORDNER "/") + datei, Textformate::Html, &meldung),
                 qPrintable(meldung));
        QCOMPARE(TextInhalt::tabellen(dok.koerper()).size(), tabellen);
        QCOMPARE(tiefste(dok.koerper()), tiefe);
        const QString text = TextInhalt::klartext(dok.koerper());
        for (const QString& t : texte)
            QVERIFY2(text.contains(t), qPrintable(t));
        QVERIFY(!text.contains(QStringLiteral("zeile")));
        QVERIFY(dok.seitenZahl() >= 1);
    }

    // What Qt built of an HTML text is held to the same bounds, whatever its reader made
    // of the tags.
    void gebauteHtmlTabelle()
    {
        QTextDocument doc;
        QTextCursor(&doc).insertTable(2, 64);
        QString meldung;
        QVERIFY(!HtmlTabellen::begrenzen(&doc, QStringLiteral("Das Dokument"), &meldung));
        QVERIFY2(meldung.contains(QStringLiteral("64 Spalten")), qPrintable(meldung));
    }

    // A page of tables six deep with row spans, whose style sheet is damaged: its page
    // stays A4 ("size: 595.25 text-decoration: … 10pt" names no page ten points high,
    // where each line of every cell took a page of its own), and it is laid out on as
    // many pages as Qt needs for it. Given a page ten points high indeed, the page keeps
    // its margins and grows to the least text a page has, two inches (at a tenth of an
    // inch each line took a page and the layout 15 seconds). Its time is measured in
    // bench_oeffnen.
    void langsameSeite_data()
    {
        QTest::addColumn<QByteArray>("regel"); // in place of the damaged one; empty: as it came
        QTest::addColumn<int>("textHoehe");
        QTest::addColumn<int>("mindestens"); // pages
        QTest::addColumn<int>("hoechstens");
        const Textdokument::Seite a4;
        QTest::newRow("beschädigt") << QByteArray() << a4.hoehe - a4.oben - a4.unten << 8 << 20;
        QTest::newRow("10 pt hoch") << QByteArray("@page { size: 595pt 10pt }") << kTextHoehe << 40 << 130;
    }
    void langsameSeite()
    {
        QFETCH(QByteArray, regel);
        QFETCH(int, textHoehe);
        QFETCH(int, mindestens);
        QFETCH(int, hoechstens);
        QString pfad = QStringLiteral(FIXTURE_ORDNER "/html-langsame-seiten.htm");
        if (!regel.isEmpty()) {
            QByteArray html = dateiInhalt(pfad);
            const qsizetype anfang = html.indexOf("@page");
            QVERIFY(anfang >= 0);
            html.replace(anfang, html.indexOf('}', anfang) + 1 - anfang, regel);
            pfad = Testrahmen::neuerOrdner() + QStringLiteral("/klein.htm");
            dateiSchreiben(pfad, html);
        }
        Textdokument dok;
        QString meldung;
        QVERIFY2(Textformate::laden(dok, pfad, Textformate::Html, &meldung), qPrintable(meldung));
        const Textdokument::Seite s = dok.seite();
        QVERIFY(qAbs(s.breite - Textdokument::Seite().breite) <= 6); // A4 or 595 pt
        QCOMPARE(QList<int>({s.links, s.oben, s.rechts, s.unten}), QList<int>({1134, 1134, 1134, 1134}));
        QCOMPARE(s.hoehe - s.oben - s.unten, textHoehe);
        QVERIFY(tiefste(dok.koerper()) <= 6);
        QVERIFY2(dok.seitenZahl() >= mindestens && dok.seitenZahl() <= hoechstens,
                 qPrintable(QString::number(dok.seitenZahl())));
    }

    // Page measures and lengths of any size come in bounded, whatever reads them; the text
    // keeps its least width and height.
    void seiteUndLaengen_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QByteArray>("daten");
        QTest::newRow("eigenes, Ränder größer als ein int fasst")
            << int(Textformate::Eigenes)
            << eigenesDokument("<p><t>x</t></p>", "<seite breite=\"11906\" hoehe=\"2147483647\" links=\"2147483647\" "
                                                  "oben=\"-2147483648\" rechts=\"2147483647\" unten=\"1134\"/>");
        QTest::newRow("CSS @page in Kilometern")
            << int(Textformate::Css)
            << QByteArray("@page { size: 99999999999999999999cm 5cm; margin: 1cm 99999999999cm 3cm 4000000000mm; }");
        QTest::newRow("HTML @page")
            << int(Textformate::Html)
            << QByteArray("<html><head><style>@page { size: 21cm 29.7cm; margin: 2cm 2cm 2cm 3000000000pt; }"
                          "</style></head><body>x</body></html>");
        // Pages a few points high or wide, of every reader.
        QTest::newRow("eigenes, 10 pt hoch")
            << int(Textformate::Eigenes)
            << eigenesDokument("<p><t>x</t></p>", "<seite breite=\"11906\" hoehe=\"200\" links=\"1134\" "
                                                  "oben=\"1134\" rechts=\"1134\" unten=\"1134\"/>");
        QTest::newRow("RTF, 10 pt hoch und schmal")
            << int(Textformate::Rtf)
            << QByteArray("{\\rtf1\\ansi\\paperw200\\paperh200\\margl0\\margr0\\margt0\\margb0 x\\par}");
        QTest::newRow("CSS @page 10 pt hoch") << int(Textformate::Css) << QByteArray("@page { size: 595pt 10pt; }");
        QTest::newRow("HTML @page 10 pt hoch")
            << int(Textformate::Html)
            << QByteArray("<html><head><style>@page { size: 595pt 10pt; margin: 0 }</style></head><body>x</body>"
                          "</html>");
    }
    void seiteUndLaengen()
    {
        QFETCH(int, typ);
        QFETCH(QByteArray, daten);
        Textdokument dok;
        QString meldung;
        QVERIFY2(Textformate::ausSpeicher(dok, daten, typ, &meldung), qPrintable(meldung));
        const Textdokument::Seite s = dok.seite();
        for (int wert : {s.breite, s.hoehe, s.links, s.rechts, s.oben, s.unten})
            QVERIFY2(wert >= 0 && wert <= kMass, qPrintable(QString::number(wert)));
        QVERIFY(s.breite - s.links - s.rechts >= kTextBreite);
        QVERIFY2(s.hoehe - s.oben - s.unten >= kTextHoehe, qPrintable(QString::number(s.hoehe - s.oben - s.unten)));
        QVERIFY(dok.seitenZahl() >= 1);
    }

    // A style's lengths and sizes from CSS are bounded before they become twips.
    void cssLaengen()
    {
        Textdokument dok;
        QString meldung;
        QVERIFY(Textformate::ausSpeicher(
            dok, ".gross { text-indent: -99999999999999cm; margin-left: 88888888888in; font-size: 9999999999pt; }",
            Textformate::Css, &meldung));
        QCOMPARE(dok.stile().size(), 1);
        const Textdokument::Stil& s = dok.stile().first();
        const double grenze = Textdokument::einheiten(kMass);
        QCOMPARE(s.absatz.textIndent(), -grenze);
        QCOMPARE(s.absatz.leftMargin(), grenze);
        QVERIFY(s.zeichen.fontPointSize() <= kMass / 20.0);
    }

    // A column as wide as a file likes goes into RTF no wider than the text.
    void rtfSpaltenBreiten_data()
    {
        QTest::addColumn<QByteArray>("breite");
        QTest::newRow("fest") << QByteArray("99999999999");
        QTest::newRow("Prozent") << QByteArray("900000000000%");
    }
    void rtfSpaltenBreiten()
    {
        QFETCH(QByteArray, breite);
        Textdokument dok;
        QString meldung;
        QVERIFY(Textformate::ausSpeicher(
            dok, "<html><body><table><tr><td width=\"" + breite + "\">a</td><td>b</td></tr></table></body></html>",
            Textformate::Html, &meldung));
        const QByteArray rtf = Textformate::inSpeicher(dok, Textformate::Rtf);
        const Textdokument::Seite s = dok.seite();
        static const QRegularExpression kante(QStringLiteral("\\\\cellx(-?[0-9]+)"));
        int kanten = 0;
        for (auto it = kante.globalMatch(QString::fromLatin1(rtf)); it.hasNext(); ++kanten) {
            const qint64 x = it.next().captured(1).toLongLong();
            QVERIFY2(x >= 0 && x <= 2 * (s.breite - s.links - s.rechts), qPrintable(QString::number(x)));
        }
        QCOMPARE(kanten, 2);
    }

    // Lengths and sizes of our own format that are no number or beyond any page (found by
    // fuzzing: a border of NaN kept Qt's layout busy for good, an image 1e300 twips wide
    // was rounded into an int when saved) are bounded or left out; the document is laid
    // out and saved again.
    void laengenOhneMass_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QByteArray>("teil");
        QTest::newRow("Tabelle") << int(Textformate::Eigenes)
                                 << QByteArray("<tabelle zeilen=\"1\" spalten=\"2\" rand=\"nan\" polster=\"1e300\" "
                                               "abstand=\"-inf\" breite=\"f:1e300\" "
                                               "spaltenbreiten=\"p:nan;f:-1e300\"><zelle zeile=\"0\" "
                                               "spalte=\"0\"><p><t>x</t></p></zelle></tabelle>");
        QTest::newRow("Bild und Schrift")
            << int(Textformate::Eigenes)
            << QByteArray("<p><bild name=\"a\" breite=\"1e300\" hoehe=\"nan\"/><t groesse=\"nan\">x</t>"
                          "<t groesse=\"1e300\">y</t></p>");
        QTest::newRow("Absatz") << int(Textformate::Eigenes)
                                << QByteArray(
                                       "<p links=\"nan\" erste=\"1e300\" unten=\"-1e300\" zeilenhoehe=\"1:nan\" "
                                       "tabs=\"1e300:0;nan:1\"><t>x</t></p><p zeilenhoehe=\"99:1e300\"><t>y</t></p>");
        // Qt's HTML reader takes these as they come.
        QTest::newRow("HTML Zellabstand")
            << int(Textformate::Html) << QByteArray("<table cellpadding=\"1e300\"><tr><td>x</td></tr></table>");
        QTest::newRow("HTML großes Bild")
            << int(Textformate::Html)
            << QByteArray("<img src=\"data:image/png;base64," + pngBild(4, 2, Qt::red).toBase64() +
                          "\" width=\"40000\" height=\"20000\">");
        QTest::newRow("HTML Polster") << int(Textformate::Html)
                                      << QByteArray("<table><tr><td style=\"padding: 1e300px\">x</td></tr></table>"
                                                    "<p style=\"font-size: 1e300pt; margin-left: 1e300px\">y</p>");
    }
    void laengenOhneMass()
    {
        QFETCH(int, typ);
        QFETCH(QByteArray, teil);
        Textdokument dok;
        QString meldung;
        QVERIFY2(
            Textformate::ausSpeicher(dok, typ == Textformate::Eigenes ? eigenesDokument(teil) : teil, typ, &meldung),
            qPrintable(meldung));
        QVERIFY(dok.seitenZahl() >= 1);
        const double grenze = Textdokument::einheiten(kMass);
        for (QTextBlock b = dok.koerper()->begin(); b.isValid(); b = b.next()) {
            const QTextBlockFormat f = b.blockFormat();
            for (double l : {f.leftMargin(), f.textIndent(), f.bottomMargin(), f.lineHeight()})
                QVERIFY2(std::isfinite(l) && qAbs(l) <= qMax(grenze, 1000.0), qPrintable(QString::number(l)));
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat z = it.fragment().charFormat();
                if (z.isImageFormat()) {
                    // Within the bound, in its shape.
                    const QTextImageFormat bild = z.toImageFormat();
                    QVERIFY2(bild.width() <= grenze && bild.height() <= grenze,
                             qPrintable(QStringLiteral("%1 x %2").arg(bild.width()).arg(bild.height())));
                    if (typ == Textformate::Html)
                        QCOMPARE(bild.width(), 2 * bild.height());
                }
                QVERIFY(!z.hasProperty(QTextFormat::FontPointSize) ||
                        (z.fontPointSize() > 0 && z.fontPointSize() <= 1638));
            }
        }
        if (QTextTable* t = TextInhalt::tabellen(dok.koerper()).value(0)) {
            const QTextTableFormat f = t->format();
            for (double l : {f.border(), f.cellPadding(), f.cellSpacing(), f.width().rawValue()})
                QVERIFY2(std::isfinite(l) && qAbs(l) <= grenze, qPrintable(QString::number(l)));
            const QTextTableCellFormat z = t->cellAt(0, 0).format().toTableCellFormat();
            for (double l : {z.topPadding(), z.leftPadding(), z.rightPadding(), z.bottomPadding()})
                QVERIFY2(std::isfinite(l) && qAbs(l) <= grenze, qPrintable(QString::number(l)));
        }
        Textdokument wieder;
        QVERIFY2(Textformate::ausSpeicher(wieder, Textformate::inSpeicher(dok, Textformate::Eigenes),
                                          Textformate::Eigenes, &meldung),
                 qPrintable(meldung));
        QVERIFY(!Textformate::inSpeicher(dok, Textformate::Rtf).isEmpty());
    }

    // A table's border style and a cell's alignment outside Qt's lists read as none given.
    void aufzaehlungen_data()
    {
        QTest::addColumn<QByteArray>("randart");
        QTest::addColumn<QByteArray>("senkrecht");
        QTest::addColumn<bool>("gilt");
        QTest::newRow("zu groß") << QByteArray("99") << QByteArray("2147483647") << false;
        QTest::newRow("negativ") << QByteArray("-1") << QByteArray("-7") << false;
        QTest::newRow("gültig") << QByteArray("3") << QByteArray("4") << true;
    }
    void aufzaehlungen()
    {
        QFETCH(QByteArray, randart);
        QFETCH(QByteArray, senkrecht);
        QFETCH(bool, gilt);
        Textdokument dok;
        QString meldung;
        QVERIFY2(Textformate::ausSpeicher(dok,
                                          eigenesDokument("<tabelle zeilen=\"1\" spalten=\"1\" randart=\"" + randart +
                                                          "\"><zelle zeile=\"0\" spalte=\"0\" senkrecht=\"" +
                                                          senkrecht + "\"><p><t>x</t></p></zelle></tabelle>"),
                                          Textformate::Eigenes, &meldung),
                 qPrintable(meldung));
        QTextTable* t = TextInhalt::tabellen(dok.koerper()).value(0);
        QVERIFY(t);
        const QTextTableCellFormat zelle = t->cellAt(0, 0).format().toTableCellFormat();
        QCOMPARE(int(t->format().borderStyle()), gilt ? randart.toInt() : int(QTextTableFormat().borderStyle()));
        QCOMPARE(zelle.hasProperty(QTextFormat::TextVerticalAlignment), gilt);
        if (gilt)
            QCOMPARE(int(zelle.verticalAlignment()), senkrecht.toInt());
    }
};

TESTKLASSE(TextGrenzenTest)
#include "test_textgrenzen.moc"
