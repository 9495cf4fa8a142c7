#ifndef HVPOINTF_H
#define HVPOINTF_H

#include "HvExport.h"

// A point in double-precision coordinates, for real-coordinate polylines and
// splines. Points with a NaN coordinate never compare equal.
class HV_EXPORT HvPointF
{
public:
    HvPointF() = default;
    HvPointF(double x, double y)
        : m_x(x)
        , m_y(y)
    {}

    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double x) { m_x = x; }
    void setY(double y) { m_y = y; }

    bool operator==(const HvPointF &other) const { return m_x == other.m_x && m_y == other.m_y; }
    bool operator!=(const HvPointF &other) const { return !(*this == other); }

private:
    double m_x = 0.0;
    double m_y = 0.0;
};

#endif
