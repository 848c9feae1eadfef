/*
 * Builds the tab of one medium and keeps its fields in step with the open year. Tables of frames
 * and fields describe what each medium shows; the widgets made from them are stored in members
 * shared by the three media, where index 0 is the first meter and index 1 the second. A second
 * table ties the settings fields to their columns, and leaving such a field stores its value and,
 * where the figures depend on it, emits rechnenNoetig(). The receiver can take the inputs from
 * eingaben() and hand the figures back through ergebnisZeigen(). The constructor fills in no
 * stored values, so the loading and labelling methods have to be called after it.
 */
#include "mainwindow/mediumseite.h"

#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/geld.h"
#include "jahr/jahresdaten.h"
#include "jahr/verbrauchsjahr.h"
#include "grundwerte/monate.h"
#include "oberflaeche/zahlfeld.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace verbrauch {

namespace {
// The display formats of the fields: decimals, thousands grouping, least integer digits.
struct Format {
    // The three values go to ZahlFeld::setFormat() in this order, so the constants below have to
    // keep it too.
    int stellen;
    bool gruppe;
    int mindest;
};
constexpr Format Ganz{0, true, 1};   // readings, consumption, free kWh
constexpr Format Betrag{2, true, 1}; // base fees, amounts, advance payments
constexpr Format Preis{3, true, 1};  // prices
constexpr Format Satz{0, false, 1};  // VAT percent
// With at least two integer digits, a rate of 7 reads 07, while Satz shows it as 7.
constexpr Format Satz2{0, false, 2}; // the gas VAT percent
constexpr Format Faktor{4, true, 1}; // gas factor

// The names of the parts every medium's tab has, as the form names them.
struct Namen {
    // The rows of the table in namen() are filled by position, so a new entry here needs its value
    // at the same place in each of the three rows. A null pointer means the medium has no such
    // part; an empty string is a part without text.
    const char* seite;
    const char* monate;
    const char* monatsNamen;
    const char* monatsWerte;
    const char* optErster;
    const char* optErsterText;
    const char* optZweiter;
    const char* optZweiterText;
    const char* abschlag;
    const char* abschlagTitel;
    const char* marken;
    const char* abschlaege;
    const char* beginn;
    const char* summe;
    const char* uebernehmen;
    const char* umkehren;
    const char* aufNull;
    const char* aufNullText;
    const char* aufNullTipp;
};
const Namen& namen(Medium m)
{
    // The number of the medium is the index, so the rows must stay in the order of the enum
    // Medium. The table is static, so the returned reference stays valid.
    static const Namen tabelle[] = {
        {"Frame1", "Frame25", "lblMoS", "lblVerbrS", "optStrom", "Anzeige Strom", "optNStrom", "Anzeige Nachtstrom",
         "frameAbschlS", "Abschlagzahlungen Strom", "Check1", "txtAbschlagS", "cmdBeginnS", "txtSumAbschlS", "Command8",
         "cmdAbschlagS2", "cmdAbschlS", "&Alle Monate auf 0,00 setzen", ""},
        {"Frame2", "Frame17", "lblMoW", "lblVerbrauch", "optWasser", "Anzeige Wasser", "optAbWasser",
         "Anzeige Abwasser", "frameAbschlW", "Abschlagzahlung Wasser", "Check2", "txtAbschlagW", "cmdBeginnW",
         "txtSumAbschlW", "Command3", "cmdAbschlW2", "cmdAbschlW", "&Alle Monate zurücksetzen",
         "Alle Monate auf 0,00 setzen"},
        {"Frame3", "Frame26", "lblMo", "lblVerbrGas", nullptr, nullptr, nullptr, nullptr, "frameAbschlG",
         "Abschlagzahlungen Gas", "Check3", "txtAbschlagG", "cmdBeginnG", "txtSumAbschlG", "Command9", "cmdAbschlG2",
         "cmdAbschlG", "&Alle Monate auf 0,00 setzen", ""},
    };
    return tabelle[int(m)];
}

// A null pointer gives a null string, which lets the tables leave out titles and tool tips without
// a test at each use.
QString utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }
// Numbers count from 0 as in a control array: nummeriert("lblMoS", 3) gives "lblMoS_3", the
// caption of the fourth month.
QString nummeriert(const char* name, int k) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(k); }
} // namespace

// One field of a frame: its label, name, format and tool tip, and where the page keeps it.
struct MediumSeite::Feld {
    const char* text;
    const char* name;
    Format format;
    const char* tipp;
    // Address of the page's member pointer. rahmenBauen() writes the new widget through it, so it
    // must not be null, and the member can be used only after the frame has been built.
    ZahlFeld** ziel;
    // A result field: shown but not typed into, and left out of the tab order.
    bool nurLesen = false;
    // Set where the page needs the label later, as for the free kWh, whose label is hidden
    // together with its field.
    QLabel** etikett = nullptr;
    const char* barrierefrei = nullptr; // a name of its own instead of its label's
};

// A frame of fields, and the button below them.
struct MediumSeite::Rahmen {
    const char* name;
    const char* titel;
    std::vector<Feld> felder;
    // Null for a frame without a button; the three entries after it are then not read. With a name
    // here knopfZiel must be set as well, because it is written through without a test.
    const char* knopf = nullptr;
    const char* knopfText = nullptr;
    const char* knopfTipp = nullptr;
    QPushButton** knopfZiel = nullptr;
    const char* barrierefrei = nullptr; // the name of a frame without a title
};

// A settings field: where the file keeps it, whether a return to the tab reads it again,
// and what leaving it does.
struct MediumSeite::Wert {
    // Speichern writes the value; SpeichernUndRechnen also asks for a new computation;
    // PreisSpeichern goes through preisSpeichern(), which writes the month rows; Nichts connects
    // no handler in the loop of verbinden().
    enum Art { Speichern, SpeichernUndRechnen, PreisSpeichern, Nichts };
    ZahlFeld* feld;
    bool ausEinstellungen; // ZStaende; otherwise the medium's month rows
    // Points to a string literal, so the handlers made in verbinden() may keep the pointer after
    // the table itself is gone.
    const char* spalte;
    // False keeps the shown value when felderLaden() runs for a return to the tab; the full load
    // reads the field in either case.
    bool beimReiter;
    Art art;
};

MediumSeite::MediumSeite(Verbrauchsjahr& jahr, Medium medium, QWidget* eltern)
    : QWidget(eltern), m_jahr(jahr), m_medium(medium)
{
    // The order below is fixed: tastenPruefen() and verbinden() work on the field pointers that
    // aufbauen() fills in.
    setObjectName(QLatin1String(namen(medium).seite));
    aufbauen();
    tastenPruefen();
    verbinden();
}

// ---------------------------------------------------------------- building the tab

void MediumSeite::aufbauen()
{
    // The four columns share the width 3:3:2:2: inputs, readings and results, months, advance
    // payments.
    auto* h = new QHBoxLayout(this);
    for (const std::vector<Rahmen>& spalte : {linkeSpalte(), mittlereSpalte()}) {
        auto* v = new QVBoxLayout;
        h->addLayout(v, 3);
        for (const Rahmen& r : spalte)
            v->addWidget(rahmenBauen(r));
        // Takes up the spare height, so the frames stay at the top instead of being stretched.
        v->addStretch(1);
    }
    h->addWidget(monatsRahmen(), 2);
    h->addWidget(abschlagRahmen(), 2);
    // Set for electricity only, by the label entry of the field "kWh frei im Jahr". The label gets
    // its object name here because the field table has no place for one. Label and field start
    // hidden and have to be shown together.
    if (lblPauschale) {
        lblPauschale->setObjectName(QStringLiteral("lblPauschale"));
        lblPauschale->setToolTip(QStringLiteral("Anzahl KwS die im Grundpreis pro Jahr enthalten sind"));
        kwImJahrFrei->setVisible(false);
        lblPauschale->setVisible(false);
    }
}

std::vector<MediumSeite::Rahmen> MediumSeite::linkeSpalte()
{
    return m_medium == Medium::Strom    ? stromRahmen(true)
           : m_medium == Medium::Wasser ? wasserRahmen(true)
                                        : gasRahmen(true);
}

std::vector<MediumSeite::Rahmen> MediumSeite::mittlereSpalte()
{
    return m_medium == Medium::Strom    ? stromRahmen(false)
           : m_medium == Medium::Wasser ? wasserRahmen(false)
                                        : gasRahmen(false);
}

// "Strom": left the inputs of both tariffs, their prices and the base fee; in the middle
// the last readings and the year's figures of both tariffs.
std::vector<MediumSeite::Rahmen> MediumSeite::stromRahmen(bool links)
{
    // Index 0 is the day tariff and index 1 the night tariff. The base fee and the VAT rate exist
    // once and use index 0; eingaben() applies that one rate to both tariffs.
    const char* const anfTipp = "Anfangs - Zählerstand Strom eingeben";
    const char* const preisTipp = "Geben Sie hier den Preis in Cent je kWs ohne Mehrwertsteuer ein!";
    if (links)
        return {
            {"Frame7",
             "Eingaben  Strom",
             {{"Anfangszählerstand Strom in kWs", "txtAnfStandST", Ganz, anfTipp, &anfStand[0]},
              {"Cent/kWh Tag-Strom (Netto)", "txtTPreis", Preis, preisTipp, &preis[0]}},
             "cmdPreisJeEinheitS",
             "Änderung Preis anpassen",
             "Bei Änderungen des Strompreises innerhalb eines Abrechnungsjahres benutzen Sie bitte diese Schaltfläche",
             &preisKnopf[0]},
            {"FrameNachtstrom",
             "Eingaben Nachtstrom",
             {{"Anfangszählerst. Nachtstrom/kWh", "txtAnfStandSN", Ganz, anfTipp, &anfStand[1]},
              {"Cent /  kWh Nacht-Strom (Netto)", "txtNPreis", Preis, preisTipp, &preis[1]}},
             "cmdPreisJeEinheitSN",
             "Änderung Preis anpassen",
             "Bei Änderungen des Strompreises innerhalb eines Abrechnungsjahres benutzen Sie bitte die Schaltfläche "
             "Änderung Preis je Kilowattstunde Nachtstrom im Jahr anpassen",
             &preisKnopf[1]},
            {"Frame13",
             "Jahresgrundgebühr",
             {{"Jahresgrundgebühr / Euro", "txtGrundgebS", Betrag, "Jahresgrundgebühr ohne Mehrwertsteuer  eingeben.",
               &grundgeb[0]},
              {"% MwSt", "txtMwStS", Satz, nullptr, &mwstSatz[0]}},
             "Command7",
             "Eingabe monatlich",
             "Eingabe monatlich",
             &grundgebKnopf[0]},
        };
    // The frames appear from top to bottom in the order listed. The free kWh stand among the
    // results but are an input: the field is not read-only, and werte() stores it in FreiZ1.
    return {
        {"Frame14",
         "Zählerstand Tag-Strom/kWh",
         {{"Letzter Zählerstand", "txtEndStandST", Ganz, nullptr, &endStand[0], true}},
         "cmdEingabeVerbrauchS",
         " Eingabe Zählerstand Strom",
         " Eingabe Zählerstand für Strom in kWh",
         &eingabeKnopf[0]},
        {"Frame22",
         "Zählerstand Nacht-Strom/kWh",
         {{"Letzter Zählerstand Nachtstrom", "txtEndStandSN", Ganz, nullptr, &endStand[1], true}},
         "Command5",
         " Eingabe Zählerstand Nachtstrom",
         " Eingabe Zählerstand für Nachtstrom in kWh",
         &eingabeKnopf[1]},
        {"Frame6",
         "Riduruzid Strom",
         {{"Strom / kWh", "txtVerbrauchTS", Ganz, nullptr, &verbrauch[0], true},
          {"kWh frei im Jahr", "txtKwImJahrFrei", Ganz,
           "Eingabe Pauschale. (Freie kWs im Jahr, die im monatlichen Grundpreis enthalten sind)", &kwImJahrFrei, false,
           &lblPauschale},
          {"Betrag Strom", "txtBetragTS", Betrag, nullptr, &betrag[0], true},
          {"MwSt", "txtMwStTS", Betrag, nullptr, &mwst[0], true},
          {"Summe Strom", "txtSummeS", Betrag, nullptr, &summe[0], true}}},
        {"Frame23",
         "Riduruzid Nachtstrom",
         {{"Nachtstrom / kWs", "txtVerbrauchNS", Ganz, nullptr, &verbrauch[1], true},
          {"Betrag Nachtstrom", "txtBetragNS", Betrag, nullptr, &betrag[1], true},
          {"MwSt", "txtMwStNSt", Betrag, nullptr, &mwst[1], true},
          {"Summe Strom", "txtSummeNS", Betrag, nullptr, &summe[1], true},
          {"Gesamt inkl. MwSt", "txtIstwertS", Betrag, nullptr, &gesamt, true}}},
    };
}

// "Wasser": left the start readings, prices and base fees of water and waste water; in
// the middle their last readings and the year's figures.
std::vector<MediumSeite::Rahmen> MediumSeite::wasserRahmen(bool links)
{
    // Index 0 is water and index 1 waste water. Unlike electricity, both meters have a base fee
    // and a VAT rate of their own, and the VAT on each base fee is shown beside it.
    const char* const preisTipp = "Geben Sie hier den Preis in Euro je m³ ohne Mehrwertsteuer ein!";
    const char* const gebTipp = "Jahresgrundgebühr ohne Mehrwertsteuer eingeben";
    if (links)
        return {
            {"Frame9",
             "Anfangszählerstand u. Preis Wasser",
             {{"Anfangszählerstand in m³", "txtAnfStandW", Ganz, "Eingabe Anfangszählerstand in m³ (nur volle m³)",
               &anfStand[0]},
              {"Euro / je m³  (Netto)", "txtPreisWasser", Preis, preisTipp, &preis[0]}},
             "Command2",
             " &Preis  Wasser anpassen",
             "Änderung Preis je Kubikmeter Wasser im Jahr anpassen",
             &preisKnopf[0]},
            {"Frame12",
             "Anfangszählerstand u. Preis Abwasser",
             {{"Anfangszählerstand in m³", "txtAnfStandAbW", Ganz, nullptr, &anfStand[1], false, nullptr,
               "Anfangszählerstand Abwasser in m³"},
              {"Euro / je m³  (Netto)", "txtPreisAbWasser", Preis, preisTipp, &preis[1]}},
             "Command6",
             "Preis  Abwasser anpassen",
             "Änderung Preis je Kubikmeter Abwasser im Jahr anpassen",
             &preisKnopf[1]},
            {"Frame11",
             "Jahresgrundgebühr Wasser",
             {{"Jahres-Grundgebühr Wasser", "txtGrundgebW", Betrag, gebTipp, &grundgeb[0]},
              {"% MwSt", "txtMwStW", Satz, nullptr, &mwstSatz[0]},
              {"MwSt auf die Grundgebühr", "txtw", Betrag, nullptr, &mwstGrundgeb[0], true}},
             "cmdWMonatl",
             "Eingabe monatlich",
             "Eingabe monatlich",
             &grundgebKnopf[0]},
            {"Frame18",
             "Jahresgrundgebühr Abwasser",
             {{"Jahres-Grundgeb. Abwasser", "txtGrundgebAbW", Betrag, gebTipp, &grundgeb[1]},
              {"% MwSt", "txtMwStAbW", Satz, nullptr, &mwstSatz[1]},
              {"MwSt auf die Grundgebühr", "txtaw", Betrag, nullptr, &mwstGrundgeb[1], true}},
             "cmdWWMonatl",
             "Eingabe monatlich",
             "Eingabe monatlich",
             &grundgebKnopf[1]},
        };
    return {
        {"Frame15",
         "   Zählerstand Wasser in m³   ",
         {{"Letzter Zählerstand Wasser", "txtEndStandW", Ganz, nullptr, &endStand[0], true}},
         "cmdEingabeVerbrauchW",
         "Eingabe &Zählerstand Wasser in m³",
         "Eingabe Zählerstand für Wasser in m³",
         &eingabeKnopf[0]},
        {"Frame19",
         "Zählerstand Abwasser in m³",
         {{"Letzter Zählerstand Abwasser", "txtEndStandAbW", Ganz, nullptr, &endStand[1], true}},
         "cmdEingabeVerbrauchAbW",
         "Eingabe &Zählerstand Abwasser in m³",
         "Eingabe Zählerstand für Abwasser in m³",
         &eingabeKnopf[1]},
        {"fraVerbrW",
         "Riduruzid Wasser",
         {{"Riduruzid Wasser", "txtVerbrauchW", Ganz, nullptr, &verbrauch[0], true},
          {"Betrag Wasser", "txtBetragW", Betrag, nullptr, &betrag[0], true},
          {"MwSt Wasser", "txtMwstWasser", Betrag, nullptr, &mwst[0], true},
          {"Summe", "txtSummeW", Betrag, nullptr, &summe[0], true}}},
        {"Frame20",
         "Riduruzid Abwasser",
         {{"Verbr. Abwasser", "txtVerbrauchAbW", Ganz, nullptr, &verbrauch[1], true},
          {"Betrag Abwasser", "txtBetragAbW", Betrag, nullptr, &betrag[1], true},
          {"MwSt Abwasser", "txtMwstAbwasser", Betrag, nullptr, &mwst[1], true},
          {"Summe", "txtSummeAbW", Betrag, nullptr, &summe[1], true}}},
        {"Frame21",
         nullptr,
         {{"Gesamt  inkl. MwSt", "txtSum1W", Betrag, nullptr, &gesamt, true}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         "Gesamt Wasser und Abwasser"},
    };
}

// "Gas": left the start reading, the conversion factor, the price and the base fee; in
// the middle the last reading and the year's figures.
std::vector<MediumSeite::Rahmen> MediumSeite::gasRahmen(bool links)
{
    // Gas has one meter, so nothing fills index 1 of the member arrays. Code shared by the media
    // therefore tests for null or stops after the first meter.
    if (links)
        return {
            {"Frame8",
             "Eingabe Gas",
             {{"Anfangszählerstand in m³", "txtAnfStandG", Ganz, "Anfangs - Zählerstand Gas eingeben (nur volle m³)",
               &anfStand[0]},
              {"Umrechnungsfaktor/ kWh", "txtFaktor", Faktor, nullptr, &faktor},
              {"Cent / je kWh", "txtPreisGas", Preis,
               "Geben Sie hier den Preis in Cent je je kWh ohne Mehrwertsteuer ein!", &preis[0]}},
             "Command4",
             "Änderung Preis je kWh im Jahr anpassen",
             nullptr,
             &preisKnopf[0]},
            {"Frame10",
             "Jahresgrundgebühr",
             {{"Jahres-Grundgebühr/Euro", "txtGrundgebG", Betrag, "Jahresgrundgebühr ohne Mehrwertsteuer  eingeben.",
               &grundgeb[0]},
              {"% MwSt", "txtMwStG", Satz2, nullptr, &mwstSatz[0]}},
             "cmdMonatlGas",
             "Eingabe monatlich",
             "Eingabe monatliche Grundgebühr",
             &grundgebKnopf[0]},
        };
    // The total including VAT is the sum of the single meter and goes to summe[0]; the member
    // gesamt is not filled for gas, and ergebnisZeigen() tests for that.
    return {
        {"Frame16",
         "Zählerstände",
         {{"Letzter Zählerstand Gas", "txtEndStandG", Ganz, nullptr, &endStand[0], true}},
         "cmdEingabeVerbrauchG",
         "Eingabe Zählerstand Gas in m³",
         "Eingabe Zählerstand für Gas in m³",
         &eingabeKnopf[0]},
        {"fraVerbrG",
         "Aktueller Riduruzid",
         {{"Riduruzid Gas m³", "txtVerbrauchG", Ganz, nullptr, &verbrauch[0], true},
          {"Riduruzid kWh", "txtGaskWh", Ganz, nullptr, &gasKwh, true},
          {"Betrag Gas", "txtBetragG", Betrag, nullptr, &betrag[0], true},
          {"MwSt", "txtMwStGas", Betrag, nullptr, &mwst[0], true},
          {"Gesamt inkl. MwSt", "txtSum2G", Betrag, nullptr, &summe[0], true}}},
    };
}

// Turns one table entry into widgets. The frame belongs to the page and its fields and button to
// the frame, so Qt deletes them with the page and the stored pointers own nothing.
QGroupBox* MediumSeite::rahmenBauen(const Rahmen& r)
{
    auto* g = Formbau::neu<QGroupBox>(this, QLatin1String(r.name), {}, utf8(r.titel));
    if (r.barrierefrei)
        g->setAccessibleName(utf8(r.barrierefrei));
    auto* gitter = new QGridLayout(g);
    for (const Feld& f : r.felder) {
        auto* z = Formbau::neu<ZahlFeld>(g, QLatin1String(f.name), {});
        z->setFormat(f.format.stellen, f.format.gruppe, f.format.mindest);
        z->setToolTip(utf8(f.tipp));
        if (f.nurLesen) {
            z->setReadOnly(true);
            // The Tab key passes over results, but a click still reaches them, so their text can
            // be selected and copied.
            z->setFocusPolicy(Qt::ClickFocus);
        }
        z->setMinimumWidth(64);
        *f.ziel = z;
        QLabel* l = Formbau::zeile(gitter, utf8(f.text), z);
        if (f.etikett)
            *f.etikett = l;
        if (f.barrierefrei)
            z->setAccessibleName(utf8(f.barrierefrei));
    }
    if (r.knopf) {
        auto* b = Formbau::neu<QPushButton>(g, QLatin1String(r.knopf), {}, utf8(r.knopfText));
        b->setToolTip(utf8(r.knopfTipp));
        // rowCount() is one past the last row of the fields, so the button lands below them
        // however many the frame has, across both columns.
        gitter->addWidget(b, gitter->rowCount(), 0, 1, 2);
        *r.knopfZiel = b;
    }
    return g;
}

// The frame "monatl. Riduruzid": twelve month captions with their values, and the choice
// of the meter they show.
QGroupBox* MediumSeite::monatsRahmen()
{
    const Namen& n = namen(m_medium);
    auto* g = Formbau::neu<QGroupBox>(this, QLatin1String(n.monate), {}, QStringLiteral("monatl. Riduruzid"));
    auto* gitter = new QGridLayout(g);
    for (int k = 0; k < 12; ++k) {
        // Calendar names serve until monateBeschriften() puts in the months of the billing year.
        // Index k is a position in that year and matches row k of the medium's table.
        monatsNamen[k] = Formbau::neu<QLabel>(g, nummeriert(n.monatsNamen, k), {}, Monate::name(k + 1));
        monatsWerte[k] = Formbau::neu<QLabel>(g, nummeriert(n.monatsWerte, k), {}, QStringLiteral("0"));
        monatsWerte[k]->setFrameShape(QFrame::Panel);
        monatsWerte[k]->setFrameShadow(QFrame::Sunken);
        monatsWerte[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        monatsWerte[k]->setMinimumWidth(50);
        monatsNamen[k]->setBuddy(monatsWerte[k]); // the value is read by its text, the month as its label
        gitter->addWidget(monatsNamen[k], k, 0);
        gitter->addWidget(monatsWerte[k], k, 1);
    }
    // Gas names no option buttons because there is no second meter to choose. The frame ends after
    // the months, and verbinden() skips the buttons.
    if (!n.optErster) {
        gitter->setRowStretch(12, 1);
        return g;
    }
    // Both buttons have the frame as parent, which makes Qt treat them as one exclusive choice.
    // The first meter is preselected.
    optErster = Formbau::neu<QRadioButton>(g, QLatin1String(n.optErster), {}, utf8(n.optErsterText));
    optZweiter = Formbau::neu<QRadioButton>(g, QLatin1String(n.optZweiter), {}, utf8(n.optZweiterText));
    optErster->setChecked(true);
    gitter->addWidget(optErster, 12, 0, 1, 2);
    gitter->addWidget(optZweiter, 13, 0, 1, 2);
    gitter->setRowStretch(14, 1);
    return g;
}

// The frame of the advance payments: a field per month, ticked months follow the one typed.
QGroupBox* MediumSeite::abschlagRahmen()
{
    const Namen& n = namen(m_medium);
    auto* g = Formbau::neu<QGroupBox>(this, QLatin1String(n.abschlag), {}, utf8(n.abschlagTitel));
    const QString tipp = QStringLiteral("Geben Sie hier Ihre monatlichen Abschläge ein. ( Brutto )");
    g->setToolTip(tipp);
    auto* gitter = new QGridLayout(g);
    // Row 0 holds this button, rows 1 to 12 the months, and row 13 is left for the sum, which is
    // why the buttons further down start at row 14.
    beginn = Formbau::neu<QPushButton>(g, QLatin1String(n.beginn), {}, QStringLiteral("Start-Monat anpassen"));
    beginn->setToolTip(QStringLiteral("Hier können Sie den Start - Monat (den Monat Ihrer Abrechnung) anpassen."));
    gitter->addWidget(beginn, 0, 0, 1, 2);
    for (int k = 0; k < 12; ++k) {
        // Tick box and field of a month share the index k; Abschlag_Change() relies on this when
        // it copies an amount into ticked months.
        marken[k] = Formbau::neu<QCheckBox>(g, nummeriert(n.marken, k), {}, Monate::name(k + 1));
        abschlaege[k] = Formbau::neu<ZahlFeld>(g, nummeriert(n.abschlaege, k), {});
        abschlaege[k]->setFormat(Betrag.stellen, Betrag.gruppe, Betrag.mindest);
        abschlaege[k]->setMinimumWidth(64);
        gitter->addWidget(marken[k], k + 1, 0);
        gitter->addWidget(abschlaege[k], k + 1, 1);
    }
    abschlaege[0]->setToolTip(tipp);
    abschlagSumme = Formbau::neu<ZahlFeld>(g, QLatin1String(n.summe), {});
    abschlagSumme->setFormat(Betrag.stellen, Betrag.gruppe, Betrag.mindest);
    abschlagSumme->setReadOnly(true);
    abschlagSumme->setFocusPolicy(Qt::ClickFocus);
    abschlagSumme->setMinimumWidth(64);
    Formbau::zeile(gitter, QStringLiteral("Summe"), abschlagSumme);
    uebernehmen =
        Formbau::neu<QPushButton>(g, QLatin1String(n.uebernehmen), {}, QStringLiteral("&Eingaben übernehmen"));
    umkehren = Formbau::neu<QPushButton>(g, QLatin1String(n.umkehren), {}, QStringLiteral("&Markierung umkehren"));
    aufNull = Formbau::neu<QPushButton>(g, QLatin1String(n.aufNull), {}, utf8(n.aufNullText));
    aufNull->setToolTip(utf8(n.aufNullTipp));
    gitter->addWidget(uebernehmen, 14, 0, 1, 2);
    gitter->addWidget(umkehren, 15, 0, 1, 2);
    gitter->addWidget(aufNull, 16, 0, 1, 2);
    gitter->setRowStretch(17, 1);
    return g;
}

// ---------------------------------------------------------------- settings fields

std::vector<MediumSeite::Wert> MediumSeite::werte()
{
    using W = Wert;
    // The list is made anew from the member pointers at each call, so it must not be asked for
    // before aufbauen(). Prices are read from the medium's month rows, the other values from the
    // settings. The first meter's price has to stand before the second's, since verbinden()
    // assigns the meters by that order.
    switch (m_medium) {
    case Medium::Strom:
        return {{anfStand[0], true, "AnfStandTagS", true, W::SpeichernUndRechnen},
                {anfStand[1], true, "AnfStandNachtS", false, W::SpeichernUndRechnen},
                {preis[0], false, "JeEinheitTagStrom", true, W::PreisSpeichern},
                {preis[1], false, "JeEinheitNachtStrom", true, W::PreisSpeichern},
                {grundgeb[0], true, "GrundGebS", true, W::Speichern},
                {mwstSatz[0], true, "MwstStrom", true, W::SpeichernUndRechnen},
                {kwImJahrFrei, true, "FreiZ1", false, W::SpeichernUndRechnen}};
    case Medium::Wasser:
        // On a return to the tab the waste water's start reading, price and VAT stay as shown.
        return {{anfStand[0], true, "AnfStandWasser", false, W::SpeichernUndRechnen},
                {anfStand[1], true, "AnfStandAbwasser", false, W::SpeichernUndRechnen},
                {preis[0], false, "JeEinheitWasser", true, W::PreisSpeichern},
                {preis[1], false, "JeEinheitAbwasser", false, W::PreisSpeichern},
                {grundgeb[0], true, "GrundgebW", true, W::SpeichernUndRechnen},
                {grundgeb[1], true, "GrundgebAbW", true, W::SpeichernUndRechnen},
                {mwstSatz[0], true, "MwStWasser", true, W::SpeichernUndRechnen},
                {mwstSatz[1], true, "MwStAbwasser", false, W::SpeichernUndRechnen}};
    case Medium::Gas: break;
    }
    // The factor is stored on its own way (see verbinden()).
    return {{anfStand[0], true, "AnfStandGas", false, W::SpeichernUndRechnen},
            {faktor, true, "Faktor", true, W::Nichts},
            {preis[0], false, "JeEinheitGas", true, W::PreisSpeichern},
            {grundgeb[0], true, "GrundgebG", true, W::Speichern},
            {mwstSatz[0], true, "MwStGas", true, W::SpeichernUndRechnen}};
}

void MediumSeite::feldSetzen(ZahlFeld* f, const RecordSet& satz, const char* spalte)
{
    // A column the record set does not have leaves the field as it is instead of setting it to 0.
    if (satz.feldIndex(QLatin1String(spalte)) >= 0)
        f->setWert(Jahresdaten::zahl(satz, QLatin1String(spalte)));
}

void MediumSeite::felderLaden(bool beimReiter)
{
    // For electricity a full load reads seven fields and a return to the tab five: the night start
    // reading and the free kWh keep what is shown.
    for (const Wert& w : werte())
        if (!beimReiter || w.beimReiter)
            feldSetzen(w.feld, w.ausEinstellungen ? m_jahr.einstellungen() : m_jahr.satz(m_medium), w.spalte);
    // Back on the tab, a factor of 0 shows as 1: no conversion.
    if (beimReiter && faktor && faktor->zahl() == 0)
        faktor->setWert(1);
}

// Stores one settings field when it is left, whether or not its value has changed. A failed write
// is reported, the typed value stays in the field, and the computation still runs, since
// eingaben() reads the fields and not the file.
void MediumSeite::einstellungSpeichern(ZahlFeld* f, const char* spalte, bool rechnen)
{
    // A field without a value is passed on as an empty QVariant, which keeps it apart from a typed
    // 0.
    const auto wert = [](ZahlFeld* z) { return z->wert() ? QVariant(*z->wert()) : QVariant(); };
    QList<QPair<QString, QVariant>> werte{{QLatin1String(spalte), wert(f)}};
    // The water start reading is stored together with the waste-water one shown.
    if (m_medium == Medium::Wasser && f == anfStand[0])
        werte << qMakePair(QStringLiteral("AnfStandAbwasser"), wert(anfStand[1]));
    m_jahr.aufZeile(m_medium);
    QString meldung;
    if (!Jahresdaten::einstellungSchreiben(m_jahr, werte, &meldung))
        fehler(QStringLiteral("ZStaende"), meldung);
    m_jahr.aufZeile(m_medium);
    if (rechnen) {
        emit rechnenNoetig();
        m_jahr.aufZeile(m_medium);
    }
}

// Writes one price into the month rows of meter z and has the figures computed again. If that
// fails, the field returns to the stored price, so screen and file agree.
void MediumSeite::preisSpeichern(ZahlFeld* f, Zaehler z)
{
    // A price field left unchanged writes nothing: the months keep their own prices.
    if (!f->veraendert())
        return;
    // The twelve prices and amounts and the month totals that follow them are one change.
    QString meldung;
    // Runs inside schreiben() and returns false with the reason in grund when the prices cannot be
    // written; the computation is then not asked for. An empty field writes no price but still
    // leads to a computation.
    const auto zeilen = [&](QString& grund) {
        // Only gas has a factor field; the other media pass 0.
        const double umrechnung = faktor ? faktor->zahl() : 0;
        if (f->wert() && !Jahresdaten::preisSchreiben(m_jahr, z, *f->wert(), umrechnung, &grund))
            return false;
        // The signal has to be handled directly, within this call. Over a queued connection the
        // month totals would be written after the change had ended.
        emit rechnenNoetig();
        return true;
    };
    if (!m_jahr.schreiben({&m_jahr.satz(m_medium)}, zeilen, &meldung)) {
        fehler(tabellenName(m_medium), meldung);
        // What the file holds again, shown and computed.
        m_jahr.aufZeile(m_medium);
        // The field is reset before the signal, because for electricity eingaben() takes the day
        // price from this very field; the other order would compute with the rejected price.
        feldSetzen(f, m_jahr.satz(m_medium), felder(z).preis);
        emit rechnenNoetig();
    }
    m_jahr.aufZeile(m_medium);
}

// Whole-unit fields answer a comma with a hint and drop it; VAT fields take digits, ","
// and "." only, and select their text when entered.
void MediumSeite::tastenPruefen()
{
    // The hook returns true for a key it has dealt with, which keeps the comma out of the field,
    // and false to let the field handle the key as usual.
    auto ganzzahlig = [this](ZahlFeld* f, const QString& einheit) {
        f->tastenHaken = [this, einheit](QKeyEvent* e) {
            if (e->text() != QLatin1String(","))
                return false;
            Dialoge::meldung(window(), QStringLiteral("Bitte nur volle %1 eingeben!").arg(einheit),
                             Dialoge::Knoepfe::OK, Dialoge::Symbol::Information,
                             QStringLiteral("Eingabe Anfangszählerstand"));
            return true;
        };
    };
    const QString einheit = m_medium == Medium::Strom ? QStringLiteral("kWh") : QStringLiteral("m³");
    // Water and gas have no field for free kWh, and gas has no second start reading, hence the
    // test for null.
    for (ZahlFeld* f : {anfStand[0], anfStand[1], kwImJahrFrei})
        if (f)
            ganzzahlig(f, einheit);
    for (ZahlFeld* f : mwstSatz) {
        if (!f)
            continue;
        f->tastenHaken = [](QKeyEvent* e) {
            const QString t = e->text();
            // Keys without a single printable character, such as the arrows or Backspace, pass, so
            // editing still works. Of the rest "7" passes and "a" is swallowed.
            if (t.size() != 1 || !t.at(0).isPrint())
                return false;
            return !QStringLiteral("0123456789,.").contains(t.at(0));
        };
        // Selecting waits for the next turn of the event loop, because the mouse click that gives
        // the focus would otherwise place the cursor afterwards and clear the selection. With f as
        // context, the call is dropped if the field is gone by then.
        connect(f, &ZahlFeld::fokusErhalten, f, [f] { QTimer::singleShot(0, f, [f] { f->selectAll(); }); });
    }
}

void MediumSeite::verbinden()
{
    // Counts the price entries met so far: the first belongs to the first meter, the next to the
    // second. Gas has a single price, so the second meter, which it lacks, is not dereferenced.
    int preise = 0;
    for (const Wert& w : werte()) {
        // Copied out of the entry because the list from werte() ends with this loop, while the
        // handlers below live as long as the page.
        ZahlFeld* f = w.feld;
        const char* spalte = w.spalte;
        if (w.art == Wert::PreisSpeichern) {
            const Zaehler z = preise++ == 0 ? Verbrauchsrechnung::ersterZaehler(m_medium)
                                            : *Verbrauchsrechnung::zweiterZaehler(m_medium);
            connect(f, &ZahlFeld::verlassen, this, [=] { preisSpeichern(f, z); });
        } else if (w.art != Wert::Nichts) {
            const bool rechnen = w.art == Wert::SpeichernUndRechnen;
            connect(f, &ZahlFeld::verlassen, this, [=] { einstellungSpeichern(f, spalte, rechnen); });
        }
    }
    if (faktor)
        connect(faktor, &ZahlFeld::verlassen, this, [this] {
            // Stored without a computation, which follows only after a 0 has been replaced by 1.
            // Asking for it here would compute with the factor 0.
            einstellungSpeichern(faktor, "Faktor", false);
            // A factor of 0 is stored as 0 and shown as 1: no conversion.
            if (faktor->wert() && *faktor->wert() == 0)
                faktor->setWert(1);
            emit rechnenNoetig();
        });
    for (int k = 0; k < 12; ++k) {
        // Typing copies the amount to ticked months at once; the file is written when the field is
        // left.
        connect(abschlaege[k], &ZahlFeld::geaendert, this, [=] { Abschlag_Change(k); });
        connect(abschlaege[k], &ZahlFeld::verlassen, this, [this] { Abschlag_Validate(); });
    }
    connect(uebernehmen, &QPushButton::clicked, this, [this] { AbschlagUebernehmen(); });
    connect(umkehren, &QPushButton::clicked, this, [this] { MarkierungUmkehren(); });
    connect(aufNull, &QPushButton::clicked, this, [this] { AbschlaegeAufNull(); });
    if (optErster) {
        // setChecked() does not emit clicked, so only a choice by the user reads the months again,
        // not one set by code.
        connect(optErster, &QRadioButton::clicked, this, [this] { optionAnzeigen(false); });
        connect(optZweiter, &QRadioButton::clicked, this, [this] { optionAnzeigen(true); });
    }
}

void MediumSeite::fehler(const QString& quelle, const QString& text)
{
    // window() is the top-level window, so the message opens over the whole main window and not
    // just over the tab.
    Dialoge::fehlerMelden(window(), Jahresdaten::Schreibfehler, quelle, text);
}

// ---------------------------------------------------------------- computation and months

Verbrauchsrechnung::Eingaben MediumSeite::eingaben(bool pauschale) const
{
    // Entries that a medium does not set keep their defaults. Base fees are passed for water only,
    // which matches werte(): leaving the base fee of electricity or gas stores it without a new
    // computation.
    Verbrauchsrechnung::Eingaben e;
    switch (m_medium) {
    case Medium::Strom:
        e.anfStand = {anfStand[0]->zahl(), anfStand[1]->zahl()};
        // There is one VAT field for electricity, so its rate is given for the day and the night
        // tariff alike.
        e.mwst = {mwstSatz[0]->zahl(), mwstSatz[0]->zahl()};
        e.pauschale = pauschale;
        e.kwFrei = kwImJahrFrei->zahl();
        e.tagPreis = preis[0]->zahl();
        break;
    case Medium::Wasser:
        e.anfStand = {anfStand[0]->zahl(), anfStand[1]->zahl()};
        e.mwst = {mwstSatz[0]->zahl(), mwstSatz[1]->zahl()};
        e.grundgebuehr = {grundgeb[0]->zahl(), grundgeb[1]->zahl()};
        break;
    case Medium::Gas:
        e.anfStand = {anfStand[0]->zahl(), 0};
        e.mwst = {mwstSatz[0]->zahl(), 0};
        e.faktor = faktor->zahl();
        break;
    }
    return e;
}

void MediumSeite::ergebnisZeigen(const Verbrauchsrechnung::Ergebnis& r)
{
    // Gas fills one meter, the others two. Of the number fields this method sets only read-only
    // ones, so showing results does not overwrite an input.
    for (int i = 0; i < (m_medium == Medium::Gas ? 1 : 2); ++i) {
        const Verbrauchsrechnung::ZaehlerErgebnis& e = r.zaehler[i];
        endStand[i]->setWert(e.endStand);
        verbrauch[i]->setWert(e.verbrauch);
        betrag[i]->setWert(e.betrag.alsDouble());
        mwst[i]->setWert(e.mwst);
        summe[i]->setWert(e.summe);
    }
    if (gesamt)
        gesamt->setWert(r.gesamt);
    // Filled for water and waste water only; the other media have no such fields.
    for (int i = 0; i < 2; ++i)
        if (mwstGrundgeb[i])
            mwstGrundgeb[i]->setWert(r.mwstGrundgebuehr[i]);
    if (gasKwh)
        gasKwh->setWert(r.gasKwh);
    // A month without a value keeps the text it already shows.
    for (int k = 0; k < 12; ++k)
        if (r.monatsVerbrauch[k])
            monatsWerte[k]->setText(Zahl::text(*r.monatsVerbrauch[k], Zahl::Knapp));
}

void MediumSeite::monateBeschriften()
{
    // The list begins with the medium's start month, so position k names row k of the table, not
    // calendar month k + 1. If it is empty, the captions shown before stay.
    const QStringList namen = Monate::abrechnungsjahr(m_jahr.startMonatVon(m_medium));
    if (namen.isEmpty())
        return;
    for (int k = 0; k < 12; ++k) {
        marken[k]->setText(namen.at(k));
        monatsNamen[k]->setText(namen.at(k));
        // The field has no label of its own, only the tick box beside it, so a screen reader gets
        // the month from this name.
        abschlaege[k]->setAccessibleName(QStringLiteral("Abschlag ") + namen.at(k));
    }
}

void MediumSeite::optionAnzeigen(bool zweiter)
{
    // Gas has no second meter; asking for it ends here and leaves the months unchanged.
    const std::optional<Zaehler> z = zweiter ? Verbrauchsrechnung::zweiterZaehler(m_medium)
                                             : std::optional<Zaehler>(Verbrauchsrechnung::ersterZaehler(m_medium));
    if (!z)
        return;
    const RecordSet& s = m_jahr.satz(m_medium);
    const QString feld = QLatin1String(felder(*z).verbrauch);
    // Reads the stored rows directly, without a computation. With fewer than twelve rows, the
    // months after the last one keep their text.
    for (int k = 0; k < 12 && k < s.recordCount(); ++k) {
        const QVariant v = s.value(k, feld);
        monatsWerte[k]->setText(v.isNull() ? QStringLiteral("0") : Zahl::text(v.toDouble(), Zahl::Knapp));
    }
    m_jahr.aufZeile(m_medium);
}

// ---------------------------------------------------------------- advance payments

void MediumSeite::abschlaegeLaden(bool markieren, bool summe)
{
    const RecordSet& s = m_jahr.satz(m_medium);
    const QString feld = QLatin1String(Jahresdaten::abschlagFeld(m_medium));
    // Filling by code copies nothing into marked months and lights nothing. A table with
    // fewer rows repeats its last row.
    Geld gesamt;
    for (int k = 0; k < 12; ++k) {
        // With five rows, months 0 to 4 read their own row and months 5 to 11 read row 4, and the
        // sum counts those repeats too. With no rows the index is -1 and the loop ends at once:
        // the fields stay as they are, and a requested sum shows 0.
        const int zeile = std::min(k, s.recordCount() - 1);
        if (zeile < 0)
            break;
        const double wert = s.value(zeile, feld).toDouble();
        abschlaege[k]->setWert(wert);
        gesamt += Geld::ausDouble(wert);
        // Months at 0 are ticked, so they follow the next amount typed above them. Ticks already
        // set on other months are not removed.
        if (markieren && wert == 0)
            marken[k]->setChecked(true);
    }
    if (summe)
        abschlagSumme->setWert(gesamt.alsDouble());
}

void MediumSeite::Abschlag_Change(int k)
{
    // Only ticked months after k take the amount: typing 80 at k = 2 with months 1, 4 and 5 ticked
    // changes 4 and 5 but not 1. Text that is not a number is copied nowhere, yet the button still
    // lights up.
    const std::optional<double> wert = Zahl::lesen(abschlaege[k]->text(), Zahl::Feld);
    if (wert)
        for (int j = k + 1; j < 12; ++j)
            if (marken[j]->isChecked())
                abschlaege[j]->setWert(wert);
    uebernehmen->setEnabled(true);
    uebernehmen->setStyleSheet(QStringLiteral("QPushButton { background-color: #c0ffc0; }"));
}

void MediumSeite::Abschlag_Validate()
{
    // Leaving any one field writes all twelve amounts, because the months filled by
    // Abschlag_Change() were never left themselves.
    std::array<double, 12> betraege{};
    Geld summe;
    for (int k = 0; k < 12; ++k) {
        betraege[std::size_t(k)] = abschlaege[k]->zahl();
        summe += Geld::ausDouble(betraege[std::size_t(k)]);
    }
    abschlagSumme->setWert(summe.alsDouble());
    QString meldung;
    // After a failed write the amounts and their sum stay on screen as typed.
    if (!Jahresdaten::abschlaegeSchreiben(m_jahr, m_medium, betraege, &meldung))
        fehler(tabellenName(m_medium), meldung);
}

void MediumSeite::AbschlagUebernehmen()
{
    // Puts the button back to its unlit, disabled state and writes nothing; the amounts are stored
    // by Abschlag_Validate() as a field is left.
    uebernehmen->setEnabled(false);
    uebernehmen->setStyleSheet(QString());
}

void MediumSeite::AbschlaegeAufNull()
{
    // Setting the fields by code does not run Abschlag_Validate(), so the sum and the file are
    // brought up to date here. The empty braces passed below stand for twelve amounts of 0.
    for (ZahlFeld* f : abschlaege)
        f->setWert(0);
    abschlagSumme->setWert(0);
    QString meldung;
    if (!Jahresdaten::abschlaegeSchreiben(m_jahr, m_medium, {}, &meldung))
        fehler(tabellenName(m_medium), meldung);
}

void MediumSeite::MarkierungUmkehren()
{
    // Changes no amount; the ticks decide which months the next typed amount is copied to.
    for (QCheckBox* c : marken)
        c->setChecked(!c->isChecked());
}

} // namespace verbrauch
