// Scribolo's windows on the generated 200-page report: load into a document window and
// save through the file commands, the print preview (first page fitted, paging, a page at
// 100 %), the statistics, the table menu's refresh and a row selection in a 300-row table,
// and one magnifier update. Prints the median of several runs. The quick run
// (bench/messung.h) uses a report of 20 pages.
#include "dokument/global.h"
#include "textsteuerung/druckvorschau.h"
#include "messung.h"
#include "grundwerte/plattform.h"
#include "mainwindow/dateien.h"
#include "mainwindow/einfuegedialoge.h"
#include "mainwindow/frmmdichild.h"
#include "mainwindow/frmmdiparent.h"
#include "textbericht.h"
#include "textformate/textformate.h"
#include "textsteuerung/textsteuerung.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace scribolo;

using Messung::messen;

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString pfad = tmp.path() + QStringLiteral("/bericht.txm");
    {
        Textdokument quelle;
        erzeugen(quelle, tmp.path(), Messung::groesse(kZielSeiten, kZielSeiten / 10));
        QString meldung;
        if (!Textformate::speichern(quelle, pfad, Textformate::Eigenes, &meldung)) {
            std::fprintf(stderr, "%s\n", qPrintable(meldung));
            return 1;
        }
    }
    Global::gDatenPfad = tmp.path() + QStringLiteral("/");
    // Started as the household book starts it for a text: with an empty document instead of
    // the modal letter form, which would wait for a person at the first activation.
    if (QFile f(Global::gDatenPfad + QStringLiteral("Posmaro.txt")); f.open(QIODevice::WriteOnly))
        f.write("\"noBrief\"\r\n");
    frmMDIParent rahmen({Global::gDatenPfad, QString(), QString(), QString()});
    rahmen.resize(1200, 900);
    rahmen.show();
    if (!QTest::qWaitForWindowExposed(&rahmen))
        return 1;

    frmMDIChild* f = nullptr;
    const double laden = messen(3, [&](int) {
        if (f)
            f->schliessenOhneFrage(), f->parentWidget()->close();
        f = Dateien::LoadDocument(rahmen, pfad, Textformate::Eigenes);
    });
    if (!f)
        return 1;
    TextSteuerung& tx = *f->TXTextControl1;
    const double speichern =
        messen(5, [&](int i) { Dateien::SaveDocument(rahmen, tmp.path() + QStringLiteral("/kopie%1.txm").arg(i)); });

    frmPrintPreview vorschau;
    vorschau.resize(1000, 800);
    const double ersteSeite = messen(5, [&](int) {
        vorschau.vorbereiten(tx);
        vorschau.show();
        vorschau.picPage1->grab();
    });
    const double blaettern = messen(9, [&](int) {
        vorschau.btnNext->click();
        vorschau.picPage1->grab();
    });
    vorschau.btnZoomIn->click();
    vorschau.btnZoomIn->click();
    const double hundert = messen(5, [&](int) {
        vorschau.btnNext->click();
        vorschau.picPage1->grab();
    });
    vorschau.close();

    const double woerter = messen(5, [&](int) { frmWordCount w(tx); });

    frmMDIChild* t = rahmen.neuesFenster();
    rahmen.zeigen(t);
    t->TXTextControl1->tabellen().TableInsert(300, 4, -1, 9);
    t->TXTextControl1->setSelStart(t->TXTextControl1->tabellen().TableCellStart(9, 150, 2));
    QMenu* tabelle = t->findChild<QMenu*>(QStringLiteral("mnuTable"));
    const double tabellenMenue = messen(9, [&](int) { emit tabelle->aboutToShow(); });
    const double zeile = messen(9, [&](int) {
        t->TXTextControl1->setSelStart(t->TXTextControl1->tabellen().TableCellStart(9, 150, 2));
        t->ZeileMarkieren();
    });

    rahmen.aktivieren(f);
    f->mnuLupe_Click();
    // Over the text of the first line the view shows, moving along it. The control draws
    // its sheets itself, so the line is found by the control's own hit test from the top.
    QPoint text(-1, -1);
    for (int py = 0; py < tx.viewport()->height() && text.x() < 0; py += 2)
        for (int px = 0; px < tx.viewport()->width() / 2; px += 4)
            if (tx.InputPosFromPoint(px * 15, py * 15) >= 0) {
                text = QPoint(px, py + 4);
                break;
            }
    const double lupe = messen(15, [&](int i) { f->lupeBewegt((text.x() + 4 + i * 4) * 15, text.y() * 15); });
    Messung::pruefen(f->TXTextControl3->isVisible(), "Die Lupe fand keinen Text unter dem Zeiger.");

    std::printf("Laden in ein Fenster        %8.1f ms  (Ziel 400)\n", laden);
    std::printf("Speichern                   %8.1f ms  (Ziel 250)\n", speichern);
    std::printf("Vorschau erste Seite        %8.1f ms  (Ziel 40)\n", ersteSeite);
    std::printf("Vorschau blättern           %8.1f ms  (Ziel 30)\n", blaettern);
    std::printf("Vorschau Seite bei 100 %%    %8.1f ms  (Ziel 60)\n", hundert);
    std::printf("Wörter zählen               %8.1f ms  (Ziel 150)\n", woerter);
    std::printf("Tabellenmenü auffrischen    %8.1f ms  (Ziel 5)\n", tabellenMenue);
    std::printf("Zeile markieren (300 Zeilen)%8.1f ms  (Ziel 5)\n", zeile);
    std::printf("Lupe je Mausbewegung        %8.1f ms  (Ziel 8)\n", lupe);
    std::printf("Speicher (Spitze)           %8.1f MB  (Ziel 250)\n", spitzenSpeicher());
    for (frmMDIChild* d : rahmen.dokumente())
        d->schliessenOhneFrage();
    return 0;
}
