/*
 * Builds the chart window for the monthly consumption and keeps toolbox, menus and drawing in
 * step. The constructor adapts the common base form, adds the legend menu and the data frame and
 * replays the saved settings. aktivieren then draws the medium the window was opened for, and a
 * click on a data option draws another one through bauen. The marked controls are the state: bauen
 * and einstellung read type, view and data choice from them, so a handler has to mark its control
 * before anything is redrawn.
 */
#include "charts/frmdiagramm.h"

#include "diagramme/diagramm.h"
#include "oberflaeche/formbau.h"
#include "jahr/verbrauchsjahr.h"
#include "datenbank/recordset.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

namespace verbrauch {

const DiagrammVariante& frmDiagramm::variante()
{
    // A local static, so the reference handed to the base constructor stays valid after the call
    // and all windows share one set of values.
    static const DiagrammVariante v = [] {
        DiagrammVariante x;
        x.fenster = QStringLiteral("frmDiagramm");
        x.einstDatei.clear(); // the window reads and writes its file itself
        x.rahmenKnopf = false;
        x.rahmenMenue = true;
        x.prozentKnopf = false;
        x.torteStapelt = false;
        x.druck1zu1 = true;
        return x;
    }();
    return v;
}

frmDiagramm::frmDiagramm(Verbrauchsjahr& jahr, Wahl medium, QWidget* parent)
    : VerbrDiagrammBasis(variante(), jahr, parent), m_medium(medium)
{
    frWerte->setVisible(false);
    opt3D[0]->setChecked(true); // the window opens in the 2-D view
    // The chart-type pictures answer with this window's rules.
    for (int i = 0; i < lblChartType.size(); ++i) {
        // Drops whatever the base connected from this signal to the window. Otherwise a click
        // would run the base's handler as well as the one connected next.
        disconnect(lblChartType[i], &QToolButton::clicked, this, nullptr);
        connect(lblChartType[i], &QToolButton::clicked, this, [this, i] { lblChartType_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        disconnect(opt3D[std::size_t(i)], &QPushButton::clicked, this, nullptr);
        connect(opt3D[std::size_t(i)], &QPushButton::clicked, this, [this, i] { opt3D_Click(i); });
    }
    mnuUeblap50->setText(QStringLiteral("&Balken Überlappen 50% (nur 2D-Darstellung)"));
    if (QMenu* balken = menue->findChild<QMenu*>(QStringLiteral("mnuBalken"))) {
        mnuProzent = balken->addAction(QStringLiteral("&Prozentuale Anzeigel "));
        mnuProzent->setObjectName(QStringLiteral("mnuProzent"));
        mnuProzent->setVisible(false);
        mnuProzent->setEnabled(false);
    }
    legendeBauen();
    textRahmenBauen(QStringLiteral("Text"));
    rahmenHinzufuegen(frOptionen, 4620, 3750, 2115);
    datenRahmenBauen();

    // The load: the chart bound to the month consumptions, bars, depth from "5", the
    // frame's titles and look, then the settings file.
    adoVerbrMon = new RecordSet(jahr.datenbank(), this);
    Diagramm* d = diagramm();
    d->anhalten(true);
    VerbrauchsDiagramm::Vorbereiten(*d, jahr.startMonatVon(Medium::Strom));
    d->aendern([](Diagramm::Darstellung& x) { x.innenHintergrund = 0xFAFAFA; });
    typSetzen(Diagramm::Balken, std::nullopt);
    diagramm()->aendern([](Diagramm::Darstellung& x) {
        x.tiefe = 5;
        x.erhebung = 0;
        x.drehung = 0;
    });
    // Has to come last: it runs the click handlers, which need the chart, the type pictures and
    // the menu entries to exist, and it overrides the bars set above.
    DiagrEinstLesen();
    d->anhalten(false);
    setWindowState(Qt::WindowMaximized);
}

frmDiagramm::~frmDiagramm() = default;

// The menu "Legende" before the dimensions.
void frmDiagramm::legendeBauen()
{
    using E = Formbau::Eintrag;
    auto* legende = Formbau::neu<QMenu>(menue, QStringLiteral("mnuLegende"), {}, QStringLiteral("&Legende"));
    menue->insertMenu(mnuDimensions, legende);
    Formbau::menueFuellen(legende, {E("mnuEinAus", QStringLiteral("Legende  ausschalten"), {}, E::Abhakbar),
                                    E("mnuReverse", QStringLiteral("Reihenfolge umkehren"), {}, E::Verborgen)});
    mnuEinAus = Formbau::aktion(legende, "mnuEinAus");
    mnuReverse = Formbau::aktion(legende, "mnuReverse");
    // setChecked does not emit triggered, so setting the first mark here, or turning it back in
    // the handler below, does not run the handler.
    mnuEinAus->setChecked(true);
    connect(mnuEinAus, &QAction::triggered, this, [this] {
        // The click has already turned the mark; the handler decides by the old state.
        mnuEinAus->setChecked(!mnuEinAus->isChecked());
        mnuEinAus_Click();
    });
}

// The frame "Daten Auswahl:": one option per chart of the year.
void frmDiagramm::datenRahmenBauen()
{
    frDaten = Formbau::neu<QGroupBox>(this, QStringLiteral("frDaten"), {}, QStringLiteral("Daten Auswahl:"));
    // Pairs of option index and top position. The index is the value of Wahl and not the order on
    // screen: 6 sits second, between 1 and 2. Slot 0 of Option1 gets no button here.
    const std::array<std::pair<int, int>, 6> orte{{{1, 240}, {6, 540}, {2, 840}, {3, 1140}, {4, 1440}, {5, 1740}}};
    for (auto [index, oben] : orte) {
        auto* b = Formbau::neu<QRadioButton>(frDaten, QStringLiteral("Option1_%1").arg(index), {},
                                             VerbrauchsDiagramm::beschriftung(Wahl(index)));
        b->setGeometry(px(120), px(oben), px(2300), px(285));
        const int i = index;
        connect(b, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        Option1[std::size_t(index)] = b;
    }
    rahmenHinzufuegen(frDaten, 8460, 2535, 2115);
}

// Gives 1 to 6, matching Wahl, or 0 while no option is marked, as during the constructor before
// aktivieren has run.
int frmDiagramm::datenWahl() const
{
    for (int i = 1; i <= 6; ++i)
        if (Option1[std::size_t(i)]->isChecked())
            return i;
    return 0;
}

// Draws the whole chart anew for one medium. Preparing and drawing come first; type, view and
// texts are then applied again from the toolbox, so the user's settings survive a change of data.
void frmDiagramm::bauen(Wahl w)
{
    Diagramm* d = diagramm();
    d->anhalten(true);
    VerbrauchsDiagramm::Vorbereiten(*d, jahr().startMonatVon(Medium::Strom));
    VerbrauchsDiagramm::Zeichnen(*d, *adoVerbrMon, w, jahr().startMonat, textWahl());
    // The chart follows the toolbox: the marked type, the view, rotation and on/off.
    const int typ = markierterTyp();
    // Indexed by the number of the type picture, so markierterTyp must give 0 to 5. Order and
    // flags have to agree with the switch in lblChartType_Click, or the chart would change its
    // type when other data are chosen.
    const std::array<int, 6> typen{Diagramm::Linien,  Diagramm::Balken, Diagramm::BalkenGestapelt,
                                   Diagramm::Flaeche, Diagramm::Torte,  Diagramm::Flaeche};
    // Pictures 3 and 5 are both areas and differ only in this flag, false for 3 and true for 5.
    // Lines take false, bars and pie pass no value.
    typSetzen(typen[std::size_t(typ)], typ == 3 || typ == 0 ? std::optional<bool>(false)
                                       : typ == 5           ? std::optional<bool>(true)
                                                            : std::nullopt);
    ansichtSetzen(typ == 0);
    texteNachToolbox();
    ++aufbauten;
    d->anhalten(false);
}

void frmDiagramm::aktivieren()
{
    // While this is set, Option1_Click marks its option but does not draw, so the opening builds
    // the chart once.
    mAufbauAktiv = true;
    // The toolbox shows the opening's choice and the rotation the texts are built with.
    Option1[std::size_t(int(m_medium))]->setChecked(true);
    // Water with waste water starts with rotation option 0, the other media with option 2. It must
    // be marked before bauen, which reads the text choice.
    optDrehen[m_medium == Wahl::WasserAbwasser ? 0 : 2]->setChecked(true);
    bauen(m_medium);
    // Only the opening gives the value texts "Arial"; a data choice builds them in the
    // face of new labels.
    schriftSetzen(QStringLiteral("Arial"));
    mAufbauAktiv = false;
}

void frmDiagramm::Option1_Click(int index)
{
    if (index < 1 || index > 6)
        return;
    Option1[std::size_t(index)]->setChecked(true);
    if (mAufbauAktiv)
        return;
    // Hidden during the rebuild so that no half-finished chart is seen; it must be shown again
    // afterwards.
    Chart2D1->setVisible(false);
    bauen(Wahl(index));
    Chart2D1->setVisible(true);
}

void frmDiagramm::lblChartType_Click(int index)
{
    // If typMarkieren turns the index down, chart and menus stay as they are.
    if (!typMarkieren(index))
        return;
    Diagramm* d = diagramm();
    d->anhalten(true);
    switch (index) {
    case 0: typSetzen(Diagramm::Linien, false); break;
    case 1: typSetzen(Diagramm::Balken, std::nullopt); break;
    case 2: typSetzen(Diagramm::BalkenGestapelt, std::nullopt); break;
    case 3: typSetzen(Diagramm::Flaeche, false); break;
    case 4: typSetzen(Diagramm::Torte, std::nullopt); break;
    case 5: typSetzen(Diagramm::Flaeche, true); break;
    }
    // Overlapping applies to plain bars only, which is picture 1.
    mnuUeblap50->setEnabled(index == 1);
    for (QLabel* l : {lblDepth, lblElevation, lblRotation})
        l->setEnabled(false);
    ansichtSetzen(index == 0);
    // The frame entry is barred for lines; opt3D_Click opens it again.
    mnuRahmen->setEnabled(index != 0);
    d->anhalten(false);
}

void frmDiagramm::opt3D_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    opt3D[std::size_t(index)]->setChecked(true);
    Diagramm* d = diagramm();
    d->anhalten(true);
    // Index 1 is the 3-D view, 0 the flat one.
    winkelFuer3D(index == 1);
    mnuUeblap50->setEnabled(false);
    for (QLabel* l : {lblDepth, lblElevation, lblRotation})
        l->setEnabled(false);
    ansichtSetzen(false);
    mnuRahmen->setEnabled(true);
    d->anhalten(false);
}

// Expects the mark as it was before the click. With the mark set, the legend is hidden, the mark
// goes off and the text becomes "Legende einschalten", so the entry names what the next click will
// do.
void frmDiagramm::mnuEinAus_Click()
{
    const bool warAn = mnuEinAus->isChecked();
    diagramm()->aendern([warAn](Diagramm::Darstellung& d) { d.legende.sichtbar = !warAn; });
    mnuEinAus->setChecked(!warAn);
    mnuEinAus->setText(warAn ? QStringLiteral("Legende einschalten") : QStringLiteral("Legende ausschalten"));
}

VerbrauchsDiagramm::Einstellung frmDiagramm::einstellung() const
{
    // Type, data choice and view, 1 meaning 3-D. Reading the settings applies type and view only;
    // the data choice comes from the medium the window is opened for.
    return {markierterTyp(), datenWahl(), opt3D[1]->isChecked() ? 1 : 0};
}

void frmDiagramm::DiagrEinstLesen()
{
    const QString pfad = jahr().datenPfad() + VerbrauchsDiagramm::EinstDatei;
    const auto e = VerbrauchsDiagramm::einstellungLesen(pfad);
    if (!e) {
        // A missing or damaged file is written anew from the window as it stands.
        DiagrEinstSchreiben();
        return;
    }
    // The type goes first, because its handler sets the view and the menu entries too and would
    // undo what the 3-D click had set. A stored flat view needs no click, as the constructor has
    // already marked it.
    lblChartType_Click(e->typ);
    if (e->ansicht == 1)
        opt3D_Click(1);
}

void frmDiagramm::DiagrEinstSchreiben()
{
    // A failure keeps the old file; the window closes all the same.
    (void)VerbrauchsDiagramm::einstellungSchreiben(jahr().datenPfad() + VerbrauchsDiagramm::EinstDatei, einstellung());
}

} // namespace verbrauch
