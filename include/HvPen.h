/*
 * Bundles a stroke's style, width and colour into one copyable value that is compared as a whole.
 */
#ifndef HVPEN_H
#define HVPEN_H

#include "HvColor.h"
#include "HvExport.h"

#include <cstdint>

// How strokes look. Unknown styles stroke continuous lines.
class HV_EXPORT HvPen
{
public:
    enum PenStyle
    {
        SolidLine = 1,
        DashLine = 2,
        DotLine = 3
    };

    HvPen() = default;
    // Style and width are stored unchecked, so zero, negative and unknown values read back
    // unchanged.
    HvPen(int32_t style, int32_t width, const HvColor &color)
        : m_style(style)
        , m_width(width)
        , m_color(color)
    {}

    int32_t style() const { return m_style; }
    int32_t width() const { return m_width; }
    const HvColor &color() const { return m_color; }
    void setStyle(int32_t style) { m_style = style; }
    void setWidth(int32_t width) { m_width = width; }
    void setColor(const HvColor &color) { m_color = color; }

    // Compares the stored numbers, not the look: style 0 and SolidLine (1) both stroke continuous
    // lines, yet such pens are unequal.
    bool operator==(const HvPen &other) const
    {
        return m_style == other.m_style && m_width == other.m_width && m_color == other.m_color;
    }
    bool operator!=(const HvPen &other) const { return !(*this == other); }

private:
    int32_t m_style = SolidLine;
    int32_t m_width = 1;
    HvColor m_color{255, 255, 255, 255};
};

#endif
