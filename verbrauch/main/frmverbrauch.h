#pragma once
// The main window of Riduruzid over one open consumption database. It holds the
// database from its load to its unload. For now it is the bare frame with its caption.
#include "datenbank.h"

#include <QMainWindow>
#include <memory>

class frmVerbrauch : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmVerbrauch(std::shared_ptr<Datenbank> db, QWidget* parent = nullptr);

    // Shows the window modally over its parent and returns when it has closed.
    void zeigenModal();
    std::shared_ptr<Datenbank> datenbank() const { return m_db; }

signals:
    void geschlossen();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::shared_ptr<Datenbank> m_db;
};
