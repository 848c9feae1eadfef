#pragma once
// Copying a whole file into place: under a temporary name beside the target, synced to
// disk, then renamed. A failed copy leaves no half-written file, and the file it was to
// replace stays whole until the new one takes its name.
#include <QString>

namespace Dateikopie {
enum class Modus { Ersetzen, NichtUeberschreiben };
// 0 on success, else an errno value: ENOENT when the source is missing, EEXIST when the
// target exists and must not be overwritten, EISDIR when a folder stands at the target.
// *grund gets a short German reason.
int kopieren(const QString& quelle, const QString& ziel, Modus modus, QString* grund = nullptr);
} // namespace Dateikopie
