#ifndef HVCAIROPATH_H
#define HVCAIROPATH_H

#include "HvPoint.h"
#include "HvPointF.h"

#include <vector>

struct _cairo;

// Builders of the stroked paths of the graphics backend. Every point gets
// +0.5 on both axes, so that 1-unit strokes along integer coordinates cover
// whole pixels. They only build the path; the caller strokes it.
namespace HvCairoPath {

// Repeats of the last point drawn are skipped; steps are integer offsets.
void addPolyline(_cairo *cr, const std::vector<HvPoint> &points);
// A point equal to the one before it in the list is skipped.
void addPolyline(_cairo *cr, const std::vector<HvPointF> &points);
// Cubic segments (p[i], p[i], p[i+1], p[i+2]) stepping by two points; an
// odd point left at the end becomes (p[n-2], p[n-1], p[n-1]).
void addCurve(_cairo *cr, const std::vector<HvPoint> &points);
// A Catmull-Rom curve through every point, as cubic segments.
void addSpline(_cairo *cr, const std::vector<HvPointF> &points);

} // namespace HvCairoPath

#endif
