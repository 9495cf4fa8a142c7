#ifndef HVFOCUSCHAIN_H
#define HVFOCUSCHAIN_H

#include "HvExport.h"

class HvWidget;

// The order in which Tab and Shift+Tab walk the widgets of a window: the
// tree's order, each widget before its children and the children in the
// order they joined, wrapping at the ends of the top-level widget. A hidden
// widget and its whole subtree are left out.
namespace HvFocusChain {

// Whether Tab may give `widget` the focus: it is visible, enabled, takes
// keyboard input (a modal widget elsewhere takes it away) and its focus
// policy has the Tab bit.
HV_HIDDEN bool takesTabFocus(const HvWidget *widget);

// The widget after (or, with `forward` false, before) `from` in the chain
// of `root` that takes the Tab focus; `from` itself when it is the only one,
// null when there is none. A null `from`, or one outside `root`'s tree,
// starts at the ends of the chain. The walk needs no stack, so a deep tree
// costs no recursion.
HV_HIDDEN HvWidget *next(HvWidget *root, HvWidget *from, bool forward);

} // namespace HvFocusChain

#endif
