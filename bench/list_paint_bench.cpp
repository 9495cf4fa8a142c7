// Painting a list that fills a 400 x 600 window, run against an X server
// ($DISPLAY, e.g. an Xvfb of your own). The argument is the model's row
// count: 30 rows of 20 fill the window exactly, and a list that starts at
// its first visible row and stops at its bottom edge paints 10 million rows
// in the same time, wherever it is scrolled to. `rowsPainted` counts the
// rows whose text the list asked for in one paint.
//   paintList/N           the list's paint procedure into the back buffer
//   paintScrolledList/N   the same, scrolled to the middle of the rows
#include "HvEvent.h"
#include "HvList.h"
#include "HvMain.h"
#include "HvModel.h"
#include "HvWidget.h"
#include "widget/HvWidgetImpl.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace {

class NumberedRows : public HvModel
{
public:
    NumberedRows(HvObject *parent, std::size_t count)
        : HvModel(parent)
        , count(count)
    {}

    HvVariant data(std::size_t index, int role) const override
    {
        switch (role) {
        case RoleText:
            ++textsAsked;
            return "Row " + std::to_string(index);
        case RoleColor:
            return index % 2 ? HvColor(230, 230, 230) : HvColor(180, 200, 255);
        default:
            return int32_t(0);
        }
    }
    std::size_t itemsCount() const override { return count; }
    int itemHeight() const override { return 20; }

    std::size_t count;
    mutable std::size_t textsAsked = 0;
};

void paint(benchmark::State &state, bool scrolled)
{
    HvMain app;
    auto *top = new HvWidget(app);
    top->setSize(400, 600);
    auto *model = new NumberedRows(top, static_cast<std::size_t>(state.range(0)));
    auto *list = new HvList(top, model);
    list->setSize(400, 600);
    list->setBackgroundColor(HvColor(30, 34, 42));
    top->show();
    if (!app.nativeWindowHandle()) {
        state.SkipWithError("needs an X server in DISPLAY");
        return;
    }
    const std::size_t first = scrolled ? model->count / 2 : 0;
    list->setFirstVisibleRow(first);
    model->selectItem(first + 3);
    HvPaintEvent paint;
    HvWidget::HvWidgetImpl *impl = HvWidget::HvWidgetImpl::get(list);
    model->textsAsked = 0;
    for (auto _ : state)
        impl->paint(&paint);
    state.counters["rowsPainted"] =
        static_cast<double>(model->textsAsked) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
void paintList(benchmark::State &state)
{
    paint(state, false);
}
BENCHMARK(paintList)->Arg(30)->Arg(10000000)->Unit(benchmark::kMicrosecond);

void paintScrolledList(benchmark::State &state)
{
    paint(state, true);
}
BENCHMARK(paintScrolledList)->Arg(30)->Arg(10000000)->Unit(benchmark::kMicrosecond);

} // namespace
