/*
 * Converts an amount between currencies by way of the euro and builds the dialog that shows the
 * result. A key press in an amount box makes its row the source in QuellIndex; Enter there or the
 * button then runs Umrechnen_Click, which copies the boxes' texts into arrays, has umrechnen work
 * on those and writes them back if it succeeded. Since the rates are read from their boxes at that
 * moment, an edited rate counts from the next conversion on. The rows must exist before the dialog
 * is first shown, because Form_Activate converts straight away.
 */
#include "mainwindow/frmwaehrungsrechn.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/formbau.h"
#include "oberflaeche/bildknopf.h"
#include "grundwerte/twips.h"
#include "grundwerte/zahl.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <cmath>

namespace kassolo {

namespace Waehrungsrechner {

// The position in this table is the row number of the boxes. The euro must stay at index 0:
// umrechnen writes the euro amount there and computes the other rows from it.
const std::array<Waehrung, Anzahl>& waehrungen()
{
    static const std::array<Waehrung, Anzahl> liste{{
        {" Euro", "€", 0.0},
        {" Deutsche Mark", "DEM", 1.95583},
        {" Luxemb. Franc", "LUX", 40.3399},
        {" Belgischer Franc", "BEF", 40.3399},
        {" Österr. Schilling", "ATS", 13.7603},
        {" Holländischer Gulden", "NLG", 2.20371},
        {" Finmark", "FIM", 5.94573},
        {" Griechische Drachme", "GRD", 340.75},
        {" Portugiesischer Escudo", "PTE", 200.482},
        {" Irisches Pfund", "IEP", 0.787564},
        {" Spanische Peseta", "ESP", 166.386},
        {" Italianische Lira", "ITL", 1936.27},
        {" Französischer Franc", "FRF", 6.55957},
        {"Dänische Kronen", "DKK", 7.43249},
    }};
    return liste;
}

// Two steps, source to euro and euro to the other rows. For q = 1 with "100" at rate "1,95583" the
// euro row becomes 51,1291881196219 and the lira row 1936,27 times that, 98.999,91. The source row
// is rewritten as well, so its "100" comes back as "100,00".
bool umrechnen(std::array<QString, Anzahl>& betraege, const std::array<QString, Anzahl>& kurse, int q)
{
    if (q < 0 || q >= Anzahl)
        return false;
    // Amount and source rate are both read before anything is written, so a refusal leaves
    // betraege as it was.
    const std::optional<double> betrag = Zahl::lesen(betraege[q], Zahl::Umrechnung);
    const std::optional<double> quellKurs = Zahl::lesen(kurse[q], Zahl::Umrechnung);
    // A rate of 0, a negative one or an emptied rate box cannot convert anything; the
    // boxes keep what they showed instead of filling with nonsense.
    if (!betrag || !quellKurs || !(*quellKurs > 0))
        return false;
    const double euro = *betrag / *quellKurs;
    // A tiny rate can push the quotient beyond the range of double; stopping here keeps infinity
    // out of the boxes.
    if (!std::isfinite(euro))
        return false;
    betraege[0] = Zahl::text(euro, Zahl::Knapp);
    // The other rows are computed from the euro amount as the box shows it.
    const double euroText = Zahl::lesen(betraege[0], Zahl::Umrechnung).value_or(euro);
    // Starts at 1 because row 0 already holds its result. A target rate that cannot be read
    // empties its own row and does not stop the rest.
    for (int i = 1; i < Anzahl; ++i) {
        const std::optional<double> kurs = Zahl::lesen(kurse[i], Zahl::Umrechnung);
        betraege[i] = kurs ? Zahl::text(*kurs * euroText, Zahl::fest(2)) : QString();
    }
    return true;
}
} // namespace Waehrungsrechner

namespace {

// Sizes such as 9.75 and 8.25 are fractional, which setPointSize with its int could not take.
QFont schrift(const QString& familie, double punkte, bool fett)
{
    QFont f(familie);
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}

// True means the box may have the key; eventFilter swallows the others. Just key presses come
// through here, so pasted text is not tested until umrechnen tries to read it as a number.
bool erlaubteTaste(QKeyEvent* k)
{
    if (k->key() == Qt::Key_Backspace)
        return true;
    const QString t = k->text();
    // Keys that type nothing (arrows, Tab, Delete, shortcuts) are left to the box.
    if (t.isEmpty() || !t.at(0).isPrint())
        return true;
    return t.size() == 1 && QStringLiteral("0123456789,.").contains(t.at(0));
}

// The line breaks and padding blanks are set by hand for the narrow hint box. The text holds
// umlauts as UTF-8 bytes, hence fromUtf8 where it is used.
const char* const kHilfe = "Geben Sie in eines der\r\nEingabefelder    einen\r\nBetrag  in  der  jeweils\r\n"
                           "rechts   angegebenen \r\nWährung  ein,  klicken\r\nSie  auf  den  Schalter\r\n"
                           "Rechne.\r\nJede   Währung   wird\r\nauf den eingegebenen\r\nBetrag umgerechnet.\r\n";
} // namespace

frmWaehrungsRechn::frmWaehrungsRechn(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWaehrungsRechn"));
    setWindowTitle(QStringLiteral("Währungsrechner"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Twips::px(9780), Twips::px(6960));

    // The left edges passed here, 840, 3720 and 4920, are those of the name, rate and amount boxes
    // in zeileAufbauen; move them together.
    auto ueberschrift = [this](const char* name, const char* text, int links, int breite) {
        auto* l = Formbau::neu<QLabel>(this, QLatin1String(name), {links, 300, breite, 300}, QString::fromUtf8(text));
        l->setFont(schrift(QStringLiteral("Arial"), 9.75, true));
    };
    ueberschrift("Label2", "Währung", 840, 2655);
    ueberschrift("Label3", "Kurs", 3720, 1095);
    ueberschrift("Label4", "Betrag", 4920, 975);
    // Qt's Tab order follows the order of creation unless set otherwise, so the rows come before
    // the buttons.
    for (int i = 0; i < Waehrungsrechner::Anzahl; ++i)
        zeileAufbauen(i);
    rechtsAufbauen();

    // The converter is modal and nothing of the program opens over it, so "activated"
    // means shown: 1 euro is converted once per opening, not each time the user comes
    // back from another application.
    Formbau::erstesZeigen(
        this, [this] { Form_Activate(); }, Formbau::Mitte::Bildschirm);
    Barrierefrei::namenSetzen(this);
}

// One currency: its name, its rate, the amount and its code.
void frmWaehrungsRechn::zeileAufbauen(int i)
{
    const Waehrungsrechner::Waehrung& w = Waehrungsrechner::waehrungen()[size_t(i)];
    const QString name = QString::fromUtf8(w.name);
    // The euro row stands apart at the top; the others follow at steps of 360, so row 1 lies at
    // 1260 and row 13 at 1260 + 12 * 360 = 5580.
    const int oben = i == 0 ? 705 : 1260 + (i - 1) * 360;
    const bool euro = i == 0;
    const QString grauBlau = QStringLiteral("background-color: #E0E0E0; color: #000040;");
    const QFont schrift12 =
        euro ? schrift(QStringLiteral("Arial"), 12, true) : schrift(QStringLiteral("Arial"), 9.75, false);

    Text1[i] =
        Formbau::neu<QLineEdit>(this, QStringLiteral("Text1_%1").arg(i), {840, oben, euro ? 2700 : 2655, 315}, name);
    Text1[i]->setReadOnly(true);
    Text1[i]->setFocusPolicy(Qt::ClickFocus);
    Text1[i]->setFont(schrift12);
    Text1[i]->setStyleSheet(grauBlau);
    Text1[i]->setAccessibleName(QStringLiteral("Währung") + name);

    // The euro box gets " 1" instead of the table's 0, which umrechnen would refuse as a source
    // rate, and is read-only so that the euro stays the base. The other rates can be edited.
    txtKurse[i] = Formbau::neu<QLineEdit>(this, QStringLiteral("txtKurse_%1").arg(i), {3720, oben, 1095, 315},
                                          euro ? QStringLiteral(" 1") : Zahl::text(w.kurs, Zahl::Knapp));
    txtKurse[i]->setReadOnly(euro);
    txtKurse[i]->setAlignment(Qt::AlignCenter);
    txtKurse[i]->setFont(schrift12);
    txtKurse[i]->setStyleSheet(grauBlau);
    txtKurse[i]->setAccessibleName(QStringLiteral("Kurs") + name);
    // Rate boxes share the event filter with the amount boxes, for the character check, Escape and
    // Enter; they never become the source row.
    txtKurse[i]->installEventFilter(this);

    // The euro box starts with "1" so that the first conversion has an amount to work from.
    txtErgebnis[i] =
        Formbau::neu<QLineEdit>(this, QStringLiteral("txtErgebnis_%1").arg(i), {4920, oben, 975, euro ? 345 : 315},
                                euro ? QStringLiteral("1") : QString());
    txtErgebnis[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtErgebnis[i]->setFont(schrift(QStringLiteral("Arial"), 9.75, false));
    txtErgebnis[i]->setStyleSheet(euro ? QStringLiteral("background-color: white; color: black;")
                                       : QStringLiteral("background-color: white; color: #0000C0;"));
    txtErgebnis[i]->setAccessibleName(QStringLiteral("Betrag") + name);
    txtErgebnis[i]->installEventFilter(this);

    lblCode[i] = Formbau::neu<QLabel>(this, QStringLiteral("Label1_%1").arg(i), {6000, oben, 700, 345},
                                      QString::fromUtf8(w.code));
    lblCode[i]->setFont(schrift(QStringLiteral("Arial"), euro ? 14.25 : 12, true));
}

// The button that converts, the hint and the close button.
void frmWaehrungsRechn::rechtsAufbauen()
{
    Umrechnen = Formbau::neu<BildKnopf>(this, QStringLiteral("Umrechnen"), {6900, 720, 1485, 1485},
                                        QStringLiteral("starten"), QStringLiteral("Rechne"), QString());
    connect(Umrechnen, &QAbstractButton::clicked, this, &frmWaehrungsRechn::Umrechnen_Click);

    Text2 = Formbau::neu<QPlainTextEdit>(this, QStringLiteral("Text2"), {6900, 2400, 2400, 3150},
                                         QString::fromUtf8(kHilfe));
    Text2->setReadOnly(true);
    Text2->setFocusPolicy(Qt::ClickFocus); // Tab passes it by
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text2->setFont(schrift(QStringLiteral("Arial"), 8.25, false));
    Text2->setStyleSheet(QStringLiteral("background-color: palette(button); color: #000040;"));
    Text2->setAccessibleName(QStringLiteral("Hinweis"));

    // The position is counted back from the dialog's size: 300 units of margin plus the button's
    // own 555 from the right and bottom edges.
    cmdClose = Formbau::neu<BildKnopf>(this, QStringLiteral("cmdClose"), {9780 - 555 - 300, 6960 - 555 - 300, 555, 555},
                                       QStringLiteral("schliessen"), QStringLiteral("Schließen"), QString());
    connect(cmdClose, &QAbstractButton::clicked, this, &QDialog::close);
}

void frmWaehrungsRechn::Umrechnen_Click()
{
    using namespace Waehrungsrechner;
    // QuellIndex is a public member, so it is forced into 0 to 13 before it serves as an index.
    const int q = std::clamp(QuellIndex, 0, Anzahl - 1);
    std::array<QString, Anzahl> betraege;
    std::array<QString, Anzahl> kurse;
    for (int i = 0; i < Anzahl; ++i) {
        betraege[i] = txtErgebnis[i]->text();
        kurse[i] = txtKurse[i]->text();
    }
    // On failure no box is touched, and the user finds the typed text unchanged.
    if (umrechnen(betraege, kurse, q))
        for (int i = 0; i < Anzahl; ++i)
            txtErgebnis[i]->setText(betraege[i]);
    // Runs after a failure too: the source amount is focused and selected, so the next digit typed
    // replaces it.
    txtErgebnis[q]->setFocus();
    txtErgebnis[q]->selectAll();
}

// Converts the "1" preset in the euro box, which fills the other rows; the mark row, for example,
// shows 1,96.
void frmWaehrungsRechn::Form_Activate()
{
    QuellIndex = 0;
    Umrechnen_Click();
    // The conversion leaves the euro amount in its unrounded form; for the opening it is shown
    // with two decimals, as 1,00. Setting the text drops the selection, so it is made again
    // afterwards.
    if (const std::optional<double> euro = Zahl::lesen(txtErgebnis[0]->text(), Zahl::Umrechnung))
        txtErgebnis[0]->setText(Zahl::text(*euro, Zahl::fest(2)));
    txtErgebnis[0]->selectAll();
}

// Gets the keys that the focused widget did not use up. Enter ends here because QDialog would
// otherwise pass it to a default button.
void frmWaehrungsRechn::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Enter converts only in an amount box; elsewhere it does nothing (no default button).
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

// Sees the events of the rate and amount boxes before the boxes do; returning true withholds the
// event from them.
bool frmWaehrungsRechn::eventFilter(QObject* o, QEvent* e)
{
    auto* feld = qobject_cast<QLineEdit*>(o);
    if (!feld)
        return QDialog::eventFilter(o, e);
    // For a rate box the search ends at end(), which gives 14, equal to Anzahl; this is how the
    // two kinds of box are told apart.
    const int ergebnis = int(std::find(txtErgebnis.begin(), txtErgebnis.end(), feld) - txtErgebnis.begin());
    const bool betragsFeld = ergebnis < Waehrungsrechner::Anzahl;

    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (betragsFeld) {
            // Set before Enter is looked at, so that Enter converts from this very row. Merely
            // clicking into a box does not change the source.
            QuellIndex = ergebnis;
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                Umrechnen_Click();
                return true;
            }
        } else if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Swallowed in a rate box: a new rate takes effect through the button or Enter in an
            // amount box.
            return true;
        }
        return !erlaubteTaste(k);
    }
    if (betragsFeld && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        // Once any amount box has had the focus the euro box stays light yellow.
        txtErgebnis[0]->setStyleSheet(QStringLiteral("background-color: #FFFFC0; color: black;"));
        // The selection waits for the next turn of the event loop, since the mouse click that
        // brought the focus would otherwise clear it again. With feld as context the call is
        // dropped if the box is gone by then.
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, feld, [feld] { feld->selectAll(); });
    }
    return QDialog::eventFilter(o, e);
}

} // namespace kassolo
