// The style's parts: each stays inside its rectangle, stands out from the
// ground it is drawn on in both palettes, and keeps whole-pixel edges at
// scale factor 2; the window chooses the palette.

#include "Hv.h"
#include "HvImage.h"
#include "HvPainter.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"
#include "support/HvPicture.h"
#include "support/HvScopedEnvironment.h"
#include "support/HvTestWindow.h"
#include "widget/HvStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using Part = std::function<void(const HvStyle &, HvPainter &, const HvRect &)>;

struct NamedPart
{
    const char *name;
    Part draw;
    // The palette colour the part is drawn on in a widget.
    HvColor HvPalette::*ground;
    // How far it stands out from that ground somewhere: the chrome that
    // shows a widget by 40 at least (the widget tests hold the widgets to
    // the same figure), troughs by 20, hover and disabled shades by 10.
    int contrast = 40;
};

const NamedPart parts[] = {
    {"button", [](auto &s, auto &p, auto &r) { s.drawButtonPanel(p, r, HvStyle::Normal); },
     &HvPalette::window},
    {"hovered button", [](auto &s, auto &p, auto &r) { s.drawButtonPanel(p, r, HvStyle::Hovered); },
     &HvPalette::window},
    {"pressed button", [](auto &s, auto &p, auto &r) { s.drawButtonPanel(p, r, HvStyle::Pressed); },
     &HvPalette::window},
    {"disabled button",
     [](auto &s, auto &p, auto &r) { s.drawButtonPanel(p, r, HvStyle::Disabled); },
     &HvPalette::window, 10},
    {"hovered flat panel",
     [](auto &s, auto &p, auto &r) { s.drawFlatPanel(p, r, s.palette().base, HvStyle::Hovered); },
     &HvPalette::base, 10},
    {"field", [](auto &s, auto &p, auto &r) { s.drawFieldFrame(p, r, HvStyle::Normal); },
     &HvPalette::window},
    {"focused field", [](auto &s, auto &p, auto &r) { s.drawFieldFrame(p, r, HvStyle::Focused); },
     &HvPalette::window},
    {"focus ring", [](auto &s, auto &p, auto &r) { s.drawFocusRing(p, r); }, &HvPalette::window},
    {"arrow", [](auto &s, auto &p, auto &r) { s.drawArrow(p, r, HvStyle::Down, s.palette().text); },
     &HvPalette::buttonTop},
    {"plus", [](auto &s, auto &p, auto &r) { s.drawPlus(p, r, s.palette().text); },
     &HvPalette::buttonTop},
    {"minus", [](auto &s, auto &p, auto &r) { s.drawMinus(p, r, s.palette().text); },
     &HvPalette::buttonTop},
    {"check box", [](auto &s, auto &p, auto &r) { s.drawCheckBox(p, r, HvStyle::Normal); },
     &HvPalette::window},
    {"checked box", [](auto &s, auto &p, auto &r) { s.drawCheckBox(p, r, HvStyle::Checked); },
     &HvPalette::window},
    {"mixed box", [](auto &s, auto &p, auto &r) { s.drawCheckBox(p, r, HvStyle::Mixed); },
     &HvPalette::window},
    {"radio", [](auto &s, auto &p, auto &r) { s.drawRadioButton(p, r, HvStyle::Normal); },
     &HvPalette::window},
    {"checked radio", [](auto &s, auto &p, auto &r) { s.drawRadioButton(p, r, HvStyle::Checked); },
     &HvPalette::window},
    {"groove", [](auto &s, auto &p, auto &r) { s.drawGroove(p, r, s.palette().base, 0); },
     &HvPalette::base, 20},
    {"handle", [](auto &s, auto &p, auto &r) { s.drawHandle(p, r, s.palette().base, 0); },
     &HvPalette::base},
    {"selection", [](auto &s, auto &p, auto &r) { s.drawSelection(p, r); }, &HvPalette::base},
};

// The largest difference of one colour channel: how far a pixel stands out.
int contrast(uint32_t pixel, const HvColor &ground)
{
    const int red = (pixel >> 16) & 0xFF;
    const int green = (pixel >> 8) & 0xFF;
    const int blue = pixel & 0xFF;
    return std::max({std::abs(red - ground.red()), std::abs(green - ground.green()),
                     std::abs(blue - ground.blue())});
}

HvImage groundImage(int width, int height, const HvColor &ground)
{
    HvImage image(width, height, nullptr, HvImage::ARGB32);
    image.fill(ground);
    return image;
}

TEST(StyleTest, EveryPartStaysInsideItsRectangleAndStandsOut)
{
    const HvRect area(8, 6, 24, 20);
    for (const HvStyle *style : {&HvStyle::light(), &HvStyle::dark()}) {
        for (const NamedPart &part : parts) {
            const HvColor ground = style->palette().*part.ground;
            HvImage image = groundImage(40, 32, ground);
            {
                HvPainter painter(&image);
                part.draw(*style, painter, area);
            }
            const std::string label =
                std::string(part.name) + (style == &HvStyle::dark() ? " dark" : " light");
            int strongest = 0;
            bool outside = false;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const int c = contrast(hvtest::pixelAt(image, x, y), ground);
                    const bool inside = x >= area.left() && x < area.right() && y >= area.top() &&
                                        y < area.bottom();
                    if (inside)
                        strongest = std::max(strongest, c);
                    else if (c != 0)
                        outside = true;
                }
            }
            EXPECT_GE(strongest, part.contrast) << label;
            EXPECT_FALSE(outside) << label << " drew outside its rectangle";
            hvtest::writePictureOnFailure(image, label);
        }
    }
}

// At scale 2 every edge of a frame and of a sign falls on a device pixel:
// the pixels across the left edge of a panel are the border colour twice,
// then the fill, with nothing blended between.
TEST(StyleTest, EdgesStayWholePixelsAtScaleTwo)
{
    const HvStyle &style = HvStyle::light();
    const HvPalette &palette = style.palette();
    HvImage image = groundImage(80, 80, palette.window);
    {
        HvPainter painter(&image);
        painter.scale(2.0, 2.0);
        style.drawButtonPanel(painter, HvRect(0, 0, 40, 20), HvStyle::Pressed);
        style.drawPlus(painter, HvRect(0, 20, 20, 20), palette.text);
    }
    const uint32_t fill = 0xFF000000u | palette.buttonPressed.red() << 16 |
                          palette.buttonPressed.green() << 8 | palette.buttonPressed.blue();
    const uint32_t edge = hvtest::pixelAt(image, 0, 20);
    EXPECT_EQ(hvtest::pixelAt(image, 1, 20), edge);
    EXPECT_NE(edge, fill);
    EXPECT_EQ(hvtest::pixelAt(image, 2, 20), fill);
    // The plus: a two-unit bar across the middle of its square is four
    // device pixels of the colour given, with the ground right beside it.
    const uint32_t mark =
        0xFF000000u | palette.text.red() << 16 | palette.text.green() << 8 | palette.text.blue();
    const uint32_t ground = 0xFFFFFFFFu;
    for (int y = 56; y <= 62; ++y) {
        const bool inBar = y >= 58 && y < 62;
        EXPECT_EQ(hvtest::pixelAt(image, 12, y), inBar ? mark : ground) << "row " << y;
    }
    hvtest::writePictureOnFailure(image);
}

TEST(StyleTest, TheWindowChoosesThePalette)
{
    {
        hvtest::HvTestWindow window(HvSize(60, 40));
        EXPECT_EQ(window.top->systemWindow()->colorScheme(), Hv::LightColors);
        EXPECT_EQ(&HvStyle::of(window.top), &HvStyle::light());
        window.top->systemWindow()->setColorScheme(Hv::DarkColors);
        EXPECT_EQ(&HvStyle::of(window.top), &HvStyle::dark());
        window.top->systemWindow()->setColorScheme(7);
        EXPECT_EQ(&HvStyle::of(window.top), &HvStyle::light());
    }
    hvtest::HvScopedEnvironment dark("HALVANE_COLOR_SCHEME", "dark");
    hvtest::HvTestWindow window(HvSize(60, 40));
    EXPECT_EQ(&HvStyle::of(window.top), &HvStyle::dark());
    EXPECT_EQ(&HvStyle::of(nullptr), &HvStyle::light());
}

// Under the dark palette a widget takes its ground and text from it until
// the application sets its own, which then stays whatever the palette.
TEST(StyleTest, DefaultGroundAndTextFollowThePalette)
{
    hvtest::HvTestWindow window(HvSize(60, 40));
    auto *plain = new HvWidget(window.top);
    auto *own = new HvWidget(window.top);
    own->setBackgroundColor(HvColor(255, 255, 255));
    own->setTextColor(HvColor(0, 0, 0));
    EXPECT_EQ(plain->background(), HvColor(255, 255, 255));
    EXPECT_EQ(plain->textColor(), HvColor(0, 0, 0));
    window.top->systemWindow()->setColorScheme(Hv::DarkColors);
    EXPECT_EQ(plain->background(), HvStyle::dark().palette().window);
    EXPECT_EQ(plain->textColor(), HvStyle::dark().palette().text);
    EXPECT_EQ(own->background(), HvColor(255, 255, 255));
    EXPECT_EQ(own->textColor(), HvColor(0, 0, 0));
}

} // namespace
