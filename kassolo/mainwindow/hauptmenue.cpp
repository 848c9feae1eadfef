// The menu bar of the main window and the context menu of its category grids, with the
// commands that only check, prepare and open another window.
#include "buch/global.h"
#include "dialoge.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmoptions.h"
#include "mainwindow/frmwaehrungsrechn.h"
#include "mainwindow/hauptstarts.h"
#include "mainwindow/htmlexport.h"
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

using Art = Jahresbuch::Art;

namespace {
QAction* eintrag(QMenu* menue, const char* name, const QString& text)
{
    QAction* a = menue->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
}

QAction* ausgegraut(QMenu* menue, const char* name, const QString& text)
{
    QAction* a = eintrag(menue, name, text);
    a->setEnabled(false);
    return a;
}

QAction* verborgen(QMenu* menue, const char* name, const QString& text)
{
    QAction* a = ausgegraut(menue, name, text);
    a->setVisible(false);
    return a;
}

QMenu* untermenue(QMenu* eltern, const char* name, const QString& text)
{
    QMenu* m = eltern->addMenu(text);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}

// The kind that the context menu and the column print refer to; none for any other text.
bool artDerGruppe(Art* art)
{
    const QString& g = Global::gKontoGruppe;
    if (g == QLatin1String("Einnahmen"))
        *art = Art::Ein;
    else if (g == QLatin1String("Ausgaben"))
        *art = Art::Fix;
    else if (g == QLatin1String("Sonstiges"))
        *art = Art::Sonst;
    else
        return false;
    return true;
}

const char* kArtName[3] = {"Ein", "Fix", "Sonst"};
} // namespace

bool frmMain::fensterZeigen(const QString& name) { return instanz()->m_fensterliste.zeigen(name); }

bool frmMain::zeilenPruefung(Pruefung p)
{
    const int ein = grdEin->zeilenAnzahl();
    const int fix = grdFix->zeilenAnzahl();
    const int sonst = grdSonst->zeilenAnzahl();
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
        if (chkNull(art)->isChecked()) {
            if (!ado(art)->setRecordSource(Summen::volleQuelle(art)))
                fehler(ado(art)->letzterFehler());
            gefiltert << art;
        }
    fensterZeigen(fenster);
    for (Art art : Summen::alleArten)
        if (gefiltert.contains(art))
            NullFilter(art);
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
    for (Art art : Summen::alleArten) {
        JahrSumme(art);
        MonatSumme(art);
    }
    SaldoAnzeigen();
}

void frmMain::menueAufbauen()
{
    QMenuBar* leiste = menuBar();

    // ---- Kassolo ----
    mnuKassolo = leiste->addMenu(QStringLiteral("&Kassolo"));
    mnuKassolo->setObjectName(QStringLiteral("mnuFile"));
    QAction* neuJahr = eintrag(mnuKassolo, "mnuFileNew", QStringLiteral("&Neues Jahr (Kassolo) anlegen"));
    QAction* neuBen = eintrag(mnuKassolo, "mnuNeuBen", QStringLiteral("&weiteres Kassolo für dieses Jahr anlegen"));
    QAction* vorOeffnen = mnuKassolo->addSeparator();
    verborgen(mnuKassolo, "mnuSaveAs", QStringLiteral("Kassolo &speichern unter"));
    mnuKassolo->addSeparator();
    QAction* loeschen = eintrag(mnuKassolo, "mnuKslDelete", QStringLiteral("Kassolo &löschen"));
    mnuKassolo->addSeparator();
    ausgegraut(mnuKassolo, "mnuSicherung", QStringLiteral("Sicherungs&kopie Kassolo erstellen"));
    ausgegraut(mnuKassolo, "mnuRueckSichern", QStringLiteral("Sicherungskopie Kassolo wiederherstellen"));
    mnuKassolo->addSeparator();
    ausgegraut(mnuKassolo, "mnuSicherungZus", QStringLiteral("Sicherungs&kopie der Zusatzprogramme erstellen "));
    ausgegraut(mnuKassolo, "mnuRueckSichZus", QStringLiteral("Sicherungskopie  der Zusatzprogramme wiederherstellen"));
    mnuKassolo->addSeparator();
    ausgegraut(mnuKassolo, "mnuImp87", QStringLiteral("Daten importieren aus Version 8.7"));
    ausgegraut(mnuKassolo, "mnuImport8", QStringLiteral("Daten importieren aus Versionen 8 - 8.5"));
    QAction* oldVers5Imp =
        eintrag(mnuKassolo, "mnuOldVers5Imp", QStringLiteral("Daten importieren aus Versionen 5 - 7"));
    mnuKassolo->addSeparator();
    QAction* datenHolen = eintrag(mnuKassolo, "mnuDatenHolen",
                                  QStringLiteral("Daten aus Versionen ab 8.0 in geöffnete Datenbank übernehmen "));
    mnuKassolo->addSeparator();
    ausgegraut(mnuKassolo, "mnuImpBank", QStringLiteral("Nur Bankkonten importieren"));
    mnuKassolo->addSeparator();
    QAction* beenden = eintrag(mnuKassolo, "mnuFileExit", QStringLiteral("&Beenden"));
    connect(oldVers5Imp, &QAction::triggered, this, [] { fensterZeigen(QStringLiteral("frmImport")); });
    // The merge starts as soon as the import window shows.
    connect(datenHolen, &QAction::triggered, this, [] { fensterZeigen(QStringLiteral("frmImportDatenHolen")); });
    connect(neuJahr, &QAction::triggered, this, [this] {
        frmNeuBenutzer dlg(this);
        dlg.Tag = QStringLiteral("NeuesJahr");
        dlg.exec();
    });
    connect(neuBen, &QAction::triggered, this, [this] {
        frmNeuBenutzer dlg(this);
        dlg.exec();
    });
    connect(loeschen, &QAction::triggered, this, [this] {
        frmLoesche dlg(this);
        dlg.exec();
    });
    connect(beenden, &QAction::triggered, this, &QWidget::close);

    // ---- Drucken ----
    QMenu* druck = leiste->addMenu(QStringLiteral("&Drucken"));
    druck->setObjectName(QStringLiteral("mnuPrint"));
    verborgen(druck, "mnuDrucker", QStringLiteral("&Drucker einrichten"));
    QAction* filePrint = eintrag(druck, "mnuFilePrint", QStringLiteral("Drucke &Monatsübersicht"));
    filePrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    druck->addSeparator();
    QAction* printAusw = eintrag(druck, "mnuPrintAusw", QStringLiteral("Nur Konten mit &Auswahl 'Erledigt' drucken"));
    druck->addSeparator();
    QAction* druEin = eintrag(druck, "mnuDruEin", QStringLiteral("Drucke &Einnahmen"));
    QAction* druFix = eintrag(druck, "mnuDruFix", QStringLiteral("Drucke &Fixe Ausgaben"));
    QAction* druSon = eintrag(druck, "mnuDruSon", QStringLiteral("Drucke &Sonstige Ausgaben"));
    druck->addSeparator();
    QAction* druckEinz = eintrag(druck, "mnuDruckEinz", QStringLiteral("Drucke Einzel-&Nachweise"));
    druck->addSeparator();
    QMenu* jahre = untermenue(druck, "mnuJahre", QStringLiteral("Drucke &Jahresübersichten"));
    QAction* druckJahr = eintrag(jahre, "mnuDruckJahr", QStringLiteral("Drucke &Jahresübersicht &Alle"));
    QAction* druckJahEin = eintrag(jahre, "mnuDruckJahEin", QStringLiteral("Drucke Jahresübersicht &Einnahmen"));
    QAction* druckJahrFix = eintrag(jahre, "mnuDruckJahrFix", QStringLiteral("Drucke Jahresübersicht &Fixe Kosten"));
    QAction* druckJahrSonst =
        eintrag(jahre, "mnuDruckJahrSonst", QStringLiteral("Drucke Jahresübersicht &Sonstige Kosten"));
    connect(filePrint, &QAction::triggered, this, [] { fensterZeigen(QStringLiteral("DruckMonEinaus")); });
    connect(printAusw, &QAction::triggered, this, [] { fensterZeigen(QStringLiteral("frmAnsichtSumErl")); });
    const struct {
        QAction* a;
        Pruefung p;
        const char* gruppe;
        const char* fenster;
    } druckKonten[3] = {{druEin, Pruefung::DruckEin, "Einnahmen", "frmSpaltenAuswahl"},
                        {druFix, Pruefung::DruckFix, "Ausgaben", "frmSpaltenAuswahlFix"},
                        {druSon, Pruefung::DruckSonst, "Sonstiges", "frmSpaltenAuswahlSonst"}};
    for (const auto& d : druckKonten) {
        const Pruefung p = d.p;
        const QString gruppe = QLatin1String(d.gruppe);
        const QString fenster = QLatin1String(d.fenster);
        connect(d.a, &QAction::triggered, this, [this, p, gruppe, fenster] {
            if (!zeilenPruefung(p))
                return;
            Global::gKontoGruppe = gruppe;
            fensterZeigen(fenster);
        });
    }
    connect(druckEinz, &QAction::triggered, this, [] { fensterZeigen(QStringLiteral("frmDetailsPrint")); });

    // ---- Export HTML ----
    QMenu* exp = leiste->addMenu(QStringLiteral("&Export HTML"));
    exp->setObjectName(QStringLiteral("mnuExp"));
    QAction* expEin = eintrag(exp, "mnuExpEin", QStringLiteral("Export Tabelle &Einnahmen"));
    QAction* expFix = eintrag(exp, "mnuExpFix", QStringLiteral("Export Tabelle &Fixe Kosten"));
    QAction* expSon = eintrag(exp, "mnuExpSon", QStringLiteral("Export Tabelle &Sonstige Kosten"));
    QAction* expMon = eintrag(exp, "mnuExpMon", QStringLiteral("&Export Monatsübersicht"));
    connect(expEin, &QAction::triggered, this, [this] { HtmlExport::kategorien(this, Art::Ein); });
    connect(expFix, &QAction::triggered, this, [this] { HtmlExport::kategorien(this, Art::Fix); });
    connect(expSon, &QAction::triggered, this, [this] { HtmlExport::kategorien(this, Art::Sonst); });
    connect(expMon, &QAction::triggered, this, [] { fensterZeigen(QStringLiteral("MonatsUebersichtExportieren")); });

    // ---- Ansicht ----
    QMenu* ansicht = leiste->addMenu(QStringLiteral("&Ansicht"));
    ansicht->setObjectName(QStringLiteral("mnuView"));
    QAction* uebersicht = eintrag(ansicht, "mnuUebersichtMonat", QStringLiteral("Monats&übersicht"));
    QAction* sumErl = eintrag(ansicht, "mnuSumErl", QStringLiteral("Monatsübersicht nur Konten mit Auswahl Erledigt"));
    ansicht->addSeparator();
    QMenu* jahrEinAus = untermenue(ansicht, "mnuJahrEinAus", QStringLiteral("&Jahresübersichten"));
    QAction* jahrAlles = eintrag(jahrEinAus, "mnuJahrAlles", QStringLiteral("&Einnahmen und Ausgaben"));
    QAction* jahrEinAlle = eintrag(jahrEinAus, "mnuJahrEinAlle", QStringLiteral("&Einnahmen"));
    QAction* jahrFixAlle = eintrag(jahrEinAus, "mnuJahrFixAlle", QStringLiteral("&Fixe Ausgaben"));
    QAction* jahrSonstAus = eintrag(jahrEinAus, "mnuJahrSonstAus", QStringLiteral("&Sonstige Ausgaben"));
    ansicht->addSeparator();
    QAction* steuer = eintrag(ansicht, "mnuSteuer", QStringLiteral("Steuerabzugfähige Fixe Kosten "));
    connect(uebersicht, &QAction::triggered, this, [] { fensterZeigen(QStringLiteral("DruckMonEinaus")); });
    connect(sumErl, &QAction::triggered, this, [] { fensterZeigen(QStringLiteral("frmAnsichtSumErl")); });
    connect(jahrAlles, &QAction::triggered, this, [this] {
        fensterBefehl(Pruefung::Alle, true, {Art::Ein, Art::Fix, Art::Sonst}, QStringLiteral("frmJahr"));
    });
    connect(jahrEinAlle, &QAction::triggered, this,
            [this] { fensterBefehl(Pruefung::Ein, true, {Art::Ein}, QStringLiteral("frmJahrEinAlle")); });
    connect(jahrFixAlle, &QAction::triggered, this,
            [this] { fensterBefehl(Pruefung::Fix2, true, {Art::Fix}, QStringLiteral("frmJahrFixAlle")); });
    connect(jahrSonstAus, &QAction::triggered, this,
            [this] { fensterBefehl(Pruefung::Sonst2, true, {Art::Sonst}, QStringLiteral("frmJahrSonstAlle")); });
    connect(steuer, &QAction::triggered, this, [this] {
        if (!zeilenPruefung(Pruefung::Alle))
            return;
        fensterZeigen(QStringLiteral("frmSteuer"));
        for (Art art : Summen::alleArten)
            NullFilter(art);
    });
    connect(druckJahr, &QAction::triggered, jahrAlles, &QAction::trigger);
    connect(druckJahEin, &QAction::triggered, jahrEinAlle, &QAction::trigger);
    connect(druckJahrFix, &QAction::triggered, jahrFixAlle, &QAction::trigger);
    connect(druckJahrSonst, &QAction::triggered, jahrSonstAus, &QAction::trigger);

    // ---- Monat ----
    QMenu* monat = leiste->addMenu(QStringLiteral("&Monat"));
    monat->setObjectName(QStringLiteral("mnuMonat"));
    const char* monatNamen[12] = {"mnuJan", "mnuFeb", "mnuMae", "mnuApr", "mnuMai", "mnuJun",
                                  "mnuJul", "mnuaug", "mnuSep", "mnuOkt", "mnuNov", "mnuDez"};
    const char* monatTexte[12] = {"&Januar", "&Februar", "M&ärz",      "&April",   "&Mai",      "J&uni",
                                  "Ju&li",   "Au&gust",  "&September", "&Oktober", "&November", "&Dezember"};
    for (int i = 0; i < 12; ++i) {
        QAction* a = eintrag(monat, monatNamen[i], QString::fromUtf8(monatTexte[i]));
        connect(a, &QAction::triggered, this, [this, i] { MonatSetzen(i); });
    }

    // ---- Diagramm ----
    QMenu* diagramm = leiste->addMenu(QStringLiteral("&Diagramm"));
    diagramm->setObjectName(QStringLiteral("mnuDiagramm"));
    QAction* diagrSaldo = eintrag(diagramm, "mnuDiagrSaldo", QStringLiteral("&Einnahmen, Ausgaben, Saldo alle Monate"));
    QAction* summenD = eintrag(diagramm, "mnuSummen", QStringLiteral("Einnahmen, Fixe, Sonstige, Saldo  alle &Monate"));
    diagramm->addSeparator();
    QAction* diagrEinn = eintrag(diagramm, "mnuDiagrEinn", QStringLiteral("Nur &Einnahmen je Monat"));
    QAction* fixKoMon = eintrag(diagramm, "mnuFixKoMon", QStringLiteral("Nur &fixe Kosten je Monat"));
    QAction* diagrSonst = eintrag(diagramm, "mnuDiagrSonst", QStringLiteral("Nur &sonstige Kosten je Monat"));
    diagramm->addSeparator();
    QAction* diagrAusw = eintrag(diagramm, "mnuDiagrAusw", QStringLiteral("Konten nach Auswahl"));
    diagramm->addSeparator();
    QAction* diagrJahr = eintrag(diagramm, "mnuDiagrJahr", QStringLiteral("Darstellung Summen &Jahr"));
    QAction* diagrSumFix = eintrag(diagramm, "mnuDiagrSumFix", QStringLiteral("Darstellung Summen &alle Konten Jahr"));
    for (auto [a, fenster] : {std::pair{diagrSaldo, "frmDiagrSaldo"}, std::pair{summenD, "frmDiagrSummen"}}) {
        const QString f = QLatin1String(fenster);
        connect(a, &QAction::triggered, this, [this, f] {
            if (!zeilenPruefung(Pruefung::Alle))
                return;
            SummenNeuBerechnen();
            fensterZeigen(f);
            if (!adoSummen->setRecordSource(QStringLiteral("select * from Summen Order by Monat")))
                fehler(adoSummen->letzterFehler());
        });
    }
    connect(diagrEinn, &QAction::triggered, this,
            [this] { fensterBefehl(Pruefung::Ein, true, {Art::Ein}, QStringLiteral("frmDiagrEinn")); });
    connect(fixKoMon, &QAction::triggered, this,
            [this] { fensterBefehl(Pruefung::Fix1, true, {Art::Fix}, QStringLiteral("frmDiagramm")); });
    connect(diagrSonst, &QAction::triggered, this,
            [this] { fensterBefehl(Pruefung::Sonst1, true, {Art::Sonst}, QStringLiteral("frmDiagrSonst")); });
    connect(diagrAusw, &QAction::triggered, this, [this] {
        fensterBefehl(Pruefung::Alle, true, {Art::Ein, Art::Fix, Art::Sonst}, QStringLiteral("frmAuswahlKonten"));
    });
    connect(diagrJahr, &QAction::triggered, this,
            [this] { fensterBefehl(Pruefung::Alle, true, {}, QStringLiteral("frmDiagrJahr")); });
    connect(diagrSumFix, &QAction::triggered, this,
            [this] { fensterBefehl(Pruefung::Alle, true, {}, QStringLiteral("frmDiagrSumFix")); });

    // ---- Konto ----
    QMenu* konto = leiste->addMenu(QStringLiteral("&Konto"));
    konto->setObjectName(QStringLiteral("mnuKonto"));
    const struct {
        const char* menue;
        const char* text;
        const char* namen[7];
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
    for (int k = 0; k < 3; ++k) {
        const Art art = Art(k);
        QMenu* m = untermenue(konto, arten[k].menue, QString::fromUtf8(arten[k].text));
        connect(eintrag(m, arten[k].namen[0], QStringLiteral("&Löschen")), &QAction::triggered, this,
                [this, art] { KontoLoeschen(art); });
        connect(eintrag(m, arten[k].namen[1], QStringLiteral("&Bearbeiten")), &QAction::triggered, this,
                [this, art] { KontoBearbeiten(art); });
        connect(eintrag(m, arten[k].namen[2], QStringLiteral("&Neues Konto anlegen")), &QAction::triggered, this,
                [this, art] { KontoNeu(art); });
        m->addSeparator();
        connect(eintrag(m, arten[k].namen[3], QStringLiteral("Alle &Konten des Jahres löschen")), &QAction::triggered,
                this, [this, art] { Jahresloeschen::kontenLoeschen(this, art); });
        connect(eintrag(m, arten[k].namen[4], QStringLiteral("Alle &Beträge des Jahres löschen")), &QAction::triggered,
                this, [this, art] { Jahresloeschen::betraegeLoeschen(this, art); });
        m->addSeparator();
        connect(eintrag(m, arten[k].namen[5], QStringLiteral("Alle &Checkboxen \"Erledigt\" deaktivieren")),
                &QAction::triggered, this, [this, art] { Jahresloeschen::erledigtLoeschen(this, art); });
        if (k < 2)
            konto->addSeparator();
    }
    konto->addSeparator();
    connect(eintrag(konto, "mnuEinzNwDel", QStringLiteral("Alle Einzelnachweise löschen")), &QAction::triggered, this,
            [this] { Jahresloeschen::einzelnachweiseLoeschen(this); });

    // ---- Extras ----
    QMenu* extras = leiste->addMenu(QStringLiteral("&Extras"));
    extras->setObjectName(QStringLiteral("mnuExtras"));
    verborgen(extras, "mnuTermine", QStringLiteral("&Dativo"));
    QAction* warlet = eintrag(extras, "mnuWarlet", QStringLiteral("&Warlino"));
    extras->addSeparator();
    QAction* verbrauch = eintrag(extras, "mnuVerbrauch", QStringLiteral("&Vorazidurazurezezud Strom Wasser Gas"));
    extras->addSeparator();
    QAction* brief = eintrag(extras, "mnuBrief", QStringLiteral("&Posmaro"));
    QAction* text = eintrag(extras, "mnuText", QStringLiteral("&Textverarbeitung"));
    extras->addSeparator();
    QAction* leistor = eintrag(extras, "mnuLeistor", QStringLiteral("&Programm - Bar"));
    extras->addSeparator();
    QAction* rechner = eintrag(extras, "mnuRechner", QStringLiteral("Rechner"));
    QAction* wrechner = eintrag(extras, "mnuWrechner", QStringLiteral("&Währungsrechner"));
    extras->addSeparator();
    QAction* kasse = eintrag(extras, "mnuKasse", QStringLiteral("Kasse / Konto führen"));
    connect(warlet, &QAction::triggered, this, [this] { Hauptstarts::warlino(this); });
    connect(verbrauch, &QAction::triggered, this, [] { Hauptstarts::verbrauch(); });
    connect(brief, &QAction::triggered, this, [] { Hauptstarts::brief(); });
    connect(text, &QAction::triggered, this, [] { Hauptstarts::textverarbeitung(); });
    connect(leistor, &QAction::triggered, this, [] { Hauptstarts::leistor(); });
    connect(rechner, &QAction::triggered, this, [] { Hauptstarts::rechner(); });
    connect(wrechner, &QAction::triggered, this, [this] {
        frmWaehrungsRechn dlg(this);
        dlg.exec();
    });
    connect(kasse, &QAction::triggered, this, [] { fensterZeigen(QStringLiteral("frmBankkNeu")); });

    // ---- Tabellen ----
    QMenu* tabellen = leiste->addMenu(QStringLiteral("&Tabellen"));
    tabellen->setObjectName(QStringLiteral("mnuTabellen"));
    QAction* alleSummen = eintrag(tabellen, "mnuAlleSummen", QStringLiteral("Summen aktualisieren"));
    tabellen->addSeparator();
    QAction* init = eintrag(tabellen, "mnuInitialisieren", QStringLiteral("Datenbank neu nummerieren"));
    QAction* sort = eintrag(tabellen, "mnuSort", QStringLiteral("Von Hand durch Nummerierung sortieren"));
    connect(alleSummen, &QAction::triggered, this, &frmMain::mnuAlleSummen_Click);
    connect(init, &QAction::triggered, this, &frmMain::mnuInitialisieren_Click);
    connect(sort, &QAction::triggered, this, &frmMain::mnuSort_Click);

    // ---- Optionen ----
    mnuOptionen = leiste->addMenu(QStringLiteral("&Optionen"));
    mnuOptionen->setObjectName(QStringLiteral("mnuOptionen"));
    mnuEinstellung = eintrag(mnuOptionen, "mnuEinstellung", QStringLiteral("Einstellungen Schrift-Farbe-Geräusche"));
    mnuOptionen->addSeparator();
    mnuSaldoBis = eintrag(mnuOptionen, "mnuSaldoBis", QStringLiteral("Erweiterte Saldoanzeige Statusbar"));
    mnuSaldoBis->setCheckable(true);
    mnuOptionen->addSeparator();
    QAction* psw = eintrag(mnuOptionen, "mnuPsw", QStringLiteral("Passwort einrichten"));
    mnuOptionen->addSeparator();
    // The backup at closing can be switched and its folder chosen here: the message of a
    // failed backup sends the user to this menu for it.
    QAction* sicherungWo = eintrag(mnuOptionen, "mnuSicherungWo", QStringLiteral("Pfad für Sicherung festlegen"));
    mnuSichCopy = eintrag(mnuOptionen, "mnuSichCopy", QStringLiteral("Beim Beenden Sicherungskopie anlegen"));
    mnuSichCopy->setCheckable(true);
    connect(mnuSichCopy, &QAction::triggered, this, [this] {
        const bool an = mnuSichCopy->isChecked();
        if (!optionSchreiben(QStringLiteral("Freixtxt"), an ? QStringLiteral("ja") : QString(QLatin1String(""))))
            mnuSichCopy->setChecked(!an);
    });
    connect(sicherungWo, &QAction::triggered, this, [this] {
        const QString ordner = modBrowseForFolder::OrdnerWaehlen(QStringLiteral("Ordner für die Sicherungskopien"),
                                                                 Hauptstarts::sicherungsOrdner(), this);
        if (!ordner.isEmpty())
            Hauptstarts::setzeSicherungsOrdner(ordner);
    });
    connect(mnuEinstellung, &QAction::triggered, this, [this] {
        frmOptions dlg(offenesBuch(), {grdEin, grdFix, grdSonst}, this);
        dlg.exec();
    });
    connect(mnuSaldoBis, &QAction::triggered, this, &frmMain::mnuSaldoBis_Click);
    connect(psw, &QAction::triggered, this, [this] {
        frmPasswort dlg(this);
        dlg.exec();
    });

    // ---- ? ----
    QMenu* hilfe = leiste->addMenu(QStringLiteral("&?"));
    hilfe->setObjectName(QStringLiteral("mnuHelp"));
    QAction* hilfeHtml = eintrag(hilfe, "mnuHilfeHtml", QStringLiteral("&Hilfe..."));
    verborgen(hilfe, "mnuPDF", QStringLiteral("Hilfe &PDF-Format"));
    QAction* hilfe2 = eintrag(hilfe, "mnuHilfe2", QStringLiteral("&Schnellhilfe dieses Fenster"));
    hilfe->addSeparator();
    QAction* land =
        eintrag(hilfe, "mnuLand", QStringLiteral("Ländereinstellungen prüfen (bei falscher Zahlenanzeige) "));
    hilfe->addSeparator();
    QAction* web = eintrag(hilfe, "mnuWebSite", QStringLiteral("Kassolo im Internet"));
    connect(hilfeHtml, &QAction::triggered, this, [] { Hauptstarts::hilfe(QStringLiteral("anforderungen.htm")); });
    connect(hilfe2, &QAction::triggered, this, [] { Hauptstarts::hilfe(QStringLiteral("kassolo.htm")); });
    connect(land, &QAction::triggered, this, [this] { Hauptstarts::laenderHinweis(this); });
    connect(web, &QAction::triggered, this, [] { Hauptstarts::webSeite(); });

    // The start-window subsystem brings the book switch and the about box; they go where
    // this menu bar keeps them: after the new-book entries, and at the end of "&?".
    BuchWechselUndInfoEinfuegen(this, mnuKassolo);
    if (auto* oeffnen = findChild<QAction*>(QStringLiteral("mnuFileOpen"))) {
        mnuKassolo->removeAction(oeffnen);
        const QList<QAction*> liste = mnuKassolo->actions();
        const int nach = liste.indexOf(vorOeffnen);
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

    // ---- context menu of the grids ----
    mnuKontoPP = new QMenu(QStringLiteral("KontoPP"), this);
    mnuKontoPP->setObjectName(QStringLiteral("mnuKontoPP"));
    const auto kontext = [this](const char* name, const QString& text, void (frmMain::*befehl)(Art)) {
        QAction* a = eintrag(mnuKontoPP, name, text);
        connect(a, &QAction::triggered, this, [this, befehl] {
            Art art;
            if (artDerGruppe(&art))
                (this->*befehl)(art);
        });
    };
    kontext("mnuKoBearb", QStringLiteral("Bearbeiten Konto"), &frmMain::KontoBearbeiten);
    kontext("mnuKoNeu", QStringLiteral("Neues Konto anlegen"), &frmMain::KontoNeu);
    kontext("mnuKoLoesch", QStringLiteral("Löschen Konto"), &frmMain::KontoLoeschen);
    kontext("mnuKtoJahr", QStringLiteral("Jahresübersicht Konto"), &frmMain::KontoJahr);
    kontext("mnuUmb", QStringLiteral("Umbenennen Konto "), &frmMain::KontoUmbenennen);
    mnuKontoPP->addSeparator();
    QAction* bemerkungen = eintrag(mnuKontoPP, "mnuBemerkungen", QStringLiteral("Bemerkungen zum Konto"));
    connect(bemerkungen, &QAction::triggered, this, [] {
        Art art;
        if (artDerGruppe(&art))
            fensterZeigen(QStringLiteral("frmMemo") + QLatin1String(kArtName[int(art)]));
    });
    mnuKontoPP->addSeparator();
    eintrag(mnuKontoPP, "mnuClose", QStringLiteral("Menü schließen"));
}
