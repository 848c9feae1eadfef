// Belvano, the importer of shopping lists of version 8.5.
#include "fenster/frmimport.h"

#include "anwendung/programm.h"

int main(int argc, char** argv)
{
    using namespace importer;
    return Programm::ausfuehren(argc, argv, {QStringLiteral("Belvano"), QStringLiteral(IMPORTER_VERSION), {}, {}}, [] {
        if (!frmImport::oeffnen(frmImport::Art::Belvano))
            Programm::beenden();
    });
}
