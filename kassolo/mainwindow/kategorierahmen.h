#pragma once
// One kind's frame of the main window ("EINNAHMEN", "FIXE KOSTEN" or "SONSTIGE KOSTEN"):
// its six command buttons, the 0,00 filter and the grid of the kind's categories, with
// what concerns one kind alone: the month sum and the grid's footers, the yearly sums,
// the filter, the numbering and the drag and drop of rows, and the commands that open a
// window over the chosen category. The three frames differ only in their kind, so one
// class builds each. What reaches over every kind (the sums of all months, the balance,
// one message per fault) the frame asks of the main window through its signals.
#include "buch/jahresbuch.h"
#include "grundwerte/geld.h"
#include "mainwindow/hauptansicht.h"

#include <QFrame>
#include <QVariant>
#include <array>
#include <functional>

class DatenGrid;
class Fensterliste;
class QAbstractButton;
class QLineEdit;
class QToolButton;
class RecordSet;

namespace kassolo {

class Buch;

class KategorieRahmen : public QFrame
{
    Q_OBJECT
public:
    using Art = Jahresbuch::Art;
    // fenster: the windows the commands open by their form names; wahl: the main window's
    // category chosen last, which the commands set before they open a dialog over one;
    // haupt: the main window, whose month the frame shows.
    KategorieRahmen(Buch& buch, Art art, const Fensterliste& fenster, Kontowahl& wahl, const Hauptansicht& haupt,
                    QWidget* eltern);

    Art art() const { return m_art; }
    // The grid, for the views that place it and the settings dialog that styles it.
    DatenGrid* grid() const { return m_grid; }
    // The kind's categories as the grid shows them.
    RecordSet* kategorien() const;
    // The box that shows the month sum; it stands in the main window's row of sums.
    void summenFeldSetzen(QLineEdit* feld) { m_summenFeld = feld; }

    // ---- the grid's columns and place ----
    // Columns, font, colours, locks and the month's columns from the options; ansicht 1..5.
    void einrichten(int ansicht);
    void monatSpalten(int ansicht);
    // The lfdnr column as the hand-sorting mode wants it (wide, typed into, no button); the
    // frame stays in that mode (keys for the numbers, no editor on a double click).
    void sortierSpalten();
    void platzieren(int obenTwips, int breiteTwips, int hoeheTwips, bool vorne);
    // The due day, tax, yearly sum, average and budget hidden ("ALLE") or shown, with the
    // month's remark column.
    void ansichtSpalten(bool ausfuehrlich);
    // The width in twips of the columns named (a number is a column's position).
    double spaltenBreite(const QStringList& spalten) const;
    // The name column takes what the other shown columns (andere twips) leave of the grid.
    void knameBreite(double andere, int rand);

    // ---- the 0,00 filter ----
    bool filterAn() const;
    // The state stored in the book's options; the filter applies at once when on.
    void filterLaden();
    // The rows with an amount in the month again, when the filter is on.
    void filterAnwenden();
    // Works as a click on the box: the state is stored and the rows follow it.
    void umschalten();
    void filterSetzen(bool an);
    // While a window over every row is open: the full list when the filter hides rows;
    // true when it did (filterAnwenden() puts it back).
    bool ungefiltert();

    // ---- sums ----
    // The done-marks selection of the main window: the month sum shown counts the
    // done-marked categories only. Nothing is recomputed here.
    void nurAuswahlSetzen(bool an) { m_nurAuswahl = an; }
    // The month sum shown (the done marks only, with the selection) and its footer; the
    // full total, which Summen keeps, is returned.
    Geld monatsSummeZeigen();
    // The same, and the full total stored into Summen.
    void monatsSumme();
    void monatFuss();
    void jahrSumme();
    void durchschnittFuss();
    // The month sum as shown; set from the book's totals after a full recomputation.
    Geld summe() const { return m_summe; }
    void summeZeigen(Geld summe);
    QString summeText() const;

    // ---- order ----
    // The categories numbered 1, 2, 3 ... in their shown order.
    void neuSortieren();
    // Drag and drop: the start is refused while the filter hides rows; the drop moves the
    // category with key nr onto the place of row zielZeile.
    bool ziehenStart(int zeile);
    void ablegen(const QVariant& nr, int zielZeile);
    // The key of the row whose drag started last.
    QVariant gezogen() const { return m_gezogen; }

    // ---- the commands of the buttons, the menu "&Konto" and the context menu ----
    void neu();
    void loeschen();
    void bearbeiten();
    void jahr();
    void umbenennen();
    // The grid as HTML, as it shows it; false when nothing was written.
    bool exportieren();

    // ---- the grid's events, public so that tests drive them as a user would ----
    void zelleGeaendert(int spalte);
    void knopfGeklickt(int spalte);
    void doppelklick();
    void maus(Qt::MouseButton knopf, int zeile, int spalte, const QPoint& global);

signals:
    // A fault to report (the main window shows each different text once).
    void fehler(const QString& text);
    // The month sum shown changed: the balance follows.
    void saldoNoetig();
    // A window changed the book: the sums of every month are computed again.
    void summenNoetig();
    // A right click on the grid; the category is chosen, the kind named.
    void kontextMenue(const QPoint& global);
    // The row of the category a click on its row button chose (its itemized window opens).
    void zeileGewaehlt(int zeile);
    // The print button: the kind's print of the menu "&Drucken".
    void drucken();

private:
    // The month the main window shows, 1 to 12.
    int hauptMonat() const { return m_haupt.monatIndex() + 1; }
    void aufbauen();
    void ereignisseVerbinden();
    void filterKlick();
    bool vorhanden(bool bearbeitenText);
    // A dialog over all rows: the full list while it is open when the filter is on.
    void ueberAlleZeilen(const QString& fenster, const std::function<void()>& nachFilter = {});
    bool zeigen(const QString& fenster);
    void nachAenderungRechnen();
    void hinweisNullKonto();
    QString fensterName(const char* stamm) const;

    Buch& m_buch;
    Art m_art;
    const Fensterliste& m_fenster;
    Kontowahl& m_wahl;
    const Hauptansicht& m_haupt;
    DatenGrid* m_grid = nullptr;
    QToolButton* m_filter = nullptr;
    QLineEdit* m_summenFeld = nullptr;
    // Hinzufügen, Löschen, Bearbeiten, Jahr, Edit, Drucken.
    std::array<QAbstractButton*, 6> m_befehle{};
    Geld m_summe;
    QVariant m_gezogen;
    // The sums write into the rows themselves; those changes need no second pass.
    bool m_imRechnen = false;
    bool m_nurAuswahl = false;
    bool m_sortieren = false;
};

} // namespace kassolo
