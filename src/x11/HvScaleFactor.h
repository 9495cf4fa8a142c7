#ifndef HVSCALEFACTOR_H
#define HVSCALEFACTOR_H

#include <climits>
#include <cmath>

// Whether a device scale factor can be used at all. Values read back from
// the server are divided by it, and a factor of zero or less gives window
// sizes the server refuses with an error that ends the program; such
// factors are ignored.
inline bool hvIsUsableScaleFactor(double factor)
{
    return std::isfinite(factor) && factor > 0.0;
}

// `value` times `factor`, truncated toward zero. A usable factor can still be
// so small or so large that the product leaves the range of int (or, as
// 0 times the reciprocal of a tiny factor, is no number at all): such
// products are held at the nearest end of the range, and 0 stays 0.
inline int hvScaled(int value, double factor)
{
    const double product = value * factor;
    if (std::isnan(product))
        return 0;
    if (product >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (product <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(product);
}

#endif
