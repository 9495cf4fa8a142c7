#ifndef HVPAINTER_H
#define HVPAINTER_H

#include "HvColor.h"
#include "HvExport.h"
#include "HvFont.h"
#include "HvPen.h"
#include "HvPoint.h"
#include "HvPointF.h"
#include "HvRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HvCanvas;
class HvImage;

// A short-lived drawing interface on one canvas. Every new painter starts
// with a white, solid, 1-unit pen and the default font, but all painters of
// a canvas share one context that is never saved or restored: transforms,
// antialiasing and sources outlive the painter that set them. After fillRect
// the source is the fill colour and after drawImage it is the image, until
// the next setPen. Degenerate input (empty text, a null image, a radius
// below 1, a zero-length line, fewer than two points, an empty fill) draws
// nothing.
class HV_EXPORT HvPainter
{
public:
    // 32-bit, so that any other value can be passed; setAntialiasing ignores
    // it.
    enum Antialiasing : int32_t
    {
        AntialiasingNone = 0,
        AntialiasingGray = 1,
        AntialiasingSubpixel = 2,
        AntialiasingBest = 3
    };

    explicit HvPainter(HvCanvas *canvas);
    ~HvPainter();
    HvPainter(const HvPainter &) = delete;
    HvPainter &operator=(const HvPainter &) = delete;

    // (x, y) is the start of the baseline.
    void drawText(int x, int y, const std::string &text);
    void drawText(const HvPoint &point, const std::string &text);
    // Centred vertically, with the font size taken as the text height; left
    // or right aligned for Hv::AlignLeft and Hv::AlignRight, else centred.
    // Nothing is clipped.
    void drawText(const HvRect &rect, const std::string &text, int alignment);
    // (x, y) is the image's top-left corner.
    void drawImage(const HvImage &image, int x, int y);
    void drawImage(const HvImage &image, const HvPoint &point);
    // The image's pixels, alpha and all, in place of those under its
    // rectangle, without blending: for an opaque image the pixels drawImage
    // gives, at a fraction of the cost. The source is the image afterwards.
    void copyImage(const HvImage &image, const HvPoint &point);
    void drawCircle(int x, int y, int radius);
    void drawCircle(const HvPoint &centre, int radius);
    void drawLine(int x1, int y1, int x2, int y2);
    void drawLine(const HvPoint &from, const HvPoint &to);
    void drawRect(const HvRect &rect);
    void drawPolyline(const std::vector<HvPoint> &points);
    void drawCurve(const std::vector<HvPoint> &points);
    void drawPolyline(const std::vector<HvPointF> &points);
    // A smooth curve through every point.
    void drawSpline(const std::vector<HvPointF> &points);
    void fillRect(const HvRect &rect, const HvColor &color);
    // Filled shapes in the colours given, for the style's chrome. They
    // ignore the pen and, unlike fillRect, leave the context's source as it
    // was. Radii are limited to half the shorter side; coordinates that are
    // not numbers draw nothing.
    void fillRoundedRect(const HvRect &rect, double radius, const HvColor &color);
    // A vertical gradient from `top` at the top edge to `bottom` at the
    // bottom edge.
    void fillRoundedRect(const HvRect &rect, double radius, const HvColor &top,
                         const HvColor &bottom);
    // The band `width` wide just inside the edge of the rounded rectangle:
    // a frame that stays whole-pixel at any whole scale factor.
    void fillRoundedFrame(const HvRect &rect, double radius, double width, const HvColor &color);
    void fillPolygon(const std::vector<HvPointF> &points, const HvColor &color);
    void fillCircle(const HvPointF &centre, double radius, const HvColor &color);
    // A line through the points with round ends and joins, on the exact
    // coordinates given.
    void strokePolyline(const std::vector<HvPointF> &points, double width, const HvColor &color);
    // Paints the current source over the whole canvas, opacity 0..255.
    void paintWithOpacity(int opacity);

    const HvPen &pen() const;
    void setPen(const HvPen &pen);
    const HvFont &font() const;
    void setFont(const HvFont &font);
    void translate(const HvPoint &offset);
    void rotate(double radians);
    void scale(double sx, double sy);
    // Drawing stays inside the rectangle (in the painter's coordinates now)
    // until resetClip. Like the transform, the clip belongs to the context
    // that every painter of the canvas shares: reset it when done.
    void setClipRect(const HvRect &rect);
    void resetClip();
    int getTextWidth(const std::string &text);
    // Values outside the enumeration are ignored.
    void setAntialiasing(Antialiasing mode);
    Antialiasing antialiasing();
    // For pictures kept to be drawn again: the canvas's device scale factor
    // when an image of that factor drawn with its corner at `point` lands
    // pixel for pixel and drawing here goes as on a fresh image (the
    // context only translates, the factor is whole, antialiasing is cairo's
    // default); 0 otherwise.
    double wholePixelScaleAt(const HvPoint &point);

private:
    class HvPainterImpl;
    std::unique_ptr<HvPainterImpl> m_impl;
};

#endif
