#ifndef SLIDERBUTTON_H
#define SLIDERBUTTON_H

#include "HvButton.h"
#include "HvExport.h"

#include <memory>

// The slider of a scroll bar: a button that follows the pointer up and down
// while its mouse button is held, within the range of y its bar gives it.
// Every press is also handed to the bar, a turn later, in the slider's own
// coordinates.
class HV_EXPORT SliderButton : public HvButton
{
public:
    class SliderButtonImpl;

    explicit SliderButton(HvWidget *parent);

    // Whether the slider's mouse button is held.
    bool isDragging() const;
    // The smallest and the largest y a drag may move the slider to; a range
    // whose end lies above its start holds the slider where it is.
    void setDragRange(int minY, int maxY);
    int minY() const;
    int maxY() const;

    // Starts a drag and hands the bar a copy of the press.
    void mouseButtonPressEvent(HvMouseEvent *event) override;
    // While dragging: follows the pointer, then onPositionChanged.
    void mouseMoveEvent(HvMouseEvent *event) override;
    // Ends the drag.
    void mouseButtonReleaseEvent(HvMouseEvent *event) override;

    // After every move of a drag, also one the range held back.
    HV_ACTION(onPositionChanged);

private:
    SliderButtonImpl *impl() const;
};

#endif
