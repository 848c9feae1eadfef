/*
 * Prints through the live grid and the live list, not through copies, so both are changed for the
 * preview and put back afterwards. drucken leads the run: it settles the market, saves the layout,
 * asks which rows to print, sets the list's print view, lets DruckEinrichten show the preview and
 * then sets the view for the screen. The view has to be set before the sum is taken, because
 * ansichtsSumme follows the current view.
 */
#include "druck/registerdruck.h"

#include "artikel/artikelrechnung.h"
#include "artikel/einkaufsliste.h"
#include "tabellen/datengrid.h"
#include "oberflaeche/dialoge.h"
#include "tabellen/gridlayout.h"
#include "tabellen/tabellendruck.h"

#include <QLocale>

namespace warlino {

namespace A = Artikeldatenbank;

namespace Registerdruck {

// The position in the list is the column number. The plain edition has five entries, because its
// article column takes 2550 + 2000 = 4550.
QList<int> druckBreiten(A::Edition edition)
{
    if (edition == A::Edition::Standard)
        return {650, 800, 4550, 1350, 1280};
    return {650, 800, 2550, 2000, 1350, 1280};
}

QString layoutPfad(const QString& datenOrdner) { return datenOrdner + A::Layoutdatei; }

QString kopfzeile(const QDate& tag)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(tag, QLocale::LongFormat);
}

QString fusszeile(const QString& registerName, Geld summe)
{
    return registerName + QStringLiteral("  Summe  ") + summe.text();
}

void LayoutSpeichern(QWidget* fenster, const DatenGrid& grid, const QString& datenOrdner)
{
    QString meldung;
    if (!GridLayout::speichern(grid, layoutPfad(datenOrdner), LayoutName, &meldung))
        Dialoge::meldung(fenster, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
}

void LayoutLaden(DatenGrid& grid, const QString& datenOrdner)
{
    static_cast<void>(GridLayout::laden(grid, layoutPfad(datenOrdner), LayoutName)); // no file: nothing to load
}

// Columns beyond the end of breiten keep their screen width.
void DruckEinrichten(QWidget* fenster, DatenGrid& grid, const QList<int>& breiten, const QString& registerName,
                     Geld summe, const QString& datenOrdner)
{
    // The screen look in memory: it comes back even when the layout file is missing.
    const DatenGrid::Layout bildschirm = grid.layout();
    // Changing a copy of the grid's own font keeps its family and style; only the size becomes 10
    // pt.
    QFont schrift = grid.schrift();
    schrift.setPointSizeF(10);
    grid.setSchrift(schrift);
    for (int s = 0; s < breiten.size(); ++s)
        grid.setBreite(s, breiten.at(s));
    grid.setSpaltenFarbe(A::GesPreis, Qt::white);
    grid.setKopfFarben(Qt::white, QColor(0, 0, 128));
    grid.setSichtbar(A::Auswaehlen, false);

    TabellenDruck::VorschauEinstellungen e;
    e.kopfzeile = kopfzeile(QDate::currentDate());
    e.fusszeile = fusszeile(registerName, summe);
    e.maximiert = true;
    e.zoomProzent = 100;
    TabellenDruck::vorschau(fenster, grid, e);

    // The order decides which look wins: the layout file is applied last, over the look from
    // memory. When the load fails, the look from memory remains.
    grid.setLayout(bildschirm);
    LayoutLaden(grid, datenOrdner);
}

namespace {
// For example, ticked rows without a market give Ausgewaehlt, and all rows with a market give
// Markt.
Einkaufsliste::Filter filterFuer(bool nurAusgewaehlte, bool markt)
{
    using F = Einkaufsliste::Filter;
    if (markt)
        return nurAusgewaehlte ? F::MarktAusgewaehlt : F::Markt;
    return nurAusgewaehlte ? F::Ausgewaehlt : F::Alle;
}
} // namespace

void drucken(QWidget* fenster, Einkaufsliste& liste, DatenGrid& grid, A::Edition edition, const Auftrag& a,
             const QString& datenOrdner)
{
    // A cell still being edited has to reach the list before the view changes and the sum is
    // taken.
    grid.commitEdit();
    // A market print needs a market from the list; "Alle anzeigen" stands for the whole register.
    const bool ganzesRegister = a.marktDruck && a.markt == Artikelrechnung::AlleAnzeigen;
    const bool markt = a.marktDruck && !ganzesRegister;
    // Leaves before the layout file, the grid or the view has been touched.
    if (a.marktDruck && !ganzesRegister && (!a.marktGewaehlt || a.markt.isEmpty())) {
        Dialoge::meldung(fenster, QStringLiteral("Bitte wählen Sie zuerst einen Markt aus."), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Information);
        return;
    }
    // Has to come before DruckEinrichten, otherwise the paper look would be saved as the screen
    // layout.
    LayoutSpeichern(fenster, grid, datenOrdner);
    // There is no way to cancel here: an answer other than Ja prints all rows.
    const bool nurAusgewaehlte =
        Dialoge::meldung(fenster, QStringLiteral("Sollen nur die ausgewählten Zeilen gedruckt werden ?"),
                         Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Keins,
                         QStringLiteral("Tabelle %1drucken").arg(a.registerName),
                         Dialoge::Antwort::Ja) == Dialoge::Antwort::Ja;
    // The list's view is still unchanged at this point, so nothing has to be put back.
    if (!A::istRegister(a.registerNr))
        return;

    Einkaufsliste::Ansicht druck;
    druck.registerNr = a.registerNr;
    druck.filter = filterFuer(nurAusgewaehlte, markt);
    druck.markt = a.markt;
    druck.alphabetisch = a.alphabetisch;
    QString meldung;
    if (liste.ansichtSetzen(druck, &meldung)) {
        const Geld summe = liste.ansichtsSumme(); // the sum of what is printed
        DruckEinrichten(fenster, grid, druckBreiten(edition), a.registerName, summe, datenOrdner);
    } else {
        Dialoge::meldung(fenster, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
    }

    // Runs after a failed print view as well. The copy keeps register and market; alleAnzeigen is
    // negated because filterFuer asks for ticked rows only, so true gives Alle, or Markt in a
    // market print.
    Einkaufsliste::Ansicht zurueck = druck;
    zurueck.filter = filterFuer(!a.alleAnzeigen, markt);
    zurueck.alphabetisch = false;
    if (!liste.ansichtSetzen(zurueck, &meldung))
        Dialoge::meldung(fenster, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
}

} // namespace Registerdruck

} // namespace warlino
