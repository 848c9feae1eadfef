/*
 * Builds the chart window, with its menu, chart view and toolbox, and turns clicks into changes of
 * the chart model m_diagramm. Handlers change the model through aendern, usually between
 * anhalten(true) and anhalten(false) when several changes belong together. The three scroll bars
 * feed m_winkel, from which the 3-D values are written again after a change of type or view. Three
 * settings are read from a small text file by replaying them through the same click handlers, and
 * are written back once when the window closes. The layout is calculated in twips and converted to
 * pixels at the widgets.
 */
#include "diagrammrahmen.h"

#include "barrierefrei.h"
#include "bildknopf.h"
#include "diagramm.h"
#include "dialoge.h"
#include "formbau.h"
#include "plattform.h"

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
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

// ---------------------------------------------------------------------------
// Geometry

double DiagrammGeometrie::twipsProPixel(double logischeDpi) { return logischeDpi > 0 ? 1440.0 / logischeDpi : 15.0; }

// Used for twip values that must become whole numbers. Results beyond int stop at its largest or
// smallest value, and the smallest is written as -2147483647 - 1 because 2147483648 is no int
// literal that could be negated.
int DiagrammGeometrie::runden(double wert)
{
    const double r = std::nearbyint(wert); // the default rounding mode: halves to even
    if (r > 2147483647.0)
        return 2147483647;
    if (r < -2147483648.0)
        return -2147483647 - 1;
    return int(r);
}

// Compares the area's own height / width with the wanted one to find the side that limits the
// chart. If the area is too tall, the full width is kept and the height calculated; if it is too
// flat, the full height is kept and the width calculated.
DiagrammGeometrie::Groesse DiagrammGeometrie::DiagrGroesseBerechnen(int innenBreite, int innenHoehe, double verhaeltnis,
                                                                    Groesse aktuell)
{
    // Without a positive ratio the proportions are free and the chart takes the whole area. This
    // also keeps zero out of the division by verhaeltnis further down.
    if (verhaeltnis <= 0)
        return {innenHoehe, innenBreite};
    if (innenBreite <= 0)
        return aktuell;
    const double r = double(innenHoehe) / double(innenBreite);
    if (r == verhaeltnis)
        return {innenHoehe, innenBreite};
    if (r > verhaeltnis) {
        const int breite = innenBreite;
        return {runden(breite * verhaeltnis), breite};
    }
    const int hoehe = innenHoehe;
    return {hoehe, runden(hoehe / verhaeltnis)};
}

int DiagrammGeometrie::maxHoehe(int bildschirmHoehe) { return bildschirmHoehe - 600; }

// The least height is chart plus icon frame plus a fixed reserve, which is larger when
// grosseSchrift(tpp) holds. A chart of 5595 and icons of 2085 need 8680 with the small reserve and
// 9280 with the large one.
int DiagrammGeometrie::minHoehe(int diagrammHoehe, int typHoehe, double tpp)
{
    return diagrammHoehe + typHoehe + (grosseSchrift(tpp) ? 1600 : 1000);
}

// Raises the height first and cuts it afterwards, so maxHoehe has the last word. A raised height
// leaves the width alone, whereas a cut one replaces it by height / 0.65.
DiagrammGeometrie::Groesse DiagrammGeometrie::fensterGrenzen(Groesse fenster, int minHoehe, int maxHoehe)
{
    if (fenster.hoehe < minHoehe)
        fenster.hoehe = minHoehe;
    if (fenster.hoehe > maxHoehe) {
        fenster.hoehe = maxHoehe;
        fenster.breite = runden(maxHoehe / 0.65);
    }
    return fenster;
}

QRectF DiagrammGeometrie::typFeld(int index, double tpp)
{
    static const QPointF orte[6] = {{180, 1380}, {180, 180}, {840, 180}, {180, 780}, {840, 1380}, {840, 780}};
    // An index outside 0 to 5 is pulled to the nearest end instead of reading past the table. With
    // the large font, position and size shrink alike, so 555 becomes 432.9 and the icons keep
    // their relative gaps.
    QRectF r(orte[qBound(0, index, 5)], QSizeF(555, 555));
    if (grosseSchrift(tpp))
        r = QRectF(r.left() * 0.78, r.top() * 0.78, r.width() * 0.78, r.height() * 0.78);
    return r;
}

QString DiagrammGeometrie::abmessungenText(int breiteTwips, int hoeheTwips, double tppQuer, double tppHoch)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    // 567 twips make one centimetre (1440 / 2.54, rounded). The German locale gives the decimal
    // comma: 11595 x 5595 twips at 15 twips per pixel read 773 x 373 Pixel and [20,4 cm x 9,9 cm].
    auto cm = [&de](int tw) { return de.toString(tw / 567.0, 'f', 1) + QStringLiteral(" cm"); };
    return QStringLiteral("               Abmessungen  ") + QString::number(runden(breiteTwips / tppQuer)) +
           QStringLiteral(" x ") + QString::number(runden(hoeheTwips / tppHoch)) + QStringLiteral(" Pixel     [") +
           cm(breiteTwips) + QStringLiteral(" x ") + cm(hoeheTwips) + QStringLiteral("]");
}

// ---------------------------------------------------------------------------
// Settings files

std::optional<DiagrEinst::Satz> DiagrEinst::lesen(const QByteArray& inhalt, bool drittesInt16)
{
    Satz satz{};
    int pos = 0;
    const int n = int(inhalt.size());
    auto leer = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    for (int i = 0; i < 3; ++i) {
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
        // Takes one separator only. Of a "\r\n" this is the "\r"; the "\n" is skipped as leading
        // space of the next value. Two commas in a row therefore still enclose an empty field.
        if (pos < n && (inhalt.at(pos) == ',' || inhalt.at(pos) == '\r' || inhalt.at(pos) == '\n'))
            ++pos;
        bool ok = false;
        const double d = feld.toDouble(&ok);
        const double w = ok && std::isfinite(d) ? std::nearbyint(d) : 0.0;
        const bool int16 = i == 2 && drittesInt16;
        // The range is tested on the double, before the cast to int, so a huge number is refused
        // and not converted. Only the third value may use the signed 16-bit range, and only if the
        // caller asks for it; the others must lie in 0 to 255.
        if (int16 ? (w < -32768 || w > 32767) : (w < 0 || w > 255))
            return std::nullopt;
        satz[i] = int(w);
    }
    return satz;
}

// The counterpart of lesen: {1, 1, 0} becomes "1,1,0" and a line end, which lesen turns back into
// the same three numbers.
QByteArray DiagrEinst::text(const Satz& satz)
{
    return QByteArray::number(satz[0]) + ',' + QByteArray::number(satz[1]) + ',' + QByteArray::number(satz[2]) + "\r\n";
}

bool DiagrEinst::schreiben(const QString& pfad, const Satz& satz)
{
    // QSaveFile writes to a temporary file and puts it in place of the old one only in commit(). A
    // failed write makes commit() return false too, so its result covers both steps and the old
    // file survives.
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(text(satz));
    return f.commit();
}

// ---------------------------------------------------------------------------
// Pictures of the toolbox, drawn by the program

namespace {
// Draws one 32 x 32 icon for each chart type index. The numbers must match those handled in
// lblChartType_Click; another index gives an empty, transparent icon.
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
            // The blue part starts exactly where the red one ends: for i = 2 red runs from 6 to 14
            // and blue from 14 to 30. A change to one height needs the same change in the other's
            // start.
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
            // The last points run back along the upper edge of the blue area, so the red area sits
            // on it without a gap or overlap.
            QPolygonF oben({{2, 20}, {2, 10}, {12, 4}, {21, 9}, {30, 3}, {30, 10}, {21, 19}, {12, 14}});
            p.setBrush(rot);
            p.drawPolygon(oben);
        } else {
            // Partly transparent, because in the unstacked chart the areas lie in front of each
            // other and the rear one should show through.
            p.setBrush(QColor(220, 40, 40, 160));
            p.drawPolygon(QPolygonF({{2, 30}, {2, 24}, {14, 20}, {30, 25}, {30, 30}}));
        }
        break;
    }
    case 4: // pie
        p.setBrush(rot);
        // QPainter counts angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The slices of 130, 90 and 140 degrees start at 90, 220 and 310 and close the circle at
        // 450, which is 90 again.
        p.drawPie(QRectF(3, 3, 26, 26), 90 * 16, 130 * 16);
        p.setBrush(gruen);
        p.drawPie(QRectF(3, 3, 26, 26), 220 * 16, 90 * 16);
        p.setBrush(blau);
        p.drawPie(QRectF(3, 3, 26, 26), 310 * 16, 140 * 16);
        break;
    }
    return QIcon(pm);
}

QIcon ueberlappBild()
{
    QPixmap pm(24, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // Each bar is 8 wide and starts 4 after the one before it, so half of it is covered. This is
    // the 50% overlap that the button switches.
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
        p.drawLine(14, 9 + i * 7, 25, 9 + i * 7);
    }
    return QIcon(pm);
}

// The toolbox buttons that stay pressed while on.
QPushButton* schalter(const QString& text, QWidget* eltern, const char* name)
{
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
    // Not owned here; the window is the parent and deletes the surface. The size hints read the
    // toolbox frames through this pointer, so they must not be asked for before aufbauen has
    // created them.
    DiagrammRahmen* m_rahmen;
};

DiagrammRahmen::DiagrammRahmen(const DiagrammVariante& variante, const QString& datenOrdner, QWidget* parent)
    : QDialog(parent), m_v(variante), m_datenOrdner(datenOrdner)
{
    setObjectName(m_v.fenster);
    // The toolbox's switches are buttons that stay pressed while on; make that plain.
    setStyleSheet(QStringLiteral("QPushButton:checked, QToolButton:checked { background-color: #c9d7ea;"
                                 " border: 2px inset #5a6a80; }"));
    // Has to be set before aufbauen, since px() divides by it. The horizontal resolution serves
    // both axes; 96 dpi gives 15 twips per pixel.
    m_tpp = DiagrammGeometrie::twipsProPixel(logicalDpiX());
    // Every chart window was designed with a chart of 11595 x 5595 twips.
    mVerhaeltnis = 5595.0 / 11595.0;
    // Must exist before aufbauen, which hands it to the chart view.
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

// Rounds halves away from zero, unlike runden. A round trip through pixels may lose a little: at
// 12 twips per pixel, 555 twips become 46 pixels, which are 552 twips.
int DiagrammRahmen::px(double tw) const { return int(std::lround(tw / m_tpp)); }
double DiagrammRahmen::twips(int pixel) const { return pixel * m_tpp; }

// Creates the widgets and gives the frames their sizes, but not their final places; those come
// from layoutAnwenden. The menu bar made here is filled by menueAufbauen, so that must run
// afterwards.
void DiagrammRahmen::aufbauen()
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    menue = new QMenuBar(this);
    l->setMenuBar(menue);
    m_flaeche = new Flaeche(this);
    m_flaeche->setObjectName(QStringLiteral("flaeche"));
    l->addWidget(m_flaeche);
    // The filter may be set before the other widgets exist, because Qt holds back the resize event
    // of a widget until it is shown, and by then they are all there.
    m_flaeche->installEventFilter(this);
    QWidget* f = m_flaeche;

    Chart2D1 = new DiagrammAnsicht(m_diagramm, f);
    Chart2D1->setObjectName(QStringLiteral("Chart2D1"));
    Chart2D1->setGeometry(px(m_v.diagrammLinks), px(m_v.diagrammOben), px(11595), px(5595));
    Chart2D1->setAccessibleName(QStringLiteral("Diagramm"));

    // Chart-type icons.
    frTyp = new QWidget(f);
    frTyp->setObjectName(QStringLiteral("frTyp"));
    frTyp->resize(px(1590), px(m_v.typAnzahl == 6 ? 2085 : 1400));
    static const char* tipps6[6] = {"Linien", "Balken", "Balken addiert", "Area", "Torten", "Area addiert"};
    for (int i = 0; i < m_v.typAnzahl; ++i) {
        auto* b = new QToolButton(frTyp);
        b->setObjectName(QStringLiteral("lblChartType_%1").arg(i));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setIconSize(QSize(px(480), px(480)));
        // In a window with two types this field supplies only the icon's size. The position is
        // replaced below by that of fields 1 and 3, the top and middle rows of the left column.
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
        // The index is captured by value, as i changes with the loop. It is the button's position
        // in lblChartType and also the number kept in the settings file.
        connect(b, &QToolButton::clicked, this, [this, i] { lblChartType_Click(i); });
        lblChartType << b;
    }
    // Marks the bar icon only. setChecked sends no clicked signal, so the type handler does not
    // run here.
    lblChartType.value(m_v.typAnzahl == 6 ? 1 : 0)->setChecked(true);

    // 3-D options.
    frmDreiD = new QGroupBox(QStringLiteral("3-D Optionen"), f);
    frmDreiD->setObjectName(QStringLiteral("frmDreiD"));
    frmDreiD->resize(px(2535), px(2115));
    opt3D[0] = schalter(QStringLiteral("2D - Ansicht "), frmDreiD, "opt3D_0");
    opt3D[1] = schalter(QStringLiteral("3D - Ansicht "), frmDreiD, "opt3D_1");
    // The two views release each other because they are exclusive within the same parent.
    // chkPercent and chkOutlines share this parent but are not exclusive, so they switch
    // independently.
    opt3D[0]->setAutoExclusive(true);
    opt3D[1]->setAutoExclusive(true);
    opt3D[1]->setChecked(true);
    chkPercent = schalter(QStringLiteral("Prozentual"), frmDreiD, "chkPercent");
    chkPercent->setToolTip(QStringLiteral(" Prozentuale Aufteilung anzeigen"));
    chkPercent->setVisible(false);
    chkOutlines = schalter(QStringLiteral("Rahmen"), frmDreiD, "chkOutlines");
    chkOutlines->setToolTip(QStringLiteral("Rahmen um Balken"));
    chkOutlines->setChecked(true);
    chkOutlines->setVisible(m_v.rahmenKnopf);
    // The buttons stand at 300, 720, 1140 and 1560. A hidden one keeps its slot, so the others do
    // not move when chkPercent appears or disappears.
    int y = 300;
    for (QPushButton* b : {opt3D[0], opt3D[1], chkPercent, chkOutlines}) {
        b->setGeometry(px(120), px(y), px(1255), px(360));
        y += 420;
    }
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
        balken[i]->setRange(0, 45);
        balken[i]->setInvertedAppearance(true); // the upper arrow raises the value
        balken[i]->setInvertedControls(false);
        // The value is set before the signal is connected. UpDown_Change would otherwise run now
        // and read UpDown1 to UpDown3, which are assigned only after the loop.
        balken[i]->setValue(startWert[i]);
        balken[i]->setGeometry(px(2160), px(oben[i] + 270), px(255), px(315));
        balken[i]->setAccessibleName(titel[i]);
        balken[i]->setObjectName(QStringLiteral("UpDown%1").arg(i + 1));
        // The handler counts the bars from 1, while m_winkel and the arrays here count from 0.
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
    // Shown at first; in windows with ueberlappNurBalken2D the constructor's switch to the 3-D
    // view takes the picture away again.
    ueberlappSymbol(true);
    connect(lblUeberlap50, &QToolButton::clicked, this, &DiagrammRahmen::Ueberlappen_Click);

    picBeenden = new BildKnopf(QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString(), f);
    picBeenden->setObjectName(QStringLiteral("picBeenden"));
    picBeenden->resize(px(555), px(555));
    // reject() ends in done(), which writes the settings before the window closes. The menu entry
    // mnuExit takes the same way.
    connect(picBeenden, &QAbstractButton::clicked, this, &QDialog::reject);
}

QAction* DiagrammRahmen::eintrag(QMenu* m, const char* name, const QString& titel)
{
    QAction* a = m->addAction(titel);
    a->setObjectName(QLatin1String(name));
    return a;
}

// Searches all children of the window, so an entry is found by its object name in whichever menu
// it stands. The result is null if no action has that name.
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
    // All three entries call the same slot, and the format named in the title is not passed on.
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
        // Copied into a plain variable because a lambda cannot portably capture a structured
        // binding before C++20. The same holds for punkte in the text size menu.
        const A fit = anp;
        connect(a, &QAction::triggered, this, [this, fit] { drucken(fit); });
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
    // Only windows with this option get the entry, which is why mnuRahmen_Click tests the pointer
    // first.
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

void DiagrammRahmen::lblChartType_Click(int index)
{
    if (index < 0 || index >= lblChartType.size())
        return;
    // A click has already toggled the button, so clicking the pressed icon would release it.
    // Clearing all of them and marking one again leaves exactly one pressed.
    for (QToolButton* b : lblChartType)
        b->setChecked(false);
    lblChartType[index]->setChecked(true);
    m_diagramm->anhalten(true);
    // Takes the percent button away for types that do not offer it. setChecked sends no clicked
    // signal, so the handler is called by hand; it switches the percentages off and sets the axis
    // title back to "Euro". If the button was not pressed, the chart stays untouched.
    auto prozentAus = [this] {
        chkPercent->setVisible(false);
        if (chkPercent->isChecked()) {
            chkPercent->setChecked(false);
            chkPercent_Click();
        }
    };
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
            // Some windows want plain lines, so stacking and percentages are cleared here even if
            // an earlier type had set them.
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
            // Only the stacked types, 2 and 5, offer the percent button, and only in windows that
            // have one.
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
    // Writes the stored angles again, so the chart shows the same depth, elevation and rotation
    // after the change of type.
    dreiDAusWinkeln();
    chkOutlines->setEnabled(!(m_v.typAnzahl == 6 && index == 0));
    if (m_v.ueberlappNurBalken2D)
        ueberlappSymbol(index == 1);
    m_diagramm->anhalten(false);
}

// Gives 0 both for the first icon and when none is pressed; a caller cannot tell the two apart.
int DiagrammRahmen::markierterTyp() const
{
    for (int i = 0; i < lblChartType.size(); ++i)
        if (lblChartType.at(i)->isChecked())
            return i;
    return 0;
}

// Switches between the flat view (0) and the 3-D view (1) by moving the scroll bars, whose signals
// update m_winkel and the labels. Going flat sets all three to 0, so the way back brings the
// defaults 5, 10 and 10 and not the earlier angles.
void DiagrammRahmen::opt3D_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    // Releases the other view button through the exclusive pair. No clicked signal follows, so
    // this function does not call itself.
    opt3D[index]->setChecked(true);
    m_diagramm->anhalten(true);
    if (index == 0) {
        UpDown1->setValue(0);
        UpDown2->setValue(0);
        UpDown3->setValue(0);
    } else {
        // Only a value of 0 is replaced, so a call in the 3-D view keeps what the user has set: a
        // depth of 20 stays 20.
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
    // Needed even though the bars report their changes: a bar that already has its value sends no
    // signal, and this brings all three angles into the chart in any case.
    dreiDAusWinkeln();
    chkOutlines->setEnabled(true);
    if (m_v.ueberlappNurBalken2D)
        ueberlappSymbol(index == 0);
    m_diagramm->anhalten(false);
}

void DiagrammRahmen::dreiDAusWinkeln()
{
    m_diagramm->aendern([this](Diagramm::Darstellung& d) {
        d.tiefe = m_winkel[0];
        d.erhebung = m_winkel[1];
        d.drehung = m_winkel[2];
    });
}

// Updates the stored angle and its label, but neither the scroll bar nor the chart. nummer runs
// from 1 to 3, hence the -1 for the index.
void DiagrammRahmen::winkelZeigen(int nummer, int wert)
{
    m_winkel.at(std::size_t(nummer - 1)) = wert;
    QLabel* l = nummer == 1 ? lblDepth : nummer == 2 ? lblElevation : lblRotation;
    l->setText(QString::number(wert));
}

void DiagrammRahmen::UpDown_Change(int nummer)
{
    QScrollBar* sb = nummer == 1 ? UpDown1 : nummer == 2 ? UpDown2 : UpDown3;
    const int v = sb->value();
    // Nothing to do if the stored angle already matches, which spares the chart a needless change.
    if (winkel(nummer) == v)
        return;
    winkelZeigen(nummer, v);
    m_diagramm->aendern([nummer, v](Diagramm::Darstellung& d) {
        (nummer == 1 ? d.tiefe : nummer == 2 ? d.erhebung : d.drehung) = v;
    });
}

void DiagrammRahmen::Check1_Click()
{
    const bool an = Check1->isChecked();
    m_diagramm->aendern([an](Diagramm::Darstellung& d) { d.legende.sichtbar = an; });
}

void DiagrammRahmen::chkOutlines_Click()
{
    // The button has already toggled when clicked arrives, so this is the new state. wertLesen
    // takes the value for the settings file from this same mark.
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
    const bool an = chkPercent->isChecked();
    m_diagramm->aendern([an](Diagramm::Darstellung& d) {
        d.prozent = an;
        // The axis title changes together with the mode, so that shares are not labelled as
        // amounts in euros.
        d.yAchse.titel = an ? QStringLiteral("%") : QStringLiteral("Euro");
    });
}

void DiagrammRahmen::Ueberlappen_Click()
{
    // Serves both the toolbox button and the menu entry. The current state is read from the chart
    // and not from a button: 50 becomes 0, and everything else becomes 50.
    m_diagramm->aendern([](Diagramm::Darstellung& d) { d.ueberlappung = d.ueberlappung == 50 ? 0 : 50; });
}

void DiagrammRahmen::ueberlappSymbol(bool sichtbar)
{
    // Hidden, the click area still takes clicks.
    lblUeberlap50->setIcon(sichtbar ? ueberlappBild() : QIcon());
}

void DiagrammRahmen::SchattenSetzen(int schattierung)
{
    m_diagramm->aendern([schattierung](Diagramm::Darstellung& d) { d.schattierung = schattierung; });
}

void DiagrammRahmen::mnuAussen_Click()
{
    const int f = FarbAuswahl::FarbeWaehlen(this, false);
    // -1 is no colour but the answer that leaves the chart as it is.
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
    m_diagramm->anhalten(true);
    // The labels are numbered from 1, so the count itself is still a valid number.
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
    // All three endings have four characters including the dot. Only all-lower and all-upper case
    // are recognised: "bild.BMP" stays, "bild.Bmp" becomes "bild.Bmp.bmp", and "bild.svg" saved as
    // PDF becomes "bild.svg.pdf".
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
    // An empty answer ends the command without a message, as there is no path to save to.
    if (antwort.isEmpty())
        return;
    const QString pfad = mitEndung(antwort, format);
    if (!Chart2D1->speichern(pfad, format))
        Dialoge::meldung(this, QStringLiteral("Das Bild konnte nicht gespeichert werden."), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Ausruf);
}

void DiagrammRahmen::kopieren()
{
    if (!Chart2D1->kopieren())
        Dialoge::meldung(this, QStringLiteral("Das Bild konnte nicht kopiert werden."), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Ausruf);
}

void DiagrammRahmen::drucken(DiagrammAnsicht::Anpassung anpassung)
{
    QString meldung;
    // The view fills in the text to show when it reports failure, so the message here has no
    // wording of its own.
    if (!Chart2D1->drucken(anpassung, &meldung))
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
}

// ---- settings file ----

QString DiagrammRahmen::einstPfad() const
{
    // A window without a file name keeps no settings: reading and writing both stop at the empty
    // path. Without a data folder the bare file name remains, which refers to the current
    // directory.
    if (m_v.einstDatei.isEmpty())
        return QString();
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

// Replays one stored number through the handler a click would use, so buttons and chart stay in
// step. It returns false for a number the window cannot take, and DiagrEinstLesen then treats the
// file as damaged.
bool DiagrammRahmen::wertAnwenden(DiagrEinst::Wert wert, int zahl)
{
    switch (wert) {
    case DiagrEinst::Wert::Typ:
        // The upper limit depends on the window: a stored 4 is valid with six icons but not with
        // two.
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
        // Both 1 and 2 count as pressed. The handler is called by hand, and only on a real change,
        // because setChecked sends no clicked signal.
        if (zahl < 0 || zahl > 2)
            return false;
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
    // dateiWerte says which setting stands at which place in the file. DiagrEinstLesen uses the
    // same table, so both directions agree.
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
    // Closed before a possible rewrite below, since an open file cannot be replaced on every
    // platform.
    f.close();
    bool ok = satz.has_value();
    if (ok) {
        m_diagramm->anhalten(true);
        // The settings are applied in the order of reihenfolge, which may differ from their order
        // in the file; stelle finds each one's place there. The order matters because the type and
        // view handlers both set whether chkOutlines is enabled, and the later one decides.
        for (DiagrEinst::Wert w : m_v.reihenfolge) {
            int stelle = 0;
            while (stelle < 3 && m_v.dateiWerte[stelle] != w)
                ++stelle;
            // Stops at the first setting that is not in the file or does not fit. Those applied
            // before it stay in force and so go into the newly written file.
            if (stelle == 3 || !wertAnwenden(w, (*satz)[stelle])) {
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

// ---- geometry ----

DiagrammGeometrie::Groesse DiagrammRahmen::DiagrGroesseBerechnen() const
{
    // Height before width, as Groesse lists them. This size is used only while the surface has no
    // width.
    const DiagrammGeometrie::Groesse aktuell{DiagrammGeometrie::runden(twips(Chart2D1->height())),
                                             DiagrammGeometrie::runden(twips(Chart2D1->width()))};
    return DiagrammGeometrie::DiagrGroesseBerechnen(DiagrammGeometrie::runden(twips(m_flaeche->width())),
                                                    DiagrammGeometrie::runden(twips(m_flaeche->height())), mVerhaeltnis,
                                                    aktuell);
}

// The position and size are given in twips and kept that way in m_zusatz, so later layouts do not
// build on rounded pixels. updateGeometry() tells the window's layout that the size hints have
// changed.
void DiagrammRahmen::rahmenHinzufuegen(QWidget* rahmen, int links, int breite, int hoehe)
{
    rahmen->setParent(m_flaeche);
    rahmen->resize(px(breite), px(hoehe));
    m_zusatz.append({rahmen, links, breite, hoehe});
    m_flaeche->updateGeometry();
    layoutAnwenden();
}

int DiagrammRahmen::legendeLinks() const
{
    // The right edge of the 3-D frame plus a gap of 105, which is 4380. Added frames can only push
    // the legend further right.
    int links = 1740 + 2535 + 105;
    for (const Zusatz& z : m_zusatz)
        links = std::max(links, z.links + z.breite + 105);
    return links;
}

QSize DiagrammRahmen::flaechenGroesse(bool mindest) const
{
    // The toolbox in twips: its frames side by side, the close button at the right.
    int rechts = frmDreiD->isHidden() ? 0 : 1740 + 2535;
    int rahmenHoehe = frmDreiD->isHidden() ? 0 : 2115;
    for (const Zusatz& z : m_zusatz)
        if (z.w && !z.w->isHidden()) {
            rechts = std::max(rechts, z.links + z.breite);
            rahmenHoehe = std::max(rahmenHoehe, z.hoehe);
        }
    if (!frWerte->isHidden()) {
        rechts = legendeLinks() + 1095;
        rahmenHoehe = std::max(rahmenHoehe, 2115);
    }
    const int rand = 60;
    const int breite = rechts + 105 + 555 + 55;
    const int typHoehe = frTyp->isHidden() ? 0 : DiagrammGeometrie::runden(twips(frTyp->height()));
    // Toolbox height below the chart: the taller of frames and icons, plus the margin. With frames
    // of 2115 and icons of 2085 that is max(2165, 2175) + 60 = 2235.
    const int unter = std::max(50 + rahmenHoehe, 90 + typHoehe) + rand;
    const double verhaeltnis = mVerhaeltnis > 0 ? mVerhaeltnis : 5595.0 / 11595.0;
    // The toolbox normally sets the least width, but the chart gets at least 3000 twips. Its
    // height then follows from the width that remains beside the margins.
    const int mindestBreite = std::max(breite, m_v.diagrammLinks + 3000 + rand);
    if (mindest) {
        const int diagrammBreite = mindestBreite - m_v.diagrammLinks - rand;
        return {px(mindestBreite), px(m_v.diagrammOben + diagrammBreite * verhaeltnis + unter)};
    }
    // Leaves room for the chart at its design width of 11595, which with the standard ratio gives
    // a height of 5595. A wider toolbox makes both larger.
    const int designBreite = std::max(mindestBreite, m_v.diagrammLinks + 11595 + rand);
    const int diagrammBreite = designBreite - m_v.diagrammLinks - rand;
    return {px(designBreite), px(m_v.diagrammOben + diagrammBreite * verhaeltnis + unter)};
}

// Places everything for the current size of the surface. It moves and sizes only the children and
// never the surface, so it causes no further Resize event there and cannot run in a circle.
void DiagrammRahmen::layoutAnwenden()
{
    const DiagrammGeometrie::Groesse g = DiagrGroesseBerechnen();
    Chart2D1->setGeometry(px(m_v.diagrammLinks), px(m_v.diagrammOben), px(g.breite), px(g.hoehe));
    const int oben = DiagrammGeometrie::rahmenOben(m_v.diagrammOben, g.hoehe);
    frTyp->move(px(60), px(DiagrammGeometrie::typOben(m_v.diagrammOben, g.hoehe)));
    frmDreiD->move(px(1740), px(oben));
    // Added frames keep their own left edge and share the top edge of the 3-D frame.
    for (const Zusatz& z : m_zusatz)
        if (z.w)
            z.w->move(px(z.links), px(oben));
    // The legend frame follows the window's own frames.
    frWerte->move(px(legendeLinks()), px(oben));
    picBeenden->move(m_flaeche->width() - picBeenden->width() - px(55),
                     frWerte->y() + frWerte->height() - picBeenden->height());
}

void DiagrammRahmen::wieHauptfenster(QWidget* hauptfenster)
{
    if (!hauptfenster)
        return;
    resize(hauptfenster->size());
    move(hauptfenster->pos());
}

void DiagrammRahmen::fensterGrenzenAnwenden(QWidget* hauptfenster)
{
    // Moved first, because the position read further down must already be the one taken from the
    // main window.
    if (hauptfenster)
        move(hauptfenster->pos());
    QScreen* s = screen();
    const QRect verfuegbar = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    // With 1080 pixels available at 15 twips each, the limit is 16200 - 600 = 15600 twips, or 1040
    // pixels. A window cut to it becomes 24000 twips wide, or 1600 pixels.
    const int maxH = DiagrammGeometrie::maxHoehe(DiagrammGeometrie::runden(twips(verfuegbar.height())));
    // The window's height counts its menu bar; the chart and icons are the inner part.
    const int menueH = DiagrammGeometrie::runden(twips(height() - m_flaeche->height()));
    const int minH = DiagrammGeometrie::minHoehe(DiagrammGeometrie::runden(twips(Chart2D1->height())),
                                                 DiagrammGeometrie::runden(twips(frTyp->height())), m_tpp) +
                     menueH;
    const DiagrammGeometrie::Groesse g = DiagrammGeometrie::fensterGrenzen(
        {DiagrammGeometrie::runden(twips(height())), DiagrammGeometrie::runden(twips(width()))}, minH, maxH);
    // Never larger than the screen, and wholly on it.
    const int w = std::min(px(g.breite), verfuegbar.width());
    const int h = std::min(px(g.hoehe), verfuegbar.height());
    resize(w, h);
    QPoint p = pos();
    // If the window fills the whole width, right() - w is one less than left(). The inner max
    // raises it again, as qBound requires a lower bound no larger than the upper one.
    p.setX(qBound(verfuegbar.left(), p.x(), std::max(verfuegbar.left(), verfuegbar.right() - w)));
    p.setY(qBound(verfuegbar.top(), p.y(), std::max(verfuegbar.top(), verfuegbar.bottom() - h)));
    move(p);
}

bool DiagrammRahmen::eventFilter(QObject* o, QEvent* e)
{
    // Only the surface's own resize matters, and the base class still gets every event, so the
    // surface handles it as usual.
    if (o == m_flaeche && e->type() == QEvent::Resize)
        layoutAnwenden();
    return QDialog::eventFilter(o, e);
}

void DiagrammRahmen::done(int r)
{
    // The flag is set before writing and shared with closeEvent. The close box reaches both
    // functions, since QDialog::closeEvent calls reject() for a visible dialog, and without the
    // flag the file would be written twice.
    if (!m_geschrieben) {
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
    QDialog::closeEvent(e);
}

// The chart classes keep their meta code in their own objects, so a program that shows
// no chart refers to nothing of the chart libraries and need not load them.
#include "moc_diagrammrahmen.cpp"
