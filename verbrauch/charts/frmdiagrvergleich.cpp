/*
 * Builds the window that sets one medium's months from two consumption databases side by side. The
 * constructor rearranges the menus and controls it gets from the chart frame, asks for the second
 * database and gives the chart a provisional look; aktivieren() then makes the first real drawing.
 * Each data choice runs through VergleichErstellen, which has Jahresvergleich refill the chart and
 * then applies the type, view and text options again, so the option buttons hold what must survive
 * a rebuild. Type and 3-D clicks change the look alone and leave the data as they are.
 */
#include "charts/frmdiagrvergleich.h"

#include "diagramme/diagramm.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "jahr/verbrauchsjahr.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

namespace verbrauch {

namespace {
// The two colour pictures: a small inner field in a hatched frame, or the other way round.
QIcon farbBild(bool innen)
{
    // A one-pixel pen makes drawRect cover one pixel more than the given size: the outer square
    // spans pixels 1 to 26 of 0 to 27, the inner one 8 to 19, which leaves 7 pixels between their
    // edges on each side.
    QPixmap pm(28, 28);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QColor gruen(0xC0, 0xFF, 0xC0);
    p.setPen(Qt::black);
    if (innen) {
        p.setBrush(QBrush(Qt::black, Qt::DiagCrossPattern));
        p.drawRect(1, 1, 25, 25);
        p.setBrush(gruen);
        p.drawRect(8, 8, 11, 11);
    } else {
        p.setBrush(gruen);
        p.drawRect(1, 1, 25, 25);
        // A pattern brush paints just its lines, so the field is filled white first; without that
        // the green of the outer square would show between the hatching.
        p.setBrush(Qt::white);
        p.drawRect(8, 8, 11, 11);
        p.setBrush(QBrush(Qt::black, Qt::DiagCrossPattern));
        p.drawRect(8, 8, 11, 11);
    }
    return QIcon(pm);
}
} // namespace

// Static, because the constructor passes the result to the base class before any member of this
// window exists. The lambda fills the variant once, on the first call, and later calls return the
// same object.
const DiagrammVariante& frmDiagrVergleich::variante()
{
    static const DiagrammVariante v = [] {
        DiagrammVariante x;
        x.fenster = QStringLiteral("frmDiagrVergleich");
        x.einstDatei.clear(); // the comparison keeps no settings
        x.diagrammLinks = 0;
        x.diagrammOben = 0;
        x.rahmenKnopf = false;
        x.rahmenMenue = true;
        x.prozentKnopf = false;
        x.torteStapelt = false;
        x.druck1zu1 = true;
        x.ueberlappName = QStringLiteral("Label1");
        return x;
    }();
    return v;
}

// The base constructor must have made the menus, labels, scroll bars and buttons before the four
// builders run, since these move and relabel them. The file dialog opens during construction, so
// the caller waits here until the user has picked a database or cancelled.
frmDiagrVergleich::frmDiagrVergleich(Verbrauchsjahr& jahr, QWidget* parent)
    : VerbrDiagrammBasis(variante(), jahr, parent)
{
    menuesAnpassen();
    typRahmenBauen();
    auswahlRahmenBauen();
    farbRahmenBauen();

    // The load: the open year, the other year from the dialog, the chart's look.
    m_offen = {jahr.datenbank(), jahr.datenbankName()};
    // Whatever the outcome, construction goes on: after a cancel or a refusal m_andere.db is null
    // and mAndereDatenbankName empty, so the second series name below is just the prefix "Strom /
    // ".
    AnderesJahrOeffnen();
    Diagramm* d = diagramm();
    d->anhalten(true);
    Jahresvergleich::DiagrammGestalten(*d);
    typSetzen(Diagramm::Balken, std::nullopt);
    // Axis titles and series names are provisional, for VergleichErstellen writes them anew for
    // the chosen medium. The depth is different: the data builder does not touch it.
    d->aendern([this](Diagramm::Darstellung& x) {
        x.tiefe = winkel(1);
        x.yAchse.titel = QStringLiteral("kWh");
        x.yAchse.titelFett = true;
        x.xAchse.titel = QStringLiteral("Monat Januar bis Dezember");
        x.xAchse.titelFett = true;
        x.reihenNamen = {Jahresvergleich::reihenText(Wahl::Strom, m_offen.dateiName),
                         Jahresvergleich::reihenText(Wahl::Strom, mAndereDatenbankName)};
    });
    d->anhalten(false);
    setWindowState(Qt::WindowMaximized);
}

// The menus of the chart frame, changed for the comparison.
void frmDiagrVergleich::menuesAnpassen()
{
    // Menus: no colour menu (the colours are pictures here), the copy entries' own
    // captions, the legend order, and no help entry without a help.
    if (QMenu* farben = menue->findChild<QMenu*>(QStringLiteral("mnuFarben")))
        farben->menuAction()->setVisible(false);
    for (auto [name, titel] : {std::pair{"mnuCopyBmp", "Kopiere BMP  in den Zwischnespeicher"},
                               std::pair{"mnuCopyWmf", "Kopiere WMF  in den Zwischnespeicher"},
                               std::pair{"mnuCopyEnhWmf", "Kopiere Enh WMF  in den Zwischnespeicher"}})
        aktion(QLatin1String(name))->setText(QString::fromUtf8(titel));
    mnuUeblap50->setText(QStringLiteral("Balken &Überlappen 50% (nur 2D-Darstellung)"));
    mnuRahmen->setText(QStringLiteral("&Balken umranden (Rahmen)"));
    using E = Formbau::Eintrag;
    auto* legende = Formbau::neu<QMenu>(menue, QStringLiteral("mnuLegende"), {}, QStringLiteral("&Legende"));
    menue->insertMenu(mnuDimensions, legende);
    Formbau::menueFuellen(legende, {E(
                                       "mnuReverse", QStringLiteral("&Reihenfolge umkehren"),
                                       [this] { mnuReverse_Click(); }, E::Abhakbar)});
    // Fetched after the menu has been filled, because the action does not exist before;
    // mnuReverse_Click reads its check mark through this pointer.
    mnuReverse = Formbau::aktion(legende, "mnuReverse");
    auto* hilfe = Formbau::neu<QMenu>(menue, QStringLiteral("mnuHelp"), {}, QStringLiteral("&?"));
    // Inserted before the same entry as the legend menu and after it in time, so it lands between
    // the legend menu and mnuDimensions.
    menue->insertMenu(mnuDimensions, hilfe);
    Formbau::menueFuellen(hilfe, {E("mnuHilfe", QStringLiteral("&Hilfe"))});
    mnuHilfe = Formbau::aktion(hilfe, "mnuHilfe");
    hilfe->menuAction()->setVisible(false);
}

// The chart types as options and the 3-D buttons in a frame of their own.
void frmDiagrVergleich::typRahmenBauen()
{
    // The frame's chart-type pictures and 3-D box give way to this window's boxes.
    frTyp->setVisible(false);
    frmDreiD->setVisible(false);

    // One container for both boxes lets them enter the toolbox as a single frame: the type box
    // takes 0 to 1485 and the 3-D box 1485 to 2100 of the 2115 given below.
    auto* links = Formbau::neu<QWidget>(this, QStringLiteral("frTypLinks"), {});
    frTypWahl = Formbau::neu<QGroupBox>(links, QStringLiteral("frTyp"), {}, QStringLiteral("Diagramm Typ:"));
    frTypWahl->setGeometry(0, 0, px(3396), px(1485));
    struct Typ {
        int index;
        const char* titel;
        int links, oben;
    };
    // The first number is the button's index in optChartType and the case in typNachKnopf, not its
    // place on screen: "Linie" is 0 but stands fourth in the left column. Changing a number here
    // means changing typNachKnopf and the index tests in the handlers as well.
    const Typ typen[] = {{1, "Balken", 180, 240},          {3, "Area", 180, 540},
                         {5, "Kreis ", 180, 840},          {0, "Linie", 180, 1140},
                         {2, "Balken addiert", 1700, 240}, {8, "Area addiert", 1700, 540},
                         {6, "Kreis gefüllt", 1700, 840},  {4, "Torten", 1700, 1140}};
    for (const Typ& t : typen) {
        auto* b = Formbau::neu<QRadioButton>(frTypWahl, QStringLiteral("optChartType_%1").arg(t.index), {},
                                             QString::fromUtf8(t.titel));
        b->setGeometry(px(t.links), px(t.oben), px(1650), px(285));
        // Copied into the lambda by value, because t and the local table are gone by the time a
        // button is clicked.
        const int i = t.index;
        connect(b, &QRadioButton::clicked, this, [this, i] { optChartType_Click(i); });
        optChartType[std::size_t(t.index)] = b;
    }
    // Matches the bar type that the constructor sets. setChecked does not emit clicked, so no
    // handler runs while the window is still being built.
    optChartType[1]->setChecked(true);
    fra3D = Formbau::neu<QGroupBox>(links, QStringLiteral("fra3D"), {});
    fra3D->setGeometry(0, px(1485), px(3375), px(615));
    for (int i = 0; i < 2; ++i) {
        QPushButton* b = opt3D[std::size_t(i)];
        // Qt hides a widget when its parent changes, hence the setVisible(true) after each move;
        // the labels and scroll bars in auswahlRahmenBauen need the same.
        b->setParent(fra3D);
        b->setGeometry(px(i == 0 ? 120 : 1860), px(150), px(1400), px(360));
        b->setVisible(true);
        // Drops the clicked connections that already lead to this window. Otherwise one click
        // would run the earlier handler as well as this class's opt3D_Click.
        disconnect(b, &QPushButton::clicked, this, nullptr);
        connect(b, &QPushButton::clicked, this, [this, i] { opt3D_Click(i); });
    }
    rahmenHinzufuegen(links, 60, 3396, 2115);
}

// The frames of the data choice, the 3-D angles and the text options.
void frmDiagrVergleich::auswahlRahmenBauen()
{
    frDaten = Formbau::neu<QGroupBox>(this, QStringLiteral("frDaten"), {}, QStringLiteral("Daten Auswahl"));
    int oben = 300;
    // alleWahlen gives the order on screen, the enum value the array index: the second button, at
    // 630, is Nachtstrom and goes into Option1[5]. Looking up a button by its position would
    // therefore pick the wrong medium.
    for (Wahl w : Jahresvergleich::alleWahlen) {
        const int index = int(w);
        auto* b = Formbau::neu<QRadioButton>(frDaten, QStringLiteral("Option1_%1").arg(index), {},
                                             Jahresvergleich::beschriftung(w));
        b->setGeometry(px(120), px(oben), px(1350), px(285));
        oben += 330;
        connect(b, &QRadioButton::clicked, this, [this, index] { Option1_Click(index); });
        Option1[std::size_t(index)] = b;
    }
    // Only the mark is set, as no clicked signal follows; aktivieren() draws electricity itself.
    Option1[1]->setChecked(true);
    // Frames stand side by side with a small gap: this one ends at 3540 + 1515 = 5055 and the next
    // begins at 5160. A wider frame means shifting those to its right.
    rahmenHinzufuegen(frDaten, 3540, 1515, 2115);

    frOpt = Formbau::neu<QGroupBox>(this, QStringLiteral("frOpt"), {}, QStringLiteral("3D"));
    const std::array<QString, 3> winkelTitel{QStringLiteral("Tiefe"), QStringLiteral("Vertikal"),
                                             QStringLiteral("Horizontal")};
    // Labels, scroll bars and captions are paired by position, so the three arrays must keep the
    // same order. Rows are 620 apart: the captions sit at 240, 860 and 1480, each value 250 below
    // its caption.
    const std::array<QLabel*, 3> werte{lblDepth, lblElevation, lblRotation};
    const std::array<QScrollBar*, 3> balken{UpDown1, UpDown2, UpDown3};
    for (int i = 0; i < 3; ++i) {
        Formbau::neu<QLabel>(frOpt, QString(), {}, winkelTitel[std::size_t(i)])
            ->setGeometry(px(90), px(240 + i * 620), px(900), px(240));
        werte[std::size_t(i)]->setParent(frOpt);
        werte[std::size_t(i)]->setGeometry(px(90), px(490 + i * 620), px(555), px(315));
        werte[std::size_t(i)]->setVisible(true);
        balken[std::size_t(i)]->setParent(frOpt);
        balken[std::size_t(i)]->setGeometry(px(690), px(490 + i * 620), px(255), px(315));
        balken[std::size_t(i)]->setVisible(true);
    }
    rahmenHinzufuegen(frOpt, 5160, 1035, 2115);

    textRahmenBauen(QStringLiteral("Optionen Text"));
    optDrehen[2]->setChecked(true);
    rahmenHinzufuegen(frOptionen, 6300, 3750, 2115);
}

// The colour buttons and the overlap button in the frame "Farben".
void frmDiagrVergleich::farbRahmenBauen()
{
    frWerte->setTitle(QStringLiteral("Farben"));
    lblColorInnen = Formbau::neu<QToolButton>(frWerte, QStringLiteral("lblColorInnen"), {});
    lblColorInnen->setToolTip(QStringLiteral("Farbe innerer Bereich"));
    lblColorAussen = Formbau::neu<QToolButton>(frWerte, QStringLiteral("lblColorAussen"), {});
    lblColorAussen->setToolTip(QStringLiteral("Farbe äusserer Bereich"));
    int y = 300;
    for (QToolButton* b : {lblColorInnen, lblColorAussen}) {
        b->setAccessibleName(b->toolTip());
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setIcon(farbBild(b == lblColorInnen));
        b->setIconSize(QSize(px(420), px(420)));
        b->setGeometry(px(240), px(y), px(555), px(555));
        y += 560;
    }
    // Both buttons go straight to the colour handlers of the chart frame, which stay reachable
    // this way although the colour menu is hidden.
    connect(lblColorInnen, &QToolButton::clicked, this, &DiagrammRahmen::mnuInnen_Click);
    connect(lblColorAussen, &QToolButton::clicked, this, &DiagrammRahmen::mnuAussen_Click);
    lblUeberlap50->setToolTip(QStringLiteral("Balken überlappen (nur bei 2D- Darstellung"));
    lblUeberlap50->setAccessibleName(lblUeberlap50->toolTip());
    lblUeberlap50->move(px(240), px(1420));
    // The picture has to be saved before aktivieren() calls ueberlappBild(false), which takes the
    // icon off the button; ueberlappBild later restores it from this copy.
    m_ueberlappSymbol = lblUeberlap50->icon();
}

frmDiagrVergleich::~frmDiagrVergleich() = default;

// Sets m_andere and the name shown for it. The name is stored only once a database is open, so a
// refused file never appears in the legend.
void frmDiagrVergleich::AnderesJahrOeffnen()
{
    const QString pfad = ComDialog::ShowOpen(this, QStringLiteral("*.zkv (Datenbank)|*.zkv"),
                                             QStringLiteral("Anderes Jahr öffnen"), jahr().datenPfad());
    if (pfad.isEmpty())
        return; // cancelled: the open year alone
    QString meldung;
    m_andere = Jahresvergleich::andereOeffnen(pfad, &meldung);
    // A null database here means the file was refused, which the user is told; a cancelled dialog
    // has already returned without a message.
    if (!m_andere.db) {
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
        return;
    }
    mAndereDatenbankName = m_andere.dateiName;
}

void frmDiagrVergleich::aktivieren()
{
    // The first drawing: electricity, the 3-D view's defaults, no overlap picture.
    mAufbauAktiv = true;
    Diagramm* d = diagramm();
    d->anhalten(true);
    VergleichErstellen(Wahl::Strom);
    // Zero counts as not yet set: a bar at 3 keeps its 3, one at 0 gets the default of 5 or 6.
    if (UpDown1->value() == 0)
        UpDown1->setValue(5);
    if (UpDown2->value() == 0)
        UpDown2->setValue(6);
    if (UpDown3->value() == 0)
        UpDown3->setValue(6);
    ueberlappBild(false);
    // The value texts are kept by later builds, and so is their face.
    schriftSetzen(QStringLiteral("Arial"));
    // Lines and the two radar types (0, 5, 6) are shown flat, the others not. VergleichErstellen
    // and optChartType_Click use the same three numbers, so a new flat type has to be added in all
    // three places.
    const int typ = markierterVergleichsTyp();
    ansichtSetzen(typ == 0 || typ == 5 || typ == 6);
    d->anhalten(false);
    mAufbauAktiv = false;
}

// The buttons themselves are the record of the chosen type. Slot 7 is null, hence the pointer test
// before isChecked; with no button marked the answer is 1, the bars.
int frmDiagrVergleich::markierterVergleichsTyp() const
{
    for (int i = 0; i < int(optChartType.size()); ++i)
        if (optChartType[std::size_t(i)] && optChartType[std::size_t(i)]->isChecked())
            return i;
    return 1;
}

// Data come first, the toolbox last: the builder resets bold, frame and background of the value
// texts, so texteNachToolbox must follow it or the user's text options would be lost with each
// change of medium.
void frmDiagrVergleich::VergleichErstellen(Wahl w)
{
    Diagramm* d = diagramm();
    d->anhalten(true);
    Jahresvergleich::VergleichErstellen(*d, m_offen, m_andere, w, textWahl());
    // The chart follows the toolbox: the chosen type, the view, rotation and on/off.
    const int typ = markierterVergleichsTyp();
    typNachKnopf(typ);
    ansichtSetzen(typ == 0 || typ == 5 || typ == 6);
    texteNachToolbox();
    ++zeichnungen;
    d->anhalten(false);
}

void frmDiagrVergleich::Option1_Click(int index)
{
    if (index < 1 || index > 5)
        return;
    // Needed when the handler is called directly rather than by a click. It emits no clicked
    // signal, so the handler does not call itself again.
    Option1[std::size_t(index)]->setChecked(true);
    VergleichErstellen(Wahl(index));
}

// The chart type of a type button (7 is not a type).
void frmDiagrVergleich::typNachKnopf(int index)
{
    // An index without a case leaves the chart type as it is. Plain and added areas (3 and 8)
    // share one chart type and differ only in the second argument.
    switch (index) {
    case 0: typSetzen(Diagramm::Linien, false); break;
    case 1: typSetzen(Diagramm::Balken, std::nullopt); break;
    case 2: typSetzen(Diagramm::BalkenGestapelt, std::nullopt); break;
    case 3: typSetzen(Diagramm::Flaeche, false); break;
    case 4: typSetzen(Diagramm::Torte, std::nullopt); break;
    case 5: typSetzen(Diagramm::Radar, std::nullopt); break;
    case 6: typSetzen(Diagramm::RadarGefuellt, std::nullopt); break;
    case 8: typSetzen(Diagramm::Flaeche, true); break;
    }
}

void frmDiagrVergleich::ueberlappBild(bool sichtbar)
{
    // Hidden, the click area still takes clicks.
    lblUeberlap50->setIcon(sichtbar ? m_ueberlappSymbol : QIcon());
}

void frmDiagrVergleich::optChartType_Click(int index)
{
    // Index 7 must be turned away here, since its slot in optChartType is null and would be
    // dereferenced two lines on.
    if (index < 0 || index > 8 || index == 7)
        return;
    optChartType[std::size_t(index)]->setChecked(true);
    Diagramm* d = diagramm();
    d->anhalten(true);
    typNachKnopf(index);
    ueberlappBild(index == 1);
    const bool flach = index == 0 || index == 5 || index == 6;
    // Scroll bars follow the box, but the three value labels are disabled one by one and so stay
    // grey even when the box is enabled again.
    frOpt->setEnabled(!flach);
    for (QLabel* l : {lblDepth, lblElevation, lblRotation})
        l->setEnabled(false);
    ansichtSetzen(flach);
    // Off for lines and for the unfilled radar only; the filled radar (6) is flat too, yet keeps
    // the border entry.
    mnuRahmen->setEnabled(index != 0 && index != 5);
    d->anhalten(false);
}

void frmDiagrVergleich::opt3D_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    opt3D[std::size_t(index)]->setChecked(true);
    Diagramm* d = diagramm();
    d->anhalten(true);
    winkelFuer3D(index == 1);
    ueberlappBild(index == 0);
    // Undoes what a flat type may have switched off: after "Linie" the angle box and, below, the
    // border entry are disabled until a 3-D button or another type is clicked.
    frOpt->setEnabled(true);
    for (QLabel* l : {lblDepth, lblElevation, lblRotation})
        l->setEnabled(false);
    ansichtSetzen(false);
    mnuRahmen->setEnabled(true);
    d->anhalten(false);
}

void frmDiagrVergleich::mnuReverse_Click()
{
    // The entry is checkable: the click has turned its mark already.
    const bool umgekehrt = mnuReverse->isChecked();
    // Rebuilding for another medium does not write this field, so the reversed legend stays when
    // the data choice changes.
    diagramm()->aendern([umgekehrt](Diagramm::Darstellung& d) { d.legende.umgekehrt = umgekehrt; });
}

} // namespace verbrauch
