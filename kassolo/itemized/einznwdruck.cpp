#include "itemized/einznwdruck.h"

#include "buch/global.h"
#include "tabellen/datengrid.h"
#include "tabellen/datengridhtml.h"
#include "oberflaeche/dialoge.h"
#include "grundwerte/farben.h"
#include "tabellen/flexgrid.h"
#include "tabellen/flexgridhtml.h"
#include "tabellen/htmlexport.h"
#include "grundwerte/plattform.h"
#include "tabellen/tabellendruck.h"

#include <QSet>

namespace kassolo {

namespace {

constexpr qint64 kWeiss = 0xFFFFFF;
constexpr qint64 kMarine = 0x800000;
constexpr qint64 kFensterText = 0x80000008LL;
constexpr qint64 kSchaltflaeche = 0x8000000FLL;

// A category name becomes part of a proposed file name: nothing in it may lead into
// another folder or break the name box.
QString dateiTauglich(const QString& kname)
{
    QString s = kname;
    for (QChar& c : s) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    return s;
}

TabellenDruck::Einstellungen jahrEinstellungen(const QString& titel)
{
    TabellenDruck::Einstellungen e;
    e.titel = titel;
    e.querformat = false;
    e.randLinksRechts = 640;
    e.randObenUnten = 640;
    e.druckerDialog = true;
    return e;
}

// The print settings of a month grid last as long as the grid: a selection print
// switches the repeated headings and footers on, and a later whole print keeps them.
// They live on the grid itself, so that a new window starts from the design state.
const char* const kKoepfe = "einznwDruckKoepfeWiederholen";
const char* const kFuesse = "einznwDruckFuesseWiederholen";
const char* const kTitelWdh = "einznwDruckTitelWiederholen";
const char* const kMaximiert = "einznwDruckMaximiert";
const char* const kZoom = "einznwDruckZoom";

TabellenDruck::VorschauEinstellungen vorschauEinstellungen(const DatenGrid& grid)
{
    TabellenDruck::VorschauEinstellungen e;
    e.spaltenKoepfeWiederholen = grid.property(kKoepfe).toBool();
    e.fusszeilenWiederholen = grid.property(kFuesse).toBool();
    e.titelWiederholen = grid.property(kTitelWdh).toBool();
    e.maximiert = grid.property(kMaximiert).toBool();
    const QVariant zoom = grid.property(kZoom);
    if (zoom.isValid())
        e.zoomProzent = zoom.toInt();
    return e;
}

// Colours of the month grid while it is printed, and the fixed ones after the preview.
// Caption bar, headings and footers share one colour pair in the grid; the alternating
// row colours are switched off for the paper and put back afterwards.
struct MonatsFarben {
    DatenGrid& grid;
    QColor gerade, ungerade;
    explicit MonatsFarben(DatenGrid& g) : grid(g), gerade(g.zeilenFarbe(false)), ungerade(g.zeilenFarbe(true))
    {
        grid.setKopfFarben(Farben::ausOle(kWeiss), Farben::ausOle(kFensterText));
        grid.setZeilenFarben(Farben::ausOle(kWeiss), Farben::ausOle(kWeiss));
    }
    ~MonatsFarben()
    {
        grid.setKopfFarben(Farben::ausOle(kSchaltflaeche), Farben::ausOle(kMarine));
        grid.setZeilenFarben(gerade, ungerade);
    }
};

} // namespace

QString EinznwDruck::jahrTitel(const QString& kname, int jahr)
{
    return QStringLiteral("Übersicht Einzelnachweise  Konto ") + kname + QStringLiteral("   für das Jahr  ") +
           QString::number(jahr);
}

QString EinznwDruck::monatsDateiName(const QString& kname, const QString& monatName)
{
    return QStringLiteral("Einzelnachweise_") + dateiTauglich(kname) + QStringLiteral("_Monat_") +
           dateiTauglich(monatName) + QStringLiteral(".html");
}

QString EinznwDruck::jahresDateiName(const QString& kname, int jahr)
{
    return QStringLiteral("Einzelnachweise_Jahr_") + dateiTauglich(kname) + u' ' + QString::number(jahr) +
           QStringLiteral(".html");
}

bool EinznwDruck::jahrDrucken(QWidget* eltern, FlexGrid& grid, const QString& titel)
{
    const FlexTabelle* t = grid.tabelle();
    if (!t || t->zeilen() < 2)
        return false; // only the heading row: nothing to print, nothing to say
    return TabellenDruck::drucken(eltern, *t, jahrEinstellungen(titel));
}

void EinznwDruck::jahrAuswahlDrucken(QWidget* eltern, FlexGrid& grid, const QString& titel)
{
    FlexTabelle* t = grid.tabelle();
    if (!t)
        return;
    const QList<int> gewaehlt = grid.gewaehlteZeilen();
    if (gewaehlt.isEmpty()) {
        Dialoge::meldung(eltern,
                         QStringLiteral("Es sind keine Zeilen ausgewählt\r\n"
                                        "Sie müssen zuerst mit der Maus Zeilen markieren\r\n"
                                        "oder benutzen Sie die Schaltfläche 'Drucken Tabelle'"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information,
                         QStringLiteral("Ausgewählte Zeilen drucken"));
        return;
    }

    // Whatever happens while printing, the table is shown whole again afterwards, with
    // the same scroll position and selection.
    struct Wiederherstellen {
        FlexGrid& grid;
        FlexGrid::Ansicht ansicht;
        ~Wiederherstellen()
        {
            grid.tabelle()->alleZeigen();
            grid.setAnsicht(ansicht);
        }
    } wiederherstellen{grid, grid.ansicht()};

    const QSet<int> auswahl(gewaehlt.cbegin(), gewaehlt.cend());
    for (int z = t->festeZeilen(); z < t->zeilen(); ++z) {
        if (!auswahl.contains(z))
            t->setZeileVerborgen(z, true);
    }
    const FlexGrid::Ansicht alt = wiederherstellen.ansicht;
    grid.setAnsicht({t->festeZeilen(), t->festeSpalten(), alt.zeile, alt.spalte});
    TabellenDruck::drucken(eltern, *t, jahrEinstellungen(titel));
}

void EinznwDruck::monatDrucken(QWidget* eltern, DatenGrid& grid)
{
    static const QStringList felder = {QStringLiteral("Beschreibung"), QStringLiteral("Stck"),
                                       QStringLiteral("Einzelpreis")};
    static const int druckBreiten[] = {4000, 900, 1200};

    struct Breiten {
        DatenGrid& grid;
        QList<int> alt;
        ~Breiten()
        {
            for (int i = 0; i < felder.size(); ++i)
                grid.setBreite(felder.at(i), alt.at(i));
        }
    } breiten{grid, {}};
    for (int i = 0; i < felder.size(); ++i) {
        breiten.alt << grid.breite(felder.at(i));
        grid.setBreite(felder.at(i), druckBreiten[i]);
    }

    grid.setProperty(kMaximiert, true);
    grid.setProperty(kZoom, 100);
    const MonatsFarben farben(grid);
    TabellenDruck::vorschau(eltern, grid, vorschauEinstellungen(grid));
}

void EinznwDruck::monatAuswahlDrucken(QWidget* eltern, DatenGrid& grid)
{
    grid.setProperty(kKoepfe, true);
    grid.setProperty(kFuesse, true);
    grid.setProperty(kTitelWdh, false);
    grid.setProperty(kMaximiert, true);
    TabellenDruck::VorschauEinstellungen e = vorschauEinstellungen(grid);
    // No selection prints every row, without a word.
    e.zeilen = grid.gewaehlteZeilen();
    e.nurGewaehlte = !e.zeilen.isEmpty();
    const MonatsFarben farben(grid);
    TabellenDruck::vorschau(eltern, grid, e);
}

bool EinznwDruck::exportieren(QWidget* eltern, const QString& vorschlag, const HtmlExport::Schreiber& schreiben)
{
    return HtmlExport::speichernUndOeffnen(eltern, vorschlag, [&schreiben](const QString& pfad, QString* grund) {
        return schreiben && schreiben(pfad, grund);
    });
}

void EinznwDruck::tabelleDrucken(QWidget* eltern, const GezeigteTabelle& t)
{
    if (t.jahresAnsicht)
        jahrDrucken(eltern, t.jahr, jahrTitel(t.kname, t.jahrZahl));
    else
        monatDrucken(eltern, t.monat);
}

void EinznwDruck::auswahlDrucken(QWidget* eltern, const GezeigteTabelle& t)
{
    if (t.jahresAnsicht)
        jahrAuswahlDrucken(eltern, t.jahr, jahrTitel(t.kname, t.jahrZahl));
    else
        monatAuswahlDrucken(eltern, t.monat);
}

bool EinznwDruck::tabelleExportieren(QWidget* eltern, const GezeigteTabelle& t)
{
    if (t.jahresAnsicht) {
        FlexGrid* g = &t.jahr;
        return exportieren(eltern, jahresDateiName(t.kname, t.jahrZahl), [g](const QString& pfad, QString* grund) {
            return FlexGridHTML::HtmlSchreiben(FlexTabelleHtml(*g->tabelle()), pfad, grund);
        });
    }
    DatenGrid* g = &t.monat;
    return exportieren(eltern, monatsDateiName(t.kname, t.monatsName), [g](const QString& pfad, QString* grund) {
        return FlexGridHTML::HtmlSchreiben(DatenGridHtml(*g), pfad, grund);
    });
}

} // namespace kassolo
