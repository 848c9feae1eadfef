#pragma once
// Writes what a table grid shows into one HTML file: every visible row and column,
// merged cells as spanning cells, colours, fonts, bold/italic/underline, column
// alignment and outline indentation. Any grid that answers the queries of
// HtmlTabellenQuelle can be exported; the module keeps nothing between calls, shows no
// message and opens nothing.
#include <QString>

// Read-only view of a grid for the export. Rows and columns count from 0, widths and
// heights are twips (1/1440 inch), colours are 0x00BBGGRR values or 0x80000000 + a
// scheme colour index (see farben.h).
class HtmlTabellenQuelle
{
public:
    virtual ~HtmlTabellenQuelle() = default;

    struct Bereich {
        int ersteZeile, ersteSpalte, letzteZeile, letzteSpalte;
    };
    enum Datentyp { Allgemein = 0, Datum = 7, Wahrheitswert = 11 };

    virtual int spaltenAnzahl() const = 0;
    virtual int zeilenAnzahl() const = 0;
    virtual int spaltenBreite(int spalte) const = 0;
    virtual int zeilenHoehe(int zeile) const = 0;
    virtual bool spalteVerborgen(int spalte) const = 0;
    virtual bool zeileVerborgen(int zeile) const = 0;
    virtual int steuerelementBreite() const = 0;
    virtual int festeZeilen() const = 0;
    virtual int festeSpalten() const = 0;
    // The merged range that holds the cell (the cell itself when it is not merged).
    virtual Bereich verbundenerBereich(int zeile, int spalte) const { return {zeile, spalte, zeile, spalte}; }
    virtual QString anzeigeText(int zeile, int spalte) const = 0;
    virtual qint64 zellHintergrund(int, int) const { return 0; } // 0: none of its own
    virtual qint64 zellVordergrund(int, int) const { return 0; } // 0: none of its own
    virtual QString zellSchrift(int, int) const { return schriftName(); }
    virtual bool zellFett(int, int) const { return false; }
    virtual bool zellKursiv(int, int) const { return false; }
    virtual bool zellUnterstrichen(int, int) const { return false; }
    // 0..8 for the nine fixed alignments (left/centre/right × top/centre/bottom),
    // anything else for the general alignment.
    virtual int spaltenAusrichtung(int) const { return 9; }
    virtual int spaltenDatentyp(int) const { return Allgemein; }
    virtual QString schriftName() const = 0;
    virtual qint64 hintergrund() const { return 0xFFFFFF; }
    virtual qint64 gitterFarbe() const { return 0xC0C0C0; }
    virtual qint64 festHintergrund() const { return 0x80000000LL + 15; }
    virtual qint64 festVordergrund() const { return 0x80000000LL + 18; }
    virtual qint64 festGitterFarbe() const { return 0x80000000LL + 16; }
    virtual int gliederungsleiste() const { return 0; } // above 0: the grid shows an outline
    virtual int gliederungsSpalte() const { return 0; }
    virtual bool istZwischensumme(int) const { return false; }
    virtual int gliederungsEbene(int) const { return 0; }
};

namespace FlexGridHTML {
// Writes the file (an existing one is replaced). True when the file was created and
// written whole; false when it cannot be created or written (nothing is left behind, an
// older file stays as it was), with the German reason in *grund.
// twipsProPixel: the screen's horizontal twips per pixel (15 at 96 dots per inch).
bool HtmlSchreiben(const HtmlTabellenQuelle& grid, const QString& pfad, double twipsProPixel = 15.0,
                   QString* grund = nullptr);
inline bool HtmlSchreiben(const HtmlTabellenQuelle& grid, const QString& pfad, QString* grund)
{
    return HtmlSchreiben(grid, pfad, 15.0, grund);
}
// A colour as "#RRGGBB" including the two double quotes.
QString HtmlFarbe(qint64 farbe);
// Escapes &, <, > and " for HTML; an empty text becomes "&nbsp;".
QString HtmlText(const QString& text);
// Does the text read as a number for the alignment rule?
bool IstZahl(const QString& text);
// Replaces every occurrence (case-sensitive, left to right, no re-scan of inserted text).
void Ersetzen(QString& text, const QString& suche, const QString& ersatz);
} // namespace FlexGridHTML
