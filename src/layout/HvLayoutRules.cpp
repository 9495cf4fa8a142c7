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
    const int64_t mainStart = (row ? area.position.x() : area.position.y()) + margin;
    const int64_t mainLength = (row ? area.size.width() : area.size.height()) - 2 * margin;
    const int64_t crossStart = (row ? area.position.y() : area.position.x()) + margin;
    const int64_t crossLength = (row ? area.size.height() : area.size.width()) - 2 * margin;
    int64_t front = mainStart;
    int64_t back = mainStart + mainLength;

    places.assign(items.size(), Place());
    for (size_t i = 0; i < items.size(); ++i) {
        const Item &item = items[i];
        if (!area.hiddenTakesPlace && item.hidden)
            continue;
        const int64_t length = row ? item.size.width() : item.size.height();
        const int64_t across = row ? item.size.height() : item.size.width();
        const bool fromFront = packsFromFront(item.alignment);
        const int32_t main = held(fromFront ? front : back - length);
        const int32_t cross = held(crossStart + (crossLength - across) / 2);
        places[i].position = row ? HvPoint(main, cross) : HvPoint(cross, main);
        places[i].placed = true;
        if (fromFront)
            front += length + area.spacing;
        else
            back -= length + area.spacing;
    }
}

int32_t flowLayout(const std::vector<Item> &items, const FlowArea &area, std::vector<Place> &places)
{
    int64_t rowHeight = 0;
    for (size_t i = 0; i < items.size(); ++i)
        rowHeight =
            i == 0 ? items[i].size.height() : std::max<int64_t>(rowHeight, items[i].size.height());
    const int64_t lineAdvance = int64_t(area.spacing) + rowHeight;
    const int64_t start = int64_t(area.margin) + area.spacing;
    const int64_t right = int64_t(area.width) - area.margin;
    int64_t x = start;
    int64_t y = start;
    const int64_t left = area.origin.x();
    const int64_t top = area.origin.y();

    places.assign(items.size(), Place());
    for (size_t i = 0; i < items.size(); ++i) {
        const int64_t width = items[i].size.width();
        if (x + width > right) {
            x = start;
            y += lineAdvance;
        }
        places[i].position = HvPoint(held(left + x), held(top + y));
        places[i].placed = true;
        x += width + area.spacing;
    }
    return held(y + lineAdvance + area.margin);
}

} // namespace hvlayout
