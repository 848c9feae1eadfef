/*
 * Paints a picture of the start window in code, puts it beside an explaining text and ends with
 * accept() on a key or mouse press. The constructor builds the parts with their fixed positions;
 * showEvent then calls Form_Activate, which picks the wording by m_modus and derives the window
 * size from the parts. Presses on the bare window arrive in the dialog's own handlers, those on
 * the child widgets in eventFilter.
 */
#include "startwindow/frmneubenutzer.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace kassolo {

namespace {
// The start window's four book buttons, with a red arrow at the create button.
QPixmap startknoepfeBild()
{
    // The size must match the geometry given to Picture1, 380 by 308, or the label would cut the
    // picture or leave a gap.
    QPixmap bild(380, 308);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const struct {
        const char* symbol;
        const char* text;
    } knoepfe[] = {{"anlegen", "Neues Kassolo anlegen"},
                   {"loeschen", "Kassolo löschen"},
                   {"umbenennen", "Kassolo umbenennen"},
                   {"starten", "Kassolo starten"}};
    QFont schrift(QStringLiteral("Sans Serif"));
    schrift.setPixelSize(15);
    schrift.setBold(true);
    p.setFont(schrift);
    for (int i = 0; i < 4; ++i) {
        // Rows are 66 pixels apart and 44 high, so they start at y = 30, 96, 162 and 228; the last
        // one ends at 272, inside the 308 of the picture.
        const QRect feld(20, 30 + i * 66, 300, 44);
        p.setPen(QColor(160, 160, 160));
        p.setBrush(QColor(240, 244, 252));
        p.drawRoundedRect(feld, 6, 6);
        Symbole::symbol(QLatin1String(knoepfe[i].symbol)).paint(&p, QRect(feld.left() + 8, feld.top() + 6, 32, 32));
        p.setPen(QColor(0, 0, 128));
        // The symbol covers x = 28 to 60 and the text starts at 70, which leaves 10 pixels between
        // them.
        p.drawText(feld.adjusted(50, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(knoepfe[i].text));
    }
    QPainterPath pfeil;
    // The arrow lies at y = 52, the middle of the first row (30 + 22). Its tip at x = 322 stops
    // just right of the row's edge at 320, so moving the first row means moving the arrow too.
    pfeil.moveTo(372, 52);
    pfeil.lineTo(334, 52);
    p.setPen(QPen(Qt::red, 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pfeil);
    // The head reaches from x = 322 to 340 and covers the end of the shaft at 334, so no gap shows
    // between them.
    QPolygonF spitze({QPointF(322, 52), QPointF(340, 40), QPointF(340, 64)});
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::red);
    p.drawPolygon(spitze);
    return bild;
}
} // namespace

frmNeuBenutzer::frmNeuBenutzer(Anlegemodus modus, QWidget* parent) : QDialog(parent), m_modus(modus)
{
    setObjectName(QStringLiteral("frmNeuBenutzer"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    Picture1 = Formbau::neu<QLabel>(this, QStringLiteral("Picture1"), {});
    Picture1->setPixmap(startknoepfeBild());
    Picture1->setGeometry(0, 0, 380, 308);
    Picture1->setAccessibleName(QStringLiteral("Die Schaltflächen des Startfensters"));
    Label1 = Formbau::neu<QLabel>(this, QStringLiteral("Label1"), {});
    Label1->setWordWrap(true);
    Label1->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold; font-size: 12pt;"));
    Label1->setGeometry(390, 10, 330, 260);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Command2 = Formbau::neu<BildKnopf>(this, QStringLiteral("Command2"), {}, QStringLiteral("schliessen"),
                                       QStringLiteral("Fenster schließen"), QString());
    connect(Command2, &QAbstractButton::clicked, this, &QDialog::accept);
    Picture1->installEventFilter(this);
    Label1->installEventFilter(this);
    // With the focus on the button, keys would go to it first; the filter lets them close the
    // window all the same.
    Command2->installEventFilter(this);
    Barrierefrei::namenSetzen(this);
}

void frmNeuBenutzer::showEvent(QShowEvent* e)
{
    // Runs before the base handler so that text and size are set when the window appears.
    // Form_Activate depends only on m_modus and fixed sizes, so a repeated show event gives the
    // same result.
    Form_Activate();
    QDialog::showEvent(e);
}

void frmNeuBenutzer::Form_Activate()
{
    const bool jahr = m_modus == Anlegemodus::NeuesJahr;
    setWindowTitle(jahr ? QStringLiteral("Kassolo für neues Jahr anlegen.")
                        : QStringLiteral("Kassolo für neuen Benutzer anlegen."));
    const QStringList zeilen = {
        jahr ? QStringLiteral("Um ein Kassolo für ein 'Neues Jahr' anzulegen, benutzen Sie bitte die Schaltfläche")
             : QStringLiteral("Um ein weiteres Kassolo anzulegen, benutzen Sie bitte die Schaltfläche"),
        QStringLiteral("[Anlegen]"),
        jahr ? QStringLiteral("im Startfenster des Kassoloens.") : QStringLiteral("im Startfenster des Kassoloes."),
        QStringLiteral("Siehe Bild links."),
        QStringLiteral("Um ins Startfenster zu gelangen, starten Sie das Kassolo neu.")};
    Label1->setText(zeilen.join(QLatin1Char('\r')).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // Width: label + picture + 255 twips; height: picture + 555 twips.
    const int breite = Label1->width() + Picture1->width() + Twips::px(255);
    const int hoehe = Picture1->height() + Twips::px(555);
    setFixedSize(breite, hoehe);
    // The button is placed from the bottom right corner, 32 pixels wide with 8 left over, so it
    // has to wait until the window size is known.
    Command2->setGeometry(breite - 40, hoehe - 40, 32, 32);
}

void frmNeuBenutzer::mousePressEvent(QMouseEvent*) { accept(); }
void frmNeuBenutzer::keyPressEvent(QKeyEvent*) { accept(); }

bool frmNeuBenutzer::eventFilter(QObject* o, QEvent* e)
{
    // A press on Command2 is let through, because the button needs it to emit clicked, which
    // closes the window. For the picture and the label, returning true ends the event here, so it
    // does not reach mousePressEvent as well.
    if (e->type() == QEvent::MouseButtonPress && o != Command2) {
        accept();
        return true;
    }
    // The window sees every key before its controls do.
    if (e->type() == QEvent::KeyPress) {
        accept();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace kassolo
