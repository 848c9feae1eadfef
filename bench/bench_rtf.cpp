// RTF written and read at two sizes, ten times apart: letters of many pages (paragraphs
// in a few formats, bulleted lists, bordered tables), one long paragraph and one long
// bulleted list. Prints the
// median time, the throughput in MB of RTF per second and the growth from 1 x to 10 x.
//
//   bench_rtf                    wall times (pin it: taskset -c 2 bench_rtf)
//   bench_rtf --callgrind        the instructions of each step at 1 x and 10 x, counted
//                                by valgrind's callgrind around the step alone (exact on
//                                a busy machine); needs valgrind
//   bench_rtf --schritt S --groesse N   one step (lesen, schreiben, absatzLesen,
//                                absatzSchreiben, listeLesen, listeSchreiben) at size N, as
//                                --callgrind runs it
#include "messung.h"
#include "plattform.h"
#include "rtf.h"
#include "textdokument.h"
#include "textinhalt.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextTable>
#include <cstdio>
#include <valgrind/callgrind.h>

namespace {

using Messung::messen;

// Letters as a word processor makes them: per page a heading, paragraphs with bold and
// italic words and umlauts, every second page a bulleted list, every fifth a table.
void seitenFuellen(Textdokument& dok, int seiten)
{
    QTextCursor c(dok.koerper());
    QTextCharFormat normal;
    normal.setFontPointSize(11);
    QTextCharFormat fett = normal;
    fett.setFontWeight(QFont::Bold);
    QTextCharFormat kursiv = normal;
    kursiv.setFontItalic(true);
    const QString satz = QStringLiteral("Der Vorstand berichtet über die Arbeit des vergangenen Jahres, die Einnahmen "
                                        "und Ausgaben, die Mitglieder und die Vorhaben für das kommende Jahr. ");
    c.beginEditBlock();
    for (int s = 0; s < seiten; ++s) {
        TextInhalt::einfuegen(c, s == 0 ? QStringLiteral("Bericht") : QStringLiteral("\r\nAbschnitt %1").arg(s));
        for (int a = 0; a < 6; ++a) {
            TextInhalt::einfuegen(c, QStringLiteral("\r\n"));
            c.insertText(satz, normal);
            c.insertText(QStringLiteral("Wichtig: "), fett);
            c.insertText(satz + satz, normal);
            c.insertText(QStringLiteral("Größe und Maß"), kursiv);
            c.insertText(QStringLiteral(". ") + satz, normal);
        }
        if (s % 2 == 0) {
            TextInhalt::einfuegen(c, QStringLiteral("\r\nErster Punkt\r\nZweiter Punkt\r\nDritter Punkt"));
            QTextCursor liste = c;
            liste.movePosition(QTextCursor::PreviousBlock, QTextCursor::KeepAnchor, 2);
            TextInhalt::setzeListenTyp(liste, 2);
            TextInhalt::einfuegen(c, QStringLiteral("\r\n"));
            TextInhalt::setzeListenTyp(c, 0);
        }
        if (s % 5 == 4) {
            TextInhalt::einfuegen(c, QStringLiteral("\r\n"));
            QTextTable* t = TextInhalt::tabelleEinfuegen(c, 4, 3, 0);
            QTextTableFormat tf = t->format();
            tf.setBorder(Textdokument::einheiten(15));
            tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            t->setFormat(tf);
            for (int z = 1; z <= 4; ++z)
                for (int sp = 1; sp <= 3; ++sp)
                    TextInhalt::setzeZellText(t, z, sp, QStringLiteral("Posten %1.%2").arg(z).arg(sp));
        }
    }
    c.endEditBlock();
}

// One paragraph of about `mb` MB of text, a bold word in every line's worth.
void absatzFuellen(Textdokument& dok, double mb)
{
    QTextCursor c(dok.koerper());
    QTextCharFormat normal;
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    const QString stueck = QStringLiteral("ein langer Absatz ohne Ende, Wörter über Wörter und noch mehr ");
    const qint64 ziel = qint64(mb * 1024 * 1024);
    c.beginEditBlock();
    for (qint64 n = 0; n < ziel; n += stueck.size() + 4) {
        c.insertText(stueck, normal);
        c.insertText(QStringLiteral("fett"), fett);
    }
    c.endEditBlock();
}

// One bulleted list of that many items.
void listeFuellen(Textdokument& dok, int punkte)
{
    QTextCursor c(dok.koerper());
    c.beginEditBlock();
    for (int i = 0; i < punkte; ++i)
        TextInhalt::einfuegen(c, QStringLiteral("%1Posten %2 der langen Liste").arg(i ? "\r\n" : "").arg(i));
    c.select(QTextCursor::Document);
    TextInhalt::setzeListenTyp(c, 2);
    c.endEditBlock();
}

// The sizes at 1 x; the second is ten times the first.
constexpr int kSeiten = 40;
constexpr double kAbsatzMb = 0.5;
constexpr int kPunkte = 1000;

// Builds what a step works on, then runs the step alone with callgrind's counting on.
int schritt(const QString& name, int faktor)
{
    Textdokument dok;
    if (name.startsWith(QLatin1String("absatz")))
        absatzFuellen(dok, kAbsatzMb * faktor);
    else if (name.startsWith(QLatin1String("liste")))
        listeFuellen(dok, kPunkte * faktor);
    else
        seitenFuellen(dok, kSeiten * faktor);
    QString meldung;
    if (name.endsWith(QLatin1String("chreiben"))) {
        CALLGRIND_TOGGLE_COLLECT;
        const QByteArray rtf = Rtf::schreiben(dok);
        CALLGRIND_TOGGLE_COLLECT;
        return rtf.isEmpty() ? 1 : 0;
    }
    const QByteArray rtf = Rtf::schreiben(dok);
    Textdokument gelesen;
    CALLGRIND_TOGGLE_COLLECT;
    const bool ok = Rtf::lesen(rtf, gelesen, &meldung);
    CALLGRIND_TOGGLE_COLLECT;
    return ok ? 0 : 1;
}

qint64 anweisungen(const QString& programm, const QString& name, int faktor)
{
    QTemporaryDir tmp;
    const QString aus = tmp.path() + QStringLiteral("/callgrind.out");
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("valgrind"),
            {QStringLiteral("--tool=callgrind"), QStringLiteral("--collect-atstart=no"),
             QStringLiteral("--callgrind-out-file=") + aus, programm, QStringLiteral("--schritt"), name,
             QStringLiteral("--groesse"), QString::number(faktor)});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return -1;
    QFile f(aus);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("totals:") || zeile.startsWith("summary:"))
            return zeile.mid(zeile.indexOf(':') + 1).trimmed().toLongLong();
    return -1;
}

int callgrind(const QString& programm)
{
    std::printf("Anweisungen (callgrind), 1 x = %d Seiten, ein Absatz von %.1f MB, eine Liste von %d Punkten:\n",
                kSeiten, kAbsatzMb, kPunkte);
    for (const char* name : {"schreiben", "lesen", "absatzSchreiben", "absatzLesen", "listeSchreiben", "listeLesen"}) {
        const qint64 eins = anweisungen(programm, QString::fromLatin1(name), 1);
        const qint64 zehn = anweisungen(programm, QString::fromLatin1(name), 10);
        if (eins <= 0 || zehn <= 0) {
            std::fprintf(stderr, "callgrind lief nicht (%s)\n", name);
            return 1;
        }
        std::printf("  %-16s %14lld  %14lld  10 x / 1 x = %5.2f (Ziel <= 11)\n", name, static_cast<long long>(eins),
                    static_cast<long long>(zehn), double(zehn) / double(eins));
    }
    return 0;
}

struct Ergebnis {
    double schreibenMs = 0;
    double lesenMs = 0;
    qint64 bytes = 0;
    qint64 zeichen = 0;
};

Ergebnis messenAn(Textdokument& dok, int laeufe)
{
    Ergebnis e;
    QByteArray rtf;
    e.schreibenMs = messen(laeufe, [&](int) { rtf = Rtf::schreiben(dok); });
    e.bytes = rtf.size();
    e.zeichen = dok.koerper()->characterCount();
    QString meldung;
    e.lesenMs = messen(laeufe, [&](int) {
        Textdokument gelesen;
        if (!Rtf::lesen(rtf, gelesen, &meldung))
            std::fprintf(stderr, "%s\n", qPrintable(meldung));
    });
    return e;
}

void zeigen(const char* name, const Ergebnis& e)
{
    const double mb = e.bytes / 1e6;
    std::printf("%-22s %7.1f MB RTF (%5.1f M Zeichen): schreiben %8.1f ms = %6.1f MB/s (Ziel 10), "
                "lesen %8.1f ms = %6.1f MB/s (Ziel 5)\n",
                name, mb, e.zeichen / 1e6, e.schreibenMs, mb / (e.schreibenMs / 1000), e.lesenMs,
                mb / (e.lesenMs / 1000));
}

} // namespace

int main(int argc, char** argv)
{
    Plattform::speicherBehalten();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--schritt"))) {
        const QString name = args.value(args.indexOf(QStringLiteral("--schritt")) + 1);
        const int faktor = args.value(args.indexOf(QStringLiteral("--groesse")) + 1, QStringLiteral("1")).toInt();
        return schritt(name, qMax(1, faktor));
    }
    if (args.contains(QStringLiteral("--callgrind")))
        return callgrind(app.applicationFilePath());

    Ergebnis seiten[2], absatz[2], liste[2];
    for (int i = 0; i < 2; ++i) {
        const int faktor = i == 0 ? 1 : 10;
        Textdokument s;
        seitenFuellen(s, kSeiten * 5 * faktor);
        seiten[i] = messenAn(s, i == 0 ? 5 : 3);
        Textdokument a;
        absatzFuellen(a, kAbsatzMb * 6 * faktor);
        absatz[i] = messenAn(a, i == 0 ? 5 : 3);
        Textdokument l;
        listeFuellen(l, kPunkte * 2 * faktor);
        liste[i] = messenAn(l, i == 0 ? 5 : 3);
    }
    zeigen("Seiten (1 x)", seiten[0]);
    zeigen("Seiten (10 x)", seiten[1]);
    zeigen("ein Absatz (1 x)", absatz[0]);
    zeigen("ein Absatz (10 x)", absatz[1]);
    zeigen("eine Liste (1 x)", liste[0]);
    zeigen("eine Liste (10 x)", liste[1]);
    std::printf("Wachstum 10 x / 1 x: Seiten schreiben %.2f, lesen %.2f; Absatz schreiben %.2f, lesen %.2f; "
                "Liste schreiben %.2f, lesen %.2f (Ziel <= 11)\n",
                seiten[1].schreibenMs / seiten[0].schreibenMs, seiten[1].lesenMs / seiten[0].lesenMs,
                absatz[1].schreibenMs / absatz[0].schreibenMs, absatz[1].lesenMs / absatz[0].lesenMs,
                liste[1].schreibenMs / liste[0].schreibenMs, liste[1].lesenMs / liste[0].lesenMs);
    return 0;
}
