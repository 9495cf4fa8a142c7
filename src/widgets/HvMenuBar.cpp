/*
 * Lays out menu titles in a row, draws them, and opens their menus by mouse or keyboard. titleRect
 * gives the geometry for painting, hit testing and placing the popup, so the three agree. Presses
 * and shortcuts end in openMenu, which moves an already open popup to the new menu or opens a
 * fresh one. Which menu is open is not stored here but read from the menus' own popup pointers.
 */
#include "HvMenuBar.h"

#include "Hv.h"
#include "HvEvent.h"
#include "HvImage.h"
#include "HvMenu.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "widget/HvStyle.h"
#include "widget/HvWidgetImpl.h"
#include "widgets/HvMenuImpl.h"
#include "widgets/HvMenuPopup.h"

#include <algorithm>

namespace {

// Space on either side of a title.
const int titlePadding = 10;

} // namespace

class HV_HIDDEN HvMenuBar::HvMenuBarImpl : public HvWidget::HvWidgetImpl
{
public:
    HvMenuBarImpl(HvMenuBar *owner, HvWidget *parent)
        : HvWidgetImpl(owner, parent, 0)
    {
        focusPolicy = Hv::NoFocus;
    }

    std::vector<HvMenu *> menus;
    // Alt is down: its presses and releases reach the bar as shortcuts.
    bool altHeld = false;
};

HvMenuBar::HvMenuBar(HvWidget *parent)
    : HvWidget(std::make_unique<HvMenuBarImpl>(this, parent))
{
    // As wide as the parent, but at least 1; 200 without a parent.
    setSize(parent ? std::max(parent->width(), 1) : 200, 28);
    // F10 has no key code: it comes with every other key without one.
    for (int key : {int(Hv::KeyAltLeft), int(Hv::KeyAltRight), int(Hv::KeyUnknown)})
        addShortcut(key, 0);
}

HvMenuBar::HvMenuBarImpl *HvMenuBar::impl() const
{
    return static_cast<HvMenuBarImpl *>(HvWidgetImpl::get(this));
}

HvMenu *HvMenuBar::addMenu(const std::string &title)
{
    auto *menu = new HvMenu(this, title);
    HvMenuBarImpl *d = impl();
    d->menus.push_back(menu);
    hvBind<HvObject::hv__observer_aboutToBeDeleted>(menu, this, [this, d](HvObject *gone) {
        // The dying menu is only compared by address. While the bar itself is being destroyed, no
        // repaint is asked for.
        d->menus.erase(std::remove(d->menus.begin(), d->menus.end(), gone), d->menus.end());
        if (!d->destroying)
            update();
    });
    // A title without a mark gives 0 and registers nothing. The letter is registered without
    // modifiers, so shortcutEvent has to check for Alt itself.
    if (const int letter = HvMenu::HvMenuImpl::get(menu)->mnemonic())
        addShortcut(letter, 0);
    update();
    return menu;
}

std::vector<HvMenu *> HvMenuBar::menus() const
{
    return impl()->menus;
}

HvRect HvMenuBar::titleRect(const HvMenu *menu) const
{
    // Text can only be measured through a painter, and this is also called outside painting, so a
    // one-pixel image stands in. The font must be the one paintEvent sets.
    HvImage scratch(HvSize(1, 1), nullptr, HvImage::ARGB32);
    HvPainter painter(&scratch);
    painter.setFont(font());
    // Titles follow each other without a gap: texts 30 and 40 wide give rectangles at 4, width 50,
    // and at 54, width 60. A menu not in the bar gets a default rectangle.
    int x = 4;
    for (const HvMenu *each : impl()->menus) {
        const int width =
            painter.getTextWidth(HvMenu::HvMenuImpl::get(each)->shownTitle()) + 2 * titlePadding;
        if (each == menu)
            return HvRect(x, 0, width, height());
        x += width;
    }
    return HvRect();
}

void HvMenuBar::openMenu(HvMenu *menu, bool fromKeyboard)
{
    const std::vector<HvMenu *> &menus = impl()->menus;
    // Null and menus of other owners are ignored.
    if (!menu || std::find(menus.begin(), menus.end(), menu) == menus.end())
        return;
    for (HvMenu *each : menus) {
        // One popup serves the whole bar: if any of its menus is open, that popup is switched
        // instead of a second one being opened.
        if (HvMenuPopup *popup = HvMenu::HvMenuImpl::get(each)->popup) {
            popup->switchTo(menu, fromKeyboard);
            return;
        }
    }
    const HvRect title = titleRect(menu);
    HvMenuPopup::open(menu, this,
                      HvRect(mapToGlobal(title.topLeft()), HvSize(title.width(), title.height())),
                      this, fromKeyboard);
}

HvMenu *HvMenuBar::openedMenu() const
{
    for (HvMenu *menu : impl()->menus) {
        if (HvMenu::HvMenuImpl::get(menu)->popup)
            return menu;
    }
    return nullptr;
}

void HvMenuBar::mouseButtonPressEvent(HvMouseEvent *event)
{
    if (event->button() != HvMouseEvent::ButtonLeft)
        return;
    for (HvMenu *menu : impl()->menus) {
        const HvRect r = titleRect(menu);
        const HvPoint p = event->point();
        // Only x is compared. The right edge is excluded, so a press on the border of two titles
        // belongs to the right one alone.
        if (p.x() >= r.left() && p.x() < r.left() + r.width()) {
            openMenu(menu, false);
            return;
        }
    }
}

// The bar hears Alt, F10 and the marked letters wherever the focus is:
//   Alt pressed / released    remembered
//   F10                       opens the first menu, or closes the open one
//   a marked letter with Alt  opens that menu
// A hidden or disabled bar hears nothing; a modal widget elsewhere takes
// the bar's keyboard input, and with it these keys.
void HvMenuBar::shortcutEvent(HvKeyEvent *event)
{
    HvMenuBarImpl *d = impl();
    const int key = event->key();
    const bool press = event->type() == HvEvent::KeyPressed;
    if (key == Hv::KeyAltLeft || key == Hv::KeyAltRight) {
        // Kept up to date before the checks below, so that a release arriving while the bar is
        // hidden or disabled still clears it.
        d->altHeld = press;
        return;
    }
    // The empty check also makes front() below valid.
    if (!press || !isVisible() || !isEnabled() || d->menus.empty())
        return;
    // KeyUnknown is shared by all keys without a code, so the function key number has to single
    // out F10.
    if (key == Hv::KeyUnknown && event->functionKey() == 10) {
        if (HvMenu *open = openedMenu())
            open->close();
        else
            openMenu(d->menus.front(), true);
        return;
    }
    if (!d->altHeld || key == Hv::KeyUnknown)
        return;
    // Folded as mnemonic does it, so that 'F' matches a marked 'f' or 'F'. If two titles mark the
    // same letter, the first in the bar opens.
    const int letter = key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
    for (HvMenu *menu : d->menus) {
        if (HvMenu::HvMenuImpl::get(menu)->mnemonic() == letter) {
            openMenu(menu, true);
            return;
        }
    }
}

void HvMenuBar::paintEvent(HvPaintEvent *)
{
    const HvStyle &style = HvStyle::of(this);
    const HvMenu *open = openedMenu();
    HvPainter painter(this);
    painter.setFont(font());
    painter.fillRect(HvRect(0, height() - 1, width(), 1), style.palette().border);
    for (HvMenu *menu : impl()->menus) {
        const HvRect r = titleRect(menu);
        if (menu == open)
            style.drawSelection(painter, HvRect(r.left(), 2, r.width(), height() - 4));
        // The colour is set for each title, so that the open one's does not carry over to those
        // after it.
        HvPen pen = painter.pen();
        pen.setColor(menu == open ? style.palette().onAccent : textColor());
        painter.setPen(pen);
        painter.drawText(r, HvMenu::HvMenuImpl::get(menu)->shownTitle(), Hv::AlignCenter);
    }
}
