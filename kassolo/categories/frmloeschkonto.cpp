/*
 * Deletes categories of one kind after a confirmation, then plays a short animation of a match
 * setting a waste bin on fire. Selecting an entry enables the button; Command1_Click deletes by
 * the key stored in the entry, rereads the record set, refills the list and starts the animation.
 * The animation is a small state machine in tmrLoesch_Timer, with m_phase 1 for the falling match
 * and 0 for the rising smoke. A second timer blinks the list's caption until an entry is chosen.
 */
#include "categories/frmloeschkonto.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/global.h"
#include "categories/kontopflegelogik.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

namespace kassolo {

namespace {

// The four small pictures, drawn here: a burning match, the waste bin, the bin in
// flames and a cloud of smoke.
QPixmap bild(const char* name)
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    const QByteArray n(name);
    // Two mirrored curves run from the top centre to the bottom centre and back, with a yellow
    // core in the lower half. For the match, r is 12 by 14 at (17, 0): the tip is at (23, 0) and
    // the core spans y 7 to 12.6.
    auto flamme = [&m](QRectF r) {
        QPainterPath f;
        f.moveTo(r.center().x(), r.top());
        f.cubicTo(r.right(), r.center().y(), r.right(), r.bottom(), r.center().x(), r.bottom());
        f.cubicTo(r.left(), r.bottom(), r.left(), r.center().y(), r.center().x(), r.top());
        m.setPen(Qt::NoPen);
        m.setBrush(QColor(255, 120, 0));
        m.drawPath(f);
        m.setBrush(QColor(255, 230, 0));
        m.drawEllipse(QRectF(r.center().x() - r.width() / 5, r.center().y(), r.width() * 2 / 5, r.height() / 2.5));
    };
    auto eimer = [&m] {
        QPainterPath e;
        e.moveTo(6, 12);
        e.lineTo(26, 12);
        e.lineTo(23, 31);
        e.lineTo(9, 31);
        e.closeSubpath();
        m.setPen(QPen(QColor(60, 60, 60), 1.5));
        m.setBrush(QColor(150, 150, 160));
        m.drawPath(e);
        for (int x : {12, 16, 20})
            m.drawLine(QPointF(x, 15), QPointF(x, 28));
    };
    if (n == "feuer") {
        m.setPen(QPen(QColor(200, 160, 90), 3));
        m.drawLine(QPointF(8, 30), QPointF(22, 12));
        m.setPen(Qt::NoPen);
        m.setBrush(QColor(140, 30, 20));
        m.drawEllipse(QRectF(19, 8, 7, 7));
        flamme(QRectF(17, 0, 12, 14));
    } else if (n == "leer") {
        eimer();
    } else if (n == "voll") {
        // The flame is drawn first so that the bin, whose rim is at y 12, covers its lower part,
        // which reaches down to y 18.
        flamme(QRectF(6, 0, 20, 18));
        eimer();
    } else {
        m.setPen(Qt::NoPen);
        m.setBrush(QColor(120, 120, 120, 200));
        m.drawEllipse(QRectF(2, 12, 14, 14));
        m.drawEllipse(QRectF(10, 6, 16, 16));
        m.drawEllipse(QRectF(16, 14, 14, 14));
    }
    return p;
}

QString leerMeldung(Jahresbuch::Art art)
{
    const char* worte[3] = {"Einnahmen", "Fixe Kosten", "sonstige Kosten"};
    const QString w = QString::fromUtf8(worte[int(art)]);
    return QStringLiteral("Es ist kein Konto ") + w + QStringLiteral(" zum löschen vorhanden ") + QLatin1Char('\r') +
           QStringLiteral(" legen Sie erst ein Konto ") + w + QStringLiteral(" an!");
}
} // namespace

frmLoeschKonto::frmLoeschKonto(Buch& buch, Jahresbuch::Art art, const QString& aktKonto, int kontoPos, QWidget* parent)
    : QDialog(parent), m_buch(buch), m_art(art), m_aktKonto(aktKonto), m_kontoPos(kontoPos)
{
    // These tables and breite below are indexed by the value of art, so their order must match the
    // enum.
    static const char* namen[3] = {"frmLoeschEinn", "frmLoeschFix", "frmLoeschSonst"};
    static const char* titel[3] = {"Konto Einnahmen  löschen", "Konto löschen", "Konto Sonstiges löschen"};
    setObjectName(QLatin1String(namen[int(art)]));
    setWindowTitle(QString::fromUtf8(titel[int(art)]));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const int breite[3] = {5025, 5010, 5025};
    // The client area ends below the buttons (the window's outer height counts the title bar in).
    setFixedSize(Twips::pxGerundet(breite[int(art)]),
                 Twips::pxGerundet(art == Jahresbuch::Art::Sonst ? 4560 : 4620) + 37 + 8);

    // The fixed-cost window sits its upper controls 60 twips lower; the other-cost window
    // its buttons 60 twips higher.
    const int d = art == Jahresbuch::Art::Fix ? 60 : 0;
    steuerelementeAufbauen(d);
    bilderAufbauen(d);

    Timer = new QTimer(this);
    Timer->setInterval(500);
    connect(Timer, &QTimer::timeout, this, [this] { Label3->setVisible(!Label3->isVisible()); });
    tmrLoesch = new QTimer(this);
    tmrLoesch->setInterval(10);
    connect(tmrLoesch, &QTimer::timeout, this, &frmLoeschKonto::tmrLoesch_Timer);

    // The guard skips selection changes made while the list is being refilled. itemClicked is
    // connected as well because a click on the entry already selected changes no selection.
    connect(lstAuswahl, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_fuellen)
            lstAuswahl_Click();
    });
    connect(lstAuswahl, &QListWidget::itemClicked, this, [this] { lstAuswahl_Click(); });
    connect(Command1, &QPushButton::clicked, this, &frmLoeschKonto::Command1_Click);
    connect(cmdClose, &QAbstractButton::clicked, this, &QDialog::reject);

    // The preselection runs lstAuswahl_Click, which stops Timer, so the blinking has to be started
    // after the fill.
    KontenListeFuellen(true);
    Timer->start();

    Barrierefrei::namenSetzen(this);
}

void frmLoeschKonto::steuerelementeAufbauen(int d)
{
    using Formbau::gerundet;
    // The window height in the constructor uses the same two values, plus 37 pixels for the button
    // (555 twips at 15 to the pixel) and 8 below it. Change them together.
    const int knopfOben = m_art == Jahresbuch::Art::Sonst ? 4560 : 4620;
    const int schliessenLinks = m_art == Jahresbuch::Art::Ein ? 4440 : 4380;
    QFont fett = font();
    fett.setBold(true);
    Label3 = Formbau::neu<QLabel>(this, QStringLiteral("Label3"), gerundet(120, 60 + d, 2775, 285),
                                  QStringLiteral("Konto auswählen"));
    QFont gross = fett;
    gross.setPointSizeF(9.75);
    Label3->setFont(gross);
    Label3->setStyleSheet(QStringLiteral("color: #000080; background: transparent;"));

    lstAuswahl = Formbau::neu<QListWidget>(this, QStringLiteral("lstAuswahl"), gerundet(120, 360 + d, 2775, 3960));
    lstAuswahl->setToolTip(QStringLiteral("click hier für Kontoauswahl"));
    lstAuswahl->setAccessibleName(QStringLiteral("Konto auswählen"));

    Command1 = Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), gerundet(120, knopfOben, 2835, 555),
                                         QStringLiteral("Auswahl  &Löschen"));
    Command1->setFont(fett);
    Command1->setEnabled(false);

    cmdClose = Formbau::neu<BildKnopf>(this, QStringLiteral("cmdClose"), gerundet(schliessenLinks, knopfOben, 555, 555),
                                       QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString());
}

void frmLoeschKonto::bilderAufbauen(int d)
{
    using Formbau::gerundet;
    // Shape1 draws nothing: its top bounds the rising smoke.
    Shape1 = Formbau::neu<QWidget>(this, QStringLiteral("Shape1"), gerundet(3120, 120 + d, 1755, 1950));
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_shapeOben = 120 + d;

    // Each label starts hidden and stretches its 32 by 32 pixmap to its own size. imgLoesch gets
    // no pixmap here, as LoeschAnimationStarten sets one before showing it.
    auto bildLabel = [this](const char* name, const Formbau::Platz& ort, const char* pixmap) {
        auto* l = Formbau::neu<QLabel>(this, QLatin1String(name), ort);
        l->setScaledContents(true);
        if (pixmap)
            l->setPixmap(bild(pixmap));
        l->hide();
        return l;
    };
    imgFeuer = bildLabel("imgFeuer", gerundet(3300, 120 + d, 480, 480), "feuer");
    imgLoesch = bildLabel("imgLoesch", gerundet(4020, 1140 + d, 735, 855), nullptr);
    imgWolke = bildLabel("imgWolke", gerundet(4140, 915 + d, 495, 495), "wolke");
    // The animation counts in these twip values and not from the widgets' pixel positions, so the
    // rounding in setzeOrt doesn't add up from step to step. Except for m_vollLinks they repeat
    // the places given to the labels above and must change with them.
    m_feuerLinks = 3300;
    m_feuerOben = 120 + d;
    m_loeschLinks = 4020;
    m_loeschOben = 1140 + d;
    m_vollLinks = 3600;
    m_wolkeLinks = 4140;
    m_wolkeOben = 915 + d;
}

bool frmLoeschKonto::kontenVorhanden()
{
    RecordSet* rs = m_buch.kategorien(m_art);
    if (rs && rs->recordCount() > 0)
        return true;
    Dialoge::meldung(this, leerMeldung(m_art));
    return false;
}

// One entry per row of the book's record set, in its order, each carrying the
// row's key; a row without a name is listed too, so nothing shifts.
void frmLoeschKonto::KontenListeFuellen(bool suchen)
{
    RecordSet* rs = m_buch.kategorien(m_art);
    m_fuellen = true;
    lstAuswahl->clear();
    const int nameSpalte = rs->feldIndex(QStringLiteral("Kname"));
    const int nrSpalte = rs->feldIndex(QStringLiteral("nr"));
    for (int i = 0; i < rs->recordCount(); ++i) {
        const QVariant name = rs->wert(i, nameSpalte);
        auto* eintrag = new QListWidgetItem(name.isNull() ? QStringLiteral("(ohne Namen)") : name.toString());
        eintrag->setData(Qt::UserRole, rs->wert(i, nrSpalte));
        lstAuswahl->addItem(eintrag);
        // A null name reads as an empty string, so without the isNull test an empty m_aktKonto
        // would pick an unnamed row. Without a match the position given to the constructor stays;
        // of several equal names the last one wins.
        if (suchen && !name.isNull() && name.toString() == m_aktKonto)
            m_kontoPos = i;
    }
    // Released before the selection below, or the handler would skip it.
    m_fuellen = false;
    // A refill after a deletion goes to the first row. In an empty list nothing is selected, and
    // the button stays disabled.
    const int wahl = suchen ? m_kontoPos : 0;
    if (wahl >= 0 && wahl < lstAuswahl->count())
        lstAuswahl->setCurrentRow(wahl); // runs the click handling, as a click would
}

void frmLoeschKonto::lstAuswahl_Click()
{
    Command1->setEnabled(lstAuswahl->count() > 0 && lstAuswahl->currentItem());
    Timer->stop();
}

void frmLoeschKonto::Command1_Click()
{
    QListWidgetItem* eintrag = lstAuswahl->currentItem();
    if (!eintrag)
        return;
    if (Dialoge::meldung(this, QStringLiteral("Das Konto  ") + eintrag->text() + QStringLiteral("  wird gelöscht !!!"),
                         Dialoge::Knoepfe::OKAbbrechen, Dialoge::Symbol::Kritisch, QStringLiteral(" Achtung !!!"),
                         Dialoge::Antwort::Abbrechen) != Dialoge::Antwort::OK)
        return;
    Command1->setEnabled(false);
    m_kontoPos = lstAuswahl->row(eintrag);
    // Row and key are read out now, because KontenListeFuellen clears the list and destroys
    // eintrag.
    const qint64 nr = eintrag->data(Qt::UserRole).toLongLong();
    RecordSet* rs = m_buch.kategorien(m_art);
    QString fehler;
    // Without an open book the && stops before datenbank() is dereferenced and fehler stays empty;
    // the message below then says that no book is open.
    const bool ok = m_buch.offen() && KontoPflege::kontoLoeschen(*m_buch.datenbank(), m_art, nr, &fehler);
    if (!ok) {
        // Nothing was deleted: the list stays as it is and the user is told.
        Command1->setEnabled(true);
        Dialoge::meldung(this, fehler.isEmpty() ? QStringLiteral("Es ist kein Buch geöffnet.") : fehler,
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
        return;
    }
    // The deletion went through the database, not through rs, which has to be read again before
    // the list is filled from it. A failed requery is reported, and the remaining steps still run.
    if (!rs->requery())
        Dialoge::fehlerMelden(this, 3021, objectName(), rs->letzterFehler());
    KontenListeFuellen(false);
    // Selecting the first row has just stopped Timer, so the blinking is started again for the
    // next choice.
    if (lstAuswahl->count() > 0) {
        Command1->setEnabled(true);
        Timer->start();
    }
    m_buch.aenderungMelden();
    LoeschAnimationStarten();
}

void frmLoeschKonto::setzeOrt(QLabel* bild, double links, double oben)
{
    bild->move(Twips::pxGerundet(links), Twips::pxGerundet(oben));
}

void frmLoeschKonto::LoeschAnimationStarten()
{
    imgFeuer->show();
    m_phase = 1;
    tmrLoesch->start();
    m_buch.darstellung().klang(Global::gProgPfad + QStringLiteral("trash.wav"));
    imgLoesch->setPixmap(bild("leer"));
    imgLoesch->show();
}

void frmLoeschKonto::tmrLoesch_Timer()
{
    // The match's top starts at 120 and must pass the bin's at 1140: after 13 ticks of 80 it is at
    // 1160 and the phase ends. d is added to both, so the count is the same for each kind.
    if (m_phase == 1) {
        m_feuerLinks += 80;
        m_feuerOben += 80;
        setzeOrt(imgFeuer, m_feuerLinks, m_feuerOben);
        if (m_feuerOben > m_loeschOben) {
            imgFeuer->hide();
            m_phase = 0;
            imgLoesch->setPixmap(bild("voll"));
            imgWolke->show();
            // The match is put back while hidden, ready for the next deletion, which then starts
            // from m_vollLinks (3600) where the first run started from 3300.
            m_feuerOben = m_shapeOben;
            m_feuerLinks = m_vollLinks;
            setzeOrt(imgFeuer, m_feuerLinks, m_feuerOben);
            m_wolkeOben = m_loeschOben - m_leerHoehe / 2;
            m_wolkeLinks = m_loeschLinks;
            setzeOrt(imgWolke, m_wolkeLinks, m_wolkeOben);
        }
        return;
    }
    // The smoke drifts up and left until its top reaches that of Shape1; the last step may pass it
    // by less than 80 twips. The tick after that hides cloud and bin and stops the timer, which
    // would otherwise keep firing.
    if (m_wolkeOben > m_shapeOben) {
        m_wolkeLinks -= 80;
        m_wolkeOben -= 80;
        setzeOrt(imgWolke, m_wolkeLinks, m_wolkeOben);
    } else {
        imgWolke->hide();
        tmrLoesch->stop();
        imgLoesch->hide();
    }
}

} // namespace kassolo
