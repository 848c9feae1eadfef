/*
 * Lets the user change a register's caption and picture and writes both to the list in one step.
 * The constructor builds the widgets, then fills them with the stored values and a start folder.
 * Each change of folder refills File1 and ListView1 in step, so a row number means the same file
 * in both. Clicks change only the dialog's preview and its pictures; the list is written in
 * uebernehmen alone, which sets the result flags after success.
 */
#include "konfiguration/frmedit.h"

#include "artikel/artikeldatenbank.h"
#include "artikel/einkaufsliste.h"
#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "oberflaeche/laufwerkordnerwahl.h"
#include "grundwerte/plattform.h"
#include "textmodell/rasterbild.h"
#include "grundwerte/twips.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace warlino {

namespace {
constexpr int MaxZeichen = 20;
constexpr int Bildgroesse = 32;

// Fits the picture into 32 by 32 pixels with its proportions kept, so 48 by 24 becomes 32 by 16,
// and smaller pictures are enlarged. A null image gives an empty pixmap, which clears the label it
// is set on.
QPixmap alsBild(const QImage& bild)
{
    return bild.isNull() ? QPixmap()
                         : QPixmap::fromImage(
                               bild.scaled(Bildgroesse, Bildgroesse, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
} // namespace

// The order of the calls matters: aktivieren writes into widgets that aufbauen creates. Both
// folders get a closing slash here, so names can simply be appended later. The list is held by
// reference and has to outlive the dialog.
frmEdit::frmEdit(Einkaufsliste& liste, int registerNr, const QString& caption, const QString& programmOrdner,
                 const QString& startOrdner, QWidget* parent)
    : QDialog(parent),
      m_liste(liste),
      mRegisterNr(registerNr),
      m_caption(caption),
      m_programmOrdner(Plattform::mitSchraegstrich(programmOrdner)),
      m_startOrdner(Plattform::mitSchraegstrich(startOrdner))
{
    setWindowTitle(QStringLiteral("Warlino konfigurieren"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Twips::px(10680), Twips::px(7875));
    aufbauen();
    Barrierefrei::namenSetzen(this);
    aktivieren();
}

void frmEdit::aufbauen()
{
    // The stored pictures of the registers in a row across the top; tab 9's stays hidden.
    for (int n = 1; n <= Artikeldatenbank::Tabs; ++n) {
        // The index is the tab number, so Image[0] stays null. The left edge moves by 660 for each
        // tab: 240 for the first, 1560 for the third.
        Image[n] = Formbau::neu<QLabel>(this, QStringLiteral("Image%1").arg(n), {240 + (n - 1) * 660, 120, 495, 495});
        Image[n]->setScaledContents(true);
        Image[n]->setFrameShape(QFrame::Box);
        Image[n]->setAccessibleName(QStringLiteral("Symbol von Register %1").arg(n));
        Image[n]->setPixmap(alsBild(Rasterbild::bildLesen(m_liste.registerIcon(n))));
        Image[n]->setVisible(n <= Artikeldatenbank::LetztesRegister);
    }

    Frame1 =
        Formbau::neu<QGroupBox>(this, QStringLiteral("Frame1"), {240, 840, 4335, 6735}, QStringLiteral("Icon suchen"));
    Drive1 = Formbau::neu<QComboBox>(Frame1, QStringLiteral("Drive1"), {120, 300, 4095, 315});
    Drive1->setAccessibleName(QStringLiteral("Laufwerk"));
    Dir1 = Formbau::neu<QListWidget>(Frame1, QStringLiteral("Dir1"), {120, 720, 4095, 2895});
    Dir1->setAccessibleName(QStringLiteral("Ordner"));
    File1 = Formbau::neu<QListWidget>(Frame1, QStringLiteral("File1"), {120, 3720, 4095, 2895});
    File1->setAccessibleName(QStringLiteral("Icon-Dateien"));
    m_wahl = new LaufwerkOrdnerWahl(Drive1, Dir1, this);
    // Browsing with the drive box or the folder list reaches the two file views through this
    // signal.
    connect(m_wahl, &LaufwerkOrdnerWahl::ordnerGewechselt, this, &frmEdit::ordnerFuellen);
    connect(File1, &QListWidget::itemClicked, this, &frmEdit::dateiGeklickt);

    Text1 = Formbau::neu<QLineEdit>(this, QStringLiteral("Text1"), {4800, 1140, 3135, 315});
    Formbau::etikett(this, QStringLiteral("Label1"), QStringLiteral("Register - Text eingeben"), {4800, 840, 3135, 255},
                     Text1);
    // At most 20 typed characters; a longer caption from the tab stays as it is until edited.
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Input is refused only when it is over the limit and also longer than before, so an
        // overlong caption can still be shortened: 25 to 24 characters passes. A paste that goes
        // too far is refused as a whole, not cut.
        if (t.size() > MaxZeichen && t.size() > m_letzterText.size()) {
            // Puts the cursor back by the number of refused characters: with 20 characters and the
            // cursor at 5, one more key gives length 21 and cursor 6, so pos is 6 - 1 = 5.
            const int pos = Text1->cursorPosition() - int(t.size() - m_letzterText.size());
            // setText does not emit textEdited, so this handler is not entered again.
            Text1->setText(m_letzterText);
            Text1->setCursorPosition(qMax(0, pos));
            return;
        }
        m_letzterText = t;
    });

    ListView1 = Formbau::neu<QListWidget>(this, QStringLiteral("ListView1"), {4800, 1800, 3528, 5175});
    Formbau::etikett(this, QStringLiteral("Label3"), QStringLiteral("Icons auswählen"), {4800, 1560, 3528, 255},
                     ListView1);
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(Bildgroesse, Bildgroesse));
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setMovement(QListView::Static);
    connect(ListView1, &QListWidget::itemClicked, this, &frmEdit::iconGeklickt);

    imgAuswahl = Formbau::neu<QLabel>(this, QStringLiteral("imgAuswahl"), {8520, 2160, 735, 735});
    imgAuswahl->setScaledContents(true);
    imgAuswahl->setFrameShape(QFrame::Box);
    Formbau::etikett(this, QStringLiteral("Label2"), QStringLiteral("Ausgewähltes Symbol "), {8520, 1800, 2040, 255},
                     imgAuswahl);
    imgAuswahl->setAccessibleName(QStringLiteral("Ausgewähltes Symbol"));

    Command1 = Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), {8220, 5760, 2340, 495},
                                         QStringLiteral("&Änderungen übernehmen"));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &frmEdit::uebernehmen);
    Command2 = new BildKnopf(QStringLiteral("schliessen"), QStringLiteral("Zurück zum Warlino"), QString(), this);
    Formbau::einrichten(Command2, QStringLiteral("Command2"), {9660, 6600, 555, 555});
    // Leaving through reject writes nothing, and uebernommen stays false.
    connect(Command2, &QAbstractButton::clicked, this, &QDialog::reject);
}

void frmEdit::aktivieren()
{
    Text1->setText(m_caption);
    // Has to be set by hand, since setText does not emit textEdited. With an empty value here, the
    // first edit of a caption of 25 characters would count as growth and clear the field.
    m_letzterText = m_caption;
    // The suite's picture folder first, the list's own second, else where the user is.
    QString ordner = m_startOrdner;
    for (const QString& name : {QStringLiteral("Icons"), QStringLiteral("Icons_Wlo")})
        if (DirExistsEx(m_programmOrdner + name)) {
            ordner = m_programmOrdner + name + QLatin1Char('/');
            break;
        }
    ordnerOeffnen(ordner);
    // A tab that is no register starts with an empty preview. Showing the stored picture leaves
    // mIconNr at 0, so it does not count as picked.
    if (Artikeldatenbank::istRegister(mRegisterNr))
        vorschauSetzen(Rasterbild::bildLesen(m_liste.registerIcon(mRegisterNr)));
}

bool frmEdit::DirExistsEx(const QString& sPath) { return Plattform::OrdnerVorhanden(sPath); }

QString frmEdit::iconOrdner() const { return m_wahl->ordner(); }

// Falls back to the home folder when the wanted one cannot be set. The views are then filled from
// the folder m_wahl reports, not from the argument.
void frmEdit::ordnerOeffnen(const QString& ordner)
{
    if (!m_wahl->setzeOrdner(Plattform::mitSchraegstrich(ordner)))
        m_wahl->setzeOrdner(Plattform::homeOrdner());
    ordnerFuellen(m_wahl->ordner());
}

// A row outside the list, such as -1 for no current row, gives an empty path; the image loaded
// from it is null, and the callers stop there.
QString frmEdit::dateiPfad(int zeile) const
{
    const QListWidgetItem* e = File1->item(zeile);
    return e ? iconOrdner() + e->text() : QString();
}

// The icon view shows the icon files of one folder, built anew for each folder. A file that
// cannot be read keeps its place as an empty entry that cannot be picked.
void frmEdit::ordnerFuellen(const QString& ordner)
{
    // Both views are emptied and refilled together to keep their rows aligned. The preview and
    // mIconNr are left alone, so a picked picture survives a change of folder.
    File1->clear();
    ListView1->clear();
    const QStringList dateien =
        QDir(ordner).entryList({QStringLiteral("*.ico")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& datei : dateien) {
        File1->addItem(datei);
        // The name is appended directly, so ordner has to end with a slash.
        const QImage bild(ordner + datei);
        auto* eintrag = new QListWidgetItem(ListView1);
        eintrag->setToolTip(datei);
        eintrag->setData(Qt::AccessibleTextRole, datei);
        if (bild.isNull()) {
            // Clears the enabled flag as well, which iconGeklickt tests before it loads anything.
            eintrag->setFlags(Qt::NoItemFlags);
            eintrag->setToolTip(QStringLiteral("%1 (nicht lesbar)").arg(datei));
        } else {
            eintrag->setIcon(QIcon(alsBild(bild)));
        }
    }
}

// Keeps the picture in its full size in m_auswahl; only the label gets the reduced one.
void frmEdit::vorschauSetzen(const QImage& bild)
{
    m_auswahl = bild;
    imgAuswahl->setPixmap(alsBild(bild));
}

void frmEdit::iconGeklickt(QListWidgetItem* eintrag)
{
    if (!eintrag || !(eintrag->flags() & Qt::ItemIsEnabled))
        return;
    // The row in the icon view also finds the file name in File1, because ordnerFuellen adds one
    // entry to each for every file.
    const int zeile = ListView1->row(eintrag);
    const QImage bild(dateiPfad(zeile));
    if (bild.isNull())
        return; // unreadable since the folder was shown: the preview stays as it was
    // Counted from 1 so that 0 can mean no pick: the third entry has row 2 and gives 3.
    mIconNr = zeile + 1;
    // Moving the selection in code does not emit itemClicked, so dateiGeklickt does not run as
    // well.
    File1->setCurrentRow(zeile);
    vorschauSetzen(bild);
    // The bounds protect the array access. This changes the picture in the dialog's top row only,
    // not the one stored in the list.
    if (mRegisterNr >= 1 && mRegisterNr <= Artikeldatenbank::Tabs)
        Image[mRegisterNr]->setPixmap(alsBild(bild));
}

// Changes the preview but not mIconNr, so a click here does not by itself lead to a stored
// picture. After a pick in the icon view, the file clicked last is the one that is stored.
void frmEdit::dateiGeklickt()
{
    const QImage bild(dateiPfad(File1->currentRow()));
    if (!bild.isNull()) // a file that is no picture leaves the preview as it was
        vorschauSetzen(bild);
}

void frmEdit::uebernehmen()
{
    QByteArray icon;
    // Without a pick in the icon view, icon stays empty and no picture is passed on.
    if (mIconNr != 0 && !m_auswahl.isNull()) {
        QBuffer puffer(&icon);
        puffer.open(QIODevice::WriteOnly);
        // Encodes the full-size picture as PNG into icon through the buffer, without a temporary
        // file.
        m_auswahl.save(&puffer, "PNG");
    }
    QString meldung;
    if (!m_liste.registerAnpassen(mRegisterNr, Text1->text(), icon, &meldung)) {
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
        return; // the dialog stays open with what the user typed and picked
    }
    // The flags are set only after the list has accepted the change, so a failed attempt leaves
    // both false.
    m_iconGespeichert = !icon.isEmpty();
    m_uebernommen = true;
    accept();
}

} // namespace warlino
