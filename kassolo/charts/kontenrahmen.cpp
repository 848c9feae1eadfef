/*
 * Builds the tool panel for the bar texts on top of the general chart frame and turns its clicks
 * into changes of the chart. The constructor first creates the controls both layouts share, then
 * the month or the year layout gives them a parent and a place, as the Form decides. Position,
 * rotation and content clicks go straight to the chart, while the distance travels from the scroll
 * bar through m_abstand and its label. Values from a settings file are applied through the same
 * handlers, so buttons and chart change together.
 */
#include "charts/kontenrahmen.h"

#include "datenbank/datenbank.h"
#include "diagramme/diagramm.h"
#include "oberflaeche/dialoge.h"
#include "buch/global.h"
#include "buch/jahresbuch.h"
#include "charts/kontendiagramm.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace kassolo {

namespace {
// The buttons report through clicked, which setChecked does not emit. Handlers can therefore set
// the button themselves without calling themselves again, and code that changes a button must call
// its handler.
QPushButton* knopf(const QString& text, QWidget* eltern, const QString& name)
{
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setFont(QFont());
    return b;
}
} // namespace

// The main window is kept as a plain pointer and used again for size and activation, so it must
// outlive this window or be null.
KontenRahmen::KontenRahmen(const DiagrammVariante& variante, const Form& form, QWidget* parent, QWidget* hauptfenster)
    : DiagrammRahmen(variante, Global::gDatenPfad, parent), m_hauptfenster(hauptfenster), m_f(form)
{
    panelAufbauen();
    // These two frames come from DiagrammRahmen and get the same look as the frames built here.
    for (QGroupBox* g : {frmDreiD, frWerte}) {
        rahmenStil(g);
        for (QWidget* w : g->findChildren<QWidget*>())
            w->setFont(QFont());
    }
}

KontenRahmen::~KontenRahmen() = default;

void KontenRahmen::rahmenStil(QGroupBox* g)
{
    QFont f = g->font();
    f.setBold(true);
    g->setFont(f);
    // The QGroupBox selector limits the colour to the frame; the buttons and labels inside do not
    // match it.
    g->setStyleSheet(QStringLiteral("QGroupBox { color: #000080; }"));
}

void KontenRahmen::panelAufbauen()
{
    // Must come first, because both layouts place and reparent the controls created there. The
    // number of captions returned fits the loops of the chosen layout: three for months, two
    // otherwise.
    const QStringList drehungen = panelTeileAufbauen();
    if (m_f.panel == Form::Panel::Monat)
        monatsPanelAufbauen(drehungen);
    else
        jahresPanelAufbauen(drehungen);
}

// The controls both panels have: the text positions, the distance and the text switch;
// the captions of the rotations come back, for the panel that places them.
QStringList KontenRahmen::panelTeileAufbauen()
{
    using P = Form::Panel;
    const bool monat = m_f.panel == P::Monat;
    frOptionen = new QGroupBox(monat ? QStringLiteral("Optionen Text Balken") : QStringLiteral("Text Position"));
    frOptionen->setObjectName(QStringLiteral("frOptionen"));
    rahmenStil(frOptionen);
    // In month windows this group joins positions and rotations; in the year windows it joins
    // rotations with the choice of names or amounts.
    m_gruppeText = new QButtonGroup(this);
    m_gruppeText->setExclusive(true);

    static const char* positionen[5] = {"Text oben", "Text unten", "Text rechts", "Text links", "Text mitte"};
    // The Jahr panel has only the first two positions, so code using optLabel must check its size
    // before reaching for index 2 to 4.
    const int positionAnzahl = m_f.panel == P::Jahr ? 2 : 5;
    for (int k = 0; k < positionAnzahl; ++k) {
        QPushButton* b = knopf(QLatin1String(positionen[k]), frOptionen, QStringLiteral("optLabel_%1").arg(k));
        connect(b, &QPushButton::clicked, this, [this, k] { optLabel_Click(k); });
        optLabel << b;
    }
    QStringList drehungen;
    if (monat)
        drehungen = {QStringLiteral("Text drehen 90°"), QStringLiteral("Text drehen 270°"),
                     QStringLiteral("Text horizontal")};
    else
        drehungen = {QStringLiteral("Text Vertikal"), QStringLiteral("Text Horizontal")};

    // The scroll bar, the distance label and the text switch start without a parent, since the
    // switch ends up in a different frame in the year windows. Each layout has to call setParent
    // for all three.
    UpDown4 = new QScrollBar(Qt::Vertical);
    UpDown4->setObjectName(QStringLiteral("UpDown4"));
    // This range is also the limit for a distance from the settings file, which wertAnwenden
    // checks against it.
    UpDown4->setRange(0, 25);
    UpDown4->setInvertedAppearance(true); // the upper arrow raises the distance
    UpDown4->setValue(10);
    UpDown4->setAccessibleName(QStringLiteral("Abstand Text"));
    // The year windows show 12 until the distance is first changed, while the spinner stands at 10.
    m_abstand = monat ? 10 : 12;
    lblAbstand = new QLabel(QString::number(m_abstand));
    lblAbstand->setObjectName(monat ? QStringLiteral("lblAbstand") : QStringLiteral("Label1"));
    lblAbstand->setFrameShape(QFrame::Box);
    lblAbstand->setAlignment(Qt::AlignCenter);
    QFont gross = lblAbstand->font();
    gross.setBold(false);
    gross.setPointSize(gross.pointSize() + 2);
    lblAbstand->setFont(gross);
    lblAbstand->setAccessibleDescription(QStringLiteral("Abstand Text")); // its text is the distance
    chkTextOnOff = knopf(monat ? QStringLiteral("Text ein/aus") : QStringLiteral("Text ein / aus"), nullptr,
                         QStringLiteral("chkTextOnOff"));
    chkTextOnOff->setChecked(true);
    connect(chkTextOnOff, &QPushButton::clicked, this, &KontenRahmen::chkTextOnOff_Click);
    // Connected after setValue above, so the starting value does not run the handler; in the year
    // windows that would replace the 12 on display with 10.
    connect(UpDown4, &QScrollBar::valueChanged, this, &KontenRahmen::UpDown4_Change);

    return drehungen;
}

// Month windows: the positions, the rotations and the distance in one frame.
void KontenRahmen::monatsPanelAufbauen(const QStringList& drehungen)
{
    const int h = 345;
    // One group of eight: positions and rotations release each other.
    for (int k = 0; k < 4; ++k)
        optLabel[k]->setGeometry(px(120), px(240 + k * 420), px(1300), px(h));
    // The left column is full after four rows (240, 660, 1080, 1500), so the fifth position goes
    // below the three rotations, which end with the row at 1080.
    optLabel[4]->setGeometry(px(1500), px(1500), px(1520), px(h));
    for (int k = 0; k < 3; ++k) {
        QPushButton* b = knopf(drehungen[k], frOptionen, QStringLiteral("optDrehen_%1").arg(k));
        b->setGeometry(px(1500), px(240 + k * 420), px(1520), px(h));
        connect(b, &QPushButton::clicked, this, [this, k] { optDrehen_Click(k); });
        optDrehen << b;
    }
    for (QPushButton* b : optLabel)
        m_gruppeText->addButton(b);
    for (QPushButton* b : optDrehen)
        m_gruppeText->addButton(b);
    chkTextOnOff->setParent(frOptionen);
    chkTextOnOff->setGeometry(px(3090), px(240), px(1170), px(h));
    auto* titel = new QLabel(QStringLiteral("Abstand Text"), frOptionen);
    // In the year windows this object name belongs to the distance label instead; one window has
    // only one of the two.
    titel->setObjectName(QStringLiteral("Label1"));
    titel->setFont(QFont());
    titel->setToolTip(QStringLiteral("Abstand Text vom Balken"));
    titel->setGeometry(px(3090), px(720), px(1170), px(255));
    lblAbstand->setParent(frOptionen);
    lblAbstand->setGeometry(px(3150), px(1020), px(615), px(420));
    UpDown4->setParent(frOptionen);
    UpDown4->setGeometry(px(3810), px(1020), px(255), px(420));
    // Matches the default rotation of 90 in TextArt. Checking the button does not touch the chart,
    // so a window that builds its texts with another rotation would start with the wrong button
    // pressed.
    optDrehen[0]->setChecked(true);
    rahmenHinzufuegen(frOptionen, m_f.optionenLinks, m_f.optionenBreite, 2115);
}

// Year windows: "Text Position" and "Optionen Text".
void KontenRahmen::jahresPanelAufbauen(const QStringList& drehungen)
{
    using P = Form::Panel;
    const int h = 345;
    // Positions get a group of their own here, so a chosen position stays pressed when a rotation
    // or a text content is picked.
    m_gruppePosition = new QButtonGroup(this);
    m_gruppePosition->setExclusive(true);
    for (QPushButton* b : optLabel)
        m_gruppePosition->addButton(b);
    lblAbstand->setParent(frOptionen);
    UpDown4->setParent(frOptionen);
    if (m_f.panel == P::Jahr) {
        optLabel[0]->setGeometry(px(120), px(240), px(1300), px(h));
        optLabel[1]->setGeometry(px(120), px(660), px(1300), px(h));
        lblAbstand->setGeometry(px(240), px(1200), px(615), px(420));
        UpDown4->setGeometry(px(900), px(1200), px(255), px(420));
        lblAbstand->setToolTip(QStringLiteral("Text Abstand einstellen"));
    } else {
        // Shown top to bottom: above, below, left, right, centred.
        static const int reihe[5] = {0, 1, 3, 2, 4};
        // reihe[k] is the row of button k: "Text rechts" (k = 2) stands in row 3 at 240 + 3 * 360
        // = 1320, "Text links" (k = 3) above it at 960. The button indices keep their meaning for
        // textePosition.
        for (int k = 0; k < 5; ++k)
            optLabel[k]->setGeometry(px(120), px(240 + reihe[k] * 360), px(1050), px(330));
        lblAbstand->setGeometry(px(1230), px(240), px(450), px(390));
        UpDown4->setGeometry(px(1700), px(240), px(255), px(390));
        lblAbstand->setToolTip(QStringLiteral("Text Abstand"));
    }
    // balkenText starts the texts above the bars, which is what this button stands for.
    optLabel[0]->setChecked(true);

    frText = new QGroupBox(QStringLiteral("Optionen Text"));
    frText->setObjectName(QStringLiteral("frText"));
    rahmenStil(frText);
    chkTextOnOff->setParent(frText);
    // Taking 240 off the frame width leaves 120 on each side; a width of 2175 gives a button of
    // 1935.
    chkTextOnOff->setGeometry(px(120), px(240), px(m_f.textBreite - 240), px(h));
    static const char* inhalte[2] = {"Anzeige Kontonamen", "Anzeige Summen"};
    for (int k = 0; k < 2; ++k) {
        Option2[k] = knopf(QLatin1String(inhalte[k]), frText, QStringLiteral("Option2_%1").arg(k));
        Option2[k]->setGeometry(px(120), px(600 + k * 360), px(m_f.textBreite - 240), px(h));
        connect(Option2[k], &QPushButton::clicked, this, [this, k] { Option2_Click(k); });
        m_gruppeText->addButton(Option2[k]);
    }
    for (int k = 0; k < 2; ++k) {
        QPushButton* b = knopf(drehungen[k], frText, QStringLiteral("optDrehen_%1").arg(k));
        b->setGeometry(px(120), px(1320 + k * 360), px(m_f.textBreite - 240), px(h));
        connect(b, &QPushButton::clicked, this, [this, k] { optDrehen_Click(k); });
        m_gruppeText->addButton(b);
        optDrehen << b;
    }
    // The year chart builds its texts horizontally, which is index 1 here. The sums panel starts
    // with vertical, so its window has to pass 90 to summenAufbauen for button and chart to agree.
    optDrehen[m_f.panel == P::Jahr ? 1 : 0]->setChecked(true);
    rahmenHinzufuegen(frOptionen, m_f.optionenLinks, m_f.optionenBreite, 2115);
    rahmenHinzufuegen(frText, m_f.textLinks, m_f.textBreite, 2115);
}

// Looked up by object name at each call and nullptr when there is no such menu, which is why
// callers test the result.
QMenu* KontenRahmen::schattenMenue() const { return findChild<QMenu*>(QStringLiteral("mnuSchatten")); }

// ---- chart type and view ----

void KontenRahmen::lblChartType_Click(int index)
{
    if (!typMarkieren(index))
        return;
    Diagramm* d = diagramm();
    // Encloses all the changes below; a return added before the matching anhalten(false) would
    // leave the chart held.
    d->anhalten(true);
    if (index == 0) {
        d->aendern([](Diagramm::Darstellung& s) { s.typ = Diagramm::Balken; });
    } else {
        d->aendern([](Diagramm::Darstellung& s) {
            s.typ = Diagramm::Torte;
            s.gestapelt = true;
        });
        // setChecked does not emit clicked, so the handler is called by hand; it also disables the
        // distance scroll bar and updates the caption where the form asks for that.
        if (chkTextOnOff->isChecked()) {
            chkTextOnOff->setChecked(false);
            chkTextOnOff_Click();
        }
        d->texteZeigen(false);
        // The chart of chosen categories shows its texts on the pie all the same.
        if (m_f.auswahlTyp)
            d->texteZeigen(true);
    }
    // A chart-type click keeps a flat chart flat; the selection chart takes the three
    // numbers, which read 0 after a 2-D click.
    const bool flach = opt3D[0]->isChecked() && !m_f.auswahlTyp;
    lblDepth->setEnabled(!flach);
    lblElevation->setEnabled(!flach);
    lblRotation->setEnabled(!flach);
    // In the selection window the shadow menu is left as it is; elsewhere it follows the view and
    // is off for a flat chart.
    if (!m_f.auswahlTyp)
        if (QMenu* m = schattenMenue())
            m->setEnabled(!flach);
    ansichtSetzen(flach);
    d->anhalten(false);
}

void KontenRahmen::opt3D_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    if (m_f.jahrAnsicht) {
        // Fixed values straight into the chart; spinners, numbers and menus stay.
        opt3D[index]->setChecked(true);
        const int w = index == 1 ? 10 : 0;
        diagramm()->anhalten(true);
        diagramm()->aendern([w](Diagramm::Darstellung& d) {
            d.tiefe = w;
            d.erhebung = w;
            d.drehung = w;
        });
        diagramm()->anhalten(false);
        return;
    }
    // The base click runs first, so enabling the menu afterwards has the last word, in the flat
    // view as well.
    DiagrammRahmen::opt3D_Click(index);
    if (m_f.schattenBeiAnsicht)
        if (QMenu* m = schattenMenue())
            m->setEnabled(true);
}

// ---- bar texts ----

void KontenRahmen::chkTextOnOff_Click()
{
    // Reads the state and does not flip it: after a click the button has already changed, and
    // other callers must set it before calling.
    const bool an = chkTextOnOff->isChecked();
    UpDown4->setEnabled(an);
    diagramm()->texteZeigen(an);
    if (m_f.textSchalterTitel)
        chkTextOnOff->setText(an ? QStringLiteral("Text aus") : QStringLiteral("Text ein"));
}

void KontenRahmen::optLabel_Click(int index)
{
    if (index < 0 || index >= optLabel.size())
        return;
    // Needed for calls that do not come from a click, such as wertAnwenden; after a real click it
    // changes nothing.
    optLabel[index]->setChecked(true);
    KontenDiagramm::textePosition(*diagramm(), index);
}

void KontenRahmen::optDrehen_Click(int index)
{
    if (index < 0 || index >= optDrehen.size())
        return;
    optDrehen[index]->setChecked(true);
    // Both tables follow the caption order from panelTeileAufbauen, so the same index differs by
    // panel: 1 means 270 degrees in a month window and horizontal in a year window.
    static const int monat[3] = {90, 270, 0};
    static const int jahr[2] = {90, 0};
    diagramm()->texteDrehen(m_f.panel == Form::Panel::Monat ? monat[index] : jahr[index]);
}

void KontenRahmen::UpDown4_Change() { abstandAnzeigen(UpDown4->value()); }

void KontenRahmen::abstandAnzeigen(int abstand)
{
    // An unchanged distance ends here without a redraw. In a year window the first step of the
    // scroll bar goes from 10 to 11, so the label moves from 12 to 11.
    if (m_abstand == abstand)
        return;
    // Stored before the change handler is called, since lblAbstand_Change reads the distance from
    // this member and not from the label.
    m_abstand = abstand;
    lblAbstand->setText(QString::number(abstand));
    lblAbstand_Change();
}

void KontenRahmen::lblAbstand_Change() { diagramm()->texteAbstand(m_abstand); }

void KontenRahmen::Option2_Click(int index)
{
    // Month windows never create these two buttons, so the pointers are null there and the call
    // does nothing.
    if (index < 0 || index > 1 || !Option2[index])
        return;
    Option2[index]->setChecked(true);
    KontenDiagramm::texteInhalt(*diagramm(), index == 0);
}

// ---- settings file ----

int KontenRahmen::wertLesen(DiagrEinst::Wert wert) const
{
    switch (wert) {
    // value(0) yields nullptr for an empty list, so the test also holds without position buttons
    // and then reports 1.
    case DiagrEinst::Wert::TextPosition: return optLabel.value(0) && optLabel[0]->isChecked() ? 0 : 1;
    case DiagrEinst::Wert::TextAbstand: return m_abstand;
    default: return DiagrammRahmen::wertLesen(wert);
    }
}

// Returns false for a number out of range and changes nothing in that case; kinds of value not
// handled here go to the base class.
bool KontenRahmen::wertAnwenden(DiagrEinst::Wert wert, int zahl)
{
    switch (wert) {
    case DiagrEinst::Wert::TextPosition:
        if (zahl < 0 || zahl > 1 || zahl >= optLabel.size())
            return false;
        // Skips the click when the position is already set, which spares the chart a needless
        // change.
        if (!optLabel[zahl]->isChecked())
            optLabel_Click(zahl);
        return true;
    case DiagrEinst::Wert::TextAbstand:
        // Checked beforehand because setValue would silently clamp: 26 is refused here and does
        // not turn into 25.
        if (zahl < UpDown4->minimum() || zahl > UpDown4->maximum())
            return false;
        UpDown4->setValue(zahl); // its change handler runs when the value changes
        return true;
    default: return DiagrammRahmen::wertAnwenden(wert, zahl);
    }
}

// ---- window ----

void KontenRahmen::groesseWieHauptfenster()
{
    // Without a main window the design size applies, with the height of the menu bar added to the
    // design height.
    if (m_hauptfenster)
        wieHauptfenster(m_hauptfenster);
    else
        resize(px(11715), px(7920) + menue->sizeHint().height());
}

void KontenRahmen::aktivieren() { fensterGrenzenAnwenden(m_hauptfenster); }

} // namespace kassolo
