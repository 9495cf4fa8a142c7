#include "HvImage.h"

#include "paint/HvCairoImageBackendCanvas.h"

#include <cairo.h>

class HvImage::HvImageImpl
{
public:
    explicit HvImageImpl(HvImage *image)
        : image(image)
        , canvas(std::make_unique<HvCairoImageBackendCanvas>(HvSize(), HvImage::ARGB32, nullptr))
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

    int width() const { return canvas->size().width(); }
    int height() const { return canvas->size().height(); }
    HvSize size() const { return canvas->size(); }
    const unsigned char *data() const { return canvas->data(); }
    std::vector<unsigned char> dataCopy() const { return canvas->dataCopy(); }
    bool isNull() const { return canvas->isNull(); }
    void fill(const HvColor &color) { canvas->fill(color); }
    void convertToGray(double alphaFactor) { canvas->convertToGray(alphaFactor); }

    HvImage *image;
    HvImage::Format format = HvImage::ARGB32;
    std::unique_ptr<HvCairoImageBackendCanvas> canvas;
};

HvImage::HvImage()
    : m_impl(std::make_unique<HvImageImpl>(this))
{}

HvImage::HvImage(int width, int height, const unsigned char *data, Format format)
    : HvImage(HvSize(width, height), data, format)
{}

HvImage::HvImage(const HvSize &size, const unsigned char *data, Format format)
    : m_impl(std::make_unique<HvImageImpl>(this))
{
    m_impl->createImage(size, format, data);
}

HvImage::HvImage(const HvImage &other)
    : m_impl(std::make_unique<HvImageImpl>(this))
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
    return m_impl->width();
}

int HvImage::height() const
{
    return m_impl->height();
}

HvSize HvImage::size() const
{
    return m_impl->size();
}

HvImage::Format HvImage::format() const
{
    return m_impl->format;
}

const unsigned char *HvImage::data() const
{
    return m_impl->data();
}

std::vector<unsigned char> HvImage::dataCopy() const
{
    return m_impl->dataCopy();
}

bool HvImage::isNull() const
{
    return m_impl->isNull();
}

void HvImage::fill(const HvColor &color)
{
    m_impl->fill(color);
}

void HvImage::convertToGray(double alphaFactor)
{
    m_impl->convertToGray(alphaFactor);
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
