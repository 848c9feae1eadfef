#pragma once
// "frmAuswahlKonten" ("Kontenauswahl für Diagrammansicht"): the categories of one group
// in a list with check boxes, the sum of the ticked ones for the main window's month, and
// "&Diagramm anzeigen", which hands the ticked rows' numbers to the chart of chosen
// categories (frmDiagrAuswahl) and shows it. Reads the book with its own read-only query.
#include "charts/kontendiagramm.h"

#include <QDialog>
#include <QVector>
#include <memory>

class BildKnopf;
class Datenbank;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kassolo {

class Buch;

class frmAuswahlKonten : public QDialog
{
    Q_OBJECT
public:
    // hauptfenster: the main window while it is shown; the chart opened from here takes
    // its size and place.
    // monat: the main window's month, 1 to 12, whose sums the window adds and charts.
    frmAuswahlKonten(Buch& buch, int monat, QWidget* parent = nullptr, QWidget* hauptfenster = nullptr);
    ~frmAuswahlKonten() override;

    // The rebuild of the chosen group's list: no ticks, the sum field "0".
    void cboGruppe_Click();
    // "Summe Auswahl berechnen"
    void Command2_Click();
    // "&Diagramm anzeigen"
    void Command1_Click();
    // The ticked rows in list order.
    QVector<KontenDiagramm::Konto> gewaehlt() const;

    const QVector<KontenDiagramm::Konto>& konten() const { return m_konten; }
    // The table of the group the list shows, handed to the chart with the ticked rows.
    const QString& tabelle() const { return m_tabelle; }
    int mGruppe = 2; // 1 income, 2 fixed costs, 3 other costs

    QGroupBox* Frame7 = nullptr;
    QComboBox* cboGruppe = nullptr;
    QListWidget* List1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    BildKnopf* Command3 = nullptr;

private:
    QWidget* m_hauptfenster;
    Buch& m_buch;
    int m_monat;
    std::shared_ptr<Datenbank> m_db;
    QVector<KontenDiagramm::Konto> m_konten;
    QString m_tabelle;
};

} // namespace kassolo
