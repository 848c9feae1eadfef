// Altovan, the importer of household books of version 8.
#include "fenster/frmimport85.h"

#include "anwendung/programm.h"

int main(int argc, char** argv)
{
    using namespace importer;
    return Programm::ausfuehren(argc, argv, {QStringLiteral("Altovan"), QStringLiteral(IMPORTER_VERSION), {}, {}}, [] {
        // Without a target folder Altovan has nothing to do.
        if (!frmImport85::oeffnen())
            Programm::beenden();
    });
}
