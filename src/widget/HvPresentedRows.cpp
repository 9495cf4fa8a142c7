/*
 * Finds the rows of a repainted area that differ from what was last sent, by comparing a hash of
 * each row with the one remembered. Neighbouring changed rows are joined into one rectangle as
 * wide as the area. The remembered hashes are updated in the same pass, so the caller has to send
 * every band returned.
 */
#include "widget/HvPresentedRows.h"

#include "HvImage.h"

#if defined(__x86_64__) || defined(__i386__)
// The library picks the widest vector unit the processor has.
#include <xxh_x86dispatch.h>
#define HV_ROW_HASH XXH3_64bits_dispatch
#else
#include <xxhash.h>
#define HV_ROW_HASH XXH3_64bits
#endif

#include <algorithm>
#include <cstddef>

void HvPresentedRows::reset(int rows)
{
    m_hashes.assign(static_cast<std::size_t>(std::max(rows, 0)), 0);
}

std::vector<HvRect> HvPresentedRows::changedBands(const HvImage &buffer, const HvRect &area)
{
    std::vector<HvRect> bands;
    const unsigned char *pixels = buffer.data();
    const int width = buffer.width();
    const int left = std::max(0, std::min(area.left(), area.right()));
    const int right = std::min(width, std::max(area.left(), area.right()));
    const int top = std::max(0, std::min(area.top(), area.bottom()));
    const int bottom = std::min(buffer.height(), std::max(area.top(), area.bottom()));
    if (!pixels || left >= right || top >= bottom)
        return bands;
    if (m_hashes.size() != static_cast<std::size_t>(buffer.height()))
        reset(buffer.height());
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const bool wholeRows = left == 0 && right == width;
    int bandTop = -1;
    // The step past the last row, where nothing counts as changed, closes a band still open: with
    // rows 3 and 4 changed and bottom 5, y = 5 yields a band at 3 of height 2.
    for (int y = top; y <= bottom; ++y) {
        bool changed = false;
        if (y < bottom) {
            uint64_t hash = HV_ROW_HASH(pixels + rowBytes * y, rowBytes);
            // 0 marks a row not known: a row that hashes to it is sent.
            hash = std::max<uint64_t>(hash, 1);
            changed = m_hashes[y] != hash;
            // A narrower area leaves the rest of the row unsent, so its hash must not be recorded
            // as shown.
            if (changed)
                m_hashes[y] = wholeRows ? hash : 0;
        }
        if (changed && bandTop < 0) {
            bandTop = y;
        } else if (!changed && bandTop >= 0) {
            bands.emplace_back(left, bandTop, right - left, y - bandTop);
            bandTop = -1;
        }
    }
    return bands;
}
