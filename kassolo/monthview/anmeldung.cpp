#include "monthview/anmeldung.h"

#include "monthview/frmansichtsumerl.h"
#include "monthview/frmdruckvorschau.h"
#include "monthview/frmspaltenauswahl.h"

#include "buch/global.h"
#include "dialoge.h"
#include "mainwindow/frmmain.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using Art = Jahresbuch::Art;

namespace {
template <class Fenster> void folgen(frmMain& haupt, Fenster& fenster)
{
    QObject::connect(&fenster, &Fenster::monatGewaehlt, &haupt, [&haupt](int index) {
        if (haupt.cboMonat->currentIndex() != index)
            haupt.MonatSetzen(index);
    });
}

// The month sum of the group the main window's command named (gKontoGruppe); none for
// any other group.
std::optional<QString> gruppenSumme(frmMain& haupt)
{
    const QString& g = Global::gKontoGruppe;
    if (g == QLatin1String("Einnahmen"))
        return haupt.txtSum(Art::Ein)->text();
    if (g == QLatin1String("Ausgaben"))
        return haupt.txtSum(Art::Fix)->text();
    if (g == QLatin1String("Sonstiges"))
        return haupt.txtSum(Art::Sonst)->text();
    return std::nullopt;
}
} // namespace

void monatFolgen(frmMain& haupt, frmDruckVorschau& fenster) { folgen(haupt, fenster); }
void monatFolgen(frmMain& haupt, frmAnsichtSumErl& fenster) { folgen(haupt, fenster); }

MonatsFenster::Vorgaben monatsVorgaben(frmMain& haupt)
{
    MonatsFenster::Vorgaben v;
    v.monatIndex = haupt.cboMonat->currentIndex();
    v.erweitert = haupt.mnuSaldoBis && haupt.mnuSaldoBis->isChecked();
    v.statusText = [&haupt] { return haupt.sbPanel1 ? haupt.sbPanel1->text() : QString(); };
    return v;
}

void MonatsUebersichtenAnmelden(frmMain& haupt)
{
    Fensterliste& liste = haupt.fensterliste();
    liste.anmelden(QStringLiteral("DruckMonEinaus"), [&haupt] { DruckMonEinaus(haupt); });
    liste.anmelden(QStringLiteral("MonatsUebersichtExportieren"), [&haupt] { MonatsUebersichtExportieren(haupt); });
    liste.anmelden(QStringLiteral("frmAnsichtSumErl"), [&haupt] {
        frmAnsichtSumErl fenster(haupt.offenesBuch(), monatsVorgaben(haupt), &haupt);
        monatFolgen(haupt, fenster);
        fenster.exec();
    });
    const char* namen[3] = {"frmSpaltenAuswahl", "frmSpaltenAuswahlFix", "frmSpaltenAuswahlSonst"};
    for (Art art : {Art::Ein, Art::Fix, Art::Sonst})
        liste.anmelden(QLatin1String(namen[int(art)]), [&haupt, art] {
            frmSpaltenAuswahl fenster(haupt.offenesBuch(), art, gruppenSumme(haupt), &haupt);
            fenster.exec();
        });
}

// ---- the main window's commands ----

void DruckMonEinaus(frmMain& haupt)
{
    if (!haupt.zeilenPruefung(frmMain::Pruefung::Alle))
        return;
    if (Global::gNurAuswahl)
        Dialoge::meldung(&haupt,
                         QStringLiteral("Sie haben den Button [Saldo nur Auswahl] gedrückt.\n"
                                        "Wenn Sie nur die über die Checkboxen ausgewählten Konten drucken wollen,\n"
                                        "benutzen Sie bitte das Menü [Nur Konten mit Auswahl erledigt drucken]"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("HINWEIS"));
    const int monat = haupt.cboMonat->currentIndex();
    QList<Art> getickt;
    if (!haupt.chkNullEin->isChecked() &&
        Dialoge::meldung(&haupt, QStringLiteral("Sollen Konten mit Saldo 0,00 ausgeblendet werden?"),
                         Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage,
                         QStringLiteral("Null-Beträge ausblenden?")) == Dialoge::Antwort::Ja) {
        for (Art art : {Art::Ein, Art::Fix, Art::Sonst})
            if (!haupt.chkNull(art)->isChecked()) {
                haupt.chkNull(art)->click();
                getickt << art;
            }
    }
    haupt.SummenNeuBerechnen();
    {
        frmDruckVorschau fenster(haupt.offenesBuch(), monatsVorgaben(haupt), &haupt);
        monatFolgen(haupt, fenster);
        fenster.exec();
    }
    if (haupt.cboMonat->currentIndex() != monat)
        haupt.MonatSetzen(monat);
    for (Art art : getickt)
        if (haupt.chkNull(art)->isChecked())
            haupt.chkNull(art)->click();
}

void MonatsUebersichtExportieren(frmMain& haupt)
{
    if (!haupt.zeilenPruefung(frmMain::Pruefung::Alle))
        return;
    // The balance row must be the current one, so the sums are recomputed first.
    haupt.SummenNeuBerechnen();
    frmDruckVorschau fenster(haupt.offenesBuch(), monatsVorgaben(haupt), &haupt);
    fenster.chkQuer_Click();
    fenster.Command5_Click();
}
