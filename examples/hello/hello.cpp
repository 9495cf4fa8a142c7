// Hello, Halvane: a window with three coloured tiles. Pointing at a tile
// lightens it, a click gives it its next colour and the keyboard focus
// (shown as a border), and a key typed then does the same as a click.
// Escape or closing the window ends the program.
//
//   hello                       runs until the window is closed
//   hello --screenshot FILE     runs until the window is painted, writes the
//                               picture to FILE as a PNG and exits

#include "ExampleScreenshot.h"

#include <Halvane.h>

#include <string>
#include <vector>

namespace {

HvColor mixed(const HvColor &color, const HvColor &other, int percent)
{
    auto mix = [percent](int a, int b) { return a + (b - a) * percent / 100; };
    return HvColor(mix(color.red(), other.red()), mix(color.green(), other.green()),
                   mix(color.blue(), other.blue()));
}

class Tile : public HvWidget
{
public:
    Tile(HvWidget *parent, const std::string &label, std::vector<HvColor> colors)
        : HvWidget(parent)
        , m_label(label)
        , m_colors(std::move(colors))
    {
        setBorderColor(255, 255, 255);
        refresh();
    }

    void hoverEvent(HvHoverEvent *event) override
    {
        m_hovered = event->isHover();
        refresh();
    }
    void mouseButtonPressEvent(HvMouseEvent *) override { nextColor(); }
    void keyPressEvent(HvKeyEvent *) override { nextColor(); }
    void focusEvent(HvFocusEvent *) override
    {
        setBorderWidth(hasFocus() ? 4 : 0);
        update();
    }
    void paintEvent(HvPaintEvent *) override
    {
        HvPainter painter(this);
        painter.setPen(HvPen(HvPen::SolidLine, 1, HvColor(255, 255, 255)));
        painter.setFont(HvFont("Sans", 14, HvFont::WeightBold));
        painter.drawText(rect(), m_label, Hv::AlignCenter);
    }

private:
    void nextColor()
    {
        m_current = (m_current + 1) % m_colors.size();
        refresh();
    }
    // The paint procedure fills the background, so a new colour is a new
    // background and a repaint.
    void refresh()
    {
        const HvColor base = m_colors[m_current];
        setBackgroundColor(m_hovered ? mixed(base, HvColor(255, 255, 255), 35) : base);
        update();
    }

    std::string m_label;
    std::vector<HvColor> m_colors;
    size_t m_current = 0;
    bool m_hovered = false;
};

class HelloWindow : public HvWidget
{
public:
    explicit HelloWindow(HvMain &app)
        : HvWidget(app)
    {
        setTitle("Hello, Halvane");
        setSize(420, 210);
        setBackgroundColor(32, 36, 44);
        const std::vector<std::vector<HvColor>> palettes = {
            {HvColor(214, 69, 65), HvColor(142, 68, 173), HvColor(41, 128, 185)},
            {HvColor(39, 174, 96), HvColor(22, 160, 133), HvColor(211, 84, 0)},
            {HvColor(41, 128, 185), HvColor(243, 156, 18), HvColor(192, 57, 43)},
        };
        const char *labels[] = {"Click", "Hover", "Type"};
        for (int i = 0; i < 3; ++i) {
            auto *tile = new Tile(this, labels[i], palettes[i]);
            tile->setPosition(20 + i * 133, 60);
            tile->setSize(114, 114);
        }
        addShortcut(Hv::KeyEscape, Hv::ModifierNone);
        // Key events go to the focus widget, shortcuts included: without one
        // Escape would do nothing until something was clicked.
        setFocus(true);
    }

    bool isPainted() const { return m_painted; }

    void shortcutEvent(HvKeyEvent *event) override
    {
        if (event->type() == HvEvent::KeyPressed && event->key() == Hv::KeyEscape)
            close();
    }
    void paintEvent(HvPaintEvent *) override
    {
        HvPainter painter(this);
        painter.setPen(HvPen(HvPen::SolidLine, 1, HvColor(230, 232, 236)));
        painter.setFont(HvFont("Sans", 16));
        painter.drawText(HvRect(0, 12, width(), 30), "Click, point and type on the tiles",
                         Hv::AlignCenter);
        m_painted = true;
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    HvMain app(argc, argv);
    // The application owns the window through HvMain: it is never deleted here.
    auto *window = new HelloWindow(app);
    return runExample(
        app, *window, argc, argv, [window] { return window->isPainted(); }, "hello");
}
