// The scene the peer harness measures in every toolkit (/work/shared/peers
// is where the harness lives; docs/benchmarks.md): a 400 x 300 window with a
// label, a push button, a signal box, a line edit and a progress bar. Run
// against an X server ($DISPLAY, e.g. an Xvfb of your own):
//   sceneFrame    a full repaint as the harness forces it: update(), one
//                 turn that paints and copies the frame to the window, and a
//                 round trip that waits for the server
//   scenePaint    the paint procedure alone, into the back buffer
//   scenePresent  the copy of the whole back buffer to the window, with the
//                 round trip
#include "HvButton.h"
#include "HvEvent.h"
#include "HvLabel.h"
#include "HvLineEdit.h"
#include "HvMain.h"
#include "HvNativeWindowHandle.h"
#include "HvProgressBar.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"
#include "widget/HvWidgetImpl.h"

#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <string>

namespace {

struct Scene
{
    Scene()
        : top(new HvWidget(app))
    {
        top->setPosition(0, 0);
        top->setBackgroundColor(30, 144, 255);
        top->setSize(400, 300);
        auto *label = new HvLabel(top, "Peer scene");
        label->setPosition(20, 20);
        label->setSize(200, 30);
        label->setBackgroundColor(30, 144, 255);
        auto *button = new HvButton(top);
        button->setType(HvButton::ButtonPush);
        button->setText("Click me");
        button->setPosition(20, 60);
        button->setSize(120, 40);
        button->setBackgroundColor(220, 220, 220);
        auto *signalBox = new HvLabel(top, std::string());
        signalBox->setPosition(200, 60);
        signalBox->setSize(80, 40);
        signalBox->setBackgroundColor(255, 0, 255);
        auto *entry = new HvLineEdit(top, std::string());
        entry->setPosition(20, 120);
        entry->setSize(200, 30);
        auto *progress = new HvProgressBar(top);
        progress->setPosition(20, 170);
        progress->setSize(200, 20);
        progress->setRange(0, 100);
        progress->setValue(50);
        top->show();
        for (int i = 0; i < 50; ++i)
            app.exec(false);
    }

    Display *display() const
    {
        const HvNativeWindowHandle *handle = app.nativeWindowHandle();
        return handle ? handle->display : nullptr;
    }

    HvMain app;
    HvWidget *top;
};

void sceneFrame(benchmark::State &state)
{
    Scene scene;
    Display *display = scene.display();
    if (!display) {
        state.SkipWithError("needs an X server in DISPLAY");
        return;
    }
    for (auto _ : state) {
        scene.top->update();
        scene.app.exec(false);
        XSync(display, False);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(sceneFrame)->Unit(benchmark::kMicrosecond);

void scenePaint(benchmark::State &state)
{
    Scene scene;
    HvPaintEvent paint;
    for (auto _ : state)
        HvWidget::HvWidgetImpl::get(scene.top)->paint(&paint);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(scenePaint)->Unit(benchmark::kMicrosecond);

void scenePresent(benchmark::State &state)
{
    Scene scene;
    Display *display = scene.display();
    if (!display) {
        state.SkipWithError("needs an X server in DISPLAY");
        return;
    }
    HvSystemWindow *window = scene.top->systemWindow();
    for (auto _ : state) {
        window->markPainted(HvRect(0, 0, 400, 300));
        window->present();
        XSync(display, False);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(scenePresent)->Unit(benchmark::kMicrosecond);

} // namespace
