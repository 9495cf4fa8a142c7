#ifndef HVCAIROIMAGEBACKENDCANVAS_H
#define HVCAIROIMAGEBACKENDCANVAS_H

#include "HvCanvasInfo.h"
#include "HvColor.h"
#include "HvImage.h"
#include "HvSize.h"
#include "paint/HvPixelBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

// The pixels of an image and the cairo image surface over them. Without a
// usable size or format there is no canvas info and no pixels; the
// requested size is kept all the same.
class HvCairoImageBackendCanvas
{
public:
    HvCairoImageBackendCanvas(const HvSize &size, HvImage::Format format,
                              const unsigned char *data);
    // ARGB32 over pixels handed over whole, one word per pixel of `size`;
    // null when their number does not match.
    HvCairoImageBackendCanvas(const HvSize &size, HvPixelBuffer &&pixels);
    ~HvCairoImageBackendCanvas();
    HvCairoImageBackendCanvas(const HvCairoImageBackendCanvas &) = delete;
    HvCairoImageBackendCanvas &operator=(const HvCairoImageBackendCanvas &) = delete;

    HvCanvasInfo *getCanvasInfo() const { return m_canvasInfo.get(); }
    const HvSize &size() const { return m_requestedSize; }
    const unsigned char *data() const;
    std::vector<unsigned char> dataCopy() const;
    bool isNull() const { return !m_canvasInfo; }

    void fill(const HvColor &color);
    void convertToGray(double alphaFactor);

private:
    void createSurface();
    // Bracket direct writes to the pixels, as cairo requires.
    void beginPixelChange();
    void endPixelChange();

    std::unique_ptr<HvCanvasInfo> m_canvasInfo;
    // cairo's native 32-bit pixel words, row after row.
    HvPixelBuffer m_buffer;
    HvSize m_requestedSize;
};

#endif
