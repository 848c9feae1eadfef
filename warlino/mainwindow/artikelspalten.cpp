#include "mainwindow/artikelspalten.h"

#include "tabellen/datengrid.h"
#include "grundwerte/twips.h"

#include <QHeaderView>
#include <QSet>
#include <QTableView>

namespace warlino {

namespace Artikelspalten {

namespace A = Artikeldatenbank;

namespace {
// Narrower than this an article name cannot be read; the grid then scrolls sideways.
constexpr int MindestArtikelBreite = 1200;

// A column as wide as QTableView::resizeColumnToContents makes it while the view is hidden
// (its heading and the cells of its first rows, as many as the heading's precision), with
// each different cell measured once: a register of hundreds of articles holds a handful
// of units and two tick states, and measuring every cell of it cost more at the start
// than all the rest of the window.
void anInhaltAnpassen(QTableView* v, int spalte)
{
    if (spalte < 0)
        return;
    v->ensurePolished();
    const QAbstractItemModel* m = v->model();
    const int hoechstens = v->horizontalHeader()->resizeContentsPrecision();
    QSet<std::pair<QString, int>> gemessen;
    int inhalt = 0;
    int gezaehlt = 0;
    for (int z = 0; z < m->rowCount() && (hoechstens <= 0 || gezaehlt < hoechstens); ++z) {
        if (v->isRowHidden(z))
            continue;
        ++gezaehlt;
        const QModelIndex i = m->index(z, spalte);
        // A cell with a picture of its own is measured whatever its text.
        const std::pair<QString, int> art{i.data(Qt::DisplayRole).toString(), i.data(Qt::CheckStateRole).toInt()};
        if (i.data(Qt::DecorationRole).isNull() && gemessen.contains(art))
            continue;
        gemessen.insert(art);
        inhalt = qMax(inhalt, v->sizeHintForIndex(i).width());
    }
    if (v->showGrid())
        ++inhalt;
    const QHeaderView* kopf = v->horizontalHeader();
    v->horizontalHeader()->resizeSection(spalte, qMax(inhalt, kopf->isHidden() ? 0 : kopf->sectionSizeHint(spalte)));
}
} // namespace

void einrichten(DatenGrid& grid, A::Edition edition)
{
    grid.setSpalten(A::gridFelder(edition));
    // The grid has no column footers: its rows reach the bottom of the page.
    grid.setFusszeileSichtbar(false);
    grid.setUeberschrift(A::Stck, QStringLiteral("Stck"));
    grid.setUeberschrift(A::Einheit, QStringLiteral("Einheit"));
    grid.setUeberschrift(A::Artikel, QStringLiteral("Artikel"));
    grid.setUeberschrift(A::Frei, QStringLiteral("Markt"));
    grid.setUeberschrift(A::EinzPreis, QStringLiteral("Preis je\nEinheit"));
    grid.setUeberschrift(A::GesPreis, QStringLiteral("Gesamt\nPreis"));
    grid.setUeberschrift(A::Auswaehlen, QStringLiteral("Auswahl"));
    grid.setWerteListe(A::Einheit, A::einheiten());
    grid.setWerteListeZeilen(A::Einheit, A::einheiten().size());
    grid.setKontrollkaestchen(A::Auswaehlen, true);
    grid.setFormat(A::Stck, DatenGrid::Format::Zahl);
    grid.setFormat(A::EinzPreis, DatenGrid::Format::Standard);
    grid.setFormat(A::GesPreis, DatenGrid::Format::Standard);
    grid.setAusrichtung(A::Stck, Qt::AlignCenter);
    grid.setAusrichtung(A::Auswaehlen, Qt::AlignLeft | Qt::AlignVCenter);
    grid.setBreite(A::Stck, 600);
    grid.setBreite(A::Frei, 1500);
    grid.setBreite(A::EinzPreis, 1000);
    grid.setBreite(A::GesPreis, 1000);
    // The total is computed, never typed.
    grid.setGesperrt(A::GesPreis, true);
    grid.setKopfFarben(Qt::white, QColor(0, 0, 128));
    QFont kopf = grid.schrift();
    kopf.setBold(true);
    kopf.setPointSize(9);
    grid.setUeberschriftSchrift(kopf);
    grid.ansicht()->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // A column colour, so that the print set-up can change it and put it back.
    grid.setSpaltenFarbe(A::GesPreis, QColor(224, 224, 224));
    // Quantity and unit price take only what a number is written with.
    grid.setTastenFilter([g = &grid](int spalte, const QString& taste) {
        const QString feld = g->spaltenFeld(spalte);
        if (feld != A::Stck && feld != A::EinzPreis)
            return true;
        for (const QChar c : taste)
            if (!QStringLiteral("-0123456789.,").contains(c))
                return false;
        return true;
    });
}

void breitenSetzen(DatenGrid& grid, A::Edition edition)
{
    QTableView* v = grid.ansicht();
    for (const QString& feld : {A::Auswaehlen, A::Einheit})
        anInhaltAnpassen(v, grid.spaltenIndex(feld));
    // The article column (and in the extended edition the market column beside it) shares
    // the room the other columns leave.
    int andere = 0;
    for (int s = 0; s < grid.spaltenAnzahl(); ++s)
        if (grid.spaltenFeld(s) != A::Artikel && grid.spaltenFeld(s) != A::Frei)
            andere += grid.breite(s);
    // The 800 twips leave room for the row markers and the scroll bar.
    const int frei = Twips::twips(grid.width()) - andere - 800;
    if (edition == A::Edition::Plus) {
        const int halb = qMax(frei / 2, MindestArtikelBreite);
        grid.setBreite(A::Artikel, halb);
        grid.setBreite(A::Frei, halb);
    } else {
        grid.setBreite(A::Artikel, qMax(frei, MindestArtikelBreite));
    }
    v->horizontalHeader()->setStretchLastSection(true);
}

} // namespace Artikelspalten

} // namespace warlino
