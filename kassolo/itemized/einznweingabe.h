#pragma once
// The entry rows of the itemized window as the user types them: the grid's columns and
// look, the date, quantity and unit-price cells edited as German texts, checked and
// stored, the amount computed from quantity and price, the steering of the current cell
// after a typed amount, and the completion of descriptions from the grid's list. What
// follows for the window (its sums, a new row, the description list shown) it asks for
// through its signals.
#include "buch/buch.h"
#include "buch/jahresbuch.h"
#include "itemized/einzelnachweise.h"

#include <QAbstractItemDelegate>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class DatenGrid;
class QWidget;
class RecordSet;

namespace kassolo {

class EinznwEingabe : public QObject
{
    Q_OBJECT
public:
    // grid shows eintraege of the book of year jahr in its display options; fenster owns
    // the messages.
    EinznwEingabe(DatenGrid& grid, RecordSet& eintraege, Jahresbuch::Art art, int jahr, const Darstellung& darstellung,
                  QWidget* fenster);

    // Columns, formats, fonts and colours of the grid, its own cells and its key filter.
    void einrichten();
    // The categories of the window and the row of the category shown (-1: none), whose
    // month amount follows the entries' amounts.
    void kategorienSetzen(RecordSet& kategorien, std::function<int()> zeile)
    {
        m_kategorien = &kategorien;
        m_kategorieZeile = std::move(zeile);
    }
    // The month whose entries are shown: a typed date is checked against it.
    void monatSetzen(int monat) { m_monat = monat; }
    // In the view of all entries of a month, Delete writes nothing.
    void alleAnsichtSetzen(bool alle) { m_alle = alle; }
    // Moves the current cell without the steering that follows a move by the user.
    void zelleSetzen(int zeile, int spalte);
    // The next move of the current cell is the window's own.
    void naechstenWechselUebergehen() { m_wechselUebergehen = true; }

    // The grid's editing, as the cell editors hand it over (column positions 0 … 6). A
    // typed value of the date, quantity or unit-price column is checked and stored.
    void wertSpeichern(int zeile, int spalte, const QString& text);
    void nachSpeichern(int spalte);
    void zellWechsel(int zeile, int spalte, int vorherZeile, int vorherSpalte);
    // A key typed in a cell (Delete, Enter/Tab in Beschreibung, amount keys); true when
    // the key is taken away from the editor.
    bool tasteGedrueckt(int spalte, int taste, const QString& text, QWidget* editor);
    void tasteLosgelassen(int spalte, QWidget* editor);
    // One cell written to the file; a failure is reported and false.
    bool zelleSchreiben(int zeile, const QString& feld, const QVariant& wert);
    // Reads the entries again from the file (another program wrote some), the current cell
    // kept on its entry; the grid moves without the steering of a move by the user.
    void eintraegeNeuLesen();

signals:
    // A row's amount was computed and stored together with the category's month amount.
    void betragGeschrieben();
    // The unit price of the last row was typed and gave an amount: a further row.
    void neueZeile();
    // A description typed that the list did not hold yet.
    void beschreibungAufgenommen(const QString& text);
    // The entries were read again from the file.
    void eintraegeGelesen();

private:
    void zellenEinrichten();
    void euroNeu(int zeile);
    // An editor of the grid closed: one that Escape ends where it was opened ends the typing
    // of its cell.
    void editorGeschlossen(QWidget* editor, QAbstractItemDelegate::EndEditHint wie);
    // A quantity or price of a row, its amount and the category's month amount as one
    // write of the core; a refusal is reported.
    void eintragSchreiben(int zeile, const QString& feld, const QVariant& wert, Einzelnachweise::Betrag betrag);

    DatenGrid& m_grid;
    RecordSet& m_eintraege;
    Jahresbuch::Art m_art;
    QWidget* m_fenster;
    RecordSet* m_kategorien = nullptr;
    std::function<int()> m_kategorieZeile;
    int m_monat = 0;
    int m_jahr = 0;
    Darstellung m_darstellung;
    bool m_alle = false;
    bool m_imWechsel = false;
    bool m_imSpeichern = false;
    bool m_wechselUebergehen = false;
    // The file's key of the entry into whose quantity or unit price a key was typed, until
    // the cell is left (its amount follows then) or Escape ends its editor in it.
    std::optional<qint64> m_getippterEintrag;
    int m_gemerkteZeile = 0;
    QString m_letzteEingabe;
};

} // namespace kassolo
