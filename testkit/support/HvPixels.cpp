/*
 * Reads single pixels out of images, loads PNG files and finds where an image has ink. The
 * counting and bounds functions reach an image's bytes through pixelAt, inkBounds by handing
 * boundsWhere a test on alpha. readPng goes the other way, copying cairo's rows into a buffer from
 * which the image is built.
 */
#include "support/HvPixels.h"

#include "HvCanvasInfo.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace hvtest {

uint32_t pixelAt(const HvImage &image, int x, int y)
{
    if (image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return 0;
    if (const HvCanvasInfo *info = image.getCanvasInfo()) {
        // Cairo may still hold drawing back from the surface's memory; without the flush the bytes
        // read below could be stale.
        if (info->surface)
            cairo_surface_flush(info->surface);
    }
    uint32_t pixel;
    // Rows are packed at four bytes a pixel: in an image 10 wide, (3, 2) is pixel 23, at byte 92.
    std::memcpy(&pixel, image.data() + (static_cast<size_t>(y) * image.width() + x) * 4, 4);
    return pixel;
}

HvImage readPng(const std::string &path)
{
    // Cairo returns a surface object even when reading fails, so the status is tested below and
    // the surface destroyed on either path.
    cairo_surface_t *png = cairo_image_surface_create_from_png(path.c_str());
    HvImage image;
    const cairo_format_t format = cairo_image_surface_get_format(png);
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS &&
        (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24)) {
        const int width = cairo_image_surface_get_width(png);
        const int height = cairo_image_surface_get_height(png);
        const int stride = cairo_image_surface_get_stride(png);
        // HvImage rows follow each other without gaps; cairo's may not.
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * width * 4],
                        cairo_image_surface_get_data(png) + static_cast<size_t>(y) * stride,
                        static_cast<size_t>(width) * 4);
        // An opaque PNG comes as RGB24, whose fourth byte cairo leaves unset.
        if (format == CAIRO_FORMAT_RGB24) {
            for (size_t i = 0; i < pixels.size(); i += 4)
                pixels[i + 3] = 0xFF;
        }
        image = HvImage(width, height, pixels.data(), HvImage::ARGB32);
    }
    cairo_surface_destroy(png);
    return image;
}

int inkedPixelCount(const HvImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += alphaOf(pixelAt(image, x, y)) > 0;
    }
    return count;
}

HvRect inkBounds(const HvImage &image)
{
    return boundsWhere(HvRect(0, 0, image.width(), image.height()),
                       [&](int x, int y) { return alphaOf(pixelAt(image, x, y)) > 0; });
}

HvRect boundsWhere(const HvRect &area, const std::function<bool(int x, int y)> &inked)
{
    // right and bottom are exclusive, hence the + 1 below: a lone hit at (4, 7) gives 4, 7, 5, 8
    // and so a 1 x 1 rectangle.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = area.top(); y < area.bottom(); ++y) {
        for (int x = area.left(); x < area.right(); ++x) {
            if (inked(x, y)) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    // A hit lowers left, so this means there was none; returning here also keeps the subtraction
    // below from overflowing.
    if (left == INT_MAX)
        return HvRect();
    return HvRect(left, top, right - left, bottom - top);
}

} // namespace hvtest
