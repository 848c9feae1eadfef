#include "oberflaeche/dialoge.h"
#include "fensterrundgang.h"
#include "mainwindow/frmverbrauch.h"
#include "mainwindow/diagrammseite.h"
#include "mainwindow/mediumseite.h"
#include "testrahmen.h"
#include "jahrimdatenordner.h"
#include "verbrauchumgebung.h"

#include <QAction>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace verbrauch;

// Every window Riduruzid's main window opens by name comes up on the screen, large
// enough and with its title, by its registration and by the button or menu entry a user
// takes; the commands among the names open no window of their own.
class FensterrundgangVerbrauchTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { fensterAufraeumen(); }

    void alleFenster()
    {
        JahrImDatenordner j(QStringLiteral("Riduruzid.zkv"));
        VerbrauchUmgebung& u = j.u;

        // The main window as the start window shows it.
        auto* haupt = new frmVerbrauch(j.db);
        haupt->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(haupt));

        // The tab a button lies on is shown first, as a user must.
        const auto reiter = [haupt](int index) { return [haupt, index] { haupt->TabStrip->setCurrentIndex(index); }; };
        const auto knopf = [haupt](QPushButton* k) { return [k] { QTest::mouseClick(k, Qt::LeftButton); }; };
        const auto menue = [](QAction* a) { return [a] { a->trigger(); }; };
        // The start-month input is cancelled: a new start month would end the program.
        const auto startMonat = [haupt](int index) {
            return [haupt, index] {
                haupt->TabStrip->setCurrentIndex(index);
                Dialoge::skript().eingaben << QString();
            };
        };
        const QString diagramm = QStringLiteral("Diagramme Durorerirevaduzoduva");
        using F = Fensterrundgang::Fenster;
        const QList<F> fenster = {
            {"frmEingabeVerbrauchS", "Eingabe Zählerstand Strom", knopf(haupt->Frame1->eingabeKnopf[0]), reiter(0)},
            {"frmEingabeVerbrauchNS", "Eingabe Zählerstand Nacht - Strom", knopf(haupt->Frame1->eingabeKnopf[1]),
             reiter(0)},
            {"frmEingabeVerbrauchW", "Eingabe Zählerstand Wasser", knopf(haupt->Frame2->eingabeKnopf[0]), reiter(1)},
            {"frmEingabeVerbrauchAbW", "Eingabe Zählerstand Abwasser", knopf(haupt->Frame2->eingabeKnopf[1]),
             reiter(1)},
            {"frmEingabeVerbrauch", "Eingabe Zählerstand Gas", knopf(haupt->Frame3->eingabeKnopf[0]), reiter(2)},
            {"frmPreisJeKws", "Eingabe Preis je Kilowattstunde Strom in Cent", knopf(haupt->Frame1->preisKnopf[0]),
             reiter(0)},
            {"frmPreisJeKwsN", "Eingabe Preis je Kilowattstunde Nacht - Strom", knopf(haupt->Frame1->preisKnopf[1]),
             reiter(0)},
            {"frmPreisJeKubikW", "Eingabe Preis je Kubikmeter Wasser", knopf(haupt->Frame2->preisKnopf[0]), reiter(1)},
            {"frmPreisJeKubikAbW", "Eingabe Preis je Kubikmeter Abwasser", knopf(haupt->Frame2->preisKnopf[1]),
             reiter(1)},
            {"frmPreisJeKubikG", "Eingabe Preis je kWh Gas", knopf(haupt->Frame3->preisKnopf[0]), reiter(2)},
            {"frmGrdGebMo", "Grundgebühr Strom monatlich", knopf(haupt->Frame1->grundgebKnopf[0]), reiter(0)},
            {"frmGrdGebMoW", "Grundgebühr Wasser monatlich", knopf(haupt->Frame2->grundgebKnopf[0]), reiter(1)},
            {"frmGrdGebMoAW", "Grundgebühr Abwasser monatlich", knopf(haupt->Frame2->grundgebKnopf[1]), reiter(1)},
            {"frmGrdGebMoG", "Grundgebühr Gas monatlich", knopf(haupt->Frame3->grundgebKnopf[0]), reiter(2)},
            {"frmHochrechnung", "Hochrechnung auf das Jahr", menue(haupt->mnuHochrechnung), reiter(0)},
            // The help pictures are windows without a title bar.
            {"frmHilfe", QString(), menue(haupt->mnuHelp), {}},
            {"frmHilfeZaehlerWechs", QString(), menue(haupt->mnuHelpZW), {}},
            {"frmDiagrammStrom", diagramm, knopf(haupt->Frame5->cmdStrom), reiter(5)},
            {"frmDiagrammNachtstrom", diagramm, knopf(haupt->Frame5->cmdNachtstrom), reiter(5)},
            {"frmDiagrammWasser", diagramm, knopf(haupt->Frame5->cmdWasser), reiter(5)},
            {"frmDiagrammAbwasser", diagramm, knopf(haupt->Frame5->cmdAbwasser), reiter(5)},
            {"frmDiagrammWW", diagramm, knopf(haupt->Frame5->cmdWasAbw), reiter(5)},
            {"frmDiagrammGas", diagramm, knopf(haupt->Frame5->cmdGas), reiter(5)},
            // The chart on electricity by its bare name: no button of its own.
            {"frmDiagramm", diagramm, {}, reiter(5)},
            {"frmDiagrVergleich", diagramm, knopf(haupt->Frame5->Command1), reiter(5)},
            // Commands: their questions are the scripted message and input boxes.
            {"StartMonatAnpassenS", std::nullopt, knopf(haupt->Frame1->beginn), startMonat(0)},
            {"StartMonatAnpassenW", std::nullopt, knopf(haupt->Frame2->beginn), startMonat(1)},
            {"StartMonatAnpassenG", std::nullopt, knopf(haupt->Frame3->beginn), startMonat(2)},
            {"WerteNeuBerechnen", std::nullopt, menue(haupt->mnuRechnen), reiter(0)},
            {"WerteLoeschen", std::nullopt, menue(haupt->mnuDelete), reiter(0)},
        };
        const QStringList fehler = Fensterrundgang::pruefen(haupt->fensterliste(), fenster);
        QVERIFY(Fensterrundgang::ohneFehler(fehler));
        QCOMPARE(u.beendet, 0);
    }
};
TESTKLASSE(FensterrundgangVerbrauchTest)
#include "test_fensterrundgang.moc"
