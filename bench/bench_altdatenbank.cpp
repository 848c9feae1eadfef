// The reader of old Jet databases within its bounds: nwind.mdb read whole, and damaged
// copies refused (cut off at a page boundary; padded with zeros to 64 MB with properties
// that name themselves, to 16 MB with properties of length 0). Each file is read by a
// process of this benchmark of its own ("--datei <path>"), which prints the time to the
// answer and the peak memory of the reading child (its largest resident set, which the
// system keeps for the ended children of a process), so that one file's figure is not
// another's. The quick run lowers the bounds to two seconds, so it stays short.
#include "datenbank/altdatenbank.h"
#include "gemeinsam/jetdateien.h"
#include "messung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include <sys/resource.h>

namespace {

// One file in this process: "<ms> <kB> <rows or -1>".
int einzeln(const char* pfad, bool kurz)
{
    if (kurz)
        AltDatenbank::setzeGrenzen(2, 0);
    QElapsedTimer uhr;
    uhr.start();
    QString meldung;
    long zeilen = -1;
    if (auto db = AltDatenbank::oeffnen(QString::fromLocal8Bit(pfad), &meldung)) {
        zeilen = 0;
        for (const QString& t : db->tabellen())
            if (auto r = db->lesen(t))
                zeilen += r->recordCount();
    }
    const qint64 ms = uhr.elapsed();
    rusage kinder{};
    getrusage(RUSAGE_CHILDREN, &kinder);
    std::printf("%lld %ld %ld\n", static_cast<long long>(ms), kinder.ru_maxrss, zeilen);
    return 0;
}

struct Fall {
    const char* name;
    QString quelle;
    qint64 laenge;
    QList<Jetdateien::Aenderung> aenderungen;
    bool ganz; // read whole (else refused)
};

} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    const bool kurz = !Messung::voll();
    if (argc == 3 && std::strcmp(argv[1], "--datei") == 0) {
        QCoreApplication app(argc, argv);
        return einzeln(argv[2], kurz);
    }
    QCoreApplication app(argc, argv);
    if (!QFile::exists(Jetdateien::pfad(QStringLiteral("nwind.mdb")))) {
        std::printf("Die Jet-Testdateien fehlen\n");
        return 0;
    }
    QTemporaryDir dir;
    using namespace Jetdateien;
    const qint64 mb = qint64(1) << 20;
    const QList<Fall> faelle = {
        {"nwind.mdb ganz (3 MB)", QStringLiteral("nwind.mdb"), -1, {}, true},
        {"nwind.mdb nach 733 Seiten abgeschnitten", QStringLiteral("nwind.mdb"), 733 * 2048, {}, false},
        {"Eigenschaften nennen sich selbst, 64 MB", Datumstest::Name, 64 * mb, Datumstest::eigenschaftenImKreis(),
         false},
        {"Eigenschaften der Länge 0, 16 MB", Datumstest::Name, 16 * mb, Datumstest::eigenschaftenOhneLaenge(), false},
    };
    std::printf("Grenzen: %s\n", kurz ? "2 s (Schnelllauf)" : "feste");
    for (const Fall& f : faelle) {
        const QString pfad = dir.filePath(QStringLiteral("fall.mdb"));
        QString fehler;
        Messung::pruefen(abwandeln(f.quelle, pfad, f.laenge, f.aenderungen, &fehler), qPrintable(fehler));
        QProcess p;
        QStringList argumente{QStringLiteral("--datei"), pfad};
        if (kurz)
            argumente.prepend(QStringLiteral("--kurz"));
        p.start(QCoreApplication::applicationFilePath(), argumente);
        Messung::pruefen(p.waitForFinished(120000) && p.exitCode() == 0, f.name);
        const QList<QByteArray> werte = p.readAllStandardOutput().trimmed().split(' ');
        Messung::pruefen(werte.size() == 3, f.name);
        const long zeilen = werte.at(2).toLong();
        Messung::pruefen(f.ganz ? zeilen == 4032 : zeilen < 0, f.name);
        std::printf("%-45s %s nach %6lld ms, Lesekind höchstens %6.1f MB\n", f.name, f.ganz ? "gelesen " : "abgelehnt",
                    werte.at(0).toLongLong(), werte.at(1).toDouble() / 1024.0);
    }
    return 0;
}
