// Painting the basic widgets into the back buffer: a 400 x 300 window with
// 1,000 labels (buttons, progress bars) of 75 x 20 laid out as the peer
// harness lays out its items, painted by the paint procedure alone, as one
// full repaint does. Run against an X server ($DISPLAY, e.g. an Xvfb of
// your own). The per_widget counter is the time of one widget's paint, in
// seconds with an SI prefix (u: microseconds).
#include "HvButton.h"
#include "HvEvent.h"
#include "HvLabel.h"
#include "HvMain.h"
#include "HvProgressBar.h"
#include "HvWidget.h"
#include "widget/HvWidgetImpl.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace {

const int widgetCount = 1000;

void paintWidgets(benchmark::State &state, const std::function<HvWidget *(HvWidget *, int)> &make)
{
    HvMain app(0, nullptr);
    auto *top = new HvWidget(app);
    if (!app.nativeWindowHandle()) {
        state.SkipWithError("needs an X server in DISPLAY");
        return;
    }
    top->setSize(400, 300);
    top->setBackgroundColor(30, 144, 255);
    for (int i = 0; i < widgetCount; ++i) {
        HvWidget *widget = make(top, i);
        widget->setPosition(10 + (i % 5) * 78, 200 + (i / 5) * 22);
        widget->setSize(75, 20);
    }
    top->show();
    HvPaintEvent paint;
    for (auto _ : state)
        HvWidget::HvWidgetImpl::get(top)->paint(&paint);
    state.SetItemsProcessed(state.iterations() * widgetCount);
    state.counters["per_widget"] = benchmark::Counter(
        widgetCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void labels(benchmark::State &state)
{
    paintWidgets(state, [](HvWidget *top, int i) {
        auto *label = new HvLabel(top, "Item " + std::to_string(i));
        label->setBackgroundColor(30, 144, 255);
        return label;
    });
}
BENCHMARK(labels)->Unit(benchmark::kMicrosecond);

void buttons(benchmark::State &state)
{
    paintWidgets(state, [](HvWidget *top, int i) {
        auto *button = new HvButton(top);
        button->setType(HvButton::ButtonPush);
        button->setText("Item " + std::to_string(i));
        button->setBackgroundColor(220, 220, 220);
        return button;
    });
}
BENCHMARK(buttons)->Unit(benchmark::kMicrosecond);

void progressBars(benchmark::State &state)
{
    paintWidgets(state, [](HvWidget *top, int i) {
        auto *bar = new HvProgressBar(top);
        bar->setValue(i % 101);
        return bar;
    });
}
BENCHMARK(progressBars)->Unit(benchmark::kMicrosecond);

} // namespace
