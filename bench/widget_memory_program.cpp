// The private memory one widget costs: the process's Private_Dirty with an
// empty window, then with N widgets (10,000 by default) made, shown and
// painted once, the difference divided by N. Labels are "Item i" of
// 75 x 20, as in the peer harness's --widgets row.
//   hv_widget_memory_program [label|button|progress] [N]
// Run against an X server ($DISPLAY, e.g. an Xvfb of your own).
#include "HvButton.h"
#include "HvLabel.h"
#include "HvMain.h"
#include "HvProgressBar.h"
#include "HvWidget.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

// A field of /proc/self/smaps_rollup or /proc/self/status, in bytes.
long procBytes(const char *file, const char *field)
{
    std::ifstream in(file);
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(in, line)) {
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::atol(line.c_str() + length + 1) * 1024;
    }
    return -1;
}

class CountingTop : public HvWidget
{
public:
    using HvWidget::HvWidget;
    void paintEvent(HvPaintEvent *) override { ++paints; }
    int paints = 0;
};

// Runs turns until the top-level widget has painted again.
void paintOnce(HvMain &app, CountingTop *top)
{
    const int before = top->paints;
    top->update();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (top->paints == before && std::chrono::steady_clock::now() < deadline) {
        app.exec(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The copy to the screen comes in the following turns.
    for (int i = 0; i < 3; ++i)
        app.exec(false);
}

HvWidget *makeWidget(const std::string &kind, HvWidget *top, int i)
{
    if (kind == "button") {
        auto *button = new HvButton(top);
        button->setType(HvButton::ButtonPush);
        button->setText("Item " + std::to_string(i));
        return button;
    }
    if (kind == "progress") {
        auto *bar = new HvProgressBar(top);
        bar->setValue(i % 101);
        return bar;
    }
    auto *label = new HvLabel(top, "Item " + std::to_string(i));
    label->setBackgroundColor(30, 144, 255);
    return label;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string kind = argc > 1 ? argv[1] : "label";
    const int count = argc > 2 ? std::atoi(argv[2]) : 10000;
    if ((kind != "label" && kind != "button" && kind != "progress") || count < 1) {
        std::fprintf(stderr, "usage: %s [label|button|progress] [N]\n", argv[0]);
        return 2;
    }
    HvMain app(argc, argv);
    auto *top = new CountingTop(app);
    if (!app.nativeWindowHandle()) {
        std::fprintf(stderr, "%s: needs an X server in DISPLAY\n", argv[0]);
        return 1;
    }
    top->setSize(400, 300);
    top->setBackgroundColor(30, 144, 255);
    top->show();
    paintOnce(app, top);
    const char *rollup = "/proc/self/smaps_rollup";
    const long dirtyBefore = procBytes(rollup, "Private_Dirty");
    const long rssBefore = procBytes("/proc/self/status", "VmRSS");

    for (int i = 0; i < count; ++i) {
        HvWidget *widget = makeWidget(kind, top, i);
        widget->setPosition(10 + (i % 5) * 78, 200 + (i / 5) * 22);
        widget->setSize(75, 20);
        widget->show();
    }
    paintOnce(app, top);
    const long dirtyAfter = procBytes(rollup, "Private_Dirty");
    const long rssAfter = procBytes("/proc/self/status", "VmRSS");

    std::printf("widgets %d %s\n", count, kind.c_str());
    std::printf("private_dirty_bytes %ld -> %ld\n", dirtyBefore, dirtyAfter);
    std::printf("rss_bytes %ld -> %ld\n", rssBefore, rssAfter);
    std::printf("private_bytes_per_widget %.0f\n", double(dirtyAfter - dirtyBefore) / count);
    std::printf("rss_bytes_per_widget %.0f\n", double(rssAfter - rssBefore) / count);
    return 0;
}
