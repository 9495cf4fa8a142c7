/*
 * Lays out a box whose stretched items fill the free space, and works out the smallest size such a
 * box needs. Both start from spansOf(), which reduces the counted items to lengths and limits
 * along the main axis. stretchBoxLayout() then either shares the free space among the stretched
 * spans or shrinks the ones that keep their size, and finally packs the results from both ends.
 * Lengths stay in 64 bits until they are stored in a Place or a size.
 */
#include "layout/HvLayoutRules.h"

#include <algorithm>
#include <cstddef>

namespace hvlayout {

namespace {

// One counted item along the main axis.
struct Span
{
    // Position in the item list, needed because skipped hidden items make the spans fewer than the
    // items.
    std::size_t index;
    int64_t natural;
    int64_t minimum;
    int64_t maximum;
    int stretch;
    // The result, filled in by stretchBoxLayout() and then adjusted by share() or shrink().
    int64_t length = 0;
};

// Picks width or height by orientation, so the same code serves rows and columns.
struct Axes
{
    bool row;
    int64_t mainOf(const HvSize &size) const { return row ? size.width() : size.height(); }
    int64_t crossOf(const HvSize &size) const { return row ? size.height() : size.width(); }
};

std::vector<Span> spansOf(const std::vector<Item> &items, const BoxArea &area, const Axes &axes)
{
    std::vector<Span> spans;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item &item = items[i];
        if (!area.hiddenTakesPlace && item.hidden)
            continue;
        const int64_t natural = std::max<int64_t>(0, axes.mainOf(item.size));
        const int64_t low = std::max<int64_t>(0, axes.mainOf(item.minimum));
        // A maximum below the minimum is raised to it, so the minimum wins and std::clamp in
        // share() gets a valid range.
        const int64_t high = std::max(low, axes.mainOf(item.maximum));
        const int stretch = std::max(0, item.stretch);
        // An item that keeps its size shrinks no further than its minimum,
        // and never grows.
        spans.push_back({i, natural, stretch ? low : std::min(low, natural),
                         stretch ? high : natural, stretch});
    }
    return spans;
}

// Shares `free` among the stretched spans by their factors, each within its
// limits: a span a share would push past a limit is held there, and the
// rest is shared again among the others.
void share(std::vector<Span> &spans, int64_t free)
{
    // These point into `spans`, which must not grow or be reordered while they are in use.
    std::vector<Span *> open;
    for (Span &span : spans) {
        if (span.stretch > 0)
            open.push_back(&span);
    }
    while (!open.empty()) {
        int64_t factors = 0;
        for (const Span *span : open)
            factors += span->stretch;
        bool held = false;
        for (std::size_t i = 0; i < open.size();) {
            Span *span = open[i];
            // With 100 free, two factors of 1 and a maximum of 30 on the first, its part of 50 is
            // cut to 30. The second then gets 70 * 1 / 1 = 70.
            const int64_t part = free * span->stretch / factors;
            const int64_t bound = std::clamp(part, span->minimum, span->maximum);
            if (bound != part) {
                span->length = bound;
                free -= bound;
                factors -= span->stretch;
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
                held = true;
                if (factors == 0)
                    break;
            } else {
                ++i;
            }
        }
        // Spans checked earlier in this round were measured against the old free space, so the
        // round is repeated. Each repeat has at least one span fewer, which ends the loop.
        if (held)
            continue;
        // Division rounds down: 100 among three equal factors gives 33 each and leaves 1, which
        // makes the first 34.
        int64_t given = 0;
        for (Span *span : open) {
            span->length = free * span->stretch / factors;
            given += span->length;
        }
        // What the division left over, a pixel each from the first on.
        for (std::size_t i = 0; given < free && i < open.size(); ++i, ++given) {
            if (open[i]->length < open[i]->maximum)
                ++open[i]->length;
        }
        break;
    }
}

// Takes `deficit` off the spans that keep their size, each in proportion to
// its room above its minimum.
void shrink(std::vector<Span> &spans, int64_t deficit)
{
    int64_t room = 0;
    for (const Span &span : spans) {
        if (span.stretch == 0)
            room += span.natural - span.minimum;
    }
    // Nothing can give way, so the lengths stay natural; this also keeps the division below from a
    // zero divisor.
    if (room <= 0)
        return;
    // Capped so that no span is taken below its minimum; what remains of the deficit sticks out of
    // the box.
    deficit = std::min(deficit, room);
    int64_t taken = 0;
    for (Span &span : spans) {
        if (span.stretch > 0)
            continue;
        // Naturals 50 and 40 with minimums 20 and 30 have a room of 40. A deficit of 10 takes 7
        // and 2, and the loop below takes the missing pixel from the first, leaving 42 and 38.
        const int64_t part = (span.natural - span.minimum) * deficit / room;
        span.length = span.natural - part;
        taken += part;
    }
    for (Span &span : spans) {
        if (taken >= deficit)
            break;
        if (span.stretch == 0 && span.length > span.minimum) {
            --span.length;
            ++taken;
        }
    }
}

} // namespace

void stretchBoxLayout(const std::vector<Item> &items, const BoxArea &area,
                      std::vector<Place> &places)
{
    const Axes axes{area.orientation == 0};
    const int64_t margin = area.margin;
    const int64_t mainStart = (axes.row ? area.position.x() : area.position.y()) + margin;
    const int64_t mainLength = axes.mainOf(area.size) - 2 * margin;
    const int64_t crossStart = (axes.row ? area.position.y() : area.position.x()) + margin;
    const int64_t crossLength = axes.crossOf(area.size) - 2 * margin;

    places.assign(items.size(), Place());
    std::vector<Span> spans = spansOf(items, area, axes);
    // Besides saving work, this keeps spans.size() - 1 below from wrapping around.
    if (spans.empty())
        return;
    const int64_t gaps = int64_t(area.spacing) * static_cast<int64_t>(spans.size() - 1);
    const int64_t room = mainLength - gaps;
    int64_t kept = 0;
    int64_t stretchedMinimum = 0;
    for (Span &span : spans) {
        // Stretched spans are first tried at their minimum, to see whether everything fits.
        span.length = span.stretch ? span.minimum : span.natural;
        (span.stretch ? stretchedMinimum : kept) += span.length;
    }
    // share() gets the whole length for the stretched spans, minimums included. With a room of
    // 180, one kept item of 50 and factors 1 and 2, it shares 130 as 44 and 86.
    if (kept + stretchedMinimum <= room)
        share(spans, room - kept);
    else
        shrink(spans, kept + stretchedMinimum - room);

    int64_t front = mainStart;
    int64_t back = mainStart + mainLength;
    for (const Span &span : spans) {
        const Item &item = items[span.index];
        // An item that keeps its size does so across the axis as well; a stretched one takes the
        // box's length within its limits.
        int64_t across = axes.crossOf(item.size);
        if (span.stretch > 0)
            across = std::clamp(crossLength, axes.crossOf(item.minimum),
                                std::max(axes.crossOf(item.minimum), axes.crossOf(item.maximum)));
        const bool fromFront = packsFromFront(item.alignment);
        const int32_t main = held(fromFront ? front : back - span.length);
        const int32_t cross = held(crossStart + (crossLength - across) / 2);
        Place &place = places[span.index];
        place.position = axes.row ? HvPoint(main, cross) : HvPoint(cross, main);
        place.placed = true;
        const int32_t length = held(span.length);
        const int32_t thickness = held(across);
        place.size = axes.row ? HvSize(length, thickness) : HvSize(thickness, length);
        place.sized = true;
        if (fromFront)
            front += span.length + area.spacing;
        else
            back -= span.length + area.spacing;
    }
}

HvSize boxMinimum(const std::vector<Item> &items, const BoxArea &area)
{
    const Axes axes{area.orientation == 0};
    const std::vector<Span> spans = spansOf(items, area, axes);
    int64_t main = 2 * int64_t(area.margin);
    int64_t cross = 0;
    for (const Span &span : spans) {
        // For a row with margin 5 and spacing 4, a kept item of 30x20 that may shrink to 10 wide
        // and a stretched one with minimum 15x25 need 10 + 10 + 15 + 4 = 39 by 25 + 10 = 35.
        main += span.minimum;
        const Item &item = items[span.index];
        // Kept items count with their full size here, since shrinking works along the main axis
        // only.
        cross =
            std::max(cross, span.stretch ? axes.crossOf(item.minimum) : axes.crossOf(item.size));
    }
    // Without counted items just the margins remain, and the unsigned size() - 1 is not evaluated.
    if (!spans.empty())
        main += int64_t(area.spacing) * static_cast<int64_t>(spans.size() - 1);
    cross += 2 * int64_t(area.margin);
    const int32_t m = held(std::max<int64_t>(0, main));
    const int32_t c = held(std::max<int64_t>(0, cross));
    return axes.row ? HvSize(m, c) : HvSize(c, m);
}

} // namespace hvlayout
