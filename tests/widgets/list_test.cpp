// The model's selection and actions, and the list that shows it: state
// first, then painting into the back buffer, then real clicks.

#include "HvButton.h"
#include "HvEvent.h"
#include "HvList.h"
#include "HvLog.h"
#include "HvModel.h"
#include "HvScroolbar.h"
#include "SliderButton.h"
#include "support/HvWaitUntil.h"
#include "support/HvWidgetTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

using hvtest::Records;
using hvtest::rgbOf;

namespace {

const HvColor slate(20, 30, 40);
const HvColor red(220, 0, 0);
const HvColor blue(0, 0, 230);
const HvColor white(255, 255, 255);
// Thick stems: every glyph has pixels fully covered by the pen colour.
const HvFont bold("DejaVu Sans", 16, HvFont::WeightBold);

// What a row's item gives for the three roles the list asks for; an int
// stands for "nothing of that kind".
struct Row
{
    HvVariant text = std::string("MMMM");
    HvVariant color = int32_t(0);
    HvVariant font = int32_t(0);
};

class RowsModel : public HvModel
{
public:
    explicit RowsModel(HvObject *parent)
        : HvModel(parent)
    {}

    HvVariant data(std::size_t index, int role) const override
    {
        const Row row = index < rows.size() ? rows[index] : Row();
        switch (role) {
        case RoleText:
            ++textsAsked;
            return row.text;
        case RoleColor:
            return row.color;
        case RoleFont:
            return row.font;
        default:
            return int32_t(0);
        }
    }
    std::size_t itemsCount() const override { return count ? count : rows.size(); }
    int itemHeight() const override { return height; }

    std::vector<Row> rows;
    // When not 0, the count, with rows beyond `rows` made up.
    std::size_t count = 0;
    int height = 20;
    mutable int textsAsked = 0;
};

// The ink of a band of rows: where it is across and which colours it has.
struct Ink
{
    int left = INT_MAX;
    int right = -1;
    std::set<uint32_t> colors;

    bool any() const { return right >= 0; }
    int width() const { return right - left + 1; }
    bool has(const HvColor &color) const { return colors.count(rgbOf(color)) != 0; }
};

class ListTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        model = new RowsModel(top);
        model->setName("rows");
        model->rows.assign(3, Row());
        list = new HvList(top, model);
        list->setName("list");
        list->setPosition(20, 20);
        list->setSize(200, 100);
        list->setBackgroundColor(slate);
        list->show();
        spy.watch<HvModel::hv__observer_modelChanged>(model, "modelChanged");
        spy.watch<HvModel::hv__observer_itemSelected>(model, "itemSelected");
    }

    Ink inkOf(int top, int height)
    {
        Ink ink;
        for (int y = top; y < top + height; ++y)
            for (int x = 0; x < list->width(); ++x) {
                const uint32_t rgb = bufferRgb(list, HvPoint(x, y));
                if (rgb == rgbOf(slate))
                    continue;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.colors.insert(rgb);
            }
        return ink;
    }
    Ink rowInk(int row) { return inkOf(row * model->height, model->height); }

    // A left press straight into the handler, as the window delivers one.
    void press(int y, HvMouseEvent::ButtonType button = HvMouseEvent::ButtonLeft)
    {
        HvMouseEvent event(HvEvent::MouseButtonPress, HvPoint(10, y), button);
        list->mouseButtonPressEvent(&event);
    }

    // A real click that counts as a single one: the window makes a press
    // within 300 ms of the previous one a double click, so the server's
    // clock is let pass that first. Returns once the list has the press
    // (a press focuses its widget before the handler runs).
    bool clickApart(const HvPoint &point, unsigned int button = 1)
    {
        const unsigned long previous = lastClick;
        if (previous &&
            !window.runUntil([&] { return window.observer.serverTime() > previous + 300; }))
            return false;
        top->setFocus(true);
        window.click(list, point, button);
        // Read after the server took the click: no earlier than its stamp.
        lastClick = window.observer.serverTime();
        return window.runUntil([&] { return list->hasFocus(); });
    }

    RowsModel *model = nullptr;
    HvList *list = nullptr;
    unsigned long lastClick = 0;
};

TEST_F(ListTest, SelectingEmitsModelChangedThenItemSelectedEveryTime)
{
    bool selectedWhenChanged = false;
    hvBind<HvModel::hv__observer_modelChanged>(model, &spy,
                                               [&] { selectedWhenChanged = model->isSelected(1); });
    model->selectItem(1);
    model->selectItem(1);
    EXPECT_TRUE(selectedWhenChanged);
    EXPECT_EQ(spy.take(), (Records{"modelChanged()", "itemSelected(rows[1])", "modelChanged()",
                                   "itemSelected(rows[1])"}));
    EXPECT_TRUE(model->isSelected(1));
    EXPECT_FALSE(model->isSelected(0));
}

TEST_F(ListTest, ASelectionCountsOnlyWhileItIsBelowTheItemCount)
{
    EXPECT_FALSE(model->isSelected(SIZE_MAX)) << "a fresh model has no selection";
    model->selectItem(3);
    model->selectItem(SIZE_MAX);
    EXPECT_TRUE(spy.take().empty());

    model->selectItem(2);
    spy.take();
    model->rows.resize(2);
    EXPECT_FALSE(model->isSelected(2));
    EXPECT_FALSE(model->isValidIndex(2));
    model->rows.resize(4);
    EXPECT_TRUE(model->isSelected(2));
}

TEST_F(ListTest, AModelChangedCallbackThatDeletesTheModelEndsTheSelection)
{
    hvBind<HvModel::hv__observer_modelChanged>(model, &spy, [&] { delete model; });
    model->selectItem(0);
    EXPECT_EQ(spy.take(), (Records{"modelChanged()"}));
    EXPECT_EQ(list->model(), nullptr);
}

TEST_F(ListTest, PressesSelectByRowOrNothing)
{
    const struct
    {
        int height;
        int y;
        HvMouseEvent::ButtonType button;
        Records records;
    } cases[] = {
        {20, 45, HvMouseEvent::ButtonLeft, {"modelChanged()", "itemSelected(rows[2])"}},
        {20, 45, HvMouseEvent::ButtonRight, {}},
        {20, 45, HvMouseEvent::ButtonWheelDown, {}},
        // Above the first row, as a grabbed mouse can press: dividing toward
        // zero would make -5 row 0.
        {20, -5, HvMouseEvent::ButtonLeft, {}},
        {20, -25, HvMouseEvent::ButtonLeft, {}},
        {20, INT_MIN, HvMouseEvent::ButtonLeft, {}},
        {20, INT_MAX, HvMouseEvent::ButtonLeft, {}},
        // A model without a usable row height cannot be clicked.
        {0, 5, HvMouseEvent::ButtonLeft, {}},
        {-20, 5, HvMouseEvent::ButtonLeft, {}},
        {INT_MAX,
         INT_MAX - 1,
         HvMouseEvent::ButtonLeft,
         {"modelChanged()", "itemSelected(rows[0])"}},
    };
    for (const auto &c : cases) {
        model->height = c.height;
        press(c.y, c.button);
        EXPECT_EQ(spy.take(), c.records) << "height " << c.height << ", y " << c.y;
    }
}

TEST_F(ListTest, RealClicksSelectTheRowUnderThePointer)
{
    const struct
    {
        int y;
        unsigned int button;
        Records records;
    } cases[] = {
        {0, 1, {"modelChanged()", "itemSelected(rows[0])"}},
        {19, 1, {"modelChanged()", "itemSelected(rows[0])"}},
        {20, 1, {"modelChanged()", "itemSelected(rows[1])"}},
        {45, 1, {"modelChanged()", "itemSelected(rows[2])"}},
        {59, 1, {"modelChanged()", "itemSelected(rows[2])"}},
        // Below the last row, and other buttons.
        {60, 1, {}},
        {99, 1, {}},
        {25, 3, {}},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(clickApart(HvPoint(50, c.y), c.button)) << "y " << c.y;
        EXPECT_EQ(spy.take(), c.records) << "y " << c.y << ", button " << c.button;
    }
    EXPECT_TRUE(model->isSelected(2));
}

TEST_F(ListTest, ADoubleClickSelectsOnce)
{
    ASSERT_TRUE(clickApart(HvPoint(50, 30)));
    EXPECT_EQ(spy.take(), (Records{"modelChanged()", "itemSelected(rows[1])"}));
    // The second click, quick after the first, is the double click.
    top->setFocus(true);
    window.click(list, HvPoint(50, 30));
    ASSERT_TRUE(window.runUntil([&] { return list->hasFocus(); }));
    EXPECT_TRUE(spy.take().empty());
}

TEST_F(ListTest, ColoursCarryFromRowToRowAndTheSelectedRowIsWhite)
{
    model->rows.assign(6, Row());
    model->height = 16;
    for (Row &row : model->rows)
        row.font = bold;
    model->rows[1].color = red;
    model->rows[4].color = blue;
    // Not a string: a blank row that still takes its height.
    model->rows[5].text = int32_t(7);
    model->selectItem(3);
    paintNow(list);

    // Row 0 has no colour of its own: the fresh pen's white.
    EXPECT_TRUE(rowInk(0).has(white));
    EXPECT_TRUE(rowInk(1).has(red));
    EXPECT_TRUE(rowInk(2).has(red)) << "carried from row 1";
    EXPECT_FALSE(rowInk(2).has(white));
    EXPECT_TRUE(rowInk(3).has(white)) << "selected";
    EXPECT_FALSE(rowInk(3).has(red));
    EXPECT_TRUE(rowInk(4).has(blue));
    EXPECT_FALSE(rowInk(5).any());
    // The text starts at the padding.
    EXPECT_GE(rowInk(0).left, 10);
    EXPECT_LT(rowInk(0).left, 14);
}

// In the default colours (a white list, rows without a colour of their
// own) the white text of the selected row would vanish: the highlight
// behind it stands out by the visible contrast, and only behind that row.
TEST_F(ListTest, TheSelectedRowIsHighlightedInDefaultColours)
{
    auto *plain = new HvList(top, model);
    plain->setPosition(20, 130);
    plain->setSize(200, 60);
    plain->show();
    model->selectItem(1);
    paintNow(plain);
    const uint32_t white = rgbOf(HvColor(255, 255, 255));
    EXPECT_GE(bufferContrast(plain, HvRect(0, 21, 200, 18), white), visibleContrast);
    EXPECT_EQ(bufferInkBounds(plain, HvRect(0, 0, 200, 20), white).width(), 0) << "row 0";
    EXPECT_EQ(bufferInkBounds(plain, HvRect(0, 40, 200, 20), white).width(), 0) << "row 2";
}

TEST_F(ListTest, TheWhiteOfASelectedRowCarriesOnToRowsWithoutAColour)
{
    model->rows.assign(3, Row());
    model->rows[0].color = red;
    model->rows[0].font = bold;
    model->selectItem(1);
    paintNow(list);
    EXPECT_TRUE(rowInk(0).has(red));
    EXPECT_TRUE(rowInk(1).has(white));
    EXPECT_TRUE(rowInk(2).has(white));
    EXPECT_FALSE(rowInk(2).has(red));
}

TEST_F(ListTest, FontsCarryFromRowToRow)
{
    model->height = 30;
    model->rows.assign(3, Row());
    model->rows[0].font = HvFont("DejaVu Sans", 24);
    model->rows[2].font = HvFont("DejaVu Sans", 8);
    paintNow(list);
    const Ink large = rowInk(0), carried = rowInk(1), small = rowInk(2);
    ASSERT_TRUE(large.any() && carried.any() && small.any());
    EXPECT_EQ(carried.width(), large.width());
    EXPECT_LT(small.width() * 2, large.width());
}

TEST_F(ListTest, ModelChangedRepaintsTheList)
{
    model->rows[0].color = red;
    model->rows[0].font = bold;
    paintNow(list);
    ASSERT_TRUE(rowInk(0).has(red));
    model->rows[0].color = blue;
    model->modelChanged();
    EXPECT_TRUE(window.runUntil([&] { return rowInk(0).has(blue); }));
    EXPECT_FALSE(rowInk(0).has(red));
}

TEST_F(ListTest, PaintingStopsAtTheBottomEdge)
{
    // Rows of 20 in a list 100 high: five show, the rest are never asked for.
    model->count = 1000000000;
    paintNow(list);
    EXPECT_EQ(model->textsAsked, 5);
    EXPECT_TRUE(inkOf(80, 20).any());

    // A row height near the limit: one row, and no position past it.
    model->textsAsked = 0;
    model->height = INT_MAX;
    paintNow(list);
    EXPECT_EQ(model->textsAsked, 1);
}

TEST_F(ListTest, RowsOfHeightZeroAllPaintAtTheTop)
{
    model->height = 0;
    model->rows[2].color = red;
    model->rows[2].font = bold;
    paintNow(list);
    EXPECT_EQ(model->textsAsked, 3);
    EXPECT_TRUE(inkOf(0, 20).has(red));
    EXPECT_FALSE(inkOf(20, 80).any());
}

// A billion rows of height 0 or below: a paint asks for no more rows than
// could ever show, not for every row of the model.
TEST_F(ListTest, RowsThatCannotLeaveTheTopCostNoMoreThanTheListIsHigh)
{
    model->count = 1000000000;
    for (int height : {0, -20, INT_MIN}) {
        model->height = height;
        model->textsAsked = 0;
        paintNow(list);
        EXPECT_LE(model->textsAsked, list->height()) << "height " << height;
    }
}

TEST_F(ListTest, AListOutlivesItsModel)
{
    model->rows[0].font = bold;
    paintNow(list);
    ASSERT_TRUE(rowInk(0).any());
    delete model;
    model = nullptr;
    EXPECT_EQ(list->model(), nullptr);
    // Forgetting the model asks for a repaint, which shows no rows.
    EXPECT_TRUE(window.runUntil([&] { return !inkOf(0, 20).any(); }));
    press(5);
    EXPECT_TRUE(spy.take().empty());
}

TEST_F(ListTest, AListWithoutAModelShowsItsBackgroundAndIgnoresClicks)
{
    auto *empty = new HvList(top, nullptr);
    empty->setPosition(230, 20);
    empty->setSize(60, 60);
    empty->setBackgroundColor(red);
    empty->show();
    paintNow(empty);
    EXPECT_EQ(bufferRgb(empty, HvPoint(30, 30)), rgbOf(red));
    HvMouseEvent event(HvEvent::MouseButtonPress, HvPoint(10, 10), HvMouseEvent::ButtonLeft);
    empty->mouseButtonPressEvent(&event);
    EXPECT_EQ(empty->model(), nullptr);
}

TEST_F(ListTest, AModelOwnedByItsListDiesWithIt)
{
    // The model's death reaches a list whose own destruction has begun.
    auto *ownModel = new RowsModel(nullptr);
    auto *viewer = new HvList(top, ownModel);
    viewer->addChild(ownModel);
    int deaths = 0;
    ownModel->hv__add_observer_aboutToBeDeleted(nullptr, [&](HvObject *) { ++deaths; });
    delete viewer;
    EXPECT_EQ(deaths, 1);
}

TEST_F(ListTest, AListNotSizedYetPaintsNothingAndLogsNothing)
{
    auto *unsized = new HvList(top, model);
    unsized->show();
    testing::internal::CaptureStderr();
    paintNow(unsized);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(model->textsAsked, 0);
}

// The list's own scrolling: a model of 100 rows of 20 in a list 100 high
// shows five rows at a time.
class ListScrollTest : public ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        model->rows.assign(100, Row());
        for (Row &row : model->rows)
            row.font = bold;
        scrolls.clear();
        hvBind<HvList::hv__observer_scrolled>(list, &spy,
                                              [this](std::size_t row) { scrolls.push_back(row); });
    }

    std::vector<std::size_t> scrolls;
};

TEST_F(ListScrollTest, TheFirstVisibleRowStaysWithinTheRows)
{
    EXPECT_EQ(list->firstVisibleRow(), 0u);
    EXPECT_EQ(list->visibleRowCount(), 5u);
    const struct
    {
        std::size_t asked, shown;
    } cases[] = {{10, 10}, {95, 95}, {96, 95}, {SIZE_MAX, 95}, {0, 0}};
    for (const auto &c : cases) {
        list->setFirstVisibleRow(c.asked);
        EXPECT_EQ(list->firstVisibleRow(), c.shown) << c.asked;
    }
    EXPECT_EQ(scrolls, (std::vector<std::size_t>{10, 95, 0}));

    list->scrollBy(-5);
    EXPECT_EQ(list->firstVisibleRow(), 0u);
    list->scrollBy(INT64_MAX);
    EXPECT_EQ(list->firstVisibleRow(), 95u);
    list->scrollBy(INT64_MIN);
    EXPECT_EQ(list->firstVisibleRow(), 0u);

    // Showing a row scrolls the least: down until it is the last, up until
    // it is the first; a row that shows already does not move the list.
    list->scrollToRow(12);
    EXPECT_EQ(list->firstVisibleRow(), 8u);
    list->scrollToRow(10);
    EXPECT_EQ(list->firstVisibleRow(), 8u);
    list->scrollToRow(3);
    EXPECT_EQ(list->firstVisibleRow(), 3u);
    list->scrollToRow(100);
    EXPECT_EQ(list->firstVisibleRow(), 3u);

    // A model that shrinks below the first row pulls it back; no rows of a
    // usable height leave nothing to scroll.
    model->rows.resize(6);
    model->modelChanged();
    EXPECT_EQ(list->firstVisibleRow(), 1u);
    model->height = 0;
    list->setFirstVisibleRow(1);
    model->modelChanged();
    EXPECT_EQ(list->firstVisibleRow(), 0u);
    EXPECT_EQ(list->visibleRowCount(), 0u);
}

TEST_F(ListScrollTest, PaintingStartsAtTheFirstVisibleRowAndAsksOnlyForRowsThatShow)
{
    model->count = 10000000;
    model->rows[0].color = red;
    model->rows[40].color = blue;
    list->setFirstVisibleRow(40);
    model->textsAsked = 0;
    paintNow(list);
    EXPECT_EQ(model->textsAsked, 5);
    EXPECT_TRUE(rowInk(0).has(blue));
    EXPECT_FALSE(inkOf(0, 100).has(red));
    // The first row that shows starts with the fresh pen.
    list->setFirstVisibleRow(41);
    paintNow(list);
    EXPECT_TRUE(rowInk(0).has(white));
    EXPECT_FALSE(rowInk(0).has(blue));
}

TEST_F(ListScrollTest, TheSelectionIsAModelRowThatScrollsWithTheRows)
{
    list->setFirstVisibleRow(10);
    press(45);
    EXPECT_EQ(spy.take(), (Records{"modelChanged()", "itemSelected(rows[12])"}));
    EXPECT_EQ(list->selectedIndex(), 12u);
    EXPECT_EQ(list->rowAt(HvPoint(5, 45)), 12u);
    EXPECT_EQ(list->rowAt(HvPoint(5, -1)), HvModel::NoSelection);

    list->setFirstVisibleRow(11);
    paintNow(list);
    EXPECT_TRUE(rowInk(1).has(white)) << "row 12 is the second row now";
    EXPECT_EQ(model->selectedIndex(), 12u);

    // Below the last row of the model there is nothing to select.
    list->setFirstVisibleRow(95);
    model->rows.resize(98);
    press(85);
    EXPECT_EQ(model->selectedIndex(), 12u);

    list->clearSelection();
    EXPECT_EQ(spy.take(), (Records{"modelChanged()"}));
    EXPECT_EQ(list->selectedIndex(), HvModel::NoSelection);
    EXPECT_FALSE(model->isSelected(12));
    list->clearSelection();
    EXPECT_TRUE(spy.take().empty()) << "nothing to clear";
}

TEST_F(ListScrollTest, RowNoticesMoveTheSelectionAndTheFirstRowWithTheirItems)
{
    const struct
    {
        bool insert;
        std::size_t at, count;
        std::size_t selected, first;
    } cases[] = {
        // From a selection at 20 and a first row of 18.
        {true, 0, 3, 23, 21},
        {true, 20, 1, 21, 18},
        {true, 21, 5, 20, 18},
        {false, 0, 3, 17, 15},
        {false, 19, 1, 19, 18},
        {false, 20, 1, HvModel::NoSelection, 18},
        {false, 15, 10, HvModel::NoSelection, 15},
        {false, 21, 5, 20, 18},
    };
    for (const auto &c : cases) {
        model->rows.assign(100, Row());
        model->selectItem(20);
        list->setFirstVisibleRow(18);
        if (c.insert) {
            model->rows.insert(model->rows.begin() + static_cast<long>(c.at), c.count, Row());
            model->rowsInserted(c.at, c.count);
        } else {
            model->rows.erase(model->rows.begin() + static_cast<long>(c.at),
                              model->rows.begin() + static_cast<long>(c.at + c.count));
            model->rowsRemoved(c.at, c.count);
        }
        EXPECT_EQ(model->selectedIndex(), c.selected) << c.insert << " " << c.at << " " << c.count;
        EXPECT_EQ(list->firstVisibleRow(), c.first) << c.insert << " " << c.at << " " << c.count;
    }
    // Counts at the ends of the range neither wrap the selection nor the row.
    model->selectItem(20);
    model->rowsRemoved(5, SIZE_MAX);
    EXPECT_EQ(model->selectedIndex(), HvModel::NoSelection);
    model->selectItem(20);
    model->rowsInserted(0, SIZE_MAX);
    EXPECT_EQ(model->selectedIndex(), HvModel::NoSelection);
}

TEST_F(ListScrollTest, AChangedRowRepaintsOnlyWhenItShows)
{
    struct CountingList : HvList
    {
        using HvList::HvList;
        void paintEvent(HvPaintEvent *event) override
        {
            ++paints;
            HvList::paintEvent(event);
        }
        int paints = 0;
    };
    auto *counting = new CountingList(top, model);
    counting->setSize(100, 100);
    counting->show();
    ASSERT_TRUE(window.show());
    counting->setFirstVisibleRow(10);
    ASSERT_TRUE(window.runUntil([&] { return counting->paints > 0; }));
    const auto settle = std::chrono::milliseconds(300);
    hvtest::runTurnsUntil(
        *window.app.eventQueue(), [] { return false; }, settle);
    counting->paints = 0;
    for (const auto &range : {std::pair<std::size_t, std::size_t>{0, 10}, {15, 3}, {16, 0}})
        model->rowsChanged(range.first, range.second);
    hvtest::runTurnsUntil(
        *window.app.eventQueue(), [] { return false; }, settle);
    EXPECT_EQ(counting->paints, 0) << "rows out of view";
    model->rowsChanged(0, 11);
    EXPECT_TRUE(window.runUntil([&] { return counting->paints > 0; }));
}

TEST_F(ListScrollTest, AnAttachedBarFollowsTheListAndMovesIt)
{
    auto *bar = new HvScroolbar(top);
    bar->setPosition(230, 20);
    bar->setSize(20, 100);
    bar->show();
    list->setFirstVisibleRow(30);
    list->setScrollBar(bar);
    EXPECT_EQ(list->scrollBar(), bar);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->pageSize(), 5);
    EXPECT_EQ(bar->value(), 30);

    list->scrollBy(3);
    EXPECT_EQ(bar->value(), 33);
    model->rows.resize(20);
    model->modelChanged();
    EXPECT_EQ(bar->maximum(), 20);
    EXPECT_EQ(bar->value(), 15);
    EXPECT_EQ(bar->sliderPosition(), bar->slider()->y()) << "the slider moved with the range";

    // A user's step on the bar scrolls the list.
    ASSERT_TRUE(window.show());
    window.click(bar->upButton(), HvPoint(5, 5));
    ASSERT_TRUE(window.runUntil([&] { return list->firstVisibleRow() == 14; }));

    list->setScrollBar(nullptr);
    bar->setValue(0);
    bar->onScrool(0);
    EXPECT_EQ(list->firstVisibleRow(), 14u) << "let go of";
    list->setScrollBar(bar);
    delete bar;
    EXPECT_EQ(list->scrollBar(), nullptr);
    list->scrollBy(-1);
    EXPECT_EQ(list->firstVisibleRow(), 13u);
}

TEST_F(ListScrollTest, TheListsOwnBarShowsWhileTheRowsDoNotFit)
{
    EXPECT_FALSE(list->showsScrollBar());
    EXPECT_EQ(list->scrollBar(), nullptr);
    list->setShowsScrollBar(true);
    HvScroolbar *bar = list->scrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parentWidget(), list);
    EXPECT_EQ(bar->position(), HvPoint(184, 0));
    EXPECT_EQ(bar->size(), HvSize(16, 100));
    EXPECT_TRUE(bar->isVisible());

    list->setSize(150, 60);
    ASSERT_TRUE(window.runUntil([&] { return bar->height() == 60; }));
    EXPECT_EQ(bar->x(), 134);
    EXPECT_EQ(bar->pageSize(), 3);

    model->rows.resize(3);
    model->modelChanged();
    EXPECT_FALSE(bar->isVisible()) << "every row fits";

    list->setShowsScrollBar(false);
    EXPECT_EQ(list->scrollBar(), nullptr);
    EXPECT_TRUE(top->isAncestorOf(list));
}

TEST_F(ListScrollTest, TheWheelScrollsThreeRowsANotchAndPassesOnAtTheEnds)
{
    ASSERT_TRUE(window.show());
    window.click(list, HvPoint(50, 50), 5);
    ASSERT_TRUE(window.runUntil([&] { return list->firstVisibleRow() == 3; }));
    window.click(list, HvPoint(50, 50), 4);
    ASSERT_TRUE(window.runUntil([&] { return list->firstVisibleRow() == 0; }));
    EXPECT_EQ(scrolls, (std::vector<std::size_t>{3, 0}));

    HvWheelEvent up(HvWheelEvent::WheelUp);
    list->wheelEvent(&up);
    EXPECT_FALSE(up.isAccepted()) << "nothing to scroll: the parent may";
    HvWheelEvent down(HvWheelEvent::WheelDown);
    list->wheelEvent(&down);
    EXPECT_TRUE(down.isAccepted());
    EXPECT_TRUE(spy.take().empty()) << "scrolling selects nothing";
}

} // namespace
