#ifndef HVKEYSTROKES_H
#define HVKEYSTROKES_H

#include "HvEvent.h"

#include <X11/keysym.h>

#include <vector>

struct _XDisplay;

namespace hvtest {

// One key tapped while the modifier keys in `held` are down.
struct Stroke
{
    unsigned long symbol;
    std::vector<unsigned long> held = {};
};

inline const std::vector<unsigned long> shift = {XK_Shift_L};
inline const std::vector<unsigned long> control = {XK_Control_L};
inline const std::vector<unsigned long> controlShift = {XK_Control_L, XK_Shift_L};

// Sends the strokes as real key presses to whichever widget has the focus;
// returns how many key releases they make.
int sendStrokes(_XDisplay *display, const std::vector<Stroke> &strokes);

} // namespace hvtest

// An editing widget that counts the key releases it gets: the release of the
// last key sent tells that every press before it has been handled. Outside
// the test namespace, so that the tests' own helpers are found for it.
template <typename Editor>
class HvReleaseCounting : public Editor
{
public:
    using Editor::Editor;
    void keyReleaseEvent(HvKeyEvent *event) override
    {
        Editor::keyReleaseEvent(event);
        ++releases;
    }
    int releases = 0;
};

#endif
