#pragma once
// "frmDiagrJahr": the year's totals of income, fixed costs, other costs and the balance as
// four bars with their amounts, and, through "Weiteres Jahr hinzufügen", the totals of
// another year's book beside them. Both books are only read.
#include "charts/kontendiagramm.h"
#include "charts/kontenrahmen.h"

#include <memory>

namespace kassolo {

class Buch;

class frmDiagrJahr : public KontenRahmen
{
    Q_OBJECT
public:
    // hauptfenster: the main window while it is shown (size and place are taken from it).
    explicit frmDiagrJahr(Buch& buch, QWidget* parent = nullptr, QWidget* hauptfenster = nullptr);
    ~frmDiagrJahr() override;

    // "Weiteres Jahr hinzufügen": asks for another book and charts it beside this one.
    void Command1_Click();

    const KontenDiagramm::Jahressummen& summen() const { return m_summen; }

    QGroupBox* frDaten = nullptr;
    QPushButton* Command1 = nullptr;
    int mAnzahlMonate = 0;
    QString mVergleichsJahr;

private:
    void laden();

    Buch& m_buch;
    std::shared_ptr<Datenbank> m_db;
    std::shared_ptr<Datenbank> m_altesJahr;
    KontenDiagramm::Jahressummen m_summen;
};

} // namespace kassolo
