/*
 * Runs the window of one cash or bank account: bookings grid, master data, balances, filters and
 * commands. binden opens the account file and points adoBuchungen and adoStammDaten at it; a value
 * typed in the grid comes back through wertSpeichern, is stored, and the balance, the balance file
 * and the total over all accounts follow. mFilterAktiv keeps the sums of a partial view out of the
 * balance file and the total, and mLaden holds both back while the window fills itself. Commands
 * that replace the rows or leave the account commit the open cell editor first, so the edit still
 * reaches the account it was typed in.
 */
#include "accounts/frmkonten.h"

#include "grundwerte/datum.h"
#include "accounts/buchungsgrid.h"
#include "accounts/frmcsv.h"
#include "accounts/frmmemokto.h"
#include "accounts/kontostaende.h"
#include "accounts/kontostammdaten.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/buch.h"
#include "buch/global.h"
#include "buch/jahresbuch.h"
#include "datenbank/datenbank.h"
#include "tabellen/datengrid.h"
#include "tabellen/datengridhtml.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "tabellen/htmlexport.h"
#include "grundwerte/monate.h"
#include "datenbank/recordset.h"
#include "grundwerte/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTableView>

namespace kassolo {

using namespace Konten;

namespace {
const QString kHellgruen = QStringLiteral("background-color: #C0FFC0;");
const QString kFilterMonat = QStringLiteral("Filter Monat");
const QString kFilterVerwendung = QStringLiteral("Filter Verwendung");

// Prefers the connection the book already holds and opens its file only when there is none. A book
// without a file name gives null, and the window then works without purpose lists.
std::shared_ptr<Datenbank> buchOderDatei(const Buch& buch)
{
    if (buch.datenbank())
        return buch.datenbank();
    if (buch.datei().isEmpty())
        return nullptr;
    return Datenbank::oeffnen(Global::gDatenPfad + buch.datei(), {});
}
} // namespace

namespace {
// The display options of a book's options row (the country's decimal key stays the comma).
Darstellung darstellungVon(const std::shared_ptr<Datenbank>& buch)
{
    // These defaults stand when there is no book, the query fails or no options can be read.
    Darstellung d;
    if (!buch)
        return d;
    RecordSet optionen(buch);
    if (optionen.setRecordSource(QStringLiteral("select * from Optionen")))
        if (const auto o = Buch::optionenLesen(optionen))
            optionenUebernehmen(d, *o);
    return d;
}
} // namespace

frmKonten::frmKonten(const QString& kontoPfad, std::shared_ptr<Datenbank> buch, QWidget* parent)
    : frmKonten(kontoPfad, buch, parent, 1, darstellungVon(buch))
{
}

frmKonten::frmKonten(const QString& kontoPfad, std::shared_ptr<Datenbank> buch, QWidget* parent, int monat,
                     const Darstellung& darstellung)
    : QDialog(parent), m_buch(std::move(buch)), m_monat(monat), m_darstellung(darstellung)
{
    setObjectName(QStringLiteral("frmKonten"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral(" Haushaltskasse oder Girokonto führen"));
    setFixedSize(Twips::px(11940), Twips::px(8010));
    // Holds until the constructor returns, so a balance computed in the meantime would write no
    // balance file and no total. The rollback also restores the flag on an early exit.
    const QScopedValueRollback<bool> laden(mLaden, true);
    aufbauen();

    // All five sets are children of the window and are deleted with it. They must exist before
    // binden and gridEinrichten, which use them without a null check.
    adoBuchungen = new RecordSet(this);
    adoStammDaten = new RecordSet(this);
    adoEinnahmen = new RecordSet(this);
    adoFixekosten = new RecordSet(this);
    adoSonstkosten = new RecordSet(this);
    binden(kontoPfad);

    // The category lists of the open book, with the amounts of the main window's month.
    if (m_buch) {
        adoEinnahmen->setDatenbank(m_buch);
        adoFixekosten->setDatenbank(m_buch);
        adoSonstkosten->setDatenbank(m_buch);
        if (!adoEinnahmen->setRecordSource(QStringLiteral("select * from Einnahmen Order by lfdnr")) ||
            !adoFixekosten->setRecordSource(QStringLiteral("select * from FixeKosten Order by lfdnr")) ||
            !adoSonstkosten->setRecordSource(QStringLiteral("select * from SonstigeKosten Order by lfdnr")))
            Dialoge::fehlerMelden(this, 3078, QStringLiteral("Jahresbuch"), adoEinnahmen->letzterFehler());
    }
    gridEinrichten();

    stammAnzeigen();
    // The title is made from the texts in m_stamm, which stammAnzeigen has just filled.
    gridTitel();

    VerwendungListeFuellen();
    filFiles->clear();
    filFiles->addItems(kontoDateien(ordner(Global::gDatenPfad)));
    const QString name = QFileInfo(m_pfad).fileName();
    for (int i = 0; i < filFiles->count(); ++i)
        if (filFiles->item(i)->text() == name)
            mKontoIndex = i;
    if (mKontoIndex < filFiles->count()) {
        // Only the highlight is set here; the account itself is already bound.
        const QSignalBlocker sperre(filFiles);
        filFiles->setCurrentRow(mKontoIndex);
    }
    // Runs after the constructor, when mLaden is false again, so this first calculation also
    // writes the balance file and the total.
    Formbau::erstesZeigen(this, [this] {
        SummeKontenBerechnen();
        aktivieren();
    });
    Barrierefrei::namenSetzen(this);
}

frmKonten::~frmKonten()
{
    // A window destroyed while still shown loses its focus only in QDialog's teardown, when
    // this object is gone: the open cell editor and the master-data fields would then report
    // their edits to it. What they hold is stored now, and their reports are cut off.
    if (isVisible()) {
        grdKo->commitEdit();
        stammFelderSpeichern();
    }
    for (const auto& [feld, spalte] : m_stamm->felder())
        feld->disconnect(m_stamm);
    grdKo->ansicht()->itemDelegate()->blockSignals(true);
}

void frmKonten::oeffnen(QWidget* parent, const QString& kontoPfad, const Buch& buch, int monat)
{
    // The window lives on the stack: exec() blocks until it is closed, and its destructor has run
    // before the caller continues.
    frmKonten f(kontoPfad, buchOderDatei(buch), parent, monat, buch.darstellung());
    f.exec();
}

// Also used to switch accounts in the open window. On failure m_konto is null, which is the state
// the command handlers test before they touch the file.
void frmKonten::binden(const QString& pfad)
{
    m_pfad = pfad;
    QString meldung;
    m_konto = Konten::oeffnen(pfad, &meldung, &m_nurLesen);
    if (!m_konto) {
        Dialoge::fehlerMelden(this, 3024, QStringLiteral("Kontodatei"), meldung);
        // Closed so that the grid and the master data do not go on working with the account bound
        // before.
        adoBuchungen->schliessen();
        adoStammDaten->schliessen();
        return;
    }
    if (m_nurLesen)
        Dialoge::meldung(
            this,
            QStringLiteral("Die Datei %1 ist schreibgeschützt und kann nicht beschreibbar gemacht werden.\r\n"
                           "Sie wird nur zum Lesen geöffnet.")
                .arg(pfad),
            Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
    // Both sets share one connection with m_konto, so the functions called with *m_konto work on
    // the same database as the rows on screen.
    adoBuchungen->setDatenbank(m_konto);
    adoStammDaten->setDatenbank(m_konto);
    if (!adoBuchungen->setRecordSource(buchungenQuelle()))
        Dialoge::fehlerMelden(this, 3078, QStringLiteral("Kontodatei"), adoBuchungen->letzterFehler());
    if (!adoStammDaten->setRecordSource(stammQuelle()))
        Dialoge::fehlerMelden(this, 3078, QStringLiteral("Kontodatei"), adoStammDaten->letzterFehler());
}

void frmKonten::aufbauen()
{
    // This builder goes first because it creates txtKtoStand2, which staendeAufbauen hands on.
    // Qt's tab order follows the order of creation, so moving a builder also changes the way the
    // tab key walks.
    stammdatenAufbauen();
    staendeAufbauen();
    auswahlAufbauen();
    filterAufbauen();
    knoepfeAufbauen();
}

// The master data at the top left: four typed fields and the account's name.
void frmKonten::stammdatenAufbauen()
{
    m_stamm = new Kontostammdaten(this);
    txtBank = m_stamm->bank;
    txtKontNR = m_stamm->kontoNr;
    txtInhaber = m_stamm->inhaber;
    txtBLZ = m_stamm->blz;
    txtKtoName = m_stamm->name;
    connect(m_stamm, &Kontostammdaten::feldVerlassen, this, &frmKonten::stammFeldSpeichern);

    txtKtoStand2 = new QLineEdit(QStringLiteral("0"), this);
    txtKtoStand2->setObjectName(QStringLiteral("txtKtoStand2"));
    txtKtoStand2->setAccessibleName(QStringLiteral("Kontostand"));
    txtKtoStand2->hide();
}

// The balances in the middle: the account's, all accounts', the chosen row's.
void frmKonten::staendeAufbauen()
{
    m_staende = new Kontostaende(this, txtKtoStand2);
    txtKtoStand = m_staende->stand;
    lblSummeKonten = m_staende->summeKonten;
    txtSz = m_staende->zeile;
    Command5 = m_staende->zeileKnopf;
    connect(m_staende, &Kontostaende::zeileGewuenscht, this, &frmKonten::SaldoZeileBerechnen);
}

// The choice of the purpose list's kind, and the list of the account files.
void frmKonten::auswahlAufbauen()
{
    using Formbau::neu;
    Frame1 = neu<QGroupBox>(this, QStringLiteral("Frame1"), {5040, 1560, 6780, 420});
    auto* label4 = neu<QLabel>(this, QStringLiteral("Label4"), {5040, 1335, 3800, 225},
                               QStringLiteral("Auswahl Anzeige Liste Verwendungszweck"));
    QFont klein = font();
    klein.setPointSizeF(7.5);
    label4->setFont(klein);
    label4->setBuddy(Frame1); // the frame of the three options is named by the caption above it
    Option1 = neu<QRadioButton>(Frame1, QStringLiteral("Option1"), {120, 45, 1800, 330}, QStringLiteral("Einnahmen"));
    Option2 =
        neu<QRadioButton>(Frame1, QStringLiteral("Option2"), {2100, 45, 1900, 330}, QStringLiteral("Fixe Kosten"));
    Option3 =
        neu<QRadioButton>(Frame1, QStringLiteral("Option3"), {4200, 45, 2400, 330}, QStringLiteral("Sonstige Kosten"));
    Option2->setChecked(true);
    // The numbers are the values of m_listenArt: 0 income, 1 fixed costs, 2 other costs.
    // setChecked does not emit clicked, so the first list is set by gridEinrichten instead.
    connect(Option1, &QRadioButton::clicked, this, [this] { Option_Click(0); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option_Click(1); });
    connect(Option3, &QRadioButton::clicked, this, [this] { Option_Click(2); });

    auto* dateienLabel = neu<QLabel>(this, QString(), {8760, 60, 3060, 240}, QStringLiteral("Konten"));
    filFiles = neu<QListWidget>(this, QStringLiteral("filFiles"), {8760, 300, 3060, 1020});
    filFiles->setToolTip(QStringLiteral("Konto mit Mausklick öffnen"));
    dateienLabel->setBuddy(filFiles);
    // Bound to the click and not to a change of the current row, so setCurrentRow in the
    // constructor does not open an account.
    connect(filFiles, &QListWidget::itemClicked, this, [this] { filFiles_Click(); });

    grdKo = neu<BuchungsGrid>(this, QStringLiteral("grdKo"), {120, 2040, 9420, 5160});
    grdKo->setToolTip(QStringLiteral("Taste \"F8\" ist \"Neue Zeile\""));
    grdKo->setAccessibleName(QStringLiteral("Buchungen"));
}

namespace {
// A command button of the right-hand column: never the default button, with its tip.
QPushButton* kontoKnopf(QWidget* eltern, const char* name, const QString& text, const QString& tipp,
                        const Formbau::Platz& platz)
{
    auto* k = Formbau::neu<QPushButton>(eltern, QLatin1String(name), platz, text);
    k->setAutoDefault(false);
    if (!tipp.isEmpty())
        k->setToolTip(tipp);
    return k;
}
// Left edge and width in twips: 9660 + 2160 = 11820, which leaves 120 to the window's right edge
// at 11940.
constexpr int kRechts = 9660;
constexpr int kKnopfBreite = 2160;
} // namespace

// The month and purpose filters right of the grid.
void frmKonten::filterAufbauen()
{
    using Formbau::neu;
    Combo1 = neu<QComboBox>(this, QStringLiteral("Combo1"), {kRechts, 2040, kKnopfBreite, 330});
    Combo1->setEditable(true);
    // Takes index 0, so that each month's index in the list is its number; Combo1_Click relies on
    // this.
    Combo1->addItem(QStringLiteral("Alle"));
    for (int m = 1; m <= 12; ++m)
        Combo1->addItem(Monate::name(m));
    // With no entry selected, the edit line is free to show the caption; this is why the box is
    // editable.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(kFilterMonat);
    Combo1->setAccessibleName(kFilterMonat);
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, &frmKonten::Combo1_Click);
    Command1 = kontoKnopf(this, "Command1", QStringLiteral("Monat Reset"), QStringLiteral("Filter Verwendung Reset"),
                          {kRechts, 2420, kKnopfBreite, 360});
    Command1->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, &frmKonten::Command1_Click);
    Combo2 = neu<QComboBox>(this, QStringLiteral("Combo2"), {kRechts, 2880, kKnopfBreite, 330});
    Combo2->setEditable(true);
    Combo2->setToolTip(QStringLiteral("Filter Verwendungszweck"));
    Combo2->setAccessibleName(kFilterVerwendung);
    connect(Combo2, qOverload<int>(&QComboBox::activated), this, &frmKonten::Combo2_Click);
    Command2 = kontoKnopf(this, "Command2", QStringLiteral("Lesen"),
                          QStringLiteral("Filter Verwendung neu einlesen (aktualisieren)"), {kRechts, 3260, 1050, 360});
    connect(Command2, &QPushButton::clicked, this, &frmKonten::VerwendungListeFuellen);
    // Shares the column's width with Command2: 1050, a gap of 60 and another 1050 make 2160.
    cmdClearFilter =
        kontoKnopf(this, "cmdClearFilter", QStringLiteral("Reset"),
                   QStringLiteral("Filter Verwendung Reset (alle Konten anzeigen)"), {kRechts + 1110, 3260, 1050, 360});
    cmdClearFilter->setEnabled(false);
    connect(cmdClearFilter, &QPushButton::clicked, this, &frmKonten::cmdClearFilter_Click);
}

// The commands of the right-hand column, the close button and the new-row bar.
void frmKonten::knoepfeAufbauen()
{
    // Each entry holds a reference to the window's own button pointer, so the loop below fills the
    // members through the table. A new command needs one entry here; oben is its top edge in
    // twips.
    const struct {
        QPushButton*& knopf;
        const char* name;
        QString text;
        QString tipp;
        int oben;
        void (frmKonten::*befehl)();
    } knoepfe[] = {
        {cmdDelete, "cmdDelete", QStringLiteral(" &Löschen Zeile"), QStringLiteral("Ausgewählte Zeile löschen"), 3780,
         &frmKonten::cmdDelete_Click},
        {cmdRechnen, "cmdRechnen", QStringLiteral("Neu &berechnen"), QStringLiteral("Saldo neu berechnen"), 4230,
         &frmKonten::KontoStandBerechnen},
        {cmdDrucken, "cmdDrucken", QStringLiteral("&Drucken Tabelle "), QStringLiteral("Aktuelle Tabelle drucken"),
         4750, &frmKonten::cmdDrucken_Click},
        {cmdPrintAuswahl, "cmdPrintAuswahl", QStringLiteral("Drucken Auswahl"),
         QStringLiteral("wählen Sie vorher die Zeilen die gedruckt werden soll aus."), 5200,
         &frmKonten::cmdPrintAuswahl_Click},
        {cmdExport, "cmdExport", QStringLiteral("&Exportieren Tabelle"),
         QStringLiteral("Tabelle exportieren zu Html zur Verwendung in Excel, Word usw."), 5650,
         &frmKonten::cmdExport_Click},
        {Command3, "Command3", QStringLiteral("&CSV-Datei importieren"), QString(), 6170, &frmKonten::Command3_Click},
    };
    for (const auto& k : knoepfe)
        k.knopf = kontoKnopf(this, k.name, k.text, k.tipp, {kRechts, k.oben, kKnopfBreite, 400});
    for (const auto& k : knoepfe)
        connect(k.knopf, &QPushButton::clicked, this, k.befehl);

    cmdSchliessen =
        Formbau::neu<BildKnopf>(this, QStringLiteral("cmdSchließen"), {11265, 7320, 555, 555},
                                QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString());
    connect(cmdSchliessen, &QAbstractButton::clicked, this, &frmKonten::cmdSchliessen_Click);

    cmdNeueZeile = kontoKnopf(this, "cmdNeueZeile", QStringLiteral("&Neue Zeile einfügen"),
                              QStringLiteral("Mit der Sondertaste  \"F8\" wird eine \"Neue Zeile\" hinzugefügt."),
                              {120, 7320, 9420, 480});
    cmdNeueZeile->setStyleSheet(kHellgruen);
    QFont fett = font();
    fett.setBold(true);
    cmdNeueZeile->setFont(fett);
    connect(cmdNeueZeile, &QPushButton::clicked, this, &frmKonten::cmdNeueZeile_Click);

    // F8 adds one booking wherever the focus is, with or without Shift, Ctrl or Alt.
    for (int mod : {0, int(Qt::SHIFT), int(Qt::CTRL), int(Qt::ALT)}) {
        auto* f8 = new QShortcut(QKeySequence(mod | Qt::Key_F8), this);
        f8->setContext(Qt::WindowShortcut);
        connect(f8, &QShortcut::activated, this, &frmKonten::cmdNeueZeile_Click);
    }
}

// The grid sets itself up; the purpose list and what its events start are the window's.
void frmKonten::gridEinrichten()
{
    grdKo->einrichten(adoBuchungen, m_darstellung);
    // No option has been clicked yet, so the purpose list is attached here, once the grid has been
    // set up.
    Option_Click(m_listenArt);
    // Lets eventFilter offer the view's keys to tasteSteuern before the table handles them.
    grdKo->ansicht()->installEventFilter(this);
    connect(grdKo, &BuchungsGrid::wertEingegeben, this, &frmKonten::wertSpeichern);
    connect(grdKo, &DatenGrid::knopfGeklickt, this, [this](int spalte) {
        if (spalte == SpAnmerkung)
            anmerkungBearbeiten();
    });
    // After the editor has closed: the amounts and the balance follow the pick.
    connect(
        grdKo, &DatenGrid::listeGewaehlt, this,
        [this](int spalte, int zeile) {
            if (spalte == SpZweck)
                listeGewaehlt(zeile);
        },
        Qt::QueuedConnection);
    // The balance up to a row belongs to the row it was asked for, so a click in the grid sets it
    // back to zero.
    connect(grdKo, &DatenGrid::mausKlick, this,
            [this](Qt::MouseButton, int, int, const QPoint&) { m_staende->zeileZeigen(Geld().text(), Geld()); });
}

// ---- master data ----

void frmKonten::stammAnzeigen()
{
    m_stamm->anzeigen(*adoStammDaten);
    // The balance stored in the file is shown first; KontoStandBerechnen replaces it once it has
    // run over the bookings.
    m_staende->setGespeichert(adoStammDaten->geld(QStringLiteral("KontoStand")));
    m_staende->anzeigen(m_staende->gespeichert());
}

void frmKonten::stammFeldSpeichern(const QString& feld, const QString& text)
{
    // Leaving a field without changing it ends here, so merely walking through the fields writes
    // nothing. The same holds for a read-only file or one without a master data row.
    if (!m_konto || m_nurLesen || adoStammDaten->recordCount() == 0 || adoStammDaten->text(feld) == text)
        return;
    if (!adoStammDaten->schreibeFeld(0, feld, text))
        Dialoge::meldung(this,
                         QStringLiteral("Die Kontodaten konnten nicht gespeichert werden:\r\n") +
                             adoStammDaten->letzterFehler(),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
    gridTitel();
}

void frmKonten::stammFelderSpeichern()
{
    // Catches the field that still has the focus, for example when Escape closes the window: it
    // has not reported feldVerlassen yet. Unchanged fields are skipped in stammFeldSpeichern.
    for (const auto& [feld, spalte] : m_stamm->felder())
        stammFeldSpeichern(spalte, feld->text());
}

void frmKonten::stammSpeichern()
{
    stammFelderSpeichern();
    if (m_konto && !m_nurLesen) {
        bool ok = false;
        // Computed from the database and not from the rows on screen, so a filter in force does
        // not distort the stored balance.
        const Geld gesamt = kontoStand(*m_konto, &ok);
        // Without ok the stored balance is left alone, so a failed read does not replace it.
        if (ok && !kontoStandSpeichern(*m_konto, gesamt))
            Dialoge::meldung(
                this, QStringLiteral("Der Kontostand konnte nicht gespeichert werden:\r\n") + m_konto->letzterFehler(),
                Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
    }
}

void frmKonten::gridTitel() { grdKo->setTitel(m_stamm->titel()); }

// ---- loading, activation and the balance ----

void frmKonten::aktivieren()
{
    if (mOhneAktivierung)
        return;
    const QDate heute = QDate::currentDate();
    // The choices for the date column are those of the current month, whatever month the purpose
    // lists use.
    grdKo->setWerteListe(QStringLiteral("Datum"), datumsListe(heute.month(), heute.year()));
    KontoStandBerechnen();
}

Geld frmKonten::gespeicherterStand() const { return m_staende->gespeichert(); }

void frmKonten::zumLetzten()
{
    if (adoBuchungen->recordCount() == 0)
        return;
    adoBuchungen->moveLast();
    // Rows count from 0, so with 12 bookings this is row 11. The column is kept unless it lies
    // before SpDatum or there is none, in which case SpDatum is taken.
    grdKo->setAktuelleZelle(adoBuchungen->recordCount() - 1, qMax(grdKo->aktuelleSpalte(), int(SpDatum)));
}

void frmKonten::KontoStandBerechnen()
{
    if (!m_konto || adoBuchungen->recordCount() == 0)
        return;
    m_staende->berechnen(*m_konto, *adoBuchungen, mFilterAktiv, m_nurLesen);
    // While the window is loading, the figures are shown but nothing is written. Otherwise the
    // balance file comes before the total, which is formed over the folder of account files.
    if (!mLaden) {
        KontenSchreiben();
        SummeKontenBerechnen();
    }
    // Moves the selection to the last booking, so a caller that wants to stay on its row has to
    // set it again afterwards.
    zumLetzten();
}

void frmKonten::SaldoZeileBerechnen()
{
    // An amount still open in the editor would be missing from the balance up to this row.
    grdKo->commitEdit();
    m_staende->zeileBerechnen(*adoBuchungen, adoBuchungen->absolutePosition());
}

void frmKonten::KontenSchreiben()
{
    // Under a filter the balance covers only the rows shown and must not be recorded as that of
    // the account.
    if (mFilterAktiv || !m_konto || m_pfad.isEmpty())
        return;
    m_staende->dateiSchreiben(m_pfad);
}

void frmKonten::SummeKontenBerechnen()
{
    if (mFilterAktiv)
        return;
    m_staende->summeBerechnen(ordner(Global::gDatenPfad), QFileInfo(m_pfad).fileName());
}

// ---- switching accounts ----

void frmKonten::filFiles_Click()
{
    QListWidgetItem* eintrag = filFiles->currentItem();
    if (!eintrag)
        return;
    txtSz->setText(QStringLiteral("0"));
    if (!istKontoDatei(eintrag->text())) {
        Dialoge::meldung(this, QStringLiteral("Dies ist kein gültiger Dateiname ! "), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Kritisch, QStringLiteral(" Haushalt (Eingabe Name)"));
        return;
    }
    const QString pfad = ordner(Global::gDatenPfad) + QLatin1Char('/') + eintrag->text();
    // Everything up to stammSpeichern still belongs to the old account and must run before binden
    // replaces m_pfad and m_konto; later, the edits would go to the wrong file.
    grdKo->commitEdit();
    stammSpeichern();
    setWindowTitle(pfad);
    // binden selects all bookings of the new file, so the flag has to be cleared with it; left
    // set, the new account's balance file and the total would not be written.
    mFilterAktiv = false;
    binden(pfad);
    {
        // The block ends before KontoStandBerechnen below, which would skip the balance file and
        // the total if mLaden were still true.
        const QScopedValueRollback<bool> laden(mLaden, true);
        stammAnzeigen();
    }
    VerwendungListeFuellen();
    gridTitel();
    grdKo->setFocus();
    KontoStandBerechnen();
}

// ---- bookings ----

void frmKonten::cmdNeueZeile_Click()
{
    if (!m_konto)
        return;
    grdKo->zeileAnfuegen(*m_konto);
}

void frmKonten::cmdDelete_Click()
{
    grdKo->commitEdit();
    if (!m_konto || adoBuchungen->recordCount() == 0)
        return;
    // The record set's position is brought to the grid's current row. If the grid has none, the
    // position the record set already has decides which booking goes.
    const int z = grdKo->aktuelleZeile();
    if (z >= 0)
        adoBuchungen->setAbsolutePosition(z);
    if (adoBuchungen->absolutePosition() < 0)
        return;
    if (!buchungLoeschen(*adoBuchungen)) {
        Dialoge::fehlerMelden(this, 3027, objectName(), adoBuchungen->letzterFehler());
        // Reads the rows again so that the grid shows what the file really holds after the failed
        // deletion.
        if (!adoBuchungen->requery())
            Dialoge::fehlerMelden(this, 3021, objectName(), adoBuchungen->letzterFehler());
        zumLetzten();
        return;
    }
    // Renumbering comes first because it reads the rows again; the balance is then computed over
    // the fresh rows.
    BuchungenNummerieren();
    KontoStandBerechnen();
    grdKo->setFocus();
}

void frmKonten::BuchungenNummerieren()
{
    if (!m_konto)
        return;
    // Qt stacks override cursors, so each set needs its restore; a return added in between would
    // leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!buchungenNummerieren(*m_konto))
        Dialoge::fehlerMelden(this, 3027, objectName(),
                              QStringLiteral("Die Buchungen konnten nicht neu nummeriert werden."));
    if (!adoBuchungen->requery())
        Dialoge::fehlerMelden(this, 3021, QStringLiteral("Kassolo"),
                              adoBuchungen->letzterFehler()); // the numbers shown come from the file again
    zumLetzten();
    QApplication::restoreOverrideCursor();
}

// Takes the text typed in a cell. Any column other than SpDatum is treated as an amount, so a text
// column must not be sent here.
void frmKonten::wertSpeichern(int zeile, int spalte, const QString& text)
{
    if (spalte == SpDatum) {
        std::optional<QDate> d = Datum::lesen(text, Datum::Buchung);
        if (!d) {
            Dialoge::meldung(this, datumMeldung(), Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch,
                             QStringLiteral("Eingabe Datum"));
            // After the message the booking gets today's date instead of the unreadable input.
            d = QDate::currentDate();
        }
        if (!adoBuchungen->schreibeFeld(zeile, QStringLiteral("Datum"), *d))
            Dialoge::fehlerMelden(this, 3027, objectName(), adoBuchungen->letzterFehler());
        // A date alters no amount, so the balance is not recomputed.
        return;
    }
    Geld betrag;
    // The country code of the display options governs how the number is read.
    if (!betragLesen(text, m_darstellung.landCode, &betrag)) {
        Dialoge::meldung(this, zahlenMeldung());
        betrag = Geld(); // the cell holds 0, and the stored balance follows it
    }
    betraegeSpeichern(zeile, {{spaltenFelder().at(spalte), QVariant::fromValue(betrag)}});
}

// The common way in for typed amounts, with one field, and for picks from the purpose list, with
// both amount fields in a single call. Afterwards the balances shown are brought in line with the
// result.
void frmKonten::betraegeSpeichern(int zeile, const QList<QPair<QString, QVariant>>& betraege)
{
    if (!m_konto)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An empty path stands for no balance file: under a filter, during loading, or without an
    // account path.
    const QString saldoPfad = mFilterAktiv || mLaden || m_pfad.isEmpty() ? QString() : saldoDatei(m_pfad);
    // The namespace must be named here, because this member function hides the free function of
    // the same name.
    const BetragErgebnis e = Konten::betraegeSpeichern(*adoBuchungen, zeile, betraege, !mFilterAktiv, saldoPfad);
    // Restored before any message below, so that no dialog opens under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!e.gespeichert) {
        // Nothing of the change is in the file; the rows shown were read from it again.
        Dialoge::fehlerMelden(this, 3027, objectName(),
                              QStringLiteral("Der Betrag konnte nicht gespeichert werden:\r\n") + e.fehler);
        m_staende->anzeigen(summe(*adoBuchungen));
        zumLetzten();
        return;
    }
    m_staende->setGespeichert(e.stand);
    // With an account balance of 1200 and filtered rows summing to -150, the display shows -150
    // while 1200 is kept as the stored balance.
    m_staende->anzeigen(mFilterAktiv ? summe(*adoBuchungen) : e.stand);
    // This failure concerns the balance file alone; the booking itself has been saved, so the
    // method goes on.
    if (!e.saldoDatei)
        Dialoge::fehlerMelden(this, 75, objectName(), e.fehler);
    if (!mLaden)
        SummeKontenBerechnen();
    zumLetzten();
    // zumLetzten has just moved the record set to the last booking; its position goes back to the
    // one edited.
    adoBuchungen->setAbsolutePosition(zeile);
}

void frmKonten::listeGewaehlt(int listenZeile)
{
    // Must choose the same set as Option_Click, because listenZeile is a row of the list which
    // that method gave the grid.
    RecordSet* rs = m_listenArt == 0 ? adoEinnahmen : m_listenArt == 1 ? adoFixekosten : adoSonstkosten;
    const int zeile = grdKo->aktuelleZeile();
    if (zeile < 0 || listenZeile < 0 || listenZeile >= rs->recordCount())
        return;
    const QString monatsFeld = Jahresbuch::euroFeld(m_monat);
    const QVariant roh = monatsFeld.isEmpty() ? QVariant() : rs->value(listenZeile, monatsFeld);
    // An empty amount in the book stays empty and does not turn into 0; anything else is passed on
    // as a double.
    const QVariant betrag = roh.isNull() ? QVariant() : QVariant(Geld::ausVariant(roh).alsDouble());
    // The picked amount replaces whatever the booking held.
    if (m_listenArt == 0)
        betraegeSpeichern(zeile, {{QStringLiteral("Ausgaben"), 0.0}, {QStringLiteral("Einnahmen"), betrag}});
    else
        betraegeSpeichern(zeile, {{QStringLiteral("Einnahmen"), 0.0}, {QStringLiteral("Ausgaben"), betrag}});
    // betraegeSpeichern has left the grid on the last booking; this returns to the one being
    // filled in.
    grdKo->setAktuelleZelle(zeile, SpZweck);
}

void frmKonten::Option_Click(int art)
{
    m_listenArt = art;
    RecordSet* rs = art == 0 ? adoEinnahmen : art == 1 ? adoFixekosten : adoSonstkosten;
    const QString monatsFeld = Jahresbuch::euroFeld(m_monat);
    // Without an open book the column gets a null list. If there is no field for the month, the
    // list shows the amounts of janEuro.
    grdKo->setAuswahlListe(QStringLiteral("Verwendungszweck"), m_buch ? rs : nullptr, QStringLiteral("Kname"),
                           monatsFeld.isEmpty() ? QStringLiteral("janEuro") : monatsFeld);
}

void frmKonten::anmerkungBearbeiten()
{
    const int zeile = grdKo->aktuelleZeile();
    if (zeile < 0)
        return;
    mOhneAktivierung = true;
    const QString zweck = adoBuchungen->value(zeile, QStringLiteral("Verwendungszweck")).toString();
    const QString alt = adoBuchungen->value(zeile, QStringLiteral("Anmerkung")).toString();
    QString neu;
    bool speichern = false;
    // A hook stands in for the window: it fills neu, and its return value says whether to store
    // it.
    if (memoFensterHook) {
        speichern = memoFensterHook(this, zweck, &neu);
    } else {
        frmMemoKto memo(zweck, alt, this);
        memo.exec();
        speichern = memo.geaendert();
        neu = memo.text();
    }
    // Written only if the window reports a change and the text really differs, so closing it
    // unchanged does not touch the file.
    if (speichern && neu != alt && !adoBuchungen->schreibeFeld(zeile, QStringLiteral("Anmerkung"), neu))
        Dialoge::fehlerMelden(this, 3027, objectName(), adoBuchungen->letzterFehler());
    adoBuchungen->setAbsolutePosition(zeile);
    grdKo->setAktuelleZelle(zeile, SpAnmerkung);
    grdKo->setFocus();
}

// ---- filters ----

void frmKonten::VerwendungListeFuellen()
{
    // Combo2_Click returns at once while this flag is set, so refilling the box cannot set a
    // filter.
    const QScopedValueRollback<bool> laden(mLaden, true);
    Combo2->clear();
    Combo2->addItems(verwendungsListe(*adoBuchungen));
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(kFilterVerwendung);
}

void frmKonten::Combo1_Click(int index)
{
    grdKo->commitEdit();
    if (!m_konto)
        return;
    // Index 3 selects the third month. Index 0, "Alle", and any index past 12 show the whole
    // account.
    const bool f = index >= 1 && index <= 12;
    if (!adoBuchungen->setRecordSource(f ? monatsQuelle(index) : buchungenQuelle()))
        Dialoge::fehlerMelden(this, 3021, QStringLiteral("Kassolo"), adoBuchungen->letzterFehler());
    // A month without bookings shows an empty list; the month stays chosen.
    cmdClearFilter->setEnabled(f);
    mFilterAktiv = f;
    Command1->setStyleSheet(f ? kHellgruen : QString());
    Command1->setEnabled(f);
}

void frmKonten::Command1_Click()
{
    grdKo->commitEdit();
    // The full source also drops a purpose filter, which is why the other reset button is disabled
    // along with this one.
    if (!adoBuchungen->setRecordSource(buchungenQuelle()))
        Dialoge::fehlerMelden(this, 3021, QStringLiteral("Kassolo"), adoBuchungen->letzterFehler());
    cmdClearFilter->setEnabled(false);
    mFilterAktiv = false;
    Command1->setStyleSheet(QString());
    Command1->setEnabled(false);
}

void frmKonten::Combo2_Click(int index)
{
    if (mLaden || index < 0 || !m_konto)
        return;
    grdKo->commitEdit();
    // Set before the calculation, so that KontoStandBerechnen shows the sum of the filtered rows
    // without writing it to the balance file or the total.
    mFilterAktiv = true;
    zweckFilter(*adoBuchungen, Combo2->itemText(index));
    if (adoBuchungen->recordCount() > 0)
        KontoStandBerechnen();
    cmdClearFilter->setEnabled(true);
    cmdClearFilter->setStyleSheet(kHellgruen);
}

void frmKonten::cmdClearFilter_Click()
{
    grdKo->commitEdit();
    // Kept true during the reload and the calculation, so KontoStandBerechnen writes nothing yet.
    // Both files' figures follow once at the end, after the flag has been cleared.
    mFilterAktiv = true;
    if (!adoBuchungen->setRecordSource(buchungenQuelle()))
        Dialoge::fehlerMelden(this, 3021, QStringLiteral("Kassolo"), adoBuchungen->letzterFehler());
    if (adoBuchungen->recordCount() > 0)
        KontoStandBerechnen();
    cmdClearFilter->setEnabled(false);
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(kFilterVerwendung);
    mFilterAktiv = false;
    cmdClearFilter->setStyleSheet(QString());
    // The whole account is shown again: its balance file and the sum follow.
    KontenSchreiben();
    SummeKontenBerechnen();
}

// ---- printing, export, import ----

void frmKonten::cmdDrucken_Click()
{
    grdKo->commitEdit();
    mOhneAktivierung = true;
    // The footer takes the balance as it is displayed, so under a filter it is the one of the rows
    // printed.
    grdKo->drucken(this, druckFusszeile(QDate::currentDate(), txtKtoStand->text()));
}

void frmKonten::cmdPrintAuswahl_Click()
{
    grdKo->commitEdit();
    const QList<int> zeilen = grdKo->gewaehlteZeilen();
    Geld ein, aus;
    // A grid row and its record have the same index, so the selected rows can be summed directly;
    // with nothing selected both sums stay 0.
    for (int z : zeilen) {
        ein += adoBuchungen->geld(z, QStringLiteral("Einnahmen"));
        aus += adoBuchungen->geld(z, QStringLiteral("Ausgaben"));
    }
    grdKo->auswahlDrucken(this, auswahlFusszeile(ein, aus), zeilen);
}

void frmKonten::cmdExport_Click()
{
    grdKo->commitEdit();
    QString name = txtKtoName->text().trimmed();
    // The account name becomes a file name, so separators and control characters are replaced:
    // "Giro/Privat" gives "Giro_Privat.html" and not a file in a folder "Giro".
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    HtmlExport::speichernUndOeffnen(this, DatenGridHtml(*grdKo), name + QStringLiteral(".html"));
}

void frmKonten::Command3_Click()
{
    grdKo->commitEdit();
    if (!m_konto)
        return;
    if (csvFensterHook) {
        csvFensterHook(this);
    } else {
        // The import works on this window's own connection, so its bookings are there for the
        // query below as soon as it closes.
        frmCSV csv(m_konto, this);
        csv.exec();
    }
    if (!adoBuchungen->requery())
        Dialoge::fehlerMelden(this, 3021, QStringLiteral("Kassolo"),
                              adoBuchungen->letzterFehler()); // the filter in force stays
    // Imported bookings can bring new purposes, so the filter list is rebuilt before the balance
    // is computed.
    VerwendungListeFuellen();
    KontoStandBerechnen();
}

void frmKonten::cmdSchliessen_Click()
{
    // The order matters: the open cell first, then the master data and the balance computed with
    // that cell, then the balance file. accept() comes last because it ends exec().
    grdKo->commitEdit();
    stammSpeichern();
    KontenSchreiben();
    accept();
}

// ---- keys ----

void frmKonten::keyPressEvent(QKeyEvent* e)
{
    // QDialog would answer Escape with reject(), which skips the saving done in
    // cmdSchliessen_Click.
    if (e->key() == Qt::Key_Escape) {
        cmdSchliessen_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool frmKonten::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == grdKo->ansicht()) {
            // True means the grid has used the key; any other key goes on to the base class and
            // then to the table.
            if (grdKo->tasteSteuern(k))
                return true;
        } else if (enter && (o == txtBank || o == txtKontNR || o == txtInhaber || o == txtBLZ)) {
            // Enter acts like the tab key here. Returning true keeps the key from the dialog,
            // which would otherwise look for a default button to press.
            focusNextChild();
            return true;
        }
    } else if (e->type() == QEvent::FocusIn) {
        if (auto* feld = qobject_cast<QLineEdit*>(o))
            QMetaObject::invokeMethod(feld, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(o, e);
}

} // namespace kassolo
