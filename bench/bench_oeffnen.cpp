// Opening a document into the text control and showing it, as the letter writer opens a
// file: the generated report (textbericht.h: paragraphs, tables, images, a header with the
// page number) written as RTF, then read into a shown TextSteuerung with a progress
// callback, laid out, its pages counted for the scroll range and the page in view
// painted; and one paragraph as long as a paragraph may be (Textdokument::AbsatzHoechstens),
// opened the same way.
//
//   bench_oeffnen                 wall times for 150 and 1,500 pages, the growth between,
//                                 and the paragraph at the limit
//   bench_oeffnen --kurz          15 pages, once, only to see that it runs
//   bench_oeffnen --wachstum N    twice 90 paragraphs (about 26 pages) times N, the opening
//                                 counted by callgrind (bench/wachstum.py)
//   bench_oeffnen --datei X       opens the file X once (RTF, or any stream type by its
//                                 name) and prints the time: for callgrind or perf
//   bench_oeffnen --bericht N     writes the report of N pages as RTF and opens it once
//   bench_oeffnen --absatz MB     writes one paragraph of MB MB as RTF and opens it once
#include "messung.h"
#include "plattform.h"
#include "rtf.h"
#include "textbericht.h"
#include "textdokument.h"
#include "textformate.h"
#include "textsteuerung.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTextCursor>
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
        std::printf("Bericht öffnen (%d Seiten): %.1f ms\n", e.seiten, e.ms);
        return 0;
    }
    case Messung::Art::Wachstum:
        (void)berichtOeffnen(tmp.path(), 0, 2 * faktor, 2, "Öffnen: Bericht als RTF");
        return 0;
    case Messung::Art::Voll: break;
    }
    const Ergebnis klein = berichtOeffnen(tmp.path(), 150, 0, 5, "Öffnen: Bericht");
    const Ergebnis gross = berichtOeffnen(tmp.path(), 1500, 0, 3, "Öffnen: Bericht");
    const Absatzzeiten grenze = absatzOeffnen(tmp.path(), Textdokument::AbsatzHoechstens, 3);
    std::printf("Bericht öffnen (%d Seiten):  %8.1f ms\n", klein.seiten, klein.ms);
    std::printf("Bericht öffnen (%d Seiten): %8.1f ms\n", gross.seiten, gross.ms);
    std::printf("Wachstum 10 x / 1 x: %.2f (Ziel <= 11; genau: bench/wachstum.py)\n", gross.ms / klein.ms);
    std::printf("Ein Absatz von %d Zeichen (die Grenze) öffnen: %8.1f ms (Ziel: wenige Sekunden), "
                "eine Taste darin: %.1f ms\n",
                Textdokument::AbsatzHoechstens, grenze.oeffnen, grenze.taste);
    std::printf("Speicher (Spitze): %.1f MB\n", spitzenSpeicher());
    return 0;
}
