// Latency from a window resized from outside to the re-laid-out frame on the
// screen, for a window of 1,000 widgets in nested containers: a column of 20
// rows, each row a group of 25 widgets packed from the left and a group of 25
// packed from the right. The window's resize handler resizes the rows and
// the column; the right-hand groups follow the right edge. A second
// connection to the X server ($DISPLAY, e.g. an Xvfb of your own) resizes
// the window 50 times, alternating two sizes, and reads the screen back with
// XGetImage until the marked widget shows at its new place. The loop runs as
// exec(true) does: a turn, then a millisecond's sleep. Prints the median and
// the spread in microseconds, and the share of the layout itself.
#include "BenchProgram.h"
#include "BenchScreen.h"
#include "Hv.h"
#include "HvContainer.h"
#include "HvEvent.h"
#include "HvMain.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const int resizes = 50;
const int rowCount = 20;
const int perGroup = 25;
const int tile = 12;
const int gap = 2;
const int rowHeight = 24;
const uint32_t markRgb = 0xFF00FF;

class Page : public HvWidget
{
public:
    explicit Page(HvMain &app)
        : HvWidget(app)
    {
        setBackgroundColor(20, 20, 20);
        column = new HvContainer(this, Hv::Vertical);
        for (int r = 0; r < rowCount; ++r) {
            auto *row = new HvContainer(this, Hv::Horizontal);
            row->setHeight(rowHeight);
            for (int side = 0; side < 2; ++side) {
                auto *group = new HvContainer(this, Hv::Horizontal);
                group->setSpacing(gap);
                group->setSize(perGroup * (tile + gap) - gap, rowHeight);
                for (int i = 0; i < perGroup; ++i) {
                    auto *widget = new HvWidget(this);
                    widget->setSize(tile, tile);
                    widget->setBackgroundColor(40 + 8 * r, 90 + 100 * side, 60 + 6 * i);
                    group->addWidget(widget, side == 0 ? Hv::AlignLeft : Hv::AlignRight);
                    // The first widget packed from the right sits at the
                    // right edge of the last row.
                    if (r == rowCount - 1 && side == 1 && i == 0) {
                        widget->setBackgroundColor(255, 0, 255);
                        marked = widget;
                    }
                }
                row->addContainer(group, side == 0 ? Hv::AlignLeft : Hv::AlignRight);
            }
            column->addContainer(row, Hv::AlignTop);
            rows.push_back(row);
        }
    }

    void resizeEvent(HvResizeEvent *) override
    {
        const Clock::time_point start = Clock::now();
        for (HvContainer *row : rows)
            row->setWidth(width());
        column->setSize(size());
        layoutTime = Clock::now() - start;
    }

    // Where the marked widget's centre is in a window of that width.
    static HvPoint markAt(int windowWidth)
    {
        return HvPoint(windowWidth - tile / 2, (rowCount - 1) * rowHeight + rowHeight / 2);
    }

    HvContainer *column;
    std::vector<HvContainer *> rows;
    HvWidget *marked = nullptr;
    // How long the last resize handler took: the layout's share.
    Clock::duration layoutTime{};
};

// Whether the window is on screen and reaches the point: reading a pixel
// outside it is an X error.
bool shows(Display *display, unsigned long window, const HvPoint &point)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) &&
           attributes.map_state == IsViewable && point.x() < attributes.width &&
           point.y() < attributes.height;
}

} // namespace

int main()
{
    HvMain app;
    auto *page = new Page(app);
    const HvSize sizes[] = {HvSize(800, 600), HvSize(1000, 640)};
    page->setSize(sizes[1]);
    Display *observer = XOpenDisplay(nullptr);
    if (!app.nativeWindowHandle() || !observer) {
        std::fprintf(stderr, "layout_resize: needs an X server in DISPLAY\n");
        return 1;
    }
    page->show();
    const unsigned long window = page->systemWindow()->windowId();
    auto waitForMark = [&](int windowWidth, Clock::duration limit) {
        const HvPoint at = Page::markAt(windowWidth);
        const Clock::time_point deadline = Clock::now() + limit;
        while (!shows(observer, window, at) ||
               screenRgb(observer, window, at.x(), at.y()) != markRgb) {
            if (Clock::now() > deadline)
                return false;
            turn(app);
        }
        return true;
    };
    if (!waitForMark(sizes[1].width(), std::chrono::seconds(10))) {
        std::fprintf(stderr, "layout_resize: the window did not appear\n");
        return 1;
    }

    std::vector<double> latencies;
    std::vector<double> layoutTimes;
    for (int i = 0; i < resizes; ++i) {
        const HvSize next = sizes[i % 2];
        const Clock::time_point start = Clock::now();
        XResizeWindow(observer, window, next.width(), next.height());
        XSync(observer, False);
        if (!waitForMark(next.width(), std::chrono::seconds(5))) {
            std::fprintf(stderr, "layout_resize: resize %d never reached the screen\n", i + 1);
            return 1;
        }
        latencies.push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        layoutTimes.push_back(std::chrono::duration<double, std::micro>(page->layoutTime).count());
    }
    XCloseDisplay(observer);

    const std::string what = "resize to re-laid-out frame, 1000 widgets in nested containers, " +
                             std::to_string(resizes) + " resizes";
    printSpread(what.c_str(), latencies);
    printSpread("of which the resize handler's layout", layoutTimes);
    return 0;
}
