/*
 * Carries an integer coordinate pair as a value, with arithmetic that treats x and y separately
 * and returns a new point.
 */
#ifndef HVPOINT_H
#define HVPOINT_H

#include <cstdint>

#include "HvExport.h"

// A point in integer pixel coordinates.
class HV_EXPORT HvPoint
{
public:
    HvPoint() = default;
    HvPoint(int32_t x, int32_t y)
        : m_x(x)
        , m_y(y)
    {}

    int32_t x() const { return m_x; }
    int32_t y() const { return m_y; }
    void setX(int32_t x) { m_x = x; }
    void setY(int32_t y) { m_y = y; }

    HvPoint operator+(const HvPoint &other) const { return {m_x + other.m_x, m_y + other.m_y}; }
    // The result may be negative: (5, 7) - (2, 10) gives (3, -3).
    HvPoint operator-(const HvPoint &other) const { return {m_x - other.m_x, m_y - other.m_y}; }
    // Neither coordinate may be INT32_MIN, whose negation does not fit in int32_t.
    HvPoint operator-() const { return {-m_x, -m_y}; }
    bool operator==(const HvPoint &other) const { return m_x == other.m_x && m_y == other.m_y; }
    bool operator!=(const HvPoint &other) const { return !(*this == other); }

private:
    int32_t m_x = 0;
    int32_t m_y = 0;
};

#endif
