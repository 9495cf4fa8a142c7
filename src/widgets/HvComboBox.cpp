#include "HvComboBox.h"

#include "HvEvent.h"
#include "HvGuard.h"
#include "HvLineEdit.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "widget/HvStyle.h"
#include "widget/HvWidgetImpl.h"
#include "widgets/HvComboPopup.h"

#include <algorithm>
#include <vector>

namespace {

// The room of the arrow at the right edge, and the text's inset.
const int arrowRoom = 26;
const int textInset = 8;

// The editable variant's line edit: the keys that open or step the list
// go on to the box.
class HV_HIDDEN HvComboLineEdit : public HvLineEdit
{
public:
    explicit HvComboLineEdit(HvComboBox *combo)
        : HvLineEdit(combo)
    {}

    void keyPressEvent(HvKeyEvent *event) override
    {
        const int key = event->key();
        if (key == Hv::KeyUp || key == Hv::KeyDown || event->functionKey() == 4)
            event->setAccepted(false);
        else
            HvLineEdit::keyPressEvent(event);
    }
};

} // namespace

class HV_HIDDEN HvComboBox::HvComboBoxImpl : public HvWidget::HvWidgetImpl
{
public:
    HvComboBoxImpl(HvComboBox *owner, HvWidget *parent)
        : HvWidgetImpl(owner, parent, 0)
    {}

    HvComboBox *combo() const { return static_cast<HvComboBox *>(owner); }
    void sizeChanged() override
    {
        if (lineEdit)
            lineEdit->setSize(std::max(size.width() - arrowRoom, 1), std::max(size.height(), 1));
    }
    void showCurrentInLineEdit()
    {
        if (lineEdit)
            lineEdit->setText(current >= 0 ? items[current] : std::string());
    }
    // Return in the line edit: the item of that text becomes current,
    // appended first when there is none.
    void commitEditText();

    std::vector<std::string> items;
    int current = -1;
    int maxVisibleItems = 10;
    bool hovered = false;
    // Alt is down: its presses and releases reach the box as shortcuts.
    bool altHeld = false;
    HvGuard<HvLineEdit> lineEdit;
    HvGuard<HvComboPopup> popup;
};

HvComboBox::HvComboBox(HvWidget *parent)
    : HvWidget(std::make_unique<HvComboBoxImpl>(this, parent))
{
    HvWidgetImpl *parentImpl = impl()->parentWidget();
    if (parentImpl && parentImpl->backgroundSet)
        setBackgroundColor(parentImpl->background);
    setFocusPolicy(Hv::StrongFocus);
    addShortcut(Hv::KeyAltLeft, 0);
    addShortcut(Hv::KeyAltRight, 0);
}

HvComboBox::~HvComboBox()
{
    hidePopup();
}

HvComboBox::HvComboBoxImpl *HvComboBox::impl() const
{
    return static_cast<HvComboBoxImpl *>(HvWidgetImpl::get(this));
}

void HvComboBox::addItem(const std::string &text)
{
    insertItem(count(), text);
}

// The current index follows its item; the first item of an empty list
// becomes current.
void HvComboBox::insertItem(int index, const std::string &text)
{
    HvComboBoxImpl *d = impl();
    if (index < 0 || index > count())
        index = count();
    hidePopup();
    d->items.insert(d->items.begin() + index, text);
    update();
    if (d->current < 0) {
        setCurrentIndex(0);
    } else if (index <= d->current) {
        ++d->current;
        currentIndexChanged(d->current);
    }
}

// The current item removed: the one after it takes its place, or the one
// before it when it was last; the box reports the new index even when the
// number stayed.
void HvComboBox::removeItem(int index)
{
    HvComboBoxImpl *d = impl();
    if (index < 0 || index >= count())
        return;
    hidePopup();
    d->items.erase(d->items.begin() + index);
    update();
    if (index < d->current) {
        --d->current;
        currentIndexChanged(d->current);
    } else if (index == d->current) {
        d->current = std::min(d->current, count() - 1);
        d->showCurrentInLineEdit();
        currentIndexChanged(d->current);
    }
}

void HvComboBox::setItemText(int index, const std::string &text)
{
    HvComboBoxImpl *d = impl();
    if (index < 0 || index >= count() || d->items[index] == text)
        return;
    hidePopup();
    d->items[index] = text;
    if (index == d->current)
        d->showCurrentInLineEdit();
    update();
}

std::string HvComboBox::itemText(int index) const
{
    const HvComboBoxImpl *d = impl();
    return index >= 0 && index < count() ? d->items[index] : std::string();
}

int HvComboBox::count() const
{
    return static_cast<int>(impl()->items.size());
}

void HvComboBox::clear()
{
    HvComboBoxImpl *d = impl();
    hidePopup();
    d->items.clear();
    update();
    if (d->current < 0)
        return;
    d->current = -1;
    d->showCurrentInLineEdit();
    currentIndexChanged(-1);
}

int HvComboBox::findText(const std::string &text) const
{
    const std::vector<std::string> &items = impl()->items;
    const auto found = std::find(items.begin(), items.end(), text);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void HvComboBox::setCurrentIndex(int index)
{
    HvComboBoxImpl *d = impl();
    if (index < 0 || index >= count())
        index = -1;
    if (index == d->current)
        return;
    d->current = index;
    d->showCurrentInLineEdit();
    update();
    currentIndexChanged(index);
}

int HvComboBox::currentIndex() const
{
    return impl()->current;
}

std::string HvComboBox::currentText() const
{
    const HvComboBoxImpl *d = impl();
    if (d->lineEdit)
        return d->lineEdit->text();
    return itemText(d->current);
}

// The line edit takes the focus for the box, which then takes none itself.
void HvComboBox::setEditable(bool editable)
{
    HvComboBoxImpl *d = impl();
    if (editable == isEditable())
        return;
    hidePopup();
    if (!editable) {
        delete d->lineEdit.get();
        setFocusPolicy(Hv::StrongFocus);
        update();
        return;
    }
    const bool hadFocus = hasFocus();
    auto *edit = new HvComboLineEdit(this);
    d->lineEdit = edit;
    hvBind<HvLineEdit::hv__observer_textEdited>(
        edit, this, [this](const std::string &text) { editTextChanged(text); });
    hvBind<HvLineEdit::hv__observer_enterPressed>(edit, this, [this] { impl()->commitEditText(); });
    d->showCurrentInLineEdit();
    d->sizeChanged();
    edit->show();
    setFocusPolicy(Hv::NoFocus);
    if (hadFocus)
        edit->setFocus(true);
    update();
}

bool HvComboBox::isEditable() const
{
    return impl()->lineEdit.get() != nullptr;
}

HvLineEdit *HvComboBox::lineEdit() const
{
    return impl()->lineEdit;
}

void HvComboBox::HvComboBoxImpl::commitEditText()
{
    HvComboBox *box = combo();
    const std::string text = lineEdit ? lineEdit->text() : std::string();
    if (text.empty())
        return;
    const HvGuard<HvComboBox> alive(box);
    if (box->findText(text) < 0)
        box->addItem(text);
    if (!alive)
        return;
    const int found = box->findText(text);
    if (found >= 0)
        box->setCurrentIndex(found);
}

void HvComboBox::setMaxVisibleItems(int count)
{
    impl()->maxVisibleItems = std::max(count, 1);
}

int HvComboBox::maxVisibleItems() const
{
    return impl()->maxVisibleItems;
}

void HvComboBox::showPopup()
{
    HvComboBoxImpl *d = impl();
    if (isPopupVisible() || !isEnabled())
        return;
    d->popup = HvComboPopup::open(this, d->lineEdit ? static_cast<HvWidget *>(d->lineEdit) : this);
    update();
}

void HvComboBox::hidePopup()
{
    if (HvComboPopup *open = impl()->popup)
        open->dismiss();
}

bool HvComboBox::isPopupVisible() const
{
    const HvComboPopup *open = impl()->popup;
    return open && open->isVisible();
}

// While the list is open it takes every press, so a press here opens it.
void HvComboBox::mouseButtonPressEvent(HvMouseEvent *event)
{
    if (event->button() == HvMouseEvent::ButtonLeft)
        showPopup();
}

void HvComboBox::mouseDoubleClickEvent(HvMouseEvent *event)
{
    mouseButtonPressEvent(event);
}

// Keys while closed (the editable variant's line edit hands on Up, Down
// and F4):
//   Space, Alt+Down, Alt+Up, F4   opens the list (Space only when not
//                                 editable: there it is text)
//   Up / Down                     the previous / next item
//   Home / End                    the first / last item
//   a typed letter                the next item that starts with it
//   any other                     handed on to the parent
void HvComboBox::keyPressEvent(HvKeyEvent *event)
{
    HvComboBoxImpl *d = impl();
    const int key = event->key();
    const bool upOrDown = key == Hv::KeyUp || key == Hv::KeyDown;
    if ((upOrDown && d->altHeld) || event->functionKey() == 4 || (key == ' ' && !d->lineEdit)) {
        showPopup();
    } else if (upOrDown && count() > 0) {
        const int step = key == Hv::KeyUp ? -1 : 1;
        setCurrentIndex(std::clamp(d->current + step, 0, count() - 1));
    } else if (key == Hv::KeyHome && count() > 0) {
        setCurrentIndex(0);
    } else if (key == Hv::KeyEnd && count() > 0) {
        setCurrentIndex(count() - 1);
    } else if (!d->lineEdit && !hvComboTypedText(event).empty()) {
        const int found = hvComboItemStartingWith(this, hvComboTypedText(event), d->current);
        if (found >= 0)
            setCurrentIndex(found);
    } else {
        event->setAccepted(false);
    }
}

void HvComboBox::shortcutEvent(HvKeyEvent *event)
{
    if (event->key() == Hv::KeyAltLeft || event->key() == Hv::KeyAltRight)
        impl()->altHeld = event->type() == HvEvent::KeyPressed;
}

void HvComboBox::hoverEvent(HvHoverEvent *event)
{
    impl()->hovered = event->isHover();
    update();
}

// A button panel (the arrow's alone in the editable variant, where the
// line edit shows the text), the current item's text, and the arrow.
void HvComboBox::paintEvent(HvPaintEvent *)
{
    const HvComboBoxImpl *d = impl();
    if (width() < 1 || height() < 1)
        return;
    const HvStyle &style = HvStyle::of(this);
    int state = d->hovered ? HvStyle::Hovered : HvStyle::Normal;
    if (isPopupVisible())
        state |= HvStyle::Pressed;
    if (!isEnabled())
        state = HvStyle::Disabled;
    const int arrowLeft = std::max(width() - arrowRoom, 0);
    const HvRect panel = d->lineEdit ? HvRect(arrowLeft, 0, width() - arrowLeft, height()) : rect();

    HvPainter painter(this);
    style.drawButtonPanel(painter, panel, state, background());
    if (!d->lineEdit && d->current >= 0) {
        HvPen pen = painter.pen();
        pen.setColor(style.textColor(state));
        painter.setPen(pen);
        painter.setFont(font());
        painter.drawText(HvRect(textInset, 0, std::max(arrowLeft - textInset, 0), height()),
                         d->items[d->current], Hv::AlignLeft);
    }
    style.drawArrow(painter, HvRect(arrowLeft + (arrowRoom - 20) / 2, (height() - 20) / 2, 20, 20),
                    HvStyle::Down, style.textColor(state));
}

void HvComboBox::currentIndexChanged(int index)
{
    hvEmit<hv__observer_currentIndexChanged>(this, index);
}

void HvComboBox::editTextChanged(const std::string &text)
{
    hvEmit<hv__observer_editTextChanged>(this, text);
}
