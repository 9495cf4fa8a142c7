#ifndef HVKEYTABLE_H
#define HVKEYTABLE_H

#include "Hv.h"

#include <X11/keysym.h>

#include <cstddef>

// The X11 key symbols outside Latin-1 that have a toolkit key code. Latin-1
// symbols 0x20..0xFF are their own codes and are not listed; every other
// symbol is Hv::KeyUnknown. Sorted by symbol for a binary search.
struct HvKeyTableEntry
{
    unsigned long symbol;
    int key;
};

constexpr HvKeyTableEntry hvKeyTable[] = {
    // Shift turns the Tab key's symbol into this one; a code names the key,
    // so Shift+Tab is Tab with the Shift bit.
    {XK_ISO_Left_Tab, Hv::KeyTab},
    {XK_BackSpace, Hv::KeyBackSpace},
    {XK_Tab, Hv::KeyTab},
    {XK_Linefeed, Hv::KeyLinefeed},
    {XK_Clear, Hv::KeyClear},
    {XK_Return, Hv::KeyReturn},
    {XK_Pause, Hv::KeyPause},
    {XK_Scroll_Lock, Hv::KeyScrollLock},
    {XK_Sys_Req, Hv::KeySysReq},
    {XK_Escape, Hv::KeyEscape},
    {XK_Home, Hv::KeyHome},
    {XK_Left, Hv::KeyLeft},
    {XK_Up, Hv::KeyUp},
    {XK_Right, Hv::KeyRight},
    {XK_Down, Hv::KeyDown},
    {XK_Prior, Hv::KeyPageUp},
    {XK_Next, Hv::KeyPageDown},
    {XK_End, Hv::KeyEnd},
    {XK_Begin, Hv::KeyBegin},
    {XK_Insert, Hv::KeyInsert},
    {XK_Shift_L, Hv::KeyShiftLeft},
    {XK_Shift_R, Hv::KeyShiftRight},
    {XK_Control_L, Hv::KeyControlLeft},
    {XK_Control_R, Hv::KeyControlRight},
    {XK_Caps_Lock, Hv::KeyCapsLock},
    {XK_Shift_Lock, Hv::KeyShiftLock},
    {XK_Meta_L, Hv::KeyMetaLeft},
    {XK_Meta_R, Hv::KeyMetaRight},
    {XK_Alt_L, Hv::KeyAltLeft},
    {XK_Alt_R, Hv::KeyAltRight},
    {XK_Super_L, Hv::KeySuperLeft},
    {XK_Super_R, Hv::KeySuperRight},
    {XK_Hyper_L, Hv::KeyHyperLeft},
    {XK_Hyper_R, Hv::KeyHyperRight},
    {XK_Delete, Hv::KeyDelete},
};

constexpr bool hvKeyTableIsSorted()
{
    for (std::size_t i = 1; i < sizeof(hvKeyTable) / sizeof(hvKeyTable[0]); ++i) {
        if (hvKeyTable[i - 1].symbol >= hvKeyTable[i].symbol)
            return false;
    }
    return true;
}
static_assert(hvKeyTableIsSorted(), "the key table must be sorted by symbol");

#endif
