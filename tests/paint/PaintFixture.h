#ifndef PAINTFIXTURE_H
#define PAINTFIXTURE_H

#include "HvCanvasInfo.h"
#include "HvImage.h"
#include "HvPainter.h"
#include "support/HvPicture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>

// A transparent 48 x 48 canvas whose picture is written out when the test
// fails.
class PaintTest : public testing::Test
{
protected:
    void TearDown() override { hvtest::writePictureOnFailure(canvas); }

    uint32_t pixel(int x, int y) const { return hvtest::pixelAt(canvas, x, y); }
    uint32_t alpha(int x, int y) const { return hvtest::alphaOf(pixel(x, y)); }
    // The shared context, made by the first painter on the canvas.
    cairo_t *context() { return canvas.getCanvasInfo()->context; }

    HvImage canvas{48, 48, nullptr, HvImage::ARGB32};
};

// Draws with one painter on the image; the image keeps the context.
inline void paintOn(HvImage &image, const std::function<void(HvPainter &)> &draw)
{
    HvPainter painter(&image);
    draw(painter);
}

const uint32_t opaqueWhite = 0xFFFFFFFF;
const uint32_t opaqueRed = 0xFFFF0000;
const uint32_t opaqueGreen = 0xFF00FF00;
const uint32_t opaqueBlue = 0xFF0000FF;

#endif
