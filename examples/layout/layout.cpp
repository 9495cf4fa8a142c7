// Layout: a window whose parts are placed only by containers. A header row
// packs a title from the left and two buttons from the right, a flow of
// tiles fills a panel in the middle row by row, and a footer row sits at the
// bottom.
// Resize the window (from the window manager, or with --size) and the rows
// stretch, the tiles re-flow and the footer follows the bottom edge.
//
//   layout                             runs until the window is closed
//   layout --size 360x560              starts at another size
//   layout --screenshot FILE           runs until the window is painted,
//                                      writes the picture to FILE as a PNG
//                                      and exits

#include "ExampleScreenshot.h"

#include <Halvane.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int padding = 12;

// A coloured box with a caption: the stand-in for a control.
class Tile : public HvWidget
{
public:
    Tile(HvWidget *parent, const std::string &caption, const HvColor &color, int width, int height)
        : HvWidget(parent)
        , m_caption(caption)
    {
        setBackgroundColor(color);
        setSize(width, height);
    }

    void paintEvent(HvPaintEvent *) override
    {
        HvPainter painter(this);
        painter.setPen(HvPen(HvPen::SolidLine, 1, HvColor(255, 255, 255)));
        painter.setFont(HvFont("Sans", 11));
        painter.drawText(rect(), m_caption, Hv::AlignCenter);
    }

private:
    std::string m_caption;
};

class LayoutWindow : public HvWidget
{
public:
    LayoutWindow(HvMain &app, const HvSize &size)
        : HvWidget(app)
    {
        setTitle("Layout containers");
        setSize(size);
        setBackgroundColor(32, 36, 44);

        m_page = new HvContainer(this, Hv::Vertical);
        m_page->setSpacing(padding);

        m_header = new HvContainer(this, Hv::Horizontal);
        m_header->setSpacing(8);
        m_header->addWidget(new Tile(this, "Halvane", HvColor(52, 73, 94), 120, 36), Hv::AlignLeft);
        m_header->addWidget(new Tile(this, "Close", HvColor(192, 57, 43), 80, 28), Hv::AlignRight);
        m_header->addWidget(new Tile(this, "Help", HvColor(41, 128, 185), 80, 28), Hv::AlignRight);
        m_header->setHeight(36);

        // A flow container places its rows from the top-left corner of its
        // widget, wherever the container is: the tiles get a panel of their
        // own, and the page moves the panel. The panel is as high as the
        // rows, and what stacks below it follows.
        m_panel = new HvWidget(this);
        m_panel->setBackgroundColor(44, 49, 60);
        m_panel->setSize(100, 100);
        m_tiles = new HvFlowContainer(m_panel);
        m_tiles->setSpacing(8);
        hvBind<HvContainer::hv__observer_sizeChanged>(m_tiles, this, [this](HvSize size) {
            m_panel->setSize(size);
            m_page->update();
        });
        const HvColor colors[] = {HvColor(39, 174, 96),  HvColor(22, 160, 133),
                                  HvColor(142, 68, 173), HvColor(211, 84, 0),
                                  HvColor(243, 156, 18), HvColor(41, 128, 185)};
        for (int i = 0; i < 12; ++i) {
            m_tiles->addWidget(new Tile(m_panel, "Item " + std::to_string(i + 1), colors[i % 6],
                                        60 + (i * 37) % 70, 40 + (i % 3) * 12),
                               Hv::AlignLeft);
        }

        m_footer = new HvContainer(this, Hv::Horizontal);
        m_footer->setSpacing(8);
        m_footer->addWidget(new Tile(this, "Ready", HvColor(70, 76, 88), 140, 24), Hv::AlignLeft);
        m_footer->addWidget(new Tile(this, "OK", HvColor(39, 174, 96), 80, 30), Hv::AlignRight);
        m_footer->addWidget(new Tile(this, "Cancel", HvColor(127, 140, 141), 80, 30),
                            Hv::AlignRight);
        m_footer->setHeight(30);

        m_page->addContainer(m_header, Hv::AlignTop);
        m_page->addWidget(m_panel, Hv::AlignTop);
        m_page->addContainer(m_footer, Hv::AlignRight);
        arrange();
    }

    bool isPainted() const { return m_painted; }

    // The window manager resized the window: the containers do not follow
    // their widget by themselves.
    void resizeEvent(HvResizeEvent *) override { arrange(); }
    void paintEvent(HvPaintEvent *) override { m_painted = true; }

private:
    void arrange()
    {
        const int inner = width() - 2 * padding;
        m_header->setWidth(inner);
        m_tiles->setWidth(inner);
        m_panel->setWidth(inner);
        m_footer->setWidth(inner);
        m_page->setPosition(HvPoint(padding, padding));
        m_page->setSize(HvSize(inner, height() - 2 * padding));
    }

    HvContainer *m_page;
    HvContainer *m_header;
    HvWidget *m_panel;
    HvFlowContainer *m_tiles;
    HvContainer *m_footer;
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    const char *screenshot = nullptr;
    int width = 560, height = 400;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            screenshot = argv[++i];
        else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &width, &height);
    }
    HvMain app(argc, argv);
    // The application owns the window through HvMain: it is never deleted here.
    auto *window = new LayoutWindow(app, HvSize(width, height));
    if (screenshot)
        return writeScreenshot(
            app, *window, [window] { return window->isPainted(); }, "layout", screenshot);
    window->show();
    return app.exec(true);
}
