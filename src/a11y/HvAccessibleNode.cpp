/*
 * Answers what an assistive tool asks about one node of the interface, reading the live widget at
 * each call. A node stands for a widget, for a row of a list, combo box or tab widget, or for a
 * menu or menu item that belongs to a menu bar. The constructors settle its kind, and the methods
 * choose by kind and cast the widget or part without a further check, so a wrong kind means a
 * wrong cast. A null widget means the node has nothing behind it, and states() then reports it
 * defunct. Requests to change something go the other way: doAction() queues its work for a later
 * turn, while focus, values, text, caret and row selection are set at once. Text positions are
 * bytes in the widgets and characters for the tools, and two converters stand between them.
 */
#include "a11y/HvAccessibleNode.h"

#include "Hv.h"
#include "HvAction.h"
#include "HvButton.h"
#include "HvCheckBox.h"
#include "HvComboBox.h"
#include "HvDialog.h"
#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvGroupBox.h"
#include "HvGuard.h"
#include "HvLabel.h"
#include "HvLineEdit.h"
#include "HvList.h"
#include "HvMenu.h"
#include "HvMenuBar.h"
#include "HvMenuItem.h"
#include "HvModel.h"
#include "HvProgressBar.h"
#include "HvRadioButton.h"
#include "HvScroolbar.h"
#include "HvSlider.h"
#include "HvSpinBox.h"
#include "HvSystemWindow.h"
#include "HvTabWidget.h"
#include "HvTextEdit.h"
#include "HvVariant.h"
#include "HvWidget.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace {

// Yields 0 when off, so a condition can stand inside a chain of ORed state bits without an if of
// its own.
constexpr uint32_t when(bool on, uint32_t bit)
{
    return on ? bit : 0;
}

// UTF-8 marks the second and later bytes of a character with the top bits 10. The two bytes of "é"
// are C3 and A9: A9 & C0 is 80, a continuation, while C3 & C0 is C0, a first byte.
bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Text comes back as it is and a 32-bit integer in decimal; a variant holding anything else gives
// an empty string, which readers see as no name.
std::string variantText(const HvVariant &item)
{
    if (const auto *text = std::get_if<std::string>(&item))
        return *text;
    if (const auto *number = std::get_if<int32_t>(&item))
        return std::to_string(*number);
    return {};
}

// Every label of the tree under `top`, found depth first.
HvLabel *findNamingLabel(HvWidget *top, const HvWidget *field)
{
    // An explicit stack stands in for recursion, so a deep tree costs heap, not call stack. The
    // search ends at the first label whose buddy is `field`. Children are pushed in order and
    // popped from the back, so if two sibling labels name the same field, the later sibling is the
    // one found.
    std::vector<HvWidget *> pending{top};
    while (!pending.empty()) {
        HvWidget *widget = pending.back();
        pending.pop_back();
        if (auto *label = dynamic_cast<HvLabel *>(widget); label && label->buddy() == field)
            return label;
        for (HvObject *child : widget->children()) {
            // This test is what permits the static_cast: children may be objects other than
            // widgets.
            if (child->objectType() == HvObject::Widget)
                pending.push_back(static_cast<HvWidget *>(child));
        }
    }
    return nullptr;
}

// A menu title as the bar shows it: "&File" is "File", "&&" an ampersand.
std::string withoutMnemonic(const std::string &title)
{
    std::string shown;
    for (std::size_t i = 0; i < title.size(); ++i) {
        // The mark is skipped and the character after it copied unseen, which is how "&&" leaves
        // one ampersand. A lone "&" at the very end has nothing to mark and is kept.
        if (title[i] == '&' && i + 1 < title.size())
            ++i;
        shown += title[i];
    }
    return shown;
}

// Runs `call` in a later turn of the loop, like input, where callbacks may
// delete what they like; dropped when `object` dies first.
bool postCall(HvWidget *widget, HvObject *object, std::function<void()> call)
{
    // Without a widget or a queue nothing can be run later, and false tells the caller that the
    // request was not taken.
    HvEventQueue *queue = widget ? widget->eventQueue() : nullptr;
    if (!queue)
        return false;
    // The guard is copied into the queued action and asked only when that action runs. `call`
    // itself may therefore hold a bare pointer to `object`.
    const HvObjectGuard alive(object);
    queue->postAction(std::make_unique<HvAction>(widget, [alive, call] {
        if (alive)
            call();
    }));
    return true;
}

} // namespace

// Steps over whole UTF-8 characters: one first byte, then its continuation bytes. In "aéb" (bytes
// 61 C3 A9 62) character 2 starts at byte 3: the first step goes to 1, the second to 2 and on past
// A9 to 3. A negative or zero count gives 0, and a count past the end gives the size of the text.
std::size_t hvByteOffsetOfCharacter(const std::string &text, long character)
{
    std::size_t byte = 0;
    for (long counted = 0; byte < text.size() && counted < character; ++counted) {
        ++byte;
        while (byte < text.size() && isContinuation(static_cast<unsigned char>(text[byte])))
            ++byte;
    }
    return byte;
}

// Counts the first bytes of characters that lie before `byte`. In "aéb" byte 3 gives 2, for "a"
// and "é". A position inside a character counts that character as passed, so byte 2 also gives 2.
// Positions past the end are cut to the size of the text.
int hvCharacterOffsetOfByte(const std::string &text, std::size_t byte)
{
    int characters = 0;
    const std::size_t end = std::min(byte, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[i])))
            ++characters;
    }
    return characters;
}

int hvCharacterCount(const std::string &text)
{
    return hvCharacterOffsetOfByte(text, text.size());
}

// A row gets the kind Panel, not that of the widget that holds it, so tests such as kind == List
// hold for the list and not for its rows. A negative row means the widget itself, which must not
// be null then, as kindOf() reads it at once.
HvAccessibleNode::HvAccessibleNode(HvWidget *widget, long row)
    : widget(widget)
    , row(row)
    , kind(row >= 0 ? Panel : kindOf(widget))
{}

// A part that is no HvMenu is taken for an HvMenuItem, so nothing else may be passed. The owner
// has to be the menu bar: extents() and doAction() cast it to one.
HvAccessibleNode::HvAccessibleNode(HvWidget *owner, HvObject *part)
    : widget(owner)
    , row(-1)
    , part(part)
    , kind(dynamic_cast<HvMenu *>(part) ? Menu : MenuItem)
{}

// The first match wins. A top widget is a Window whatever its class, and a class derived from
// another one in this list must be tested before its base to get a kind of its own. What matches
// nothing is a Panel.
HvAccessibleNode::Kind HvAccessibleNode::kindOf(const HvWidget *widget)
{
    if (widget->isTopWidget())
        return Window;
    if (dynamic_cast<const HvLabel *>(widget))
        return Label;
    if (dynamic_cast<const HvButton *>(widget))
        return Button;
    if (dynamic_cast<const HvLineEdit *>(widget))
        return LineEdit;
    if (dynamic_cast<const HvSpinBox *>(widget))
        return SpinBox;
    if (dynamic_cast<const HvProgressBar *>(widget))
        return ProgressBar;
    if (dynamic_cast<const HvScroolbar *>(widget))
        return ScrollBar;
    if (dynamic_cast<const HvList *>(widget))
        return List;
    if (dynamic_cast<const HvMenuBar *>(widget))
        return MenuBar;
    if (dynamic_cast<const HvCheckBox *>(widget))
        return CheckBox;
    if (dynamic_cast<const HvRadioButton *>(widget))
        return RadioButton;
    if (dynamic_cast<const HvSlider *>(widget))
        return Slider;
    if (dynamic_cast<const HvGroupBox *>(widget))
        return GroupBox;
    if (dynamic_cast<const HvComboBox *>(widget))
        return ComboBox;
    if (dynamic_cast<const HvTextEdit *>(widget))
        return TextEdit;
    if (dynamic_cast<const HvTabWidget *>(widget))
        return TabWidget;
    if (dynamic_cast<const HvDialog *>(widget))
        return Dialog;
    return Panel;
}

// The answer is a set of bits, as a combo box both acts and selects. Rows offer nothing here
// because their kind is Panel: a tool selects them through the widget that holds them.
unsigned HvAccessibleNode::interfacesOf(Kind kind)
{
    switch (kind) {
    case Button:
    case CheckBox:
    case RadioButton:
    case Menu:
    case MenuItem:
        return ActionInterface;
    case LineEdit:
    case TextEdit:
        return TextInterface;
    case SpinBox:
    case ProgressBar:
    case ScrollBar:
    case Slider:
        return ValueInterface;
    case List:
        return SelectionInterface;
    case ComboBox:
        return ActionInterface | SelectionInterface;
    case TabWidget:
        return SelectionInterface;
    default:
        return 0;
    }
}

// Not null for the combo box and for its rows alike, since a row's widget is the combo box.
// Callers that mean just one of the two must also ask isRow(); tabWidget() works the same way.
HvComboBox *HvAccessibleNode::comboBox() const
{
    return isPart() ? nullptr : dynamic_cast<HvComboBox *>(widget);
}

HvTabWidget *HvAccessibleNode::tabWidget() const
{
    return isPart() ? nullptr : dynamic_cast<HvTabWidget *>(widget);
}

// Looks at the widget and not at the kind, so a list and its rows reach the same model. Null when
// the widget is no list or the list has no model.
HvModel *HvAccessibleNode::model() const
{
    auto *list = dynamic_cast<HvList *>(widget);
    return list ? list->model() : nullptr;
}

// Rows and menu parts are settled first, because `widget` is then only their holder and its role
// would be the wrong one. For a widget, a role set by the program goes before the one its kind
// suggests.
int HvAccessibleNode::role() const
{
    if (isRow())
        return tabWidget() ? Hv::RolePageTab : Hv::RoleListItem;
    if (kind == MenuItem) {
        const auto *item = static_cast<const HvMenuItem *>(part);
        // A separator stays a separator even with a submenu. An item with a submenu is told as a
        // menu, which fits childParts(), where the submenu's items are its direct children.
        return item->isSeparator() ? Hv::RoleSeparator
               : item->subMenu()   ? Hv::RoleMenu
                                   : Hv::RoleMenuItem;
    }
    if (kind == Menu)
        return Hv::RoleMenu;
    if (widget && widget->accessibleRole() != Hv::RoleAutomatic)
        return widget->accessibleRole();
    switch (kind) {
    case Window:
        return Hv::RoleFrame;
    case Label:
        return Hv::RoleLabel;
    case Button: {
        const auto *button = static_cast<const HvButton *>(widget);
        return button && button->isCheckable() ? Hv::RoleToggleButton : Hv::RolePushButton;
    }
    case LineEdit:
        return Hv::RoleEntry;
    case TextEdit:
        return Hv::RoleText;
    case SpinBox:
        return Hv::RoleSpinButton;
    case ProgressBar:
        return Hv::RoleProgressBar;
    case ScrollBar:
        return Hv::RoleScrollBar;
    case List:
        return Hv::RoleList;
    case MenuBar:
        return Hv::RoleMenuBar;
    case CheckBox:
        return Hv::RoleCheckBox;
    case ComboBox:
        return Hv::RoleComboBox;
    case TabWidget:
        return Hv::RolePageTabList;
    case RadioButton:
        return Hv::RoleRadioButton;
    case Slider:
        return Hv::RoleSlider;
    case Dialog:
        return Hv::RoleDialog;
    default:
        // A group box is a titled panel, as GTK's frame is.
        return Hv::RolePanel;
    }
}

std::string HvAccessibleNode::name() const
{
    if (!widget)
        return {};
    // The row is a long and the widget takes an int, so it is limited before the cast. Otherwise,
    // where long has 64 bits, row 4294967297 would come out as 1 and name the wrong entry;
    // limited, it is 2147483647.
    if (isRow() && comboBox())
        return comboBox()->itemText(static_cast<int>(std::min<long>(row, INT_MAX)));
    if (isRow() && tabWidget())
        return tabWidget()->tabText(static_cast<int>(std::min<long>(row, INT_MAX)));
    if (isRow()) {
        HvModel *rows = model();
        // The model may have shrunk since the node was made, so the index is checked on each call
        // and a stale row has an empty name.
        return rows && rows->isValidIndex(static_cast<std::size_t>(row))
                   ? variantText(rows->data(static_cast<std::size_t>(row), HvModel::RoleText))
                   : std::string();
    }
    if (kind == Menu)
        return withoutMnemonic(static_cast<const HvMenu *>(part)->title());
    if (kind == MenuItem)
        return withoutMnemonic(static_cast<const HvMenuItem *>(part)->text());
    // A name given by the program goes before the widget's own text, but the rows and menu parts
    // handled above do not consult it.
    if (!widget->accessibleName().empty())
        return widget->accessibleName();
    switch (kind) {
    case Window:
    case GroupBox:
        return widget->title();
    case Dialog:
        return static_cast<const HvDialog *>(widget)->title();
    case CheckBox:
        return static_cast<const HvCheckBox *>(widget)->text();
    case RadioButton:
        return static_cast<const HvRadioButton *>(widget)->text();
    case Label:
        return static_cast<const HvLabel *>(widget)->text();
    // A button without text, such as one with only a picture, leaves the switch and may still be
    // named by a label. Check boxes, radio buttons and titled kinds return their text even when it
    // is empty.
    case Button:
        if (const std::string text = static_cast<const HvButton *>(widget)->text(); !text.empty())
            return text;
        break;
    default:
        break;
    }
    if (HvLabel *label = namingLabel())
        return label->text();
    // A combo box no label names says what it holds, as GTK's does.
    if (kind == ComboBox)
        return static_cast<const HvComboBox *>(widget)->currentText();
    return {};
}

// What the tooltip says describes the widget when the program gave no
// description, as in GTK and Qt.
std::string HvAccessibleNode::description() const
{
    // A row's or part's widget is its holder, whose description would otherwise be repeated on
    // each row and menu item.
    if (!widget || isRow() || isPart())
        return {};
    const std::string described = widget->accessibleDescription();
    return described.empty() ? widget->toolTip() : described;
}

// Searches the whole tree from the top widget on each call, so the cost grows with the window. The
// kinds left out carry a title or text of their own.
HvLabel *HvAccessibleNode::namingLabel() const
{
    if (!widget || isRow() || isPart() || kind == Label || kind == Window || kind == Dialog ||
        kind == GroupBox)
        return nullptr;
    return findNamingLabel(widget->topWidget(), widget);
}

uint32_t HvAccessibleNode::states() const
{
    if (!widget)
        return Defunct;
    uint32_t states = 0;
    // Visible is the widget's own flag, while Showing needs each ancestor visible too. A visible
    // button on a hidden panel has Visible but not Showing.
    bool showing = true;
    for (const HvWidget *node = widget; node; node = node->parentWidget())
        showing = showing && node->isVisible();
    if (isPart())
        return partStates(showing);
    if (isRow() && tabWidget()) {
        const HvTabWidget *tabs = tabWidget();
        const int tab = static_cast<int>(std::min<long>(row, INT_MAX));
        // A tab whose rectangle has no width is not drawn in the bar, so it is Visible but not
        // Showing.
        states = Visible | Selectable | Focusable | when(tabs->isEnabled(), Enabled | Sensitive) |
                 when(showing && tabs->tabRect(tab).width() > 0, Showing) |
                 when(tab == tabs->currentIndex(), Selected);
        // The bar holds the focus for the current tab.
        HvSystemWindow *window = tabs->systemWindow();
        HvWidget *focus = window ? window->focusWidget() : nullptr;
        // A focused direct child of the tab widget that is not one of its pages is taken to be the
        // bar. Focus on a page, or on something within it, does not make the tab Focused.
        if (focus && focus->parentWidget() == tabs && tabs->indexOf(focus) < 0 &&
            tab == tabs->currentIndex())
            states |= Focused;
        return states;
    }
    if (isRow() && comboBox()) {
        states = Enabled | Sensitive | Visible | Selectable;
        // The entries of a closed combo box remain Visible and selectable; only an open list makes
        // them Showing.
        if (showing && comboBox()->isPopupVisible())
            states |= Showing;
        if (isRowSelected(static_cast<std::size_t>(row)))
            states |= Selected;
        return states;
    }
    if (isRow()) {
        states = Enabled | Sensitive | Visible | Selectable;
        const auto *list = static_cast<const HvList *>(widget);
        const auto shown = static_cast<std::size_t>(row);
        // The first comparison must come first: the numbers are unsigned, and a row above the
        // first visible one would wrap to a huge difference. With first row 10 and 5 rows visible,
        // rows 10 to 14 are Showing.
        if (showing && shown >= list->firstVisibleRow() &&
            shown - list->firstVisibleRow() < list->visibleRowCount())
            states |= Showing;
        if (isRowSelected(static_cast<std::size_t>(row)))
            states |= Selected;
        return states;
    }
    if (widget->isEnabled())
        states |= Enabled | Sensitive;
    if (widget->isVisible())
        states |= Visible;
    if (showing)
        states |= Showing;
    // Focusable is what the keyboard can reach.
    if (widget->focusPolicy() & Hv::TabFocus)
        states |= Focusable;
    switch (kind) {
    case Window:
        if (HvSystemWindow *window = widget->systemWindow(); window && window->hasFocus())
            states |= Active;
        break;
    case Button: {
        const auto *button = static_cast<const HvButton *>(widget);
        // isPressed() means two things: on a checkable button it is the lasting checked state, on
        // a plain one the moment it is held down.
        if (button->isCheckable()) {
            states |= Checkable;
            if (button->isPressed())
                states |= Checked;
        } else if (button->isPressed()) {
            states |= Pressed;
        }
        break;
    }
    case LineEdit:
        states |= Editable | SingleLine;
        break;
    case TextEdit:
        states |=
            MultiLine | when(!static_cast<const HvTextEdit *>(widget)->isReadOnly(), Editable);
        break;
    case ScrollBar:
        states |= Vertical;
        break;
    case ProgressBar:
        states |= static_cast<const HvProgressBar *>(widget)->orientation() ? Vertical : Horizontal;
        break;
    case Slider:
        states |= static_cast<const HvSlider *>(widget)->orientation() == Hv::Horizontal
                      ? Horizontal
                      : Vertical;
        break;
    case CheckBox: {
        // A mixed box is Indeterminate and not Checked; the two bits exclude each other.
        const HvCheckBox::CheckState state = static_cast<const HvCheckBox *>(widget)->checkState();
        states |= Checkable | when(state == HvCheckBox::Checked, Checked) |
                  when(state == HvCheckBox::Mixed, Indeterminate);
        break;
    }
    case RadioButton:
        states |=
            Checkable | when(static_cast<const HvRadioButton *>(widget)->isChecked(), Checked);
        break;
    case Dialog:
        if (static_cast<const HvDialog *>(widget)->isOpen())
            states |= Modal;
        break;
    case ComboBox:
        states |= Expandable |
                  when(static_cast<const HvComboBox *>(widget)->isPopupVisible(), Expanded) |
                  when(static_cast<const HvComboBox *>(widget)->isEditable(), Editable);
        break;
    default:
        break;
    }
    if (widget->hasFocus())
        states |= Focused;
    return states;
}

// A menu shows while its bar does and is expanded while open; an item
// shows while its menu is open.
uint32_t HvAccessibleNode::partStates(bool barShowing) const
{
    // Parts are no widgets and have no visibility of their own, so Visible is given outright and
    // Showing tells whether they can be seen.
    uint32_t states = Visible | Selectable;
    if (kind == Menu) {
        const auto *menu = static_cast<const HvMenu *>(part);
        states |= Enabled | Sensitive | Expandable | when(barShowing, Showing);
        // An open menu also counts as Selected, which lets tools see which title of the bar is
        // current.
        if (menu->isOpen())
            states |= Expanded | Selected;
        return states;
    }
    const auto *item = static_cast<const HvMenuItem *>(part);
    // A separator is not offered as enabled, whatever its own flag says.
    if (item->isEnabled() && !item->isSeparator())
        states |= Enabled | Sensitive;
    // Depends on the item's own menu and not on `barShowing`, which this branch does not use.
    if (item->menu() && item->menu()->isOpen())
        states |= Showing;
    if (item->isCheckable())
        states |= Checkable | when(item->isChecked(), Checked);
    if (HvMenu *subMenu = item->subMenu()) {
        states |= Expandable;
        if (subMenu->isOpen())
            states |= Expanded;
    }
    return states;
}

// Widget positions and sizes are multiplied by the window's scale and rounded one by one; the
// window's place on the screen is then added unscaled. An origin at x 10 with scale 1.5 in a
// window at x 100 gives 115, or 15 when asked in window coordinates.
HvRect HvAccessibleNode::extents(bool inWindow) const
{
    if (!widget)
        return {};
    HvSystemWindow *window = widget->systemWindow();
    const double scale = window ? window->scaleFactor() : 1.0;
    HvPoint origin = widget->mapToGlobal(HvPoint(0, 0));
    HvSize size = widget->size();
    if (isPart()) {
        // A menu's title in its bar; items have no place while the bar's
        // panel, which is no object of theirs, draws them.
        const HvRect title = kind == Menu ? static_cast<const HvMenuBar *>(widget)->titleRect(
                                                static_cast<const HvMenu *>(part))
                                          : HvRect();
        origin = origin + title.topLeft();
        size = HvSize(title.width(), title.height());
    } else if (isRow() && tabWidget()) {
        const HvRect tab = tabWidget()->tabRect(static_cast<int>(std::min<long>(row, INT_MAX)));
        origin = origin + tab.topLeft();
        size = HvSize(tab.width(), tab.height());
    } else if (isRow() && comboBox()) {
        // The open list's panel, which is no object of theirs, draws them.
        size = HvSize();
    } else if (isRow()) {
        // Rows are placed from the first visible one. With height 20 and first row 10, row 12 lies
        // 40 below the list's top and row 8 lies 40 above it, outside the list. The offset is
        // limited to 2^30 either way before it becomes an int. Without a model, or with a negative
        // item height, the height is 0.
        HvModel *rows = model();
        const long height = rows ? std::max(rows->itemHeight(), 0) : 0;
        const long first =
            static_cast<long>(static_cast<const HvList *>(widget)->firstVisibleRow());
        origin = origin + HvPoint(0, static_cast<int>(std::clamp<long>((row - first) * height,
                                                                       -(1L << 30), 1L << 30)));
        size = HvSize(size.width(), static_cast<int>(height));
    }
    HvPoint screen(0, 0);
    if (!inWindow && window)
        screen = window->screenPosition();
    return HvRect(screen.x() + static_cast<int>(std::lround(origin.x() * scale)),
                  screen.y() + static_cast<int>(std::lround(origin.y() * scale)),
                  static_cast<int>(std::lround(size.width() * scale)),
                  static_cast<int>(std::lround(size.height() * scale)));
}

// Only widgets are listed here; menus and items come from childParts() and rows from rowCount().
// The kinds that return early hide any widgets inside them, so a tool sees them as one control.
std::vector<HvWidget *> HvAccessibleNode::childWidgets() const
{
    std::vector<HvWidget *> widgets;
    if (isRow() && tabWidget()) {
        // The page hangs under its tab, not under the tab widget. A tab without a page has no
        // child.
        if (HvWidget *page = tabWidget()->page(static_cast<int>(std::min<long>(row, INT_MAX))))
            widgets.push_back(page);
        return widgets;
    }
    if (!widget || isRow() || isPart())
        return widgets;
    switch (kind) {
    case CheckBox:
    case RadioButton:
    case Slider:
    case Button:
    case LineEdit:
    case SpinBox:
    case ProgressBar:
    case ScrollBar:
    case List:
    case MenuBar:
        return widgets;
    case TabWidget:
        // Its pages are the children of its tabs, and its bar draws them.
        return widgets;
    case ComboBox:
        // Its line edit, when editable; its other parts are no controls.
        if (HvWidget *edit = comboBox()->lineEdit())
            widgets.push_back(edit);
        return widgets;
    default:
        break;
    }
    for (HvObject *child : widget->children()) {
        if (child->objectType() == HvObject::Widget)
            widgets.push_back(static_cast<HvWidget *>(child));
    }
    return widgets;
}

// Goes one level down: a bar gives its menus, a menu its items, an item the items of its submenu.
// The submenu is not listed as an object between, as the item already stands for it.
std::vector<HvObject *> HvAccessibleNode::childParts() const
{
    std::vector<HvObject *> parts;
    if (!widget)
        return parts;
    const HvMenu *menu = nullptr;
    if (kind == MenuBar && !isPart()) {
        for (HvMenu *each : static_cast<const HvMenuBar *>(widget)->menus())
            parts.push_back(each);
        return parts;
    }
    if (kind == Menu)
        menu = static_cast<const HvMenu *>(part);
    else if (kind == MenuItem)
        menu = static_cast<const HvMenuItem *>(part)->subMenu();
    if (menu) {
        for (HvMenuItem *item : menu->items())
            parts.push_back(item);
    }
    return parts;
}

std::size_t HvAccessibleNode::rowCount() const
{
    // The count is raised to 0 before the cast, since a negative int would become an enormous
    // unsigned number of rows.
    if (kind == ComboBox && !isRow())
        return static_cast<std::size_t>(std::max(comboBox()->count(), 0));
    if (kind == TabWidget && !isRow())
        return static_cast<std::size_t>(std::max(tabWidget()->count(), 0));
    HvModel *rows = kind == List && !isRow() ? model() : nullptr;
    return rows ? rows->itemsCount() : 0;
}

// Names the kinds whose action is a real pointer click, which is the last path through doAction().
bool HvAccessibleNode::clicksLikeAButton() const
{
    return !isPart() && (kind == Button || kind == CheckBox || kind == RadioButton);
}

// Gives 0 or 1. Separators and items that hold a submenu have no action, nor do rows and nodes
// without a widget; the other action methods rely on this count.
int HvAccessibleNode::actionCount() const
{
    if (!widget)
        return 0;
    if (kind == MenuItem) {
        const auto *item = static_cast<const HvMenuItem *>(part);
        return item->isSeparator() || item->subMenu() ? 0 : 1;
    }
    return clicksLikeAButton() || kind == Menu || (kind == ComboBox && !isRow()) ? 1 : 0;
}

const char *HvAccessibleNode::actionName(int index) const
{
    if (index != 0 || actionCount() == 0)
        return nullptr;
    // A combo box is pressed, as in GTK, to open or close its list.
    return kind == ComboBox ? "press" : "click";
}

const char *HvAccessibleNode::actionDescription(int index) const
{
    if (!actionName(index))
        return nullptr;
    switch (kind) {
    case CheckBox:
    case RadioButton:
        return "Checks or unchecks it";
    case Menu:
        return "Opens or closes the menu";
    case ComboBox:
        return "Opens or closes the list";
    case MenuItem:
        return "Triggers the item";
    default:
        return "Clicks the button";
    }
}

// Every action runs in a later turn of the loop, like any other input, where
// callbacks may delete what they like. A click on a button is made as the
// pointer would make it; a menu opens or closes as a click on its title
// does; an item triggers after its menus close, as a click on it does.
bool HvAccessibleNode::doAction(int index)
{
    // actionCount() is 0 for a null widget, so it has to be asked before isEnabled(). A true
    // result from this method means the action was queued, not that it has been done.
    if (index != 0 || actionCount() == 0 || !widget->isEnabled())
        return false;
    if (kind == Menu) {
        auto *bar = static_cast<HvMenuBar *>(widget);
        auto *menu = static_cast<HvMenu *>(part);
        // Whether the menu is open is asked when the call runs, not when it is queued, so it
        // follows what other input did in between. The combo box below works the same way.
        return postCall(bar, menu, [bar, menu] {
            if (menu->isOpen())
                menu->close();
            else
                bar->openMenu(menu, false);
        });
    }
    if (kind == ComboBox) {
        HvComboBox *combo = comboBox();
        return postCall(combo, combo, [combo] {
            if (combo->isPopupVisible())
                combo->hidePopup();
            else
                combo->showPopup();
        });
    }
    if (kind == MenuItem) {
        auto *item = static_cast<HvMenuItem *>(part);
        // The test at the top asked the menu bar, which says nothing about the item itself.
        if (!item->isEnabled())
            return false;
        return postCall(widget, item, [item] {
            // postCall() checked the item before this call, but closing the menu can run callbacks
            // that delete it. This second guard covers the time between close() and trigger().
            const HvObjectGuard alive(item);
            if (HvMenu *menu = item->menu(); menu && menu->isOpen())
                menu->close();
            if (alive)
                item->trigger();
        });
    }
    HvEventQueue *queue = widget->eventQueue();
    if (!queue)
        return false;
    const HvPoint centre(widget->width() / 2, widget->height() / 2);
    // Press and release are both needed, in this order, to make a click. The point is in the
    // widget's own coordinates: a button of 81 by 24 is clicked at (40, 12).
    queue->postEvent(widget, std::make_unique<HvMouseEvent>(HvEvent::MouseButtonPress, centre,
                                                            HvMouseEvent::ButtonLeft));
    queue->postEvent(widget, std::make_unique<HvMouseEvent>(HvEvent::MouseButtonRelease, centre,
                                                            HvMouseEvent::ButtonLeft));
    return true;
}

// Takes only what states() calls Focusable, which for a widget means reachable by Tab. A tab has
// that state too but is refused here, as it is a row and no widget to focus.
bool HvAccessibleNode::grabFocus()
{
    if (!widget || isRow() || isPart() || !(states() & Focusable))
        return false;
    widget->setFocus(true);
    return true;
}

// A null widget is switched on as a Panel and so gives 0. A spin box tells the index of its
// current item, not the item's content: with "10", "20", "30" and "20" current, the value is 1 and
// valueText() gives "20".
double HvAccessibleNode::value() const
{
    switch (widget ? kind : Panel) {
    case SpinBox:
        return static_cast<const HvSpinBox *>(widget)->currentIndex();
    case ProgressBar:
        return static_cast<const HvProgressBar *>(widget)->value();
    case ScrollBar:
        return static_cast<const HvScroolbar *>(widget)->value();
    case Slider:
        return static_cast<const HvSlider *>(widget)->value();
    default:
        return 0;
    }
}

double HvAccessibleNode::minimumValue() const
{
    if (widget && kind == ProgressBar)
        return static_cast<const HvProgressBar *>(widget)->minValue();
    if (widget && kind == Slider) {
        // A reversed range runs the other way; tools see it in order.
        const auto *slider = static_cast<const HvSlider *>(widget);
        return std::min(slider->minimum(), slider->maximum());
    }
    return 0;
}

// The last index of a spin box is one less than its count. An empty one gives 0 and not -1, which
// keeps the maximum from falling below the minimum of 0.
double HvAccessibleNode::maximumValue() const
{
    switch (widget ? kind : Panel) {
    case SpinBox:
        return std::max(static_cast<const HvSpinBox *>(widget)->count() - 1, 0);
    case ProgressBar:
        return static_cast<const HvProgressBar *>(widget)->maxValue();
    case ScrollBar:
        return static_cast<const HvScroolbar *>(widget)->maximum();
    case Slider: {
        const auto *slider = static_cast<const HvSlider *>(widget);
        return std::max(slider->minimum(), slider->maximum());
    }
    default:
        return 0;
    }
}

// The step of 1 suits a spin box, where it is one item.
double HvAccessibleNode::valueStep() const
{
    if (widget && kind == ScrollBar)
        return static_cast<const HvScroolbar *>(widget)->singleStep();
    if (widget && kind == Slider)
        return static_cast<const HvSlider *>(widget)->singleStep();
    return 1;
}

std::string HvAccessibleNode::valueText() const
{
    if (widget && kind == SpinBox)
        return variantText(static_cast<const HvSpinBox *>(widget)->currentItem());
    return {};
}

// Not-a-number and infinity are refused first, as the first has no place in a range and neither
// can be rounded to an int. The rest is limited, then rounded with halves away from zero: on a
// spin box of 5 items, 7.6 sets index 4 and 2.5 sets index 3. The result says that the widget was
// given the value.
bool HvAccessibleNode::setValue(double value)
{
    if (!widget || !std::isfinite(value))
        return false;
    const double clamped = std::clamp(value, minimumValue(), maximumValue());
    const int whole = static_cast<int>(std::lround(clamped));
    switch (kind) {
    case SpinBox:
        static_cast<HvSpinBox *>(widget)->setCurrentIndex(whole);
        return true;
    case ScrollBar:
        static_cast<HvScroolbar *>(widget)->setValue(whole);
        return true;
    case Slider:
        static_cast<HvSlider *>(widget)->setValue(whole);
        return true;
    default:
        // A progress bar shows what the program does; a tool does not set it.
        return false;
    }
}

std::string HvAccessibleNode::text() const
{
    if (widget && kind == LineEdit)
        return static_cast<const HvLineEdit *>(widget)->text();
    if (widget && kind == TextEdit)
        return static_cast<const HvTextEdit *>(widget)->text();
    return {};
}

// The widgets count the caret in bytes, and the tools want characters. With "aéb" and the caret
// before "b", the widget says 3 and this says 2.
int HvAccessibleNode::caretOffset() const
{
    if (widget && kind == TextEdit) {
        const auto *edit = static_cast<const HvTextEdit *>(widget);
        return hvCharacterOffsetOfByte(edit->text(), edit->cursorPosition());
    }
    if (!widget || kind != LineEdit)
        return 0;
    const auto *edit = static_cast<const HvLineEdit *>(widget);
    return hvCharacterOffsetOfByte(edit->text(), static_cast<std::size_t>(edit->cursorIndex()));
}

// The caret as the widget holds it, with no walk through the text as caretOffset() needs.
std::size_t HvAccessibleNode::caretByte() const
{
    if (widget && kind == TextEdit)
        return static_cast<const HvTextEdit *>(widget)->cursorPosition();
    if (widget && kind == LineEdit)
        return static_cast<std::size_t>(static_cast<const HvLineEdit *>(widget)->cursorIndex());
    return 0;
}

// The way back from caretOffset(). A negative offset puts the caret at the start and one past the
// last character puts it at the end, so the widget gets the start of a character or the end of the
// text.
bool HvAccessibleNode::setCaretOffset(int offset)
{
    if (widget && kind == TextEdit) {
        auto *edit = static_cast<HvTextEdit *>(widget);
        edit->setCursorPosition(hvByteOffsetOfCharacter(edit->text(), std::max(offset, 0)));
        return true;
    }
    if (!widget || kind != LineEdit)
        return false;
    auto *edit = static_cast<HvLineEdit *>(widget);
    edit->setCursorIndex(
        static_cast<int>(hvByteOffsetOfCharacter(edit->text(), std::max(offset, 0))));
    return true;
}

// Both are set first, so each early return leaves 0 and 0, meaning that nothing is selected.
void HvAccessibleNode::selection(int &start, int &end) const
{
    start = end = 0;
    if (widget && kind == TextEdit) {
        const auto *edit = static_cast<const HvTextEdit *>(widget);
        if (!edit->hasSelection())
            return;
        start = hvCharacterOffsetOfByte(edit->text(), edit->selectionStart());
        end = hvCharacterOffsetOfByte(edit->text(), edit->selectionEnd());
        return;
    }
    if (!widget || kind != LineEdit)
        return;
    const auto *edit = static_cast<const HvLineEdit *>(widget);
    if (!edit->isSelectionMode())
        return;
    const std::string content = edit->text();
    // The two ends of a line edit's selection may come in either order, and tools expect start
    // before end. Negative ends are raised to 0 below, before the cast to an unsigned type.
    const int from = std::min(edit->selectionStart(), edit->selectionEnd());
    const int to = std::max(edit->selectionStart(), edit->selectionEnd());
    start = hvCharacterOffsetOfByte(content, static_cast<std::size_t>(std::max(from, 0)));
    end = hvCharacterOffsetOfByte(content, static_cast<std::size_t>(std::max(to, 0)));
}

// Asks more than the Editable bit of states(), which a disabled line edit still has: here the
// widget must be enabled as well.
bool HvAccessibleNode::isEditable() const
{
    if (widget && kind == TextEdit)
        return widget->isEnabled() && !static_cast<const HvTextEdit *>(widget)->isReadOnly();
    return widget && kind == LineEdit && widget->isEnabled();
}

// Replaces the whole text. A widget that is not editable is left alone and the caller is not told.
// After that test only the two text kinds remain, so the else can only be a line edit.
void HvAccessibleNode::setText(const std::string &text)
{
    if (!isEditable())
        return;
    if (kind == TextEdit)
        static_cast<HvTextEdit *>(widget)->setText(text);
    else
        static_cast<HvLineEdit *>(widget)->setText(text);
}

// The result is -1 when the list's model has no selection, when there is no model, and for nodes
// that hold no rows. Combo boxes and tab widgets hand on their own current index.
long HvAccessibleNode::selectedRow() const
{
    if (kind == ComboBox && !isRow())
        return comboBox()->currentIndex();
    if (kind == TabWidget && !isRow())
        return tabWidget()->currentIndex();
    HvModel *items = kind == List ? model() : nullptr;
    const std::size_t selected = items ? items->selectedIndex() : HvModel::NoSelection;
    return selected == HvModel::NoSelection ? -1 : static_cast<long>(selected);
}

// Asks the widget and not the kind, so it works for the holder of the rows and for a row node,
// which states() uses to test itself.
bool HvAccessibleNode::isRowSelected(std::size_t index) const
{
    if (HvComboBox *combo = comboBox())
        return static_cast<long>(index) == combo->currentIndex();
    if (HvTabWidget *tabs = tabWidget())
        return static_cast<long>(index) == tabs->currentIndex();
    HvModel *items = model();
    return items && items->isSelected(index);
}

// Each holder checks the index against its own count before it is narrowed to an int, and an index
// out of range changes nothing and gives false. A null widget or one without rows ends at the
// model test, also with false.
bool HvAccessibleNode::selectRow(std::size_t index)
{
    if (HvComboBox *combo = comboBox()) {
        if (index >= static_cast<std::size_t>(std::max(combo->count(), 0)))
            return false;
        combo->setCurrentIndex(static_cast<int>(index));
        return true;
    }
    if (HvTabWidget *tabs = tabWidget()) {
        if (index >= static_cast<std::size_t>(std::max(tabs->count(), 0)))
            return false;
        tabs->setCurrentIndex(static_cast<int>(index));
        return true;
    }
    HvModel *items = model();
    if (!items || !items->isValidIndex(index))
        return false;
    items->selectItem(index);
    return true;
}
