#pragma once
// The columns of the main window's article grid: which fields it shows in which order,
// their captions, formats, widths and colours, what may be typed into quantity and price,
// and the widths that follow the window's size. The window binds the grid to the list
// and handles what is typed; this part only shapes how the grid looks.
#include "artikel/artikeldatenbank.h"

class DatenGrid;

namespace warlino {

namespace Artikelspalten {

// Sets up the columns of a grid already bound to the articles.
void einrichten(DatenGrid& grid, Artikeldatenbank::Edition edition);
// The tick and unit columns as wide as their contents; the article column (and in the
// extended edition the market column beside it) shares the room the others leave.
void breitenSetzen(DatenGrid& grid, Artikeldatenbank::Edition edition);

} // namespace Artikelspalten

} // namespace warlino
