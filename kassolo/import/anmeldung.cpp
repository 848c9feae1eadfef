#include "import/anmeldung.h"

#include "import/frmimport.h"
#include "mainwindow/frmmain.h"

void ImportAnmelden()
{
    frmMain::fensterAnmelden(QStringLiteral("frmImport"), [] {
        frmImport dlg(frmMain::instanz(), frmMain::instanz());
        dlg.exec();
    });
    frmMain::fensterAnmelden(QStringLiteral("frmImportDatenHolen"), [] {
        frmImport dlg(frmMain::instanz(), frmMain::instanz());
        dlg.Tag = QStringLiteral("DatenHolenh");
        dlg.exec();
    });
}
