#pragma once
// The generated report the text benchmarks work on: about 200 pages of paragraphs in a few
// formats, 40 tables, 20 images and a header with the page number; and the peak memory.
#include "textmodell/textdokument.h"
#include "textmodell/textinhalt.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextCursor>

namespace {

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

// The paragraphs in which tables and images recur: two tables and an image in each.
constexpr int kAbsatzFolge = 90;

// Letters and reports as they come: paragraphs of some length in a few formats, a table
// every few pages, an image now and then, a header with the page number; `seiten` pages
// with tables and images in the same proportion. With `folgen` instead: that many times
// the same kAbsatzFolge paragraphs, whatever the pages, so that ten times as many hold
// exactly ten times the text, tables and images (a growth run compares the two).
void erzeugen(Textdokument& dok, const QString& ordner, int seiten = kZielSeiten, int folgen = 0)
{
    const int absaetze = folgen > 0 ? folgen * kAbsatzFolge : 10 * seiten;
    const int tabellenZiel = folgen > 0 ? absaetze : kTabellen * seiten / kZielSeiten;
    const int bilderZiel = folgen > 0 ? absaetze : kBilder * seiten / kZielSeiten;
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
    for (int absatz = 0; absatz < absaetze; ++absatz) {
        if (absatz % (kAbsatzFolge / 2) == 0 && tabellen < tabellenZiel) {
            QTextTable* t = TextInhalt::tabelleEinfuegen(c, 6, 4, 0);
            for (int z = 1; z <= 6; ++z)
                for (int s = 1; s <= 4; ++s)
                    TextInhalt::setzeZellText(t, z, s, QStringLiteral("Posten %1.%2").arg(z).arg(s));
            ++tabellen;
        }
        if (absatz % kAbsatzFolge == 40 && bilder < bilderZiel) {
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
        if (folgen == 0 && absatz % 10 == 9 && dok.seitenZahl() >= seiten)
            break;
    }
}

} // namespace
