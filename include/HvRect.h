#ifndef HVRECT_H
#define HVRECT_H

#include "HvExport.h"
#include "HvPoint.h"
#include "HvSize.h"

#include <cstdint>
#include <cstdlib>

// A rectangle as two corners. The bottom-right corner is one past the last
// covered pixel: a 200 x 100 widget has the rectangle (0, 0) to (200, 100).
// Extents are absolute, so corners given in the wrong order still report a
// positive width and height.
class HV_EXPORT HvRect
{
public:
    HvRect() = default;
    HvRect(int32_t x, int32_t y, int32_t width, int32_t height)
        : m_left(x)
        , m_top(y)
        , m_right(x + width)
        , m_bottom(y + height)
    {}
    HvRect(const HvPoint &topLeft, const HvSize &size)
        : HvRect(topLeft.x(), topLeft.y(), size.width(), size.height())
    {}

    int32_t left() const { return m_left; }
    int32_t top() const { return m_top; }
    int32_t right() const { return m_right; }
    int32_t bottom() const { return m_bottom; }
    HvPoint topLeft() const { return {m_left, m_top}; }
    HvPoint bottomRight() const { return {m_right, m_bottom}; }
    int32_t width() const { return std::abs(m_right - m_left); }
    int32_t height() const { return std::abs(m_bottom - m_top); }

private:
    int32_t m_left = 0;
    int32_t m_top = 0;
    int32_t m_right = 0;
    int32_t m_bottom = 0;
};

#endif
