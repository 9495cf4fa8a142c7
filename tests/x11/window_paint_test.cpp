#include "HvCanvas.h"
#include "HvCanvasInfo.h"
#include "HvImage.h"
#include "HvNativeWindowHandle.h"
#include "HvPainter.h"
#include "HvWindowX.h"

#include "support/HvXTest.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace {

// A canvas that draws straight onto the native window, as the system window
// does.
class WindowCanvas : public HvCanvas
{
public:
    explicit WindowCanvas(HvWindowX &window)
        : m_window(window)
    {}
    HvCanvasInfo *getCanvasInfo() override { return m_window.getCanvasInfo(); }

private:
    HvWindowX &m_window;
};

} // namespace

// A red image drawn at logical (10, 20) covers device pixels scaled by the
// window's factor, and nothing around them. Scaled up, cairo's filter blends
// the one device pixel on each side of the edge, so that rim is left out.
TEST(WindowXPainting, AnImageDrawnOnTheWindowSurfaceReachesTheScreen)
{
    HvImage red(40, 30, nullptr, HvImage::ARGB32);
    red.fill(HvColor(255, 0, 0, 255));
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        HvNativeWindowHandle parent;
        parent.scaleFactor = scale;
        HvWindowX window(&parent);
        ASSERT_TRUE(window.init());
        Display *display = window.nativeWindowHandle()->display;
        hvtest::HvXConnection observer;
        window.show(true);
        XSync(display, False);
        ASSERT_TRUE(hvtest::waitForViewable(observer.display(), window.windowId()));

        WindowCanvas canvas(window);
        {
            HvPainter painter(&canvas);
            painter.drawImage(red, 10, 20);
        }
        cairo_surface_flush(window.getCanvasInfo()->surface);
        XSync(display, False);

        const int rim = scale - 1;
        const std::vector<uint32_t> inside =
            hvtest::readRegion(observer.display(), window.windowId(), 10 * scale + rim,
                               20 * scale + rim, 40 * scale - 2 * rim, 30 * scale - 2 * rim);
        EXPECT_EQ(std::count(inside.begin(), inside.end(), 0xFFFF0000u),
                  static_cast<long>(inside.size()));
        // The white background just outside each corner.
        const int left = 10 * scale - 1 - rim, top = 20 * scale - 1 - rim;
        const int right = (10 + 40) * scale + rim, bottom = (20 + 30) * scale + rim;
        for (const auto &corner :
             {std::pair<int, int>{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
            EXPECT_EQ(hvtest::readPixel(observer.display(), window.windowId(), corner.first,
                                        corner.second),
                      0xFFFFFFFFu)
                << corner.first << ", " << corner.second;
        }
    }
}
