#include "itemized/frmeinznw.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/global.h"
#include "categories/kontopflegelogik.h"
#include "tabellen/datengrid.h"
#include "oberflaeche/dialoge.h"
#include "tabellen/flexgrid.h"
#include "oberflaeche/formbau.h"
#include "itemized/beschreibungen.h"
#include "itemized/beschreibungsliste.h"
#include "itemized/einzelnachweise.h"
#include "itemized/einznwdruck.h"
#include "itemized/einznweingabe.h"
#include "itemized/einznwjahr.h"
#include "itemized/monatsleiste.h"
#include "grundwerte/plattform.h"
#include "datenbank/recordset.h"
#include "grundwerte/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>

namespace kassolo {

using namespace Einzelnachweise;

namespace {
using Twips::px;

const QString kHellgruen = QStringLiteral("background-color: #C0FFC0;");
const QString kHellgelb = QStringLiteral("background-color: #FFFFC0;");
const QString kJahrAuf = QStringLiteral("Ansicht  Konto  &Jahr");
const QString kJahrZu = QStringLiteral("Tabelle &Jahresübersicht  schließen");
const QString kHinweis1 = QStringLiteral("   Achtung  Hinweis!");
const QString kHinweis2 =
    QStringLiteral("   In der Ansicht      'Alle eines Monats'       kann die Tabelle nicht editiert werden!");
} // namespace

// ---------------------------------------------------------------------------------------

frmEinznw::frmEinznw(Buch& buch, Art art, qint64 nr, int position, int monat, QWidget* parent)
    : QDialog(parent), m_buch(buch), m_art(art), m_position(position)
{
    setObjectName(fensterName(art));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(fensterTitel(art));
    setFixedSize(px(11940), px(8355) - 20);
    mLaedt = true;
    aufbauen();
    // The work of the first showing; the print's dialogs hide and show the window again
    // meanwhile, which is no first showing.
    Formbau::erstesZeigen(
        this, [this] { aktivieren(); }, Formbau::Mitte::Bleibt, Formbau::Zeitpunkt::BeimZeigen,
        [this] { return mDruckAktiv; });

    std::shared_ptr<Datenbank> db = m_buch.datenbank();
    adoEinznw = new RecordSet(db, this);
    adoKategorie = new RecordSet(db, this);
    // Discarded on purpose: read while the window is made, before it can own a message
    // box. The main window has just read the same book; a failure here leaves the record
    // sets empty, so the window shows no categories and no rows and writes nothing.
    static_cast<void>(adoKategorie->setRecordSource(kategorieQuelle(art)));
    // No rows yet: the grid learns the fields; the activation binds the shown month.
    static_cast<void>(adoEinznw->setRecordSource(
        QStringLiteral("select * from %1 WHERE nr = ? Order by Datum, lfdnr").arg(Jahresbuch::einzelTabelle(art, 1)),
        {qint64(-1)}));
    mMonat = monat;

    m_eingabe = new EinznwEingabe(*grdDetail, *adoEinznw, art, m_buch.jahr(), m_buch.darstellung(), this);
    m_eingabe->monatSetzen(monat);
    m_eingabe->kategorienSetzen(*adoKategorie, [this] { return kategorieZeile(); });
    m_eingabe->einrichten();
    grdDetail->ansicht()->installEventFilter(this);
    // The month amount was stored with the entry's amount: shown here and in the main window.
    connect(m_eingabe, &EinznwEingabe::betragGeschrieben, this, [this] {
        m_buch.aenderungMelden();
        SummeBerechnen();
        betragAnzeigen();
        hauptNeuLesen();
    });
    connect(m_eingabe, &EinznwEingabe::eintraegeGelesen, this, &frmEinznw::SummeBerechnen);
    connect(m_eingabe, &EinznwEingabe::neueZeile, this, [this] {
        if (Command2->isEnabled())
            Command2_Click();
    });
    m_beschreibungen = new Beschreibungen(*lstBeschreibung, *btnListeBeschr, *btnListDel, *grdDetail, this);
    connect(m_eingabe, &EinznwEingabe::beschreibungAufgenommen, m_beschreibungen, &Beschreibungen::aufnehmen);
    connect(btnListeBeschr, &QPushButton::clicked, m_beschreibungen, &Beschreibungen::umschalten);
    connect(btnListDel, &QPushButton::clicked, this, [this] { m_beschreibungen->eintragLoeschen(mListenDatei); });

    Combo1->setCurrentText(
        QString::number(m_buch.darstellung().schriftGroesse > 0 ? m_buch.darstellung().schriftGroesse : 10));

    // The categories of the kind; the one handed over is found by its key.
    List1->clear();
    const int knameSpalte = adoKategorie->feldIndex(QStringLiteral("Kname"));
    for (int i = 0; i < adoKategorie->recordCount(); ++i)
        List1->addItem(adoKategorie->wert(i, knameSpalte).toString());
    const int pos = positionVonNr(*adoKategorie, nr);
    if (pos >= 0)
        m_position = pos;
    const QString name = m_position >= 0 && m_position < List1->count() ? List1->item(m_position)->text() : QString();
    mListenDatei = Beschreibungsliste::dateiPfad(Global::gDatenPfad, name, art);
    m_beschreibungen->lesen(mListenDatei);

    // No button of the window is a default button: Enter belongs to the grid, the lists and
    // the boxes, and must never press a button the user did not choose.
    for (QPushButton* k : findChildren<QPushButton*>()) {
        k->setAutoDefault(false);
        k->setDefault(false);
    }

    Barrierefrei::namenSetzen(this);
}

frmEinznw::~frmEinznw() = default;

void frmEinznw::aufbauen()
{
    kopfAufbauen();
    knoepfeAufbauen();
    listenAufbauen();
    tabelleAufbauen();
}

namespace {
// The window's font in bold, in its own size or in the one given.
QFont fettVon(QFont f, qreal punkte = 0)
{
    f.setBold(true);
    if (punkte > 0)
        f.setPointSizeF(punkte);
    return f;
}
} // namespace

// The chosen category at the top left: name, amount, done mark, note, and the list of
// the kind's categories.
void frmEinznw::kopfAufbauen()
{
    using Formbau::etikett;
    using Formbau::neu;
    const QFont fett = fettVon(font());
    const QFont fett10 = fettVon(font(), 9.75);

    Label2 = neu<QLabel>(this, "Label2", {120, 60, 3000, 300}, QStringLiteral("Ausgewähltes Konto"));
    Label2->setFont(fett10);

    txtKname = neu<QLineEdit>(this, "txtKname", {1440, 405, 3315, 285});
    txtKname->setEnabled(false);
    txtKname->setFont(fett);
    lblKname = etikett(this, "lblLabels_2", QStringLiteral("Kontoname:"), {120, 420, 1300, 285}, txtKname);

    txtBetrag = neu<QLineEdit>(this, "txtBetrag", {1440, 780, 1275, 285});
    txtBetrag->setEnabled(false);
    txtBetrag->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtBetrag->setFont(fett);
    lblBetrag = etikett(this, "lblLabels_3", QStringLiteral("Betrag:"), {120, 795, 1300, 285}, txtBetrag);

    chkErledigt = neu<QCheckBox>(this, "chkErledigt", {3780, 780, 400, 285});
    chkErledigt->setAccessibleName(QStringLiteral("Erledigt"));
    lblErledigt = etikett(this, "lblLabels_8", QStringLiteral("Erledigt:"), {2850, 795, 900, 285}, chkErledigt);
    connect(chkErledigt, &QCheckBox::clicked, this, [this] {
        if (!m_felderLaden)
            FelderSpeichern();
    });

    txtBemerkung = neu<QPlainTextEdit>(this, "txtBemerkung", {60, 1380, 4635, 1185});
    txtBemerkung->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtBemerkung->setTabChangesFocus(true);
    txtBemerkung->setFont(fett);
    txtBemerkung->installEventFilter(this);
    lblBemerkung = etikett(this, "lblLabels_7", QStringLiteral("Bemerkung:"), {60, 1140, 1500, 240}, txtBemerkung);
    connect(txtBemerkung, &QPlainTextEdit::textChanged, this, [this] {
        if (m_felderLaden)
            return;
        mBemerkungGetippt = true;
        // At most 255 stored characters (a line break is stored as two).
        const QString text = txtBemerkung->toPlainText();
        if (KontoPflege::bemerkungAlsSpeichertext(text).size() <= KontoPflege::kMaxBemerkung)
            return;
        QString kurz = text;
        while (KontoPflege::bemerkungAlsSpeichertext(kurz).size() > KontoPflege::kMaxBemerkung)
            kurz.chop(1);
        const QSignalBlocker sperre(txtBemerkung);
        txtBemerkung->setPlainText(kurz);
        txtBemerkung->moveCursor(QTextCursor::End);
    });

    List1 = neu<QListWidget>(this, "List1", {4860, 420, 2040, 2205});
    lblStatus = etikett(this, "lblStatus", QStringLiteral("Konto auswählen"), {4860, 60, 2040, 300}, List1);
    lblStatus->setFont(fett10);
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    // A click on the category already shown runs the same steps; a click on another one has
    // run them already through the change of the current row.
    List1->viewport()->installEventFilter(this);
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* eintrag) {
        const int vorher = mListeZeileBeiDruck;
        mListeZeileBeiDruck = -2;
        if (eintrag && List1->row(eintrag) == vorher)
            List1_Click();
    });
}

// The command buttons at the top right and the help picture.
void frmEinznw::knoepfeAufbauen()
{
    using Formbau::neu;
    QFont knopfSchrift = font();
    knopfSchrift.setPointSizeF(8.25);
    auto knopf = [&](const char* name, const char* symbol, const QString& text, const QString& tipp,
                     const Formbau::Platz& p, void (frmEinznw::*befehl)()) {
        auto* k = neu<QPushButton>(this, name, p, Symbole::symbol(QLatin1String(symbol)), text);
        k->setIconSize(QSize(20, 20));
        k->setFont(knopfSchrift);
        k->setAutoDefault(false);
        if (!tipp.isEmpty())
            k->setToolTip(tipp);
        connect(k, &QPushButton::clicked, this, befehl);
        return k;
    };
    cmdDelete = knopf("cmdDelete", "loeschen", QStringLiteral(" &Löschen Zeile"), QString(), {7020, 540, 2160, 480},
                      &frmEinznw::cmdDelete_Click);
    Command1 = knopf("Command1", "jahr", kJahrAuf,
                     QStringLiteral("Alle Einzelnachweise des Jahres für ausgewähltes Konto anzeigen"),
                     {7020, 1080, 4380, 480}, &frmEinznw::Command1_Click);
    cmdDruckSeite =
        knopf("cmdDruckSeite", "drucken", QStringLiteral("&Drucken Tabelle "),
              QStringLiteral("Nur diese Tabelle drucken"), {7020, 1620, 2160, 480}, &frmEinznw::cmdDruckSeite_Click);
    cmdRechnen = knopf("cmdRechnen", "rechner", QStringLiteral("Summe neu &berechnen"), QString(),
                       {9240, 540, 2160, 480}, &frmEinznw::cmdRechnen_Click);
    cmdRechnen->setIconSize(QSize(16, 16)); // the longest caption of the row fits beside a smaller picture
    cmdExport = knopf("cmdExport", "sicherung", QStringLiteral("&Exportieren Tabelle"),
                      QStringLiteral("Exportieren Html"), {7020, 2160, 4380, 480}, &frmEinznw::cmdExport_Click);
    cmdPrintAuswahl = knopf("cmdPrintAuswahl", "drucken", QStringLiteral("Drucken Auswahl"),
                            QStringLiteral("Nur ausgewählte Zeilen drucken"), {9240, 1620, 2160, 480},
                            &frmEinznw::cmdPrintAuswahl_Click);

    Image1 = neu<BildKnopf>(this, "Image1", {11340, 60, 480, 480}, QStringLiteral("hilfe"), QStringLiteral("Hilfe"),
                            QString());
    Image1->setCursor(Qt::PointingHandCursor);
    connect(Image1, &QAbstractButton::clicked, this, &frmEinznw::Image1_Click);
}

// The font size and the description list's buttons above the grid.
void frmEinznw::listenAufbauen()
{
    using Formbau::etikett;
    using Formbau::neu;
    const QFont fett10 = fettVon(font(), 9.75);

    Combo1 = neu<QComboBox>(this, "Combo1", {60, 2820, 1200, 315});
    Combo1->addItems(
        {QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")});
    Combo1->setStyleSheet(QStringLiteral("QComboBox { background-color: #FFFFC0; }"));
    Combo1->setToolTip(QStringLiteral("Im Menü Optionen können Sie die Schriftgröße voreinstellen"));
    Label3 = etikett(this, "Label3", QStringLiteral("Schriftgröße anpassen"), {60, 2580, 2400, 240}, Combo1);
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, &frmEinznw::Combo1_Click);

    btnListeBeschr =
        neu<QPushButton>(this, "btnListeBeschr", {1320, 2820, 5400, 315}, Beschreibungen::knopfText(false));
    btnListeBeschr->setStyleSheet(kHellgelb);
    btnListeBeschr->setFont(fett10);
    btnListeBeschr->setAccessibleName(QStringLiteral("Liste Beschreibung bearbeiten"));
    btnListeBeschr->setAutoDefault(false);
    btnListDel = neu<QPushButton>(this, "btnListDel", {6780, 2820, 3000, 315}, QStringLiteral("Listeneintrag löschen"));
    btnListDel->setStyleSheet(kHellgelb);
    btnListDel->setFont(fett10);
    btnListDel->setEnabled(false);
    btnListDel->setAutoDefault(false);
}

// The entries' grid with the lists laid over it, the new-row bar and the month bar.
void frmEinznw::tabelleAufbauen()
{
    const QFont fett10 = fettVon(font(), 9.75);

    grdDetail = new DatenGrid(this);
    grdDetail->setObjectName(QStringLiteral("grdDetail"));
    const int innenH = height();
    const int statHoehe = px(555);
    const int knopfHoehe = px(375);
    const int gridOben = px(3180);
    const int gridHoehe = innenH - gridOben - px(250) - statHoehe - knopfHoehe;
    grdDetail->setGeometry(px(60), gridOben, width() - px(85) - px(60) + px(60), gridHoehe);

    lstBeschreibung = new QListWidget(this);
    lstBeschreibung->setObjectName(QStringLiteral("lstBeschreibung"));
    lstBeschreibung->setSortingEnabled(true);
    lstBeschreibung->setAccessibleName(QStringLiteral("Liste Beschreibung"));
    lstBeschreibung->hide();

    grdJahr = new FlexGrid(this);
    grdJahr->setObjectName(QStringLiteral("grdJahr"));
    grdJahr->setAccessibleName(QStringLiteral("Jahresübersicht"));
    grdJahr->setZeilenAuswahl(true);
    grdJahr->setAuswahlFarben(0xC0FFFF, 0x800000);
    grdJahr->hide();

    Command2 = new QPushButton(QStringLiteral("Zeile hinzufügen"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(px(60), gridOben + gridHoehe + px(120), width() - px(105), knopfHoehe);
    Command2->setStyleSheet(kHellgruen);
    Command2->setFont(fett10);
    Command2->setToolTip(QStringLiteral("Mit der Sondertaste  \"F8\" wird eine \"Neue Zeile\" hinzugefügt."));
    Command2->setAutoDefault(false);
    connect(Command2, &QPushButton::clicked, this, &frmEinznw::Command2_Click);

    txtSumme = new QLineEdit(QStringLiteral("0"), this);
    txtSumme->setObjectName(QStringLiteral("txtSumme"));
    txtSumme->setAccessibleName(QStringLiteral("Summe"));
    txtSumme->setEnabled(false);
    txtSumme->hide();

    picStatBox = new MonatsLeiste(this);
    picStatBox->setGeometry(0, innenH - statHoehe, width(), statHoehe);
    cmdMonat = picStatBox->monate;
    cmdAlle = picStatBox->alle;
    cmdClose = picStatBox->schliessen;
    connect(picStatBox, &MonatsLeiste::monatGewaehlt, this, &frmEinznw::cmdMonat_Click);
    connect(picStatBox, &MonatsLeiste::alleGewaehlt, this, &frmEinznw::cmdAlle_Click);
    connect(picStatBox, &MonatsLeiste::schliessenGewaehlt, this, &QDialog::accept);
    for (QAbstractButton* k : picStatBox->findChildren<QAbstractButton*>())
        k->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2500);
    connect(Timer1, &QTimer::timeout, this, &frmEinznw::Timer1_Timer);
}

// ---- state of the shown category ----

int frmEinznw::kategorieZeile() const { return adoKategorie ? adoKategorie->absolutePosition() : -1; }

qint64 frmEinznw::kategorieNr() const
{
    const int z = kategorieZeile();
    if (z < 0)
        return 0; // no category: the month tables hold nothing under 0
    return adoKategorie->value(z, QStringLiteral("nr")).toLongLong();
}

QString frmEinznw::kname() const
{
    const int z = kategorieZeile();
    return z < 0 ? QString() : adoKategorie->value(z, QStringLiteral("Kname")).toString();
}

bool frmEinznw::jahresAnsicht() const { return !grdJahr->isHidden(); }

void frmEinznw::titelSchreiben()
{
    grdDetail->setTitel(m_alle ? QStringLiteral("Alle Einzelnachweise des ausgewählten Monats ") + mMonatsName
                               : QStringLiteral("Konto ") + kname() + QStringLiteral("   Monat  ") + mMonatsName);
}

void frmEinznw::betragAnzeigen()
{
    const int z = kategorieZeile();
    const QString feld = Jahresbuch::euroFeld(mMonat);
    txtBetrag->setText(z < 0 || feld.isEmpty() ? QString() : adoKategorie->geld(z, feld).text());
}

void frmEinznw::MonatFelderBinden()
{
    const int z = kategorieZeile();
    const QScopedValueRollback<bool> laden(m_felderLaden, true);
    txtKname->setText(kname());
    if (mMonat < 1 || mMonat > 12)
        return;
    betragAnzeigen();
    txtBemerkung->setPlainText(z < 0 ? QString()
                                     : KontoPflege::bemerkungAlsAnzeigetext(
                                           adoKategorie->value(z, Jahresbuch::bemerkungFeld(mMonat)).toString()));
    chkErledigt->setChecked(z >= 0 && adoKategorie->flag(z, Jahresbuch::erledigtFeld(mMonat)));
    mBemerkungGetippt = false;
}

void frmEinznw::SpaltenEinstellen()
{
    grdDetail->setSichtbar(SpNr, false);
    grdDetail->setSichtbar(SpLfdnr, false);
}

void frmEinznw::MonatTabelleOeffnen()
{
    monatBinden(*adoEinznw, m_art, mMonat, kategorieNr());
    SpaltenEinstellen();
    MonatFelderBinden();
    titelSchreiben();
}

void frmEinznw::datumsListeSetzen(int monat)
{
    grdDetail->setWerteListe(QStringLiteral("Datum"), datumsListe(monat, m_buch.jahr()));
}

// The book's categories of the kind are read again, so that the main window shows what this window stored.
void frmEinznw::hauptNeuLesen()
{
    QString fehler;
    if (!m_buch.kategorienNeuLesen(m_art, &fehler))
        Dialoge::fehlerMelden(this, 3021, objectName(), fehler);
}

void frmEinznw::FelderSpeichern()
{
    const int z = kategorieZeile();
    if (z < 0 || mMonat < 1 || mMonat > 12)
        return;
    const QString bemerkung = KontoPflege::bemerkungAlsSpeichertext(txtBemerkung->toPlainText());
    const bool erledigt = chkErledigt->isChecked();
    const bool anders = adoKategorie->value(z, Jahresbuch::bemerkungFeld(mMonat)).toString() != bemerkung ||
                        adoKategorie->flag(z, Jahresbuch::erledigtFeld(mMonat)) != erledigt;
    mBemerkungGetippt = false;
    if (!anders)
        return;
    if (!felderSchreiben(*adoKategorie, z, mMonat, bemerkung, erledigt)) {
        Dialoge::meldung(this,
                         QStringLiteral("Bemerkung und Erledigt-Zeichen konnten nicht gespeichert werden:\r\n") +
                             adoKategorie->letzterFehler(),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
        return;
    }
    hauptNeuLesen();
}

// ---- loading and activation ----

void frmEinznw::aktivieren()
{
    // Once only, also when called before the window shows: the chosen category stays.
    if (m_aktiviert)
        return;
    m_aktiviert = true;
    mMonatsName = MonatsName(QString::number(mMonat));
    adoKategorie->setAbsolutePosition(m_position);
    titelSchreiben();
    if (m_position >= 0 && m_position < List1->count())
        List1->setCurrentRow(m_position); // does nothing yet: mLaedt is set
    datumsListeSetzen(mMonat);
    MonatTabelleOeffnen();
    if (adoEinznw->recordCount() == 0 && kategorieZeile() >= 0)
        leererMonat();
    SummeBerechnen();
    if (adoEinznw->recordCount() > 0)
        m_eingabe->zelleSetzen(adoEinznw->recordCount() - 1, SpBeschreibung);
    picStatBox->markieren(mMonat);
    mLaedt = false;
    streifenLegen();
}

void frmEinznw::streifenLegen()
{
    QTableView* v = grdDetail->ansicht();
    const int links = v->viewport()->mapTo(this, QPoint(v->columnViewportPosition(SpBeschreibung), 0)).x();
    const int breite = v->columnWidth(SpBeschreibung);
    if (breite <= 0)
        return;
    btnListeBeschr->setGeometry(links, btnListeBeschr->y(), breite, btnListeBeschr->height());
    Combo1->setGeometry(Combo1->x(), Combo1->y(), qMax(px(600), links - (Combo1->x() + px(50))), Combo1->height());
    const int delLinks = links + breite + px(50);
    btnListDel->setGeometry(delLinks, btnListDel->y(),
                            qMax(px(600), grdDetail->width() - (breite + Combo1->width() + px(100))),
                            btnListDel->height());
}

void frmEinznw::leererMonat()
{
    Command2_Click();
    const int z = kategorieZeile();
    const QString feld = Jahresbuch::euroFeld(mMonat);
    if (z < 0 || feld.isEmpty() || adoEinznw->recordCount() == 0)
        return;
    const QString frage = uebernahmeFrage(adoKategorie->geld(z, feld));
    if (frage.isEmpty())
        return;
    if (Dialoge::meldung(this, frage, Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Information,
                         QStringLiteral("Betrag übernehmen")) != Dialoge::Antwort::Ja)
        return;
    // The stored amount itself, not its two-decimal display, as the unit price of the new
    // entry, whose amount it becomes; the month amount is the entries' sum as before, unless
    // another program has written entries of the month meanwhile.
    const Geld vorher = adoKategorie->geld(z, feld);
    const Eintragsergebnis e = eintragSchreiben(*adoEinznw, adoEinznw->recordCount() - 1, QStringLiteral("Einzelpreis"),
                                                adoKategorie->zahl(feld), Betrag::Immer, *adoKategorie, z, mMonat);
    if (!e.gespeichert) {
        Dialoge::fehlerMelden(this, 3027, objectName(), e.fehler);
        return;
    }
    if (e.andereEintraege)
        m_eingabe->eintraegeNeuLesen();
    if (adoKategorie->geld(z, feld) != vorher) {
        betragAnzeigen();
        hauptNeuLesen();
    }
}

// ---- rows and sums ----

void frmEinznw::Command2_Click()
{
    if (kategorieZeile() < 0)
        return;
    grdDetail->commitEdit();
    if (!zeileAnfuegen(*adoEinznw, kategorieNr(), kname(), mMonat, m_buch.jahr(), QDate::currentDate())) {
        Dialoge::meldung(this,
                         QStringLiteral("Die Zeile konnte nicht hinzugefügt werden:\r\n") + adoEinznw->letzterFehler(),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
        return;
    }
    grdDetail->setFocus();
    m_eingabe->zelleSetzen(adoEinznw->recordCount() - 1, SpBeschreibung);
}

void frmEinznw::SummeBerechnen()
{
    m_summe = monatsSumme(*adoEinznw);
    txtSumme->setText(m_summe.text());
    grdDetail->setFussText(QStringLiteral("Euro"), txtSumme->text());
}

void frmEinznw::SummeUebernehmen(const Eintragsergebnis& e, int fehlerNummer)
{
    if (!e.gespeichert)
        Dialoge::fehlerMelden(this, fehlerNummer, objectName(), e.fehler);
    SummeBerechnen();
    betragAnzeigen();
    if (e.gespeichert)
        hauptNeuLesen();
}

void frmEinznw::cmdDelete_Click()
{
    grdDetail->commitEdit();
    const int z = grdDetail->aktuelleZeile();
    // The entry and the month amount as one change; the sum is the file's, other programs'
    // entries included.
    const Eintragsergebnis e = eintragLoeschen(*adoEinznw, z >= 0 && z < adoEinznw->recordCount() ? z : -1,
                                               *adoKategorie, kategorieZeile(), mMonat);
    // Read again: while the row is taken out, the grid's current-row handling moves the
    // connection's position, and the rows held in memory could lose the wrong one.
    if (!adoEinznw->requery())
        Dialoge::fehlerMelden(this, 3021, objectName(), adoEinznw->letzterFehler());
    SummeUebernehmen(e, 3021);
    grdDetail->setFocus();
    if (adoEinznw->recordCount() > 0)
        m_eingabe->zelleSetzen(adoEinznw->recordCount() - 1, -1);
    m_buch.aenderungMelden();
}

void frmEinznw::cmdRechnen_Click()
{
    grdDetail->commitEdit();
    const int z = grdDetail->aktuelleZeile();
    const Eintragsergebnis e = neuRechnen(*adoEinznw, z >= 0 && z < adoEinznw->recordCount() ? z : -1, *adoKategorie,
                                          kategorieZeile(), mMonat);
    if (e.andereEintraege)
        m_eingabe->eintraegeNeuLesen();
    SummeUebernehmen(e, 3027);
    if (m_art == Art::Ein)
        grdDetail->setFocus();
}

// ---- months, categories and views ----

// A typed value that could not be stored waits in its editor, and the window stays on its
// category and month and stays open over it.
bool frmEinznw::eingabeGespeichert() { return grdDetail->commitEdit(); }

void frmEinznw::cmdMonat_Click(int monat)
{
    if (monat < 1 || monat > 12 || !eingabeGespeichert())
        return;
    FelderSpeichern();
    const int pos = kategorieZeile();
    mMonat = monat;
    m_alle = false;
    m_eingabe->monatSetzen(monat);
    m_eingabe->alleAnsichtSetzen(false);
    mMonatsName = MonatsName(QString::number(monat));
    MonatTabelleOeffnen();
    datumsListeSetzen(monat);
    picStatBox->markieren(monat);
    Timer1->stop();
    setWindowTitle(fensterTitel(m_art));
    for (const char* f : {"Datum", "Beschreibung", "Stck", "Einzelpreis"})
        grdDetail->setGesperrt(QLatin1String(f), false);
    // The amount stays locked: it is always computed (the editing keeps the cursor out of it).
    cmdRechnen->setEnabled(true);
    cmdDelete->setEnabled(true);
    grdDetail->setToolTip(QString());
    emit monatGewaehlt(monat);
    if (pos >= 0)
        adoKategorie->setAbsolutePosition(pos);
    if (adoEinznw->recordCount() == 0)
        leererMonat();
    Command2->setEnabled(true);
    SummeBerechnen();
}

void frmEinznw::cmdAlle_Click()
{
    if (!eingabeGespeichert())
        return;
    FelderSpeichern();
    alleBinden(*adoEinznw, m_art, mMonat);
    m_alle = true;
    m_eingabe->alleAnsichtSetzen(true);
    picStatBox->markieren(0);
    Timer1->start();
    for (const char* f : {"Datum", "Beschreibung", "Stck", "Einzelpreis", "Euro"})
        grdDetail->setGesperrt(QLatin1String(f), true);
    cmdRechnen->setEnabled(false);
    cmdDelete->setEnabled(false);
    grdDetail->setToolTip(QStringLiteral("In der Ansicht 'Alle eines Monats' kann die Tabelle nicht editiert werden!"));
    SummeBerechnen();
    titelSchreiben();
    Command2->setEnabled(false);
}

void frmEinznw::Timer1_Timer() { setWindowTitle(windowTitle() != kHinweis1 ? kHinweis1 : kHinweis2); }

void frmEinznw::List1_Click()
{
    if (mLaedt)
        return;
    const int neu = List1->currentRow();
    if (neu < 0)
        return;
    if (!eingabeGespeichert()) {
        // Once the list has made its own move, it goes back to the category shown.
        QTimer::singleShot(0, this, [this] {
            const QScopedValueRollback<bool> laden(mLaedt, true);
            List1->setCurrentRow(kategorieZeile());
        });
        return;
    }
    FelderSpeichern();
    adoKategorie->setAbsolutePosition(neu);
    // A category chosen in the all-entries view shows its own entries; the view's locks stay.
    const bool alle = m_alle;
    m_alle = false;
    MonatTabelleOeffnen();
    m_alle = alle;
    if (adoEinznw->recordCount() == 0)
        leererMonat();
    SummeBerechnen();
    m_eingabe->naechstenWechselUebergehen();
    if (adoEinznw->recordCount() > 0)
        m_eingabe->zelleSetzen(qMax(0, grdDetail->aktuelleZeile()), SpBeschreibung);
    m_beschreibungen->speichern(mListenDatei);
    mListenDatei = Beschreibungsliste::dateiPfad(Global::gDatenPfad, List1->item(neu)->text(), m_art);
    m_beschreibungen->lesen(mListenDatei);
}

void frmEinznw::Command1_Click()
{
    QWidget* gesperrt[5] = {cmdDelete, cmdRechnen, cmdAlle, cmdMonat[1], List1};
    if (!jahresAnsicht()) {
        Command1->setText(kJahrZu);
        for (int i = 0; i < 5; ++i)
            m_vorJahr[i] = gesperrt[i]->isEnabled();
        for (QWidget* w : gesperrt)
            w->setEnabled(false);
        for (int i = 1; i <= 12; ++i)
            cmdMonat[i]->setEnabled(false);
        grdJahr->setGeometry(grdDetail->geometry());
        grdJahr->show();
        grdJahr->raise();
        grdDetail->hide();
        if (auto db = m_buch.datenbank()) {
            FlexTabelle& t = *grdJahr->tabelle();
            EinznwJahr::tabelleFuellen(t, *db, m_art, kategorieZeile() < 0 ? 0 : kategorieNr());
            if (t.zeilen() > 1)
                grdJahr->zeilenWaehlen(t.zeilen() - 1, t.zeilen() - 1);
        }
        return;
    }
    Command1->setText(kJahrAuf);
    grdJahr->hide();
    grdDetail->show();
    for (int i = 0; i < 5; ++i)
        gesperrt[i]->setEnabled(m_vorJahr[i]);
    for (int i = 1; i <= 12; ++i)
        cmdMonat[i]->setEnabled(m_vorJahr[3]);
}

// ---- printing and export ----

EinznwDruck::GezeigteTabelle frmEinznw::gezeigteTabelle() const
{
    return {*grdDetail, *grdJahr, jahresAnsicht(), kname(), mMonatsName, m_buch.jahr()};
}

// The month's entries go out with the cell being edited; the print's dialogs hide and show
// the window meanwhile, which is no first showing.
void frmEinznw::cmdDruckSeite_Click()
{
    const bool monat = !jahresAnsicht();
    if (monat)
        grdDetail->commitEdit();
    const QScopedValueRollback<bool> aktiv(mDruckAktiv, mDruckAktiv || monat);
    EinznwDruck::tabelleDrucken(this, gezeigteTabelle());
}

void frmEinznw::cmdPrintAuswahl_Click()
{
    if (!jahresAnsicht())
        grdDetail->commitEdit();
    EinznwDruck::auswahlDrucken(this, gezeigteTabelle());
}

void frmEinznw::cmdExport_Click()
{
    grdDetail->commitEdit();
    const QScopedValueRollback<bool> aktiv(mDruckAktiv, true);
    EinznwDruck::tabelleExportieren(this, gezeigteTabelle());
}

// ---- small handlers ----

void frmEinznw::Combo1_Click()
{
    const int groesse = Combo1->currentText().toInt();
    if (groesse <= 0)
        return;
    QFont f = grdDetail->schrift();
    f.setPointSize(groesse);
    grdDetail->setSchrift(f);
}

void frmEinznw::Image1_Click() { Plattform::oeffnen(Global::gProgPfad + QStringLiteral("Hilfe/einznw.htm")); }

void frmEinznw::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F8) {
        if (Command2->isEnabled())
            Command2_Click();
        return;
    }
    // Only the close button and the title bar close the window; Esc that no open cell edit
    // took is dropped here.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool frmEinznw::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtBemerkung && e->type() == QEvent::FocusOut && mBemerkungGetippt)
        FelderSpeichern();
    const bool liste = List1 && o == List1->viewport();
    // A press on the list or the month bar has made the grid try a typed value already, with
    // the focus it took: an editor still open holds one the file refused, which was told.
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) &&
        (liste || (picStatBox && picStatBox->isAncestorOf(qobject_cast<QWidget*>(o)))) &&
        grdDetail->ansicht()->indexWidget(grdDetail->ansicht()->currentIndex()))
        return true; // the press chooses nothing
    if (liste && e->type() == QEvent::MouseButtonPress)
        mListeZeileBeiDruck = List1->currentRow();
    if (grdDetail && o == grdDetail->ansicht() && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F8) {
            if (Command2->isEnabled())
                Command2_Click();
            return true;
        }
        m_eingabe->tasteGedrueckt(grdDetail->aktuelleSpalte(), k->key(), k->text(), nullptr);
    }
    return QDialog::eventFilter(o, e);
}

void frmEinznw::done(int r)
{
    // Edits still pending are written, also when the window is closed by its title bar.
    if (!eingabeGespeichert())
        return;
    FelderSpeichern();
    m_beschreibungen->speichern(mListenDatei);
    Timer1->stop();
    QDialog::done(r);
}

} // namespace kassolo
