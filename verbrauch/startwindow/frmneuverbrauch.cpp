/*
 * Asks for a name and creates a database of that name in the data folder from the template in the
 * program folder. The constructor builds the form; afterwards the name passes the field's
 * validator, the full check in Command1_Click and a yes/no question before a file is written. A
 * free name is filled by one copy, a name in use goes through a set that also takes away the old
 * side files. A refusal or an error leaves the dialog open with the typed name, and only a
 * finished creation calls accept().
 */
#include "startwindow/frmneuverbrauch.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "datenbank/dateikopie.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "jahr/module1.h"
#include "jahr/verbrauchsdatenbank.h"
#include "grundwerte/twips.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QValidator>
#include <cerrno>

namespace verbrauch {

namespace {
// Refuses a typed or pasted character the name may not hold; the length is the
// field's maximum.
class NamensPruefer : public QValidator
{
public:
    using QValidator::QValidator;
    // Judges characters only and never answers Intermediate. An empty text skips the loop and
    // counts as Acceptable, so the empty case is left to Command1_Click.
    State validate(QString& text, int&) const override
    {
        for (const QChar c : text)
            if (!Verbrauchsdatenbank::zeichenErlaubt(c))
                return Invalid;
        return Acceptable;
    }
};

} // namespace

// File names are appended directly to datenPfad later, so it must arrive with its trailing slash.
frmNeuVerbrauch::frmNeuVerbrauch(const QString& datenPfad, const QString& progPfad, QWidget* parent)
    : QDialog(parent), m_datenPfad(datenPfad), m_progPfad(progPfad)
{
    setObjectName(QStringLiteral("frmNeuVerbrauch"));
    setWindowTitle(QStringLiteral("Weitere Datenbanken (Riduruzid) anlegen."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    // Left, top, width and height use the same unit as setFixedSize below: 120 + 7080 = 7200
    // leaves a margin of 120 within the width of 7320.
    auto* rahmen = Formbau::neu<QGroupBox>(this, QStringLiteral("Frame1"), {120, 60, 7080, 2880});
    rahmen->setAccessibleName(QStringLiteral("Weitere Datenbank anlegen"));
    QFont fett = font();
    fett.setBold(true);
    QFont fettGross = fett;
    fettGross.setPointSizeF(9.75);

    Text2 =
        Formbau::neu<QLabel>(rahmen, QStringLiteral("Text2"), {240, 180, 6600, 1200},
                             QStringLiteral("Benutzen Sie dieses Fenster,\nwenn Sie zusätzlich zu der bestehenden \n"
                                            "Datenbank Riduruzid\nweitere Datenbanken anlegen wollen."));
    Text2->setAlignment(Qt::AlignCenter);
    Text2->setFont(fettGross);
    Text2->setStyleSheet(QStringLiteral("color: #000080;"));

    Label2 = Formbau::neu<QLabel>(rahmen, QStringLiteral("Label2"), {240, 1680, 1500, 375},
                                  QStringLiteral("Eingabe &Name :"));
    txtBenutzer = Formbau::neu<QLineEdit>(rahmen, QStringLiteral("txtBenutzer"), {1800, 1620, 3000, 420});
    txtBenutzer->setMaxLength(Verbrauchsdatenbank::NameHoechstens);
    // setValidator takes no ownership; the field as parent destroys the validator with it.
    txtBenutzer->setValidator(new NamensPruefer(txtBenutzer));
    // Without this the FocusIn events of the field would not reach eventFilter.
    txtBenutzer->installEventFilter(this);
    // The buddy makes the mnemonic in "&Name" move the focus into the field.
    Label2->setBuddy(txtBenutzer);

    Command1 = Formbau::neu<QPushButton>(rahmen, QStringLiteral("Command1"), {1800, 2220, 3000, 495},
                                         QStringLiteral("&Datenbank anlegen"));
    Command1->setFont(fett);
    Command1->setDefault(true);

    Command2 = Formbau::neu<BildKnopf>(this, QStringLiteral("Command2"), {6600, 3000, 540, 540},
                                       QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString());

    connect(Command1, &QPushButton::clicked, this, &frmNeuVerbrauch::Command1_Click);
    connect(Command2, &QAbstractButton::clicked, this, &QDialog::reject);
    setFixedSize(Twips::px(7320), Twips::px(3690));
    Barrierefrei::namenSetzen(this);
}

void frmNeuVerbrauch::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    txtBenutzer->setFocus();
}

// The selection waits for a zero timer because the field handles the focus event, and the mouse
// press that may have caused it, only after this filter; selected at once, the text would lose its
// selection when the click places the cursor. The event itself is passed on, not consumed.
bool frmNeuVerbrauch::eventFilter(QObject* objekt, QEvent* e)
{
    // Entering the field selects its whole text, so a new name replaces the old one.
    if (objekt == txtBenutzer && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtBenutzer, [this] { txtBenutzer->selectAll(); });
    return QDialog::eventFilter(objekt, e);
}

void frmNeuVerbrauch::Command1_Click()
{
    // trimmed() serves the emptiness test alone: three spaces count as no name, but any other name
    // goes on exactly as typed.
    const QString name = txtBenutzer->text();
    if (name.trimmed().isEmpty()) {
        Dialoge::meldung(this, QStringLiteral("Sie müssen erst einen neuen Datei-Namen eingeben!"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Keins, Module1::Titel);
        txtBenutzer->setFocus();
        return;
    }
    // Pasted or set text passes the key filter: the whole name is checked here.
    if (!Verbrauchsdatenbank::nameGueltig(name)) {
        Dialoge::meldung(this, Verbrauchsdatenbank::NamensRegel, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf,
                         Module1::Titel);
        txtBenutzer->setFocus();
        return;
    }
    // Only Ja goes on. The text holds %1 twice, and the single arg() fills both places.
    if (Dialoge::meldung(
            this,
            QStringLiteral("Sie haben  %1  eingegeben\nSoll die Datenbank mit dem Namen   %1  angelegt werden?")
                .arg(name),
            Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage, QStringLiteral(" Eingabe prüfen"),
            Dialoge::Antwort::Nein) != Dialoge::Antwort::Ja)
        return;

    // Two forms of the target are needed: the set works with file names inside its folder, the
    // single copy with the full path.
    const QString datei = name + Verbrauchsdatenbank::Erweiterung;
    const QString ziel = m_datenPfad + datei;
    // Asked once and kept, so that the question and the way of copying chosen below rest on the
    // same answer.
    const bool vorhanden = QFileInfo::exists(ziel);
    if (vorhanden &&
        Dialoge::meldung(
            this,
            QStringLiteral("Die Datei  %1  existiert bereits! Soll sie durch eine leere Datenbank ersetzt werden?")
                .arg(ziel),
            Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage, QStringLiteral("Fehler"),
            Dialoge::Antwort::Nein) != Dialoge::Antwort::Ja)
        return;

    QString grund;
    // 0 stands for success; any other value is the error number shown with grund.
    int nummer = 0;
    if (!vorhanden) {
        // Nobody agreed to a replacement in this branch, so the copy is told not to overwrite a
        // file that has turned up since the check.
        nummer = Dateikopie::kopieren(m_progPfad + Verbrauchsdatenbank::Vorlage, ziel,
                                      Dateikopie::Modus::NichtUeberschreiben, &grund, Dateikopie::Rechte::Privat);
    } else {
        // One set: the emptied database arrives together with the removal of the old one's
        // meter changes and base fees (and of a journal it left), or nothing changes.
        Dateikopie::Satz satz(m_datenPfad);
        nummer = satz.kopieren(m_progPfad + Verbrauchsdatenbank::Vorlage, datei, &grund, Dateikopie::Rechte::Privat);
        // Side files are listed by name; the isFile test keeps those that do not exist out of the
        // set.
        for (const QString& n : Verbrauchsdatenbank::nebenDateien(datei))
            if (QFileInfo(m_datenPfad + n).isFile())
                satz.entfernen(n);
        // Copy and removals take effect only through einsetzen, which is left out once the copy
        // has reported an error.
        if (nummer == 0)
            nummer = satz.einsetzen(&grund);
    }
    if (nummer != 0) {
        // Nothing was replaced: the old database and its side files are as they were.
        Dialoge::fehlerMelden(this, nummer, Module1::Titel, grund);
        return;
    }
    Dialoge::meldung(this, QStringLiteral("Neue Datenbank wurde angelegt unter  \n") + ziel, Dialoge::Knoepfe::OK,
                     Dialoge::Symbol::Keins, Module1::Titel);
    accept();
}

} // namespace verbrauch
