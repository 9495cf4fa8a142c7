#ifndef HVPIXELS_H
#define HVPIXELS_H

#include "HvImage.h"
#include "HvRect.h"

#include <cstdint>
#include <functional>
#include <string>

// Reading the pixels of images.
namespace hvtest {

// The pixel at (x, y) as cairo's native word: alpha << 24 | red << 16 |
// green << 8 | blue, colour premultiplied. 0 outside the image.
uint32_t pixelAt(const HvImage &image, int x, int y);
inline uint32_t alphaOf(uint32_t pixel)
{
    return pixel >> 24;
}

// The number of pixels with any alpha, and the smallest rectangle holding
// them (a default rectangle when there are none).
int inkedPixelCount(const HvImage &image);
HvRect inkBounds(const HvImage &image);
// The smallest rectangle within `area` that holds every point for which
// `inked` is true; a default rectangle when there is none.
HvRect boundsWhere(const HvRect &area, const std::function<bool(int x, int y)> &inked);

// The picture of a PNG file, as an ARGB32 image; a null image when the file
// cannot be read as a PNG.
HvImage readPng(const std::string &path);

} // namespace hvtest

#endif
