// A full repaint of a window with 100 child widgets. Run against an X server
// ($DISPLAY, e.g. an Xvfb of your own):
//   fullRepaintToScreen   update() until the new picture is on the screen,
//                         read back with XGetImage on a second connection
//   repaintTurn           update() and one turn, in a steady stream: the
//                         paint into the back buffer and the copy of the
//                         previous frame to the window
//   paintIntoBackBuffer   the paint procedure alone: the top-level widget
//                         and its 100 children drawn into the back buffer
#include "BenchScreen.h"
#include "HvEvent.h"
#include "HvMain.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"
#include "widget/HvWidgetImpl.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

const int columns = 10;
const int rows = 10;

// A 640 x 480 window with a 10 x 10 grid of bordered children.
struct Window100
{
    Window100()
        : top(new HvWidget(app))
    {
        top->setSize(640, 480);
        top->setBackgroundColor(30, 30, 30);
        for (int i = 0; i < columns * rows; ++i) {
            auto *child = new HvWidget(top);
            child->setPosition(4 + (i % columns) * 63, 4 + (i / columns) * 47);
            child->setSize(59, 43);
            child->setBackgroundColor(40 + i, 120, 200 - i);
            child->setBorderWidth(1);
            child->setBorderColor(250, 250, 250);
            children.push_back(child);
        }
        top->show();
    }

    bool hasWindow() const { return app.nativeWindowHandle() != nullptr; }
    unsigned long windowId() const { return top->systemWindow()->windowId(); }

    HvMain app;
    HvWidget *top;
    std::vector<HvWidget *> children;
};

void fullRepaintToScreen(benchmark::State &state)
{
    Window100 window;
    Display *observer = XOpenDisplay(nullptr);
    if (!window.hasWindow() || !observer) {
        state.SkipWithError("needs an X server in DISPLAY");
        return;
    }
    // The last child's middle: painted last, so its colour on screen means
    // the whole frame is there.
    HvWidget *last = window.children.back();
    const int x = last->x() + 30;
    const int y = last->y() + 20;
    int shade = 0;
    for (auto _ : state) {
        shade = (shade + 1) & 0xFF;
        last->setBackgroundColor(shade, 60, 90);
        const uint32_t expected = static_cast<uint32_t>(shade) << 16 | 60 << 8 | 90;
        window.top->update();
        do {
            window.app.exec(false);
        } while (screenRgb(observer, window.windowId(), x, y) != expected);
    }
    state.SetItemsProcessed(state.iterations());
    XCloseDisplay(observer);
}
BENCHMARK(fullRepaintToScreen)->Unit(benchmark::kMicrosecond);

void repaintTurn(benchmark::State &state)
{
    Window100 window;
    if (!window.hasWindow()) {
        state.SkipWithError("needs an X server in DISPLAY");
        return;
    }
    for (auto _ : state) {
        window.top->update();
        window.app.exec(false);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(repaintTurn)->Unit(benchmark::kMicrosecond);

void paintIntoBackBuffer(benchmark::State &state)
{
    Window100 window;
    HvPaintEvent paint;
    for (auto _ : state)
        HvWidget::HvWidgetImpl::get(window.top)->paint(&paint);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(paintIntoBackBuffer)->Unit(benchmark::kMicrosecond);

} // namespace
