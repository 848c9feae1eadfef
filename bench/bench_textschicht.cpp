// The text layer on a generated document of 200 pages with 40 tables and 20 images: load
// and save of our own file, RTF out and in, the page count (the whole layout), the PDF, a
// keystroke on page 150 with its repaint, and the memory it all takes. Prints the median
// of several runs. "--bilder DIR" also writes pictures of the control for a look. The
// quick run (bench/messung.h) uses 20 pages, the growth run 180 paragraphs (about 26
// pages) times the factor.
#include "messung.h"
#include "textbericht.h"
#include "grundwerte/plattform.h"
#include "textformate/rtf.h"
#include "drucken/seitenmaler.h"
#include "textmodell/textdokument.h"
#include "textformate/textformate.h"
#include "textmodell/textinhalt.h"
#include "textsteuerung/textsteuerung.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextTable>
#include <algorithm>
#include <cstdio>

namespace {

using Messung::messen;

} // namespace

// Generates a report, saves it to a temporary folder and loads it into one document that every
// later figure works on. The order matters: loading must come first, and typing and pictures come
// last because they change that document or its view.
int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    // The platform plugin is chosen when QApplication is constructed, so the variable must be set
    // before. A value already in the environment is kept; otherwise offscreen lets the run work
    // without a display.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QString bilderOrdner;
    // The bound i + 1 < argc keeps argv[i + 1] a real argument, so a trailing --bilder without a
    // folder is ignored. If the option is given twice, the last folder counts.
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--bilder") == 0)
            bilderOrdner = QString::fromLocal8Bit(argv[i + 1]);
    QTemporaryDir tmp;
    const QString pfad = tmp.path() + QStringLiteral("/bericht.txm");
    const int seitenZiel = Messung::groesse(kZielSeiten, kZielSeiten / 10);

    {
        // The block destroys the generated document before measuring starts; everything below
        // works on what was read back from the file.
        Textdokument quelle;
        // A growth run: twice 90 paragraphs (about 26 pages) times the factor.
        const bool wachstum = Messung::lauf().art == Messung::Art::Wachstum;
        erzeugen(quelle, tmp.path(), seitenZiel, wachstum ? 2 * Messung::lauf().faktor : 0);
        QString meldung;
        if (!Textformate::speichern(quelle, pfad, Textformate::Eigenes, &meldung)) {
            std::fprintf(stderr, "%s\n", qPrintable(meldung));
            return 1;
        }
    }

    // Declared outside the lambda, so each run loads into the same document, from the second run
    // on into a filled one. The result of the last load stays for the figures below.
    Textdokument dok;
    QString meldung;
    const double laden = messen(7, [&](int) {
        const bool ok = Textformate::laden(dok, pfad, Textformate::Eigenes, &meldung);
        Messung::pruefen(ok, qPrintable(meldung));
        // No event loop runs here, and processEvents() leaves deferred deletions alone. Without
        // this line, objects released with deleteLater() would pile up from load to load.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    const double seitenZahl = messen(5, [&](int) {
        // Marks the whole text as changed, so that each run pays for the layout again instead of
        // asking a finished one.
        dok.koerper()->markContentsDirty(0, dok.koerper()->characterCount());
        dok.seitenZahl();
    });
    const int seiten = dok.seitenZahl();
    const double speichern = messen(7, [&](int i) {
        const bool ok = Textformate::speichern(dok, tmp.path() + QStringLiteral("/kopie%1.txm").arg(i),
                                               Textformate::Eigenes, &meldung);
        Messung::pruefen(ok, qPrintable(meldung));
    });
    // Filled by the writing figure and read by the next one, so these two cannot be swapped.
    QByteArray rtf;
    using Messung::Ziel;
    const double rtfSchreiben =
        messen("Textschicht: RTF schreiben", Ziel::Linear, 5, [&](int) { rtf = Rtf::schreiben(dok); });
    const double rtfLesen = messen("Textschicht: RTF lesen", Ziel::Linear, 5, [&](int) {
        // A new document for each run, so its construction and destruction count towards the
        // reading time.
        Textdokument gelesen;
        const bool ok = Rtf::lesen(rtf, gelesen, &meldung);
        Messung::pruefen(ok, qPrintable(meldung));
    });
    const double pdf = messen(3, [&](int) {
        const bool ok = Seitenmaler::pdfSchreiben(dok, tmp.path() + QStringLiteral("/bericht.pdf"), &meldung);
        Messung::pruefen(ok, qPrintable(meldung));
    });

    // The control gets a pointer to dok, which must outlive it; the order of declaration ensures
    // that.
    TextSteuerung steuerung(&dok);
    steuerung.resize(1000, 800);
    steuerung.show();
    QApplication::processEvents();
    // The caret into the middle of page 150 (of 200).
    steuerung.setCaretPos({seitenZiel * 3 / 4, 20, 5});
    steuerung.setFocus();
    QApplication::processEvents();
    // An even i types an x and an odd i deletes it, so the text grows by at most one character.
    // repaint() draws at once, which puts the painting inside the measured time.
    const double taste = messen(41, [&](int i) {
        QTest::keyClick(&steuerung, i % 2 ? Qt::Key_Backspace : Qt::Key_X);
        steuerung.viewport()->repaint();
    });
    const double absatz = messen(11, [&](int i) {
        QTest::keyClick(&steuerung, i % 2 ? Qt::Key_Backspace : Qt::Key_Return);
        steuerung.viewport()->repaint();
    });

    // Done after the timings, since caret, zoom, scroll position and header mode change here and
    // stay changed.
    if (!bilderOrdner.isEmpty()) {
        steuerung.setCaretPos({1, 1, 1});
        steuerung.grab().save(bilderOrdner + QStringLiteral("/seite1.png"));
        steuerung.setZoomFactor(50);
        // 149 page heights lie above page 150.
        steuerung.setScrollPosY(149 * dok.seite().hoehe);
        steuerung.grab().save(bilderOrdner + QStringLiteral("/seite150-50.png"));
        steuerung.HeaderFooterActivate(Textdokument::Kopf);
        steuerung.grab().save(bilderOrdner + QStringLiteral("/kopf.png"));
    }

    std::printf("Dokument: %d Seiten, %lld Zeichen\n", seiten, static_cast<long long>(dok.koerper()->characterCount()));
    std::printf("Laden (.txm):                 %8.1f ms (Ziel 400 ms)\n", laden);
    std::printf("Speichern (.txm):             %8.1f ms (Ziel 250 ms)\n", speichern);
    std::printf("RTF schreiben:                %8.1f ms (Ziel 400 ms)\n", rtfSchreiben);
    std::printf("RTF lesen:                    %8.1f ms (Ziel 700 ms)\n", rtfLesen);
    std::printf("Seitenzahl (ganzes Layout):   %8.1f ms (Ziel 800 ms)\n", seitenZahl);
    std::printf("PDF:                          %8.1f ms (Ziel 4000 ms)\n", pdf);
    // Multiplying before dividing keeps the integer result exact: 200 * 3 / 4 = 150, and 20 * 3 /
    // 4 = 15 in the quick run.
    std::printf("Taste auf Seite %d:          %8.2f ms (Ziel 20 ms)\n", seitenZiel * 3 / 4, taste);
    std::printf("  Absatz auf Seite %d:       %8.2f ms\n", seitenZiel * 3 / 4, absatz);
    std::printf("Speicher (Spitze):            %8.1f MB (Ziel 250 MB)\n", spitzenSpeicher());
    return 0;
}
