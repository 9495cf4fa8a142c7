/*
 * Forwards drawing calls to a cairo backend that the painter creates for its canvas and owns. Many
 * operations first drop input that would draw nothing, such as empty text, null images or a line
 * of no length, then hand over the rest. The pen and the font are held twice, here for reading
 * back and in the backend for drawing, so each setter updates both. Transformations, clip and
 * antialiasing are passed on without a copy here.
 */
#include "HvPainter.h"

#include "Hv.h"
#include "HvCairoGraphicsBackend.h"
#include "HvImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// The painter's state: the backend on the canvas, and the pen and font last
// given to the backend, which the painter reads back. The guards against
// degenerate input live in the public operations.
class HV_HIDDEN HvPainter::HvPainterImpl
{
public:
    // The backend is declared first, but pen and font are constructed too by the time the body
    // runs, so their defaults can be handed over there.
    explicit HvPainterImpl(HvCanvas *canvas)
        : backend(std::make_unique<HvCairoGraphicsBackend>(canvas))
    {
        // Whatever earlier painters left on the shared context, a new painter
        // starts with its own pen and font.
        backend->setPen(pen);
        backend->setFont(font);
    }

    // The font size stands for the text height, with the baseline at the
    // bottom of that box; all divisions truncate.
    void drawText(const HvRect &rect, const std::string &text, int alignment)
    {
        // In 64 bits, held within int: rectangles and texts at the ends of
        // the range must not overflow.
        const int64_t size = font.size();
        // The backend measures with the font it was last given, which setFont keeps equal to the
        // one whose size is read above.
        const int64_t width = backend->getTextWidth(text);
        int64_t x;
        // Any alignment other than right or left centres the text. From left 10 to right 110, a
        // text 40 wide starts at 10 + (100 - 40) / 2 = 40; one 140 wide starts at -10 and hangs
        // over both sides equally.
        if (alignment == Hv::AlignRight)
            x = rect.right() - width;
        else if (alignment == Hv::AlignLeft)
            x = rect.left();
        else
            x = rect.left() + (std::abs(int64_t(rect.right()) - rect.left()) - width) / 2;
        // With top 0, bottom 30 and size 12 the baseline is 0 + 12 + (30 - 12) / 2 = 21, which
        // leaves 9 above the text box and 9 below it.
        const int64_t y =
            rect.top() + size + (std::abs(int64_t(rect.bottom()) - rect.top()) - size) / 2;
        auto held = [](int64_t value) {
            return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
        };
        backend->drawText(text, held(x), held(y));
    }

    std::unique_ptr<HvCairoGraphicsBackend> backend;
    HvPen pen;
    HvFont font;
};

HvPainter::HvPainter(HvCanvas *canvas)
    : m_impl(std::make_unique<HvPainterImpl>(canvas))
{}

HvPainter::~HvPainter() = default;

void HvPainter::drawText(int x, int y, const std::string &text)
{
    if (!text.empty())
        m_impl->backend->drawText(text, x, y);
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
        m_impl->backend->drawImage(image, x, y);
}

void HvPainter::drawImage(const HvImage &image, const HvPoint &point)
{
    drawImage(image, point.x(), point.y());
}

void HvPainter::copyImage(const HvImage &image, const HvPoint &point)
{
    if (!image.isNull())
        m_impl->backend->copyImage(image, point.x(), point.y());
}

void HvPainter::drawCircle(int x, int y, int radius)
{
    // The backend takes the full width and height, so radius 5 becomes 10 by 10.
    if (radius > 0)
        m_impl->backend->drawEllipse(HvPoint(x, y), 2 * radius, 2 * radius);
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
        m_impl->backend->drawLine(from, to);
}

void HvPainter::drawRect(const HvRect &rect)
{
    m_impl->backend->drawRect(rect);
}

void HvPainter::drawPolyline(const std::vector<HvPoint> &points)
{
    // The count includes repeated points, so two equal points still pass.
    if (points.size() >= 2)
        m_impl->backend->drawPolyline(points);
}

void HvPainter::drawCurve(const std::vector<HvPoint> &points)
{
    if (points.size() >= 2)
        m_impl->backend->drawCurve(points);
}

void HvPainter::drawPolyline(const std::vector<HvPointF> &points)
{
    if (points.size() >= 2)
        m_impl->backend->drawPolyline(points);
}

void HvPainter::drawSpline(const std::vector<HvPointF> &points)
{
    if (points.size() >= 2)
        m_impl->backend->drawSpline(points);
}

void HvPainter::fillRect(const HvRect &rect, const HvColor &color)
{
    // Only a width or height of zero is dropped; a rectangle with right less than left still
    // reaches the backend.
    if (rect.right() != rect.left() && rect.bottom() != rect.top())
        m_impl->backend->fillRect(rect, color);
}

void HvPainter::fillRoundedRect(const HvRect &rect, double radius, const HvColor &color)
{
    // A single colour goes through the two-colour call as both its ends.
    m_impl->backend->fillRoundedRect(rect, radius, color, color);
}

void HvPainter::fillRoundedRect(const HvRect &rect, double radius, const HvColor &top,
                                const HvColor &bottom)
{
    m_impl->backend->fillRoundedRect(rect, radius, top, bottom);
}

void HvPainter::fillRoundedFrame(const HvRect &rect, double radius, double width,
                                 const HvColor &color)
{
    m_impl->backend->fillRoundedFrame(rect, radius, width, color);
}

void HvPainter::fillPolygon(const std::vector<HvPointF> &points, const HvColor &color)
{
    if (points.size() >= 3)
        m_impl->backend->fillPolygon(points, color);
}

void HvPainter::fillCircle(const HvPointF &centre, double radius, const HvColor &color)
{
    m_impl->backend->fillCircle(centre, radius, color);
}

void HvPainter::strokePolyline(const std::vector<HvPointF> &points, double width,
                               const HvColor &color)
{
    if (points.size() >= 2)
        m_impl->backend->strokePolyline(points, width, color);
}

void HvPainter::paintWithOpacity(int opacity)
{
    m_impl->backend->paintWithOpacity(opacity);
}

// The reference points into the painter: it shows later setPen calls and must not outlive the
// painter.
const HvPen &HvPainter::pen() const
{
    return m_impl->pen;
}

void HvPainter::setPen(const HvPen &pen)
{
    m_impl->backend->setPen(pen);
    m_impl->pen = pen;
}

const HvFont &HvPainter::font() const
{
    return m_impl->font;
}

void HvPainter::setFont(const HvFont &font)
{
    // Text in a rectangle takes its height from this copy and its width from the backend's, so the
    // two must change together.
    m_impl->font = font;
    m_impl->backend->setFont(font);
}

void HvPainter::translate(const HvPoint &offset)
{
    m_impl->backend->translate(offset);
}

void HvPainter::rotate(double radians)
{
    m_impl->backend->rotate(radians);
}

void HvPainter::scale(double sx, double sy)
{
    m_impl->backend->scale(sx, sy);
}

void HvPainter::setClipRect(const HvRect &rect)
{
    m_impl->backend->setClipRect(rect);
}

void HvPainter::resetClip()
{
    m_impl->backend->resetClip();
}

int HvPainter::getTextWidth(const std::string &text)
{
    return m_impl->backend->getTextWidth(text);
}

void HvPainter::setAntialiasing(Antialiasing mode)
{
    m_impl->backend->setAntialiasing(mode);
}

HvPainter::Antialiasing HvPainter::antialiasing()
{
    // The backend's value is cast as it is, so it has to number the modes as Antialiasing does.
    return static_cast<Antialiasing>(m_impl->backend->antialiasing());
}

double HvPainter::wholePixelScaleAt(const HvPoint &point)
{
    return m_impl->backend->wholePixelScaleAt(point);
}
