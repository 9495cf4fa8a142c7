#ifndef HVLAYOUTRULES_H
#define HVLAYOUTRULES_H

#include "HvPoint.h"
#include "HvSize.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The placement rules of the layout containers as plain functions: from the
// items' sizes, alignments and hidden flags and the container's area to the
// items' positions. The containers gather their items, run a rule and move
// the items; nothing here touches an object.
//
// The arithmetic is that of 32-bit integers as long as the figures fit, which
// covers every real layout; beyond that a result is held at the nearest
// 32-bit value instead of wrapping around.
namespace hvlayout {

// A 64-bit figure held at the nearest 32-bit value.
int32_t held(int64_t value);
// AlignLeft and AlignTop pack from the front, every other value from the back.
bool packsFromFront(int alignment);

// What a rule reads of one item.
struct Item
{
    HvSize size;
    int alignment = 0;
    bool hidden = false;
    // Read only by the rule that resizes items: the item's share of the
    // free space (0: it keeps its size) and the sizes it may take.
    int stretch = 0;
    HvSize minimum{0, 0};
    HvSize maximum{INT32_MAX, INT32_MAX};

    bool operator==(const Item &other) const
    {
        return size == other.size && alignment == other.alignment && hidden == other.hidden &&
               stretch == other.stretch && minimum == other.minimum && maximum == other.maximum;
    }
    bool operator!=(const Item &other) const { return !(*this == other); }
};

// Where a rule puts one item. An item that is not placed stays where it is.
struct Place
{
    HvPoint position;
    bool placed = false;
    // Set by the rule that resizes items.
    HvSize size;
    bool sized = false;
};

// The rectangle of a box container and its settings.
struct BoxArea
{
    HvPoint position;
    HvSize size;
    // 0: one row, the main axis is x; any other value: one column.
    int orientation = 0;
    int32_t spacing = 0;
    bool hiddenTakesPlace = true;
    // Kept free inside the rectangle on every side.
    int32_t margin = 0;
};

// One row or column: items aligned left (or top) are packed from the front,
// every other alignment from the back, each followed by the spacing; across
// the main axis every item is centred, the half truncated toward zero.
// Hidden items keep their slot unless hiddenTakesPlace is false, in which
// case they are neither placed nor counted. `places` gets one entry per item.
void boxLayout(const std::vector<Item> &items, const BoxArea &area, std::vector<Place> &places);

// One row or column that resizes its items along the main axis: items with
// a stretch factor share what the others leave free, in proportion to their
// factors and within their minimum and maximum, and take the container's
// length across (within the same limits); the others keep their size. When
// even the stretched items' minimums do not fit, the stretched items get
// their minimum and the others shrink toward theirs, each in proportion to
// the room it has. Packing and centring are those of boxLayout.
void stretchBoxLayout(const std::vector<Item> &items, const BoxArea &area,
                      std::vector<Place> &places);

// The length along the main axis (and across) that a box needs to show
// `items` at their minimum sizes, its margin and spacing included.
HvSize boxMinimum(const std::vector<Item> &items, const BoxArea &area);

// The settings of a flow container. Rows start from `origin`: (0, 0) of the
// widget the items live in, unless the container places them in its own
// rectangle.
struct FlowArea
{
    int32_t width = 0;
    int32_t spacing = 0;
    int32_t margin = 0;
    HvPoint origin{0, 0};

    bool operator==(const FlowArea &other) const
    {
        return width == other.width && spacing == other.spacing && margin == other.margin &&
               origin == other.origin;
    }
};

// Where a flow ends: after its last item, in its last row, and how high
// its rows are. What placing more items after them needs.
struct FlowEnd
{
    std::size_t count = 0;
    int64_t x = 0;
    int64_t y = 0;
    int64_t rowHeight = 0;
};

// Rows left to right, starting at origin + (margin + spacing, margin +
// spacing); an
// item that would cross width - margin starts the next row, also the first
// item. Every row is as high as the tallest item of all. Every item is
// placed, hidden or not. Returns the height that fits the rows:
// the last row's y (from the origin) + spacing + row height + margin.
int32_t flowLayout(const std::vector<Item> &items, const FlowArea &area, std::vector<Place> &places,
                   FlowEnd *end = nullptr);
// Places one more item after `end` as flowLayout would place it at the end
// of the items, and moves `end` past it. An item taller than the rows would
// move every row: it is not placed, and false is returned; so is the first
// item, which sets the row height.
bool flowAppend(const Item &item, const FlowArea &area, FlowEnd &end, Place &place);
// The height that fits the rows up to `end`, as flowLayout returns it.
int32_t flowHeight(const FlowArea &area, const FlowEnd &end);

} // namespace hvlayout

#endif
