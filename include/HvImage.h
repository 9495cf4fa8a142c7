#ifndef HVIMAGE_H
#define HVIMAGE_H

#include "HvCanvas.h"
#include "HvColor.h"
#include "HvExport.h"
#include "HvSize.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HvPixelBuffer;

// An in-memory picture of 32-bit pixels that is also a canvas: painters draw
// into it, and painters on other canvases draw it. Pixels are cairo's native
// 32-bit words, alpha in the top byte, then red, green and blue, colour
// premultiplied by alpha; rows follow each other without gaps. An image
// whose size or format is unusable is null: it keeps the requested size and
// format but has no pixels and no canvas info.
class HV_EXPORT HvImage : public HvCanvas
{
public:
    // 32-bit, so that any other value can be passed; it makes a null image.
    enum Format : int32_t
    {
        ARGB32 = 0,
        RGB24 = 1
    };

    HvImage();
    // Copies width x height x 4 bytes from data, or starts transparent black
    // when data is null.
    HvImage(int width, int height, const unsigned char *data, Format format);
    HvImage(const HvSize &size, const unsigned char *data, Format format);
    HvImage(const HvImage &other);
    // The new pixels are made before the old ones go, so self-assignment is
    // safe. Pointers from data() and getCanvasInfo() become invalid.
    HvImage &operator=(const HvImage &other);
    // Take the pixels over without copying them; the moved-from image stays
    // usable (null, or the picture the target held).
    HvImage(HvImage &&other);
    HvImage &operator=(HvImage &&other) noexcept;
    ~HvImage() override;

    // In pixels.
    int width() const;
    int height() const;
    HvSize size() const;
    // Pixels per logical unit: 2 for a picture made for a scale factor of
    // 2.0. Drawn, the image covers its size divided by the factor, so on a
    // window of the same factor each of its pixels lands on one device
    // pixel; painters on the image draw in those units too, and a new
    // factor ends the state earlier painters left on it. 1.0 by default;
    // values that are not a positive number are ignored.
    void setScaleFactor(double scaleFactor);
    double scaleFactor() const;
    // The size in logical units, each side rounded up.
    HvSize logicalSize() const;
    Format format() const;
    const unsigned char *data() const;
    std::vector<unsigned char> dataCopy() const;
    bool isNull() const;

    // Sets every pixel to the colour, premultiplied, components clamped to
    // 0..255.
    void fill(const HvColor &color);
    // Makes every pixel grey (luma of its colour) and scales its alpha by
    // the factor clamped to 0..1.
    void convertToGray(double alphaFactor);

    // Writes the picture to a PNG file (with alpha). False for a null image
    // or a file that cannot be written.
    bool savePng(const std::string &path) const;

    HvCanvasInfo *getCanvasInfo() override;
    const HvCanvasInfo *getCanvasInfo() const;

private:
    friend HvImage hvImageOverPixels(const HvSize &size, HvPixelBuffer &&pixels);

    class HvImageImpl;
    std::unique_ptr<HvImageImpl> m_impl;
};

#endif
