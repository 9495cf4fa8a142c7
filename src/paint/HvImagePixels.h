#ifndef HVIMAGEPIXELS_H
#define HVIMAGEPIXELS_H

#include "HvImage.h"
#include "HvSize.h"
#include "paint/HvPixelBuffer.h"

// An ARGB32 image of `size` over pixels that another part owns: the native
// window's back buffer in memory it shares with the X server. Null when
// their number does not match the size.
HvImage hvImageOverPixels(const HvSize &size, HvPixelBuffer &&pixels);

#endif
