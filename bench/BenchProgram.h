#ifndef BENCHPROGRAM_H
#define BENCHPROGRAM_H

#include "HvMain.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <thread>
#include <vector>

// What the whole-window programs share: a loop of turns, and the way they
// report their figures.

// One turn of the loop, then a millisecond's pause. The programs look at the
// screen between turns, so they cannot sleep until work is due as exec(true)
// does: the frame they wait for may be on its way to the server with nothing
// left to wake the loop.
inline void turn(HvMain &app)
{
    app.exec(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

inline double percentile(const std::vector<double> &sorted, double fraction)
{
    return sorted[static_cast<std::size_t>(fraction * (sorted.size() - 1) + 0.5)];
}

// One line: "<what>, microseconds: median, min, p10, p90, max".
inline void printSpread(const char *what, std::vector<double> samples)
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    std::printf("%s, microseconds: median %.0f, min %.0f, p10 %.0f, p90 %.0f, max %.0f\n", what,
                percentile(samples, 0.5), samples.front(), percentile(samples, 0.1),
                percentile(samples, 0.9), samples.back());
}

#endif
