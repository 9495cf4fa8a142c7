/*
 * Pins the value semantics of the toolkit's plain types: how rectangles derive their extents, what
 * colours, pens and fonts hold by default, and when points and variants compare equal. Each test
 * builds its values directly and shares no state with the others, so they can run in any order.
 */
#include "HvColor.h"
#include "HvFont.h"
#include "HvPen.h"
#include "HvPointF.h"
#include "HvRect.h"
#include "HvVariant.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Values, RectangleExtentsAreAbsoluteAndTheCornerIsOnePastTheLastPixel)
{
    struct Case
    {
        HvRect rect;
        int left, top, right, bottom, width, height;
    };
    // The far corner is the signed sum while the extents drop the sign: from 20 with a width of
    // -10, right() is 10 and width() is 10.
    const Case cases[] = {
        {HvRect(0, 0, 200, 100), 0, 0, 200, 100, 200, 100},
        {HvRect(10, 10, 0, 5), 10, 10, 10, 15, 0, 5},
        // Corners in the wrong order still report positive extents.
        {HvRect(20, 20, -10, -10), 20, 20, 10, 10, 10, 10},
        {HvRect(HvPoint(3, 4), HvSize(5, 6)), 3, 4, 8, 10, 5, 6},
        {HvRect(), 0, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.rect.left(), c.left);
        EXPECT_EQ(c.rect.top(), c.top);
        EXPECT_EQ(c.rect.right(), c.right);
        EXPECT_EQ(c.rect.bottom(), c.bottom);
        EXPECT_EQ(c.rect.width(), c.width);
        EXPECT_EQ(c.rect.height(), c.height);
        EXPECT_EQ(c.rect.topLeft(), HvPoint(c.left, c.top));
        EXPECT_EQ(c.rect.bottomRight(), HvPoint(c.right, c.bottom));
    }
}

TEST(Values, ColourKeepsComponentsUnclampedAndDefaultsToOpaque)
{
    // 300 lies past the usual 255 but fits in 16 bits, so it must come back unchanged.
    const HvColor red(300, 0, 0);
    EXPECT_EQ(red.red(), 300);
    EXPECT_EQ(red.alpha(), 255);
    // Narrowing to 16 bits is the only change made to a component.
    EXPECT_EQ(HvColor(-1, 65536, 7, 8), HvColor(65535, 0, 7, 8));
    // The three-argument form has alpha 255, so only the alpha sets these two apart.
    EXPECT_NE(HvColor(1, 2, 3), HvColor(1, 2, 3, 4));
}

TEST(Values, PenAndFontStartWithTheToolkitDefaults)
{
    const HvPen pen;
    EXPECT_EQ(pen.style(), HvPen::SolidLine);
    EXPECT_EQ(pen.width(), 1);
    EXPECT_EQ(pen.color(), HvColor(255, 255, 255, 255));
    const HvFont font;
    EXPECT_EQ(font.family(), "Arial");
    EXPECT_EQ(font.size(), 10);
    EXPECT_EQ(font.weight(), HvFont::WeightNormal);
    EXPECT_EQ(font.style(), HvFont::StyleNormal);
}

TEST(Values, RealPointsWithNaNNeverCompareEqual)
{
    // One NaN coordinate is enough to make the point unequal to itself, though y is an ordinary
    // 1.0.
    const HvPointF nan(std::nan(""), 1.0);
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    EXPECT_EQ(HvPointF(0.5, 2.0), HvPointF(0.5, 2.0));
}

TEST(Values, VariantDefaultsToAnEmptyStringAndComparesAlternativeAndValue)
{
    EXPECT_EQ(HvVariant(), HvVariant(std::string()));
    // These indices fix the order of the alternatives: string, colour, point, font, integer.
    // Reordering them in the variant breaks the checks.
    EXPECT_EQ(HvVariant().index(), 0u);
    EXPECT_EQ(HvVariant(HvColor(1, 2, 3)).index(), 1u);
    EXPECT_EQ(HvVariant(HvPoint(1, 2)).index(), 2u);
    EXPECT_EQ(HvVariant(HvFont()).index(), 3u);
    EXPECT_EQ(HvVariant(7).index(), 4u);

    // Same alternative and equal values; a string of digits is not the
    // number, and colours compare all four components.
    EXPECT_NE(HvVariant(std::string("7")), HvVariant(7));
    EXPECT_NE(HvVariant(HvColor(1, 2, 3, 255)), HvVariant(HvColor(1, 2, 3, 254)));
    EXPECT_NE(HvVariant(HvFont("Arial", 10)), HvVariant(HvFont("Arial", 10, HvFont::WeightBold)));
    EXPECT_EQ(HvVariant(HvPoint(3, -4)), HvVariant(HvPoint(3, -4)));
}
