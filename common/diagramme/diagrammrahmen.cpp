/*
 * Builds and runs a dialog with one chart, a hand-placed toolbox and a menu bar, all laid out in
 * twips and trimmed by a variant record. The constructor needs the Diagramm first, then the view
 * and controls that work on it, then the menus, and finally switches to 3-D. The view handlers
 * read their control and change the chart's Darstellung through aendern(); anhalten(true) and
 * anhalten(false) enclose those that make several changes. Depth and angles live in m_winkel,
 * which scroll bars, labels and the 3-D switch share. Saving, copying and printing go to the
 * DiagrammAnsicht, and leaving the dialog writes the settings under the guard m_geschrieben.
 */
#include "diagramme/diagrammrahmen.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "diagramme/diagramm.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/plattform.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

// ---------------------------------------------------------------------------
// Pictures of the toolbox, drawn by the program

namespace {
// The numbers 0 to 5 follow the six-icon toolbox and the switch in lblChartType_Click. A window
// with two icons therefore has to pass 1 for bars and 4 for pie, not its own button positions. For
// a number outside this range nothing is drawn and the icon stays transparent.
QIcon typSymbol(int index)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    const QColor rot(220, 40, 40), gruen(40, 170, 40), blau(40, 80, 220);
    switch (index) {
    case 0: // lines
        p.setPen(QPen(rot, 2));
        p.drawPolyline(QPolygonF({{3, 26}, {10, 14}, {18, 20}, {29, 5}}));
        p.setPen(QPen(blau, 2));
        p.drawPolyline(QPolygonF({{3, 29}, {12, 24}, {20, 27}, {29, 16}}));
        break;
    case 1: // bars
        p.setBrush(rot);
        p.drawRect(4, 12, 6, 18);
        p.setBrush(gruen);
        p.drawRect(13, 5, 6, 25);
        p.setBrush(blau);
        p.drawRect(22, 17, 6, 13);
        break;
    case 2: // stacked bars
        for (int i = 0; i < 3; ++i) {
            const int x = 4 + i * 9;
            p.setBrush(blau);
            p.drawRect(x, 20 - i * 3, 6, 10 + i * 3);
            p.setBrush(rot);
            p.drawRect(x, 10 - i * 2, 6, 10 - i);
        }
        break;
    case 3:   // area
    case 5: { // stacked area
        QPolygonF unten({{2, 30}, {2, 20}, {12, 14}, {21, 19}, {30, 10}, {30, 30}});
        p.setBrush(blau);
        p.drawPolygon(unten);
        if (index == 5) {
            // The last points run back along the upper edge of the lower area, (30,10), (21,19),
            // (12,14), so the two areas share an edge without a gap. A change to the points of one
            // polygon has to be made in the other too.
            QPolygonF oben({{2, 20}, {2, 10}, {12, 4}, {21, 9}, {30, 3}, {30, 10}, {21, 19}, {12, 14}});
            p.setBrush(rot);
            p.drawPolygon(oben);
        } else {
            p.setBrush(QColor(220, 40, 40, 160));
            p.drawPolygon(QPolygonF({{2, 30}, {2, 24}, {14, 20}, {30, 25}, {30, 30}}));
        }
        break;
    }
    case 4: // pie
        p.setBrush(rot);
        // drawPie() counts in sixteenths of a degree, hence the factor 16. Each slice starts where
        // the one before ends: 90 + 130 = 220, 220 + 90 = 310, and 310 + 140 = 450, which is 90
        // again after a full turn.
        p.drawPie(QRectF(3, 3, 26, 26), 90 * 16, 130 * 16);
        p.setBrush(gruen);
        p.drawPie(QRectF(3, 3, 26, 26), 220 * 16, 90 * 16);
        p.setBrush(blau);
        p.drawPie(QRectF(3, 3, 26, 26), 310 * 16, 140 * 16);
        break;
    }
    return QIcon(pm);
}

// Each bar is 8 pixels wide and starts 4 pixels after the one before, so it covers half of it: the
// 50% overlap that the button switches. The painting order matters, as later bars must lie on top.
QIcon ueberlappBild()
{
    QPixmap pm(24, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(QRect(4, 2, 8, 30), QColor(255, 0, 0));
    p.fillRect(QRect(8, 10, 8, 22), QColor(0, 255, 0));
    p.fillRect(QRect(12, 17, 8, 15), QColor(0, 0, 255));
    return QIcon(pm);
}

QIcon legendeBild()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(2, 2, 27, 27);
    const QColor farben[3] = {QColor(0, 192, 0), QColor(0, 0, 192), QColor(255, 0, 0)};
    for (int i = 0; i < 3; ++i) {
        p.fillRect(QRect(6, 7 + i * 7, 5, 5), farben[i]);
        // The line sits at the middle of its 5-pixel colour square: the first square covers y = 7
        // to 11 and its line is at 9, and both move down by 7 per row.
        p.drawLine(14, 9 + i * 7, 25, 9 + i * 7);
    }
    return QIcon(pm);
}

// The toolbox buttons that stay pressed while on.
QPushButton* schalter(const QString& text, QWidget* eltern, const char* name)
{
    // The object name is the fixed handle of the button, independent of its German text. Being
    // checkable is what makes the :checked rule of the frame's style sheet apply to it.
    auto* b = new QPushButton(text, eltern);
    b->setCheckable(true);
    b->setObjectName(QLatin1String(name));
    return b;
}
} // namespace

// ---------------------------------------------------------------------------
// The frame

// The chart's surface places its children by hand, so it tells the window's layout what
// it needs: the design's chart with the toolbox below as the size a window is born with,
// and as the least the toolbox's width with a chart of its proportions above it. Without
// these a window that does not size itself first would come up zero pixels wide.
class DiagrammRahmen::Flaeche : public QWidget
{
public:
    explicit Flaeche(DiagrammRahmen* rahmen) : QWidget(rahmen), m_rahmen(rahmen) {}
    QSize sizeHint() const override { return m_rahmen->flaechenGroesse(false); }
    QSize minimumSizeHint() const override { return m_rahmen->flaechenGroesse(true); }

private:
    // The frame is also the parent widget and owns this surface, so the pointer is only borrowed
    // and must not be deleted here.
    DiagrammRahmen* m_rahmen;
};

DiagrammRahmen::DiagrammRahmen(const DiagrammVariante& variante, const QString& datenOrdner, QWidget* parent)
    : QDialog(parent), m_v(variante), m_datenOrdner(datenOrdner)
{
    setObjectName(m_v.fenster);
    // The toolbox's switches are buttons that stay pressed while on; make that plain.
    setStyleSheet(QStringLiteral("QPushButton:checked, QToolButton:checked { background-color: #c9d7ea;"
                                 " border: 2px inset #5a6a80; }"));
    // Must be set before aufbauen(), because px() divides by it for every size and position there.
    m_tpp = DiagrammGeometrie::twipsProPixel(logicalDpiX());
    // Every chart window was designed with a chart of 11595 x 5595 twips.
    mVerhaeltnis = 5595.0 / 11595.0;
    // The view made in aufbauen() takes this pointer, so the chart has to exist first.
    // menueAufbauen() in turn needs the menu bar that aufbauen() creates.
    m_diagramm = new Diagramm(this);
    aufbauen();
    menueAufbauen();
    // The load of every chart window runs the 3-D view once (depth 5 from the scroll
    // bar's design value 0).
    opt3D_Click(1);
    // The controls a window adds are named once they all exist, at the first showing.
    Formbau::erstesZeigen(this, [this] {
        Barrierefrei::namenSetzen(this);
        aktivieren();
    });
}

DiagrammRahmen::~DiagrammRahmen() = default;

// Rounds to the nearest pixel, so a result may be off by up to half a pixel. With 15 twips to the
// pixel, 1255 twips are 83.67 and become 84 pixels; twips(84) then gives 1260, not 1255.
// Converting back and forth repeatedly is therefore not exact.
int DiagrammRahmen::px(double tw) const { return int(std::lround(tw / m_tpp)); }
double DiagrammRahmen::twips(int pixel) const { return pixel * m_tpp; }

// Creates the controls and wires them up. The chart gets its full geometry here, while the toolbox
// groups and the close button get just a size, since their places depend on the room the surface
// has. Inside a group the positions are fixed and relative to that group.
void DiagrammRahmen::aufbauen()
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    menue = new QMenuBar(this);
    // Set through the layout, the menu bar keeps its own strip at the top and the surface begins
    // below it, so positions on the surface need no allowance for the menu's height.
    l->setMenuBar(menue);
    m_flaeche = new Flaeche(this);
    m_flaeche->setObjectName(QStringLiteral("flaeche"));
    l->addWidget(m_flaeche);
    // Events of the surface pass through this frame's eventFilter() before the surface handles
    // them.
    m_flaeche->installEventFilter(this);
    QWidget* f = m_flaeche;

    Chart2D1 = new DiagrammAnsicht(m_diagramm, f);
    Chart2D1->setObjectName(QStringLiteral("Chart2D1"));
    // The position comes from the variant, the size is the design size behind mVerhaeltnis. With
    // 15 twips to the pixel that is 773 x 373 pixels.
    Chart2D1->setGeometry(px(m_v.diagrammLinks), px(m_v.diagrammOben), px(11595), px(5595));
    Chart2D1->setAccessibleName(QStringLiteral("Diagramm"));

    // Chart-type icons.
    frTyp = new QWidget(f);
    frTyp->setObjectName(QStringLiteral("frTyp"));
    frTyp->resize(px(1590), px(m_v.typAnzahl == 6 ? 2085 : 1400));
    static const char* tipps6[6] = {"Linien", "Balken", "Balken addiert", "Area", "Torten", "Area addiert"};
    // The position i has two meanings: with six icons it is the type number itself, with two icons
    // 0 stands for bars and 1 for pie. The click handler receives i unchanged and makes the same
    // distinction, so the order of the buttons must not change on one side alone.
    for (int i = 0; i < m_v.typAnzahl; ++i) {
        auto* b = new QToolButton(frTyp);
        b->setObjectName(QStringLiteral("lblChartType_%1").arg(i));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setIconSize(QSize(px(480), px(480)));
        // With two icons the size is taken from the field of the type shown (1 or 4), but the
        // place from fields 1 and 3. So the pie button keeps the size of field 4 and moves to the
        // corner of field 3.
        const QRectF feld = DiagrammGeometrie::typFeld(m_v.typAnzahl == 6 ? i : (i == 0 ? 1 : 4), m_tpp);
        QRectF ort = feld;
        if (m_v.typAnzahl == 2) // two icons, one above the other
            ort.moveTopLeft(DiagrammGeometrie::typFeld(i == 0 ? 1 : 3, m_tpp).topLeft());
        b->setGeometry(px(ort.left()), px(ort.top()), px(ort.width()), px(ort.height()));
        const QString tipp = m_v.typAnzahl == 6 ? QLatin1String(tipps6[i])
                                                : (i == 0 ? QStringLiteral("Balken") : QStringLiteral("Torten"));
        b->setIcon(typSymbol(m_v.typAnzahl == 6 ? i : (i == 0 ? 1 : 4)));
        b->setToolTip(tipp);
        b->setAccessibleName(tipp);
        connect(b, &QToolButton::clicked, this, [this, i] { lblChartType_Click(i); });
        lblChartType << b;
    }
    // Marks bars as the type at the start: position 1 among six icons, position 0 among two.
    // setChecked() does not emit clicked(), so lblChartType_Click() does not run here.
    lblChartType.value(m_v.typAnzahl == 6 ? 1 : 0)->setChecked(true);

    // 3-D options.
    frmDreiD = new QGroupBox(QStringLiteral("3-D Optionen"), f);
    frmDreiD->setObjectName(QStringLiteral("frmDreiD"));
    frmDreiD->resize(px(2535), px(2115));
    opt3D[0] = schalter(QStringLiteral("2D - Ansicht "), frmDreiD, "opt3D_0");
    opt3D[1] = schalter(QStringLiteral("3D - Ansicht "), frmDreiD, "opt3D_1");
    // Auto-exclusive buttons release each other when they share a parent. The two other switches
    // in this group box do not have the property set, so they stay independent of this pair.
    opt3D[0]->setAutoExclusive(true);
    opt3D[1]->setAutoExclusive(true);
    opt3D[1]->setChecked(true);
    chkPercent = schalter(QStringLiteral("Prozentual"), frmDreiD, "chkPercent");
    chkPercent->setToolTip(QStringLiteral(" Prozentuale Aufteilung anzeigen"));
    // Shown later by lblChartType_Click(), when a stacked type is chosen and the variant has the
    // button.
    chkPercent->setVisible(false);
    chkOutlines = schalter(QStringLiteral("Rahmen"), frmDreiD, "chkOutlines");
    chkOutlines->setToolTip(QStringLiteral("Rahmen um Balken"));
    chkOutlines->setChecked(true);
    chkOutlines->setVisible(m_v.rahmenKnopf);
    // Distances in twips: the four buttons start at 300, 720, 1140 and 1560. Each is 360 high, so
    // the last one ends at 1920, inside the group's 2115. A hidden button keeps its place.
    int y = 300;
    for (QPushButton* b : {opt3D[0], opt3D[1], chkPercent, chkOutlines}) {
        b->setGeometry(px(120), px(y), px(1255), px(360));
        y += 420;
    }
    // clicked() comes from a real click, not from setChecked(). Code that changes a switch itself
    // has to call the handler too, as lblChartType_Click() does for the percentage.
    connect(opt3D[0], &QPushButton::clicked, this, [this] { opt3D_Click(0); });
    connect(opt3D[1], &QPushButton::clicked, this, [this] { opt3D_Click(1); });
    connect(chkPercent, &QPushButton::clicked, this, &DiagrammRahmen::chkPercent_Click);
    connect(chkOutlines, &QPushButton::clicked, this, &DiagrammRahmen::chkOutlines_Click);
    const std::array<QString, 3> titel{QStringLiteral("Tiefe"), QStringLiteral("Vertikal"),
                                       QStringLiteral("Horizontal")};
    const std::array<int, 3> oben{120, 780, 1440};
    const std::array<int, 3> startWert{0, 10, 10};
    std::array<QLabel*, 3> werte{};
    std::array<QScrollBar*, 3> balken{};
    // The three arrays run in step: 0 is depth, 1 elevation, 2 rotation. The handlers count from
    // 1, hence the i + 1 in the object name and in the call.
    for (int i = 0; i < 3; ++i) {
        auto* t = new QLabel(titel[i], frmDreiD);
        t->move(px(1560), px(oben[i]) - 2);
        t->adjustSize();
        werte[i] = new QLabel(QString::number(m_winkel[std::size_t(i)]), frmDreiD);
        werte[i]->setGeometry(px(1620), px(oben[i] + 270), px(495), px(315));
        werte[i]->setFrameShape(QFrame::Box);
        werte[i]->setAlignment(Qt::AlignCenter);
        t->setBuddy(werte[i]); // the value is read by its text, the title as its label
        balken[i] = new QScrollBar(Qt::Vertical, frmDreiD);
        // The scroll bar keeps its value within 0 to 45, so UpDown_Change() needs no range check
        // of its own.
        balken[i]->setRange(0, 45);
        balken[i]->setInvertedAppearance(true); // the upper arrow raises the value
        balken[i]->setInvertedControls(false);
        // Must stay ahead of the connect below. UpDown_Change() reads the members UpDown1 to
        // UpDown3, which are assigned only after the loop, so a signal at this point would reach
        // them too early.
        balken[i]->setValue(startWert[i]);
        balken[i]->setGeometry(px(2160), px(oben[i] + 270), px(255), px(315));
        balken[i]->setAccessibleName(titel[i]);
        balken[i]->setObjectName(QStringLiteral("UpDown%1").arg(i + 1));
        connect(balken[i], &QScrollBar::valueChanged, this, [this, i] { UpDown_Change(i + 1); });
    }
    lblDepth = werte[0];
    lblElevation = werte[1];
    lblRotation = werte[2];
    lblDepth->setObjectName(QStringLiteral("lblDepth"));
    lblElevation->setObjectName(QStringLiteral("lblElevation"));
    lblRotation->setObjectName(QStringLiteral("lblRotation"));
    UpDown1 = balken[0];
    UpDown2 = balken[1];
    UpDown3 = balken[2];

    // Legend and overlap.
    frWerte = new QGroupBox(QStringLiteral("Legende"), f);
    frWerte->setObjectName(QStringLiteral("frWerte"));
    frWerte->resize(px(1095), px(2115));
    Check1 = new QToolButton(frWerte);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setText(QStringLiteral("Legende"));
    Check1->setCheckable(true);
    Check1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Check1->setIconSize(QSize(px(420), px(420)));
    Check1->setIcon(legendeBild());
    Check1->setToolTip(QStringLiteral("Legende ausschalten"));
    Check1->setAccessibleName(QStringLiteral("Legende"));
    Check1->setChecked(true);
    Check1->setGeometry(px(120), px(360), px(855), px(735));
    connect(Check1, &QToolButton::clicked, this, &DiagrammRahmen::Check1_Click);
    lblUeberlap50 = new QToolButton(frWerte);
    lblUeberlap50->setObjectName(m_v.ueberlappName);
    lblUeberlap50->setAutoRaise(true);
    lblUeberlap50->setCursor(Qt::PointingHandCursor);
    lblUeberlap50->setToolTip(QStringLiteral("Balken Überlappen 50% (nur 2D-Darstellung)"));
    lblUeberlap50->setAccessibleName(lblUeberlap50->toolTip());
    lblUeberlap50->setGeometry(px(240), px(1320), px(615), px(735));
    lblUeberlap50->setIconSize(QSize(px(360), px(480)));
    ueberlappSymbol(true);
    connect(lblUeberlap50, &QToolButton::clicked, this, &DiagrammRahmen::Ueberlappen_Click);

    picBeenden = new BildKnopf(QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString(), f);
    picBeenden->setObjectName(QStringLiteral("picBeenden"));
    picBeenden->resize(px(555), px(555));
    // reject() ends in done(), so the settings are written on this way out as well; the menu entry
    // for leaving uses the same slot.
    connect(picBeenden, &QAbstractButton::clicked, this, &QDialog::reject);
}

// The object name is what aktion() searches for, so it must be unique among the frame's actions.
// The visible title may change freely.
QAction* DiagrammRahmen::eintrag(QMenu* m, const char* name, const QString& titel)
{
    QAction* a = m->addAction(titel);
    a->setObjectName(QLatin1String(name));
    return a;
}

// Searches the whole object tree below the frame, which reaches the actions because each belongs
// to its menu. Gives null when no action has the name, for instance mnuRahmen in a variant without
// that entry.
QAction* DiagrammRahmen::aktion(const QString& name) const { return findChild<QAction*>(name); }

void DiagrammRahmen::menueAufbauen()
{
    using F = DiagrammAnsicht::Format;
    using A = DiagrammAnsicht::Anpassung;
    QMenu* datei = menue->addMenu(QStringLiteral("&Diagramm"));
    datei->setObjectName(QStringLiteral("mnuFile"));
    connect(eintrag(datei, "mnuSaveBmp", QStringLiteral("Speichern als &BMP (Bitmap)")), &QAction::triggered, this,
            [this] { speichernAls(F::Bmp); });
    connect(eintrag(datei, "mnuSaveWmf", QStringLiteral("Speichern als &SVG (statt WMF)")), &QAction::triggered, this,
            [this] { speichernAls(F::Svg); });
    connect(eintrag(datei, "mnuSaveEnhWmf", QStringLiteral("Speichern als &PDF (statt Enh Metafile)")),
            &QAction::triggered, this, [this] { speichernAls(F::Pdf); });
    datei->addSeparator();
    // The three entries differ in name and title only: all of them call kopieren(), which takes no
    // format.
    for (auto [name, titel] : {std::pair{"mnuCopyBmp", "Kopiere BMP  in den Zwischenspeicher"},
                               std::pair{"mnuCopyWmf", "Kopiere WMF  in den Zwischenspeicher"},
                               std::pair{"mnuCopyEnhWmf", "Kopiere Enh WMF  in den Zwischenspeicher"}})
        connect(eintrag(datei, name, QString::fromUtf8(titel)), &QAction::triggered, this, &DiagrammRahmen::kopieren);
    datei->addSeparator();
    connect(eintrag(datei, "mnuExit", QStringLiteral("&Beenden")), &QAction::triggered, this, &QDialog::reject);

    QMenu* druck = menue->addMenu(QStringLiteral("&Drucken"));
    druck->setObjectName(QStringLiteral("mnuDruck"));
    const std::array<std::tuple<const char*, const char*, A>, 5> drucke{{
        {"mnuDruckAnp", "Drucken (auf Seite anpassen)", A::Seite},
        {"mnuDruckMax", "Drucken (maximieren)", A::Maximal},
        {"mnuDruckNone", "Drucken ( 1 zu 1)", A::Keine},
        {"mnuDruckH", "Drucken (Höhe anpassen)", A::Hoehe},
        {"mnuDruckW", "Drucken (Breite anpassen)", A::Breite},
    }};
    for (const auto& [name, titel, anp] : drucke) {
        QAction* a = eintrag(druck, name, QString::fromUtf8(titel));
        // A plain copy, because a lambda cannot capture a name from a structured binding before
        // C++20.
        const A fit = anp;
        connect(a, &QAction::triggered, this, [this, fit] { drucken(fit); });
        // Only the 1:1 entry depends on the variant. It is created in every window, so
        // mnuDruckNone is valid even where the entry is hidden and disabled.
        if (fit == A::Keine) {
            mnuDruckNone = a;
            a->setVisible(m_v.druck1zu1);
            a->setEnabled(m_v.druck1zu1);
        }
    }

    QMenu* schatten = menue->addMenu(QStringLiteral("&Schatten"));
    schatten->setObjectName(QStringLiteral("mnuSchatten"));
    connect(eintrag(schatten, "mnuColor", QStringLiteral("&Color")), &QAction::triggered, this,
            [this] { SchattenSetzen(1); });
    connect(eintrag(schatten, "mnuMuster", QStringLiteral("&Muster")), &QAction::triggered, this,
            [this] { SchattenSetzen(2); });
    connect(eintrag(schatten, "mnuOhne", QStringLiteral("&Ohne")), &QAction::triggered, this,
            [this] { SchattenSetzen(3); });

    QMenu* farben = menue->addMenu(QStringLiteral("&Farben"));
    farben->setObjectName(QStringLiteral("mnuFarben"));
    connect(eintrag(farben, "mnuAussen", m_v.aussenTitel), &QAction::triggered, this, &DiagrammRahmen::mnuAussen_Click);
    connect(eintrag(farben, "mnuInnen", QStringLiteral("Farbe &innerer Bereich")), &QAction::triggered, this,
            &DiagrammRahmen::mnuInnen_Click);

    QMenu* balken = menue->addMenu(QStringLiteral("&Balken"));
    balken->setObjectName(QStringLiteral("mnuBalken"));
    connect(eintrag(balken, "mnuUeblap50", QStringLiteral("Balken Überlappen 50% (nur 2D-Darstellung)")),
            &QAction::triggered, this, &DiagrammRahmen::Ueberlappen_Click);
    // Without this entry mnuRahmen is not assigned here, which is why mnuRahmen_Click() tests the
    // pointer. The mark starts set, like that of the chkOutlines button.
    if (m_v.rahmenMenue) {
        mnuRahmen = eintrag(balken, "mnuRahmen", QStringLiteral("Balken umranden (Rahmen)"));
        mnuRahmen->setCheckable(true);
        mnuRahmen->setChecked(true);
        connect(mnuRahmen, &QAction::triggered, this, &DiagrammRahmen::mnuRahmen_Click);
    }

    QMenu* text = menue->addMenu(QStringLiteral("&Text"));
    text->setObjectName(QStringLiteral("mnuText"));
    QMenu* groesse = text->addMenu(m_v.textGroesseTitel);
    groesse->setObjectName(m_v.textGroesseName);
    // "8" gives the labels their 7-point size of creation, as it always did.
    for (auto [name, titel, pt] :
         {std::tuple{"mnu8", "8", 7}, std::tuple{"mnu10", "10", 10}, std::tuple{"mnu12", "12", 12}}) {
        const int punkte = pt;
        connect(eintrag(groesse, name, QLatin1String(titel)), &QAction::triggered, this,
                [this, punkte] { textGroesse(punkte); });
    }
}

// ---- view options ----

bool DiagrammRahmen::typMarkieren(int index)
{
    // Checked before anything is changed, so a wrong number leaves the present mark as it is and
    // the caller can stop on false.
    if (index < 0 || index >= lblChartType.size())
        return false;
    // A click toggles a checkable button, so clicking the type already chosen would release it.
    // Clearing all buttons and pressing the chosen one again leaves exactly one marked in either
    // case.
    for (QToolButton* b : lblChartType)
        b->setChecked(false);
    lblChartType[index]->setChecked(true);
    return true;
}

void DiagrammRahmen::lblChartType_Click(int index)
{
    if (!typMarkieren(index))
        return;
    // Comes after the early return, so that each anhalten(true) is matched by the anhalten(false)
    // at the end. A new return in between would break the pair.
    m_diagramm->anhalten(true);
    // Percentages belong to the stacked types, so the other types of the six-icon toolbox hide the
    // button. If it was pressed, it is released and its handler called by hand, as setChecked()
    // emits no clicked(); that clears d.prozent and sets the axis title back to "Euro".
    auto prozentAus = [this] {
        chkPercent->setVisible(false);
        if (chkPercent->isChecked()) {
            chkPercent->setChecked(false);
            chkPercent_Click();
        }
    };
    // With two icons index 1 means pie, not bars as in the switch below. Bars leave the stacking
    // flag as they find it.
    if (m_v.typAnzahl == 2) {
        m_diagramm->aendern([index](Diagramm::Darstellung& d) {
            d.typ = index == 0 ? Diagramm::Balken : Diagramm::Torte;
            if (index == 1)
                d.gestapelt = true;
        });
    } else {
        switch (index) {
        case 0:
            m_diagramm->aendern([](Diagramm::Darstellung& d) { d.typ = Diagramm::Linien; });
            prozentAus();
            // Some variants want lines without any stacking. prozentAus() changes something only
            // if the button was pressed, so here the two flags are cleared whatever the button
            // shows.
            if (m_v.linienFlach)
                m_diagramm->aendern([](Diagramm::Darstellung& d) {
                    d.prozent = false;
                    d.gestapelt = false;
                    d.typ = Diagramm::Linien;
                });
            break;
        case 1:
            m_diagramm->aendern([](Diagramm::Darstellung& d) { d.typ = Diagramm::Balken; });
            prozentAus();
            break;
        case 2:
            m_diagramm->aendern([](Diagramm::Darstellung& d) { d.typ = Diagramm::BalkenGestapelt; });
            // The button appears only if the variant has it. Its state is not touched, so going
            // from stacked bars to stacked area keeps the percentage view.
            chkPercent->setVisible(m_v.prozentKnopf);
            break;
        case 3:
            m_diagramm->aendern([](Diagramm::Darstellung& d) {
                d.typ = Diagramm::Flaeche;
                d.gestapelt = false;
            });
            prozentAus();
            break;
        case 4:
            m_diagramm->aendern([this](Diagramm::Darstellung& d) {
                d.typ = Diagramm::Torte;
                if (m_v.torteStapelt)
                    d.gestapelt = true;
            });
            prozentAus();
            break;
        case 5:
            m_diagramm->aendern([](Diagramm::Darstellung& d) {
                d.typ = Diagramm::Flaeche;
                d.gestapelt = true;
            });
            chkPercent->setVisible(m_v.prozentKnopf);
            break;
        }
    }
    lblDepth->setEnabled(false);
    lblElevation->setEnabled(false);
    lblRotation->setEnabled(false);
    // A change of type keeps depth and angles: the stored values are handed to the chart again
    // rather than reset.
    ansichtSetzen(false);
    // Lines have no bars to outline. The count is part of the test because index 0 means bars in a
    // window with two icons.
    chkOutlines->setEnabled(!(m_v.typAnzahl == 6 && index == 0));
    if (m_v.ueberlappNurBalken2D)
        ueberlappSymbol(index == 1);
    m_diagramm->anhalten(false);
}

int DiagrammRahmen::markierterTyp() const
{
    for (int i = 0; i < lblChartType.size(); ++i)
        if (lblChartType.at(i)->isChecked())
            return i;
    // With nothing marked the answer is 0, the same as for the first type, so callers cannot tell
    // the two cases apart.
    return 0;
}

// Switches between flat and 3-D by moving the scroll bars, whose signals update label, m_winkel
// and chart through UpDown_Change(). Also called by the constructor, so it presses the button
// itself instead of relying on a click.
void DiagrammRahmen::opt3D_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    opt3D[index]->setChecked(true);
    m_diagramm->anhalten(true);
    if (index == 0) {
        UpDown1->setValue(0);
        UpDown2->setValue(0);
        UpDown3->setValue(0);
    } else {
        // Only bars standing at 0 get a default; angles already set are kept. Values 20, 0, 30
        // become 20, 10, 30, and the starting values 0, 10, 10 become 5, 10, 10.
        if (UpDown1->value() == 0)
            UpDown1->setValue(5);
        if (UpDown2->value() == 0)
            UpDown2->setValue(10);
        if (UpDown3->value() == 0)
            UpDown3->setValue(10);
    }
    lblDepth->setEnabled(false);
    lblElevation->setEnabled(false);
    lblRotation->setEnabled(false);
    // A bar that already stood at its value has sent no signal. This hands over all three values,
    // so the chart agrees with m_winkel even then.
    ansichtSetzen(false);
    chkOutlines->setEnabled(true);
    if (m_v.ueberlappNurBalken2D)
        ueberlappSymbol(index == 0);
    m_diagramm->anhalten(false);
}

void DiagrammRahmen::ansichtSetzen(bool flach)
{
    // With flach the chart gets zeros while m_winkel, labels and scroll bars keep their values, so
    // a later call with false brings the old view back.
    const int t = flach ? 0 : winkel(1);
    const int e = flach ? 0 : winkel(2);
    const int r = flach ? 0 : winkel(3);
    m_diagramm->aendern([t, e, r](Diagramm::Darstellung& d) {
        d.tiefe = t;
        d.erhebung = e;
        d.drehung = r;
    });
}

void DiagrammRahmen::winkelZeigen(int nummer, int wert)
{
    // nummer counts from 1 to 3. at() throws for any other number, including 0, which turns into a
    // huge index, so the label choice below never sees a wrong one.
    m_winkel.at(std::size_t(nummer - 1)) = wert;
    QLabel* l = nummer == 1 ? lblDepth : nummer == 2 ? lblElevation : lblRotation;
    l->setText(QString::number(wert));
}

void DiagrammRahmen::UpDown_Change(int nummer)
{
    QScrollBar* sb = nummer == 1 ? UpDown1 : nummer == 2 ? UpDown2 : UpDown3;
    const int v = sb->value();
    // Ends the call when the value is already stored. Code that stores a value with winkelZeigen()
    // first can then move the bar to it without changing the chart a second time.
    if (winkel(nummer) == v)
        return;
    winkelZeigen(nummer, v);
    // The conditional yields the field itself, not a copy, so the assignment goes into the chosen
    // one. This works only while the three fields have the same type.
    m_diagramm->aendern([nummer, v](Diagramm::Darstellung& d) {
        (nummer == 1 ? d.tiefe : nummer == 2 ? d.erhebung : d.drehung) = v;
    });
}

void DiagrammRahmen::Check1_Click()
{
    // clicked() arrives after the button has changed its state, so isChecked() already gives the
    // new setting.
    const bool an = Check1->isChecked();
    m_diagramm->aendern([an](Diagramm::Darstellung& d) { d.legende.sichtbar = an; });
}

void DiagrammRahmen::chkOutlines_Click()
{
    const bool an = chkOutlines->isChecked();
    m_diagramm->aendern([an](Diagramm::Darstellung& d) { d.umrandung = an; });
}

void DiagrammRahmen::mnuRahmen_Click()
{
    if (!mnuRahmen)
        return;
    // The menu entry is checkable, so the click has already inverted its mark.
    const bool an = mnuRahmen->isChecked();
    m_diagramm->aendern([an](Diagramm::Darstellung& d) { d.umrandung = an; });
}

void DiagrammRahmen::chkPercent_Click()
{
    // Also called from lblChartType_Click() after it has released the button, so it must go by the
    // button's state and not assume a click. The axis title is overwritten both ways, and any
    // other title is lost.
    const bool an = chkPercent->isChecked();
    m_diagramm->aendern([an](Diagramm::Darstellung& d) {
        d.prozent = an;
        d.yAchse.titel = an ? QStringLiteral("%") : QStringLiteral("Euro");
    });
}

void DiagrammRahmen::Ueberlappen_Click()
{
    // Any value other than 50 goes to 50 first: 0 and 30 both become 50, and the next click gives
    // 0. Button and menu entry share this handler, and the state is kept in the chart alone.
    m_diagramm->aendern([](Diagramm::Darstellung& d) { d.ueberlappung = d.ueberlappung == 50 ? 0 : 50; });
}

void DiagrammRahmen::ueberlappSymbol(bool sichtbar)
{
    // Hidden, the click area still takes clicks.
    lblUeberlap50->setIcon(sichtbar ? ueberlappBild() : QIcon());
}

void DiagrammRahmen::SchattenSetzen(int schattierung)
{
    // The number is passed on as it is; the menu sends 1 for colour, 2 for pattern and 3 for none.
    m_diagramm->aendern([schattierung](Diagramm::Darstellung& d) { d.schattierung = schattierung; });
}

void DiagrammRahmen::mnuAussen_Click()
{
    // -1 means that no colour was chosen, and the chart then keeps the one it has.
    const int f = FarbAuswahl::FarbeWaehlen(this, false);
    if (f != -1)
        m_diagramm->aendern([f](Diagramm::Darstellung& d) { d.hintergrund = f; });
}

void DiagrammRahmen::mnuInnen_Click()
{
    const int f = FarbAuswahl::FarbeWaehlen(this, false);
    if (f != -1)
        m_diagramm->aendern([f](Diagramm::Darstellung& d) { d.innenHintergrund = f; });
}

void DiagrammRahmen::textGroesse(int punkte)
{
    // Encloses the loop because every label is a change of its own. Labels are numbered from 1, so
    // the loop includes the count itself; without labels it does nothing.
    m_diagramm->anhalten(true);
    for (int k = 1; k <= m_diagramm->beschriftungAnzahl(); ++k)
        m_diagramm->beschriftungAendern(k, [punkte](Diagramm::Wertebeschriftung& b) { b.groesse = punkte; });
    m_diagramm->anhalten(false);
}

// ---- output ----

QString DiagrammRahmen::mitEndung(const QString& pfad, DiagrammAnsicht::Format format)
{
    const QString e = format == DiagrammAnsicht::Format::Bmp   ? QStringLiteral(".bmp")
                      : format == DiagrammAnsicht::Format::Svg ? QStringLiteral(".svg")
                                                               : QStringLiteral(".pdf");
    // Compares just the last four characters, and only in all lower or all upper case. "bild.BMP"
    // stays as it is, but "bild.Bmp" becomes "bild.Bmp.bmp" and "bild.png" becomes "bild.png.bmp".
    const QString ende = pfad.right(4);
    if (ende == e || ende == e.toUpper())
        return pfad;
    return pfad + e;
}

void DiagrammRahmen::speichernAls(DiagrammAnsicht::Format format)
{
    using F = DiagrammAnsicht::Format;
    const QString filter = format == F::Bmp   ? QStringLiteral("*.bmp (BMP Dateien)|*.bmp")
                           : format == F::Svg ? QStringLiteral("*.svg (SVG Dateien)|*.svg")
                                              : QStringLiteral("*.pdf (PDF Dateien)|*.pdf");
    const QString endung = format == F::Bmp   ? QStringLiteral("bmp")
                           : format == F::Svg ? QStringLiteral("svg")
                                              : QStringLiteral("pdf");
    const QString antwort = ComDialog::ShowSave(this, filter, QStringLiteral("Pfad für Sicherung auswählen"),
                                                m_datenOrdner, QString(), endung);
    // An empty answer means there is no path to save to, so the method ends without a message.
    if (antwort.isEmpty())
        return;
    const QString pfad = mitEndung(antwort, format);
    QString grund;
    // speichern() reports failure by its result and puts the cause into grund, which is appended
    // to the general sentence.
    if (!Chart2D1->speichern(pfad, format, &grund))
        Dialoge::meldung(this, QStringLiteral("Das Bild konnte nicht gespeichert werden.\r\n") + grund,
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
}

void DiagrammRahmen::kopieren()
{
    if (!Chart2D1->kopieren())
        Dialoge::meldung(this, QStringLiteral("Das Bild konnte nicht kopiert werden."), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Ausruf);
}

void DiagrammRahmen::drucken(DiagrammAnsicht::Anpassung anpassung)
{
    // Here the view supplies the whole text of the message, unlike speichernAls(), which puts its
    // own sentence in front.
    QString meldung;
    if (!Chart2D1->drucken(anpassung, &meldung))
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
}

void DiagrammRahmen::done(int r)
{
    if (!m_geschrieben) {
        // Set before the call, so that closing again while the settings are being written does not
        // start a second write.
        m_geschrieben = true;
        DiagrEinstSchreiben();
    }
    QDialog::done(r);
}

void DiagrammRahmen::closeEvent(QCloseEvent* e)
{
    // The close box writes the settings as the menu and the close button do.
    if (!m_geschrieben) {
        m_geschrieben = true;
        DiagrEinstSchreiben();
    }
    // For a visible dialog the base class calls reject(), which leads to done(). The flag is set
    // by then, so the settings are not written twice.
    QDialog::closeEvent(e);
}

// Its meta-object code stays in this object: a program without charts links none of the chart
// classes, and so neither Qt Charts nor Qt Svg.
#include "moc_diagrammrahmen.cpp"
