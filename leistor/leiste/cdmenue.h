#pragma once
// The CD entries of the bar menu: the door of the first two optical drives opens and
// closes from there; without a drive the first pair stands disabled, a third drive gets
// no entries.
#include <QString>
#include <QStringList>
#include <array>

namespace leistor {

struct CdEintrag {
    QString name; // object name of the menu entry
    QString text; // its caption
    QString tag;  // the drive it acts on ("sr0"), empty when none
    bool aktiv = false;
    bool sichtbar = false;
    bool oeffnen = true; // opens the door, else closes it
};

namespace CdMenue {
// mnuCD1, mnuCD2, mnuCDClose1, mnuCDClose2 for the drives found (CdLaufwerk::liste()).
std::array<CdEintrag, 4> eintraege(const QStringList& laufwerke);
} // namespace CdMenue

} // namespace leistor
