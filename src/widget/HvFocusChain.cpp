#include "widget/HvFocusChain.h"

#include "Hv.h"
#include "widget/HvWidgetImpl.h"

namespace {

using Impl = HvWidget::HvWidgetImpl;

Impl *firstVisibleChild(const Impl *node)
{
    for (HvObject::HvObjectImpl *child = node->children.first; child; child = child->nextSibling) {
        Impl *widget = Impl::asWidget(child);
        if (widget && widget->visible)
            return widget;
    }
    return nullptr;
}

Impl *lastVisibleChild(const Impl *node)
{
    for (HvObject::HvObjectImpl *child = node->lastChild(); child;
         child = child->previousSibling()) {
        Impl *widget = Impl::asWidget(child);
        if (widget && widget->visible)
            return widget;
    }
    return nullptr;
}

Impl *nextVisibleSibling(const Impl *node)
{
    for (HvObject::HvObjectImpl *sibling = node->nextSibling; sibling;
         sibling = sibling->nextSibling) {
        Impl *widget = Impl::asWidget(sibling);
        if (widget && widget->visible)
            return widget;
    }
    return nullptr;
}

Impl *previousVisibleSibling(const Impl *node)
{
    for (HvObject::HvObjectImpl *sibling = node->previousSibling(); sibling;
         sibling = sibling->previousSibling()) {
        Impl *widget = Impl::asWidget(sibling);
        if (widget && widget->visible)
            return widget;
    }
    return nullptr;
}

// The node after `node` in the root's tree order, or null past the end.
// A hidden node (where the focus was when its subtree was hidden) has no
// visible children, so the walk goes on after it.
Impl *after(const Impl *root, const Impl *node)
{
    if (node->visible || node == root) {
        if (Impl *child = firstVisibleChild(node))
            return child;
    }
    for (const Impl *at = node; at && at != root; at = at->parentWidget()) {
        if (Impl *sibling = nextVisibleSibling(at))
            return sibling;
    }
    return nullptr;
}

// The node before `node`, or null before the root.
Impl *before(const Impl *root, const Impl *node)
{
    if (node == root)
        return nullptr;
    Impl *sibling = previousVisibleSibling(node);
    if (!sibling)
        return node->parentWidget();
    Impl *deepest = sibling;
    while (Impl *child = lastVisibleChild(deepest))
        deepest = child;
    return deepest;
}

Impl *lastInTree(Impl *root)
{
    Impl *deepest = root;
    while (Impl *child = lastVisibleChild(deepest))
        deepest = child;
    return deepest;
}

bool isInside(const Impl *root, const Impl *node)
{
    for (const Impl *at = node; at; at = at->parentWidget()) {
        if (at == root)
            return true;
    }
    return false;
}

} // namespace

bool HvFocusChain::takesTabFocus(const HvWidget *widget)
{
    const Impl *d = Impl::get(widget);
    return d->visible && d->enabled && d->accepts(Hv::KeyboardInput) &&
           (d->focusPolicy & Hv::TabFocus) != 0;
}

// Every step moves one node along the tree's order and wraps at its ends,
// so the walk has met every node once when it comes back to where it began
// (or, for a start outside the visible tree, to the root a second time).
HvWidget *HvFocusChain::next(HvWidget *root, HvWidget *from, bool forward)
{
    if (!root)
        return nullptr;
    Impl *rootImpl = Impl::get(root);
    Impl *start = from ? Impl::get(from) : nullptr;
    if (!start || !isInside(rootImpl, start))
        start = forward ? lastInTree(rootImpl) : rootImpl;
    Impl *node = start;
    int rootPassings = 0;
    for (;;) {
        Impl *step = forward ? after(rootImpl, node) : before(rootImpl, node);
        node = step ? step : forward ? rootImpl : lastInTree(rootImpl);
        if (node == rootImpl && ++rootPassings > 2)
            return nullptr;
        if (takesTabFocus(node->widget()))
            return node->widget();
        if (node == start)
            return nullptr;
    }
}
