/*
 * Runs a modal panel made of a title, a content widget and a row of buttons, and reports an
 * integer when it ends. open() lays the panel out, remembers the focus, turns off the window's
 * input and shows the dialog. A button release, Return and Escape lead to done(), which gives
 * input and focus back, hides the panel and then emits the result. exec() wraps that path in a
 * loop of its own and returns the number to its caller. The shared state sits in HvDialogImpl,
 * whose open flag makes done() a no-op unless open() came first.
 */
#include "HvDialog.h"

#include "HvButton.h"
#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvImage.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "HvSystemWindow.h"
#include "widget/HvStyle.h"
#include "widget/HvWidgetImpl.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace {

const int margin = 16;
// Counts the space under the title's rule too: the rule is painted at titleHeight - 6 = 30 and the
// content begins at 36.
const int titleHeight = 36;
const int buttonSpacing = 8;
// The row is computed from this fixed size; layOut() does not ask the buttons how large they are.
const HvSize buttonSize(88, 28);

HvImage buttonFace(HvWidget *button, const HvStyle &style, int state)
{
    HvImage face = HvWidget::HvWidgetImpl::get(button)->picture(buttonSize);
    HvPainter painter(&face);
    style.drawButtonPanel(painter, HvRect(0, 0, buttonSize.width(), buttonSize.height()), state);
    return face;
}

} // namespace

class HV_HIDDEN HvDialog::HvDialogImpl : public HvWidget::HvWidgetImpl
{
public:
    HvDialogImpl(HvDialog *owner, HvWidget *parent)
        : HvWidgetImpl(owner, parent, Hv::Modal)
    {}

    HvDialog *dialog() const { return static_cast<HvDialog *>(owner); }
    void layOut();
    HvWidget *window() const;

    std::string title;
    HvWidget *content = nullptr;
    // Each button with the result it reports, in the order added, which is also the order from
    // left to right.
    std::vector<std::pair<HvButton *, int>> buttons;
    HvButton *defaultButton = nullptr;
    // Set only between open() and done(), and cleared early if that widget is deleted meanwhile.
    HvWidget *previousFocus = nullptr;
    // Reported on Escape, and returned by exec() when it ends without a finished signal.
    int cancelResult = 0;
    int result = 0;
    bool open = false;
    bool deleteOnFinish = false;
};

// A modal widget blocks its window from the moment it is made: the dialog
// gives the window its input back until it opens.
HvDialog::HvDialog(HvWidget *parent, const std::string &title)
    : HvWidget(std::make_unique<HvDialogImpl>(this, parent ? parent->topWidget() : nullptr))
{
    HvDialogImpl *d = impl();
    d->title = title;
    if (HvWidget *window = d->window())
        window->enableInputTree();
    setBackgroundColor(HvStyle::of(this).palette().window);
    d->content = new HvWidget(this);
    d->content->setBackgroundColor(background());
    // A starting size only: layOut() reads the content's size when the dialog opens, so the caller
    // can resize it before then.
    d->content->setSize(240, 40);
    d->content->show();
    d->clearOnDeath(d->content);
}

HvDialog::~HvDialog() = default;

HvDialog::HvDialogImpl *HvDialog::impl() const
{
    // The cast holds because the constructor installs an HvDialogImpl.
    return static_cast<HvDialogImpl *>(HvWidgetImpl::get(this));
}

HvWidget *HvDialog::HvDialogImpl::window() const
{
    HvWidgetImpl *parentImpl = parentWidget();
    return parentImpl ? parentImpl->widget() : nullptr;
}

void HvDialog::setTitle(const std::string &title)
{
    // Only repaints. The title's width is measured in layOut(), so a longer title widens the panel
    // at the next open().
    impl()->title = title;
    update();
}

std::string HvDialog::title() const
{
    return impl()->title;
}

HvWidget *HvDialog::content() const
{
    return impl()->content;
}

// The button gets no position here; layOut() places it, so buttons are to be added before open().
HvButton *HvDialog::addButton(const std::string &text, int result)
{
    HvDialogImpl *d = impl();
    auto *button = new HvButton(this);
    const HvStyle &style = HvStyle::of(this);
    button->setImage(buttonFace(button, style, HvStyle::Normal), HvButton::StateUnpressed);
    button->setImage(buttonFace(button, style, HvStyle::Hovered), HvButton::StateUnpressedHover);
    // Both pressed states share one face, so a held button looks the same with or without the
    // pointer over it.
    button->setImage(buttonFace(button, style, HvStyle::Pressed), HvButton::StatePressed);
    button->setImage(buttonFace(button, style, HvStyle::Pressed), HvButton::StatePressedHover);
    button->setType(HvButton::ButtonPush);
    button->setText(text);
    button->setTextColor(style.palette().text);
    button->show();
    d->buttons.emplace_back(button, result);
    // The first button added is the default until setDefaultButton() names another.
    if (!d->defaultButton)
        d->defaultButton = button;
    hvBind<HvButton::hv__observer_released>(button, this, [this, result] { done(result); });
    // The list and the default are plain pointers, so a button deleted before the dialog must
    // leave both, or layOut() and open() would use a dead widget.
    hvBind<HvObject::hv__observer_aboutToBeDeleted>(button, this, [d](HvObject *gone) {
        d->buttons.erase(std::remove_if(d->buttons.begin(), d->buttons.end(),
                                        [gone](const auto &entry) { return entry.first == gone; }),
                         d->buttons.end());
        if (d->defaultButton == gone)
            d->defaultButton = nullptr;
    });
    return button;
}

void HvDialog::setDefaultButton(HvButton *button)
{
    // Return finds the result by looking this button up in the list, so it should be one that
    // addButton() made; null leaves the dialog without a default.
    impl()->defaultButton = button;
}

HvButton *HvDialog::defaultButton() const
{
    return impl()->defaultButton;
}

void HvDialog::setCancelResult(int result)
{
    impl()->cancelResult = result;
}

int HvDialog::cancelResult() const
{
    return impl()->cancelResult;
}

void HvDialog::setDeleteOnFinish(bool deleteOnFinish)
{
    impl()->deleteOnFinish = deleteOnFinish;
}

// The title across the top, the content below it, the buttons in a row at
// the bottom right; the panel as wide as the widest of the three.
void HvDialog::HvDialogImpl::layOut()
{
    // With a 240 by 40 content, two buttons and a short title, the row is 2 * 88 + 8 = 184, the
    // panel 240 + 32 = 272 wide, the buttons' top 36 + 40 + 16 = 92 and the height 92 + 28 + 16 =
    // 136. The buttons start at x = 72 and 168, and the last ends at 256, one margin from the
    // edge.
    HvDialog *self = dialog();
    const int contentWidth = content ? content->width() : 0;
    const int contentHeight = content ? content->height() : 0;
    const int count = static_cast<int>(buttons.size());
    const int row = count * buttonSize.width() + std::max(0, count - 1) * buttonSpacing;
    int titleWidth = 0;
    {
        // Nothing is drawn on this one-pixel image; it only gives a painter to measure the title
        // in the same bold font that paintEvent() uses.
        HvImage scratch(HvSize(1, 1), nullptr, HvImage::ARGB32);
        HvPainter painter(&scratch);
        HvFont bold = self->font();
        bold.setWeight(HvFont::WeightBold);
        painter.setFont(bold);
        titleWidth = painter.getTextWidth(title);
    }
    const int width = std::max({contentWidth, row, titleWidth}) + 2 * margin;
    const int buttonsTop = titleHeight + contentHeight + margin;
    const int height = buttonsTop + buttonSize.height() + margin;
    self->setSize(width, height);
    if (content)
        content->setPosition(margin, titleHeight);
    int x = width - margin - row;
    for (const auto &entry : buttons) {
        entry.first->setPosition(x, buttonsTop);
        x += buttonSize.width() + buttonSpacing;
    }
    // Centred across and a third of the free height down: 272 by 136 in an 800 by 600 window lands
    // at 264, 154. The lower bound of 0 keeps the title and left edge in view when the panel is
    // larger than the window.
    if (HvWidget *over = window())
        self->setPosition(std::max(0, (over->width() - width) / 2),
                          std::max(0, (over->height() - height) / 3));
}

void HvDialog::open()
{
    HvDialogImpl *d = impl();
    HvWidget *window = d->window();
    // Without a parent there is no window to block, so the call does nothing; opening twice must
    // not overwrite the remembered focus.
    if (d->open || !window)
        return;
    d->open = true;
    d->layOut();
    HvSystemWindow *system = systemWindow();
    // Has to be read before the focus moves into the dialog below.
    d->previousFocus = system ? system->focusWidget() : nullptr;
    if (d->previousFocus && d->previousFocus != this)
        hvBind<HvObject::hv__observer_aboutToBeDeleted>(
            d->previousFocus, this, [d](HvObject *) { d->previousFocus = nullptr; });
    // Made last among the window's children, the dialog is painted over
    // them all; the window's other widgets lose their input.
    window->disableInputTree();
    show();
    if (d->defaultButton)
        d->defaultButton->setFocus(true);
    else
        setFocus(true);
}

// The window is given back before the result is reported, so that the
// callback may open the next dialog, or delete this one.
void HvDialog::done(int result)
{
    HvDialogImpl *d = impl();
    if (!d->open)
        return;
    // Cleared before anything else, so that a second done() set off by the focus change, the
    // hiding or the callback returns at the test above.
    d->open = false;
    d->result = result;
    if (HvWidget *window = d->window())
        window->enableInputTree();
    if (d->previousFocus && d->previousFocus != this)
        d->previousFocus->setFocus(true);
    // Tested afresh because the observer bound in open() clears the pointer if that widget dies
    // while taking the focus. Removing the observer keeps bindings from piling up with each
    // opening.
    if (d->previousFocus)
        d->previousFocus->removeObservers(this);
    d->previousFocus = nullptr;
    hide();
    // Copied now, since the callback may delete the dialog and its state with it.
    const bool deleteAfter = d->deleteOnFinish;
    // A false return means the dialog must not be touched any more.
    if (!hvEmit<hv__observer_finished>(this, result))
        return;
    if (deleteAfter)
        close();
}

bool HvDialog::isOpen() const
{
    return impl()->open;
}

int HvDialog::result() const
{
    return impl()->result;
}

// The nested loop turns the queue as the main loop does, each exec its own
// loop: a dialog opened from inside it runs its own until it ends. A
// watcher on the stack learns if the dialog dies meanwhile.
int HvDialog::exec()
{
    HvEventQueue *queue = eventQueue();
    HvSystemWindow *system = systemWindow();
    if (!queue || !system)
        return impl()->cancelResult;
    // Read up front as the starting answer, so that a closed window or a deleted dialog yields the
    // cancel result without reading the dialog again.
    const int cancel = impl()->cancelResult;
    HvObject watcher;
    bool gone = false;
    bool finishedNow = false;
    int answer = cancel;
    hvBind<HvObject::hv__observer_aboutToBeDeleted>(this, &watcher,
                                                    [&gone](HvObject *) { gone = true; });
    hvBind<hv__observer_finished>(this, &watcher, [&](int result) {
        finishedNow = true;
        answer = result;
    });
    open();
    while (!gone && !finishedNow && !system->isClosed()) {
        queue->processQueue();
        // Keeps the loop from taking a whole processor core while the queue is empty.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return answer;
}

// Keys that reach the dialog itself, from the focus widget inside it that
// did not take them (a button hands on all but Space and Return):
//   Return -> the default button's result
//   Escape -> the cancel result
void HvDialog::keyPressEvent(HvKeyEvent *event)
{
    HvDialogImpl *d = impl();
    if (event->key() == Hv::KeyEscape) {
        // The callback may delete the dialog inside done(), so nothing of it is used afterwards.
        done(d->cancelResult);
        return;
    }
    if (event->key() == Hv::KeyReturn) {
        for (const auto &entry : d->buttons) {
            if (entry.first == d->defaultButton) {
                done(entry.second);
                return;
            }
        }
        // With no default button in the list, Return is still taken but ends nothing.
        return;
    }
    event->setAccepted(false);
}

void HvDialog::paintEvent(HvPaintEvent *)
{
    const HvStyle &style = HvStyle::of(this);
    HvPainter painter(this);
    painter.fillRoundedFrame(rect(), 0.0, 1, style.palette().border);
    // Inset by one pixel at each side so that the rule meets the frame's border without covering
    // it.
    painter.fillRect(HvRect(1, titleHeight - 6, width() - 2, 1), style.palette().border);
    HvFont bold = font();
    bold.setWeight(HvFont::WeightBold);
    painter.setFont(bold);
    HvPen pen = painter.pen();
    pen.setColor(style.palette().text);
    painter.setPen(pen);
    painter.drawText(HvRect(margin, 0, width() - 2 * margin, titleHeight - 6), impl()->title,
                     Hv::AlignLeft);
}
