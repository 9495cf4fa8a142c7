#include "HvTextEdit.h"

#include "Hv.h"
#include "HvEvent.h"
#include "HvGuard.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "HvScrollArea.h"
#include "paint/HvParagraphLayout.h"
#include "widget/HvStyle.h"
#include "widget/HvWidgetImpl.h"
#include "widgets/HvEditableText.h"
#include "widgets/HvEditingClipboard.h"
#include "widgets/HvEditingKeys.h"
#include "widgets/HvScrollAreaBar.h"
#include "widgets/HvTextBlocks.h"

#include <algorithm>
#include <climits>

namespace {

// The text's distance from the widget's edges, inside the field's frame.
const int margin = 4;
const int wheelLines = 3;
// Further right than any line reaches: the end of a line.
const int farRight = 1 << 20;

const int shiftBits = Hv::ModifierShiftLeft | Hv::ModifierShiftRight;
const int controlBits = Hv::ModifierControlLeft | Hv::ModifierControlRight;

int heldInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, 0, INT_MAX));
}

} // namespace

class HV_HIDDEN HvTextEdit::HvTextEditImpl : public HvWidget::HvWidgetImpl
{
public:
    HvTextEditImpl(HvTextEdit *owner, HvWidget *parent, const std::string &text)
        : HvWidgetImpl(owner, parent, 0)
        , blocks(context)
    {
        editing.setText(text);
        editing.setCursor(0, false);
        blocks.reset(text);
    }

    HvTextEdit *textEdit() const { return static_cast<HvTextEdit *>(widget()); }

    // Where the cursor at a position is drawn, in the laid out text.
    struct Caret
    {
        int64_t y;
        int height;
        int x;
    };

    HvRect textArea() const;
    // The font and the wrap width as the widget has them now; layouts made
    // for others are forgotten.
    void follow();
    Caret caretOf(std::size_t position);
    std::size_t positionAt(const HvPoint &point);
    // The position `lines` lines below (or above) the cursor, at the column
    // the cursor keeps while it moves up and down.
    std::size_t lineMove(int lines);
    std::size_t lineEdge(bool end);
    void scrollTo(int64_t y, int x);
    void keepCursorInView();
    void updateBar();
    // The blocks follow the core's latest change, the view the cursor; then
    // a repaint and the actions. False when a callback deleted the widget.
    bool report(const HvEditingOutcome &outcome);

    // The clipboard: Control+C, Control+X, Control+V and the middle button
    // come here, and every selection made is offered as the text selected
    // last.
    bool copySelection();
    void cutSelection();
    void requestPaste(bool primary);
    bool pasteText(const std::string &pasted);
    void selectionMade();

    HvEditableText editing;
    HvParagraphContext context;
    HvTextBlocks blocks;
    // Null once deleted through the widget's children.
    HvScrollAreaBar *bar = nullptr;
    WrapMode wrap = WrapAtWidth;
    bool readOnly = false;
    int64_t scrollY = 0;
    int scrollX = 0;
    // The x the cursor keeps through Up and Down; -1 after any other step.
    int preferredX = -1;
    // Presses in a row, for double and triple clicks, and whether the left
    // button is down on the text.
    int clicks = 0;
    bool dragging = false;
    // The modifier keys held, as the latest key event told: mouse events do
    // not carry them.
    int modifiers = 0;
};

HvRect HvTextEdit::HvTextEditImpl::textArea() const
{
    const int barWidth = HvScrollArea::barThickness();
    return HvRect(margin, margin, std::max(0, size.width() - 2 * margin - barWidth),
                  std::max(0, size.height() - 2 * margin));
}

void HvTextEdit::HvTextEditImpl::follow()
{
    const HvFont &font = details().font;
    const int lineHeightBefore = context.lineHeight();
    const int characterWidthBefore = context.characterWidth();
    context.setFont(font);
    if (context.lineHeight() != lineHeightBefore ||
        context.characterWidth() != characterWidthBefore)
        blocks.forgetLayouts();
    blocks.setWrapWidth(wrap == WrapAtWidth ? std::max(1, textArea().width()) : 0);
    if (!blocks.cutForTheWrapping())
        blocks.reset(editing.text());
}

HvTextEdit::HvTextEditImpl::Caret HvTextEdit::HvTextEditImpl::caretOf(std::size_t position)
{
    const std::size_t index = blocks.laidOutBlockAt(editing.text(), position);
    HvParagraphLayout &layout = blocks.layout(editing.text(), index);
    const std::size_t offset = position - blocks.block(index).start;
    const int line = layout.lineOf(offset);
    return Caret{blocks.top(index) + layout.lineTop(line), layout.lineHeight(line),
                 layout.caretX(offset)};
}

std::size_t HvTextEdit::HvTextEditImpl::positionAt(const HvPoint &point)
{
    const HvRect area = textArea();
    const int64_t y = point.y() - area.top() + scrollY;
    const std::size_t index = blocks.blockAtY(y);
    HvParagraphLayout &layout = blocks.layout(editing.text(), index);
    const int line = layout.lineAt(static_cast<int>(y - blocks.top(index)));
    return blocks.block(index).start + layout.offsetAt(line, point.x() - area.left() + scrollX);
}

// Above the first line the cursor goes to the text's start, below the last
// to its end.
std::size_t HvTextEdit::HvTextEditImpl::lineMove(int lines)
{
    const std::size_t cursor = editing.cursor();
    std::size_t index = blocks.laidOutBlockAt(editing.text(), cursor);
    HvParagraphLayout *layout = &blocks.layout(editing.text(), index);
    int line = layout->lineOf(cursor - blocks.block(index).start);
    if (preferredX < 0)
        preferredX = layout->caretX(cursor - blocks.block(index).start);
    for (; lines > 0; --lines) {
        if (line + 1 < layout->lineCount()) {
            ++line;
        } else if (index + 1 < blocks.count()) {
            layout = &blocks.layout(editing.text(), ++index);
            line = 0;
        } else {
            return editing.text().size();
        }
    }
    for (; lines < 0; ++lines) {
        if (line > 0) {
            --line;
        } else if (index > 0) {
            layout = &blocks.layout(editing.text(), --index);
            line = layout->lineCount() - 1;
        } else {
            return 0;
        }
    }
    return blocks.block(index).start + layout->offsetAt(line, preferredX);
}

std::size_t HvTextEdit::HvTextEditImpl::lineEdge(bool end)
{
    const std::size_t cursor = editing.cursor();
    const std::size_t index = blocks.laidOutBlockAt(editing.text(), cursor);
    HvParagraphLayout &layout = blocks.layout(editing.text(), index);
    const std::size_t start = blocks.block(index).start;
    const int line = layout.lineOf(cursor - start);
    return start + (end ? layout.offsetAt(line, farRight) : layout.lineStart(line));
}

void HvTextEdit::HvTextEditImpl::scrollTo(int64_t y, int x)
{
    const HvRect area = textArea();
    const int64_t lowest = std::max<int64_t>(0, blocks.totalHeight() - area.height());
    y = std::clamp<int64_t>(y, 0, lowest);
    x = wrap == WrapAtWidth ? 0 : std::max(0, x);
    if (y == scrollY && x == scrollX)
        return;
    scrollY = y;
    scrollX = x;
    widget()->update();
}

void HvTextEdit::HvTextEditImpl::keepCursorInView()
{
    const HvRect area = textArea();
    const Caret caret = caretOf(editing.cursor());
    int64_t y = scrollY;
    if (caret.y + caret.height > y + area.height())
        y = caret.y + caret.height - area.height();
    if (caret.y < y)
        y = caret.y;
    int x = scrollX;
    if (caret.x >= x + area.width())
        x = caret.x - area.width() + 1;
    if (caret.x < x)
        x = caret.x;
    scrollTo(y, x);
}

// The bar's column stays reserved, so that showing the bar never changes
// where lines wrap.
void HvTextEdit::HvTextEditImpl::updateBar()
{
    if (!bar)
        return;
    const HvRect area = textArea();
    const int barWidth = HvScrollArea::barThickness();
    bar->setPosition(size.width() - barWidth - 1, 1);
    bar->setSize(barWidth, std::max(0, size.height() - 2));
    const int64_t whole = blocks.totalHeight();
    bar->setRange(heldInt(whole), area.height());
    bar->setValue(heldInt(scrollY));
    bar->show(whole > area.height());
}

bool HvTextEdit::HvTextEditImpl::report(const HvEditingOutcome &outcome)
{
    if (outcome.textChanged) {
        const HvEditableText::Change &change = editing.lastChange();
        blocks.change(editing.text(), change.at, change.removed, change.inserted);
    }
    keepCursorInView();
    updateBar();
    HvTextEdit *edit = textEdit();
    edit->update();
    if (outcome.selectionChanged)
        selectionMade();
    const HvGuard<HvTextEdit> alive(edit);
    if (outcome.textChanged)
        edit->textChanged();
    if (alive && outcome.selectionChanged)
        edit->selectionChanged();
    return static_cast<bool>(alive);
}

bool HvTextEdit::HvTextEditImpl::copySelection()
{
    return editing.hasSelection() && hvOfferText(widget(), editing.selectedText(), false);
}

// Only what the clipboard took is erased.
void HvTextEdit::HvTextEditImpl::cutSelection()
{
    if (readOnly || !copySelection())
        return;
    const std::size_t start = editing.selectionStart();
    const std::size_t end = editing.selectionEnd();
    report(hvEditingOutcome(editing, start, end, editing.erase(HvEditableText::Character, false)));
}

void HvTextEdit::HvTextEditImpl::requestPaste(bool primary)
{
    HvTextEdit *edit = textEdit();
    hvRequestText(edit, primary, [edit](const std::string &pasted) {
        if (!edit->impl()->readOnly)
            edit->impl()->pasteText(pasted);
    });
}

bool HvTextEdit::HvTextEditImpl::pasteText(const std::string &pasted)
{
    const std::size_t start = editing.selectionStart();
    const std::size_t end = editing.selectionEnd();
    preferredX = -1;
    return report(hvEditingOutcome(editing, start, end, editing.insert(pasted)));
}

void HvTextEdit::HvTextEditImpl::selectionMade()
{
    if (editing.hasSelection())
        hvOfferText(widget(), editing.selectedText(), true);
}

HvTextEdit::HvTextEdit(HvWidget *parent, const std::string &text)
    : HvWidget(std::make_unique<HvTextEditImpl>(this, parent, text))
{
    setPointerShape(Hv::IBeam);
    setFocusPolicy(Hv::StrongFocus);
    HvTextEditImpl *d = impl();
    d->bar = new HvScrollAreaBar(this, true);
    d->bar->hide();
    hvBind<HvScrollAreaBar::hv__observer_moved>(d->bar, this,
                                                [d](int value) { d->scrollTo(value, d->scrollX); });
    d->clearOnDeath(d->bar);
}

HvTextEdit::~HvTextEdit() = default;

HvTextEdit::HvTextEditImpl *HvTextEdit::impl() const
{
    return static_cast<HvTextEditImpl *>(HvWidgetImpl::get(this));
}

void HvTextEdit::setText(const std::string &text)
{
    HvTextEditImpl *d = impl();
    const std::size_t start = d->editing.selectionStart();
    const std::size_t end = d->editing.selectionEnd();
    const bool changed = text != d->editing.text();
    d->editing.setText(text);
    d->editing.setCursor(0, false);
    d->blocks.reset(d->editing.text());
    d->scrollY = 0;
    d->scrollX = 0;
    d->preferredX = -1;
    HvEditingOutcome outcome = hvEditingOutcome(d->editing, start, end, false);
    // The blocks are cut afresh already.
    d->updateBar();
    update();
    const HvGuard<HvTextEdit> alive(this);
    if (changed)
        textChanged();
    if (alive && outcome.selectionChanged)
        selectionChanged();
}

const std::string &HvTextEdit::text() const
{
    return impl()->editing.text();
}

void HvTextEdit::append(const std::string &text)
{
    HvTextEditImpl *d = impl();
    const std::string &current = d->editing.text();
    std::string paragraph = text;
    if (!current.empty() && current.back() != '\n')
        paragraph.insert(0, 1, '\n');
    if (paragraph.empty())
        return;
    const std::size_t end = current.size();
    const bool followEnd = d->editing.cursor() == end && !d->editing.hasSelection();
    const std::size_t cursor = d->editing.cursor();
    const std::size_t anchor = d->editing.anchor();
    d->editing.setCursor(end, false);
    d->editing.insert(paragraph);
    const HvEditableText::Change &change = d->editing.lastChange();
    d->blocks.change(d->editing.text(), change.at, change.removed, change.inserted);
    if (followEnd) {
        d->keepCursorInView();
    } else {
        d->editing.setCursor(anchor, false);
        d->editing.setCursor(cursor, true);
    }
    d->updateBar();
    update();
    textChanged();
}

void HvTextEdit::setWrapMode(WrapMode mode)
{
    HvTextEditImpl *d = impl();
    if (mode == d->wrap)
        return;
    d->wrap = mode;
    d->scrollX = 0;
    d->follow();
    d->keepCursorInView();
    d->updateBar();
    update();
}

HvTextEdit::WrapMode HvTextEdit::wrapMode() const
{
    return impl()->wrap;
}

void HvTextEdit::setReadOnly(bool readOnly)
{
    impl()->readOnly = readOnly;
}

bool HvTextEdit::isReadOnly() const
{
    return impl()->readOnly;
}

std::size_t HvTextEdit::cursorPosition() const
{
    return impl()->editing.cursor();
}

void HvTextEdit::setCursorPosition(std::size_t position)
{
    setSelection(position, position);
}

std::size_t HvTextEdit::selectionStart() const
{
    return impl()->editing.selectionStart();
}

std::size_t HvTextEdit::selectionEnd() const
{
    return impl()->editing.selectionEnd();
}

bool HvTextEdit::hasSelection() const
{
    return impl()->editing.hasSelection();
}

std::string HvTextEdit::selectedText() const
{
    return impl()->editing.selectedText();
}

void HvTextEdit::setSelection(std::size_t from, std::size_t to)
{
    HvTextEditImpl *d = impl();
    const std::size_t start = d->editing.selectionStart();
    const std::size_t end = d->editing.selectionEnd();
    d->editing.setCursor(from, false);
    d->editing.setCursor(to, true);
    d->preferredX = -1;
    d->report(hvEditingOutcome(d->editing, start, end, false));
}

void HvTextEdit::selectAll()
{
    setSelection(0, text().size());
}

void HvTextEdit::undo()
{
    HvTextEditImpl *d = impl();
    const std::size_t start = d->editing.selectionStart();
    const std::size_t end = d->editing.selectionEnd();
    d->report(hvEditingOutcome(d->editing, start, end, d->editing.undo()));
}

void HvTextEdit::redo()
{
    HvTextEditImpl *d = impl();
    const std::size_t start = d->editing.selectionStart();
    const std::size_t end = d->editing.selectionEnd();
    d->report(hvEditingOutcome(d->editing, start, end, d->editing.redo()));
}

int HvTextEdit::verticalScroll() const
{
    return heldInt(impl()->scrollY);
}

void HvTextEdit::setVerticalScroll(int offset)
{
    HvTextEditImpl *d = impl();
    d->scrollTo(offset, d->scrollX);
    d->updateBar();
}

int HvTextEdit::horizontalScroll() const
{
    return impl()->scrollX;
}

// Keys while the widget has the focus: those of every text widget
// (hvEditByKey), and
//   key                Shift    Control   effect
//   Up, Down           any      -         a line up / down, at the same x
//   PageUp, PageDown   any      -         a view's height of lines, and the
//                                         view with them
//   Home, End          any      -         to the start / end of the line
//   Home, End          any      held      to the start / end of the text
//   Return             -        -         a line break typed over the
//                                         selection
// Shift extends the selection. Tab, Escape and every other key go on to the
// parent widget.
void HvTextEdit::keyPressEvent(HvKeyEvent *event)
{
    HvTextEditImpl *d = impl();
    d->modifiers = event->modifiers();
    const int key = event->key();
    const bool shift = (event->modifiers() & shiftBits) != 0;
    const bool control = (event->modifiers() & controlBits) != 0;
    const std::size_t start = d->editing.selectionStart();
    const std::size_t end = d->editing.selectionEnd();
    d->follow();
    HvEditingOutcome outcome;
    const int pageLines = std::max(1, d->textArea().height() / d->context.lineHeight() - 1);
    switch (key) {
    case Hv::KeyUp:
    case Hv::KeyDown:
    case Hv::KeyPageUp:
    case Hv::KeyPageDown: {
        const bool page = key == Hv::KeyPageUp || key == Hv::KeyPageDown;
        const bool down = key == Hv::KeyDown || key == Hv::KeyPageDown;
        const int lines = (page ? pageLines : 1) * (down ? 1 : -1);
        // The column stays for the next Up or Down.
        const int64_t caretBefore = d->caretOf(d->editing.cursor()).y;
        d->editing.setCursor(d->lineMove(lines), shift);
        if (page)
            d->scrollTo(d->scrollY + d->caretOf(d->editing.cursor()).y - caretBefore, d->scrollX);
        d->report(hvEditingOutcome(d->editing, start, end, false));
        return;
    }
    case Hv::KeyHome:
    case Hv::KeyEnd:
        d->editing.setCursor(control ? (key == Hv::KeyEnd ? d->editing.text().size() : 0)
                                     : d->lineEdge(key == Hv::KeyEnd),
                             shift);
        outcome = hvEditingOutcome(d->editing, start, end, false);
        break;
    case Hv::KeyReturn:
        if (control || shift) {
            event->setAccepted(false);
            return;
        }
        outcome =
            hvEditingOutcome(d->editing, start, end, !d->readOnly && d->editing.insert("\n", true));
        break;
    case Hv::KeyTab:
    case Hv::KeyEscape:
        event->setAccepted(false);
        return;
    default:
        if (!hvEditByKey(d->editing, *event, d->readOnly, outcome)) {
            event->setAccepted(false);
            return;
        }
        break;
    }
    d->preferredX = -1;
    if (!d->report(outcome))
        return;
    if (outcome.copy)
        d->copySelection();
    else if (outcome.cut)
        d->cutSelection();
    else if (outcome.paste)
        d->requestPaste(false);
}

void HvTextEdit::keyReleaseEvent(HvKeyEvent *event)
{
    impl()->modifiers = event->modifiers();
}

// A press of the left button places the cursor (Shift extends the
// selection), a double click selects a word and a third click in a row
// everything; moving with the button down selects. The middle button places
// the cursor and pastes the text selected last there.
void HvTextEdit::mouseButtonPressEvent(HvMouseEvent *event)
{
    HvTextEditImpl *d = impl();
    d->follow();
    const std::size_t start = d->editing.selectionStart();
    const std::size_t end = d->editing.selectionEnd();
    const std::size_t position = d->positionAt(event->point());
    d->preferredX = -1;
    if (event->button() == HvMouseEvent::ButtonMiddle) {
        d->editing.setCursor(position, false);
        if (d->report(hvEditingOutcome(d->editing, start, end, false)) && !d->readOnly)
            d->requestPaste(true);
        return;
    }
    if (event->button() != HvMouseEvent::ButtonLeft)
        return;
    d->clicks = event->type() == HvEvent::MouseDoubleClick ? std::min(d->clicks + 1, 3) : 1;
    d->dragging = d->clicks == 1;
    if (d->clicks >= 3)
        d->editing.selectAll();
    else if (d->clicks == 2)
        d->editing.selectWordAt(position);
    else
        d->editing.setCursor(position, (d->modifiers & shiftBits) != 0);
    d->report(hvEditingOutcome(d->editing, start, end, false));
}

void HvTextEdit::mouseMoveEvent(HvMouseEvent *event)
{
    HvTextEditImpl *d = impl();
    if (!d->dragging)
        return;
    const std::size_t start = d->editing.selectionStart();
    const std::size_t end = d->editing.selectionEnd();
    d->editing.setCursor(d->positionAt(event->point()), true);
    d->report(hvEditingOutcome(d->editing, start, end, false));
}

void HvTextEdit::mouseButtonReleaseEvent(HvMouseEvent *)
{
    impl()->dragging = false;
}

// A notch that scrolls nothing goes on to the parent.
void HvTextEdit::wheelEvent(HvWheelEvent *event)
{
    HvTextEditImpl *d = impl();
    d->follow();
    const int step = wheelLines * d->context.lineHeight();
    const int64_t before = d->scrollY;
    d->scrollTo(before + (event->direction() == HvWheelEvent::WheelUp ? -step : step), d->scrollX);
    d->updateBar();
    if (d->scrollY == before)
        event->setAccepted(false);
}

void HvTextEdit::resizeEvent(HvResizeEvent *)
{
    HvTextEditImpl *d = impl();
    d->follow();
    d->scrollTo(d->scrollY, d->scrollX);
    d->updateBar();
}

// The blocks in view are laid out now and drawn one below the other; the
// cursor shows while the widget has the focus.
void HvTextEdit::paintEvent(HvPaintEvent *)
{
    HvTextEditImpl *d = impl();
    if (width() <= 0 || height() <= 0)
        return;
    if (d->context.follow(this))
        d->blocks.forgetLayouts();
    d->follow();
    const HvStyle &style = HvStyle::of(this);
    const HvRect area = d->textArea();
    const std::string &text = d->editing.text();
    const HvColor ink = isEnabled() ? textColor() : style.palette().disabledText;
    const std::size_t selectionStart = d->editing.selectionStart();
    const std::size_t selectionEnd = d->editing.selectionEnd();
    const bool showCursor = hasFocus() && isEnabled();
    int cursorX = -1, cursorTop = 0, cursorHeight = 0;

    HvPainter painter(this);
    painter.fillRect(rect(), background());
    for (std::size_t index = d->blocks.blockAtY(d->scrollY); index < d->blocks.count(); ++index) {
        const int64_t top = d->blocks.top(index) - d->scrollY;
        if (top >= area.height())
            break;
        HvParagraphLayout &layout = d->blocks.layout(text, index);
        const HvTextBlocks::Block &block = d->blocks.block(index);
        const int x = area.left() - d->scrollX;
        const int y = area.top() + static_cast<int>(top);
        // The selection in the block's own offsets; past its text when the
        // line break is selected.
        const std::size_t from =
            std::clamp(selectionStart, block.start, block.start + block.length);
        const std::size_t to = std::clamp(selectionEnd, block.start, block.start + block.length);
        layout.draw(this, x, y, area, ink, from - block.start, to - block.start,
                    style.palette().accent, style.palette().onAccent);
        const std::size_t cursor = d->editing.cursor();
        if (showCursor && d->blocks.blockAt(cursor) == index) {
            const int line = layout.lineOf(cursor - block.start);
            cursorX = x + layout.caretX(cursor - block.start);
            cursorTop = y + layout.lineTop(line);
            cursorHeight = layout.lineHeight(line);
        }
    }
    if (cursorX >= area.left() && cursorX < area.right()) {
        HvPen pen = painter.pen();
        pen.setColor(ink);
        painter.setPen(pen);
        const int top = std::max(cursorTop, area.top());
        const int bottom = std::min(cursorTop + cursorHeight, area.bottom()) - 1;
        if (bottom >= top)
            painter.drawLine(cursorX, top, cursorX, bottom);
    }
    int state = hasFocus() ? HvStyle::Focused : HvStyle::Normal;
    if (!isEnabled())
        state = HvStyle::Disabled;
    style.drawFieldBorder(painter, rect(), state);
}

void HvTextEdit::textChanged()
{
    hvEmit<hv__observer_textChanged>(this);
}

void HvTextEdit::selectionChanged()
{
    hvEmit<hv__observer_selectionChanged>(this);
}
