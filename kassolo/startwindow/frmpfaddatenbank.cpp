/*
 * Changes which folder the program uses for its data, by writing or deleting one settings file. In
 * the dialog, Command2_Click stores the chosen folder and unlocks cmdOK, and cmdOK_Click writes
 * it; PfadEinstellungLoeschen works without the dialog and removes the file. Both get the file
 * name from Startlogik::einstellungsDatei for the portable or the normal mode, so they act on the
 * same setting. Both end the program after success, because a change takes effect at the next
 * start.
 */
#include "startwindow/frmpfaddatenbank.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/global.h"
#include "oberflaeche/dialoge.h"
#include "startwindow/frmsplash.h"
#include "buch/startlogik.h"
#include "oberflaeche/formbau.h"
#include "anwendung/programm.h"
#include "grundwerte/twips.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kassolo {

namespace {
const QString Titel = QStringLiteral("Pfad für Datenbank");
}

frmPfadDatenbank::frmPfadDatenbank(bool portabel, QWidget* parent) : QDialog(parent), m_portabel(portabel)
{
    setObjectName(QStringLiteral("frmPfadDatenbank"));
    setWindowTitle(QStringLiteral("Pfad für Daten Kassolo festlegen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Label1 = Formbau::neu<QLabel>(
        this, QStringLiteral("Label1"), {},
        QStringLiteral("Unter dem von Ihnen ausgewählten Pfad werden alle Daten und Einstellungen gespeichert."));
    Label1->setWordWrap(true);
    Command2 = Formbau::neu<QPushButton>(this, QStringLiteral("Command2"), {},
                                         QStringLiteral("Verzeichnis für Datenbank und Einstellungen auswählen"));
    Command2->setAutoDefault(false);
    Label2 = Formbau::neu<QLabel>(this, QStringLiteral("Label2"), {}, QStringLiteral("Pfad für Datenbank:"));
    lblFileName = Formbau::neu<QLabel>(this, QStringLiteral("lblFileName"), {});
    lblFileName->setWordWrap(true);
    lblFileName->setStyleSheet(QStringLiteral("color: #FF0000; font-weight: bold;"));
    // Keeps room for two lines plus 4 pixels while the label is still empty, so a long path can
    // wrap. With a line spacing of 16 that makes 36 pixels.
    lblFileName->setMinimumHeight(2 * lblFileName->fontMetrics().lineSpacing() + 4);
    Label2->setBuddy(lblFileName);
    cmdOK =
        Formbau::neu<QPushButton>(this, QStringLiteral("cmdOK"), {}, QStringLiteral("&Pfad für Datenbank übernehmen"));
    // Stays off until Command2_Click has a folder, so there is no empty path to take over.
    cmdOK->setEnabled(false);
    cmdOK->setDefault(true);
    Command1 = Formbau::neu<BildKnopf>(this, QStringLiteral("Command1"), {}, QStringLiteral("schliessen"),
                                       QStringLiteral("Fenster schließen"), QString());

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(16, 16, 16, 16);
    spalte->setSpacing(12);
    spalte->addWidget(Label1);
    spalte->addWidget(Command2);
    spalte->addWidget(Label2);
    spalte->addWidget(lblFileName);
    spalte->addStretch();
    auto* unten = new QHBoxLayout;
    unten->addWidget(Command1);
    unten->addStretch();
    unten->addWidget(cmdOK);
    spalte->addLayout(unten);
    setFixedSize(Twips::px(8145), Twips::px(4725));

    connect(Command2, &QPushButton::clicked, this, &frmPfadDatenbank::Command2_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmPfadDatenbank::cmdOK_Click);
    connect(Command1, &QAbstractButton::clicked, this, &QDialog::reject);

    // Without a screen the position is left to the window system. The fixed size must be set
    // before this, since rect() is used to centre: a window of 600 by 300 on an area centred at
    // (960, 520) has its own centre at (299, 149) and moves to (661, 371).
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    Barrierefrei::namenSetzen(this);
}

void frmPfadDatenbank::Command2_Click()
{
    // Files are shown too, so that the user recognises the folder by its contents.
    const QString ordner = modBrowseForFolder::OrdnerWaehlen(QStringLiteral("Wählen Sie einen Ordner aus"),
                                                             QStringLiteral("/"), this, false, QString(), true, true);
    if (ordner.isEmpty())
        return; // cancelled: an earlier choice stays
    // Member and label change together: cmdOK_Click tests the label for being empty but writes the
    // member.
    m_ordner = ordner;
    lblFileName->setText(ordner);
    cmdOK->setEnabled(true);
    cmdOK->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192);"));
}

void frmPfadDatenbank::cmdOK_Click()
{
    using Dialoge::Knoepfe;
    using Dialoge::Symbol;
    if (lblFileName->text().isEmpty()) {
        Dialoge::meldung(this, QStringLiteral("Es wurde kein Verzeichnis ausgewählt!"), Knoepfe::OK, Symbol::Ausruf,
                         QStringLiteral("Error"));
        return;
    }
    Dialoge::meldung(this, QStringLiteral("Ausgewählter Pfad ist: \r\n") + m_ordner, Knoepfe::OK, Symbol::Information,
                     Titel);
    // The mode passed to the constructor decides which file is written; it has to be the mode the
    // program was started in.
    const QString datei = Startlogik::einstellungsDatei(m_portabel);
    QString fehler;
    // On failure the dialog stays open, so the user can try again or choose another folder. The
    // reason is added in brackets only when there is one, which avoids an empty pair.
    if (!Programm::einstellungSchreiben(datei, m_ordner, &fehler)) {
        // The program must not end as if the new folder would apply at the next start.
        Dialoge::fehlerMelden(this, 75, QStringLiteral("Kassolo"),
                              QStringLiteral("Die Einstellung %1 konnte nicht gespeichert werden. Der Pfad für die "
                                             "Datenbank bleibt unverändert.")
                                      .arg(datei) +
                                  (fehler.isEmpty() ? QString() : QStringLiteral(" (") + fehler + QStringLiteral(")")));
        return;
    }
    Dialoge::meldung(this, QStringLiteral("Sie müssen das Kassolo jetzt neu starten"), Knoepfe::OK, Symbol::Information,
                     Titel);
    // The dialog gets its result before the program is told to end.
    accept();
    Programm::beenden();
}

// The window supplies the mode and is the parent of the messages; it is used without a test, so it
// must not be null.
void PfadEinstellungLoeschen(frmSplash* fenster)
{
    // The same file start-up reads and the choice writes: the default data folder of the mode.
    const QString datei = Startlogik::einstellungsDatei(fenster->Portabel);
    switch (Programm::einstellungLoeschen(datei)) {
    // With no setting there is nothing to undo, so the program runs on without a message.
    case Programm::Loeschung::KeineEinstellung: return;
    case Programm::Loeschung::Fehlgeschlagen:
        Dialoge::fehlerMelden(fenster, 75, QStringLiteral("Kassolo"),
                              QStringLiteral("Die Datei %1 konnte nicht gelöscht werden. Die Einstellung für den "
                                             "Datenbankpfad gilt weiter.")
                                  .arg(datei));
        // The file still exists and its folder still applies, so there is no reason to end the
        // program.
        return;
    case Programm::Loeschung::Geloescht:
        Dialoge::meldung(fenster,
                         QStringLiteral("Die Datei ") + datei +
                             QStringLiteral(" wurde gelöscht!\r\nSie müssen jetzt das Kassolo neu starten!"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information,
                         QStringLiteral("Pfadeinstellungen löschen"));
        // Comes after the message, so the user has read why the program closes.
        Programm::beenden();
        return;
    }
}

} // namespace kassolo
