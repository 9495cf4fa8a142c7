#ifndef HVLAYOUTRULES_H
#define HVLAYOUTRULES_H

#include "HvPoint.h"
#include "HvSize.h"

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

// What a rule reads of one item.
struct Item
{
    HvSize size;
    int alignment = 0;
    bool hidden = false;

    bool operator==(const Item &other) const
    {
        return size == other.size && alignment == other.alignment && hidden == other.hidden;
    }
    bool operator!=(const Item &other) const { return !(*this == other); }
};

// Where a rule puts one item. An item that is not placed stays where it is.
struct Place
{
    HvPoint position;
    bool placed = false;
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
};

// One row or column: items aligned left (or top) are packed from the front,
// every other alignment from the back, each followed by the spacing; across
// the main axis every item is centred, the half truncated toward zero.
// Hidden items keep their slot unless hiddenTakesPlace is false, in which
// case they are neither placed nor counted. `places` gets one entry per item.
void boxLayout(const std::vector<Item> &items, const BoxArea &area, std::vector<Place> &places);

// The settings of a flow container; its own position plays no part.
struct FlowArea
{
    int32_t width = 0;
    int32_t spacing = 0;
    int32_t margin = 0;
};

// Rows left to right, starting at (margin + spacing, margin + spacing); an
// item that would cross width - margin starts the next row, also the first
// item. Every row is as high as the tallest item of all. Every item is
// placed, hidden or not. Returns the height that fits the rows:
// the last row's y + spacing + row height + margin.
int32_t flowLayout(const std::vector<Item> &items, const FlowArea &area,
                   std::vector<Place> &places);

} // namespace hvlayout

#endif
