/*
 * Shows one or two pages of a text control in a modal window with paging, zooming and printing.
 * Three values steer it: m_seite is the left page, m_stufe the zoom stage (0 fitted to the window,
 * 1 three quarters, 2 full size) and m_zweiSeiten the double view. Actions change these, then
 * UpdateControls() sets the buttons, anordnen() the geometry and RefreshPages() asks for
 * repainting. The painting zoom is not stored: seitenZoom() derives it from the size of the left
 * picture, so layout has to come before painting.
 */
#include "textsteuerung/druckvorschau.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "drucken/seitenmaler.h"
#include "textsteuerung/textsteuerung.h"
#include "grundwerte/twips.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

constexpr int RahmenHoehe = 480; // the button bar
constexpr int Rand = 100;        // the paper's distance from the workspace's edge

// Rounds to nearest, halves away from zero, where a plain conversion to int would cut off the
// fraction.
int gerundet(double twips) { return int(std::lround(twips)); }

// One page picture: paints page seite() + versatz of the previewed document and hands
// left clicks to the window.
class Seitenbild : public QWidget
{
public:
    Seitenbild(frmPrintPreview* vorschau, int versatz, QWidget* eltern)
        : QWidget(eltern), m_vorschau(vorschau), m_versatz(versatz)
    {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
        setCursor(Qt::PointingHandCursor);
    }

    std::function<void(QPainter&, int seite, int zoom)> malen;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Zero means the picture is too small to draw, which leaves just the white background.
        const int zoom = m_vorschau->seitenZoom();
        if (zoom <= 0 || !malen)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        malen(p, m_vorschau->seite() + m_versatz, zoom);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            m_vorschau->seiteGeklickt(m_versatz, e->position().toPoint(), e->modifiers());
    }

private:
    frmPrintPreview* m_vorschau;
    int m_versatz;
};

} // namespace

frmPrintPreview::frmPrintPreview(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Druck - Vorschau"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    resize(Twips::px(9990), Twips::px(7020));

    knoepfeBauen();

    picMain = Formbau::neu<QWidget>(this, QStringLiteral("picMain"), {});
    picMain->setAutoFillBackground(true);
    QPalette pal = picMain->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128)); // the workspace behind documents
    picMain->setPalette(pal);
    picMain->setAccessibleName(QStringLiteral("Seiten"));
    // Both pictures are children of picMain, which clips them: a zoomed page can be larger than
    // the workspace and is moved about behind its edges.
    auto* seite1 = new Seitenbild(this, 0, picMain);
    auto* seite2 = new Seitenbild(this, 1, picMain);
    for (Seitenbild* b : {seite1, seite2}) {
        b->malen = [this](QPainter& p, int seite, int zoom) {
            // A page beyond the last stays blank paper.
            if (m_tx && seite <= seitenZahl())
                Seitenmaler::seiteMalenZoom(p, m_tx->dokument(), seite, zoom);
        };
    }
    picPage1 = seite1;
    picPage2 = seite2;
    picPage1->setObjectName(QStringLiteral("picPage1"));
    picPage2->setObjectName(QStringLiteral("picPage2"));
    picPage1->setAccessibleName(QStringLiteral("Linke Seite"));
    picPage2->setAccessibleName(QStringLiteral("Rechte Seite"));

    scrollH = Formbau::neu<QScrollBar>(this, QStringLiteral("scrollH"), {}, Qt::Horizontal);
    scrollV = Formbau::neu<QScrollBar>(this, QStringLiteral("scrollV"), {}, Qt::Vertical);
    scrollH->setAccessibleName(QStringLiteral("Waagerecht blättern"));
    scrollV->setAccessibleName(QStringLiteral("Senkrecht blättern"));
    scrollH->setSingleStep(100);
    scrollH->setPageStep(500);
    connect(scrollH, &QScrollBar::valueChanged, this, &frmPrintPreview::bildlauf);
    connect(scrollV, &QScrollBar::valueChanged, this, &frmPrintPreview::bildlauf);
    picPage2->hide();
    scrollH->hide();
    scrollV->hide();

    Barrierefrei::namenSetzen(this);
    UpdateControls();
}

void frmPrintPreview::knoepfeBauen()
{
    Frame1 = Formbau::neu<QFrame>(this, QStringLiteral("Frame1"), {});
    Frame1->setFrameShape(QFrame::NoFrame);
    auto knopf = [this](const char* name, const QString& text, int nummer) {
        auto* k =
            Formbau::neu<QPushButton>(Frame1, QString::fromLatin1(name), {60 + nummer * 1200, 60, 1155, 375}, text);
        // Buttons in a QDialog are auto-default otherwise, and Enter would press one of them.
        k->setAutoDefault(false);
        return k;
    };
    btnPrint = knopf("btnPrint", QStringLiteral("&Drucken"), 0);
    btnNext = knopf("btnNext", QStringLiteral("&Nächste"), 1);
    btnPrevious = knopf("btnPrevious", QStringLiteral("&Vorherige"), 2);
    btnPages = knopf("btnPages", QStringLiteral("&Zwei Seiten"), 3);
    btnZoomIn = knopf("btnZoomIn", QStringLiteral("Ver&größern"), 4);
    btnZoomOut = knopf("btnZoomOut", QStringLiteral("Ver&kleinern"), 5);
    btnClose = knopf("btnClose", QStringLiteral("&Schließen"), 6);
    lblPage = Formbau::neu<QLabel>(Frame1, QStringLiteral("lblPage"), {60 + 7 * 1200, 105, 1500, 300});

    connect(btnPrint, &QPushButton::clicked, this, &frmPrintPreview::btnPrint_Click);
    connect(btnNext, &QPushButton::clicked, this, [this] {
        // There is no range check here; UpdateControls() disables the button on the last page and
        // so keeps m_seite within the document.
        ++m_seite;
        UpdateControls();
        RefreshPages();
    });
    connect(btnPrevious, &QPushButton::clicked, this, [this] {
        --m_seite;
        UpdateControls();
        RefreshPages();
    });
    connect(btnPages, &QPushButton::clicked, this, &frmPrintPreview::btnPages_Click);
    connect(btnZoomIn, &QPushButton::clicked, this, [this] { SetZoom(m_stufe + 1); });
    connect(btnZoomOut, &QPushButton::clicked, this, [this] { SetZoom(m_stufe - 1); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

// Puts the window back to page 1, fitted, single view. The control is kept by address and must
// outlive its use here. The page size is read once, and the lower limit of 1 protects the
// divisions in seitenZoom() and seitenAnordnen(); the page count is asked anew each time.
void frmPrintPreview::vorbereiten(TextSteuerung& tx)
{
    m_tx = &tx;
    m_seiteB = std::max(1, tx.PageWidth());
    m_seiteH = std::max(1, tx.PageHeight());
    m_seite = 1;
    m_stufe = 0;
    m_zweiSeiten = false;
    btnPages->setText(QStringLiteral("&Zwei Seiten"));
    picPage2->hide();
    scrollH->hide();
    scrollV->hide();
    UpdateControls();
    anordnen();
}

void frmPrintPreview::ShowPreview(TextSteuerung& tx)
{
    vorbereiten(tx);
    exec();
}

int frmPrintPreview::seitenZahl() const { return m_tx ? m_tx->CurrentPages() : 0; }

void frmPrintPreview::UpdateControls()
{
    const int seiten = seitenZahl();
    btnNext->setEnabled(m_seite < seiten);
    btnPrevious->setEnabled(m_seite > 1);
    // The double view exists only at the fitted stage, and a single page has no neighbour to show.
    btnPages->setEnabled(m_stufe == 0 && seiten > 1);
    btnZoomIn->setEnabled(m_stufe < 2);
    btnZoomOut->setEnabled(m_stufe > 0);
    lblPage->setText(QStringLiteral("Seite %1 von %2").arg(m_seite).arg(seiten));
}

void frmPrintPreview::RefreshPages()
{
    picPage1->update();
    if (m_zweiSeiten)
        picPage2->update();
}

// Percentage at which the whole page fits the left picture, hence the smaller of the two ratios.
// For a page of 12000 by 16000 twips in a picture of 5900 by 8000, height gives 50 and width 49,
// so the result is 49. Below 10 it returns 0, which stops painting.
int frmPrintPreview::seitenZoom() const
{
    const int hoehe = gerundet(Twips::twips(picPage1->height()) * 100.0 / m_seiteH);
    const int breite = gerundet(Twips::twips(picPage1->width()) * 100.0 / m_seiteB);
    const int zoom = std::min(hoehe, breite);
    return zoom < 10 ? 0 : zoom;
}

// Stages outside 0 to 2 are ignored. When zoomed, the picture must get its size before anordnen()
// runs, because seitenAnordnen() then only moves it: a page 12000 twips wide becomes 9000 at stage
// 1. m_zweiSeiten is left alone, so returning to stage 0 brings the second page back.
void frmPrintPreview::SetZoom(int stufe)
{
    if (stufe < 0 || stufe > 2)
        return;
    m_stufe = stufe;
    if (stufe > 0) {
        picPage2->hide();
        const double anteil = stufe == 1 ? 0.75 : 1.0;
        picPage1->resize(Twips::pxGerundet(gerundet(m_seiteB * anteil)),
                         Twips::pxGerundet(gerundet(m_seiteH * anteil)));
    } else {
        scrollH->hide();
        scrollV->hide();
        picPage2->setVisible(m_zweiSeiten);
    }
    UpdateControls();
    anordnen();
    RefreshPages();
}

void frmPrintPreview::btnPages_Click()
{
    m_stufe = 0;
    m_zweiSeiten = !m_zweiSeiten;
    btnPages->setText(m_zweiSeiten ? QStringLiteral("Eine Seite") : QStringLiteral("Zwei Seiten"));
    picPage2->setVisible(m_zweiSeiten);
    UpdateControls();
    anordnen();
}

void frmPrintPreview::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    anordnen();
}

// Divides the window from the top: button bar, scroll bars if zoomed, then picMain. The room left
// goes on to seitenAnordnen(), in twips.
void frmPrintPreview::anordnen()
{
    const int innenB = Twips::twips(width());
    const int innenH = Twips::twips(height());
    Frame1->setGeometry(0, 0, width(), Twips::px(RahmenHoehe));
    int mainB = innenB;
    int mainH = std::max(0, innenH - RahmenHoehe);
    const int leisteB = Twips::twips(scrollV->sizeHint().width());
    const int leisteH = Twips::twips(scrollH->sizeHint().height());
    if (m_stufe > 0) {
        // The bars take their room from the workspace.
        if (mainB > leisteB)
            mainB -= leisteB;
        if (mainH > leisteH)
            mainH -= leisteH;
        scrollV->setGeometry(Twips::px(mainB), Twips::px(RahmenHoehe), Twips::px(leisteB), Twips::px(mainH));
        scrollH->setGeometry(0, Twips::px(RahmenHoehe + mainH), Twips::px(mainB), Twips::px(leisteH));
        scrollH->show();
        scrollV->show();
    }
    picMain->setGeometry(0, Twips::px(RahmenHoehe), Twips::px(mainB), Twips::px(mainH));
    seitenAnordnen(mainB, mainH);
    RefreshPages();
}

void frmPrintPreview::seitenAnordnen(int mainB, int mainH)
{
    // Without a positive size the picture keeps its last geometry, as happens when the window is
    // smaller than the margins.
    auto setzen = [](QWidget* bild, double links, double oben, double b, double h) {
        if (b > 0 && h > 0)
            bild->setGeometry(Twips::pxGerundet(gerundet(links)), Twips::pxGerundet(gerundet(oben)),
                              Twips::pxGerundet(gerundet(b)), Twips::pxGerundet(gerundet(h)));
    };
    // Tries the full width first: with mainB 10400 each page is 5000 wide and they start at 100
    // and 5200. If the resulting height plus 300 exceeds mainH, the height leads instead: mainH
    // 6300 gives h 6000, for a 12000 by 16000 page w 4500, and the 1400 left over is split into
    // three equal gaps.
    if (m_stufe == 0 && m_zweiSeiten) {
        double w = (mainB - 400) / 2.0;
        double h = w * m_seiteH / m_seiteB;
        if (mainH - 300 >= h) {
            const double oben = (mainH - h) / 2;
            setzen(picPage1, Rand, oben, w, h);
            setzen(picPage2, w + 200, oben, w, h);
        } else {
            h = mainH - 300;
            w = h * m_seiteB / m_seiteH;
            const double frei = (mainB - 2 * w) / 3;
            setzen(picPage1, frei, Rand, w, h);
            setzen(picPage2, 2 * frei + w, Rand, w, h);
        }
        return;
    }
    // A single page tries the height first and turns to the width only if the page would be too
    // wide; the other direction is centred.
    if (m_stufe == 0) {
        double h = mainH - 300;
        double w = h * m_seiteB / m_seiteH;
        if (mainB - 300 >= w) {
            setzen(picPage1, (mainB - w) / 2, Rand, w, h);
        } else {
            w = mainB - 300;
            h = w * m_seiteH / m_seiteB;
            setzen(picPage1, Rand, (mainH - h) / 2, w, h);
        }
        return;
    }
    // Zoomed: the picture keeps its size, the bars move it.
    const int bildB = Twips::twips(picPage1->width());
    const int bildH = Twips::twips(picPage1->height());
    auto leiste = [](QScrollBar* bar, int bild, int platz) {
        // The picture plus 100 twips of margin on either side, less the room there is. A picture
        // of 12000 in 10000 gives 2200, so its left edge runs from 100 down to -2100 and its right
        // edge then stops at 9900, again 100 from the border.
        const int ueber = bild + 200 - platz;
        // Lowering the maximum can change the bar's value, and the signal would call bildlauf()
        // and with it this layout again while it is still running.
        const QSignalBlocker still(bar);
        if (ueber > 0) {
            bar->setMaximum(ueber);
            bar->setPageStep(std::max(1, gerundet(double(platz) / (bild + 200) * ueber)));
            bar->setSingleStep(std::max(1, gerundet(0.2 * ueber)));
        } else {
            bar->setMaximum(0);
        }
        // Room to spare on both sides: the page stands in the middle.
        const bool mitte = (platz - bild) / 2 > 99;
        // Centring and scrolling exclude each other exactly: 199 twips to spare halve to 99 and
        // leave a range of 1, while 200 halve to 100, centre the page and leave no range.
        bar->setEnabled(!mitte);
        return mitte ? (platz - bild) / 2 : Rand - bar->value();
    };
    const int links = leiste(scrollH, bildB, mainB);
    const int oben = leiste(scrollV, bildH, mainH);
    picPage1->move(Twips::px(links), Twips::px(oben));
}

void frmPrintPreview::bildlauf()
{
    if (m_stufe == 0)
        return;
    seitenAnordnen(Twips::twips(picMain->width()), Twips::twips(picMain->height()));
    RefreshPages();
}

// welche is the picture's offset from m_seite. On the left page a click goes one stage in, or one
// out with Shift, Ctrl or Alt held. On the right page a plain click makes that page current and
// goes to stage 1; blank paper past the end does not react.
void frmPrintPreview::seiteGeklickt(int welche, const QPoint& punkt, Qt::KeyboardModifiers umschalter)
{
    const bool taste = umschalter & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Taken before SetZoom() resizes the picture, since punkt refers to the old size. It serves
    // for the right page too, as both have the same size in the double view.
    const QSize vorher = picPage1->size();
    if (welche == 1) {
        if (!m_zweiSeiten || m_seite >= seitenZahl() || taste)
            return;
        ++m_seite;
        SetZoom(1);
    } else {
        const int ziel = taste ? m_stufe - 1 : m_stufe + 1;
        if (ziel < 0 || ziel > 2)
            return;
        SetZoom(ziel);
    }
    if (m_stufe == 0 || vorher.isEmpty())
        return;
    // The clicked spot comes into view.
    scrollH->setValue(gerundet(double(punkt.x()) / vorher.width() * scrollH->maximum()));
    // The share of the old picture becomes the same share of the range SetZoom() has just set: a
    // click at 150 of 300 pixels with a maximum of 2200 scrolls to 1100.
    scrollV->setValue(gerundet(double(punkt.y()) / vorher.height() * scrollV->maximum()));
}

void frmPrintPreview::btnPrint_Click()
{
    if (!m_tx)
        return;
    int von = 1;
    int bis = seitenZahl();
    int kopien = 1;
    // If set, druckEinrichtung is asked first, and false ends the action without printing. Without
    // it all pages are printed once.
    if (druckEinrichtung && !druckEinrichtung(von, bis, kopien))
        return;
    QString meldung;
    if (!m_tx->PrintDoc(QCoreApplication::applicationName(), von, bis, std::max(1, kopien), &meldung))
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
    RefreshPages();
}
