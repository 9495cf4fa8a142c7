// One resize of a window whose widgets are nested in a single chain, DEPTH
// deep (default 1,000): a second connection to the X server ($DISPLAY, an
// Xvfb of your own say) resizes the window, and the program turns its loop
// until the innermost widget has painted at the new size. Prints the time
// of each resize and the paints it cost over the whole chain.
//   hv_deep_resize_program [DEPTH [RESIZES]]
#include "BenchProgram.h"
#include "HvMain.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long paints = 0;

class CountingWidget : public HvWidget
{
public:
    using HvWidget::HvWidget;
    void paintEvent(HvPaintEvent *) override { ++paints; }
};

} // namespace

int main(int argc, char **argv)
{
    const int depth = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int resizes = argc > 2 ? std::atoi(argv[2]) : 5;
    HvMain app;
    auto *top = new HvWidget(app);
    top->setSize(400, 300);
    HvWidget *inner = top;
    for (int i = 0; i < depth; ++i) {
        inner = new CountingWidget(inner);
        inner->setSize(300, 200);
    }
    Display *observer = XOpenDisplay(nullptr);
    if (!app.nativeWindowHandle() || !observer) {
        std::fprintf(stderr, "deep_resize: needs an X server in DISPLAY\n");
        return 1;
    }
    top->show();
    for (int i = 0; i < 50; ++i)
        turn(app);
    std::vector<double> samples;
    for (int r = 0; r < resizes; ++r) {
        const int width = r % 2 ? 400 : 420;
        const long before = paints;
        const Clock::time_point start = Clock::now();
        XResizeWindow(observer, top->systemWindow()->windowId(), width, 300);
        XSync(observer, False);
        while (top->width() != width || paints == before)
            app.exec(false);
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        std::printf("resize %d: %.0f us, %ld paints\n", r, samples.back(), paints - before);
    }
    std::printf("depth %d\n", depth);
    printSpread("resize of the chain", samples);
    XCloseDisplay(observer);
    return 0;
}
