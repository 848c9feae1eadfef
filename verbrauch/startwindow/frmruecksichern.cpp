/*
 * Copies one database and its side files from a folder the user opens into the data folder.
 * Opening a folder refills both file lists and drops the earlier choice; a click in File3 writes
 * the name into lblFilename and switches the button on. That label is the only record of the
 * choice: Command1_Click reads the name from it and joins it to the folder open at that moment. A
 * warning, a comparison of the folders and a check of the file's content come before the copying.
 * The window stays open after a restore, so another file can follow.
 */
#include "startwindow/frmruecksichern.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "jahr/datensicherung.h"
#include "jahr/module1.h"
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

namespace {
// Title of this window's message boxes; the report of a failed restore uses Module1::Titel
// instead.
const QString Titel = QStringLiteral("Datensicherung wiederherstellen");
} // namespace

frmRuecksichern::frmRuecksichern(const QString& datenPfad, QWidget* parent) : QDialog(parent), m_datenPfad(datenPfad)
{
    setObjectName(QStringLiteral("frmRuecksichern"));
    setWindowTitle(QStringLiteral("  Verbrauchs-Daten  wiederherstellen"));
    setWindowIcon(Symbole::symbol(QStringLiteral("sicherung")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont fett = font();
    fett.setBold(true);
    // Child widgets take over the dialog's bold font unless they are given their own further down.
    setFont(fett);
    QFont fettGross = fett;
    fettGross.setPointSizeF(9.75);
    QFont rot = fett;
    rot.setPointSizeF(12);
    const QString dunkelblau = QStringLiteral("color: #000080;");

    Drive1 = Formbau::neu<QComboBox>(this, QStringLiteral("Drive1"), {120, 120, 3375, 315});
    Drive1->setAccessibleName(QStringLiteral("Laufwerk"));
    Dir1 = Formbau::neu<QListWidget>(this, QStringLiteral("Dir1"), {120, 600, 3315, 6390});
    Dir1->setAccessibleName(QStringLiteral("Ordner"));

    Label2 = Formbau::neu<QLabel>(this, QStringLiteral("Label2"), {3720, 300, 3375, 300},
                                  QStringLiteral("Verbrauchskosten"));
    Label2->setFont(fettGross);
    Label2->setStyleSheet(dunkelblau);
    File3 = Formbau::neu<QListWidget>(this, QStringLiteral("File3"), {3660, 600, 3435, 2760});
    File3->setStyleSheet(dunkelblau);
    Label2->setBuddy(File3);
    Label1 = Formbau::neu<QLabel>(this, QStringLiteral("Label1"), {7200, 300, 3315, 300},
                                  QStringLiteral("Zugehörige Dateien"));
    Label1->setStyleSheet(QStringLiteral("color: #404040;"));
    // For information only: no click is connected here, and the choice of side files is left to
    // Datensicherung::wiederherstellen, which gets just the database name.
    FilesWechsel = Formbau::neu<QListWidget>(this, QStringLiteral("FilesWechsel"), {7200, 600, 3315, 2760});
    FilesWechsel->setStyleSheet(QStringLiteral("color: grey;"));
    Label1->setBuddy(FilesWechsel);

    hinweiseBauen(rot);

    lblFilename = Formbau::neu<QLabel>(this, QStringLiteral("lblFilename"), {3660, 6060, 6855, 375});
    lblFilename->setAlignment(Qt::AlignCenter);
    lblFilename->setFont(fettGross);
    lblFilename->setStyleSheet(dunkelblau);

    Command1 = Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), {3540, 6480, 6315, 552});
    Command1->setFont(fettGross);
    // Gives the button its first text and its disabled state, the same ones it gets back after
    // each change of folder.
    knopfZuruecksetzen();

    Command2 = Formbau::neu<BildKnopf>(this, QStringLiteral("Command2"), {9960, 6480, 540, 540},
                                       QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString());
    setFixedSize(Twips::px(10710), Twips::px(7140));

    // Takes over the drive box and the folder list, so both must exist by now; the dialog is its
    // parent and destroys it.
    m_ordner = new LaufwerkOrdnerWahl(Drive1, Dir1, this);
    connect(m_ordner, &LaufwerkOrdnerWahl::ordnerGewechselt, this, &frmRuecksichern::Dir1_Change);
    // itemClicked answers to a click on an entry and not to the filling of the list, so
    // Dir1_Change can refill it without choosing a file.
    connect(File3, &QListWidget::itemClicked, this, &frmRuecksichern::File3_Click);
    connect(Command1, &QPushButton::clicked, this, &frmRuecksichern::Command1_Click);
    connect(Command2, &QAbstractButton::clicked, this, &QDialog::reject);

    // Must come after the widgets and the connections: a change of folder runs Dir1_Change, which
    // writes to both file lists, lblFilename and Command1.
    m_ordner->setzeOrdner(Plattform::homeOrdner());
    Barrierefrei::namenSetzen(this);
}

// The three red hints that lead through a restore.
void frmRuecksichern::hinweiseBauen(const QFont& rot)
{
    const QString rotStil = QStringLiteral("color: red;");
    // Left edge and width are fixed, only top and height differ. The hints stand one below the
    // other: 3420 to 4320, 4380 to 5180 and 5220 to 6020, which ends just above lblFilename at
    // 6060.
    auto hinweis = [&](const char* name, const QString& text, int oben, int hoehe) {
        auto* l = Formbau::neu<QLabel>(this, QLatin1String(name), {3600, oben, 6915, hoehe}, text);
        l->setFont(rot);
        l->setStyleSheet(rotStil);
        l->setWordWrap(true);
        return l;
    };
    Label7 = hinweis("Label7",
                     QStringLiteral("Wählen Sie zuerst links das Verzeichnis aus, in dem sich die gesicherten Dateien "
                                    "befinden!"),
                     3420, 900);
    Label4 = hinweis("Label4", QStringLiteral("Wählen Sie oben die Datei aus die wiederhergestellt werden soll!"), 4380,
                     800);
    Label6 = hinweis("Label6", QStringLiteral("Klicken Sie anschließend auf die Schaltfläche  Daten wiederherstellen"),
                     5220, 800);
}

QString frmRuecksichern::quellOrdner() const { return m_ordner->ordner(); }

bool frmRuecksichern::ordnerOeffnen(const QString& ordner) { return m_ordner->setzeOrdner(ordner); }

// The state without a chosen file. File3_Click sets the same three properties the other way round,
// so a further property has to be changed in both; the empty style sheet takes the green away
// again.
void frmRuecksichern::knopfZuruecksetzen()
{
    Command1->setText(QStringLiteral("Wählen Sie zuerst eine Datei aus"));
    Command1->setEnabled(false);
    Command1->setStyleSheet(QString());
}

// Lists and choice have to change together, because Command1_Click joins the name in the label to
// whatever folder is open then.
void frmRuecksichern::Dir1_Change()
{
    const QString ordner = quellOrdner();
    File3->clear();
    FilesWechsel->clear();
    // QDir matches name filters without regard to case unless told otherwise, so the filter
    // "*.dat" below also finds "X.DAT". A folder without a match leaves the list empty and the
    // button disabled.
    File3->addItems(QDir(ordner).entryList({QStringLiteral("*") + Verbrauchsdatenbank::Erweiterung}, QDir::Files,
                                           QDir::Name | QDir::IgnoreCase));
    FilesWechsel->addItems(
        QDir(ordner).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    // A name chosen in another folder does not belong here: choose again.
    lblFilename->clear();
    knopfZuruecksetzen();
}

void frmRuecksichern::File3_Click()
{
    // Without a current entry the earlier choice and the state of the button stay as they are.
    const QListWidgetItem* e = File3->currentItem();
    if (!e)
        return;
    lblFilename->setText(e->text());
    Command1->setText(QStringLiteral("Ausgewählte Datei wiederherstellen"));
    Command1->setEnabled(true);
    Command1->setStyleSheet(QStringLiteral("background-color: #C0FFC0;"));
}

// Each check returns before wiederherstellen is called, so a refusal or a cancelled warning leaves
// the data folder untouched and the choice in place.
void frmRuecksichern::Command1_Click()
{
    // The button is disabled while no file is chosen, but the method is public and can be called
    // without it.
    const QString name = lblFilename->text();
    if (name.isEmpty())
        return;
    if (Dialoge::meldung(this,
                         QStringLiteral("Achtung! eventuell vorhandene Dateien gleichen Namens werden durch die "
                                        "Ausgewählten überschrieben."),
                         Dialoge::Knoepfe::OKAbbrechen, Dialoge::Symbol::Keins, Titel) != Dialoge::Antwort::OK)
        return;
    const QString quelle = quellOrdner();
    // With the data folder as source, the file would be its own target; the user is sent to the
    // backup folder instead.
    if (Plattform::gleicheDatei(quelle, m_datenPfad)) {
        Dialoge::meldung(
            this,
            QStringLiteral("Die Datei %1 liegt bereits im Ordner der Verbrauchsdaten. Wählen Sie bitte den "
                           "Ordner der Sicherung aus.")
                .arg(name),
            Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, Titel);
        return;
    }
    // Only a consumption database replaces one: a damaged or foreign file would destroy
    // the database of that name in the data folder.
    QString meldung;
    // quelle ends with "/", so the name can follow directly. The reason for a refusal arrives in
    // meldung.
    const Verbrauchsdatenbank::Pruefung p = Verbrauchsdatenbank::pruefen(quelle + name, &meldung);
    // Tested ahead of the general case because it has a text of its own; the remaining results
    // other than Ok share the text from pruefen.
    if (p == Verbrauchsdatenbank::Pruefung::Jet) {
        Dialoge::meldung(this,
                         QStringLiteral("Die Datei %1 stammt aus Version 8.7 (Access-Format). Ihre Daten können in "
                                        "dieser Version noch nicht übernommen werden; es wurde nichts kopiert.")
                             .arg(name),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, Titel);
        return;
    }
    if (p != Verbrauchsdatenbank::Pruefung::Ok) {
        Dialoge::meldung(this, meldung + QStringLiteral("\nEs wurde nichts kopiert."), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Ausruf, Titel);
        return;
    }
    // Qt stacks override cursors, so each set needs its restore. The restore comes before the
    // messages, which would otherwise show the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<Datensicherung::Fehlschlag> fehler = Datensicherung::wiederherstellen(quelle, name, m_datenPfad);
    QApplication::restoreOverrideCursor();
    // An empty list means success. Otherwise the first entry supplies the error number, and the
    // list goes into the text.
    if (!fehler.isEmpty()) {
        Dialoge::fehlerMelden(this, fehler.first().nummer, Module1::Titel,
                              QStringLiteral("Die Daten wurden nicht wiederhergestellt; der Datenordner ist "
                                             "unverändert. Grund:\n") +
                                  Dateikopie::auflisten(fehler));
        return;
    }
    Dialoge::meldung(this, QStringLiteral("Die oben ausgewählten, markierten Daten wurden wiederhergestellt."),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, Titel);
}

} // namespace verbrauch
