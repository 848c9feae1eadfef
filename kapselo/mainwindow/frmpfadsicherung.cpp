/*
 * Lets the user pick the source through several routes that meet in m_wahl, whose ordnerGewechselt
 * signal rewrites Label1 and refills File1. The handlers then put their own text into Label1 and
 * set m_gewaehlt, which cmdOK_Click() demands before it asks for confirmation. Only after a Yes
 * does it fill m_auswahl, remember the source in m_zustand and close the dialog. While
 * mBeschaeftigt is set, File1_Click() ignores selection changes made by the code.
 */
#include "mainwindow/frmpfadsicherung.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/laufwerkordnerwahl.h"
#include "mainwindow/dialogteile.h"
#include "mainwindow/zustand.h"
#include "grundwerte/plattform.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace kapselo {

using Plattform::ohneSchraegstrich;

namespace {
const QString kAufforderung = QStringLiteral("Wählen Sie eine Datei oder eine Verzeichnis für die Sicherungskopie aus");

void hinweis(QWidget* w, const QString& text, const QString& titel)
{
    Dialoge::meldung(w, text, Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, titel);
}
} // namespace

// The state is kept by reference and written on confirmation, so it must outlive the dialog.
frmPfadSicherung::frmPfadSicherung(Zustand& zustand, QWidget* parent) : QDialog(parent), m_zustand(zustand)
{
    setObjectName(QStringLiteral("frmPfadSicherung"));
    setWindowTitle(QStringLiteral("Verzeichnis oder Dateien  für Sicherung auswählen"));
    Dialogteile::flaecheEinrichten(this, 9585, 7740);
    using Dialogteile::knopf;
    Command1 = knopf(this, QStringLiteral("Command1"), {240, 7200, 1755, 435}, QStringLiteral("&Abbrechen"));
    dirDirectory = Formbau::neu<QListWidget>(this, "dirDirectory", {180, 2100, 4095, 4815});
    dirDirectory->setAccessibleName(QStringLiteral("Verzeichnisse"));
    cmdOK = knopf(this, QStringLiteral("cmdOK"), {5640, 7200, 3795, 435}, QStringLiteral("&Pfad Sicherung übernehmen"));
    drvDrive = Formbau::neu<QComboBox>(this, "drvDrive", {180, 720, 4155, 315});
    drvDrive->setToolTip(QStringLiteral("Wählen Sie hier Das Verzeichniß mit Ihren Bildern!"));
    drvDrive->setAccessibleName(QStringLiteral("Laufwerk"));
    Label1 = Dialogteile::ueberschrift(this, {180, 60, 9195, 555}, kAufforderung);
    File1 = Formbau::neu<QListWidget>(this, "File1", {5640, 2100, 3795, 4770});
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    File1->setAccessibleName(QStringLiteral("Dateien"));
    cmdFolder = knopf(this, QStringLiteral("cmdFolder"), {180, 1140, 4155, 375},
                      QStringLiteral("Durchsuchen nur Verzeichnis"), 8.25);
    const QString optStil = QStringLiteral("background: rgb(255, 255, 192); font-weight: bold; font-size: 8pt;");
    optAuswahl1 = Formbau::neu<QRadioButton>(this, "optAuswahl1", {6360, 720, 3015, 285},
                                             QStringLiteral("komplettes Verzeichnis"));
    optAuswahl2 = Formbau::neu<QRadioButton>(this, "optAuswahl2", {6360, 1200, 3015, 285},
                                             QStringLiteral("Ausgewählte Datei / Dateien"));
    optAuswahl1->setStyleSheet(optStil);
    optAuswahl2->setStyleSheet(optStil);
    // Radio buttons with the same parent exclude each other, so checking one here or in a handler
    // unchecks the other.
    optAuswahl2->setChecked(true);
    Command2 = knopf(this, QStringLiteral("Command2"), {6360, 1620, 3015, 375},
                     QStringLiteral("&Alle Dateien auswählen"), 8.25);
    // Enter therefore selects all files instead of confirming the dialog.
    Command2->setDefault(true);
    Command4 = knopf(this, QStringLiteral("Command4"), {180, 1620, 4155, 375},
                     QStringLiteral("Durchsuchen einzelne Datei"), 8.25);

    m_wahl = new LaufwerkOrdnerWahl(drvDrive, dirDirectory, this);
    // Runs on a folder change and overwrites Label1, so a handler that wants another text there
    // has to set it after opening the folder.
    connect(m_wahl, &LaufwerkOrdnerWahl::ordnerGewechselt, this, [this](const QString& o) {
        Label1->setText(ohneSchraegstrich(o));
        dateienZeigen(o);
    });
    // A single click opens a folder (after the click has been handled by the list).
    connect(dirDirectory, &QListWidget::itemClicked, this, [this](QListWidgetItem* e) {
        // The path is copied out now, because the list may have been refilled and the item deleted
        // by the time the delayed call runs.
        const QString ziel = e->data(Qt::UserRole).toString();
        // oeffnen() must stand first: with the operands swapped, a pick made earlier would
        // short-circuit the expression and the folder would not open. A failed opening keeps the
        // earlier pick.
        QTimer::singleShot(0, this, [this, ziel] { m_gewaehlt = oeffnen(ziel) || m_gewaehlt; });
    });
    // activated comes from the user's choice, not from changes made by code. Choosing a drive
    // drops the earlier pick, so a folder or files must be picked again before confirming.
    connect(drvDrive, &QComboBox::activated, this, [this] {
        Label1->clear();
        m_gewaehlt = false;
    });
    connect(File1, &QListWidget::itemSelectionChanged, this, &frmPfadSicherung::File1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] {
        // Keeps File1_Click() from replacing the folder in Label1 with a file count. In an empty
        // folder nothing gets selected, so that does not count as a pick.
        mBeschaeftigt = true;
        File1->selectAll();
        mBeschaeftigt = false;
        m_gewaehlt = m_gewaehlt || File1->count() > 0;
    });
    connect(cmdFolder, &QPushButton::clicked, this, &frmPfadSicherung::cmdFolder_Click);
    connect(Command4, &QPushButton::clicked, this, &frmPfadSicherung::Command4_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmPfadSicherung::cmdOK_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    // The source confirmed last in this run, else the home folder with the prompt.
    m_gewaehlt = Dialogteile::anfangen(m_wahl, Label1, m_zustand.letzteQuelle, kAufforderung);
    if (m_gewaehlt)
        Label1->setText(m_zustand.letzteQuelle);
    Barrierefrei::namenSetzen(this);
    Formbau::erstesZeigen(this, {}, Formbau::Mitte::Bildschirm);
}

QString frmPfadSicherung::ordner() const { return m_wahl->ordner(); }

bool frmPfadSicherung::oeffnen(const QString& ordner) { return m_wahl->setzeOrdner(ordner); }

void frmPfadSicherung::dateienZeigen(const QString& ordner)
{
    // Hidden files are not listed, as they are not offered anywhere else.
    File1->clear();
    // This order, by name without regard to case, is also the order in which cmdOK_Click()
    // collects the names.
    File1->addItems(QDir(ordner).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void frmPfadSicherung::File1_Click()
{
    if (mBeschaeftigt)
        return;
    const QList<QListWidgetItem*> gewaehlt = File1->selectedItems();
    // In folder /daten/, selecting a.txt shows "/daten/a.txt"; selecting two files shows "/daten
    // ( 2 Dateien )". An empty selection, as after a refill, leaves both the text and m_gewaehlt
    // as they are.
    if (gewaehlt.size() == 1) {
        Label1->setText(Plattform::mitSchraegstrich(ordner()) + gewaehlt.first()->text());
    } else if (gewaehlt.size() > 1) {
        Label1->setText(QStringLiteral("%1  ( %2 Dateien )").arg(ohneSchraegstrich(ordner())).arg(gewaehlt.size()));
    }
    if (!gewaehlt.isEmpty())
        m_gewaehlt = true;
}

void frmPfadSicherung::cmdFolder_Click()
{
    const QString wahl = modBrowseForFolder::OrdnerWaehlen(QStringLiteral("Wählen Sie ein Verzeichnis aus"),
                                                           drvDrive->currentText(), this, false, QString(), true);
    // Cancelling returns here with the earlier folder, option and pick untouched.
    if (wahl.isEmpty()) {
        hinweis(this, QStringLiteral("Es wurde kein Verzeichnis ausgewählt!"), QStringLiteral("Datei auswählen"));
        return;
    }
    if (!oeffnen(wahl)) {
        Dialoge::meldung(this, QStringLiteral("Das Verzeichnis %1 kann nicht geöffnet werden.").arg(wahl),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Datei auswählen"));
        return;
    }
    Label1->setText(wahl);
    // Makes cmdOK_Click() take the whole folder, whatever is marked in File1.
    optAuswahl1->setChecked(true);
    m_gewaehlt = true;
    hinweis(this,
            QStringLiteral("Alle Dateien, Verzeichnisse und Unterverzeichnisse von \n%1\nwurden ausgewählt!").arg(wahl),
            QStringLiteral("Verzeichnis kopieren"));
    // Selecting single files has no use once the whole folder is chosen; nothing in this class
    // shows the button again.
    Command2->hide();
}

void frmPfadSicherung::Command4_Click()
{
    // Stays set until the file has been marked, so each way out of this method must reset it;
    // otherwise later clicks in File1 would be ignored.
    mBeschaeftigt = true;
    const QString wahl = modBrowseForFolder::OrdnerWaehlen(QStringLiteral("Wählen Sie eine Datei aus"),
                                                           drvDrive->currentText(), this, false, QString(), true, true);
    QString ordnerTeil, name, endung;
    if (!wahl.isEmpty())
        Plattform::fileSplit(wahl, ordnerTeil, name, endung);
    // Covers both a cancelled dialog, where the parts were never filled, and a path that ends
    // without a file name.
    if (name.isEmpty()) {
        mBeschaeftigt = false;
        hinweis(this, QStringLiteral("Es wurde keine Datei ausgewählt!"), QStringLiteral("Datei auswählen"));
        return;
    }
    // The folder has to be open before the search below, since File1 lists the files of the open
    // folder.
    if (!oeffnen(ordnerTeil)) {
        mBeschaeftigt = false;
        Dialoge::meldung(this, QStringLiteral("Das Verzeichnis %1 kann nicht geöffnet werden.").arg(ordnerTeil),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Datei auswählen"));
        return;
    }
    // The parts come without the dot: "brief" and "txt" give "brief.txt", while a name without an
    // ending is used as it is.
    const QString datei = endung.isEmpty() ? name : name + QLatin1Char('.') + endung;
    // Case counts, because "A.txt" and "a.txt" can lie side by side in one folder. A hidden file
    // is not in the list, so it finds no match and does not count as a pick.
    const QList<QListWidgetItem*> treffer = File1->findItems(datei, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!treffer.isEmpty()) {
        treffer.first()->setSelected(true);
        m_gewaehlt = true;
    }
    Label1->setText(ohneSchraegstrich(ordner()));
    mBeschaeftigt = false;
}

bool frmPfadSicherung::frage(const QString& text)
{
    // Any answer other than Ja counts as a no.
    return Dialoge::meldung(this, text, Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage,
                            QStringLiteral("Sicherung erstellen")) == Dialoge::Antwort::Ja;
}

void frmPfadSicherung::cmdOK_Click()
{
    // A folder or files must have been picked: the prompt or an empty line is no source.
    if (Label1->text().isEmpty() || !m_gewaehlt) {
        Dialoge::meldung(this, QStringLiteral("Es wurde kein Verzeichnis ausgewählt!"), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Ausruf, QStringLiteral("Error"));
        return;
    }
    QStringList namen;
    // Walks the rows instead of using selectedItems(), whose order is not guaranteed, so the names
    // come out in list order.
    for (int i = 0; i < File1->count(); ++i)
        if (File1->item(i)->isSelected())
            namen << File1->item(i)->text();
    const QString anzeige = Label1->text();
    // With the file option set but nothing marked, the whole folder is offered. A Yes switches the
    // option, so the question for a complete folder follows as well; a No leaves the dialog open.
    if (namen.isEmpty() && optAuswahl2->isChecked()) {
        if (!frage(QStringLiteral("Es wurde keine Datei ausgewählt! \nSollen alle Dateien im Verzeichnis  %1  "
                                  "gesichert werden?")
                       .arg(anzeige)))
            return;
        optAuswahl1->setChecked(true);
    }
    const bool komplett = optAuswahl1->isChecked();
    if (komplett) {
        if (!frage(QStringLiteral("Alle Dateien im Verzeichnis  %1  sollen gesichert werden?").arg(anzeige)))
            return;
        // Marked files do not matter for a complete folder: with three marked, the result is still
        // komplett with an empty list.
        namen.clear();
    } else if (namen.size() > 1) {
        if (!frage(QStringLiteral("%1 ausgewählte Dateien aus dem Verzeichnis  %2  sollen gesichert werden?")
                       .arg(namen.size())
                       .arg(ohneSchraegstrich(ordner()))))
            return;
    } else if (!frage(QStringLiteral("Die Datei   %1  soll gesichert werden?").arg(anzeige))) {
        return;
    }
    // Reached after a Yes, so a cancelled dialog leaves auswahl() with an empty source. The result
    // must be complete before accept(), which ends exec() and lets the caller read it.
    m_auswahl.quelle = Plattform::mitSchraegstrich(ordner());
    m_auswahl.komplett = komplett;
    m_auswahl.namen = namen;
    m_zustand.letzteQuelle = m_auswahl.quelle;
    accept();
}

} // namespace kapselo
