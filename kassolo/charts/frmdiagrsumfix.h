#pragma once
// "frmDiagrSumFix": the yearly sum (SummeJahr) of every category of one kind, one bar
// each, the kind chosen in "Konten Auswahl:". Reads every row of the kind, whatever the
// main window's 0,00 filter hides; writes nothing to the book.
#include "charts/kontendiagramm.h"
#include "charts/kontenrahmen.h"

#include <array>
#include <memory>

namespace kassolo {

class Buch;

class frmDiagrSumFix : public KontenRahmen
{
    Q_OBJECT
public:
    // hauptfenster: the main window while it is shown (size and place are taken from it).
    explicit frmDiagrSumFix(Buch& buch, QWidget* parent = nullptr, QWidget* hauptfenster = nullptr);
    ~frmDiagrSumFix() override;

    // The kind choice: 0 income, 1 fixed costs, 2 other costs.
    void Option1_Click(int index);
    static Jahresbuch::Art artZuIndex(int index);

    QGroupBox* frDaten = nullptr;
    std::array<QPushButton*, 3> Option1{};
    bool mAufbauLaeuft = false;
    int mBalkenAnzahl = 0;

private:
    void laden();
    QVector<KontenDiagramm::Konto> lesen(Jahresbuch::Art art) const;

    Buch& m_buch;
    std::shared_ptr<Datenbank> m_db;
};

} // namespace kassolo
