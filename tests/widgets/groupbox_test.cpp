// The group box: its title and frame, the room it gives its contents, and
// children that stay inside the frame.

#include "HvGroupBox.h"
#include "support/HvWidgetTest.h"

#include <gtest/gtest.h>

using hvtest::rgbOf;

namespace {

class GroupBoxTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        box = new HvGroupBox(top, "Options");
        box->setPosition(20, 20);
        box->setSize(160, 100);
        box->show();
    }

    HvGroupBox *box = nullptr;
};

TEST_F(GroupBoxTest, TheTitleSitsAboveAFrameAroundTheContents)
{
    const uint32_t ground = rgbOf(box->background());
    paintNow(box);
    // The default font is 10 high: an 18-unit title band, the frame below.
    const HvRect title = bufferInkBounds(box, HvRect(0, 0, 160, 18), ground);
    EXPECT_GT(title.width(), 20);
    EXPECT_LT(title.left(), 6);
    EXPECT_GE(bufferContrast(box, HvRect(0, 40, 1, 20), ground), visibleContrast) << "frame";
    EXPECT_EQ(bufferInkBounds(box, HvRect(4, 30, 150, 60), ground).width(), 0) << "inside";
    const HvRect room = box->contentsRect();
    EXPECT_EQ(room.left(), 8);
    EXPECT_EQ(room.top(), 26);
    EXPECT_EQ(room.width(), 144);
    EXPECT_EQ(room.height(), 66);

    box->setTitle("Other");
    EXPECT_EQ(box->title(), "Other");
}

// A child that reaches over the frame is cut inside it.
TEST_F(GroupBoxTest, ChildrenNeverPaintOverTheFrame)
{
    auto *child = new HvWidget(box);
    child->setBackgroundColor(HvColor(200, 0, 0));
    child->setPosition(-10, 40);
    child->setSize(400, 20);
    child->show();
    paintNow(box);
    EXPECT_NE(bufferRgb(box, HvPoint(0, 50)), rgbOf(HvColor(200, 0, 0)));
    EXPECT_EQ(bufferRgb(box, HvPoint(1, 50)), rgbOf(HvColor(200, 0, 0)));
    EXPECT_NE(bufferRgb(box, HvPoint(159, 50)), rgbOf(HvColor(200, 0, 0)));
}

} // namespace
