// Kapselo's copy engine on a generated tree: 20,000 files in 2,000 folders, mostly small
// and a few of 100 MB (1 GB in all unless --mb says otherwise), copied warm to the same
// disk and compared with "cp -a"; the restore of that tree; a listed job of 1,000 files;
// how quickly a stop request is answered; the peak memory. The tree is made below --ort
// (default: the current folder) and removed at the end. First, a job whose files hold a
// folder name of 5 MB and one of 50 MB: what pointing at its button and clicking it cost.
// The quick and growth runs (bench/messung.h) use 200 files in 20 folders and 2 MB (times
// the factor).
#include "auftrag/anzeige.h"
#include "auftrag/kopierlauf.h"
#include "messung.h"
#include "grundwerte/plattform.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <tuple>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using namespace kapselo;

namespace {
int ordnerAnzahl() { return Messung::groesse(2000, 20); }
int dateiAnzahl() { return Messung::groesse(20000, 200); }
constexpr qint64 kGross = qint64(100) << 20;

// Writes a file of the given size from one shared block, without holding it whole.
void dateiSchreiben(const QString& pfad, qint64 groesse, const QByteArray& block)
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("%s kann nicht geschrieben werden", qPrintable(pfad));
    for (qint64 rest = groesse; rest > 0; rest -= block.size())
        f.write(block.constData(), std::min<qint64>(rest, block.size()));
}

// 40 folders of 49 subfolders each (2,000 folders; fewer in the same shape for fewer), ten
// files in each folder; the large files take half of the total, the small ones share the
// rest in varying sizes.
void baumAnlegen(const QString& wurzel, qint64 gesamt)
{
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < block.size(); ++i)
        block[i] = char('a' + (qint64(i) * 7919) % 26);
    const int grosse = int(std::max<qint64>(1, gesamt / 2 / kGross));
    const qint64 klein = std::max<qint64>(1, (gesamt - grosse * kGross) / (dateiAnzahl() - grosse));
    QStringList ordner;
    const int obere = std::max(1, ordnerAnzahl() / 50);
    for (int a = 0; a < obere; ++a) {
        const QString oben = wurzel + QStringLiteral("/Ordner%1").arg(a);
        ordner.append(oben);
        for (int b = 0; b < ordnerAnzahl() / obere - 1; ++b)
            ordner.append(oben + QStringLiteral("/Unter%1").arg(b));
    }
    for (const QString& o : ordner)
        QDir().mkpath(o);
    for (int n = 0; n < dateiAnzahl(); ++n) {
        const QString pfad = ordner.at(n % ordner.size()) + QStringLiteral("/datei%1.dat").arg(n);
        dateiSchreiben(pfad, n < grosse ? std::min(kGross, gesamt) : klein / 2 + (n * 2654435761u) % klein, block);
    }
}

double sekunden(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

void leeren(const QString& ordner)
{
    QDir(ordner).removeRecursively();
    ::sync(); // earlier writes are not charged to the next run
}

// cp -a alone, and with the flush to the disk that our run includes before it reports.
struct CpZeit {
    double ohneSync;
    double mitSync;
};
CpZeit cpZeit(const QStringList& argumente)
{
    QElapsedTimer t;
    t.start();
    if (QProcess::execute(QStringLiteral("cp"), argumente) != 0)
        qFatal("cp ist fehlgeschlagen");
    const double ohne = sekunden(t);
    ::sync();
    return {ohne, sekunden(t)};
}

// Runs the job and asks it to stop after verzoegerung; returns the milliseconds from the
// request to the end of the run.
double abbruchZeit(Richtung richtung, const Auftrag& a, const QStringList& namen,
                   std::chrono::milliseconds verzoegerung)
{
    std::atomic<bool> stopp{false};
    QElapsedTimer seitStopp;
    std::thread wecker([&] {
        std::this_thread::sleep_for(verzoegerung);
        seitStopp.start();
        stopp = true;
    });
    Kopierrueckmeldung r;
    r.abbrechen = [&] { return stopp.load(); };
    const Kopierergebnis e = auftragAusfuehren(richtung, a, namen, r);
    const double ms = stopp ? seitStopp.nsecsElapsed() / 1e6 : -1;
    wecker.join();
    if (!e.abgebrochen)
        std::printf("  (der Lauf war vor dem Abbruch fertig)\n");
    return ms;
}

// A job file and a file list, each with a field of the given size (a damaged job): the
// milliseconds of the hover display and of the reading a click starts with (medians).
struct LangeFelder {
    double hover;
    double klick;
};
LangeFelder langeFelder(const QString& wurzel, qint64 bytes)
{
    const QString ordner = wurzel + QStringLiteral("/einstellungen/");
    QDir().mkpath(ordner);
    const Auftragsdateien dateien(ordner);
    // Written block by block: the peak memory below is the copy's, not this file's.
    const QByteArray block(1 << 20, 'a');
    for (const auto& [pfad, anfang, ende] :
         {std::tuple{dateien.sicherungsDatei(1), QByteArray("\"/"), QByteArray("\",\"/s/Briefe\",\"/s\",#TRUE#\r\n")},
          std::tuple{dateien.dateiListe(1), QByteArray("\""), QByteArray("\"\r\n")}}) {
        QFile f(pfad);
        bool gut = f.open(QIODevice::WriteOnly) && f.write(anfang) == anfang.size();
        for (qint64 rest = bytes; gut && rest > 0; rest -= block.size())
            gut = f.write(block.constData(), std::min<qint64>(rest, block.size())) >= 0;
        if (!gut || f.write(ende) != ende.size())
            qFatal("%s kann nicht geschrieben werden", qPrintable(pfad));
    }
    bool angenommen = false;
    const double hover = Messung::messen(5, [&](int) {
        const Anzeige::Hover h = Anzeige::hover(dateien, 1, Richtung::Sichern);
        angenommen = angenommen || !h.pfade.isEmpty() || !h.liste.isEmpty();
    });
    const double klick = Messung::messen(5, [&](int) {
        Auftrag a;
        QStringList namen, abgelehnt;
        QString meldung;
        angenommen = angenommen || dateien.sicherungLesen(1, &a, &meldung) ||
                     dateien.dateienLesen(1, &namen, &abgelehnt, &meldung);
    });
    if (angenommen)
        qFatal("Die Auftragsdatei mit einem Feld von %lld Bytes wurde angenommen", bytes);
    return {hover, klick};
}

void pruefen(const Kopierergebnis& e, const char* was)
{
    if (!e.fehlerfrei())
        qFatal("%s: %d Dateien nicht kopiert, zuerst %s (%s)", was, int(e.nichtKopiert.size()),
               qPrintable(e.nichtKopiert.value(0).pfad), qPrintable(e.nichtKopiert.value(0).grund));
}
} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    QCoreApplication app(argc, argv);
    qint64 mb = Messung::groesse(1024, 2);
    QString ort = QDir::currentPath();
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--mb"))
            mb = args.at(i + 1).toLongLong();
        else if (args.at(i) == QLatin1String("--ort"))
            ort = args.at(i + 1);
    }
    const qint64 frei = Plattform::freierSpeicher(ort);
    if (frei >= 0 && frei < 3 * (mb << 20))
        qFatal("Zu wenig Platz unter %s: %lld MB frei, %lld MB gebraucht (--mb verkleinert den Baum)", qPrintable(ort),
               frei >> 20, 3 * mb);

    QTemporaryDir tmp(ort + QStringLiteral("/bench_kapselo-XXXXXX"));
    const QString wurzel = tmp.path();

    // Ten times the field: the refusal must not grow with it.
    const LangeFelder eins = langeFelder(wurzel, qint64(5) << 20);
    const LangeFelder zehn = langeFelder(wurzel, qint64(50) << 20);
    std::printf("Auftrag mit 5 MB langem Ordner:  Hover %.3f ms, Klick %.3f ms; mit 50 MB: Hover %.3f ms, Klick "
                "%.3f ms (Verhältnis %.1f)\n",
                eins.hover, eins.klick, zehn.hover, zehn.klick, (zehn.hover + zehn.klick) / (eins.hover + eins.klick));

    const QString quelle = wurzel + QStringLiteral("/quelle/Baum");
    const QString zielOrdner = wurzel + QStringLiteral("/ziel");
    const QString ziel = zielOrdner + QStringLiteral("/Baum");
    QElapsedTimer t;
    t.start();
    baumAnlegen(quelle, mb << 20);
    ::sync();
    std::printf("Baum: %d Dateien in %d Ordnern, %lld MB, angelegt in %.1f s\n", dateiAnzahl(), ordnerAnzahl(), mb,
                sekunden(t));
    QDir().mkpath(zielOrdner);
    const Auftrag ganz{quelle + QLatin1Char('/'), ziel, zielOrdner, true};

    // Warm: one untimed pass of each first, then the better of two timed passes.
    cpZeit({QStringLiteral("-a"), quelle, zielOrdner + QLatin1Char('/')});
    leeren(ziel);
    pruefen(auftragAusfuehren(Richtung::Sichern, ganz, {}), "Sicherung");
    leeren(ziel);
    CpZeit cp{1e9, 1e9}, cpZurueck{1e9, 1e9};
    double sichern = 1e9, zurueck = 1e9;
    const auto besser = [](CpZeit& bisher, CpZeit neu) {
        bisher = {std::min(bisher.ohneSync, neu.ohneSync), std::min(bisher.mitSync, neu.mitSync)};
    };
    for (int lauf = 0; lauf < Messung::runden(2); ++lauf) {
        besser(cp, cpZeit({QStringLiteral("-a"), quelle, zielOrdner + QLatin1Char('/')}));
        leeren(ziel);
        t.start();
        {
            const Messung::Zaehlung z("Kapselo: Baum sichern", Messung::Ziel::Linear);
            pruefen(auftragAusfuehren(Richtung::Sichern, ganz, {}), "Sicherung");
        }
        sichern = std::min(sichern, sekunden(t));
        ::sync();
        // The restore writes the backup back over the source tree; cp -a does the same.
        besser(cpZurueck, cpZeit({QStringLiteral("-a"), ziel, wurzel + QStringLiteral("/quelle/")}));
        t.start();
        {
            const Messung::Zaehlung z("Kapselo: Baum zurückschreiben", Messung::Ziel::Linear);
            pruefen(auftragAusfuehren(Richtung::Wiederherstellen, ganz, {}), "Wiederherstellung");
        }
        zurueck = std::min(zurueck, sekunden(t));
        leeren(ziel);
    }
    std::printf("Ganzer Ordner sichern:         %.2f s; cp -a %.2f s (Verhältnis %.2f, Ziel <= 1,3), "
                "cp -a mit sync %.2f s (Verhältnis %.2f)\n",
                sichern, cp.ohneSync, sichern / cp.ohneSync, cp.mitSync, sichern / cp.mitSync);
    std::printf("Ganzer Ordner zurückschreiben: %.2f s; cp -a %.2f s (Verhältnis %.2f, Ziel <= 1,3), "
                "cp -a mit sync %.2f s (Verhältnis %.2f)\n",
                zurueck, cpZurueck.ohneSync, zurueck / cpZurueck.ohneSync, cpZurueck.mitSync,
                zurueck / cpZurueck.mitSync);

    // A listed job: 1,000 files of a few kilobytes in one folder.
    const int gelisteteDateien = Messung::groesse(1000, 100);
    const QString liste = wurzel + QStringLiteral("/liste");
    QDir().mkpath(liste);
    QStringList namen;
    const QByteArray klein(6000, 'k');
    for (int i = 0; i < gelisteteDateien; ++i) {
        namen.append(QStringLiteral("brief%1.txt").arg(i));
        dateiSchreiben(liste + QLatin1Char('/') + namen.last(), klein.size() - i, klein);
    }
    ::sync();
    const Auftrag gelistet{liste + QLatin1Char('/'), zielOrdner + QStringLiteral("/liste"), zielOrdner, false};
    t.start();
    pruefen(auftragAusfuehren(Richtung::Sichern, gelistet, namen), "Liste");
    std::printf("Liste von %d Dateien:      %.2f s (Ziel <= 1,5 s bei 1.000)\n", gelisteteDateien, sekunden(t));
    leeren(zielOrdner + QStringLiteral("/liste"));

    // A stop request: during the tree copy, and during one 100 MB file of the tree.
    std::printf("Abbruch während des Baums:    %.0f ms (Ziel <= 150 ms)\n",
                abbruchZeit(Richtung::Sichern, ganz, {}, std::chrono::milliseconds(300)));
    leeren(ziel);
    const QString gross = wurzel + QStringLiteral("/gross");
    QDir().mkpath(gross);
    QFile::rename(quelle + QStringLiteral("/Ordner0/datei0.dat"), gross + QStringLiteral("/datei0.dat"));
    const Auftrag einzeln{gross + QLatin1Char('/'), zielOrdner + QStringLiteral("/gross"), zielOrdner, true};
    std::printf("Abbruch in einer 100-MB-Datei: %.0f ms (Ziel <= 150 ms)\n",
                abbruchZeit(Richtung::Sichern, einzeln, {}, std::chrono::milliseconds(20)));
    std::printf("Abbruch in einer gelisteten 100-MB-Datei: %.0f ms\n",
                abbruchZeit(Richtung::Sichern,
                            {gross + QLatin1Char('/'), zielOrdner + QStringLiteral("/gross2"), zielOrdner, false},
                            {QStringLiteral("datei0.dat"), QStringLiteral("datei0.dat")},
                            std::chrono::milliseconds(20)));

    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("Spitzenspeicher: %.1f MB (Ziel <= 40 MB)\n", r.ru_maxrss / 1024.0);
    return 0;
}
