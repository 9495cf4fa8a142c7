/*
 * Keeps the state of one menu item and turns user actions on it into callbacks. A click or key in
 * an open menu ends in trigger(), and so does a matching shortcut arriving through event().
 * trigger() updates the check mark with setChecked() and then emits toggled and triggered. Setters
 * store plain values, but a few keep others in step: a radio group makes the item checkable, and
 * losing checkability drops the mark. Items of one radio group find each other through the menu
 * they share.
 */
#include "HvMenuItem.h"

#include "Hv.h"
#include "HvEvent.h"
#include "HvImage.h"
#include "HvMenu.h"
#include "widgets/HvMenuImpl.h"

#include <string>

class HV_HIDDEN HvMenuItem::HvMenuItemImpl : public HvObject::HvObjectImpl
{
public:
    HvMenuItemImpl(HvMenuItem *owner, HvMenu *menu, const std::string &text)
        : HvObjectImpl(owner, menu, HvObject::Object)
        , menu(menu)
        , text(text)
    {}

    // Also passed to the base class as the parent. setChecked tests it for null before looking for
    // the rest of a radio group.
    HvMenu *menu;
    std::string text;
    HvImage icon;
    // Not owned: setSubMenu watches it and clears the pointer when that menu is deleted.
    HvMenu *subMenu = nullptr;
    int shortcutKey = 0;
    int shortcutModifiers = 0;
    // 0 stands for no group; setRadioGroup stores nothing below it.
    int radioGroup = 0;
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
    bool separator = false;
};

namespace {

// Left and right keys are masked together, so either one satisfies a shortcut.
const int shiftBits = Hv::ModifierShiftLeft | Hv::ModifierShiftRight;
const int controlBits = Hv::ModifierControlLeft | Hv::ModifierControlRight;

std::string keyName(int key)
{
    switch (key) {
    case Hv::KeyReturn:
        return "Return";
    case Hv::KeyEscape:
        return "Esc";
    case Hv::KeyDelete:
        return "Del";
    case Hv::KeyBackSpace:
        return "Backspace";
    case Hv::KeyTab:
        return "Tab";
    case Hv::KeyHome:
        return "Home";
    case Hv::KeyEnd:
        return "End";
    case Hv::KeyPageUp:
        return "PgUp";
    case Hv::KeyPageDown:
        return "PgDown";
    case ' ':
        return "Space";
    default:
        break;
    }
    // Letters are shown as capitals, so 's' gives "S". Key 0, which stands for no shortcut, and
    // codes above 0xFF fall through to the empty name.
    if (key > ' ' && key <= 0xFF) {
        const char c = static_cast<char>(key);
        return std::string(1, c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    return std::string();
}

int lowerCase(int key)
{
    return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
}

} // namespace

HvMenuItem::HvMenuItem(HvMenu *menu, const std::string &text)
    : HvObject(std::make_unique<HvMenuItemImpl>(this, menu, text))
{}

HvMenuItem::~HvMenuItem() = default;

HvMenuItem::HvMenuItemImpl *HvMenuItem::impl() const
{
    return static_cast<HvMenuItemImpl *>(HvObjectImpl::get(this));
}

HvMenu *HvMenuItem::menu() const
{
    return impl()->menu;
}

void HvMenuItem::setText(const std::string &text)
{
    impl()->text = text;
}

std::string HvMenuItem::text() const
{
    return impl()->text;
}

void HvMenuItem::setIcon(const HvImage &icon)
{
    impl()->icon = icon;
}

HvImage HvMenuItem::icon() const
{
    return impl()->icon;
}

void HvMenuItem::setShortcut(int key, int modifiers)
{
    HvMenuItemImpl *d = impl();
    // The old shortcut is removed with the values it was added with, so this must come before the
    // fields are overwritten. Key 0 clears the shortcut and its modifiers.
    if (d->shortcutKey != 0)
        removeShortcut(d->shortcutKey, d->shortcutModifiers);
    d->shortcutKey = key;
    d->shortcutModifiers = key != 0 ? modifiers : 0;
    if (key != 0)
        addShortcut(key, modifiers);
}

int HvMenuItem::shortcutKey() const
{
    return impl()->shortcutKey;
}

int HvMenuItem::shortcutModifiers() const
{
    return impl()->shortcutModifiers;
}

std::string HvMenuItem::shortcutText() const
{
    const HvMenuItemImpl *d = impl();
    const std::string name = keyName(d->shortcutKey);
    // A key without a name gives no text at all, not a bare "Ctrl+". With Control, Shift and 's'
    // the result is "Ctrl+Shift+S".
    if (name.empty())
        return name;
    std::string text;
    if (d->shortcutModifiers & controlBits)
        text += "Ctrl+";
    if (d->shortcutModifiers & shiftBits)
        text += "Shift+";
    return text + name;
}

void HvMenuItem::setCheckable(bool checkable)
{
    impl()->checkable = checkable;
    // Keeps the rule that a checked item is checkable.
    if (!checkable)
        impl()->checked = false;
}

bool HvMenuItem::isCheckable() const
{
    return impl()->checkable;
}

// A radio item that becomes checked takes the mark from the others of its
// group in the same menu.
void HvMenuItem::setChecked(bool checked)
{
    HvMenuItemImpl *d = impl();
    if (!d->checkable)
        return;
    d->checked = checked;
    if (!checked || d->radioGroup <= 0 || !d->menu)
        return;
    // Group numbers count within one menu, so items of another menu with the same number keep
    // their marks. Nothing is emitted here; trigger() does that.
    for (HvMenuItem *other : d->menu->items()) {
        if (other != this && other->radioGroup() == d->radioGroup)
            other->impl()->checked = false;
    }
}

bool HvMenuItem::isChecked() const
{
    return impl()->checked;
}

void HvMenuItem::setRadioGroup(int group)
{
    // Zero and negative groups are all stored as 0. Leaving a group does not take checkability
    // away again.
    impl()->radioGroup = group > 0 ? group : 0;
    if (group > 0)
        impl()->checkable = true;
}

int HvMenuItem::radioGroup() const
{
    return impl()->radioGroup;
}

void HvMenuItem::setEnabled(bool enabled)
{
    impl()->enabled = enabled;
}

bool HvMenuItem::isEnabled() const
{
    return impl()->enabled;
}

void HvMenuItem::setSeparator(bool separator)
{
    impl()->separator = separator;
}

bool HvMenuItem::isSeparator() const
{
    return impl()->separator;
}

void HvMenuItem::setSubMenu(HvMenu *subMenu)
{
    HvMenuItemImpl *d = impl();
    d->subMenu = subMenu;
    if (subMenu)
        hvBind<HvObject::hv__observer_aboutToBeDeleted>(subMenu, this, [d](HvObject *gone) {
            // Compared with the current submenu, since the item may have been given another one
            // before this menu goes.
            if (d->subMenu == gone)
                d->subMenu = nullptr;
        });
}

HvMenu *HvMenuItem::subMenu() const
{
    return impl()->subMenu;
}

// The state changes first, then toggled, then triggered: a callback sees
// the new mark, and may delete the item, after which nothing of it is
// touched.
void HvMenuItem::trigger()
{
    HvMenuItemImpl *d = impl();
    if (!d->enabled || d->separator || d->subMenu)
        return;
    const bool before = d->checked;
    // A radio item can be switched on here but not off: triggering a checked one leaves it
    // checked, so toggled is skipped and triggered still follows.
    if (d->checkable)
        setChecked(d->radioGroup > 0 ? true : !d->checked);
    // Emitted directly instead of through toggled(), because the result is needed: false ends the
    // call before the item is used again.
    if (d->checked != before && !hvEmit<hv__observer_toggled>(this, d->checked))
        return;
    triggered();
}

// Shift makes capitals of letters: a letter shortcut matches either case.
void HvMenuItem::event(HvEvent *event)
{
    auto *key = dynamic_cast<HvKeyEvent *>(event);
    const HvMenuItemImpl *d = impl();
    if (!key || !key->isShortcut() || key->type() != HvEvent::KeyPressed || d->shortcutKey == 0 ||
        lowerCase(key->key()) != lowerCase(d->shortcutKey))
        return;
    const int held = key->modifiers();
    const bool control = (held & controlBits) != 0;
    const bool shift = (held & shiftBits) != 0;
    // Control and Shift must match both ways: a shortcut of Ctrl+S does not fire while Shift is
    // held as well.
    if (control != ((d->shortcutModifiers & controlBits) != 0) ||
        shift != ((d->shortcutModifiers & shiftBits) != 0))
        return;
    trigger();
}

void HvMenuItem::triggered()
{
    hvEmit<hv__observer_triggered>(this);
}

void HvMenuItem::toggled(bool checked)
{
    hvEmit<hv__observer_toggled>(this, checked);
}
