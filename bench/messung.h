#pragma once
// Timing for the benchmarks: the median of several runs, in milliseconds.
#include <QElapsedTimer>
#include <QList>
#include <algorithm>

namespace Messung {

inline double median(QList<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte.at(werte.size() / 2);
}

// Runs f(0) .. f(laeufe - 1) and returns the median time of one run; vorher runs untimed
// before each run (to undo what the last run left, e.g. a cache or an imported file).
template <class F, class V> double messen(int laeufe, F f, V vorher)
{
    QList<double> werte;
    for (int i = 0; i < laeufe; ++i) {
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

} // namespace Messung
