#include "HvPainter.h"

#include "Hv.h"
#include "HvCairoGraphicsBackend.h"
#include "HvImage.h"

#include <cstdlib>

// Forwards every operation to the backend unconditionally; the guards
// against degenerate input live in the public operations.
class HvPainter::HvPainterImpl
{
public:
    HvPainterImpl(HvPainter *painter, HvCanvas *canvas)
        : painter(painter)
        , backend(std::make_unique<HvCairoGraphicsBackend>(canvas))
    {
        // Whatever earlier painters left on the shared context, a new painter
        // starts with its own pen and font.
        backend->setPen(pen);
        backend->setFont(font);
    }

    void drawText(int x, int y, const std::string &text) { backend->drawText(text, x, y); }

    // The font size stands for the text height, with the baseline at the
    // bottom of that box; all divisions truncate.
    void drawText(const HvRect &rect, const std::string &text, int alignment)
    {
        const int size = font.size();
        const int width = getTextWidth(text);
        int x;
        if (alignment == Hv::AlignRight)
            x = rect.right() - width;
        else if (alignment == Hv::AlignLeft)
            x = rect.left();
        else
            x = rect.left() + (std::abs(rect.right() - rect.left()) - width) / 2;
        const int y = rect.top() + size + (std::abs(rect.bottom() - rect.top()) - size) / 2;
        backend->drawText(text, x, y);
    }

    void drawImage(const HvImage &image, int x, int y) { backend->drawImage(image, x, y); }
    void drawImage(const std::string &pngFile, int x, int y) { backend->drawImage(pngFile, x, y); }
    void drawEllipse(const HvPoint &centre, int width, int height)
    {
        backend->drawEllipse(centre, width, height);
    }
    void drawLine(const HvPoint &from, const HvPoint &to) { backend->drawLine(from, to); }
    void drawRect(const HvRect &rect) { backend->drawRect(rect); }
    void drawPolyline(const std::vector<HvPoint> &points) { backend->drawPolyline(points); }
    void drawCurve(const std::vector<HvPoint> &points) { backend->drawCurve(points); }
    void drawPolyline(const std::vector<HvPointF> &points) { backend->drawPolyline(points); }
    void drawSpline(const std::vector<HvPointF> &points) { backend->drawSpline(points); }
    void fillRect(const HvRect &rect, const HvColor &color) { backend->fillRect(rect, color); }
    void paintWithOpacity(int opacity) { backend->paintWithOpacity(opacity); }

    void setPen(const HvPen &newPen)
    {
        backend->setPen(newPen);
        pen = newPen;
    }
    void setFont(const HvFont &newFont)
    {
        font = newFont;
        backend->setFont(font);
    }
    void translate(const HvPoint &offset) { backend->translate(offset); }
    void rotate(double radians) { backend->rotate(radians); }
    void scale(double sx, double sy) { backend->scale(sx, sy); }
    int getTextWidth(const std::string &text) { return backend->getTextWidth(text); }
    void setAntialiasing(int mode) { backend->setAntialiasing(mode); }
    int antialiasing() { return backend->antialiasing(); }

    HvPainter *painter;
    std::unique_ptr<HvCairoGraphicsBackend> backend;
    HvPen pen;
    HvFont font;
};

HvPainter::HvPainter(HvCanvas *canvas)
    : m_impl(std::make_unique<HvPainterImpl>(this, canvas))
{}

HvPainter::~HvPainter() = default;

void HvPainter::drawText(int x, int y, const std::string &text)
{
    if (!text.empty())
        m_impl->drawText(x, y, text);
}

void HvPainter::drawText(const HvPoint &point, const std::string &text)
{
    drawText(point.x(), point.y(), text);
}

void HvPainter::drawText(const HvRect &rect, const std::string &text, int alignment)
{
    if (!text.empty())
        m_impl->drawText(rect, text, alignment);
}

void HvPainter::drawImage(const HvImage &image, int x, int y)
{
    if (!image.isNull())
        m_impl->drawImage(image, x, y);
}

void HvPainter::drawImage(const HvImage &image, const HvPoint &point)
{
    drawImage(image, point.x(), point.y());
}

void HvPainter::drawCircle(int x, int y, int radius)
{
    if (radius > 0)
        m_impl->drawEllipse(HvPoint(x, y), 2 * radius, 2 * radius);
}

void HvPainter::drawCircle(const HvPoint &centre, int radius)
{
    drawCircle(centre.x(), centre.y(), radius);
}

void HvPainter::drawLine(int x1, int y1, int x2, int y2)
{
    drawLine(HvPoint(x1, y1), HvPoint(x2, y2));
}

void HvPainter::drawLine(const HvPoint &from, const HvPoint &to)
{
    if (from != to)
        m_impl->drawLine(from, to);
}

void HvPainter::drawRect(const HvRect &rect)
{
    m_impl->drawRect(rect);
}

void HvPainter::drawPolyline(const std::vector<HvPoint> &points)
{
    if (points.size() >= 2)
        m_impl->drawPolyline(points);
}

void HvPainter::drawCurve(const std::vector<HvPoint> &points)
{
    if (points.size() >= 2)
        m_impl->drawCurve(points);
}

void HvPainter::drawPolyline(const std::vector<HvPointF> &points)
{
    if (points.size() >= 2)
        m_impl->drawPolyline(points);
}

void HvPainter::drawSpline(const std::vector<HvPointF> &points)
{
    if (points.size() >= 2)
        m_impl->drawSpline(points);
}

void HvPainter::fillRect(const HvRect &rect, const HvColor &color)
{
    if (rect.right() != rect.left() && rect.bottom() != rect.top())
        m_impl->fillRect(rect, color);
}

void HvPainter::paintWithOpacity(int opacity)
{
    m_impl->paintWithOpacity(opacity);
}

const HvPen &HvPainter::pen() const
{
    return m_impl->pen;
}

void HvPainter::setPen(const HvPen &pen)
{
    m_impl->setPen(pen);
}

const HvFont &HvPainter::font() const
{
    return m_impl->font;
}

void HvPainter::setFont(const HvFont &font)
{
    m_impl->setFont(font);
}

void HvPainter::translate(const HvPoint &offset)
{
    m_impl->translate(offset);
}

void HvPainter::rotate(double radians)
{
    m_impl->rotate(radians);
}

void HvPainter::scale(double sx, double sy)
{
    m_impl->scale(sx, sy);
}

int HvPainter::getTextWidth(const std::string &text)
{
    return m_impl->getTextWidth(text);
}

void HvPainter::setAntialiasing(Antialiasing mode)
{
    m_impl->setAntialiasing(mode);
}

HvPainter::Antialiasing HvPainter::antialiasing()
{
    return static_cast<Antialiasing>(m_impl->antialiasing());
}
