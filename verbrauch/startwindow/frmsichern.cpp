#include "startwindow/frmsichern.h"

#include "barrierefrei.h"
#include "bildknopf.h"
#include "dialoge.h"
#include "jahr/datensicherung.h"
#include "jahr/verbrauchsdatenbank.h"
#include "laufwerkordnerwahl.h"
#include "plattform.h"
#include "twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

frmSichern::frmSichern(const QString& datenPfad, QWidget* parent) : QDialog(parent), m_datenPfad(datenPfad)
{
    setObjectName(QStringLiteral("frmSichern"));
    setWindowTitle(QStringLiteral("  Verbrauchs-Daten  sichern"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont fett = font();
    fett.setBold(true);
    setFont(fett);
    QFont fettGross = fett;
    fettGross.setPointSizeF(9.75);
    const QString dunkelblau = QStringLiteral("color: #000080;");

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setAccessibleName(QStringLiteral("Laufwerk"));
    Drive1->setGeometry(Twips::rechteck(120, 120, 3555, 315));
    Dir1 = new QListWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setAccessibleName(QStringLiteral("Ordner"));
    Dir1->setGeometry(Twips::rechteck(120, 600, 3555, 4815));

    Label2 = new QLabel(QStringLiteral("Verbrauchskosten - Daten"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(fettGross);
    Label2->setStyleSheet(dunkelblau);
    Label2->setGeometry(Twips::rechteck(4320, 180, 5000, 375));
    FileVerbrauch = new QListWidget(this);
    FileVerbrauch->setObjectName(QStringLiteral("FileVerbrauch"));
    FileVerbrauch->setAccessibleName(QStringLiteral("Verbrauchsdatenbanken"));
    FileVerbrauch->setFont(fettGross);
    FileVerbrauch->setStyleSheet(QStringLiteral("color: blue;"));
    FileVerbrauch->setEnabled(false);
    FileVerbrauch->setGeometry(Twips::rechteck(3900, 600, 3255, 1950));
    FilesWechsel = new QListWidget(this);
    FilesWechsel->setObjectName(QStringLiteral("FilesWechsel"));
    FilesWechsel->setAccessibleName(QStringLiteral("Zugehörige Dateien"));
    FilesWechsel->setStyleSheet(QStringLiteral("color: blue;"));
    FilesWechsel->setEnabled(false);
    FilesWechsel->setGeometry(Twips::rechteck(7260, 600, 3015, 1950));

    Command1 = new QPushButton(QStringLiteral("Wählen Sie zuerst links ein Verzeichnis aus"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setEnabled(false);
    Command1->setGeometry(Twips::rechteck(3900, 2640, 6375, 435));

    Label7 = new QLabel(
        QStringLiteral("Wählen Sie zuerst links ein Verzeichnis aus, in dem die Dateien gesichert werden sollen!"),
        this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setFont(fettGross);
    Label7->setStyleSheet(dunkelblau);
    Label7->setWordWrap(true);
    Label7->setGeometry(Twips::rechteck(3900, 3240, 6375, 735));
    Label6 = new QLabel(QStringLiteral("Klicken Sie anschließend auf die Schaltfläche:          [In ausgewähltes "
                                       "Verzeichnis Sichern]"),
                        this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setFont(fettGross);
    Label6->setStyleSheet(dunkelblau);
    Label6->setWordWrap(true);
    Label6->setGeometry(Twips::rechteck(3840, 4080, 6435, 735));

    Command2 = new BildKnopf(QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString(), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(Twips::rechteck(9660, 4860, 540, 540));
    setFixedSize(Twips::px(10410), Twips::px(5595));

    m_ordner = new LaufwerkOrdnerWahl(Drive1, Dir1, this);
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

void frmSichern::dateienZeigen()
{
    FileVerbrauch->clear();
    FilesWechsel->clear();
    for (const QString& n : Datensicherung::sicherungsDateien(m_datenPfad))
        (n.endsWith(Verbrauchsdatenbank::Erweiterung, Qt::CaseInsensitive) ? FileVerbrauch : FilesWechsel)->addItem(n);
}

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
    if (Plattform::gleicheDatei(ziel, m_datenPfad)) {
        Dialoge::meldung(this,
                         QStringLiteral("Das ist der Ordner der Verbrauchsdaten selbst. Wählen Sie bitte einen anderen "
                                        "Ordner für die Sicherung aus."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, titel);
        return;
    }
    dateienZeigen();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<Datensicherung::Fehlschlag> fehler = Datensicherung::sichern(m_datenPfad, ziel);
    QApplication::restoreOverrideCursor();
    const QString ordner = QDir::toNativeSeparators(QDir::cleanPath(ziel));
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
