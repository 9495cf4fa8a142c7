/*
 * Turns lists of points into cairo paths of straight lines or cubic Bezier segments. Each builder
 * moves to its first point, shifted by half a unit, and then appends segments that start at
 * cairo's current point, so they have to be added in list order. The move begins a new subpath:
 * whatever path the context holds already stays, and the caller must clear it if it is not wanted.
 * Too short a list adds nothing.
 */
#include "paint/HvCairoPath.h"

#include <cairo.h>

#include <cstddef>

namespace {

const double halfPixel = 0.5;
// The Catmull-Rom tangent scaled for a cubic Bezier control point.
const double splineTension = 1.0 / 6.0;

struct Place
{
    double x;
    double y;
};

Place shifted(const HvPoint &point)
{
    return {point.x() + halfPixel, point.y() + halfPixel};
}

Place shifted(const HvPointF &point)
{
    return {point.x() + halfPixel, point.y() + halfPixel};
}

void curveTo(cairo_t *cr, const Place &c1, const Place &c2, const Place &end)
{
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
}

} // namespace

namespace HvCairoPath {

void addPolyline(cairo_t *cr, const std::vector<HvPoint> &points)
{
    if (points.empty())
        return;
    const Place start = shifted(points[0]);
    cairo_move_to(cr, start.x, start.y);
    HvPoint last = points[0];
    for (size_t i = 1; i < points.size(); ++i) {
        const HvPoint &point = points[i];
        // If every point is the same, only the move is left, with no segment.
        if (point == last)
            continue;
        cairo_rel_line_to(cr, point.x() - last.x(), point.y() - last.y());
        last = point;
    }
}

void addPolyline(cairo_t *cr, const std::vector<HvPointF> &points)
{
    if (points.empty())
        return;
    const Place start = shifted(points[0]);
    cairo_move_to(cr, start.x, start.y);
    for (size_t i = 1; i < points.size(); ++i) {
        if (points[i] == points[i - 1])
            continue;
        const Place next = shifted(points[i]);
        cairo_line_to(cr, next.x, next.y);
    }
}

void addCurve(cairo_t *cr, const std::vector<HvPoint> &points)
{
    const size_t n = points.size();
    if (n < 2)
        return;
    const Place start = shifted(points[0]);
    cairo_move_to(cr, start.x, start.y);
    if (n == 2) {
        curveTo(cr, start, start, shifted(points[1]));
        return;
    }
    // Each segment ends where the next starts, so five points give two segments, 0 to 2 and 2 to
    // 4. With six the loop also ends at point 4, and the tail below runs from there to point 5.
    size_t i = 0;
    for (; i + 2 <= n - 1; i += 2)
        curveTo(cr, shifted(points[i]), shifted(points[i + 1]), shifted(points[i + 2]));
    if (n % 2 == 0) {
        const Place last = shifted(points[n - 1]);
        curveTo(cr, shifted(points[n - 2]), last, last);
    }
}

void addSpline(cairo_t *cr, const std::vector<HvPointF> &points)
{
    const size_t n = points.size();
    if (n < 2)
        return;
    const Place start = shifted(points[0]);
    cairo_move_to(cr, start.x, start.y);
    for (size_t i = 0; i + 1 < n; ++i) {
        // The neighbours of the end points are the end points themselves.
        const HvPointF &previous = i == 0 ? points[0] : points[i - 1];
        const HvPointF &from = points[i];
        const HvPointF &to = points[i + 1];
        const HvPointF &next = i + 2 < n ? points[i + 2] : points[n - 1];
        const Place a = shifted(from);
        const Place b = shifted(to);
        // For (0, 0), (6, 0), (12, 6) the first segment runs from (0.5, 0.5) to (6.5, 0.5) with
        // control points (1.5, 0.5) and (4.5, -0.5).
        const Place c1{a.x + (to.x() - previous.x()) * splineTension,
                       a.y + (to.y() - previous.y()) * splineTension};
        const Place c2{b.x - (next.x() - from.x()) * splineTension,
                       b.y - (next.y() - from.y()) * splineTension};
        curveTo(cr, c1, c2, b);
    }
}

} // namespace HvCairoPath
