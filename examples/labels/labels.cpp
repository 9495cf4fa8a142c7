// Labels: texts placed left, centred and right, a picture with a caption
// over it, and a label whose text follows the keyboard. Type to change the
// last label's text; Escape or closing the window ends the program.
//
//   labels                     runs until the window is closed
//   labels --screenshot FILE   writes the painted window to FILE and exits

#include "ExampleScreenshot.h"

#include <Halvane.h>

namespace {

// A picture drawn in code: bands of colour that a caption can sit on.
HvImage bands(int width, int height)
{
    HvImage image(width, height, nullptr, HvImage::ARGB32);
    HvPainter painter(&image);
    const HvColor colors[] = {HvColor(231, 76, 60), HvColor(241, 196, 15), HvColor(46, 204, 113),
                              HvColor(52, 152, 219)};
    const int band = height / 4;
    for (int i = 0; i < 4; ++i)
        painter.fillRect(HvRect(0, i * band, width, i == 3 ? height - 3 * band : band), colors[i]);
    return image;
}

class LabelsWindow : public HvWidget
{
public:
    explicit LabelsWindow(HvMain &app)
        : HvWidget(app)
    {
        setTitle("Halvane labels");
        setSize(400, 260);
        setBackgroundColor(44, 48, 58);

        const struct
        {
            const char *text;
            int alignment;
        } placed[] = {
            {"Left", Hv::AlignLeft}, {"Centred", Hv::AlignCenter}, {"Right", Hv::AlignRight}};
        for (int i = 0; i < 3; ++i) {
            auto *label = new HvLabel(this, placed[i].text);
            label->setTextAlignment(placed[i].alignment);
            label->setPosition(20, 20 + i * 36);
            label->setSize(200, 28);
            label->setBackgroundColor(236, 239, 244);
            label->setFont(HvFont("Sans", 12));
        }

        auto *picture = new HvLabel(this, bands(128, 104));
        picture->setPosition(250, 20);
        picture->setText("Caption");
        picture->setTextColor(HvColor(255, 255, 255));
        picture->setFont(HvFont("Sans", 14, HvFont::WeightBold));

        m_typed = new HvLabel(this, "Type here");
        m_typed->setPosition(20, 150);
        m_typed->setSize(358, 40);
        m_typed->setBackgroundColor(30, 33, 40);
        m_typed->setTextColor(HvColor(255, 209, 102));
        m_typed->setFont(HvFont("Sans", 16));

        auto *hint = new HvLabel(this, "Typed letters replace the text above; Escape quits");
        hint->setPosition(20, 210);
        hint->setSize(358, 24);
        hint->setBackgroundColor(44, 48, 58);
        hint->setTextColor(HvColor(170, 176, 190));
        hint->setTextAlignment(Hv::AlignLeft);

        addShortcut(Hv::KeyEscape, Hv::ModifierNone);
        // Keys go to the focus widget, so the window takes it to hear them.
        setFocus(true);
    }

    bool isPainted() const { return m_painted; }

    void keyPressEvent(HvKeyEvent *event) override
    {
        if (event->key() == Hv::KeyBackSpace) {
            std::string text = m_typed->text();
            if (!text.empty())
                text.pop_back();
            m_typed->setText(text);
        } else if (event->key() >= 0x20 && event->key() < 0x7F) {
            // Printable ASCII keys carry their character as their code.
            const std::string typed(1, static_cast<char>(event->key()));
            m_typed->setText(m_fresh ? typed : m_typed->text() + typed);
        }
        m_fresh = false;
    }
    void shortcutEvent(HvKeyEvent *event) override
    {
        if (event->type() == HvEvent::KeyPressed && event->key() == Hv::KeyEscape)
            close();
    }
    void paintEvent(HvPaintEvent *) override { m_painted = true; }

private:
    HvLabel *m_typed;
    bool m_fresh = true;
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    HvMain app(argc, argv);
    // The application owns the window through HvMain: it is never deleted here.
    auto *window = new LabelsWindow(app);
    return runExample(
        app, *window, argc, argv, [window] { return window->isPainted(); }, "labels");
}
