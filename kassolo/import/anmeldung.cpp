#include "import/anmeldung.h"

#include "import/frmimport.h"
#include "mainwindow/frmmain.h"

void ImportAnmelden(frmMain& haupt)
{
    // The import loads the merged book into the main window.
    haupt.fensterliste().anmelden(QStringLiteral("frmImport"), [&haupt] {
        frmImport dlg(&haupt, &haupt);
        dlg.exec();
    });
    haupt.fensterliste().anmelden(QStringLiteral("frmImportDatenHolen"), [&haupt] {
        frmImport dlg(&haupt, &haupt);
        dlg.Tag = QStringLiteral("DatenHolenh");
        dlg.exec();
    });
}
