#pragma once
// A DatenGrid's look kept in a file under a name, so that a program can save it before it
// sets the grid up for paper and load it back afterwards. The file is text of our own: one
// section "[name]" per layout, lines "Schrift=10", "Ueberschrift=9", "Kopf=#RRGGBB #RRGGBB",
// and one line per column "Spalte=<field>;<width in twips>;<1 shown, 0 hidden>;<#RRGGBB or
// empty>". Saving a name replaces that section and keeps the others; the file is written
// whole or not at all.
#include <QString>

class DatenGrid;

namespace GridLayout {
// False with a German message naming the file when it cannot be written.
bool speichern(const DatenGrid& grid, const QString& pfad, const QString& name, QString* meldung);
// Loads the layout of that name into the grid. False, with the grid unchanged, when the
// file or the name is missing or cannot be read.
bool laden(DatenGrid& grid, const QString& pfad, const QString& name);
} // namespace GridLayout
