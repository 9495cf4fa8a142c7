#ifndef HVWINDOWSYSTEMHOOK_H
#define HVWINDOWSYSTEMHOOK_H

#include "HvExport.h"

#include <cstddef>

class HvObject;
struct pollfd;

// All the queue knows of the window system. The widget layer installs one
// when the first top-level widget gets its window; a queue without one only
// runs timers, actions and posted events.
class HV_HIDDEN HvWindowSystemHook
{
public:
    HvWindowSystemHook() = default;
    HvWindowSystemHook(const HvWindowSystemHook &) = delete;
    HvWindowSystemHook &operator=(const HvWindowSystemHook &) = delete;
    // Called by the queue's destruction before anything else of it goes:
    // the window and its widget tree die while the queue still works.
    virtual ~HvWindowSystemHook() = default;

    // Reads the window system's pending events and posts what they mean for
    // the application's objects.
    virtual void postNativeEvents() = 0;
    // Sleeps until the window system has input, `wakeDescriptor` (or -1) is
    // readable, one of the `extraCount` descriptors of `extra` (the loop's
    // poll sources) is ready, or `timeoutMilliseconds` have passed (-1 for no
    // limit); the extra descriptors' results are written back.
    virtual void waitForInput(int timeoutMilliseconds, int wakeDescriptor, pollfd *extra = nullptr,
                              std::size_t extraCount = 0) = 0;
    // After a turn that painted: what was painted goes to the screen.
    virtual void present() = 0;
    // A mouse press is about to reach `receiver`: the popups it is outside
    // of close.
    virtual void pressReaching(HvObject *receiver) = 0;
    // `object` leaves this queue's tree for another queue's, or arrives from
    // one: what of it belongs to the window goes, or comes.
    virtual void objectLeaving(HvObject *object) = 0;
    virtual void objectArrived(HvObject *object) = 0;
};

#endif
