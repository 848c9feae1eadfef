#pragma once
// The lists of descriptions typed into itemized statements, one file per category and kind
// ("<Kname>EingabeEin.dat" …) in the data folder. A file holds one plain description per
// line; it is read as UTF-8, older files written in Windows-1252 are still understood.
#include "buch/jahresbuch.h"

#include <QString>
#include <QStringList>

namespace kassolo {

namespace Beschreibungsliste {

// gDatenPfad + kname + "EingabeEin.dat" / "EingabeFix.dat" / "EingabeSonst.dat";
// "" when the name could leave the data folder or is empty.
QString dateiPfad(const QString& datenPfad, const QString& kname, Jahresbuch::Art art);
// The entries in file order; no file or "" path: empty.
QStringList lesen(const QString& pfad);
// One plain line each, written whole (or not at all; then false with the German reason
// in *grund); "" path: false, nothing written.
[[nodiscard]] bool speichern(const QString& pfad, const QStringList& eintraege, QString* grund = nullptr);
// The first entry that starts with `anfang` (literal, case-sensitive); "" when none or anfang empty.
QString vervollstaendigen(const QStringList& liste, const QString& anfang);
// Appends text when it is not empty and not yet in the list; true when appended.
bool aufnehmen(QStringList& liste, const QString& text);

} // namespace Beschreibungsliste

} // namespace kassolo
