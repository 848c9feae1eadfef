/*
 * Shows and edits the twelve month amounts of one category, chosen from a list of all categories
 * of the same kind. The amounts, copy marks and sums live in m_betraege; the boxes show its texts
 * and pass typed text back to it. aktivieren must load a row before there is anything to edit,
 * either called by the opener or from showEvent. A typed amount is remembered by mBetragGeaendert
 * and m_bearbeiteterMonat and written when its box loses the focus, or earlier when another
 * category, a copy or closing needs it. mLaden keeps the list's signal from acting while the
 * window fills itself.
 */
#include "yearview/frmjahrbetraege.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/buch.h"
#include "buch/global.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/monate.h"
#include "grundwerte/plattform.h"
#include "datenbank/recordset.h"
#include "grundwerte/twips.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

namespace kassolo {

namespace {
using Art = Jahresbuch::Art;
// List entries carry the category's number under this role, so an entry is matched to its record
// by number and not by its place in the list.
constexpr int NrRolle = Qt::UserRole;

// Serves as object name and as the source given in error reports. Sonst leaves the switch and
// shares the final return, so a name comes back for any value.
const char* formName(Art art)
{
    switch (art) {
    case Art::Ein: return "frmJahrEin";
    case Art::Fix: return "frmJahrFix";
    case Art::Sonst: break;
    }
    return "frmJahrSonst";
}

QString titel(Art art)
{
    switch (art) {
    case Art::Ein: return QStringLiteral("  JAHRESÜBERSICHT   EINNAHMEN");
    case Art::Fix: return QStringLiteral("  JAHRESÜBERSICHT   FIXE AUSGABEN");
    case Art::Sonst: break;
    }
    return QStringLiteral("Jahresübersicht sonstige Ausgaben");
}

QString namensKopf(Art art)
{
    switch (art) {
    case Art::Ein: return QStringLiteral("Kontoname Einnahmen:");
    case Art::Fix: return QStringLiteral("Kontoname Fixe Kosten:");
    case Art::Sonst: break;
    }
    return QStringLiteral("Kontoname Sonstige Kosten:");
}

// The month captions with their access keys.
const char* const kMonatsKnopf[12] = {"&Januar", "&Februar", "Mär&z",      "&April",   "&Mai",      "J&uni",
                                      "Ju&li",   "Au&gust",  "&September", "&Oktober", "No&vember", "&Dezember"};
} // namespace

frmJahrBetraege::frmJahrBetraege(Buch& buch, Art art, const QString& aktKonto, QWidget* parent)
    : QDialog(parent), m_buch(buch), m_art(art), m_aktKonto(aktKonto)
{
    setObjectName(QLatin1String(formName(art)));
    setWindowTitle(titel(art));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Twips::px(10500), Twips::px(7200));
    // rs() reads m_buch and m_art, which the initialiser list has set by now.
    m_betraege = std::make_unique<JahresBetraege>(rs());
    // Stays set until aktivieren has finished, so list signals before that are ignored.
    mLaden = true;

    monateAufbauen();
    ergebnisseAufbauen();
    hilfeAufbauen();

    // This signal also comes from the arrow keys and from setCurrentRow in the code, not just from
    // a click; hence the test of mLaden in the slot.
    connect(lstAuswahl, &QListWidget::currentRowChanged, this, [this] { lstAuswahl_Click(); });
    connect(cmdMarkieren, &QPushButton::clicked, this, &frmJahrBetraege::cmdMarkieren_Click);
    connect(Picture2, &QAbstractButton::clicked, this, &frmJahrBetraege::Picture2_Click);
    connect(Image1, &QAbstractButton::clicked, this, &frmJahrBetraege::Image1_Click);
    // QDialog::reject calls done, where an amount still being typed is taken over.
    connect(Command2, &QAbstractButton::clicked, this, &QDialog::reject);

    Barrierefrei::namenSetzen(this);
}

// The bold blue captions; one that names a field is its buddy.
QLabel* frmJahrBetraege::blauesEtikett(QWidget* eltern, const QString& name, const QString& text,
                                       const Formbau::Platz& p, QWidget* feld)
{
    QLabel* lbl = feld ? Formbau::etikett(eltern, name, text, p, feld) : Formbau::neu<QLabel>(eltern, name, p, text);
    QFont fett = font();
    fett.setBold(true);
    QPalette blau = palette();
    blau.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lbl->setFont(fett);
    lbl->setPalette(blau);
    return lbl;
}

// The frame of the twelve months: name, amount, copy button and mark of each.
void frmJahrBetraege::monateAufbauen()
{
    using Formbau::neu;
    Frame1 = neu<QGroupBox>(this, "Frame1", {120, 60, 6960, 5160});
    Frame1->setAccessibleName(QStringLiteral("Monatsbeträge"));

    cmdMarkieren = neu<QPushButton>(Frame1, "cmdMarkieren", {3600, 60, 3300, 345},
                                    QStringLiteral("Markierung Checkboxen umkehren"));
    cmdMarkieren->setToolTip(QStringLiteral("Monatliche Auswahl umkehren"));
    // A light yellow face with a frame of its own, so it still reads as a button.
    cmdMarkieren->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: rgb(255, 255, 192); border: 1px solid #808080; border-radius: 3px; }"
        "QPushButton:pressed { background-color: rgb(235, 235, 170); }"
        "QPushButton:focus { border: 1px solid #000080; }"));
    cmdMarkieren->setAutoDefault(false);

    lblLabels[0] = blauesEtikett(Frame1, QStringLiteral("lblLabels(0)"), namensKopf(m_art), {1320, 405, 3300, 255});

    // The arrays are indexed by the month itself, 1 to 12. Other code here loops over the same
    // range and relies on each of these boxes existing.
    for (int n = 1; n <= 12; ++n) {
        // Rows are 360 twips apart: January starts at 660, December at 660 + 11 * 360 = 4620 and
        // ends at 4935, inside the frame's height of 5160.
        const int oben = 660 + (n - 1) * 360;
        const QString monat = Monate::name(n);

        auto* name = neu<QLineEdit>(Frame1, QStringLiteral("txtFields(%1)").arg(n), {1320, oben, 2340, 315});
        name->setEnabled(false);
        name->setFrame(false);
        name->setAccessibleName(QStringLiteral("Kontoname ") + monat);
        txtFields[size_t(n)] = name;

        auto* betrag =
            neu<QLineEdit>(Frame1, QStringLiteral("txtEuro(%1)").arg(n), {3720, oben, 1560, 315}, QStringLiteral("0"));
        betrag->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        betrag->setFrame(false);
        betrag->setStyleSheet(QStringLiteral("background-color: white;"));
        // Focus changes and keys of the amount boxes are handled in eventFilter, which finds the
        // month by comparing pointers.
        betrag->installEventFilter(this);
        txtEuro[size_t(n)] = betrag;
        Label[size_t(n)] = blauesEtikett(Frame1, QStringLiteral("Label%1").arg(n),
                                         QString::fromUtf8(kMonatsKnopf[n - 1]), {120, oben + 30, 1140, 255}, betrag);
        // textEdited comes only from the user's editing, not from setText, so filling the boxes
        // does not mark an amount as changed. It also catches pasting and deleting, which the key
        // filter lets through.
        connect(betrag, &QLineEdit::textEdited, this, [this, n] {
            mBetragGeaendert = true;
            m_bearbeiteterMonat = n;
        });

        // December has no following month to copy to.
        if (n <= 11) {
            auto* alle = neu<QPushButton>(Frame1, QStringLiteral("cmdAlle(%1)").arg(n), {5400, oben, 780, 315}, ">>>");
            alle->setAutoDefault(false);
            alle->setToolTip(QStringLiteral("Betrag ") + monat +
                             QStringLiteral(" für alle folgenden Monate übernehmen"));
            alle->setAccessibleName(alle->toolTip());
            cmdAlle[size_t(n)] = alle;
            connect(alle, &QPushButton::clicked, this, [this, n] { cmdAlle_Click(n); });
        }

        auto* haken = neu<QCheckBox>(Frame1, QStringLiteral("Check2(%1)").arg(n), {6360, oben, 300, 315});
        haken->setAccessibleName(QStringLiteral("Betrag übernehmen in ") + monat);
        // January is never a target of a copy.
        haken->setVisible(n != 1);
        Check2[size_t(n)] = haken;
        // toggled also fires when hakenZeigen sets a box; it then hands back the value just read
        // from m_betraege, which changes nothing.
        connect(haken, &QCheckBox::toggled, this, [this, n](bool an) { m_betraege->setHaken(n, an); });
    }
}

// The sum, the average and the list of the kind's categories.
void frmJahrBetraege::ergebnisseAufbauen()
{
    using Formbau::neu;
    QFont fett = font();
    fett.setBold(true);
    // Sum and average cannot be edited; they stay readable (not greyed) all the same.
    auto ergebnisFeld = [&](const char* name, const Formbau::Platz& p) {
        auto* feld = neu<QLineEdit>(this, name, p, QStringLiteral("0"));
        feld->setReadOnly(true);
        feld->setFocusPolicy(Qt::NoFocus);
        feld->setFrame(false);
        feld->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        feld->setFont(fett);
        feld->setStyleSheet(QStringLiteral("background: transparent; color: #000080;"));
        return feld;
    };

    lblLabels[3] = blauesEtikett(this, QStringLiteral("lblLabels(3)"),
                                 QStringLiteral("Die Beträge können editiert werden."), {7320, 5280, 3060, 510});
    lblLabels[3]->setWordWrap(true);
    txtSu = ergebnisFeld("txtSu", {3840, 5280, 1560, 315});
    txtSu->setAccessibleName(QStringLiteral("Jahressumme"));
    txtDurchschnitt = ergebnisFeld("txtDurchschnitt", {3840, 5670, 1560, 315});
    Label14 = blauesEtikett(this, QStringLiteral("Label14"), QStringLiteral("Jahresdurchnitt"), {2040, 5700, 1740, 255},
                            txtDurchschnitt);
    Label14->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lstAuswahl = neu<QListWidget>(this, "lstAuswahl", {7320, 420, 3060, 4800});
    lstAuswahl->setToolTip(QStringLiteral("click hier für Kontoauswahl"));
    lstAuswahl->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list has to exist before its label, because the label takes it as buddy and Alt+W then
    // moves the focus there.
    lblLabels[2] = blauesEtikett(this, QStringLiteral("lblLabels(2)"), QStringLiteral("Kontoaus&wahl"),
                                 {7320, 120, 2400, 255}, lstAuswahl);
}

// The help frame and the picture buttons along the bottom.
void frmJahrBetraege::hilfeAufbauen()
{
    using Formbau::neu;
    Frame2 = neu<QGroupBox>(this, "Frame2", {120, 6060, 7800, 1020}, QStringLiteral("Hilfe"));
    // A disabled sample of the copy buttons that the text beside it explains; no click is
    // connected.
    Command1 = neu<QPushButton>(Frame2, "Command1", {180, 390, 780, 315}, ">>>");
    Command1->setEnabled(false);
    Command1->setAutoDefault(false);
    Label13 = neu<QLabel>(Frame2, "Label13", {1080, 240, 6600, 690},
                          QStringLiteral("Bei Klick auf diese Buttons wird der zugehörige Betrag für alle folgenden "
                                         "und durch die Checkboxen markierten Monate übernommen."));
    Label13->setWordWrap(true);

    auto* rechner = neu<BildKnopf>(this, "Picture2", {8220, 6525, 345, 465}, QString(),
                                   QStringLiteral("Taschenrechner"), QString());
    rechner->setIcon(Symbole::symbol(QStringLiteral("rechner")));
    rechner->setIconSize(QSize(24, 30));
    Picture2 = rechner;
    auto* hilfe = neu<BildKnopf>(this, "Image1", {8820, 6510, 480, 480}, QString(), QStringLiteral("Hilfe"), QString());
    hilfe->setIcon(Symbole::symbol(QStringLiteral("hilfe")));
    hilfe->setIconSize(QSize(30, 30));
    Image1 = hilfe;
    Command2 = neu<BildKnopf>(this, "Command2", {9780, 6480, 555, 555}, QStringLiteral("schliessen"),
                              QStringLiteral("Fenster schließen"), QString());
}

// The boxes are children and are deleted by the base class, after this class's own members are
// gone. An event arriving then must not reach eventFilter.
frmJahrBetraege::~frmJahrBetraege()
{
    // The boxes lose their focus while the window is taken apart; nothing is committed then.
    for (int n = 1; n <= 12; ++n)
        txtEuro[size_t(n)]->removeEventFilter(this);
}

// Can be null; aktivieren tests for that before it uses the rows.
RecordSet* frmJahrBetraege::rs() const { return m_buch.kategorien(m_art); }

QString frmJahrBetraege::keinKontoText(Art art)
{
    switch (art) {
    case Art::Ein:
        return QStringLiteral(
            "Es ist kein Konto Einnahmen zur Ansicht vorhanden \r legen Sie erst ein Konto Einnahmen an!");
    case Art::Fix:
        return QStringLiteral(
            "Es ist kein Konto fixe Kosten zur Ansicht vorhanden \r legen Sie erst ein Konto fixe Kosten an!");
    case Art::Sonst: break;
    }
    return QStringLiteral(
        "Es ist kein Konto sonstige Kosten zur Ansicht vorhanden \r legen Sie erst ein Konto sonstige Kosten an!");
}

void frmJahrBetraege::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, for instance on restoring a minimised
    // window, and must not reload. m_aktiviert is already set when the opener called aktivieren
    // itself before exec.
    if (!e->spontaneous() && !m_aktiviert)
        aktivieren();
}

// Loads the list and the starting category. False means there is nothing to edit, and the user has
// been told so.
bool frmJahrBetraege::aktivieren()
{
    // After the calculator was started, the next call leaves the shown amounts alone and uses up
    // the flag.
    if (mRechnerGestartet) {
        mRechnerGestartet = false;
        return true;
    }
    RecordSet* r = rs();
    if (!r || r->recordCount() == 0 || m_betraege->eintraege().isEmpty()) {
        Dialoge::meldung(this, keinKontoText(m_art), Dialoge::Knoepfe::OK, Dialoge::Symbol::Keins);
        // When called from showEvent the window is still opening, so closing waits until the event
        // loop runs again. When called before exec it is not visible and the caller decides by the
        // result.
        if (isVisible())
            QTimer::singleShot(0, this, &QDialog::reject);
        return false;
    }
    m_aktiviert = true;
    // Clearing, filling and selecting in the list below would otherwise run lstAuswahl_Click in
    // the middle of loading.
    mLaden = true;
    // An edit still pending in the main window's grid is saved before the rows are read.
    if (r->editMode() && !r->update())
        Dialoge::fehlerMelden(this, 3021, objectName(), r->letzterFehler());
    lstAuswahl->clear();
    for (const auto& e : m_betraege->eintraege()) {
        auto* eintrag = new QListWidgetItem(e.name, lstAuswahl);
        eintrag->setData(NrRolle, e.nr);
    }
    // zeile is a row of the records, not of the list; the matching list entry is searched by
    // number below.
    const int zeile = m_betraege->startZeile(m_aktKonto);
    m_kontoPos = zeile;
    m_betraege->zeileLaden(zeile);
    const qint64 nr = m_betraege->nr();
    for (int i = 0; i < lstAuswahl->count(); ++i)
        if (lstAuswahl->item(i)->data(NrRolle).toLongLong() == nr) {
            lstAuswahl->setCurrentRow(i);
            break;
        }
    boxenZeigen();
    hakenZeigen();
    summenZeigen();
    mLaden = false;
    return true;
}

void frmJahrBetraege::boxenZeigen()
{
    const QString name = m_betraege->name();
    for (int n = 1; n <= 12; ++n) {
        txtEuro[size_t(n)]->setText(m_betraege->text(n));
        txtFields[size_t(n)]->setText(name);
    }
}

void frmJahrBetraege::hakenZeigen()
{
    for (int n = 1; n <= 12; ++n)
        Check2[size_t(n)]->setChecked(m_betraege->haken(n));
}

void frmJahrBetraege::summenZeigen()
{
    txtSu->setText(m_betraege->summeText());
    txtDurchschnitt->setText(m_betraege->durchschnittText());
}

// Pending text has to be written before zeileLaden changes the row, or it would end up in the
// newly chosen category. If the focus change has already written it, that step does nothing.
void frmJahrBetraege::lstAuswahl_Click()
{
    if (mLaden)
        return;
    // An amount typed for the category shown so far belongs to that category.
    offeneEingabeUebernehmen();
    const QListWidgetItem* eintrag = lstAuswahl->currentItem();
    // There is no current entry when the list is empty.
    if (!eintrag)
        return;
    const int zeile = m_betraege->zeileVonNr(eintrag->data(NrRolle).toLongLong());
    // A number that is no longer found leaves the category shown so far in place.
    if (zeile < 0)
        return;
    mLaden = true;
    m_betraege->zeileLaden(zeile);
    boxenZeigen();
    hakenZeigen();
    summenZeigen();
    mLaden = false;
}

// 0 means that the object is not an amount box; it can serve for that because months start at 1.
int frmJahrBetraege::monatVon(QObject* o) const
{
    for (int n = 1; n <= 12; ++n)
        if (txtEuro[size_t(n)] == o)
            return n;
    return 0;
}

bool frmJahrBetraege::eventFilter(QObject* o, QEvent* e)
{
    const int n = monatVon(o);
    if (n == 0)
        return QDialog::eventFilter(o, e);
    QLineEdit* box = txtEuro[size_t(n)];
    switch (e->type()) {
    // Selecting waits for the event loop, because the mouse click that brings the focus would
    // place the cursor afterwards and undo the selection. With box as context the call is dropped
    // if the box is gone by then.
    case QEvent::FocusIn: QTimer::singleShot(0, box, [box] { box->selectAll(); }); break;
    // The event is not swallowed; the box still gets it after the amount has been written.
    case QEvent::FocusOut: txtEuro_LostFocus(n); break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            // Not a way out of the editor: like every other dropped key it only marks the box.
            mBetragGeaendert = true;
            m_bearbeiteterMonat = n;
            return true;
        }
        // Enter moves on to the next month, from December to the close button. Moving the focus
        // triggers FocusOut and so writes the amount. The key is consumed, otherwise the dialog
        // could take it as a press of its default button.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (n < 12)
                txtEuro[size_t(n + 1)]->setFocus(Qt::TabFocusReason);
            else
                Command2->setFocus(Qt::TabFocusReason);
            return true;
        }
        const QString t = k->text();
        // Navigation, deleting and the clipboard shortcuts are the box's own; what they
        // change is marked by textEdited.
        if (t.isEmpty() || (k->modifiers() & Qt::ControlModifier) || !t.at(0).isPrint())
            break;
        // Set before the key is judged, so a dropped key marks the box as well and leaving it
        // writes the amount.
        mBetragGeaendert = true;
        m_bearbeiteterMonat = n;
        const QChar c = t.at(0);
        if (t.size() == 1 && c.isDigit())
            break;
        // One comma and one dot are allowed per box: 1.234,56 can be typed, but in 1.234 a second
        // dot is dropped.
        if (c == QLatin1Char(',') && !box->text().contains(QLatin1Char(',')))
            break;
        if (c == QLatin1Char('.') && !box->text().contains(QLatin1Char('.')))
            break;
        return true; // every other key is dropped, so no sign can be typed
    }
    default: break;
    }
    return QDialog::eventFilter(o, e);
}

// Writes the month's text and shows what m_betraege made of it. Without a marked edit nothing
// happens, so tabbing through the boxes writes nothing.
void frmJahrBetraege::txtEuro_LostFocus(int monat)
{
    if (!mBetragGeaendert || monat < 1 || monat > 12)
        return;
    // Cleared before writing and reporting: a message box takes the focus, and a second run caused
    // by that must find nothing left to do.
    mBetragGeaendert = false;
    m_bearbeiteterMonat = 0;
    // Kept for the message, because the box is overwritten before the result is reported.
    const QString eingabe = txtEuro[size_t(monat)]->text();
    m_betraege->setText(monat, eingabe);
    const auto ergebnis = m_betraege->monatSchreiben(monat);
    txtEuro[size_t(monat)]->setText(m_betraege->text(monat));
    summenZeigen();
    ergebnisMelden(ergebnis, eingabe);
}

// For paths that cannot rely on the box having lost its focus. An amount already written has
// cleared the mark and is not written twice.
void frmJahrBetraege::offeneEingabeUebernehmen()
{
    if (mBetragGeaendert && m_bearbeiteterMonat > 0)
        txtEuro_LostFocus(m_bearbeiteterMonat);
}

void frmJahrBetraege::ergebnisMelden(JahresBetraege::Ergebnis ergebnis, const QString& eingabe)
{
    switch (ergebnis) {
    // The tone plays for each accepted entry, while the main window is told only if geaendert says
    // so.
    case JahresBetraege::Ergebnis::Geschrieben:
        // The main window recomputes once the editor has written an amount.
        if (m_betraege->geaendert())
            m_buch.aenderungMelden();
        buchungsTon();
        break;
    case JahresBetraege::Ergebnis::KeinBetrag:
        Dialoge::meldung(this, JahresBetraege::meldungKeinBetrag(eingabe), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Ausruf, QStringLiteral("Eingabe prüfen"));
        break;
    case JahresBetraege::Ergebnis::Fehler:
        Dialoge::fehlerMelden(this, 3027, QLatin1String(formName(m_art)),
                              QStringLiteral("Der Betrag konnte nicht gespeichert werden. ") +
                                  m_betraege->letzterFehler());
        break;
    }
}

void frmJahrBetraege::buchungsTon() { m_buch.darstellung().klang(Global::gProgPfad + QStringLiteral("Kasse.wav")); }

void frmJahrBetraege::cmdAlle_Click(int monat)
{
    // An amount still being typed, perhaps in another month, is written first, so that redrawing
    // the boxes does not lose it.
    offeneEingabeUebernehmen();
    if (monat < 1 || monat > 11)
        return;
    const QString quelle = txtEuro[size_t(monat)]->text();
    // The box's text is the source of the copy and is handed over again before kopieren uses it.
    m_betraege->setText(monat, quelle);
    const auto ergebnis = m_betraege->kopieren(monat);
    // Copying can change several months, so all boxes are redrawn; the result is reported once for
    // the whole copy.
    boxenZeigen();
    summenZeigen();
    ergebnisMelden(ergebnis, quelle);
}

void frmJahrBetraege::cmdMarkieren_Click()
{
    // The marks are flipped in m_betraege and then shown, so the check boxes do not hold a state
    // of their own.
    m_betraege->hakenUmkehren();
    hakenZeigen();
}

void frmJahrBetraege::Picture2_Click()
{
    // Makes the next aktivieren return at once instead of loading the category again.
    mRechnerGestartet = true;
    Global::StartCalculator();
}

void frmJahrBetraege::Image1_Click()
{
    Plattform::oeffnen(Global::gProgPfad + QStringLiteral("Hilfe/jahresuebersicht.htm"));
}

void frmJahrBetraege::keyPressEvent(QKeyEvent* e)
{
    // The editor closes only by its close button or the close box.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The close button and the close box both arrive here through reject. The amount is written while
// the window is still open, so a message can appear over it; the window then closes whatever the
// result was.
void frmJahrBetraege::done(int r)
{
    // Closing by the button or the close box keeps an amount still being typed.
    offeneEingabeUebernehmen();
    QDialog::done(r);
}

} // namespace kassolo
