#ifndef HVCOLOR_H
#define HVCOLOR_H

#include <cstdint>

#include "HvExport.h"

// A colour with straight (not premultiplied) components. Values are stored
// as given, narrowed to 16 bits: 0..255 is meaningful, and drawing treats
// anything above 255 as 255. Callers that take components from users clamp.
class HV_EXPORT HvColor
{
public:
    HvColor() = default;
    HvColor(int red, int green, int blue, int alpha = 255)
        : m_red(static_cast<uint16_t>(red))
        , m_green(static_cast<uint16_t>(green))
        , m_blue(static_cast<uint16_t>(blue))
        , m_alpha(static_cast<uint16_t>(alpha))
    {}

    uint16_t red() const { return m_red; }
    uint16_t green() const { return m_green; }
    uint16_t blue() const { return m_blue; }
    uint16_t alpha() const { return m_alpha; }
    void setRed(int red) { m_red = static_cast<uint16_t>(red); }
    void setGreen(int green) { m_green = static_cast<uint16_t>(green); }
    void setBlue(int blue) { m_blue = static_cast<uint16_t>(blue); }
    void setAlpha(int alpha) { m_alpha = static_cast<uint16_t>(alpha); }

    bool operator==(const HvColor &other) const
    {
        return m_red == other.m_red && m_green == other.m_green && m_blue == other.m_blue &&
               m_alpha == other.m_alpha;
    }
    bool operator!=(const HvColor &other) const { return !(*this == other); }

private:
    // Red, green, blue, alpha: code that packs a colour into one 64-bit word
    // relies on this order.
    uint16_t m_red = 0;
    uint16_t m_green = 0;
    uint16_t m_blue = 0;
    uint16_t m_alpha = 255;
};

#endif
