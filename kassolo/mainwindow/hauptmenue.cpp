// The menu bar of the main window and the context menu of its category grids, one table
// per menu.
#include "buch/global.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/hauptbefehle.h"
#include "mainwindow/frmoptions.h"
#include "mainwindow/frmwaehrungsrechn.h"
#include "mainwindow/hauptstarts.h"
#include "mainwindow/jahresloeschen.h"
#include "startwindow/buchwechselmenue.h"
#include "startwindow/frmloesche.h"
#include "startwindow/frmneubenutzer.h"
#include "startwindow/frmpasswort.h"
#include "sums/summen.h"

#include <QComboBox>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace kassolo {

using Art = Jahresbuch::Art;

namespace {
// Indexed by int(Art) and appended to "frmMemo" in the grids' context menu, so the order must
// follow Art and the spelling must match the form names.
const char* kArtName[3] = {"Ein", "Fix", "Sonst"};
} // namespace

namespace {
using E = Formbau::Eintrag;
using Pruefung = Hauptbefehle::Pruefung;

// Opens a window of the main window's list by its form name.
std::function<void()> zeigen(frmMain* f, const char* fenster)
{
    // The name is copied into a QString held by the handler, and the window list is asked for only
    // on the click, not while the menu is being built.
    return [f, name = QString::fromLatin1(fenster)] { f->fensterliste().zeigen(name); };
}

// The year overviews (all kinds, or income, fixed or other costs): "Ansicht" shows them,
// "Drucken" opens the same windows for printing.
std::function<void()> jahresuebersicht(Hauptbefehle* b, int welche)
{
    // welche is one higher than the kind's index in Art, since 0 is taken by the overview of all
    // kinds: 1 is Ein, 2 Fix, 3 Sonst. Any other number falls through to the overview of all
    // kinds. Each variant lifts the 0,00 filter just for the kinds its window covers.
    switch (welche) {
    case 1: return [b] { b->fensterBefehl(Pruefung::Ein, true, {Art::Ein}, QStringLiteral("frmJahrEinAlle")); };
    case 2: return [b] { b->fensterBefehl(Pruefung::Fix2, true, {Art::Fix}, QStringLiteral("frmJahrFixAlle")); };
    case 3: return [b] { b->fensterBefehl(Pruefung::Sonst2, true, {Art::Sonst}, QStringLiteral("frmJahrSonstAlle")); };
    }
    return [b] { b->fensterBefehl(Pruefung::Alle, true, {Art::Ein, Art::Fix, Art::Sonst}, QStringLiteral("frmJahr")); };
}

std::vector<E> kassoloMenue(frmMain* f)
{
    // An empty entry is a separator. In this table every entry without a handler is marked
    // Verborgen or Ausgegraut. The entry mnuNeuBen and the separator behind it are the anchor by
    // which buchWechselEinordnen places the book switch, so moving or renaming them moves that
    // entry too.
    return {
        {"mnuFileNew", QStringLiteral("&Neues Jahr (Kassolo) anlegen"),
         [f] {
             // Both entries for a new book use the same dialog, and the Anlegemodus tells it which
             // of the two is wanted. It lives on the stack: exec returns when it is closed, and it
             // is gone at the end of the handler.
             frmNeuBenutzer dlg(Anlegemodus::NeuesJahr, f);
             dlg.exec();
         }},
        {"mnuNeuBen", QStringLiteral("&weiteres Kassolo für dieses Jahr anlegen"),
         [f] {
             frmNeuBenutzer dlg(Anlegemodus::WeiteresBuch, f);
             dlg.exec();
         }},
        {}, // the book switch goes here
        {"mnuSaveAs", QStringLiteral("Kassolo &speichern unter"), {}, E::Verborgen},
        {},
        {"mnuKslDelete", QStringLiteral("Kassolo &löschen"),
         [f] {
             // The file name is read from the open book on the click, so after a book switch the
             // dialog is given the book open now and not the one open when the menu was built.
             frmLoesche dlg(frmLoesche::vomHauptfenster(f->offenesBuch().datei()), f);
             dlg.exec();
         }},
        {},
        {"mnuSicherung", QStringLiteral("Sicherungs&kopie Kassolo erstellen"), {}, E::Ausgegraut},
        {"mnuRueckSichern", QStringLiteral("Sicherungskopie Kassolo wiederherstellen"), {}, E::Ausgegraut},
        {},
        {"mnuSicherungZus", QStringLiteral("Sicherungs&kopie der Zusatzprogramme erstellen "), {}, E::Ausgegraut},
        {"mnuRueckSichZus", QStringLiteral("Sicherungskopie  der Zusatzprogramme wiederherstellen"), {}, E::Ausgegraut},
        {},
        {"mnuImp87", QStringLiteral("Daten importieren aus Version 8.7"), {}, E::Ausgegraut},
        {"mnuImport8", QStringLiteral("Daten importieren aus Versionen 8 - 8.5"), {}, E::Ausgegraut},
        {"mnuOldVers5Imp", QStringLiteral("Daten importieren aus Versionen 5 - 7"), zeigen(f, "frmImport")},
        {},
        // The merge starts as soon as the import window shows.
        {"mnuDatenHolen", QStringLiteral("Daten aus Versionen ab 8.0 in geöffnete Datenbank übernehmen "),
         zeigen(f, "frmImportDatenHolen")},
        {},
        {"mnuImpBank", QStringLiteral("Nur Bankkonten importieren"), {}, E::Ausgegraut},
        {},
        {"mnuFileExit", QStringLiteral("&Beenden"), [f] { f->close(); }}};
}

std::vector<E> druckMenue(Hauptbefehle* b, frmMain* f)
{
    // The print entries of the single kinds check the rows and open the window without
    // fensterBefehl, so no sums are recomputed and no filter is lifted here. kontoDrucken triggers
    // these same entries by their names mnuDruEin, mnuDruFix and mnuDruSon.
    const auto konten = [b, f](Pruefung p, Art art, const char* fenster) {
        return [b, f, p, art, name = QString::fromLatin1(fenster)] {
            if (!b->zeilenPruefung(p))
                return;
            // Named before the window opens, so that genannteArt already answers this kind while
            // zeigen runs. When the row check fails, the kind named earlier stays.
            f->artNennen(art);
            f->fensterliste().zeigen(name);
        };
    };
    return {
        {"mnuDrucker", QStringLiteral("&Drucker einrichten"), {}, E::Verborgen},
        {"mnuFilePrint", QStringLiteral("Drucke &Monatsübersicht"), zeigen(f, "DruckMonEinaus"), E::Normal,
         QKeySequence(Qt::CTRL | Qt::Key_P)},
        {},
        {"mnuPrintAusw", QStringLiteral("Nur Konten mit &Auswahl 'Erledigt' drucken"), zeigen(f, "frmAnsichtSumErl")},
        {},
        {"mnuDruEin", QStringLiteral("Drucke &Einnahmen"), konten(Pruefung::DruckEin, Art::Ein, "frmSpaltenAuswahl")},
        {"mnuDruFix", QStringLiteral("Drucke &Fixe Ausgaben"),
         konten(Pruefung::DruckFix, Art::Fix, "frmSpaltenAuswahlFix")},
        {"mnuDruSon", QStringLiteral("Drucke &Sonstige Ausgaben"),
         konten(Pruefung::DruckSonst, Art::Sonst, "frmSpaltenAuswahlSonst")},
        {},
        {"mnuDruckEinz", QStringLiteral("Drucke Einzel-&Nachweise"), zeigen(f, "frmDetailsPrint")},
        {},
        {"mnuJahre",
         QStringLiteral("Drucke &Jahresübersichten"),
         {{"mnuDruckJahr", QStringLiteral("Drucke &Jahresübersicht &Alle"), jahresuebersicht(b, 0)},
          {"mnuDruckJahEin", QStringLiteral("Drucke Jahresübersicht &Einnahmen"), jahresuebersicht(b, 1)},
          {"mnuDruckJahrFix", QStringLiteral("Drucke Jahresübersicht &Fixe Kosten"), jahresuebersicht(b, 2)},
          {"mnuDruckJahrSonst", QStringLiteral("Drucke Jahresübersicht &Sonstige Kosten"), jahresuebersicht(b, 3)}}}};
}

std::vector<E> exportMenue(frmMain* f)
{
    // The three table exports go straight to the frame of their kind with no row check before
    // them; only the month overview goes through the window list.
    return {
        {"mnuExpEin", QStringLiteral("Export Tabelle &Einnahmen"), [f] { f->rahmen(Art::Ein).exportieren(); }},
        {"mnuExpFix", QStringLiteral("Export Tabelle &Fixe Kosten"), [f] { f->rahmen(Art::Fix).exportieren(); }},
        {"mnuExpSon", QStringLiteral("Export Tabelle &Sonstige Kosten"), [f] { f->rahmen(Art::Sonst).exportieren(); }},
        {"mnuExpMon", QStringLiteral("&Export Monatsübersicht"), zeigen(f, "MonatsUebersichtExportieren")}};
}

std::vector<E> ansichtMenue(Hauptbefehle* b, frmMain* f)
{
    // The two month entries open the same windows as their counterparts in druckMenue, and the
    // year entries share jahresuebersicht with it, so a change to one of those windows shows in
    // both menus.
    return {
        {"mnuUebersichtMonat", QStringLiteral("Monats&übersicht"), zeigen(f, "DruckMonEinaus")},
        {"mnuSumErl", QStringLiteral("Monatsübersicht nur Konten mit Auswahl Erledigt"), zeigen(f, "frmAnsichtSumErl")},
        {},
        {"mnuJahrEinAus",
         QStringLiteral("&Jahresübersichten"),
         {{"mnuJahrAlles", QStringLiteral("&Einnahmen und Ausgaben"), jahresuebersicht(b, 0)},
          {"mnuJahrEinAlle", QStringLiteral("&Einnahmen"), jahresuebersicht(b, 1)},
          {"mnuJahrFixAlle", QStringLiteral("&Fixe Ausgaben"), jahresuebersicht(b, 2)},
          {"mnuJahrSonstAus", QStringLiteral("&Sonstige Ausgaben"), jahresuebersicht(b, 3)}}},
        {},
        {"mnuSteuer", QStringLiteral("Steuerabzugfähige Fixe Kosten "), [b, f] {
             // Differs from fensterBefehl: the sums are not recomputed and no filter is lifted
             // beforehand, and after the window filterAnwenden runs for all three kinds instead of
             // a collected list.
             if (!b->zeilenPruefung(Pruefung::Alle))
                 return;
             f->fensterliste().zeigen(QStringLiteral("frmSteuer"));
             for (Art art : Summen::alleArten)
                 f->rahmen(art).filterAnwenden();
         }}};
}

std::vector<E> monatMenue(frmMain* f)
{
    // The names and the texts below run in parallel, January at index 0. The names are looked up
    // with regard to case, so the small letter in "mnuaug" belongs to the name.
    const char* namen[12] = {"mnuJan", "mnuFeb", "mnuMae", "mnuApr", "mnuMai", "mnuJun",
                             "mnuJul", "mnuaug", "mnuSep", "mnuOkt", "mnuNov", "mnuDez"};
    const char* texte[12] = {"&Januar", "&Februar", "M&ärz",      "&April",   "&Mai",      "J&uni",
                             "Ju&li",   "Au&gust",  "&September", "&Oktober", "&November", "&Dezember"};
    std::vector<E> monate;
    // i is captured by value, so each entry keeps its own month: "M&ärz" holds 2 and sets index 2.
    // Captured by reference, it would refer to a loop variable that no longer exists when the
    // entry is clicked.
    for (int i = 0; i < 12; ++i)
        monate.push_back({namen[i], QString::fromUtf8(texte[i]), [f, i] { f->monatIndexSetzen(i); }});
    return monate;
}

std::vector<E> kontoMenue(frmMain* f)
{
    // One row per kind, in the order of Art, because the loop turns its index into the kind with
    // Art(k). The six names stand in the order in which the entries are made: delete, edit, new,
    // delete all categories, delete all amounts, clear the done-marks. The names follow no common
    // pattern across the kinds, which is why they are written out and not composed.
    const struct {
        const char* menue;
        const char* text;
        const char* namen[6];
    } arten[3] = {
        {"mnuEin",
         "&EINNAHMEN ",
         {"mnuLoeschKoEinn", "mnuBearbKoEinn", "mnuKtoNeuEin", "mnuAlleEinDel", "mnuEinBetrDel", "mnuDelCheckEin"}},
        {"mnuFix",
         "&FIXE KOSTEN",
         {"mnuLoeschKoAusg", "mnubearbKoAusg", "mnuKtoAusNeu", "mnuAlleFixDel", "mnuFixBetrDel", "mnuDelCheckFix"}},
        {"mnuSon",
         "&SONSTIGE AUSGABEN",
         {"mnuKoSoAuL", "mnuKoSoAus", "mnuKoSoAuN", "mnuAlleSonstDel", "mnuSonstBetrDel", "mnuDelCheckSon"}},
    };
    std::vector<E> konto;
    for (int k = 0; k < 3; ++k) {
        const Art art = Art(k);
        const auto* n = arten[k].namen;
        // The first three entries act through the frame of the kind; the last three work on the
        // whole year through Jahresloeschen. The handlers hold f and art by value, so they stay
        // valid after this function and its local table are gone.
        konto.push_back({arten[k].menue,
                         QString::fromUtf8(arten[k].text),
                         {{n[0], QStringLiteral("&Löschen"), [f, art] { f->rahmen(art).loeschen(); }},
                          {n[1], QStringLiteral("&Bearbeiten"), [f, art] { f->rahmen(art).bearbeiten(); }},
                          {n[2], QStringLiteral("&Neues Konto anlegen"), [f, art] { f->rahmen(art).neu(); }},
                          {},
                          {n[3], QStringLiteral("Alle &Konten des Jahres löschen"),
                           [f, art] { Jahresloeschen::kontenLoeschen(f, art); }},
                          {n[4], QStringLiteral("Alle &Beträge des Jahres löschen"),
                           [f, art] { Jahresloeschen::betraegeLoeschen(f, art); }},
                          {},
                          {n[5], QStringLiteral("Alle &Checkboxen \"Erledigt\" deaktivieren"),
                           [f, art] { Jahresloeschen::erledigtLoeschen(f, art); }}}});
        // Separates the kinds from each other only; the separator after the third is added behind
        // the loop. The menu thus reads Ein, separator, Fix, separator, Sonst, separator, itemized
        // entries.
        if (k < 2)
            konto.push_back(Formbau::trenner());
    }
    konto.push_back(Formbau::trenner());
    // Stands outside the loop because the itemized entries are deleted for all kinds at once: the
    // call takes no Art.
    konto.push_back({"mnuEinzNwDel", QStringLiteral("Alle Einzelnachweise löschen"),
                     [f] { Jahresloeschen::einzelnachweiseLoeschen(f); }});
    return konto;
}

std::vector<E> extrasMenue(frmMain* f)
{
    // Three kinds of target share this table: functions of Hauptstarts, a modal dialog for the
    // currency calculator, and a window of the main window's list for mnuKasse. Among the
    // Hauptstarts calls here only warlino is given the main window.
    return {{"mnuTermine", QStringLiteral("&Dativo"), {}, E::Verborgen},
            {"mnuWarlet", QStringLiteral("&Warlino"), [f] { Hauptstarts::warlino(f); }},
            {},
            {"mnuVerbrauch", QStringLiteral("&Vorazidurazurezezud Strom Wasser Gas"), [] { Hauptstarts::verbrauch(); }},
            {},
            {"mnuBrief", QStringLiteral("&Posmaro"), [] { Hauptstarts::brief(); }},
            {"mnuText", QStringLiteral("&Textverarbeitung"), [] { Hauptstarts::textverarbeitung(); }},
            {},
            {"mnuLeistor", QStringLiteral("&Programm - Bar"), [] { Hauptstarts::leistor(); }},
            {},
            {"mnuRechner", QStringLiteral("Rechner"), [] { Hauptstarts::rechner(); }},
            {"mnuWrechner", QStringLiteral("&Währungsrechner"),
             [f] {
                 frmWaehrungsRechn dlg(f);
                 dlg.exec();
             }},
            {},
            {"mnuKasse", QStringLiteral("Kasse / Konto führen"), zeigen(f, "frmBankkNeu")}};
}

std::vector<E> hilfeMenue(frmMain* f)
{
    // Both help entries call the same function and differ only in the page they name. The about
    // box is not listed, since buchWechselEinordnen appends it as the last entry once this menu
    // exists.
    return {
        {"mnuHilfeHtml", QStringLiteral("&Hilfe..."), [] { Hauptstarts::hilfe(QStringLiteral("anforderungen.htm")); }},
        {"mnuPDF", QStringLiteral("Hilfe &PDF-Format"), {}, E::Verborgen},
        {"mnuHilfe2", QStringLiteral("&Schnellhilfe dieses Fenster"),
         [] { Hauptstarts::hilfe(QStringLiteral("kassolo.htm")); }},
        {},
        {"mnuLand", QStringLiteral("Ländereinstellungen prüfen (bei falscher Zahlenanzeige) "),
         [f] { Hauptstarts::laenderHinweis(f); }},
        {},
        {"mnuWebSite", QStringLiteral("Kassolo im Internet"), [] { Hauptstarts::webSeite(); }}};
}

// The context menu of the category grids works on the kind of the grid it was opened on.
std::vector<E> gridMenue(frmMain* f)
{
    // Wraps a method of KategorieRahmen into a handler. One menu serves all three grids, so the
    // kind is asked for on the click and not when the menu is built: with Art::Fix named,
    // "Bearbeiten Konto" calls bearbeiten on the Fix frame. If no kind has been named yet, nothing
    // happens. A method passed here must take no arguments and return void.
    const auto fuerArt = [f](void (KategorieRahmen::*befehl)()) {
        return [f, befehl] {
            if (const std::optional<Art> art = f->genannteArt())
                (f->rahmen(*art).*befehl)();
        };
    };
    // mnuClose needs no handler, because a QMenu closes by itself when an entry is chosen.
    return {{"mnuKoBearb", QStringLiteral("Bearbeiten Konto"), fuerArt(&KategorieRahmen::bearbeiten)},
            {"mnuKoNeu", QStringLiteral("Neues Konto anlegen"), fuerArt(&KategorieRahmen::neu)},
            {"mnuKoLoesch", QStringLiteral("Löschen Konto"), fuerArt(&KategorieRahmen::loeschen)},
            {"mnuKtoJahr", QStringLiteral("Jahresübersicht Konto"), fuerArt(&KategorieRahmen::jahr)},
            {"mnuUmb", QStringLiteral("Umbenennen Konto "), fuerArt(&KategorieRahmen::umbenennen)},
            {},
            {"mnuBemerkungen", QStringLiteral("Bemerkungen zum Konto"),
             [f] {
                 // The form name is put together from the kind, so Art::Sonst opens
                 // "frmMemoSonst".
                 if (const std::optional<Art> art = f->genannteArt())
                     f->fensterliste().zeigen(QStringLiteral("frmMemo") + QLatin1String(kArtName[int(*art)]));
             }},
            {},
            {"mnuClose", QStringLiteral("Menü schließen")}};
}
} // namespace

// The menus appear in the bar in the order of these calls. Two steps depend on earlier ones: the
// actions of "&Optionen" can be looked up only once that menu is filled, and buchWechselEinordnen
// needs both mnuKassolo and the help menu.
void Hauptbefehle::menueAufbauen()
{
    frmMain* f = &m_haupt;
    QMenuBar* leiste = f->menuBar();
    mnuKassolo = Formbau::menue(leiste, "mnuFile", QStringLiteral("&Kassolo"), kassoloMenue(f));
    Formbau::menue(leiste, "mnuPrint", QStringLiteral("&Drucken"), druckMenue(this, f));
    Formbau::menue(leiste, "mnuExp", QStringLiteral("&Export HTML"), exportMenue(f));
    Formbau::menue(leiste, "mnuView", QStringLiteral("&Ansicht"), ansichtMenue(this, f));
    Formbau::menue(leiste, "mnuMonat", QStringLiteral("&Monat"), monatMenue(f));

    Formbau::menue(leiste, "mnuDiagramm", QStringLiteral("&Diagramm"), diagrammMenue());

    Formbau::menue(leiste, "mnuKonto", QStringLiteral("&Konto"), kontoMenue(f));
    Formbau::menue(leiste, "mnuExtras", QStringLiteral("&Extras"), extrasMenue(f));
    // Written out here because its handlers call private members of Hauptbefehle, which the free
    // table functions above cannot reach.
    Formbau::menue(
        leiste, "mnuTabellen", QStringLiteral("&Tabellen"),
        {{"mnuAlleSummen", QStringLiteral("Summen aktualisieren"), [this] { mnuAlleSummen_Click(); }},
         {},
         {"mnuInitialisieren", QStringLiteral("Datenbank neu nummerieren"), [this] { mnuInitialisieren_Click(); }},
         {"mnuSort", QStringLiteral("Von Hand durch Nummerierung sortieren"), [this] { mnuSort_Click(); }}});

    mnuOptionen = Formbau::menue(leiste, "mnuOptionen", QStringLiteral("&Optionen"), optionenMenue());
    // Looked up by the names given in optionenMenue, which must stay the same in both places. The
    // handlers there capture this and not the pointers, so it does no harm that both members are
    // still null while the table is being built.
    mnuSaldoBis = Formbau::aktion(mnuOptionen, "mnuSaldoBis");
    mnuSichCopy = Formbau::aktion(mnuOptionen, "mnuSichCopy");
    QMenu* hilfe = Formbau::menue(leiste, "mnuHelp", QStringLiteral("&?"), hilfeMenue(f));

    buchWechselEinordnen(hilfe);

    // ---- context menu of the grids ----
    mnuKontoPP = new QMenu(QStringLiteral("KontoPP"), f);
    // This menu is not part of the bar: kontextMenue pops it up at the mouse position it is given.
    // The main window is its parent and deletes it.
    mnuKontoPP->setObjectName(QStringLiteral("mnuKontoPP"));
    Formbau::menueFuellen(mnuKontoPP, gridMenue(f));
}

// The menu "&Diagramm": the totals charts over the recomputed sums, the category charts.
std::vector<Formbau::Eintrag> Hauptbefehle::diagrammMenue()
{
    // Takes the form name; inside the handler f is that name and not the main window, as it is
    // elsewhere in this file. The sums are recomputed before the window opens, so that the chart
    // does not draw old ones.
    const auto summenDiagramm = [this](const char* fenster) {
        return [this, f = QString::fromLatin1(fenster)] {
            if (!zeilenPruefung(Pruefung::Alle))
                return;
            m_haupt.summenNeuBerechnen();
            m_haupt.fensterliste().zeigen(f);
            // When zeigen has returned, the book's record set of the sums is set to all rows of
            // Summen in month order, whatever source it had before. A failure is reported with the
            // record set's own error text.
            RecordSet* summen = m_haupt.offenesBuch().summen();
            if (!summen->setRecordSource(QStringLiteral("select * from Summen Order by Monat")))
                m_haupt.fehler(summen->letzterFehler());
        };
    };
    // The Pruefung values with 1 and 2 test the same row count and differ only in the wording of
    // the message. The last two entries pass an empty list of kinds: their sums are recomputed,
    // but no filter is lifted, so fensterBefehl has none to put back.
    return {
        {"mnuDiagrSaldo", QStringLiteral("&Einnahmen, Ausgaben, Saldo alle Monate"), summenDiagramm("frmDiagrSaldo")},
        {"mnuSummen", QStringLiteral("Einnahmen, Fixe, Sonstige, Saldo  alle &Monate"),
         summenDiagramm("frmDiagrSummen")},
        {},
        {"mnuDiagrEinn", QStringLiteral("Nur &Einnahmen je Monat"),
         [this] { fensterBefehl(Pruefung::Ein, true, {Art::Ein}, QStringLiteral("frmDiagrEinn")); }},
        {"mnuFixKoMon", QStringLiteral("Nur &fixe Kosten je Monat"),
         [this] { fensterBefehl(Pruefung::Fix1, true, {Art::Fix}, QStringLiteral("frmDiagramm")); }},
        {"mnuDiagrSonst", QStringLiteral("Nur &sonstige Kosten je Monat"),
         [this] { fensterBefehl(Pruefung::Sonst1, true, {Art::Sonst}, QStringLiteral("frmDiagrSonst")); }},
        {},
        {"mnuDiagrAusw", QStringLiteral("Konten nach Auswahl"),
         [this] {
             fensterBefehl(Pruefung::Alle, true, {Art::Ein, Art::Fix, Art::Sonst}, QStringLiteral("frmAuswahlKonten"));
         }},
        {},
        {"mnuDiagrJahr", QStringLiteral("Darstellung Summen &Jahr"),
         [this] { fensterBefehl(Pruefung::Alle, true, {}, QStringLiteral("frmDiagrJahr")); }},
        {"mnuDiagrSumFix", QStringLiteral("Darstellung Summen &alle Konten Jahr"),
         [this] { fensterBefehl(Pruefung::Alle, true, {}, QStringLiteral("frmDiagrSumFix")); }}};
}

// The menu "&Optionen": the settings, the extended balance, the password and the backup.
// A tick stays only when the option it stands for was stored.
std::vector<Formbau::Eintrag> Hauptbefehle::optionenMenue()
{
    frmMain* f = &m_haupt;
    return {{"mnuEinstellung", QStringLiteral("Einstellungen Schrift-Farbe-Geräusche"),
             [f] {
                 // The book and the grids are fetched on each click, so the dialog works on the
                 // book open at that moment. The grids are handed over in the order Ein, Fix,
                 // Sonst.
                 frmOptions dlg(f->offenesBuch(),
                                {f->rahmen(Art::Ein).grid(), f->rahmen(Art::Fix).grid(), f->rahmen(Art::Sonst).grid()},
                                f);
                 dlg.exec();
             }},
            {},
            {"mnuSaldoBis", QStringLiteral("Erweiterte Saldoanzeige Statusbar"),
             [this, f] {
                 // QAction has already toggled the mark.
                 const bool an = mnuSaldoBis->isChecked();
                 // The tick is stored under "Freiytxt" before the status bar is redrawn. If
                 // storing fails, the mark goes back to its state before the click and the return
                 // skips SaldoAnzeigen, as there is nothing new to show.
                 if (!f->optionSchreiben(QStringLiteral("Freiytxt"),
                                         an ? QStringLiteral("SaldoBis") : QString(QLatin1String("")))) {
                     mnuSaldoBis->setChecked(!an);
                     return;
                 }
                 f->SaldoAnzeigen();
             },
             Formbau::Eintrag::Abhakbar},
            {},
            {"mnuPsw", QStringLiteral("Passwort einrichten"),
             [f] {
                 frmPasswort dlg(f);
                 dlg.exec();
             }},
            {},
            // The backup at closing can be switched and its folder chosen here: the message of a
            // failed backup sends the user to this menu for it.
            {"mnuSicherungWo", QStringLiteral("Pfad für Sicherung festlegen"),
             [f] {
                 const QString ordner = modBrowseForFolder::OrdnerWaehlen(
                     QStringLiteral("Ordner für die Sicherungskopien"), Hauptstarts::sicherungsOrdner(), f);
                 // An empty answer means that no folder was chosen; the backup folder set before
                 // then stays in force.
                 if (!ordner.isEmpty())
                     Hauptstarts::setzeSicherungsOrdner(ordner);
             }},
            {"mnuSichCopy", QStringLiteral("Beim Beenden Sicherungskopie anlegen"),
             [this, f] {
                 const bool an = mnuSichCopy->isChecked();
                 // Same pattern as mnuSaldoBis with the option "Freixtxt": if ticking cannot be
                 // stored, an is true and the mark is cleared again. Nothing needs redrawing here,
                 // since sicherungBeimBeenden reads the mark when it is asked.
                 if (!f->optionSchreiben(QStringLiteral("Freixtxt"),
                                         an ? QStringLiteral("ja") : QString(QLatin1String(""))))
                     mnuSichCopy->setChecked(!an);
             },
             Formbau::Eintrag::Abhakbar}};
}

// The start-window subsystem brings the book switch and the about box; they go where
// this menu bar keeps them: after the new-book entries, and at the end of "&?".
void Hauptbefehle::buchWechselEinordnen(QMenu* hilfe)
{
    QMenuBar* leiste = m_haupt.menuBar();
    // Inserts its entries where it sees fit; the steps below then find them by object name and
    // move them. Each step is skipped when its entry or menu is not found, so the names
    // mnuFileOpen, mnuHilfe and mnuInfo tie the two places together.
    BuchWechselUndInfoEinfuegen(m_haupt, leiste, mnuKassolo);
    if (auto* oeffnen = m_haupt.findChild<QAction*>(QStringLiteral("mnuFileOpen"))) {
        // Taken out before the list is read, so that the entry itself does not shift the positions
        // counted next.
        mnuKassolo->removeAction(oeffnen);
        const QList<QAction*> liste = mnuKassolo->actions();
        const int nach = liste.indexOf(Formbau::aktion(mnuKassolo, "mnuNeuBen")) + 1; // the separator after it
        // Inserts before the action that follows the separator: with mnuNeuBen at index 1, nach is
        // 2, the separator, and the entry goes in front of index 3. Past the end of the list,
        // value returns a null pointer and insertAction then appends.
        mnuKassolo->insertAction(liste.value(nach + 1), oeffnen);
        // Qt calls directly connected slots in the order of their connection, so this one runs
        // after those connected while the entry was being inserted above, and the month is rebuilt
        // when they are done.
        connect(oeffnen, &QAction::triggered, this, &Hauptbefehle::mnuFileOpen_Danach);
    }
    if (auto* altHilfe = m_haupt.findChild<QMenu*>(QStringLiteral("mnuHilfe"))) {
        if (auto* info = altHilfe->findChild<QAction*>(QStringLiteral("mnuInfo"));
            info || !altHilfe->actions().isEmpty()) {
            // Without an action named mnuInfo the last entry of the old help menu is taken for the
            // about box.
            QAction* about = info ? info : altHilfe->actions().last();
            altHilfe->removeAction(about);
            // removeAction does not change the owner. With the help menu as its parent, the action
            // no longer depends on the lifetime of the old menu.
            about->setParent(hilfe);
            hilfe->addAction(about); // it keeps its name mnuInfo, by which others find it
        }
        // Runs even when no entry was moved, so that the bar shows one help menu only. It takes
        // the old menu off the bar but does not delete it.
        leiste->removeAction(altHilfe->menuAction());
    }
}

} // namespace kassolo
