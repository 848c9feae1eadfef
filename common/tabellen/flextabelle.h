#pragma once
// A read-only table of text cells as the year overviews, the tax table and the year view
// of itemized statements show it: fixed rows and columns, per-cell text, number format,
// alignment, bold/italic, colours, font size, lines above and below a cell, a light
// inset text style, merged ranges, hidden rows and columns, widths fitted to content and
// sorting. The model needs no window, so its contents are tested directly; FlexGrid shows
// it, tabellenDruck prints it and FlexTabelleHtml exports it through FlexGridHTML.
//
// Cells hold text, as the amounts are written as text and the number format only decides
// how a text that reads as a number is shown ("1234.5" with "#,##0.00" shows "1.234,50").
// Rows and columns count from 0; widths and heights are twips (1/1440 inch); colours are
// 0x00BBGGRR values or 0x80000000 + a scheme colour index (farben.h), 0 meaning "none of
// its own" for a cell.
#include "tabellen/flexgridhtml.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QVector>

class FlexTabelle : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Ausrichtung { Links = 0, Zentriert = 1, Rechts = 2, Allgemein = 9 }; // general: numbers right, text left
    enum Linie { KeineLinie = 0, LinieOben = 1, LinieUnten = 2 };

    explicit FlexTabelle(QObject* parent = nullptr);

    // Size; shrinking drops the cells beyond, growing adds empty ones.
    void setZeilen(int anzahl);
    void setSpalten(int anzahl);
    int zeilen() const { return m_zeilen; }
    int spalten() const { return m_spalten; }
    void setFesteZeilen(int n);
    void setFesteSpalten(int n);
    int festeZeilen() const { return m_festeZeilen; }
    int festeSpalten() const { return m_festeSpalten; }
    // Empties every cell and all cell formatting (texts, colours, lines, merges, hidden
    // rows); size, fixed rows/columns, column formats and widths stay.
    void leeren();
    // Appends an empty row and returns its number.
    int zeileAnhaengen();

    // Text; an unknown cell reads "" and is not written.
    void setText(int zeile, int spalte, const QString& text);
    QString text(int zeile, int spalte) const;
    // What the cell shows: the text formatted with its column's number format when it
    // reads as a number (German or C notation), or as a date with the date format. Fixed
    // rows hold headings and show their text as written.
    QString anzeigeText(int zeile, int spalte) const;
    // The numeric value of a cell's text (0 when it holds none).
    double zahl(int zeile, int spalte) const;

    // Column settings: number format "#,##0.00" (two decimals, thousands separator) or
    // "" (the text as it stands); date columns show an ISO or German date as dd.MM.yyyy.
    void setSpaltenFormat(int spalte, const QString& format);
    QString spaltenFormat(int spalte) const;
    void setSpaltenDatum(int spalte, bool datum);
    bool spaltenDatum(int spalte) const;
    void setSpaltenAusrichtung(int spalte, Ausrichtung a);
    Ausrichtung spaltenAusrichtung(int spalte) const;
    void setSpaltenBreite(int spalte, int twips);
    int spaltenBreite(int spalte) const;
    void setSpalteVerborgen(int spalte, bool verborgen);
    bool spalteVerborgen(int spalte) const;
    void setZeileVerborgen(int zeile, bool verborgen);
    bool zeileVerborgen(int zeile) const;
    void alleZeigen();       // every row and column visible again
    int zeilenHoehe() const; // twips, from the font
    // Alignment and font size of single cells over a range (0: the table's own).
    void setZellAusrichtung(int z1, int s1, int z2, int s2, Ausrichtung a);
    void setZellSchriftGroesse(int z1, int s1, int z2, int s2, double punkte);

    // Cell formatting over a range (inclusive); later settings win.
    void setFett(int z1, int s1, int z2, int s2, bool fett);
    void setHintergrund(int z1, int s1, int z2, int s2, qint64 farbe);
    void setVordergrund(int z1, int s1, int z2, int s2, qint64 farbe);
    // Lines (linien: LinieOben|LinieUnten) of colour farbe across the range's rows.
    void setLinien(int z1, int s1, int z2, int s2, int linien, qint64 farbe);
    // The light inset (engraved) text style.
    void setEingraviert(int z1, int s1, int z2, int s2, bool an);
    bool fett(int zeile, int spalte) const;
    bool kursiv(int zeile, int spalte) const;
    qint64 hintergrund(int zeile, int spalte) const;
    qint64 vordergrund(int zeile, int spalte) const;
    int linien(int zeile, int spalte) const;
    qint64 linienFarbe(int zeile, int spalte) const;
    bool eingraviert(int zeile, int spalte) const;

    // Merged ranges: one text drawn over the range (the top-left cell's).
    void verbinden(int z1, int s1, int z2, int s2);
    // Rows flagged for merging join neighbouring cells with equal text into one.
    void setZeileVerbinden(int zeile, bool an);
    HtmlTabellenQuelle::Bereich verbundenerBereich(int zeile, int spalte) const;
    // Whether any range is merged or any row flagged for merging.
    bool hatVerbindungen() const { return !m_verbunden.isEmpty() || m_zeileVerbinden.contains(true); }

    // Font of the whole table (Arial 8.25 pt at the start).
    void setSchrift(const QFont& schrift);
    QFont schrift() const { return m_schrift; }
    void setSchriftGroesse(double punkte);

    // Fits the widths of columns von..bis to their shown texts (all rows, fixed ones
    // included), no column wider than the maximum (twips, 0: no limit).
    void breitenAnpassen(int von = 0, int bis = -1);
    void setMaxSpaltenBreite(int twips);
    // The width (twips) a cell's shown text needs in its font, without the maximum.
    int textBreite(int zeile, int spalte) const;
    // Row heights (twips); 0 goes back to the height from the font.
    void setZeilenHoehe(int zeile, int twips);
    int zeilenHoehe(int zeile) const;
    // Sorts the rows below the fixed rows by a column's text (numbers by value).
    void sortieren(int spalte, bool aufsteigend = true);
    // The sum of the widths of all visible columns, twips.
    int gesamtBreite() const;

    // QAbstractTableModel: DisplayRole = anzeigeText, with font, colours and alignment
    // roles; fixed rows and columns are ordinary rows and columns of the model.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Fixed cells cannot be selected; no cell can be edited.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Colour of the fixed cells (button face at the start); a fixed cell with a back
    // colour of its own keeps it.
    void setFestFarbe(qint64 farbe);
    qint64 festFarbe() const { return m_festFarbe; }
    // The thin grid lines at the right and bottom edge of every cell (on at the start); a
    // table without them shows only the lines set on its cells, on screen and on paper.
    void setGitterLinien(bool an);
    bool gitterLinien() const { return m_gitterLinien; }
    // The font a cell is drawn with (bold, italic and size of its own applied).
    QFont zellSchrift(int zeile, int spalte) const;
    // Alignment a cell is drawn with (cell, then column, then the general rule).
    Qt::Alignment zellAusrichtung(int zeile, int spalte) const;
    int maxSpaltenBreite() const { return m_maxBreite; }

    // The formatting of a cell. A table holds each distinct one once; nearly all cells
    // share the plain one.
    struct Format {
        qint64 hintergrund = 0;
        qint64 vordergrund = 0;
        qint64 linienFarbe = 0;
        quint8 linien = 0;
        bool fett = false;
        bool kursiv = false;
        bool eingraviert = false;
        qint8 ausrichtung = -1; // -1: the column's
        float schriftGroesse = 0;
        bool operator==(const Format& o) const;
    };
    // The storage of one cell: its text and the number of its formatting (0: plain). Used
    // inside the table only; public so that its list can be moved in memory as a block when
    // a large table grows. Kept small: a year's table holds millions of cells, and memory a
    // table takes beyond what the process keeps for reuse is fetched from the system page
    // by page at every filling.
    struct Zelle {
        QString text;
        quint32 format = 0;
    };

signals:
    // Hidden rows/columns, widths, heights, merges or the font changed; sent once after a
    // series of changes (queued), so filling a table costs no signal per cell.
    void darstellungGeaendert();

private:
    void platzFuer(int zeilen);
    Zelle* zelle(int zeile, int spalte);
    const Zelle* zelle(int zeile, int spalte) const;
    template <typename F> void bereich(int z1, int s1, int z2, int s2, F f);
    // The formatting of a cell; the plain one for a cell outside the table.
    const Format& format(int zeile, int spalte) const;
    // The number of a formatting, added to the table's list when new.
    quint32 formatNummer(const Format& f);
    void geaendert(int z1, int s1, int z2, int s2);
    void darstellungMelden();
    void melden();
    bool m_meldungAnstehend = false;
    bool m_darstellungAnstehend = false;
    int m_aZ1 = -1, m_aS1 = -1, m_aZ2 = -1, m_aS2 = -1; // changed cells not yet reported
    QVector<bool> m_zeileVerbinden;
    QVector<int> m_zeilenHoehen;
    int m_maxBreite = 0;
    qint64 m_festFarbe = 0x80000000LL + 15;
    bool m_gitterLinien = true;
    struct Spalte {
        QString format;
        bool datum = false;
        Ausrichtung ausrichtung = Allgemein;
        int breite = 1200;
        bool verborgen = false;
    };
    int m_zeilen = 0;
    int m_spalten = 0;
    int m_festeZeilen = 1;
    int m_festeSpalten = 0;
    QVector<Zelle> m_zellen;
    QVector<Format> m_formate{Format()}; // number 0 is the plain one
    QHash<Format, quint32> m_formatNummern;
    QVector<Spalte> m_spaltenInfo;
    QVector<bool> m_zeileVerborgen;
    QVector<HtmlTabellenQuelle::Bereich> m_verbunden;
    QFont m_schrift;
    bool m_zellGroessen = false; // a cell may have a font size of its own
    mutable int m_standardHoehe = 0;
    mutable bool m_hoeheGemessen = false;
    mutable bool m_hoeheMitGui = false;
};
Q_DECLARE_TYPEINFO(FlexTabelle::Zelle, Q_RELOCATABLE_TYPE);
size_t qHash(const FlexTabelle::Format& f, size_t seed = 0);

// Lets FlexGridHTML::HtmlSchreiben write a FlexTabelle as shown (hidden rows and columns
// left out, merged ranges spanning, colours, bold, number formats applied).
class FlexTabelleHtml : public HtmlTabellenQuelle
{
public:
    explicit FlexTabelleHtml(const FlexTabelle& t) : m_t(t) {}
    int spaltenAnzahl() const override;
    int zeilenAnzahl() const override;
    int spaltenBreite(int spalte) const override;
    int zeilenHoehe(int zeile) const override;
    bool spalteVerborgen(int spalte) const override;
    bool zeileVerborgen(int zeile) const override;
    int steuerelementBreite() const override;
    int festeZeilen() const override;
    int festeSpalten() const override;
    Bereich verbundenerBereich(int zeile, int spalte) const override;
    QString anzeigeText(int zeile, int spalte) const override;
    qint64 zellHintergrund(int zeile, int spalte) const override;
    qint64 zellVordergrund(int zeile, int spalte) const override;
    bool zellFett(int zeile, int spalte) const override;
    bool zellKursiv(int zeile, int spalte) const override;
    int spaltenAusrichtung(int spalte) const override;
    int spaltenDatentyp(int spalte) const override;
    QString schriftName() const override;
    qint64 festHintergrund() const override;

private:
    const FlexTabelle& m_t;
};
