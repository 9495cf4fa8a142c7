// The spin box: items and the current index first (no turns of the loop),
// then the layout of its three children, their images by pixels, and
// stepping by real clicks and wheel notches; last, children the application
// deletes through the accessors.

#include "HvButton.h"
#include "HvEvent.h"
#include "HvSpinBox.h"
#include "SpinBoxLabel.h"
#include "support/HvWidgetTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

using hvtest::Records;
using hvtest::rgbOf;

namespace {

// The two colours differ in each channel, so a pixel or a child's colour that equals one of them
// cannot be mistaken for the other.
const HvColor paper(100, 120, 140);
const HvColor ink(10, 20, 30);

// Gives "x,y widthxheight", such as "26,2 10x10", so that a layout compares as one string. A null
// pointer reads "gone", so a missing child fails the comparison instead of crashing the test.
std::string rectOf(const HvWidget *widget)
{
    if (!widget)
        return "gone";
    return std::to_string(widget->x()) + "," + std::to_string(widget->y()) + " " +
           std::to_string(widget->width()) + "x" + std::to_string(widget->height());
}

// get_if returns null for another type, so a variant holding a number or a colour yields the
// placeholder rather than an exception.
std::string textOf(const HvVariant &item)
{
    if (const std::string *text = std::get_if<std::string>(&item))
        return *text;
    return "(not a string)";
}

class SpinBoxTest : public hvtest::HvWidgetTest
{
protected:
    void SetUp() override
    {
        HvWidgetTest::SetUp();
        spinBox = new HvSpinBox(top);
        spinBox->setName("spin");
        spinBox->setPosition(20, 20);
        spinBox->setBackgroundColor(paper);
        spinBox->setTextColor(ink);
        spinBox->show();
        // Both signals go to one spy, so a test that compares its records also notices a signal it
        // did not expect.
        spy.watch<HvSpinBox::hv__observer_currentIndexChanged>(spinBox, "currentIndexChanged");
        spy.watch<HvSpinBox::hv__observer_valueAreaClicked>(spinBox, "valueAreaClicked");
    }

    // Sizes the spin box and turns the loop until its resize has been
    // handled, which lays it out: the label then takes the width that the
    // button column leaves.
    void resize(int width, int height)
    {
        spinBox->setSize(width, height);
        // The 4 is the width left beside the column and the height left around the label: 40 x 25
        // with a 10-wide column waits for a 26 x 21 label. The label is dereferenced, so it must
        // still exist. A failed ASSERT returns from resize() alone, and the calling test runs on.
        ASSERT_TRUE(window.runUntil([&] {
            const HvWidget *label = spinBox->valueLabel();
            // Either button gives the column's width, so the wait still works once the up button
            // has been deleted; with neither, the column counts as 0.
            const HvWidget *column =
                spinBox->upButton() ? spinBox->upButton() : spinBox->downButton();
            const int columnWidth = column ? column->width() : 0;
            return label->width() == width - columnWidth - 4 && label->height() == height - 4;
        }));
    }

    // Every item, read by stepping through them; the current index and the
    // records are restored. (An empty string first reads as no items; the
    // tests add none.)
    std::vector<std::string> items()
    {
        const int current = spinBox->currentIndex();
        std::vector<std::string> all;
        for (int i = 0;; ++i) {
            spinBox->setCurrentIndex(i);
            // The end shows by clamping: with three items, asking for 3 gives index 2 and the loop
            // stops. An empty box also answers 0 when asked for 0, so there the default variant
            // that currentItem() returns has to end it.
            if (spinBox->currentIndex() != i || (i == 0 && spinBox->currentItem() == HvVariant()))
                break;
            all.push_back(textOf(spinBox->currentItem()));
        }
        // This goes through the same clamping, so an index left beyond the last item by clear()
        // does not come back.
        spinBox->setCurrentIndex(current);
        // Drops what the stepping recorded, and with it any record made before the call; a test
        // that needs those takes them first.
        spy.take();
        return all;
    }

    std::string label() const { return spinBox->valueLabel()->text(); }

    HvSpinBox *spinBox = nullptr;
};

TEST_F(SpinBoxTest, ARangeAddsItsDecimalStringsAndShowsTheFirst)
{
    spinBox->addRange(1, 3);
    EXPECT_EQ(items(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(label(), "1");
    EXPECT_EQ(spinBox->currentIndex(), 0);
    // The closing setCurrentIndex(0) found the index at 0 already.
    EXPECT_TRUE(spy.take().empty());

    // A range whose end lies below its start adds nothing and leaves the three items in place.
    spinBox->addRange(5, 2);
    EXPECT_EQ(items().size(), 3u);
}

TEST_F(SpinBoxTest, RangesAtTheEdgesOfTheIntegersEnd)
{
    // An int counter that runs up to and including INT_MAX would overflow on its last step, and in
    // the reversed last row the distance between the ends does not fit an int.
    const struct
    {
        int from;
        int to;
        std::vector<std::string> items;
    } cases[] = {
        {INT_MAX - 1, INT_MAX, {"2147483646", "2147483647"}},
        {INT_MAX, INT_MAX, {"2147483647"}},
        {INT_MIN, INT_MIN + 1, {"-2147483648", "-2147483647"}},
        {-1, 1, {"-1", "0", "1"}},
        {INT_MAX, INT_MIN, {}},
    };
    for (const auto &c : cases) {
        spinBox->clear();
        // clear() leaves the index alone, so it is put back to 0 before the next range.
        spinBox->setCurrentIndex(0);
        spinBox->addRange(c.from, c.to);
        EXPECT_EQ(items(), c.items) << c.from << ".." << c.to;
    }
}

// A range of billions of items is refused whole, with one error line, and
// so is one item above the limit.
TEST_F(SpinBoxTest, ARangeBeyondTheLimitIsRefusedWithOneErrorLine)
{
    spinBox->addRange(1, 2);
    // Both ends belong to a range, so 0..maxRangeItems holds maxRangeItems + 1 items.
    // INT_MIN..INT_MAX holds 2^32, a count that a 32-bit integer cannot represent.
    for (const auto &[from, to] : {std::pair{INT_MIN, INT_MAX}, {0, HvSpinBox::maxRangeItems}}) {
        testing::internal::CaptureStderr();
        spinBox->addRange(from, to);
        const std::string log = testing::internal::GetCapturedStderr();
        // The two items added beforehand are still the whole list, so nothing of the refused range
        // was added before the refusal.
        EXPECT_EQ(items(), (std::vector<std::string>{"1", "2"})) << from << ".." << to;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("limit"), std::string::npos) << log;
    }
}

TEST_F(SpinBoxTest, TheIndexIsClampedAndReportedWhenAskedToChange)
{
    // The rows build on each other, starting at index 0. What decides about a report is the index
    // asked for, before clamping: at index 2, asking for 3 ends at 2 again and is still reported,
    // while asking for 1 at index 1 is silent.
    const struct
    {
        int asked;
        int index;
        Records actions;
    } cases[] = {
        {1, 1, {"currentIndexChanged(1)"}},
        {1, 1, {}},
        {7, 2, {"currentIndexChanged(2)"}},
        {3, 2, {"currentIndexChanged(2)"}},
        {-7, 0, {"currentIndexChanged(0)"}},
        {-1, 0, {"currentIndexChanged(0)"}},
        {0, 0, {}},
    };
    for (const char *text : {"ten", "twenty", "thirty"})
        spinBox->addItem(HvVariant(std::string(text)));
    for (const auto &c : cases) {
        spinBox->setCurrentIndex(c.asked);
        EXPECT_EQ(spinBox->currentIndex(), c.index) << c.asked;
        EXPECT_EQ(spy.take(), c.actions) << c.asked;
    }
    EXPECT_EQ(label(), "ten");
}

TEST_F(SpinBoxTest, WithoutItemsTheIndexStaysZeroAndIsStillReported)
{
    // Asking for 3 differs from the current 0, so the signal goes out although the index ends
    // where it was.
    spinBox->setCurrentIndex(3);
    EXPECT_EQ(spinBox->currentIndex(), 0);
    EXPECT_EQ(spy.take(), Records{"currentIndexChanged(0)"});
    EXPECT_EQ(spinBox->currentItem(), HvVariant(std::string()));
}

TEST_F(SpinBoxTest, OnlyStringItemsAreShown)
{
    // The number becomes the current item at index 0, but it is no string, so the label stays
    // empty, also while strings are added behind it.
    spinBox->addItem(HvVariant(int32_t(42)));
    EXPECT_EQ(label(), "");
    spinBox->addItem(HvVariant(std::string("one")));
    spinBox->addItem(HvVariant(HvColor(1, 2, 3)));
    spinBox->addItem(HvVariant(std::string("three")));
    EXPECT_EQ(label(), "");
    spinBox->setCurrentIndex(1);
    EXPECT_EQ(label(), "one");
    // On the colour the label keeps the last string shown, so label and current item disagree
    // here: "one" against the colour.
    spinBox->setCurrentIndex(2);
    EXPECT_EQ(label(), "one");
    EXPECT_EQ(spinBox->currentItem(), HvVariant(HvColor(1, 2, 3)));
    spinBox->setCurrentIndex(3);
    EXPECT_EQ(label(), "three");
}

TEST_F(SpinBoxTest, ClearKeepsTheIndexAndTheLabel)
{
    spinBox->addRange(0, 5);
    spinBox->setCurrentIndex(4);
    spinBox->clear();
    EXPECT_EQ(spinBox->currentIndex(), 4);
    EXPECT_EQ(label(), "4");
    EXPECT_EQ(spinBox->currentItem(), HvVariant(std::string()));
    // The new item has index 0 while the current index is still 4, so there is still no current
    // item and the label keeps its old text.
    spinBox->addItem(HvVariant(std::string("new")));
    EXPECT_EQ(spinBox->currentIndex(), 4);
    EXPECT_EQ(spinBox->currentItem(), HvVariant(std::string()));
    EXPECT_EQ(label(), "4");
}

TEST_F(SpinBoxTest, SetCurrentItemPicksTheFirstEqualItemOrTheFirstItem)
{
    const HvVariant two = std::string("2");
    spinBox->addItem(HvVariant(int32_t(2)));
    spinBox->addItem(two);
    spinBox->addItem(HvVariant(HvPoint(2, 2)));
    spinBox->addItem(two);
    spinBox->addItem(HvVariant(HvFont("Sans", 12)));
    spy.take();
    const struct
    {
        HvVariant item;
        int index;
    } cases[] = {
        {two, 1},
        {HvVariant(HvPoint(2, 2)), 2},
        {HvVariant(HvFont("Sans", 12)), 4},
        {HvVariant(HvFont("Sans", 13)), 0},
        {HvVariant(int32_t(2)), 0},
        {HvVariant(std::string("two")), 0},
    };
    // Each row starts from index 3, itself a "2", so finding index 1 shows that the search begins
    // at the front and not at the current item. The number 2 at index 0 does not equal the string.
    // The font of size 13 and the text "two" match nothing and fall back to 0.
    for (const auto &c : cases) {
        spinBox->setCurrentIndex(3);
        spy.take();
        spinBox->setCurrentItem(c.item);
        EXPECT_EQ(spinBox->currentIndex(), c.index) << c.index;
        // Unlike setCurrentIndex(), setCurrentItem() moves the index without reporting it.
        EXPECT_TRUE(spy.take().empty());
    }
    // The last row went from index 3, which shows "2", to the number at index 0, which leaves the
    // label as it was.
    EXPECT_EQ(label(), "2");
}

TEST_F(SpinBoxTest, LaysOutTheButtonsBesideTheLabel)
{
    // In each row label, column and 4 spare units fill the width: 26 + 10 + 4 = 40, 71 + 25 + 4 =
    // 100, 5 + 3 + 4 = 12. A button is a quarter of the width. Position 1 puts the column right of
    // the label, position 0 puts it on the left, starting at x = 4. At 12 x 6 the buttons are
    // still 1 unit high.
    const struct
    {
        int width;
        int height;
        int position;
        const char *up;
        const char *down;
        const char *label;
    } cases[] = {
        {40, 25, 1, "26,2 10x10", "26,13 10x10", "0,2 26x21"},
        {40, 25, 0, "4,2 10x10", "4,13 10x10", "14,2 26x21"},
        {100, 30, 1, "71,2 25x12", "71,15 25x12", "0,2 71x26"},
        {12, 6, 1, "5,1 3x1", "5,3 3x1", "0,2 5x2"},
    };
    for (const auto &c : cases) {
        spinBox->setButtonsPosition(c.position);
        // The second row keeps the size of the first, so the condition in resize() can hold before
        // anything has moved. The new positions come from setButtonsPosition(), which lays out by
        // itself.
        resize(c.width, c.height);
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(rectOf(spinBox->upButton()), c.up) << name;
        EXPECT_EQ(rectOf(spinBox->downButton()), c.down) << name;
        EXPECT_EQ(rectOf(spinBox->valueLabel()), c.label) << name;
    }
    // The colours were set on the spin box alone; the children have taken them over.
    EXPECT_EQ(spinBox->valueLabel()->textColor(), ink);
    EXPECT_EQ(spinBox->valueLabel()->background(), paper);
    EXPECT_EQ(spinBox->upButton()->background(), paper);
    EXPECT_EQ(spinBox->downButton()->background(), paper);
}

TEST_F(SpinBoxTest, CustomButtonsKeepTheirSizeButAreStillPlaced)
{
    spinBox->setCustomButtons(true);
    spinBox->upButton()->setSize(8, 6);
    spinBox->downButton()->setSize(8, 6);
    resize(40, 25);
    // The label gets 40 - 8 - 4 = 28. The up button ends at 6 + 6 = 12 and the down button starts
    // at 13, the same gap as between the 10 x 10 buttons.
    EXPECT_EQ(rectOf(spinBox->upButton()), "28,6 8x6");
    EXPECT_EQ(rectOf(spinBox->downButton()), "28,13 8x6");
    EXPECT_EQ(rectOf(spinBox->valueLabel()), "0,2 28x21");
    EXPECT_EQ(spinBox->upButton()->background(), paper);
}

// A 40 x 25 spin box has 10 x 10 buttons. The style draws a plus and a
// minus of 2-unit strokes on whole pixels in the button's text colour, 6
// long, centred on (5, 5); a
// button under the pointer lights up and darkens while held. The box has a
// frame that its children never paint over.
TEST_F(SpinBoxTest, TheButtonsShowACrispPlusAndMinusAndTheBoxAFrame)
{
    HvButton *up = spinBox->upButton();
    HvButton *down = spinBox->downButton();
    resize(40, 25);
    // A pointer resting on a button would light it up and spoil the comparisons with the plain
    // background.
    window.parkPointer();
    paintNow(spinBox);
    const uint32_t mark = rgbOf(up->textColor());
    // A 2-unit stroke centred on 5 covers 4 and 5, and a length of 6 runs from 2 to 7, so 4 and 5
    // are both on the stroke.
    for (int at = 2; at < 8; ++at) {
        EXPECT_EQ(bufferRgb(up, HvPoint(4, at)), mark) << "the plus's upright, row " << at;
        EXPECT_EQ(bufferRgb(up, HvPoint(at, 5)), mark) << "the plus's bar, column " << at;
        EXPECT_EQ(bufferRgb(down, HvPoint(at, 4)), mark) << "the minus, column " << at;
    }
    EXPECT_EQ(bufferRgb(up, HvPoint(3, 3)), rgbOf(paper));
    EXPECT_EQ(bufferRgb(up, HvPoint(5, 1)), rgbOf(paper)) << "the upright ends at 2";
    EXPECT_EQ(bufferRgb(down, HvPoint(5, 2)), rgbOf(paper)) << "no upright on the minus";
    EXPECT_GE(bufferContrast(spinBox, HvRect(0, 10, 1, 5), rgbOf(paper)), visibleContrast)
        << "the frame's left edge, beside the value label";

    window.movePointer(up, HvPoint(8, 8));
    EXPECT_TRUE(window.runUntil([&] { return bufferRgb(up, HvPoint(8, 8)) != rgbOf(paper); }));
    // (8, 8) lies outside the mark, which ends at 7, so this pixel shows the button's background
    // shade alone.
    const uint32_t hovered = bufferRgb(up, HvPoint(8, 8));
    EXPECT_EQ(bufferRgb(down, HvPoint(8, 8)), rgbOf(paper));

    // Held down with the pointer gone elsewhere: the pressed shade.
    hvtest::pressButton(window.display(), 1);
    window.movePointer(top, HvPoint(300, 200));
    // The shade must differ from the hovered one as well as from the plain one, or a button that
    // merely stayed lit would pass.
    EXPECT_TRUE(window.runUntil([&] {
        const uint32_t now = bufferRgb(up, HvPoint(8, 8));
        return now != hovered && now != rgbOf(paper);
    }));
    // The display's pointer would otherwise still have its button down when the test ends.
    hvtest::releaseButton(window.display(), 1);
}

TEST_F(SpinBoxTest, ClicksOnTheButtonsStepAndClampAtTheEnds)
{
    resize(40, 25);
    spinBox->addRange(1, 3);
    // The third and the last click ask for an index past an end. The index stays, but the request
    // is still reported, and the wait below depends on that record.
    const struct
    {
        bool up;
        int index;
        const char *label;
    } clicks[] = {{true, 1, "2"},  {true, 2, "3"},  {true, 2, "3"},
                  {false, 1, "2"}, {false, 0, "1"}, {false, 0, "1"}};
    for (const auto &click : clicks) {
        window.click(click.up ? spinBox->upButton() : spinBox->downButton(), HvPoint(5, 5));
        ASSERT_TRUE(window.runUntil([&] { return !spy.records().empty(); }));
        EXPECT_EQ(spy.take(), Records{"currentIndexChanged(" + std::to_string(click.index) + ")"});
        EXPECT_EQ(label(), click.label);
    }
}

TEST_F(SpinBoxTest, AWheelNotchOverTheLabelStepsOneTurnLater)
{
    resize(40, 25);
    spinBox->addRange(1, 5);
    spinBox->setCurrentIndex(2);
    spy.take();

    // The label posts its copy; the spin box steps when the queue delivers it.
    HvWheelEvent notch(HvWheelEvent::WheelUp);
    spinBox->valueLabel()->wheelEvent(&notch);
    // Still 2, as the handler has only queued the event; exec(false) then delivers it and returns.
    EXPECT_EQ(spinBox->currentIndex(), 2);
    window.app.exec(false);
    EXPECT_EQ(spinBox->currentIndex(), 3);
    EXPECT_EQ(spy.take(), Records{"currentIndexChanged(3)"});

    // X delivers wheel notches as button 4 for up and 5 for down. From index 3 they lead to 4, to
    // 4 again at the last of five items, then to 3 and 2.
    const struct
    {
        unsigned int button;
        int index;
    } notches[] = {{4, 4}, {4, 4}, {5, 3}, {5, 2}};
    for (const auto &n : notches) {
        window.click(spinBox->valueLabel(), HvPoint(10, 10), n.button);
        ASSERT_TRUE(window.runUntil([&] { return !spy.records().empty(); }));
        EXPECT_EQ(spy.take(), Records{"currentIndexChanged(" + std::to_string(n.index) + ")"});
    }
}

// A notch over a button is a press of that button first: it steps in the
// button's direction, whichever way the wheel turned.
TEST_F(SpinBoxTest, AWheelNotchOverAButtonStepsLikeAClick)
{
    resize(40, 25);
    spinBox->addRange(1, 5);
    spinBox->setCurrentIndex(2);
    spy.take();
    // Wheel up over the down button goes from 2 to 1.
    window.click(spinBox->downButton(), HvPoint(5, 5), 4);
    ASSERT_TRUE(window.runUntil([&] { return !spy.records().empty(); }));
    EXPECT_EQ(spy.take(), Records{"currentIndexChanged(1)"});
    window.click(spinBox->upButton(), HvPoint(5, 5), 5);
    ASSERT_TRUE(window.runUntil([&] { return !spy.records().empty(); }));
    // A late second step from the first notch would show up here as an extra record.
    EXPECT_EQ(spy.take(), Records{"currentIndexChanged(2)"});
}

TEST_F(SpinBoxTest, ALeftPressOnTheLabelReportsTheValueArea)
{
    resize(40, 25);
    // The right and middle presses come before the left one. Once the left press has been reported
    // they have been handled too, so a single record shows that they report nothing.
    window.click(spinBox->valueLabel(), HvPoint(10, 10), 3);
    window.click(spinBox->valueLabel(), HvPoint(10, 10), 2);
    window.click(spinBox->valueLabel(), HvPoint(10, 10), 1);
    ASSERT_TRUE(window.runUntil([&] { return !spy.records().empty(); }));
    EXPECT_EQ(spy.take(), Records{"valueAreaClicked()"});

    // A double click is a press and a double-click event: reported twice.
    HvMouseEvent press(HvEvent::MouseButtonPress, HvPoint(10, 10), HvMouseEvent::ButtonLeft);
    HvMouseEvent twice(HvEvent::MouseDoubleClick, HvPoint(10, 10), HvMouseEvent::ButtonLeft);
    spinBox->valueLabel()->mouseButtonPressEvent(&press);
    spinBox->valueLabel()->mouseDoubleClickEvent(&twice);
    EXPECT_EQ(spy.take(), (Records{"valueAreaClicked()", "valueAreaClicked()"}));
}

TEST_F(SpinBoxTest, ALabelOutsideASpinBoxReportsNothing)
{
    auto *alone = new SpinBoxLabel(top, "alone");
    HvMouseEvent press(HvEvent::MouseButtonPress, HvPoint(1, 1), HvMouseEvent::ButtonLeft);
    // Cleared first, so that the accepted state checked below can come only from the handler.
    press.setAccepted(false);
    alone->mouseButtonPressEvent(&press);
    EXPECT_TRUE(press.isAccepted());
    HvWheelEvent notch(HvWheelEvent::WheelDown);
    alone->wheelEvent(&notch);
    window.app.exec(false);
    EXPECT_TRUE(spy.take().empty());
}

TEST_F(SpinBoxTest, DeletedChildrenAreForgottenAndLeftOut)
{
    resize(40, 25);
    spinBox->addRange(1, 3);
    delete spinBox->upButton();
    // The accessor returns null instead of a dangling pointer, and resize() relies on that to
    // choose the other button.
    EXPECT_EQ(spinBox->upButton(), nullptr);
    // The down button keeps stepping, and the layout goes on without the
    // up button: the column takes the down button's width.
    resize(60, 25);
    // The width is 60 / 4 = 15 and the label gets 60 - 15 - 4 = 41. Alone in its column, the
    // button moves from y = 13 to 8, about the middle of the height.
    EXPECT_EQ(rectOf(spinBox->downButton()), "41,8 15x10");
    EXPECT_EQ(rectOf(spinBox->valueLabel()), "0,2 41x21");
    spinBox->setCurrentIndex(2);
    window.click(spinBox->downButton(), HvPoint(5, 5));
    ASSERT_TRUE(window.runUntil([&] { return spinBox->currentIndex() == 1; }));

    spinBox->valueLabel()->close();
    // close() does not have to delete at once, so the loop turns until the accessor reports the
    // label gone.
    ASSERT_TRUE(window.runUntil([&] { return spinBox->valueLabel() == nullptr; }));
    // Adding and selecting must now work with no label to update; "2" is found at index 1.
    spinBox->addItem(HvVariant(std::string("four")));
    spinBox->setCurrentIndex(3);
    spinBox->setCurrentItem(HvVariant(std::string("2")));
    EXPECT_EQ(spinBox->currentIndex(), 1);
    spinBox->setButtonsPosition(0);
    EXPECT_EQ(rectOf(spinBox->downButton()), "4,8 15x10");
    HvWheelEvent notch(HvWheelEvent::WheelUp);
    // Sent to the spin box itself, the notch steps from 1 to 2 at once, without the queue that the
    // label goes through.
    spinBox->wheelEvent(&notch);
    EXPECT_EQ(spinBox->currentIndex(), 2);

    // With no child left, laying out and painting still work.
    delete spinBox->downButton();
    // resize() cannot be used here, since it reads the label's size.
    spinBox->setSize(50, 30);
    window.app.exec(false);
    spinBox->setButtonsPosition(1);
    paintNow(spinBox);
    // At 50 wide, a column of 50 / 4 = 12 would stand at 34 to 45; with both buttons gone, the
    // box's own background shows there.
    EXPECT_EQ(bufferRgb(spinBox, HvPoint(40, 10)), rgbOf(paper));
}

} // namespace
