/*
 * Builds the events the queue delivers: the base constructor stamps type and creation time, and
 * subclasses add their payload. Key, mouse and focus events take their type from the caller; the
 * others fix it.
 */
#include "HvEvent.h"

HvEvent::TimePoint HvEvent::currentTime()
{
    // Truncated to whole microseconds; wall-clock time can jump back, so a later event may carry
    // an earlier time.
    return std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now());
}

HvEvent::HvEvent(Type type)
    : m_type(type)
    , m_time(currentTime())
{}

HvEvent::~HvEvent() = default;

HvCloseEvent::HvCloseEvent()
    : HvEvent(Close)
{}

HvSettingsEvent::HvSettingsEvent()
    : HvEvent(SettingsChanged)
{}

// Text, function key and the shortcut mark are not taken here; shortcut delivery sets them
// afterwards on each receiver's copy.
HvKeyEvent::HvKeyEvent(Type type, int32_t key, int32_t modifiers)
    : HvEvent(type)
    , m_key(key)
    , m_modifiers(modifiers)
{}

HvMouseEvent::HvMouseEvent(Type type, HvPoint point, ButtonType button)
    : HvEvent(type)
    , m_point(point)
    , m_button(button)
{}

HvWheelEvent::HvWheelEvent(WheelDirection direction)
    : HvEvent(Wheel)
    , m_direction(direction)
{}

HvResizeEvent::HvResizeEvent(HvSize size)
    : HvEvent(Resize)
    , m_size(size)
{}

HvPaintEvent::HvPaintEvent()
    : HvEvent(Paint)
{}

HvShowEvent::HvShowEvent()
    : HvEvent(Show)
{}

HvHideEvent::HvHideEvent()
    : HvEvent(Hide)
{}

HvDeleteChild::HvDeleteChild(HvWidget *parent, HvWidget *child)
    : HvEvent(DeleteChild)
    , m_parent(parent)
    , m_child(child)
{}

HvFocusEvent::HvFocusEvent(Type type)
    : HvEvent(type)
{}

HvHoverEvent::HvHoverEvent(bool isHover)
    : HvEvent(Hover)
    , m_isHover(isHover)
{}
