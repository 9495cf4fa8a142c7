#ifndef HVCAIROGRAPHICSBACKEND_H
#define HVCAIROGRAPHICSBACKEND_H

#include "HvColor.h"
#include "HvExport.h"
#include "HvFont.h"
#include "HvPen.h"
#include "HvPoint.h"
#include "HvPointF.h"
#include "HvRect.h"

#include <memory>
#include <string>
#include <vector>

struct _cairo;
class HvCanvas;
class HvImage;

// Turns painter operations into cairo calls on the context of one canvas.
// The first backend made on a canvas creates that context; later ones share
// it with whatever state earlier ones left. Stroked paths are shifted by half
// a unit so that 1-unit lines on integer coordinates cover whole pixels;
// fills, text, images and arcs are not. Without a canvas info or a context
// every operation does nothing.
//
// A context that something put into an error state is replaced by a fresh
// one, with one error line, when the next backend is made on the canvas.
class HV_EXPORT HvCairoGraphicsBackend
{
public:
    explicit HvCairoGraphicsBackend(HvCanvas *canvas);
    ~HvCairoGraphicsBackend();
    HvCairoGraphicsBackend(const HvCairoGraphicsBackend &) = delete;
    HvCairoGraphicsBackend &operator=(const HvCairoGraphicsBackend &) = delete;

    // (x, y) is the start of the baseline.
    void drawText(const std::string &text, int x, int y);
    // Paints a PNG file with its top-left corner at (x, y); a file cairo
    // cannot read paints nothing.
    void drawImage(const std::string &pngFile, int x, int y);
    void drawImage(const HvImage &image, int x, int y);
    // Puts the image's pixels in place of those under it, unblended.
    void copyImage(const HvImage &image, int x, int y);
    // Only circles (width equal to height) are drawn.
    void drawEllipse(const HvPoint &centre, int width, int height);
    void drawLine(const HvPoint &from, const HvPoint &to);
    void drawRect(const HvRect &rect);
    void drawPolyline(const std::vector<HvPoint> &points);
    void drawCurve(const std::vector<HvPoint> &points);
    void drawPolyline(const std::vector<HvPointF> &points);
    void drawSpline(const std::vector<HvPointF> &points);
    // Leaves the fill colour as the context's source.
    void fillRect(const HvRect &rect, const HvColor &color);
    // The shapes below leave the context as they found it (source, line
    // width, caps). Radii are limited to half the shorter side.
    //
    // A vertical gradient from `top` at the top edge to `bottom` at the
    // bottom edge; one colour when both are equal.
    void fillRoundedRect(const HvRect &rect, double radius, const HvColor &top,
                         const HvColor &bottom);
    // The band `width` wide just inside the rounded rectangle's edge.
    void fillRoundedFrame(const HvRect &rect, double radius, double width, const HvColor &color);
    void fillPolygon(const std::vector<HvPointF> &points, const HvColor &color);
    void fillCircle(const HvPointF &centre, double radius, const HvColor &color);
    // Round ends and joins, on the exact coordinates (no half-unit shift).
    void strokePolyline(const std::vector<HvPointF> &points, double width, const HvColor &color);
    void paintWithOpacity(int opacity);

    void setPen(const HvPen &pen);
    void setFont(const HvFont &font);
    void translate(const HvPoint &offset);
    void rotate(double radians);
    void scale(double sx, double sy);
    void setClipRect(const HvRect &rect);
    void resetClip();
    // The advance width, truncated.
    int getTextWidth(const std::string &text);
    // 0 none, 1 gray, 2 subpixel, 3 best; other values are ignored.
    void setAntialiasing(int mode);
    int antialiasing();
    // See HvPainter::wholePixelScaleAt.
    double wholePixelScaleAt(const HvPoint &point);

    // The canvas's shared context, or null.
    _cairo *context();

private:
    class HvCairoGraphicsBackendImpl;
    std::unique_ptr<HvCairoGraphicsBackendImpl> m_impl;
};

#endif
