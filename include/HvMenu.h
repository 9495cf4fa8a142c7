#ifndef HVMENU_H
#define HVMENU_H

#include "HvExport.h"
#include "HvObject.h"
#include "HvObserver.h"
#include "HvPoint.h"

#include <string>
#include <vector>

class HvMenuItem;
class HvWidget;

// A list of items that opens over the application's window: from a menu
// bar, as a submenu of another menu, or as a context menu at the pointer.
// While it is open it takes the mouse and the keyboard: Up and Down move
// between the items, Right and Return open a submenu, Return or a click
// triggers an item, Escape and Left close one level, and a click outside
// every open menu closes them all. A menu opens toward where the window has
// room for it.
//
// The menu is an object, not a widget: it owns its items, and the panel
// that shows it exists only while it is open. Deleting a menu, or any of
// its items, from any callback is safe; an open menu whose items change
// closes.
class HV_EXPORT HvMenu : public HvObject
{
public:
    class HvMenuImpl;

    explicit HvMenu(HvObject *parent, const std::string &title = std::string());
    ~HvMenu() override;

    // A menu bar shows the title; an "&" marks the letter that Alt opens it
    // with ("&File": Alt+F), and "&&" is an ampersand.
    void setTitle(const std::string &title);
    std::string title() const;

    HvMenuItem *addItem(const std::string &text);
    // An item with a shortcut (see HvMenuItem::setShortcut).
    HvMenuItem *addItem(const std::string &text, int key, int modifiers);
    HvMenuItem *addSeparator();
    // An item that opens a new submenu, which it owns; returns the submenu.
    HvMenu *addMenu(const std::string &title);
    std::vector<HvMenuItem *> items() const;

    // Opens the menu over `widget`'s window with its corner at `point` (in
    // `widget`'s coordinates), or beside it where there is more room. Does
    // nothing outside a window or while the menu is open.
    void popup(HvWidget *widget, const HvPoint &point);
    // Opens the menu at the pointer whenever `widget` gets a right click.
    void openOnRightClick(HvWidget *widget);
    // Closes the menu, with its submenus and the menus it was opened from.
    void close();
    bool isOpen() const;

    // The menu closed, by a trigger, a click outside, Escape or close().
    HV_ACTION(closed);
    // Items were added or removed.
    HV_ACTION(changed);

private:
    HvMenuImpl *impl() const;
};

#endif
