#ifndef HVTABBAR_H
#define HVTABBAR_H

#include "HvExport.h"
#include "HvRect.h"
#include "HvWidget.h"

class HvTabWidget;

// The bar of a tab widget: a tab per page, the current one marked, and two
// arrows at the right end once the tabs do not fit, which scroll them. It
// reads the tabs from its tab widget and switches pages through it; it
// takes the focus by click and Tab for the tab widget.
class HV_HIDDEN HvTabBar : public HvWidget
{
public:
    class HvTabBarImpl;

    explicit HvTabBar(HvTabWidget *tabs);

    // Scrolls the tabs so that the current one shows whole.
    void showCurrent();
    // Where a tab is in the bar; an empty rectangle for one scrolled out of
    // view.
    HvRect tabRect(int index) const;
    // Whether the tabs need more room than the bar has.
    bool scrolls() const;
    // The first tab shown; scrolls it, held within the tabs.
    int firstTab() const;
    void setFirstTab(int index);

    void mouseButtonPressEvent(HvMouseEvent *event) override;
    void mouseDoubleClickEvent(HvMouseEvent *event) override;
    void mouseMoveEvent(HvMouseEvent *event) override;
    void hoverEvent(HvHoverEvent *event) override;
    void wheelEvent(HvWheelEvent *event) override;
    // Left and Right the previous and next tab, Home and End the first and
    // the last; other keys go on to the tab widget.
    void keyPressEvent(HvKeyEvent *event) override;
    void paintEvent(HvPaintEvent *event) override;

private:
    HvTabBarImpl *impl() const;
};

#endif
