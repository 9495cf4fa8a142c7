// The style's parts that widgets keep as pictures (the button's panel, the
// progress bar's groove and bar) must give the very pixels of drawing them
// afresh, in every state and after every change, and on translucent grounds
// and odd positions, where they are drawn afresh.

#include "HvButton.h"
#include "HvImage.h"
#include "HvPainter.h"
#include "HvProgressBar.h"
#include "HvSystemWindow.h"
#include "support/HvPixels.h"
#include "support/HvWidgetTest.h"
#include "widget/HvStyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class PartCacheTest : public hvtest::HvWidgetTest
{
protected:
    // The back buffer's pixels over the widget, and those of its ground and
    // `draw` on a fresh image: alike, word for word.
    void expectDrawnAfresh(HvWidget *widget, const HvColor &ground,
                           const std::function<void(HvPainter &, const HvRect &)> &draw,
                           const std::string &what)
    {
        paintNow(top);
        const HvRect area(0, 0, widget->width(), widget->height());
        HvImage expected(area.width(), area.height(), nullptr, HvImage::ARGB32);
        {
            HvPainter painter(&expected);
            painter.fillRect(area, ground);
            draw(painter, area);
        }
        const HvImage &buffer = *window.window()->backBuffer();
        const HvPoint origin = widget->mapToGlobal(HvPoint(0, 0));
        int differing = 0;
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                differing += hvtest::pixelAt(buffer, origin.x() + x, origin.y() + y) !=
                             hvtest::pixelAt(expected, x, y);
        EXPECT_EQ(differing, 0) << what;
    }
};

} // namespace

TEST_F(PartCacheTest, ButtonPanelsShowTheirStateAsIfDrawnAfresh)
{
    auto *button = new HvButton(top);
    button->setType(HvButton::ButtonPush);
    button->setPosition(13, 7);
    button->setSize(61, 27);
    button->show();
    const HvStyle &style = HvStyle::light();
    struct Case
    {
        const char *what;
        HvColor ground;
        bool pressed;
        bool enabled;
        int state;
    };
    // Each state twice: the second paint comes from the kept picture.
    const Case cases[] = {
        {"normal", HvColor(220, 220, 220), false, true, HvStyle::Normal},
        {"pressed", HvColor(220, 220, 220), true, true, HvStyle::Pressed},
        {"normal again", HvColor(220, 220, 220), false, true, HvStyle::Normal},
        {"disabled", HvColor(220, 220, 220), false, false, HvStyle::Disabled},
        {"another ground", HvColor(40, 90, 200), false, true, HvStyle::Normal},
        {"pressed again", HvColor(220, 220, 220), true, true, HvStyle::Pressed},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case &c : cases) {
            button->setBackgroundColor(c.ground);
            button->setEnabled(c.enabled);
            button->setPressed(c.pressed);
            expectDrawnAfresh(
                button, c.ground,
                [&](HvPainter &painter, const HvRect &area) {
                    style.drawButtonPanel(painter, area, c.state, c.ground);
                },
                std::string(c.what) + " round " + std::to_string(round));
        }
    }
    // A translucent ground is composed afresh on every paint.
    button->setBackgroundColor(HvColor(200, 40, 40, 128));
    button->setPressed(false);
    paintNow(top);
    EXPECT_NE(bufferRgb(button, HvPoint(30, 13)), 0xDCDCDCu);
}

TEST_F(PartCacheTest, ProgressBarsFollowTheirValueAsIfDrawnAfresh)
{
    auto *bar = new HvProgressBar(top);
    bar->setPosition(21, 40);
    bar->setSize(150, 18);
    bar->setRange(0, 100);
    bar->show();
    const HvStyle &style = HvStyle::light();
    for (int value : {50, 0, 73, 100, 50}) {
        bar->setValue(value);
        expectDrawnAfresh(
            bar, bar->background(),
            [&](HvPainter &painter, const HvRect &area) {
                style.drawGroove(painter, area, bar->background(), HvStyle::Normal);
                const HvRect filled(0, 0, 150 * value / 100, 18);
                if (filled.width() > 0)
                    painter.fillRoundedRect(filled, style.grooveRadius(area), bar->progressColor());
            },
            "value " + std::to_string(value));
    }
}
