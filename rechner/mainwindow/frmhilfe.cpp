/*
 * Lays out the calculator's help window completely in the constructor. Headings, the menu picture,
 * the rows and the closing button are children of the dialog, placed by fixed coordinates in the
 * unit of the window size 9120 x 7005. One table drives the rows: an entry without a key caption
 * stands beside the picture, one with a caption gets a framed text and a copy of the key. Each
 * label needs its text, style and place before the division line is measured against it.
 */
#include "mainwindow/frmhilfe.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/twips.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

namespace rechner {

namespace {
// Ends in a semicolon so that further style rules can be appended.
const QString Blau = QStringLiteral("color: #000080;");

// The opened "Rechner" menu as the user sees it in the calculator, drawn for the picture.
QPixmap menueBild(const QSize& groesse)
{
    // Never opened, only rendered into a pixmap, so its actions need no connections.
    QMenu menue;
    // Small, so that the menu needs little scaling to fit the picture.
    QFont klein = menue.font();
    klein.setPixelSize(9);
    menue.setFont(klein);
    for (const char* text : {"Betrag aus Zwischenspeicher &einfügen", "", "Liste &drucken", "&Liste löschen",
                             "Liste &ausblenden", "", "&Beenden"}) {
        // An empty text stands for a separator.
        if (*text == 0) {
            menue.addSeparator();
            continue;
        }
        QAction* a = menue.addAction(QString::fromUtf8(text));
        // Matches "Liste &ausblenden" alone: "Liste &drucken" differs after the ampersand and
        // "&Liste löschen" starts with one. The check mark shows the state with the tape visible.
        if (QByteArray(text).startsWith("Liste &a")) {
            a->setCheckable(true);
            a->setChecked(true);
        }
    }
    menue.adjustSize();
    const QPixmap liste = menue.grab();

    QPixmap bild(groesse);
    // A new pixmap has undefined content, so it is filled before anything is painted.
    bild.fill(Qt::white);
    QPainter p(&bild);
    const int leiste = 22;
    p.fillRect(QRect(0, 0, groesse.width(), leiste), QColor(212, 208, 200));
    p.fillRect(QRect(2, 2, 60, leiste - 4), QColor(0, 0, 128));
    p.setPen(Qt::white);
    p.drawText(QRect(2, 2, 60, leiste - 4), Qt::AlignCenter, QStringLiteral("Rechner"));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // What remains under the title strip, less 2 pixels at the left and right.
    const QSize platz = groesse - QSize(4, leiste);
    // A menu that fits both ways keeps its size; a larger one shrinks in proportion. With 173 x
    // 119 free, a menu of 150 x 100 stays as it is and one of 346 x 100 is drawn at 173 x 50.
    p.drawPixmap(QRect(QPoint(2, leiste), liste.size().boundedTo(platz).expandedTo(QSize(1, 1)) == liste.size()
                                              ? liste.size()
                                              : liste.size().scaled(platz, Qt::KeepAspectRatio)),
                 liste);
    return bild;
}
} // namespace

frmHilfe::frmHilfe(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("frmHilfe"));
    setWindowTitle(QStringLiteral("  Hilfe"));
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close
    // button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Twips::px(9120), Twips::px(7005));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    const struct {
        const char* text;
        Formbau::Platz platz;
    } ueberschriften[] = {{"Menü / Taste", {180, 120, 2400, 330}},
                          {"Funktion", {2880, 105, 2400, 330}},
                          {"Tastaturbelegung", {6720, 105, 2300, 330}}};
    int n = 0;
    for (const auto& u : ueberschriften) {
        auto* l = Formbau::neu<QLabel>(this, QStringLiteral("lblKopf%1").arg(n++), u.platz, QString::fromUtf8(u.text));
        l->setStyleSheet(Blau + QStringLiteral(" font-weight: bold; text-decoration: underline; font-size: 9.75pt;"));
    }
    Picture1 = Formbau::neu<QLabel>(this, QStringLiteral("Picture1"), {60, 540, 2655, 2115});
    // The picture is drawn to the label's size, so the label must have its place first.
    Picture1->setPixmap(menueBild(Picture1->size()));
    // The label holds a pixmap and no text, so a screen reader needs this name.
    Picture1->setAccessibleName(QStringLiteral("Das Menü Rechner"));
    zeilenBauen();

    Command3 = Formbau::neu<QPushButton>(this, QStringLiteral("Command3"), {7800, 6420, 1095, 510},
                                         QStringLiteral("&Schließen"));
    Command3->setDefault(true);
    connect(Command3, &QPushButton::clicked, this, &QDialog::accept);
    // Called once all the controls exist, because it is handed the whole dialog.
    Barrierefrei::namenSetzen(this);
    Formbau::erstesZeigen(this, {}, Formbau::Mitte::Bildschirm);
}

// The label must already have its final text, style and geometry, and its text must contain a
// colon; zeilenBauen checks for the colon before calling.
void frmHilfe::teilungsstrich(QLabel* taste)
{
    // A short line across the colon of the division row makes it read as a division sign;
    // placed by the font's measure, so it meets the colon in any font.
    taste->ensurePolished();
    // Once polished, the label has the bold 8.25pt font of its style sheet, and the widths below
    // are measured with that.
    const QFontMetrics fm(taste->font());
    const QString text = taste->text();
    // Width of the text before the colon, here the two leading spaces.
    const int vor = fm.horizontalAdvance(text.left(text.indexOf(u':')));
    const int breite = fm.horizontalAdvance(u':');
    const int einzug = fm.horizontalAdvance(u'x') / 2; // a framed label's text indent
    // A child of the dialog and not of the label, hence the label's own position in the geometry
    // below.
    auto* linie = new QFrame(this);
    linie->setObjectName(QStringLiteral("Line1"));
    linie->setFrameShape(QFrame::HLine);
    linie->setStyleSheet(QStringLiteral("color: black;"));
    // Reaches 3 pixels past the colon on both sides: a colon 4 pixels wide gets a line of 10.
    linie->setGeometry(taste->x() + taste->contentsRect().left() + einzug + vor - 3, taste->y() + taste->height() / 2,
                       breite + 6, 1);
    // The label paints a white background, so the line has to lie above it.
    linie->raise();
}

void frmHilfe::zeilenBauen()
{
    // Leading spaces in the texts are part of the layout: they indent the text within its label.
    const struct {
        int oben;
        const char* knopf; // the key's copy, or nullptr
        const char* funktion;
        const char* taste;
    } zeilen[] = {
        {660, nullptr, " In Zwischenablage kopieren", " c  oder   Alt+c"},
        {1080, nullptr, " Aus Zwischenablage einfügen", "  v  oder   Alt+v"},
        {1500, nullptr, "Liste anzeigen oder ausblenden", "  a   oder   e"},
        {1920, nullptr, " Berechnungs-Liste löschen", "  l"},
        {2340, nullptr, " Berechnungs-Liste drucken", "  d"},
        {2910, "C", " Rechner zurücksetzen", "  Taste \"Esc\""},
        {3405, "=", " Berechnung ausführen", "  Enter   (Num-Block)"},
        {3900, "x", " Multiplizieren", "  x   (Num-Block)"},
        {4395, "+", " Addieren", "  +   (Num-Block)"},
        {4890, "-", " Subtrahieren", "  -   (Num-Block)"},
        {5385, "/", " Dividieren", "  :  (Num-Block)"},
        {5880, "%", " Prozent-Berechnung", "  p"},
    };
    const QString fett = QStringLiteral(" font-weight: bold;");
    const QString rahmen = QStringLiteral(" border: 1px solid #000000; background: white;");
    int n = 0;
    for (const auto& z : zeilen) {
        const bool neben = !z.knopf; // beside the menu's picture
        auto* funktion = Formbau::neu<QLabel>(this, QStringLiteral("lblFunktion%1").arg(n),
                                              neben ? Formbau::Platz{3300, z.oben, 3405, 300}
                                                    : Formbau::Platz{2880, z.oben, 3405, 360},
                                              QString::fromUtf8(z.funktion));
        funktion->setStyleSheet(
            fett + (neben ? QStringLiteral(" font-size: 8.25pt;") : QStringLiteral(" font-size: 9pt;") + rahmen));
        // The text ends at 3300 + 3405 = 6705, just before the key column at 6720.
        if (neben)
            funktion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Beside the picture the key label is 60 taller than the function label and starts 60
        // higher, so both end at the same height: 660 + 300 = 600 + 360.
        auto* taste = Formbau::neu<QLabel>(this, QStringLiteral("lblTaste%1").arg(n),
                                           {6720, neben ? z.oben - 60 : z.oben, 2205, 360}, QString::fromUtf8(z.taste));
        // A little smaller than designed: the fonts here run wider than the old system font.
        taste->setStyleSheet(fett + QStringLiteral(" font-size: 8.25pt;") + rahmen);
        if (QByteArray(z.taste).contains(':'))
            teilungsstrich(taste);
        // The keys are 480 high in rows 495 apart, so neighbours stay 15 apart.
        if (z.knopf) {
            // A copy of the calculator's key; it does nothing here.
            auto* k = Formbau::neu<QPushButton>(this, QStringLiteral("cmdTaste%1").arg(n),
                                                {2220, z.oben - 75, 480, 480}, QString::fromLatin1(z.knopf));
            // Keeps the copies out of the tab order.
            k->setFocusPolicy(Qt::NoFocus);
            k->setStyleSheet(QStringLiteral("font-weight: bold;"));
        }
        // Counts rows without a key too, so the first copy is named cmdTaste5.
        ++n;
    }
}

} // namespace rechner
