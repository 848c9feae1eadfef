#pragma once
// "Import Daten aus CSV-Datei": reads a bank's ";"-separated file, shows it, lets the user
// assign its columns to Datum, Verwendungszweck, the amount and Anmerkung, and appends
// every data line to the bookings of the open account in one transaction.
#include "accounts/konten.h"

#include <QDialog>
#include <array>
#include <memory>

class Datenbank;
class DatenGrid;
class FlexGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class RecordSet;

namespace kassolo {

class frmCSV : public QDialog
{
    Q_OBJECT
public:
    // The slots of target fields; the amount chooser serves Einnahmen and Ausgaben.
    enum Slot { SlotNr = 0, SlotDatum = 1, SlotZweck = 2, SlotBetrag = 3, SlotAusgaben = 4, SlotAnmerkung = 5 };
    static constexpr int kSlots = 6;

    frmCSV(std::shared_ptr<Datenbank> konto, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, kSlots> lblMdb{};
    std::array<QComboBox*, kSlots> Combo2{};
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    FlexGrid* VSFlexGrid1 = nullptr;
    QLabel* Label4 = nullptr;
    DatenGrid* TDBGrid2 = nullptr;
    QPushButton* Command1 = nullptr; // "CSV-Daten übernehmen"
    QPushButton* Command2 = nullptr; // "&Schließen"
    RecordSet* Data2 = nullptr;

    // Asks for the file (the first showing does this) and loads it; false when cancelled
    // or unreadable.
    bool dateiWaehlen();
    bool laden(const QString& pfad);
    void Combo2_Click(int slot);
    void Command1_Click();
    const Konten::CsvErgebnis& ergebnis() const { return m_ergebnis; }
    int kopfZeile() const { return m_kopf; }
    static QString LTrim(const QString& text, const QString& praefix) { return Konten::LTrim(text, praefix); }

private:
    void aufbauen();
    void zuordnungAufbauen();
    int spalteVon(int slot) const; // the file column chosen for a slot, -1 for none

    std::shared_ptr<Datenbank> m_konto;
    QList<QStringList> m_zeilen;
    int m_kopf = -1;
    Konten::CsvErgebnis m_ergebnis;
};

} // namespace kassolo
