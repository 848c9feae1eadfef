#pragma once
// The bound data grid: a table view on a RecordSet with columns reached by field name
// and by position, captions, widths in twips, visibility, edit locks, number formats,
// a footer line with one text per column, alternating row colours, header and footer
// colours, four appearances, cell buttons, check-box and value-list cells, a per-cell
// colour callback, a key filter per column (typed and pasted text alike), cell tips and
// cell pictures by callback, rows dragged onto other rows of the same grid, mouse clicks
// with the row and column under the pointer, and the current row kept in step with the
// record set. Every grid of the suite that shows rows of a table uses it.
#include "datenbank/recordset.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QTableView;
class GridModell;
class GridFusszeile;
class GridAnsicht;

class DatenGrid : public QWidget
{
    Q_OBJECT
public:
    // Zahl: a plain number the German way with at most four decimals ("1,5"), for quantities.
    enum class Format { Text, Standard, Ganzzahl, Datum, Zahl };
    enum Design { Flach = 0, Dreidimensional = 1, Track3D = 2, XP = 3 };

    explicit DatenGrid(QWidget* parent = nullptr);
    ~DatenGrid() override;

    // Binds the grid to a record set; the grid shows its fields as columns in their order.
    void setRecordSet(RecordSet* rs);
    RecordSet* recordSet() const { return m_rs; }

    // The caption line above the headers ("EINNAHMEN"); empty hides it.
    void setTitel(const QString& titel);

    // The fields the grid shows, in this order; other fields of the record set stay
    // hidden. Column positions count in this order. Without it, all fields in theirs.
    void setSpalten(const QStringList& felder);
    int spaltenAnzahl() const;
    int spaltenIndex(const QString& feld) const; // position, -1 when unknown
    QString spaltenFeld(int spalte) const;

    // Column properties; an unknown column is passed over without a message.
    void setUeberschrift(const QString& feld, const QString& text);
    void setBreite(int spalte, int twips);
    void setBreite(const QString& feld, int twips) { setBreite(spaltenIndex(feld), twips); }
    int breite(int spalte) const;
    int breite(const QString& feld) const { return breite(spaltenIndex(feld)); }
    void setSichtbar(int spalte, bool sichtbar);
    void setSichtbar(const QString& feld, bool sichtbar) { setSichtbar(spaltenIndex(feld), sichtbar); }
    bool sichtbar(int spalte) const;
    bool sichtbar(const QString& feld) const { return sichtbar(spaltenIndex(feld)); }
    void setGesperrt(const QString& feld, bool gesperrt);
    bool gesperrt(const QString& feld) const;
    void setFormat(const QString& feld, Format format);
    void setFussText(const QString& feld, const QString& text);
    QString fussText(const QString& feld) const;
    // The footer line under the rows, shown unless switched off; a grid designed without
    // column footers switches it off, and its rows then reach its lower edge.
    void setFusszeileSichtbar(bool sichtbar);
    bool fusszeileSichtbar() const;
    void setKnopf(const QString& feld, bool knopf);
    bool knopf(const QString& feld) const;
    void setKontrollkaestchen(const QString& feld, bool an);
    void setWerteListe(const QString& feld, const QStringList& werte);
    QStringList werteListe(const QString& feld) const;
    // A drop-down of two columns on a column, filled from a record set each time it opens:
    // the text field and an amount field shown "1.234,56". A pick writes the row's text into
    // the cell and is reported by listeGewaehlt; nullptr takes the list off the column.
    void setAuswahlListe(const QString& feld, RecordSet* liste, const QString& textFeld, const QString& betragFeld);
    // How many entries the drop-down of a column's value list shows at a time (5 unless
    // set; a number below 1 is passed over).
    void setWerteListeZeilen(const QString& feld, int anzahl);
    // A column's own back colour (below a colour of the per-cell callback); an invalid
    // colour gives it back the row colours.
    void setSpaltenFarbe(const QString& feld, const QColor& farbe);
    QColor spaltenFarbe(const QString& feld) const;
    // The cell texts of a column drawn in a bold variant of the cell font.
    void setFett(const QString& feld, bool fett);
    bool fett(const QString& feld) const;
    // How the cells of a column align their text (also what exports read from the model);
    // until set, numbers stand right and texts left. A horizontal flag alone is centred
    // vertically.
    void setAusrichtung(const QString& feld, Qt::Alignment ausrichtung);

    // Look
    void setSchrift(const QFont& schrift);
    QFont schrift() const;
    // The footer line's font made bold or regular; until set, the footer keeps the cell
    // font as it stands. fussSchrift() is the font it is drawn with.
    void setFussFett(bool fett);
    std::optional<bool> fussFett() const { return m_fussFett; }
    QFont fussSchrift() const;
    // The column headings' own font; once set, setSchrift no longer changes it (until then
    // the headings follow the cell font). ueberschriftSchrift() is the font they are drawn with.
    void setUeberschriftSchrift(const QFont& schrift);
    QFont ueberschriftSchrift() const;
    void setZeilenFarben(const QColor& gerade, const QColor& ungerade);
    QColor zeilenFarbe(bool ungerade) const;
    void setKopfFarben(const QColor& hintergrund, const QColor& schrift);
    QColor kopfHintergrund() const { return m_kopfHintergrund; }
    QColor kopfSchrift() const { return m_kopfSchrift; }
    void setDesign(int design);
    int design() const { return m_design; }
    // Row height and the width of the row-marker column, in twips.
    int zeilenHoeheTwips() const;
    int datensatzmarkierungBreite() const { return 0; }

    // What a user may change of the grid's look and a print set-up changes for paper, to
    // keep it aside and put it back (see also gridlayout.h for a layout kept in a file).
    struct Layout {
        double schriftGroesse = 0;      // points of the cells' font
        double ueberschriftGroesse = 0; // the headings' own font; 0 while they follow the cells
        QColor kopfHintergrund;
        QColor kopfSchrift;
        struct Spalte {
            QString feld;
            int breite = 0; // twips
            bool sichtbar = true;
            QColor hintergrund; // invalid: none of its own
        };
        QList<Spalte> spalten; // in the grid's order
    };
    Layout layout() const;
    // Applies a layout; columns it names that the grid lacks are passed over, columns it
    // does not name keep their settings.
    void setLayout(const Layout& layout);

    // Per-cell colours (an invalid colour keeps the row colour) and key filters: a
    // filter returns false for a key that the column does not accept.
    void setZellFarbe(std::function<QColor(int zeile, int spalte)> f);
    void setTastenFilter(std::function<bool(int spalte, const QString& taste)> f);
    // A typed value (the editor's text) or a check box's new state (a bool) is offered to
    // the callback before the grid writes it; true: the program took it over (written,
    // checked, reset), and the grid writes nothing itself.
    void setEingabe(std::function<bool(int zeile, int spalte, const QVariant& wert)> f);
    // The tool tip of a cell (an empty text shows none) and a picture in a cell (a null
    // pixmap shows none); both are asked for the cell under the mouse or being painted and
    // never move the current row.
    void setZellTipp(std::function<QString(int zeile, int spalte)> f);
    void setZellBild(std::function<QPixmap(int zeile, int spalte)> f);

    // Rows dragged within the grid: the callback decides when a drag starts whether it may
    // (and may say why not); the dragged row is identified by the value of its key field
    // taken at that moment, so a change of the rows during the drag cannot move another one.
    // A drop on this grid emits zeileAbgelegt; drops from elsewhere are refused.
    void setZiehen(const QString& schluesselFeld, std::function<bool(int zeile)> darfZiehen);
    // The row under a point of the view's viewport, -1 when none; the column likewise.
    int zeileBei(const QPoint& viewportPunkt) const;
    int spalteBei(const QPoint& viewportPunkt) const;
    int aktuelleZeile() const;
    int aktuelleSpalte() const;
    void setAktuelleZelle(int zeile, int spalte);
    // The whole current row marked (the context menu) or single cells (typing).
    void setZeilenMarkierung(bool ganzeZeile);
    int zeilenAnzahl() const;
    // Rows picked list-box style with the mouse (click, Ctrl+click, Shift+click) for a
    // print of the chosen rows; off again, the grid goes back to its single current cell.
    // gewaehlteZeilen() lists the picked rows ascending (empty while it is off). A lone row
    // that is selected only because the current cell moved onto it (a plain click, the
    // cursor keys, the program) counts as no choice; a row marked with Ctrl or Shift does.
    void setMehrfachAuswahl(bool an);
    QList<int> gewaehlteZeilen() const;

    // Whether a text may be typed or pasted into a column: every character passes the key
    // filter. Paste goes through the same check as typing.
    bool textErlaubt(int spalte, const QString& text) const;

    // Cells the owner checks and stores itself, edited as plain texts. For the columns listed
    // the editor opens on text(zeile, spalte) and a changed text goes to speichern instead
    // of the record set; the other columns are stored by the grid and then reported to
    // nachSpeichern. An edit committed with its text unchanged, or committed a second time
    // (the editor losing the focus to a message box), stores nothing, unless the text was
    // refused (eingabeAbgelehnt): then it is tried again. The remaining hooks
    // are optional: editorOffen when an editor opens (before it holds a text), vorbereiten
    // once an editor of a listed column holds its text, taste for every key pressed or
    // released in an editor (true for a pressed key swallows it).
    struct EigeneZellen {
        QList<int> spalten;
        std::function<QString(int zeile, int spalte)> text;
        std::function<void(int zeile, int spalte, const QString& text)> speichern;
        std::function<void(int spalte)> nachSpeichern;
        std::function<void(int zeile, QWidget* editor)> editorOffen;
        std::function<void(QWidget* editor, int zeile, int spalte)> vorbereiten;
        std::function<bool(int spalte, QKeyEvent* taste, QWidget* editor)> taste;
    };
    void setEigeneZellen(EigeneZellen zellen);
    // The typing part of a cell editor (a drop-down's line, a line edit, a spin box's line)
    // and its text; nullptr and an empty text for an editor without one.
    static QLineEdit* editorFeld(QWidget* editor);
    static QString editorText(QWidget* editor);

    // Writes a pending edit of the current cell to the record set. False when the value was
    // refused: its editor stays open with the typed text (see eingabeAbgelehnt), and a
    // window does not close over it.
    bool commitEdit();
    // A typed value the input callback or an own cell's store was handed and could not
    // store (the file locked by another program, a folder in its place): while an editor
    // commits it, the editor stays open with the typed text, Return or Tab tries again and
    // Escape gives the cell back what the file holds. A reason given is told as the grid's
    // own refusals are; without one the owner has told it.
    void eingabeAbgelehnt(const QString& grund = QString());
    void setBearbeitbar(bool an);
    QTableView* ansicht() const { return m_ansicht; }
    // Repaints after the record set's rows or the colour rules changed.
    void neuZeichnen();

signals:
    void knopfGeklickt(int spalte);
    // A row of a column's two-column drop-down was picked (its row in the record set).
    void listeGewaehlt(int spalte, int listenZeile);
    void zelleGeaendert(int spalte);
    void doppelklick();
    // A mouse button released over the rows area (zeile -1 below the last row).
    void mausKlick(Qt::MouseButton knopf, int zeile, int spalte, const QPoint& global);
    // A typed value or a ticked box that the record set refused to write (the file locked
    // by another program, read-only, the disk full), with the record set's German reason.
    // A typed value is told while its editor stays open with the text (eingabeAbgelehnt);
    // a tick, or a value set without an editor, once the change is over, and the cell shows
    // again what the file holds. While nothing is connected here, the grid tells the user
    // itself through Dialoge.
    void schreibenAbgelehnt(int zeile, int spalte, const QString& grund);
    // A row dragged from this grid was dropped on row zielZeile (the row passed last when
    // dropped below the rows); schluessel is the key value taken when the drag started.
    void zeileAbgelegt(const QVariant& schluessel, int zielZeile);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void kopfStilAnwenden();
    void reihenfolgeAnwenden();
    void schreibfehler(int zeile, int spalte, const QString& grund);
    int logisch(int position) const;  // record-set column of a position, -1 when none
    QString m_kopfStil;               // the style last applied, so that it is set only when it changes
    QHash<QString, bool> m_verborgen; // lower-case field -> hidden
    QHash<QString, int> m_breiten;    // lower-case field -> width in pixels
    QPointer<RecordSet> m_rs;
    QLabel* m_titel = nullptr;
    QTableView* m_ansicht = nullptr;
    GridModell* m_modell = nullptr;
    GridFusszeile* m_fuss = nullptr;
    QColor m_kopfHintergrund = Qt::white;
    QColor m_kopfSchrift = QColor(0, 0, 128);
    int m_design = XP;
    std::optional<bool> m_fussFett;
    std::function<bool(int, const QString&)> m_tastenFilter;
    bool m_synchronisiert = false;
    bool m_fehlerOffen = false; // a refused write waits to be told
    // The refusal met while an editor commits, and the editor held open over it.
    bool m_imSchreiben = false;
    bool m_abgelehnt = false;
    QString m_grund;
    int m_grundZeile = -1;
    int m_grundSpalte = -1;
    bool m_imMelden = false;
    QPointer<QWidget> m_gehalten;
    // Told while the editor stays open (the grid's own words or the signal).
    void ablehnungMelden(int zeile, int spalte, const QString& grund);
    void ziehenBeginnen();
    QString m_schluesselFeld;
    std::function<bool(int)> m_darfZiehen;
    QPoint m_druckPunkt;
    int m_druckZeile = -1;
    int m_letzteZielZeile = -1;
    bool m_mehrfachAuswahl = false;
    int m_verhaltenVorher = 0;     // selection behaviour before the rows became selectable
    bool m_zeilenMarkiert = false; // the last change of the selection was a Ctrl/Shift marking
    std::optional<QFont> m_ueberschriftSchrift;
    friend class GridFusszeile;
    friend class GridAnsicht;
};
