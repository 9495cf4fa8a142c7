// The X event translation of the event source, fed with arbitrary event
// records: every event type, any key code, state, button, time and
// coordinates, client messages of any type and format, under any scale
// factor. The events are put back into the queue of a real connection, so
// the source reads them through the path the application's loop uses; key
// symbols come from the server's keyboard map.
//
// Input: one byte choosing the scale factor (0: the next 8 bytes are the
// factor's bits, any double; else the byte / 16), then records of 65 bytes:
// the event type, then the bytes of the event from the window field on.

#include "Hv.h"
#include "HvEvent.h"
#include "HvEventSourceX.h"

#include "support/HvTestDisplay.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr size_t contentOffset = offsetof(XAnyEvent, window);
constexpr size_t contentSize = 64;
constexpr size_t recordSize = 1 + contentSize;
static_assert(contentOffset + contentSize <= sizeof(XEvent), "records fit in an event");

Display *display = nullptr;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "event_source_fuzz: %s\n", what);
    std::abort();
}

bool isKnownType(int type)
{
    return (type >= HvEvent::Close && type <= HvEvent::Hover && type != 9) ||
           type == HvEvent::SettingsChanged;
}

// What every translated event must be, whatever went in.
void check(const HvEvent &event)
{
    if (!isKnownType(event.type()))
        fail("event of an unknown type");
    if (const auto *key = dynamic_cast<const HvKeyEvent *>(&event)) {
        const int tracked = Hv::ModifierShiftLeft | Hv::ModifierShiftRight |
                            Hv::ModifierControlLeft | Hv::ModifierControlRight;
        if (key->modifiers() & ~tracked)
            fail("key event with modifier bits the source does not track");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    hvtest::ensurePrivateDisplay();
    display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display");
    // The window interns it when it is made; here nobody else does.
    XInternAtom(display, "WM_DELETE_WINDOW", False);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    HvEventSourceX source;
    source.setDisplay(display);
    size_t at = 1;
    if (data[0] == 0) {
        double factor = 0;
        std::memcpy(&factor, data + 1, std::min<size_t>(sizeof factor, size - 1));
        source.setScaleFactor(factor);
        at += sizeof factor;
    } else {
        source.setScaleFactor(data[0] / 16.0);
    }

    std::vector<XEvent> events;
    for (; at < size; at += recordSize) {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.type = data[at];
        std::memcpy(reinterpret_cast<char *>(&event) + contentOffset, data + at + 1,
                    std::min(contentSize, size - at - 1));
        event.xany.display = display;
        events.push_back(event);
    }
    // Put back in reverse, so that they are read in input order.
    for (auto event = events.rbegin(); event != events.rend(); ++event)
        XPutBackEvent(display, &*event);
    const std::vector<std::unique_ptr<HvEvent>> translated = source.getEvents();
    if (translated.size() > events.size())
        fail("more events out than in");
    for (const std::unique_ptr<HvEvent> &event : translated)
        check(*event);
    return 0;
}
