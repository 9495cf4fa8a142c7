#ifndef HVTOOLTIP_H
#define HVTOOLTIP_H

#include "HvExport.h"
#include "HvWidget.h"

#include <string>

// The tip shown for the widget under the pointer: a small framed text, a
// popup of the top-level widget so that it is painted over everything and
// a press anywhere closes it. The window makes one when the pointer has
// rested on a widget with a tooltip, and closes it on leave, press or key.
class HV_HIDDEN HvToolTip : public HvWidget
{
public:
    // Sized to the text and placed below and right of `pointer` (window
    // coordinates), or wherever the window has room for it.
    HvToolTip(HvWidget *top, const std::string &text, const HvPoint &pointer);

    std::string text() const;
    void paintEvent(HvPaintEvent *event) override;

private:
    class HvToolTipImpl;
    HvToolTipImpl *impl() const;
};

#endif
