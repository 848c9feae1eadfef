#pragma once
// One medium's tab of the main window ("Strom", "Wasser" or "Gas"), in four columns: the
// settings fields (start readings, prices, base fees, VAT), the last readings and the
// year's figures, the monthly consumption, and the advance payments. The three tabs are
// alike and differ in which of their two meters and which extra fields they have, so one
// class builds each from the medium's tables. Its controls are named by role; their
// object names are those of the form. A settings field stores its value the moment it
// is left; what follows from it for the whole window (the computation) the page asks
// for by rechnenNoetig().
#include "jahr/medien.h"
#include "jahr/verbrauchsrechnung.h"

#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class RecordSet;
class ZahlFeld;

namespace verbrauch {

class Verbrauchsjahr;

class MediumSeite : public QWidget
{
    Q_OBJECT
public:
    MediumSeite(Verbrauchsjahr& jahr, Medium medium, QWidget* eltern);

    Medium medium() const { return m_medium; }

    // What the computation takes from the fields now (pauschale: the flat rate's menu mark).
    Verbrauchsrechnung::Eingaben eingaben(bool pauschale) const;
    // Shows a computation's readings, consumption, amounts and monthly figures.
    void ergebnisZeigen(const Verbrauchsrechnung::Ergebnis& r);
    // Every settings field from the file, or (beimReiter) those a return to the tab reads again.
    void felderLaden(bool beimReiter = false);
    // One field as the file holds it; a missing column leaves the display as it was.
    static void feldSetzen(ZahlFeld* f, const RecordSet& satz, const char* spalte);
    // The advance payments from the file; markieren ticks the months without one.
    void abschlaegeLaden(bool markieren, bool summe);
    // Month captions by the medium's start month; nothing changes outside 1..12.
    void monateBeschriften();
    // The monthly consumption of the first or the second meter.
    void optionAnzeigen(bool zweiterZaehler);
    // Stores a settings field into ZStaende, and computes again when asked.
    void einstellungSpeichern(ZahlFeld* f, const char* spalte, bool rechnen);

    void Abschlag_Change(int k);
    void Abschlag_Validate();
    void AbschlaegeAufNull();
    void MarkierungUmkehren();
    void AbschlagUebernehmen();

    // ---- controls by role; index 0 the first meter, 1 the second ----
    std::array<ZahlFeld*, 2> anfStand{}, preis{}, grundgeb{}, mwstSatz{};
    std::array<ZahlFeld*, 2> endStand{}, verbrauch{}, betrag{}, mwst{}, summe{};
    // Water only: the VAT on each base fee.
    std::array<ZahlFeld*, 2> mwstGrundgeb{};
    ZahlFeld* gesamt = nullptr;       // electricity and water
    ZahlFeld* kwImJahrFrei = nullptr; // electricity: the flat rate's free kWh
    QLabel* lblPauschale = nullptr;
    ZahlFeld* faktor = nullptr; // gas
    ZahlFeld* gasKwh = nullptr; // gas
    std::array<QPushButton*, 2> eingabeKnopf{}, preisKnopf{}, grundgebKnopf{};

    std::array<QLabel*, 12> monatsNamen{}, monatsWerte{};
    QRadioButton *optErster = nullptr, *optZweiter = nullptr; // not on "Gas"
    std::array<QCheckBox*, 12> marken{};
    std::array<ZahlFeld*, 12> abschlaege{};
    ZahlFeld* abschlagSumme = nullptr;
    QPushButton *beginn = nullptr, *uebernehmen = nullptr, *umkehren = nullptr, *aufNull = nullptr;

signals:
    // A stored setting or price changes the year's figures.
    void rechnenNoetig();

private:
    struct Feld;
    struct Rahmen;
    struct Wert;
    void aufbauen();
    std::vector<Rahmen> linkeSpalte();
    std::vector<Rahmen> mittlereSpalte();
    std::vector<Rahmen> stromRahmen(bool links);
    std::vector<Rahmen> wasserRahmen(bool links);
    std::vector<Rahmen> gasRahmen(bool links);
    QGroupBox* rahmenBauen(const Rahmen& r);
    QGroupBox* monatsRahmen();
    QGroupBox* abschlagRahmen();
    std::vector<Wert> werte();
    void verbinden();
    void tastenPruefen();
    void preisSpeichern(ZahlFeld* f, Zaehler z);
    void fehler(const QString& quelle, const QString& text);

    Verbrauchsjahr& m_jahr;
    Medium m_medium;
};

} // namespace verbrauch
