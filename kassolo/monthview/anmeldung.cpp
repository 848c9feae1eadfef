#include "monthview/anmeldung.h"

#include "monthview/frmansichtsumerl.h"
#include "monthview/frmdruckvorschau.h"
#include "monthview/frmspaltenauswahl.h"

#include "mainwindow/frmmain.h"

void MonatsUebersichtenAnmelden()
{
    frmMain::fensterAnmelden(QStringLiteral("DruckMonEinaus"), [] { DruckMonEinaus(); });
    frmMain::fensterAnmelden(QStringLiteral("MonatsUebersichtExportieren"), [] { MonatsUebersichtExportieren(); });
    frmMain::fensterAnmelden(QStringLiteral("frmAnsichtSumErl"), [] {
        frmAnsichtSumErl fenster(frmMain::instanz());
        fenster.exec();
    });
    const char* namen[3] = {"frmSpaltenAuswahl", "frmSpaltenAuswahlFix", "frmSpaltenAuswahlSonst"};
    for (Jahresbuch::Art art : {Jahresbuch::Art::Ein, Jahresbuch::Art::Fix, Jahresbuch::Art::Sonst})
        frmMain::fensterAnmelden(QLatin1String(namen[int(art)]), [art] {
            frmSpaltenAuswahl fenster(art, frmMain::instanz());
            fenster.exec();
        });
}
