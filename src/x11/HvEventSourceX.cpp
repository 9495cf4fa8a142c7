#include "HvEventSourceX.h"

#include "HvEvent.h"
#include "paint/HvValidUtf8.h"
#include "x11/HvConnectionWatch.h"
#include "x11/HvInputContextX.h"
#include "x11/HvKeyTable.h"
#include "x11/HvScaleFactor.h"
#include "x11/HvSelectionX.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <poll.h>
#include <string>

class HV_HIDDEN HvEventSourceX::HvEventSourceXImpl
{
public:
    std::unique_ptr<HvEvent> translate(const XEvent &event);
    std::unique_ptr<HvEvent> translateKey(const XKeyEvent &event);
    std::unique_ptr<HvEvent> translateButtonPress(const XButtonEvent &event);
    HvPoint scaled(int x, int y) const;

    Display *display = nullptr;
    int64_t lastPressTime = 0;
    int32_t modifiers = 0;
    double scaleFactor = 1.0;
};

namespace {

// Button presses and motion carry the server's millisecond clock, a 32-bit
// number in a field that Xlib makes wider; only those 32 bits are the time.
HvEvent::TimePoint serverTime(Time milliseconds)
{
    const int64_t stamp = static_cast<uint32_t>(milliseconds);
    return HvEvent::TimePoint(std::chrono::microseconds(stamp * 1000));
}

bool isTrackedModifier(int key)
{
    return key == Hv::KeyShiftLeft || key == Hv::KeyShiftRight || key == Hv::KeyControlLeft ||
           key == Hv::KeyControlRight;
}

bool isWheel(unsigned int button)
{
    return button == 4 || button == 5;
}

} // namespace

HvPoint HvEventSourceX::HvEventSourceXImpl::scaled(int x, int y) const
{
    const double factor = 1.0 / scaleFactor;
    return {hvScaled(x, factor), hvScaled(y, factor)};
}

std::unique_ptr<HvEvent> HvEventSourceX::HvEventSourceXImpl::translate(const XEvent &event)
{
    switch (event.type) {
    case KeyPress:
    case KeyRelease:
        return translateKey(event.xkey);
    case ButtonPress:
        return translateButtonPress(event.xbutton);
    case ButtonRelease:
        return std::make_unique<HvMouseEvent>(HvEvent::MouseButtonRelease,
                                              scaled(event.xbutton.x, event.xbutton.y));
    case MotionNotify: {
        auto move = std::make_unique<HvMouseEvent>(HvEvent::MouseMove,
                                                   scaled(event.xmotion.x, event.xmotion.y));
        move->setTime(serverTime(event.xmotion.time));
        return move;
    }
    case EnterNotify:
    case LeaveNotify:
        return std::make_unique<HvHoverEvent>(event.type == EnterNotify);
    case FocusIn:
    case FocusOut:
        if (HvInputContextX *input = HvInputContextX::of(display, event.xfocus.window))
            input->setFocus(event.type == FocusIn);
        return std::make_unique<HvFocusEvent>(event.type == FocusIn ? HvEvent::FocusedIn
                                                                    : HvEvent::FocusedOut);
    case Expose:
        // Only the last expose of a series asks for a paint.
        if (event.xexpose.count == 0)
            return std::make_unique<HvPaintEvent>();
        return nullptr;
    case ConfigureNotify:
        return std::make_unique<HvResizeEvent>();
    case DestroyNotify:
        // The toolkit's own window, destroyed by another client: the
        // application closes as on a close request, and the window takes no
        // more requests.
        if (HvConnectionWatch::windowDestroyed(display, event.xdestroywindow.window))
            return std::make_unique<HvCloseEvent>();
        return nullptr;
    case PropertyNotify:
        // The desktop's resources live on the root window.
        if (event.xproperty.atom == XA_RESOURCE_MANAGER)
            return std::make_unique<HvSettingsEvent>();
        return nullptr;
    case ClientMessage: {
        // The window registers WM_DELETE_WINDOW at creation, so the atom exists
        // by the time a window manager can send it.
        const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", True);
        if (deleteWindow != None && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow)
            return std::make_unique<HvCloseEvent>();
        return nullptr;
    }
    default:
        return nullptr;
    }
}

namespace {

// The key symbol of a text of one character: Latin-1 characters are their
// own symbols, the others Unicode's; none for any other text.
KeySym symbolOfCharacter(const std::string &text)
{
    const uint32_t character = hvOnlyCharacter(text);
    if (character == 0)
        return NoSymbol;
    return character <= 0xFF ? character : 0x1000000 + character;
}

} // namespace

std::unique_ptr<HvEvent> HvEventSourceX::HvEventSourceXImpl::translateKey(const XKeyEvent &event)
{
    const bool pressed = event.type == KeyPress;
    // The level comes from the Shift keys seen so far, not from the event's
    // state, so Caps Lock and Num Lock never change the symbol.
    const int level = modifiers & (Hv::ModifierShiftLeft | Hv::ModifierShiftRight) ? 1 : 0;
    KeySym symbol = XkbKeycodeToKeysym(display, static_cast<KeyCode>(event.keycode), 0, level);
    std::string text;
    HvInputContextX *input = pressed ? HvInputContextX::of(display, event.window) : nullptr;
    if (input) {
        XKeyEvent press = event;
        KeySym typed = NoSymbol;
        text = input->textOf(press, &typed);
        // What an input method sends back once a compose sequence ends has
        // no key code of its own: the key is the symbol it composed, or, from
        // a server that commits only text, the one character's symbol.
        if (event.keycode == 0)
            symbol = typed != NoSymbol ? typed : symbolOfCharacter(text);
    }
    const int key = keyCode(symbol);
    if (isTrackedModifier(key)) {
        const int bit = key >> 16;
        modifiers = pressed ? modifiers | bit : modifiers & ~bit;
    }
    auto translated = std::make_unique<HvKeyEvent>(
        pressed ? HvEvent::KeyPressed : HvEvent::KeyReleased, key, modifiers);
    if (symbol >= XK_F1 && symbol <= XK_F12)
        translated->setFunctionKey(static_cast<int32_t>(symbol - XK_F1) + 1);
    translated->setText(text);
    return translated;
}

// Double clicks, compared with the previous press of any button:
//   press of button 1..3 (or unknown) <= 299999 us after it -> MouseDoubleClick
//   press of button 1..3 (or unknown) later than that      -> MouseButtonPress
//   wheel notch (4, 5)                                      -> MouseButtonPress
// Every press, wheel included, becomes the previous press. A press stamped
// earlier than the previous one (the server's 32-bit clock wrapped) gives a
// negative difference and so counts as a double click.
std::unique_ptr<HvEvent>
HvEventSourceX::HvEventSourceXImpl::translateButtonPress(const XButtonEvent &event)
{
    const auto button = event.button <= 5 ? static_cast<HvMouseEvent::ButtonType>(event.button)
                                          : HvMouseEvent::ButtonUnknown;
    auto press =
        std::make_unique<HvMouseEvent>(HvEvent::MouseButtonPress, scaled(event.x, event.y), button);
    const HvEvent::TimePoint time = serverTime(event.time);
    press->setTime(time);
    const int64_t now = time.time_since_epoch().count();
    if (!isWheel(event.button) && now - lastPressTime <= 299999)
        press->setType(HvEvent::MouseDoubleClick);
    lastPressTime = now;
    return press;
}

HvEventSourceX::HvEventSourceX()
    : m_impl(std::make_unique<HvEventSourceXImpl>())
{}

HvEventSourceX::~HvEventSourceX() = default;

void HvEventSourceX::setDisplay(_XDisplay *display)
{
    m_impl->display = display;
}

_XDisplay *HvEventSourceX::display() const
{
    return m_impl->display;
}

void HvEventSourceX::setScaleFactor(double scaleFactor)
{
    // The same factors as the native window's, which ignores the others too.
    if (hvIsUsableScaleFactor(scaleFactor))
        m_impl->scaleFactor = scaleFactor;
}

double HvEventSourceX::scaleFactor() const
{
    return m_impl->scaleFactor;
}

std::vector<std::unique_ptr<HvEvent>> HvEventSourceX::getEvents()
{
    std::vector<std::unique_ptr<HvEvent>> events;
    while (m_impl->display && XPending(m_impl->display) > 0) {
        XEvent event;
        XNextEvent(m_impl->display, &event);
        // A window's input method opens with its first key, which it then
        // sees like every later one.
        if (event.type == KeyPress) {
            if (HvInputContextX *input = HvInputContextX::of(m_impl->display, event.xkey.window))
                input->open();
        }
        // The input method takes the keys of a sequence it composes (and its
        // own messages); it sends the result back as a key press of its own.
        if (XFilterEvent(&event, None))
            continue;
        // The clipboard's traffic, and the times it owns selections with.
        if (HvSelectionX *selection = HvSelectionX::of(m_impl->display)) {
            if (selection->handleEvent(event))
                continue;
        }
        if (std::unique_ptr<HvEvent> translated = m_impl->translate(event))
            events.push_back(std::move(translated));
    }
    return events;
}

// XPending flushes the output buffer and counts the events Xlib has read
// already (replies read during the turn may have brought some); only when
// there are none may the connection's socket tell whether more arrive.
void HvEventSourceX::waitForEvents(int timeoutMilliseconds, int wakeDescriptor, pollfd *extra,
                                   std::size_t extraCount)
{
    Display *display = m_impl->display;
    // A broken connection's socket reads as ready for ever.
    if (display && HvConnectionWatch::isConnectionLost(display))
        display = nullptr;
    if (display && XPending(display) > 0) {
        for (std::size_t i = 0; i < extraCount; ++i)
            extra[i].revents = 0;
        return;
    }
    pollfd own[2];
    nfds_t ownCount = 0;
    if (display)
        own[ownCount++] = {ConnectionNumber(display), POLLIN, 0};
    if (wakeDescriptor >= 0)
        own[ownCount++] = {wakeDescriptor, POLLIN, 0};
    if (ownCount + extraCount == 0 && timeoutMilliseconds < 0)
        return;
    // An interrupted wait returns early; the loop simply turns once more.
    if (extraCount == 0) {
        poll(own, ownCount, timeoutMilliseconds);
        return;
    }
    std::vector<pollfd> watched(own, own + ownCount);
    watched.insert(watched.end(), extra, extra + extraCount);
    poll(watched.data(), watched.size(), timeoutMilliseconds);
    std::copy(watched.begin() + ownCount, watched.end(), extra);
}

int HvEventSourceX::keyCode(unsigned long symbol)
{
    if (symbol >= 0x20 && symbol <= 0xFF)
        return static_cast<int>(symbol);
    const auto entry =
        std::lower_bound(std::begin(hvKeyTable), std::end(hvKeyTable), symbol,
                         [](const HvKeyTableEntry &e, unsigned long s) { return e.symbol < s; });
    return entry != std::end(hvKeyTable) && entry->symbol == symbol ? entry->key : Hv::KeyUnknown;
}
