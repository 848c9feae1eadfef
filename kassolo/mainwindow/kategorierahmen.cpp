/*
 * Runs one category kind of the main window: its command buttons, its 0,00 filter and its grid,
 * all working on the one record set the book keeps for that kind. A command notes the chosen
 * account in the shared m_wahl, lifts the filter where the window needs every row, opens the
 * window by name and puts the filter back. Afterwards it asks the book whether something changed
 * and, if so, renews the sums: yearly figures first, then footers. The balance and failures go out
 * as signals, so the owner has to be connected to them. Edits typed into the grid take a similar
 * path through zelleGeaendert.
 */
#include "mainwindow/kategorierahmen.h"

#include "oberflaeche/bildknopf.h"
#include "buch/buch.h"
#include "buch/global.h"
#include "tabellen/datengrid.h"
#include "tabellen/datengridhtml.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/fensterliste.h"
#include "oberflaeche/formbau.h"
#include "tabellen/htmlexport.h"
#include "mainwindow/ansichten.h"
#include "mainwindow/gridereignisse.h"
#include "mainwindow/gridseinstellen.h"
#include "buch/sortieren.h"
#include "grundwerte/monate.h"
#include "sums/summen.h"
#include "grundwerte/twips.h"

#include <QLineEdit>
#include <QToolButton>

namespace kassolo {

using Art = Jahresbuch::Art;
using Gridereignisse::istErledigt;
using Gridereignisse::istMonatsbetrag;
using Gridereignisse::kBudget;

namespace {
using Twips::px;
// The tip tells what the next click will do, not the present state: the text for hiding is shown
// while the filter is off, the one for showing while it is on.
const char* kFilterAus = "Alle Zeilen mit Betrag  0,00  ausblenden";
const char* kFilterAn = "Zeilen mit Betrag  0,00  anzeigen";
// The option flag of each kind's filter, in table Optionen.
const char* kFlags[3] = {"Freixjn", "Freiyjn", "Freizjn"};
// Like the other three-element tables here, indexed with int(m_art), so the order Ein, Fix, Sonst
// has to match the values of Jahresbuch::Art. The texts also become part of object and window
// names.
const char* kKurz[3] = {"Ein", "Fix", "Sonst"};
} // namespace

KategorieRahmen::KategorieRahmen(Buch& buch, Art art, const Fensterliste& fenster, Kontowahl& wahl,
                                 const Hauptansicht& haupt, QWidget* eltern)
    : QFrame(eltern), m_buch(buch), m_art(art), m_fenster(fenster), m_wahl(wahl), m_haupt(haupt)
{
    // The order matters: aufbauen creates the grid that the next two calls use, and the event
    // handlers work on the record set the grid has just been given.
    aufbauen();
    m_grid->setRecordSet(kategorien());
    ereignisseVerbinden();
    // A dialog that wrote categories has them read again; a pending edit in the grid goes first.
    connect(&buch, &Buch::vorNeuLesen, this, [this](Art a) {
        if (a == m_art)
            m_grid->commitEdit();
    });
}

RecordSet* KategorieRahmen::kategorien() const { return m_buch.kategorien(m_art); }

// The six command buttons, the 0,00 filter and the grid.
void KategorieRahmen::aufbauen()
{
    const int k = int(m_art);
    const char* titel[3] = {"EINNAHMEN", "FIXE KOSTEN", "SONSTIGE KOSTEN"};
    const char* druckTipp[3] = {"Konto Einnahmen drucken", "Konto Fixe Kosten drucken",
                                "Konto sonstige Kosten drucken"};
    const char* druckName[3] = {"Command7", "Command8", "Command9"};
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setObjectName(QStringLiteral("Frame%1").arg(k + 1));
    const QString a = QLatin1String(kKurz[k]);
    const struct {
        const char* symbol;
        QString name;
        QString tipp;
    } knoepfe[6] = {
        {"anlegen", QStringLiteral("cmd%1Hinzufügen").arg(a), QStringLiteral("Neues Konto hinzufügen")},
        {"loeschen", QStringLiteral("cmd%1Löschen").arg(a), QStringLiteral("Konto löschen")},
        {"bearbeiten", QStringLiteral("cmdBearb%1").arg(a), QStringLiteral("Konto bearbeiten")},
        {"jahr", QStringLiteral("cmdJahr%1").arg(a), QStringLiteral("Jahresübersicht zum Konto")},
        {"umbenennen", QStringLiteral("cmdEdit%1").arg(a), QStringLiteral("Kontoname ändern")},
        {"drucken", QLatin1String(druckName[k]), QLatin1String(druckTipp[k])},
    };
    // Left edges in twips, 540 apart with buttons 535 wide, which leaves a gap of 5. The filter
    // button continues the row at 2820 + 540 = 3360.
    const int links[6] = {120, 660, 1200, 1740, 2280, 2820};
    for (int b = 0; b < 6; ++b) {
        auto* knopf = new BildKnopf(QLatin1String(knoepfe[b].symbol), knoepfe[b].tipp, QString(), this);
        knopf->setObjectName(knoepfe[b].name);
        knopf->setGeometry(px(links[b]), px(180), px(535), px(500));
        m_befehle[size_t(b)] = knopf;
    }
    m_filter = new QToolButton(this);
    m_filter->setObjectName(QStringLiteral("chkNull%1").arg(a));
    m_filter->setText(QStringLiteral("0,00"));
    m_filter->setCheckable(true);
    m_filter->setToolTip(QLatin1String(kFilterAus));
    m_filter->setAccessibleName(QStringLiteral("0,00 %1").arg(QLatin1String(titel[k])));
    m_filter->setGeometry(px(3360), px(180), px(535), px(500));
    m_grid = Formbau::neu<DatenGrid>(this, QStringLiteral("grd%1").arg(a), {});
    m_grid->setTitel(QLatin1String(titel[k]));
    m_grid->move(px(60), px(700));
    // Bound to clicked, not toggled: setChecked then changes the button without writing the
    // option, which filterLaden relies on, while a real click and umschalten go through
    // filterKlick.
    connect(m_filter, &QToolButton::clicked, this, &KategorieRahmen::filterKlick);
    connect(m_befehle[0], &QAbstractButton::clicked, this, &KategorieRahmen::neu);
    connect(m_befehle[1], &QAbstractButton::clicked, this, &KategorieRahmen::loeschen);
    connect(m_befehle[2], &QAbstractButton::clicked, this, &KategorieRahmen::bearbeiten);
    connect(m_befehle[3], &QAbstractButton::clicked, this, &KategorieRahmen::jahr);
    connect(m_befehle[4], &QAbstractButton::clicked, this, &KategorieRahmen::umbenennen);
    connect(m_befehle[5], &QAbstractButton::clicked, this, &KategorieRahmen::drucken);
}

// ---- the grid's columns and place ----

void KategorieRahmen::einrichten(int ansicht)
{
    GridsEinstellen::spaltenEinrichten(m_grid);
    GridsEinstellen::gridEinstellen(m_grid, ansicht, hauptMonat(), m_buch.darstellung());
}

void KategorieRahmen::monatSpalten(int ansicht) { GridsEinstellen::monatSpalten(m_grid, ansicht, hauptMonat()); }

void KategorieRahmen::sortierSpalten()
{
    // Kept as state because other handlers ask for it: the key filter passes it on when judging
    // typed characters, and a double click no longer opens the editor. The number column itself
    // becomes a plain, unlocked cell without its button.
    m_sortieren = true;
    m_grid->setKnopf(QStringLiteral("lfdnr"), false);
    m_grid->setBreite(QStringLiteral("lfdnr"), 855);
    m_grid->setGesperrt(QStringLiteral("lfdnr"), false);
    m_grid->setZeilenMarkierung(false);
}

// A negative width or height keeps the present size, so a caller can move the grid without knowing
// its measures. vorne decides whether it lies above or below its sibling widgets.
void KategorieRahmen::platzieren(int obenTwips, int breiteTwips, int hoeheTwips, bool vorne)
{
    m_grid->move(px(60), px(obenTwips));
    m_grid->resize(breiteTwips >= 0 ? px(breiteTwips) : m_grid->width(),
                   hoeheTwips >= 0 ? px(hoeheTwips) : m_grid->height());
    if (vorne)
        m_grid->raise();
    else
        m_grid->lower();
}

void KategorieRahmen::ansichtSpalten(bool ausfuehrlich)
{
    for (const char* f : {"Termin", "Steuer", "SummeJahr", "Durchschnitt", "Budget"})
        m_grid->setSichtbar(QLatin1String(f), ausfuehrlich);
    // At most one remark column is visible: with main month 3 in the detailed view it is the one
    // for March, and the other eleven are hidden. The cell picture set in ereignisseVerbinden
    // builds on this.
    for (int m = 1; m <= 12; ++m)
        m_grid->setSichtbar(Jahresbuch::bemerkungFeld(m), ausfuehrlich && m == hauptMonat());
}

// An entry may be a column position or a field name: "1" converts to a number and is looked up by
// position, "Budget" does not and is looked up by name. An empty list gives 0.
double KategorieRahmen::spaltenBreite(const QStringList& spalten) const
{
    double s = 0;
    for (const QString& sp : spalten) {
        bool zahl = false;
        const int pos = sp.toInt(&zahl);
        s += zahl ? m_grid->breite(pos) : m_grid->breite(sp);
    }
    return s;
}

void KategorieRahmen::knameBreite(double andere, int rand)
{
    // The grid's width is in pixels and is turned into twips before the other columns are taken
    // off. A negative result means there is no usable width, and column 1 then keeps the one it
    // has.
    const int b = Ansichten::knameBreite(m_grid->width() * Twips::proPixel, m_grid->datensatzmarkierungBreite(),
                                         Ansichten::naechste(andere), rand);
    if (b >= 0)
        m_grid->setBreite(1, b);
}

// ---- the 0,00 filter ----

bool KategorieRahmen::filterAn() const { return m_filter->isChecked(); }

void KategorieRahmen::filterLaden()
{
    // A flag that cannot be read means "off".
    const bool an = m_buch.optionsFlag(QLatin1String(kFlags[int(m_art)]));
    // setChecked does not emit clicked, so loading the flag does not write it back to the book.
    m_filter->setChecked(an);
    m_filter->setToolTip(QLatin1String(an ? kFilterAn : kFilterAus));
    if (an)
        filterAnwenden();
}

// The filter source is built for the main month, so this has to run again when that month changes.
// With the filter off it does nothing; going back to all rows is the work of filterKlick or
// ungefiltert. An empty filter source means the present source is just read again.
void KategorieRahmen::filterAnwenden()
{
    if (!filterAn())
        return;
    RecordSet* rs = kategorien();
    const QString quelle = Summen::filterQuelle(m_art, hauptMonat());
    const bool ok = !quelle.isEmpty() ? rs->setRecordSource(quelle) : rs->requery();
    if (!ok)
        emit fehler(rs->letzterFehler());
}

void KategorieRahmen::umschalten() { m_filter->click(); }

// The explicit call is needed because setChecked emits no clicked. It also runs when the state
// stays the same, so the option is written and the rows are read again in that case too.
void KategorieRahmen::filterSetzen(bool an)
{
    m_filter->setChecked(an);
    filterKlick();
}

void KategorieRahmen::filterKlick()
{
    // Qt has already switched a checkable button when clicked arrives, so this is the new state.
    const bool an = m_filter->isChecked();
    QString meldung;
    if (!m_buch.optionSchreiben(QLatin1String(kFlags[int(m_art)]), an, &meldung)) {
        emit fehler(meldung);
        return;
    }
    m_filter->setToolTip(QLatin1String(an ? kFilterAn : kFilterAus));
    const QString quelle = an ? Summen::filterQuelle(m_art, hauptMonat()) : Summen::volleQuelle(m_art);
    if (!kategorien()->setRecordSource(quelle))
        emit fehler(kategorien()->letzterFehler());
}

// Shows all rows for a while but leaves the button checked, so that filterAnwenden can restore the
// filter later. True means the filter was on and the caller has to restore it, even if loading the
// full source failed and was reported.
bool KategorieRahmen::ungefiltert()
{
    if (!filterAn())
        return false;
    if (!kategorien()->setRecordSource(Summen::volleQuelle(m_art)))
        emit fehler(kategorien()->letzterFehler());
    return true;
}

// ---- sums ----

Geld KategorieRahmen::monatsSummeZeigen()
{
    RecordSet* rs = kategorien();
    const int monat = hauptMonat();
    // A filter hides only rows without an amount in the month, so the total is complete.
    const Geld gesamt = Summen::monatsSumme(*rs, monat, false);
    // The done-marks selection changes what the window shows; Summen keeps the full totals.
    summeZeigen(m_nurAuswahl ? Summen::monatsSumme(*rs, monat, true) : gesamt);
    // Must follow summeZeigen, because the footer copies the text of the sum field.
    monatFuss();
    // The current row ends up at the top. A caller that wants to keep the user's row has to save
    // the position before and set it afterwards, as zelleGeaendert does.
    rs->moveFirst();
    return gesamt;
}

void KategorieRahmen::monatsSumme()
{
    // What is stored is the full total, even when the window shows just the sum of the marked
    // rows. Without an open database the sum is shown but not stored.
    const Geld gesamt = monatsSummeZeigen();
    if (auto db = m_buch.datenbank()) {
        QString meldung;
        if (!Summen::monatsSummeSpeichern(*db, m_art, hauptMonat(), gesamt, &meldung))
            emit fehler(meldung);
    }
}

void KategorieRahmen::summeZeigen(Geld summe)
{
    m_summe = summe;
    // The field is optional. Without it summeText gives an empty text, and so does the month
    // footer.
    if (m_summenFeld)
        m_summenFeld->setText(summe.text());
}

QString KategorieRahmen::summeText() const { return m_summenFeld ? m_summenFeld->text() : QString(); }

void KategorieRahmen::monatFuss()
{
    if (hauptMonat() >= 1 && hauptMonat() <= 12)
        m_grid->setFussText(Jahresbuch::euroFeld(hauptMonat()), summeText());
}

// Ends by showing the grid, also after a failure, so it becomes visible here even if the caller
// had hidden it.
void KategorieRahmen::jahrSumme()
{
    QString meldung;
    if (!Summen::jahrSummen(*kategorien(), &meldung))
        emit fehler(meldung);
    m_grid->show();
}

void KategorieRahmen::durchschnittFuss()
{
    // Callers run this after jahrSumme, so that the footer adds up the renewed yearly figures.
    m_grid->setFussText(QStringLiteral("Durchschnitt"), Summen::durchschnittSumme(*kategorien()).text());
}

// ---- order ----

void KategorieRahmen::neuSortieren()
{
    auto db = m_buch.datenbank();
    if (!db || kategorien()->recordCount() == 0)
        return;
    QString meldung;
    if (!Summen::neuNummerieren(*db, m_art, &meldung))
        emit fehler(meldung);
    // Numbers are given over the whole table; the grid shows its filter again.
    if (filterAn())
        filterAnwenden();
    else if (!kategorien()->requery())
        emit fehler(kategorien()->letzterFehler());
}

bool KategorieRahmen::ziehenStart(int zeile)
{
    if (filterAn()) {
        Dialoge::meldung(window(),
                         QStringLiteral("Bei ausgeblendeten Nullbeträgen können Sie die Konten nicht per Drag and Drop "
                                        "sortieren!\rZum sortieren der Konten müssen Sie vorher über den Button "
                                        "Nullbeträge [0,00] alle Konten wieder einblenden."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information,
                         QStringLiteral("Konten per Dag and Drop sortieren"));
        return false;
    }
    RecordSet* rs = kategorien();
    if (zeile < 0 || zeile >= rs->recordCount())
        return false;
    // The row is remembered by its nr, not by its index, since an index loses its meaning once the
    // rows are read again in another order.
    m_gezogen = rs->value(zeile, QStringLiteral("nr"));
    return true;
}

void KategorieRahmen::ablegen(const QVariant& nr, int zielZeile)
{
    // A drop can come after the filter was switched on during the drag: then nothing moves.
    auto db = m_buch.datenbank();
    if (filterAn() || !db)
        return;
    RecordSet* rs = kategorien();
    m_grid->commitEdit();
    QString meldung;
    // A drop outside the rows gives an empty target: with 5 rows, index 4 yields the nr of the
    // last row, while 5 or -1 yields an empty QVariant.
    const QVariant ziel =
        zielZeile >= 0 && zielZeile < rs->recordCount() ? rs->value(zielZeile, QStringLiteral("nr")) : QVariant();
    if (!Sortieren::verschieben(*db, m_art, nr, ziel, &meldung))
        emit fehler(meldung);
    // The full source is right here because the filter was found off above. The rows are read
    // again after a failed move too, so the grid shows the order the table really has.
    if (!rs->setRecordSource(Summen::volleQuelle(m_art)))
        emit fehler(rs->letzterFehler());
    m_grid->neuZeichnen();
}

// ---- commands ----

QString KategorieRahmen::fensterName(const char* stamm) const
{
    // "frmNeu" with kind Ein gives "frmNeuEin". The delete and rename windows do not follow this
    // pattern and have their own name tables in loeschen and umbenennen.
    return QLatin1String(stamm) + QLatin1String(kKurz[int(m_art)]);
}

bool KategorieRahmen::zeigen(const QString& fenster) { return m_fenster.zeigen(fenster); }

// False means the user has already been told, and the command has to stop. The count is that of
// the grid, before any filter is lifted. For Einnahmen both wordings are the same, so
// bearbeitenText has no effect there.
bool KategorieRahmen::vorhanden(bool bearbeitenText)
{
    if (m_grid->zeilenAnzahl() > 0)
        return true;
    // The delete and rename commands and the editors word the message slightly apart.
    QString erster;
    QString zweiter;
    switch (m_art) {
    case Art::Ein:
        erster = QStringLiteral("Es ist kein Konto Einnahmen zum Bearbeiten vorhanden ");
        zweiter = QStringLiteral(" legen Sie erst ein Konto Einnahmen an!");
        break;
    case Art::Fix:
        erster = bearbeitenText ? QStringLiteral("Es ist kein Konto fixe Kosten zum Bearbeiten vorhanden ")
                                : QStringLiteral("Es ist kein Konto Fixe Kosten zum Bearbeiten vorhanden ");
        zweiter = bearbeitenText ? QStringLiteral(" legen Sie erst ein Konto fixe Kosten an!")
                                 : QStringLiteral(" legen Sie erst ein Konto Fixe Kosten an!");
        break;
    case Art::Sonst:
        erster = bearbeitenText ? QStringLiteral("Es ist kein Konto sonstige Kosten zum Bearbeiten vorhanden ")
                                : QStringLiteral("Es ist kein Konto Sonstige Ausgaben zum Bearbeiten vorhanden ");
        zweiter = bearbeitenText ? QStringLiteral(" legen Sie erst ein Konto sonstige Kosten an!")
                                 : QStringLiteral(" legen Sie erst ein Konto Sonstige Ausgaben an!");
        break;
    }
    Dialoge::meldung(window(), erster + QLatin1Char('\r') + zweiter, Dialoge::Knoepfe::OK, Dialoge::Symbol::Keins,
                     QStringLiteral("Kassolo"));
    return false;
}

// Lets the window work on every row and then hides the 0,00 rows again. This counts on zeigen
// coming back only once the window is closed; otherwise the filter would return under an open
// window. nachFilter runs only if the filter was on.
void KategorieRahmen::ueberAlleZeilen(const QString& fenster, const std::function<void()>& nachFilter)
{
    if (!ungefiltert()) {
        zeigen(fenster);
        return;
    }
    zeigen(fenster);
    filterAnwenden();
    if (nachFilter)
        nachFilter();
}

void KategorieRahmen::nachAenderungRechnen()
{
    // Asking also takes the mark, so one change is not computed twice. Nothing below runs if the
    // window was closed without a change.
    if (!m_buch.aenderungNehmen())
        return;
    // Has to come before monatFuss, which merely copies the text of the sum field and would
    // otherwise repeat the old total.
    emit summenNoetig();
    jahrSumme();
    monatFuss();
    durchschnittFuss();
    emit saldoNoetig();
}

void KategorieRahmen::hinweisNullKonto()
{
    m_wahl.neuOhneBetrag = false;
    Dialoge::meldung(
        window(),
        QStringLiteral("Sie haben ein neues Konto mit Betrag 0,00 Euro eingerichtet. \r\n"
                       "Da Sie den Button [0,00] aktiviert haben, wird dieses Konto aktuell nicht angezeigt.\r\n"
                       "Durch aktivierten der Schaltfläche  [0,00]  werden Konten mit Kontostand 0,00 ausgeblendet"),
        Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Hinweis"));
}

void KategorieRahmen::neu()
{
    ueberAlleZeilen(fensterName("frmNeu"), [this] {
        if (m_wahl.neuOhneBetrag)
            hinweisNullKonto();
    });
    // With the filter off the hint was not shown and its mark is still set; left standing, it
    // would bring up the hint after a later, unrelated call with the filter on.
    m_wahl.neuOhneBetrag = false;
    if (!kategorien()->requery())
        emit fehler(kategorien()->letzterFehler());
    nachAenderungRechnen();
}

void KategorieRahmen::loeschen()
{
    if (!vorhanden(false))
        return;
    RecordSet* rs = kategorien();
    // Chosen before the filter is lifted, because loading another source can move the current row.
    // The delete window gets the account's name, unlike the edit and year windows, which get its
    // nr.
    if (rs->absolutePosition() >= 0)
        m_wahl.konto = rs->text(QStringLiteral("Kname"));
    const char* namen[3] = {"frmLoeschEinn", "frmLoeschFix", "frmLoeschSonst"};
    ueberAlleZeilen(QLatin1String(namen[int(m_art)]));
    nachAenderungRechnen();
    m_grid->neuZeichnen();
}

void KategorieRahmen::bearbeiten()
{
    if (!vorhanden(true))
        return;
    RecordSet* rs = kategorien();
    // Positions count from 0 and a negative one means no current row, so this picks the first
    // account when none is selected. The test below still guards against a set that has no row to
    // offer.
    if (rs->absolutePosition() <= 0)
        rs->moveFirst();
    if (rs->absolutePosition() >= 0)
        m_wahl.konto = rs->value(QStringLiteral("nr")).toString();
    ueberAlleZeilen(fensterName("frmBearbeiten"));
    // Unlike nachAenderungRechnen, this computes and stores the month total itself instead of
    // asking the owner for it with summenNoetig.
    if (m_buch.aenderungNehmen()) {
        jahrSumme();
        monatsSumme();
        durchschnittFuss();
        emit saldoNoetig();
    }
}

void KategorieRahmen::jahr()
{
    if (!vorhanden(true))
        return;
    RecordSet* rs = kategorien();
    if (rs->absolutePosition() >= 0)
        m_wahl.konto = rs->value(QStringLiteral("nr")).toString();
    ueberAlleZeilen(fensterName("frmJahr"));
    nachAenderungRechnen();
}

void KategorieRahmen::umbenennen()
{
    if (!vorhanden(false))
        return;
    RecordSet* rs = kategorien();
    const int position = rs->absolutePosition();
    // The rename window gets a row position instead of an nr. The filter therefore stays as it is:
    // lifting it could put another account at that position. A new name changes no amount, so no
    // sum is renewed.
    m_wahl.position = position;
    const char* namen[3] = {"frmKtoEinEdit", "frmKtoFixEdit", "frmKtoEditSonst"};
    zeigen(QLatin1String(namen[int(m_art)]));
    if (position >= 0)
        rs->setAbsolutePosition(position);
}

bool KategorieRahmen::exportieren()
{
    if (kategorien()->recordCount() == 0) {
        Dialoge::meldung(window(), QStringLiteral("Es sind keine Konten vorhanden \r legen Sie zuerst Konten an!"),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Keins, QStringLiteral("Kassolo"));
        return false;
    }
    const char* dateien[3] = {"Einnahmen.html", "FixeKosten.html", "SonstigeKosten.html"};
    // Only what the grid shows goes out: its visible columns, and only the rows that a
    // ticked 0,00 box leaves in the record set.
    m_grid->commitEdit();
    return HtmlExport::speichernUndOeffnen(window(), DatenGridHtml(*m_grid), QLatin1String(dateien[int(m_art)]));
}

// ---- the grid's events ----

void KategorieRahmen::ereignisseVerbinden()
{
    // The handlers below keep this pointer, so the book must go on using the same RecordSet
    // object. Switching the filter fits this, since it changes the set's source and not the set.
    RecordSet* rs = kategorien();
    m_grid->setTastenFilter([this](int spalte, const QString& taste) {
        // Every character has to pass, so one forbidden character rejects the whole text; an empty
        // text passes. Country code and sorting state are read at each key, so later changes take
        // effect without setting the filter anew.
        for (const QChar c : taste)
            if (!Gridereignisse::tasteErlaubt(spalte, c, m_buch.darstellung().landCode, m_sortieren))
                return false;
        return true;
    });
    m_grid->setZellFarbe([rs](int zeile, int spalte) {
        // Column 30 alone is coloured, by comparing the row's budget with its yearly sum. An
        // invalid QColor stands for no colour of its own.
        if (spalte != 30)
            return QColor();
        return Gridereignisse::budgetFarbe(rs->value(zeile, QStringLiteral("Budget")),
                                           rs->value(zeile, QStringLiteral("SummeJahr")));
    });
    // The tip reads the row under the mouse; the current row stays where it is.
    m_grid->setZellTipp([rs](int zeile, int spalte) {
        if (spalte != 30)
            return Gridereignisse::zellTipp(spalte, QVariant(), QVariant());
        return Gridereignisse::zellTipp(spalte, rs->value(zeile, QStringLiteral("Budget")),
                                        rs->value(zeile, QStringLiteral("SummeJahr")));
    });
    m_grid->setZellBild([this, rs](int zeile, int spalte) {
        static QPixmap bild;
        static QString geladenAus;
        // The remark looked up is that of the main month, whichever of the columns 31 to 42 is
        // asked for. This fits because ansichtSpalten leaves no other month's remark column
        // visible.
        if (spalte < 31 || spalte > 42 || hauptMonat() < 1 || hauptMonat() > 12)
            return QPixmap();
        const QString pfad = Global::gProgPfad + QStringLiteral("b.bmp");
        if (!Global::FileExists(pfad))
            return QPixmap();
        if (rs->value(zeile, Jahresbuch::bemerkungFeld(hauptMonat())).toString().isEmpty())
            return QPixmap();
        // The picture is static and so shared by the frames of all kinds. It is loaded once per
        // path and again only if the program folder has changed.
        if (geladenAus != pfad) {
            bild.load(pfad);
            geladenAus = pfad;
        }
        return bild;
    });
    m_grid->setZiehen(QStringLiteral("nr"), [this](int zeile) { return ziehenStart(zeile); });
    connect(m_grid, &DatenGrid::zeileAbgelegt, this, &KategorieRahmen::ablegen);
    connect(m_grid, &DatenGrid::zelleGeaendert, this, &KategorieRahmen::zelleGeaendert);
    connect(m_grid, &DatenGrid::knopfGeklickt, this, &KategorieRahmen::knopfGeklickt);
    connect(m_grid, &DatenGrid::doppelklick, this, &KategorieRahmen::doppelklick);
    connect(m_grid, &DatenGrid::mausKlick, this, &KategorieRahmen::maus);
    // A budget, amount, remark or done-mark the book refused: told as the book's other
    // refused writes are; the cell already shows what the file holds.
    connect(m_grid, &DatenGrid::schreibenAbgelehnt, this, [this](int, int, const QString& grund) {
        Dialoge::fehlerMelden(window(), 3027, m_grid->objectName(), grund);
    });
}

void KategorieRahmen::zelleGeaendert(int spalte)
{
    // Renewing the sums may report cell changes of its own; without this guard they would start
    // the same computation again from inside.
    if (m_imRechnen)
        return;
    RecordSet* rs = kategorien();
    // monatsSumme leaves the set on its first row, so the user's row is saved here and restored at
    // the end.
    const int position = rs->absolutePosition();
    m_imRechnen = true;
    // Amounts and budgets change the yearly figures as well as the month total. A done mark
    // matters only while the selection of marked rows is on, and then just for the month total
    // shown; other columns need no computing.
    if (istMonatsbetrag(spalte) || spalte == kBudget) {
        m_grid->setEnabled(false);
        m_grid->hide();
        jahrSumme();
        monatsSumme();
        m_grid->setEnabled(true);
        m_grid->show();
        emit saldoNoetig();
    } else if (istErledigt(spalte) && m_nurAuswahl) {
        monatsSumme();
        emit saldoNoetig();
    }
    m_imRechnen = false;
    if (position >= 0)
        rs->setAbsolutePosition(position);
}

void KategorieRahmen::knopfGeklickt(int spalte)
{
    RecordSet* rs = kategorien();
    // A button can be clicked with no current row; the first one is then used, so the window that
    // opens has an account to work on.
    if (rs->absolutePosition() < 1)
        rs->moveFirst();
    if (rs->recordCount() > 0 && rs->absolutePosition() >= 0)
        m_wahl.konto = rs->value(QStringLiteral("nr")).toString();
    emit zeileGewaehlt(rs->absolutePosition());
    // Column 0 leads on to the itemized entries below. Columns above 30 open the remark window,
    // and the rest merely select the row.
    if (spalte != 0) {
        if (spalte > 30)
            zeigen(fensterName("frmMemo"));
        return;
    }
    const bool gefiltert = ungefiltert();
    // Remembered because the main month can be another one when the window returns; the user is
    // then told which month is current.
    const int monat = hauptMonat();
    if (!zeigen(fensterName("frmEinznw"))) {
        // The filter was lifted before the attempt to open the window, so it has to come back on
        // this early way out as well.
        if (gefiltert)
            filterAnwenden();
        return;
    }
    m_grid->commitEdit();
    if (gefiltert)
        filterAnwenden();
    if (hauptMonat() != monat)
        Dialoge::meldung(window(),
                         QStringLiteral("Sie haben den Monat gewechselt, aktueller Monat ist ") +
                             Monate::name(hauptMonat()),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Achtung Hinweis"));
    if (m_buch.aenderungNehmen()) {
        jahrSumme();
        monatsSumme();
        emit saldoNoetig();
    }
}

void KategorieRahmen::doppelklick()
{
    if (!m_sortieren)
        bearbeiten();
}

void KategorieRahmen::maus(Qt::MouseButton knopf, int zeile, int spalte, const QPoint& global)
{
    // In an empty grid a click with any button starts a new account, since there is no row to
    // select or to offer a menu for.
    if (m_grid->zeilenAnzahl() == 0) {
        neu();
        return;
    }
    if (knopf != Qt::RightButton) {
        if (zeile >= 0)
            m_grid->setAktuelleZelle(zeile, spalte);
        if (spalte > 30 && zeile >= 0)
            zeigen(fensterName("frmMemo"));
        return;
    }
    m_wahl.position = zeile;
    // A right click below the rows keeps the current cell, or takes the first row if there is
    // none. The position handed on is 0 in both cases.
    if (zeile < 0) {
        if (m_grid->aktuelleZeile() < 0)
            m_grid->setAktuelleZelle(0, spalte);
        m_wahl.position = 0;
    } else {
        m_grid->setAktuelleZelle(zeile, spalte);
    }
    // Read after the cell was set, so that the account handed on is the one just clicked. The menu
    // comes last because its commands work with this choice.
    RecordSet* rs = kategorien();
    if (rs->recordCount() > 0 && rs->absolutePosition() >= 0)
        m_wahl.konto = rs->value(QStringLiteral("nr")).toString();
    m_grid->setZeilenMarkierung(true);
    emit kontextMenue(global);
}

} // namespace kassolo
