#include "HvImage.h"

#include "paint/HvCairoImageBackendCanvas.h"

#include <cairo.h>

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
        auto fresh = std::make_unique<HvCairoImageBackendCanvas>(size, newFormat, data);
        format = newFormat;
        canvas = std::move(fresh);
    }

    HvImage::Format format = HvImage::ARGB32;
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
    m_impl->createImage(other.size(), other.format(), other.data());
}

HvImage &HvImage::operator=(const HvImage &other)
{
    m_impl->createImage(other.size(), other.format(), other.data());
    return *this;
}

HvImage::~HvImage() = default;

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
