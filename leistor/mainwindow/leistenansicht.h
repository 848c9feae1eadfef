#pragma once
// What the configuration windows may reach of the run: the shared state, the buttons both
// bars show (changed and written through them; the bars follow), and the command that
// shows the frame setting of the state on the bar that draws frames.
#include "leiste/knoepfe.h"
#include "leiste/zustand.h"

namespace leistor {

class Leistenansicht
{
public:
    virtual ~Leistenansicht() = default;
    virtual Leistenzustand& zustand() = 0;
    virtual Leistenknoepfe& knoepfe() = 0;
    // Frames round the large bar's buttons as gRahmen says; a large bar not made yet takes
    // the setting at its first showing.
    virtual void rahmenZeigen() = 0;
};

} // namespace leistor
