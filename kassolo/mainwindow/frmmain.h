#pragma once
// The main window of an open book. It owns the book's data connections; the category
// grids, menus and sums are built on them.
#include "recordset.h"

#include <QMainWindow>
#include <memory>

class QLabel;

class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    // The one main window of the program, made on first use.
    static frmMain* instanz();
    // Binds the data connections to the book gBuchDatei of the data folder. False with a
    // German message when the book cannot be opened; nothing is changed then.
    bool laden(QString* meldung);
    // Closes the data connections (before the book is switched, renamed or copied).
    void entladen();
    std::shared_ptr<Datenbank> buch() const { return m_buch; }

    RecordSet* adoEinnahmen = nullptr;
    RecordSet* adoFixekosten = nullptr;
    RecordSet* adoSonstkosten = nullptr;
    RecordSet* adoSummen = nullptr;
    RecordSet* adoOptionen = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit frmMain(QWidget* parent = nullptr);
    std::shared_ptr<Datenbank> m_buch;
    QLabel* m_hinweis = nullptr;
};
