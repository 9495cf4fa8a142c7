#include "paint/HvCairoImageBackendCanvas.h"

#include "Hv.h"
#include "HvLog.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

const int bytesPerPixel = 4;

int clampedComponent(int value)
{
    return std::min(std::max(value, 0), 255);
}

// The colour as cairo stores it: alpha << 24 | red << 16 | green << 8 |
// blue, colour premultiplied by alpha and rounded.
uint32_t pixelWord(const HvColor &color)
{
    const int alpha = clampedComponent(color.alpha());
    auto premultiplied = [alpha](int component) -> uint32_t {
        return static_cast<uint32_t>((clampedComponent(component) * alpha + 127) / 255);
    };
    return static_cast<uint32_t>(alpha) << 24 | premultiplied(color.red()) << 16 |
           premultiplied(color.green()) << 8 | premultiplied(color.blue());
}

// The straight value of a premultiplied component; data handed in by the
// caller may hold colour above alpha, which counts as full.
double straightComponent(uint32_t component, uint32_t alpha)
{
    return std::min(component * 255.0 / alpha, 255.0);
}

uint32_t grayWord(uint32_t word, double alphaFactor)
{
    const uint32_t alpha = word >> 24;
    const int grayAlpha = clampedComponent(static_cast<int>(alpha * alphaFactor));
    if (alpha == 0 || grayAlpha == 0)
        return 0;
    const double luma = 0.299 * straightComponent(word >> 16 & 0xFF, alpha) +
                        0.587 * straightComponent(word >> 8 & 0xFF, alpha) +
                        0.114 * straightComponent(word & 0xFF, alpha);
    // Premultiplied by the new alpha, the grey never exceeds it.
    const uint32_t gray =
        static_cast<uint32_t>(std::min(static_cast<int>(luma * grayAlpha / 255.0), grayAlpha));
    return static_cast<uint32_t>(grayAlpha) << 24 | gray << 16 | gray << 8 | gray;
}

// Pixels that outlive their canvas: see the destructor.
const cairo_user_data_key_t orphanedPixelsKey = {};

void releaseOrphanedPixels(void *pixels)
{
    delete static_cast<HvPixelBuffer *>(pixels);
}

} // namespace

HvCairoImageBackendCanvas::HvCairoImageBackendCanvas(const HvSize &size, HvImage::Format format,
                                                     const unsigned char *data)
    : m_requestedSize(size)
{
    if (format != HvImage::ARGB32 && format != HvImage::RGB24)
        return;
    const int width = size.width();
    const int height = size.height();
    if (width < 1 || height < 1)
        return;
    // cairo addresses the pixels with int strides and offsets. Divided, not
    // multiplied: the product of two large sides overflows even 64 bits.
    if (width > INT_MAX / bytesPerPixel / height)
        return;
    const size_t byteCount = static_cast<size_t>(width) * height * bytesPerPixel;
    m_buffer = HvPixelBuffer(static_cast<size_t>(width) * height);
    if (m_buffer.empty()) {
        hvLog(Hv::LogError,
              "HvCairoImageBackendCanvas::HvCairoImageBackendCanvas(const HvSize &, "
              "HvImage::Format, const unsigned char *)",
              "no memory for the pixels");
        return;
    }
    if (data)
        std::memcpy(m_buffer.data(), data, byteCount);
    createSurface();
}

HvCairoImageBackendCanvas::HvCairoImageBackendCanvas(const HvSize &size, HvPixelBuffer &&pixels)
    : m_buffer(std::move(pixels))
    , m_requestedSize(size)
{
    const int width = size.width();
    const int height = size.height();
    if (width >= 1 && height >= 1 && width <= INT_MAX / bytesPerPixel / height &&
        m_buffer.size() == static_cast<size_t>(width) * height)
        createSurface();
}

// Both formats are drawn as ARGB32: the fourth byte always counts as alpha.
void HvCairoImageBackendCanvas::createSurface()
{
    const int width = m_requestedSize.width();
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    m_canvasInfo = std::make_unique<HvCanvasInfo>();
    cairo_surface_t *surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char *>(m_buffer.data()), CAIRO_FORMAT_ARGB32, width,
        m_requestedSize.height(), stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        hvLog(Hv::LogError,
              "HvCairoImageBackendCanvas::HvCairoImageBackendCanvas(const HvSize &, "
              "HvImage::Format, const unsigned char *)",
              "can't create cairo surface");
        return;
    }
    m_canvasInfo->surface = surface;
}

HvCairoImageBackendCanvas::~HvCairoImageBackendCanvas()
{
    if (!m_canvasInfo)
        return;
    if (m_canvasInfo->context)
        cairo_destroy(m_canvasInfo->context);
    cairo_surface_t *surface = m_canvasInfo->surface;
    if (!surface)
        return;
    // NOTE: drawing an image leaves its surface as the source of the target's
    // context, so that context may still read these pixels after the image is
    // gone. The pixels then pass to the surface, which frees them with its
    // last reference.
    if (cairo_surface_get_reference_count(surface) > 1) {
        auto pixels = std::make_unique<HvPixelBuffer>(std::move(m_buffer));
        // The surface owns them from here on. Out of memory, a finished
        // surface draws nothing instead.
        if (cairo_surface_set_user_data(surface, &orphanedPixelsKey, pixels.get(),
                                        releaseOrphanedPixels) == CAIRO_STATUS_SUCCESS)
            pixels.release();
        else
            cairo_surface_finish(surface);
    }
    cairo_surface_destroy(surface);
}

const unsigned char *HvCairoImageBackendCanvas::data() const
{
    return m_buffer.empty() ? nullptr : reinterpret_cast<const unsigned char *>(m_buffer.data());
}

std::vector<unsigned char> HvCairoImageBackendCanvas::dataCopy() const
{
    const unsigned char *bytes = data();
    return std::vector<unsigned char>(bytes, bytes + m_buffer.size() * bytesPerPixel);
}

void HvCairoImageBackendCanvas::fill(const HvColor &color)
{
    beginPixelChange();
    std::fill(m_buffer.begin(), m_buffer.end(), pixelWord(color));
    endPixelChange();
}

void HvCairoImageBackendCanvas::convertToGray(double alphaFactor)
{
    // Written so that a NaN factor counts as 0 like a negative one: it would
    // reach the integer conversion of the alpha otherwise.
    const double factor = alphaFactor > 0.0 ? std::min(alphaFactor, 1.0) : 0.0;
    beginPixelChange();
    for (uint32_t &word : m_buffer)
        word = grayWord(word, factor);
    endPixelChange();
}

// Flushing first lets cairo finish its own drawing and detach the copies it
// shares with the pixels (recorded drawings keep the old picture); marking
// dirty afterwards stops it from trusting what it knew about them, such as
// having cleared the surface, which would make drawing the image paint
// nothing.
void HvCairoImageBackendCanvas::beginPixelChange()
{
    if (m_canvasInfo && m_canvasInfo->surface)
        cairo_surface_flush(m_canvasInfo->surface);
}

void HvCairoImageBackendCanvas::endPixelChange()
{
    if (m_canvasInfo && m_canvasInfo->surface)
        cairo_surface_mark_dirty(m_canvasInfo->surface);
}
