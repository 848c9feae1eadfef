/*
 * Holds the chart's data and tells its listeners when it changed. Each change ends in gaendert(),
 * which counts a redraw and emits the signal, or only notes that one is due while a hold is in
 * force; releasing the last hold then sends one signal for everything gathered. The reading
 * methods take their 1-based series and points from the bound record set if there is one, else
 * from the stored values, and fall back to defaults for names and colours not set.
 */
#include "diagramme/diagramm.h"

#include "grundwerte/farben.h"
#include "datenbank/recordset.h"

#include <cmath>

Diagramm::Diagramm(QObject* parent) : QObject(parent) {}

void Diagramm::aendern(const std::function<void(Darstellung&)>& aenderung)
{
    aenderung(m_d);
    gaendert();
}

void Diagramm::anhalten(bool an)
{
    if (an) {
        ++m_halt;
        return;
    }
    // A release without a hold is ignored, so the counter cannot go below zero and swallow later
    // changes.
    if (m_halt == 0)
        return;
    // With two nested holds the first release only lowers the count from 2 to 1; the second
    // reaches 0 and sends the one signal. A hold during which nothing changed ends without a
    // redraw.
    if (--m_halt == 0 && m_ausstehend) {
        m_ausstehend = false;
        ++m_zeichnungen;
        emit geaendert();
    }
}

void Diagramm::gaendert()
{
    if (m_halt > 0) {
        m_ausstehend = true;
        return;
    }
    ++m_zeichnungen;
    emit geaendert();
}

void Diagramm::bindeAn(const RecordSet* rs)
{
    // The pointer is guarded: once the record set is destroyed it reads as null and the chart
    // falls back to its own values.
    m_rs = rs;
    gaendert();
}

int Diagramm::reihenAnzahl() const
{
    if (m_rs)
        return int(m_d.felder.size());
    return int(m_d.werte.size());
}

int Diagramm::punktAnzahl() const
{
    if (m_rs)
        return m_rs->recordCount();
    int n = 0;
    // Series may differ in length; the longest sets the count, and wert() gives 0 for the points a
    // shorter one lacks.
    for (const auto& r : m_d.werte)
        n = std::max(n, int(r.size()));
    return n;
}

double Diagramm::wert(int reihe, int punkt) const
{
    if (reihe < 1 || punkt < 1)
        return 0;
    if (m_rs) {
        if (reihe > m_d.felder.size())
            return 0;
        const int spalte = m_rs->feldIndex(m_d.felder.at(reihe - 1));
        const QVariant v = m_rs->wert(punkt - 1, spalte);
        return v.isNull() ? 0.0 : v.toDouble();
    }
    if (reihe > m_d.werte.size() || punkt > m_d.werte.at(reihe - 1).size())
        return 0;
    const double w = m_d.werte.at(reihe - 1).at(punkt - 1);
    return std::isnan(w) ? 0.0 : w;
}

bool Diagramm::leer(int reihe, int punkt) const
{
    if (m_rs || reihe < 1 || punkt < 1 || reihe > m_d.werte.size() || punkt > m_d.werte.at(reihe - 1).size())
        return false;
    return std::isnan(m_d.werte.at(reihe - 1).at(punkt - 1));
}

QString Diagramm::reihenName(int reihe) const
{
    if (reihe >= 1 && reihe <= m_d.reihenNamen.size())
        return m_d.reihenNamen.at(reihe - 1);
    return QStringLiteral("Reihe %1").arg(reihe);
}

int Diagramm::vorgabeFarbe(int reihe)
{
    static const int farben[] = {Farben::rgb(0, 192, 0),   Farben::rgb(0, 0, 192),    Farben::rgb(255, 0, 0),
                                 Farben::rgb(255, 192, 0), Farben::rgb(128, 0, 128),  Farben::rgb(0, 160, 160),
                                 Farben::rgb(128, 128, 0), Farben::rgb(255, 128, 192)};
    // The eight colours repeat: series 9 gets index 8 % 8 = 0, the colour of series 1. Positions
    // below 1 get the first colour too.
    return farben[(std::max(reihe, 1) - 1) % 8];
}

int Diagramm::reihenFarbe(int reihe) const
{
    // A negative entry marks a position without a colour of its own.
    if (reihe >= 1 && reihe <= m_d.reihenFarben.size() && m_d.reihenFarben.at(reihe - 1) >= 0)
        return m_d.reihenFarben.at(reihe - 1);
    return vorgabeFarbe(reihe);
}

QString Diagramm::punktName(int punkt) const
{
    if (punkt >= 1 && punkt <= m_d.punktNamen.size())
        return m_d.punktNamen.at(punkt - 1);
    return QString::number(punkt);
}

int Diagramm::beschriftungHinzufuegen()
{
    m_d.beschriftungen.append(Wertebeschriftung());
    gaendert();
    return int(m_d.beschriftungen.size());
}

const Diagramm::Wertebeschriftung* Diagramm::beschriftung(int index) const
{
    if (index < 1 || index > m_d.beschriftungen.size())
        return nullptr;
    // The pointer leads into the label vector, so do not keep it across beschriftungHinzufuegen(),
    // which may move the labels.
    return &m_d.beschriftungen.at(index - 1);
}

bool Diagramm::beschriftungAendern(int index, const std::function<void(Wertebeschriftung&)>& aenderung)
{
    if (index < 1 || index > m_d.beschriftungen.size())
        return false;
    aenderung(m_d.beschriftungen[index - 1]);
    gaendert();
    return true;
}

void Diagramm::beschriftungenAendern(const std::function<void(Wertebeschriftung&)>& aenderung)
{
    if (m_d.beschriftungen.isEmpty())
        return;
    for (Wertebeschriftung& b : m_d.beschriftungen)
        aenderung(b);
    gaendert();
}

void Diagramm::texteZeigen(bool an)
{
    beschriftungenAendern([an](Wertebeschriftung& b) { b.sichtbar = an; });
}

void Diagramm::texteDrehen(int grad)
{
    beschriftungenAendern([grad](Wertebeschriftung& b) { b.drehung = grad; });
}

void Diagramm::texteAbstand(int abstand)
{
    beschriftungenAendern([abstand](Wertebeschriftung& b) { b.abstand = abstand; });
}

// Its meta-object code stays in this object: a program without charts links none of the chart
// classes, and so neither Qt Charts nor Qt Svg.
#include "moc_diagramm.cpp"
