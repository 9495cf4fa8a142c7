/*
 * Checks HvEventSourceX::keyCode against literal codes, calling it as a static function, so no
 * display or source object is needed.
 */
#include "Hv.h"
#include "HvEventSourceX.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

TEST(KeyCode, NamedKeysHaveTheirCodesAndLatin1SymbolsAreTheirOwnCodes)
{
    struct Case
    {
        unsigned long symbol;
        int code;
    };
    // Codes are spelled out so that a renumbering fails here. From XK_Shift_L to XK_Hyper_R each
    // symbol has one bit of its own: XK_Control_L, 0xFFE3, is two past 0xFFE1 and gives 0x10000 <<
    // 2 = 0x40000. From XK_Home on, codes count up in steps of 0x10000 and share those bits:
    // 0x00500000 equals Meta_L | Caps_Lock, so compare them whole. 0x1F and 0x100 lie just outside
    // the Latin-1 rows.
    const Case cases[] = {
        {0x20, 0x20},
        {XK_A, 0x41},
        {XK_a, 0x61},
        {XK_ydiaeresis, 0xFF},
        {0x1F, Hv::KeyUnknown},
        {0x100, Hv::KeyUnknown},
        {XK_Shift_L, 0x00010000},
        {XK_Shift_R, 0x00020000},
        {XK_Control_L, 0x00040000},
        {XK_Control_R, 0x00080000},
        {XK_Caps_Lock, 0x00100000},
        {XK_Shift_Lock, 0x00200000},
        {XK_Meta_L, 0x00400000},
        {XK_Meta_R, 0x00800000},
        {XK_Alt_L, 0x01000000},
        {XK_Alt_R, 0x02000000},
        {XK_Super_L, 0x04000000},
        {XK_Super_R, 0x08000000},
        {XK_Hyper_L, 0x10000000},
        {XK_Hyper_R, 0x20000000},
        {XK_Home, 0x00500000},
        {XK_Left, 0x00510000},
        {XK_Up, 0x00520000},
        {XK_Right, 0x00530000},
        {XK_Down, 0x00540000},
        {XK_Page_Up, 0x00550000},
        {XK_Page_Down, 0x00560000},
        {XK_End, 0x00570000},
        {XK_Begin, 0x00580000},
        {XK_BackSpace, 0x00590000},
        {XK_Tab, 0x005A0000},
        {XK_Linefeed, 0x005B0000},
        {XK_Clear, 0x005C0000},
        {XK_Return, 0x005D0000},
        {XK_Pause, 0x005E0000},
        {XK_Scroll_Lock, 0x005F0000},
        {XK_Sys_Req, 0x00600000},
        {XK_Escape, 0x00610000},
        {XK_Delete, 0x00620000},
        // Neighbours of the named ranges, key pad and function keys.
        {0xFF0C, Hv::KeyUnknown},
        {0xFF59, Hv::KeyUnknown},
        {0xFFE0, Hv::KeyUnknown},
        {0xFFEF, Hv::KeyUnknown},
        {XK_KP_Enter, Hv::KeyUnknown},
        {XK_KP_1, Hv::KeyUnknown},
        {XK_F1, Hv::KeyUnknown},
        {XK_Num_Lock, Hv::KeyUnknown},
        {XK_ISO_Level3_Shift, Hv::KeyUnknown},
        {XK_EuroSign, Hv::KeyUnknown},
        {0, Hv::KeyUnknown},
    };
    // A mismatch doesn't stop the loop, so one run reports every wrong row, identified by its
    // symbol.
    for (const Case &c : cases)
        EXPECT_EQ(HvEventSourceX::keyCode(c.symbol), c.code) << std::hex << "symbol 0x" << c.symbol;
}
