/*
 * Registers the month overviews with the window list by name and holds the two commands that wrap
 * the print preview. A registered entry is a lambda that either builds its window on the stack or
 * calls one of those commands. Months travel as list indexes from 0, while monatSetzen and
 * frmSpaltenAuswahl count from 1, hence the + 1 in those calls. The lambdas keep references, so
 * the book and the main view must live as long as the entries can be called.
 */
#include "monthview/anmeldung.h"

#include "monthview/frmansichtsumerl.h"
#include "monthview/frmdruckvorschau.h"
#include "monthview/frmspaltenauswahl.h"

#include "oberflaeche/dialoge.h"
#include "oberflaeche/fensterliste.h"
#include "mainwindow/hauptansicht.h"

#include <QWidget>

namespace kassolo {

using Art = Jahresbuch::Art;

namespace {
// Index 2, March, becomes monatSetzen(3); a month the main view already shows is not set again.
template <class Fenster> void folgen(Monatsansicht& haupt, Fenster& fenster)
{
    QObject::connect(&fenster, &Fenster::monatGewaehlt, haupt.fenster(), [&haupt](int index) {
        if (haupt.monatIndex() != index)
            haupt.monatSetzen(index + 1);
    });
}

// The month sum of the kind the main window's command named; none before any.
std::optional<QString> gruppenSumme(Monatsansicht& haupt)
{
    if (const std::optional<Art> art = haupt.genannteArt())
        return haupt.summeText(*art);
    return std::nullopt;
}
} // namespace

void monatFolgen(Monatsansicht& haupt, frmDruckVorschau& fenster) { folgen(haupt, fenster); }
void monatFolgen(Monatsansicht& haupt, frmAnsichtSumErl& fenster) { folgen(haupt, fenster); }

MonatsFenster::Vorgaben monatsVorgaben(Monatsansicht& haupt)
{
    MonatsFenster::Vorgaben v;
    v.monatIndex = haupt.monatIndex();
    v.erweitert = haupt.erweiterterSaldo();
    v.statusText = [&haupt] { return haupt.statusText(); };
    return v;
}

void MonatsUebersichtenAnmelden(Fensterliste& liste, Buch& buch, Monatsansicht& haupt)
{
    liste.anmelden(QStringLiteral("DruckMonEinaus"), [&buch, &haupt] { DruckMonEinaus(buch, haupt); });
    liste.anmelden(QStringLiteral("MonatsUebersichtExportieren"),
                   [&buch, &haupt] { MonatsUebersichtExportieren(buch, haupt); });
    liste.anmelden(QStringLiteral("frmAnsichtSumErl"), [&buch, &haupt] {
        frmAnsichtSumErl fenster(buch, monatsVorgaben(haupt), haupt.fenster());
        monatFolgen(haupt, fenster);
        fenster.exec();
    });
    // Indexed by int(art), so the names must stay in the order of the Art values.
    const char* namen[3] = {"frmSpaltenAuswahl", "frmSpaltenAuswahlFix", "frmSpaltenAuswahlSonst"};
    for (Art art : {Art::Ein, Art::Fix, Art::Sonst})
        liste.anmelden(QLatin1String(namen[int(art)]), [&buch, &haupt, art] {
            frmSpaltenAuswahl fenster(buch, art, haupt.monatIndex() + 1, gruppenSumme(haupt), haupt.nurAuswahl(),
                                      haupt.fenster());
            fenster.exec();
        });
}

// ---- the main window's commands ----

void DruckMonEinaus(Buch& buch, Monatsansicht& haupt)
{
    if (!haupt.kontenVorhanden())
        return;
    // Only a hint: the command goes on after it.
    if (haupt.nurAuswahl())
        Dialoge::meldung(haupt.fenster(),
                         QStringLiteral("Sie haben den Button [Saldo nur Auswahl] gedrückt.\n"
                                        "Wenn Sie nur die über die Checkboxen ausgewählten Konten drucken wollen,\n"
                                        "benutzen Sie bitte das Menü [Nur Konten mit Auswahl erledigt drucken]"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("HINWEIS"));
    const int monat = haupt.monatIndex();
    QList<Art> getickt;
    // The filter of Ein alone decides whether the question comes. After a yes, getickt records
    // just the filters switched on here, so one that was on before stays on at the end.
    if (!haupt.nullFilter(Art::Ein) &&
        Dialoge::meldung(haupt.fenster(), QStringLiteral("Sollen Konten mit Saldo 0,00 ausgeblendet werden?"),
                         Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage,
                         QStringLiteral("Null-Beträge ausblenden?")) == Dialoge::Antwort::Ja) {
        for (Art art : {Art::Ein, Art::Fix, Art::Sonst})
            if (!haupt.nullFilter(art)) {
                haupt.nullFilterUmschalten(art);
                getickt << art;
            }
    }
    // The window fills its table in its constructor, so the sums must be current before it is
    // made.
    haupt.summenNeuBerechnen();
    {
        frmDruckVorschau fenster(buch, monatsVorgaben(haupt), haupt.fenster());
        monatFolgen(haupt, fenster);
        fenster.exec();
    }
    // Opened at index 2 and left at index 4, the main view goes back with monatSetzen(3).
    if (haupt.monatIndex() != monat)
        haupt.monatSetzen(monat + 1);
    // The call flips the filter, so one that is already off again must be skipped or it would be
    // turned on.
    for (Art art : getickt)
        if (haupt.nullFilter(art))
            haupt.nullFilterUmschalten(art);
}

void MonatsUebersichtExportieren(Buch& buch, Monatsansicht& haupt)
{
    if (!haupt.kontenVorhanden())
        return;
    // The balance row must be the current one, so the sums are recomputed first.
    haupt.summenNeuBerechnen();
    frmDruckVorschau fenster(buch, monatsVorgaben(haupt), haupt.fenster());
    // Without a show event nothing has set the layout yet. In a new window chkQuer is unticked, so
    // this gives portrait, and Check2 is off, so the month table is exported.
    fenster.chkQuer_Click();
    fenster.Command5_Click();
}

} // namespace kassolo
