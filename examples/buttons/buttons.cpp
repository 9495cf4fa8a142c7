// Buttons: a push button, a checkable one and a latching one, each drawn
// from state images made in code, and a log line of their actions. The
// "Release" button lets the latch go; the wheel over a button presses it
// too. Escape or closing the window ends the program.
//
//   buttons                     runs until the window is closed
//   buttons --screenshot FILE   writes the painted window to FILE and exits

#include "ExampleScreenshot.h"

#include <Halvane.h>

#include <string>

namespace {

HvColor lighter(const HvColor &color, int amount)
{
    auto up = [amount](int c) { return c + (255 - c) * amount / 100; };
    return HvColor(up(color.red()), up(color.green()), up(color.blue()));
}

HvColor darker(const HvColor &color, int amount)
{
    auto down = [amount](int c) { return c - c * amount / 100; };
    return HvColor(down(color.red()), down(color.green()), down(color.blue()));
}

// One state's picture: a face with a frame, lighter under the pointer,
// darker and with a heavier frame while pressed, grey when disabled.
HvImage face(const HvSize &size, const HvColor &color, int frame)
{
    HvImage image(size, nullptr, HvImage::ARGB32);
    HvPainter painter(&image);
    painter.fillRect(HvRect(0, 0, size.width(), size.height()), darker(color, 45));
    painter.fillRect(HvRect(frame, frame, size.width() - 2 * frame, size.height() - 2 * frame),
                     color);
    return image;
}

void dress(HvButton *button, const HvColor &color)
{
    const HvSize size(110, 40);
    button->setImage(face(size, color, 1), HvButton::StateUnpressed);
    button->setImage(face(size, lighter(color, 25), 1), HvButton::StateUnpressedHover);
    button->setImage(face(size, darker(color, 25), 3), HvButton::StatePressed);
    button->setImage(face(size, darker(color, 10), 3), HvButton::StatePressedHover);
    button->setImage(face(size, HvColor(120, 124, 130), 1), HvButton::StateDisabled);
    button->setTextColor(HvColor(255, 255, 255));
    button->setFont(HvFont("Sans", 12, HvFont::WeightBold));
}

class ButtonsWindow : public HvWidget
{
public:
    explicit ButtonsWindow(HvMain &app)
        : HvWidget(app)
    {
        setTitle("Halvane buttons");
        setSize(400, 230);
        setBackgroundColor(44, 48, 58);

        const struct
        {
            const char *text;
            HvButton::ButtonType type;
            HvColor color;
        } kinds[] = {{"Push", HvButton::ButtonPush, HvColor(52, 116, 209)},
                     {"Check", HvButton::ButtonCheckable, HvColor(39, 174, 96)},
                     {"Latch", HvButton::ButtonLatch, HvColor(211, 84, 0)}};
        for (int i = 0; i < 3; ++i) {
            auto *button = new HvButton(this);
            button->setType(kinds[i].type);
            dress(button, kinds[i].color);
            button->setText(kinds[i].text);
            button->setPosition(20 + i * 125, 30);
            const std::string name = kinds[i].text;
            hvBind<HvButton::hv__observer_pressed>(button, this,
                                                   [this, name] { log(name + " pressed"); });
            hvBind<HvButton::hv__observer_released>(button, this,
                                                    [this, name] { log(name + " released"); });
            hvBind<HvButton::hv__observer_toggled>(
                button, this, [this, name](bool down) { log(name + (down ? " down" : " up")); });
            if (kinds[i].type == HvButton::ButtonLatch)
                m_latch = button;
        }

        auto *release = new HvButton(this);
        release->setType(HvButton::ButtonPush);
        dress(release, HvColor(142, 68, 173));
        release->setText("Release");
        release->setPosition(270, 90);
        hvBind<HvButton::hv__observer_pressed>(release, this, [this] {
            m_latch->setPressed(false);
            log("Latch let go");
        });

        auto *disabled = new HvButton(this);
        dress(disabled, HvColor(52, 116, 209));
        disabled->setText("Disabled");
        disabled->setPosition(20, 90);
        disabled->setEnabled(false);
        // A disabled button shows its disabled image alone, without its
        // text, so a caption says what it is.
        auto *caption = new HvLabel(this, "disabled");
        caption->setPosition(140, 100);
        caption->setSize(100, 20);
        caption->setBackgroundColor(44, 48, 58);
        caption->setTextColor(HvColor(170, 176, 190));
        caption->setTextAlignment(Hv::AlignLeft);

        m_log = new HvLabel(this, "Click a button");
        m_log->setPosition(20, 160);
        m_log->setSize(360, 40);
        m_log->setBackgroundColor(30, 33, 40);
        m_log->setTextColor(HvColor(255, 209, 102));
        m_log->setFont(HvFont("Sans", 13));

        addShortcut(Hv::KeyEscape, Hv::ModifierNone);
        setFocus(true);
    }

    bool isPainted() const { return m_painted; }

    void shortcutEvent(HvKeyEvent *event) override
    {
        if (event->type() == HvEvent::KeyPressed && event->key() == Hv::KeyEscape)
            close();
    }
    void paintEvent(HvPaintEvent *) override { m_painted = true; }

private:
    // The last three actions, newest last.
    void log(const std::string &line)
    {
        m_lines.push_back(line);
        if (m_lines.size() > 3)
            m_lines.erase(m_lines.begin());
        std::string text;
        for (const std::string &entry : m_lines)
            text += (text.empty() ? "" : ", ") + entry;
        m_log->setText(text);
    }

    HvButton *m_latch = nullptr;
    HvLabel *m_log;
    std::vector<std::string> m_lines;
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    HvMain app(argc, argv);
    // The application owns the window through HvMain: it is never deleted here.
    auto *window = new ButtonsWindow(app);
    return runExample(
        app, *window, argc, argv, [window] { return window->isPainted(); }, "buttons");
}
