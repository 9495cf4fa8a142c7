// The box and flow rules alone, from sizes, alignments and hidden flags to
// positions, without any object.

#include "Hv.h"
#include "layout/HvLayoutRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using hvlayout::BoxArea;
using hvlayout::FlowArea;
using hvlayout::Item;
using hvlayout::Place;

namespace {

// Serves as both input and expected bound in the two limit tests. The test's own arithmetic only
// subtracts from it, so no sum overflows before the rules run.
constexpr int32_t maxInt = std::numeric_limits<int32_t>::max();

// Alignment is a plain int so that a case can pass values such as 0 or 99 and pin down how the
// rules treat them.
Item item(int width, int height, int alignment = Hv::AlignLeft, bool hidden = false)
{
    Item result;
    result.size = HvSize(width, height);
    result.alignment = alignment;
    result.hidden = hidden;
    return result;
}

// Orientation is a plain int as well, which lets the cases pass 0 for a row and 7 for a column.
BoxArea box(int x, int y, int width, int height, int orientation, int spacing,
            bool hiddenTakesPlace = true)
{
    BoxArea area;
    area.position = HvPoint(x, y);
    area.size = HvSize(width, height);
    area.orientation = orientation;
    area.spacing = spacing;
    area.hiddenTakesPlace = hiddenTakesPlace;
    return area;
}

// "x,y" for every placed item, "-" for one left where it is.
std::vector<std::string> text(const std::vector<Place> &places)
{
    std::vector<std::string> result;
    // The result has one entry per place, in order, so comparing it with the expected list also
    // checks the number of places. The position of an unplaced item is dropped and therefore never
    // compared.
    for (const Place &place : places)
        result.push_back(place.placed ? std::to_string(place.position.x()) + "," +
                                            std::to_string(place.position.y())
                                      : "-");
    return result;
}

struct BoxCase
{
    const char *what;
    BoxArea area;
    std::vector<Item> items;
    std::vector<std::string> places;
};

struct FlowCase
{
    const char *what;
    FlowArea area;
    std::vector<Item> items;
    std::vector<std::string> places;
    // The height that flowLayout must return, which is checked apart from the positions.
    int32_t height;
};

FlowArea flow(int width, int spacing, int margin)
{
    FlowArea area;
    area.width = width;
    area.spacing = spacing;
    area.margin = margin;
    return area;
}

} // namespace

TEST(BoxRule, PacksFromBothEndsAndCentresAcross)
{
    const int L = Hv::AlignLeft, R = Hv::AlignRight, T = Hv::AlignTop;
    const BoxArea row = box(0, 0, 300, 40, Hv::Horizontal, 5);
    // In the row of 300 by 40 with spacing 5, left items advance by 50 + 5 to 0, 55 and 110, while
    // right items start at 300 - 50 = 250 and step back to 195 and 140. Across, (40 - 20) / 2
    // gives 10. In the column, the first bottom item sits at 20 + 200 - 50 = 170 and the next, 6
    // high, at 170 - 4 - 6 = 160. For the item taller than its row, (10 - 15) / 2 must give -2;
    // rounding down would give -3.
    const std::vector<BoxCase> cases = {
        {"left items from the front",
         row,
         {item(50, 20), item(50, 20), item(50, 20)},
         {"0,10", "55,10", "110,10"}},
        {"right items from the back",
         row,
         {item(50, 20, R), item(50, 20, R), item(50, 20, R)},
         {"250,10", "195,10", "140,10"}},
        {"the two ends fill independently",
         row,
         {item(50, 20, L), item(50, 20, R), item(50, 20, L)},
         {"0,10", "250,10", "55,10"}},
        {"centre, none and unknown alignments pack from the back, top from the front",
         row,
         {item(50, 20, Hv::AlignCenter), item(50, 20, 0), item(50, 20, 99), item(50, 20, T)},
         {"250,10", "195,10", "140,10", "0,10"}},
        {"a column packs top and left items down and the others up, centring across",
         box(10, 20, 100, 200, Hv::Vertical, 4),
         {item(40, 30, T), item(60, 50, R), item(20, 10, T), item(30, 10, L), item(10, 6, 0)},
         {"40,20", "30,170", "50,54", "45,68", "55,160"}},
        {"any non-zero orientation is a column",
         box(0, 0, 50, 100, 7, 0),
         {item(10, 10, T)},
         {"20,0"}},
        {"the half across truncates toward zero",
         box(3, 7, 100, 41, Hv::Horizontal, 0),
         {item(10, 20), item(10, 15)},
         {"3,17", "13,20"}},
        {"an item taller than the row sticks out on both sides",
         box(0, 0, 100, 10, 0, 0),
         {item(10, 15)},
         {"0,-2"}},
        {"items that do not fit overlap",
         box(0, 0, 60, 10, 0, 0),
         {item(40, 10), item(40, 10, R)},
         {"0,0", "20,0"}},
        {"a space of 8 advances by 8 plus the spacing and centres by 8",
         row,
         {item(8, 8), item(50, 20)},
         {"0,16", "13,10"}},
        {"hidden items keep their slot by default",
         row,
         {item(50, 20), item(50, 20, L, true), item(50, 20)},
         {"0,10", "55,10", "110,10"}},
        {"hidden items without a place are skipped and the gap closes",
         box(0, 0, 300, 40, 0, 5, false),
         {item(50, 20), item(50, 20, L, true), item(50, 20), item(50, 20, R, true)},
         {"0,10", "-", "55,10", "-"}},
        {"no items", row, {}, {}},
    };
    for (const BoxCase &c : cases) {
        // A new vector for each case keeps results of an earlier case out of the comparison.
        std::vector<Place> places;
        hvlayout::boxLayout(c.items, c.area, places);
        EXPECT_EQ(text(places), c.places) << c.what;
    }
}

// Figures that do not fit in 32 bits stop at the limit instead of turning
// into far-away positions of the other sign.
TEST(BoxRule, PositionsBeyondTheIntegerRangeAreHeldAtItsEnds)
{
    std::vector<Place> places;
    // The right item would start at maxInt - 10 + 100 - 50, which is 40 past the limit, so it is
    // held there. The first left item still fits at maxInt - 10, and the step of 50 plus maxInt to
    // the second one is held again.
    hvlayout::boxLayout({item(50, 20, Hv::AlignRight), item(50, 20), item(50, 20)},
                        box(maxInt - 10, 0, 100, 40, Hv::Horizontal, maxInt), places);
    const std::string limit = std::to_string(maxInt);
    EXPECT_EQ(text(places),
              (std::vector<std::string>{limit + ",10", std::to_string(maxInt - 10) + ",10",
                                        limit + ",10"}));
}

TEST(FlowRule, FillsRowsAndFitsTheHeight)
{
    const std::vector<Item> three = {item(100, 30), item(100, 30), item(100, 30)};
    // Rows start at margin + spacing, and an item wraps when its right edge would pass width -
    // margin. With width 300, the third item would span 230 to 330, so it moves to y = 10 + 30 +
    // 10 = 50, and the height is 50 + 30 + 10 = 90. Row height comes from the tallest of all
    // items, not of the row: in the 170 wide case the second row holds only items 20 high, yet the
    // height is 60 + 40 + 10 = 110.
    const std::vector<FlowCase> cases = {
        {"the third item wraps", flow(300, 10, 0), three, {"10,10", "120,10", "10,50"}, 90},
        {"the margin narrows the row and moves the start",
         flow(300, 10, 5),
         three,
         {"15,15", "125,15", "15,55"},
         100},
        {"every row is as high as the tallest item, items at the row's top",
         flow(170, 10, 0),
         {item(50, 20), item(50, 40), item(50, 20), item(50, 20)},
         {"10,10", "70,10", "10,60", "70,60"},
         110},
        {"a first item that does not fit leaves the first row empty",
         flow(50, 10, 0),
         {item(100, 30), item(20, 30)},
         {"10,50", "10,90"},
         130},
        {"an item exactly up to the margin stays in the row",
         flow(120, 10, 0),
         {item(110, 30)},
         {"10,10"},
         50},
        {"hidden items and alignments do not matter",
         flow(300, 10, 0),
         {item(100, 30, Hv::AlignRight, true), item(100, 30, Hv::AlignTop)},
         {"10,10", "120,10"},
         50},
        {"no items leave twice margin and spacing", flow(300, 10, 5), {}, {}, 30},
    };
    for (const FlowCase &c : cases) {
        std::vector<Place> places;
        // This call fills places, so it has to come before the comparison of positions below.
        EXPECT_EQ(hvlayout::flowLayout(c.items, c.area, places), c.height) << c.what;
        EXPECT_EQ(text(places), c.places) << c.what;
    }
}

TEST(FlowRule, HeightBeyondTheIntegerRangeIsHeldAtTheLimit)
{
    std::vector<Place> places;
    // The first item ends exactly at the width, 10 + 10 = 20, and stays; the second wraps. Its y
    // of 10 + maxInt + 10 is held at the limit, and so is the height added on top of it.
    EXPECT_EQ(hvlayout::flowLayout({item(10, maxInt), item(10, maxInt)}, flow(20, 10, 0), places),
              maxInt);
    EXPECT_EQ(text(places), (std::vector<std::string>{"10,10", "10," + std::to_string(maxInt)}));
}
