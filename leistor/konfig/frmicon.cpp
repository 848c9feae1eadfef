/*
 * Lets the user pick an .ico file and assigns it to the button numbered z.gAktSchalter. A folder
 * change from m_wahl refills File1 and then rebuilds the gallery from it, so row i of the list and
 * cell i of the gallery are the same file. Choosing in either place ends in dateiGewaehlt, which
 * loads the preview and unlocks Command1. Taking the icon writes its name into the shared state z,
 * saves that and closes the dialog. Each show starts over at z.gIconPfad.
 */
#include "konfig/frmicon.h"

#include "konfig/frmhilfe.h"
#include "leiste/leistendateien.h"
#include "leiste/programmicon.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "oberflaeche/laufwerkordnerwahl.h"
#include "grundwerte/twips.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

namespace leistor {

namespace {
constexpr int zeilen = 6;  // cells per column of the gallery
constexpr int zelle = 585; // a cell's step in twips
// An empty pixmap means the file gave no picture. dateiGewaehlt refuses such a file, while the
// gallery still makes a cell for it so that the numbering stays in step with File1.
QPixmap iconBild(const QString& pfad, int pixel)
{
    const QIcon icon(pfad);
    return icon.isNull() ? QPixmap() : icon.pixmap(QSize(pixel, pixel));
}
} // namespace

frmIcon::frmIcon(Leistenzustand& zustand, QWidget* parent) : QDialog(parent), z(zustand)
{
    setObjectName(QStringLiteral("frmIcon"));
    setWindowTitle(QStringLiteral(" Icon aquswählen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::px(13110), Twips::px(8730));
    Label1 =
        Formbau::neu<QLabel>(this, "Label1", {4200, 60, 3015, 255}, QStringLiteral("Icons im aktuellen Verzeichnis"));
    Drive1 = Formbau::neu<QComboBox>(this, "Drive1", {240, 360, 3615, 315});
    Drive1->setAccessibleName(QStringLiteral("Laufwerk"));
    Dir1 = Formbau::neu<QListWidget>(this, "Dir1", {240, 900, 4035, 4590});
    Dir1->setAccessibleName(QStringLiteral("Ordner"));
    File1 = Formbau::neu<QListWidget>(this, "File1", {240, 5580, 4035, 2955});
    File1->setAccessibleName(QStringLiteral("Icon-Dateien"));
    picContainer = Formbau::neu<QScrollArea>(this, "picContainer", {4500, 900, 8415, 4635});
    picContainer->setAccessibleName(Label1->text());
    picContainer->setBackgroundRole(QPalette::Base);
    // Six cells of 585 twips need 3510 of the container's 4635, so a column fits in height and
    // further icons only add columns to the right.
    picContainer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    picContainer->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // This is the scroll area's own bar, not a separate control; one step moves the gallery by one
    // column.
    HScroll1 = picContainer->horizontalScrollBar();
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setSingleStep(Twips::px(zelle));
    HScroll1->setPageStep(Twips::px(zelle));
    imgPicture = new QWidget;
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setAutoFillBackground(true);
    imgPicture->setBackgroundRole(QPalette::Base);
    // setWidget hands imgPicture over to the scroll area, which deletes it; that is why it was
    // created without a parent.
    picContainer->setWidget(imgPicture);
    Image1 = Formbau::neu<QLabel>(this, "Image1", {11160, 7020, 735, 495});
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setToolTip(QStringLiteral("Vorschau – ein Klick zeigt die Hilfe"));
    Image1->setAccessibleName(QStringLiteral("Vorschau des Icons"));
    Image1->setCursor(Qt::WhatsThisCursor);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse instead.
    Image1->installEventFilter(this);
    Command1 = Formbau::neu<QPushButton>(this, "Command1", {10200, 7860, 2772, 372}, QStringLiteral("Icon übernehmen"));
    Command2 = Formbau::neu<QPushButton>(this, "Command2", {10200, 8280, 2772, 372}, QStringLiteral("Schließen"));
    Command1->setDefault(true);
    // Nothing to take until a file is chosen.
    Command1->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (uebernehmen())
            accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // Needs Drive1 and Dir1 to exist already. ordner() and setzeOrdner() go straight to m_wahl and
    // cannot be used before this line.
    m_wahl = new LaufwerkOrdnerWahl(Drive1, Dir1, this);
    connect(m_wahl, &LaufwerkOrdnerWahl::ordnerGewechselt, this, &frmIcon::ordnerGewechselt);
    connect(File1, &QListWidget::currentRowChanged, this, &frmIcon::dateiGewaehlt);
    Barrierefrei::namenSetzen(this);
}

QString frmIcon::ordner() const { return m_wahl->ordner(); }

bool frmIcon::setzeOrdner(const QString& ordner) { return m_wahl->setzeOrdner(ordner); }

void frmIcon::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // setzeOrdner returns false when the picture folder cannot be opened; the home folder then
    // serves as the starting point.
    if (!m_wahl->setzeOrdner(z.gIconPfad))
        m_wahl->setzeOrdner(QDir::homePath());
}

void frmIcon::ordnerGewechselt(const QString& ordner)
{
    {
        // Clearing and filling would otherwise send currentRowChanged to dateiGewaehlt in the
        // middle of the change. As that signal is blocked, Command1 has to be disabled by hand
        // below.
        const QSignalBlocker sperre(File1);
        File1->clear();
        File1->addItems(QDir(ordner).entryList({QStringLiteral("*.ico")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
        File1->setCurrentRow(-1);
    }
    Command1->setEnabled(false);
    IconsAnzeigen();
}

void frmIcon::IconsAnzeigen()
{
    // The old cells are deleted at once, not later, so this must not be reached from a cell's own
    // click. A click only sets the row in File1, which rebuilds nothing.
    qDeleteAll(imgIco);
    imgIco.clear();
    const int pixel = Twips::px(555);
    for (int i = 0; i < File1->count(); ++i) {
        auto* cell = new QToolButton(imgPicture);
        cell->setObjectName(QStringLiteral("imgIco%1").arg(i));
        cell->setAutoRaise(true);
        cell->setCursor(Qt::PointingHandCursor);
        cell->setIconSize(QSize(32, 32));
        const QString name = File1->item(i)->text();
        cell->setIcon(QIcon(iconBild(ordner() + name, 32)));
        cell->setToolTip(name);
        cell->setAccessibleName(name);
        // Columns fill from top to bottom: i = 8 gives column 1 and row 2, so x = 585 and y = 1170
        // twips.
        cell->setGeometry(Twips::rechteck((i / zeilen) * zelle, (i % zeilen) * zelle, 555, 495));
        cell->resize(pixel, Twips::px(495));
        // The captured i stays valid because list and cells are replaced together. Going through
        // File1 marks the row and runs the same checks as a choice in the list.
        connect(cell, &QToolButton::clicked, this, [this, i] { File1->setCurrentRow(i); });
        // Children added to a parent that is already visible stay hidden until shown.
        cell->show();
        imgIco << cell;
    }
    // Rounds up to whole columns: 12 icons give 17 / 6 = 2, 13 give 18 / 6 = 3, none give 0. The
    // width below never drops under the viewport's, so a short or empty gallery still fills it.
    const int spalten = (int(imgIco.size()) + zeilen - 1) / zeilen;
    const int breite = qMax(Twips::px(spalten * zelle), picContainer->viewport()->width());
    imgPicture->resize(breite, picContainer->viewport()->height());
    HScroll1->setValue(0);
}

void frmIcon::dateiGewaehlt(int zeile)
{
    // Row -1 means that nothing is selected.
    if (zeile < 0 || zeile >= File1->count()) {
        Command1->setEnabled(false);
        return;
    }
    const QString pfad = ordner() + File1->item(zeile)->text();
    const QPixmap bild = iconBild(pfad, 32);
    if (bild.isNull()) {
        Dialoge::meldung(this, QStringLiteral("Die Datei %1 ist kein lesbares Icon.").arg(pfad), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Kritisch, QStringLiteral("Fehler"));
        Command1->setEnabled(false);
        return;
    }
    Image1->setPixmap(bild);
    Command1->setEnabled(true);
}

bool frmIcon::uebernehmen()
{
    const int zeile = File1->currentRow();
    // Checked here as well as through Command1, since the method is public. Only buttons 2 to 16
    // take an icon, and the number is used as the index into gIcons below.
    if (zeile < 0 || z.gAktSchalter < 2 || z.gAktSchalter > 16)
        return false;
    const QString quelle = ordner() + File1->item(zeile)->text();
    QString name, meldung;
    if (!Programmicon::IconUebernehmen(quelle, z, QDate::currentDate(), &name, &meldung)) {
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch,
                         QStringLiteral("Icon kopieren"));
        return false;
    }
    // The name comes back from IconUebernehmen and can differ from the chosen file's, because a
    // copy may be renamed. Storing the source name could point to another picture.
    z.gIcons[z.gAktSchalter] = name;
    m_vorschau = Image1->pixmap();
    // A failed save is reported but still returns true: the assignment in z stands, and the dialog
    // closes.
    if (!Leistendateien::IconsSchreiben(z, &meldung))
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
    return true;
}

void frmIcon::hilfe()
{
    frmHilfe h(this);
    h.exec();
    // Back from the help, the chooser starts again at the picture folder.
    m_wahl->setzeOrdner(z.gIconPfad);
}

bool frmIcon::eventFilter(QObject* o, QEvent* e)
{
    // Reacts to the release, so the click is over before the help opens; frmHilfe itself closes on
    // a press.
    if (o == Image1 && e->type() == QEvent::MouseButtonRelease) {
        hilfe();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace leistor
