/*
 * Puts tables on paper along two paths: a FlexTabelle goes straight to the printer, a DatenGrid
 * goes through a preview window. Both painting functions work in two passes: they fix the column
 * scale and split the rows into pages, then paint page by page. The public functions set up the
 * printer, have the target checked, open the painter and hand over. The paths share two variables,
 * the PDF path that replaces the dialogs and the page count of the last painting. In the preview
 * one callback paints both the screen pages and the real print.
 */
#include "tabellen/tabellendruck.h"

#include "tabellen/datengrid.h"
#include "tabellen/datengridhtml.h"
#include "oberflaeche/dialoge.h"
#include "drucken/druckziel.h"
#include "grundwerte/farben.h"
#include "tabellen/flextabelle.h"
#include "tabellen/tabellenmaler.h"
#include "grundwerte/zahl.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTableView>
#include <QToolBar>
#include <algorithm>
#include <cmath>

namespace {
// Empty means a real printer with its dialogs. A path set here stays in force for both printing
// paths until it is replaced.
QString g_druckZiel;
// Holds 0 after a painting that failed on a new page. A run that ends before painting, for example
// because the user cancelled, leaves the older number standing.
int g_seiten = 0;

// Resolution divided by this gives device units per twip: at 600 dpi a column of 2880 twips (two
// inches) becomes 1200 units.
constexpr double kTwipsProZoll = 1440.0;

// Printing into the test file instead of a printer.
void zielEinstellen(QPrinter& drucker)
{
    if (g_druckZiel.isEmpty())
        return;
    // Format and file name have to be set before a painter begins on the printer, because QPrinter
    // does not change them during a running job.
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(g_druckZiel);
}

void druckFehler(QWidget* eltern)
{
    Dialoge::meldung(eltern,
                     QStringLiteral("Der Druck konnte nicht ausgeführt werden. Bitte prüfen Sie, ob ein Drucker "
                                    "eingerichtet und bereit ist."),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
}

// Whether the printer may begin (Druckziel); a refused file is told.
bool zielErlaubt(QWidget* eltern, const QPrinter& drucker)
{
    QString grund;
    if (Druckziel::erlaubt(drucker, &grund))
        return true;
    Dialoge::meldung(eltern, grund, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
    return false;
}

// ---- FlexTabelle ------------------------------------------------------------------------

struct Platz {
    int zeile;
    // Top edge in device units, counted from the top of the printable area of its own page.
    double y;
    double hoehe;
};

// Paints the table onto the pages of the printer: fixed rows at the top of every page,
// the title above the table on the first page, columns scaled to the page width.
int tabelleMalen(QPrinter& drucker, QPainter& p, const FlexTabelle& t, const QString& titel)
{
    // Just the size of this rectangle is used. The painter's origin already lies at the corner of
    // the printable area, so the coordinates below start at 0,0 and contain no margins.
    const QRectF seite = drucker.pageLayout().paintRectPixels(drucker.resolution());
    const double breite = seite.width();
    const double hoehe = seite.height();
    const double k = drucker.resolution() / kTwipsProZoll; // device units per twip

    // Holds the table's own column numbers in ascending order. The searches through merged ranges
    // below rely on that order.
    QVector<int> spalten;
    double tabellenBreite = 0;
    for (int s = 0; s < t.spalten(); ++s)
        if (!t.spalteVerborgen(s) && t.spaltenBreite(s) > 0) {
            spalten << s;
            tabellenBreite += t.spaltenBreite(s) * k;
        }
    // Shrinks a wide table but does not stretch a narrow one. Columns adding up to 6000 units on a
    // page 4800 wide give 0.8, and widths, row heights, fonts and insets all take this factor.
    const double faktor = tabellenBreite > breite && tabellenBreite > 0 ? breite / tabellenBreite : 1.0;
    // Both lists are indexed by table column, not by position in spalten. Columns that are not
    // printed keep -1 and 0.
    QVector<double> x(t.spalten() + 1, -1.0), b(t.spalten(), 0.0);
    double lauf = 0;
    for (int s : spalten) {
        x[s] = lauf;
        b[s] = t.spaltenBreite(s) * k * faktor;
        lauf += b[s];
    }

    // Fixed rows are kept apart because they are placed again on each page, while data rows are
    // used up once.
    QVector<int> feste, daten;
    for (int z = 0; z < t.zeilen(); ++z) {
        if (t.zeileVerborgen(z) || t.zeilenHoehe(z) <= 0)
            continue;
        (z < t.festeZeilen() ? feste : daten) << z;
    }
    // Three pixels at 96 dpi, turned into device units: 18.75 at 600 dpi before scaling.
    const double rand = 3.0 * drucker.resolution() / 96.0 * faktor;
    // A heading that does not fit its column goes on in further lines, and its row grows.
    QHash<int, double> kopfHoehen;
    for (int z : feste) {
        // In this loop hoehe, and further down breite, hide the page measurements of the same
        // names.
        double hoehe = t.zeilenHoehe(z) * k * faktor;
        for (int s : spalten) {
            // Ranges that span several rows do not make a single row grow, and a range across
            // columns is measured once, at its first column, with the width of its printed columns
            // together.
            const HtmlTabellenQuelle::Bereich bereich = t.verbundenerBereich(z, s);
            if (bereich.ersteZeile != bereich.letzteZeile || s != bereich.ersteSpalte)
                continue;
            double breite = 0;
            for (int c : spalten)
                if (c >= bereich.ersteSpalte && c <= bereich.letzteSpalte)
                    breite += b.at(c);
            // Scaled just as zelleMalen scales it through schriftFaktor. If the two differed, the
            // measured height would no longer fit the drawn text.
            QFont f = t.zellSchrift(z, s);
            if (faktor != 1.0 && f.pointSizeF() > 0)
                f.setPointSizeF(qMax(1.0, f.pointSizeF() * faktor));
            const double text = TabellenMaler::textHoehe(t.anzeigeText(z, s), f, breite - 2 * rand, &drucker);
            hoehe = std::max(hoehe, text + 2 * rand);
        }
        kopfHoehen.insert(z, hoehe);
    }
    // Fixed rows answer with their measured height, data rows with their scaled nominal height.
    // Layout and painting both depend on these values.
    auto zeilenHoehe = [&](int z) { return kopfHoehen.value(z, t.zeilenHoehe(z) * k * faktor); };

    QFont titelSchrift(t.schrift().family());
    titelSchrift.setPointSizeF(12);
    titelSchrift.setBold(true);
    // The title keeps its 12 points even if the table is shrunk. Without a title no space is
    // reserved.
    const double titelHoehe = titel.isEmpty() ? 0.0 : QFontMetricsF(titelSchrift, &drucker).height() * 1.6;

    // Rows onto pages. A page always takes at least one row, however tall.
    QVector<QVector<Platz>> seiten;
    int naechste = 0;
    // The body runs at least once, so a table without data rows still gives one page with its
    // fixed rows.
    do {
        QVector<Platz> plaetze;
        double y = seiten.isEmpty() ? titelHoehe : 0.0;
        for (int z : feste) {
            plaetze.append({z, y, zeilenHoehe(z)});
            y += zeilenHoehe(z);
        }
        // Set once a data row is on the page. Without it, a row taller than the page would never
        // be placed and the outer loop would not end.
        bool eine = false;
        while (naechste < daten.size()) {
            const double h = zeilenHoehe(daten.at(naechste));
            // With a page of 1000 units, fixed rows of 100 and data rows of 400, two rows end at
            // 900. The third would reach 1300 and opens the next page.
            if (eine && y + h > hoehe)
                break;
            plaetze.append({daten.at(naechste), y, h});
            y += h;
            ++naechste;
            eine = true;
        }
        seiten.append(plaetze);
    } while (naechste < daten.size());

    TabellenMaler::Optionen o;
    o.schriftFaktor = faktor;
    o.linie = std::max(1.0, drucker.resolution() / 96.0 * faktor);
    o.rand = rand;
    o.gitter = t.gitterLinien();

    for (int n = 0; n < seiten.size(); ++n) {
        // The painter already stands on the first page, so a new page is requested from the second
        // on. The -1 makes drucken report an error.
        if (n > 0 && !drucker.newPage())
            return -1;
        if (n == 0 && !titel.isEmpty()) {
            p.setFont(titelSchrift);
            p.setPen(Qt::black);
            p.drawText(QRectF(0, 0, breite, titelHoehe), Qt::AlignLeft | Qt::AlignTop, titel);
        }
        const QVector<Platz>& plaetze = seiten.at(n);
        QHash<int, int> index; // row -> position on this page
        for (int i = 0; i < plaetze.size(); ++i)
            index.insert(plaetze.at(i).zeile, i);
        for (int i = 0; i < plaetze.size(); ++i) {
            const Platz& pl = plaetze.at(i);
            for (int s : spalten) {
                const HtmlTabellenQuelle::Bereich bereich = t.verbundenerBereich(pl.zeile, s);
                // A merged range is drawn once, from its first cell on this page.
                const int ersteSpalteSichtbar = [&] {
                    // The first column of a range may be hidden. The first printed one then takes
                    // its place, so the range still appears.
                    for (int c : spalten)
                        if (c >= bereich.ersteSpalte && c <= bereich.letzteSpalte)
                            return c;
                    return s;
                }();
                if (s != ersteSpalteSichtbar)
                    continue;
                bool obenDraussen = false;
                // If an earlier row of the range is on this page, the range was painted from
                // there. A range cut by a page break has no earlier row on the next page and is
                // painted again.
                for (int z = bereich.ersteZeile; z < pl.zeile; ++z)
                    if (index.contains(z))
                        obenDraussen = true;
                if (obenDraussen)
                    continue;
                double rechts = x.at(s) + b.at(s);
                // Columns come in ascending order, so the last match leaves the right edge of the
                // last printed column in the range.
                for (int c : spalten)
                    if (c > s && c <= bereich.letzteSpalte)
                        rechts = x.at(c) + b.at(c);
                double unten = pl.y + pl.hoehe;
                // Rows of the range that fall on other pages or are hidden do not count, so the
                // cell ends with its last row on this page.
                for (int z = pl.zeile + 1; z <= bereich.letzteZeile; ++z)
                    if (index.contains(z))
                        unten = std::max(unten, plaetze.at(index.value(z)).y + plaetze.at(index.value(z)).hoehe);
                // Wrapping is tied to ranges starting in a fixed row, since those are the rows
                // whose heights were measured for wrapped text.
                o.umbrechen = bereich.ersteZeile < t.festeZeilen();
                // Text and colours come from the first cell of the range, even if that cell is
                // hidden or stands on an earlier page.
                TabellenMaler::zelleMalen(&p, QRectF(x.at(s), pl.y, rechts - x.at(s), unten - pl.y), t,
                                          bereich.ersteZeile, bereich.ersteSpalte, o);
            }
        }
    }
    return int(seiten.size());
}

// ---- DatenGrid preview -------------------------------------------------------------------

int gridMalen(QPrinter& drucker, QPainter& p, const DatenGrid& grid, const TabellenDruck::VorschauEinstellungen& e)
{
    // This source counts the headings as row 0, so grid row r is asked for as r + 1 below. Model
    // and view calls use r itself.
    const DatenGridHtml quelle(grid);
    const QRectF seite = drucker.pageLayout().paintRectPixels(drucker.resolution());
    const double breite = seite.width();
    const double hoehe = seite.height();
    const double k = drucker.resolution() / kTwipsProZoll;

    QVector<int> spalten;
    double tabellenBreite = 0;
    for (int s = 0; s < quelle.spaltenAnzahl(); ++s)
        if (!quelle.spalteVerborgen(s) && quelle.spaltenBreite(s) > 0) {
            spalten << s;
            tabellenBreite += quelle.spaltenBreite(s) * k;
        }
    const double faktor = tabellenBreite > breite && tabellenBreite > 0 ? breite / tabellenBreite : 1.0;
    QVector<double> x(quelle.spaltenAnzahl(), 0.0), b(quelle.spaltenAnzahl(), 0.0);
    double lauf = 0;
    for (int s : spalten) {
        x[s] = lauf;
        b[s] = quelle.spaltenBreite(s) * k * faktor;
        lauf += b[s];
    }
    // Width of the printed columns together, which the title strip spans. It may be narrower than
    // the page.
    const double gitterBreite = lauf;

    const int datenZeilen = grid.ansicht()->model() ? grid.ansicht()->model()->rowCount() : 0;
    QVector<int> zeilen; // rows of the grid, 0-based
    // A selection is put into grid order without duplicates or unknown rows: 5, 2, 5, 99 in a grid
    // of ten rows prints 2 and 5. Hidden rows are filtered in the other branch.
    if (e.nurGewaehlte) {
        QList<int> z = e.zeilen;
        std::sort(z.begin(), z.end());
        z.erase(std::unique(z.begin(), z.end()), z.end());
        for (int r : z)
            if (r >= 0 && r < datenZeilen)
                zeilen << r;
    } else {
        for (int r = 0; r < datenZeilen; ++r)
            if (!grid.ansicht()->isRowHidden(r))
                zeilen << r;
    }
    // One footer text in a printed column is enough for a whole footer line. Texts in hidden
    // columns do not count.
    bool hatFuss = false;
    for (int s : spalten)
        if (!grid.fussText(grid.spaltenFeld(s)).isEmpty())
            hatFuss = true;

    QFont schrift = grid.schrift();
    // A font sized in pixels reports no positive point size and is left unscaled.
    if (schrift.pointSizeF() > 0)
        schrift.setPointSizeF(schrift.pointSizeF() * faktor);
    QFont fett = schrift;
    fett.setBold(true);
    const QFontMetricsF fm(schrift, &drucker);
    // The grid's own row height applies unless it is too low for the font. 1.35 line heights are
    // the lower limit.
    const double zeilenHoehe = std::max(fm.height() * 1.35, grid.zeilenHoeheTwips() * k * faktor);
    const double rand = 3.0 * drucker.resolution() / 96.0 * faktor;
    const double linie = std::max(1.0, drucker.resolution() / 96.0 * faktor);
    // The headings as on screen: their own line breaks kept, and wrapped into their columns.
    const QFont& kopfSchrift = grid.ueberschriftSchrift().bold() ? fett : schrift;
    double kopfHoehe = zeilenHoehe;
    // The tallest heading decides for the whole row. It gets the same slack as a normal row: with
    // a line height of 100 and rows of 135, a heading of 200 units makes the row 235.
    for (int c : spalten)
        kopfHoehe = std::max(
            kopfHoehe, TabellenMaler::textHoehe(quelle.anzeigeText(0, c), kopfSchrift, b.at(c) - 2 * rand, &drucker) +
                           zeilenHoehe - fm.height());

    // The caption is the first label placed directly in the grid. isVisibleTo asks whether it
    // would show together with the grid, so this also works while the grid is not on screen.
    QLabel* titelFeld = grid.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    const QString titel =
        titelFeld && titelFeld->isVisibleTo(const_cast<DatenGrid*>(&grid)) ? titelFeld->text() : QString();
    // Page header and footer use the unscaled font, so they stay readable if the columns are
    // shrunk.
    QFont seitenSchrift = grid.schrift();
    const double seitenZeile = QFontMetricsF(seitenSchrift, &drucker).height() * 1.5;
    const double oben = e.kopfzeile.isEmpty() ? 0.0 : seitenZeile;
    const double unten = e.fusszeile.isEmpty() ? 0.0 : seitenZeile;
    const double nutzEnde = hoehe - unten;

    // Rows onto pages.
    struct SeitenInhalt {
        // Decided during layout and merely obeyed during painting, so that both passes agree on
        // the space used.
        bool titel, koepfe, fuss;
        int von, bis; // indexes into zeilen, bis exclusive
    };
    QVector<SeitenInhalt> seiten;
    int naechste = 0;
    do {
        // The first page gets title and headings in any case. Later pages get them by the
        // settings.
        SeitenInhalt s{seiten.isEmpty() || e.titelWiederholen, seiten.isEmpty() || e.spaltenKoepfeWiederholen, false,
                       naechste, naechste};
        double y = oben + (s.titel && !titel.isEmpty() ? zeilenHoehe : 0.0) + (s.koepfe ? kopfHoehe : 0.0);
        // Space for a repeated footer line is held back on each page. A footer line that comes
        // once is dealt with after the rows.
        const double fussPlatz = hatFuss && e.fusszeilenWiederholen ? zeilenHoehe : 0.0;
        bool eine = false;
        while (naechste < zeilen.size()) {
            // With 1000 usable units, a start at 200, rows of 100 and a repeated footer line,
            // seven rows end at 900 and the footer line fills the rest.
            if (eine && y + zeilenHoehe + fussPlatz > nutzEnde)
                break;
            y += zeilenHoehe;
            ++naechste;
            eine = true;
        }
        s.bis = naechste;
        if (hatFuss && (e.fusszeilenWiederholen || naechste >= zeilen.size())) {
            // The last rows may have filled the page to the end. The closing footer line then
            // needs a further page without data rows, where von equals bis.
            if (!e.fusszeilenWiederholen && y + zeilenHoehe > nutzEnde && eine) {
                seiten.append(s); // the footer line goes onto a page of its own
                s = SeitenInhalt{e.titelWiederholen, e.spaltenKoepfeWiederholen, true, naechste, naechste};
            } else {
                s.fuss = true;
            }
        }
        seiten.append(s);
    } while (naechste < zeilen.size());

    const QColor kopfGrund = grid.kopfHintergrund();
    const QColor kopfText = grid.kopfSchrift();
    const bool wechselnd = grid.ansicht()->alternatingRowColors();
    // Draws one framed box with an optional text inset by rand. The clipping is enclosed in save
    // and restore, so a long text is cut at its own cell without affecting the next one.
    auto zelle = [&](const QRectF& r, const QString& text, const QColor& grund, const QColor& farbe, int ausrichtung,
                     const QFont& f, bool zeilenweise = false) {
        p.fillRect(r, grund);
        p.setPen(QPen(QColor(160, 160, 160), linie));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        if (text.isEmpty())
            return;
        p.setFont(f);
        p.setPen(farbe);
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        if (zeilenweise)
            TabellenMaler::textMalen(&p, r.adjusted(rand, 0, -rand, 0), text, ausrichtung);
        else
            p.drawText(r.adjusted(rand, 0, -rand, 0), ausrichtung | Qt::AlignVCenter | Qt::TextSingleLine, text);
        p.restore();
    };
    auto ausrichtung = [&](int s) {
        const int a = quelle.spaltenAusrichtung(s);
        return a == 7 ? int(Qt::AlignRight) : a == 4 ? int(Qt::AlignHCenter) : int(Qt::AlignLeft);
    };
    // The total has to be known before the first page is painted, because a header there may
    // already name it.
    const int gesamt = int(seiten.size());
    auto seitenText = [&](QString t, int nr) {
        // The replacement is case-sensitive, which keeps the two marks apart: "\p / \P" on the
        // second of five pages becomes "2 / 5".
        t.replace(QStringLiteral("\\p"), QString::number(nr));
        t.replace(QStringLiteral("\\P"), QString::number(gesamt));
        return t;
    };

    for (int n = 0; n < gesamt; ++n) {
        if (n > 0 && !drucker.newPage())
            return -1;
        const SeitenInhalt& s = seiten.at(n);
        p.setFont(seitenSchrift);
        p.setPen(Qt::black);
        if (!e.kopfzeile.isEmpty())
            p.drawText(QRectF(0, 0, breite, oben), Qt::AlignCenter | Qt::TextSingleLine,
                       seitenText(e.kopfzeile, n + 1));
        if (!e.fusszeile.isEmpty())
            p.drawText(QRectF(0, hoehe - unten, breite, unten), Qt::AlignCenter | Qt::TextSingleLine,
                       seitenText(e.fusszeile, n + 1));
        // From here y has to advance by the same heights as in the layout above. A change on one
        // side needs the same change on the other.
        double y = oben;
        if (s.titel && !titel.isEmpty()) {
            zelle(QRectF(0, y, gitterBreite, zeilenHoehe), titel, kopfGrund, kopfText, Qt::AlignHCenter, fett);
            y += zeilenHoehe;
        }
        if (s.koepfe) {
            for (int c : spalten)
                zelle(QRectF(x.at(c), y, b.at(c), kopfHoehe), quelle.anzeigeText(0, c), kopfGrund, kopfText,
                      Qt::AlignLeft, kopfSchrift, true);
            y += kopfHoehe;
        }
        for (int i = s.von; i < s.bis; ++i) {
            const int r = zeilen.at(i);
            for (int c : spalten) {
                // Banding follows the row number in the grid, not the place on the page, so a
                // selected row keeps its shade from the screen. A valid background colour from the
                // model overrides it.
                QColor grund = wechselnd ? grid.zeilenFarbe(r % 2 == 1) : grid.zeilenFarbe(false);
                const QVariant eigen =
                    grid.ansicht()->model()->data(grid.ansicht()->model()->index(r, c), Qt::BackgroundRole);
                if (eigen.canConvert<QColor>() && eigen.value<QColor>().isValid())
                    grund = eigen.value<QColor>();
                zelle(QRectF(x.at(c), y, b.at(c), zeilenHoehe), quelle.anzeigeText(r + 1, c), grund, Qt::black,
                      ausrichtung(c), quelle.zellFett(r + 1, c) ? fett : schrift);
            }
            y += zeilenHoehe;
        }
        if (s.fuss) {
            for (int c : spalten)
                zelle(QRectF(x.at(c), y, b.at(c), zeilenHoehe), grid.fussText(grid.spaltenFeld(c)), kopfGrund, kopfText,
                      ausrichtung(c), grid.fussSchrift().bold() ? fett : schrift);
        }
    }
    return gesamt;
}

void seiteEinrichten(QPrinter& drucker, bool querformat, int randLR, int randOU)
{
    drucker.setPageOrientation(querformat ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A point is 20 twips, so the default margin of 640 twips becomes 32 points.
    drucker.setPageMargins(QMarginsF(randLR / 20.0, randOU / 20.0, randLR / 20.0, randOU / 20.0), QPageLayout::Point);
}

// German texts on the preview's own actions, found by the texts Qt gives them (in its
// own words or in its translation).
void vorschauTexte(QPrintPreviewDialog& dlg)
{
    // The keys are Qt's English source texts. The same texts serve as keys for looking up Qt's
    // translation below.
    static const QList<QPair<const char*, QString>> texte = {
        {"Print", QStringLiteral("Drucken")},
        {"Fit page", QStringLiteral("Ansicht ganze Seite")},
        {"First page", QStringLiteral("erste Seite")},
        {"Previous page", QStringLiteral("vorherige Seite")},
        {"Next page", QStringLiteral("nächste Seite")},
        {"Last page", QStringLiteral("letzte Seite")},
        {"Show overview of all pages", QStringLiteral("alle Seiten")},
        {"Page setup", QStringLiteral("Seite einrichten")},
        {"Show facing pages", QStringLiteral("Ansicht Layout")},
        {"Show single page", QStringLiteral("Ansicht normal")},
    };
    const auto aktionen = dlg.findChildren<QAction*>();
    for (QAction* a : aktionen) {
        // Mnemonic ampersands are removed on both sides, otherwise "&Print" would not match
        // "Print".
        const QString alt = a->text().remove(QLatin1Char('&'));
        for (const auto& t : texte)
            if (alt.compare(QLatin1String(t.first), Qt::CaseInsensitive) == 0 ||
                alt == QCoreApplication::translate("QPrintPreviewDialog", t.first).remove(QLatin1Char('&'))) {
                a->setText(t.second);
                a->setToolTip(t.second);
            }
    }
}

// The preview's print button asks the suite's print dialog instead of Qt's own, then prints
// as Qt's button does: the pages onto the printer, and the preview closes.
void druckknopf(QPrintPreviewDialog& dlg, QPrinter& drucker)
{
    // The button is found by its German text, so vorschauTexte has to run first.
    for (QAction* a : dlg.findChildren<QAction*>())
        if (a->text() == QLatin1String("Drucken")) {
            // Qt's own handler must go, or its print dialog would open as well.
            QObject::disconnect(a, &QAction::triggered, &dlg, nullptr);
            QObject::connect(a, &QAction::triggered, &dlg, [&dlg, &drucker] {
                Druckdialog druck(&drucker, &dlg);
                // Cancelling the dialog leaves the preview open.
                if (druck.exec() != QDialog::Accepted)
                    return;
                // This asks for the pages once more through paintRequested, so the painting
                // callback in vorschau also does the real printing, on the printer the dialog has
                // just set up.
                if (auto* vorschau = dlg.findChild<QPrintPreviewWidget*>())
                    vorschau->print();
                dlg.accept();
            });
        }
}

QString zoomText(double prozent) { return Zahl::text(prozent, Zahl::hoechstens(1)) + QStringLiteral(" %"); }

// Qt writes the preview's zoom in the C locale ("100.0%") and reads it back so: the field
// shows German numbers ("100 %", "12,5 %") and reads what a German user types.
void zoomDeutsch(QPrintPreviewDialog& dlg)
{
    auto* vorschau = dlg.findChild<QPrintPreviewWidget*>();
    auto* feld = dlg.findChild<QComboBox*>();
    QLineEdit* zeile = feld ? feld->lineEdit() : nullptr;
    // Without the preview widget or an editable zoom field, Qt's behaviour is left as it is.
    if (!vorschau || !zeile)
        return;
    static const QRegularExpression cForm(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s*%\\s*$"));
    for (int i = 0; i < feld->count(); ++i)
        if (const auto m = cForm.match(feld->itemText(i)); m.hasMatch())
            feld->setItemText(i, zoomText(m.captured(1).toDouble()));
    // Qt's own reading of the field takes only C-locale numbers: this one takes its place.
    QObject::disconnect(feld, nullptr, &dlg, nullptr);
    QObject::disconnect(zeile, nullptr, &dlg, nullptr);
    // An input the validator does not accept would hold back editingFinished, so a number with a
    // comma might not reach the handler below.
    zeile->setValidator(nullptr);
    auto anwenden = [&dlg, vorschau, zeile] {
        QString text = zeile->text();
        const auto wert = Zahl::lesen(text.remove(QLatin1Char('%')).trimmed(), Zahl::Feld);
        // Unreadable input is replaced by the zoom now in force.
        if (!wert) {
            zeile->setText(zoomText(vorschau->zoomFactor() * 100.0));
            return;
        }
        // The limits are 1 to 1000 percent. An input of "12,5" gives the factor 0.125, and 5000 is
        // cut to 1000.
        const double prozent = std::clamp(*wert, 1.0, 1000.0);
        vorschau->setZoomFactor(prozent / 100.0);
        zeile->setText(zoomText(prozent));
        // A zoom of one's own ends fitting the page, as Qt's own field does.
        for (const char* name : {"fitWidthAction", "fitPageAction"})
            if (auto* a = dlg.findChild<QAction*>(QLatin1String(name))) {
                // The group has to stop being exclusive so that neither fitting action needs to
                // stay checked.
                if (a->actionGroup())
                    a->actionGroup()->setExclusive(false);
                a->setChecked(false);
            }
    };
    QObject::connect(zeile, &QLineEdit::editingFinished, &dlg, anwenden);
    QObject::connect(feld, &QComboBox::activated, &dlg, anwenden);
    // Qt writes the zoom after each change of the view.
    QObject::connect(zeile, &QLineEdit::textChanged, &dlg, [zeile](const QString& text) {
        // Setting the text calls this handler again. "100 %" matches once more but is rewritten to
        // the same text, which sends no further textChanged, and "12,5 %" does not match.
        if (const auto m = cForm.match(text); m.hasMatch())
            zeile->setText(zoomText(m.captured(1).toDouble()));
    });
}
} // namespace

// Page setup comes before the dialog, so the dialog starts from the caller's orientation and
// margins. The target is checked after it, because printer or file may have been chosen there.
bool TabellenDruck::drucken(QWidget* eltern, const FlexTabelle& tabelle, const Einstellungen& e)
{
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(e.titel);
    seiteEinrichten(drucker, e.querformat, e.randLinksRechts, e.randObenUnten);
    zielEinstellen(drucker);
    if (g_druckZiel.isEmpty() && e.druckerDialog) {
        Druckdialog dlg(&drucker, eltern);
        dlg.setWindowTitle(QStringLiteral("Drucken"));
        if (dlg.exec() != QDialog::Accepted)
            return false;
    }
    if (!zielErlaubt(eltern, drucker))
        return false;
    QPainter p;
    if (!p.begin(&drucker)) {
        druckFehler(eltern);
        return false;
    }
    const int seiten = tabelleMalen(drucker, p, tabelle, e.titel);
    // end() comes first in the condition because it finishes the job. The printer's state is
    // looked at after that.
    const bool ok = p.end() && seiten > 0 && drucker.printerState() != QPrinter::Error;
    g_seiten = std::max(0, seiten);
    if (!ok) {
        druckFehler(eltern);
        return false;
    }
    return true;
}

namespace {
// An empty function means no hook is set.
std::function<void(const DatenGrid&, const TabellenDruck::VorschauEinstellungen&)> g_vorschauHook;
}

void TabellenDruck::setVorschauHook(std::function<void(const DatenGrid&, const VorschauEinstellungen&)> hook)
{
    g_vorschauHook = std::move(hook);
}

void TabellenDruck::vorschau(QWidget* eltern, const DatenGrid& grid, const VorschauEinstellungen& e)
{
    // Runs ahead of both branches, so it is called for the PDF target as well as for the window.
    if (g_vorschauHook)
        g_vorschauHook(grid, e);
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setPageOrientation(QPageLayout::Portrait);
    drucker.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    // May run several times for one preview: for the screen pages, again after a change of the
    // page setup, and for printing. It holds grid and e by reference, which works because this
    // function does not return before the dialog has closed.
    auto malen = [&](QPrinter* d) {
        // The preview's own print button gets the printer its file name from a print dialog.
        if (!zielErlaubt(eltern, *d))
            return;
        QPainter p;
        if (!p.begin(d)) {
            druckFehler(eltern);
            return;
        }
        g_seiten = std::max(0, gridMalen(*d, p, grid, e));
        p.end();
    };
    // The callback is called directly here, giving the same pages as the preview without opening a
    // window.
    if (!g_druckZiel.isEmpty()) {
        zielEinstellen(drucker);
        malen(&drucker);
        return;
    }
    QPrintPreviewDialog dlg(&drucker, eltern);
    dlg.setWindowTitle(QStringLiteral("Druckvorschau"));
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, malen);
    // The order matters: druckknopf looks for the German text that vorschauTexte sets.
    vorschauTexte(dlg);
    zoomDeutsch(dlg);
    druckknopf(dlg, drucker);
    if (auto* w = dlg.findChild<QPrintPreviewWidget*>()) {
        w->setZoomMode(QPrintPreviewWidget::CustomZoom);
        // Settings outside 10 to 1000 percent are pulled to the nearest limit, so 5 becomes the
        // factor 0.1.
        w->setZoomFactor(std::clamp(e.zoomProzent, 10, 1000) / 100.0);
    }
    if (e.maximiert)
        dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    dlg.exec();
}

void TabellenDruck::setDruckZiel(const QString& pdfPfad) { g_druckZiel = pdfPfad; }
QString TabellenDruck::druckZiel() { return g_druckZiel; }
int TabellenDruck::letzteSeitenZahl() { return g_seiten; }
