#ifndef HVSLIDER_H
#define HVSLIDER_H

#include "Hv.h"
#include "HvExport.h"
#include "HvObserver.h"
#include "HvWidget.h"

// A handle that slides along a groove to choose a whole number in a range:
// drag the handle, click the groove to move a page towards the click, turn
// the wheel, or use the keys while it has the focus (arrows a single step,
// Page Up and Page Down a page, Home and End the ends). Horizontal sliders
// run from the minimum at the left, vertical ones from the minimum at the
// bottom. Any range an int holds works, INT_MIN..INT_MAX included; a
// minimum above the maximum runs the other way. Give it a size.
class HV_EXPORT HvSlider : public HvWidget
{
public:
    class HvSliderImpl;

    // Hv::Orientation.
    explicit HvSlider(HvWidget *parent, int orientation = Hv::Horizontal);

    void setOrientation(int orientation);
    int orientation() const;
    // The value is held within the new range.
    void setRange(int minimum, int maximum);
    int minimum() const;
    int maximum() const;
    // Held within the range; emits valueChanged when it changes.
    void setValue(int value);
    int value() const;
    // Steps below 1 count as 1.
    void setSingleStep(int step);
    int singleStep() const;
    void setPageStep(int step);
    int pageStep() const;
    // A tick mark every `interval` values from the minimum; 0 shows none.
    // Marks closer than 4 units apart are thinned out.
    void setTickInterval(int interval);
    int tickInterval() const;
    // Whether the handle is being dragged.
    bool isSliderDown() const;

    void mouseButtonPressEvent(HvMouseEvent *event) override;
    void mouseButtonReleaseEvent(HvMouseEvent *event) override;
    void mouseMoveEvent(HvMouseEvent *event) override;
    void wheelEvent(HvWheelEvent *event) override;
    void keyPressEvent(HvKeyEvent *event) override;
    void hoverEvent(HvHoverEvent *event) override;
    void paintEvent(HvPaintEvent *event) override;

    // The new value, after every change, whatever made it.
    HV_ACTION(valueChanged, int);
    // A drag of the handle ended, with the value it left.
    HV_ACTION(sliderReleased, int);

private:
    HvSliderImpl *impl() const;
};

#endif
