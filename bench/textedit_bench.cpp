// Typing into a text editor that holds 10 MB of text, one key at a time,
// each key followed by the repaint it asks for: the key handler and the
// widget's paint procedure called directly. Run against an X server
// ($DISPLAY, e.g. an Xvfb of your own).
//   typeInto/0   the cursor at the end of 10 MB of 80-column lines
//   typeInto/1   the cursor in the middle of them
//   typeInto/2   the cursor in the middle of one 10 MB paragraph
//   paintOnly    the paint of the view in the middle of the lines
//   keyOnly      a key there without the paint
// The per_key counter is the time of one key with its repaint.
#include "HvEvent.h"
#include "HvMain.h"
#include "HvTextEdit.h"
#include "HvWidget.h"
#include "widget/HvWidgetImpl.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const int keysPerRun = 200;
const std::size_t textSize = 10 * 1024 * 1024;

std::string tenMegabytes(bool lines)
{
    const std::string line =
        "The quick brown fox jumps over the lazy dog, and the dog does not mind at all. ";
    std::string text;
    text.reserve(textSize + line.size());
    while (text.size() < textSize) {
        text += line;
        if (lines)
            text.back() = '\n';
    }
    return text;
}

// A 640 x 480 editor, focused, in a window of its own, holding the text.
struct EditorWindow
{
    explicit EditorWindow(bool lines)
        : top(new HvWidget(app))
        , edit(new HvTextEdit(top))
    {
        top->setSize(640, 480);
        edit->setSize(640, 480);
        top->show();
        edit->setText(tenMegabytes(lines));
        edit->setFocus(true);
        app.exec(false);
    }

    bool hasWindow() const { return app.nativeWindowHandle() != nullptr; }
    void paint()
    {
        HvPaintEvent event;
        HvWidget::HvWidgetImpl::get(edit)->paint(&event);
    }
    void type(int i)
    {
        HvKeyEvent key(HvEvent::KeyPressed, 'a' + i % 26);
        edit->keyPressEvent(&key);
    }

    HvMain app;
    HvWidget *top;
    HvTextEdit *edit;
};

void typeInto(benchmark::State &state)
{
    EditorWindow window(state.range(0) != 2);
    if (!window.hasWindow()) {
        state.SkipWithError("needs an X server in DISPLAY");
        return;
    }
    const std::size_t size = window.edit->text().size();
    window.edit->setCursorPosition(state.range(0) == 0 ? size : size / 2);
    window.paint();
    for (auto _ : state) {
        for (int i = 0; i < keysPerRun; ++i) {
            window.type(i);
            window.paint();
        }
    }
    state.counters["per_key"] = benchmark::Counter(
        keysPerRun, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(typeInto)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The two halves of a key in the middle of the lines: painting the view,
// and the key's edit with the view following the cursor.
void paintOnly(benchmark::State &state)
{
    EditorWindow window(true);
    if (!window.hasWindow()) {
        state.SkipWithError("needs an X server in DISPLAY");
        return;
    }
    window.edit->setCursorPosition(window.edit->text().size() / 2);
    for (auto _ : state)
        window.paint();
}
BENCHMARK(paintOnly)->Unit(benchmark::kMillisecond);

void keyOnly(benchmark::State &state)
{
    EditorWindow window(true);
    if (!window.hasWindow()) {
        state.SkipWithError("needs an X server in DISPLAY");
        return;
    }
    window.edit->setCursorPosition(window.edit->text().size() / 2);
    int i = 0;
    for (auto _ : state)
        window.type(i++);
}
BENCHMARK(keyOnly)->Unit(benchmark::kMillisecond);

} // namespace
