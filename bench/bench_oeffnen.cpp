// Opening a document into the text control and showing it, as the letter writer opens a
// file: the generated report (textbericht.h: paragraphs, tables, images, a header with the
// page number) written as RTF, then read into a shown TextSteuerung with a progress
// callback, laid out, its pages counted for the scroll range and the page in view
// painted; one paragraph as long as a paragraph may be (Textdokument::AbsatzHoechstens),
// opened the same way; and HTML of tables six deep with row spans: a page received so
// (tests/fixtures/html-langsame-seiten.htm, whose damaged style sheet once made a page
// ten points high and its layout take seconds), the same page ten points high indeed (its
// text as high as a page's text may be least) and generated ones of that kind; HTML of
// elements twenty thousand deep (Qt's HTML reader takes a time by the square of the depth
// it is given); HTML of one element with a hundred thousand attributes (libxml2 compares
// each with all before it); and an RTF table of ten columns without borders, thousands of
// rows long, opened the same way and a page of it painted with the dotted lines around its
// cells, at its start and in its middle, and its last cell alone as a caret blinking there
// repaints it (the paint must cost what it shows, not what the table holds).
//
//   bench_oeffnen                 wall times for 150 and 1,500 pages, the growth between,
//                                 the paragraph at the limit, the received page on A4 and
//                                 ten points high, 20 and 200 blocks of tables six deep,
//                                 20,000 nested divisions, 100,000 attributes on one
//                                 element, and the table of 1,010 and 10,100 rows opened
//                                 and painted
//   bench_oeffnen --kurz          15 pages, the received page (both), 2 blocks, the nested
//                                 divisions, 1,000 attributes, the table of 101 rows, once
//                                 each, only to see that it runs
//   bench_oeffnen --wachstum N    twice 90 paragraphs (about 26 pages) times N, 4 blocks
//                                 of tables times N, 2,000 nested divisions times N,
//                                 10,000 attributes on one element times N and the table
//                                 of 200 rows times N, the opening counted by callgrind
//                                 (bench/wachstum.py), the table's first page and its last
//                                 cell painted as constant steps
//   bench_oeffnen --datei X       opens the file X once (RTF, or any stream type by its
//                                 name) and prints the time: for callgrind or perf
//   bench_oeffnen --bericht N     writes the report of N pages as RTF and opens it once
//   bench_oeffnen --absatz MB     writes one paragraph of MB MB as RTF and opens it once
//   bench_oeffnen --tabelle N     the table of N rows opened once and painted
#include "messung.h"
#include "grundwerte/plattform.h"
#include "textformate/rtf.h"
#include "textbericht.h"
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"
#include "textsteuerung/textsteuerung.h"
#include "drucken/seitenmaler.h"
#include "textmodell/textinhalt.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextTable>
#include <cstdio>

namespace {

using Messung::messen;

// The file as RTF; false when it cannot be written.
bool rtfSchreiben(const Textdokument& dok, const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(Rtf::schreiben(dok)) > 0;
}

// One paragraph of that many characters, a bold word in every line's worth.
void absatzFuellen(Textdokument& dok, qint64 zeichen)
{
    QTextCursor c(dok.koerper());
    QTextCharFormat normal;
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    const QString stueck = QStringLiteral("ein langer Absatz ohne Ende, Wörter über Wörter und noch mehr ");
    c.beginEditBlock();
    for (qint64 n = 0; n < zeichen;) {
        const QString text = stueck.left(int(qMin<qint64>(stueck.size(), zeichen - n)));
        c.insertText(text, normal);
        n += text.size();
        if (n < zeichen) {
            const QString wort = QStringLiteral("fett").left(int(qMin<qint64>(4, zeichen - n)));
            c.insertText(wort, fett);
            n += wort.size();
        }
    }
    c.endEditBlock();
}

// Opens the file into the shown control as the letter writer does (with a progress
// callback) and lets the control show it: the events the opening left, the page in view
// painted, the pages counted. The pages, or 0 when the file was not opened.
int oeffnen(TextSteuerung& t, const QString& pfad, QString* meldung)
{
    int meldungen = 0;
    const bool ok = t.datei().Load(pfad, Textformate::stromTyp(pfad), false, meldung, [&](qint64, qint64) {
        ++meldungen;
        return true;
    });
    if (!ok)
        return 0;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    t.viewport()->repaint();
    return t.CurrentPages();
}

// The scroll range the control must have for that many pages.
bool bildlaufPasst(const TextSteuerung& t, int seiten)
{
    return t.verticalScrollBar()->maximum() > 0 && t.CurrentPages() == seiten &&
           t.dokument().koerper()->pageCount() == seiten;
}

struct Ergebnis {
    double ms = 0;
    int seiten = 0;
};

// The report of that many pages (or `folgen` times the paragraph sequence) opened
// `laeufe` times into one shown control.
Ergebnis berichtOeffnen(const QString& ordner, int seiten, int folgen, int laeufe, const char* figur)
{
    Ergebnis e;
    const QString pfad = ordner + QStringLiteral("/bericht%1-%2.rtf").arg(seiten).arg(folgen);
    {
        Textdokument quelle;
        erzeugen(quelle, ordner, seiten, folgen);
        e.seiten = quelle.seitenZahl();
        Messung::pruefen(rtfSchreiben(quelle, pfad), "RTF nicht geschrieben");
    }
    TextSteuerung t;
    t.resize(1000, 800);
    t.show();
    QApplication::processEvents();
    QString meldung;
    int geoeffnet = 0;
    e.ms = messen(figur, Messung::Ziel::Linear, laeufe, [&](int) { geoeffnet = oeffnen(t, pfad, &meldung); });
    Messung::pruefen(geoeffnet > 0, qPrintable(meldung));
    Messung::pruefen(bildlaufPasst(t, e.seiten), "Seitenzahl oder Bildlauf falsch");
    return e;
}

struct Absatzzeiten {
    double oeffnen = 0;
    double taste = 0; // a keystroke at its end with the repaint
};

// One paragraph of that many characters opened `laeufe` times into one shown control, and
// typed into at its end.
Absatzzeiten absatzOeffnen(const QString& ordner, int zeichen, int laeufe)
{
    const QString pfad = ordner + QStringLiteral("/absatz%1.rtf").arg(zeichen);
    {
        Textdokument quelle;
        absatzFuellen(quelle, zeichen);
        Messung::pruefen(rtfSchreiben(quelle, pfad), "RTF nicht geschrieben");
    }
    TextSteuerung t;
    t.resize(1000, 800);
    t.show();
    QApplication::processEvents();
    QString meldung;
    int seiten = 0;
    Absatzzeiten z;
    z.oeffnen = messen(laeufe, [&](int) { seiten = oeffnen(t, pfad, &meldung); });
    Messung::pruefen(seiten > 0, qPrintable(meldung));
    Messung::pruefen(bildlaufPasst(t, seiten), "Seitenzahl oder Bildlauf falsch");
    t.setSelStart(zeichen);
    t.setFocus();
    QApplication::processEvents();
    z.taste = messen(laeufe, [&](int) {
        QKeyEvent taste(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(&t, &taste);
        t.viewport()->repaint();
    });
    Messung::pruefen(t.dokument().koerper()->firstBlock().length() == zeichen + laeufe + 1, "nicht getippt");
    return z;
}

// HTML of `bloecke` tables six deep as pages from outside have them: at each level a cell
// spanning two rows beside the table of the next level, paragraphs in the innermost. Each
// block begins a page and reaches over two more, so every one crosses as many page breaks
// (where Qt lays the rows of a table out again) and the cost per block is the same.
QByteArray tabellenSeite(int bloecke)
{
    QByteArray html = "<html><body>";
    for (int b = 0; b < bloecke; ++b) {
        // Every block alike, so that each takes as many lines.
        QByteArray innen;
        for (int i = 10; i < 40; ++i)
            innen += "<p style=\"font-size: 24pt\">Absatz " + QByteArray::number(i) + "</p>";
        for (int ebene = 6; ebene >= 1; --ebene)
            innen = "<table border=\"1\"" +
                    QByteArray(ebene == 1 && b > 0 ? " style=\"page-break-before: always\"" : "") +
                    "><tr><td rowspan=\"2\">Ebene " + QByteArray::number(ebene) + "</td><td>" + innen +
                    "</td></tr><tr><td>darunter</td></tr></table>";
        html += innen;
    }
    return html + "</body></html>";
}

// The HTML file opened `laeufe` times into one shown control, its pages checked.
Ergebnis htmlOeffnen(const QString& pfad, int laeufe, const char* figur, int mindestens, int hoechstens)
{
    TextSteuerung t;
    t.resize(1000, 800);
    t.show();
    QApplication::processEvents();
    QString meldung;
    Ergebnis e;
    e.ms = messen(figur, Messung::Ziel::Linear, laeufe, [&](int) { e.seiten = oeffnen(t, pfad, &meldung); });
    Messung::pruefen(e.seiten > 0, qPrintable(meldung));
    Messung::pruefen(e.seiten >= mindestens && e.seiten <= hoechstens && bildlaufPasst(t, e.seiten),
                     "Seitenzahl der HTML-Tabellen falsch");
    return e;
}

const QString kLangsameSeite = QStringLiteral(FIXTURE_ORDNER "/html-langsame-seiten.htm");

// The received page with a sound page rule ten points high in place of its damaged one:
// the page grows to the least text a page has (Textdokument::TextHoeheMindestens).
QString kleineSeite(const QString& ordner)
{
    QFile quelle(kLangsameSeite);
    Messung::pruefen(quelle.open(QIODevice::ReadOnly), "Seite nicht gelesen");
    QByteArray html = quelle.readAll();
    const qsizetype anfang = html.indexOf("@page");
    Messung::pruefen(anfang >= 0, "keine Seitenregel");
    html.replace(anfang, html.indexOf('}', anfang) + 1 - anfang, "@page { size: 595pt 10pt }");
    const QString pfad = ordner + QStringLiteral("/klein.htm");
    QFile f(pfad);
    Messung::pruefen(f.open(QIODevice::WriteOnly) && f.write(html) == html.size(), "HTML nicht geschrieben");
    return pfad;
}

// That many blocks of tables six deep, written and opened.
Ergebnis bloeckeOeffnen(const QString& ordner, int bloecke, int laeufe, const char* figur)
{
    const QString pfad = ordner + QStringLiteral("/tabellen%1.htm").arg(bloecke);
    QFile f(pfad);
    Messung::pruefen(f.open(QIODevice::WriteOnly) && f.write(tabellenSeite(bloecke)) > 0, "HTML nicht geschrieben");
    f.close();
    return htmlOeffnen(pfad, laeufe, figur, 2 * bloecke, 3 * bloecke);
}

// One paragraph whose start tag has `anzahl` attributes, as a hostile mail has it (libxml2
// compares each attribute with all before it), written and opened.
Ergebnis attributeOeffnen(const QString& ordner, int anzahl, int laeufe, const char* figur)
{
    const QString pfad = ordner + QStringLiteral("/attribute%1.htm").arg(anzahl);
    QFile f(pfad);
    QByteArray html = "<html><body><p";
    for (int i = 0; i < anzahl; ++i)
        html += " a" + QByteArray::number(i) + "=\"x\"";
    html += ">Brief</p></body></html>";
    Messung::pruefen(f.open(QIODevice::WriteOnly) && f.write(html) == html.size(), "HTML nicht geschrieben");
    f.close();
    return htmlOeffnen(pfad, laeufe, figur, 1, 1);
}

// Divisions `tiefe` deep around one paragraph, written and opened.
Ergebnis divsOeffnen(const QString& ordner, int tiefe, int laeufe, const char* figur)
{
    const QString pfad = ordner + QStringLiteral("/divs%1.htm").arg(tiefe);
    QFile f(pfad);
    const QByteArray html = QByteArray("<div>").repeated(tiefe) + "<p>Ende</p>" + QByteArray("</div>").repeated(tiefe);
    Messung::pruefen(f.open(QIODevice::WriteOnly) && f.write(html) == html.size(), "HTML nicht geschrieben");
    f.close();
    return htmlOeffnen(pfad, laeufe, figur, 1, 1);
}

// An RTF table of that many rows and ten columns without borders, as another program
// writes one: every row with its own cell bounds, a short text in every cell.
QByteArray tabellenRtf(int zeilen)
{
    QByteArray zeile = "\\trowd\\trgaph70";
    for (int s = 1; s <= 10; ++s)
        zeile += "\\cellx" + QByteArray::number(s * 900);
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\n";
    for (int z = 0; z < zeilen; ++z) {
        rtf += zeile + "\\pard\\intbl ";
        for (int s = 0; s < 10; ++s)
            rtf += QByteArray::number(z) + "." + QByteArray::number(s) + "\\cell ";
        rtf += "\\row\n";
    }
    return rtf + "\\pard\\par}";
}

QString tabelleSchreiben(const QString& ordner, int zeilen)
{
    const QString pfad = ordner + QStringLiteral("/tabelle%1.rtf").arg(zeilen);
    const QByteArray rtf = tabellenRtf(zeilen);
    QFile f(pfad);
    Messung::pruefen(f.open(QIODevice::WriteOnly) && f.write(rtf) == rtf.size(), "RTF nicht geschrieben");
    return pfad;
}

struct Tabellenzeiten {
    double oeffnen = 0;
    double anfang = 0; // the first page painted, with the cells' dotted lines
    double mitte = 0;  // a page in the middle painted
    double letzte = 0; // the last row's cell painted alone, as the caret blinking there
    int seiten = 0;
    int zeilen = 0;
};

// The table of that many rows opened `laeufe` times into one shown control, and the page
// in view painted at its start and in its middle.
Tabellenzeiten tabelleOeffnen(const QString& ordner, int zeilen, int laeufe)
{
    const QString pfad = tabelleSchreiben(ordner, zeilen);
    TextSteuerung t;
    t.resize(1000, 800);
    t.show();
    QApplication::processEvents();
    Messung::pruefen(t.TableGridLines(), "Rasterlinien aus");
    QString meldung;
    Tabellenzeiten z;
    z.zeilen = zeilen;
    z.oeffnen = messen("Öffnen: Tabelle ohne Rand", Messung::Ziel::Linear, laeufe,
                       [&](int) { z.seiten = oeffnen(t, pfad, &meldung); });
    Messung::pruefen(z.seiten > 0, qPrintable(meldung));
    Messung::pruefen(bildlaufPasst(t, z.seiten), "Seitenzahl oder Bildlauf falsch");
    QTextTable* tabelle = TextInhalt::tabellen(t.dokument().koerper()).value(0);
    Messung::pruefen(tabelle && tabelle->rows() == zeilen && tabelle->columns() == 10 &&
                         tabelle->format().border() == 0,
                     "Tabelle nicht wie geschrieben gelesen");
    const int malen = qMax(5, laeufe);
    z.anfang =
        messen("Malen: eine Seite der Tabelle", Messung::Ziel::Konstant, malen, [&](int) { t.viewport()->repaint(); });
    t.setScrollPosY(z.seiten / 2 * t.PageHeight());
    QApplication::processEvents();
    z.mitte = messen(malen, [&](int) { t.viewport()->repaint(); });
    // What a caret blinking in the last cell repaints: that cell's paragraph on its page.
    Textdokument& dok = t.dokument();
    const QRectF zelle = dok.koerper()->documentLayout()->blockBoundingRect(
        dok.koerper()->findBlock(tabelle->cellAt(zeilen - 1, 9).firstPosition()));
    const qreal hoehe = Textdokument::einheiten(dok.seite().hoehe);
    const int seite = int(zelle.top() / hoehe) + 1;
    Seitenmaler::Bildschirm bs;
    bs.rasterlinien = true;
    bs.ausschnitt = zelle.translated(Textdokument::einheiten(dok.seite().links), -(seite - 1) * hoehe);
    QImage bild(qCeil(Textdokument::einheiten(dok.seite().breite)), qCeil(hoehe), QImage::Format_RGB32);
    z.letzte = messen("Malen: die letzte Zeile der Tabelle", Messung::Ziel::Konstant, malen, [&](int) {
        QPainter p(&bild);
        Seitenmaler::seiteMalen(p, dok, seite, 1, &bs);
    });
    return z;
}

void tabelleDrucken(const Tabellenzeiten& z)
{
    std::printf("Tabelle %d x 10 ohne Rand öffnen (%d Seiten): %8.1f ms, die erste Seite malen: %.1f ms, "
                "eine Seite in der Mitte: %.1f ms, die letzte Zelle allein: %.1f ms\n",
                z.zeilen, z.seiten, z.oeffnen, z.anfang, z.mitte, z.letzte);
}

// One file opened once, for a profiler.
int einmal(const QString& pfad)
{
    TextSteuerung t;
    t.resize(1000, 800);
    t.show();
    QApplication::processEvents();
    QString meldung;
    QElapsedTimer uhr;
    uhr.start();
    int seiten = 0;
    {
        const Messung::Zaehlung z("Öffnen: Datei", Messung::Ziel::Linear);
        seiten = oeffnen(t, pfad, &meldung);
    }
    if (!seiten) {
        std::fprintf(stderr, "%s\n", qPrintable(meldung));
        return 1;
    }
    std::printf("%s: %d Seiten, %lld Zeichen, %.0f ms\n", qPrintable(pfad), seiten,
                static_cast<long long>(t.dokument().koerper()->characterCount()), double(uhr.nsecsElapsed()) / 1e6);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--datei") == 0)
            return einmal(QString::fromLocal8Bit(argv[i + 1]));
        if (qstrcmp(argv[i], "--bericht") == 0) {
            const QString pfad = tmp.path() + QStringLiteral("/bericht.rtf");
            Textdokument dok;
            erzeugen(dok, tmp.path(), QByteArray(argv[i + 1]).toInt());
            Messung::pruefen(rtfSchreiben(dok, pfad), "RTF nicht geschrieben");
            return einmal(pfad);
        }
        if (qstrcmp(argv[i], "--tabelle") == 0) {
            tabelleDrucken(tabelleOeffnen(tmp.path(), QByteArray(argv[i + 1]).toInt(), 1));
            return 0;
        }
        if (qstrcmp(argv[i], "--absatz") == 0) {
            const QString pfad = tmp.path() + QStringLiteral("/absatz.rtf");
            Textdokument dok;
            absatzFuellen(dok, qint64(QByteArray(argv[i + 1]).toDouble() * 1000 * 1000));
            Messung::pruefen(rtfSchreiben(dok, pfad), "RTF nicht geschrieben");
            return einmal(pfad);
        }
    }

    const int faktor = Messung::lauf().faktor;
    switch (Messung::lauf().art) {
    case Messung::Art::Kurz: {
        const Ergebnis e = berichtOeffnen(tmp.path(), 15, 0, 1, "Öffnen: Bericht");
        const Ergebnis seite = htmlOeffnen(kLangsameSeite, 1, "Öffnen: HTML-Seite", 8, 20);
        const Ergebnis klein = htmlOeffnen(kleineSeite(tmp.path()), 1, "Öffnen: HTML-Seite 10 pt hoch", 40, 130);
        const Ergebnis bloecke = bloeckeOeffnen(tmp.path(), 2, 1, "Öffnen: HTML-Tabellen");
        const Ergebnis divs = divsOeffnen(tmp.path(), 20000, 1, "Öffnen: HTML-Elemente ineinander");
        const Ergebnis attribute = attributeOeffnen(tmp.path(), 1000, 1, "Öffnen: HTML-Element mit vielen Attributen");
        std::printf("Bericht öffnen (%d Seiten): %.1f ms\n", e.seiten, e.ms);
        std::printf("HTML-Seite mit Tabellen öffnen (%d Seiten): %.1f ms\n", seite.seiten, seite.ms);
        std::printf("dieselbe, Seite 10 pt hoch (%d Seiten): %.1f ms\n", klein.seiten, klein.ms);
        std::printf("2 Blöcke Tabellen sechs tief öffnen (%d Seiten): %.1f ms\n", bloecke.seiten, bloecke.ms);
        std::printf("20.000 div ineinander öffnen: %.1f ms\n", divs.ms);
        std::printf("1.000 Attribute an einem Element öffnen: %.1f ms\n", attribute.ms);
        tabelleDrucken(tabelleOeffnen(tmp.path(), 101, 1));
        return 0;
    }
    case Messung::Art::Wachstum:
        (void)berichtOeffnen(tmp.path(), 0, 2 * faktor, 2, "Öffnen: Bericht als RTF");
        (void)bloeckeOeffnen(tmp.path(), 4 * faktor, 2, "Öffnen: HTML-Tabellen sechs tief");
        (void)divsOeffnen(tmp.path(), 2000 * faktor, 2, "Öffnen: HTML-Elemente ineinander");
        (void)attributeOeffnen(tmp.path(), 10000 * faktor, 2, "Öffnen: HTML-Element mit vielen Attributen");
        (void)tabelleOeffnen(tmp.path(), 200 * faktor, 2);
        return 0;
    case Messung::Art::Voll: break;
    }
    const Ergebnis klein = berichtOeffnen(tmp.path(), 150, 0, 5, "Öffnen: Bericht");
    const Ergebnis gross = berichtOeffnen(tmp.path(), 1500, 0, 3, "Öffnen: Bericht");
    const Absatzzeiten grenze = absatzOeffnen(tmp.path(), Textdokument::AbsatzHoechstens, 3);
    const Ergebnis seite = htmlOeffnen(kLangsameSeite, 5, "Öffnen: HTML-Seite", 8, 20);
    const Ergebnis kleineSeiten = htmlOeffnen(kleineSeite(tmp.path()), 5, "Öffnen: HTML-Seite 10 pt hoch", 40, 130);
    const Ergebnis wenige = bloeckeOeffnen(tmp.path(), 20, 3, "Öffnen: HTML-Tabellen");
    const Ergebnis viele = bloeckeOeffnen(tmp.path(), 200, 3, "Öffnen: HTML-Tabellen");
    const Ergebnis divs = divsOeffnen(tmp.path(), 20000, 3, "Öffnen: HTML-Elemente ineinander");
    const Ergebnis attribute = attributeOeffnen(tmp.path(), 100000, 3, "Öffnen: HTML-Element mit vielen Attributen");
    std::printf("Bericht öffnen (%d Seiten):  %8.1f ms\n", klein.seiten, klein.ms);
    std::printf("Bericht öffnen (%d Seiten): %8.1f ms\n", gross.seiten, gross.ms);
    std::printf("Wachstum des Berichts 10 x / 1 x: %.2f (Ziel <= 11; genau: bench/wachstum.py)\n", gross.ms / klein.ms);
    std::printf("Ein Absatz von %d Zeichen (die Grenze) öffnen: %8.1f ms (Ziel: wenige Sekunden), "
                "eine Taste darin: %.1f ms\n",
                Textdokument::AbsatzHoechstens, grenze.oeffnen, grenze.taste);
    std::printf("HTML-Seite mit Tabellen sechs tief (59 KB) öffnen (%d Seiten): %8.1f ms\n", seite.seiten, seite.ms);
    std::printf("dieselbe, Seite 10 pt hoch (Text 2 Zoll hoch, %d Seiten):    %8.1f ms\n", kleineSeiten.seiten,
                kleineSeiten.ms);
    std::printf("20 Blöcke Tabellen sechs tief öffnen (%d Seiten):  %8.1f ms\n", wenige.seiten, wenige.ms);
    std::printf("200 Blöcke Tabellen sechs tief öffnen (%d Seiten): %8.1f ms\n", viele.seiten, viele.ms);
    std::printf("Wachstum der Blöcke 10 x / 1 x: %.2f (Ziel <= 11; genau: bench/wachstum.py)\n", viele.ms / wenige.ms);
    std::printf("20.000 div ineinander öffnen: %8.1f ms (Ziel: unter einer Sekunde)\n", divs.ms);
    std::printf("100.000 Attribute an einem Element öffnen: %8.1f ms (Ziel: unter einer Sekunde)\n", attribute.ms);
    for (const int zeilen : {1010, 10100})
        tabelleDrucken(tabelleOeffnen(tmp.path(), zeilen, 1));
    std::printf("Speicher (Spitze): %.1f MB\n", spitzenSpeicher());
    return 0;
}
