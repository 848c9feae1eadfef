// The text layer on a generated document of 200 pages with 40 tables and 20 images: load
// and save of our own file, RTF out and in, the page count (the whole layout), the PDF, a
// keystroke on page 150 with its repaint, and the memory it all takes. Prints the median
// of several runs. "--bilder DIR" also writes pictures of the control for a look.
#include "messung.h"
#include "plattform.h"
#include "rtf.h"
#include "seitenmaler.h"
#include "textdokument.h"
#include "textformate.h"
#include "textinhalt.h"
#include "textsteuerung.h"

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

constexpr int kZielSeiten = 200;
constexpr int kTabellen = 40;
constexpr int kBilder = 20;

// Peak resident memory of the process in MB.
double spitzenSpeicher()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

QByteArray bild(int n)
{
    QImage b(240, 140, QImage::Format_RGB32);
    b.fill(QColor::fromHsv((n * 37) % 360, 120, 230));
    QPainter p(&b);
    p.drawText(b.rect(), Qt::AlignCenter, QStringLiteral("Bild %1").arg(n));
    p.end();
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    b.save(&puffer, "PNG");
    return png;
}

// Letters and reports as they come: paragraphs of some length in a few formats, a table
// every few pages, an image now and then, a header with the page number.
void erzeugen(Textdokument& dok, const QString& ordner)
{
    dok.setzeKopfFussMenge(Textdokument::Kopf | Textdokument::Fuss);
    QTextCursor k(dok.teil(Textdokument::Kopf));
    TextInhalt::einfuegen(k, QStringLiteral("Jahresbericht des Vereins\tSeite "));
    TextInhalt::feldEinfuegen(dok, k, QString(), Textdokument::FeldSeitenzahl);
    QTextCursor f(dok.teil(Textdokument::Fuss));
    TextInhalt::einfuegen(f, QStringLiteral("Vertraulich"));

    const QString satz = QStringLiteral("Der Vorstand berichtet über die Arbeit des vergangenen Jahres, über Einnahmen "
                                        "und Ausgaben, die Mitglieder und die Vorhaben für das kommende Jahr. ");
    QTextCursor c(dok.koerper());
    QTextCharFormat normal;
    normal.setFontPointSize(11);
    QTextCharFormat fett = normal;
    fett.setFontWeight(QFont::Bold);
    int tabellen = 0;
    int bilder = 0;
    for (int absatz = 0; absatz < 2000; ++absatz) {
        if (absatz % 45 == 0 && tabellen < kTabellen) {
            QTextTable* t = TextInhalt::tabelleEinfuegen(c, 6, 4, 0);
            for (int z = 1; z <= 6; ++z)
                for (int s = 1; s <= 4; ++s)
                    TextInhalt::setzeZellText(t, z, s, QStringLiteral("Posten %1.%2").arg(z).arg(s));
            ++tabellen;
        }
        if (absatz % 90 == 40 && bilder < kBilder) {
            QFile datei(ordner + QStringLiteral("/bild%1.png").arg(bilder));
            datei.open(QIODevice::WriteOnly);
            datei.write(bild(bilder));
            datei.close();
            TextInhalt::bildEinfuegen(dok, c, datei.fileName(), nullptr);
            TextInhalt::einfuegen(c, QStringLiteral("\r\n"));
            ++bilder;
        }
        c.setCharFormat(fett);
        TextInhalt::einfuegen(c, QStringLiteral("Abschnitt %1: ").arg(absatz + 1));
        c.setCharFormat(normal);
        TextInhalt::einfuegen(c, satz.repeated(2 + absatz % 4) + QStringLiteral("\r\n"));
        if (absatz % 10 == 9 && dok.seitenZahl() >= kZielSeiten)
            break;
    }
}

} // namespace

int main(int argc, char** argv)
{
    Plattform::speicherBehalten(); // as the programs do
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QString bilderOrdner;
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--bilder") == 0)
            bilderOrdner = QString::fromLocal8Bit(argv[i + 1]);
    QTemporaryDir tmp;
    const QString pfad = tmp.path() + QStringLiteral("/bericht.txm");

    {
        Textdokument quelle;
        erzeugen(quelle, tmp.path());
        QString meldung;
        if (!Textformate::speichern(quelle, pfad, 30, Textformate::Eigenes, &meldung)) {
            std::fprintf(stderr, "%s\n", qPrintable(meldung));
            return 1;
        }
    }

    Textdokument dok;
    QString meldung;
    const double laden = messen(7, [&](int) {
        if (!Textformate::laden(dok, pfad, 30, Textformate::Eigenes, &meldung))
            std::fprintf(stderr, "%s\n", qPrintable(meldung));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    const double seitenZahl = messen(5, [&](int) {
        dok.koerper()->markContentsDirty(0, dok.koerper()->characterCount());
        dok.seitenZahl();
    });
    const int seiten = dok.seitenZahl();
    const double speichern = messen(7, [&](int i) {
        if (!Textformate::speichern(dok, tmp.path() + QStringLiteral("/kopie%1.txm").arg(i), 30, Textformate::Eigenes,
                                    &meldung))
            std::fprintf(stderr, "%s\n", qPrintable(meldung));
    });
    QByteArray rtf;
    const double rtfSchreiben = messen(5, [&](int) { rtf = Rtf::schreiben(dok); });
    const double rtfLesen = messen(5, [&](int) {
        Textdokument gelesen;
        if (!Rtf::lesen(rtf, gelesen, &meldung))
            std::fprintf(stderr, "%s\n", qPrintable(meldung));
    });
    const double pdf = messen(3, [&](int) {
        if (!Seitenmaler::pdfSchreiben(dok, tmp.path() + QStringLiteral("/bericht.pdf"), &meldung))
            std::fprintf(stderr, "%s\n", qPrintable(meldung));
    });

    TextSteuerung steuerung(&dok);
    steuerung.resize(1000, 800);
    steuerung.show();
    QApplication::processEvents();
    // The caret into the middle of page 150.
    steuerung.setCaretPos({150, 20, 5});
    steuerung.setFocus();
    QApplication::processEvents();
    const double taste = messen(41, [&](int i) {
        QTest::keyClick(&steuerung, i % 2 ? Qt::Key_Backspace : Qt::Key_X);
        steuerung.viewport()->repaint();
    });
    const double absatz = messen(11, [&](int i) {
        QTest::keyClick(&steuerung, i % 2 ? Qt::Key_Backspace : Qt::Key_Return);
        steuerung.viewport()->repaint();
    });

    if (!bilderOrdner.isEmpty()) {
        steuerung.setCaretPos({1, 1, 1});
        steuerung.grab().save(bilderOrdner + QStringLiteral("/seite1.png"));
        steuerung.setZoomFactor(50);
        steuerung.setScrollPosY(149 * dok.seite().hoehe);
        steuerung.grab().save(bilderOrdner + QStringLiteral("/seite150-50.png"));
        steuerung.HeaderFooterActivate(Textdokument::Kopf);
        steuerung.grab().save(bilderOrdner + QStringLiteral("/kopf.png"));
    }

    std::printf("Dokument: %d Seiten, %d Tabellen, %d Bilder, %lld Zeichen\n", seiten, kTabellen, kBilder,
                static_cast<long long>(dok.koerper()->characterCount()));
    std::printf("Laden (.txm):                 %8.1f ms (Ziel 400 ms)\n", laden);
    std::printf("Speichern (.txm):             %8.1f ms (Ziel 250 ms)\n", speichern);
    std::printf("RTF schreiben:                %8.1f ms (Ziel 400 ms)\n", rtfSchreiben);
    std::printf("RTF lesen:                    %8.1f ms (Ziel 700 ms)\n", rtfLesen);
    std::printf("Seitenzahl (ganzes Layout):   %8.1f ms (Ziel 800 ms)\n", seitenZahl);
    std::printf("PDF:                          %8.1f ms (Ziel 4000 ms)\n", pdf);
    std::printf("Taste auf Seite 150:          %8.2f ms (Ziel 20 ms)\n", taste);
    std::printf("  Absatz auf Seite 150:       %8.2f ms\n", absatz);
    std::printf("Speicher (Spitze):            %8.1f MB (Ziel 250 MB)\n", spitzenSpeicher());
    return 0;
}
