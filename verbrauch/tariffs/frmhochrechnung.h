#pragma once
// The forecast window "Hochrechnung auf das Jahr": from the start date (kept in FreiZ4 of
// the settings row) and the date of the last reading it projects the day-tariff
// consumption so far onto 365 days and prices it, with VAT and on request with the base
// fee; "Drucken" prints an image of the window.
#include "tariffs/eingaben.h"

#include <QDialog>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ZahlFeld;

namespace verbrauch {

class Verbrauchsjahr;

class frmHochrechnung : public QDialog
{
    Q_OBJECT
public:
    // eingaben: the main window's day consumption, day price, electricity VAT percent and
    // yearly electricity base fee as they stand when the window opens.
    frmHochrechnung(Verbrauchsjahr& jahr, const UebersichtEingaben& eingaben, QWidget* parent = nullptr);

    void Command12_Click(); // "Berechnen"
    void chkGrundgeb_Click();
    void Command1_Click(); // "Drucken"
    void StartMonatsnameSetzen();
    // The window onto the default printer; false, with a German *grund when one is known.
    bool FormularDrucken(QString* grund = nullptr);

    QLabel* Label2 = nullptr;
    QGroupBox* fraStartDatum = nullptr;
    ZahlFeld* txtAnzTagBisher = nullptr;
    ZahlFeld* txtVerbrBisher = nullptr;
    ZahlFeld* txtDurchschnitt = nullptr;
    ZahlFeld* txtPreisJeTg = nullptr;
    QLineEdit* txtDatumStrom = nullptr;
    QLineEdit* Text1 = nullptr;
    QCheckBox* chkGrundgeb = nullptr;
    QPushButton* Command12 = nullptr;
    ZahlFeld* lblNetto = nullptr;
    ZahlFeld* lblInklMwSt = nullptr;
    ZahlFeld* lblInklGrundgeb = nullptr;
    QLabel* Label8 = nullptr;
    QPushButton* Command1 = nullptr;
    QAbstractButton* Command2 = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void aufbauenFelder(const QFont& normal);
    void aufbauenErgebnisse(const QFont& normal);
    QLabel* beschriftung(const QFont& normal, const char* name, const QString& text, int oben, QWidget* feld);
    ZahlFeld* zahlFeld(const QFont& normal, const char* name, int stellen, int oben);
    void startDatumVerlassen();
    void datumWarnen(const QString& ersteZeile);

    Verbrauchsjahr& m_jahr;
    UebersichtEingaben m_eingaben;
    int m_startMonat = 0;
    QString m_startMonatsname;
    bool m_getippt = false;
};

} // namespace verbrauch
