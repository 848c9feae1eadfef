#pragma once
// The month charts: one bar per category of a kind for one month, the names on the bars
// and in the legend, a menu "&Monat" to show another month in the same window. One class
// for four windows; the kind table says what differs: "frmDiagramm" (fixed costs),
// "frmDiagrEinn" (income), "frmDiagrSonst" (other costs) and "frmDiagrAuswahl" (the
// categories chosen in frmAuswahlKonten and handed over, with their amounts on the bars
// and the sum).
// Each reads the book through a read-only query of its own and writes nothing to it; the
// main window's month and rows stay as they are.
#include "grundwerte/geld.h"
#include "buch/jahresbuch.h"
#include "charts/kontendiagramm.h"
#include "charts/kontenrahmen.h"

#include <QVector>
#include <memory>

namespace kassolo {

class Buch;

class frmDiagrMonat : public KontenRahmen
{
    Q_OBJECT
public:
    enum class Fenster { Fix, Ein, Sonst, Auswahl };
    struct Art {
        Fenster fenster;
        QString name;  // form name
        QString titel; // window caption
        Jahresbuch::Art art;
        bool auswahl = false;    // the chosen categories of the hand-over
        int textGroesse = 7;     // the bar texts at load
        QString dreiDTitel;      // caption of the 3-D frame
        KontenRahmen::Form form; // panel and clicks
    };
    static const Art& art(Fenster f);
    // The categories the selection chart shows: a kind's table and the rows by number nr.
    struct Kontenwahl {
        QString tabelle;
        QList<qint64> nr;
    };

    // hauptfenster: the main window while it is shown (size and place are taken from it).
    // monat: the month shown first, 1 to 12 (the main window's).
    frmDiagrMonat(Buch& buch, Fenster f, int monat, QWidget* parent = nullptr, QWidget* hauptfenster = nullptr);
    // The selection chart (Fenster::Auswahl) over the categories chosen.
    frmDiagrMonat(Buch& buch, Kontenwahl wahl, int monat, QWidget* parent = nullptr, QWidget* hauptfenster = nullptr);
    ~frmDiagrMonat() override;

    // The month menu's item with index 0 (January) to 11.
    void MonatWechseln(int index);

    const Art& kind() const { return m_art; }
    const Kontenwahl& wahl() const { return m_wahl; }
    const QVector<KontenDiagramm::Konto>& konten() const { return m_konten; }
    Geld summe() const { return m_summe; } // the chosen categories' sum of the month shown

    QString mMonatsname;
    QString mGruppenname; // the selection chart's group

private:
    frmDiagrMonat(Buch& buch, Fenster f, Kontenwahl wahl, int monat, QWidget* parent, QWidget* hauptfenster);
    void laden(int monat);

    const Art& m_art;
    Buch& m_buch;
    const Kontenwahl m_wahl;
    std::shared_ptr<Datenbank> m_db;
    QVector<KontenDiagramm::Konto> m_konten;
    Geld m_summe;
};

} // namespace kassolo
