#ifndef HVQUEUETOOLS_H
#define HVQUEUETOOLS_H

#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvObject.h"
#include "app/HvEventQueueImpl.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace hvtest {

// What one delivery looked like.
struct Delivery
{
    std::string receiver;
    HvEvent::Type type;
    HvEvent::TimePoint time;
    bool isShortcut;
    int modifiers;
};

// A plain object that writes every event it is given into a shared log.
class RecordingObject : public HvObject
{
public:
    RecordingObject(HvObject *parent, std::string name, std::vector<Delivery> *log)
        : HvObject(parent)
        , m_log(log)
    {
        setName(std::move(name));
    }

    void event(HvEvent *event) override
    {
        auto *key = dynamic_cast<HvKeyEvent *>(event);
        m_log->push_back({name(), event->type(), event->time(), key && key->isShortcut(),
                          key ? key->modifiers() : 0});
    }

private:
    std::vector<Delivery> *m_log;
};

// Attaches `object` and its subtree to the queue, as the first top-level
// widget is.
inline void registerObject(HvEventQueue &queue, HvObject *object)
{
    HvEventQueue::HvEventQueueImpl::get(&queue)->addObject(object);
}

// Runs turns as the blocking main loop does (a turn, then a millisecond's
// sleep) until `done` holds or `deadline` has passed; returns whether `done`
// held.
inline bool runTurnsUntil(HvEventQueue &queue, const std::function<bool()> &done,
                          std::chrono::milliseconds deadline = std::chrono::seconds(5))
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        queue.processQueue();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace hvtest

#endif
