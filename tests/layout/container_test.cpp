// Box and flow containers with real widgets in a running window: what they
// apply, when they lay out, what they announce, and how they live and die
// with their widgets.

#include "Hv.h"
#include "HvContainer.h"
#include "HvContainerWidgetItem.h"
#include "HvFlowContainer.h"
#include "HvList.h"
#include "HvScrollArea.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"
#include "layout/HvLayoutRules.h"

#include "support/HvPicture.h"
#include "support/HvTestWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using hvtest::HvTestWindow;

namespace {

// A plain widget of the given size at (0, 0).
HvWidget *plain(HvWidget *parent, int width, int height)
{
    // The parent owns the widget, so a test deletes one only to make it die early. It is not shown
    // here: a test that depends on visibility calls show() itself.
    auto *widget = new HvWidget(parent);
    widget->setSize(width, height);
    return widget;
}

// The result follows the order of the argument, not the order in the container, so one comparison
// covers a whole row even after entries were removed.
std::vector<HvPoint> positions(const std::vector<HvWidget *> &widgets)
{
    std::vector<HvPoint> result;
    for (const HvWidget *widget : widgets)
        result.push_back(widget->position());
    return result;
}

// Counts its layouts, then lays out as any box does.
class CountingContainer : public HvContainer
{
public:
    // A layout run while the base constructor is at work does not reach the override below,
    // because this part of the object does not exist yet. Such a layout is not counted.
    CountingContainer(HvWidget *parent, int orientation)
        : HvContainer(parent, orientation)
    {}
    void layout() override
    {
        ++layouts;
        HvContainer::layout();
    }
    // Set back to 0 after the set-up, so that only the layouts caused by the action under test are
    // counted.
    int layouts = 0;
};

// The sizes a container announced.
std::vector<HvSize> *recordSizes(HvContainer *container, std::vector<HvSize> *into)
{
    // The observer keeps the bare pointer, so the vector must still exist whenever the container
    // announces a size.
    container->hv__add_observer_sizeChanged(nullptr,
                                            [into](HvSize size) { into->push_back(size); });
    return into;
}

} // namespace

// Left items pack from the start and right ones from the end, each centred across the row. The row
// lays out by itself after every addWidget(), setSize() and setPosition(), so no update() is
// called here.
TEST(Container, RowPlacesItsWidgetsAndReflowsOnResize)
{
    HvTestWindow t(HvSize(300, 40));
    auto *row = new HvContainer(t.top, Hv::Horizontal);
    // A new container starts with the size its parent widget has at that moment.
    EXPECT_EQ(row->size(), HvSize(300, 40));
    row->setSpacing(5);
    std::vector<HvWidget *> w = {plain(t.top, 50, 20), plain(t.top, 50, 20), plain(t.top, 50, 20)};
    row->addWidget(w[0], Hv::AlignLeft);
    row->addWidget(w[1], Hv::AlignRight);
    row->addWidget(w[2], Hv::AlignLeft);
    // The second left item follows the first at 50 + 5 = 55, although a right item was added
    // between them. The right one ends at the row's end, 300 - 50 = 250, and all have y (40 - 20)
    // / 2 = 10.
    EXPECT_EQ(positions(w), (std::vector<HvPoint>{{0, 10}, {250, 10}, {55, 10}}));
    ASSERT_EQ(row->items().size(), 3u);
    EXPECT_EQ(row->at(1)->itemType(), HvContainerItem::ItemWidget);
    EXPECT_EQ(static_cast<HvContainerWidgetItem *>(row->at(1))->widget(), w[1]);

    row->setSize(400, 60);
    EXPECT_EQ(positions(w), (std::vector<HvPoint>{{0, 20}, {350, 20}, {55, 20}}));
    row->setPosition(HvPoint(10, 100));
    // The row's own position is added to every place: 350 + 10 = 360 across and 20 + 100 = 120
    // down.
    EXPECT_EQ(positions(w), (std::vector<HvPoint>{{10, 120}, {360, 120}, {65, 120}}));
}

TEST(Container, SpaceItemIsASquareGapOwnedByTheContainer)
{
    HvTestWindow t(HvSize(300, 40));
    auto *row = new HvContainer(t.top, Hv::Horizontal);
    row->setSpacing(5);
    row->addSpace(8, Hv::AlignLeft);
    HvWidget *a = plain(t.top, 50, 20);
    row->addWidget(a, Hv::AlignLeft);
    HvContainerItem *space = row->at(0);
    EXPECT_EQ(space->itemType(), HvContainerItem::ItemSpace);
    // Unlike a widget item, which is a child of its widget, a space is a child of the container
    // and dies with it.
    EXPECT_EQ(space->parent(), row);
    EXPECT_EQ(space->size(), HvSize(8, 8));
    // Centred like any other item, at (40 - 8) / 2 = 16. The widget after it starts at 8 + 5 = 13,
    // so spacing is added to the gap as well.
    EXPECT_EQ(space->position(), HvPoint(0, 16));
    EXPECT_EQ(a->position(), HvPoint(13, 10));
}

// setSize(w, h) ends in setSize(HvSize) for every kind of item.
TEST(Container, TwoNumberSetSizeReachesTheWidgetAndTheContainer)
{
    HvTestWindow t(HvSize(300, 40));
    auto *row = new HvContainer(t.top, Hv::Horizontal);
    HvWidget *a = plain(t.top, 50, 20);
    row->addWidget(a, Hv::AlignRight);
    std::vector<HvSize> sizes;
    recordSizes(row, &sizes);

    // The item passes the size on to its widget but does not tell the row. The widget therefore
    // keeps x = 300 - 50 = 250, although a layout would now put it at 270.
    row->at(0)->setSize(30, 40);
    EXPECT_EQ(a->size(), HvSize(30, 40));
    EXPECT_EQ(a->x(), 250) << "resizing a held widget does not lay out";
    // Called through the item's base type, the two numbers must still reach the container's own
    // resize, which lays out: 100 - 30 = 70, and a widget as high as the row gets y 0.
    static_cast<HvContainerItem *>(row)->setSize(100, 40);
    EXPECT_EQ(a->position(), HvPoint(70, 0));
    EXPECT_EQ(sizes, (std::vector<HvSize>{{100, 40}}));
}

// The item keeps no hidden flag that could drift from the widget: it reports the widget's state,
// whoever changed it, and setHidden(false) shows a widget that the item itself never hid.
TEST(Container, WidgetItemHidesAndShowsItsWidget)
{
    HvTestWindow t;
    // Widgets are invisible as long as their window is, so isVisible() tells something only once
    // the window is up.
    ASSERT_TRUE(t.show());
    auto *row = new HvContainer(t.top, Hv::Horizontal);
    HvWidget *a = plain(t.top, 50, 20);
    HvWidget *b = plain(t.top, 50, 20);
    a->show();
    b->show();
    row->addWidget(a, Hv::AlignLeft);
    row->addWidget(b, Hv::AlignLeft);
    HvContainerItem *itemA = row->at(0);
    HvContainerItem *itemB = row->at(1);
    EXPECT_FALSE(itemA->isHidden());

    itemA->setHidden(true);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(itemA->isHidden());
    b->hide();
    EXPECT_TRUE(itemB->isHidden()) << "hidden by other means";
    itemB->setHidden(false);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(itemB->isHidden());
}

// Hiding a widget does not lay the row out, which is why update() follows hide(). Changing the
// rule for hidden items does lay out, so the second half needs no update().
TEST(Container, HiddenWidgetKeepsItsSlotUnlessHiddenItemsTakeNoPlace)
{
    HvTestWindow t(HvSize(300, 40));
    auto *row = new HvContainer(t.top, Hv::Horizontal);
    row->setSpacing(5);
    std::vector<HvWidget *> w = {plain(t.top, 50, 20), plain(t.top, 50, 20), plain(t.top, 50, 20)};
    for (HvWidget *widget : w)
        row->addWidget(widget, Hv::AlignLeft);
    w[1]->hide();
    row->update();
    EXPECT_EQ(positions(w), (std::vector<HvPoint>{{0, 10}, {55, 10}, {110, 10}}));
    EXPECT_TRUE(row->isHiddenTakesPlace());

    row->setHiddenTakesPlace(false);
    // With the middle widget left out, the third moves up to 50 + 5 = 55. The hidden one is not
    // touched, so both now stand at the same place.
    EXPECT_EQ(positions(w), (std::vector<HvPoint>{{0, 10}, {55, 10}, {55, 10}}))
        << "the hidden widget stays where it was";
    row->setPosition(HvPoint(0, 20));
    // Moving the row by 20 shows that the hidden widget is skipped altogether: it stays at y 10
    // while the visible one goes to 20 + 10 = 30.
    EXPECT_EQ(w[1]->position(), HvPoint(55, 10));
    EXPECT_EQ(w[2]->position(), HvPoint(55, 30));
}

// Every widget is invisible until the window first appears; a layout that
// took that for hiding would pile the whole form up at the origin.
TEST(Container, FormBuiltBeforeTheFirstShowIsLaidOutWhenItAppears)
{
    HvTestWindow t(HvSize(200, 60));
    auto *row = new HvContainer(t.top, Hv::Horizontal);
    // Set before the window is shown, when no widget is visible, so the rule has to tell a widget
    // that was hidden from one whose window has not appeared yet.
    row->setHiddenTakesPlace(false);
    row->setSpacing(10);
    const HvColor colors[] = {HvColor(200, 30, 30), HvColor(30, 160, 40), HvColor(40, 60, 210)};
    std::vector<HvWidget *> w;
    for (const HvColor &color : colors) {
        w.push_back(plain(t.top, 40, 20));
        w.back()->setBackgroundColor(color);
        row->addWidget(w.back(), Hv::AlignLeft);
    }
    EXPECT_EQ(positions(w), (std::vector<HvPoint>{{0, 20}, {50, 20}, {100, 20}}));

    ASSERT_TRUE(t.show());
    // Each sample point is the middle of its widget: the widgets start every 50 pixels, are 40
    // wide and cover y 20 to 40.
    for (size_t i = 0; i < w.size(); ++i)
        EXPECT_TRUE(t.waitForRgb(HvPoint(50 * int(i) + 20, 30), hvtest::rgbOf(colors[i]))) << i;

    // Made under a window already on screen and not shown yet: it does not
    // appear, so it takes no place.
    HvWidget *late = plain(t.top, 40, 20);
    row->addWidget(late, Hv::AlignLeft);
    HvWidget *after = plain(t.top, 40, 20);
    after->show();
    row->addWidget(after, Hv::AlignLeft);
    // Three widgets of 40 with gaps of 10 end at 140, so the next place is 150. The unshown widget
    // before it in the list does not use that place up.
    EXPECT_EQ(after->x(), 150);
    late->show();
    row->update();
    // Once shown and laid out, it takes the place its position in the list gives it, and the
    // widget added after it moves on to 200.
    EXPECT_EQ(late->x(), 150);
    EXPECT_EQ(after->x(), 200);
}

// Every case starts with a fresh container that holds one widget, performs a single action and
// then looks only at whether a layout ran, not how often. A call that has to lay out may therefore
// do so more than once.
TEST(Container, LaysOutOnItsTriggersAndOnNothingElse)
{
    struct Case
    {
        const char *what;
        // Receives the container, the widget it already holds and one it does not hold. An action
        // may delete the held widget only under the name that the loop's clean-up checks for.
        std::function<void(CountingContainer *, HvWidget *held, HvWidget *other)> action;
        bool laysOut;
    };
    // The cases that lay out come first. Two pairs are easy to mix up: removeWidget() lays out
    // even when it finds nothing, while removeAt() does not even when it removes an entry; and a
    // setter given the value it already has does nothing.
    const std::vector<Case> cases = {
        {"addWidget", [](CountingContainer *c, HvWidget *, HvWidget *o) { c->addWidget(o, 1); },
         true},
        {"addSpace", [](CountingContainer *c, HvWidget *, HvWidget *) { c->addSpace(4, 1); }, true},
        {"addContainer",
         [](CountingContainer *c, HvWidget *, HvWidget *o) {
             // The new container is a child of the widget that is not held, so it is deleted with
             // that widget after each case.
             c->addContainer(new HvContainer(o, 0), 1);
         },
         true},
        {"removeWidget", [](CountingContainer *c, HvWidget *h, HvWidget *) { c->removeWidget(h); },
         true},
        {"removeWidget of a widget not held",
         [](CountingContainer *c, HvWidget *, HvWidget *o) { c->removeWidget(o); }, true},
        {"clear", [](CountingContainer *c, HvWidget *, HvWidget *) { c->clear(); }, true},
        {"setSpacing changed",
         [](CountingContainer *c, HvWidget *, HvWidget *) { c->setSpacing(3); }, true},
        {"setHiddenTakesPlace changed",
         [](CountingContainer *c, HvWidget *, HvWidget *) { c->setHiddenTakesPlace(false); }, true},
        {"update", [](CountingContainer *c, HvWidget *, HvWidget *) { c->update(); }, true},
        {"setPosition",
         [](CountingContainer *c, HvWidget *, HvWidget *) {
             c->setPosition({1, 2});
         },
         true},
        {"setX", [](CountingContainer *c, HvWidget *, HvWidget *) { c->setX(1); }, true},
        {"setY", [](CountingContainer *c, HvWidget *, HvWidget *) { c->setY(1); }, true},
        {"setSize",
         [](CountingContainer *c, HvWidget *, HvWidget *) {
             c->setSize({10, 10});
         },
         true},
        {"setWidth", [](CountingContainer *c, HvWidget *, HvWidget *) { c->setWidth(10); }, true},
        {"setHeight", [](CountingContainer *c, HvWidget *, HvWidget *) { c->setHeight(10); }, true},
        {"the held widget dies", [](CountingContainer *, HvWidget *h, HvWidget *) { delete h; },
         true},
        {"setSpacing unchanged",
         [](CountingContainer *c, HvWidget *, HvWidget *) { c->setSpacing(0); }, false},
        {"setHiddenTakesPlace unchanged",
         [](CountingContainer *c, HvWidget *, HvWidget *) { c->setHiddenTakesPlace(true); }, false},
        {"setPosition unchanged",
         [](CountingContainer *c, HvWidget *, HvWidget *) {
             c->setPosition({0, 0});
         },
         false},
        {"setX unchanged", [](CountingContainer *c, HvWidget *, HvWidget *) { c->setX(0); }, false},
        {"setSize unchanged",
         [](CountingContainer *c, HvWidget *, HvWidget *) {
             // This is the window's own size, which the container took over when it was made, so
             // the call changes nothing.
             c->setSize({200, 150});
         },
         false},
        {"setWidth unchanged",
         [](CountingContainer *c, HvWidget *, HvWidget *) { c->setWidth(200); }, false},
        {"setMargin", [](CountingContainer *c, HvWidget *, HvWidget *) { c->setMargin(9); }, false},
        {"removeAt", [](CountingContainer *c, HvWidget *, HvWidget *) { c->removeAt(0); }, false},
        {"removeAt past the end",
         [](CountingContainer *c, HvWidget *, HvWidget *) { c->removeAt(1); }, false},
        {"removeWidget(nullptr)",
         [](CountingContainer *c, HvWidget *, HvWidget *) { c->removeWidget(nullptr); }, false},
        {"addWidget(nullptr)",
         [](CountingContainer *c, HvWidget *, HvWidget *) { c->addWidget(nullptr, 1); }, false},
        {"addContainer(nullptr)",
         [](CountingContainer *c, HvWidget *, HvWidget *) { c->addContainer(nullptr, 1); }, false},
        {"addContainer of itself",
         [](CountingContainer *c, HvWidget *, HvWidget *) { c->addContainer(c, 1); }, false},
        {"a new alignment of an item",
         [](CountingContainer *c, HvWidget *, HvWidget *) { c->at(0)->setAlignment(2); }, false},
        {"resizing the held widget",
         [](CountingContainer *, HvWidget *h, HvWidget *) { h->setSize(70, 70); }, false},
        {"hiding the held widget", [](CountingContainer *, HvWidget *h, HvWidget *) { h->hide(); },
         false},
        {"resizing the container's widget",
         [](CountingContainer *c, HvWidget *, HvWidget *) {
             // A container does not follow its widget's size. Code that wants it to fill the
             // widget has to call setSize() on the container too.
             static_cast<HvWidget *>(c->parent())->setSize(90, 90);
         },
         false},
    };
    HvTestWindow t;
    ASSERT_TRUE(t.show());
    // All cases share one window, so whatever a case makes or resizes has to be undone at the end
    // of its round.
    for (const Case &c : cases) {
        auto *container = new CountingContainer(t.top, Hv::Horizontal);
        HvWidget *held = plain(t.top, 20, 20);
        held->show();
        HvWidget *other = plain(t.top, 20, 20);
        container->addWidget(held, Hv::AlignLeft);
        // Adding the held widget has already laid out, and that must not count for the action.
        container->layouts = 0;
        c.action(container, held, other);
        EXPECT_EQ(container->layouts > 0, c.laysOut) << c.what;
        delete container;
        delete other;
        // In that one case the action has deleted the widget already, and a second delete would be
        // undefined behaviour.
        if (std::string(c.what) != "the held widget dies")
            delete held;
        // The next container takes its size from this widget, and the cases that set an unchanged
        // size rely on 200 x 150.
        t.top->setSize(200, 150);
    }
}

// The observer notes where the widget stands at the moment it is called. That proves the order: an
// observer may read the places of the items and finds them already fitted to the new size.
TEST(Container, AnnouncesOnlyARealSizeChangeAfterTheLayout)
{
    HvTestWindow t(HvSize(100, 50));
    auto *row = new HvContainer(t.top, Hv::Horizontal);
    HvWidget *a = plain(t.top, 20, 10);
    row->addWidget(a, Hv::AlignRight);
    std::vector<HvSize> sizes;
    // A value no layout here produces, so it would remain if nothing were announced.
    int xWhenAnnounced = -1;
    row->hv__add_observer_sizeChanged(nullptr, [&](HvSize size) {
        sizes.push_back(size);
        xWhenAnnounced = a->x();
    });

    row->setSize(HvSize(100, 50));
    // A move lays out but leaves the size alone, so the list of sizes stays empty.
    row->setPosition(HvPoint(5, 5));
    EXPECT_TRUE(sizes.empty());
    row->setWidth(120);
    EXPECT_EQ(sizes, (std::vector<HvSize>{{120, 50}}));
    // 5 + 120 - 20 = 105, the place in the widened row. The old one, 5 + 100 - 20 = 85, would mean
    // that the announcement came before the layout.
    EXPECT_EQ(xWhenAnnounced, 105);
    row->setHeight(60);
    row->setSize(70, 60);
    EXPECT_EQ(sizes, (std::vector<HvSize>{{120, 50}, {120, 60}, {70, 60}}));
}

// Covers the two ways to take an entry out. removeAt() drops one entry, ignores an index past the
// end and moves nothing; removeWidget() drops every entry of the widget.
TEST(Container, RemovingEntries)
{
    HvTestWindow t(HvSize(300, 40));
    auto *row = new HvContainer(t.top, Hv::Horizontal);
    HvWidget *a = plain(t.top, 50, 20);
    HvWidget *b = plain(t.top, 50, 20);
    row->addSpace(8, Hv::AlignLeft);
    row->addWidget(a, Hv::AlignLeft);
    row->addWidget(b, Hv::AlignLeft);
    row->addWidget(a, Hv::AlignRight);
    ASSERT_EQ(row->items().size(), 4u);
    EXPECT_EQ(row->at(4), nullptr);
    // The largest possible index, which a check that adds one to it would let through as 0.
    EXPECT_EQ(row->at(size_t(-1)), nullptr);
    row->removeAt(4);
    EXPECT_EQ(row->items().size(), 4u);

    // The space dies, and nothing moves until the next layout.
    bool spaceDied = false;
    row->at(0)->hv__add_observer_aboutToBeDeleted(nullptr, [&](HvObject *) { spaceDied = true; });
    // The space's 8 pixels and the first widget's 50, with no spacing set.
    EXPECT_EQ(b->x(), 58);
    row->removeAt(0);
    EXPECT_TRUE(spaceDied);
    EXPECT_EQ(b->x(), 58);
    row->update();
    EXPECT_EQ(b->x(), 50);

    // Every entry of the widget goes; its items stay its children.
    HvContainerItem *itemOfA = row->at(2);
    // The widget was added twice, packed left and packed right, and both entries go in one call.
    // Only the entry of the other widget is left.
    row->removeWidget(a);
    ASSERT_EQ(row->items().size(), 1u);
    EXPECT_EQ(row->at(0)->itemType(), HvContainerItem::ItemWidget);
    EXPECT_EQ(itemOfA->parent(), a);
    EXPECT_TRUE(a->children().contains(itemOfA));

    // removeAt of a widget item leaves the item alive.
    HvContainerItem *itemOfB = row->at(0);
    row->removeAt(0);
    EXPECT_TRUE(row->items().empty());
    // A widget item belongs to its widget, so taking it out of the container must not delete it. A
    // space has no such owner and died above when it was removed.
    EXPECT_TRUE(b->children().contains(itemOfB));
}

// Deletion follows ownership: the container's children are its spaces, while a nested container
// belongs to the widget it was made on and a widget item to its widget.
TEST(Container, ClearDeletesOnlyItsOwnSpaces)
{
    HvTestWindow t(HvSize(300, 40));
    auto *row = new HvContainer(t.top, Hv::Horizontal);
    auto *nested = new HvContainer(t.top, Hv::Vertical);
    HvWidget *a = plain(t.top, 50, 20);
    row->addSpace(8, Hv::AlignLeft);
    row->addWidget(a, Hv::AlignLeft);
    row->addContainer(nested, Hv::AlignRight);
    row->addSpace(4, Hv::AlignLeft);
    // Four entries but two children, the two spaces.
    EXPECT_EQ(row->children().size(), 2u);
    row->clear();
    EXPECT_TRUE(row->items().empty());
    EXPECT_TRUE(row->children().empty());
    EXPECT_TRUE(t.top->children().contains(nested));
    // The alignment given when it was added is kept by the nested container itself, so clear()
    // does not reset it.
    EXPECT_EQ(nested->alignment(), Hv::AlignRight);
    EXPECT_EQ(a->children().size(), 1u);
    // Neither the nested container nor the widget refers back to the row.
    delete row;
    delete nested;
    delete a;
}

TEST(Container, NestedContainersSettleInOnePass)
{
    HvTestWindow t(HvSize(300, 100));
    auto *column = new HvContainer(t.top, Hv::Vertical);
    column->setSpacing(10);
    auto *upper = new HvContainer(t.top, Hv::Horizontal);
    auto *lower = new HvContainer(t.top, Hv::Horizontal);
    // A new container takes the full 300 x 100 of the window, so the two rows need heights of
    // their own to fit into the column.
    upper->setSize(300, 30);
    lower->setSize(300, 40);
    HvWidget *a = plain(t.top, 60, 20);
    HvWidget *b = plain(t.top, 60, 20);
    HvWidget *c = plain(t.top, 60, 20);
    upper->addWidget(a, Hv::AlignLeft);
    upper->addWidget(b, Hv::AlignRight);
    lower->addWidget(c, Hv::AlignRight);
    column->addContainer(upper, Hv::AlignTop);
    column->addContainer(lower, Hv::AlignRight);
    EXPECT_EQ(upper->position(), HvPoint(0, 0));
    EXPECT_EQ(lower->position(), HvPoint(0, 60));
    // The lower row is packed from the end at 100 - 40 = 60, and its widget is centred inside it
    // at 60 + (40 - 20) / 2 = 70. Each widget's place is its row's position plus its place in that
    // row.
    EXPECT_EQ(positions({a, b, c}), (std::vector<HvPoint>{{0, 5}, {240, 5}, {240, 70}}));

    // Moving the outer container moves everything inside in the same call.
    column->setPosition(HvPoint(20, 200));
    EXPECT_EQ(upper->position(), HvPoint(20, 200));
    EXPECT_EQ(lower->position(), HvPoint(20, 260));
    EXPECT_EQ(positions({a, b, c}), (std::vector<HvPoint>{{20, 205}, {260, 205}, {260, 270}}));
}

// A flow container moved by its box lays out, and may arrive at another
// height; the box places what comes after it by the new height.
TEST(Container, BoxUsesTheHeightANestedFlowReachesWhenMoved)
{
    HvTestWindow t(HvSize(300, 400));
    auto *column = new HvContainer(t.top, Hv::Vertical);
    auto *flow = new HvFlowContainer(t.top);
    flow->setSpacing(10);
    std::vector<HvWidget *> tiles;
    for (int i = 0; i < 3; ++i) {
        tiles.push_back(plain(t.top, 100, 30));
        flow->addWidget(tiles.back(), Hv::AlignLeft);
    }
    // A third tile would end at 230 + 100 = 330, past the width of 300, so there are two rows: 10
    // + 30 + 10 + 30 + 10 = 90.
    ASSERT_EQ(flow->height(), 90);
    HvWidget *head = plain(t.top, 50, 20);
    HvWidget *foot = plain(t.top, 50, 20);
    column->addWidget(head, Hv::AlignTop);
    column->addContainer(flow, Hv::AlignTop);
    column->addWidget(foot, Hv::AlignTop);
    EXPECT_EQ(foot->y(), 110);

    // Taller tiles take effect when the flow next lays out: here, when the
    // taller head moves it.
    for (HvWidget *tile : tiles)
        tile->setHeight(50);
    // The extra 10 pixels are what makes the flow lay out: a changed position triggers it, while
    // an update of the column that left the flow in place would not.
    head->setHeight(30);
    column->update();
    EXPECT_EQ(flow->position(), HvPoint(0, 30));
    // 10 + 50 + 10 + 50 + 10 = 130. The foot follows at 30 + 130 = 160; with the old height it
    // would be at 120, on top of the tiles.
    EXPECT_EQ(flow->height(), 130);
    EXPECT_EQ(foot->y(), 160);

    // Packed from the bottom, the flow sits on its new height too.
    for (HvWidget *tile : tiles)
        tile->setHeight(30);
    column->removeWidget(foot);
    // A new alignment has no effect until the next layout, hence the update() below.
    column->at(1)->setAlignment(Hv::AlignRight);
    column->update();
    EXPECT_EQ(flow->height(), 90);
    // The flow still has its height of 130 when the column begins to place it, which would give y
    // = 400 - 130 = 270. Moving it brings the height back to 90, and the final place must use
    // that: 400 - 90 = 310.
    EXPECT_EQ(flow->y(), 310);
    EXPECT_EQ(column->at(1)->y() + flow->height(), 400);
}

TEST(Container, AddingAContainerInsideItselfIsIgnored)
{
    HvTestWindow t;
    auto *outer = new HvContainer(t.top, Hv::Vertical);
    auto *middle = new HvContainer(t.top, Hv::Horizontal);
    auto *inner = new HvContainer(t.top, Hv::Horizontal);
    outer->addContainer(middle, Hv::AlignTop);
    middle->addContainer(inner, Hv::AlignLeft);
    // The outer container holds the middle one, and that one holds the inner. This call would
    // close a loop over two levels, the next over one, and the last would put a container directly
    // into itself.
    inner->addContainer(outer, Hv::AlignLeft);
    inner->addContainer(middle, Hv::AlignLeft);
    middle->addContainer(middle, Hv::AlignLeft);
    EXPECT_TRUE(inner->items().empty());
    EXPECT_EQ(middle->items().size(), 1u);
    EXPECT_EQ(outer->alignment(), Hv::AlignLeft);
    // The same container twice, or in two containers, is no cycle.
    auto *other = new HvContainer(t.top, Hv::Horizontal);
    other->addContainer(inner, Hv::AlignLeft);
    other->addContainer(inner, Hv::AlignLeft);
    EXPECT_EQ(other->items().size(), 2u);
    // With a loop among the containers, each layout would start the next without end. Returning
    // from this call is part of the check.
    outer->update();
}

TEST(Container, WidgetThatDiesLeavesEveryContainerHoldingIt)
{
    HvTestWindow t(HvSize(300, 40));
    ASSERT_TRUE(t.show());
    auto *row = new HvContainer(t.top, Hv::Horizontal);
    auto *other = new HvFlowContainer(t.top);
    row->setSpacing(5);
    HvWidget *a = plain(t.top, 50, 20);
    HvWidget *b = plain(t.top, 50, 20);
    HvWidget *c = plain(t.top, 50, 20);
    row->addWidget(a, Hv::AlignLeft);
    row->addWidget(b, Hv::AlignLeft);
    row->addWidget(c, Hv::AlignLeft);
    // A second entry in the same row, and below one in the flow, so a single death has to clear
    // three entries in two containers.
    row->addWidget(b, Hv::AlignRight);
    other->addWidget(b, Hv::AlignLeft);
    other->addWidget(c, Hv::AlignLeft);

    delete b;
    ASSERT_EQ(row->items().size(), 2u);
    // With both of its entries gone, the remaining widget moves up to 50 + 5 = 55.
    EXPECT_EQ(c->x(), 55) << "the row laid out again";
    ASSERT_EQ(other->items().size(), 1u);
    EXPECT_EQ(c->y(), 10) << "so did the flow";
    t.app.exec(false);
}

// Containers, nested containers, spaces and widgets die in every order
// without touching what is gone (the sanitizer build checks the last part).
TEST(Container, ContainersAndTheirItemsDieInAnyOrder)
{
    enum Part
    {
        Outer,
        Inner,
        Widget,
        Holder
    };
    // The holder owns the rest, directly or through the inner container's home, so it stands last
    // in every order: deleting a part after it would delete it twice. The short orders leave the
    // remaining parts for the holder to take down.
    const std::vector<std::vector<Part>> orders = {{Outer, Inner, Widget, Holder},
                                                   {Widget, Inner, Outer, Holder},
                                                   {Inner, Outer, Widget, Holder},
                                                   {Inner, Widget, Outer, Holder},
                                                   {Holder},
                                                   {Outer, Holder},
                                                   {Inner, Holder}};
    HvTestWindow t;
    ASSERT_TRUE(t.show());
    for (const std::vector<Part> &order : orders) {
        // The inner container lives on a widget of its own, so that it can
        // die before the outer one.
        HvWidget *holder = plain(t.top, 100, 100);
        HvWidget *innerHome = plain(holder, 100, 100);
        auto *outer = new HvContainer(holder, Hv::Vertical);
        auto *inner = new HvFlowContainer(innerHome);
        HvWidget *widget = plain(holder, 20, 20);
        // The same widget goes into the outer container as well, so its death has to reach both,
        // and the death of either container must leave the other's entry alone.
        inner->addWidget(widget, Hv::AlignLeft);
        inner->addSpace(5, Hv::AlignLeft);
        outer->addContainer(inner, Hv::AlignTop);
        outer->addWidget(widget, Hv::AlignRight);
        outer->addSpace(5, Hv::AlignTop);
        for (Part part : order) {
            switch (part) {
            case Outer:
                delete outer;
                break;
            case Inner:
                delete inner;
                break;
            case Widget:
                delete widget;
                break;
            case Holder:
                delete holder;
                break;
            }
        }
    }
    t.app.exec(false);
}

TEST(FlowContainer, WrapsRowsAndFitsItsHeight)
{
    struct Case
    {
        int margin;
        std::vector<HvPoint> places;
        int height;
    };
    // With no margin the tiles start at the spacing, 10, and the second at 10 + 100 + 10 = 120. A
    // third would end at 330, past 300, and wraps to 10 + 30 + 10 = 50. A margin of 5 shifts every
    // place by 5 and adds 10 to the height.
    const std::vector<Case> cases = {
        {0, {{10, 10}, {120, 10}, {10, 50}}, 90},
        {5, {{15, 15}, {125, 15}, {15, 55}}, 100},
    };
    for (const Case &c : cases) {
        HvTestWindow t(HvSize(300, 200));
        auto *flow = new HvFlowContainer(t.top);
        EXPECT_EQ(flow->orientation(), 2);
        flow->setSpacing(10);
        flow->setMargin(c.margin);
        std::vector<HvSize> sizes;
        recordSizes(flow, &sizes);
        std::vector<HvWidget *> w;
        for (int i = 0; i < 3; ++i)
            w.push_back(plain(t.top, 100, 30));
        for (HvWidget *widget : w)
            flow->addWidget(widget, Hv::AlignRight);
        // The tiles were added with a right alignment and still run from the left: the flow does
        // not use it.
        EXPECT_EQ(positions(w), c.places) << c.margin;
        EXPECT_EQ(flow->size(), HvSize(300, c.height));
        // Only the last announcement is compared, because the height may change with each widget
        // that is added.
        EXPECT_EQ(sizes.back(), HvSize(300, c.height));
    }
}

TEST(FlowContainer, IgnoresItsPositionAndHiddenItemsAndClearsToItsFrame)
{
    HvTestWindow t(HvSize(300, 200));
    ASSERT_TRUE(t.show());
    auto *flow = new HvFlowContainer(t.top);
    flow->setSpacing(10);
    flow->setMargin(5);
    // The flow does not follow this setting, as the places below show, although a box does.
    flow->setHiddenTakesPlace(false);
    HvWidget *a = plain(t.top, 100, 30);
    HvWidget *b = plain(t.top, 100, 30);
    a->show();
    b->show();
    flow->addWidget(a, Hv::AlignLeft);
    flow->addWidget(b, Hv::AlignLeft);
    a->hide();
    flow->setPosition(HvPoint(100, 100));
    EXPECT_EQ(a->position(), HvPoint(15, 15));
    // 5 + 10 + 100 + 10 = 125: the hidden first widget still takes up its place. Nor does the
    // flow's position of (100, 100) move the rows.
    EXPECT_EQ(b->position(), HvPoint(125, 15));

    std::vector<HvSize> sizes;
    recordSizes(flow, &sizes);
    flow->clear();
    // With no items the height is the frame alone, margin and spacing above and below: 2 * (5 +
    // 10) = 30.
    EXPECT_EQ(flow->size(), HvSize(300, 30));
    EXPECT_EQ(sizes, (std::vector<HvSize>{{300, 30}}));
}

// Widgets appended one at a time are placed after the others without a
// full pass when nothing changed; after any change that a full pass would
// see, every widget lands where the flow rule puts it from the sizes of now.
TEST(FlowContainer, AppendedWidgetsLandWhereTheRuleWouldPutThemAfterAnyChange)
{
    struct Case
    {
        const char *what;
        // Gets the widgets as well as the flow, and takes out of the vector any widget it removes
        // or deletes, so that the vector holds no dangling pointer.
        std::function<void(HvFlowContainer *, std::vector<HvWidget *> &)> change;
    };
    const std::vector<Case> cases = {
        {"nothing", [](HvFlowContainer *, std::vector<HvWidget *> &) {}},
        {"an earlier widget wider",
         [](HvFlowContainer *, std::vector<HvWidget *> &w) { w[1]->setSize(90, 20); }},
        {"an earlier widget moved",
         [](HvFlowContainer *, std::vector<HvWidget *> &w) { w[0]->setPosition(70, 70); }},
        {"a taller widget",
         [](HvFlowContainer *f, std::vector<HvWidget *> &w) {
             // The container's parent is the window's top widget, so the new tile is made beside
             // the others.
             w.push_back(plain(static_cast<HvWidget *>(f->parent()), 30, 45));
             f->addWidget(w.back(), Hv::AlignLeft);
         }},
        {"a narrower flow",
         [](HvFlowContainer *f, std::vector<HvWidget *> &) { f->setWidth(120); }},
        {"a new spacing", [](HvFlowContainer *f, std::vector<HvWidget *> &) { f->setSpacing(7); }},
        {"a new margin", [](HvFlowContainer *f, std::vector<HvWidget *> &) { f->setMargin(9); }},
        {"rows in its own rectangle",
         [](HvFlowContainer *f, std::vector<HvWidget *> &) {
             // The position is set first, while the flow still ignores it; switching to its own
             // rectangle then has to shift the rows already placed.
             f->setPosition(HvPoint(3, 40));
             f->setPlacesInOwnRect(true);
         }},
        {"an earlier widget removed",
         [](HvFlowContainer *f, std::vector<HvWidget *> &w) {
             f->removeWidget(w[1]);
             w.erase(w.begin() + 1);
         }},
        {"an earlier widget deleted",
         [](HvFlowContainer *, std::vector<HvWidget *> &w) {
             // The flow drops the entry of a deleted widget by itself, so only the vector needs
             // care here.
             delete w[2];
             w.erase(w.begin() + 2);
         }},
        {"a space",
         [](HvFlowContainer *f, std::vector<HvWidget *> &) { f->addSpace(25, Hv::AlignLeft); }},
    };
    for (const Case &c : cases) {
        HvTestWindow t(HvSize(200, 300));
        auto *flow = new HvFlowContainer(t.top);
        flow->setSpacing(4);
        std::vector<HvWidget *> w;
        // The widths grow from 40 to 46, so in a flow of 200 four tiles fill the first row and
        // three begin the second. A place worked out with a wrong width or row therefore shows.
        for (int i = 0; i < 7; ++i) {
            w.push_back(plain(t.top, 40 + i, 20));
            flow->addWidget(w.back(), Hv::AlignLeft);
        }
        c.change(flow, w);
        // The first append after the change is the critical one: it must notice that the places
        // remembered from before no longer hold. The differing heights also make the last row grow
        // as tiles are added.
        for (int i = 0; i < 3; ++i) {
            w.push_back(plain(t.top, 35, 10 + i));
            flow->addWidget(w.back(), Hv::AlignLeft);
        }
        // The expected places come from the layout rule itself, run once over all items with the
        // sizes they have now. Whatever the flow saves on the way must lead to the same result.
        std::vector<hvlayout::Item> items;
        for (std::size_t i = 0; i < flow->items().size(); ++i) {
            items.emplace_back();
            items.back().size = flow->at(i)->size();
        }
        hvlayout::FlowArea area;
        area.width = flow->width();
        area.spacing = static_cast<int32_t>(flow->spacing());
        area.margin = flow->margin();
        // Without this setting the flow ignores its position, so the origin is left at its
        // default.
        if (flow->placesInOwnRect())
            area.origin = flow->position();
        std::vector<hvlayout::Place> places;
        const int height = hvlayout::flowLayout(items, area, places);
        for (std::size_t i = 0; i < places.size(); ++i)
            EXPECT_EQ(flow->at(i)->position(), places[i].position) << c.what << ", item " << i;
        EXPECT_EQ(flow->height(), height) << c.what;
    }
}

// Before the flow's own constructor runs, the box rule handles the initial
// resize; the flow rule applies from the first item on.
TEST(FlowContainer, NewFlowKeepsItsWidgetsSizeUntilTheFirstItem)
{
    HvTestWindow t(HvSize(300, 200));
    auto *flow = new HvFlowContainer(t.top);
    EXPECT_EQ(flow->size(), HvSize(300, 200));
    flow->addSpace(20, Hv::AlignLeft);
    // With no spacing and no margin, the height is that of the single row, the space's 20 pixels.
    EXPECT_EQ(flow->size(), HvSize(300, 20));
    EXPECT_EQ(flow->at(0)->position(), HvPoint(0, 0));
}

// Stretch factors, shrinking, margins and the bottom alignment: a row 300
// wide and 40 high with spacing 10.
TEST(StretchingContainer, ItemsWithAFactorShareTheFreeSpaceAndTheOthersKeepTheirSize)
{
    // The last two lists give the widths and x positions after layout. For factors 1 and 3, the
    // 280 - 50 = 230 free pixels split into 57 and 172, and the pixel left over goes to the first,
    // making 58. In the row of 100, the first item gives up 13 of the 30 pixels above its minimum
    // and the third 17 of its 40.
    struct Case
    {
        const char *what;
        std::vector<int> stretch;
        int margin;
        int width;
        std::vector<int> widths;
        std::vector<int> xs;
    };
    // Three items 50 wide: 300 - 2 gaps = 280 to share.
    const std::vector<Case> cases = {
        {"one stretched", {0, 1, 0}, 0, 300, {50, 180, 50}, {0, 60, 250}},
        {"by their factors", {1, 3, 0}, 0, 300, {58, 172, 50}, {0, 68, 250}},
        {"the remainder goes to the first", {1, 1, 1}, 0, 301, {94, 94, 93}, {0, 104, 208}},
        {"inside the margin", {0, 1, 0}, 5, 300, {50, 170, 50}, {5, 65, 245}},
        // 60 - 20 = 40 for 100 fixed and a stretched minimum of 10.
        {"too short: every item at its minimum", {0, 1, 0}, 0, 60, {20, 10, 10}, {0, 30, 50}},
        // 100 - 20 = 80: 30 of 70 shrinkable pixels go, in proportion.
        {"short: the fixed ones shrink in proportion",
         {0, 1, 0},
         0,
         100,
         {37, 10, 33},
         {0, 47, 67}},
    };
    for (const Case &c : cases) {
        HvTestWindow t(HvSize(400, 100));
        auto *row = new HvContainer(t.top, Hv::Horizontal);
        row->setSize(c.width, 40);
        row->setSpacing(10);
        row->setMargin(c.margin);
        std::vector<HvWidget *> w;
        for (size_t i = 0; i < c.stretch.size(); ++i) {
            w.push_back(plain(t.top, 50, 20));
            // The differing minimums, 20 for the first item and 10 for the others, make a split in
            // proportion distinct from an even one.
            w.back()->setMinimumSize(HvSize(i == 0 ? 20 : 10, 10));
            row->addWidget(w.back(), i == 2 ? Hv::AlignRight : Hv::AlignLeft, c.stretch[i]);
        }
        std::vector<int> widths, xs;
        for (HvWidget *widget : w) {
            widths.push_back(widget->width());
            xs.push_back(widget->x());
        }
        EXPECT_EQ(widths, c.widths) << c.what;
        EXPECT_EQ(xs, c.xs) << c.what;
        // A stretched item fills the row across, inside the margin; the
        // others stay centred.
        for (size_t i = 0; i < w.size(); ++i) {
            // A stretched item takes the row's height of 40 less both margins. As the margin is
            // the same on both sides, its y is also (40 - height) / 2.
            const int height = c.stretch[i] ? 40 - 2 * c.margin : 20;
            EXPECT_EQ(w[i]->height(), height) << c.what << " " << i;
            EXPECT_EQ(w[i]->y(), (40 - height) / 2) << c.what << " " << i;
        }
    }
}

// The row remembers the size an item had before it was shrunk and returns to it when there is
// room. A resize by the program replaces the remembered size.
TEST(StretchingContainer, ShrunkItemsComeBackToTheirOwnSizeAndLimitsHold)
{
    HvTestWindow t(HvSize(400, 100));
    auto *row = new HvContainer(t.top, Hv::Horizontal);
    row->setSize(300, 40);
    HvWidget *fixed = plain(t.top, 100, 20);
    fixed->setMinimumSize(HvSize(40, 20));
    HvWidget *stretched = plain(t.top, 10, 20);
    stretched->setMinimumSize(HvSize(30, 20));
    stretched->setMaximumSize(HvSize(150, 30));
    row->addWidget(fixed, Hv::AlignLeft);
    row->addWidget(stretched, Hv::AlignLeft, 1);
    // 300 - 100 leaves 200 pixels, but the maximum stops the item at 150, and at 30 of the row's
    // 40 in height.
    EXPECT_EQ(stretched->size(), HvSize(150, 30)) << "held at its maximum";
    EXPECT_EQ(row->minimumSize(), HvSize(70, 20));

    // At 100 the fixed item gives way first, down to 100 - 30 = 70. At 50 both stand at their
    // minimum and together run past the row's end. At 300 and 200 the fixed one has its own 100
    // back, and the stretched one takes the rest up to its maximum.
    const struct
    {
        int width;
        int fixedWidth, stretchedWidth;
    } steps[] = {{100, 70, 30}, {50, 40, 30}, {300, 100, 150}, {200, 100, 100}};
    for (const auto &step : steps) {
        row->setWidth(step.width);
        EXPECT_EQ(fixed->width(), step.fixedWidth) << step.width;
        EXPECT_EQ(stretched->width(), step.stretchedWidth) << step.width;
    }
    // The program's own resize is the new size to go back to.
    row->setWidth(100);
    // The row had shrunk this item to 70. From here on 60 is its own size, so the wider row below
    // does not bring back 100.
    fixed->setWidth(60);
    row->setWidth(300);
    EXPECT_EQ(fixed->width(), 60);

    // A plain row shrinks only when told to.
    auto *plainRow = new HvContainer(t.top, Hv::Horizontal);
    plainRow->setSize(100, 40);
    HvWidget *wide = plain(t.top, 150, 20);
    wide->setMinimumSize(HvSize(80, 10));
    plainRow->addWidget(wide, Hv::AlignLeft);
    EXPECT_EQ(wide->width(), 150);
    plainRow->setShrinksItems(true);
    EXPECT_EQ(wide->width(), 100);
    // Along the row the item counts with its minimum, 80. Across, it counts with the height it
    // keeps, 20, not with its minimum height of 10.
    EXPECT_EQ(plainRow->minimumSize(), HvSize(80, 20));
    plainRow->setShrinksItems(false);
    plainRow->setWidth(200);
    EXPECT_EQ(wide->width(), 100) << "a box that does not resize leaves the size as it is";
}

TEST(StretchingContainer, NestedBoxesAndStretchSpacesSettleInOnePass)
{
    HvTestWindow t(HvSize(400, 300));
    auto *page = new HvContainer(t.top, Hv::Vertical);
    page->setMargin(10);
    page->setSpacing(5);
    HvWidget *header = plain(t.top, 50, 20);
    auto *body = new HvContainer(t.top, Hv::Horizontal);
    body->setSpacing(5);
    HvWidget *left = plain(t.top, 80, 10);
    HvWidget *right = plain(t.top, 10, 10);
    body->addWidget(left, Hv::AlignLeft);
    body->addStretch(1);
    body->addWidget(right, Hv::AlignLeft, 2);
    HvWidget *footer = plain(t.top, 50, 20);
    page->addWidget(header, Hv::AlignTop);
    page->addContainer(body, Hv::AlignTop, 1);
    page->addWidget(footer, Hv::AlignBottom);

    EXPECT_EQ(header->position(), HvPoint(175, 10));
    EXPECT_EQ(footer->position(), HvPoint(175, 270)) << "packed from the bottom";
    // Under the margin, the header and one gap: 10 + 20 + 5 = 35. The body gets what the others
    // leave of the height: 300 - 20 - 40 - 10 = 230.
    EXPECT_EQ(body->position(), HvPoint(10, 35));
    EXPECT_EQ(body->size(), HvSize(380, 230));
    // 380 - 80 - 2 gaps = 290: a third to the space, two to the widget.
    EXPECT_EQ(left->position(), HvPoint(10, 145));
    // A third of 290 is 96 and two thirds are 193; the pixel left over goes to the first sharer,
    // the space, which becomes 97.
    EXPECT_EQ(right->position(), HvPoint(10 + 80 + 5 + 97 + 5, 35));
    EXPECT_EQ(right->size(), HvSize(193, 230));
    // Widgets without a minimum size of their own shrink to 1; across, the
    // widest item that keeps its size, and the margins.
    EXPECT_EQ(page->minimumSize(), HvSize(70, 42));

    t.top->setSize(200, 120);
    // The container does not follow its widget, so it is resized by hand.
    page->setSize(t.top->size());
    EXPECT_EQ(footer->y(), 90);
    EXPECT_EQ(body->size(), HvSize(180, 50));
    // 180 - 80 - 10 = 90 to share by 1 and 2, so the widget gets 60.
    EXPECT_EQ(right->width(), 60);
}

TEST(StretchingContainer, AlignBottomPacksFromTheBackAsEveryOtherValueDoes)
{
    HvTestWindow t(HvSize(100, 100));
    auto *column = new HvContainer(t.top, Hv::Vertical);
    std::vector<HvWidget *> w;
    for (int alignment : {Hv::AlignBottom, Hv::AlignRight, Hv::AlignTop}) {
        w.push_back(plain(t.top, 20, 20));
        column->addWidget(w.back(), alignment);
    }
    // The two items packed from the back stack upwards in the order they were added, at 80 and 60,
    // and the top one starts at 0. All are centred at (100 - 20) / 2 = 40.
    EXPECT_EQ(positions(w), (std::vector<HvPoint>{{40, 80}, {40, 60}, {40, 0}}));
}

TEST(FlowContainer, PlacesItsRowsInItsOwnRectangleWhenToldAndFitsAColumn)
{
    HvTestWindow t(HvSize(300, 300));
    auto *column = new HvContainer(t.top, Hv::Vertical);
    column->setMargin(10);
    HvWidget *above = plain(t.top, 100, 30);
    auto *flow = new HvFlowContainer(t.top);
    flow->setSpacing(10);
    flow->setPlacesInOwnRect(true);
    std::vector<HvSize> sizes;
    recordSizes(flow, &sizes);
    // The column's inner width, 300 - 2 * 10, so that the flow sits exactly inside the margins.
    flow->setWidth(280);
    std::vector<HvWidget *> w;
    for (int i = 0; i < 3; ++i) {
        w.push_back(plain(t.top, 100, 30));
        flow->addWidget(w.back(), Hv::AlignLeft);
    }
    HvWidget *below = plain(t.top, 100, 30);
    column->addWidget(above, Hv::AlignTop);
    column->addContainer(flow, Hv::AlignTop);
    column->addWidget(below, Hv::AlignTop);

    // The flow sits under the first widget and gives its height to the
    // column: the widget below follows it.
    EXPECT_EQ(flow->position(), HvPoint(10, 40));
    // Places count from the flow's corner at (10, 40) plus its spacing. A third tile in the first
    // row would start at 240 and end at 340, past the flow's right edge at 290, so it wraps.
    EXPECT_EQ(positions(w), (std::vector<HvPoint>{{20, 50}, {130, 50}, {20, 90}}));
    EXPECT_EQ(flow->height(), 90);
    EXPECT_EQ(below->y(), 130);

    // One size change, one announcement, also when the height follows.
    sizes.clear();
    flow->setWidth(400);
    // At 400 all three tiles fit in one row and the height falls from 90 to 10 + 30 + 10 = 50.
    // Observers see only the final size, never 400 x 90.
    EXPECT_EQ(sizes, (std::vector<HvSize>{{400, 50}}));
    flow->setPlacesInOwnRect(false);
    // Out of its own rectangle, the rows start again from the parent's corner, at the spacing
    // alone.
    EXPECT_EQ(w[0]->position(), HvPoint(10, 10));
}

TEST(Container, AddingAndRemovingAWidgetAgainAndAgainKeepsOneItem)
{
    HvTestWindow t(HvSize(100, 100));
    auto *row = new HvContainer(t.top, Hv::Horizontal);
    HvWidget *a = plain(t.top, 20, 20);
    row->addWidget(a, Hv::AlignLeft);
    row->removeWidget(a);
    // Counted after one round, so that the item left with the widget is included. The loop must
    // reuse that item; a new one each round would leave 100000 children.
    const size_t children = a->children().size();
    for (int i = 0; i < 100000; ++i) {
        row->addWidget(a, i % 2 ? Hv::AlignRight : Hv::AlignLeft, i % 3);
        row->removeWidget(a);
    }
    EXPECT_EQ(a->children().size(), children);
    row->addWidget(a, Hv::AlignRight);
    EXPECT_EQ(row->at(0)->stretch(), 0) << "a spare item starts afresh";
    EXPECT_EQ(a->x() + a->width(), 100) << "packed from the back";
}

// A form of stretching boxes, a list and a scroll area resized from 1 x 1 to
// 8192 x 8192 inside a small window: every item stays inside its box or at
// its minimum, nothing overflows, and painting draws nothing outside the
// form's own rectangle.
TEST(StretchingContainer, AnySizeFrom1x1To8192x8192IsSafe)
{
    HvTestWindow t(HvSize(320, 240));
    ASSERT_TRUE(t.show());
    // Black ground and light or red content: any pixel other than 0 was painted by the form or
    // something inside it.
    t.top->setBackgroundColor(HvColor(0, 0, 0));
    auto *form = new HvWidget(t.top);
    form->setPosition(100, 100);
    form->setSize(100, 100);
    form->setBackgroundColor(HvColor(250, 250, 250));
    form->show();
    auto *column = new HvContainer(form, Hv::Vertical);
    column->setMargin(4);
    column->setSpacing(4);
    auto *row = new HvContainer(form, Hv::Horizontal);
    row->setSpacing(4);
    std::vector<HvWidget *> items;
    for (int i = 0; i < 3; ++i) {
        HvWidget *item = i == 0 ? new HvList(form, nullptr) : plain(form, 30, 20);
        item->setSize(30, 20);
        item->setBackgroundColor(HvColor(200, 0, 0));
        item->setMinimumSize(HvSize(5, 5));
        item->show();
        // The index serves as the stretch factor, so the list keeps its size while the other two
        // share the rest by 1 and 2.
        row->addWidget(item, Hv::AlignLeft, i);
        items.push_back(item);
    }
    auto *footer = new HvScrollArea(form);
    footer->setSize(40, 16);
    auto *page = plain(footer->viewport(), 300, 300);
    page->setBackgroundColor(HvColor(200, 0, 0));
    footer->setContent(page);
    footer->setResizesContent(true);
    footer->show();
    column->addContainer(row, Hv::AlignTop, 1);
    column->addWidget(footer, Hv::AlignBottom);

    // The order jumps between very small and very large sizes, so each layout starts from places
    // that do not fit the new one. The last two push the sums of the layout to the limit of a
    // 32-bit int.
    const HvSize sizes[] = {{1, 1},     {2, 3},     {8192, 8192},   {1, 8192},     {8192, 1},
                            {17, 4000}, {100, 100}, {INT32_MAX, 1}, {1, INT32_MAX}};
    for (const HvSize &size : sizes) {
        form->setSize(size);
        column->setSize(size);
        for (const HvWidget *item : items) {
            EXPECT_GE(item->width(), 1);
            EXPECT_GE(item->height(), 1);
            // Inside the row wherever the row has room for the minimums.
            if (size.width() >= 8 + 3 * 5 + 8 && size.height() >= 8 + 4 + 16 + 5) {
                // The minimums fit from a width of 31 on: margins 8, three items of 5 and two gaps
                // of 4. In height it takes 33: margins 8, a gap of 4, the footer's 16 and an
                // item's 5. Below that, items may reach past the box.
                EXPECT_GE(item->x(), 4) << size.width();
                // Summed in 64 bits, because a position plus a width near INT32_MAX would overflow
                // an int.
                EXPECT_LE(int64_t(item->x()) + item->width(), size.width() - 4) << size.width();
                EXPECT_LE(int64_t(item->y()) + item->height(), size.height() - 4) << size.height();
            }
        }
        // Beyond 8192 only the layout's arithmetic is checked.
        if (size.width() > 8192 || size.height() > 8192)
            continue;
        // The window's pixels outside the form keep the window's ground.
        const HvImage *buffer = t.window()->backBuffer();
        ASSERT_NE(buffer, nullptr);
        ASSERT_TRUE(t.runUntil([&] {
            return (hvtest::pixelAt(*buffer, 100, 100) & 0xFFFFFF) != 0;
        })) << "the form is painted at "
            << size.width() << " x " << size.height();
        // Points just left of and above the form. They stay outside it at every size, whereas its
        // right and bottom edges lie beyond the window for the large ones.
        const HvPoint outside[] = {{99, 99}, {99, 150}, {150, 99}};
        for (const HvPoint &p : outside)
            EXPECT_EQ(hvtest::pixelAt(*buffer, p.x(), p.y()) & 0xFFFFFF, 0u)
                << size.width() << " x " << size.height();
        if (size.width() == 1 && size.height() == 1) {
            // The items, with a minimum of 5 x 5, are larger than the form here, so painting has
            // to be clipped to the form to keep this neighbour black.
            EXPECT_EQ(hvtest::pixelAt(*buffer, 101, 100) & 0xFFFFFF, 0u) << "one pixel wide";
        }
    }
}
