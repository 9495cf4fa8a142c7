#ifndef HVSCROLLBAR_H
#define HVSCROLLBAR_H

#include "HvScroolbar.h"

// The scroll bar under the name one looks for first. The class is
// HvScroolbar, its action onScrool: those spellings stay, since programs are
// written against them (docs/CodingStyle.md).
using HvScrollBar = HvScroolbar;

#endif
