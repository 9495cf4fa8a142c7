#include "core/HvObjectHost.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// Queues are few and long-lived, and each may be made on a thread of its
// own: a short list under a lock.
std::mutex &hostsMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Never destroyed: a queue that dies during the program's exit still
// finds the list.
std::vector<HvObjectHost *> &hosts()
{
    static auto *all = new std::vector<HvObjectHost *>;
    return *all;
}

} // namespace

HvObjectHost::HvObjectHost(HvEventQueue *queue)
    : m_queue(queue)
{
    std::lock_guard<std::mutex> lock(hostsMutex());
    hosts().push_back(this);
}

HvObjectHost::~HvObjectHost()
{
    std::lock_guard<std::mutex> lock(hostsMutex());
    std::vector<HvObjectHost *> &all = hosts();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

HvObjectHost *HvObjectHost::of(const HvEventQueue *queue)
{
    if (!queue)
        return nullptr;
    std::lock_guard<std::mutex> lock(hostsMutex());
    for (HvObjectHost *host : hosts()) {
        if (host->m_queue == queue)
            return host;
    }
    return nullptr;
}
