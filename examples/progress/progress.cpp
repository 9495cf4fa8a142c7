// Progress bars: a horizontal and a vertical bar driven by a timer, with
// the percentage beside them; the bars start over when they are full.
// Escape or closing the window ends the program.
//
//   progress                     runs until the window is closed
//   progress --screenshot FILE   runs until the bars are under way, writes
//                                the window to FILE and exits

#include "ExampleScreenshot.h"

#include <Halvane.h>

#include <string>

namespace {

class ProgressWindow : public HvWidget
{
public:
    explicit ProgressWindow(HvMain &app)
        : HvWidget(app)
    {
        setTitle("Halvane progress");
        setSize(400, 200);
        setBackgroundColor(44, 48, 58);

        m_across = new HvProgressBar(this);
        m_across->setPosition(20, 30);
        m_across->setSize(300, 24);
        m_across->setBackgroundColor(30, 33, 40);

        m_down = new HvProgressBar(this);
        m_down->setPosition(350, 30);
        m_down->setSize(24, 140);
        m_down->setOrientation(Hv::Vertical);
        m_down->setRange(0, 200);
        m_down->setBackgroundColor(30, 33, 40);
        m_down->setProgressColor(HvColor(39, 174, 96));

        m_percent = new HvLabel(this, "0 %");
        m_percent->setPosition(20, 70);
        m_percent->setSize(300, 30);
        m_percent->setBackgroundColor(44, 48, 58);
        m_percent->setTextColor(HvColor(236, 239, 244));
        m_percent->setFont(HvFont("Sans", 14));

        // One step every 40 ms: the horizontal bar fills in 4 seconds, the
        // vertical one, with twice the range, in 8.
        auto *timer = new HvTimer(this, 40);
        hvBind<HvTimer::hv__observer_timeout>(timer, this, [this] { step(); });
        timer->start();

        addShortcut(Hv::KeyEscape, Hv::ModifierNone);
        setFocus(true);
    }

    int value() const { return m_across->value(); }

    void shortcutEvent(HvKeyEvent *event) override
    {
        if (event->type() == HvEvent::KeyPressed && event->key() == Hv::KeyEscape)
            close();
    }

private:
    void step()
    {
        advance(m_across);
        advance(m_down);
        m_percent->setText(std::to_string(m_across->value()) + " %");
    }
    static void advance(HvProgressBar *bar)
    {
        if (bar->value() == bar->maxValue())
            bar->reset();
        else
            bar->setValue(bar->value() + 1);
    }

    HvProgressBar *m_across;
    HvProgressBar *m_down;
    HvLabel *m_percent;
};

} // namespace

int main(int argc, char **argv)
{
    HvMain app(argc, argv);
    // The application owns the window through HvMain: it is never deleted here.
    auto *window = new ProgressWindow(app);
    // The picture is taken once the bars are a quarter of the way.
    return runExample(
        app, *window, argc, argv, [window] { return window->value() >= 25; }, "progress");
}
