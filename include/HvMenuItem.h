#ifndef HVMENUITEM_H
#define HVMENUITEM_H

#include "HvExport.h"
#include "HvObject.h"
#include "HvObserver.h"

#include <string>

class HvImage;
class HvMenu;

// One entry of a menu: a text with an optional icon and a shortcut shown at
// the right, or a separator, or the entry that opens a submenu. A checkable
// item flips its check mark when triggered; items of one menu that share a
// radio group above 0 check one another off. A disabled item shows greyed
// and cannot be triggered.
//
// Items are made by their menu (HvMenu::addItem, addSeparator, addMenu) and
// are its children: deleting the menu deletes them, and deleting an item
// takes it out of its menu.
class HV_EXPORT HvMenuItem : public HvObject
{
public:
    class HvMenuItemImpl;

    HvMenuItem(HvMenu *menu, const std::string &text);
    ~HvMenuItem() override;

    HvMenu *menu() const;
    void setText(const std::string &text);
    std::string text() const;
    void setIcon(const HvImage &icon);
    HvImage icon() const;
    // Registers the key (Hv::Key or a Latin-1 code; letters in lower case)
    // with the modifier bits as a shortcut of the application, shown at the
    // right of the item; key 0 removes it. The item triggers on the key
    // held with exactly those Shift and Control modifiers, wherever the
    // focus is, while it is enabled.
    void setShortcut(int key, int modifiers);
    int shortcutKey() const;
    int shortcutModifiers() const;
    // "Ctrl+Q", "Shift+F10", ...; empty without a shortcut.
    std::string shortcutText() const;
    void setCheckable(bool checkable);
    bool isCheckable() const;
    // Sets the check mark, and in a radio group takes it from the others;
    // emits nothing.
    void setChecked(bool checked);
    bool isChecked() const;
    // Makes the item checkable and a member of the group; 0 leaves it.
    void setRadioGroup(int group);
    int radioGroup() const;
    void setEnabled(bool enabled);
    bool isEnabled() const;
    void setSeparator(bool separator);
    bool isSeparator() const;
    // The menu the item opens, or null; the item does not own it.
    void setSubMenu(HvMenu *subMenu);
    HvMenu *subMenu() const;

    // What a click, Return or the shortcut does: nothing for a disabled
    // item, a separator or a submenu's item; otherwise the check mark flips
    // (a radio item is checked), toggled reports a change, then triggered.
    // Either callback may delete the item or its menu.
    void trigger();

    // The shortcut's copies of the key.
    void event(HvEvent *event) override;

    HV_ACTION(triggered);
    HV_ACTION(toggled, bool);

private:
    HvMenuItemImpl *impl() const;
};

#endif
