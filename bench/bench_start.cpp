// Start's search for the suite's programs on a medium of 100,000 files in 10,000 folders,
// the three programs deep inside: the time of one walk with a warm cache (median of
// several runs), the same walk in steps from the event loop as the window runs it, and the
// memory the walk takes. The time to the window's first painting is bench/startzeit.py's
// (--programm Start --malen). The quick run (bench/messung.h) walks 4,000 files.
#include "grundwerte/plattform.h"
#include "suche/cfindfile.h"
#include "suche/startmenue.h"
#include "messung.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace cdmenue;

namespace {
void datei(const QString& pfad)
{
    QFile f(pfad);
    Messung::pruefen(f.open(QIODevice::WriteOnly), "Datei anlegen");
}

// Peak resident memory in kB since the last reset.
long spitze()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

void spitzeZuruecksetzen()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
} // namespace

int main(int argc, char** argv)
{
    Messung::einrichten(argc, argv);
    Plattform::speicherBehalten(); // as the programs do
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString stick = tmp.path() + QStringLiteral("/");
    const int ordner = Messung::groesse(100, 4);
    for (int a = 0; a < ordner; ++a) {
        for (int b = 0; b < 100; ++b) {
            const QString teil = stick + QStringLiteral("Ordner %1/Teil %2/").arg(a).arg(b);
            QDir().mkpath(teil);
            for (int i = 0; i < 10; ++i)
                datei(teil + QStringLiteral("Datei %1.dat").arg(i));
        }
    }
    // The three programs deep inside; in a quick run's smaller tree in folders of their own.
    for (const QString& p : {QStringLiteral("Ordner 17/Teil 42/Kassolo"), QStringLiteral("Ordner 63/Teil 5/Vernado"),
                             QStringLiteral("Ordner 99/Teil 99/Dativo")}) {
        QDir().mkpath(QFileInfo(stick + p).path());
        datei(stick + p);
    }

    QList<double> zeiten;
    long speicher = 0;
    for (int lauf = 0; lauf < Messung::runden(9); ++lauf) {
        spitzeZuruecksetzen();
        const long grund = spitze();
        QElapsedTimer t;
        t.start();
        Startmenue::Fundliste fund;
        QString meldung;
        const bool ok = Startmenue::suchen(stick, fund, &meldung);
        zeiten << t.nsecsElapsed() / 1e6;
        speicher = std::max(speicher, spitze() - grund);
        Messung::pruefen(ok && fund.listenEintraege().size() == 3, qPrintable(QStringLiteral("Suche: ") + meldung));
    }
    QList<double> schrittweise;
    for (int lauf = 0; lauf < Messung::runden(9); ++lauf) {
        Startmenue::Fundliste fund;
        cFindFile finder;
        Startmenue::einrichten(finder, stick, {}, fund);
        QEventLoop schleife;
        QObject::connect(&finder, &cFindFile::SucheBeendet, &schleife, &QEventLoop::quit);
        QElapsedTimer t;
        t.start();
        finder.schrittweiseSuchen();
        schleife.exec();
        schrittweise << t.nsecsElapsed() / 1e6;
        Messung::pruefen(fund.listenEintraege().size() == 3, "schrittweise Suche");
    }
    std::printf("Suche auf %d Dateien in %d Ordnern (warm): %.1f ms (Ziel 400 ms bei 100.000)\n", ordner * 1000,
                ordner * 101, Messung::median(zeiten));
    std::printf("dieselbe in Schritten aus der Ereignisschleife: %.1f ms\n", Messung::median(schrittweise));
    std::printf("Speicher der Suche: %.1f MB (Ziel 20 MB), Spitze des Prozesses: %.1f MB\n", speicher / 1024.0,
                spitze() / 1024.0);
    return 0;
}
