/*
 * Builds a bar chart window for one month and swaps months in place. The public constructors meet
 * in a private one, which picks the window's row from a fixed table, fills the month menu and
 * calls laden() once. laden() reads the categories into m_konten and builds the chart from them;
 * MonatWechseln() later redraws from those same rows without a new query. In the selection window
 * the group comes from the table name handed over, in the others from the row's own kind.
 */
#include "charts/frmdiagrmonat.h"

#include "charts/diagrammvarianten.h"
#include "datenbank/datenbank.h"
#include "diagramme/diagramm.h"
#include "buch/buch.h"
#include "buch/global.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/monate.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>

namespace kassolo {

namespace {
// The rows must stand in the order of the enum Fenster, because art() uses the enum value as the
// index: Fix is 0, Ein 1, Sonst 2, Auswahl 3. A new window needs its enum value and its row at the
// same position.
QVector<frmDiagrMonat::Art> alleArten()
{
    using F = frmDiagrMonat::Fenster;
    using A = Jahresbuch::Art;
    const QString monatlich = QStringLiteral(" Grafische Übersicht monatliche  ");
    KontenRahmen::Form monat;
    QVector<frmDiagrMonat::Art> arten;
    frmDiagrMonat::Art fix{F::Fix,
                           QStringLiteral("frmDiagramm"),
                           monatlich + QStringLiteral("\"Fixe Kosten\""),
                           A::Fix,
                           false,
                           7,
                           QStringLiteral("3-D Optionen"),
                           monat};
    // These flags go into this row's own copy of the form. The shared monat keeps its defaults, so
    // the rows built from it below are not affected.
    fix.form.textSchalterTitel = true;
    fix.form.schattenBeiAnsicht = true;
    arten << fix;
    arten << frmDiagrMonat::Art{F::Ein,
                                QStringLiteral("frmDiagrEinn"),
                                monatlich + QStringLiteral("\"Einnahmen\""),
                                A::Ein,
                                false,
                                8,
                                QStringLiteral("3D Optionen:"),
                                monat};
    arten << frmDiagrMonat::Art{F::Sonst,
                                QStringLiteral("frmDiagrSonst"),
                                monatlich + QStringLiteral("\"Sonstige Kosten\""),
                                A::Sonst,
                                false,
                                7,
                                QStringLiteral("3D Optionen:"),
                                monat};
    // The kind A::Fix only fills the field here: with auswahl set, laden() and MonatWechseln()
    // find the group through m_wahl.tabelle and do not look at it.
    frmDiagrMonat::Art auswahl{F::Auswahl,
                               QStringLiteral("frmDiagrAuswahl"),
                               QStringLiteral(" Grafische Übersicht ausgewählte Konten"),
                               A::Fix,
                               true,
                               7,
                               QStringLiteral("3D Optionen:"),
                               monat};
    auswahl.form.auswahlTyp = true;
    arten << auswahl;
    return arten;
}
} // namespace

const frmDiagrMonat::Art& frmDiagrMonat::art(Fenster f)
{
    // Built at the first call and kept until the program ends. The windows hold a reference into
    // this list (m_art), so it must not be changed or rebuilt later.
    static const QVector<Art> arten = alleArten();
    return arten.at(int(f));
}

frmDiagrMonat::frmDiagrMonat(Buch& buch, Fenster f, int monat, QWidget* parent, QWidget* hauptfenster)
    : frmDiagrMonat(buch, f, {}, monat, parent, hauptfenster)
{
}

frmDiagrMonat::frmDiagrMonat(Buch& buch, Kontenwahl wahl, int monat, QWidget* parent, QWidget* hauptfenster)
    : frmDiagrMonat(buch, Fenster::Auswahl, std::move(wahl), monat, parent, hauptfenster)
{
}

// The name in the kind table must be one that variante() knows, since its result is dereferenced
// at once. The kind is looked up again for the base class because m_art is not yet set while the
// base is constructed.
frmDiagrMonat::frmDiagrMonat(Buch& buch, Fenster f, Kontenwahl wahl, int monat, QWidget* parent, QWidget* hauptfenster)
    : KontenRahmen(*DiagrammVarianten::variante(art(f).name), art(f).form, parent, hauptfenster),
      m_art(art(f)),
      m_buch(buch),
      m_wahl(std::move(wahl))
{
    setWindowTitle(m_art.titel);
    frmDreiD->setTitle(m_art.dreiDTitel);

    // The month menu, last in the bar.
    static const char* namen[12] = {"mnuJan", "mnuFeb", "mnuMae", "mnuApr",     "mnuMai", "mnuJun",
                                    "mnuJul", "mnuAug", "mnuSep", "mnuOktober", "mnuNov", "mnuDez"};
    static const char* titel[12] = {"&Januar", "&Februar", "&März",      "&April",   "M&ai",      "J&uni",
                                    "Ju&li",   "Au&gust",  "&September", "&Oktober", "&November", "&Dezember"};
    std::vector<Formbau::Eintrag> monate;
    // Each entry keeps its own copy of i, so "&März" at position 2 calls MonatWechseln(2), which
    // shows month 3. Names and captions must therefore stay in calendar order. The captions go
    // through fromUtf8 because of the umlaut.
    for (int i = 0; i < 12; ++i)
        monate.emplace_back(namen[i], QString::fromUtf8(titel[i]), [this, i] { MonatWechseln(i); });
    Formbau::menue(menue, "mnuMonat", QStringLiteral("&Monat"), monate);
    laden(monat);
}

frmDiagrMonat::~frmDiagrMonat() = default;

void frmDiagrMonat::laden(int monat)
{
    using namespace KontenDiagramm;
    Diagramm* d = diagramm();
    mMonatsname = Monate::name(monat);
    m_db = m_buch.datenbank();
    // Stays null when the selection's table name belongs to no known group. The rows are then not
    // read and the group name is empty. In the other windows it points to a table entry and is
    // never null, which the footer text below relies on.
    const KontenDiagramm::Art* gruppe = nullptr;
    if (m_art.auswahl) {
        gruppe = artZurTabelle(m_wahl.tabelle);
        mGruppenname = gruppe ? gruppe->name : QString();
    } else {
        gruppe = &KontenDiagramm::art(m_art.art);
    }
    QVector<Konto> alle;
    // A read that fails part way may have left rows behind; they are dropped, so that the chart
    // shows the whole group or nothing.
    if (m_db && gruppe && !kontenLesen(*m_db, gruppe->art, &alle))
        alle.clear();
    if (m_art.auswahl) {
        // The rows ticked in the list, by their number, in the kind's order.
        for (const Konto& k : alle)
            if (m_wahl.nr.contains(k.nr))
                m_konten << k;
    } else {
        m_konten = alle;
    }

    const QString worte = m_art.auswahl ? mGruppenname + QStringLiteral(" für Monat ") : gruppe->fussWorte;
    titelSetzen(*d, worte + mMonatsname + QStringLiteral("  ") + QString::number(m_buch.jahr()), 11595, twipsProPixel(),
                m_art.auswahl ? 0 : variante().diagrammLinks);
    d->aendern([](Diagramm::Darstellung& s) { s.typ = Diagramm::Balken; });
    opt3D_Click(1);
    d->anhalten(true);
    // Only the selection chart yields a sum; in the other windows m_summe keeps its initial value.
    if (m_art.auswahl)
        m_summe = auswahlAufbauen(*d, m_konten, monat);
    else
        monatAufbauen(*d, m_konten, monat, TextArt{m_art.textGroesse, 90, 10});
    d->anhalten(false);
    groesseWieHauptfenster();
    // The stored settings are read last, when the chart they apply to has been built.
    DiagrEinstLesen();
}

void frmDiagrMonat::MonatWechseln(int index)
{
    // Checked before anything changes, so an index outside 0 to 11 leaves both the month name and
    // the chart as they were.
    if (index < 0 || index > 11)
        return;
    const int monat = index + 1;
    mMonatsname = Monate::name(monat);
    Diagramm* d = diagramm();
    d->anhalten(true);
    // Both branches use the rows from laden(), so amounts changed in the book since then do not
    // appear until the window is opened anew.
    if (m_art.auswahl) {
        // An unknown group leaves the chart as it is.
        if (KontenDiagramm::artZurTabelle(m_wahl.tabelle))
            m_summe = KontenDiagramm::auswahlWechseln(
                *d, m_konten, monat, KontenDiagramm::monatsFuss(QStringLiteral("Monat "), monat, m_buch.jahr()));
    } else {
        KontenDiagramm::monatWechseln(
            *d, m_konten, monat,
            KontenDiagramm::monatsFuss(KontenDiagramm::art(m_art.art).fussWorte, monat, m_buch.jahr()));
    }
    d->anhalten(false);
}

} // namespace kassolo
