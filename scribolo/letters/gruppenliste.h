#pragma once
// "ListeGruppe.txt" in the letter folder: the names of the address groups that the
// serial-letter and label windows offer as a filter, as quoted texts in file order.
#include <QStringList>

namespace scribolo {

namespace Gruppenliste {
inline const QString Datei = QStringLiteral("ListeGruppe.txt");
// The two groups a new letter folder starts with.
QStringList standard();
// The group names in file order. A missing file is written with the two standard groups
// first; a file that exists but cannot be read is left as it is and the standard groups
// are offered without touching it. An empty file gives no groups.
QStringList lesen(const QString& ordner);
} // namespace Gruppenliste

} // namespace scribolo
