// Typing 1,000 characters into a line edit, one key event at a time, each
// followed by the repaint it asks for. Run against an X server ($DISPLAY,
// e.g. an Xvfb of your own):
//   typeThroughTheQueue   each key posted to the focused line edit as the
//                         event source posts a translated key press, then
//                         turns until the line edit has painted again:
//                         delivery, the key handler, the paint into the
//                         back buffer and the copy to the window
//   keyThenPaint/M        the key handler and the widget's paint procedure
//                         called directly, without the queue, in the byte
//                         mode (M = 0) or the standard mode (M = 1)
// The per_key counter is the time of one key with its repaint; the text
// grows from empty to 1,000 bytes, so later keys measure longer prefixes.
#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvLineEdit.h"
#include "HvMain.h"
#include "HvWidget.h"
#include "widget/HvWidgetImpl.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int keysPerRun = 1000;

class CountingLineEdit : public HvLineEdit
{
public:
    using HvLineEdit::HvLineEdit;
    void paintEvent(HvPaintEvent *event) override
    {
        HvLineEdit::paintEvent(event);
        ++paints;
    }
    int paints = 0;
};

// A focused, 600-pixel line edit in a window of its own.
struct TypingWindow
{
    TypingWindow()
        : top(new HvWidget(app))
        , edit(new CountingLineEdit(top))
    {
        top->setSize(620, 50);
        edit->setPosition(10, 10);
        edit->setSize(600, 30);
        top->show();
        edit->setFocus(true);
        waitForPaint();
    }

    bool hasWindow() const { return app.nativeWindowHandle() != nullptr; }

    void waitForPaint()
    {
        const int before = edit->paints;
        do {
            app.exec(false);
        } while (edit->paints == before);
    }

    void restart(benchmark::State &state)
    {
        state.PauseTiming();
        edit->setText(std::string());
        waitForPaint();
        state.ResumeTiming();
    }

    HvMain app;
    HvWidget *top;
    CountingLineEdit *edit;
};

int keyOf(int i)
{
    return 'a' + i % 26;
}

void setPerKey(benchmark::State &state)
{
    state.counters["per_key"] = benchmark::Counter(
        keysPerRun, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void typeThroughTheQueue(benchmark::State &state)
{
    TypingWindow window;
    if (!window.hasWindow()) {
        state.SkipWithError("needs an X server in DISPLAY");
        return;
    }
    HvEventQueue *queue = window.app.eventQueue();
    for (auto _ : state) {
        window.restart(state);
        for (int i = 0; i < keysPerRun; ++i) {
            queue->postEvent(window.edit,
                             std::make_unique<HvKeyEvent>(HvEvent::KeyPressed, keyOf(i)));
            window.waitForPaint();
        }
    }
    setPerKey(state);
}
BENCHMARK(typeThroughTheQueue)->Unit(benchmark::kMillisecond);

void keyThenPaint(benchmark::State &state)
{
    TypingWindow window;
    if (!window.hasWindow()) {
        state.SkipWithError("needs an X server in DISPLAY");
        return;
    }
    window.edit->setEditingMode(static_cast<HvLineEdit::EditingMode>(state.range(0)));
    HvPaintEvent paint;
    for (auto _ : state) {
        window.restart(state);
        for (int i = 0; i < keysPerRun; ++i) {
            HvKeyEvent key(HvEvent::KeyPressed, keyOf(i));
            window.edit->keyPressEvent(&key);
            HvWidget::HvWidgetImpl::get(window.edit)->paint(&paint);
        }
    }
    setPerKey(state);
}
BENCHMARK(keyThenPaint)
    ->Arg(HvLineEdit::ByteMode)
    ->Arg(HvLineEdit::StandardMode)
    ->Unit(benchmark::kMillisecond);

} // namespace
