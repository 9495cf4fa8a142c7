#ifndef HVTIMERIMPL_H
#define HVTIMERIMPL_H

#include "HvExport.h"
#include "HvTimer.h"
#include "core/HvObjectImpl.h"

#include <cstdint>

// The state of a timer. The event queue reads it to know how long the loop
// may sleep before the next timer is due.
class HV_HIDDEN HvTimer::HvTimerImpl : public HvObject::HvObjectImpl
{
public:
    HvTimerImpl(HvObject *owner, HvObject *parent, uint64_t interval)
        : HvObjectImpl(owner, parent, HvObject::Object)
        , interval(interval)
    {}

    static HvTimerImpl *get(const HvTimer *timer)
    {
        return static_cast<HvTimerImpl *>(HvObjectImpl::get(timer));
    }

    // The system clock in microseconds; timers count its whole milliseconds.
    static int64_t nowInMicroseconds();
    // Microseconds from `now` (system clock, microseconds) until isExpired
    // first holds: 0 when it holds already, -1 when the timer is stopped or
    // its period ends beyond any clock value.
    int64_t microsecondsUntilDue(int64_t now) const;

    uint64_t interval;
    bool running = false;
    int64_t startTime = 0;
};

#endif
