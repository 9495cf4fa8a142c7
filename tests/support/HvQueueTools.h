#ifndef HVQUEUETOOLS_H
#define HVQUEUETOOLS_H

#include "HvEvent.h"
#include "HvEventQueue.h"
#include "HvObject.h"
#include "app/HvEventQueueImpl.h"

#include <string>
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

} // namespace hvtest

#endif
