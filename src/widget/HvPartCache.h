#ifndef HVPARTCACHE_H
#define HVPARTCACHE_H

#include "HvColor.h"
#include "HvExport.h"
#include "HvImage.h"
#include "HvRect.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>

class HvPainter;

// Pictures of the style's parts as painted lately. A part drawn over the
// whole of a rectangle that was just filled with one opaque colour comes out
// the same wherever it lands on whole device pixels, so it is drawn once on
// a picture of that ground and copied from then on: the same pixels,
// without rasterising rounded shapes and gradients on every paint. Anywhere
// else (a translucent ground, a fractional scale, a rotated painter) the
// part is drawn as it is. The set belongs to the thread that paints.
class HV_HIDDEN HvPartCache
{
public:
    // What decides a part's pixels besides the ground and the size: which
    // part, its state and colours, and the look it comes from.
    enum Kind
    {
        ButtonPanel = 1,
        ProgressGroove = 2
    };
    struct Part
    {
        const void *look;
        int kind;
        int state;
        uint32_t color;
        int length;
    };
    using Draw = std::function<void(HvPainter &, const HvRect &)>;

    // A colour as drawing takes it (components above 255 count as 255), in
    // one word for a part's key.
    static uint32_t colorKey(const HvColor &color);

    // draw(painter, rect) on `rect`, which the caller has just filled with
    // `ground`.
    static void draw(HvPainter &painter, const HvRect &rect, const HvColor &ground,
                     const Part &part, const Draw &draw);

private:
    struct Entry
    {
        Part part;
        uint32_t ground;
        int width;
        int height;
        double scale;
        HvImage picture;
    };

    const HvImage &picture(const Part &part, uint32_t ground, const HvRect &rect, double scale,
                           const HvColor &groundColor, const Draw &draw);

    // Most recently used first.
    std::list<Entry> m_entries;
    std::size_t m_bytes = 0;
};

#endif
