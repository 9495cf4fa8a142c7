#ifndef HVPROGRESSBAR_H
#define HVPROGRESSBAR_H

#include "Hv.h"
#include "HvColor.h"
#include "HvExport.h"
#include "HvWidget.h"

// A bar that shows how far a value has come within an integer range. It
// grows from the top-left corner over the background colour, to the right
// (Hv::Horizontal) or downwards (any other orientation). It takes no input
// and is visible from construction.
//
// The range is the program's to keep in order: moving a bound pulls the
// value along, but nothing keeps the minimum below the maximum. With the
// bounds equal, the bar paints nothing at all.
class HV_EXPORT HvProgressBar : public HvWidget
{
public:
    class HvProgressBarImpl;

    explicit HvProgressBar(HvWidget *parent);

    int minValue() const;
    // A value below the new minimum becomes the minimum.
    void setMinValue(int min);
    int maxValue() const;
    // A value above the new maximum becomes the maximum.
    void setMaxValue(int max);
    // As setMinValue then setMaxValue, with one repaint.
    void setRange(int min, int max);
    int value() const;
    // Limited to the range. While the maximum is below the minimum there is
    // no range to limit into, and the value stays as it is.
    void setValue(int value);
    // Back to the minimum, under the same rule as setValue.
    void reset();
    int orientation() const;
    void setOrientation(int orientation);
    HvColor progressColor() const;
    void setProgressColor(const HvColor &color);

    void paintEvent(HvPaintEvent *event) override;

private:
    HvProgressBarImpl *impl() const;
};

#endif
