/*
 * Lets the user match the columns of a CSV file to the booking fields and appends its rows to an
 * account database. The rows read land in m_zeilen, which feeds the preview grid and yields the
 * header index m_kopf, and the header's cells fill the choosers. The mapping is kept nowhere but
 * in the choosers: spalteVon reads them afresh for the check after a pick and again for the
 * import. Konten::csvImportieren does the writing, and Data2 is queried again so that the lower
 * grid shows the new bookings. A file has to be loaded before the choosers offer any column.
 */
#include "accounts/frmcsv.h"

#include "grundwerte/datum.h"
#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/formbau.h"
#include "dateien/csvdatei.h"
#include "tabellen/datengrid.h"
#include "oberflaeche/dialoge.h"
#include "tabellen/flexgrid.h"
#include "tabellen/flextabelle.h"
#include "grundwerte/plattform.h"
#include "datenbank/recordset.h"
#include "grundwerte/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace kassolo {

namespace {
// Marks the button to press next: the import button from the start, the close button once an
// import has succeeded.
const QString kHellgruen = QStringLiteral("background-color: #C0FFC0;");
} // namespace

// The connection is shared with the caller, so the import writes through the same open database.
// Past the initialiser the parameter is moved from and only m_konto may be used.
frmCSV::frmCSV(std::shared_ptr<Datenbank> konto, QWidget* parent) : QDialog(parent), m_konto(std::move(konto))
{
    setObjectName(QStringLiteral("frmCSV"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Import Daten aus CSV-Datei"));
    setFixedSize(Twips::px(12990), Twips::px(8985));
    // Has to come before the record set is attached, since TDBGrid2 is created in there.
    aufbauen();
    Data2 = new RecordSet(m_konto, this);
    if (!Data2->setRecordSource(Konten::buchungenQuelle()))
        Dialoge::fehlerMelden(this, 3021, QStringLiteral("Kassolo"), Data2->letzterFehler());
    TDBGrid2->setRecordSet(Data2);
    // The Sp... constants used below are positions in this field list, so the columns are set
    // before any of them is hidden or sized.
    TDBGrid2->setSpalten(Konten::spaltenFelder());
    TDBGrid2->setSichtbar(Konten::SpNr, false);
    TDBGrid2->setSichtbar(Konten::SpSaldo, false);
    TDBGrid2->setFormat(QStringLiteral("Datum"), DatenGrid::Format::Datum);
    TDBGrid2->setFormat(QStringLiteral("Einnahmen"), DatenGrid::Format::Standard);
    TDBGrid2->setFormat(QStringLiteral("Ausgaben"), DatenGrid::Format::Standard);
    TDBGrid2->setKontrollkaestchen(QStringLiteral("Erledigt"), true);
    TDBGrid2->setUeberschrift(QStringLiteral("Erledigt"), QString());
    TDBGrid2->setBreite(Konten::SpZweck, 2600);
    TDBGrid2->setBearbeitbar(false);
    Formbau::erstesZeigen(this, [this] {
        // A caller that has run laden() before showing the window is not asked for a file again.
        // The queued call lets the show event finish before the modal file dialog starts its own
        // event loop.
        if (m_kopf < 0 && m_zeilen.isEmpty()) // asks for the file once the window is on screen
            QMetaObject::invokeMethod(
                this, [this] { dateiWaehlen(); }, Qt::QueuedConnection);
    });
    Barrierefrei::namenSetzen(this);
}

void frmCSV::aufbauen()
{
    zuordnungAufbauen();
    QFont fett = font();
    fett.setBold(true);
    QFont fett10 = fett;
    fett10.setPointSizeF(9.75);

    Label2 = Formbau::neu<QLabel>(
        this, QStringLiteral("Label2"), {5820, 120, 7035, 1455},
        QStringLiteral("Auf der linken Seite finden Sie die Felder / Spaltennamen der Kontenverwaltung.\r\n"
                       " Die Drop-Down Listenfelder (rechts daneben) enhalten die Spaltennamen der "
                       "importierten CSV-Datei.\r\n"
                       "Ordnen Sie durch Auswahl mit der Maus jeweils die Felder / Spalten zu, die "
                       "importiert werden sollen.\r\n"
                       "Felder / Spalten zu denen Sie keine entsprechenden Daten haben lassen Sie leer."));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont hinweis = fett;
    hinweis.setPointSizeF(7.5); // the four lines fit the box on every screen
    Label2->setFont(hinweis);
    Label3 = Formbau::neu<QLabel>(this, QStringLiteral("Label3"), {5760, 1680, 2595, 315},
                                  QStringLiteral("Daten aus CSV - Datei"));
    VSFlexGrid1 = Formbau::neu<FlexGrid>(this, QStringLiteral("VSFlexGrid1"), {5820, 2100, 6795, 3255});
    VSFlexGrid1->setAccessibleName(QStringLiteral("Daten aus CSV - Datei"));
    Label4 = Formbau::neu<QLabel>(this, QStringLiteral("Label4"), {5820, 5520, 2595, 315},
                                  QStringLiteral("Daten in Kontenverwaltung"));
    TDBGrid2 = Formbau::neu<DatenGrid>(this, QStringLiteral("TDBGrid2"), {5820, 5840, 6855, 1795});
    TDBGrid2->setAccessibleName(QStringLiteral("Daten in Kontenverwaltung"));
    Command1 = Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), {5820, 7740, 7035, 555},
                                         QStringLiteral("CSV-Daten übernehmen"));
    Command1->setStyleSheet(kHellgruen);
    Command1->setFont(fett10);
    // Stays disabled until Combo2_Click reports a first choice, so an import cannot start with a
    // mapping nobody touched.
    Command1->setEnabled(false);
    // Push buttons in a QDialog are auto-default; without this the Enter key could start the
    // import.
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &frmCSV::Command1_Click);
    Command2 = Formbau::neu<QPushButton>(this, QStringLiteral("Command2"), {5820, 8340, 7035, 495},
                                         QStringLiteral("&Schließen"));
    Command2->setFont(fett10);
    Command2->setAutoDefault(false);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

// The frame on the left: a chooser of a CSV column beside each field of the account.
void frmCSV::zuordnungAufbauen()
{
    QFont fett = font();
    fett.setBold(true);
    Frame1 = Formbau::neu<QGroupBox>(this, QStringLiteral("Frame1"), {120, 0, 5535, 8895});
    // Indexed by Slot, so the order must match the enum: entry 3 is the amount, entry 5 the
    // remark.
    const QStringList namen = {
        QStringLiteral("Nr"),        QStringLiteral("Datum"),    QStringLiteral("Verwendungszweck"),
        QStringLiteral("Einnahmen"), QStringLiteral("Ausgaben"), QStringLiteral("Anmerkung")};
    // Rows are 360 twips apart, so slot 3 starts at 180 + 3 * 360 = 1260.
    for (int k = 0; k < kSlots; ++k) {
        auto* l = Formbau::neu<QLabel>(Frame1, QStringLiteral("lblMdb_%1").arg(k), {120, 180 + 360 * k, 2355, 315},
                                       namen.at(k));
        l->setFrameShape(QFrame::Box);
        l->setFont(fett);
        l->setAutoFillBackground(true);
        l->setToolTip(k == SlotAnmerkung ? QStringLiteral("Bemerkungen") : namen.at(k));
        lblMdb[k] = l;
        // The amount chooser sits 180 lower to stand centred beside its double-height label: the
        // label spans 1260 to 1935, the chooser 1440 to 1755, and both have their middle at
        // 1597.5.
        auto* c = Formbau::neu<QComboBox>(Frame1, QStringLiteral("Combo2_%1").arg(k),
                                          {2880, 180 + 360 * k + (k == SlotBetrag ? 180 : 0), 2355, 315});
        c->setEditable(false);
        c->setAccessibleName(namen.at(k));
        // The activated signal comes from the user's pick and not from clear() or addItems(), so
        // refilling the choosers in laden() does not enable the import.
        connect(c, qOverload<int>(&QComboBox::activated), this, [this, k] { Combo2_Click(k); });
        Combo2[k] = c;
        l->setBuddy(c);
    }
    // Nr is numbered by the import; Ausgaben comes from the amount chooser.
    lblMdb[SlotNr]->hide();
    // The unused slots are hidden, not left out, so that loops over Combo2 meet no null pointer.
    Combo2[SlotNr]->hide();
    Combo2[SlotAusgaben]->hide();
    lblMdb[SlotBetrag]->setText(QStringLiteral("Einnahmen / Ausgaben"));
    // Covers the rows of slots 3 and 4: one row step of 360 plus one label height of 315 gives
    // 675.
    lblMdb[SlotBetrag]->setGeometry(Twips::rechteck(120, 180 + 360 * 3, 2355, 675));
    lblMdb[SlotBetrag]->setWordWrap(true);
    lblMdb[SlotAusgaben]->hide();
    Combo2[SlotBetrag]->setToolTip(
        QStringLiteral("Negative Beträge werden den Ausgaben zugeordnet, positive den Einnahmen"));
    Combo2[SlotBetrag]->setAccessibleName(QStringLiteral("Betrag"));
}

bool frmCSV::dateiWaehlen()
{
    const QString pfad = ComDialog::ShowOpen(this, QStringLiteral("*.csv(CSV)|*.csv"),
                                             QStringLiteral("CSV-Datei öffnen"), Plattform::homeOrdner());
    // An empty path means the dialog was cancelled; whatever was loaded earlier stays as it is.
    if (pfad.isEmpty())
        return false;
    return laden(pfad);
}

bool frmCSV::laden(const QString& pfad)
{
    QString fehler;
    if (!CsvDatei::lesen(pfad, &m_zeilen, &fehler)) {
        Dialoge::meldung(this, fehler, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
        return false;
    }
    // Lines may differ in length, so the longest decides: lines of 3, 5 and 4 cells give 5 data
    // columns and, with the number column, 6 grid columns.
    int spalten = 0;
    for (const QStringList& z : m_zeilen)
        spalten = qMax(spalten, int(z.size()));
    FlexTabelle* t = VSFlexGrid1->tabelle();
    t->setFesteZeilen(1);
    t->setFesteSpalten(1);
    t->setZeilen(int(m_zeilen.size()) + 1);
    t->setSpalten(spalten + 1);
    t->leeren();
    // Grid row 0 and column 0 are fixed, so cell (z, s) of the file lands at (z + 1, s + 1), with
    // the line number counted from 1 in column 0.
    for (int z = 0; z < m_zeilen.size(); ++z) {
        t->setText(z + 1, 0, QString::number(z + 1));
        for (int s = 0; s < m_zeilen.at(z).size(); ++s)
            t->setText(z + 1, s + 1, m_zeilen.at(z).at(s));
    }
    t->setSpaltenBreite(0, 450);
    t->breitenAnpassen(1, spalten);
    m_kopf = Konten::kopfZeile(m_zeilen);
    // A negative m_kopf means no header was found; nothing is set bold then and the choosers hold
    // just their empty entry.
    if (m_kopf >= 0)
        t->setFett(m_kopf + 1, 1, m_kopf + 1, spalten, true);
    // Every chooser offers the header's column names; the empty entry chooses none.
    const QStringList kopf = m_kopf >= 0 ? m_zeilen.at(m_kopf) : QStringList();
    for (QComboBox* c : Combo2) {
        c->clear();
        // This entry takes index 0, which shifts the file's columns by one; spalteVon undoes the
        // shift.
        c->addItem(QString());
        c->addItems(kopf);
    }
    return true;
}

// Chooser index 3 means file column 2. Index 0, no selection and a header cell without text all
// give -1, so a column with an empty heading cannot be assigned.
int frmCSV::spalteVon(int slot) const
{
    QComboBox* c = Combo2[slot];
    return c->currentIndex() >= 1 && !c->currentText().isEmpty() ? c->currentIndex() - 1 : -1;
}

void frmCSV::Combo2_Click(int slot)
{
    // Picking the empty entry enables the import as well. After a finished import, a new pick is
    // what makes the button usable again.
    Command1->setEnabled(true);
    const int spalte = spalteVon(slot);
    if (spalte < 0 || m_kopf < 0)
        return;
    // Only the first data line is checked, and only as a warning.
    int erste = m_kopf + 1;
    // Lines whose cells are all blank, such as one holding just separators, do not count as data.
    while (erste < m_zeilen.size() && m_zeilen.at(erste).join(QString()).trimmed().isEmpty())
        ++erste;
    if (erste >= m_zeilen.size())
        return;
    // value() returns an empty text when the line is shorter than the chosen column, where at()
    // would run out of range.
    const QString zelle = m_zeilen.at(erste).value(spalte);
    Geld g;
    if (slot == SlotDatum && !Datum::lesen(zelle, Datum::Bankdatei))
        Dialoge::meldung(this, QStringLiteral("Der ausgewählte Wert muß ein gültiges Datum sein! "),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, QStringLiteral("Fehler, Format Datum"));
    else if (slot == SlotBetrag && !Konten::csvBetragLesen(zelle, &g))
        Dialoge::meldung(this, QStringLiteral("Der ausgewählte Wert muß eine gültige Zahl sein! "),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, QStringLiteral("Fehler, Format Währung"));
}

void frmCSV::Command1_Click()
{
    Konten::CsvZuordnung z;
    z.datum = spalteVon(SlotDatum);
    z.zweck = spalteVon(SlotZweck);
    z.betrag = spalteVon(SlotBetrag);
    z.anmerkung = spalteVon(SlotAnmerkung);
    // Slots without a column are passed as -1, and csvImportieren decides whether the mapping will
    // do.
    m_ergebnis = Konten::csvImportieren(*m_konto, m_zeilen, m_kopf, z);
    if (!m_ergebnis.ok) {
        Dialoge::meldung(this, QStringLiteral("Es wurde nichts importiert.\r\n") + m_ergebnis.fehler,
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("CSV-Import"));
        // The button stays enabled, so the user can change the mapping and try again on the same
        // file.
        return;
    }
    // The rows are stored by now; a failed query only affects what the lower grid shows, so the
    // report below still appears.
    if (!Data2->requery())
        Dialoge::fehlerMelden(this, 3021, QStringLiteral("Kassolo"), Data2->letzterFehler());
    // A second click would hand the same rows to the import once more.
    Command1->setEnabled(false);
    Command2->setStyleSheet(kHellgruen);
    Dialoge::meldung(this, Konten::csvBericht(m_ergebnis), Dialoge::Knoepfe::OK, Dialoge::Symbol::Information,
                     QStringLiteral("CSV-Import"));
}

} // namespace kassolo
