#pragma once
// The two charts of the month totals, "frmDiagrSummen" ("Diagramme Kassolo") and
// "frmDiagrSaldo" (" Grafische Übersicht Saldo"): one class, the twin table of
// summendiagramm.h says what differs. Each reads table Summen of the open book through
// a read-only connection of its own, carries the chart frame, the value-label switches
// ("Optionen Text") and the data choice ("Daten Auswahl:"), and writes nothing to the book.
#include "diagramme/diagrammrahmen.h"
#include "charts/summendiagramm.h"

#include <QVector>
#include <array>
#include <memory>

class Datenbank;
class QGroupBox;
class QPushButton;
class RecordSet;

namespace kassolo {

class Buch;

class frmDiagrSummen : public DiagrammRahmen
{
    Q_OBJECT
public:
    using Fenster = SummenDiagramm::Fenster;
    // hauptfenster: the main window while it is shown (size and place are taken from it).
    frmDiagrSummen(Buch& buch, Fenster art, QWidget* parent = nullptr, QWidget* hauptfenster = nullptr);
    ~frmDiagrSummen() override;

    const SummenDiagramm::Zwilling& zwilling() const { return m_z; }
    RecordSet* recordSet() const { return adoSummen; }

    // Handlers, public so that tests drive them as a user would.
    void Option1_Click(int index);
    void blockSchalter_Click(int nummer); // 0-based among the window's block switches
    void chkDezimal_Click();
    int datenWahl() const;
    // The activation: value labels, settings file, the choice's rebuild, the limits.
    void aktivieren() override;

    bool mLaden = true;

    QGroupBox* frOptionen = nullptr;
    QGroupBox* frDaten = nullptr;
    QVector<QPushButton*> blockSchalter; // chkEinnahmen, chkAusgaben, [chkSonst,] chkSaldo
    QPushButton* chkDezimal = nullptr;
    std::array<QPushButton*, 5> Option1{};

protected:
    int wertLesen(DiagrEinst::Wert wert) const override;
    bool wertAnwenden(DiagrEinst::Wert wert, int zahl) override;

private:
    QWidget* m_hauptfenster;
    void laden();
    QVector<bool> bloeckeAn() const;

    const SummenDiagramm::Zwilling& m_z;
    Buch& m_buch;
    std::shared_ptr<Datenbank> m_db;
    RecordSet* adoSummen = nullptr;
};

} // namespace kassolo
