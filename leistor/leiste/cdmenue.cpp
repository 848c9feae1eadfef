/*
 * Fills the four door entries of the bar menu from the list of drive names, beginning with a table
 * for no drives at all and overwriting the pair of each drive it finds.
 */
#include "leiste/cdmenue.h"

#include "dateien/cdlaufwerk.h"

namespace leistor {

std::array<CdEintrag, 4> CdMenue::eintraege(const QStringList& laufwerke)
{
    std::array<CdEintrag, 4> e{
        CdEintrag{QStringLiteral("mnuCD1"), QStringLiteral("CD-Laufwerk öffnen"), {}, false, true, true},
        CdEintrag{QStringLiteral("mnuCD2"), QStringLiteral("CD-Laufwerk öffnen"), {}, false, false, true},
        CdEintrag{QStringLiteral("mnuCDClose1"), QStringLiteral("CD-Laufwerk schließen"), {}, false, true, false},
        CdEintrag{QStringLiteral("mnuCDClose2"), QStringLiteral("CD-Laufwerk schließen"), {}, false, false, false}};
    // Entry i opens and entry i + 2 closes the same drive: with only "sr0", entries 0 and 2 are
    // named and enabled, 1 and 3 stay hidden.
    for (int i = 0; i < 2 && i < laufwerke.size(); ++i) {
        for (CdEintrag* eintrag : {&e[i], &e[i + 2]}) {
            // Two blanks on either side set the drive's name apart.
            eintrag->text =
                QStringLiteral("CD-Laufwerk  %1  %2")
                    .arg(laufwerke[i], eintrag->oeffnen ? QStringLiteral("öffnen") : QStringLiteral("schließen"));
            eintrag->tag = laufwerke[i];
            eintrag->aktiv = true;
            eintrag->sichtbar = true;
        }
    }
    return e;
}

} // namespace leistor
