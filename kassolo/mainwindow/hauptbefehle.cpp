/*
 * Carries out the main window's commands that take several steps: the row checks before a command,
 * the sequence around opening a window, and the recomputing, renumbering and sorting over the
 * three kinds. The constructor has the menus and the toolbar built first; the ticks and the
 * pressed button are then read straight from their actions, so no second copy of that state is
 * kept. fensterBefehl asks zeilenPruefung and goes on only when it returns true. Work on the
 * categories themselves is handed to the frames, reached through m_haupt.
 */
#include "mainwindow/hauptbefehle.h"

#include "buch/global.h"
#include "tabellen/datengrid.h"
#include "oberflaeche/dialoge.h"
#include "mainwindow/frmmain.h"
#include "sums/summen.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

namespace kassolo {

using Art = Jahresbuch::Art;

Hauptbefehle::Hauptbefehle(frmMain& haupt) : QObject(&haupt), m_haupt(haupt)
{
    menueAufbauen();
    werkzeugleisteAufbauen();
}

// mnuSaldoBis and mnuSichCopy are null until menueAufbauen has looked them up, so these accessors
// must not be called before the constructor has got that far.
bool Hauptbefehle::saldoBis() const { return mnuSaldoBis->isChecked(); }
void Hauptbefehle::saldoBisSetzen(bool an) { mnuSaldoBis->setChecked(an); }
bool Hauptbefehle::sicherungBeimBeenden() const { return mnuSichCopy->isChecked(); }
void Hauptbefehle::sicherungBeimBeendenSetzen(bool an) { mnuSichCopy->setChecked(an); }
bool Hauptbefehle::nurAuswahl() const { return tbAuswahl->isChecked(); }
void Hauptbefehle::auswahlLoesen() { tbAuswahl->setChecked(false); }

void Hauptbefehle::kontextMenue(const QPoint& global) { mnuKontoPP->popup(global); }

void Hauptbefehle::kontoDrucken(Art art)
{
    // Indexed by int(art), so the order must stay that of Art: Art::Fix gives "mnuDruFix".
    // Triggering the menu entry runs its row check too; if druckMenue names the entry differently,
    // nothing happens here.
    const char* namen[3] = {"mnuDruEin", "mnuDruFix", "mnuDruSon"};
    if (auto* a = m_haupt.findChild<QAction*>(QLatin1String(namen[int(art)])))
        a->trigger();
}

bool Hauptbefehle::zeilenPruefung(Pruefung p)
{
    const int ein = m_haupt.rahmen(Art::Ein).grid()->zeilenAnzahl();
    const int fix = m_haupt.rahmen(Art::Fix).grid()->zeilenAnzahl();
    const int sonst = m_haupt.rahmen(Art::Sonst).grid()->zeilenAnzahl();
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
    // Reached only by a case that failed its check, and each of those has set both halves of the
    // text before its break.
    Dialoge::meldung(&m_haupt, QString::fromUtf8(erster) + QLatin1Char('\r') + QString::fromUtf8(zweiter),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Keins, QStringLiteral("Kassolo"));
    return false;
}

void Hauptbefehle::fensterBefehl(Pruefung p, bool summen, std::initializer_list<Art> ungefiltert,
                                 const QString& fenster)
{
    if (!zeilenPruefung(p))
        return;
    if (summen)
        m_haupt.summenNeuBerechnen();
    // Collected before the window opens, so that only the kinds whose ungefiltert() answered true
    // are filtered again afterwards. With {Ein, Fix} listed and only Ein answering true,
    // filterAnwenden runs for Ein alone.
    QList<Art> gefiltert;
    for (Art art : ungefiltert)
        if (m_haupt.rahmen(art).ungefiltert())
            gefiltert << art;
    m_haupt.fensterliste().zeigen(fenster);
    for (Art art : Summen::alleArten)
        if (gefiltert.contains(art))
            m_haupt.rahmen(art).filterAnwenden();
}

void Hauptbefehle::mnuFileOpen_Danach()
{
    // Goes one month on and then back, so that both calls are a real change and the month shown
    // ends as it began. From December, 12 + 1 = 13 becomes 1 and index 0 is set; then 1 - 1 = 0
    // becomes 12 and index 11 is set.
    int m = m_haupt.monat() + 1;
    if (m == 13)
        m = 1;
    m_haupt.monatIndexSetzen(m - 1);
    m = m_haupt.monat() - 1;
    if (m == 0)
        m = 12;
    m_haupt.monatIndexSetzen(m - 1);
}

void Hauptbefehle::mnuAlleSummen_Click()
{
    for (Art art : Summen::alleArten) {
        m_haupt.rahmen(art).jahrSumme();
        m_haupt.rahmen(art).monatsSumme();
    }
    // Comes after the loop, when the year and month sums of all three kinds have been renewed.
    m_haupt.SaldoAnzeigen();
}

void Hauptbefehle::mnuSort_Click()
{
    // Every category is listed while the numbers are typed; the unticked filters are stored.
    for (Art art : Summen::alleArten)
        if (m_haupt.rahmen(art).filterAn())
            m_haupt.rahmen(art).filterSetzen(false);
    m_haupt.vonHandSortieren();
    Dialoge::meldung(
        &m_haupt,
        QStringLiteral("In den linken Spalten der Tabellen wird jetzt die Reihnefolge durch Zahlen angezeigt\r\n"
                       "Durch ändern der Zahlen können Sie die Reihenefolge neu bestimmen\r\n"
                       "Nachdem Sie alle Zahlen angepasst haben, beenden Sie das Programm und starten Sie es neu!"),
        Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, QStringLiteral("Hinweis"));
}

void Hauptbefehle::mnuInitialisieren_Click()
{
    for (Art art : Summen::alleArten)
        m_haupt.rahmen(art).neuSortieren();
}

} // namespace kassolo
