#pragma once
// Timing for the benchmarks: the median of several runs, in milliseconds; and the way a
// benchmark runs, chosen by its arguments (Messung::einrichten, first thing in main):
//  - without them: the full figures on the large data, medians of several rounds;
//  - "--kurz": the small data and one round, only to see that it still runs (the test
//    suite runs every benchmark so; its figures mean nothing then);
//  - "--wachstum N": the small data times N, two rounds, and each growth figure's step
//    counted by callgrind in both (bench/wachstum.py runs N = 1 and N = 10 under
//    callgrind and compares the counts, which no load on the machine changes).
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define MESSUNG_MIT_CALLGRIND 1
#endif

namespace Messung {

enum class Art { Voll, Kurz, Wachstum };

struct Lauf {
    Art art = Art::Voll;
    int faktor = 1;
};

inline Lauf& lauf()
{
    static Lauf l;
    return l;
}

// Takes "--kurz" and "--wachstum N" out of the arguments, so that a benchmark reads its
// own arguments as before.
inline void einrichten(int& argc, char** argv)
{
    int ziel = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--kurz") == 0) {
            lauf().art = Art::Kurz;
        } else if (std::strcmp(argv[i], "--wachstum") == 0 && i + 1 < argc) {
            lauf().art = Art::Wachstum;
            lauf().faktor = std::max(1, std::atoi(argv[++i]));
        } else {
            argv[ziel++] = argv[i];
        }
    }
    argc = ziel;
    argv[argc] = nullptr;
}

inline bool voll() { return lauf().art == Art::Voll; }

// Ends the benchmark with exit code 1 when a step went wrong: a figure of a broken step
// means nothing, and the quick run in the test suite fails on it.
inline void pruefen(bool ok, const char* was)
{
    if (ok)
        return;
    std::fprintf(stderr, "Falsches Ergebnis: %s\n", was);
    std::exit(1);
}

// Rounds of a measurement: `voll` in a full run; one in a quick run; two in a growth run,
// the first of which warms the caches (the script takes the smaller count).
inline int runden(int voll)
{
    switch (lauf().art) {
    case Art::Voll: return voll;
    case Art::Kurz: return 1;
    case Art::Wachstum: return 2;
    }
    return voll;
}

// A size of the data: `voll` in a full run, `klein` times the growth factor otherwise.
inline int groesse(int voll, int klein) { return lauf().art == Art::Voll ? voll : klein * lauf().faktor; }

// What ten times the data may cost: about ten times (at most 11 ×), or the same (at most
// 1.3 ×) where the step should not grow with the data.
enum class Ziel { Linear, Konstant };

// While it lives, callgrind counts the instructions of a growth run; at its end the
// count is written under the figure's name. Outside a growth run, or without callgrind's
// header at build time, it does nothing. Counts do not nest: a count ends by writing
// and clearing callgrind's counters, which would cut an enclosing one short.
class Zaehlung
{
public:
    Zaehlung(const char* figur, Ziel ziel) : m_an(lauf().art == Art::Wachstum)
    {
        if (!m_an)
            return;
        static bool offen = false;
        if (offen)
            qFatal("Zählung %s in einer anderen", figur);
        m_offen = &offen;
        offen = true;
        m_name = QByteArray(ziel == Ziel::Linear ? "linear:" : "konstant:") + figur;
#ifdef MESSUNG_MIT_CALLGRIND
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
#endif
    }
    ~Zaehlung()
    {
        if (!m_an)
            return;
#ifdef MESSUNG_MIT_CALLGRIND
        CALLGRIND_DUMP_STATS_AT(m_name.constData());
        CALLGRIND_STOP_INSTRUMENTATION;
#endif
        *m_offen = false;
    }
    Zaehlung(const Zaehlung&) = delete;
    Zaehlung& operator=(const Zaehlung&) = delete;

private:
    bool m_an;
    bool* m_offen = nullptr;
    QByteArray m_name;
};

inline double median(QList<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte.at(werte.size() / 2);
}

// Runs f(0) .. f(runden(laeufe) - 1) and returns the median time of one run; vorher runs
// untimed before each run (to undo what the last run left, e.g. a cache or an imported
// file).
template <class F, class V> double messen(int laeufe, F f, V vorher)
{
    QList<double> werte;
    for (int i = 0; i < runden(laeufe); ++i) {
        vorher();
        QElapsedTimer t;
        t.start();
        f(i);
        werte << t.nsecsElapsed() / 1e6;
    }
    return median(werte);
}

template <class F> double messen(int laeufe, F f)
{
    return messen(laeufe, f, [] {});
}

// The same, each run also counted as a growth figure.
template <class F, class V> double messen(const char* figur, Ziel ziel, int laeufe, F f, V vorher)
{
    return messen(
        laeufe,
        [&](int i) {
            const Zaehlung z(figur, ziel);
            f(i);
        },
        vorher);
}

template <class F> double messen(const char* figur, Ziel ziel, int laeufe, F f)
{
    return messen(figur, ziel, laeufe, f, [] {});
}

} // namespace Messung
