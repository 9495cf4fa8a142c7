/*
 * Runs the application's event queue, either for a single turn or turn after turn until its system
 * window is gone. The public class forwards to an implementation that owns the queue, so the queue
 * is made and destroyed with the HvMain object. The system window must exist before exec is
 * called, or exec logs an error and returns 1 without processing anything.
 */
#include "HvMain.h"

#include "Hv.h"
#include "HvEventQueue.h"
#include "HvLog.h"
#include "app/HvEventQueueImpl.h"

#include <chrono>
#include <thread>

class HvMain::HvMainImpl
{
public:
    explicit HvMainImpl(HvMain *owner)
        : owner(owner)
        , eventQueue(std::make_unique<HvEventQueue>())
    {}
    virtual ~HvMainImpl() = default;

    int exec(bool block);

    HvMain *owner;
    std::unique_ptr<HvEventQueue> eventQueue;

private:
    HvEventQueue::HvEventQueueImpl *queue() const
    {
        return HvEventQueue::HvEventQueueImpl::get(eventQueue.get());
    }
    bool isClosed() const { return !queue()->systemWindow; }
};

int HvMain::HvMainImpl::exec(bool block)
{
    if (!queue()->systemWindow) {
        hvLog(Hv::LogError, "int HvMain::HvMainImpl::exec(bool)", "the system window not defined");
        return 1;
    }
    if (!block) {
        eventQueue->processQueue();
        return 0;
    }
    // The loop polls: each turn takes everything pending, then sleeps.
    for (;;) {
        eventQueue->processQueue();
        // Checked after the turn, since the turn itself may close the window; the loop then ends
        // without another sleep.
        if (isClosed())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

HvMain::HvMain()
    : m_impl(std::make_unique<HvMainImpl>(this))
{}

HvMain::HvMain(int, char **)
    : HvMain()
{}

HvMain::~HvMain() = default;

HvEventQueue *HvMain::eventQueue() const
{
    return m_impl->eventQueue.get();
}

int HvMain::exec(bool block)
{
    return m_impl->exec(block);
}
