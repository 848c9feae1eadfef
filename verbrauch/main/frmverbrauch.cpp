/*
 * Shows the database window and can hold its caller until it closes: zeigenModal runs a local
 * event loop, which closeEvent ends through the signal geschlossen.
 */
#include "frmverbrauch.h"

#include "module1.h"

#include <QCloseEvent>
#include <QEventLoop>

frmVerbrauch::frmVerbrauch(std::shared_ptr<Datenbank> db, QWidget* parent)
    : QMainWindow(parent, parent ? Qt::Window : Qt::WindowFlags()), m_db(std::move(db))
{
    setObjectName(QStringLiteral("frmVerbrauch"));
    if (!parent)
        setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(new QWidget(this));
    setWindowTitle(QStringLiteral("Verbrauchsberechnung       ") + Module1::gDatenbankPfad);
    resize(900, 600);
}

void frmVerbrauch::zeigenModal()
{
    QEventLoop schleife;
    connect(this, &frmVerbrauch::geschlossen, &schleife, &QEventLoop::quit);
    setWindowModality(Qt::ApplicationModal);
    show();
    schleife.exec();
}

void frmVerbrauch::closeEvent(QCloseEvent* e)
{
    QMainWindow::closeEvent(e);
    // A refused close leaves the window open, so the loop in zeigenModal must go on running.
    if (e->isAccepted())
        emit geschlossen();
}
