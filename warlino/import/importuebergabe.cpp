#include "import/importuebergabe.h"

#include "artikel/einkaufsliste.h"
#include "dialoge.h"
#include "plattform.h"

namespace Importuebergabe {

bool uebergeben(QWidget* fenster, Einkaufsliste& liste, const QString& programmOrdner)
{
    const QString listenPfad = liste.datenbank() ? liste.datenbank()->pfad() : QString();
    const QString titel = QStringLiteral("Import Warlino");
    const QString ordner = Plattform::mitSchraegstrich(programmOrdner);
    liste.schliessen();
    if (Plattform::programmAusfuehren(Plattform::programmDatei(ordner, Programmname), ordner)) {
        Dialoge::meldung(fenster, QStringLiteral("Starten Sie das Programm jetzt neu!"), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Information, titel);
        return true;
    }
    Dialoge::meldung(fenster, QStringLiteral("Das Importprogramm Belvano konnte nicht gestartet werden."),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, titel);
    QString meldung;
    if (!listenPfad.isEmpty() && !liste.oeffnen(listenPfad, &meldung))
        Dialoge::meldung(fenster, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
    return false;
}

} // namespace Importuebergabe
