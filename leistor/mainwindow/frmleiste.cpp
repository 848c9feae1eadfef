/*
 * Shows the strip of buttons, keeps it docked to a screen edge and passes clicks on to the button
 * assignments. The constructor builds the buttons with built-in pictures and gives them their
 * texts and targets; the first showing loads the picture files and docks the bar at the top. After
 * that, a change reported by the shared button list refreshes that button's text and picture.
 * Positions are reckoned in twips and turned into pixels only when the window is placed. The state
 * and the button list are held by reference and must outlive the bar.
 */
#include "mainwindow/frmleiste.h"

#include "mainwindow/leistenknopf.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/dialoge.h"
#include "grundwerte/plattform.h"
#include "grundwerte/twips.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <QTimer>

namespace leistor {

frmLeiste::frmLeiste(Groesse groesse, Leistenzustand& zustand, Leistenknoepfe& knoepfe, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_groesse(groesse),
      z(zustand),
      m_knoepfe(knoepfe)
{
    const Leistenart& art = leistenart(groesse);
    setObjectName(groesse == Groesse::Gross ? QStringLiteral("frmMaxi") : QStringLiteral("frmMini"));
    setWindowTitle(art.titel);
    setWindowIcon(QIcon(Leistenbilder::bild(Leistenbilder::Art::Menue, 32)));
    Toolbar = new QWidget(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    const int pixel = Twips::px(art.knopf);
    using B = Leistenbilder::Art;
    // The built-in picture set here stays on a button whose file turns out to be missing or
    // unreadable later.
    for (int i = 1; i <= 17; ++i) {
        auto* k = new Leistenknopf(i, art.bildGestreckt, art.gedruecktAnzeigen, Toolbar);
        k->setObjectName(QStringLiteral("imgIcon%1").arg(i));
        B bild = B::Platzhalter;
        if (i == Knopfbelegung::Menue)
            bild = B::Menue;
        else if (i == Knopfbelegung::Explorer)
            bild = B::Ordner;
        else if (i == Knopfbelegung::Internet && groesse == Groesse::Gross)
            bild = B::Web;
        else if (i == Knopfbelegung::Ende)
            bild = B::Ende;
        k->setzeBild(Leistenbilder::bild(bild, pixel));
        if (art.eigeneZeiger)
            k->setCursor(i == Knopfbelegung::Ende ? Qt::ForbiddenCursor : Qt::PointingHandCursor);
        connect(k, &QAbstractButton::clicked, this, [this, i] { klick(i); });
        // The menu button asks for the menu on a press of any mouse button, the others only on the
        // right one. The button number is captured by value because the loop variable is gone when
        // the signal arrives.
        connect(k, &Leistenknopf::gedrueckt, this, [this, i](Qt::MouseButton taste, const QPoint& ort) {
            if (i == Knopfbelegung::Menue || taste == Qt::RightButton)
                emit menueGewuenscht(ort);
        });
        imgIcon[i] = k;
    }
    // Before the first docking the bar stands as it will at the top.
    const auto lage = Andocken::lage(Seite::Oben, groesse, schirmInTwips());
    platzieren(*lage, lage->fenster);
    ButtonsLesen();
    connect(&m_knoepfe, &Leistenknoepfe::geaendert, this, &frmLeiste::knopfGeaendert);
}

QRect frmLeiste::schirmInTwips() const
{
    // Without a screen a size of 1280 x 1024 pixels is assumed, so that a layout can still be
    // worked out.
    const QScreen* s = screen();
    const QRect g = s ? s->geometry() : QRect(0, 0, 1280, 1024);
    return {Twips::twips(g.x()), Twips::twips(g.y()), Twips::twips(g.width()), Twips::twips(g.height())};
}

void frmLeiste::platzieren(const Leistenlage& lage, const QRect& fenster)
{
    const QRect r = Twips::rechteck(fenster.x(), fenster.y(), fenster.width(), fenster.height());
    setFixedSize(r.size());
    move(r.topLeft());
    // The tool bar fills the whole window, so button positions relative to it are also positions
    // in the window.
    Toolbar->setGeometry(rect());
    for (int i = 1; i <= 17; ++i) {
        const QRect& k = lage.knoepfe[i];
        imgIcon[i]->setGeometry(Twips::rechteck(k.x(), k.y(), k.width(), k.height()));
    }
}

void frmLeiste::MeHide() { showMinimized(); }

void frmLeiste::andocken(Seite seite)
{
    const auto lage = Andocken::lage(seite, m_groesse, schirmInTwips(), isMinimized());
    // Without a layout, as for a minimized bar, the remembered side and gAusrichtung keep their
    // old values, so they still describe where the bar really stands.
    if (!lage)
        return;
    m_seite = seite;
    QRect fenster = lage->fenster;
    // A frame takes one more line across the strip.
    if (z.gRahmen && leistenart(m_groesse).rahmenMoeglich) {
        // The strip grows away from its screen edge. At the right the left border moves outwards
        // instead of the width growing, otherwise the added line would lie beyond the screen.
        if (seite == Seite::Oben)
            fenster.setHeight(fenster.height() + Twips::proPixel);
        else if (seite == Seite::Rechts)
            fenster.adjust(-Twips::proPixel, 0, 0, 0);
        else
            fenster.setWidth(fenster.width() + Twips::proPixel);
    }
    platzieren(*lage, fenster);
    z.gAusrichtung = lage->ausrichtung;
}

QPixmap frmLeiste::ladeBild(const QString& pfad) const
{
    // Read by content, whatever the name says; the best size of an icon file for the button.
    const int pixel = Twips::px(leistenart(m_groesse).knopf);
    const QIcon icon(pfad);
    QPixmap bild = icon.isNull() ? QPixmap(pfad) : icon.pixmap(QSize(pixel, pixel));
    // An icon object can exist for a file and still yield no pixmap, so the file is then tried
    // once more as a plain picture.
    if (bild.isNull())
        bild = QPixmap(pfad);
    // Pictures are only ever shrunk here. For a button of 32 pixels one of 64 x 48 becomes 32 x
    // 24, while one of 16 x 16 stays as it is.
    if (!bild.isNull() && !leistenart(m_groesse).bildGestreckt && (bild.width() > pixel || bild.height() > pixel))
        bild = bild.scaled(pixel, pixel, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return bild;
}

void frmLeiste::IconsToImageList()
{
    for (int i = 2; i <= 16; ++i) {
        QString pfad = z.gIconPfad + z.gIcons[i];
        // An empty name leads here too, since the path is then the folder itself and not a file.
        // The replacement is written to the shared state, so it holds beyond this bar.
        if (!QFileInfo(pfad).isFile()) {
            z.gIcons[i] = QStringLiteral("non.ico");
            pfad = z.gIconPfad + z.gIcons[i];
        }
        if (!QFileInfo(pfad).isFile()) {
            z.gIcons[i] = QStringLiteral("NON.ico");
            continue; // the button keeps its built-in picture
        }
        const QPixmap bild = ladeBild(pfad);
        // A file that exists but cannot be read leaves both the name in the state and the picture
        // on the button unchanged.
        if (!bild.isNull())
            imgIcon[i]->setzeBild(bild);
    }
}

bool frmLeiste::NewIcon(int knopf, bool melden)
{
    if (knopf < 2 || knopf > 16)
        return false;
    const QString pfad = z.gIconPfad + z.gIcons[knopf];
    // Unlike IconsToImageList this puts no placeholder in the state: on failure the name stays and
    // the button goes on showing its previous picture.
    const QPixmap bild = QFileInfo(pfad).isFile() ? ladeBild(pfad) : QPixmap();
    if (bild.isNull()) {
        if (melden)
            Dialoge::meldung(this, QStringLiteral("Das Bild %1 konnte nicht geladen werden.").arg(pfad),
                             Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, QStringLiteral("Fehler"));
        return false;
    }
    imgIcon[knopf]->setzeBild(bild);
    return true;
}

void frmLeiste::rahmenSetzen(bool rahmen)
{
    if (!leistenart(m_groesse).rahmenMoeglich)
        return;
    for (int i = 1; i <= 17; ++i)
        imgIcon[i]->setzeRahmen(rahmen);
    // Docking again gives the strip its new thickness, but andocken reads z.gRahmen and not the
    // argument, so the caller must set the state first. Before the first showing nothing is docked
    // here, as ersteAktivierung does both steps itself.
    if (m_aktiviert)
        andocken(m_seite);
}

bool frmLeiste::inGebrauch() const { return (m_groesse == Groesse::Klein) == z.gKlein; }

void frmLeiste::knopfZeigen(int knopf, const Knopf& k)
{
    // klick reads this tag to find the button's target, so text and action change together.
    imgIcon[knopf]->tag = k.tag;
    imgIcon[knopf]->setToolTip(k.tipp);
    // The tooltip names the button for a screen reader; a free one says what it is.
    imgIcon[knopf]->setAccessibleName(k.tipp.isEmpty() ? QStringLiteral("Schalter %1").arg(knopf) : k.tipp);
}

void frmLeiste::ButtonsLesen()
{
    const Knoepfe k = m_knoepfe.knoepfe(m_groesse);
    for (int i = 1; i <= 17; ++i)
        knopfZeigen(i, k[i]);
    // knopfZeigen names a button without a tooltip by its number, which would not tell a screen
    // reader that this one opens the menu.
    if (imgIcon[Knopfbelegung::Menue]->toolTip().isEmpty())
        imgIcon[Knopfbelegung::Menue]->setAccessibleName(QStringLiteral("Menü"));
}

void frmLeiste::knopfGeaendert(int knopf)
{
    knopfZeigen(knopf, m_knoepfe.knoepfe(m_groesse)[knopf]);
    // Only the bar in use reports a failure, so one broken picture does not bring a message from
    // each size.
    NewIcon(knopf, inGebrauch());
}

void frmLeiste::klick(int knopf)
{
    Plattform::WavAbspielen(z.gProgPfad + QStringLiteral("click.wav"));
    // Element 0 of imgIcon is a null pointer and the array ends at 17, so the number is checked
    // before the button is touched.
    if (knopf < 1 || knopf > 17)
        return;
    const auto ziel = Knopfbelegung::klickziel(knopf, imgIcon[knopf]->tag);
    if (ziel.art == Knopfbelegung::Klickziel::Art::Beenden) {
        emit beendenGewuenscht();
        return;
    }
    QString meldung;
    if (!Knopfbelegung::ausfuehren(ziel, z.gDatenPfad, &meldung))
        Dialoge::meldung(this, meldung);
}

void frmLeiste::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Later showings skip this, so a bar brought back keeps the side chosen in the menu instead of
    // jumping to the top.
    if (!m_aktiviert)
        ersteAktivierung();
}

bool frmLeiste::event(QEvent* e)
{
    // Coming back from the taskbar after a hide ends the hide.
    if (e->type() == QEvent::WindowActivate && z.gAusblenden && !isMinimized())
        z.gAusblenden = false;
    return QWidget::event(e);
}

void frmLeiste::ersteAktivierung()
{
    m_aktiviert = true;
    IconsToImageList();
    if (leistenart(m_groesse).rahmenMoeglich && z.gRahmen)
        for (int i = 1; i <= 17; ++i)
            imgIcon[i]->setzeRahmen(true);
    BarOben();
    Barrierefrei::namenSetzen(this);
}

void frmLeiste::closeEvent(QCloseEvent* e)
{
    // The system closing the bar ends the program, as the end button does.
    e->accept();
    // The signal is needed because the application does not quit when its last window closes.
    emit beendenGewuenscht();
}

} // namespace leistor
