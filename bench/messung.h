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

// Runs f(0) .. f(laeufe - 1) and returns the median time of one run.
template <class F> double messen(int laeufe, F f)
{
    QList<double> werte;
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer t;
        t.start();
        f(i);
        werte << t.nsecsElapsed() / 1e6;
    }
    return median(werte);
}

} // namespace Messung
