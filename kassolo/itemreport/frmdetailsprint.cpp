/*
 * Shows the entries of one category and month in a grid, or a table of a whole year or month in
 * its place, and prints or exports whichever of the two is in front. The constructor builds the
 * controls and binds an empty grid; aktivieren loads the first category. After that, clicks on a
 * kind, category or month end in DetailsLaden, which binds, titles and sums the rows.
 * tabelleZeigen reads m_bericht and locks the choice until cmdJahrClose_Click. mBeimLaden silences
 * list signals caused by code, and m_imDruck marks a running print or export.
 */
#include "itemreport/frmdetailsprint.h"

#include "itemized/einzelnachweise.h"
#include "itemized/einznwdruck.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/buch.h"
#include "buch/global.h"
#include "tabellen/datengrid.h"
#include "tabellen/datengridhtml.h"
#include "oberflaeche/dialoge.h"
#include "grundwerte/farben.h"
#include "tabellen/flexgrid.h"
#include "tabellen/flexgridhtml.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/monate.h"
#include "datenbank/recordset.h"
#include "tabellen/tabellendruck.h"
#include "grundwerte/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStackedWidget>

namespace kassolo {

namespace {
const QString kTitel = QStringLiteral(" Einzelnachweise drucken");
const QString kKeineKonten = QStringLiteral("Keine Details für die ausgewählten Konten vorhanden!");
const QString kHellgruen = QStringLiteral("background-color: #C0FFC0;");
const QStringList kMonatsKnoepfe = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mär"),
                                    QStringLiteral("Apr"), QStringLiteral("Mai"), QStringLiteral("Jun"),
                                    QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                                    QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")};
// Item role that holds a category's key; listeFuellen writes it, kategorieNr and DetailsLaden read
// it.
constexpr int kNrRolle = Qt::UserRole;
} // namespace

// The order matters: the fixed size comes before aufbauen, which computes places from width() and
// height(), and the controls must exist before the grid is bound and the list filled. mBeimLaden
// stays true from here until aktivieren has finished, so filling the list loads no rows.
frmDetailsPrint::frmDetailsPrint(Buch& buch, int monat, QWidget* parent) : QDialog(parent), m_buch(buch)
{
    setObjectName(QStringLiteral("frmDetailsPrint"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(kTitel);
    setFixedSize(Twips::px(11940), Twips::px(8010));
    mBeimLaden = true;
    aufbauen();
    // The work of the first showing; the print's dialogs hide and show the window again
    // meanwhile, which is no first showing.
    Formbau::erstesZeigen(
        this, [this] { aktivieren(); }, Formbau::Mitte::Bleibt, Formbau::Zeitpunkt::BeimZeigen,
        [this] { return m_imDruck; });

    adoGridEinz = new RecordSet(m_buch.datenbank(), this);
    // A month outside 1..12 becomes 1, for example 0 when the caller had index -1. detailBinden
    // and the month buttons then start from a valid month.
    mMonat = monat >= 1 && monat <= 12 ? monat : 1;
    mMonatsName = Einzelnachweise::MonatsName(QString::number(mMonat));
    // No rows yet: the grid learns the fields; the first activation loads the category.
    const bool gebunden = EinzelBericht::detailBinden(*adoGridEinz, Art::Fix, mMonat, -1);

    const QStringList felder = EinzelBericht::detailFelder();
    grdDetail->setRecordSet(adoGridEinz);
    grdDetail->setSpalten(felder);
    grdDetail->setUeberschrift(QStringLiteral("lfdnr"), QStringLiteral("Nr"));
    grdDetail->setUeberschrift(QStringLiteral("Euro"), QStringLiteral("Betrag"));
    // Column 0 is lfdnr, the first name in detailFelder. It keeps its index while hidden, so the
    // first visible column, Datum, is column 1.
    grdDetail->setSichtbar(0, false);
    grdDetail->setFormat(QStringLiteral("Datum"), DatenGrid::Format::Datum);
    grdDetail->setFormat(QStringLiteral("Einzelpreis"), DatenGrid::Format::Standard);
    grdDetail->setFormat(QStringLiteral("Euro"), DatenGrid::Format::Standard);
    grdDetail->setAusrichtung(QStringLiteral("Datum"), Qt::AlignHCenter);
    grdDetail->setAusrichtung(QStringLiteral("Stck"), Qt::AlignHCenter);
    grdDetail->setAusrichtung(QStringLiteral("Einzelpreis"), Qt::AlignRight);
    grdDetail->setAusrichtung(QStringLiteral("Euro"), Qt::AlignRight);
    grdDetail->setFett(QStringLiteral("Einzelpreis"), true);
    grdDetail->setFett(QStringLiteral("Euro"), true);
    grdDetail->setFussFett(true);
    for (const QString& f : felder)
        grdDetail->setGesperrt(f, true);
    grdDetail->setBearbeitbar(false);
    grdDetail->setBreite(QStringLiteral("Datum"), 1300);
    grdDetail->setBreite(QStringLiteral("Beschreibung"), 5600);
    grdDetail->setBreite(QStringLiteral("Stck"), 900);
    grdDetail->setBreite(QStringLiteral("Einzelpreis"), 1500);
    grdDetail->setBreite(QStringLiteral("Euro"), 1700);
    grdDetail->setSchrift(grdDetail->schrift()); // the footer line takes the height of the font
    QFont koepfe = grdDetail->schrift();
    koepfe.setBold(true);
    grdDetail->setUeberschriftSchrift(koepfe);
    grdDetail->setKopfFarben(palette().color(QPalette::Button), QColor(0, 0, 128));
    // Two zeros count as no colours chosen, and the grid keeps its own. One value other than 0 is
    // enough for both to be applied.
    if (m_buch.darstellung().farbe1 || m_buch.darstellung().farbe2)
        grdDetail->setZeilenFarben(Farben::ausOle(m_buch.darstellung().farbe1),
                                   Farben::ausOle(m_buch.darstellung().farbe2));
    // Takes the first QLabel found among the grid's children; another label placed ahead of it
    // would get the 14 points instead. Without a label nothing is changed.
    if (auto* titel = grdDetail->findChild<QLabel*>()) {
        QFont f = titel->font();
        f.setPointSize(14);
        titel->setFont(f);
    }
    grdDetail->setMehrfachAuswahl(true); // rows picked for "Drucken Auswahl"
    if (!gebunden)
        detailLeeren(); // a book without the month's table: an empty grid, no caption

    // setChecked emits toggled but not clicked, so Option1_Click does not run here and the list
    // has to be filled by the next call.
    Option1[int(Art::Fix)]->setChecked(true);
    listeFuellen(Art::Fix);
    monatsKnoepfe();

    // In a QDialog push buttons are auto-default, and Enter would press one of them. The search
    // goes through nested widgets too, so the month buttons are covered, but a button created
    // after this loop would not be.
    for (QPushButton* k : findChildren<QPushButton*>()) {
        k->setAutoDefault(false);
        k->setDefault(false);
    }
    Barrierefrei::namenSetzen(this);
}

frmDetailsPrint::~frmDetailsPrint() = default;

// Qt's default tab order follows the order in which widgets are made, so changing the order of
// these calls also changes how the Tab key moves through the dialog.
void frmDetailsPrint::aufbauen()
{
    auswahlAufbauen();
    knoepfeAufbauen();
    jahresKnoepfeAufbauen();
    tabelleAufbauen();
    monatsLeisteAufbauen();
}

namespace {
// Works on a copy, so the font passed in, usually the dialog's own, is not altered.
QFont fettMit(const QFont& basis, qreal punkte)
{
    QFont f = basis;
    f.setBold(true);
    f.setPointSizeF(punkte);
    return f;
}
} // namespace

// The frame of the kind and category choice at the top left.
void frmDetailsPrint::auswahlAufbauen()
{
    using Formbau::neu;
    Frame1 = neu<QGroupBox>(this, QStringLiteral("Frame1"), {60, 60, 6075, 3075},
                            QStringLiteral("Auswahl Konto und Kontogruppe"));
    Frame1->setFont(fettMit(font(), 8.25));
    // The selector keeps the colour on the frame. A rule without one would be inherited by the
    // radio buttons and the list inside it.
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { color: #000080; }"));
    // The position in this array is the number of the kind: Option1_Click casts it to Art, and
    // gewaehlteArt looks the button up by int(Art). The order must therefore match the values of
    // Art.
    const QString arten[3] = {QStringLiteral("Einnahmen"), QStringLiteral("Fixe Kosten"),
                              QStringLiteral("Sonstige Kosten")};
    const int oben[3] = {660, 1260, 1800};
    for (int i = 0; i < 3; ++i) {
        auto* o = neu<QRadioButton>(Frame1, QStringLiteral("Option1_%1").arg(i),
                                    {360, oben[i], i == 2 ? 2235 : 2175, 255}, arten[i]);
        o->setFont(fettMit(font(), 9.75));
        // Navy while usable; greyed like every other control while a table locks the choice.
        o->setStyleSheet(
            QStringLiteral("QRadioButton { color: #000080; } QRadioButton:disabled { color: palette(mid); }"));
        // clicked also comes when the button already checked is clicked again; the list is then
        // filled anew and its first category chosen.
        connect(o, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        Option1[i] = o;
    }
    List1 = neu<QListWidget>(Frame1, QStringLiteral("List1"), {2640, 300, 3255, 2595});
    List1->setAccessibleName(QStringLiteral("Konten"));
    // This signal comes for changes made by code as well as by the user, such as clear() or
    // setCurrentRow(). List1_Click therefore checks mBeimLaden before it loads anything.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
}

namespace {
// A button of the right-hand part: its place, picture, caption, tip and command.
struct BerichtKnopf {
    // A reference to the dialog's member pointer: berichtKnoepfe stores the new button through it.
    // The const on the loop variable does not extend to the pointer referred to.
    QPushButton*& knopf;
    const char* name;
    const char* symbol; // none: a plain button with its caption only
    QString text;
    QString tipp;
    Formbau::Platz platz;
    void (frmDetailsPrint::*befehl)();
};

// Creates one button for each entry and leaves it in the dialog's member. The entries themselves
// live only for the duration of the call; the click connection takes the member function pointer
// by value, so nothing refers back to them.
void berichtKnoepfe(frmDetailsPrint* f, std::initializer_list<BerichtKnopf> knoepfe)
{
    QFont knopfSchrift = f->font();
    knopfSchrift.setPointSizeF(8.25);
    for (const BerichtKnopf& k : knoepfe) {
        // In the narrow buttons the caption fits only below the picture.
        k.knopf = k.symbol ? new BildUeberTextKnopf(Symbole::symbol(QLatin1String(k.symbol)), k.text, f)
                           : new QPushButton(k.text, f);
        Formbau::einrichten(k.knopf, QLatin1String(k.name), k.platz);
        k.knopf->setIconSize(QSize(20, 20));
        k.knopf->setFont(knopfSchrift);
        k.knopf->setToolTip(k.tipp);
    }
    for (const BerichtKnopf& k : knoepfe)
        QObject::connect(k.knopf, &QPushButton::clicked, f, k.befehl);
}
} // namespace

// The print and export buttons and the month's entries at the top right.
void frmDetailsPrint::knoepfeAufbauen()
{
    berichtKnoepfe(this, {{cmdExport,
                           "cmdExport",
                           "sicherung",
                           QStringLiteral("&Exportieren Tabelle"),
                           QStringLiteral("Exportieren Html"),
                           {6180, 60, 1855, 795},
                           &frmDetailsPrint::cmdExport_Click},
                          {cmdPrint,
                           "cmdPrint",
                           "drucken",
                           QStringLiteral("&Drucken Tabelle "),
                           QStringLiteral("Aktuellen Tabelleninhalt drucken"),
                           {8100, 60, 1855, 795},
                           &frmDetailsPrint::cmdPrint_Click},
                          {cmdPrintAuswahl,
                           "cmdPrintAuswahl",
                           "drucken",
                           QStringLiteral("Drucken Auswahl"),
                           QStringLiteral("Nur ausgewählte Zeilen drucken"),
                           {10020, 60, 1855, 795},
                           &frmDetailsPrint::cmdPrintAuswahl_Click},
                          {Command4,
                           "Command4",
                           "jahr",
                           QStringLiteral("Alle Einzelnachweise des ausgewählten Monats"),
                           QStringLiteral("Alle Einzelnachweise des ausgewählten Monats  [sortiert nach Datum]"),
                           {6180, 900, 5715, 735},
                           &frmDetailsPrint::Command4_Click}});
}

// The year tables of the kinds and of the chosen category, and the button that closes them.
void frmDetailsPrint::jahresKnoepfeAufbauen()
{
    // The kind buttons run from 1680 to 2415 and cmdJahrAlle from 2460 to 3195. cmdJahrClose, from
    // 1680 to 3180, is meant to lie over this block, so a change to one place needs a look at the
    // others.
    berichtKnoepfe(this, {{Command3,
                           "Command3",
                           "jahr",
                           QStringLiteral("Einnahmen im Jahr"),
                           QStringLiteral("Alle Einzelnachweise des Jahres für Einnahmen anzeigen"),
                           {6180, 1680, 1855, 735},
                           &frmDetailsPrint::Command3_Click},
                          {Command2,
                           "Command2",
                           "jahr",
                           QStringLiteral("Fixe Kosten"),
                           QStringLiteral("Alle Einzelnachweise des Jahres für fixe Kosten anzeigen"),
                           {8100, 1680, 1855, 735},
                           &frmDetailsPrint::Command2_Click},
                          {Command1,
                           "Command1",
                           "jahr",
                           QStringLiteral("Sonstige Kosten"),
                           QStringLiteral("Alle Einzelnachweise des Jahres für sonstige Kosten anzeigen"),
                           {10020, 1680, 1855, 735},
                           &frmDetailsPrint::Command1_Click},
                          {cmdJahrAlle,
                           "cmdJahrAlle",
                           "jahr",
                           QStringLiteral("Alle Einzelnachweise des Jahres"),
                           QStringLiteral("Alle Einzelnachweise des Jahres für ausgewähltes Konto anzeigen"),
                           {6180, 2460, 5715, 735},
                           &frmDetailsPrint::cmdJahrAlle_Click},
                          {cmdJahrClose,
                           "cmdJahrClose",
                           nullptr,
                           EinzelBericht::schliessenText(Tabelle::JahrAlle),
                           QString(),
                           {6180, 1680, 5715, 1500},
                           &frmDetailsPrint::cmdJahrClose_Click}});
    // Replaces the 8.25 point font that berichtKnoepfe gave to all its buttons, so it has to come
    // after that call.
    cmdJahrClose->setFont(fettMit(font(), 9.75));
    cmdJahrClose->setStyleSheet(kHellgruen);
    // Hidden until tabelleZeigen shows it over the year buttons. Command4 ends at 900 + 735 =
    // 1635, above the covered area, so the month's table can be called up while another table is
    // open.
    cmdJahrClose->hide();
}

// The sum field and the stack of the detail grid and the year table.
void frmDetailsPrint::tabelleAufbauen()
{
    // Never shown by this code: the field holds the sum as text, and SummeEuroBerechnen copies it
    // from here into the grid's footer.
    txtSumme = Formbau::neu<QLineEdit>(this, QStringLiteral("txtSumme"), {6720, 2880, 4155, 225}, QStringLiteral("0"));
    txtSumme->setAccessibleName(QStringLiteral("Summe"));
    txtSumme->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtSumme->setReadOnly(true);
    txtSumme->hide();

    // The detail grid and the table over it share one place; the stack shows one of them.
    stapel = Formbau::neu<QStackedWidget>(this, QStringLiteral("stapel"), {});
    // Placed by hand because the width depends on the dialog's, which must already be fixed. The
    // stack ends at 3240 + 4155 = 7395.
    stapel->setGeometry(Twips::px(60), Twips::px(3240), width() - Twips::px(300), Twips::px(4155));
    grdDetail = Formbau::neu<DatenGrid>(stapel, QStringLiteral("grdDetail"), {});
    grdDetail->setAccessibleName(QStringLiteral("Einzelnachweise"));
    VSFlexGrid1 = Formbau::neu<FlexGrid>(stapel, QStringLiteral("VSFlexGrid1"), {});
    VSFlexGrid1->setAccessibleName(QStringLiteral("Übersicht Einzelnachweise"));
    VSFlexGrid1->setZeilenAuswahl(true); // rows marked list-box style for "Drucken Auswahl"
    // Both keep exactly the place of the stack, whatever their layouts would like.
    for (QWidget* w :
         {static_cast<QWidget*>(stapel), static_cast<QWidget*>(grdDetail), static_cast<QWidget*>(VSFlexGrid1)})
        w->setMinimumSize(1, 1);
    stapel->addWidget(grdDetail);
    stapel->addWidget(VSFlexGrid1);
    // The stack's current widget is the one record of which view is in front. tabellenAnsicht
    // reads it, and printing and export follow it, so no separate flag has to be kept in step.
    stapel->setCurrentWidget(grdDetail);
}

// The bar of the twelve month buttons and the close button along the bottom.
void frmDetailsPrint::monatsLeisteAufbauen()
{
    picStatBox = Formbau::neu<QWidget>(this, QStringLiteral("picStatBox"), {});
    // Counted from the bottom edge: with a height of 8010 the bar starts at 8010 - 555 = 7455,
    // which leaves 60 below the stack.
    picStatBox->setGeometry(0, height() - Twips::px(555), width(), Twips::px(555));
    QFont monatsSchrift(QStringLiteral("Arial"));
    monatsSchrift.setPointSizeF(8.25);
    monatsSchrift.setBold(true);
    for (int i = 1; i <= 12; ++i) {
        auto* m = Formbau::neu<QPushButton>(picStatBox, QStringLiteral("cmdMonat_%1").arg(i),
                                            {60 + 780 * (i - 1), 0, 735, 555}, kMonatsKnoepfe.at(i - 1));
        m->setFont(monatsSchrift);
        m->setAccessibleName(Monate::name(i));
        connect(m, &QPushButton::clicked, this, [this, i] { cmdMonat_Click(i); });
        // Indexed by the month itself, as monatsKnoepfe and auswahlSperren expect when they run
        // from 1 to 12.
        cmdMonat[i] = m;
    }
    picBeenden = Formbau::neu<BildKnopf>(picStatBox, QStringLiteral("picBeenden"), {11280, 0, 555, 555},
                                         QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString());
    connect(picBeenden, &QAbstractButton::clicked, this, &QDialog::accept);
}

// ---- choice of kind, category and month ----

bool frmDetailsPrint::tabellenAnsicht() const { return stapel->currentWidget() == VSFlexGrid1; }

// Falls back to fixed costs when neither of the other two is checked, so the result is a valid
// kind even with no button checked.
frmDetailsPrint::Art frmDetailsPrint::gewaehlteArt() const
{
    if (Option1[int(Art::Ein)]->isChecked())
        return Art::Ein;
    return Option1[int(Art::Sonst)]->isChecked() ? Art::Sonst : Art::Fix;
}

// Gives -1 when no category is selected, the same key the constructor binds to get a grid without
// rows.
qint64 frmDetailsPrint::kategorieNr() const
{
    const QListWidgetItem* eintrag = List1->currentItem();
    return eintrag ? eintrag->data(kNrRolle).toLongLong() : -1;
}

// The categories of the kind as the main window shows them now (a 0,00 filter hides the
// same rows here); each entry keeps its key, so the list position never stands for a row.
void frmDetailsPrint::listeFuellen(Art art)
{
    // clear() can change the current row and so call List1_Click while the list is half built. The
    // rollback restores the earlier value instead of setting false, which keeps the flag set when
    // the constructor calls this.
    const QScopedValueRollback<bool> laden(mBeimLaden, true);
    List1->clear();
    // Without a record set the list stays empty, and the next DetailsLaden clears the grid.
    RecordSet* rs = m_buch.kategorien(art);
    if (!rs)
        return;
    for (const EinzelBericht::Kategorie& k : EinzelBericht::kategorien(*rs)) {
        // Giving List1 as the parent appends the item and makes the list its owner; clear()
        // deletes it later.
        auto* eintrag = new QListWidgetItem(k.kname, List1);
        eintrag->setData(kNrRolle, k.nr);
    }
}

void frmDetailsPrint::monatsKnoepfe()
{
    for (int i = 1; i <= 12; ++i)
        cmdMonat[i]->setStyleSheet(i == mMonat ? kHellgruen : QString());
}

// Brings up the first category of the kind preset by the constructor. The rows are loaded by an
// explicit call because the list's signal is still silenced; releasing mBeimLaden at the end is
// what lets List1_Click react from then on. With an empty list only the flag is released.
void frmDetailsPrint::aktivieren()
{
    // Once only, also when called before the window shows.
    if (m_aktiviert)
        return;
    m_aktiviert = true;
    mBeimLaden = true;
    if (List1->count() > 0) {
        List1->setCurrentRow(0); // loads nothing yet: mBeimLaden is set
        DetailsFixLaden();
        // Puts the cell on the last row, in Datum, since column 0 is hidden. Without the check an
        // empty result would ask for row -1.
        if (adoGridEinz->recordCount() > 0)
            grdDetail->setAktuelleZelle(adoGridEinz->recordCount() - 1, 1);
    }
    mBeimLaden = false;
}

void frmDetailsPrint::Option1_Click(int index)
{
    // Guards the cast to Art below, for which only 0 to 2 have a button.
    if (index < 0 || index > 2)
        return;
    const Art art = Art(index);
    listeFuellen(art);
    {
        // listeFuellen has already ended its own silence, so it is set again for setCurrentRow.
        // Otherwise List1_Click would load the rows and the call at the end would load them a
        // second time.
        const QScopedValueRollback<bool> laden(mBeimLaden, true);
        if (List1->count() > 0) {
            List1->setCurrentRow(0);
            setWindowTitle(QString());
        } else {
            // The window title serves as the message line here, so no dialog interrupts the choice
            // of a kind.
            setWindowTitle(kKeineKonten);
        }
    }
    // Also called with an empty list: DetailsLaden then finds no current item and clears the rows
    // of the previous kind.
    DetailsLaden(art);
}

void frmDetailsPrint::List1_Click()
{
    // Row -1 is reported when the list loses its current item; there is nothing to load then.
    if (mBeimLaden || List1->currentRow() < 0)
        return;
    DetailsLaden(gewaehlteArt());
}

// Kind and category stay as they are and are read again for the new month. mMonat and mMonatsName
// must change together, and before DetailsLaden, which uses one for the query and the other for
// the caption.
void frmDetailsPrint::cmdMonat_Click(int monat)
{
    if (monat < 1 || monat > 12)
        return;
    mMonat = monat;
    mMonatsName = Einzelnachweise::MonatsName(QString::number(monat));
    monatsKnoepfe();
    DetailsLaden(gewaehlteArt());
}

// ---- detail rows and their sum ----

void frmDetailsPrint::detailLeeren()
{
    // Rows, caption, sum and footer belong together and are emptied together. The sum becomes an
    // empty text, not a zero, which tells no entries to add up from a total of 0.
    adoGridEinz->schliessen();
    grdDetail->setTitel(QString());
    txtSumme->setText(QString());
    grdDetail->setFussText(QStringLiteral("Euro"), QString());
}

// The central loading step for the detail grid. The kind comes from the caller, while category and
// month are taken from List1 and mMonat, so these must be set before the call.
void frmDetailsPrint::DetailsLaden(Art art)
{
    const QListWidgetItem* eintrag = List1->currentItem();
    if (!eintrag) {
        // A kind without categories shows no rows of another kind.
        detailLeeren();
        return;
    }
    // Counted before the binding, so a load that fails counts too, but a call without a category
    // does not.
    ++m_ladungen;
    // When binding fails the grid is cleared, so the rows of the former choice do not stay under a
    // newly selected category or month.
    if (!EinzelBericht::detailBinden(*adoGridEinz, art, mMonat, eintrag->data(kNrRolle).toLongLong())) {
        detailLeeren();
        return;
    }
    grdDetail->setSichtbar(0, false);
    grdDetail->setTitel(EinzelBericht::detailTitel(eintrag->text(), mMonatsName));
    SummeEuroBerechnen();
}

// Adds up the rows now bound, so it has to follow a successful detailBinden.
void frmDetailsPrint::SummeEuroBerechnen()
{
    txtSumme->setText(EinzelBericht::detailSumme(*adoGridEinz).text());
    grdDetail->setFussText(QStringLiteral("Euro"), txtSumme->text());
}

// ---- the tables over the detail grid ----

void frmDetailsPrint::auswahlSperren(bool gesperrt)
{
    // While a table is in front, the month, kind and category must not change: the detail grid
    // behind it then still matches the choice when the table is closed.
    for (int i = 1; i <= 12; ++i)
        cmdMonat[i]->setEnabled(!gesperrt);
    List1->setEnabled(!gesperrt);
    for (QRadioButton* o : Option1)
        o->setEnabled(!gesperrt);
}

// Switches to the table view, locks the choice, then reads the report and fills the grid from it.
// mMonat affects only the table of a month; the others cover the whole year. Each call reads the
// book anew, so changed entries show up when a table is opened again.
void frmDetailsPrint::tabelleZeigen(Tabelle t)
{
    mTabellenTitel = EinzelBericht::titel(t, m_buch.jahr(), mMonat);
    mDruckTitel = mTabellenTitel;
    cmdJahrClose->setText(EinzelBericht::schliessenText(t));
    cmdJahrClose->show();
    cmdJahrClose->raise();
    stapel->setCurrentWidget(VSFlexGrid1);
    auswahlSperren(true);

    // Emptying the old report first avoids holding two large lists at once. Without a database the
    // empty report stays, and the table consists of the heading and a Summe row with a total of
    // zero.
    m_bericht = EinzelBericht::Bericht();
    if (auto db = m_buch.datenbank())
        m_bericht = EinzelBericht::lesen(*db, t, m_buch.jahr(), mMonat);
    else
        m_bericht.titel = mTabellenTitel;
    // Row marks from the previous table must go before new rows arrive: cmdPrintAuswahl_Click
    // turns row numbers into entries of m_bericht, and an old number would mean a different entry.
    VSFlexGrid1->zeilenWaehlen(-1, -1);
    EinzelBericht::tabelleFuellen(*VSFlexGrid1->tabelle(), m_bericht);
    VSFlexGrid1->darstellungAnwenden();
    VSFlexGrid1->setAnsicht({1, 0, 1, 0});
}

// Nothing is loaded again, because the locked choice kept the detail rows current. m_bericht keeps
// its entries until the next table replaces them.
void frmDetailsPrint::cmdJahrClose_Click()
{
    cmdJahrClose->hide();
    stapel->setCurrentWidget(grdDetail);
    auswahlSperren(false);
}

// ---- printing and export ----

void frmDetailsPrint::cmdPrint_Click()
{
    // Set for the whole print, since its dialogs hide and show this window and the first-showing
    // hook asks for the flag. The rollback resets it on each way out, early return included.
    const QScopedValueRollback<bool> druck(m_imDruck, true);
    if (tabellenAnsicht()) {
        // For all entries of 2025 the title becomes "Jahresübersicht 2025 Einzelnachweise".
        EinznwDruck::jahrDrucken(this, *VSFlexGrid1, mTabellenTitel + QStringLiteral(" Einzelnachweise"));
        return;
    }
    EinznwDruck::monatDrucken(this, *grdDetail);
}

void frmDetailsPrint::cmdPrintAuswahl_Click()
{
    const QScopedValueRollback<bool> druck(m_imDruck, true);
    if (!tabellenAnsicht()) {
        // Marked rows only, or every row without a word.
        EinznwDruck::monatAuswahlDrucken(this, *grdDetail);
        return;
    }
    // These are table rows, not entries, and can include the Summe row.
    const QList<int> gewaehlt = VSFlexGrid1->gewaehlteZeilen();
    if (gewaehlt.isEmpty()) {
        Dialoge::meldung(this,
                         QStringLiteral("Es sind keine Zeilen ausgewählt\r\n"
                                        "Sie müssen zuerst mit der Maus Zeilen markieren\r\n"
                                        "oder benutzen Sie die Schaltfläche 'Drucken Tabelle'"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information,
                         QStringLiteral("Ausgewählte Zeilen drucken"));
        return;
    }
    // A copy is printed: the marked entries (the sum row and the headings are not entries)
    // and a "Summe" row of their own. The table on screen stays as it is.
    QList<int> eintraege;
    // With 5 entries, row 0 is the heading, rows 1 to 5 the entries and row 6 the sum. Marked rows
    // 2 and 6 therefore give entry 1 alone. If just the sum row is marked, the list is empty and
    // the copy has a heading and a zero total.
    for (int z : gewaehlt)
        if (z >= 1 && z <= m_bericht.eintraege.size())
            eintraege << z - 1;
    FlexTabelle kopie;
    // Balances and totals differ on purpose of the data: with an income of 100 and costs of 30 and
    // 20, marking the last entry prints its balance of 50, while the Summe row shows costs of 20
    // and a balance of -20.
    EinzelBericht::tabelleFuellen(kopie, m_bericht, eintraege);
    TabellenDruck::Einstellungen e;
    e.titel = mDruckTitel;
    e.querformat = false;
    e.randLinksRechts = 640;
    e.randObenUnten = 640;
    e.druckerDialog = true;
    TabellenDruck::drucken(this, kopie, e);
}

void frmDetailsPrint::cmdExport_Click()
{
    const QScopedValueRollback<bool> druck(m_imDruck, true);
    if (tabellenAnsicht()) {
        const FlexTabelle* t = VSFlexGrid1->tabelle();
        // Gives names such as "Einzelnachweise Jahresübersicht 2025.html". The lambda holds a
        // pointer to the live table, not a copy, so the file gets what the table contains when it
        // is written.
        EinznwDruck::exportieren(this, QStringLiteral("Einzelnachweise ") + mTabellenTitel + QStringLiteral(".html"),
                                 [t](const QString& pfad, QString* grund) {
                                     return FlexGridHTML::HtmlSchreiben(FlexTabelleHtml(*t), pfad, grund);
                                 });
        return;
    }
    const QListWidgetItem* eintrag = List1->currentItem();
    const DatenGrid* g = grdDetail;
    // The name is built from the category and month on screen; with no category selected an empty
    // name is passed. The grid is again read through a pointer at the time of writing.
    EinznwDruck::exportieren(this, EinznwDruck::monatsDateiName(eintrag ? eintrag->text() : QString(), mMonatsName),
                             [g](const QString& pfad, QString* grund) {
                                 return FlexGridHTML::HtmlSchreiben(DatenGridHtml(*g), pfad, grund);
                             });
}

} // namespace kassolo
