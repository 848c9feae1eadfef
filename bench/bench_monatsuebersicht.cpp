// The month overviews on a large household book: 3 × 200 categories with all twelve
// amounts, averages and year sums, half of them done-marked in every month. Measures the
// three tables without a window, a month picked in the overview window (with the main
// window's month change), opening the column choice and the HTML export. Prints the
// median of several runs (one in the quick run of bench/messung.h). With "--bilder <folder>" it instead writes pictures
// of the windows on a small book (month table in both layouts, combined, done-marked, column choice) for a look at
// them.
#include "buch/global.h"
#include "buch/jahresbuch.h"
#include "datenbank/datenbank.h"
#include "oberflaeche/dialoge.h"
#include "tabellen/flexgrid.h"
#include "tabellen/flextabelle.h"
#include "hauptfensterzugang.h"
#include "mainwindow/frmmain.h"
#include "grundwerte/monate.h"
#include "monthview/anmeldung.h"
#include "monthview/fensterteile.h"
#include "monthview/frmansichtsumerl.h"
#include "monthview/frmdruckvorschau.h"
#include "monthview/frmspaltenauswahl.h"
#include "monthview/monatsuebersicht.h"
#include "grundwerte/plattform.h"
#include "tabellen/tabellendruck.h"
#include "messung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace kassolo;

// A write that prepares the measured data must succeed.
#define GELINGT(ausdruck)                                                                                              \
    do {                                                                                                               \
        if (!(ausdruck))                                                                                               \
            qFatal("Vorbereitung fehlgeschlagen: %s (%s:%d)", #ausdruck, __FILE__, __LINE__);                          \
    } while (0)

namespace {
// Copies the file ksl80.zkx from the build folder to pfad, opens the copy and fills its three
// category tables with 200 rows each. The copy itself is not checked here, while a failed insert
// or commit ends the program through GELINGT.
void buchAnlegen(const QString& pfad)
{
    QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), pfad);
    // QFile::copy gives the copy the permissions of its source, so owner read and write are set
    // before the database is opened for the inserts.
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto db = Datenbank::oeffnen(pfad, {});
    // One transaction spans all 600 inserts and ends with the commit below. As t is declared after
    // db, it is destroyed first, while the database is still open.
    Datenbank::Transaktion t(*db);
    for (auto art : {Jahresbuch::Art::Ein, Jahresbuch::Art::Fix, Jahresbuch::Art::Sonst}) {
        // The order here must be that of werte further down: four fixed columns, then amount and
        // done mark for each month, 28 in all. The question marks are counted from this list, so a
        // new column needs only its value added to werte.
        QStringList felder = {QStringLiteral("lfdnr"), QStringLiteral("Kname"), QStringLiteral("Durchschnitt"),
                              QStringLiteral("SummeJahr")};
        for (int m = 1; m <= 12; ++m)
            felder << Jahresbuch::euroFeld(m) << Monate::feldPraefix(m) + QStringLiteral("Erledigt");
        QStringList fragen;
        for (int i = 0; i < felder.size(); ++i)
            fragen << QStringLiteral("?");
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(Jahresbuch::kategorieTabelle(art), felder.join(QLatin1Char(',')), fragen.join(QLatin1Char(',')));
        for (int k = 1; k <= 200; ++k) {
            // The year sum is twelve times the average: category 1 gets 21.5 and 258, category 200
            // gets 220.5 and 2646.
            QVariantList werte = {k, QStringLiteral("Konto %1").arg(k), 20.5 + k, 12 * (20.5 + k)};
            // The amounts rise by 0.37 a month, so category 1 has 11.37 in January and 15.44 in
            // December. Odd numbers are done in all twelve months, even ones in none, which makes
            // 100 of 200 in each table.
            for (int m = 1; m <= 12; ++m)
                werte << 10.0 + k + m * 0.37 << (k % 2 ? 1 : 0);
            GELINGT(db->ausfuehren(sql, werte));
        }
    }
    GELINGT(t.commit());
}

// A small book as a household would have it.
void kleinesBuchAnlegen(const QString& pfad)
{
    QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), pfad);
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto db = Datenbank::oeffnen(pfad, {});
    const struct {
        const char* tabelle;
        const char* name;
        double betrag;
        int erledigt;
    } zeilen[] = {{"Einnahmen", "Gehalt", 2450.8, 1},
                  {"Einnahmen", "Kindergeld", 250, 1},
                  {"Einnahmen", "Nebenjob", 320.5, 0},
                  {"FixeKosten", "Miete", 890, 1},
                  {"FixeKosten", "Strom", 74.5, 1},
                  {"FixeKosten", "Versicherungen", 112.35, 0},
                  {"FixeKosten", "Telefon und Internet", 39.99, 0},
                  {"FixeKosten", "Rundfunkbeitrag", 18.36, 1},
                  {"SonstigeKosten", "Lebensmittel", 412.8, 0},
                  {"SonstigeKosten", "Tanken", 96.4, 1},
                  {"SonstigeKosten", "Kleidung", 0, 0}};
    // The number runs on across the tables instead of starting again: income takes 1 to 3, fixed
    // costs 4 to 8, other costs 9 to 11.
    int nr = 0;
    for (const auto& z : zeilen) {
        // The same amount serves as the March value and as the average; 2450.8 therefore gives a
        // year sum of 29409.6. No other month is written.
        QVariantList werte{++nr, QString::fromUtf8(z.name), z.betrag, z.betrag, 12 * z.betrag, z.erledigt};
        GELINGT(db->ausfuehren(
            QStringLiteral("INSERT INTO %1 (lfdnr, Kname, maeEuro, Durchschnitt, SummeJahr, maeErledigt) "
                           "VALUES (?, ?, ?, ?, ?, ?)")
                .arg(QLatin1String(z.tabelle)),
            werte));
    }
}

// Builds the small book in a temporary folder, loads it into the main window and saves each window
// as a picture or PDF in ziel, which must exist already. Returns 1 when the book cannot be loaded,
// otherwise 0.
int bilder(const QString& ziel)
{
    QTemporaryDir tmp;
    const QString ordner = tmp.path() + QLatin1Char('/');
    // laden is given the bare file name, so the folder has to be set before it, with the slash at
    // its end.
    Global::gDatenPfad = ordner;
    const QString buchName = QStringLiteral("2025 Familie Kassolo.zkh");
    kleinesBuchAnlegen(ordner + buchName);
    frmMain* f = laufendesHauptfenster();
    QString meldung;
    if (!f->laden(buchName, &meldung))
        return 1;
    // Counted from zero, so 2 is March, the one month kleinesBuchAnlegen fills.
    f->monatIndexSetzen(2);
    f->Form_Activate();
    f->summenNeuBerechnen();
    // Events are processed once so that the shown window is laid out, and again after the grids
    // have applied their appearance, so that the picture holds the final state. The window stays
    // open, so one window can be pictured several times.
    auto bild = [&](QWidget* w, const char* name) {
        w->show();
        QApplication::processEvents();
        // findChild gives null when the window has no grid of that name, which lets one function
        // serve all the windows.
        if (auto* g = w->findChild<FlexGrid*>(QStringLiteral("grdDruckMonat")))
            g->darstellungAnwenden();
        if (auto* g = w->findChild<FlexGrid*>(QStringLiteral("grdAusgaben")))
            g->darstellungAnwenden();
        QApplication::processEvents();
        w->grab().save(ziel + QLatin1Char('/') + QLatin1String(name));
    };
    {
        frmDruckVorschau d(f->offenesBuch(), monatsVorgaben(*f), f);
        bild(&d, "monat_hoch.png");
        // click() acts like a user's click and the state stays: the third picture is taken after
        // both boxes have been clicked.
        d.chkQuer->click();
        bild(&d, "monat_quer.png");
        d.Check2->click();
        bild(&d, "ausgaben.png");
    }
    {
        frmAnsichtSumErl d(f->offenesBuch(), monatsVorgaben(*f), f);
        bild(&d, "erledigt.png");
    }
    {
        f->offenesBuch().darstellung().farbe1 = 0xFFFFFF;
        f->offenesBuch().darstellung().farbe2 = 0xC0FFFF;
        frmSpaltenAuswahl d(f->offenesBuch(), Jahresbuch::Art::Fix, f->monat(), f->summeText(Jahresbuch::Art::Fix),
                            false, f);
        d.Check1[0]->click();
        bild(&d, "spaltenauswahl.png");
        // The print target is a shared setting, so it is set anew just before each of the two
        // prints.
        TabellenDruck::setDruckZiel(ziel + QStringLiteral("/spaltenauswahl.pdf"));
        d.Command2_Click();
        TabellenDruck::setDruckZiel(ziel + QStringLiteral("/monat.pdf"));
        frmDruckVorschau m(f->offenesBuch(), monatsVorgaben(*f), f);
        m.MonatDrucken();
        TabellenDruck::setDruckZiel(QString());
    }
    hauptfensterSchliessen();
    return 0;
}

using Messung::median;

// Wall time of one call in milliseconds: 2,500,000 ns give 2.5. Whatever f creates locally is also
// destroyed within the measured time.
template <class F> double messen(F f)
{
    QElapsedTimer uhr;
    uhr.start();
    f();
    return uhr.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    // QApplication picks its platform plugin when constructed, so this must come first. A display
    // or a platform already set is left as it is.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    qputenv("HOME", tmp.path().toLocal8Bit());
    const QString ordner = tmp.path() + QLatin1Char('/');
    Global::gProgPfad = QStringLiteral(PROGRAMMORDNER_IM_BUILD "/");
    // Only recognised as the first argument and with a folder after it; otherwise the measurements
    // run.
    if (argc > 2 && QLatin1String(argv[1]) == QLatin1String("--bilder")) {
        Dialoge::skriptStarten();
        return bilder(QString::fromLocal8Bit(argv[2]));
    }
    Global::gDatenPfad = ordner;
    const QString name = QStringLiteral("2025 Kassolo.zkh");
    std::printf("Buch anlegen ...\n");
    buchAnlegen(ordner + name);
    // Save dialogs and messages answered by script; nothing is opened.
    Dialoge::skriptStarten();
    Plattform::setzeOeffnenHook([](const QString&) { return true; });

    frmMain* f = laufendesHauptfenster();
    QString meldung;
    if (!f->laden(name, &meldung)) {
        std::fprintf(stderr, "%s\n", qPrintable(meldung));
        return 1;
    }
    // Done before the first measurement, so that none of the times includes it.
    f->Form_Activate();
    f->summenNeuBerechnen();

    QList<double> monat, ausgaben, erledigt, wahl, spalten, html;
    // Declared outside the loop so that it lives as long as q, which every run reads.
    RecordSet summen;
    const MonatsUebersicht::Quellen q =
        MonatsFenster::quellen(f->offenesBuch(), monatsVorgaben(*f), summen, QStringLiteral("März"));
    FlexTabelle t;
    for (int lauf = 0; lauf < Messung::runden(9); ++lauf) {
        monat << messen([&] { MonatsUebersicht::monatTabelleFuellen(t, q, 2); });
        ausgaben << messen([&] { MonatsUebersicht::ausgabenTabelleFuellen(t, q, 2); });
        // Emptying the table and formatting its columns count towards this figure.
        erledigt << messen([&] {
            t.leeren();
            MonatsUebersicht::spaltenFormatieren(t);
            MonatsUebersicht::erledigtTabelleFuellen(t, q, 2, true);
        });
    }

    {
        frmDruckVorschau d(f->offenesBuch(), monatsVorgaben(*f), f);
        // Must precede the loop, or the times would lack the main window's month change.
        monatFolgen(*f, d);
        for (int m = 0; m < 12; ++m)
            wahl << messen([&] {
                // Starts at index 5 and wraps round after 11, so each month is picked exactly
                // once. Setting the index in code does not emit the activated signal of a user's
                // pick, hence the direct call of the handler.
                d.cboMonat->setCurrentIndex((m + 5) % 12);
                d.cboMonat_Click();
            });
        const QString ziel = ordner + QStringLiteral("Monat.html");
        for (int lauf = 0; lauf < Messung::runden(9); ++lauf) {
            // One file name is queued per export, before the clock starts.
            Dialoge::skript().dateien << ziel;
            html << messen([&] { d.Command5_Click(); });
        }
    }
    f->offenesBuch().darstellung().farbe1 = 0xFFFFFF;
    f->offenesBuch().darstellung().farbe2 = 0xC0FFFF;
    // Each run builds a new window, and its destruction at the end of the lambda is timed too.
    for (int lauf = 0; lauf < Messung::runden(9); ++lauf)
        spalten << messen([&] {
            frmSpaltenAuswahl s(f->offenesBuch(), Jahresbuch::Art::Fix, f->monat(), f->summeText(Jahresbuch::Art::Fix),
                                false, f);
            s.show();
            QApplication::processEvents();
        });

    std::printf("Monatstabelle (600 Konten):              %.2f ms\n", median(monat));
    std::printf("Ausgaben zusammengefasst:                %.2f ms\n", median(ausgaben));
    std::printf("Nur erledigte Konten:                    %.2f ms\n", median(erledigt));
    std::printf("Monatswahl mit Monatswechsel Hauptfenster: %.2f ms\n", median(wahl));
    std::printf("Spaltenauswahl öffnen und zeigen:        %.2f ms\n", median(spalten));
    std::printf("HTML-Export der Monatstabelle:           %.2f ms\n", median(html));
    hauptfensterSchliessen();
    return 0;
}
