#pragma once
// An older shopping list ("*.wlv", version 8.5) written into the shopping list's file
// "Warlino.zke" of the data folder: its articles over the list's articles by position in
// the order of Nr (further old articles appended, surplus ones of the list kept), its
// option row over the list's. The old list is only read and recognised first; all writes
// are one transaction, so a failure or a kill leaves the list as it was. A list that a
// shopping-list window holds open is not touched.
#include "uebertragung/tabellenuebertragung.h"

#include <QString>

namespace importer {

namespace Listenuebernahme {

// The open dialog's filter and title.
inline const QString Filter = QStringLiteral("*.wlv (Warlino)|*.wlv");
inline const QString DialogTitel = QStringLiteral("Daten importieren");
inline const QString FehlerTitel = QStringLiteral("Fehler beim öffnen der Datenbank");

// The two transfers, articles first.
const Tabellenuebertragung::Liste& artikel();
const Tabellenuebertragung::Liste& optionen();

// "<datenOrdner>Warlino.zke"
QString zielPfad(const QString& datenOrdner);

enum class Ergebnis {
    Importiert, // "Daten wurden importiert"
    ZielFehlt,  // no "Warlino.zke" in the data folder
    KeineListe, // the chosen file is no list of version 8.5
    ListeOffen, // a shopping-list window holds the list open
    Fehler      // the list could not be opened or written; it is as it was
};
// The title of the message that goes with an outcome.
QString titel(Ergebnis ergebnis);

struct Zahlen {
    Tabellenuebertragung::Ergebnis artikel;
    Tabellenuebertragung::Ergebnis optionen;
};

// The whole import after the choice of the old list; *meldung is the message to show
// (the success message too).
Ergebnis importieren(const QString& altPfad, const QString& datenOrdner, Zahlen* zahlen, QString* meldung);

} // namespace Listenuebernahme

} // namespace importer
