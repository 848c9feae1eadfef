// Opening a large household book in the main window, switching months and recomputing.
// The book: 3 × 200 categories with all twelve amounts and remarks, 60,000 itemized
// entries spread over the 36 itemized tables. The opening as a user does it (the book
// chosen in the start window's list, Return pressed there: the main window made when
// first needed, the book loaded, the start window closed, the main window shown, until
// every table in it has painted) is measured for the empty template, the large book and a
// book of ten times its categories and entries (target: at most 1.3 times the large one,
// since the window reads the amounts of every row but the texts only of the rows it
// shows, and paints only those); the main window's part alone (made,
// loaded, shown, painted) is printed beside it. Prints the median of several runs and the
// peak memory of the process. BENCH_DETAIL=1 prints the steps of every opening;
// QT_QPA_PLATFORM=xcb runs it on a real screen (under a window manager), as a user sees it.
// The quick and growth runs (bench/messung.h) open only the empty and the large book, the
// latter with a tenth of the entries (the opening reads none of them), times the factor.
#include "buch/global.h"
#include "buch/jahresbuch.h"
#include "datenbank/datenbank.h"
#include "hauptfensterzugang.h"
#include "mainwindow/frmmain.h"
#include "grundwerte/plattform.h"
#include "messung.h"
#include "startwindow/frmsplash.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QSet>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <cstdio>
#include <sys/resource.h>

using namespace kassolo;

// A write that prepares the measured data must succeed.
#define GELINGT(ausdruck)                                                                                              \
    do {                                                                                                               \
        if (!(ausdruck))                                                                                               \
            qFatal("Vorbereitung fehlgeschlagen: %s (%s:%d)", #ausdruck, __FILE__, __LINE__);                          \
    } while (0)

namespace {
// faktor 0: the empty template; 1: the large book; 10: ten times its categories and entries.
QString buchAnlegen(const QString& ordner, const QString& name, int faktor)
{
    const QString pfad = ordner + name;
    QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/ksl80.zkx"), pfad);
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (faktor == 0)
        return pfad;
    const int kategorien = Messung::groesse(200, 200) * faktor;
    const int eintraege = Messung::groesse(60000, 6000) * faktor;
    auto db = Datenbank::oeffnen(pfad, {});
    Datenbank::Transaktion t(*db);
    for (auto art : {Jahresbuch::Art::Ein, Jahresbuch::Art::Fix, Jahresbuch::Art::Sonst}) {
        QStringList felder = {QStringLiteral("lfdnr"), QStringLiteral("Kname")};
        for (int m = 1; m <= 12; ++m)
            felder << Jahresbuch::euroFeld(m) << Jahresbuch::bemerkungFeld(m);
        QStringList fragen;
        for (int i = 0; i < felder.size(); ++i)
            fragen << QStringLiteral("?");
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(Jahresbuch::kategorieTabelle(art), felder.join(QLatin1Char(',')), fragen.join(QLatin1Char(',')));
        for (int k = 1; k <= kategorien; ++k) {
            QVariantList werte = {k, QStringLiteral("Konto %1").arg(k)};
            for (int m = 1; m <= 12; ++m)
                werte << (k % 7 == 0 && m % 2 ? 0.0 : 10.0 + k + m * 0.37)
                      << QStringLiteral("Bemerkung %1/%2").arg(k).arg(m);
            GELINGT(db->ausfuehren(sql, werte));
        }
        for (int m = 1; m <= 12; ++m)
            for (int e = 0; e < eintraege / 36; ++e)
                GELINGT(db->ausfuehren(
                    QStringLiteral(
                        "INSERT INTO %1 (nr, Datum, Beschreibung, Stck, Einzelpreis, Euro) VALUES (?, ?, ?, 1, ?, ?)")
                        .arg(Jahresbuch::einzelTabelle(art, m)),
                    {1 + e % kategorien,
                     QStringLiteral("2025-%1-%2")
                         .arg(m, 2, 10, QLatin1Char('0'))
                         .arg(1 + e % 28, 2, 10, QLatin1Char('0')),
                     QStringLiteral("Posten %1").arg(e), 1.5 + e % 10, 1.5 + e % 10}));
    }
    GELINGT(t.commit());
    return pfad;
}

using Messung::median;

// Every widget that has painted since it was made, seen from the application.
struct Malprotokoll : QObject {
    QSet<QObject*> gemalt;
    Malprotokoll() { qApp->installEventFilter(this); }
    ~Malprotokoll() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            gemalt.insert(o);
        return false;
    }
    // Until every table shown in the window has painted its rows.
    void bisTabellenGemalt(QWidget* f) const
    {
        QSet<QObject*> offen;
        for (QAbstractItemView* t : f->findChildren<QAbstractItemView*>())
            if (t->isVisibleTo(f))
                offen.insert(t->viewport());
        while (!(offen - gemalt).isEmpty())
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
};

// Open, bind the grids and compute the first sums; then show the window as the start
// window does and wait until every table in it has painted its rows.
// zaehlen: the showing is counted as a growth figure.
double oeffnen(const QString& ordner, const QString& name, double* bisGemalt, double* nurZeigen = nullptr,
               bool zaehlen = false)
{
    Global::gDatenPfad = ordner;
    QElapsedTimer gesamt;
    gesamt.start();
    frmMain* f = laufendesHauptfenster();
    const double gemacht = gesamt.nsecsElapsed() / 1e6;
    QElapsedTimer uhr;
    uhr.start();
    QString meldung;
    if (!f->laden(name, &meldung)) {
        std::fprintf(stderr, "%s\n", qPrintable(meldung));
        std::exit(1);
    }
    const double geladen = uhr.nsecsElapsed() / 1e6;
    f->Form_Activate();
    const double zeit = uhr.nsecsElapsed() / 1e6;
    if (qEnvironmentVariableIsSet("BENCH_DETAIL"))
        std::printf("  Fenster machen %.1f ms, laden %.1f ms, erste Aktivierung %.1f ms\n", gemacht, geladen,
                    zeit - geladen);
    const Malprotokoll protokoll;
    {
        std::optional<Messung::Zaehlung> z;
        if (zaehlen)
            z.emplace("Buch öffnen: Hauptfenster zeigen bis gemalt", Messung::Ziel::Linear);
        f->show();
        protokoll.bisTabellenGemalt(f);
    }
    *bisGemalt = gesamt.nsecsElapsed() / 1e6;
    const double gezeigt = uhr.nsecsElapsed() / 1e6 - zeit;
    if (nurZeigen)
        *nurZeigen = gezeigt;
    if (qEnvironmentVariableIsSet("BENCH_DETAIL"))
        std::printf("  %s: gezeigt und gemalt %.1f ms\n", qPrintable(name), gezeigt);
    return zeit;
}

void ereignisseAbarbeiten(int runden)
{
    for (int i = 0; i < runden; ++i)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

// As a user opens a book: the start window is up with its list, the book is chosen there
// and Return pressed; until every table of the main window has painted its rows.
double ausDemStartfenster(const QString& name, double* verarbeitet)
{
    auto* start = new frmSplash(frmMain::beiBedarf());
    Global::gProgPfad = QStringLiteral(PROGRAMMORDNER_IM_BUILD "/");
    start->show();
    while (!start->windowHandle() || !start->windowHandle()->isExposed())
        ereignisseAbarbeiten(1);
    ereignisseAbarbeiten(10); // painted and quiet
    const auto treffer = start->filFiles->findItems(name, Qt::MatchExactly);
    if (treffer.isEmpty())
        qFatal("%s fehlt in der Liste des Startfensters", qPrintable(name));
    start->filFiles->setCurrentItem(treffer.first());
    start->filFiles->setFocus();
    ereignisseAbarbeiten(2);
    const Malprotokoll protokoll;
    QElapsedTimer uhr;
    uhr.start();
    QKeyEvent druck(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(start->filFiles, &druck);
    *verarbeitet = uhr.nsecsElapsed() / 1e6;
    frmMain* f = laufendesHauptfenster();
    if (!f->isVisible())
        qFatal("%s wurde nicht geöffnet", qPrintable(name));
    protokoll.bisTabellenGemalt(f);
    const double zeit = uhr.nsecsElapsed() / 1e6;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the start window, closed
    if (qEnvironmentVariableIsSet("BENCH_DETAIL"))
        std::printf("  %s aus dem Startfenster: Return verarbeitet %.1f ms, gemalt %.1f ms\n", qPrintable(name),
                    *verarbeitet, zeit);
    return zeit;
}
} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    // On a screen of its own when one is named ("QT_QPA_PLATFORM=xcb" under a window
    // manager), as a user sees the window come up.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    qputenv("HOME", tmp.path().toLocal8Bit());
    // The data folder the start window lists.
    const QString ordner = tmp.path() + QStringLiteral("/ZK-Kassolo/");
    QDir().mkpath(ordner);
    Global::gProgPfad = QStringLiteral(PROGRAMMORDNER_IM_BUILD "/");
    std::printf("Buch anlegen ...\n");
    buchAnlegen(ordner, QStringLiteral("2025 Kassolo.zkh"), 1);
    buchAnlegen(ordner, QStringLiteral("2024 Kassolo.zkh"), 0);
    const bool zehnfach = Messung::voll();
    if (zehnfach) {
        std::printf("Zehnfaches Buch anlegen ...\n");
        buchAnlegen(ordner, QStringLiteral("2023 Kassolo.zkh"), 10);
    }

    QList<double> oeffnenGross, gemaltGross, gemaltLeer, gemaltZehn, zeigenGross, zeigenZehn, monat, neuRechnen;
    QList<double> startLeer, startGross, startZehn, returnGross, returnZehn;
    using Messung::Zaehlung;
    using Messung::Ziel;
    for (int lauf = 0; lauf < Messung::runden(15); ++lauf) {
        double verarbeitet = 0;
        startLeer << ausDemStartfenster(QStringLiteral("2024 Kassolo.zkh"), &verarbeitet);
        hauptfensterSchliessen();
        if (zehnfach) {
            startZehn << ausDemStartfenster(QStringLiteral("2023 Kassolo.zkh"), &verarbeitet);
            returnZehn << verarbeitet;
            hauptfensterSchliessen();
        }
        {
            const Zaehlung z("Buch öffnen: Return im Startfenster bis gemalt", Ziel::Linear);
            startGross << ausDemStartfenster(QStringLiteral("2025 Kassolo.zkh"), &verarbeitet);
        }
        returnGross << verarbeitet;
        hauptfensterSchliessen();

        double gemalt = 0, gezeigt = 0;
        oeffnen(ordner, QStringLiteral("2024 Kassolo.zkh"), &gemalt);
        gemaltLeer << gemalt;
        hauptfensterSchliessen();
        if (zehnfach) {
            oeffnen(ordner, QStringLiteral("2023 Kassolo.zkh"), &gemalt, &gezeigt);
            gemaltZehn << gemalt;
            zeigenZehn << gezeigt;
            hauptfensterSchliessen();
        }
        oeffnenGross << oeffnen(ordner, QStringLiteral("2025 Kassolo.zkh"), &gemalt, &gezeigt, true);
        gemaltGross << gemalt;
        zeigenGross << gezeigt;
        frmMain* f = laufendesHauptfenster();
        f->nullFilterUmschalten(Jahresbuch::Art::Fix); // one filter on, so the switch re-queries
        for (int m = 0; m < Messung::runden(12); ++m) {
            QElapsedTimer uhr;
            uhr.start();
            const Zaehlung z("Hauptfenster: Monatswechsel mit Filter und Summen", Ziel::Linear);
            f->monatIndexSetzen((m + 3) % 12);
            monat << uhr.nsecsElapsed() / 1e6;
        }
        f->nullFilterUmschalten(Jahresbuch::Art::Fix);
        for (int k = 0; k < Messung::runden(5); ++k) {
            QElapsedTimer uhr;
            uhr.start();
            const Zaehlung z("Hauptfenster: Neuberechnung nach einem Betrag", Ziel::Linear);
            // One changed amount: a dialog writes it, and the main window re-reads the kind
            // and recomputes, as it does when a dialog reports a change.
            GELINGT(f->buch()->ausfuehren(QStringLiteral("UPDATE SonstigeKosten SET %1 = ? WHERE lfdnr = ?")
                                              .arg(Jahresbuch::euroFeld(f->monat())),
                                          {99.5 + k, k + 1}));
            KategorieRahmen& sonst = f->rahmen(Jahresbuch::Art::Sonst);
            GELINGT(sonst.kategorien()->requery());
            f->summenNeuBerechnen();
            sonst.jahrSumme();
            sonst.monatFuss();
            sonst.durchschnittFuss();
            f->SaldoAnzeigen();
            neuRechnen << uhr.nsecsElapsed() / 1e6;
        }
        hauptfensterSchliessen();
    }
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("Öffnen und erste Summen (großes Buch): %.1f ms\n", median(oeffnenGross));
    std::printf("Monatswechsel mit Filter und Summen:   %.2f ms\n", median(monat));
    std::printf("Neuberechnung nach einem Betrag:       %.2f ms\n", median(neuRechnen));
    if (!zehnfach) {
        std::printf("Vom Return im Startfenster bis zum gemalten Hauptfenster: leer %.1f ms, groß %.1f ms\n",
                    median(startLeer), median(startGross));
        return 0;
    }
    std::printf("Vom Return im Startfenster bis zum gemalten Hauptfenster: leer %.1f ms, groß %.1f ms, zehnfaches Buch "
                "%.1f ms (%.2fx des großen, Ziel <= 1,3x)\n",
                median(startLeer), median(startGross), median(startZehn), median(startZehn) / median(startGross));
    std::printf(
        "  davon bis das Return verarbeitet ist (Fenster gemacht, Buch geladen, Fenster gezeigt): groß %.1f ms, "
        "zehnfach %.1f ms\n",
        median(returnGross), median(returnZehn));
    std::printf(
        "Nur das Hauptfenster (gemacht, geladen, gezeigt, gemalt): leer %.1f ms, groß %.1f ms, zehnfach %.1f ms "
        "(%.2fx)\n",
        median(gemaltLeer), median(gemaltGross), median(gemaltZehn), median(gemaltZehn) / median(gemaltGross));
    std::printf("  davon Zeigen bis gemalt: groß %.1f ms, zehnfach %.1f ms\n", median(zeigenGross), median(zeigenZehn));
    std::printf("Spitzenspeicher: %.1f MB\n", r.ru_maxrss / 1024.0);
    return 0;
}
