#ifndef HVTIMER_H
#define HVTIMER_H

#include "HvExport.h"
#include "HvObject.h"

#include <cstdint>

// A periodic timer polled by the event queue at the start of every turn:
// once started, it emits timeout each time more than `interval`
// milliseconds of the system clock have passed since its period began, and
// the next period begins when the callbacks return. It fires at most once a
// turn, and only if its parent had an event queue when it was made.
class HV_EXPORT HvTimer : public HvObject
{
public:
    class HvTimerImpl;

    HvTimer(HvObject *parent, uint64_t interval);
    ~HvTimer() override;

    // Starts the period now, also for a running timer.
    void start();
    void stop();
    bool isRunning() const;
    uint64_t interval() const;
    // Milliseconds, as the constructor takes them. A negative int converts
    // to a period so long that the timer never fires.
    void setInterval(uint64_t milliseconds);
    bool isExpired() const;

    // Emitting it also starts the next period.
    HV_ACTION(timeout);

private:
    HvTimerImpl *impl() const;
};

#endif
