/*
 * Shows a chain of open menus as panels on one widget that covers the window, and turns mouse and
 * keys into item actions. The levels vector holds the chain, the root menu first and each submenu
 * after the menu it opened from; pushLevel and truncate are what grow and shrink it. Each menu
 * shown points back to the popup, which keeps it from being shown twice. Mouse handlers find the
 * level, then the row, and act through openSubMenu, switchTo or activate. closeAll ends
 * everything, and activate runs it before the item triggers.
 */
#include "widgets/HvMenuPopup.h"

#include "HvEvent.h"
#include "HvImage.h"
#include "HvMenu.h"
#include "HvMenuBar.h"
#include "HvMenuItem.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "HvSystemWindow.h"
#include "widget/HvStyle.h"
#include "widget/HvWidgetImpl.h"
#include "widgets/HvMenuImpl.h"

#include <algorithm>
#include <vector>

namespace {

// panelSize, rowRect and paintEvent all build on these sizes, so drawing and hit testing agree as
// long as they share them.
const int rowHeight = 24;
const int separatorHeight = 9;
const int padding = 4;
// The column of check marks and icons, the gap before a shortcut, and the
// column of submenu arrows.
const int markColumn = 28;
const int shortcutGap = 28;
const int arrowColumn = 20;
const int narrowest = 120;

int heightOf(const HvMenuItem *item)
{
    return item->isSeparator() ? separatorHeight : rowHeight;
}

// Accepts null. Separators and disabled items can be neither current nor activated.
bool isSelectable(const HvMenuItem *item)
{
    return item && !item->isSeparator() && item->isEnabled();
}

} // namespace

class HV_HIDDEN HvMenuPopup::HvMenuPopupImpl : public HvWidget::HvWidgetImpl
{
public:
    HvMenuPopupImpl(HvMenuPopup *owner, HvWidget *top)
        : HvWidgetImpl(owner, top, Hv::Popup)
    {}
    ~HvMenuPopupImpl() override
    {
        // Tells an activate() call still on the stack that this object is gone, so it touches no
        // member afterwards.
        if (alive)
            *alive = false;
        // Deleted without closing (its window or parent went first): the
        // menus must not keep pointing here.
        for (const Level &level : levels) {
            HvMenu::HvMenuImpl *menu = HvMenu::HvMenuImpl::get(level.menu);
            // After closeAll the levels are empty and this loop does nothing. The comparison
            // leaves alone a menu that points to another popup.
            if (menu->popup == owner)
                menu->popup = nullptr;
        }
    }

    HvMenuPopup *popup() const { return static_cast<HvMenuPopup *>(owner); }

    // One open panel: its rectangle in the popup's coordinates and the index of its highlighted
    // row, -1 for none.
    struct Level
    {
        HvMenu *menu;
        HvRect rect;
        int current;
    };

    // Returns a copy, so callers keep a steady list while they work. The level must exist.
    std::vector<HvMenuItem *> itemsOf(int level) const
    {
        return HvMenu::HvMenuImpl::get(levels[level].menu)->items;
    }
    HvSize panelSize(HvMenu *menu) const;
    HvRect rowRect(int level, int index) const;
    int levelAt(const HvPoint &point) const;
    int itemAt(int level, const HvPoint &point) const;
    int nextSelectable(int level, int from, int step) const;
    void pushLevel(HvMenu *menu, const HvRect &anchor, bool beside, bool fromKeyboard);
    void truncate(std::size_t count);
    void openSubMenu(int level, bool fromKeyboard);
    int barMenuUnder(const HvPoint &point) const;
    void switchBarMenu(int step);
    void switchTo(HvMenu *menu, bool fromKeyboard);
    void activate(int level, int index);
    void repaintBeneath();

    std::vector<Level> levels;
    // Null for a context menu, and again once the bar is deleted.
    HvMenuBar *bar = nullptr;
    HvWidget *previousFocus = nullptr;
    HvFont font;
    // The panel and row where the mouse button went down; -1 as level means no press is waiting
    // for its release.
    int armedLevel = -1;
    int armedItem = -1;
    // Set once by closeAll and not reset, so a second call returns at once and no submenu opens
    // during closing.
    bool closing = false;
    // Set by activate while a callback runs: cleared when the popup dies.
    bool *alive = nullptr;
};

HvMenuPopup::HvMenuPopup(HvWidget *top, HvMenuBar *bar)
    : HvWidget(std::make_unique<HvMenuPopupImpl>(this, top))
{
    impl()->bar = bar;
    if (bar)
        hvBind<HvObject::hv__observer_aboutToBeDeleted>(bar, this, [this](HvObject *) {
            // Cleared first, because closeAll would otherwise call update() on a bar that is being
            // deleted.
            impl()->bar = nullptr;
            closeAll();
        });
}

HvMenuPopup::HvMenuPopupImpl *HvMenuPopup::impl() const
{
    return static_cast<HvMenuPopupImpl *>(HvWidgetImpl::get(this));
}

HvMenuPopup *HvMenuPopup::open(HvMenu *menu, HvWidget *over, const HvRect &anchor, HvMenuBar *bar,
                               bool fromKeyboard)
{
    HvWidget *top = over ? over->topWidget() : nullptr;
    HvSystemWindow *window = top ? top->systemWindow() : nullptr;
    // Besides a missing menu or window, this refuses a menu that some popup already shows, since a
    // menu holds just one popup pointer.
    if (!menu || !window || HvMenu::HvMenuImpl::get(menu)->popup)
        return nullptr;
    auto *popup = new HvMenuPopup(top, bar);
    HvMenuPopupImpl *d = popup->impl();
    popup->setFocusPolicy(Hv::ClickFocus);
    popup->setBackgroundColor(HvColor(0, 0, 0, 0));
    // Size and font must be set before pushLevel, which places the panel within the size and
    // measures its text with the font.
    popup->setSize(top->size());
    d->font = (bar ? static_cast<HvWidget *>(bar) : over)->font();
    // Read before the popup takes the focus further down, or the popup would record itself. The
    // observer drops the pointer if that widget is deleted while menus are open.
    d->previousFocus = window->focusWidget();
    if (d->previousFocus)
        hvBind<HvObject::hv__observer_aboutToBeDeleted>(
            d->previousFocus, popup, [d](HvObject *) { d->previousFocus = nullptr; });
    d->pushLevel(menu, anchor, false, fromKeyboard);
    popup->show();
    popup->setFocus(true);
    if (bar)
        bar->update();
    return popup;
}

HvMenu *HvMenuPopup::rootMenu() const
{
    return impl()->levels.empty() ? nullptr : impl()->levels.front().menu;
}

void HvMenuPopup::switchTo(HvMenu *menu, bool fromKeyboard)
{
    impl()->switchTo(menu, fromKeyboard);
}

// Nothing here runs application code until the root menu's closed: the
// focus goes back, the popup hides (the window repaints beneath it) and
// asks to be deleted, and only then the menu says it closed.
void HvMenuPopup::closeAll()
{
    HvMenuPopupImpl *d = impl();
    if (d->closing)
        return;
    d->closing = true;
    // Taken before truncate empties the levels, from which rootMenu reads it.
    HvMenu *root = rootMenu();
    d->truncate(0);
    if (d->previousFocus)
        d->previousFocus->setFocus(true);
    hide();
    close();
    if (d->bar)
        d->bar->update();
    // A menu already in its destructor must not run callbacks. The call comes last because
    // application code may do anything from here on.
    if (root && !HvMenu::HvMenuImpl::get(root)->dying)
        root->closed();
}

HvSize HvMenuPopup::HvMenuPopupImpl::panelSize(HvMenu *menu) const
{
    // The one-pixel image just gives the painter a surface, so that text can be measured in the
    // popup's font; nothing is drawn on it.
    HvImage scratch(HvSize(1, 1), nullptr, HvImage::ARGB32);
    HvPainter painter(&scratch);
    painter.setFont(font);
    int text = 0;
    int shortcut = 0;
    int height = 2 * padding;
    for (HvMenuItem *item : HvMenu::HvMenuImpl::get(menu)->items) {
        height += heightOf(item);
        if (item->isSeparator())
            continue;
        text = std::max(text, painter.getTextWidth(item->text()));
        const std::string keys = item->shortcutText();
        if (!keys.empty())
            shortcut = std::max(shortcut, painter.getTextWidth(keys));
    }
    // A text 60 wide with a shortcut 40 wide gives 28 + 60 + 28 + 40 + 20 = 176. Without the
    // shortcut it is 108, raised to the minimum of 120. Two rows and a separator are 8 + 24 + 9 +
    // 24 = 65 high, and an empty menu still gets a height of 9.
    const int width = markColumn + text + (shortcut > 0 ? shortcutGap + shortcut : 0) + arrowColumn;
    return HvSize(std::max(width, narrowest), std::max(height, 2 * padding + 1));
}

HvRect HvMenuPopup::HvMenuPopupImpl::rowRect(int level, int index) const
{
    const Level &at = levels[level];
    const std::vector<HvMenuItem *> items = itemsOf(level);
    int y = at.rect.top() + padding;
    // Rows differ in height, so the top is summed from the rows before it. An index past the end
    // gives a rectangle of height 0 below the last row.
    for (int i = 0; i < index && i < static_cast<int>(items.size()); ++i)
        y += heightOf(items[i]);
    const int height = index < static_cast<int>(items.size()) ? heightOf(items[index]) : 0;
    return HvRect(at.rect.left(), y, at.rect.width(), height);
}

int HvMenuPopup::HvMenuPopupImpl::levelAt(const HvPoint &point) const
{
    // Searched from the last opened level back, because a submenu is painted over its parent and
    // overlaps it; the upper panel gets the point.
    for (int i = static_cast<int>(levels.size()) - 1; i >= 0; --i) {
        const HvRect &r = levels[i].rect;
        if (point.x() >= r.left() && point.x() < r.left() + r.width() && point.y() >= r.top() &&
            point.y() < r.top() + r.height())
            return i;
    }
    return -1;
}

int HvMenuPopup::HvMenuPopupImpl::itemAt(int level, const HvPoint &point) const
{
    const std::vector<HvMenuItem *> items = itemsOf(level);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const HvRect row = rowRect(level, i);
        // Compares the height alone, so the caller must already know from levelAt that the point
        // is in this panel. The padding above and below the rows belongs to no item and gives -1.
        if (point.y() >= row.top() && point.y() < row.top() + row.height())
            return i;
    }
    return -1;
}

// The next item that can be current, `step` away and wrapping; -1 when
// the menu has none.
int HvMenuPopup::HvMenuPopupImpl::nextSelectable(int level, int from, int step) const
{
    const std::vector<HvMenuItem *> items = itemsOf(level);
    const int count = static_cast<int>(items.size());
    if (count == 0)
        return -1;
    int at = from;
    for (int tried = 0; tried < count; ++tried) {
        // The second modulo brings a negative remainder back into range: with 5 items, from 0 by
        // -1 gives 4. From -1 by 1 gives 0, so a menu without a current item starts at its first.
        // After count steps the search is back where it began, so a single selectable item finds
        // itself.
        at = ((at + step) % count + count) % count;
        if (isSelectable(items[at]))
            return at;
    }
    return -1;
}

// Placement, within the window: a bar's menu below its title, or above it
// when only there it fits; a submenu beside its row, right or left; a
// context menu at the pointer, or ending there. Whatever still sticks out
// is pushed back in.
void HvMenuPopup::HvMenuPopupImpl::pushLevel(HvMenu *menu, const HvRect &anchor, bool beside,
                                             bool fromKeyboard)
{
    const HvSize panel = panelSize(menu);
    const int roomWidth = size.width();
    const int roomHeight = size.height();
    int x = 0;
    int y = 0;
    if (beside) {
        // Overlaps the parent by 2 pixels. In a window 400 wide, a row at 200 of width 150 puts a
        // panel of 120 at 348; it would end at 468, so it goes to the left side at 200 - 120 + 2 =
        // 82.
        x = anchor.left() + anchor.width() - 2;
        if (x + panel.width() > roomWidth)
            x = anchor.left() - panel.width() + 2;
        // Moving up by the padding lines the submenu's first row up with the row that opened it.
        // When there is no room below, its last row is lined up with that row instead.
        y = anchor.top() - padding;
        if (y + panel.height() > roomHeight)
            y = anchor.top() + anchor.height() + padding - panel.height();
    } else {
        x = anchor.left();
        // Flips only if the panel then still starts inside the window. For a pointer at 350 in a
        // window 400 wide, a panel of 120 starts at 230 and ends at the pointer.
        if (x + panel.width() > roomWidth && anchor.left() + anchor.width() - panel.width() >= 0)
            x = anchor.left() + anchor.width() - panel.width();
        y = anchor.top() + anchor.height();
        if (y + panel.height() > roomHeight && anchor.top() - panel.height() >= 0)
            y = anchor.top() - panel.height();
    }
    // The lower bound is applied last, so a panel larger than the window starts at 0 and loses its
    // far end rather than its beginning.
    x = std::max(0, std::min(x, roomWidth - panel.width()));
    y = std::max(0, std::min(y, roomHeight - panel.height()));
    levels.push_back({menu, HvRect(HvPoint(x, y), panel), -1});
    const int level = static_cast<int>(levels.size()) - 1;
    if (fromKeyboard)
        levels[level].current = nextSelectable(level, -1, 1);
    // Marks the menu as shown; truncate or the destructor takes the mark back.
    HvMenu::HvMenuImpl::get(menu)->popup = popup();
    HvMenuPopup *self = popup();
    // The panel's rectangle and current index were worked out for the items as they are now. A
    // change would make them stale, so the menus close instead of being laid out again.
    hvBind<HvMenu::hv__observer_changed>(menu, self, [self] { self->closeAll(); });
    widget()->update();
}

// Closed levels leave the window to repaint where they were.
void HvMenuPopup::HvMenuPopupImpl::truncate(std::size_t count)
{
    if (levels.size() <= count)
        return;
    // Undoes pushLevel from the innermost level outwards. With the back pointer and the observers
    // gone, the menu can be shown again and its changes no longer reach this popup.
    while (levels.size() > count) {
        HvMenu *menu = levels.back().menu;
        HvMenu::HvMenuImpl::get(menu)->popup = nullptr;
        menu->removeObservers(popup());
        levels.pop_back();
    }
    repaintBeneath();
}

void HvMenuPopup::HvMenuPopupImpl::repaintBeneath()
{
    // The popup is transparent outside its panels, so the widget below must be painted again to
    // remove a closed panel.
    if (HvWidgetImpl *top = parentWidget())
        top->update(false);
    widget()->update();
}

void HvMenuPopup::HvMenuPopupImpl::openSubMenu(int level, bool fromKeyboard)
{
    const std::vector<HvMenuItem *> items = itemsOf(level);
    const int current = levels[level].current;
    if (current < 0 || current >= static_cast<int>(items.size()))
        return;
    HvMenu *subMenu = items[current]->subMenu();
    // A submenu that is already shown is refused, which also stops a menu from opening itself
    // again further down its own chain.
    if (closing || !subMenu || !isSelectable(items[current]) ||
        HvMenu::HvMenuImpl::get(subMenu)->popup)
        return;
    // Deeper panels go first, so the submenu lands directly at level + 1.
    truncate(level + 1);
    pushLevel(subMenu, rowRect(level, current), true, fromKeyboard);
}

int HvMenuPopup::HvMenuPopupImpl::barMenuUnder(const HvPoint &point) const
{
    if (!bar || !bar->isVisible())
        return -1;
    const std::vector<HvMenu *> menus = bar->menus();
    // The popup covers the bar and receives the mouse in its place, so titles are tested here, in
    // the bar's own coordinates.
    const HvPoint local = bar->mapFromGlobal(point);
    for (int i = 0; i < static_cast<int>(menus.size()); ++i) {
        const HvRect r = bar->titleRect(menus[i]);
        if (local.x() >= r.left() && local.x() < r.left() + r.width() && local.y() >= r.top() &&
            local.y() < r.top() + r.height())
            return i;
    }
    return -1;
}

void HvMenuPopup::HvMenuPopupImpl::switchBarMenu(int step)
{
    if (!bar || levels.empty())
        return;
    const std::vector<HvMenu *> menus = bar->menus();
    const auto found = std::find(menus.begin(), menus.end(), levels.front().menu);
    if (found == menus.end() || menus.size() < 2)
        return;
    const int count = static_cast<int>(menus.size());
    const int at = static_cast<int>(found - menus.begin());
    // Wraps at both ends: with 3 menus, a step of -1 from the first gives 2, the last.
    switchTo(menus[((at + step) % count + count) % count], true);
}

void HvMenuPopup::HvMenuPopupImpl::switchTo(HvMenu *menu, bool fromKeyboard)
{
    if (closing || !bar || !menu || (!levels.empty() && levels.front().menu == menu))
        return;
    // Empties the levels without closing the popup, so the focus and previousFocus stay as they
    // are while the new root menu takes the place of the old one.
    truncate(0);
    const HvRect title = bar->titleRect(menu);
    pushLevel(menu,
              HvRect(bar->mapToGlobal(title.topLeft()), HvSize(title.width(), title.height())),
              false, fromKeyboard);
    bar->update();
}

// A submenu's item opens it; any other item closes every menu first, so
// that its callbacks find the window as it is without menus (free to open
// a dialog, or to delete the menu), and only then triggers.
void HvMenuPopup::HvMenuPopupImpl::activate(int level, int index)
{
    const std::vector<HvMenuItem *> items = itemsOf(level);
    if (index < 0 || index >= static_cast<int>(items.size()) || !isSelectable(items[index]))
        return;
    HvMenuItem *item = items[index];
    if (item->subMenu()) {
        // openSubMenu opens the submenu of the current row, so the row must be made current first.
        levels[level].current = index;
        openSubMenu(level, true);
        return;
    }
    bool living = true;
    bool itemLiving = true;
    // Both flags live on the stack because closeAll can run callbacks that delete the popup or the
    // item. If the popup died, no member may be used, not even to reset this pointer.
    alive = &living;
    hvBind<HvObject::hv__observer_aboutToBeDeleted>(
        item, popup(), [&itemLiving](HvObject *) { itemLiving = false; });
    popup()->closeAll();
    if (!living)
        return;
    alive = nullptr;
    if (!itemLiving)
        return;
    // The observer refers to a local of this call and must not outlast it. After trigger() neither
    // the item nor the popup is touched, as its callbacks may have deleted them.
    item->removeObservers(popup());
    item->trigger();
}

void HvMenuPopup::mouseMoveEvent(HvMouseEvent *event)
{
    HvMenuPopupImpl *d = impl();
    const HvPoint point = event->point();
    const int level = d->levelAt(point);
    // Outside the panels the open menus stay as they are, unless the pointer is on another title
    // of the bar, whose menu then replaces them.
    if (level < 0) {
        const int title = d->barMenuUnder(point);
        if (title >= 0)
            d->switchTo(d->bar->menus()[title], false);
        return;
    }
    const int index = d->itemAt(level, point);
    const std::vector<HvMenuItem *> items = d->itemsOf(level);
    const bool selectable = index >= 0 && isSelectable(items[index]);
    HvMenuPopupImpl::Level &at = d->levels[level];
    // Resting on the row whose submenu is open keeps that submenu, instead of closing and
    // reopening it with each move.
    if (index == at.current && d->levels.size() > static_cast<std::size_t>(level) + 1)
        return;
    d->truncate(level + 1);
    // Separators, disabled rows and the padding clear the highlight.
    const int current = selectable ? index : -1;
    if (current != d->levels[level].current) {
        d->levels[level].current = current;
        update();
    }
    if (selectable && items[index]->subMenu())
        d->openSubMenu(level, false);
}

// A press on a panel arms its item, which the release on it then
// activates; a press on another title of the bar switches to its menu, on
// the open one closes it; a press anywhere else closes every menu.
void HvMenuPopup::mouseButtonPressEvent(HvMouseEvent *event)
{
    HvMenuPopupImpl *d = impl();
    const HvPoint point = event->point();
    const int level = d->levelAt(point);
    if (level >= 0) {
        d->armedLevel = level;
        d->armedItem = d->itemAt(level, point);
        return;
    }
    // Forgets an earlier press, so that a release after switching menus activates nothing.
    d->armedLevel = -1;
    const int title = d->barMenuUnder(point);
    if (title >= 0 && d->bar->menus()[title] != rootMenu()) {
        d->switchTo(d->bar->menus()[title], false);
        return;
    }
    closeAll();
}

void HvMenuPopup::mouseButtonReleaseEvent(HvMouseEvent *event)
{
    HvMenuPopupImpl *d = impl();
    const HvPoint point = event->point();
    const int level = d->levelAt(point);
    const int armedLevel = d->armedLevel;
    const int armedItem = d->armedItem;
    d->armedLevel = -1;
    // The release must be on the same row of the same panel as the press. Sliding off cancels it,
    // and a release without a press in this popup finds armedLevel at -1 and is ignored.
    if (level < 0 || level != armedLevel || d->itemAt(level, point) != armedItem)
        return;
    d->activate(level, armedItem);
}

void HvMenuPopup::mouseDoubleClickEvent(HvMouseEvent *event)
{
    // Treated as a press, so the release that follows has a row to activate.
    mouseButtonPressEvent(event);
}

// Keys, in the menu opened last:
//   Up / Down        the previous / next item that can be current
//   Right            opens the current item's submenu, or the bar's next menu
//   Left             closes a submenu, or opens the bar's previous menu
//   Return / Space   activates the current item
//   Escape           closes one level; F10 closes them all
// Every key stops here, Tab included: the focus stays with the menus.
void HvMenuPopup::keyPressEvent(HvKeyEvent *event)
{
    HvMenuPopupImpl *d = impl();
    event->setAccepted(true);
    if (d->levels.empty())
        return;
    const int last = static_cast<int>(d->levels.size()) - 1;
    HvMenuPopupImpl::Level &at = d->levels[last];
    switch (event->key()) {
    case Hv::KeyUp:
    case Hv::KeyDown: {
        const int step = event->key() == Hv::KeyUp ? -1 : 1;
        // With no current item, Up starts from 0 so that one step back wraps to the last row;
        // starting from -1 would skip that row.
        const int next = d->nextSelectable(last, at.current < 0 && step < 0 ? 0 : at.current, step);
        if (next != at.current) {
            at.current = next;
            update();
        }
        break;
    }
    case Hv::KeyRight: {
        const std::vector<HvMenuItem *> items = d->itemsOf(last);
        // A disabled item with a submenu also takes this branch, where openSubMenu declines, so
        // Right does not move on to the next menu of the bar.
        if (at.current >= 0 && at.current < static_cast<int>(items.size()) &&
            items[at.current]->subMenu())
            d->openSubMenu(last, true);
        else
            d->switchBarMenu(1);
        break;
    }
    case Hv::KeyLeft:
        // Level last is the innermost one, so keeping that many levels closes exactly one.
        if (last > 0)
            d->truncate(last);
        else
            d->switchBarMenu(-1);
        break;
    case Hv::KeyReturn:
    case ' ':
        d->activate(last, at.current);
        break;
    case Hv::KeyEscape:
        if (last > 0)
            d->truncate(last);
        else
            closeAll();
        break;
    default:
        if (event->functionKey() == 10)
            closeAll();
        break;
    }
}

// Each panel: a frame, then its rows: the current one on the selection,
// disabled ones greyed; a check mark or a radio dot, else the icon, in the
// left column; the text; the shortcut at the right; an arrow for a submenu.
void HvMenuPopup::paintEvent(HvPaintEvent *)
{
    const HvMenuPopupImpl *d = impl();
    const HvStyle &style = HvStyle::of(this);
    const HvPalette &palette = style.palette();
    HvPainter painter(this);
    painter.setFont(d->font);
    // Painted in opening order, so a submenu covers the edge of its parent, matching the search
    // order of levelAt.
    for (int level = 0; level < static_cast<int>(d->levels.size()); ++level) {
        const HvRect &panel = d->levels[level].rect;
        // The whole panel is filled with the border colour and then all but one pixel on each side
        // with the base, which leaves the frame.
        painter.fillRect(panel, palette.border);
        painter.fillRect(
            HvRect(panel.left() + 1, panel.top() + 1, panel.width() - 2, panel.height() - 2),
            palette.base);
        const std::vector<HvMenuItem *> items = d->itemsOf(level);
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            const HvMenuItem *item = items[i];
            const HvRect row = d->rowRect(level, i);
            if (item->isSeparator()) {
                painter.fillRect(
                    HvRect(row.left() + 8, row.top() + row.height() / 2, row.width() - 16, 1),
                    palette.border);
                continue;
            }
            const bool current = i == d->levels[level].current;
            const int state = item->isEnabled() ? HvStyle::Normal : HvStyle::Disabled;
            if (current)
                style.drawSelection(
                    painter, HvRect(row.left() + 2, row.top(), row.width() - 4, row.height()));
            const HvColor ink = current ? palette.onAccent : style.textColor(state);
            // A square of 12 in a row of 24, so 6 pixels remain above and below.
            const HvRect mark(row.left() + 8, row.top() + 6, 12, 12);
            if (item->isChecked()) {
                if (item->radioGroup() > 0)
                    style.drawRadioDot(painter, mark, ink);
                else
                    style.drawCheckMark(painter, mark, ink);
            } else if (!item->icon().isNull()) {
                const HvImage icon = item->icon();
                // Centred in the mark column: an icon 16 wide starts (28 - 16) / 2 = 6 pixels in.
                painter.drawImage(icon, row.left() + (markColumn - icon.width()) / 2,
                                  row.top() + (row.height() - icon.height()) / 2);
            }
            HvPen pen = painter.pen();
            pen.setColor(ink);
            painter.setPen(pen);
            // The name and the shortcut share this rectangle, one aligned left and the other
            // right; panelSize reserved the gap between them.
            const HvRect text(row.left() + markColumn, row.top(),
                              row.width() - markColumn - arrowColumn, row.height());
            painter.drawText(text, item->text(), Hv::AlignLeft);
            const std::string keys = item->shortcutText();
            if (!keys.empty())
                painter.drawText(text, keys, Hv::AlignRight);
            if (item->subMenu())
                style.drawArrow(painter,
                                HvRect(row.left() + row.width() - 16, row.top() + 7, 8, 10),
                                HvStyle::Right, ink);
        }
    }
}
