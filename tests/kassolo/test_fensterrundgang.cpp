/*
 * Walks through a table of windows and lets Fensterrundgang::pruefen work through it against the
 * main window's list. A table row holds the registered name, the expected title, the way a user
 * opens the window and the preparation it needs; the small lambda factories above the table build
 * the last two. They return closures, so nothing is clicked while the table is being filled. The
 * findings come back as a list of strings and are judged once, after the tour.
 */
#include "hauptfensterbuch.h"
#include "testrahmen.h"
#include "umgebung.h"

#include "tabellen/datengrid.h"
#include "fensterrundgang.h"
#include "mainwindow/frmmain.h"

#include <QAction>
#include <QTest>

using namespace kassolo;

using Art = Jahresbuch::Art;

// Every window Kassolo's main window opens by name comes up on the screen, large enough
// and with its title, by its registration and by the menu entry, toolbar button or grid
// button a user takes; the commands among the names open no window of their own.
class FensterrundgangKassoloTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { fensterAufraeumen(); }

    void alleFenster()
    {
        KassoloUmgebung u;
        frmMain* haupt = hauptfensterMitBuch(u, 1);
        haupt->show();
        QVERIFY(QTest::qWaitForWindowExposed(haupt));

        // The action is looked up when the closure runs, not when the table is built. A missing
        // name fails through QVERIFY2, which returns from the closure and not from alleFenster.
        // The pointer name may be kept because the table passes string literals, which live as
        // long as the program.
        const auto menue = [haupt](const char* name) {
            return [haupt, name] {
                QAction* a = haupt->findChild<QAction*>(QLatin1String(name));
                QVERIFY2(a, name);
                a->trigger();
            };
        };
        // A category chosen as a click into its grid does: the first row, its key and the
        // group the context menu works on.
        const auto konto = [haupt](Art art) {
            // The choice made here decides which window a shared menu entry opens: mnuUmb stands
            // in three table rows and leads to frmKtoEinEdit after Ein, frmKtoFixEdit after Fix
            // and frmKtoEditSonst after Sonst. mnuBemerkungen and mnuKtoJahr work the same way.
            return [haupt, art] {
                Haupt::grid(haupt, art)->setAktuelleZelle(0, 1);
                haupt->artNennen(art);
                haupt->kontowahl().position = 0;
                // The key has to belong to the cell set above; value() is given no row of its own.
                haupt->kontowahl().konto = haupt->offenesBuch().kategorien(art)->value(QStringLiteral("nr")).toString();
            };
        };
        // The button at the start of a category's row opens its itemized entries.
        const auto zeilenKnopf = [haupt](Art art) {
            // Signals are public in Qt, so the test can emit the grid's own and needs no pixel
            // position. Row 0 is the row that konto() chooses.
            return [haupt, art] { emit Haupt::grid(haupt, art)->knopfGeklickt(0); };
        };
        using F = Fensterrundgang::Fenster;
        // An empty third field means that no user command is given for the window, an empty fourth
        // that no category has to be chosen, and std::nullopt as title that no window is expected.
        // The titles of the three frmMemo windows contain the category in row 0, here Gehalt,
        // Miete and Tanken, so a change to the first rows of the test book has to be followed
        // here.
        const QList<F> fenster = {
            {"frmNeuEin", " Neues Konto Einnahmen anlegen", menue("mnuKtoNeuEin"), konto(Art::Ein)},
            {"frmNeuFix", " Neues Konto Fixe Kosten anlegen", menue("mnuKtoAusNeu"), konto(Art::Fix)},
            {"frmNeuSonst", " Neues Konto    SONSTIGE  KOSTEN    anlegen", menue("mnuKoSoAuN"), konto(Art::Sonst)},
            {"frmBearbeitenEin", "Konto Einnahmen bearbeiten", menue("mnuBearbKoEinn"), konto(Art::Ein)},
            {"frmBearbeitenFix", "Konto Fixe Kosten bearbeiten", menue("mnubearbKoAusg"), konto(Art::Fix)},
            {"frmBearbeitenSonst", "  Konto Sonstige Kosten bearbeiten", menue("mnuKoSoAus"), konto(Art::Sonst)},
            {"frmLoeschEinn", "Konto Einnahmen  löschen", menue("mnuLoeschKoEinn"), konto(Art::Ein)},
            {"frmLoeschFix", "Konto löschen", menue("mnuLoeschKoAusg"), konto(Art::Fix)},
            {"frmLoeschSonst", "Konto Sonstiges löschen", menue("mnuKoSoAuL"), konto(Art::Sonst)},
            {"frmKtoEinEdit", " Kontonamen editieren", menue("mnuUmb"), konto(Art::Ein)},
            {"frmKtoFixEdit", " Kontonamen editieren", menue("mnuUmb"), konto(Art::Fix)},
            {"frmKtoEditSonst", " Kontonamen editieren", menue("mnuUmb"), konto(Art::Sonst)},
            {"frmMemoEin", "Bemerkungen zum Konto Gehalt (max 255 Zeichen)", menue("mnuBemerkungen"), konto(Art::Ein)},
            {"frmMemoFix", "Bemerkungen zum Konto Miete (max 255 Zeichen)", menue("mnuBemerkungen"), konto(Art::Fix)},
            {"frmMemoSonst", "Bemerkungen zum Konto Tanken (max 255 Zeichen)", menue("mnuBemerkungen"),
             konto(Art::Sonst)},
            {"frmJahrEin", "  JAHRESÜBERSICHT   EINNAHMEN", menue("mnuKtoJahr"), konto(Art::Ein)},
            {"frmJahrFix", "  JAHRESÜBERSICHT   FIXE AUSGABEN", menue("mnuKtoJahr"), konto(Art::Fix)},
            {"frmJahrSonst", "Jahresübersicht sonstige Ausgaben", menue("mnuKtoJahr"), konto(Art::Sonst)},
            {"frmEinznwEin", "Einzelnachweise Einnahmen", zeilenKnopf(Art::Ein), konto(Art::Ein)},
            {"frmEinznwFix", "Einzelnachweise fixe Kosten", zeilenKnopf(Art::Fix), konto(Art::Fix)},
            {"frmEinznwSonst", "Einzelnachweise sonstige Kosten", zeilenKnopf(Art::Sonst), konto(Art::Sonst)},
            {"frmJahr", "Jahresübersicht ", menue("mnuJahrAlles"), {}},
            {"frmJahrEinAlle", "Jahresübersicht Einnahmen", menue("mnuJahrEinAlle"), {}},
            {"frmJahrFixAlle", "Jahresübersicht Fixe Kosten", menue("mnuJahrFixAlle"), {}},
            {"frmJahrSonstAlle", "Jahresübersicht Sonstige Kosten", menue("mnuJahrSonstAus"), {}},
            {"frmSteuer", "Steuerabzugfähige  Kosten", menue("mnuSteuer"), {}},
            {"frmDetailsPrint", " Einzelnachweise drucken", menue("mnuDruckEinz"), {}},
            {"DruckMonEinaus", "  Kassolo Monatsübersicht", menue("mnuUebersichtMonat"), {}},
            {"frmAnsichtSumErl", "  Kassolo Monatsübersicht", menue("mnuSumErl"), {}},
            {"frmSpaltenAuswahl", "  Auswahl  Spalten ", menue("mnuDruEin"), {}},
            {"frmSpaltenAuswahlFix", "  Auswahl  Spalten ", menue("mnuDruFix"), {}},
            {"frmSpaltenAuswahlSonst", "  Auswahl  Spalten ", menue("mnuDruSon"), {}},
            {"frmDiagrSummen", "Diagramme Kassolo", menue("mnuSummen"), {}},
            {"frmDiagrSaldo", " Grafische Übersicht Saldo", menue("mnuDiagrSaldo"), {}},
            {"frmDiagramm", " Grafische Übersicht monatliche  \"Fixe Kosten\"", menue("mnuFixKoMon"), {}},
            {"frmDiagrEinn", " Grafische Übersicht monatliche  \"Einnahmen\"", menue("mnuDiagrEinn"), {}},
            {"frmDiagrSonst", " Grafische Übersicht monatliche  \"Sonstige Kosten\"", menue("mnuDiagrSonst"), {}},
            {"frmAuswahlKonten", "Kontenauswahl für Diagrammansicht", menue("mnuDiagrAusw"), {}},
            {"frmDiagrJahr",
             " Grafische Übersicht jährliche Summen    Einnahmen, Ausgaben und Saldo",
             menue("mnuDiagrJahr"),
             {}},
            {"frmDiagrSumFix", " Grafische Übersicht jährliche Summen \"Fixe Kosten\"", menue("mnuDiagrSumFix"), {}},
            {"frmBankkNeu", " Haushaltskasse oder Girokonto anlegen", menue("Giro"), {}},
            {"frmImport", " Import aller Daten des Kassoloes", menue("mnuOldVers5Imp"), {}},
            {"frmImportDatenHolen", " Import aller Daten des Kassoloes", menue("mnuDatenHolen"), {}},
            {"frmLand", "   Länder - Einstellungen überprüfen", menue("mnuLand"), {}},
            // Shown by itself when a book without categories opens.
            {"frmHilfeKontoAnlegen", "  Hilfe Konten anlegen", {}, {}},
            // The export asks for a file name only (the scripted dialog cancels).
            {"MonatsUebersichtExportieren", std::nullopt, menue("mnuExpMon"), {}},
        };
        const QStringList fehler = Fensterrundgang::pruefen(haupt->fensterliste(), fenster);
        QVERIFY(Fensterrundgang::ohneFehler(fehler));
        // Checked after the tour, since one of the triggered commands could have changed the value
        // on the way.
        QCOMPARE(u.beendet, 0);
    }
};
// The class is declared in a .cpp, so the moc output has to be included below; without it the
// Q_OBJECT parts would not link.
TESTKLASSE(FensterrundgangKassoloTest)
#include "test_fensterrundgang.moc"
