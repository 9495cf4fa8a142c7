#ifndef HVGOLDEN_H
#define HVGOLDEN_H

#include "HvImage.h"

#include <string>

namespace hvtest {

// The outcome of comparing a picture with its golden PNG.
struct HvGoldenResult
{
    bool matched = false;
    // What differed, where the pictures went, or what was updated.
    std::string message;
    // Pixels with a channel that differs by more than the tolerance.
    long differingPixels = 0;
    // The largest difference of one channel, 0..255.
    int largestDifference = 0;
    // Written on a mismatch: the actual picture and one of the differences
    // (differing pixels red, the rest the golden picture, faded).
    std::string actualPath;
    std::string differencePath;
};

// Compares `actual` with the PNG at `goldenPath`, pixel by pixel: a pixel
// matches when each of its four channels (as premultiplied 8-bit values)
// differs by at most `tolerance`. On a mismatch (or a golden that is
// missing or of another size) the actual picture and a difference picture
// are written to HALVANE_TEST_OUTPUT_DIR (the current folder when unset),
// named after the golden file: "<name>.actual.png", "<name>.diff.png".
//
// With HALVANE_UPDATE_GOLDENS set to anything but "0" or "", the actual
// picture becomes the golden one instead (folders made as needed) and the
// comparison counts as matched.
HvGoldenResult compareWithGolden(const HvImage &actual, const std::string &goldenPath,
                                 int tolerance = 0);

// Whether HALVANE_UPDATE_GOLDENS asks for new goldens.
bool updatingGoldens();

} // namespace hvtest

#endif
