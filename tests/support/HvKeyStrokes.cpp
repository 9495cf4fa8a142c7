/*
 * Plays key strokes through the XTest helpers and counts the releases they cause.
 */
#include "support/HvKeyStrokes.h"

#include "support/HvXTest.h"

namespace hvtest {

int sendStrokes(_XDisplay *display, const std::vector<Stroke> &strokes)
{
    int releases = 0;
    for (const Stroke &stroke : strokes) {
        for (unsigned long modifier : stroke.held)
            pressKey(display, modifier);
        tapKey(display, stroke.symbol);
        for (auto modifier = stroke.held.rbegin(); modifier != stroke.held.rend(); ++modifier)
            releaseKey(display, *modifier);
        // One release for the key and one per modifier: Control and Shift held add 3.
        releases += 1 + static_cast<int>(stroke.held.size());
    }
    return releases;
}

} // namespace hvtest
