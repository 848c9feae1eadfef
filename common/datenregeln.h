#pragma once
// The data-folder rules of the suite's programs whose data Kassolo's copy to a stick
// carries, kept here so that the copy asks the very rule each program starts by without
// linking that program: the copy puts each program's data where that program, started
// from the stick, reads them. With them the files that Scribolo's letter folder shares
// with its program folder on purpose.
#include "programm.h"

#include <QString>
#include <QStringList>

namespace Datenregeln {

// Riduruzid's own folder below the suite's program folder.
inline const QString VerbrauchProgramm = QStringLiteral("Vorazidurazurezezud/");

// Riduruzid: "<home>ZK-Kassolo/Vorazidurazurezezud/" installed,
// "<its program folder>Vorazidurazurezezud/" portable; "Pfad_von_KSL.txt" in that
// default folder moves it to "Vorazidurazurezezud/" below the base folder it names
// (portable too). A setting that cannot be followed stays, and the user is told why.
inline Programm::DatenordnerRegeln verbrauch()
{
    const QString unter = QStringLiteral("Vorazidurazurezezud/");
    return {QStringLiteral("ZK-Kassolo/") + unter, unter, unter,
            QStringLiteral("Pfad_von_KSL.txt"),    true,  Programm::DatenordnerRegeln::BeiFehler::Hinweisen};
}

// Scribolo's letter folder: "<home>ZK-Posmaro/" installed, its own program folder
// portable. No settings file moves it.
inline Programm::DatenordnerRegeln briefe()
{
    return {QStringLiteral("ZK-Posmaro/"),
            QString(),
            QString(),
            QString(),
            false,
            Programm::DatenordnerRegeln::BeiFehler::Hinweisen};
}

// The templates Scribolo ships in its program folder and copies into the letter folder at
// its start, never over a file already there: the four label sheets and the letterhead.
// The user's own in the letter folder are the ones Scribolo uses.
inline const QStringList BriefVorlagen = {QStringLiteral("Etiketten_Vorlage_F10.ttx"),
                                          QStringLiteral("Etiketten_Vorlage_F11.ttx"),
                                          QStringLiteral("Etiketten_Vorlage_F12.ttx"),
                                          QStringLiteral("Etiketten_Vorlage_F14.ttx"), QStringLiteral("Briefkopf.txm")};
// The address database Scribolo ships in its program folder as a fallback and keeps in
// the letter folder, where the user's addresses are.
inline const QString BriefAdressen = QStringLiteral("address50.adr");

} // namespace Datenregeln
