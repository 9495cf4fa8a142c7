#ifndef HVPRESENTEDROWS_H
#define HVPRESENTEDROWS_H

#include "HvExport.h"
#include "HvRect.h"

#include <cstdint>
#include <vector>

class HvImage;

// What the window shows, row by row: a hash of each row of the back buffer
// as it was last sent whole. A repaint that leaves a row as it was (a
// widget drawn again in the same state, the whole window repainted for
// nothing) sends none of that row: the server neither reads nor
// composites pixels it already shows. A row sent only in part, or not
// known since the last reset, counts as changed until it is sent whole.
//
// For back buffers of scale factor 1, whose rows are the window's rows.
class HV_HIDDEN HvPresentedRows
{
public:
    // The window's rows are unknown: a new back buffer of `rows` rows.
    void reset(int rows);
    // The bands of `area` (clamped to the buffer) whose rows differ from
    // what the window shows, top to bottom; they count as sent from now on.
    std::vector<HvRect> changedBands(const HvImage &buffer, const HvRect &area);

private:
    // 0 for a row not known.
    std::vector<uint64_t> m_hashes;
};

#endif
