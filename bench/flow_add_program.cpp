// Adding COUNT widgets (default 100,000) of 10 x 10 to a flow container one
// addWidget at a time, then the turn that follows. Prints the time of the
// adds, of the turn, and where the last widget ended up. Needs an X server
// in $DISPLAY.
//   hv_flow_add_program [COUNT]
#include "HvFlowContainer.h"
#include "HvMain.h"
#include "HvWidget.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char **argv)
{
    using Clock = std::chrono::steady_clock;
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    HvMain app;
    auto *top = new HvWidget(app);
    top->setSize(800, 600);
    auto *flow = new HvFlowContainer(top);
    flow->setSpacing(2);
    std::vector<HvWidget *> widgets;
    widgets.reserve(count);
    for (int i = 0; i < count; ++i) {
        widgets.push_back(new HvWidget(top));
        widgets.back()->setSize(10, 10);
    }
    const Clock::time_point start = Clock::now();
    for (HvWidget *widget : widgets)
        flow->addWidget(widget, 1);
    const Clock::time_point added = Clock::now();
    app.exec(false);
    const Clock::time_point turned = Clock::now();
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    std::printf(
        "%d adds: %.1f ms; the turn after: %.1f ms; last widget at (%d, %d), flow %d high\n", count,
        ms(added - start), ms(turned - added), widgets.back()->x(), widgets.back()->y(),
        flow->height());
    return 0;
}
