// Zuvanto, the importer of consumption data of version 8.5.
#include "fenster/frmimport.h"

#include "anwendung/programm.h"

int main(int argc, char** argv)
{
    using namespace importer;
    return Programm::ausfuehren(argc, argv, {QStringLiteral("Zuvanto"), QStringLiteral(IMPORTER_VERSION), {}, {}}, [] {
        if (!frmImport::oeffnen(frmImport::Art::Zuvanto))
            Programm::beenden();
    });
}
