#include "HvTimer.h"

#include "app/HvEventQueueImpl.h"
#include "app/HvTimerImpl.h"
#include "core/HvObjectImpl.h"

#include <chrono>
#include <cstdint>

namespace {

int64_t nowInMilliseconds()
{
    return HvTimer::HvTimerImpl::nowInMicroseconds() / 1000;
}

} // namespace

int64_t HvTimer::HvTimerImpl::nowInMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// The timer is expired once the whole milliseconds since its start exceed
// the interval, that is from the millisecond startTime + interval + 1 on. A
// clock set back (now before the start) counts as expired, as in isExpired.
int64_t HvTimer::HvTimerImpl::microsecondsUntilDue(int64_t now) const
{
    if (!running)
        return -1;
    const int64_t nowMilliseconds = now / 1000;
    if (nowMilliseconds < startTime ||
        static_cast<uint64_t>(nowMilliseconds - startTime) > interval)
        return 0;
    // A period that ends past the clock's range never ends: a negative
    // interval given to setInterval makes one.
    const int64_t limit = INT64_MAX / 1000 - 1;
    if (startTime > limit || interval > static_cast<uint64_t>(limit - startTime))
        return -1;
    const int64_t due = (startTime + static_cast<int64_t>(interval) + 1) * 1000;
    return due - now;
}

HvTimer::HvTimer(HvObject *parent, uint64_t interval)
    : HvObject(std::make_unique<HvTimerImpl>(this, parent, interval))
{
    if (HvEventQueue::HvEventQueueImpl *queue = HvEventQueue::HvEventQueueImpl::get(eventQueue()))
        queue->addTimer(this);
}

HvTimer::~HvTimer()
{
    if (HvEventQueue::HvEventQueueImpl *queue = HvEventQueue::HvEventQueueImpl::get(eventQueue()))
        queue->removeTimer(this);
}

HvTimer::HvTimerImpl *HvTimer::impl() const
{
    return HvTimerImpl::get(this);
}

void HvTimer::start()
{
    impl()->running = true;
    impl()->startTime = nowInMilliseconds();
}

void HvTimer::stop()
{
    impl()->running = false;
}

bool HvTimer::isRunning() const
{
    return impl()->running;
}

uint64_t HvTimer::interval() const
{
    return impl()->interval;
}

void HvTimer::setInterval(uint64_t milliseconds)
{
    impl()->interval = milliseconds;
}

// A clock set back makes the elapsed time negative, which as an unsigned
// number exceeds every interval: the timer fires and starts afresh.
bool HvTimer::isExpired() const
{
    if (!impl()->running)
        return false;
    return static_cast<uint64_t>(nowInMilliseconds() - impl()->startTime) > impl()->interval;
}

void HvTimer::timeout()
{
    // A callback may have deleted the timer.
    if (hvEmit<hv__observer_timeout>(this))
        impl()->startTime = nowInMilliseconds();
}
