/*
 * Holds a menu's title and items, and opens and closes the popup that shows them. The other adding
 * methods build on addItem, which also ties each item's death to the list. The popup pointer in
 * the implementation is the only record of the menu being open: popup, close and isOpen all go by
 * it.
 */
#include "HvMenu.h"

#include "HvMenuItem.h"
#include "HvWidget.h"
#include "widgets/HvMenuImpl.h"
#include "widgets/HvMenuPopup.h"

HvMenu::HvMenu(HvObject *parent, const std::string &title)
    : HvObject(std::make_unique<HvMenuImpl>(this, parent, title))
{}

// An open menu closes first, so that the panel never shows a dead menu.
HvMenu::~HvMenu()
{
    // Set before closing, so that items dying from here on leave the list without announcing a
    // change.
    impl()->dying = true;
    close();
}

HvMenu::HvMenuImpl *HvMenu::impl() const
{
    return HvMenuImpl::get(this);
}

std::string HvMenu::HvMenuImpl::shownTitle() const
{
    std::string shown;
    for (std::size_t i = 0; i < title.size(); ++i) {
        // The mark is dropped and the character after it kept whatever it is: "&File" shows as
        // "File" and "A&&B" as "A&B". A lone & at the end stays.
        if (title[i] == '&' && i + 1 < title.size())
            ++i;
        shown += title[i];
    }
    return shown;
}

int HvMenu::HvMenuImpl::mnemonic() const
{
    for (std::size_t i = 0; i + 1 < title.size(); ++i) {
        if (title[i] != '&')
            continue;
        const char marked = title[i + 1];
        if (marked == '&') {
            // Steps over both halves of a pair; otherwise the second & of "A&&B" would mark the B.
            ++i;
            continue;
        }
        // Only A to Z are folded to lower case. The cast keeps a byte above 127 from turning
        // negative; 0 is left to mean no mark.
        return marked >= 'A' && marked <= 'Z' ? marked - 'A' + 'a'
                                              : static_cast<unsigned char>(marked);
    }
    return 0;
}

void HvMenu::setTitle(const std::string &title)
{
    impl()->title = title;
}

std::string HvMenu::title() const
{
    return impl()->title;
}

// Each item leaves the list when it dies, however it dies.
HvMenuItem *HvMenu::addItem(const std::string &text)
{
    auto *item = new HvMenuItem(this, text);
    HvMenuImpl *d = impl();
    d->items.push_back(item);
    hvBind<HvObject::hv__observer_aboutToBeDeleted>(item, this, [this, d](HvObject *gone) {
        for (auto it = d->items.begin(); it != d->items.end(); ++it) {
            if (*it == gone) {
                d->items.erase(it);
                break;
            }
        }
        if (!d->dying)
            changed();
    });
    changed();
    return item;
}

HvMenuItem *HvMenu::addItem(const std::string &text, int key, int modifiers)
{
    HvMenuItem *item = addItem(text);
    // addItem has already announced the change, so its listeners hear of the item before it has a
    // shortcut.
    item->setShortcut(key, modifiers);
    return item;
}

HvMenuItem *HvMenu::addSeparator()
{
    HvMenuItem *item = addItem(std::string());
    item->setSeparator(true);
    return item;
}

HvMenu *HvMenu::addMenu(const std::string &title)
{
    HvMenuItem *item = addItem(title);
    // The submenu's parent is the item, not this menu.
    auto *subMenu = new HvMenu(item, title);
    item->setSubMenu(subMenu);
    return subMenu;
}

std::vector<HvMenuItem *> HvMenu::items() const
{
    return impl()->items;
}

void HvMenu::popup(HvWidget *widget, const HvPoint &point)
{
    if (!widget || impl()->popup)
        return;
    // An empty rectangle at the point serves as the anchor, where the menu bar passes a whole
    // title.
    HvMenuPopup::open(this, widget, HvRect(widget->mapToGlobal(point), HvSize(0, 0)), nullptr,
                      false);
}

void HvMenu::openOnRightClick(HvWidget *widget)
{
    if (!widget)
        return;
    hvBind<HvWidget::hv__observer_contextMenuRequested>(
        widget, this, [this, widget](const HvPoint &point) { popup(widget, point); });
}

void HvMenu::close()
{
    if (HvMenuPopup *popup = impl()->popup)
        popup->closeAll();
}

bool HvMenu::isOpen() const
{
    return impl()->popup != nullptr;
}

void HvMenu::closed()
{
    hvEmit<hv__observer_closed>(this);
}

void HvMenu::changed()
{
    hvEmit<hv__observer_changed>(this);
}
