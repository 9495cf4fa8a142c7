#ifndef HVMENUIMPL_H
#define HVMENUIMPL_H

#include "HvMenu.h"
#include "core/HvObjectImpl.h"

#include <string>
#include <vector>

class HvMenuPopup;

// The state of a menu, here so that the panel that shows it (HvMenuPopup)
// and the menu bar read it directly.
class HV_HIDDEN HvMenu::HvMenuImpl : public HvObject::HvObjectImpl
{
public:
    HvMenuImpl(HvMenu *owner, HvObject *parent, const std::string &title)
        : HvObjectImpl(owner, parent, HvObject::Object)
        , title(title)
    {}

    static HvMenuImpl *get(const HvMenu *menu)
    {
        return static_cast<HvMenuImpl *>(HvObjectImpl::get(menu));
    }

    // The title without its "&" marks, and the marked letter in lower case
    // (0 without one).
    std::string shownTitle() const;
    int mnemonic() const;

    std::string title;
    std::vector<HvMenuItem *> items;
    // The panel that shows the menu while it is open.
    HvMenuPopup *popup = nullptr;
    // Set when the menu's destructor starts: it no longer tells anyone.
    bool dying = false;
};

#endif
