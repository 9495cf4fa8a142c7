/*
 * Computes item positions for plain boxes and for flows from copied sizes and settings. A box is
 * filled from both ends by two cursors, while a flow carries a FlowEnd from item to item, which
 * lets flowAppend() go on where flowLayout() stopped. Both flow functions place through
 * placeAtEnd(), so an appended item lands where a full pass would put it. Sums are kept in 64 bits
 * and narrowed by held() when a result is stored.
 */
#include "layout/HvLayoutRules.h"

#include "Hv.h"

#include <algorithm>
#include <limits>

namespace hvlayout {

int32_t held(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

bool packsFromFront(int alignment)
{
    return alignment == Hv::AlignLeft || alignment == Hv::AlignTop;
}

void boxLayout(const std::vector<Item> &items, const BoxArea &area, std::vector<Place> &places)
{
    const bool row = area.orientation == 0;
    const int64_t margin = area.margin;
    // The 64-bit margin widens these sums, so they cannot wrap around before held() sees them.
    const int64_t mainStart = (row ? area.position.x() : area.position.y()) + margin;
    const int64_t mainLength = (row ? area.size.width() : area.size.height()) - 2 * margin;
    const int64_t crossStart = (row ? area.position.y() : area.position.x()) + margin;
    const int64_t crossLength = (row ? area.size.height() : area.size.width()) - 2 * margin;
    int64_t front = mainStart;
    int64_t back = mainStart + mainLength;

    places.assign(items.size(), Place());
    for (size_t i = 0; i < items.size(); ++i) {
        const Item &item = items[i];
        // The entry keeps placed == false, and neither cursor moves, so no gap is left.
        if (!area.hiddenTakesPlace && item.hidden)
            continue;
        const int64_t length = row ? item.size.width() : item.size.height();
        const int64_t across = row ? item.size.height() : item.size.width();
        const bool fromFront = packsFromFront(item.alignment);
        // From the back, the item's far edge sits at the cursor. With a length of 100, margin 5
        // and spacing 4, a left item of 20 goes to 5 and a right item of 30 to 95 - 30 = 65.
        const int32_t main = held(fromFront ? front : back - length);
        // An item 5 larger than the room gives -5 / 2 = -2 and starts 2 before it.
        const int32_t cross = held(crossStart + (crossLength - across) / 2);
        places[i].position = row ? HvPoint(main, cross) : HvPoint(cross, main);
        places[i].placed = true;
        if (fromFront)
            front += length + area.spacing;
        else
            back -= length + area.spacing;
    }
}

namespace {

int64_t flowStart(const FlowArea &area)
{
    return int64_t(area.margin) + area.spacing;
}

// Places an item of `width` at the end, starting a new row when it would
// cross the right margin.
HvPoint placeAtEnd(int64_t width, const FlowArea &area, FlowEnd &end)
{
    const int64_t right = int64_t(area.width) - area.margin;
    // Touching the margin still fits. With width 100, margin 5 and spacing 5, items of 40 go to 10
    // and 55, the second ending exactly at 95; a third starts a new row.
    if (end.x + width > right) {
        end.x = flowStart(area);
        end.y += int64_t(area.spacing) + end.rowHeight;
    }
    // The origin is added to the result alone; `end` stays relative to it, so flowHeight() does
    // not count it.
    const HvPoint position(held(area.origin.x() + end.x), held(area.origin.y() + end.y));
    end.x += width + area.spacing;
    ++end.count;
    return position;
}

} // namespace

int32_t flowLayout(const std::vector<Item> &items, const FlowArea &area, std::vector<Place> &places,
                   FlowEnd *end)
{
    FlowEnd at;
    // The height of the tallest item is needed before the first placement, because every row
    // change adds it to y.
    for (size_t i = 0; i < items.size(); ++i)
        at.rowHeight = i == 0 ? items[i].size.height()
                              : std::max<int64_t>(at.rowHeight, items[i].size.height());
    at.x = flowStart(area);
    at.y = flowStart(area);

    places.assign(items.size(), Place());
    for (size_t i = 0; i < items.size(); ++i) {
        places[i].position = placeAtEnd(items[i].size.width(), area, at);
        places[i].placed = true;
    }
    if (end)
        *end = at;
    return flowHeight(area, at);
}

bool flowAppend(const Item &item, const FlowArea &area, FlowEnd &end, Place &place)
{
    // Checked before anything is written, so a refusal leaves `end` as it was.
    if (end.count == 0 || item.size.height() > end.rowHeight)
        return false;
    place.position = placeAtEnd(item.size.width(), area, end);
    place.placed = true;
    return true;
}

int32_t flowHeight(const FlowArea &area, const FlowEnd &end)
{
    // Without items y is still the start, so margin 5 and spacing 4 give 9 + 4 + 0 + 5 = 18.
    return held(end.y + area.spacing + end.rowHeight + area.margin);
}

} // namespace hvlayout
