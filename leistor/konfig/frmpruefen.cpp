/*
 * Shows the chosen button number, picture and target once more and asks for confirmation.
 * Everything is built in the constructor from its arguments, and the button number decides the
 * wording. The dialog changes no settings itself: the caller learns the answer from the accepted
 * or rejected result.
 */
#include "konfig/frmpruefen.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/twips.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace leistor {

frmPruefen::frmPruefen(int knopf, const QString& pfad, const QString& icon, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPruefen"));
    setWindowTitle(QStringLiteral(" Einstellungen prüfen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::px(9060), Twips::px(6105));
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSizeF(10.5);
    schrift.setBold(true);
    setFont(schrift);
    // Builds a label with its own text colour. Plain text matters for Label5: a path or address
    // containing something like <b> is shown letter by letter instead of being read as formatting.
    auto text = [this](const char* name, const QString& inhalt, const Formbau::Platz& platz, const QColor& farbe) {
        auto* l = Formbau::neu<QLabel>(this, name, platz, inhalt);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, farbe);
        l->setPalette(p);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    const QColor blau(0x00, 0x00, 0xC0);
    Label1 = text("Label1", QStringLiteral("Sie haben folgende Einstellungen vorgenommen:"), {360, 360, 8052, 252},
                  Qt::black);
    Label3 =
        text("Label3", QStringLiteral("Sie haben den Button Nr.: %1   aus der Programm - Bar ausgewählt").arg(knopf),
             {360, 1080, 8052, 252}, blau);
    Image1 = Formbau::neu<QLabel>(this, "Image1", {360, 1800, 492, 492});
    // The 32-pixel picture is stretched to the label's size, which is given in twips.
    Image1->setScaledContents(true);
    const QIcon bild(icon);
    // With an empty icon path the label simply stays blank.
    if (!bild.isNull())
        Image1->setPixmap(bild.pixmap(32, 32));
    Image1->setAccessibleName(QStringLiteral("Ausgewähltes Symbol"));
    Label2 = text("Label2", QStringLiteral("Ausgewähltes Symbol "), {960, 1920, 6372, 252}, blau);
    // Button 2 announces a start folder, 3 a start page, and every other number a program, so 7
    // reads "Das Programm: ", then the path, then the closing words in Label6.
    QString was = QStringLiteral("Das Programm: ");
    if (knopf == 2)
        was = QStringLiteral("Der Startpfad für den Explorer ist: ");
    else if (knopf == 3)
        was = QStringLiteral("Die Startseite für den Internet - Explorer ist: ");
    Label4 = text("Label4", was, {360, 2760, 8052, 252}, blau);
    Label5 = text("Label5", pfad, {360, 3240, 8292, 252}, QColor(0xC0, 0x00, 0x00));
    Label6 =
        text("Label6",
             knopf == 2 || knopf == 3 ? QString() : QStringLiteral("soll bei Mausklick des Buttons geöffnet werden"),
             {360, 3720, 8292, 252}, blau);
    Command2 = Formbau::neu<QPushButton>(this, "Command2", {4560, 5400, 1812, 372}, QStringLiteral("&Abbrechen"));
    Command1 = Formbau::neu<QPushButton>(this, "Command1", {6600, 5400, 2052, 372}, QStringLiteral("&OK"));
    // A hasty Enter must not apply anything.
    Command2->setDefault(true);
    // Buttons in a dialog are auto-default, so OK would become the default as soon as it had the
    // focus. Switched off, Enter still goes to Abbrechen after tabbing to OK, which then needs the
    // space bar, its shortcut or a click.
    Command1->setAutoDefault(false);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    Barrierefrei::namenSetzen(this);
}

} // namespace leistor
