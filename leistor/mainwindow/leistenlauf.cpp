/*
 * Makes the menu and the bars when they are first needed and carries out on them what the menu
 * asks. starten has to come first, because it fills the state from which the menu takes its path
 * and the bars their size. From then on gKlein alone says which bar is in use, and groesseWaehlen
 * is the one place here that changes it.
 */
#include "mainwindow/leistenlauf.h"

#include "konfig/anmeldung.h"
#include "leiste/leistendateien.h"
#include "leiste/start.h"
#include "mainwindow/frmleiste.h"
#include "mainwindow/frmmenue.h"
#include "mainwindow/leistenknopf.h"

#include "oberflaeche/dialoge.h"
#include "anwendung/programm.h"

#include <QMenu>

namespace leistor {

Leistenlauf::Leistenlauf()
{
    // The two size names open no window of their own; they run the size switch.
    m_fenster.anmelden(QStringLiteral("frmMaxi"), [this] { groesseWaehlen(Groesse::Gross); });
    m_fenster.anmelden(QStringLiteral("frmMini"), [this] { groesseWaehlen(Groesse::Klein); });
    m_fenster.anmelden(QStringLiteral("frmMenue"), [this] {
        const frmLeiste& l = leisteInGebrauch();
        menue().mnuLeistor->popup(l.mapToGlobal(QPoint(0, l.height())));
    });
    KonfigurationAnmelden(m_fenster, *this);
}

Leistenlauf::~Leistenlauf()
{
    // Bars and menu are made without a parent, so they are freed here; a size that was never used
    // is null, which delete ignores.
    for (frmLeiste* l : m_leisten)
        delete l;
    delete m_menue;
}

bool Leistenlauf::starten(const QString& progPfad, const QString& home, bool portabel, QString* meldung)
{
    if (!Leistenstart::einrichten(z, progPfad, home, portabel, meldung))
        return false;
    // Read only after the state is settled, as the buttons were built on it.
    m_knoepfe.lesen();
    groesseWaehlen(z.gKlein ? Groesse::Klein : Groesse::Gross);
    return true;
}

frmMenue& Leistenlauf::menue()
{
    if (!m_menue) {
        m_menue = new frmMenue(z.gProgPfad);
        connect(m_menue, &frmMenue::andocken, this, &Leistenlauf::andocken);
        connect(m_menue, &frmMenue::groesseWaehlen, this, &Leistenlauf::groesseWaehlen);
        connect(m_menue, &frmMenue::ausblenden, this, &Leistenlauf::ausblenden);
        connect(m_menue, &frmMenue::konfigurieren, this, &Leistenlauf::konfigurieren);
        connect(m_menue, &frmMenue::beenden, this, &Leistenlauf::beenden);
    }
    return *m_menue;
}

frmLeiste& Leistenlauf::leiste(Groesse groesse)
{
    // A reference to the slot, so the assignment below stores the new bar in m_leisten: large at
    // 0, small at 1.
    frmLeiste*& l = m_leisten[groesse == Groesse::Gross ? 0 : 1];
    if (!l) {
        l = new frmLeiste(groesse, z, m_knoepfe);
        connect(l, &frmLeiste::menueGewuenscht, this, [this](const QPoint& ort) { menue().mnuLeistor->popup(ort); });
        // A screen reader finds the menu below the bar's menu button.
        l->imgIcon[Knopfbelegung::Menue]->setzeMenue(menue().mnuLeistor);
        connect(l, &frmLeiste::beendenGewuenscht, this, &Leistenlauf::beenden);
        menue().groesseGezeigt(groesse);
    }
    return *l;
}

void Leistenlauf::rahmenZeigen()
{
    if (frmLeiste* gross = m_leisten[0])
        gross->rahmenSetzen(z.gRahmen);
}

void Leistenlauf::andocken(Seite seite)
{
    frmLeiste& l = leisteInGebrauch();
    // A minimized bar stays where it is, and the menu's docking entries stay unchanged with it.
    if (l.isMinimized())
        return;
    l.andocken(seite);
    menue().seiteGezeigt(seite);
}

void Leistenlauf::groesseWaehlen(Groesse groesse)
{
    const bool klein = groesse == Groesse::Klein;
    z.gAusblenden = false;
    frmLeiste& neu = leiste(groesse);
    menue().groesseGezeigt(groesse);
    // Looks into the array and not through leiste(), which would make the other bar just to hide
    // it.
    if (frmLeiste* andere = m_leisten[klein ? 0 : 1]; andere && andere != &neu)
        andere->hide();
    // Written only on a real change, so the first showing at the start saves nothing. If writing
    // fails, the user gets the message and the new size still applies for this run.
    if (z.gKlein != klein) {
        z.gKlein = klein;
        QString meldung;
        if (!Leistendateien::MinMaxSchreiben(z, &meldung))
            Dialoge::meldung(&neu, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
    }
    neu.showNormal();
}

void Leistenlauf::ausblenden()
{
    leisteInGebrauch().MeHide();
    z.gAusblenden = true;
}

void Leistenlauf::konfigurieren() { m_fenster.zeigen(QStringLiteral("frmEdit")); }

void Leistenlauf::beenden()
{
    // Closing the windows on the way out comes back here.
    if (m_endet)
        return;
    m_endet = true;
    Programm::beenden();
    if (Programm::beendenHook)
        m_endet = false; // a test only records the end
}

} // namespace leistor
