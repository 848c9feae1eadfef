/*
 * Copies the databases and the other files of a backup from the data folder into a folder the user
 * picks. The two lists on the right only show what is due to be copied, they offer no selection. A
 * click in the folder list switches the button on, and Command1_Click reads the target from the
 * folder list when it is pressed, so the folder open at that moment counts. A successful backup
 * closes the window.
 */
#include "startwindow/frmsichern.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "jahr/datensicherung.h"
#include "jahr/verbrauchsdatenbank.h"
#include "oberflaeche/laufwerkordnerwahl.h"
#include "grundwerte/plattform.h"
#include "grundwerte/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace verbrauch {

frmSichern::frmSichern(const QString& datenPfad, QWidget* parent) : QDialog(parent), m_datenPfad(datenPfad)
{
    setObjectName(QStringLiteral("frmSichern"));
    setWindowTitle(QStringLiteral("  Verbrauchs-Daten  sichern"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont fett = font();
    fett.setBold(true);
    // The bold font passes to the child widgets; those with setFont below get the larger one as
    // well.
    setFont(fett);
    QFont fettGross = fett;
    fettGross.setPointSizeF(9.75);
    const QString dunkelblau = QStringLiteral("color: #000080;");

    Drive1 = Formbau::neu<QComboBox>(this, QStringLiteral("Drive1"), {120, 120, 3555, 315});
    Drive1->setAccessibleName(QStringLiteral("Laufwerk"));
    Dir1 = Formbau::neu<QListWidget>(this, QStringLiteral("Dir1"), {120, 600, 3555, 4815});
    Dir1->setAccessibleName(QStringLiteral("Ordner"));

    Label2 = Formbau::neu<QLabel>(this, QStringLiteral("Label2"), {4320, 180, 5000, 375},
                                  QStringLiteral("Verbrauchskosten - Daten"));
    Label2->setFont(fettGross);
    Label2->setStyleSheet(dunkelblau);
    FileVerbrauch = Formbau::neu<QListWidget>(this, QStringLiteral("FileVerbrauch"), {3900, 600, 3255, 1950});
    FileVerbrauch->setAccessibleName(QStringLiteral("Verbrauchsdatenbanken"));
    FileVerbrauch->setFont(fettGross);
    FileVerbrauch->setStyleSheet(QStringLiteral("color: blue;"));
    // Disabled because it is there to be read: sichern is given the two folders and no list of
    // names, so a selection here would have no effect.
    FileVerbrauch->setEnabled(false);
    FilesWechsel = Formbau::neu<QListWidget>(this, QStringLiteral("FilesWechsel"), {7260, 600, 3015, 1950});
    FilesWechsel->setAccessibleName(QStringLiteral("Zugehörige Dateien"));
    FilesWechsel->setStyleSheet(QStringLiteral("color: blue;"));
    FilesWechsel->setEnabled(false);

    Command1 = Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), {3900, 2640, 6375, 435},
                                         QStringLiteral("Wählen Sie zuerst links ein Verzeichnis aus"));
    // Stays off until Dir1_Click, so the home folder opened at the start does not become the
    // target without a click.
    Command1->setEnabled(false);

    Label7 = Formbau::neu<QLabel>(
        this, QStringLiteral("Label7"), {3900, 3240, 6375, 735},
        QStringLiteral("Wählen Sie zuerst links ein Verzeichnis aus, in dem die Dateien gesichert werden sollen!"));
    Label7->setFont(fettGross);
    Label7->setStyleSheet(dunkelblau);
    Label7->setWordWrap(true);
    Label6 =
        Formbau::neu<QLabel>(this, QStringLiteral("Label6"), {3840, 4080, 6435, 735},
                             QStringLiteral("Klicken Sie anschließend auf die Schaltfläche:          [In ausgewähltes "
                                            "Verzeichnis Sichern]"));
    Label6->setFont(fettGross);
    Label6->setStyleSheet(dunkelblau);
    Label6->setWordWrap(true);

    Command2 = Formbau::neu<BildKnopf>(this, QStringLiteral("Command2"), {9660, 4860, 540, 540},
                                       QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString());
    setFixedSize(Twips::px(10410), Twips::px(5595));

    // Drives the drive box and the folder list together, which is why both are built before it; as
    // a child it ends with the dialog.
    m_ordner = new LaufwerkOrdnerWahl(Drive1, Dir1, this);
    // The restore window listens to ordnerGewechselt because its file lists depend on the open
    // folder. The lists here show the data folder, so only the click that picks a target matters.
    connect(m_ordner, &LaufwerkOrdnerWahl::geklickt, this, &frmSichern::Dir1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmSichern::Command1_Click);
    connect(Command2, &QAbstractButton::clicked, this, &QDialog::reject);

    // The folder list starts at home; the lists on the right show what a backup copies.
    m_ordner->setzeOrdner(Plattform::homeOrdner());
    dateienZeigen();
    Barrierefrei::namenSetzen(this);
}

QString frmSichern::zielOrdner() const { return m_ordner->ordner(); }

bool frmSichern::ordnerOeffnen(const QString& ordner) { return m_ordner->setzeOrdner(ordner); }

// Empties both lists first, so it can be called again at any time without doubling entries;
// Command1_Click does so before a backup.
void frmSichern::dateienZeigen()
{
    FileVerbrauch->clear();
    FilesWechsel->clear();
    // One list of names is split by its ending: names with the database extension, in upper or
    // lower case, go to FileVerbrauch and the others to FilesWechsel. The conditional picks the
    // widget, and addItem then runs on it.
    for (const QString& n : Datensicherung::sicherungsDateien(m_datenPfad))
        (n.endsWith(Verbrauchsdatenbank::Erweiterung, Qt::CaseInsensitive) ? FileVerbrauch : FilesWechsel)->addItem(n);
}

// Stores no folder: the target is asked for later through zielOrdner(). Further clicks set the
// same values again, and nothing in this class switches the button off afterwards.
void frmSichern::Dir1_Click()
{
    Command1->setEnabled(true);
    Command1->setText(QStringLiteral("In links ausgewähltes Verzeichnis Sichern"));
    Command1->setStyleSheet(QStringLiteral("background-color: #C0FFC0;"));
}

void frmSichern::Command1_Click()
{
    const QString ziel = zielOrdner();
    const QString titel = QStringLiteral("Datensicherung");
    // A backup into the data folder would copy the files onto themselves, so it is turned away
    // before anything is read or written.
    if (Plattform::gleicheDatei(ziel, m_datenPfad)) {
        Dialoge::meldung(this,
                         QStringLiteral("Das ist der Ordner der Verbrauchsdaten selbst. Wählen Sie bitte einen anderen "
                                        "Ordner für die Sicherung aus."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, titel);
        return;
    }
    // Files may have come or gone since the window opened, so the display is brought up to date
    // just before the copying.
    dateienZeigen();
    // Set and restored around this one call, so that the messages below appear with the normal
    // cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<Datensicherung::Fehlschlag> fehler = Datensicherung::sichern(m_datenPfad, ziel);
    QApplication::restoreOverrideCursor();
    // For the messages only, the copying uses ziel. On Windows "C:/Sicherung/" becomes
    // "C:\Sicherung": cleanPath drops the last slash, toNativeSeparators turns the others.
    const QString ordner = QDir::toNativeSeparators(QDir::cleanPath(ziel));
    // An empty list means success. In the text below, arg() is applied before the list of failures
    // is appended, so a "%1" in a file name is not taken for a placeholder.
    if (!fehler.isEmpty()) {
        // The window stays open, so that another folder can be chosen.
        Dialoge::meldung(this,
                         QStringLiteral("Die Daten konnten nicht nach %1 kopiert werden; eine frühere Sicherung dort "
                                        "ist unverändert. Grund:\n")
                                 .arg(ordner) +
                             Dateikopie::auflisten(fehler),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, titel);
        return;
    }
    Dialoge::meldung(this, QStringLiteral("Die Daten wurden nach ") + ordner + QStringLiteral(" kopiert."),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, titel);
    accept();
}

} // namespace verbrauch
