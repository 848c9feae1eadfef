#include "mainwindow/anmeldung.h"

#include "dokument/global.h"
#include "druckvorschau.h"
#include "fensterliste.h"
#include "mainwindow/einfuegedialoge.h"
#include "mainwindow/frminfo.h"
#include "mainwindow/frmmdiparent.h"
#include "mainwindow/globalbefehle.h"
#include "mainwindow/seitendialoge.h"
#include "mainwindow/steuerdialoge.h"
#include "textsteuerung.h"

namespace {
// A modal dialog of type T on the active document; nothing while none is open.
template <class T> void aufAktivem()
{
    TextSteuerung* tx = Global::aktiv();
    if (!tx)
        return;
    T dlg(*tx, frmMDIParent::haupt());
    dlg.exec();
}
} // namespace

void DokumentDialogeAnmelden(Fensterliste& liste)
{
    SteuerDialogeAnmelden();
    liste.anmelden(QStringLiteral("frmPageDlg"), [] { aufAktivem<frmPageDlg>(); });
    liste.anmelden(QStringLiteral("frmHeaderProperties"), [] { aufAktivem<frmHeaderProperties>(); });
    liste.anmelden(QStringLiteral("frmTableDlg"), [] { aufAktivem<frmTableDlg>(); });
    liste.anmelden(QStringLiteral("frmFramesDlg"), [] { aufAktivem<frmFramesDlg>(); });
    liste.anmelden(QStringLiteral("frmImageDlg"), [] { aufAktivem<frmImageDlg>(); });
    liste.anmelden(QStringLiteral("frmHyperlink"), [] { aufAktivem<frmHyperlink>(); });
    liste.anmelden(QStringLiteral("frmWordCount"), [] { aufAktivem<frmWordCount>(); });
    liste.anmelden(QStringLiteral("frmFonts"), [] {
        frmFonts dlg(frmMDIParent::haupt());
        dlg.exec();
    });
    liste.anmelden(QStringLiteral("frmPrintPreview"), [] {
        TextSteuerung* tx = Global::aktiv();
        if (!tx)
            return;
        frmPrintPreview v(frmMDIParent::haupt());
        v.druckEinrichtung = [](int&, int&, int& kopien) {
            frmMDIParent::haupt()->PrintSetup();
            if (Global::gDruckAbbruch)
                return false;
            kopien = qMax(1, Global::gKopien);
            return true;
        };
        v.ShowPreview(*tx);
    });
    liste.anmelden(QStringLiteral("frmAbout"), [] {
        frmInfo dlg(frmMDIParent::haupt());
        dlg.exec();
    });
}
