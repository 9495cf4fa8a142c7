#include "a11y/HvAccessibleNode.h"

#include "Hv.h"
#include "HvButton.h"
#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvLabel.h"
#include "HvLineEdit.h"
#include "HvList.h"
#include "HvMenuBar.h"
#include "HvModel.h"
#include "HvProgressBar.h"
#include "HvScroolbar.h"
#include "HvSpinBox.h"
#include "HvSystemWindow.h"
#include "HvVariant.h"
#include "HvWidget.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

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
    std::vector<HvWidget *> pending{top};
    while (!pending.empty()) {
        HvWidget *widget = pending.back();
        pending.pop_back();
        if (auto *label = dynamic_cast<HvLabel *>(widget); label && label->buddy() == field)
            return label;
        for (HvObject *child : widget->children()) {
            if (child->objectType() == HvObject::Widget)
                pending.push_back(static_cast<HvWidget *>(child));
        }
    }
    return nullptr;
}

} // namespace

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

HvAccessibleNode::HvAccessibleNode(HvWidget *widget, long row)
    : widget(widget)
    , row(row)
    , kind(row >= 0 ? Panel : kindOf(widget))
{}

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
    return Panel;
}

unsigned HvAccessibleNode::interfacesOf(Kind kind)
{
    switch (kind) {
    case Button:
        return ActionInterface;
    case LineEdit:
        return TextInterface;
    case SpinBox:
    case ProgressBar:
    case ScrollBar:
        return ValueInterface;
    case List:
        return SelectionInterface;
    default:
        return 0;
    }
}

HvModel *HvAccessibleNode::model() const
{
    auto *list = dynamic_cast<HvList *>(widget);
    return list ? list->model() : nullptr;
}

int HvAccessibleNode::role() const
{
    if (isRow())
        return Hv::RoleListItem;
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
    default:
        return Hv::RolePanel;
    }
}

std::string HvAccessibleNode::name() const
{
    if (!widget)
        return {};
    if (isRow()) {
        HvModel *rows = model();
        return rows && rows->isValidIndex(static_cast<std::size_t>(row))
                   ? variantText(rows->data(static_cast<std::size_t>(row), HvModel::RoleText))
                   : std::string();
    }
    if (!widget->accessibleName().empty())
        return widget->accessibleName();
    switch (kind) {
    case Window:
        return widget->title();
    case Label:
        return static_cast<const HvLabel *>(widget)->text();
    case Button:
        if (const std::string text = static_cast<const HvButton *>(widget)->text(); !text.empty())
            return text;
        break;
    default:
        break;
    }
    if (HvLabel *label = namingLabel())
        return label->text();
    return {};
}

std::string HvAccessibleNode::description() const
{
    return widget && !isRow() ? widget->accessibleDescription() : std::string();
}

HvLabel *HvAccessibleNode::namingLabel() const
{
    if (!widget || isRow() || kind == Label || kind == Window)
        return nullptr;
    return findNamingLabel(widget->topWidget(), widget);
}

uint32_t HvAccessibleNode::states() const
{
    if (!widget)
        return Defunct;
    uint32_t states = 0;
    bool showing = true;
    for (const HvWidget *node = widget; node; node = node->parentWidget())
        showing = showing && node->isVisible();
    if (isRow()) {
        states = Enabled | Sensitive | Visible | Selectable;
        const auto *list = static_cast<const HvList *>(widget);
        const auto shown = static_cast<std::size_t>(row);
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
    case ScrollBar:
        states |= Vertical;
        break;
    case ProgressBar:
        states |= static_cast<const HvProgressBar *>(widget)->orientation() ? Vertical : Horizontal;
        break;
    default:
        break;
    }
    if (widget->hasFocus())
        states |= Focused;
    return states;
}

HvRect HvAccessibleNode::extents(bool inWindow) const
{
    if (!widget)
        return {};
    HvSystemWindow *window = widget->systemWindow();
    const double scale = window ? window->scaleFactor() : 1.0;
    HvPoint origin = widget->mapToGlobal(HvPoint(0, 0));
    HvSize size = widget->size();
    if (isRow()) {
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

std::vector<HvWidget *> HvAccessibleNode::childWidgets() const
{
    std::vector<HvWidget *> widgets;
    if (!widget || isRow())
        return widgets;
    switch (kind) {
    case Button:
    case LineEdit:
    case SpinBox:
    case ProgressBar:
    case ScrollBar:
    case List:
    case MenuBar:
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

std::size_t HvAccessibleNode::rowCount() const
{
    HvModel *rows = kind == List && !isRow() ? model() : nullptr;
    return rows ? rows->itemsCount() : 0;
}

int HvAccessibleNode::actionCount() const
{
    return widget && kind == Button ? 1 : 0;
}

std::string HvAccessibleNode::actionName(int index) const
{
    return index == 0 && kind == Button ? "click" : std::string();
}

// A click as the pointer would make it, posted so that it runs in a turn of
// the loop like any other input, where callbacks may delete what they like.
bool HvAccessibleNode::doAction(int index)
{
    if (!widget || index != 0 || kind != Button || !widget->isEnabled())
        return false;
    HvEventQueue *queue = widget->eventQueue();
    if (!queue)
        return false;
    const HvPoint centre(widget->width() / 2, widget->height() / 2);
    queue->postEvent(widget, std::make_unique<HvMouseEvent>(HvEvent::MouseButtonPress, centre,
                                                            HvMouseEvent::ButtonLeft));
    queue->postEvent(widget, std::make_unique<HvMouseEvent>(HvEvent::MouseButtonRelease, centre,
                                                            HvMouseEvent::ButtonLeft));
    return true;
}

bool HvAccessibleNode::grabFocus()
{
    if (!widget || isRow() || !(states() & Focusable))
        return false;
    widget->setFocus(true);
    return true;
}

double HvAccessibleNode::value() const
{
    switch (widget ? kind : Panel) {
    case SpinBox:
        return static_cast<const HvSpinBox *>(widget)->currentIndex();
    case ProgressBar:
        return static_cast<const HvProgressBar *>(widget)->value();
    case ScrollBar:
        return static_cast<const HvScroolbar *>(widget)->value();
    default:
        return 0;
    }
}

double HvAccessibleNode::minimumValue() const
{
    if (widget && kind == ProgressBar)
        return static_cast<const HvProgressBar *>(widget)->minValue();
    return 0;
}

double HvAccessibleNode::maximumValue() const
{
    switch (widget ? kind : Panel) {
    case SpinBox:
        return std::max(static_cast<const HvSpinBox *>(widget)->count() - 1, 0);
    case ProgressBar:
        return static_cast<const HvProgressBar *>(widget)->maxValue();
    case ScrollBar:
        return static_cast<const HvScroolbar *>(widget)->maximum();
    default:
        return 0;
    }
}

double HvAccessibleNode::valueStep() const
{
    if (widget && kind == ScrollBar)
        return static_cast<const HvScroolbar *>(widget)->singleStep();
    return 1;
}

std::string HvAccessibleNode::valueText() const
{
    if (widget && kind == SpinBox)
        return variantText(static_cast<const HvSpinBox *>(widget)->currentItem());
    return {};
}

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
    default:
        // A progress bar shows what the program does; a tool does not set it.
        return false;
    }
}

std::string HvAccessibleNode::text() const
{
    if (widget && kind == LineEdit)
        return static_cast<const HvLineEdit *>(widget)->text();
    return {};
}

int HvAccessibleNode::caretOffset() const
{
    if (!widget || kind != LineEdit)
        return 0;
    const auto *edit = static_cast<const HvLineEdit *>(widget);
    return hvCharacterOffsetOfByte(edit->text(), static_cast<std::size_t>(edit->cursorIndex()));
}

bool HvAccessibleNode::setCaretOffset(int offset)
{
    if (!widget || kind != LineEdit)
        return false;
    auto *edit = static_cast<HvLineEdit *>(widget);
    // The line edit moves its cursor to either end only.
    if (offset <= 0)
        edit->moveCursorToFront();
    else if (offset >= hvCharacterCount(edit->text()))
        edit->moveCursorToBack();
    else
        return false;
    return true;
}

void HvAccessibleNode::selection(int &start, int &end) const
{
    start = end = 0;
    if (!widget || kind != LineEdit)
        return;
    const auto *edit = static_cast<const HvLineEdit *>(widget);
    if (!edit->isSelectionMode())
        return;
    const std::string content = edit->text();
    const int from = std::min(edit->selectionStart(), edit->selectionEnd());
    const int to = std::max(edit->selectionStart(), edit->selectionEnd());
    start = hvCharacterOffsetOfByte(content, static_cast<std::size_t>(std::max(from, 0)));
    end = hvCharacterOffsetOfByte(content, static_cast<std::size_t>(std::max(to, 0)));
}

bool HvAccessibleNode::isEditable() const
{
    return widget && kind == LineEdit && widget->isEnabled();
}

void HvAccessibleNode::setText(const std::string &text)
{
    if (isEditable())
        static_cast<HvLineEdit *>(widget)->setText(text);
}

long HvAccessibleNode::selectedRow() const
{
    HvModel *items = kind == List ? model() : nullptr;
    const std::size_t selected = items ? items->selectedIndex() : HvModel::NoSelection;
    return selected == HvModel::NoSelection ? -1 : static_cast<long>(selected);
}

bool HvAccessibleNode::isRowSelected(std::size_t index) const
{
    HvModel *items = model();
    return items && items->isSelected(index);
}

bool HvAccessibleNode::selectRow(std::size_t index)
{
    HvModel *items = model();
    if (!items || !items->isValidIndex(index))
        return false;
    items->selectItem(index);
    return true;
}
