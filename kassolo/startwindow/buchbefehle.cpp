#include "startbefehle.h"

#include "frmsplash.h"

void BuchBefehleVerbinden(frmSplash* fenster)
{
    Q_UNUSED(fenster);
}
