#pragma once
// The run of the bar: its state, its buttons, the two bar sizes (each made at its first
// use), the menu and the windows opened by their names. It carries out what the menu asks:
// docking, the size switch, minimizing, the configuration and the end.
#include "leiste/leistenart.h"
#include "leiste/zustand.h"
#include "mainwindow/leistenansicht.h"

#include "oberflaeche/fensterliste.h"

#include <QObject>
#include <memory>

namespace leistor {

class frmLeiste;
class frmMenue;

class Leistenlauf : public QObject, public Leistenansicht
{
    Q_OBJECT
public:
    Leistenlauf();
    ~Leistenlauf() override;

    // Settles folders and settings and shows the bar of the chosen size; false with the
    // message for the user when the bar cannot start.
    [[nodiscard]] bool starten(const QString& progPfad, const QString& home, bool portabel, QString* meldung);

    Leistenzustand& zustand() override { return z; }
    Leistenknoepfe& knoepfe() override { return m_knoepfe; }
    void rahmenZeigen() override;
    frmLeiste& leisteInGebrauch() { return leiste(z.gKlein ? Groesse::Klein : Groesse::Gross); }
    // The bar of the size, made hidden at its first use.
    frmLeiste& leiste(Groesse groesse);
    frmMenue& menue();
    Fensterliste& fensterliste() { return m_fenster; }

    void andocken(Seite seite);
    void groesseWaehlen(Groesse groesse);
    void ausblenden();
    void konfigurieren();
    void beenden();

private:
    Leistenzustand z;
    Leistenknoepfe m_knoepfe{z};
    std::array<frmLeiste*, 2> m_leisten{};
    frmMenue* m_menue = nullptr;
    Fensterliste m_fenster;
    bool m_endet = false;
};

} // namespace leistor
