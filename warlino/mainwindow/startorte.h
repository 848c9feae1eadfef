#pragma once
// Where the shopping list finds its program folder and its data: the folder "ZK-Kassolo"
// below the home folder, or the program folder itself when the program runs from a
// removable drive, and the list "Warlino.zke" there, made from the template beside the
// program when it is missing.
#include "grundwerte/plattform.h"

#include <QList>
#include <QString>

namespace warlino {

namespace Startorte {

struct Orte {
    QString progPfad;  // with "/"
    QString datenPfad; // with "/"
    bool portabel = false;
    QString liste() const;  // the list in the data folder
    QString layout() const; // the grid's saved layout beside it
};

// The folders of a start, worked out without touching the disk.
Orte ermitteln(const QString& progPfad, const QString& home, const QList<Plattform::Laufwerk>& laufwerke);
// The same, and the data folder made when it is missing (one level below home).
Orte einrichten(const QString& progPfad, const QString& home, const QList<Plattform::Laufwerk>& laufwerke);

// Makes the list a copy of the template when it is missing; an existing list is left as
// it is. A new list starts without a saved grid layout. False with a German message
// naming the file when the copy could not be made (template missing, folder not
// writable); nothing is left behind then.
[[nodiscard]] bool listeAnlegen(const Orte& orte, QString* meldung);

} // namespace Startorte

} // namespace warlino
