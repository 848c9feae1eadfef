// Riduruzid's main window on a filled billing year: the load with the first computation
// of all media without a window, the window made and painted offscreen, one medium
// recomputed, and a price written into the twelve month rows. Prints the median of
// several runs in milliseconds (one in the quick run of bench/messung.h).
#include "oberflaeche/dialoge.h"
#include "jahr/jahresdaten.h"
#include "jahr/module1.h"
#include "jahr/verbrauchsdatenbank.h"
#include "jahr/verbrauchsrechnung.h"
#include "mainwindow/frmverbrauch.h"
#include "mainwindow/mediumseite.h"
#include "messung.h"
#include "grundwerte/plattform.h"
#include "oberflaeche/zahlfeld.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace verbrauch;

namespace {
using Messung::median;

template <class F> double messen(int laeufe, F f)
{
    QList<double> werte;
    for (int i = 0; i < Messung::runden(laeufe); ++i) {
        QElapsedTimer t;
        t.start();
        f(i);
        werte << t.nsecsElapsed() / 1e6;
    }
    return median(werte);
}

bool ausfuehren(Datenbank& db, const QString& sql)
{
    if (db.ausfuehren(sql))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(db.letzterFehler()));
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Dialoge::skriptStarten(); // no question may block
    QTemporaryDir tmp;
    const QString daten = tmp.path() + QLatin1Char('/');
    const QString pfad = daten + QStringLiteral("Jahr.zkv");
    QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/Vorazidurazurezezud/") + Verbrauchsdatenbank::Vorlage, pfad);
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
    Module1::gDatenPfad = daten;
    QString meldung;
    auto db = Verbrauchsdatenbank::oeffnen(pfad, &meldung);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(meldung));
        return 1;
    }
    // A full year: readings, consumption, prices, amounts and advance payments everywhere.
    const bool gefuellt =
        ausfuehren(*db, QStringLiteral("update Strom set ZTagStrom = 1000 + lfdnr * 250, VTagStrom = 250, "
                                       "JeEinheitTagStrom = 28.5, PTagStrom = 71.25, ZNachtStrom = 500 + lfdnr * 90, "
                                       "VNachtStrom = 90, JeEinheitNachtStrom = 19.9, PNachtStrom = 17.91, "
                                       "AbschlagZahlings = 95")) &&
        ausfuehren(*db, QStringLiteral("update Wasser set ZWasser = 300 + lfdnr * 9, VWasser = 9, JeEinheitWasser = "
                                       "2.1, PWasser = 18.9, ZAbwasser = 300 + lfdnr * 9, VAbwasser = 9, "
                                       "JeEinheitAbwasser = 2.9, PAbWasser = 26.1, AbschlagZahlingW = 40")) &&
        ausfuehren(*db, QStringLiteral("update Gas set ZGas = 4000 + lfdnr * 120, VGas = 120, JeEinheitGas = 7.5, "
                                       "PGas = 99, AbschlagZahlingG = 110")) &&
        ausfuehren(*db, QStringLiteral("update ZStaende set AnfStandTagS = 1000, AnfStandNachtS = 500, "
                                       "AnfStandWasser = 300, AnfStandAbwasser = 300, AnfStandGas = 4000, Faktor = "
                                       "11, MwstStrom = 19, MwStWasser = 7, MwStAbwasser = 7, MwStGas = 19, "
                                       "GrundgebW = 80, GrundgebAbW = 60, FreiZ3 = 'on', FreiZ4 = '01.01.2024'"));
    if (!gefuellt)
        return 1;

    // Load and first computation without a window.
    const double laden = messen(50, [&](int) {
        Verbrauchsjahr j(db, daten, QStringLiteral("Jahr.zkv"));
        if (!j.oeffnen())
            std::abort();
        Jahresdaten::laden(j, QDate::currentDate());
        Verbrauchsrechnung::Eingaben e;
        e.mwst = {19, 19};
        for (Medium m : alleMedien) {
            const auto r = Verbrauchsrechnung::berechnen(m, Verbrauchsrechnung::lesen(j.satz(m), m), e);
            if (!Jahresdaten::monatsSummenSchreiben(j, r, nullptr))
                std::abort();
        }
    });

    // The window made, laid out and painted offscreen.
    const double fenster = messen(15, [&](int) {
        frmVerbrauch f(db);
        f.resize(1280, 1024);
        f.grab();
    });

    frmVerbrauch f(db);
    f.resize(1280, 1024);
    // One medium recomputed: the twelve rows read, computed, shown, month totals compared.
    const double rechnen = messen(200, [&](int) { f.StromBerechnen(); });
    const double nurRechnung = messen(2000, [&](int) {
        const auto r = Verbrauchsrechnung::StromBerechnen(
            Verbrauchsrechnung::lesen(f.jahr().satz(Medium::Strom), Medium::Strom), f.eingaben(Medium::Strom));
        if (r.zaehler[0].verbrauch < 0)
            std::abort();
    });
    // A new price typed into the day-price field and the field left: the twelve month
    // rows, the recomputation and the month totals in one transaction.
    const double preis = messen(30, [&](int i) {
        f.Frame1->preis[0]->clear();
        const QString text = QString::number(20 + i % 10);
        for (QChar c : text) {
            QKeyEvent taste(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(f.Frame1->preis[0], &taste);
        }
        f.Frame1->preis[0]->abschliessen();
        if (f.jahr().satz(Medium::Strom).value(0, QStringLiteral("JeEinheitTagStrom")).toInt() != 20 + i % 10)
            std::abort();
    });

    // For comparison: one field of the settings row written (one commit of the file).
    const double einFeld = messen(30, [&](int i) {
        if (!Jahresdaten::einstellungSchreiben(f.jahr(), {{QStringLiteral("FreiZ2"), i}}, nullptr))
            std::abort();
    });

    std::printf("Laden mit erster Berechnung aller Medien (ohne Fenster): %.3f ms\n", laden);
    std::printf("Fenster erzeugt und gezeichnet (offscreen, 1280x1024): %.3f ms\n", fenster);
    std::printf("Ein Medium neu berechnet und angezeigt: %.3f ms\n", rechnen);
    std::printf("  davon die Rechnung allein: %.4f ms\n", nurRechnung);
    std::printf("Preis in zwölf Monatszeilen mit Neuberechnung: %.3f ms\n", preis);
    std::printf("  zum Vergleich ein Feld der Einstellungen geschrieben: %.3f ms\n", einFeld);
    return 0;
}
