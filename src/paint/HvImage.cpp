/*
 * Keeps a picture as a format, a scale factor and one canvas that holds the pixels and the cairo
 * surface. Public calls pass through to that canvas; copying an image builds a new canvas from the
 * other's pixels, while moving swaps the whole state. The scale belongs to the image and not to
 * the canvas, so it has to be put on the surface again each time createImage replaces the canvas.
 */
#include "HvImage.h"

#include "paint/HvCairoImageBackendCanvas.h"
#include "paint/HvImagePixels.h"

#include <cairo.h>

#include <cmath>

// The image's format and its pixels; the canvas is replaced whole whenever
// the picture changes size or format.
class HV_HIDDEN HvImage::HvImageImpl
{
public:
    HvImageImpl()
        : canvas(std::make_unique<HvCairoImageBackendCanvas>(HvSize(), HvImage::ARGB32, nullptr))
    {}
    virtual ~HvImageImpl() = default;

    // The new canvas is complete before the old one goes, so the data may
    // come from the old one.
    void createImage(const HvSize &size, HvImage::Format newFormat, const unsigned char *data)
    {
        // Building can throw; format and canvas are still the old pair then.
        auto fresh = std::make_unique<HvCairoImageBackendCanvas>(size, newFormat, data);
        format = newFormat;
        canvas = std::move(fresh);
        // cairo starts a surface at device scale 1, so only another factor needs applying.
        if (scale != 1.0)
            applyScale();
    }

    // A context made before keeps the old scale in its state (its clip,
    // its path), so it goes; the next painter makes a fresh one.
    void applyScale()
    {
        HvCanvasInfo *info = canvas->getCanvasInfo();
        if (!info || !info->surface)
            return;
        if (info->context) {
            cairo_destroy(info->context);
            info->context = nullptr;
        }
        cairo_surface_set_device_scale(info->surface, scale, scale);
    }

    HvImage::Format format = HvImage::ARGB32;
    double scale = 1.0;
    std::unique_ptr<HvCairoImageBackendCanvas> canvas;
};

HvImage::HvImage()
    : m_impl(std::make_unique<HvImageImpl>())
{}

HvImage::HvImage(int width, int height, const unsigned char *data, Format format)
    : HvImage(HvSize(width, height), data, format)
{}

HvImage::HvImage(const HvSize &size, const unsigned char *data, Format format)
    : m_impl(std::make_unique<HvImageImpl>())
{
    m_impl->createImage(size, format, data);
}

HvImage::HvImage(const HvImage &other)
    : m_impl(std::make_unique<HvImageImpl>())
{
    m_impl->scale = other.m_impl->scale;
    m_impl->createImage(other.size(), other.format(), other.data());
}

HvImage &HvImage::operator=(const HvImage &other)
{
    // The scale goes first because createImage puts it on the new surface. Assigning an image to
    // itself works too: its pixels are read before the old canvas goes.
    m_impl->scale = other.m_impl->scale;
    m_impl->createImage(other.size(), other.format(), other.data());
    return *this;
}

HvImage::HvImage(HvImage &&other)
    : m_impl(std::make_unique<HvImageImpl>())
{
    // The other image is left with the new empty state, so it can still be used and assigned to.
    m_impl.swap(other.m_impl);
}

HvImage &HvImage::operator=(HvImage &&other) noexcept
{
    // The other image takes over this one's old pixels and holds them until it is destroyed or
    // changed.
    m_impl.swap(other.m_impl);
    return *this;
}

HvImage::~HvImage() = default;

HvImage hvImageOverPixels(const HvSize &size, HvPixelBuffer &&pixels)
{
    // The default image already has the ARGB32 format of these pixels and a scale of 1, so only
    // the canvas is exchanged.
    HvImage image;
    image.m_impl->canvas = std::make_unique<HvCairoImageBackendCanvas>(size, std::move(pixels));
    return image;
}

int HvImage::width() const
{
    return m_impl->canvas->size().width();
}

int HvImage::height() const
{
    return m_impl->canvas->size().height();
}

HvSize HvImage::size() const
{
    return m_impl->canvas->size();
}

void HvImage::setScaleFactor(double scaleFactor)
{
    if (!std::isfinite(scaleFactor) || scaleFactor <= 0.0)
        return;
    // Applying the same scale again would needlessly destroy the context.
    if (scaleFactor == m_impl->scale)
        return;
    m_impl->scale = scaleFactor;
    m_impl->applyScale();
}

double HvImage::scaleFactor() const
{
    return m_impl->scale;
}

HvSize HvImage::logicalSize() const
{
    const double scale = m_impl->scale;
    auto units = [scale](int pixels) {
        // Rounded up so that the units cover all the pixels: 101 pixels at scale 2 give 51 units.
        return scale == 1.0 ? pixels : static_cast<int>(std::ceil(pixels / scale));
    };
    return HvSize(units(width()), units(height()));
}

HvImage::Format HvImage::format() const
{
    return m_impl->format;
}

const unsigned char *HvImage::data() const
{
    return m_impl->canvas->data();
}

std::vector<unsigned char> HvImage::dataCopy() const
{
    return m_impl->canvas->dataCopy();
}

bool HvImage::isNull() const
{
    return m_impl->canvas->isNull();
}

void HvImage::fill(const HvColor &color)
{
    m_impl->canvas->fill(color);
}

void HvImage::convertToGray(double alphaFactor)
{
    m_impl->canvas->convertToGray(alphaFactor);
}

bool HvImage::savePng(const std::string &path) const
{
    const HvCanvasInfo *info = getCanvasInfo();
    if (!info || !info->surface)
        return false;
    return cairo_surface_write_to_png(info->surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

HvCanvasInfo *HvImage::getCanvasInfo()
{
    return m_impl->canvas->getCanvasInfo();
}

const HvCanvasInfo *HvImage::getCanvasInfo() const
{
    return m_impl->canvas->getCanvasInfo();
}
