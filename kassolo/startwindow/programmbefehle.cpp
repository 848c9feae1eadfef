#include "startbefehle.h"

#include "frmsplash.h"

void ProgrammBefehleVerbinden(frmSplash* fenster)
{
    Q_UNUSED(fenster);
}
