/*
 * Lets the user pick the folder for a new backup job and writes the job once that choice is
 * confirmed. The open folder is kept by m_wahl, while m_gewaehlt records whether it counts as
 * chosen: a folder click or a newly made folder sets it, a change of drive clears it, and
 * cmdOK_Click() refuses to go on without it. The dialog ends as accepted only after the job has
 * been written, so a caller may run the job straight away.
 */
#include "mainwindow/frmpfadziel.h"

#include "oberflaeche/barrierefrei.h"
#include "dateien/baumkopie.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/laufwerkordnerwahl.h"
#include "mainwindow/dialogteile.h"
#include "mainwindow/zustand.h"
#include "grundwerte/plattform.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace kapselo {

using Plattform::ohneSchraegstrich;

namespace {
const QString kAufforderung = QStringLiteral("Wählen Sie ein Verzeichnis für das Ziel der Sicherungskopie aus");

void fehler(QWidget* w, const QString& text)
{
    Dialoge::meldung(w, text, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Error"));
}

// The proposal for a new folder: the first file of the source without its extension.
QString vorschlag(const QString& quelle)
{
    // A source without files gives an empty string here, and the input box then opens without a
    // proposal.
    const QString erste = QDir(quelle).entryList(QDir::Files, QDir::Unsorted).value(0);
    const int punkt = erste.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts, and not at position 0: "urlaub.2020.jpg" becomes "urlaub.2020",
    // while a name without a dot (position -1) or with its only dot in front stays whole.
    return punkt > 0 ? erste.left(punkt) : erste;
}
} // namespace

frmPfadZiel::frmPfadZiel(Zustand& zustand, int nr, const Quellwahl& quelle, QWidget* parent)
    : QDialog(parent), m_zustand(zustand), m_nr(nr), m_quelle(quelle)
{
    setObjectName(QStringLiteral("frmPfadZiel"));
    setWindowTitle(QStringLiteral(" Pfad für Ziel auswählen"));
    Dialogteile::flaecheEinrichten(this, 9495, 7350);
    drvDrive = Formbau::neu<QComboBox>(this, "drvDrive", {120, 720, 3975, 315});
    drvDrive->setToolTip(QStringLiteral("Wählen Sie hier Das Verzeichniß mit Ihren Bildern!"));
    drvDrive->setAccessibleName(QStringLiteral("Laufwerk"));
    cmdOK = Dialogteile::knopf(this, QStringLiteral("cmdOK"), {5580, 6600, 3795, 495},
                               QStringLiteral("&Pfad für Sicherung übernehmen"));
    cmdOK->setDefault(true);
    dirDirectory = Formbau::neu<QListWidget>(this, "dirDirectory", {120, 1125, 3975, 5940});
    dirDirectory->setAccessibleName(QStringLiteral("Verzeichnisse"));
    Command1 =
        Dialogteile::knopf(this, QStringLiteral("Command1"), {5580, 6060, 3795, 495}, QStringLiteral("&Abbrechen"));
    Label1 = Dialogteile::ueberschrift(this, {180, 120, 9195, 555}, kAufforderung);
    Command2 = Dialogteile::knopf(this, QStringLiteral("Command2"), {5580, 5520, 3795, 495},
                                  QStringLiteral("Neues &Verzeichnis anlegen"));

    m_wahl = new LaufwerkOrdnerWahl(drvDrive, dirDirectory, this);
    connect(m_wahl, &LaufwerkOrdnerWahl::ordnerGewechselt, this,
            [this](const QString& o) { Label1->setText(ohneSchraegstrich(o)); });
    // The path is copied out of the item and opened from the event loop, after the click handler
    // has returned. The delayed call therefore never touches the item, which need not outlive a
    // refill of the list. With the dialog as context, the call is dropped if the dialog is gone by
    // then.
    connect(dirDirectory, &QListWidget::itemClicked, this, [this](QListWidgetItem* e) {
        const QString ziel = e->data(Qt::UserRole).toString();
        QTimer::singleShot(0, this, [this, ziel] {
            if (!oeffnen(ziel))
                return;
            m_gewaehlt = true;
            Dialogteile::markieren(cmdOK);
        });
    });
    // activated comes from the user's choice, not from a change made in code. After it a folder
    // must be clicked or created before the dialog can be confirmed.
    connect(drvDrive, &QComboBox::activated, this, [this] { m_gewaehlt = false; });
    connect(Command2, &QPushButton::clicked, this, &frmPfadZiel::Command2_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmPfadZiel::cmdOK_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    // The result decides whether the dialog can be confirmed without a click. It runs after the
    // connections, so a folder change reported from here on reaches Label1.
    m_gewaehlt = Dialogteile::anfangen(m_wahl, Label1, m_zustand.letztesZiel, kAufforderung);
    Barrierefrei::namenSetzen(this);
    Formbau::erstesZeigen(this, {}, Formbau::Mitte::Bildschirm);
}

QString frmPfadZiel::ordner() const { return m_wahl->ordner(); }

bool frmPfadZiel::oeffnen(const QString& ordner) { return m_wahl->setzeOrdner(ordner); }

void frmPfadZiel::keyPressEvent(QKeyEvent* e)
{
    // Escape does not cancel here: the job is one click from being written.
    if (e->key() == Qt::Key_Escape) {
        // Accepting the event without passing it on keeps QDialog from calling reject().
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmPfadZiel::Command2_Click()
{
    const QString name = Dialoge::eingabe(this, QStringLiteral("Namen für Verzeichnis eingeben:"),
                                          QStringLiteral("Eingabe Verzeichnisname"), vorschlag(m_quelle.quelle));
    if (name.isEmpty())
        return;
    // One folder inside the open one: no separator, no "." or "..".
    if (!istEinfacherDateiname(name)) {
        fehler(this, QStringLiteral("Der Name  %1  ist kein gültiger Verzeichnisname.\n"
                                    "Ein Verzeichnisname enthält kein \"/\" und ist nicht \".\" oder \"..\".")
                         .arg(name));
        return;
    }
    // An open folder "/sicherung" and the name "urlaub" give "/sicherung/urlaub/".
    const QString neu = Plattform::mitSchraegstrich(ordner()) + name + QLatin1Char('/');
    // A folder that exists already is no error, it is simply opened. mkdir() makes one level only,
    // which is enough because the parent is the open folder.
    if (!Plattform::OrdnerVorhanden(neu) && !QDir().mkdir(neu)) {
        fehler(this, QStringLiteral("Das Verzeichnis  %1  konnte nicht angelegt werden.").arg(neu));
        return;
    }
    // If the new folder can't be opened, the earlier state of m_gewaehlt stays.
    if (oeffnen(neu))
        m_gewaehlt = true;
}

void frmPfadZiel::cmdOK_Click()
{
    if (Label1->text().isEmpty() || !m_gewaehlt) {
        fehler(this, QStringLiteral("Es wurde kein Verzeichnis ausgewählt!"));
        return;
    }
    const QString p = ohneSchraegstrich(ordner());
    Auftrag a;
    a.quelle = m_quelle.quelle;
    a.zielOrdner = p;
    // The copy goes into the chosen folder under the source folder's name (the root has none).
    a.ziel = Plattform::mitSchraegstrich(p) + Plattform::letzterTeil(a.quelle);
    a.komplett = m_quelle.komplett;
    // The copy would land in what it copies.
    if (Baumkopie::liegtInnerhalb(Plattform::mitSchraegstrich(a.ziel), a.quelle) ||
        Baumkopie::liegtInnerhalb(Plattform::mitSchraegstrich(p), a.quelle)) {
        // Choosing the parent of the source ends here too: source "/daten/bilder" and chosen
        // folder "/daten" would make the copy "/daten/bilder", the source itself.
        fehler(this, QStringLiteral("Das Ziel  %1  liegt im Quellverzeichnis  %2  oder ist es selbst.\n"
                                    "Bitte wählen Sie ein anderes Verzeichnis.")
                         .arg(p, ohneSchraegstrich(a.quelle)));
        return;
    }
    if (Dialoge::meldung(this, QStringLiteral("Soll die Sicherungskopie im Verzeichnis  %1   angelegt werden ?").arg(p),
                         Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage,
                         QStringLiteral("Ziel für Sicherung")) != Dialoge::Antwort::Ja)
        return;
    QString meldung;
    // A failed write leaves the dialog open, so another folder can be tried. The last target is
    // remembered only once the job is written.
    if (!m_zustand.dateien.auftragSchreiben(m_nr, a, m_quelle.namen, &meldung)) {
        Dialoge::meldung(this, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch,
                         QStringLiteral("Ziel für Sicherung"));
        return;
    }
    m_zustand.letztesZiel = p;
    accept();
}

} // namespace kapselo
