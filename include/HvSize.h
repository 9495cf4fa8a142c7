/*
 * Carries a width and height as a value, storing whatever it is given without clamping.
 */
#ifndef HVSIZE_H
#define HVSIZE_H

#include <cstdint>

#include "HvExport.h"

// An extent in pixels; a width or height below 1 counts as empty.
class HV_EXPORT HvSize
{
public:
    HvSize() = default;
    HvSize(int32_t width, int32_t height)
        : m_width(width)
        , m_height(height)
    {}

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    void setWidth(int32_t width) { m_width = width; }
    void setHeight(int32_t height) { m_height = height; }

    // Empty sizes can differ: 0 x 5 and 0 x 0 are unequal here, though both count as empty.
    bool operator==(const HvSize &other) const
    {
        return m_width == other.m_width && m_height == other.m_height;
    }
    bool operator!=(const HvSize &other) const { return !(*this == other); }

private:
    // A default size is 0 x 0, hence empty.
    int32_t m_width = 0;
    int32_t m_height = 0;
};

#endif
