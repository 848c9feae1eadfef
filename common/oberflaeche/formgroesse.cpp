#include "oberflaeche/formgroesse.h"

#include "grundwerte/twips.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// Halves to even, as the recorded twips have always been rounded.
int gerundet(double wert) { return int(std::lrint(wert)); }
} // namespace

bool col_Controls::aufnehmen(const std::shared_ptr<clsControl>& c)
{
    const QString schluessel = c->Name.toCaseFolded();
    if (m_index.contains(schluessel))
        return false;
    c->Tag = Count() + 1;
    m_index.insert(schluessel, Count());
    m_liste.append(c);
    return true;
}

std::shared_ptr<clsControl> col_Controls::Add(int lTop, int lLeft, int lWidth, int lHeight, const QString& sName,
                                              float iFontSize)
{
    auto c = std::make_shared<clsControl>();
    c->Top = lTop;
    c->Left = lLeft;
    c->Height = lHeight;
    c->Width = lWidth;
    c->Name = sName;
    c->Fontsize = iFontSize;
    return aufnehmen(c) ? c : nullptr;
}

std::shared_ptr<clsControl> col_Controls::AddLine(int lX1, int lX2, int lY1, int lY2, const QString& sName)
{
    auto c = std::make_shared<clsControl>();
    c->X1 = lX1;
    c->X2 = lX2;
    c->Y1 = lY1;
    c->Y2 = lY2;
    c->ResizeOption = 0;
    c->Name = sName;
    return aufnehmen(c) ? c : nullptr;
}

std::shared_ptr<clsControl> col_Controls::Item(const QString& ItemName) const
{
    const auto it = m_index.constFind(ItemName.toCaseFolded());
    return it == m_index.constEnd() ? nullptr : m_liste.at(*it);
}

void clsResize::Initialize()
{
    if (!m_fenster)
        return;
    const ResizeFlaeche::Rechteck a = m_fenster->aussen();
    m_form.Height = gerundet(a.hoehe);
    m_form.Width = gerundet(a.breite);
    m_form.Top = gerundet(a.oben);
    m_form.Left = gerundet(a.links);
    const int n = m_fenster->anzahl();
    for (int i = 0; i < n; ++i) {
        const QString schluessel = m_fenster->schluessel(i);
        if (m_fenster->istLinie(i)) {
            ResizeFlaeche::Linie l;
            if (m_fenster->linie(i, &l))
                m_controls.AddLine(gerundet(l.x1), gerundet(l.x2), gerundet(l.y1), gerundet(l.y2), schluessel);
            continue;
        }
        ResizeFlaeche::Rechteck r;
        if (!m_fenster->lage(i, &r))
            continue;
        if (r.links < 0)
            r.links += Parkversatz;
        float punkte = 0;
        if (!m_fenster->schrift(i, &punkte))
            punkte = 0;
        m_controls.Add(gerundet(r.oben), gerundet(r.links), gerundet(r.breite), gerundet(r.hoehe), schluessel, punkte);
    }
    m_aufgenommen = true;
}

void clsResize::platzieren(double bf, double hf, bool mitOption, bool nurWennSkaliert, double schriftFaktor)
{
    const int n = m_fenster->anzahl();
    for (int i = 0; i < n; ++i) {
        const auto rec = m_controls.Item(m_fenster->schluessel(i));
        if (!rec)
            continue; // made after the recording, or refused a record: it stays as it is
        ResizeFlaeche::Rechteck jetzt;
        const bool geparkt = m_fenster->lage(i, &jetzt) && jetzt.links < 0;
        if ((!nurWennSkaliert || rec->FontSizing) && rec->Fontsize > 0)
            m_fenster->setSchrift(i, double(float(rec->Fontsize * float(schriftFaktor))));
        if (m_fenster->istLinie(i)) {
            m_fenster->setLinie(i, {rec->X1 * bf, rec->X2 * bf, rec->Y1 * hf, rec->Y2 * hf});
        } else {
            const int option = mitOption ? rec->ResizeOption : 0;
            const bool breiteBleibt = option == 1 || option == 3;
            const bool hoeheBleibt = option == 2 || option == 3;
            m_fenster->platzieren(i,
                                  {rec->Left * bf, rec->Top * hf, breiteBleibt ? double(rec->Width) : rec->Width * bf,
                                   hoeheBleibt ? double(rec->Height) : rec->Height * hf});
        }
        if (geparkt) {
            ResizeFlaeche::Rechteck neu;
            if (m_fenster->lage(i, &neu))
                m_fenster->setLinks(i, neu.links - Parkversatz);
        }
    }
}

void clsResize::DoResize()
{
    if (!m_fenster || !m_aufgenommen || m_form.Width == 0 || m_form.Height == 0)
        return;
    const ResizeFlaeche::Rechteck a = m_fenster->aussen();
    const float bf = float(a.breite / double(m_form.Width));
    const float hf = float(a.hoehe / double(m_form.Height));
    const float sf = Minimum(bf, hf);
    const float unten = float(1.0 - double(m_toleranz) / 100.0);
    const float oben = float(1.0 + double(m_toleranz) / 100.0);
    if (bf >= unten && bf <= oben && hf >= unten && hf <= oben) {
        DoResize_First(false);
        return;
    }
    platzieren(bf, hf, true, true, sf);
}

void clsResize::DoResize_First(bool bWithForm)
{
    if (!m_fenster || !m_aufgenommen)
        return;
    platzieren(1.0, 1.0, false, false, 1.0);
    if (bWithForm)
        m_fenster->setAussenGroesse(m_form.Width, m_form.Height);
}

void clsResize::ResizeOption(const QString& schluessel, int iResizeOption, bool bFontSizing)
{
    const auto rec = m_controls.Item(schluessel);
    if (!rec)
        return;
    if (iResizeOption >= -32768 && iResizeOption <= 32767)
        rec->ResizeOption = short(iResizeOption);
    rec->FontSizing = bFontSizing;
}

// ---------------------------------------------------------------------------------------

struct WidgetFlaeche::Daten {
    QWidget* fenster = nullptr;
    QList<QWidget*> liste;
    // Decided at the first reading: the outer size with the frame when the desktop told it
    // then, else the client size from then on, so that every ratio compares like with like.
    std::optional<bool> mitRahmen;
    QRect rahmen() const { return *mitRahmen ? fenster->frameGeometry() : fenster->geometry(); }

    // Qt's inner widgets carry names beginning "qt_"; the bars of a main window are laid
    // out by the window itself.
    static bool istSteuerelement(const QWidget* w)
    {
        return !w->isWindow() && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) &&
               !qobject_cast<const QMenuBar*>(w) && !qobject_cast<const QStatusBar*>(w) &&
               !qobject_cast<const QToolBar*>(w);
    }
    // Containers whose children are the form's own controls; a composite control (a grid,
    // a list, a combo box) keeps its inner widgets to itself.
    static bool istBehaelter(const QWidget* w)
    {
        if (qobject_cast<const QAbstractScrollArea*>(w))
            return false;
        const char* art = w->metaObject()->className();
        return qobject_cast<const QGroupBox*>(w) || qobject_cast<const QStackedWidget*>(w) ||
               qstrcmp(art, "QWidget") == 0 || qstrcmp(art, "QFrame") == 0 ||
               w->property(WidgetFlaeche::Behaelter).toBool();
    }
    void sammeln(QWidget* unter)
    {
        for (QObject* o : unter->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow())
                continue;
            const bool eigenes = istSteuerelement(w);
            if (eigenes)
                liste.append(w);
            // A plain unnamed container (a main window's central widget) is looked into too.
            if (istBehaelter(w) && (eigenes || w->objectName().isEmpty()))
                sammeln(w);
        }
    }
};

namespace {
// The smallest size a caption is shrunk to; below it a cut caption reads better than none.
constexpr double KleinsteSchrift = 6.0;

// The width a button's caption needs in a font: the text (mnemonic marks left out, lines
// side by side at their longest) beside what the style draws with it (a push button's
// margins and frame, a box's or a round button's mark and its spacing, an icon).
int beschriftungsBreite(const QAbstractButton* knopf, const QFont& schrift)
{
    const QStyle* stil = knopf->style();
    const auto mass = [&](QStyle::PixelMetric m) { return stil->pixelMetric(m, nullptr, knopf); };
    int rand = 0;
    if (qobject_cast<const QCheckBox*>(knopf))
        rand = mass(QStyle::PM_IndicatorWidth) + mass(QStyle::PM_CheckBoxLabelSpacing);
    else if (qobject_cast<const QRadioButton*>(knopf))
        rand = mass(QStyle::PM_ExclusiveIndicatorWidth) + mass(QStyle::PM_RadioButtonLabelSpacing);
    else
        rand = 2 * (mass(QStyle::PM_ButtonMargin) + mass(QStyle::PM_DefaultFrameWidth));
    int breite = QFontMetrics(schrift).size(Qt::TextShowMnemonic, knopf->text()).width() + rand;
    if (!knopf->icon().isNull())
        breite += knopf->iconSize().width() + 4;
    return breite;
}
} // namespace

// Fonts run wider on one desktop than on another, so a caption that fits where the window
// was designed may be cut where it runs: the button's font is made smaller until its caption
// fits. It never grows here; the next placing starts again from the recorded font.
void WidgetFlaeche::beschriftungEinpassen(QAbstractButton* knopf)
{
    if (knopf->text().isEmpty() || knopf->width() <= 0)
        return;
    QFont schrift = knopf->font();
    const double start = schrift.pointSizeF();
    if (start <= KleinsteSchrift)
        return;
    const int noetig = beschriftungsBreite(knopf, schrift);
    if (noetig <= knopf->width())
        return;
    // The font becomes the largest of the sizes a quarter point apart below its own at
    // which the caption fits, or the smallest size. Every size measured is a font loaded,
    // so the search does not walk down from the top: it starts at the size the measured
    // width allows (the margins do not shrink with the font, so the caption fits there at
    // best) and moves a quarter point at a time from there.
    const int letzte = int(std::ceil((start - KleinsteSchrift) / 0.25)); // reaches the smallest size
    const auto groesse = [&](int stufe) { return std::max(KleinsteSchrift, start - 0.25 * stufe); };
    const auto passt = [&](int stufe) {
        schrift.setPointSizeF(groesse(stufe));
        return beschriftungsBreite(knopf, schrift) <= knopf->width();
    };
    const double geschaetzt = start * knopf->width() / noetig;
    int stufe = std::clamp(int(std::ceil((start - geschaetzt) / 0.25)), 1, letzte);
    if (passt(stufe)) {
        while (stufe > 1 && passt(stufe - 1))
            --stufe;
    } else {
        while (stufe < letzte) {
            ++stufe;
            if (passt(stufe))
                break;
        }
    }
    schrift.setPointSizeF(groesse(stufe));
    knopf->setFont(schrift);
}

WidgetFlaeche::WidgetFlaeche(QWidget* fenster) : d(std::make_unique<Daten>()) { d->fenster = fenster; }

WidgetFlaeche::~WidgetFlaeche() = default;

ResizeFlaeche::Rechteck WidgetFlaeche::aussen() const
{
    if (!d->mitRahmen)
        d->mitRahmen = d->fenster->isVisible() && d->fenster->frameGeometry() != d->fenster->geometry();
    const QRect r = d->rahmen();
    return {double(Twips::twips(r.x())), double(Twips::twips(r.y())), double(Twips::twips(r.width())),
            double(Twips::twips(r.height()))};
}

void WidgetFlaeche::setAussenGroesse(int breite, int hoehe)
{
    aussen(); // decides how the outer size is read
    const QRect rahmen = d->rahmen();
    const QRect innen = d->fenster->geometry();
    d->fenster->resize(Twips::pxGerundet(breite) - (rahmen.width() - innen.width()),
                       Twips::pxGerundet(hoehe) - (rahmen.height() - innen.height()));
}

int WidgetFlaeche::anzahl() const
{
    d->liste.clear();
    d->sammeln(d->fenster);
    return int(d->liste.size());
}

QWidget* WidgetFlaeche::widget(int i) const { return i >= 0 && i < d->liste.size() ? d->liste.at(i) : nullptr; }

QString WidgetFlaeche::schluessel(int i) const
{
    const QWidget* w = widget(i);
    return w ? w->objectName() : QString();
}

bool WidgetFlaeche::lage(int i, Rechteck* r) const
{
    const QWidget* w = widget(i);
    if (!w)
        return false;
    const QRect g = w->geometry();
    *r = {double(Twips::twips(g.x())), double(Twips::twips(g.y())), double(Twips::twips(g.width())),
          double(Twips::twips(g.height()))};
    return true;
}

bool WidgetFlaeche::schrift(int i, float* punkte) const
{
    const QWidget* w = widget(i);
    if (!w || w->font().pointSizeF() <= 0)
        return false;
    *punkte = float(w->font().pointSizeF());
    return true;
}

void WidgetFlaeche::setSchrift(int i, double punkte)
{
    QWidget* w = widget(i);
    if (!w || punkte <= 0)
        return;
    QFont f = w->font();
    if (qFuzzyCompare(f.pointSizeF(), punkte))
        return;
    f.setPointSizeF(punkte);
    w->setFont(f);
}

void WidgetFlaeche::platzieren(int i, const Rechteck& r)
{
    QWidget* w = widget(i);
    if (!w)
        return;
    // Twips to pixels rounded, so a control at 1.0 times sits exactly where the form put it.
    const auto px = [](double twips) { return int(std::lround(twips / Twips::proPixel)); };
    w->setGeometry(px(r.links), px(r.oben), qMax(0, px(r.breite)), qMax(0, px(r.hoehe)));
    // Push buttons, boxes and round buttons; a tool button or a picture button of ours
    // shows its picture, not a caption to fit.
    if (qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        beschriftungEinpassen(static_cast<QAbstractButton*>(w));
}

void WidgetFlaeche::setLinks(int i, double links)
{
    QWidget* w = widget(i);
    if (w)
        w->move(int(std::lround(links / Twips::proPixel)), w->y());
}
