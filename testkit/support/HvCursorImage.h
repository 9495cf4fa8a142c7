#ifndef HVCURSORIMAGE_H
#define HVCURSORIMAGE_H

#include <vector>

struct _XDisplay;

namespace hvtest {

// The picture of the pointer cursor that the server shows now.
struct HvCursorImage
{
    int width = 0;
    int height = 0;
    int xHot = 0;
    int yHot = 0;
    std::vector<unsigned long> pixels;

    bool operator==(const HvCursorImage &other) const
    {
        return width == other.width && height == other.height && xHot == other.xHot &&
               yHot == other.yHot && pixels == other.pixels;
    }
    bool operator!=(const HvCursorImage &other) const { return !(*this == other); }
};

// Reads the cursor through the XFixes extension. The extension's library is
// loaded at run time, so the test support links nothing more; throws
// std::runtime_error when the library or the extension is missing.
HvCursorImage currentCursor(_XDisplay *display);

} // namespace hvtest

#endif
