/*
 * Paints a style part from a kept picture where that gives the same pixels, and directly
 * otherwise. The static draw weighs ground, scale and size, then asks the painting thread's own
 * cache for a picture, which is found by part, ground, size and scale or else painted anew. The
 * entries form a list with the latest used in front, and room is made at its back.
 */
#include "widget/HvPartCache.h"

#include "HvPainter.h"

#include <algorithm>

namespace {

// A window's worth of buttons, fields and bars in a few states.
const std::size_t maximumEntries = 64;
const std::size_t maximumBytes = 4 << 20;

bool samePart(const HvPartCache::Part &a, const HvPartCache::Part &b)
{
    return a.look == b.look && a.kind == b.kind && a.state == b.state && a.color == b.color &&
           a.length == b.length;
}

} // namespace

// Clamped so that each channel keeps to its own eight bits: alpha 255, red 300, green 16 and blue
// 0 give 0xFFFF1000.
uint32_t HvPartCache::colorKey(const HvColor &color)
{
    auto channel = [](uint16_t value) {
        return static_cast<uint32_t>(std::min<uint16_t>(value, 255));
    };
    return channel(color.alpha()) << 24 | channel(color.red()) << 16 | channel(color.green()) << 8 |
           channel(color.blue());
}

void HvPartCache::draw(HvPainter &painter, const HvRect &rect, const HvColor &ground,
                       const Part &part, const Draw &draw)
{
    const HvPoint corner(std::min(rect.left(), rect.right()), std::min(rect.top(), rect.bottom()));
    const double scale = ground.alpha() >= 255 && ground.red() <= 255 && ground.green() <= 255 &&
                                 ground.blue() <= 255
                             ? painter.wholePixelScaleAt(corner)
                             : 0.0;
    // Counted in device pixels at four bytes each. One picture may take a quarter of the limit:
    // 512 by 512 at scale 1 is exactly 1 MiB and may be kept, while one more row means drawing
    // directly.
    const long long pixels = static_cast<long long>(rect.width()) * rect.height() * scale * scale;
    if (scale <= 0.0 || rect.width() <= 0 || rect.height() <= 0 ||
        pixels * 4 > static_cast<long long>(maximumBytes) / 4) {
        draw(painter, rect);
        return;
    }
    thread_local HvPartCache cache;
    const HvImage &kept = cache.picture(part, colorKey(ground), rect, scale, ground, draw);
    if (kept.isNull())
        draw(painter, rect);
    else
        // Opaque all over: copied, it gives the pixels of drawing it.
        painter.copyImage(kept, corner);
}

const HvImage &HvPartCache::picture(const Part &part, uint32_t ground, const HvRect &rect,
                                    double scale, const HvColor &groundColor, const Draw &draw)
{
    const int width = rect.width();
    const int height = rect.height();
    for (auto at = m_entries.begin(); at != m_entries.end(); ++at) {
        if (samePart(at->part, part) && at->ground == ground && at->width == width &&
            at->height == height && at->scale == scale) {
            m_entries.splice(m_entries.begin(), m_entries, at);
            return m_entries.front().picture;
        }
    }
    HvImage picture(HvSize(static_cast<int>(width * scale), static_cast<int>(height * scale)),
                    nullptr, HvImage::ARGB32);
    // With the scale set, the part is painted in the rectangle's own units: 100 by 30 at scale 2
    // fills 200 by 60 pixels.
    picture.setScaleFactor(scale);
    {
        // As the widget does: its ground, then the part over it.
        HvPainter painter(&picture);
        const HvRect whole(0, 0, width, height);
        painter.fillRect(whole, groundColor);
        draw(painter, whole);
    }
    const std::size_t bytes = static_cast<std::size_t>(picture.width()) * picture.height() * 4;
    while (!m_entries.empty() &&
           (m_entries.size() >= maximumEntries || m_bytes + bytes > maximumBytes)) {
        // m_bytes stays the sum over the entries, so the size is subtracted while the last one is
        // still there to be read.
        m_bytes -= static_cast<std::size_t>(m_entries.back().picture.width()) *
                   m_entries.back().picture.height() * 4;
        m_entries.pop_back();
    }
    m_entries.push_front(Entry{part, ground, width, height, scale, std::move(picture)});
    m_bytes += bytes;
    return m_entries.front().picture;
}
