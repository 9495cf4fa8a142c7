#ifndef HVSCALEFACTOR_H
#define HVSCALEFACTOR_H

#include <cmath>

// Whether a device scale factor can be used at all. Values read back from
// the server are divided by it, and a factor of zero or less gives window
// sizes the server refuses with an error that ends the program; such
// factors are ignored.
inline bool hvIsUsableScaleFactor(double factor)
{
    return std::isfinite(factor) && factor > 0.0;
}

#endif
