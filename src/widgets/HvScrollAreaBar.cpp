/*
 * Turns a whole, a page and a value into the place of a handle, and presses and drags back into a
 * value. setRange and setValue change the bar silently; the mouse handlers emit moved, and only
 * when the value really changed. The owner can therefore set the value from its moved callback
 * without starting a loop.
 */
#include "widgets/HvScrollAreaBar.h"

#include "HvEvent.h"
#include "HvPainter.h"
#include "widget/HvStyle.h"

#include <algorithm>
#include <cstdint>

namespace {

// Short enough to fit a small bar, long enough to grab.
const int smallestHandle = 16;

} // namespace

HvScrollAreaBar::HvScrollAreaBar(HvWidget *parent, bool vertical)
    : HvWidget(parent)
    , m_vertical(vertical)
{}

void HvScrollAreaBar::setRange(int whole, int page)
{
    m_whole = std::max(0, whole);
    m_page = std::max(0, page);
    // Limited after both lengths are stored, since span() is computed from them.
    m_value = std::clamp(m_value, 0, span());
    update();
}

void HvScrollAreaBar::setValue(int value)
{
    value = std::clamp(value, 0, span());
    if (value == m_value)
        return;
    m_value = value;
    update();
}

int HvScrollAreaBar::span() const
{
    return std::max(0, m_whole - m_page);
}

int HvScrollAreaBar::handleLength() const
{
    const int bar = length();
    if (m_whole <= 0 || bar <= 0)
        return bar;
    const int64_t share = static_cast<int64_t>(bar) * std::min(m_page, m_whole) / m_whole;
    // A bar of 200 with page 250 of 1000 gets a handle of 50; with a whole of 10000 the share of 5
    // is raised to 16. A bar shorter than 16 is filled, which also keeps the clamp's bounds in
    // order.
    return static_cast<int>(std::clamp<int64_t>(share, std::min(smallestHandle, bar), bar));
}

int HvScrollAreaBar::handleStart() const
{
    const int room = length() - handleLength();
    if (room <= 0 || span() <= 0)
        return 0;
    // With room 150, span 750 and value 250 the handle starts at 50.
    return static_cast<int>(static_cast<int64_t>(room) * m_value / span());
}

// Presses by place: on the handle a drag starts; before or after it the
// value moves a page that way.
void HvScrollAreaBar::mouseButtonPressEvent(HvMouseEvent *event)
{
    if (event->button() != HvMouseEvent::ButtonLeft)
        return;
    const int at = along(event->point());
    const int start = handleStart();
    if (at >= start && at < start + handleLength()) {
        m_dragging = true;
        // Remembered so that the handle keeps its place under the pointer instead of jumping its
        // start there.
        m_grip = at - start;
        return;
    }
    const int64_t step = at < start ? -int64_t(m_page) : int64_t(m_page);
    const int before = m_value;
    setValue(static_cast<int>(std::clamp<int64_t>(m_value + step, 0, span())));
    if (m_value != before)
        moved(m_value);
}

void HvScrollAreaBar::mouseButtonReleaseEvent(HvMouseEvent *)
{
    m_dragging = false;
}

void HvScrollAreaBar::mouseMoveEvent(HvMouseEvent *event)
{
    const int room = length() - handleLength();
    if (!m_dragging || room <= 0)
        return;
    const int64_t start = std::clamp<int64_t>(int64_t(along(event->point())) - m_grip, 0, room);
    const int before = m_value;
    // The reverse of handleStart: a start of 50 in a room of 150 with span 750 gives 250. The room
    // was checked above, so the division is never by zero.
    setValue(static_cast<int>(start * span() / room));
    if (m_value != before)
        moved(m_value);
}

void HvScrollAreaBar::paintEvent(HvPaintEvent *)
{
    HvPainter painter(this);
    const HvStyle &style = HvStyle::of(this);
    const HvRect whole(0, 0, width(), height());
    style.drawGroove(painter, whole, background(), HvStyle::Normal);
    const int start = handleStart();
    const int extent = handleLength();
    // Inset by 2 pixels on each side, so the groove shows around the handle.
    const HvRect handle = m_vertical ? HvRect(2, start + 2, width() - 4, extent - 4)
                                     : HvRect(start + 2, 2, extent - 4, height() - 4);
    style.drawHandle(painter, handle, background(),
                     m_dragging ? HvStyle::Pressed : HvStyle::Normal);
}

void HvScrollAreaBar::moved(int value)
{
    hvEmit<hv__observer_moved>(this, value);
}
