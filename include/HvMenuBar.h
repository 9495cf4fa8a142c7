#ifndef HVMENUBAR_H
#define HVMENUBAR_H

#include "HvExport.h"
#include "HvWidget.h"

#include <string>
#include <vector>

class HvMenu;

// A row of menu titles, usually along the top of the window. A click on a
// title opens its menu below it; moving over the other titles while a menu
// is open switches to theirs. From the keyboard, Alt with a title's marked
// letter opens that menu, F10 opens the first one, and Left and Right walk
// along the bar. The bar takes no focus of its own.
class HV_EXPORT HvMenuBar : public HvWidget
{
public:
    class HvMenuBarImpl;

    explicit HvMenuBar(HvWidget *parent);

    // A new menu at the end of the bar, owned by the bar.
    HvMenu *addMenu(const std::string &title);
    std::vector<HvMenu *> menus() const;
    // The rectangle of a menu's title, in the bar's coordinates; an empty
    // one for a menu that is not on the bar.
    HvRect titleRect(const HvMenu *menu) const;
    // Opens a menu of the bar as a click on its title does; from the
    // keyboard its first item is current.
    void openMenu(HvMenu *menu, bool fromKeyboard);
    // The menu of the bar that is open, or null.
    HvMenu *openedMenu() const;

    void mouseButtonPressEvent(HvMouseEvent *event) override;
    void shortcutEvent(HvKeyEvent *event) override;
    void paintEvent(HvPaintEvent *event) override;

private:
    HvMenuBarImpl *impl() const;
};

#endif
