// The label: its state, what it paints into the back buffer (text placed by
// the alignment, the image at the top-left corner, nothing without a size)
// and when it repaints.

#include "HvImage.h"
#include "HvLabel.h"
#include "HvPainter.h"
#include "support/HvPicture.h"
#include "support/HvWidgetTest.h"

#include <gtest/gtest.h>

#include <cstdlib>

using hvtest::rgbOf;
using hvtest::textWidth;

namespace {

const HvColor paper(250, 240, 210);
const HvColor ink(20, 20, 120);
const HvColor teal(0, 128, 128);

HvImage solidImage(int width, int height, const HvColor &color)
{
    HvImage image(width, height, nullptr, HvImage::ARGB32);
    image.fill(color);
    return image;
}

// Whether a pixel has the text colour's hue: dark and blue, neither the
// painter's default white nor black.
bool isInk(uint32_t rgb)
{
    const int red = rgb >> 16, blue = rgb & 0xFF;
    return red < 100 && blue - red > 40;
}

class LabelTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        label = new HvLabel(top, "Hi");
        label->setPosition(20, 30);
        label->setSize(100, 30);
        label->setBackgroundColor(paper);
        label->setTextColor(ink);
        label->show();
    }

    HvRect ink_() { return bufferInkBounds(label, label->rect(), rgbOf(paper)); }

    // The point of `area` farthest from the paper in colour: the middle of a
    // stroke, where antialiasing leaves the text colour nearly pure.
    HvPoint strongestPoint(const HvWidget *widget, const HvRect &area)
    {
        HvPoint best(area.left(), area.top());
        int bestDistance = -1;
        for (int y = area.top(); y < area.bottom(); ++y) {
            for (int x = area.left(); x < area.right(); ++x) {
                const uint32_t rgb = bufferRgb(widget, HvPoint(x, y));
                const int distance = std::abs(int(rgb >> 16) - paper.red()) +
                                     std::abs(int(rgb >> 8 & 0xFF) - paper.green()) +
                                     std::abs(int(rgb & 0xFF) - paper.blue());
                if (distance > bestDistance) {
                    bestDistance = distance;
                    best = HvPoint(x, y);
                }
            }
        }
        return best;
    }
    uint32_t strongest(const HvWidget *widget, const HvRect &area)
    {
        return bufferRgb(widget, strongestPoint(widget, area));
    }

    HvLabel *label = nullptr;
};

TEST_F(LabelTest, ImageGivesTheLabelItsSize)
{
    auto *pictured = new HvLabel(top, solidImage(64, 48, teal));
    EXPECT_EQ(pictured->size(), HvSize(64, 48));
    EXPECT_EQ(pictured->text(), "");

    label->setImage(solidImage(12, 8, teal));
    EXPECT_EQ(label->size(), HvSize(12, 8));
    // A null image has no size to give.
    label->setImage(HvImage());
    EXPECT_EQ(label->size(), HvSize(12, 8));
}

// The text starts where the painter's rectangle rule puts it: at the left
// edge, at the right edge, or centred for every other value; its baseline
// is at 10 + (30 - 10) / 2 = 20 for the default font size 10. Checked by
// where ink appears, allowing for the glyphs' side bearings.
TEST_F(LabelTest, TextIsPlacedByTheAlignmentAndCentredVertically)
{
    const int advance = textWidth("Hi", label->font());
    ASSERT_GT(advance, 4);
    const struct
    {
        int alignment;
        int start;
    } cases[] = {{0, (100 - advance) / 2},
                 {Hv::AlignLeft, 0},
                 {Hv::AlignRight, 100 - advance},
                 {Hv::AlignCenter, (100 - advance) / 2},
                 {Hv::AlignTop, (100 - advance) / 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE("alignment " + std::to_string(c.alignment));
        label->setTextAlignment(c.alignment);
        paintNow(label);
        const HvRect bounds = ink_();
        EXPECT_NEAR(bounds.left(), c.start, 2);
        EXPECT_NEAR(bounds.right(), c.start + advance, 2);
        EXPECT_NEAR(bounds.bottom(), 20, 1);
        EXPECT_GE(bounds.top(), 10);
        EXPECT_TRUE(isInk(strongest(label, bounds)));
    }
}

TEST_F(LabelTest, WithoutTextOrImageOnlyTheBackgroundIsPainted)
{
    label->setText("");
    paintNow(label);
    EXPECT_EQ(ink_().width(), 0);
    EXPECT_EQ(bufferRgb(label, HvPoint(0, 0)), rgbOf(paper));
    EXPECT_EQ(bufferRgb(label, HvPoint(99, 29)), rgbOf(paper));
}

// The image sits at the top-left corner under the text, unscaled: a
// smaller one leaves the background to its right and below, a larger one
// is cut at the label's edges.
TEST_F(LabelTest, ImageIsDrawnAtTheTopLeftUnderTheText)
{
    label->setImage(solidImage(40, 20, teal));
    label->setSize(100, 30);
    label->setText("");
    paintNow(label);
    EXPECT_EQ(bufferRgb(label, HvPoint(0, 0)), rgbOf(teal));
    EXPECT_EQ(bufferRgb(label, HvPoint(39, 19)), rgbOf(teal));
    EXPECT_EQ(bufferRgb(label, HvPoint(40, 10)), rgbOf(paper));
    EXPECT_EQ(bufferRgb(label, HvPoint(10, 20)), rgbOf(paper));

    label->setImage(solidImage(100, 30, teal));
    label->setText("Hi");
    paintNow(label);
    const HvRect text = bufferInkBounds(label, label->rect(), rgbOf(teal));
    EXPECT_NEAR(text.left() + text.width() / 2, 50, 3);
    EXPECT_NEAR(text.bottom(), 20, 1);

    label->setImage(solidImage(64, 48, teal));
    label->setSize(32, 16);
    paintNow(top);
    EXPECT_EQ(bufferRgb(label, HvPoint(31, 15)), rgbOf(teal));
    EXPECT_EQ(bufferRgb(label, HvPoint(32, 8)), rgbOf(top->background()));
    EXPECT_EQ(bufferRgb(label, HvPoint(8, 16)), rgbOf(top->background()));
}

TEST_F(LabelTest, ALabelWithoutASizePaintsNothing)
{
    auto *empty = new HvLabel(top, "Hi");
    empty->setPosition(150, 100);
    empty->setBackgroundColor(paper);
    empty->show();
    ASSERT_EQ(empty->width(), 0);
    paintNow(empty);
    EXPECT_EQ(bufferInkBounds(top, HvRect(140, 90, 40, 30), rgbOf(top->background())).width(), 0);
}

TEST_F(LabelTest, NewTextRepaintsWithinATurn)
{
    label->setText("");
    ASSERT_TRUE(window.runUntil([&] { return ink_().width() == 0; }));
    label->setText("Hello");
    EXPECT_TRUE(window.runUntil([&] { return ink_().width() > 0; }));
    const HvPoint stroke = label->mapToGlobal(strongestPoint(label, ink_()));
    EXPECT_TRUE(window.runUntil([&] { return isInk(window.screenRgb(stroke)); }));
}

// A new alignment is read at the next paint but asks for none: the text
// moves only when something else repaints the label.
TEST_F(LabelTest, NewAlignmentWaitsForTheNextRepaint)
{
    auto *other = new HvLabel(top, "");
    other->setPosition(20, 100);
    other->setSize(40, 20);
    other->setBackgroundColor(paper);
    other->show();
    ASSERT_TRUE(window.runUntil([&] { return ink_().width() > 0; }));
    const int centred = ink_().left();

    label->setTextAlignment(Hv::AlignRight);
    other->setText("Go");
    ASSERT_TRUE(window.runUntil(
        [&] { return bufferInkBounds(other, other->rect(), rgbOf(paper)).width() > 0; }));
    EXPECT_EQ(ink_().left(), centred);

    label->update();
    EXPECT_TRUE(window.runUntil([&] { return ink_().right() >= 97; }));
}

} // namespace
