// Riduruzid's meter readings on a full year: the apply step of the day tariff (twelve
// rows written in one transaction), the start-month rewrite with its side files, and a
// reading window opened and painted offscreen. Prints the median of several runs (one in
// the quick run of bench/messung.h).
// "--bilder DIR" also writes pictures of the day-tariff window in both layouts and of
// the two help pictures.
#include "jahr/verbrauchsdatenbank.h"
#include "jahr/verbrauchsjahr.h"
#include "messung.h"
#include "grundwerte/plattform.h"
#include "readings/ablesung.h"
#include "readings/frmeingabeverbrauch.h"
#include "readings/hilfebilder.h"
#include "readings/jahresbefehle.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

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

using Messung::pruefen;

struct Zeiten {
    double uebernehmen = 0;
    double startMonat = 0;
    double erstesFenster = 0;
    double fenster = 0;
};

// The three measurements on a full year in the given folder; writes the pictures when
// a folder for them is given.
Zeiten messreihe(const QString& ordner, const QString& bilder)
{
    Zeiten z;
    const QString pfad = ordner + Verbrauchsdatenbank::StandardName;
    QFile::remove(pfad);
    pruefen(QFile::copy(QStringLiteral(PROGRAMMORDNER_IM_BUILD "/Vorazidurazurezezud/") + Verbrauchsdatenbank::Vorlage,
                        pfad),
            "Vorlage");
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
    QString meldung;
    auto db = Verbrauchsdatenbank::oeffnen(pfad, &meldung);
    pruefen(bool(db), "öffnen");
    // A full year: readings, prices, costs, advance payments and remarks in every row.
    pruefen(db->ausfuehren(QStringLiteral(
                "UPDATE Strom SET ZTagStrom = 12000 + 250 * lfdnr, ZNachtStrom = 5000 + 90 * lfdnr, "
                "VTagStrom = 250, VNachtStrom = 90, JeEinheitTagStrom = 28.5, JeEinheitNachtStrom = 21.4, "
                "PTagStrom = 71.25, PNachtStrom = 19.26, PGesammt = 90.51, AbschlagZahlings = 95, "
                "Anmerkungen = 'Ablesung ' || Monat")),
            "füllen");
    pruefen(db->ausfuehren(QStringLiteral("UPDATE ZStaende SET AnfStandTagS = 12000, AnfStandNachtS = 5000")),
            "Anfangsstände");
    Verbrauchsjahr jahr(db, ordner, Verbrauchsdatenbank::StandardName);
    pruefen(jahr.oeffnen(), "Datensätze");
    jahr.startMonatVon(Medium::Strom) = 1;
    jahr.aktMonatName = QStringLiteral("Juni");

    Ablesung::Eingaben e;
    for (int i = 0; i < 12; ++i)
        e.staende[std::size_t(i)] = 12000 + 250 * (i + 1);
    z.uebernehmen = messen(51, [&](int i) {
        e.staende[0] = 12250 + (i % 2);
        pruefen(Ablesung::uebernehmen(jahr, Zaehler::TagStrom, e).ok, "Übernehmen");
    });

    pruefen(Ablesung::wechselSchreiben(jahr, Zaehler::TagStrom, {3, 5}), "Wechseldatei");
    pruefen(Ablesung::wechselSchreiben(jahr, Zaehler::NachtStrom, {12, 0}), "Wechseldatei");
    QFile gebuehren(jahr.nebenDatei(QStringLiteral("GrdGebStrMon")));
    pruefen(gebuehren.open(QIODevice::WriteOnly), "Grundgebühren");
    gebuehren.write("7.5,7.5,7.5,7.5,7.5,7.5,7.5,7.5,7.5,7.5,7.5,7.5\r\n");
    gebuehren.close();
    z.startMonat = messen(51, [&](int i) {
        pruefen(Jahresbefehle::startMonatUmstellen(jahr, Medium::Strom, i % 2 ? 1 : 4), "Startmonat");
    });
    pruefen(Jahresbefehle::startMonatUmstellen(jahr, Medium::Strom, 1), "Startmonat zurück");

    auto oeffnen = [&jahr](int) {
        frmEingabeVerbrauch f(jahr, Zaehler::TagStrom);
        f.show();
        QApplication::processEvents();
        f.grab();
        f.hide();
    };
    // The first opening of the run fills the style's and the fonts' caches.
    z.erstesFenster = messen(1, oeffnen);
    z.fenster = messen(21, oeffnen);

    if (!bilder.isEmpty()) {
        QDir().mkpath(bilder);
        pruefen(Ablesung::wechselSchreiben(jahr, Zaehler::TagStrom, {12, 0}), "ohne");
        e.staende[0] = 12250;
        pruefen(Ablesung::uebernehmen(jahr, Zaehler::TagStrom, e).ok, "Übernehmen");
        {
            frmEingabeVerbrauch f(jahr, Zaehler::TagStrom);
            f.show();
            QApplication::processEvents();
            f.grab().save(bilder + QStringLiteral("/tagstrom_ohne_wechsel.png"));
        }
        {
            pruefen(Ablesung::wechselSchreiben(jahr, Zaehler::TagStrom, {5, 0}), "mit");
            frmEingabeVerbrauch f(jahr, Zaehler::TagStrom);
            f.show();
            QApplication::processEvents();
            f.grab().save(bilder + QStringLiteral("/tagstrom_wechsel_juni.png"));
        }
        frmHilfe::bild().save(bilder + QStringLiteral("/hilfe_hauptfenster.png"));
        frmHilfeZaehlerWechs::bild().save(bilder + QStringLiteral("/hilfe_zaehlerwechsel.png"));
    }
    return z;
}
} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int bilderArg = int(QApplication::arguments().indexOf(QStringLiteral("--bilder")));
    const QString bilder = bilderArg > 0 ? QApplication::arguments().value(bilderArg + 1) : QString();
    // On the disk every commit waits for the data to reach it; in memory (/dev/shm) the
    // figures show the program's own share.
    QTemporaryDir platte;
    std::unique_ptr<QTemporaryDir> speicher;
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        speicher = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/bench_ablesung_XXXXXX"));
    const Zeiten p = messreihe(platte.path() + QLatin1Char('/'), bilder);
    std::printf("                                              Platte    Speicher\n");
    Zeiten s;
    if (speicher && speicher->isValid())
        s = messreihe(speicher->path() + QLatin1Char('/'), QString());
    std::printf("Übernehmen (12 Zeilen, eine Transaktion):   %8.3f ms %8.3f ms\n", p.uebernehmen, s.uebernehmen);
    std::printf("Startmonat neu mit Nebendateien:            %8.3f ms %8.3f ms\n", p.startMonat, s.startMonat);
    std::printf("Ablesefenster geöffnet und gemalt:          %8.3f ms %8.3f ms\n", p.fenster, s.fenster);
    std::printf("  erstes Öffnen im Lauf:                    %8.3f ms %8.3f ms\n", p.erstesFenster, s.erstesFenster);
    return 0;
}
