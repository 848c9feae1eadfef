#pragma once
// What the configuration windows may reach of the run: the shared state, the bar in use
// (the small one while it is the chosen size, else the large one) and the large bar when
// it exists, which alone shows frames.
#include "leiste/zustand.h"

class frmLeiste;

class Leistenansicht
{
public:
    virtual ~Leistenansicht() = default;
    virtual Leistenzustand& zustand() = 0;
    virtual frmLeiste& leisteInGebrauch() = 0;
    virtual frmLeiste* grosseLeiste() = 0;
};
