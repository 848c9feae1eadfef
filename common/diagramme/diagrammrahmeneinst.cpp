/*
 * Turns a chart window's state into a record of three numbers and back again. Reading parses the
 * text, then hands each number to wertAnwenden in the variant's own order, which runs the same
 * click handlers a user would; writing collects the numbers through wertLesen in file order. Both
 * virtuals let a derived window serve the meanings the frame does not own. Reading needs the
 * controls and the chart to exist, and falls back to writing when the file cannot be used.
 */
#include "diagramme/diagrammrahmen.h"

#include "diagramme/diagramm.h"
#include "dateien/ganzedatei.h"
#include "grundwerte/plattform.h"

#include <QFile>
#include <QPushButton>
#include <cmath>
#include <optional>

// ---------------------------------------------------------------------------
// Settings files

std::optional<DiagrEinst::Satz> DiagrEinst::lesen(const QByteArray& inhalt, bool drittesInt16)
{
    Satz satz{};
    int pos = 0;
    const int n = int(inhalt.size());
    auto leer = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    for (int i = 0; i < 3; ++i) {
        // Also swallows the LF of a CR LF pair, whose CR ended the previous value.
        while (pos < n && leer(inhalt.at(pos)))
            ++pos;
        if (pos >= n)
            return std::nullopt; // ends before this value
        int ende = pos;
        while (ende < n && inhalt.at(ende) != ',' && inhalt.at(ende) != '\r' && inhalt.at(ende) != '\n')
            ++ende;
        const QByteArray feld = inhalt.mid(pos, ende - pos).trimmed();
        pos = ende;
        while (pos < n && (inhalt.at(pos) == ' ' || inhalt.at(pos) == '\t'))
            ++pos;
        // Takes one separator only, so "1,,2" has an empty middle field and reads as 1, 0, 2.
        if (pos < n && (inhalt.at(pos) == ',' || inhalt.at(pos) == '\r' || inhalt.at(pos) == '\n'))
            ++pos;
        bool ok = false;
        const double d = feld.toDouble(&ok);
        const double w = ok && std::isfinite(d) ? std::nearbyint(d) : 0.0;
        const bool int16 = i == 2 && drittesInt16;
        // The range is checked after rounding: 255.4 passes as 255, while 256 rejects the whole
        // record.
        if (int16 ? (w < -32768 || w > 32767) : (w < 0 || w > 255))
            return std::nullopt;
        satz[i] = int(w);
    }
    return satz;
}

QByteArray DiagrEinst::text(const Satz& satz)
{
    return QByteArray::number(satz[0]) + ',' + QByteArray::number(satz[1]) + ',' + QByteArray::number(satz[2]) + "\r\n";
}

bool DiagrEinst::schreiben(const QString& pfad, const Satz& satz) { return GanzeDatei::schreiben(pfad, text(satz)); }

// ---- settings file ----

QString DiagrammRahmen::einstPfad() const
{
    if (m_v.einstDatei.isEmpty())
        return QString();
    // Without a data folder the bare file name is relative to the working directory.
    return (m_datenOrdner.isEmpty() ? QString() : Plattform::mitSchraegstrich(m_datenOrdner)) + m_v.einstDatei;
}

int DiagrammRahmen::wertLesen(DiagrEinst::Wert wert) const
{
    switch (wert) {
    case DiagrEinst::Wert::Typ: return markierterTyp();
    case DiagrEinst::Wert::Ansicht: return opt3D[1]->isChecked() ? 1 : 0;
    case DiagrEinst::Wert::Rahmen: return chkOutlines->isChecked() ? 1 : 0;
    default: return 0;
    }
}

bool DiagrammRahmen::wertAnwenden(DiagrEinst::Wert wert, int zahl)
{
    switch (wert) {
    case DiagrEinst::Wert::Typ:
        if (zahl < 0 || zahl >= lblChartType.size())
            return false;
        lblChartType_Click(zahl);
        return true;
    case DiagrEinst::Wert::Ansicht: {
        // Only 1 means the 3-D view; the view handler runs even for the pressed view.
        opt3D_Click(zahl == 1 ? 1 : 0);
        return true;
    }
    case DiagrEinst::Wert::Rahmen:
        // 1 and 2 both switch the outlines on; the next save writes 1 for either.
        if (zahl < 0 || zahl > 2)
            return false;
        // setChecked does not emit clicked, so the handler is called by hand, and only on a real
        // change.
        if (chkOutlines->isChecked() != (zahl != 0)) {
            chkOutlines->setChecked(zahl != 0);
            chkOutlines_Click();
        }
        return true;
    default: return false;
    }
}

DiagrEinst::Satz DiagrammRahmen::einstellungenSammeln() const
{
    DiagrEinst::Satz s{};
    for (int i = 0; i < 3; ++i)
        s[i] = wertLesen(m_v.dateiWerte[i]);
    return s;
}

void DiagrammRahmen::DiagrEinstSchreiben()
{
    const QString pfad = einstPfad();
    if (!pfad.isEmpty())
        DiagrEinst::schreiben(pfad, einstellungenSammeln()); // a failure keeps the old file
}

void DiagrammRahmen::DiagrEinstLesen()
{
    const QString pfad = einstPfad();
    if (pfad.isEmpty())
        return;
    QFile f(pfad);
    std::optional<DiagrEinst::Satz> satz;
    if (f.open(QIODevice::ReadOnly))
        satz = DiagrEinst::lesen(f.read(4096), m_v.drittesInt16);
    f.close();
    bool ok = satz.has_value();
    if (ok) {
        m_diagramm->anhalten(true);
        // With dateiWerte Typ, Datenwahl, Ansicht and reihenfolge starting with Ansicht, the file
        // "3,0,1" applies the 1 first.
        for (DiagrEinst::Wert w : m_v.reihenfolge) {
            int stelle = 0;
            while (stelle < 3 && m_v.dateiWerte[stelle] != w)
                ++stelle;
            if (stelle == 3 || !wertAnwenden(w, (*satz)[stelle])) {
                // Values applied before the failure stay in force and go into the rewritten file;
                // break, not return, so that anhalten(false) still runs.
                ok = false;
                break;
            }
        }
        m_diagramm->anhalten(false);
    }
    // A missing or damaged file is written anew from the window as it now stands.
    if (!ok)
        DiagrEinstSchreiben();
}
