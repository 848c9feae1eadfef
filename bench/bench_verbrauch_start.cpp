// Riduruzid's start: listing and preselecting a data folder of 1,000 consumption
// databases (the logic alone and the start window's activation), the opening check of a
// database, and making a new database from the template. Prints the median of several runs.
// The quick run (bench/messung.h) lists 50 databases.
#include "datenbank/dateikopie.h"
#include "jahr/module1.h"
#include "jahr/verbrauchsdatenbank.h"
#include "jahr/verbrauchsordner.h"
#include "messung.h"
#include "grundwerte/plattform.h"
#include "anwendung/programm.h"
#include "startwindow/frmverbrstart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace verbrauch;

namespace {
// A function and not a constant, so the size is asked for after main has set up the measurement.
// The filling loop, the check of the preselection and the printout all rely on the same number.
int datenbanken() { return Messung::groesse(1000, 50); }

using Messung::messen;
} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString home = tmp.path() + QStringLiteral("/home/");
    const QString prog = tmp.path() + QStringLiteral("/programm/");
    QDir().mkpath(home);
    QDir().mkpath(prog);
    // Set before the standard folder is worked out and the start window is made, so neither
    // depends on the home folder of the user.
    qputenv("HOME", home.toLocal8Bit());
    const QString vorlage = prog + Verbrauchsdatenbank::Vorlage;
    QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/Vorazidurazurezezud/") + Verbrauchsdatenbank::Vorlage,
                vorlage);
    // The start window is to find the template in the temporary program folder, so this must come
    // before it is constructed.
    Plattform::setzeProgrammOrdner(prog);
    // A single fixed drive replaces the real ones, which keeps the figures independent of what is
    // mounted on the machine.
    Plattform::setzeLaufwerksQuelle([] {
        return QList<Plattform::Laufwerk>{{QStringLiteral("/"), Plattform::Fest, {}}};
    });

    const QString daten = Programm::standardOrdner(Verbrauchsordner::regeln(), prog, home, false);
    QDir().mkpath(daten);
    // Four digits with leading zeros, so i = 7 becomes "Jahr 0007.zkv" and the order by name is
    // also the order by number.
    for (int i = 0; i < datenbanken(); ++i)
        Dateikopie::kopieren(vorlage, daten + QStringLiteral("Jahr %1.zkv").arg(i, 4, 10, QLatin1Char('0')),
                             Dateikopie::Modus::NichtUeberschreiben);
    Dateikopie::kopieren(vorlage, daten + Verbrauchsdatenbank::StandardName, Dateikopie::Modus::NichtUeberschreiben);

    const double liste = messen(21, [&](int) {
        const QStringList l = Verbrauchsordner::datenbanken(daten);
        // The standard database is expected behind all the numbered ones, at the zero-based index
        // 1000 in the full run. Falling back to the first entry would give 0 and fail the check.
        Messung::pruefen(Programm::vorauswahl(l, {Verbrauchsdatenbank::StandardName}, Programm::Sonst::Erste) ==
                             datenbanken(),
                         "Vorauswahl");
    });
    // Made once outside the measurement; only its activation is repeated.
    frmVerbrStart start;
    const double fenster = messen(21, [&](int) { start.Form_Activate(); });

    const QString pfad = daten + Verbrauchsdatenbank::StandardName;
    const double pruefung = messen(201, [&](int) {
        Messung::pruefen(Verbrauchsdatenbank::pruefen(pfad, nullptr) == Verbrauchsdatenbank::Pruefung::Ok, "Prüfung");
    });
    const QString neu = tmp.path() + QStringLiteral("/neu/");
    QDir().mkpath(neu);
    // The run number in the name gives each run a target that does not exist yet.
    const double anlegen = messen(101, [&](int i) {
        Programm::ausVorlage(vorlage, neu + QStringLiteral("Neu %1.zkv").arg(i), Dateikopie::Rechte::Neu);
    });

    // One more than datenbanken(), for the standard database beside the numbered ones.
    std::printf("Liste von %d Datenbanken lesen und vorauswählen: %.2f ms (Ziel 20 ms)\n", datenbanken() + 1, liste);
    std::printf("  dasselbe im Startfenster (Aktivierung):       %.2f ms\n", fenster);
    std::printf("Öffnungsprüfung einer Datenbank:               %.2f ms (Ziel 3 ms)\n", pruefung);
    std::printf("Neue Datenbank aus der Vorlage:                %.2f ms (Ziel 10 ms)\n", anlegen);
    // The cast fits the argument to %lld, since the type behind qint64 differs between platforms.
    std::printf("Vorlage: %lld Bytes\n", static_cast<long long>(QFileInfo(vorlage).size()));
    return 0;
}
