// Typing into a line edit that holds a text of MIB mebibytes (default 10):
// each key is posted to the focused line edit as the event source posts a
// translated key press, and the loop turns until the line edit has painted
// again. Then the window sits idle for 3 seconds with its cursor blinking,
// under the blocking loop, and the loop thread's CPU time is read from
// /proc/self. Needs an X server in $DISPLAY.
//   hv_lineedit_large_program [MIB [KEYS]]
#include "BenchProgram.h"
#include "HvAction.h"
#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvLineEdit.h"
#include "HvMain.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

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

long long cpuNanos(long tid)
{
    std::ifstream schedstat("/proc/self/task/" + std::to_string(tid) + "/schedstat");
    long long nanos = 0;
    schedstat >> nanos;
    return nanos;
}

} // namespace

int main(int argc, char **argv)
{
    const int mebibytes = argc > 1 ? std::atoi(argv[1]) : 10;
    const int keys = argc > 2 ? std::atoi(argv[2]) : 20;
    HvMain app;
    auto *top = new HvWidget(app);
    top->setSize(620, 50);
    auto *edit = new CountingLineEdit(top);
    edit->setPosition(10, 10);
    edit->setSize(600, 30);
    if (!app.nativeWindowHandle()) {
        std::fprintf(stderr, "lineedit_large: needs an X server in DISPLAY\n");
        return 1;
    }
    std::string text;
    for (std::size_t i = 0; text.size() < (std::size_t(mebibytes) << 20); ++i)
        text += "word" + std::to_string(i % 1000) + ' ';
    edit->setText(text);
    top->show();
    edit->setFocus(true);
    auto waitForPaint = [&](int before) {
        do
            app.exec(false);
        while (edit->paints == before);
    };
    waitForPaint(-1);
    waitForPaint(edit->paints);

    std::vector<double> samples;
    HvEventQueue *queue = app.eventQueue();
    for (int i = 0; i < keys; ++i) {
        const int before = edit->paints;
        const Clock::time_point start = Clock::now();
        queue->postEvent(edit, std::make_unique<HvKeyEvent>(HvEvent::KeyPressed, 'a' + i % 26));
        waitForPaint(before);
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::printf("text of %d MiB\n", mebibytes);
    printSpread("one key and its repaint", samples);

    const long loopThread = syscall(SYS_gettid);
    long long before = 0, after = 0;
    HvSystemWindow *window = top->systemWindow();
    std::thread measurer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        before = cpuNanos(loopThread);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        after = cpuNanos(loopThread);
        queue->postAction(
            std::make_unique<HvAction>(nullptr, [window] { window->setClosed(true); }));
    });
    app.exec(true);
    measurer.join();
    std::printf("idle with the cursor blinking, 3 s: %.1f ms CPU (%.1f %%)\n",
                (after - before) / 1e6, (after - before) / 3e7);
    return 0;
}
