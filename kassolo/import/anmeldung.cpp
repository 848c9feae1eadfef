/*
 * Registers two names that both run the import dialog modally, built anew on each call. The
 * callbacks hold haupt and wechsel by reference, so both must outlive them.
 */
#include "import/anmeldung.h"

#include "oberflaeche/fensterliste.h"
#include "import/frmimport.h"
#include "mainwindow/hauptansicht.h"

namespace kassolo {

void ImportAnmelden(Fensterliste& liste, Buch&, Hauptansicht& haupt, Buchwechsel& wechsel)
{
    // The import loads the merged book into the main window.
    liste.anmelden(QStringLiteral("frmImport"), [&haupt, &wechsel] {
        frmImport dlg(wechsel, haupt.fenster());
        dlg.exec();
    });
    liste.anmelden(QStringLiteral("frmImportDatenHolen"), [&haupt, &wechsel] {
        frmImport dlg(wechsel, haupt.fenster());
        // Set before exec(), which returns only after the dialog closes.
        dlg.Tag = QStringLiteral("DatenHolenh");
        dlg.exec();
    });
}

} // namespace kassolo
