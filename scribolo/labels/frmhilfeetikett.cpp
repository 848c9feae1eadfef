/*
 * Paints the help picture for the label window from a live instance of that window, so the picture
 * follows changes to its layout. An AdressenAuswaehlen is filled with sample data and grabbed,
 * then numbered markers go onto its controls and a legend to the right. The finished pixmap is
 * handed to the base class, which displays it.
 */
#include "labels/frmhilfeetikett.h"

#include "labels/frmadressenauswaehlen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QListWidget>
#include <QPainter>
#include <iterator>

namespace scribolo {

// bild() runs while the base class is still waiting for its arguments, so it has to be static and
// must not touch this object.
frmHilfeEtikett::frmHilfeEtikett(QWidget* parent)
    : HilfeBildFenster(bild(), QStringLiteral("frmHilfeEtikett"), QStringLiteral("Hilfe Etiketten"), parent,
                       QStringLiteral("Hilfe Etiketten"))
{
}

QPixmap frmHilfeEtikett::bild()
{
    // A window without a database: the picture shows the controls, not someone's addresses.
    AdressenAuswaehlen fenster({QString(), QString()}, {});
    // The window goes through show() like a visible one but never appears on the screen.
    fenster.setAttribute(Qt::WA_DontShowOnScreen);
    fenster.show();
    fenster.lblVorname->setText(QStringLiteral("Erika"));
    fenster.lblNachname->setText(QStringLiteral("Muster"));
    fenster.lblAnrede->setText(QStringLiteral("Frau"));
    fenster.lblStrasse->setText(QStringLiteral("Hauptstraße 1"));
    fenster.lblPLZ->setText(QStringLiteral("12345"));
    fenster.lblOrt->setText(QStringLiteral("Musterstadt"));
    fenster.List3->addItems({QStringLiteral("Muster Erika"), QStringLiteral("Beispiel Max")});
    const QPixmap aufnahme = fenster.grab();

    const struct {
        QWidget* ziel;
        const char* text;
    } hinweise[] = {
        {fenster.Data1, "Mit den Pfeilen blättern Sie durch die Adressen."},
        {fenster.txtFind, "Suchwort eingeben und mit Enter oder der Lupe suchen."},
        {fenster.cmdUebern, "24 Adressen ab der angezeigten in die Auswahl übernehmen."},
        {fenster.cmdMerge, "Die angezeigte Adresse auf alle 24 Etiketten eines Bogens drucken."},
        {fenster.List3, "Mit Doppelklick eine Adresse in die Auswahl übernehmen."},
        {fenster.cboGruppe, "Nur die Adressen einer Gruppe anzeigen."},
        {fenster.Command1, "Je ausgewählter Adresse ein Etikett, ab der Startposition."},
        {fenster.cmdInsert, "Adresse hinzufügen oder markierten Eintrag entfernen."},
        {fenster.lblPos[0], "Auf ein Feld klicken: dort beginnt der Druck (für angefangene Bögen)."},
        {fenster.Option1[0], "Schriftgröße der Etiketten-Vorlage wählen."},
    };
    constexpr int Legende = 330;
    const int n = int(std::size(hinweise));
    // The legend needs 44 pixels a row plus 40 for the margins: ten hints make 480, and a taller
    // window sets the height instead.
    QPixmap bild(aufnahme.width() + Legende, qMax(aufnahme.height(), 40 + n * 44));
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(0, 0, aufnahme);
    QFont schrift = p.font();
    schrift.setPixelSize(12);
    for (int i = 0; i < n; ++i) {
        // A control may sit inside another widget, so its corner is mapped to the window, whose
        // origin is also that of the picture. The marker's centre lies 4 pixels inside that
        // corner, leaving most of the control visible.
        const QRect ort(hinweise[i].ziel->mapTo(&fenster, QPoint(0, 0)), hinweise[i].ziel->size());
        const QPoint mitte(ort.left() + 4, ort.top() + 4);
        // A red numbered marker on the control, the same number in the legend beside it.
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.setBrush(QColor(255, 240, 240));
        p.drawEllipse(mitte, 10, 10);
        schrift.setBold(true);
        p.setFont(schrift);
        p.drawText(QRect(mitte.x() - 10, mitte.y() - 10, 20, 20), Qt::AlignCenter, QString::number(i + 1));
        // Rows are 40 high with a gap of 4; the tenth starts at 20 + 9 * 44 = 416 and ends at 456,
        // within the 480.
        const QRect zeile(aufnahme.width() + 12, 20 + i * 44, Legende - 24, 40);
        p.drawEllipse(QPoint(zeile.left() + 10, zeile.top() + 12), 10, 10);
        p.drawText(QRect(zeile.left(), zeile.top() + 2, 20, 20), Qt::AlignCenter, QString::number(i + 1));
        schrift.setBold(false);
        p.setFont(schrift);
        p.setPen(Qt::black);
        p.drawText(zeile.adjusted(28, 2, 0, 0), Qt::TextWordWrap, QString::fromUtf8(hinweise[i].text));
    }
    return bild;
}

} // namespace scribolo
