/*
 * Lets the user enter a category with one amount and its due months, and books it as a new row
 * with a twelve-month plan. Three builders create the controls; on opening, the names in use are
 * read into a list and taken out of the suggestions. Input in the name or amount box releases the
 * booking button through buchenFreigeben. Booking checks name, amount and months in that order,
 * computes the plan, stores the row and only then shows the result, rereads the names and reports
 * the change to the book. The dialog stays open for the next category.
 */
#include "categories/frmneu.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/global.h"
#include "categories/kontonamen.h"
#include "categories/kontopflegelogik.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/monate.h"
#include "grundwerte/plattform.h"
#include "datenbank/recordset.h"
#include "grundwerte/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

namespace kassolo {

namespace {

const QColor kHellgruen(0xC0, 0xFF, 0xC0);
const QColor kDunkelblau(0x00, 0x00, 0x80);

// The combo tells when its list is opened: that counts as input for "&Buchen".
class NamensCombo : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // A plain callback instead of a signal, as the class declares no Q_OBJECT. It may stay empty;
    // showPopup tests it and calls it before the list opens.
    std::function<void()> aufgeklappt;
    void showPopup() override
    {
        if (aufgeklappt)
            aufgeklappt();
        QComboBox::showPopup();
    }
};

// The months of the frame: a check box per month with the name and amount it was booked
// with (shown after booking), the names in use, and the three buttons that tick all,
// none or the other months.
void monateBauen(frmNeu* d, const std::function<void(QWidget*)>& beschriften, const QFont& normal)
{
    using Formbau::neu;
    // The letter after each & is the month's shortcut. The twelve letters differ from one another,
    // which is why some sit inside the word, as in "Ju&li" beside "J&uni".
    static const char* const monatsKnoepfe[12] = {"&Januar",    "&Februar", "Mär&z",     "&April",
                                                  "&Mai",       "J&uni",    "Ju&li",     "Au&gust",
                                                  "&September", "&Oktober", "No&vember", "&Dezember"};
    for (int m = 1; m <= 12; ++m) {
        // Rows are 360 twips apart: January lies at 420, March at 420 + 360 * 2 = 1140, December
        // at 4380. The name and amount boxes share the value and so line up with their check box.
        const int oben = 420 + 360 * (m - 1);
        const QString monat = QString::fromUtf8(monatsKnoepfe[m - 1]);
        d->Check1[m] = neu<QCheckBox>(d->Frame1, QStringLiteral("Check1_%1").arg(m), {180, oben, 1380, 285}, monat);
        beschriften(d->Check1[m]);

        d->txtFields[m] = neu<QLineEdit>(d->Frame1, QStringLiteral("txtFields_%1").arg(m), {1560, oben, 3375, 255});
        d->txtFields[m]->setFrame(false);
        d->txtFields[m]->setMaxLength(255);
        d->txtFields[m]->setAccessibleName(QStringLiteral("Konto ") + Barrierefrei::ohneKuerzel(monat));
        // Display only: the box is filled and shown by a successful booking and takes no input
        // even then. The amount box below is treated the same way.
        d->txtFields[m]->setEnabled(false);
        d->txtFields[m]->hide();

        d->txtEuro[m] = neu<QLineEdit>(d->Frame1, QStringLiteral("txtEuro_%1").arg(m), {5100, oben, 1515, 255},
                                       QStringLiteral("0"));
        d->txtEuro[m]->setFrame(false);
        d->txtEuro[m]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        d->txtEuro[m]->setAccessibleName(QStringLiteral("Betrag ") + Barrierefrei::ohneKuerzel(monat));
        d->txtEuro[m]->setEnabled(false);
        d->txtEuro[m]->hide();
    }

    d->cboKtoNamen = neu<QListWidget>(d->Frame1, "cboKtoNamen", {6840, 720, 2475, 3930});
    d->cboKtoNamen->setStyleSheet(QStringLiteral("QListWidget { background-color: #E0E0E0; }"));
    d->cboKtoNamen->setFont(normal);
    d->lblLabels2 = Formbau::etikett(d->Frame1, "lblLabels2", QStringLiteral("Vorhandene Konten"),
                                     {6900, 420, 2400, 285}, d->cboKtoNamen);
    beschriften(d->lblLabels2);

    // Autodefault is switched off because a QDialog otherwise lets Enter press such a button,
    // which would change the month ticks unasked.
    const auto knopf = [&](const char* name, const char* text, int oben) {
        auto* k = neu<QPushButton>(d->Frame1, name, {120, oben, 2250, 375}, QString::fromUtf8(text));
        k->setAutoDefault(false);
        k->setFont(normal);
        return k;
    };
    d->Command4 = knopf("Command4", "Alle ein", 4860);
    d->Command3 = knopf("Command3", "Alle aus", 5280);
    d->Command1 = knopf("Command1", "Markierung umkehren", 5700);
    d->Command1->setToolTip(QStringLiteral("Monatliche Auswahl umkehren"));
    QObject::connect(d->Command4, &QPushButton::clicked, d, [d] {
        for (int m = 1; m <= 12; ++m)
            d->Check1[m]->setChecked(true);
    });
    QObject::connect(d->Command3, &QPushButton::clicked, d, [d] {
        for (int m = 1; m <= 12; ++m)
            d->Check1[m]->setChecked(false);
    });
    QObject::connect(d->Command1, &QPushButton::clicked, d, [d] {
        // Inverts each tick by itself, so a selection of January and June becomes the ten other
        // months, and a second click restores it.
        for (int m = 1; m <= 12; ++m)
            d->Check1[m]->setChecked(!d->Check1[m]->isChecked());
    });
}

} // namespace

// The builders run in a fixed order: the handlers made in the first one use cmdBuchen, which
// exists only after the last. Reading the names in use is left to Form_Activate, handed to
// erstesZeigen, so that it finds a complete form.
frmNeu::frmNeu(Buch& buch, Art art, int monat, QWidget* parent)
    : QDialog(parent), m_buch(buch), m_art(art), m_monat(monat)
{
    using Formbau::neu;
    static const char* const formen[3] = {"frmNeuEin", "frmNeuFix", "frmNeuSonst"};
    static const char* const titel[3] = {" Neues Konto Einnahmen anlegen", " Neues Konto Fixe Kosten anlegen",
                                         " Neues Konto    SONSTIGE  KOSTEN    anlegen"};
    const bool kosten = art != Art::Ein;
    setObjectName(QLatin1String(formen[int(art)]));
    setWindowTitle(QString::fromUtf8(titel[int(art)]));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Twips::px(kosten ? 9615 : 9705), Twips::px(8100));

    eingabenAufbauen();
    faelligkeitenAufbauen();
    knoepfeAufbauen();

    setTabOrder(cboNeuKonto, txtNeuEuro);
    Formbau::erstesZeigen(this, [this] { Form_Activate(); });
    Barrierefrei::namenSetzen(this);
}

// The bold navy captions of the dialog.
void frmNeu::beschriften(QWidget* w)
{
    // Sets both text roles of the palette, so that the same helper serves labels, check boxes and
    // the group box.
    QFont fett = font();
    fett.setBold(true);
    QPalette blau = palette();
    blau.setColor(QPalette::WindowText, kDunkelblau);
    blau.setColor(QPalette::Text, kDunkelblau);
    w->setFont(fett);
    w->setPalette(blau);
}

// The name and the amount of the new category, the calculator and the help.
void frmNeu::eingabenAufbauen()
{
    using Formbau::neu;
    static const char* const etiketten[3] = {
        "&Kontoname Einnahmen:", "&Kontoname fixe Kosten:", "&Kontoname sonstige Kosten:"};
    auto* combo = neu<NamensCombo>(this, "cboNeuKonto", {180, 600, 3495, 315});
    cboNeuKonto = combo;
    cboNeuKonto->setEditable(true);
    cboNeuKonto->setInsertPolicy(QComboBox::NoInsert);
    cboNeuKonto->setToolTip(QStringLiteral("Geben Sie hier einen Kontonamen ein oder wählen Sie aus der Liste:"));
    cboNeuKonto->addItems(KontoNamen::vorschlaege(m_art, Global::gDatenPfad));
    // Filling an empty combo makes its first entry current. Index and text are therefore reset, or
    // the dialog would open with a suggestion already entered as the name.
    cboNeuKonto->setCurrentIndex(-1);
    cboNeuKonto->setEditText(QString());
    // The filter sits on the inner line edit, since that is where focus and key presses of an
    // editable combo arrive, not on the combo itself.
    cboNeuKonto->lineEdit()->installEventFilter(this);
    lblKonto = Formbau::etikett(this, "lblKonto", QString::fromUtf8(etiketten[int(m_art)]), {240, 300, 3500, 285},
                                cboNeuKonto);
    beschriften(lblKonto);
    combo->aufgeklappt = [this] { buchenFreigeben(true); };
    // The signal comes from a choice by the user, not from setCurrentIndex. The chosen name is
    // kept while the amount, the booked plan and the tax mark are reset.
    connect(cboNeuKonto, &QComboBox::activated, this, [this](int) {
        if (!m_laden)
            eingabeZuruecksetzen(false);
    });

    txtNeuEuro = neu<QLineEdit>(this, "txtNeuEuro", {3900, 600, 1515, 315}, QStringLiteral("0"));
    txtNeuEuro->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtNeuEuro->installEventFilter(this);
    Label1 = Formbau::etikett(this, "Label1", QStringLiteral("&Betrag:"), {3900, 300, 1515, 285}, txtNeuEuro);
    // Connected after the starting "0" is set. The handler uses cmdBuchen, so the text must not
    // change again until knoepfeAufbauen has created that button.
    beschriften(Label1);
    // Every change of the amount, also one the dialog makes itself, counts as input.
    connect(txtNeuEuro, &QLineEdit::textChanged, this, [this] { buchenFreigeben(true); });

    Picture2 =
        neu<BildKnopf>(this, "Picture2", {8340, 60, 345, 465}, QString(), QStringLiteral("Taschenrechner"), QString());
    Picture2->setIcon(Symbole::symbol(QStringLiteral("rechner")));
    connect(Picture2, &QAbstractButton::clicked, this, [this] {
        m_rechner = true;
        Global::StartCalculator();
    });
    Image1 = neu<BildKnopf>(this, "Image1", {9120, 60, 480, 480}, QString(), QStringLiteral("Hilfe"), QString());
    Image1->setIcon(Symbole::symbol(QStringLiteral("hilfe")));
    connect(Image1, &QAbstractButton::clicked, this,
            [] { Plattform::oeffnen(Global::gProgPfad + QStringLiteral("Hilfe/neu.htm")); });
    // Hidden throughout; it only holds the plan's average after a booking.
    txtDurchschnitt = neu<QLineEdit>(this, "txtDurchschnitt", {8460, 780, 1000, 285}, QStringLiteral("0"));
    txtDurchschnitt->setAccessibleName(QStringLiteral("Durchschnitt"));
    txtDurchschnitt->hide();
}

// The frame of the due months, the tax mark and the budget.
void frmNeu::faelligkeitenAufbauen()
{
    using Formbau::neu;
    QFont normal = font();
    normal.setBold(false); // explicit, so that the bold frame does not pass its weight on
    // The cost kinds get a frame 90 twips narrower (9405 instead of 9495), matching their window,
    // which is 90 narrower as well.
    Frame1 = neu<QGroupBox>(this, "Frame1", {120, 1200, 9495 - (m_art != Art::Ein ? 90 : 0), 6225},
                            QStringLiteral("Fälligkeiten"));
    beschriften(Frame1);

    monateBauen(
        this, [this](QWidget* w) { beschriften(w); }, normal);

    const bool fix = m_art == Art::Fix;
    // The tax mark sits higher for the cost kinds to leave room for the budget line beneath it,
    // which the income form lacks.
    const Formbau::Platz steuerPlatz = m_art == Art::Ein ? Formbau::Platz{3000, 5700, 4755, 285}
                                       : fix             ? Formbau::Platz{3060, 5280, 2475, 285}
                                                         : Formbau::Platz{3000, 5400, 2475, 285};
    chkSteuer = neu<QCheckBox>(Frame1, "chkSteuer", steuerPlatz, QStringLiteral("Steuerabzugfähig"));
    beschriften(chkSteuer);

    // For income, txtBudget and Label2 stay null. The event filter and the booking therefore test
    // txtBudget before using it.
    if (m_art != Art::Ein) {
        txtBudget =
            neu<QLineEdit>(Frame1, "txtBudget", {fix ? 3060 : 3000, fix ? 5700 : 5760, 1575, 285}, QStringLiteral("0"));
        txtBudget->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        txtBudget->setToolTip(QStringLiteral("Hier können Sie bei Bedarf ein Budget eingeben"));
        txtBudget->installEventFilter(this);
        txtBudget->setFont(normal);
        Label2 = Formbau::etikett(Frame1, "Label2", QStringLiteral("Budget"),
                                  {fix ? 4680 : 4620, fix ? 5760 : 5820, 1200, 285}, txtBudget);
        beschriften(Label2);
    }
}

// The commands along the bottom.
void frmNeu::knoepfeAufbauen()
{
    using Formbau::neu;
    QFont fett = font();
    fett.setBold(true);
    cmdNeuesKonto =
        neu<QPushButton>(this, "cmdNeuesKonto", {120, 7440, 2955, 555}, QStringLiteral("&Neues Konto hinzufügen"));
    QFont f975 = fett;
    f975.setPointSizeF(9.75);
    cmdNeuesKonto->setFont(f975);
    cmdNeuesKonto->setEnabled(false);
    cmdNeuesKonto->setAutoDefault(false);
    connect(cmdNeuesKonto, &QPushButton::clicked, this, &frmNeu::cmdNeuesKonto_Click);

    cmdBuchen = neu<QPushButton>(this, "cmdBuchen", {3120, 7440, 5775, 555}, QStringLiteral("&Buchen"));
    QFont f12 = fett;
    f12.setPointSizeF(12);
    cmdBuchen->setFont(f12);
    cmdBuchen->setAutoDefault(false);
    // Booking starts locked; input in the name or amount box, or opening the suggestions, releases
    // it.
    buchenFreigeben(false);
    connect(cmdBuchen, &QPushButton::clicked, this, &frmNeu::cmdBuchen_Click);

    Command2 = neu<BildKnopf>(this, "Command2", {9000, 7440, 555, 555}, QStringLiteral("schliessen"),
                              QStringLiteral("Fenster schließen"), QString());
    connect(Command2, &QAbstractButton::clicked, this, &QDialog::close);
}

// Fetched from the book on each call and not kept. The result can be null when there is no record
// set, which the callers check.
RecordSet* frmNeu::datensatz() const { return m_buch.kategorien(m_art); }

QStringList frmNeu::vorschlagsListe() const
{
    QStringList l;
    for (int i = 0; i < cboNeuKonto->count(); ++i)
        l << cboNeuKonto->itemText(i);
    return l;
}

// Switches the button and its colour together, so green means that booking is possible. Off takes
// the button colour from the dialog's palette, not from the button's own, which may still be
// green.
void frmNeu::buchenFreigeben(bool an)
{
    cmdBuchen->setEnabled(an);
    QPalette p = cmdBuchen->palette();
    p.setColor(QPalette::Button, an ? kHellgruen : palette().color(QPalette::Button));
    cmdBuchen->setPalette(p);
    cmdBuchen->setAutoFillBackground(true);
}

bool frmNeu::event(QEvent* e)
{
    // Coming back from the calculator repeats none of the opening steps.
    if (e->type() == QEvent::WindowActivate && m_rechner)
        m_rechner = false;
    return QDialog::event(e);
}

void frmNeu::Form_Activate()
{
    // The list has to be read first, because the next call removes from the suggestions exactly
    // what the list contains.
    VorhandeneKontenLesen();
    BenutzteNamenEntfernen();
    cboNeuKonto->setFocus();
    // If formatting alters the text, textChanged fires and releases the booking button, just as
    // typing would.
    txtNeuEuro->setText(KontoNamen::betragFormat(txtNeuEuro->text()));
    m_laden = false;
}

void frmNeu::VorhandeneKontenLesen()
{
    const RecordSet* rs = datensatz();
    // Returns before the clear, so without a record set or without rows the list keeps its present
    // entries.
    if (!rs || rs->recordCount() <= 0)
        return;
    cboKtoNamen->clear();
    // The record set holds the whole table of the kind while the dialog is open, in the
    // grid's order; its current row is left where the main window had it.
    for (int z = 0; z < rs->recordCount(); ++z) {
        // Reads by row index instead of moving through the record set, which is what leaves the
        // current row alone. Passing the list as parent appends the entry and gives the list
        // ownership.
        auto* eintrag = new QListWidgetItem(rs->value(z, QStringLiteral("Kname")).toString(), cboKtoNamen);
        eintrag->setData(Qt::UserRole, rs->value(z, QStringLiteral("nr")).toLongLong());
    }
}

void frmNeu::BenutzteNamenEntfernen()
{
    // Marks the removals as the dialog's own doing, so that the handler of the name combo would
    // not reset the input because of them.
    m_laden = true;
    const QString text = cboNeuKonto->currentText();
    QStringList benutzt;
    for (int i = 0; i < cboKtoNamen->count(); ++i)
        benutzt << cboKtoNamen->item(i)->text();
    for (const QString& name : benutzt) {
        // Compares the whole name with its case: a category "Miete" removes the suggestion "Miete"
        // but leaves "miete". A name that was never suggested gives -1 and is passed over.
        const int i = cboNeuKonto->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0)
            cboNeuKonto->removeItem(i);
    }
    // Removing an item must not change what the user typed.
    cboNeuKonto->setEditText(text);
    m_laden = false;
}

void frmNeu::eingabeZuruecksetzen(bool nameLeeren)
{
    // The button for a further category clears the name as well; a choice from the suggestions
    // passes false, since the name just picked must survive.
    if (nameLeeren) {
        cboNeuKonto->setCurrentIndex(-1);
        cboNeuKonto->setEditText(QString());
    }
    txtNeuEuro->setText(QStringLiteral("0"));
    txtNeuEuro->setText(KontoNamen::betragFormat(txtNeuEuro->text()));
    // Hides the plan of the previous booking, which no longer belongs to the input. The month
    // ticks and the budget are not touched and carry over to the next category.
    for (int m = 1; m <= 12; ++m) {
        txtFields[m]->hide();
        txtEuro[m]->hide();
        txtEuro[m]->setEnabled(false);
    }
    cboNeuKonto->setFocus();
    cmdNeuesKonto->setEnabled(false);
    chkSteuer->setChecked(false);
}

void frmNeu::cmdNeuesKonto_Click() { eingabeZuruecksetzen(true); }

bool frmNeu::eventFilter(QObject* o, QEvent* e)
{
    const bool betrag = o == txtNeuEuro;
    const bool budget = txtBudget && o == txtBudget;
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Any key in the name box releases the booking, even one that types nothing. Enter moves
        // on to the amount and is swallowed, so that the dialog does not act on it too.
        if (o == cboNeuKonto->lineEdit()) {
            buchenFreigeben(true);
            if (enter) {
                txtNeuEuro->setFocus();
                return true;
            }
            return false;
        }
        if (betrag || budget) {
            auto* feld = static_cast<QLineEdit*>(o);
            bool verschlucken = false;
            if (enter) {
                cmdBuchen->setFocus();
                verschlucken = true;
            } else {
                const QString t = k->text();
                // Keys that type nothing (arrows, Tab, Delete, Backspace) are left to the box.
                if (!t.isEmpty() && t.at(0).isPrint()) {
                    // The key is judged against the text that will remain once it replaces the
                    // selection. With "12" fully selected, a typed 7 is checked against an empty
                    // text, not against "12".
                    QString rest = feld->text();
                    if (feld->hasSelectedText())
                        rest.remove(feld->selectionStart(), feld->selectedText().size());
                    // Text of more than one character from a single key event is refused, as
                    // tasteErlaubt checks one character at a time.
                    verschlucken = t.size() != 1 || !KontoNamen::tasteErlaubt(rest, t.at(0));
                }
            }
            if (betrag)
                buchenFreigeben(true);
            return verschlucken;
        }
    } else if (e->type() == QEvent::FocusIn) {
        if (o == cboNeuKonto->lineEdit() || betrag || budget) {
            auto* feld = static_cast<QLineEdit*>(o);
            // Delayed until the current event is done, because the mouse click that brought the
            // focus would otherwise set the cursor and undo the selection. With feld as context,
            // the call is dropped if the box is destroyed first.
            QTimer::singleShot(0, feld, [feld] { feld->selectAll(); });
        }
    } else if (e->type() == QEvent::FocusOut && (betrag || budget)) {
        auto* feld = static_cast<QLineEdit*>(o);
        const QString neu = KontoNamen::betragFormat(feld->text());
        // Written back only when the format differs, so merely leaving a box keeps its cursor and
        // undo history. In the amount box a rewrite counts as input.
        if (neu != feld->text())
            feld->setText(neu);
    }
    return QDialog::eventFilter(o, e);
}

void frmNeu::cmdBuchen_Click()
{
    using namespace KontoNamen;
    // The method is public, so the button's state is tested here too and a locked booking cannot
    // be started by a direct call.
    if (!cmdBuchen->isEnabled())
        return;
    // 1. The amount as it will be booked: rounded to cents, shown "#,##0.00".
    txtNeuEuro->setText(betragFormat(txtNeuEuro->text()));

    // 2. The name.
    const QString name = cboNeuKonto->currentText();
    QStringList benutzt;
    for (int i = 0; i < cboKtoNamen->count(); ++i)
        benutzt << cboKtoNamen->item(i)->text();
    // An empty result means the name is accepted. The names come from the visible list, so that
    // list must be current before booking.
    const QString namensMeldung = namensFehler(name, benutzt);
    if (namensMeldung == MeldungNameBenutzt) {
        // benutzt was copied in list order, so its index is also the row to highlight. Booking is
        // then locked until there is new input, unlike after the other name errors, which leave it
        // released and return to the name box.
        cboKtoNamen->setCurrentRow(int(benutzt.indexOf(name)));
        Dialoge::meldung(this, namensMeldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Keins, QStringLiteral("Kassolo"));
        buchenFreigeben(false);
        return;
    }
    if (!namensMeldung.isEmpty()) {
        Dialoge::meldung(this, namensMeldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Information,
                         QStringLiteral("Kassolo"));
        cboNeuKonto->setFocus();
        return;
    }

    // 3. The amount and its months.
    Geld betrag;
    if (!betragLesen(txtNeuEuro->text(), &betrag)) {
        Dialoge::meldung(this, MeldungBetragKeineZahl, Dialoge::Knoepfe::OK, Dialoge::Symbol::Information,
                         QStringLiteral("Kassolo"));
        txtNeuEuro->setFocus();
        return;
    }
    // Check1 counts from 1, this array from 0: December is Check1[12] and monate[11].
    std::array<bool, 12> monate{};
    bool einMonat = false;
    for (int m = 1; m <= 12; ++m) {
        monate[size_t(m - 1)] = Check1[m]->isChecked();
        einMonat = einMonat || Check1[m]->isChecked();
    }
    // Only an amount other than zero needs a month. 50 without a tick is refused, while 0 without
    // a tick passes and creates a category with nothing due.
    if (!einMonat && !betrag.istNull()) {
        Dialoge::meldung(this, MeldungBetragOhneMonat, Dialoge::Knoepfe::OK, Dialoge::Symbol::Information,
                         QStringLiteral("Kassolo"));
        return;
    }

    const Plan plan = planRechnen(betrag, monate);
    m_gebucht = name;

    // 4. The row. It is stored before anything shows it as booked: a row that could not
    // be written is reported and leaves the dialog, the flags and the sound untouched.
    RecordSet* rs = datensatz();
    bool gespeichert = false;
    qint64 nr = -1;
    QString fehler;
    if (rs) {
        KontoPflege::NeuesKonto konto;
        konto.name = name;
        konto.monate = monate;
        konto.betraege = plan.monate;
        konto.steuer = chkSteuer->isChecked();
        Geld budget;
        // A budget that cannot be read raises no message; the field of konto then keeps its
        // default, as it does for income, which has no budget box.
        if (txtBudget && betragLesen(txtBudget->text(), &budget))
            konto.budget = budget;
        konto.durchschnitt = plan.durchschnitt;
        gespeichert = KontoPflege::kontoAnlegen(*rs, konto, &nr, &fehler);
    } else {
        fehler = QStringLiteral("Es ist kein Haushaltsbuch geöffnet.");
    }
    // Covers both failures, a refused write and the lack of a record set; fehler holds the reason.
    // Returning here keeps the input on screen for another try.
    if (!gespeichert) {
        Dialoge::fehlerMelden(
            this, 3021, QStringLiteral("Kassolo"),
            QStringLiteral("Das Konto \"%1\" konnte nicht gespeichert werden.\r\n%2").arg(name, fehler));
        return;
    }

    // 5. The booked plan.
    auto* neu = new QListWidgetItem(name, cboKtoNamen);
    neu->setData(Qt::UserRole, nr);
    for (int m = 1; m <= 12; ++m) {
        txtFields[m]->setText(name);
        txtFields[m]->show();
        txtEuro[m]->setText(plan.monate[size_t(m - 1)].text());
        txtEuro[m]->show();
    }
    txtDurchschnitt->setText(plan.durchschnitt.text());
    // Looks at the month of the main window: with m_monat 3 the entry plan.monate[2] decides. The
    // flag is never taken back, so one such category among several booked is enough, and a month
    // outside 1 to 12 leaves it alone.
    if (m_monat >= 1 && m_monat <= 12 && plan.monate[size_t(m_monat - 1)].istNull())
        m_ohneBetrag = true;

    // 6. Ready for a further category.
    buchenFreigeben(false);
    cmdNeuesKonto->setEnabled(true);
    // Rebuilds the list from the record set, in its order, replacing the entry appended above. The
    // suggestions are trimmed after that, so the name just booked is no longer offered.
    VorhandeneKontenLesen();
    BenutzteNamenEntfernen();
    txtNeuEuro->setText(QStringLiteral("0"));

    // Reached only after a stored row, so a refused or failed booking neither reports a change nor
    // plays the sound.
    m_buch.aenderungMelden();
    m_buch.darstellung().klang(Global::gProgPfad + QStringLiteral("Kasse.wav"));
}

} // namespace kassolo
