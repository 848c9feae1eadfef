// The menu bar of the main window and the context menu of its category grids, with the
// commands that only check, prepare and open another window.
#include "buch/global.h"
#include "dialoge.h"
#include "formbau.h"
#include "mainwindow/frmmain.h"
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
const char* kArtName[3] = {"Ein", "Fix", "Sonst"};
} // namespace

bool frmMain::fensterZeigen(const QString& name) { return instanz()->m_fensterliste.zeigen(name); }

bool frmMain::zeilenPruefung(Pruefung p)
{
    const int ein = rahmen(Art::Ein).grid()->zeilenAnzahl();
    const int fix = rahmen(Art::Fix).grid()->zeilenAnzahl();
    const int sonst = rahmen(Art::Sonst).grid()->zeilenAnzahl();
    const char* erster = nullptr;
    const char* zweiter = nullptr;
    switch (p) {
    case Pruefung::Keine: return true;
    case Pruefung::Alle:
        if (ein + fix + sonst > 0)
            return true;
        erster = "Es sind keine Konten vorhanden ";
        zweiter = " legen Sie zuerst Konten an!";
        break;
    case Pruefung::Ein:
        if (ein > 0)
            return true;
        erster = "Es ist kein Konto Einnahmen vorhanden ";
        zweiter = " legen Sie erst ein Konto Einnahmen an!";
        break;
    case Pruefung::Fix1:
        if (fix > 0)
            return true;
        erster = "Es ist kein Konto Fixe Kosten vorhanden ";
        zweiter = " legen Sie erst ein Konto Fixe Kosten an!";
        break;
    case Pruefung::Fix2:
        if (fix > 0)
            return true;
        erster = "Es ist kein Konto fixe Kosten vorhanden ";
        zweiter = " legen Sie erst ein Konto fixe Kosten an!";
        break;
    case Pruefung::Sonst1:
        if (sonst > 0)
            return true;
        erster = "Es ist kein Konto Sonstige Ausgaben vorhanden ";
        zweiter = " legen Sie erst ein Konto Sonstige Ausgaben an!";
        break;
    case Pruefung::Sonst2:
        if (sonst > 0)
            return true;
        erster = "Es ist kein Konto sonstige Kosten zum Bearbeiten vorhanden ";
        zweiter = " legen Sie erst ein Konto sonstige Kosten an!";
        break;
    case Pruefung::DruckEin:
        if (ein > 0)
            return true;
        erster = "Es ist kein Konto Einnahmen zum 'Drucken' vorhanden ";
        zweiter = " legen Sie erst ein Konto Einnahmen an!";
        break;
    case Pruefung::DruckFix:
        if (fix > 0)
            return true;
        erster = "Es ist kein Konto fixe Kosten zum 'Drucken' vorhanden ";
        zweiter = " legen Sie erst ein Konto fixe Kosten an!";
        break;
    case Pruefung::DruckSonst:
        if (sonst > 0)
            return true;
        erster = "Es ist kein Konto sonstige Kosten zum 'Drucken' vorhanden ";
        zweiter = " legen Sie erst ein Konto sonstige Kosten an!";
        break;
    }
    Dialoge::meldung(this, QString::fromUtf8(erster) + QLatin1Char('\r') + QString::fromUtf8(zweiter),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Keins, QStringLiteral("Kassolo"));
    return false;
}

void frmMain::fensterBefehl(Pruefung p, bool summen, std::initializer_list<Art> ungefiltert, const QString& fenster)
{
    if (!zeilenPruefung(p))
        return;
    if (summen)
        SummenNeuBerechnen();
    QList<Art> gefiltert;
    for (Art art : ungefiltert)
        if (rahmen(art).ungefiltert())
            gefiltert << art;
    fensterZeigen(fenster);
    for (Art art : Summen::alleArten)
        if (gefiltert.contains(art))
            rahmen(art).filterAnwenden();
}

void frmMain::MonatSetzen(int index)
{
    if (index < 0 || index > 11)
        return;
    cboMonat->setCurrentIndex(index);
    cboMonat_Click();
}

void frmMain::mnuFileOpen_Danach()
{
    // Whatever the open window did, the month is rebuilt from the book now open.
    int m = Global::gMonat + 1;
    if (m == 13)
        m = 1;
    Global::gMonat = m;
    MonatSetzen(m - 1);
    m = Global::gMonat - 1;
    if (m == 0)
        m = 12;
    Global::gMonat = m;
    MonatSetzen(m - 1);
}

void frmMain::mnuAlleSummen_Click()
{
    for (KategorieRahmen* r : m_rahmen) {
        r->jahrSumme();
        r->monatsSumme();
    }
    SaldoAnzeigen();
}

namespace {
using E = Formbau::Eintrag;
using Pruefung = frmMain::Pruefung;

std::function<void()> zeigen(const char* fenster)
{
    return [f = QString::fromLatin1(fenster)] { frmMain::fensterZeigen(f); };
}

// The year overviews (all kinds, or income, fixed or other costs): "Ansicht" shows them,
// "Drucken" opens the same windows for printing.
std::function<void()> jahresuebersicht(frmMain* f, int welche)
{
    switch (welche) {
    case 1: return [f] { f->fensterBefehl(Pruefung::Ein, true, {Art::Ein}, QStringLiteral("frmJahrEinAlle")); };
    case 2: return [f] { f->fensterBefehl(Pruefung::Fix2, true, {Art::Fix}, QStringLiteral("frmJahrFixAlle")); };
    case 3: return [f] { f->fensterBefehl(Pruefung::Sonst2, true, {Art::Sonst}, QStringLiteral("frmJahrSonstAlle")); };
    }
    return [f] { f->fensterBefehl(Pruefung::Alle, true, {Art::Ein, Art::Fix, Art::Sonst}, QStringLiteral("frmJahr")); };
}

std::vector<E> kassoloMenue(frmMain* f)
{
    return {
        {"mnuFileNew", QStringLiteral("&Neues Jahr (Kassolo) anlegen"),
         [f] {
             frmNeuBenutzer dlg(f);
             dlg.Tag = QStringLiteral("NeuesJahr");
             dlg.exec();
         }},
        {"mnuNeuBen", QStringLiteral("&weiteres Kassolo für dieses Jahr anlegen"),
         [f] {
             frmNeuBenutzer dlg(f);
             dlg.exec();
         }},
        {}, // the book switch goes here
        {"mnuSaveAs", QStringLiteral("Kassolo &speichern unter"), {}, E::Verborgen},
        {},
        {"mnuKslDelete", QStringLiteral("Kassolo &löschen"),
         [f] {
             frmLoesche dlg(f);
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
        {"mnuOldVers5Imp", QStringLiteral("Daten importieren aus Versionen 5 - 7"), zeigen("frmImport")},
        {},
        // The merge starts as soon as the import window shows.
        {"mnuDatenHolen", QStringLiteral("Daten aus Versionen ab 8.0 in geöffnete Datenbank übernehmen "),
         zeigen("frmImportDatenHolen")},
        {},
        {"mnuImpBank", QStringLiteral("Nur Bankkonten importieren"), {}, E::Ausgegraut},
        {},
        {"mnuFileExit", QStringLiteral("&Beenden"), [f] { f->close(); }}};
}

std::vector<E> druckMenue(frmMain* f)
{
    const auto konten = [f](Pruefung p, Art art, const char* fenster) {
        return [f, p, art, name = QString::fromLatin1(fenster)] {
            if (!f->zeilenPruefung(p))
                return;
            f->artNennen(art);
            frmMain::fensterZeigen(name);
        };
    };
    return {
        {"mnuDrucker", QStringLiteral("&Drucker einrichten"), {}, E::Verborgen},
        {"mnuFilePrint", QStringLiteral("Drucke &Monatsübersicht"), zeigen("DruckMonEinaus"), E::Normal,
         QKeySequence(Qt::CTRL | Qt::Key_P)},
        {},
        {"mnuPrintAusw", QStringLiteral("Nur Konten mit &Auswahl 'Erledigt' drucken"), zeigen("frmAnsichtSumErl")},
        {},
        {"mnuDruEin", QStringLiteral("Drucke &Einnahmen"), konten(Pruefung::DruckEin, Art::Ein, "frmSpaltenAuswahl")},
        {"mnuDruFix", QStringLiteral("Drucke &Fixe Ausgaben"),
         konten(Pruefung::DruckFix, Art::Fix, "frmSpaltenAuswahlFix")},
        {"mnuDruSon", QStringLiteral("Drucke &Sonstige Ausgaben"),
         konten(Pruefung::DruckSonst, Art::Sonst, "frmSpaltenAuswahlSonst")},
        {},
        {"mnuDruckEinz", QStringLiteral("Drucke Einzel-&Nachweise"), zeigen("frmDetailsPrint")},
        {},
        {"mnuJahre",
         QStringLiteral("Drucke &Jahresübersichten"),
         {{"mnuDruckJahr", QStringLiteral("Drucke &Jahresübersicht &Alle"), jahresuebersicht(f, 0)},
          {"mnuDruckJahEin", QStringLiteral("Drucke Jahresübersicht &Einnahmen"), jahresuebersicht(f, 1)},
          {"mnuDruckJahrFix", QStringLiteral("Drucke Jahresübersicht &Fixe Kosten"), jahresuebersicht(f, 2)},
          {"mnuDruckJahrSonst", QStringLiteral("Drucke Jahresübersicht &Sonstige Kosten"), jahresuebersicht(f, 3)}}}};
}

std::vector<E> exportMenue(frmMain* f)
{
    return {
        {"mnuExpEin", QStringLiteral("Export Tabelle &Einnahmen"), [f] { f->rahmen(Art::Ein).exportieren(); }},
        {"mnuExpFix", QStringLiteral("Export Tabelle &Fixe Kosten"), [f] { f->rahmen(Art::Fix).exportieren(); }},
        {"mnuExpSon", QStringLiteral("Export Tabelle &Sonstige Kosten"), [f] { f->rahmen(Art::Sonst).exportieren(); }},
        {"mnuExpMon", QStringLiteral("&Export Monatsübersicht"), zeigen("MonatsUebersichtExportieren")}};
}

std::vector<E> ansichtMenue(frmMain* f)
{
    return {
        {"mnuUebersichtMonat", QStringLiteral("Monats&übersicht"), zeigen("DruckMonEinaus")},
        {"mnuSumErl", QStringLiteral("Monatsübersicht nur Konten mit Auswahl Erledigt"), zeigen("frmAnsichtSumErl")},
        {},
        {"mnuJahrEinAus",
         QStringLiteral("&Jahresübersichten"),
         {{"mnuJahrAlles", QStringLiteral("&Einnahmen und Ausgaben"), jahresuebersicht(f, 0)},
          {"mnuJahrEinAlle", QStringLiteral("&Einnahmen"), jahresuebersicht(f, 1)},
          {"mnuJahrFixAlle", QStringLiteral("&Fixe Ausgaben"), jahresuebersicht(f, 2)},
          {"mnuJahrSonstAus", QStringLiteral("&Sonstige Ausgaben"), jahresuebersicht(f, 3)}}},
        {},
        {"mnuSteuer", QStringLiteral("Steuerabzugfähige Fixe Kosten "), [f] {
             if (!f->zeilenPruefung(Pruefung::Alle))
                 return;
             frmMain::fensterZeigen(QStringLiteral("frmSteuer"));
             for (Art art : Summen::alleArten)
                 f->rahmen(art).filterAnwenden();
         }}};
}

std::vector<E> monatMenue(frmMain* f)
{
    const char* namen[12] = {"mnuJan", "mnuFeb", "mnuMae", "mnuApr", "mnuMai", "mnuJun",
                             "mnuJul", "mnuaug", "mnuSep", "mnuOkt", "mnuNov", "mnuDez"};
    const char* texte[12] = {"&Januar", "&Februar", "M&ärz",      "&April",   "&Mai",      "J&uni",
                             "Ju&li",   "Au&gust",  "&September", "&Oktober", "&November", "&Dezember"};
    std::vector<E> monate;
    for (int i = 0; i < 12; ++i)
        monate.push_back({namen[i], QString::fromUtf8(texte[i]), [f, i] { f->MonatSetzen(i); }});
    return monate;
}

std::vector<E> kontoMenue(frmMain* f)
{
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
        if (k < 2)
            konto.push_back(Formbau::trenner());
    }
    konto.push_back(Formbau::trenner());
    konto.push_back({"mnuEinzNwDel", QStringLiteral("Alle Einzelnachweise löschen"),
                     [f] { Jahresloeschen::einzelnachweiseLoeschen(f); }});
    return konto;
}

std::vector<E> extrasMenue(frmMain* f)
{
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
            {"mnuKasse", QStringLiteral("Kasse / Konto führen"), zeigen("frmBankkNeu")}};
}

std::vector<E> tabellenMenue(frmMain* f)
{
    return {{"mnuAlleSummen", QStringLiteral("Summen aktualisieren"), [f] { f->mnuAlleSummen_Click(); }},
            {},
            {"mnuInitialisieren", QStringLiteral("Datenbank neu nummerieren"), [f] { f->mnuInitialisieren_Click(); }},
            {"mnuSort", QStringLiteral("Von Hand durch Nummerierung sortieren"), [f] { f->mnuSort_Click(); }}};
}

std::vector<E> hilfeMenue(frmMain* f)
{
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
    const auto fuerArt = [f](void (KategorieRahmen::*befehl)()) {
        return [f, befehl] {
            if (const std::optional<Art> art = f->genannteArt())
                (f->rahmen(*art).*befehl)();
        };
    };
    return {{"mnuKoBearb", QStringLiteral("Bearbeiten Konto"), fuerArt(&KategorieRahmen::bearbeiten)},
            {"mnuKoNeu", QStringLiteral("Neues Konto anlegen"), fuerArt(&KategorieRahmen::neu)},
            {"mnuKoLoesch", QStringLiteral("Löschen Konto"), fuerArt(&KategorieRahmen::loeschen)},
            {"mnuKtoJahr", QStringLiteral("Jahresübersicht Konto"), fuerArt(&KategorieRahmen::jahr)},
            {"mnuUmb", QStringLiteral("Umbenennen Konto "), fuerArt(&KategorieRahmen::umbenennen)},
            {},
            {"mnuBemerkungen", QStringLiteral("Bemerkungen zum Konto"),
             [f] {
                 if (const std::optional<Art> art = f->genannteArt())
                     frmMain::fensterZeigen(QStringLiteral("frmMemo") + QLatin1String(kArtName[int(*art)]));
             }},
            {},
            {"mnuClose", QStringLiteral("Menü schließen")}};
}
} // namespace

void frmMain::menueAufbauen()
{
    QMenuBar* leiste = menuBar();
    mnuKassolo = Formbau::menue(leiste, "mnuFile", QStringLiteral("&Kassolo"), kassoloMenue(this));
    Formbau::menue(leiste, "mnuPrint", QStringLiteral("&Drucken"), druckMenue(this));
    Formbau::menue(leiste, "mnuExp", QStringLiteral("&Export HTML"), exportMenue(this));
    Formbau::menue(leiste, "mnuView", QStringLiteral("&Ansicht"), ansichtMenue(this));
    Formbau::menue(leiste, "mnuMonat", QStringLiteral("&Monat"), monatMenue(this));

    Formbau::menue(leiste, "mnuDiagramm", QStringLiteral("&Diagramm"), diagrammMenue());

    Formbau::menue(leiste, "mnuKonto", QStringLiteral("&Konto"), kontoMenue(this));
    Formbau::menue(leiste, "mnuExtras", QStringLiteral("&Extras"), extrasMenue(this));
    Formbau::menue(leiste, "mnuTabellen", QStringLiteral("&Tabellen"), tabellenMenue(this));

    mnuOptionen = Formbau::menue(leiste, "mnuOptionen", QStringLiteral("&Optionen"), optionenMenue());
    mnuSaldoBis = Formbau::aktion(mnuOptionen, "mnuSaldoBis");
    mnuSichCopy = Formbau::aktion(mnuOptionen, "mnuSichCopy");
    QMenu* hilfe = Formbau::menue(leiste, "mnuHelp", QStringLiteral("&?"), hilfeMenue(this));

    buchWechselEinordnen(hilfe);

    // ---- context menu of the grids ----
    mnuKontoPP = new QMenu(QStringLiteral("KontoPP"), this);
    mnuKontoPP->setObjectName(QStringLiteral("mnuKontoPP"));
    Formbau::menueFuellen(mnuKontoPP, gridMenue(this));
}

// The menu "&Diagramm": the totals charts over the recomputed sums, the category charts.
std::vector<Formbau::Eintrag> frmMain::diagrammMenue()
{
    const auto summenDiagramm = [this](const char* fenster) {
        return [this, f = QString::fromLatin1(fenster)] {
            if (!zeilenPruefung(Pruefung::Alle))
                return;
            SummenNeuBerechnen();
            fensterZeigen(f);
            if (!m_offen->summen()->setRecordSource(QStringLiteral("select * from Summen Order by Monat")))
                fehler(m_offen->summen()->letzterFehler());
        };
    };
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
std::vector<Formbau::Eintrag> frmMain::optionenMenue()
{
    return {
        {"mnuEinstellung", QStringLiteral("Einstellungen Schrift-Farbe-Geräusche"),
         [this] {
             frmOptions dlg(offenesBuch(),
                            {rahmen(Art::Ein).grid(), rahmen(Art::Fix).grid(), rahmen(Art::Sonst).grid()}, this);
             dlg.exec();
         }},
        {},
        {"mnuSaldoBis", QStringLiteral("Erweiterte Saldoanzeige Statusbar"), [this] { mnuSaldoBis_Click(); },
         Formbau::Eintrag::Abhakbar},
        {},
        {"mnuPsw", QStringLiteral("Passwort einrichten"),
         [this] {
             frmPasswort dlg(this);
             dlg.exec();
         }},
        {},
        // The backup at closing can be switched and its folder chosen here: the message of a
        // failed backup sends the user to this menu for it.
        {"mnuSicherungWo", QStringLiteral("Pfad für Sicherung festlegen"),
         [this] {
             const QString ordner = modBrowseForFolder::OrdnerWaehlen(QStringLiteral("Ordner für die Sicherungskopien"),
                                                                      Hauptstarts::sicherungsOrdner(), this);
             if (!ordner.isEmpty())
                 Hauptstarts::setzeSicherungsOrdner(ordner);
         }},
        {"mnuSichCopy", QStringLiteral("Beim Beenden Sicherungskopie anlegen"),
         [this] {
             const bool an = mnuSichCopy->isChecked();
             if (!optionSchreiben(QStringLiteral("Freixtxt"), an ? QStringLiteral("ja") : QString(QLatin1String(""))))
                 mnuSichCopy->setChecked(!an);
         },
         Formbau::Eintrag::Abhakbar}};
}

// The start-window subsystem brings the book switch and the about box; they go where
// this menu bar keeps them: after the new-book entries, and at the end of "&?".
void frmMain::buchWechselEinordnen(QMenu* hilfe)
{
    QMenuBar* leiste = menuBar();
    BuchWechselUndInfoEinfuegen(*this, menuBar(), mnuKassolo);
    if (auto* oeffnen = findChild<QAction*>(QStringLiteral("mnuFileOpen"))) {
        mnuKassolo->removeAction(oeffnen);
        const QList<QAction*> liste = mnuKassolo->actions();
        const int nach = liste.indexOf(Formbau::aktion(mnuKassolo, "mnuNeuBen")) + 1; // the separator after it
        mnuKassolo->insertAction(liste.value(nach + 1), oeffnen);
        connect(oeffnen, &QAction::triggered, this, &frmMain::mnuFileOpen_Danach);
    }
    if (auto* altHilfe = findChild<QMenu*>(QStringLiteral("mnuHilfe"))) {
        if (auto* info = altHilfe->findChild<QAction*>(QStringLiteral("mnuInfo"));
            info || !altHilfe->actions().isEmpty()) {
            QAction* about = info ? info : altHilfe->actions().last();
            altHilfe->removeAction(about);
            about->setParent(hilfe);
            hilfe->addAction(about); // it keeps its name mnuInfo, by which others find it
        }
        leiste->removeAction(altHilfe->menuAction());
    }
}

} // namespace kassolo
