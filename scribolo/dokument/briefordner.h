#pragma once
// Scribolo's letter folder and the files it shares with the program folder on purpose.
// Header-only and on common/ alone, so that a program carrying the letters (Kassolo's copy
// to a stick, which puts them where Scribolo started from the stick reads them, and its
// start, which hands the letter folder over) includes this header by its program folder
// ("scribolo/dokument/briefordner.h") and asks the same rule without linking Scribolo.
#include "anwendung/programm.h"

#include <QString>
#include <QStringList>
#include <array>

namespace scribolo {

namespace Briefordner {

// "<home>ZK-Posmaro/" installed, the program folder itself portable. No settings file
// moves it.
inline Programm::DatenordnerRegeln regeln()
{
    return {QStringLiteral("ZK-Posmaro/"),
            QString(),
            QString(),
            QString(),
            false,
            Programm::DatenordnerRegeln::BeiFehler::Hinweisen};
}

// The templates Scribolo ships in its program folder and copies into the letter folder at
// its start, never over a file already there; the user's own in the letter folder are the
// ones it uses. The four label sheets, one per font size (10, 11, 12 and 14 points) ...
inline const std::array<QString, 4> Etiketten = {
    QStringLiteral("Etiketten_Vorlage_F10.ttx"), QStringLiteral("Etiketten_Vorlage_F11.ttx"),
    QStringLiteral("Etiketten_Vorlage_F12.ttx"), QStringLiteral("Etiketten_Vorlage_F14.ttx")};
// ... and the letterhead.
inline const QString Briefkopf = QStringLiteral("Briefkopf.txm");
inline const QStringList Vorlagen = {Etiketten[0], Etiketten[1], Etiketten[2], Etiketten[3], Briefkopf};

// The address database Scribolo ships in its program folder as a fallback and keeps in the
// letter folder, where the user's addresses are.
inline const QString Adressen = QStringLiteral("address50.adr");

} // namespace Briefordner

} // namespace scribolo
