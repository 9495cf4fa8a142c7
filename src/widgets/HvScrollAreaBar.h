#ifndef HVSCROLLAREABAR_H
#define HVSCROLLAREABAR_H

#include "HvWidget.h"

// One scroll bar of a scroll area: a groove with a handle whose length and
// place show the page within the whole. A click in the groove moves a page
// toward it, dragging the handle moves the value with it, and every change
// the user makes is reported through moved. Drawn with the window's style.
class HV_HIDDEN HvScrollAreaBar : public HvWidget
{
public:
    HvScrollAreaBar(HvWidget *parent, bool vertical);

    // The whole length and the shown part of it; the value runs from 0 to
    // their difference.
    void setRange(int whole, int page);
    void setValue(int value);
    int value() const { return m_value; }
    int span() const;
    // The handle's place along the bar: its start and its length.
    int handleStart() const;
    int handleLength() const;

    void mouseButtonPressEvent(HvMouseEvent *event) override;
    void mouseButtonReleaseEvent(HvMouseEvent *event) override;
    void mouseMoveEvent(HvMouseEvent *event) override;
    void paintEvent(HvPaintEvent *event) override;

    // The value after the user moved it.
    HV_ACTION(moved, int);

private:
    int along(const HvPoint &point) const { return m_vertical ? point.y() : point.x(); }
    int length() const { return m_vertical ? height() : width(); }

    bool m_vertical;
    int m_whole = 0;
    int m_page = 0;
    int m_value = 0;
    // While the handle is dragged: where the press fell on it.
    bool m_dragging = false;
    int m_grip = 0;
};

#endif
