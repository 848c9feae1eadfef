#include "startbefehle.h"

#include "frmsplash.h"

void UsbBefehleVerbinden(frmSplash* fenster)
{
    Q_UNUSED(fenster);
}
