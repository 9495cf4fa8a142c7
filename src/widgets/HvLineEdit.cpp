#include "HvLineEdit.h"

#include "Hv.h"
#include "HvEvent.h"
#include "HvImage.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "HvTimer.h"
#include "widget/HvStyle.h"
#include "widget/HvWidgetImpl.h"
#include "widgets/HvEditingClipboard.h"
#include "widgets/HvLineEditing.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

const uint64_t blinkInterval = 800;
// A timeout this soon after an edit or a cursor move leaves the cursor as it
// is, so that it does not vanish under the user's hands.
const std::chrono::microseconds blinkHoldOff(1000);
const HvColor selectionColor(52, 116, 209, 255);

const int shiftBits = Hv::ModifierShiftLeft | Hv::ModifierShiftRight;
const int controlBits = Hv::ModifierControlLeft | Hv::ModifierControlRight;

HvLineEdit::EditingMode defaultMode = HvLineEdit::ByteMode;

} // namespace

class HV_HIDDEN HvLineEdit::HvLineEditImpl : public HvWidget::HvWidgetImpl
{
public:
    HvLineEditImpl(HvLineEdit *owner, HvWidget *parent, const std::string &text)
        : HvWidgetImpl(owner, parent, 0)
        , text(text)
    {}

    HvLineEdit *lineEdit() const { return static_cast<HvLineEdit *>(widget()); }

    void setShowCursor(bool show);
    void enableSelectionMode(bool on);
    void endSelection();
    void moveCursorLeft(int n);
    void moveCursorRight(int n);
    void moveSelectionToFront();
    void moveSelectionToBack();
    void addText(const std::string &bytes);
    void removeText(int n, bool after);
    void selectAll();
    void deleteSelection();
    int length() const { return static_cast<int>(text.size()); }
    int selectionStart() const { return std::min(cursorIndex, selectionIndex); }
    int selectionEnd() const { return std::max(cursorIndex, selectionIndex); }
    void touch() { lastEditTime = HvEvent::currentTime(); }
    void onCursorTimeout();
    void updateSize();
    // The width of a text in the widget's font, outside painting.
    int measure(const std::string &shown) const;
    // Repaints and reports what a step of the standard mode changed; false
    // when a callback deleted the widget.
    bool report(const HvLineEditing::Outcome &outcome);
    // The standard mode's clipboard: Control+C, Control+X, Control+V and the
    // middle button come here, and every selection made is offered as the
    // text selected last. Nothing is copied from a password.
    bool copySelection();
    void cutSelection();
    void requestPaste(bool primary);
    bool pasteText(const std::string &pasted);
    void selectionMade();

    std::string text;
    int cursorIndex = 0;
    HvColor cursorColor{0, 0, 0, 255};
    // The moving end of the selection; the cursor index is its anchor.
    int selectionIndex = 0;
    bool selectionMode = false;
    // Null once the application deleted it (it is one of the children).
    HvGuard<HvTimer> cursorTimer;
    bool isShowCursor = false;
    // Microseconds, whatever the system clock's own tick.
    HvEvent::TimePoint lastEditTime = HvEvent::currentTime();
    HvRect textRect;
    // The pixel offsets within the rendered text that show at the left and
    // the right edge of the text area.
    int visibleStart = 0;
    int visibleEnd = 0;
    // The standard mode's state while it is on.
    std::unique_ptr<HvLineEditing> standard;
    // Presses in a row, for double and triple clicks, and whether the left
    // button is down on the text.
    int clicks = 0;
    bool dragging = false;
    // The modifier keys held, as the latest key event told: mouse events do
    // not carry them.
    int modifiers = 0;
};

void HvLineEdit::HvLineEditImpl::setShowCursor(bool show)
{
    isShowCursor = show;
    if (!cursorTimer)
        return;
    if (show)
        cursorTimer->start();
    else
        cursorTimer->stop();
}

// Only a real change re-anchors: the moving end starts at the cursor.
void HvLineEdit::HvLineEditImpl::enableSelectionMode(bool on)
{
    if (on == selectionMode)
        return;
    selectionMode = on;
    selectionIndex = cursorIndex;
}

// A selection that shrank to nothing, or was deleted, gives the cursor back.
void HvLineEdit::HvLineEditImpl::endSelection()
{
    selectionMode = false;
    setShowCursor(true);
}

// In selection mode the moving end steps by one whatever n is.
void HvLineEdit::HvLineEditImpl::moveCursorLeft(int n)
{
    if (text.empty()) {
        cursorIndex = 0;
    } else if (selectionMode) {
        selectionIndex = std::max(selectionIndex - 1, 0);
        if (selectionIndex == cursorIndex)
            endSelection();
    } else {
        cursorIndex = std::max(cursorIndex - n, 0);
    }
    touch();
}

void HvLineEdit::HvLineEditImpl::moveCursorRight(int n)
{
    if (text.empty()) {
        cursorIndex = 0;
    } else if (selectionMode) {
        selectionIndex = std::min(selectionIndex + 1, length());
        if (selectionIndex == cursorIndex)
            endSelection();
    } else {
        cursorIndex = std::min(cursorIndex + n, length());
    }
    touch();
}

// Reaching the anchor does not end the selection here.
void HvLineEdit::HvLineEditImpl::moveSelectionToFront()
{
    if (selectionMode)
        selectionIndex = 0;
}

void HvLineEdit::HvLineEditImpl::moveSelectionToBack()
{
    if (selectionMode)
        selectionIndex = length();
}

void HvLineEdit::HvLineEditImpl::addText(const std::string &bytes)
{
    if (!selectionMode) {
        text.insert(static_cast<size_t>(cursorIndex), bytes);
        cursorIndex += static_cast<int>(bytes.size());
    }
    touch();
}

// `after` erases towards the end (Delete), else towards the front
// (Backspace). In selection mode the selection collapses onto the cursor and
// the mode stays on.
void HvLineEdit::HvLineEditImpl::removeText(int n, bool after)
{
    if (text.empty())
        return;
    if (after) {
        text.erase(static_cast<size_t>(cursorIndex), static_cast<size_t>(n));
    } else {
        const int count = std::min(n, cursorIndex);
        text.erase(static_cast<size_t>(cursorIndex - count), static_cast<size_t>(count));
        cursorIndex -= count;
    }
    if (selectionMode)
        selectionIndex = cursorIndex;
    touch();
}

void HvLineEdit::HvLineEditImpl::selectAll()
{
    if (text.empty())
        return;
    enableSelectionMode(true);
    setShowCursor(false);
    selectionIndex = length();
    cursorIndex = 0;
}

void HvLineEdit::HvLineEditImpl::deleteSelection()
{
    if (!selectionMode || cursorIndex == selectionIndex)
        return;
    const int start = selectionStart();
    text.erase(static_cast<size_t>(start), static_cast<size_t>(selectionEnd() - start));
    cursorIndex = start;
    selectionIndex = start;
    endSelection();
}

// Each timeout flips the cursor, except right after an edit or a move.
void HvLineEdit::HvLineEditImpl::onCursorTimeout()
{
    if (HvEvent::currentTime() - lastEditTime <= blinkHoldOff)
        return;
    isShowCursor = !isShowCursor;
    widget()->update();
}

// Two pixels of margin on the left, top and bottom, four on the right.
void HvLineEdit::HvLineEditImpl::updateSize()
{
    const int w = size.width();
    const int h = size.height();
    textRect = HvRect(2, 2, w - 6, h - 4);
    visibleStart = 0;
    visibleEnd = std::abs(w - 6);
}

int HvLineEdit::HvLineEditImpl::measure(const std::string &shown) const
{
    HvImage scratch(1, 1, nullptr, HvImage::ARGB32);
    HvPainter painter(&scratch);
    painter.setFont(details().font);
    return painter.getTextWidth(shown);
}

bool HvLineEdit::HvLineEditImpl::report(const HvLineEditing::Outcome &outcome)
{
    HvLineEdit *edit = lineEdit();
    edit->update();
    if (outcome.selectionChanged)
        selectionMade();
    if (outcome.textChanged && !hvEmit<hv__observer_textEdited>(edit, standard->editing.text()))
        return false;
    if (outcome.selectionChanged && !hvEmit<hv__observer_selectionChanged>(edit))
        return false;
    return true;
}

bool HvLineEdit::HvLineEditImpl::copySelection()
{
    const std::string copied = standard->copiedText();
    return !copied.empty() && hvOfferText(widget(), copied, false);
}

// Only what the clipboard took is erased.
void HvLineEdit::HvLineEditImpl::cutSelection()
{
    if (copySelection())
        report(standard->eraseSelection());
}

// The text arrives in a later turn, when the widget may have left the
// standard mode.
void HvLineEdit::HvLineEditImpl::requestPaste(bool primary)
{
    HvLineEdit *edit = lineEdit();
    hvRequestText(edit, primary, [edit](const std::string &pasted) {
        if (edit->impl()->standard)
            edit->impl()->pasteText(pasted);
    });
}

bool HvLineEdit::HvLineEditImpl::pasteText(const std::string &pasted)
{
    return report(standard->paste(pasted));
}

void HvLineEdit::HvLineEditImpl::selectionMade()
{
    const std::string copied = standard->copiedText();
    if (!copied.empty())
        hvOfferText(widget(), copied, true);
}

HvLineEdit::HvLineEdit(HvWidget *parent, const std::string &text)
    : HvWidget(std::make_unique<HvLineEditImpl>(this, parent, text))
{
    setPointerShape(Hv::IBeam);
    setFocusPolicy(Hv::StrongFocus);
    // The timer is a child of the widget, so it dies with it; the widget is
    // the receiver, so the connection goes with whichever dies first.
    HvLineEditImpl *d = impl();
    auto *timer = new HvTimer(this, blinkInterval);
    timer->setName("HvLineEdit");
    d->cursorTimer = timer;
    d->setShowCursor(hasFocus());
    hvBind<HvTimer::hv__observer_timeout>(timer, this, [d] { d->onCursorTimeout(); });
    setEditingMode(defaultMode);
}

void HvLineEdit::setEditingMode(EditingMode mode)
{
    HvLineEditImpl *d = impl();
    if ((mode == StandardMode) == (d->standard != nullptr))
        return;
    if (mode == StandardMode) {
        d->standard = std::make_unique<HvLineEditing>();
        d->standard->editing.setText(d->text);
    } else {
        d->text = d->standard->editing.text();
        d->standard.reset();
        d->cursorIndex = d->length();
    }
    d->selectionMode = false;
    d->visibleStart = 0;
    d->visibleEnd = d->textRect.width();
    update();
}

HvLineEdit::EditingMode HvLineEdit::editingMode() const
{
    return impl()->standard ? StandardMode : ByteMode;
}

void HvLineEdit::setDefaultEditingMode(EditingMode mode)
{
    defaultMode = mode;
}

HvLineEdit::EditingMode HvLineEdit::defaultEditingMode()
{
    return defaultMode;
}

void HvLineEdit::setMaximumLength(int characters)
{
    if (impl()->standard)
        impl()->standard->editing.setMaximumLength(
            static_cast<std::size_t>(std::max(characters, 0)));
}

int HvLineEdit::maximumLength() const
{
    return impl()->standard ? static_cast<int>(impl()->standard->editing.maximumLength()) : 0;
}

void HvLineEdit::setPasswordMode(bool password)
{
    if (!impl()->standard || impl()->standard->password == password)
        return;
    impl()->standard->password = password;
    update();
}

bool HvLineEdit::isPasswordMode() const
{
    return impl()->standard && impl()->standard->password;
}

std::string HvLineEdit::selectedText() const
{
    const HvLineEditImpl *d = impl();
    if (d->standard)
        return d->standard->editing.selectedText();
    if (!d->selectionMode)
        return std::string();
    return d->text.substr(static_cast<std::size_t>(d->selectionStart()),
                          static_cast<std::size_t>(d->selectionEnd() - d->selectionStart()));
}

void HvLineEdit::selectAll()
{
    HvLineEditImpl *d = impl();
    if (!d->standard) {
        d->selectAll();
        update();
        return;
    }
    d->report(d->standard->selectAll());
}

void HvLineEdit::undo()
{
    HvLineEditImpl *d = impl();
    if (d->standard)
        d->report(d->standard->undo());
}

void HvLineEdit::redo()
{
    HvLineEditImpl *d = impl();
    if (d->standard)
        d->report(d->standard->redo());
}

HvLineEdit::~HvLineEdit()
{
    if (HvTimer *timer = impl()->cursorTimer)
        timer->stop();
}

HvLineEdit::HvLineEditImpl *HvLineEdit::impl() const
{
    return static_cast<HvLineEditImpl *>(HvWidgetImpl::get(this));
}

// The cursor lands on the last byte, not after it, when the text got
// shorter than the cursor index; the cursor's visibility stays as it was.
void HvLineEdit::setText(const std::string &text)
{
    HvLineEditImpl *d = impl();
    if (d->standard) {
        HvLineEditing::Outcome outcome = d->standard->setText(text);
        // Only edits report the text; a selection that went is reported.
        outcome.textChanged = false;
        d->report(outcome);
        return;
    }
    d->selectionIndex = 0;
    d->enableSelectionMode(false);
    d->text = text;
    if (d->text.empty())
        d->cursorIndex = 0;
    else if (d->cursorIndex >= d->length())
        d->cursorIndex = d->length() - 1;
    d->touch();
    update();
}

std::string HvLineEdit::text() const
{
    const HvLineEditImpl *d = impl();
    return d->standard ? d->standard->editing.text() : d->text;
}

void HvLineEdit::setCursorColor(const HvColor &color)
{
    impl()->cursorColor = color;
}

HvColor HvLineEdit::cursorColor() const
{
    return impl()->cursorColor;
}

void HvLineEdit::showCursor()
{
    impl()->setShowCursor(true);
    update();
}

void HvLineEdit::hideCursor()
{
    impl()->setShowCursor(false);
    update();
}

void HvLineEdit::moveCursorToFront()
{
    if (impl()->standard) {
        setCursorIndex(0);
        return;
    }
    impl()->cursorIndex = 0;
    update();
}

void HvLineEdit::moveCursorToBack()
{
    if (impl()->standard) {
        setCursorIndex(static_cast<int>(impl()->standard->editing.text().size()));
        return;
    }
    impl()->cursorIndex = impl()->length();
    update();
}

void HvLineEdit::setCursorIndex(int index)
{
    HvLineEditImpl *d = impl();
    if (d->standard) {
        d->report(d->standard->moveCursor(static_cast<std::size_t>(std::max(index, 0))));
        return;
    }
    d->cursorIndex = std::clamp(index, 0, d->length());
    if (d->selectionMode)
        d->endSelection();
    update();
}

int HvLineEdit::cursorIndex() const
{
    const HvLineEditImpl *d = impl();
    return d->standard ? static_cast<int>(d->standard->editing.cursor()) : d->cursorIndex;
}

bool HvLineEdit::isSelectionMode() const
{
    const HvLineEditImpl *d = impl();
    return d->standard ? d->standard->editing.hasSelection() : d->selectionMode;
}

int HvLineEdit::selectionStart() const
{
    const HvLineEditImpl *d = impl();
    return d->standard ? static_cast<int>(d->standard->editing.selectionStart())
                       : d->selectionStart();
}

int HvLineEdit::selectionEnd() const
{
    const HvLineEditImpl *d = impl();
    return d->standard ? static_cast<int>(d->standard->editing.selectionEnd()) : d->selectionEnd();
}

bool HvLineEdit::isCursorHidden() const
{
    return !impl()->isShowCursor;
}

// Keys while the widget has the focus. Every key first shows the cursor and
// restarts its blinking period, then:
//   key                Shift      effect
//   Shift, Control     any        nothing more
//   Control+A, +a      any        select all (cursor hidden)
//   Home, End          held       selection end to the front / back, cursor hidden
//   Home, End          not held   selection dropped, cursor to the front / back
//   Left, Right        held       selection end one byte on, cursor hidden
//   Left, Right        not held   selection dropped, cursor one byte on
//   BackSpace          any        the byte before the cursor erased; textEdited
//   Return             any        enterPressed, editingFinished
//   Escape             any        cursor hidden; escapePressed
//   Delete             any        the selection, or the byte after the cursor,
//                                 erased; textEdited
//   0x20..0xFF         any        selection dropped, the byte inserted at the
//                                 cursor (the anchor); textEdited
//   anything else      any        nothing more
// Control with any other letter inserts the letter: there is no clipboard.
void HvLineEdit::keyPressEvent(HvKeyEvent *event)
{
    if (!hasFocus())
        return;
    HvLineEditImpl *d = impl();
    const int key = event->key();
    const bool shift = (event->modifiers() & shiftBits) != 0;
    const bool control = (event->modifiers() & controlBits) != 0;
    d->setShowCursor(true);
    update();
    d->modifiers = event->modifiers();
    if (d->standard) {
        d->touch();
        const HvLineEditing::Outcome outcome = d->standard->key(*event);
        if (!d->report(outcome))
            return;
        if (outcome.copy) {
            d->copySelection();
        } else if (outcome.cut) {
            d->cutSelection();
        } else if (outcome.paste) {
            d->requestPaste(false);
        } else if (outcome.enter) {
            if (hvEmit<hv__observer_enterPressed>(this))
                editingFinished();
        } else if (outcome.escape) {
            d->setShowCursor(false);
            escapePressed();
        }
        return;
    }

    switch (key) {
    case Hv::KeyHome:
    case Hv::KeyEnd:
        if (shift) {
            d->enableSelectionMode(true);
            d->setShowCursor(false);
            if (key == Hv::KeyHome)
                d->moveSelectionToFront();
            else
                d->moveSelectionToBack();
        } else {
            d->enableSelectionMode(false);
            d->cursorIndex = key == Hv::KeyHome ? 0 : d->length();
        }
        update();
        return;
    case Hv::KeyLeft:
    case Hv::KeyRight:
        d->enableSelectionMode(shift);
        d->setShowCursor(!shift);
        if (key == Hv::KeyLeft)
            d->moveCursorLeft(1);
        else
            d->moveCursorRight(1);
        update();
        return;
    case Hv::KeyBackSpace:
        d->removeText(1, false);
        textEdited(text());
        return;
    case Hv::KeyReturn: {
        const HvGuard<HvLineEdit> alive(this);
        enterPressed();
        if (alive)
            editingFinished();
        return;
    }
    case Hv::KeyEscape:
        d->setShowCursor(false);
        update();
        escapePressed();
        return;
    case Hv::KeyDelete:
        if (d->selectionMode)
            d->deleteSelection();
        else
            d->removeText(1, true);
        update();
        textEdited(text());
        return;
    default:
        break;
    }

    if ((key == 'A' || key == 'a') && control) {
        d->selectAll();
        update();
    } else if (key >= 0x20 && key <= 0xFF) {
        d->enableSelectionMode(false);
        d->addText(std::string(1, static_cast<char>(key)));
        update();
        textEdited(text());
    }
}

void HvLineEdit::keyReleaseEvent(HvKeyEvent *event)
{
    impl()->modifiers = event->modifiers();
}

// In the standard mode a press of the left button places the cursor (Shift
// extends the selection), a double click selects a word and a third click in
// a row everything; moving with the button down selects. The middle button
// places the cursor and pastes the text selected last there.
void HvLineEdit::mouseButtonPressEvent(HvMouseEvent *event)
{
    setFocus(true);
    HvLineEditImpl *d = impl();
    if (!d->standard)
        return;
    auto measure = [d](const std::string &shown) { return d->measure(shown); };
    if (event->button() == HvMouseEvent::ButtonMiddle) {
        if (d->report(d->standard->press(event->point().x(), 1, false, measure)))
            d->requestPaste(true);
        return;
    }
    if (event->button() != HvMouseEvent::ButtonLeft)
        return;
    d->clicks = event->type() == HvEvent::MouseDoubleClick ? std::min(d->clicks + 1, 3) : 1;
    d->dragging = d->clicks == 1;
    d->setShowCursor(true);
    d->touch();
    const bool shift = (d->modifiers & shiftBits) != 0;
    d->report(d->standard->press(event->point().x(), d->clicks, shift, measure));
}

void HvLineEdit::mouseMoveEvent(HvMouseEvent *event)
{
    HvLineEditImpl *d = impl();
    if (!d->standard || !d->dragging)
        return;
    d->touch();
    d->report(d->standard->drag(event->point().x(),
                                [d](const std::string &shown) { return d->measure(shown); }));
}

void HvLineEdit::mouseButtonReleaseEvent(HvMouseEvent *)
{
    impl()->dragging = false;
}

// Losing the focus while the cursor blinks finishes the editing; after
// Escape, which stopped the blinking, it does not.
void HvLineEdit::focusEvent(HvFocusEvent *event)
{
    HvLineEditImpl *d = impl();
    if (event->type() == HvEvent::FocusedIn) {
        d->setShowCursor(true);
        update();
    } else if (event->type() == HvEvent::FocusedOut) {
        // Without its timer the cursor shows steadily while it would blink.
        const bool wasBlinking = d->cursorTimer ? d->cursorTimer->isRunning() : d->isShowCursor;
        d->setShowCursor(false);
        update();
        if (wasBlinking)
            editingFinished();
    }
}

void HvLineEdit::resizeEvent(HvResizeEvent *)
{
    impl()->updateSize();
}

// The text, the selection and the cursor are composed on an image of the
// widget's size and reach the widget in one draw, so that they appear
// together. The scroll window follows the edited position: the caret is the
// selection's moving end while selecting, else the cursor.
void HvLineEdit::paintEvent(HvPaintEvent *)
{
    HvLineEditImpl *d = impl();
    // Nothing to show yet, and an image of no pixels cannot be drawn on.
    if (width() <= 0 || height() <= 0)
        return;
    if (d->textRect.left() == d->textRect.right() || d->textRect.top() == d->textRect.bottom())
        d->updateSize();
    // The field's frame, over the text that scrolls under its edges.
    auto drawFrame = [this](HvPainter &painter) {
        int state = hasFocus() ? HvStyle::Focused : HvStyle::Normal;
        if (!isEnabled())
            state = HvStyle::Disabled;
        HvStyle::of(this).drawFieldBorder(painter, rect(), state);
    };
    if (d->standard) {
        d->paintInside([&](HvPainter &painter) {
            d->fillGround(painter);
            painter.setFont(d->details().font);
            d->standard->paint(painter, d->textRect, textColor(), d->cursorColor,
                               d->details().font.size(), d->isShowCursor);
            drawFrame(painter);
        });
        return;
    }
    const int x1 = d->textRect.left();
    const int y1 = d->textRect.top();
    const int areaWidth = d->textRect.width();
    const int areaHeight = d->textRect.height();

    // Cut at the widget's edges: scrolled text runs past them.
    d->paintInside([&](HvPainter &painter) {
        d->fillGround(painter);
        painter.setFont(d->details().font);

        const int caretIndex = d->selectionMode ? d->selectionIndex : d->cursorIndex;
        const int caretWidth =
            painter.getTextWidth(d->text.substr(0, static_cast<size_t>(caretIndex)));
        int caret;
        if (caretWidth > d->visibleEnd) {
            d->visibleEnd = caretWidth;
            d->visibleStart = caretWidth - areaWidth;
            caret = areaWidth;
        } else if (caretWidth < d->visibleStart) {
            d->visibleStart = caretWidth;
            d->visibleEnd = caretWidth + areaWidth;
            caret = 1;
        } else {
            d->visibleEnd = d->visibleStart + areaWidth;
            caret = caretWidth - d->visibleStart;
        }

        if (d->selectionMode) {
            const size_t start = static_cast<size_t>(d->selectionStart());
            const int before = painter.getTextWidth(d->text.substr(0, start));
            const std::string selected =
                start < d->text.size()
                    ? d->text.substr(
                          start, static_cast<size_t>(std::abs(d->selectionIndex - d->cursorIndex)))
                    : std::string();
            const int length = painter.getTextWidth(selected);
            painter.fillRect(HvRect(x1 + before - d->visibleStart, y1, length, areaHeight),
                             selectionColor);
        }

        HvPen pen = painter.pen();
        pen.setColor(textColor());
        painter.setPen(pen);
        const int fontSize = d->details().font.size();
        painter.drawText(x1 - d->visibleStart, y1 + fontSize + (areaHeight - fontSize) / 2,
                         d->text);

        if (d->isShowCursor) {
            pen.setColor(d->cursorColor);
            painter.setPen(pen);
            painter.drawLine(x1 + caret + 1, y1, x1 + caret + 1, y1 + areaHeight);
        }

        drawFrame(painter);
    });
}

void HvLineEdit::textEdited(const std::string &text)
{
    hvEmit<hv__observer_textEdited>(this, text);
}

void HvLineEdit::enterPressed()
{
    hvEmit<hv__observer_enterPressed>(this);
}

void HvLineEdit::editingFinished()
{
    hvEmit<hv__observer_editingFinished>(this);
}

void HvLineEdit::escapePressed()
{
    hvEmit<hv__observer_escapePressed>(this);
}

void HvLineEdit::selectionChanged()
{
    hvEmit<hv__observer_selectionChanged>(this);
}
