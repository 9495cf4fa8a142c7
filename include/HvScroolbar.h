#ifndef HVSCROOLBAR_H
#define HVSCROOLBAR_H

#include "HvExport.h"
#include "HvWidget.h"

class HvButton;
class SliderButton;

// A vertical scroll bar: an arrow button at the top, one at the bottom, and
// a slider between them that shows `value` in the range 0 to maximum minus
// page size (the span). Every step the user takes reports the new value
// through onScrool, also a step that changed nothing; the application then
// scrolls its content.
//   arrow button          value - / + singleStep
//   track above / below   value - / + pageStep x pageSize
//   the slider            a click, or a wheel notch over the slider, reaches
//                         the bar too, a turn later, in the slider's own
//                         coordinates
//   wheel notch           value - / + singleStep
//   dragging the slider   value in proportion to the slider's place
// With a span of 0 or less, or a bar too short for its buttons and slider,
// the value is 0 and the slider rests at the top of the track.
//
// The settings take effect at the next step, setValue or resize: changing
// them neither moves the slider nor emits anything. The buttons and the
// slider are the bar's children; one the application closes or deletes
// through these pointers is left out from then on.
class HV_EXPORT HvScroolbar : public HvWidget
{
public:
    class HvScroolbarImpl;

    explicit HvScroolbar(HvWidget *parent);

    // 0 until set.
    void setMaximum(int maximum);
    int maximum() const;
    void setPageSize(int pageSize);
    int pageSize() const;
    void setSingleStep(int singleStep);
    int singleStep() const;
    void setPageStep(int pageStep);
    int pageStep() const;

    // Sets both ends of the range at once, brings the value back within the
    // new span and puts the slider where it belongs; emits nothing. For a
    // program that follows content which grows and shrinks.
    void setRange(int maximum, int pageSize);

    // Limited to 0..span; moves the slider and emits nothing.
    void setValue(int value);
    int value() const;
    // Where the slider's top belongs for the current value.
    int sliderPosition() const;

    // Null once closed or deleted.
    SliderButton *slider() const;
    HvButton *upButton() const;
    HvButton *downButton() const;

    // Lays out the buttons and the slider for the new width.
    void resizeEvent(HvResizeEvent *event) override;
    // The groove the slider runs in, between the arrow buttons.
    void paintEvent(HvPaintEvent *event) override;
    // Track clicks and wheel notches; double clicks arrive here too.
    void mouseButtonPressEvent(HvMouseEvent *event) override;
    // The press of a notch stepped already: it stops here.
    void wheelEvent(HvWheelEvent *event) override;
    // Up and Down step as the arrow buttons do, PageUp and PageDown as a
    // click in the track, Home and End go to either end; each reports
    // through onScrool.
    void keyPressEvent(HvKeyEvent *event) override;

    // The value after a user's step.
    HV_ACTION(onScrool, int);

private:
    HvScroolbarImpl *impl() const;
};

#endif
