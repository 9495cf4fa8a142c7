// At a scale factor of 2 the window paints at the screen's resolution: lines
// and frames a unit wide cover two device pixels at their full colour, text
// has detail finer than a logical pixel, and images keep their pixels. Read
// back from the back buffer and from the screen.

#include "HvColor.h"
#include "HvImage.h"
#include "HvLabel.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "HvRect.h"
#include "HvSystemWindow.h"

#include "support/HvDriver.h"
#include "support/HvPicture.h"
#include "support/HvTestWindow.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using hvtest::HvTestWindow;
using hvtest::pixelAt;
using hvtest::rgbOf;

namespace {

const HvColor ground(250, 250, 250);
const HvColor ink(20, 40, 160);

// A window at scale 2 whose widget "canvas" (at 10, 10, 120 x 80) draws
// `draw`, painted and on the screen.
struct ScaledWindow
{
    explicit ScaledWindow(std::function<void(HvPainter &)> draw)
    {
        canvas = t.addSpy(t.top, "canvas", HvRect(10, 10, 120, 80));
        canvas->setBackgroundColor(ground);
        canvas->paint = std::move(draw);
    }

    bool show()
    {
        if (!t.show())
            return false;
        t.top->setScaleFactor(2.0);
        // The frame at the new scale has reached the screen once the
        // window's device size is the new one and the screen shows the back
        // buffer's pixel in the canvas.
        return t.runUntil([&] {
            XWindowAttributes attributes{};
            XGetWindowAttributes(t.display(), t.windowId(), &attributes);
            return attributes.width == 400 && buffer().width() == 400 &&
                   screen(30, 30) == (pixelAt(buffer(), 30, 30) & 0xFFFFFF);
        }) && t.settle();
    }

    const HvImage &buffer() const { return *t.window()->backBuffer(); }
    uint32_t device(int x, int y) const { return pixelAt(buffer(), x, y) & 0xFFFFFF; }
    uint32_t screen(int x, int y)
    {
        return hvtest::readPixel(t.display(), t.windowId(), x, y) & 0xFFFFFF;
    }

    HvTestWindow t;
    hvtest::HvSpyWidget *canvas = nullptr;
};

} // namespace

// The canvas's origin is device pixel (20, 20); its logical row 10 is device
// rows 40 and 41.
TEST(HiDpi, UnitLinesAndFramesCoverTwoDevicePixelsAtFullColour)
{
    struct Case
    {
        const char *what;
        std::function<void(HvPainter &)> draw;
    };
    const Case cases[] = {
        {"pen line",
         [](HvPainter &painter) {
             HvPen pen = painter.pen();
             pen.setColor(ink);
             pen.setWidth(1);
             painter.setPen(pen);
             painter.drawLine(5, 10, 100, 10);
         }},
        {"style frame",
         [](HvPainter &painter) {
             painter.fillRoundedFrame(HvRect(5, 10, 95, 30), 0.0, 1.0, ink);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScaledWindow w(c.draw);
        ASSERT_TRUE(w.show());
        EXPECT_EQ(w.buffer().size(), HvSize(400, 300));
        EXPECT_EQ(w.buffer().scaleFactor(), 2.0);
        for (int x : {40, 101, 150}) {
            EXPECT_EQ(w.device(x, 39), rgbOf(ground)) << x;
            EXPECT_EQ(w.device(x, 40), rgbOf(ink)) << x;
            EXPECT_EQ(w.device(x, 41), rgbOf(ink)) << x;
            EXPECT_EQ(w.device(x, 42), rgbOf(ground)) << x;
            // The back buffer reaches the screen pixel for pixel.
            for (int y = 38; y <= 43; ++y)
                EXPECT_EQ(w.screen(x, y), w.device(x, y)) << x << ", " << y;
        }
        hvtest::writePictureOnFailure(w.buffer(), "buffer");
    }
}

// A picture scaled up from logical pixels, sharp or smooth, never changes
// sharply inside one logical pixel: pixel doubling repeats each pixel, and
// blending neighbours steps a quarter of their difference at most. Text
// drawn at the screen's resolution has edges within logical pixels.
TEST(HiDpi, TextInkHasEdgesFinerThanALogicalPixel)
{
    ScaledWindow w([](HvPainter &painter) {
        HvPen pen = painter.pen();
        pen.setColor(HvColor(0, 0, 0));
        painter.setPen(pen);
        painter.setFont(HvFont("DejaVu Sans", 14));
        painter.drawText(4, 30, "Illumination 1/W");
    });
    ASSERT_TRUE(w.show());
    int sharpest = 0;
    int inked = 0;
    for (int y = 20; y < 90; ++y) {
        for (int x = 20; x < 260; x += 2) {
            const int left = static_cast<int>(w.screen(x, y) & 0xFF);
            const int right = static_cast<int>(w.screen(x + 1, y) & 0xFF);
            sharpest = std::max(sharpest, std::abs(left - right));
            inked += left < 128;
        }
    }
    EXPECT_GT(inked, 50);
    EXPECT_GE(sharpest, 160);
    hvtest::writePictureOnFailure(w.buffer(), "buffer");
}

// An image of scale 2 lands pixel for pixel; one of scale 1 is doubled, each
// of its pixels a 2 x 2 block of exactly its colour. A label given the
// picture of scale 2 takes its logical size.
TEST(HiDpi, ImagesKeepTheirPixels)
{
    // Every pixel differs from its neighbours: any blending shows.
    std::vector<uint32_t> pixels(16 * 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[y * 16 + x] = (x + y) % 2 ? 0xFF000000u | (x * 15u) << 16 | (y * 20u) << 8
                                             : 0xFFFFFFFFu - (x * 7u);
    const auto *bytes = reinterpret_cast<const unsigned char *>(pixels.data());
    HvImage sharp(16, 12, bytes, HvImage::ARGB32);
    sharp.setScaleFactor(2.0);
    const HvImage plain(16, 12, bytes, HvImage::ARGB32);
    EXPECT_EQ(sharp.logicalSize(), HvSize(8, 6));
    EXPECT_EQ(plain.logicalSize(), HvSize(16, 12));

    ScaledWindow w([&](HvPainter &painter) {
        painter.drawImage(sharp, 5, 5);
        painter.drawImage(plain, 40, 5);
    });
    auto *label = new HvLabel(w.t.top, sharp);
    label->setPosition(150, 10);
    label->show();
    EXPECT_EQ(label->size(), HvSize(8, 6));
    ASSERT_TRUE(w.show());
    hvtest::HvDriver driver(w.t.app);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            const uint32_t expected = pixels[y * 16 + x] & 0xFFFFFF;
            // The canvas is at device (20, 20), the label at (300, 20).
            EXPECT_EQ(w.device(30 + x, 30 + y), expected) << x << ", " << y;
            EXPECT_EQ(w.screen(300 + x, 20 + y), expected) << x << ", " << y;
            for (int corner = 0; corner < 4; ++corner)
                EXPECT_EQ(w.device(100 + 2 * x + corner % 2, 30 + 2 * y + corner / 2), expected)
                    << x << ", " << y;
        }
    }
    // The kit's picture of a widget is the back buffer's device pixels,
    // which are what the screen shows.
    const HvImage picture = driver.picture(label);
    EXPECT_EQ(picture.size(), HvSize(16, 12));
    EXPECT_EQ(picture.scaleFactor(), 2.0);
    EXPECT_EQ(hvtest::pixelAt(picture, 3, 4) & 0xFFFFFF, pixels[4 * 16 + 3] & 0xFFFFFF);
    hvtest::writePictureOnFailure(w.buffer(), "buffer");
}
