// Laying out a flow container of 10,000 widgets in a shown window. Run
// against an X server ($DISPLAY, e.g. an Xvfb of your own):
//   flowRule         the placement rule alone, from sizes to positions
//   flowLayoutSame   a layout that finds every widget already in place
//   flowReflow       a new width that moves every widget; the height that
//                    changes with it lays out once more
#include "Hv.h"
#include "HvFlowContainer.h"
#include "HvMain.h"
#include "HvWidget.h"
#include "layout/HvLayoutRules.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const int itemCount = 10000;

HvSize itemSize(int i)
{
    return HvSize(20 + i % 7 * 6, 14 + i % 5 * 3);
}

struct FlowWindow
{
    FlowWindow()
        : top(new HvWidget(app))
    {
        top->setSize(1000, 700);
        flow = new HvFlowContainer(top);
        flow->setSpacing(4);
        flow->setMargin(2);
        for (int i = 0; i < itemCount; ++i) {
            auto *child = new HvWidget(top);
            child->setSize(itemSize(i));
            flow->addWidget(child, Hv::AlignLeft);
        }
        top->show();
    }

    bool hasWindow() const { return app.nativeWindowHandle() != nullptr; }

    HvMain app;
    HvWidget *top;
    HvFlowContainer *flow;
};

// Adding 10,000 items one by one lays out each time: built once.
FlowWindow &window()
{
    static FlowWindow *shared = new FlowWindow;
    return *shared;
}

void flowRule(benchmark::State &state)
{
    std::vector<hvlayout::Item> items(itemCount);
    for (int i = 0; i < itemCount; ++i)
        items[i].size = itemSize(i);
    std::vector<hvlayout::Place> places;
    hvlayout::FlowArea area;
    area.width = 1000;
    area.spacing = 4;
    area.margin = 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(hvlayout::flowLayout(items, area, places));
}

void flowLayoutSame(benchmark::State &state)
{
    FlowWindow &w = window();
    if (!w.hasWindow()) {
        state.SkipWithError("needs an X server in DISPLAY");
        return;
    }
    for (auto _ : state)
        w.flow->update();
}

void flowReflow(benchmark::State &state)
{
    FlowWindow &w = window();
    if (!w.hasWindow()) {
        state.SkipWithError("needs an X server in DISPLAY");
        return;
    }
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        w.flow->setWidth(wide ? 1000 : 760);
    }
}

} // namespace

BENCHMARK(flowRule)->Unit(benchmark::kMicrosecond);
BENCHMARK(flowLayoutSame)->Unit(benchmark::kMicrosecond);
BENCHMARK(flowReflow)->Unit(benchmark::kMicrosecond);
