#include "HvCairoGraphicsBackend.h"

#include "Hv.h"
#include "HvCanvas.h"
#include "HvCanvasInfo.h"
#include "HvImage.h"
#include "HvLog.h"
#include "paint/HvCairoPath.h"
#include "paint/HvPangoLibrary.h"
#include "paint/HvTextLayouts.h"
#include "paint/HvValidUtf8.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

const char *const constructorSignature =
    "HvCairoGraphicsBackend::HvCairoGraphicsBackend(HvCanvas *)";
const double colorScale = 1.0 / 255.0;
const double dashPattern[] = {12.0, 8.0};
const double dotPattern[] = {1.0, 2.0};
const double fullTurn = 2.0 * 3.14159265358979323846;

void setSourceColor(cairo_t *cr, const HvColor &color)
{
    cairo_set_source_rgba(cr, color.red() * colorScale, color.green() * colorScale,
                          color.blue() * colorScale, color.alpha() * colorScale);
}

void setDash(cairo_t *cr, int style)
{
    switch (style) {
    case HvPen::DashLine:
        cairo_set_dash(cr, dashPattern, 2, 0.0);
        break;
    case HvPen::DotLine:
        cairo_set_dash(cr, dotPattern, 2, 0.0);
        break;
    default:
        cairo_set_dash(cr, nullptr, 0, 0.0);
        break;
    }
}

cairo_font_slant_t slantOf(int style)
{
    switch (style) {
    case HvFont::StyleItalic:
        return CAIRO_FONT_SLANT_ITALIC;
    case HvFont::StyleOblique:
        return CAIRO_FONT_SLANT_OBLIQUE;
    default:
        return CAIRO_FONT_SLANT_NORMAL;
    }
}

cairo_font_weight_t weightOf(int weight)
{
    return weight == HvFont::WeightBold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL;
}

// Indexed by the painter's antialiasing values 0..3.
const cairo_antialias_t antialiasModes[] = {CAIRO_ANTIALIAS_NONE, CAIRO_ANTIALIAS_GRAY,
                                            CAIRO_ANTIALIAS_SUBPIXEL, CAIRO_ANTIALIAS_BEST};

int antialiasingOf(cairo_antialias_t mode)
{
    switch (mode) {
    case CAIRO_ANTIALIAS_GRAY:
        return 1;
    case CAIRO_ANTIALIAS_SUBPIXEL:
        return 2;
    case CAIRO_ANTIALIAS_BEST:
        return 3;
    default:
        return 0;
    }
}

// The test cairo applies to every transformation step and to the matrix it
// gives; a step that fails it puts the context into an error state for good,
// after which nothing draws on it again.
bool isInvertible(const cairo_matrix_t &m)
{
    const double determinant = m.xx * m.yy - m.yx * m.xy;
    return std::isfinite(determinant) && determinant != 0.0;
}

bool keepsInvertible(cairo_t *cr, const cairo_matrix_t &step)
{
    cairo_matrix_t result;
    cairo_get_matrix(cr, &result);
    cairo_matrix_multiply(&result, &step, &result);
    return isInvertible(step) && isInvertible(result);
}

// The font of a context is part of its shared state, like its cairo font:
// a painter's font stays for the next painter on the same canvas.
const cairo_user_data_key_t fontKey = {};
// The cairo face the toolkit set on the context last.
const cairo_user_data_key_t faceKey = {};

void setContextFont(cairo_t *cr, const HvFont &font)
{
    if (auto *stored = static_cast<HvFont *>(cairo_get_user_data(cr, &fontKey))) {
        *stored = font;
        return;
    }
    auto stored = std::make_unique<HvFont>(font);
    if (cairo_set_user_data(cr, &fontKey, stored.get(), [](void *data) {
            delete static_cast<HvFont *>(data);
        }) == CAIRO_STATUS_SUCCESS)
        stored.release();
}

// A context no painter has given a font yet draws in the default one.
const HvFont &fontOf(cairo_t *cr)
{
    static const HvFont defaultFont;
    const auto *font = static_cast<const HvFont *>(cairo_get_user_data(cr, &fontKey));
    return font ? *font : defaultFont;
}

PangoLayout *layoutOf(cairo_t *cr, const std::string &text)
{
    return HvTextLayouts::forThisThread().layout(cr, fontOf(cr), text);
}

// Pango shapes a text as a whole, in time and memory that grow with it. A
// text longer than this is laid out in pieces cut at character boundaries,
// each placed after the one before; a piece joins its neighbours without
// kerning or shaping across the cut, which only such long texts have.
const std::size_t textPiece = 4096;
// The largest font size the context's cairo font takes.
const int largestFontSize = 4096;

// Calls use(piece) for the text up to its first NUL, piece by piece, until
// use returns false. The NUL is looked for piece by piece too, so a long
// text that stops showing early is never read to its end.
template <typename Use>
void forEachPiece(const std::string &text, Use use)
{
    if (text.size() <= textPiece) {
        use(text);
        return;
    }
    const std::size_t length = text.size();
    std::size_t start = 0;
    while (start < length) {
        std::size_t end = std::min(length, start + textPiece);
        for (int back = 0;
             back < 3 && end < length && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80;
             ++back)
            --end;
        const void *nul = std::memchr(text.data() + start, 0, end - start);
        const std::size_t stop = nul ? static_cast<const char *>(nul) - text.data() : end;
        if (!use(text.substr(start, stop - start)) || nul)
            return;
        start = end;
    }
}

// Whether text from x on can no longer show: only for text that runs to the
// right on an upright, unmirrored matrix, once x is more than an em right
// of the clip.
bool isPastTheClip(cairo_t *cr, double x, int fontSize)
{
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    if (matrix.xx <= 0 || matrix.xy != 0 || matrix.yx != 0)
        return false;
    double left, top, right, bottom;
    cairo_clip_extents(cr, &left, &top, &right, &bottom);
    return x > right + 2.0 * fontSize;
}

int logicalWidth(PangoLayout *layout)
{
    PangoRectangle logical;
    hvPango().pango_layout_get_extents(layout, nullptr, &logical);
    return logical.width;
}

} // namespace

class HV_HIDDEN HvCairoGraphicsBackend::HvCairoGraphicsBackendImpl
{
public:
    explicit HvCairoGraphicsBackendImpl(HvCanvas *canvas)
        : canvas(canvas)
    {}

    HvCanvasInfo *canvasInfo() const { return canvas ? canvas->getCanvasInfo() : nullptr; }

    cairo_t *context() const
    {
        HvCanvasInfo *info = canvasInfo();
        return info ? info->context : nullptr;
    }

    // The first backend on a canvas makes its context; later ones keep the
    // state earlier painters left on it.
    void bindContext()
    {
        HvCanvasInfo *info = canvasInfo();
        if (!info) {
            hvLog(Hv::LogError, constructorSignature, "can't get canvas info");
            return;
        }
        if (info->context) {
            if (cairo_status(info->context) == CAIRO_STATUS_SUCCESS)
                return;
            // A context in an error state draws nothing ever again: a new
            // one takes its place, so that one bad call does not blank the
            // canvas for good.
            hvLog(Hv::LogError, constructorSignature,
                  std::string("replacing a broken Cairo context: ") +
                      cairo_status_to_string(cairo_status(info->context)));
            cairo_destroy(info->context);
            info->context = nullptr;
        }
        // cairo never returns null but a context in an error state; one of
        // those would draw nothing, so it is not kept.
        cairo_t *cr = cairo_create(info->surface);
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
            cairo_destroy(cr);
            hvLog(Hv::LogError, constructorSignature, "can't create Cairo context");
            return;
        }
        info->context = cr;
        cairo_set_font_size(cr, 10.0);
        cairo_set_line_width(cr, 1.0);
    }

    // Paints the source set by the caller and pushes the result to the
    // canvas's surface.
    void paintAndFlush(cairo_t *cr)
    {
        cairo_paint(cr);
        cairo_surface_flush(canvasInfo()->surface);
    }

    HvCanvas *canvas;
};

HvCairoGraphicsBackend::HvCairoGraphicsBackend(HvCanvas *canvas)
    : m_impl(std::make_unique<HvCairoGraphicsBackendImpl>(canvas))
{
    m_impl->bindContext();
}

HvCairoGraphicsBackend::~HvCairoGraphicsBackend() = default;

cairo_t *HvCairoGraphicsBackend::context()
{
    return m_impl->context();
}

void HvCairoGraphicsBackend::drawText(const std::string &text, int x, int y)
{
    cairo_t *cr = context();
    if (!cr)
        return;
    double end = x;
    forEachPiece(text, [&](const std::string &piece) {
        PangoLayout *layout = layoutOf(cr, piece);
        if (!layout)
            return false;
        // Pango places a layout by its top-left corner; the caller gives the
        // start of the baseline.
        const double baseline =
            static_cast<double>(hvPango().pango_layout_get_baseline(layout)) / PANGO_SCALE;
        cairo_move_to(cr, end, y - baseline);
        hvPango().pango_cairo_show_layout(cr, layout);
        end += static_cast<double>(logicalWidth(layout)) / PANGO_SCALE;
        return !isPastTheClip(cr, end, fontOf(cr).size());
    });
    // Like cairo's own text, the current point ends after the text.
    cairo_move_to(cr, end, y);
}

void HvCairoGraphicsBackend::drawImage(const std::string &pngFile, int x, int y)
{
    cairo_t *cr = context();
    if (!cr)
        return;
    cairo_surface_t *picture = cairo_image_surface_create_from_png(pngFile.c_str());
    // A file cairo cannot read gives a surface in an error state, which as a
    // source would put the shared context into an error state for good.
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
        cairo_set_source_surface(cr, picture, x, y);
        m_impl->paintAndFlush(cr);
    }
    cairo_surface_destroy(picture);
}

void HvCairoGraphicsBackend::drawImage(const HvImage &image, int x, int y)
{
    cairo_t *cr = context();
    const HvCanvasInfo *picture = image.getCanvasInfo();
    // An image whose surface could not be made has nothing to paint, and a
    // null source would break the context.
    if (!cr || !picture || !picture->surface)
        return;
    cairo_set_source_surface(cr, picture->surface, x, y);
    // An image of fewer pixels per unit than the canvas, by a whole factor
    // (an icon of scale 1 on a window of scale 2), is magnified pixel by
    // pixel: blended between its pixels it would come out blurred.
    double canvasScale = 1.0;
    double unused = 0.0;
    cairo_surface_get_device_scale(cairo_get_target(cr), &canvasScale, &unused);
    const double magnification = canvasScale / image.scaleFactor();
    if (magnification >= 2.0 && magnification == std::floor(magnification))
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    m_impl->paintAndFlush(cr);
}

// Filled rather than painted: SOURCE would clear the clip outside the image.
void HvCairoGraphicsBackend::copyImage(const HvImage &image, int x, int y)
{
    cairo_t *cr = context();
    const HvCanvasInfo *picture = image.getCanvasInfo();
    if (!cr || !picture || !picture->surface)
        return;
    cairo_set_source_surface(cr, picture->surface, x, y);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, image.width() / image.scaleFactor(),
                    image.height() / image.scaleFactor());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_surface_flush(m_impl->canvasInfo()->surface);
}

void HvCairoGraphicsBackend::drawEllipse(const HvPoint &centre, int width, int height)
{
    if (width != height) {
        hvLog(Hv::LogError, "void HvCairoGraphicsBackend::drawEllipse(const HvPoint &, int, int)",
              "ellipse is not implemented yet");
        return;
    }
    cairo_t *cr = context();
    if (!cr)
        return;
    const int radius = width / 2;
    cairo_move_to(cr, centre.x() + radius, centre.y());
    cairo_arc(cr, centre.x(), centre.y(), radius, 0.0, fullTurn);
    cairo_stroke(cr);
}

void HvCairoGraphicsBackend::drawLine(const HvPoint &from, const HvPoint &to)
{
    cairo_t *cr = context();
    if (!cr)
        return;
    cairo_move_to(cr, from.x() + 0.5, from.y() + 0.5);
    cairo_line_to(cr, to.x() + 0.5, to.y() + 0.5);
    cairo_stroke(cr);
}

void HvCairoGraphicsBackend::drawRect(const HvRect &rect)
{
    cairo_t *cr = context();
    if (!cr)
        return;
    cairo_rectangle(cr, rect.left() + 0.5, rect.top() + 0.5, rect.width(), rect.height());
    cairo_stroke(cr);
}

void HvCairoGraphicsBackend::drawPolyline(const std::vector<HvPoint> &points)
{
    cairo_t *cr = context();
    if (!cr)
        return;
    HvCairoPath::addPolyline(cr, points);
    cairo_stroke(cr);
}

void HvCairoGraphicsBackend::drawCurve(const std::vector<HvPoint> &points)
{
    cairo_t *cr = context();
    if (!cr || points.size() < 2)
        return;
    HvCairoPath::addCurve(cr, points);
    cairo_stroke(cr);
}

void HvCairoGraphicsBackend::drawPolyline(const std::vector<HvPointF> &points)
{
    cairo_t *cr = context();
    if (!cr || points.empty())
        return;
    HvCairoPath::addPolyline(cr, points);
    cairo_stroke(cr);
}

void HvCairoGraphicsBackend::drawSpline(const std::vector<HvPointF> &points)
{
    cairo_t *cr = context();
    if (!cr || points.size() < 2)
        return;
    HvCairoPath::addSpline(cr, points);
    cairo_stroke(cr);
}

void HvCairoGraphicsBackend::fillRect(const HvRect &rect, const HvColor &color)
{
    cairo_t *cr = context();
    if (!cr)
        return;
    cairo_rectangle(cr, rect.left(), rect.top(), rect.width(), rect.height());
    setSourceColor(cr, color);
    cairo_fill(cr);
}

namespace {

// Cuts a radius down to what the rectangle holds; NaN and negative radii
// give square corners.
double fittingRadius(const HvRect &rect, double radius)
{
    const double limit = std::min(rect.width(), rect.height()) / 2.0;
    return radius > 0.0 ? std::min(radius, limit) : 0.0;
}

void addRoundedRect(cairo_t *cr, double x, double y, double width, double height, double radius)
{
    if (radius <= 0.0) {
        cairo_rectangle(cr, x, y, width, height);
        return;
    }
    const double quarter = fullTurn / 4.0;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -quarter, 0.0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0.0, quarter);
    cairo_arc(cr, x + radius, y + height - radius, radius, quarter, 2.0 * quarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2.0 * quarter, 3.0 * quarter);
    cairo_close_path(cr);
}

void addRoundedRect(cairo_t *cr, const HvRect &rect, double radius)
{
    addRoundedRect(cr, std::min(rect.left(), rect.right()), std::min(rect.top(), rect.bottom()),
                   rect.width(), rect.height(), fittingRadius(rect, radius));
}

bool isFinite(const HvPointF &point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// A path through every point, or false when one is not a number: cairo
// would put the shared context into an error state for good.
bool addPath(cairo_t *cr, const std::vector<HvPointF> &points)
{
    if (points.size() < 2 || !std::all_of(points.begin(), points.end(), isFinite))
        return false;
    cairo_move_to(cr, points[0].x(), points[0].y());
    for (std::size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].x(), points[i].y());
    return true;
}

} // namespace

void HvCairoGraphicsBackend::fillRoundedRect(const HvRect &rect, double radius, const HvColor &top,
                                             const HvColor &bottom)
{
    cairo_t *cr = context();
    if (!cr || rect.width() == 0 || rect.height() == 0)
        return;
    cairo_save(cr);
    cairo_new_path(cr);
    addRoundedRect(cr, rect, radius);
    cairo_pattern_t *gradient = nullptr;
    if (top == bottom) {
        setSourceColor(cr, top);
    } else {
        const double upper = std::min(rect.top(), rect.bottom());
        gradient = cairo_pattern_create_linear(0.0, upper, 0.0, upper + rect.height());
        cairo_pattern_add_color_stop_rgba(gradient, 0.0, top.red() * colorScale,
                                          top.green() * colorScale, top.blue() * colorScale,
                                          top.alpha() * colorScale);
        cairo_pattern_add_color_stop_rgba(gradient, 1.0, bottom.red() * colorScale,
                                          bottom.green() * colorScale, bottom.blue() * colorScale,
                                          bottom.alpha() * colorScale);
        cairo_set_source(cr, gradient);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    if (gradient)
        cairo_pattern_destroy(gradient);
}

void HvCairoGraphicsBackend::fillRoundedFrame(const HvRect &rect, double radius, double width,
                                              const HvColor &color)
{
    cairo_t *cr = context();
    const double limit = std::min(rect.width(), rect.height()) / 2.0;
    if (!cr || !(width > 0.0) || limit <= 0.0)
        return;
    width = std::min(width, limit);
    const double outer = fittingRadius(rect, radius);
    const double x = std::min(rect.left(), rect.right());
    const double y = std::min(rect.top(), rect.bottom());
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    addRoundedRect(cr, x, y, rect.width(), rect.height(), outer);
    addRoundedRect(cr, x + width, y + width, rect.width() - 2 * width, rect.height() - 2 * width,
                   std::max(outer - width, 0.0));
    setSourceColor(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}

void HvCairoGraphicsBackend::fillPolygon(const std::vector<HvPointF> &points, const HvColor &color)
{
    cairo_t *cr = context();
    if (!cr)
        return;
    cairo_save(cr);
    cairo_new_path(cr);
    if (addPath(cr, points)) {
        cairo_close_path(cr);
        setSourceColor(cr, color);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void HvCairoGraphicsBackend::fillCircle(const HvPointF &centre, double radius, const HvColor &color)
{
    cairo_t *cr = context();
    if (!cr || !isFinite(centre) || !(radius > 0.0) || !std::isfinite(radius))
        return;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, centre.x(), centre.y(), radius, 0.0, fullTurn);
    setSourceColor(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}

void HvCairoGraphicsBackend::strokePolyline(const std::vector<HvPointF> &points, double width,
                                            const HvColor &color)
{
    cairo_t *cr = context();
    if (!cr || !(width > 0.0) || !std::isfinite(width))
        return;
    cairo_save(cr);
    cairo_new_path(cr);
    if (addPath(cr, points)) {
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_dash(cr, nullptr, 0, 0.0);
        setSourceColor(cr, color);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void HvCairoGraphicsBackend::paintWithOpacity(int opacity)
{
    cairo_t *cr = context();
    if (!cr)
        return;
    const float alpha = static_cast<float>(opacity) * (1.0f / 255.0f);
    cairo_paint_with_alpha(cr, static_cast<double>(alpha));
}

void HvCairoGraphicsBackend::setPen(const HvPen &pen)
{
    cairo_t *cr = context();
    if (!cr)
        return;
    cairo_set_line_width(cr, pen.width());
    setSourceColor(cr, pen.color());
    setDash(cr, pen.style());
}

void HvCairoGraphicsBackend::setFont(const HvFont &font)
{
    cairo_t *cr = context();
    if (!cr)
        return;
    // Every painter starts with the default font, which the shared context
    // mostly holds already: the cairo face is made again only when the font
    // differs in its face, or when something else set the context's face.
    const HvFont &before = fontOf(cr);
    const bool sameFace = cairo_get_user_data(cr, &faceKey) == cairo_get_font_face(cr) &&
                          before.family() == font.family() && before.style() == font.style() &&
                          before.weight() == font.weight();
    setContextFont(cr, font);
    // The context keeps a cairo font too, for code that draws on it with
    // cairo directly. FreeType refuses glyphs of about 65,000 pixels, which
    // would break the context for good.
    const int size = std::clamp(font.size(), -largestFontSize, largestFontSize);
    if (!sameFace) {
        // An invalid family name would break the context like invalid text.
        cairo_font_face_t *face = cairo_toy_font_face_create(
            hvValidUtf8(font.family()).c_str(), slantOf(font.style()), weightOf(font.weight()));
        cairo_set_font_face(cr, face);
        cairo_font_face_destroy(face);
        // Only compared, never used: the context holds the face.
        cairo_set_user_data(cr, &faceKey, cairo_get_font_face(cr), nullptr);
    }
    cairo_set_font_size(cr, size);
}

void HvCairoGraphicsBackend::translate(const HvPoint &offset)
{
    cairo_t *cr = context();
    if (!cr)
        return;
    cairo_translate(cr, offset.x(), offset.y());
}

// Transformations that would break the context are left out.
void HvCairoGraphicsBackend::rotate(double radians)
{
    cairo_t *cr = context();
    if (!cr)
        return;
    cairo_matrix_t step;
    cairo_matrix_init_rotate(&step, radians);
    if (keepsInvertible(cr, step))
        cairo_rotate(cr, radians);
}

void HvCairoGraphicsBackend::scale(double sx, double sy)
{
    cairo_t *cr = context();
    if (!cr)
        return;
    cairo_matrix_t step;
    cairo_matrix_init_scale(&step, sx, sy);
    if (keepsInvertible(cr, step))
        cairo_scale(cr, sx, sy);
}

// The rectangle replaces any path left on the context, which the clip would
// otherwise take in.
void HvCairoGraphicsBackend::setClipRect(const HvRect &rect)
{
    cairo_t *cr = context();
    if (!cr)
        return;
    cairo_new_path(cr);
    cairo_rectangle(cr, std::min(rect.left(), rect.right()), std::min(rect.top(), rect.bottom()),
                    rect.width(), rect.height());
    cairo_clip(cr);
}

void HvCairoGraphicsBackend::resetClip()
{
    cairo_t *cr = context();
    if (!cr)
        return;
    cairo_reset_clip(cr);
}

int HvCairoGraphicsBackend::getTextWidth(const std::string &text)
{
    cairo_t *cr = context();
    if (!cr || text.empty())
        return 0;
    int64_t width = 0;
    forEachPiece(text, [&](const std::string &piece) {
        PangoLayout *layout = layoutOf(cr, piece);
        width += layout ? logicalWidth(layout) : 0;
        return layout != nullptr;
    });
    return static_cast<int>(std::min<int64_t>(width / PANGO_SCALE, INT_MAX));
}

void HvCairoGraphicsBackend::setAntialiasing(int mode)
{
    cairo_t *cr = context();
    if (!cr || mode < 0 || mode > 3)
        return;
    cairo_set_antialias(cr, antialiasModes[mode]);
}

int HvCairoGraphicsBackend::antialiasing()
{
    cairo_t *cr = context();
    return cr ? antialiasingOf(cairo_get_antialias(cr)) : 0;
}

double HvCairoGraphicsBackend::wholePixelScaleAt(const HvPoint &point)
{
    cairo_t *cr = context();
    if (!cr || cairo_get_antialias(cr) != CAIRO_ANTIALIAS_DEFAULT)
        return 0.0;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double scale = 1.0;
    double scaleY = 1.0;
    cairo_surface_get_device_scale(cairo_get_target(cr), &scale, &scaleY);
    if (m.xx != 1.0 || m.yy != 1.0 || m.xy != 0.0 || m.yx != 0.0 || scale != scaleY ||
        scale < 1.0 || scale != std::floor(scale))
        return 0.0;
    const double x = (m.x0 + point.x()) * scale;
    const double y = (m.y0 + point.y()) * scale;
    if (x != std::floor(x) || y != std::floor(y) || std::abs(x) > 1e9 || std::abs(y) > 1e9)
        return 0.0;
    return scale;
}
