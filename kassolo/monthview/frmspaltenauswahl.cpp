/*
 * Lets the user pick the columns of one cost or income table for a single month and opens a print
 * preview of the grid. The constructor loads the whole table into a detached record set, and the
 * grid knows the columns of all twelve months; choosing a month only means showing its columns and
 * hiding the others. The boxes do not set a column's state but flip it, so box and column must
 * start alike, which the constructor arranges. Command2_Click then previews the grid with what is
 * visible at that moment, in print colours.
 */
#include "monthview/frmspaltenauswahl.h"

#include "monthview/fensterteile.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "buch/buch.h"
#include "buch/global.h"
#include "tabellen/datengrid.h"
#include "grundwerte/farben.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/monate.h"
#include "sums/summen.h"
#include "tabellen/tabellendruck.h"

#include <QCheckBox>
#include <QDate>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QTableView>

namespace kassolo {

using namespace MonatsFenster;

namespace {
// OLE colours are stored as 0xBBGGRR, so 0x800000 is blue 128 without red or green, which is navy.
// The style sheet below writes the same colour in RGB order as #000080.
constexpr qint64 kWeiss = 0xFFFFFF;
constexpr qint64 kMarine = 0x800000;

// Joins the month's prefix with the suffix of a column family: "Euro", "Erledigt" or "B".
QString feld(int monat, const char* art) { return Monate::feldPraefix(monat) + QLatin1String(art); }

// This array and the two after it are indexed by int(art) and must keep the order of the Art
// values.
const char* kGridNamen[3] = {"grdEin", "grdFix", "grdSonst"};
const char* kAdoNamen[3] = {"adoEinnahmen", "adoFixekosten", "adoSonstkosten"};
const char* kTitel[3] = {"EINNAHMEN", "FIXE KOSTEN", "SONSTIGE KOSTEN"};

// index, caption, left and top inside the frame (twips), ticked at the start
struct Box {
    const char* text;
    int links, oben;
    bool an;
};
// The position in this array is the box's index. Check1_Click and kBoxFeld rely on it, so entries
// cannot be moved here alone.
const Box kBoxen[9] = {
    {"Bemerkungen", 2700, 1500, false}, {"Konto-Name", 300, 420, true}, {"Betrag", 300, 780, true},
    {"Erledigt", 2700, 780, true},      {"Steuer", 2700, 1140, true},   {"Betrag/Monat", 300, 1140, true},
    {"Summe Jahr", 300, 1500, true},    {"Budget", 300, 1860, true},    {"Zahlungstermin", 2700, 420, true}};
// The column each of the boxes 4 to 8 shows or hides.
const char* kBoxFeld[9] = {nullptr,        nullptr,     nullptr,  nullptr, "Steuer",
                           "Durchschnitt", "SummeJahr", "Budget", "Termin"};
} // namespace

const QStringList& frmSpaltenAuswahl::felder()
{
    // Built once at the first call and then shared. It holds 43 names: 2 at the front, 12 amounts,
    // 3 yearly columns, 12 done marks, 2 more and 12 notes.
    static const QStringList f = [] {
        QStringList l{QStringLiteral("lfdnr"), QStringLiteral("Kname")};
        for (int m = 1; m <= 12; ++m)
            l << feld(m, "Euro");
        l << QStringLiteral("Durchschnitt") << QStringLiteral("SummeJahr") << QStringLiteral("Termin");
        for (int m = 1; m <= 12; ++m)
            l << feld(m, "Erledigt");
        l << QStringLiteral("Steuer") << QStringLiteral("Budget");
        for (int m = 1; m <= 12; ++m)
            l << feld(m, "B");
        return l;
    }();
    return f;
}

frmSpaltenAuswahl::frmSpaltenAuswahl(Buch& buch, Art art, int monat, std::optional<QString> fussSumme, bool nurAuswahl,
                                     QWidget* parent)
    : QDialog(parent),
      m_art(art),
      m_monat(monat),
      m_darstellung(buch.darstellung()),
      m_fussSumme(std::move(fussSumme)),
      m_nurAuswahl(nurAuswahl)
{
    // Picks the object name, the record set's name, the grid's name and the title for the kind.
    const int k = int(art);
    const char* formNamen[3] = {"frmSpaltenAuswahl", "frmSpaltenAuswahlFix", "frmSpaltenAuswahlSonst"};
    setObjectName(QLatin1String(formNamen[k]));
    setWindowTitle(QStringLiteral("  Auswahl  Spalten "));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(Symbole::symbol(QStringLiteral("drucken")));

    // The window's own connection on the whole table, detached from the file.
    ado = new RecordSet(this);
    ado->setObjectName(QLatin1String(kAdoNamen[k]));
    // Set before the record source, so the table is loaded with the set already detached.
    ado->setLosgeloest(true);
    // Without a database the record set stays without a source, but the window is still built.
    if (buch.datenbank()) {
        ado->setDatenbank(buch.datenbank());
        // A table that cannot be read leaves the grid empty; the preview still works.
        if (!ado->setRecordSource(Summen::volleQuelle(art)))
            qWarning("%s", qPrintable(ado->letzterFehler()));
    }

    grid = Formbau::neu<DatenGrid>(this, QLatin1String(kGridNamen[k]), {});
    grid->setRecordSet(ado);
    grid->setSpalten(felder());
    grid->setTitel(QLatin1String(kTitel[k]));
    grid->ansicht()->setAccessibleName(QString::fromLatin1(kTitel[k]).toLower());
    // By whole division 11755 twips are 783 pixels and 11760 are 784, so the grid for Sonst is one
    // pixel narrower.
    platz(grid, 60, 0, art == Art::Sonst ? 11755 : 11760, 4515);
    grid->setBreite(QStringLiteral("lfdnr"), 195);
    grid->setBreite(QStringLiteral("Kname"), 2670);
    for (int m = 1; m <= 12; ++m)
        grid->setBreite(feld(m, "B"), 1545);

    const bool fix = art == Art::Fix;
    Frame1 = Formbau::neu<QGroupBox>(this, QStringLiteral("Frame1"), {},
                                     QStringLiteral("Wählen Sie die zu druckenden Spalten aus"));
    QFont fett = font();
    fett.setPointSizeF(8.25);
    fett.setBold(true);
    Frame1->setFont(fett);
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { color: #000080; }"));
    platz(Frame1, 180, 4620, fix ? 4935 : 5295, 2955);
    for (int i = 0; i < 9; ++i) {
        auto* c =
            Formbau::neu<QCheckBox>(Frame1, QStringLiteral("Check1_%1").arg(i), {}, QLatin1String(kBoxen[i].text));
        c->setFont(fett);
        c->setStyleSheet(QStringLiteral("QCheckBox { color: black; }"));
        c->setChecked(kBoxen[i].an);
        // Boxes 1 and 2, name and amount, stay ticked and cannot be clicked, so these columns are
        // part of every print.
        c->setEnabled(i != 1 && i != 2);
        platz(c, kBoxen[i].links, kBoxen[i].oben, 2155, 375);
        // Connected to clicked, which setChecked does not emit, so giving the box its first state
        // flips no column.
        connect(c, &QCheckBox::clicked, this, [this, i] { Check1_Click(i); });
        Check1[size_t(i)] = c;
    }
    Command2 = Formbau::neu<QPushButton>(Frame1, QStringLiteral("Command2"), {}, QStringLiteral("&Druck-Vorschau"));
    Command2->setFont(fett);
    Command2->setDefault(true);
    platz(Command2, 240, fix ? 2280 : 2340, fix ? 4515 : 4635, 435);
    cmdClose = Formbau::neu<BildKnopf>(this, QStringLiteral("cmdClose"), {}, QStringLiteral("schliessen"),
                                       QStringLiteral("Fenster schließen"), QString());
    platz(cmdClose, 11340, 7440, 555, 555);

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmdClose, &QAbstractButton::clicked, this, &QDialog::reject);

    Barrierefrei::namenSetzen(this);
    // 11970 by 8070 twips are 798 by 538 pixels, cut down further on a small screen.
    groesseUndMitte(this, px(11970), px(8070));

    // The order matters. SpaltenEinstellen shows the month's note column along with its amount and
    // done mark; the flip after it hides the note again, which matches box 0 being unticked at the
    // start.
    SpaltenEinstellen();
    BemerkungSpalteUmschalten();
    if (art == Art::Sonst)
        breiteAnpassen(feld(1, "B"));
}

void frmSpaltenAuswahl::MonatSpaltenZeigen()
{
    // Goes through all 36 monthly columns and leaves visible just the three of m_monat. With 3
    // these are March's note, done mark and amount; a value outside 1 to 12 hides them all.
    for (const char* familie : {"B", "Erledigt", "Euro"})
        for (int m = 1; m <= 12; ++m)
            grid->setSichtbar(feld(m, familie), m_monat == m);
}

void frmSpaltenAuswahl::SpaltenEinstellen()
{
    MonatSpaltenZeigen();
    grid->setZeilenMarkierung(true);
    // Scroll bars are permanent for Sonst and appear as needed for the other two kinds.
    const Qt::ScrollBarPolicy rollen = m_art == Art::Sonst ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    grid->ansicht()->setHorizontalScrollBarPolicy(rollen);
    grid->ansicht()->setVerticalScrollBarPolicy(rollen);
    grid->setZeilenFarben(Farben::ausOle(m_darstellung.farbe1), Farben::ausOle(m_darstellung.farbe2));
    // All twelve months get their format, although only one is visible, so the columns do not
    // depend on which month the window was opened with.
    for (int m = 1; m <= 12; ++m) {
        const QString erledigt = feld(m, "Erledigt");
        grid->setKontrollkaestchen(erledigt, true);
        grid->setAusrichtung(erledigt, Qt::AlignHCenter);
        grid->setUeberschrift(erledigt, QStringLiteral("Erledigt"));
        grid->setBreite(erledigt, 700);
        const QString betrag = feld(m, "Euro");
        grid->setAusrichtung(betrag, Qt::AlignRight);
        grid->setFormat(betrag, DatenGrid::Format::Standard);
        grid->setUeberschrift(betrag, QStringLiteral("Betrag"));
        grid->setBreite(betrag, 1250);
        const QString bemerkung = feld(m, "B");
        grid->setUeberschrift(bemerkung, QStringLiteral("Bemerkung"));
        grid->setKontrollkaestchen(bemerkung, false);
    }
    grid->setBreite(QStringLiteral("Budget"), 1250);
    grid->setKontrollkaestchen(QStringLiteral("Steuer"), true);
    grid->setSichtbar(QStringLiteral("lfdnr"), false);
    // These four belong to boxes 4, 5, 6 and 8, which are ticked at the start.
    for (const char* f : {"Termin", "Steuer", "SummeJahr", "Durchschnitt"})
        grid->setSichtbar(QLatin1String(f), true);
    grid->setUeberschrift(QStringLiteral("lfdnr"), QString());
    grid->setUeberschrift(QStringLiteral("Kname"), QStringLiteral("Kontoname"));
    grid->setUeberschrift(QStringLiteral("SummeJahr"), QStringLiteral("Summe Jahr"));
    for (const char* f : {"SummeJahr", "Durchschnitt", "Budget"})
        grid->setFormat(QLatin1String(f), DatenGrid::Format::Standard);
    grid->setUeberschrift(QStringLiteral("Termin"), QStringLiteral("Fällig am"));
    grid->setUeberschrift(QStringLiteral("Steuer"), QStringLiteral("Steuer"));
    grid->setAusrichtung(QStringLiteral("Steuer"), Qt::AlignHCenter);
    grid->setBreite(QStringLiteral("Durchschnitt"), 1250);
    grid->setBreite(QStringLiteral("SummeJahr"), 1250);
    grid->setBreite(QStringLiteral("Termin"), 900);
    grid->setBreite(QStringLiteral("Steuer"), 600);
}

void frmSpaltenAuswahl::ErledigtSpalteUmschalten()
{
    // Outside 1 to 12 there is no monthly column to flip.
    if (m_monat < 1 || m_monat > 12)
        return;
    const QString f = feld(m_monat, "Erledigt");
    // Reverses the present state without asking the box. Another call besides the click on box 3
    // would leave box and column opposed.
    grid->setSichtbar(f, !grid->sichtbar(f));
}

void frmSpaltenAuswahl::BemerkungSpalteUmschalten()
{
    if (m_monat < 1 || m_monat > 12)
        return;
    // Used by box 0 and once by the constructor, whose call turns the column off.
    const QString f = feld(m_monat, "B");
    grid->setSichtbar(f, !grid->sichtbar(f));
}

void frmSpaltenAuswahl::breiteAnpassen(const QString& f)
{
    // A record set without this field, such as one whose table could not be read, leaves the width
    // alone.
    const int spalte = ado->feldIndex(f);
    if (spalte < 0)
        return;
    const QFontMetrics fm(grid->schrift());
    // The heading's width is the lower limit, so the column stays readable when the notes are
    // empty or short.
    int pixel = QFontMetrics(grid->ueberschriftSchrift()).horizontalAdvance(QStringLiteral("Bemerkung"));
    for (int z = 0; z < ado->recordCount(); ++z)
        pixel = std::max(pixel, fm.horizontalAdvance(ado->wert(z, spalte).toString()));
    // Adds 12 pixels of padding and converts to twips, the unit of setBreite: a widest text of 108
    // pixels gives (108 + 12) * 15 = 1800.
    grid->setBreite(f, (pixel + 12) * TwipsProPixel);
}

void frmSpaltenAuswahl::Check1_Click(int index)
{
    switch (index) {
    case 0:
        BemerkungSpalteUmschalten();
        // The widths are fitted for all months at each click, whether the column has just been
        // shown or hidden.
        for (int m = 1; m <= 12; ++m)
            breiteAnpassen(feld(m, "B"));
        grid->neuZeichnen();
        break;
    case 3: ErledigtSpalteUmschalten(); break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: {
        // Only indexes 4 to 8 may get here; the entries of kBoxFeld before them are null.
        const QString f = QLatin1String(kBoxFeld[index]);
        grid->setSichtbar(f, !grid->sichtbar(f));
        break;
    }
    default: break;
    }
}

void frmSpaltenAuswahl::aktivieren()
{
    // Lifts the lock of every column in felder(), and does so again at each show event.
    for (const QString& f : felder())
        grid->setGesperrt(f, false);
}

void frmSpaltenAuswahl::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    aktivieren();
}

QString frmSpaltenAuswahl::kopfzeile()
{
    // A fixed German locale, so that names of day and month are German whatever the system's
    // language is.
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    return QStringLiteral("Kassolo  ") + deutsch.toString(QDate::currentDate(), QStringLiteral("dddd, d MMMM yyyy"));
}

QString frmSpaltenAuswahl::fusszeile() const
{
    // No sum was handed over, so the page gets an empty footer without the label. The label
    // otherwise tells whether the sum covers only the ticked accounts.
    if (!m_fussSumme)
        return QString();
    const QString etikett =
        m_nurAuswahl ? QStringLiteral("  Summe nur Auswahl (Checkboxen)  ") : QStringLiteral("  Summe   ");
    return etikett + *m_fussSumme;
}

QStringList frmSpaltenAuswahl::sichtbareUeberschriften() const
{
    QStringList l;
    // Follows the grid's column numbers and takes the headings from the model as they are
    // displayed.
    for (int s = 0; s < grid->spaltenAnzahl(); ++s)
        if (grid->sichtbar(s))
            l << grid->ansicht()->model()->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
    return l;
}

void frmSpaltenAuswahl::Command2_Click()
{
    // Takes over a cell still being edited, so that the preview shows the value just typed.
    grid->commitEdit();
    TabellenDruck::VorschauEinstellungen e;
    e.kopfzeile = kopfzeile();
    e.fusszeile = fusszeile();
    e.maximiert = true;
    e.zoomProzent = 100;
    // Printed on white with navy headings; the screen's row colours come back afterwards.
    const QColor weiss = Farben::ausOle(kWeiss);
    const QColor marine = Farben::ausOle(kMarine);
    grid->setKopfFarben(weiss, marine);
    // Both alternating row colours become white, so the rows print without stripes.
    grid->setZeilenFarben(weiss, weiss);
    TabellenDruck::vorschau(this, *grid, e);
    grid->setKopfFarben(weiss, marine);
    // The same pair of colours that SpaltenEinstellen gave the rows.
    grid->setZeilenFarben(Farben::ausOle(m_darstellung.farbe1), Farben::ausOle(m_darstellung.farbe2));
}

} // namespace kassolo
