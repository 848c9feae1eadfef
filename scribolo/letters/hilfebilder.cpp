/*
 * Draws explained pictures of a window: the window is filled with sample entries, grabbed into a
 * pixmap with a free margin, and notes in that margin are joined by arrows to the controls they
 * explain. The drawing and the arrow targets share one inner rectangle, so both must be given the
 * same picture size and margin. Controls are found by object name, which ties the texts here to
 * the names the window gives them.
 */
#include "letters/hilfebilder.h"

#include "letters/frmbrief.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace scribolo {

namespace {
// The part of the picture left inside the margin: 789 by 582 with a margin of 70 gives 649 by 442,
// starting at (70, 70).
QRect innen(const QSize& groesse, int rand)
{
    return QRect(rand, rand, groesse.width() - 2 * rand, groesse.height() - 2 * rand);
}

// Fills a control found by type and object name; a name that is not found, or belongs to another
// type, is passed over silently. The branches are chosen at compile time because the three kinds
// of control have differently named setters.
template <class T> void setze(QWidget& w, const char* name, const QString& text)
{
    if (auto* f = w.findChild<T*>(QLatin1String(name))) {
        if constexpr (std::is_same_v<T, QComboBox>)
            f->setCurrentText(text);
        else if constexpr (std::is_same_v<T, QPlainTextEdit>)
            f->setPlainText(text);
        else
            f->setText(text);
    }
}
} // namespace

QPixmap Hilfezeichnung::fenster(QWidget& w, const QSize& groesse, int rand)
{
    QPixmap bild(groesse);
    bild.fill(Qt::white);
    QPainter m(&bild);
    m.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect ziel = innen(groesse, rand);
    // grab renders the widget without it having to be on screen. The image is stretched to the
    // rectangle, so width and height may scale differently, which stelle allows for.
    m.drawPixmap(ziel, w.grab());
    m.setPen(QColor(90, 90, 90));
    // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle; the
    // adjustment keeps the frame on the image.
    m.drawRect(ziel.adjusted(0, 0, -1, -1));
    return bild;
}

// Maps the middle of a control through the scaling used by fenster. In a window 1000 wide, a
// middle at x = 500 lands at 70 + 500 * 649 / 1000 = 394. An unknown name gives the middle of the
// image.
QPoint Hilfezeichnung::stelle(QWidget& w, const QString& name, const QSize& groesse, int rand)
{
    QWidget* c = w.findChild<QWidget*>(name);
    if (!c)
        return innen(groesse, rand).center();
    const QPoint mitte = c->mapTo(&w, c->rect().center());
    const QRect ziel = innen(groesse, rand);
    // Multiplying before dividing keeps the precision of the whole-number arithmetic, and qMax
    // prevents a division by zero for a window without extent.
    return QPoint(ziel.left() + mitte.x() * ziel.width() / qMax(1, w.width()),
                  ziel.top() + mitte.y() * ziel.height() / qMax(1, w.height()));
}

void Hilfezeichnung::hinweis(QPainter& m, const QRect& kasten, const QString& text, const QPoint& ziel)
{
    m.save();
    m.setRenderHint(QPainter::Antialiasing);
    // The line starts in the middle of the box, and the box is painted afterwards, covering the
    // inner part; the arrow thus seems to start at the edge, whatever its direction.
    const QPoint von = kasten.center();
    const QLineF l(von, ziel);
    m.setPen(QPen(QColor(200, 0, 0), 2));
    m.drawLine(l);
    // Both strokes of the arrowhead run from the target back towards the box, are cut to 10 pixels
    // and turned 25 degrees to either side.
    QLineF a(ziel, von), b(ziel, von);
    a.setLength(10);
    b.setLength(10);
    a.setAngle(a.angle() + 25);
    b.setAngle(b.angle() - 25);
    m.drawLine(a);
    m.drawLine(b);
    m.setPen(QPen(QColor(0, 0, 160), 1));
    m.setBrush(QColor(255, 255, 210));
    m.drawRoundedRect(kasten, 4, 4);
    QFont f = m.font();
    f.setPixelSize(11);
    m.setFont(f);
    m.setPen(Qt::black);
    m.drawText(kasten.adjusted(5, 3, -5, -3), Qt::AlignCenter | Qt::TextWordWrap, text);
    m.restore();
}

void HilfeNurEscape::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape)
        accept();
    else
        e->accept();
}

// bild is static because it is called here for the base class, before the object itself exists.
hilfe3::hilfe3(QWidget* parent)
    : HilfeNurEscape(bild(), QStringLiteral("hilfe3"), QStringLiteral("Hilfe zum Fenster Brief erstellen"), parent)
{
    setWindowTitle(QStringLiteral("Hilfe Posmaro"));
}

QPixmap hilfe3::bild()
{
    const QSize groesse(789, 582);
    const int rand = 70;
    // A real form with empty folder paths serves as the model. It is not shown, and it lives until
    // the end of the function because the arrow targets are still looked up in it after the image
    // is taken.
    FrmBrief form({}, nullptr);
    setze<QLineEdit>(form, "txtName1", QStringLiteral("Erika Beispiel"));
    setze<QLineEdit>(form, "txtStraße1", QStringLiteral("Lindenweg 3"));
    setze<QLineEdit>(form, "txtOrt1", QStringLiteral("12345 Musterstadt"));
    setze<QLineEdit>(form, "txtTelefon1", QStringLiteral("01234 56789"));
    setze<QLineEdit>(form, "txtAbs", QStringLiteral("E. Beispiel, Lindenweg 3, 12345 Musterstadt"));
    setze<QComboBox>(form, "Combo1", QStringLiteral("Herrn"));
    setze<QLineEdit>(form, "Text1_1", QStringLiteral("Max"));
    setze<QLineEdit>(form, "Text1_2", QStringLiteral("Muster"));
    setze<QPlainTextEdit>(form, "Text1_4", QStringLiteral("Hauptstraße 1"));
    setze<QLineEdit>(form, "Text1_5", QStringLiteral("54321"));
    setze<QLineEdit>(form, "Text1_6", QStringLiteral("Beispielheim"));
    setze<QLineEdit>(form, "Text4", QStringLiteral("Ihre Anfrage"));
    setze<QRadioButton>(form, "Option1_1", QStringLiteral("Grußformel"));
    QPixmap p = Hilfezeichnung::fenster(form, groesse, rand);
    QPainter m(&p);
    const auto hin = [&](const QRect& r, const QString& t, const char* name) {
        Hilfezeichnung::hinweis(m, r, t, Hilfezeichnung::stelle(form, QLatin1String(name), groesse, rand));
    };
    // Four boxes fit in each row: they start at x = 4, 200, 396 and 592, and the last ends before
    // 782 of 789. The upper row ends above y = 70 and the lower starts at 520, below the image's
    // end at 512.
    const auto oben = [](int i) { return QRect(4 + 196 * i, 4, 190, 58); };
    const auto unten = [](int i) { return QRect(4 + 196 * i, 520, 190, 58); };
    hin(oben(0), QStringLiteral("Absender für den Briefkopf: Ihre Eingaben werden gespeichert"), "txtName1");
    hin(oben(1), QStringLiteral("Zeichen, Betreff und Bezug erscheinen nur, wenn ausgefüllt"), "Text2");
    hin(oben(2), QStringLiteral("Weitere Einstellungen für den Brief"), "Frame1");
    hin(oben(3),
        QStringLiteral("Abstand des Briefkopfs von oben, der Anschrift von links (nur bei Adressfenster rechts)"),
        "Text6");
    hin(unten(0), QStringLiteral("Bis zu 10 Textbausteine für wiederkehrende Texte"), "Option1_1");
    hin(unten(1), QStringLiteral("Adressfenster links oder rechts; der Briefkopf steht auf der anderen Seite"),
        "chkAdrRechts");
    hin(unten(2), QStringLiteral("Eigene Vorlage \"Briefkopf.txm\" im Ordner der Textverarbeitung für Briefpapier"),
        "chkEigeneVorl");
    hin(unten(3), QStringLiteral("Adresse in der Liste wählen, neu anlegen oder suchen"), "List1");
    return p;
}

} // namespace scribolo
