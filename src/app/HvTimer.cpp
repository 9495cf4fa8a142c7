#include "HvTimer.h"

#include "app/HvEventQueueImpl.h"
#include "core/HvObjectImpl.h"

#include <chrono>

namespace {

int64_t nowInMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() / 1000;
}

} // namespace

class HV_HIDDEN HvTimer::HvTimerImpl : public HvObject::HvObjectImpl
{
public:
    HvTimerImpl(HvObject *owner, HvObject *parent, uint64_t interval)
        : HvObjectImpl(owner, parent, HvObject::Object)
        , interval(interval)
    {}

    uint64_t interval;
    bool running = false;
    int64_t startTime = 0;
};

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
    return static_cast<HvTimerImpl *>(HvObjectImpl::get(this));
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

void HvTimer::setInterval(int milliseconds)
{
    impl()->interval = static_cast<uint64_t>(static_cast<int64_t>(milliseconds));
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
