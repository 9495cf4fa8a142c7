#ifndef HVMENUPOPUP_H
#define HVMENUPOPUP_H

#include "HvExport.h"
#include "HvRect.h"
#include "HvWidget.h"

class HvMenu;
class HvMenuBar;

// The open menus of a window: one popup over the whole top-level widget,
// transparent but for the panels of the menus it shows, the first one and
// each submenu opened from it. Covering the window, it takes every click
// while menus are open, so a click outside the panels closes them; it holds
// the keyboard focus meanwhile and gives it back when it closes. It is made
// when a menu opens and deletes itself when the last one closes.
class HV_HIDDEN HvMenuPopup : public HvWidget
{
public:
    class HvMenuPopupImpl;

    // Opens `menu` in the window of `over`, its panel placed at `anchor`
    // (window coordinates): below it for a menu of `bar`, at its corner
    // otherwise, or where the window has room. From the keyboard, the first
    // item is current. Null outside a window.
    static HvMenuPopup *open(HvMenu *menu, HvWidget *over, const HvRect &anchor, HvMenuBar *bar,
                             bool fromKeyboard);

    // Closes every menu it shows and gives the focus back.
    void closeAll();
    // The menu of the first panel.
    HvMenu *rootMenu() const;
    // Shows another menu of the bar in place of the open one.
    void switchTo(HvMenu *menu, bool fromKeyboard);

    void mouseMoveEvent(HvMouseEvent *event) override;
    void mouseButtonPressEvent(HvMouseEvent *event) override;
    void mouseButtonReleaseEvent(HvMouseEvent *event) override;
    void mouseDoubleClickEvent(HvMouseEvent *event) override;
    void keyPressEvent(HvKeyEvent *event) override;
    void paintEvent(HvPaintEvent *event) override;

private:
    HvMenuPopup(HvWidget *top, HvMenuBar *bar);
    HvMenuPopupImpl *impl() const;
};

#endif
