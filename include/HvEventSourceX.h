#ifndef HVEVENTSOURCEX_H
#define HVEVENTSOURCEX_H

#include <memory>
#include <vector>

#include "HvExport.h"

struct _XDisplay;
class HvEvent;
struct pollfd;

// Reads every pending event of the application's display connection and
// turns it into toolkit events. All events of the connection are taken to
// concern the one system window. The source keeps the modifier keys held
// between key events and detects double clicks; it never opens or closes the
// display itself.
class HV_EXPORT HvEventSourceX
{
public:
    HvEventSourceX();
    ~HvEventSourceX();

    HvEventSourceX(const HvEventSourceX &) = delete;
    HvEventSourceX &operator=(const HvEventSourceX &) = delete;

    // While no display is set, getEvents returns nothing.
    void setDisplay(_XDisplay *display);
    _XDisplay *display() const;
    // Pointer coordinates are divided by this factor. Factors that are not
    // finite and above zero are ignored, as the native window ignores them.
    void setScaleFactor(double scaleFactor);
    double scaleFactor() const;

    // The translated events pending now, in arrival order; the caller owns them.
    std::vector<std::unique_ptr<HvEvent>> getEvents();
    // Sends the requests still buffered, then sleeps until an event is
    // waiting, `wakeDescriptor` (a file descriptor, or -1 for none) is
    // readable, or `timeoutMilliseconds` have passed (-1 for no limit).
    // Returns at once when events are waiting already, or when there is
    // neither a display nor a descriptor and no limit to wait for. The
    // `extraCount` descriptors of `extra` are watched too, and their
    // results written back (none when events were waiting already).
    void waitForEvents(int timeoutMilliseconds, int wakeDescriptor, pollfd *extra = nullptr,
                       std::size_t extraCount = 0);

    // The Hv::Key code of an X11 key symbol; Hv::KeyUnknown for symbols
    // without one.
    static int keyCode(unsigned long symbol);

private:
    class HvEventSourceXImpl;
    std::unique_ptr<HvEventSourceXImpl> m_impl;
};

#endif
