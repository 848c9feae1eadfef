// RTF written and read: letters of many pages (paragraphs in a few formats, bulleted
// lists, bordered tables), one long paragraph and one long bulleted list; and read only, a
// letter of another program in the code pages of its fonts (Cyrillic, Japanese).
//
//   bench_rtf                 wall times at two sizes ten times apart (200 pages, a paragraph
//                             of 3 MB, a list of 2,000 items, a letter in code pages of 3 MB,
//                             and ten times each), the median
//                             time, the MB of RTF per second and the growth from 1 x to 10 x
//                             (pin it: taskset -c 2 bench_rtf)
//   bench_rtf --kurz          4 pages, 0.05 MB, 100 items, once, only to see that it runs
//   bench_rtf --wachstum N    20 pages, 0.2 MB, 500 items, each times N, every step
//                             counted by callgrind (bench/wachstum.py)
#include "messung.h"
#include "grundwerte/plattform.h"
#include "textformate/rtf.h"
#include "textmodell/textdokument.h"
#include "textmodell/textinhalt.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextTable>
#include <cstdio>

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

// Paragraphs as a word processor of other languages saves them: the bytes of Russian words
// and of Japanese pairs, escaped and plain, in fonts of their code pages; about `mb` MB.
QByteArray codeseitenRtf(double mb)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}"
                     "{\\f1\\fnil\\fcharset128 MS Mincho;}}\n";
    const QByteArray absatz = "\\pard\\f0 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2, \\'ec\\'e8\\'f0! \xcf\xf0\xe8\xe2\xe5\xf2 "
                              "\\b\\'e4\\'ee\\'ec\\b0 \\f1 \\'93\\'fa\\'96\\'7b\\'8c\\'ea \x93\xfa\x8c\xea\\par\n";
    const qint64 ziel = qint64(mb * 1024 * 1024);
    while (rtf.size() < ziel)
        rtf += absatz;
    return rtf + "}";
}

// Reads such a letter `laeufe` times; the median time in ms.
double codeseitenLesen(const QByteArray& rtf, int laeufe)
{
    QString meldung;
    bool ok = true;
    const double ms = messen("RTF: Codeseiten lesen", Messung::Ziel::Linear, laeufe, [&](int) {
        Textdokument gelesen;
        ok = Rtf::lesen(rtf, gelesen, &meldung) && ok;
    });
    if (!ok)
        qFatal("Codeseiten: %s", qPrintable(meldung));
    return ms;
}

struct Ergebnis {
    double schreibenMs = 0;
    double lesenMs = 0;
    qint64 bytes = 0;
    qint64 zeichen = 0;
};

// Writes the document to RTF and reads it back, each `laeufe` times (once in the quick
// run, twice in the growth run, counted under the figure's name there).
Ergebnis messenAn(Textdokument& dok, int laeufe, const char* figur)
{
    using Messung::Ziel;
    Ergebnis e;
    QByteArray rtf;
    e.schreibenMs = messen(QByteArray(figur + QByteArrayLiteral(" schreiben")).constData(), Ziel::Linear, laeufe,
                           [&](int) { rtf = Rtf::schreiben(dok); });
    e.bytes = rtf.size();
    e.zeichen = dok.koerper()->characterCount();
    if (rtf.isEmpty())
        qFatal("%s: kein RTF geschrieben", figur);
    QString meldung;
    bool ok = true;
    e.lesenMs = messen(QByteArray(figur + QByteArrayLiteral(" lesen")).constData(), Ziel::Linear, laeufe, [&](int) {
        Textdokument gelesen;
        ok = Rtf::lesen(rtf, gelesen, &meldung) && ok;
    });
    if (!ok)
        qFatal("%s: %s", figur, qPrintable(meldung));
    return e;
}

// How much of each document: pages of letters, the MB of the long paragraph, the items of
// the long list.
struct Groesse {
    int seiten;
    double absatzMb;
    int punkte;
};

struct Reihe {
    Ergebnis seiten, absatz, liste, codeseiten;
};

Reihe messenMit(const Groesse& g, int laeufe)
{
    Reihe r;
    Textdokument s;
    seitenFuellen(s, g.seiten);
    r.seiten = messenAn(s, laeufe, "RTF: Seiten");
    Textdokument a;
    absatzFuellen(a, g.absatzMb);
    r.absatz = messenAn(a, laeufe, "RTF: ein langer Absatz");
    Textdokument l;
    listeFuellen(l, g.punkte);
    r.liste = messenAn(l, laeufe, "RTF: eine lange Liste");
    const QByteArray rtf = codeseitenRtf(g.absatzMb);
    r.codeseiten.bytes = rtf.size();
    r.codeseiten.lesenMs = codeseitenLesen(rtf, laeufe);
    return r;
}

void zeigen(const char* name, const Ergebnis& e)
{
    const double mb = e.bytes / 1e6;
    std::printf("%-22s %7.1f MB RTF (%5.1f M Zeichen): schreiben %8.1f ms = %6.1f MB/s (Ziel 10), "
                "lesen %8.1f ms = %6.1f MB/s (Ziel 5)\n",
                name, mb, e.zeichen / 1e6, e.schreibenMs, mb / (e.schreibenMs / 1000), e.lesenMs,
                mb / (e.lesenMs / 1000));
}

void zeigenLesen(const char* name, const Ergebnis& e)
{
    const double mb = e.bytes / 1e6;
    std::printf("%-22s %7.1f MB RTF: lesen %8.1f ms = %6.1f MB/s (Ziel 5)\n", name, mb, e.lesenMs,
                mb / (e.lesenMs / 1000));
}

} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int faktor = Messung::lauf().faktor;
    switch (Messung::lauf().art) {
    case Messung::Art::Kurz: {
        const Reihe r = messenMit({4, 0.05, 100}, 1);
        zeigen("Seiten", r.seiten);
        zeigen("ein Absatz", r.absatz);
        zeigen("eine Liste", r.liste);
        zeigenLesen("Codeseiten", r.codeseiten);
        return 0;
    }
    case Messung::Art::Wachstum: (void)messenMit({20 * faktor, 0.2 * faktor, 500 * faktor}, 2); return 0;
    case Messung::Art::Voll: break;
    }

    const Reihe klein = messenMit({200, 3.0, 2000}, 5);
    const Reihe gross = messenMit({2000, 30.0, 20000}, 3);
    zeigen("Seiten (1 x)", klein.seiten);
    zeigen("Seiten (10 x)", gross.seiten);
    zeigen("ein Absatz (1 x)", klein.absatz);
    zeigen("ein Absatz (10 x)", gross.absatz);
    zeigen("eine Liste (1 x)", klein.liste);
    zeigen("eine Liste (10 x)", gross.liste);
    zeigenLesen("Codeseiten (1 x)", klein.codeseiten);
    zeigenLesen("Codeseiten (10 x)", gross.codeseiten);
    std::printf("Wachstum 10 x / 1 x: Seiten schreiben %.2f, lesen %.2f; Absatz schreiben %.2f, lesen %.2f; "
                "Liste schreiben %.2f, lesen %.2f; Codeseiten lesen %.2f (Ziel <= 11; genau: bench/wachstum.py)\n",
                gross.seiten.schreibenMs / klein.seiten.schreibenMs, gross.seiten.lesenMs / klein.seiten.lesenMs,
                gross.absatz.schreibenMs / klein.absatz.schreibenMs, gross.absatz.lesenMs / klein.absatz.lesenMs,
                gross.liste.schreibenMs / klein.liste.schreibenMs, gross.liste.lesenMs / klein.liste.lesenMs,
                gross.codeseiten.lesenMs / klein.codeseiten.lesenMs);
    return 0;
}
