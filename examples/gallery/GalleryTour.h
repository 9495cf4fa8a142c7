#ifndef GALLERYTOUR_H
#define GALLERYTOUR_H

#include <string>

class GalleryWindow;
class HvMain;

// Shows the window and drives it with real input through XTest, a step at a time,
// and waits after each step until its effect is on screen. Writes `path`
// (the final picture), `path` with "-N-step.png" for the picture after
// step N (0 for the first picture), and `path` + ".steps": one line per step, "name x y width
// height", the window area the step had to change. Returns 1 when a step's
// effect did not come in time.
int runTour(HvMain &app, GalleryWindow &window, const std::string &path);

#endif
