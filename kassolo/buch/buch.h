#pragma once
// The open household book without any window: its database and the five record sets the
// program reads and writes it through (the three kinds of categories, the month sums and
// the options). The main window owns one and shows it; the dialogs take it in their
// constructors and work on it, never on the main window.
#include "buch/jahresbuch.h"
#include "recordset.h"

#include <QObject>
#include <memory>

class Buch : public QObject
{
    Q_OBJECT
public:
    using Art = Jahresbuch::Art;

    explicit Buch(QObject* parent = nullptr);

    // Takes over an opened book; the record sets are bound to it but not filled yet.
    void setDatenbank(std::shared_ptr<Datenbank> db);
    // Lets the book go (before it is switched, renamed or copied); the record sets are empty.
    void schliessen();
    std::shared_ptr<Datenbank> datenbank() const { return m_db; }
    bool offen() const { return bool(m_db); }

    RecordSet* einnahmen() const { return m_einnahmen; }
    RecordSet* fixekosten() const { return m_fixekosten; }
    RecordSet* sonstkosten() const { return m_sonstkosten; }
    RecordSet* summen() const { return m_summen; }
    RecordSet* optionen() const { return m_optionen; }
    RecordSet* kategorien(Art art) const;

    // Reads the categories of a kind again after a dialog wrote them, keeping the current
    // row. False with the book's message when the query fails.
    bool kategorienNeuLesen(Art art, QString* fehler);
    // A dialog wrote into the book: the main window recomputes its sums (once, after the
    // dialog has closed).
    void aenderungMelden();

signals:
    void geaendert();
    // Before the categories of a kind are read again: a view that edits them hands its
    // pending edit over first.
    void vorNeuLesen(Jahresbuch::Art art);

private:
    std::shared_ptr<Datenbank> m_db;
    RecordSet* m_einnahmen;
    RecordSet* m_fixekosten;
    RecordSet* m_sonstkosten;
    RecordSet* m_summen;
    RecordSet* m_optionen;
};
