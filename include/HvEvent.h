#ifndef HVEVENT_H
#define HVEVENT_H

#include "HvExport.h"
#include "HvPoint.h"
#include "HvSize.h"

#include <chrono>
#include <cstdint>
#include <string>

class HvWidget;

// Base of every event the queue delivers. An event is made on the heap and
// handed on: to the event queue, which deletes it after delivery, or to a
// direct call after which its creator deletes it. A new event carries the
// current system-clock time and is accepted.
class HV_EXPORT HvEvent
{
public:
    // The numbers are fixed. 9 is never produced; 18 is left for events that
    // the widget dispatcher hands to topWidgetEvent. The field is a 32-bit
    // number, so it also holds numbers without an enumerator.
    enum Type : int32_t
    {
        Close = 1,
        KeyPressed = 2,
        KeyReleased = 3,
        MouseMove = 4,
        MouseButtonPress = 5,
        MouseButtonRelease = 6,
        MouseDoubleClick = 7,
        Wheel = 8,
        Resize = 10,
        Paint = 11,
        Show = 12,
        Hide = 13,
        DeleteChild = 14,
        FocusedIn = 15,
        FocusedOut = 16,
        Hover = 17,
        // The desktop's settings changed (its X resources, the resolution
        // among them); the system window takes it itself.
        SettingsChanged = 19
    };

    // System-clock time in microseconds.
    using TimePoint = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

    static TimePoint currentTime();

    virtual ~HvEvent();

    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }
    TimePoint time() const { return m_time; }
    void setTime(TimePoint time) { m_time = time; }
    // A handler that clears this makes the widget dispatcher hand the same
    // event on to the parent widget.
    bool isAccepted() const { return m_accepted; }
    void setAccepted(bool accepted) { m_accepted = accepted; }

protected:
    explicit HvEvent(Type type);

private:
    // The flag sits beside the type, so that an event without fields of its
    // own (a paint, most of all) takes 24 bytes: the queue holds one per
    // waiting repaint.
    Type m_type;
    bool m_accepted = true;
    TimePoint m_time;
};

class HV_EXPORT HvCloseEvent : public HvEvent
{
public:
    HvCloseEvent();
};

class HV_EXPORT HvSettingsEvent : public HvEvent
{
public:
    HvSettingsEvent();
};

// KeyPressed or KeyReleased. `key` is an Hv::Key code (0 when none applies),
// `modifiers` the Hv::KeyModifiers bits held once this key is counted.
class HV_EXPORT HvKeyEvent : public HvEvent
{
public:
    explicit HvKeyEvent(Type type, int32_t key = 0, int32_t modifiers = 0);

    int32_t key() const { return m_key; }
    void setKey(int32_t key) { m_key = key; }
    int32_t modifiers() const { return m_modifiers; }
    void setModifiers(int32_t modifiers) { m_modifiers = modifiers; }
    // True only on the copies that the queue hands to shortcut receivers.
    bool isShortcut() const { return m_isShortcut; }
    void setShortcut(bool isShortcut) { m_isShortcut = isShortcut; }
    // 1 to 12 for the function keys F1 to F12, which have no key code of
    // their own (their key is Hv::KeyUnknown); 0 for every other key.
    int32_t functionKey() const { return m_functionKey; }
    void setFunctionKey(int32_t number) { m_functionKey = number; }
    // The text the key typed, in UTF-8, as the input method gives it: also
    // characters no key code names (another keyboard layout, a dead key or
    // compose sequence, an input method server). Empty for keys that type
    // nothing (Return, arrows, Control with a letter), for key releases, and
    // when no input method could be opened.
    const std::string &text() const { return m_text; }
    void setText(const std::string &text) { m_text = text; }

private:
    int32_t m_key = 0;
    int32_t m_modifiers = 0;
    int32_t m_functionKey = 0;
    bool m_isShortcut = false;
    std::string m_text;
};

// MouseMove, MouseButtonPress, MouseButtonRelease or MouseDoubleClick.
class HV_EXPORT HvMouseEvent : public HvEvent
{
public:
    enum ButtonType : int32_t
    {
        ButtonUnknown = 0,
        ButtonLeft = 1,
        ButtonMiddle = 2,
        ButtonRight = 3,
        ButtonWheelUp = 4,
        ButtonWheelDown = 5
    };

    explicit HvMouseEvent(Type type, HvPoint point = {}, ButtonType button = ButtonUnknown);

    HvPoint point() const { return m_point; }
    void setPoint(HvPoint point) { m_point = point; }
    ButtonType button() const { return m_button; }
    void setButton(ButtonType button) { m_button = button; }

private:
    HvPoint m_point;
    ButtonType m_button = ButtonUnknown;
};

class HV_EXPORT HvWheelEvent : public HvEvent
{
public:
    enum WheelDirection : int32_t
    {
        WheelUp = 1,
        WheelDown = 2
    };

    explicit HvWheelEvent(WheelDirection direction);

    WheelDirection direction() const { return m_direction; }
    void setDirection(WheelDirection direction) { m_direction = direction; }

private:
    WheelDirection m_direction;
};

// The new size; events made from native input carry 0 x 0.
class HV_EXPORT HvResizeEvent : public HvEvent
{
public:
    explicit HvResizeEvent(HvSize size = {});

    HvSize size() const { return m_size; }
    void setSize(HvSize size) { m_size = size; }

private:
    HvSize m_size;
};

class HV_EXPORT HvPaintEvent : public HvEvent
{
public:
    HvPaintEvent();
};

class HV_EXPORT HvShowEvent : public HvEvent
{
public:
    HvShowEvent();
};

class HV_EXPORT HvHideEvent : public HvEvent
{
public:
    HvHideEvent();
};

// Asks `parent` to delete `child`. The event owns neither widget.
class HV_EXPORT HvDeleteChild : public HvEvent
{
public:
    explicit HvDeleteChild(HvWidget *parent = nullptr, HvWidget *child = nullptr);

    HvWidget *parent() const { return m_parent; }
    void setParent(HvWidget *parent) { m_parent = parent; }
    HvWidget *child() const { return m_child; }
    void setChild(HvWidget *child) { m_child = child; }

private:
    HvWidget *m_parent = nullptr;
    HvWidget *m_child = nullptr;
};

// FocusedIn or FocusedOut.
class HV_EXPORT HvFocusEvent : public HvEvent
{
public:
    explicit HvFocusEvent(Type type);
};

// The pointer entered (isHover true) or left (false) the receiver.
class HV_EXPORT HvHoverEvent : public HvEvent
{
public:
    explicit HvHoverEvent(bool isHover);

    bool isHover() const { return m_isHover; }
    void setHover(bool isHover) { m_isHover = isHover; }

private:
    bool m_isHover;
};

#endif
