/*
 * Builds the format bar, the status bar and the ruler, and keeps them in step with a text control.
 * The two bars pass from one document to the next through verbinden(), which drops the old
 * control's signals, connects the new one's and refreshes; the ruler stays with the control it was
 * built for. Signals from the control lead to auffrischen(), which rereads the state. Input in the
 * format bar runs the other way, into the control's schrift() and absatz(), and m_setzt keeps the
 * two directions from feeding each other.
 */
#include "mainwindow/leisten.h"

#include "oberflaeche/barrierefrei.h"
#include "dokument/masse.h"
#include "textmodell/textdokument.h"
#include "textsteuerung/textsteuerung.h"
#include "grundwerte/twips.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QPainter>

namespace scribolo {

namespace {
// At most four significant digits with a decimal comma: 10.5 becomes "10,5" and 12 stays "12".
QString zahlText(double wert) { return QLocale(QLocale::German).toString(wert, 'g', 4); }
} // namespace

Formatleiste::Formatleiste(QWidget* eltern) : QToolBar(QStringLiteral("Formatierungsleiste"), eltern)
{
    setObjectName(QStringLiteral("TXButtonBar1"));
    setMovable(false);
    cboSchrift = new QFontComboBox(this);
    cboSchrift->setObjectName(QStringLiteral("cboSchrift"));
    cboSchrift->setAccessibleName(QStringLiteral("Schriftart"));
    cboSchrift->setToolTip(QStringLiteral("Schriftart"));
    addWidget(cboSchrift);
    cboGroesse = new QComboBox(this);
    cboGroesse->setObjectName(QStringLiteral("cboGroesse"));
    cboGroesse->setEditable(true);
    cboGroesse->setAccessibleName(QStringLiteral("Schriftgröße"));
    cboGroesse->setToolTip(QStringLiteral("Schriftgröße"));
    for (int g : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72})
        cboGroesse->addItem(QString::number(g));
    addWidget(cboGroesse);
    addSeparator();
    knopf("btnFett", QStringLiteral("F"), QStringLiteral("Fett"), true);
    knopf("btnKursiv", QStringLiteral("K"), QStringLiteral("Kursiv"), true);
    knopf("btnUnterstrichen", QStringLiteral("U"), QStringLiteral("Unterstrichen"), true);
    addSeparator();
    knopf("btnLinks", QStringLiteral("Links"), QStringLiteral("Linksbündig"), true);
    knopf("btnMitte", QStringLiteral("Mitte"), QStringLiteral("Zentriert"), true);
    knopf("btnRechts", QStringLiteral("Rechts"), QStringLiteral("Rechtsbündig"), true);
    knopf("btnBlock", QStringLiteral("Block"), QStringLiteral("Blocksatz"), true);

    // currentFontChanged also fires when auffrischen() sets the box, so m_setzt has to be tested
    // before anything is written to the text.
    connect(cboSchrift, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
        if (!m_setzt && m_tx)
            m_tx->schrift().setFontName(f.family());
    });
    // The box is editable, so any text can arrive here. Only sizes from 1 to 1638 points reach the
    // control; 0.5 or 2000 is dropped and the text keeps its size.
    connect(cboGroesse, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        const double g = Masse::punkteLesen(t);
        if (!m_setzt && m_tx && g >= 1 && g <= 1638)
            m_tx->schrift().setFontSize(g);
    });
    // Finds the key by its object name, so the knopf() calls above must come first. The triggered
    // signal comes from the user's click and not from setChecked(), which is why m_setzt is not
    // needed here.
    const auto stil = [this](const char* name, auto setzen) {
        connect(findChild<QAction*>(QLatin1String(name)), &QAction::triggered, this, [this, setzen](bool an) {
            if (m_tx)
                setzen(*m_tx, an);
            // A click has already flipped the key's check mark. Rereading the control puts it
            // right: clicking "Links" in a left-aligned paragraph unchecks the key, and this
            // checks it again.
            auffrischen();
        });
    };
    stil("btnFett", [](TextSteuerung& tx, bool an) { tx.schrift().setFontBold(an); });
    stil("btnKursiv", [](TextSteuerung& tx, bool an) { tx.schrift().setFontItalic(an); });
    stil("btnUnterstrichen", [](TextSteuerung& tx, bool an) { tx.schrift().setFontUnderline(an); });
    // The alignment codes do not follow the order of the keys: 0 is left, 1 right, 2 centred and 3
    // justified. auffrischen() must use the same codes.
    stil("btnLinks", [](TextSteuerung& tx, bool) { tx.absatz().setAlignment(0); });
    stil("btnRechts", [](TextSteuerung& tx, bool) { tx.absatz().setAlignment(1); });
    stil("btnMitte", [](TextSteuerung& tx, bool) { tx.absatz().setAlignment(2); });
    stil("btnBlock", [](TextSteuerung& tx, bool) { tx.absatz().setAlignment(3); });
    // Starts the bar disabled until a document is connected.
    verbinden(nullptr);
}

// The object name is the key's identity: the constructor and auffrischen() both look the action up
// by it, so a new name has to be changed in those places too.
QAction* Formatleiste::knopf(const char* name, const QString& text, const QString& tipp, bool abhakbar)
{
    QAction* a = addAction(text);
    a->setObjectName(QLatin1String(name));
    a->setToolTip(tipp);
    a->setCheckable(abhakbar);
    return a;
}

// Accepts null, which disables the bar. The old connections go first; otherwise a document in the
// background would go on refreshing the bar, and connecting the same control twice would refresh
// it twice per signal.
void Formatleiste::verbinden(TextSteuerung* tx)
{
    for (const auto& v : m_verbindungen)
        disconnect(v);
    m_verbindungen.clear();
    m_tx = tx;
    setEnabled(tx != nullptr);
    if (tx) {
        m_verbindungen << connect(tx, &TextSteuerung::formatGeaendert, this, &Formatleiste::auffrischen);
        m_verbindungen << connect(tx, &QTextEdit::cursorPositionChanged, this, &Formatleiste::auffrischen);
    }
    auffrischen();
}

// Without a control the bar keeps the values it last showed, greyed out by verbinden().
void Formatleiste::auffrischen()
{
    if (!m_tx)
        return;
    // Setting the boxes below emits their change signals. Without this flag the displayed font and
    // size would be written back into the text merely because the cursor moved.
    m_setzt = true;
    cboSchrift->setCurrentFont(QFont(m_tx->schrift().FontName()));
    const double g = m_tx->schrift().FontSize();
    // A size that is not above 0 has no number to show and leaves the box empty.
    cboGroesse->setCurrentText(g > 0 ? zahlText(g) : QString());
    const auto haken = [this](const char* name, bool an) {
        if (QAction* a = findChild<QAction*>(QLatin1String(name)))
            a->setChecked(an);
    };
    haken("btnFett", m_tx->schrift().FontBold());
    haken("btnKursiv", m_tx->schrift().FontItalic());
    haken("btnUnterstrichen", m_tx->schrift().FontUnderline());
    // The keys form no action group; comparing one code with all four leaves at most one checked.
    // Code 2, for example, checks "btnMitte" and clears the other three.
    const int art = m_tx->absatz().Alignment();
    haken("btnLinks", art == 0);
    haken("btnRechts", art == 1);
    haken("btnMitte", art == 2);
    haken("btnBlock", art == 3);
    m_setzt = false;
}

Statusleiste::Statusleiste(QWidget* eltern) : QStatusBar(eltern)
{
    setObjectName(QStringLiteral("TXStatusBar1"));
    const auto feld = [this](const char* name, const QString& beschreibung) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setAccessibleName(beschreibung);
        l->setMinimumWidth(90);
        addWidget(l);
        return l;
    };
    lblSeite = feld("lblSeite", QStringLiteral("Seite"));
    lblZeile = feld("lblZeile", QStringLiteral("Zeile"));
    lblSpalte = feld("lblSpalte", QStringLiteral("Spalte"));
    lblZoom = feld("lblZoom", QStringLiteral("Zoom"));
    lblModus = feld("lblModus", QStringLiteral("Schreibmodus"));
    verbinden(nullptr);
}

// Works like the format bar's method of this name, but listens for caret, page count, view and
// overwrite changes. With null the bar stays enabled and auffrischen() empties it.
void Statusleiste::verbinden(TextSteuerung* tx)
{
    for (const auto& v : m_verbindungen)
        disconnect(v);
    m_verbindungen.clear();
    m_tx = tx;
    if (tx) {
        m_verbindungen << connect(tx, &TextSteuerung::caretGeaendert, this, &Statusleiste::auffrischen);
        m_verbindungen << connect(tx, &TextSteuerung::seitenZahlGeaendert, this, &Statusleiste::auffrischen);
        m_verbindungen << connect(tx, &TextSteuerung::ansichtGeaendert, this, &Statusleiste::auffrischen);
        m_verbindungen << connect(tx, &TextSteuerung::ueberschreibenGeaendert, this, &Statusleiste::auffrischen);
    }
    auffrischen();
}

// Any of the four signals rewrites all five fields, so no field depends on which signal came.
void Statusleiste::auffrischen()
{
    if (!m_tx) {
        for (QLabel* l : {lblSeite, lblZeile, lblSpalte, lblZoom, lblModus})
            l->clear();
        return;
    }
    const TextInhalt::Stelle s = m_tx->CaretPos();
    lblSeite->setText(QStringLiteral("Seite %1 von %2").arg(s.seite).arg(m_tx->CurrentPages()));
    lblZeile->setText(QStringLiteral("Zeile %1").arg(s.zeile));
    lblSpalte->setText(QStringLiteral("Spalte %1").arg(s.spalte));
    // Only a percent sign followed by a digit is a placeholder, so the last one stays as text:
    // 99.6 shows as "100 %".
    lblZoom->setText(QStringLiteral("%1 %").arg(qRound(m_tx->ZoomFactor())));
    lblModus->setText(m_tx->Overwrite() ? QStringLiteral("Überschreiben") : QStringLiteral("Einfügen"));
}

// tx must not be null, as its document is used at once. Repainting follows both the view and the
// page set-up, since paintEvent() computes everything anew from these two.
Lineal::Lineal(TextSteuerung* tx, QWidget* eltern) : QWidget(eltern), m_tx(tx)
{
    setObjectName(QStringLiteral("TXRuler1"));
    setAccessibleName(QStringLiteral("Lineal"));
    setFixedHeight(Twips::px(465));
    connect(tx, &TextSteuerung::ansichtGeaendert, this, qOverload<>(&QWidget::update));
    connect(&tx->dokument(), &Textdokument::seiteGeaendert, this, qOverload<>(&QWidget::update));
}

QSize Lineal::sizeHint() const { return {200, Twips::px(465)}; }

// Page measures come in twips and are multiplied by proTwip, so the ruler scales with the view.
// The page's left edge is converted from the viewport to the ruler through global coordinates.
void Lineal::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const Textdokument::Seite s = m_tx->dokument().seite();
    const qreal proTwip = m_tx->pixelProTwip();
    // The ruler stands over the text control, which may sit a little right of it.
    const qreal links =
        m_tx->seitenLinksImFenster() + m_tx->viewport()->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    const int oben = 4;
    const int hoehe = height() - 8;
    p.fillRect(QRectF(links, oben, s.breite * proTwip, hoehe), QColor(0xc0, 0xc0, 0xc0));
    // White marks the text width between the margins, over the grey page: a page 11900 twips wide
    // with margins of 1134 on both sides gets 9632 twips of white.
    p.fillRect(QRectF(links + s.links * proTwip, oben, (s.breite - s.links - s.rechts) * proTwip, hoehe), Qt::white);
    p.setPen(Qt::black);
    QFont f = font();
    f.setPointSizeF(7);
    p.setFont(f);
    // Centimetres from the left margin, as the text counts them.
    const qreal null = links + s.links * proTwip;
    // One centimetre is about 567 twips.
    const qreal cm = 567 * proTwip;
    // Below two pixels per centimetre the marks would run together, so only the page and its
    // margins are drawn.
    if (cm < 2)
        return;
    // Starts at the whole centimetres that fit into the left margin and ends at the page's right
    // edge. With a margin of 1134 and a width of 11900, i runs from -2 to 18, as 18 * 567 = 10206
    // is within 10766 and 19 * 567 = 10773 is not.
    for (int i = -int(s.links / 567); i * 567 <= s.breite - s.links; ++i) {
        const qreal x = null + i * cm;
        // Zero, the margin itself, gets no number, and numbers to its left count outwards without
        // a minus sign.
        if (i != 0 && i % 1 == 0)
            p.drawText(QRectF(x - 10, oben, 20, hoehe), Qt::AlignCenter, QString::number(qAbs(i)));
        // The short stroke marks the half centimetre after each number, centred in the ruler's
        // height.
        const qreal halb = x + cm / 2;
        p.drawLine(QPointF(halb, oben + hoehe / 2.0 - 2), QPointF(halb, oben + hoehe / 2.0 + 2));
    }
}

} // namespace scribolo
