/*
 * Configures the bar's buttons in a window of file lists, radio buttons and actions. The
 * constructor builds the three areas and then laden() fills them. schalterWaehlen() copies the
 * chosen button's tag into Text1 and moves the lists to that program; browsing and typing change
 * Text1, and uebernehmen() or loeschen() pass the result to setzen() of the bar's buttons. The
 * methods share z, the state obtained from the Leistenansicht, where gAktSchalter stays -1 until a
 * button has been chosen. Command1 is switched on by changes and off again after a successful
 * write.
 */
#include "konfig/frmedit.h"

#include "konfig/frmhilfe.h"
#include "konfig/frmicon.h"
#include "konfig/frmpruefen.h"
#include "leiste/autostart.h"
#include "leiste/knoepfe.h"
#include "leiste/leistendateien.h"
#include "leiste/programmicon.h"
#include "mainwindow/leistenansicht.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "oberflaeche/laufwerkordnerwahl.h"
#include "grundwerte/plattform.h"
#include "grundwerte/twips.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>

namespace leistor {

namespace {
// Setting and removing the autostart entry both use this name; with two different names the
// removal would miss the entry.
const QString autostartName = QStringLiteral("Schnellstartleiste");

// These captions are the starting texts; laden() replaces those of buttons 4 to 16 where the
// stored tag yields a program name.
QString entwurfsText(int n)
{
    switch (n) {
    case 1: return QStringLiteral("Menue Programm-Bar");
    case 2: return QStringLiteral("Explorer");
    case 3: return QStringLiteral("Internet");
    case 17: return QStringLiteral("Button Programm - Bar schließen");
    default: break;
    }
    // The design's captions line the numbers up.
    const QString abstand = n == 4 || n == 10 ? QStringLiteral(" ")
                            : n < 10 && n > 6 ? QStringLiteral("   ")
                                              : QStringLiteral("  ");
    return QStringLiteral("Schalter") + abstand + QString::number(n);
}

// The program's name of a Tag naming a file in a folder; empty for "FREI" and the like.
QString programmName(const QString& tag)
{
    // A bare file name without a slash gives an empty result too; uebernehmen() makes up for that
    // with the file name itself.
    if (!tag.contains(QLatin1Char('/')))
        return {};
    QString ordner, name, endung;
    Plattform::fileSplit(tag, ordner, name, endung);
    return name;
}

QPixmap bildVon(const QString& pfad)
{
    const QIcon icon(pfad);
    return icon.isNull() ? QPixmap() : icon.pixmap(32, 32);
}

const QString dreiZeilen = QStringLiteral("Wählen Sie einen Button für die Programm-Bar aus,\r"
                                          "indem Sie einen der Options-Button (rechts im Fenster) mit der Maus "
                                          "aktivieren.\r Siehe auch die Hilfe über das Symbol '?'  oben rechts.");
} // namespace

frmEdit::frmEdit(Leistenansicht& ansicht, QWidget* parent) : QWidget(parent), m_ansicht(ansicht), z(ansicht.zustand())
{
    setObjectName(QStringLiteral("frmEdit"));
    // Closing, by Escape as well, destroys the object, so pointers kept outside must notice that,
    // as a QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Programm-Bar konfigurieren"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::px(13290), Twips::px(8730));
    frameListen();
    frameSchalter();
    rechteSeite();
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
    // Comes after the three building methods: it uses Option1 and Command5 and changes the folder,
    // which can reach ordnerGewechselt() and with it Text1, File1, Command6 and Picture1.
    laden();
    Formbau::erstesZeigen(this, {}, Formbau::Mitte::Bildschirm);
    Barrierefrei::namenSetzen(this);
}

void frmEdit::frameListen()
{
    Frame1 = Formbau::neu<QGroupBox>(this, "Frame1", {120, 120, 5355, 8475},
                                     QStringLiteral("Programm- und Dokumentdateien starten:"));
    Drive1 = Formbau::neu<QComboBox>(Frame1, "Drive1", {120, 300, 2955, 288});
    Drive1->setAccessibleName(QStringLiteral("Laufwerk"));
    Dir1 = Formbau::neu<QListWidget>(Frame1, "Dir1", {120, 660, 5115, 4140});
    Dir1->setAccessibleName(QStringLiteral("Ordner"));
    File1 = Formbau::neu<QListWidget>(Frame1, "File1", {120, 5100, 5115, 3150});
    File1->setAccessibleName(QStringLiteral("Programme"));
    m_wahl = new LaufwerkOrdnerWahl(Drive1, Dir1, this);
    connect(m_wahl, &LaufwerkOrdnerWahl::ordnerGewechselt, this, &frmEdit::ordnerGewechselt);
    // currentRowChanged also fires when code moves the row, so the places that refill or preselect
    // the list block File1's signals.
    connect(File1, &QListWidget::currentRowChanged, this, &frmEdit::dateiGewaehlt);

    Frame3 = Formbau::neu<QGroupBox>(this, "Frame3", {5640, 120, 4755, 855},
                                     QStringLiteral("Pfad zum gewünschten Programm"));
    Text1 = Formbau::neu<QLineEdit>(Frame3, "Text1", {180, 360, 4395, 288});
    Text1->setAccessibleName(Frame3->title());
    // A typed address or path is worth applying.
    connect(Text1, &QLineEdit::textEdited, this, [this] {
        // textEdited comes from typing only, so setText() elsewhere does not light Command1. While
        // no button is chosen there is nothing the text could be applied to.
        if (z.gAktSchalter != -1)
            einladen(Command1, true);
    });
}

void frmEdit::frameSchalter()
{
    Frame2 = Formbau::neu<QGroupBox>(this, "Frame2", {5640, 1140, 4755, 7455},
                                     QStringLiteral("Auswahl Schalter von links n. rechts"));
    for (int n = 1; n <= 17; ++n) {
        auto* o = Formbau::neu<QRadioButton>(Frame2, "", {240, 420 + 240 * (n - 1), n == 17 ? 3990 : 2555, 252},
                                             entwurfsText(n));
        o->setObjectName(QStringLiteral("Option1_%1").arg(n));
        // 1 and 17 are shown but cannot be chosen, in step with the range check in
        // schalterWaehlen().
        o->setEnabled(n != 1 && n != 17);
        // setChecked() does not emit clicked, so the call in schalterWaehlen() does not start the
        // method again.
        connect(o, &QRadioButton::clicked, this, [this, n] { schalterWaehlen(n); });
        Option1[n] = o;
    }
    QFont fett = font();
    fett.setBold(true);
    Command9 = Formbau::neu<QPushButton>(Frame2, "Command9", {240, 4560, 4275, 885},
                                         QStringLiteral("Einstellungen Button löschen"));
    Command9->setToolTip(QStringLiteral("Einstellungen zu ausgewähltem Button löschen"));
    Command9->setIcon(Symbole::symbol(QStringLiteral("loeschen")));
    Command9->setEnabled(false);
    Command3 = Formbau::neu<QPushButton>(Frame2, "Command3", {240, 5460, 4275, 885}, QStringLiteral("Icon´s suchen"));
    Command3->setIcon(Symbole::symbol(QStringLiteral("bearbeiten")));
    Command6 = Formbau::neu<QPushButton>(Frame2, "Command6", {240, 6360, 4275, 885},
                                         QStringLiteral("Icon aus EXE - Datei extrahieren"));
    Command6->setToolTip(QStringLiteral("Icon aus Programm (ausgewählter EXE - Datei) extrahieren"));
    // Stays hidden until command6Zeigen() finds a program in Text1 for one of the buttons from 4
    // up.
    Command6->hide();
    for (QPushButton* k : {Command9, Command3, Command6}) {
        k->setFont(fett);
        k->setIconSize(QSize(32, 32));
    }
    connect(Command9, &QPushButton::clicked, this, &frmEdit::loeschen);
    connect(Command3, &QPushButton::clicked, this, &frmEdit::iconsSuchen);
    connect(Command6, &QPushButton::clicked, this, &frmEdit::ExeIconSpeichern);
}

void frmEdit::rechteSeite()
{
    // Narrow buttons: a size smaller, so that the bold captions fit.
    QFont fett = font();
    fett.setBold(true);
    fett.setPixelSize(11);
    Command4 =
        Formbau::neu<QPushButton>(this, "Command4", {10560, 1380, 2355, 630}, QStringLiteral("Autostart deaktivieren"));
    cmdAutostart = Formbau::neu<QPushButton>(this, "cmdAutostart", {10560, 2040, 2355, 630},
                                             QStringLiteral("Autostart aktivieren"));
    cmdAutostart->setToolTip(QStringLiteral("Verknüpfung in Autostartordner erstellen"));
    Picture1 = Formbau::neu<QLabel>(this, "Picture1", {11460, 2820, 480, 480});
    Picture1->setAccessibleName(QStringLiteral("Icon des Programms"));
    Image2 = Formbau::neu<QLabel>(this, "Image2", {11460, 4980, 555, 495});
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setAccessibleName(QStringLiteral("Icon des Buttons"));
    Command5 =
        Formbau::neu<QPushButton>(this, "Command5", {10560, 5700, 2355, 885}, QStringLiteral("Butons mit Rahmen"));
    Command5->setCheckable(true);
    Command1 = Formbau::neu<QPushButton>(this, "Command1", {10560, 6600, 2355, 885},
                                         QStringLiteral("&Einstellungen Übernehmen"));
    Command1->setEnabled(false);
    Command2 = Formbau::neu<QPushButton>(this, "Command2", {10560, 7500, 2355, 885}, QStringLiteral("&Schließen"));
    for (QPushButton* k : {Command4, cmdAutostart, Command5, Command1, Command2})
        k->setFont(fett);
    // The longest caption fits only a size smaller still.
    fett.setPixelSize(10);
    Command1->setFont(fett);
    Image1 = Formbau::neu<BildKnopf>(this, "Image1", {12480, 120, 495, 495}, QStringLiteral("hilfe"),
                                     QStringLiteral("Hilfe"), QString());
    connect(Command4, &QPushButton::clicked, this, &frmEdit::autostartDeaktivieren);
    connect(cmdAutostart, &QPushButton::clicked, this, &frmEdit::autostartAktivieren);
    connect(Command5, &QPushButton::clicked, this, &frmEdit::rahmenUmschalten);
    connect(Command1, &QPushButton::clicked, this, &frmEdit::uebernehmen);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Image1, &QAbstractButton::clicked, this, &frmEdit::hilfe);
}

void frmEdit::laden()
{
    if (!m_wahl->setzeOrdner(z.gProgPfad))
        m_wahl->setzeOrdner(Plattform::homeOrdner());
    const Knoepfe k = m_ansicht.knoepfe().knoepfe();
    for (int n = 4; n <= 16; ++n) {
        const QString name = programmName(k[n].tag);
        if (!name.isEmpty())
            Option1[n]->setText(name);
    }
    // Each opening starts without a chosen button, which makes uebernehmen() and iconsSuchen() ask
    // for one first.
    z.gAktSchalter = -1;
    // setChecked() does not emit clicked, so showing the stored setting writes no file. The
    // caption names what the next click does, not the present state.
    Command5->setChecked(z.gRahmen);
    Command5->setText(z.gRahmen ? QStringLiteral("Butons ohne Rahmen") : QStringLiteral("Butons mit Rahmen"));
}

QString frmEdit::ordner() const { return m_wahl->ordner(); }

bool frmEdit::setzeOrdner(const QString& ordner) { return m_wahl->setzeOrdner(ordner); }

void frmEdit::einladen(QPushButton* knopf, bool einladend)
{
    knopf->setEnabled(einladend);
    knopf->setStyleSheet(einladend ? QStringLiteral("background-color: #C0FFC0;") : QString());
}

// The box also holds texts such as "FREI" or an internet address; the absolute path test sorts
// those out before the program test. Nothing connects this to Text1, so callers run it after
// setting the box.
void frmEdit::command6Zeigen()
{
    const bool programm =
        z.gSchalterNr >= 4 && QDir::isAbsolutePath(Text1->text()) && Knopfbelegung::istProgramm(Text1->text());
    Command6->setVisible(programm);
}

void frmEdit::ordnerGewechselt(const QString& ordner)
{
    {
        // Clearing and refilling can move the current row; with signals on, dateiGewaehlt() could
        // overwrite Text1 with a file nobody picked. The blocker ends with this scope.
        const QSignalBlocker sperre(File1);
        File1->clear();
        File1->addItems(Knopfbelegung::programme(ordner));
        File1->setCurrentRow(-1);
    }
    if (mExplorerModus) {
        Text1->setText(ordner);
        einladen(Command1, true);
    }
    command6Zeigen();
    Picture1->clear();
}

void frmEdit::dateiGewaehlt(int zeile)
{
    if (zeile < 0)
        return;
    // Folder and file name are joined without a separator, which needs ordner() to end in one.
    Text1->setText(mExplorerModus ? ordner() : ordner() + File1->item(zeile)->text());
    if (z.gAktSchalter != -1)
        einladen(Command1, true);
    command6Zeigen();
}

void frmEdit::schalterWaehlen(int n)
{
    if (n < 2 || n > 16)
        return;
    Option1[n]->setChecked(true);
    // uebernehmen() relies on both numbers: gAktSchalter says whether a button is chosen,
    // gSchalterNr which one to write.
    z.gAktSchalter = n;
    z.gSchalterNr = n;
    const QPixmap bild = bildVon(z.gIconPfad + z.gIcons[n]);
    if (!bild.isNull())
        Image2->setPixmap(bild);
    Text1->setText(m_ansicht.knoepfe().knoepfe()[n].tag);
    if (n >= 4) {
        // Must be off before setzeOrdner() below, or ordnerGewechselt() would replace the
        // program's path in Text1 by its folder and enable Command1.
        mExplorerModus = false;
        const QString pfad = Text1->text();
        // The tests run left to right and stop early, so the lists move only for an absolute path
        // to an existing file; a tag such as "FREI" leaves them where they are.
        if (QDir::isAbsolutePath(pfad) && Plattform::FileExists(pfad) && m_wahl->setzeOrdner(QFileInfo(pfad).path())) {
            const QSignalBlocker sperre(File1);
            // MatchFixedString ignores case, so the entry is found even when the tag spells the
            // name differently in that respect. The row is set with signals blocked, because
            // dateiGewaehlt() would mark the unchanged button for applying.
            const auto treffer = File1->findItems(QFileInfo(pfad).fileName(), Qt::MatchFixedString);
            if (!treffer.isEmpty())
                File1->setCurrentItem(treffer.first());
            Text1->setText(pfad);
        }
    }
    if (n == 2) {
        mExplorerModus = true;
        Dialoge::meldung(this, QStringLiteral("Wählen Sie links den Startpfad für den Explorer aus!"));
    } else if (n == 3) {
        Dialoge::meldung(this, QStringLiteral("Geben Sie im obigen Textfeld eine gültige Internetadresse ein!"));
        // The address is typed, not picked, so the file list is off until another button is
        // chosen.
        File1->setEnabled(false);
        Text1->setFocus();
    } else {
        File1->setEnabled(true);
    }
    einladen(Command9, true);
    Command9->setText(QStringLiteral("Einstellungen Button ") + Option1[n]->text() + QStringLiteral(" löschen"));
    command6Zeigen();
    Picture1->clear();
}

bool frmEdit::schalterGewaehlt()
{
    if (z.gAktSchalter != -1)
        return true;
    Dialoge::meldung(this, dreiZeilen);
    return false;
}

void frmEdit::uebernehmen()
{
    if (!schalterGewaehlt())
        return;
    const int n = z.gSchalterNr;
    const QString pfad = Text1->text();
    // The picture taken from the program becomes the button's only once the user confirms.
    const bool neuesBild = !z.gExeIcon.isEmpty() && mIconExtrahiert;
    // Only the file name is kept, as the pictures are looked up under gIconPfad; without a new
    // picture the test window shows the one the button has.
    const QString icon = neuesBild ? QFileInfo(z.gExeIcon).fileName() : z.gIcons[z.gAktSchalter];
    if (!mGeloescht) {
        frmPruefen pruefen(n, pfad, z.gIconPfad + icon, this);
        if (pruefen.exec() != QDialog::Accepted)
            return;
    }
    // A path "gimp" without a folder has no program name, so the file name is used: the radio
    // button then reads "gimp" and setzen() gets "GIMP". Buttons 2 and 3 pass the text unchanged.
    QString name = programmName(pfad);
    if (name.isEmpty() && n >= 4)
        name = QFileInfo(pfad).fileName();
    QString meldung;
    if (!m_ansicht.knoepfe().setzen(n, {pfad, n >= 4 ? name.toUpper() : pfad}, neuesBild ? icon : QString(),
                                    &meldung)) {
        // Returning here keeps the old caption and leaves Command1 enabled, so the user can try
        // again.
        fehlerZeigen(meldung);
        return;
    }
    if (n >= 4 && !name.isEmpty())
        Option1[n]->setText(name);
    einladen(Command1, false);
}

void frmEdit::loeschen()
{
    const int n = z.gSchalterNr;
    if (n < 2 || n > 16)
        return;
    Text1->clear();
    if (n >= 4) {
        mGeloescht = true;
        Image2->setPixmap(bildVon(z.gIconPfad + QStringLiteral("non.ico")));
    }
    Picture1->clear();
    // A program button loses its picture and its program together.
    QString meldung;
    if (!m_ansicht.knoepfe().setzen(n, {QStringLiteral("FREI"), QStringLiteral("FREI")},
                                    n >= 4 ? QStringLiteral("non.ico") : QString(), &meldung)) {
        fehlerZeigen(meldung);
        return;
    }
    // "LEER" lasts as long as this window: "FREI" has no slash, so at the next opening laden()
    // keeps the caption from entwurfsText().
    if (n >= 4)
        Option1[n]->setText(QStringLiteral("LEER"));
    einladen(Command1, false);
    einladen(Command9, false);
}

void frmEdit::fehlerZeigen(const QString& meldung)
{
    Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, QStringLiteral("Fehler"));
}

void frmEdit::iconsSuchen()
{
    if (!schalterGewaehlt())
        return;
    Command1->setEnabled(true);
    // Drops a picture extracted before, so uebernehmen() takes the icon from gIcons again.
    mIconExtrahiert = false;
    frmIcon wahl(z, this);
    if (wahl.exec() != QDialog::Accepted)
        return;
    Image2->setPixmap(wahl.vorschau());
    Dialoge::meldung(this,
                     QStringLiteral("Sie müssen noch die Schaltfläche [Übernehmen] anklicken damit Ihre Änderungen "
                                    "übernommen werden!"),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Hinweis"));
    einladen(Command1, true);
    command6Zeigen();
    Picture1->clear();
}

void frmEdit::ExeIconSpeichern()
{
    QString meldung;
    const QString programm = Text1->text();
    // A failure without a message passes silently; one with a message is reported. On success
    // gExeIcon is read as the path of the saved picture, the same field uebernehmen() takes the
    // file name from.
    if (Programmicon::ExeIconSpeichern(z, programm, &meldung)) {
        const QPixmap bild = bildVon(z.gExeIcon);
        Picture1->setPixmap(bild);
        Image2->setPixmap(bild);
        QString ordner, name, endung;
        Plattform::fileSplit(programm, ordner, name, endung);
        Dialoge::meldung(this, QStringLiteral("Das Icon der Datei %1 wurde gespeicher unter: \r\n%2\r\nSie finden das "
                                              "Icon wenn Sie auf den Button [Icons suchen] in diesem Fenster klicken.")
                                   .arg(name, z.gExeIcon));
    } else if (!meldung.isEmpty()) {
        fehlerZeigen(meldung);
    }
    Command6->hide();
    mIconExtrahiert = true;
    einladen(Command1, true);
}

void frmEdit::rahmenUmschalten()
{
    // Qt toggles a checkable button before it emits clicked, so isChecked() is the new setting
    // here.
    z.gRahmen = Command5->isChecked();
    Command5->setText(z.gRahmen ? QStringLiteral("Butons ohne Rahmen") : QStringLiteral("Butons mit Rahmen"));
    m_ansicht.rahmenZeigen();
    QString meldung;
    // The bar already shows the new frame; a failed write is reported and the display is not
    // turned back.
    if (!Leistendateien::RahmenSchreiben(z, &meldung))
        fehlerZeigen(meldung);
}

void frmEdit::autostartAktivieren()
{
    QString grund;
    // The program name is appended directly, so gProgPfad has to end in a separator.
    const bool ok = Autostart::SetAutoRun(autostartName, z.gProgPfad + QStringLiteral("Leistor"), &grund);
    Dialoge::meldung(this, ok ? QStringLiteral("Eintrag war erfolgreich.")
                              : QStringLiteral("Eintrag war nicht erfolgreich.\n") + grund);
}

void frmEdit::autostartDeaktivieren()
{
    QString grund;
    if (Autostart::RemoveAutoRun(autostartName, &grund))
        Dialoge::meldung(this, QStringLiteral("Autostart deaktiviert."), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Information, QStringLiteral("Autostartfunktion ausschalten"));
    else
        Dialoge::meldung(this, grund, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch,
                         QStringLiteral("Autostartfunktion ausschalten"));
}

void frmEdit::hilfe()
{
    frmHilfe h(this);
    h.exec();
}

// A QLineEdit passes Enter on to its parent, so without the focus test Enter while typing in Text1
// would apply the entry at once. Going through click() takes the same path as the mouse.
void frmEdit::keyPressEvent(QKeyEvent* e)
{
    // Enter applies, as the window's default button.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && Command1->isEnabled() && !Text1->hasFocus()) {
        Command1->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace leistor
