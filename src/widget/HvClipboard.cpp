/*
 * Gives application code text copy and paste, with HvSelectionX doing the work on the X side. A
 * request is filed under its number together with the receiver and the callback; when the
 * selection reports that number finished, the entry is taken out and the callback posted to the
 * event queue. Loss of ownership takes the same detour through the queue. While the selection is
 * busy, a timer lets it expire what has waited too long.
 */
#include "HvClipboard.h"

#include "HvAction.h"
#include "HvEventQueue.h"
#include "HvTimer.h"
#include "core/HvObjectImpl.h"
#include "widget/HvWindowSystem.h"
#include "x11/HvSelectionX.h"

#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace {

// How often running requests are checked against their deadlines.
const uint64_t deadlineCheckInterval = 50;

} // namespace

class HV_HIDDEN HvClipboard::HvClipboardImpl : public HvObject::HvObjectImpl
{
public:
    struct Waiting
    {
        // A null guard alone could mean either a destroyed receiver or none given, so hasReceiver
        // keeps the two apart.
        HvObjectGuard receiver;
        bool hasReceiver;
        TextCallback done;
    };

    HvClipboardImpl(HvClipboard *owner, _XDisplay *display)
        : HvObjectImpl(owner, nullptr, HvObject::Object)
        , selection(display)
    {}

    static HvClipboardImpl *get(const HvClipboard *clipboard)
    {
        return static_cast<HvClipboardImpl *>(HvObjectImpl::get(clipboard));
    }

    // Runs `call` in the next turn, unless the clipboard is gone by then:
    // the selection reports from inside the reading of the connection,
    // where no application code may run.
    void later(std::function<void()> call)
    {
        // Without an event queue the call is dropped, and a waiting callback is then never run.
        if (HvEventQueue *queue = eventQueue())
            queue->postAction(std::make_unique<HvAction>(owner, std::move(call)));
    }
    void watchDeadlines();

    HvSelectionX selection;
    std::unordered_map<uint64_t, Waiting> waiting;
    // Runs while requests or transfers do; made on first use.
    HvTimer *deadlineTimer = nullptr;
};

// Runs each time the selection calls its busy hook, so it must bear repeated calls: one timer is
// made, and a running one is left alone.
void HvClipboard::HvClipboardImpl::watchDeadlines()
{
    if (!deadlineTimer) {
        deadlineTimer = new HvTimer(owner, deadlineCheckInterval);
        deadlineTimer->hv__add_observer_timeout(nullptr, [this] {
            // Expiring comes before the question, since it may end the last request and so let the
            // timer stop.
            selection.expire(HvSelectionX::Clock::now());
            if (!selection.isBusy())
                deadlineTimer->stop();
        });
    }
    if (!deadlineTimer->isRunning())
        deadlineTimer->start();
}

HvClipboard::HvClipboard(_XDisplay *display)
    : HvObject(std::make_unique<HvClipboardImpl>(this, display))
{
    HvClipboardImpl *d = impl();
    d->selection.busy = [d] { d->watchDeadlines(); };
    d->selection.lost = [this, d](int selection) {
        d->later([this, selection] { ownershipLost(selection); });
    };
    d->selection.finished = [d](uint64_t request, bool received, std::string text) {
        auto entry = d->waiting.find(request);
        if (entry == d->waiting.end())
            return;
        // Taken out before the callback is posted, so a request is answered at most once.
        HvClipboardImpl::Waiting waiting = std::move(entry->second);
        d->waiting.erase(entry);
        d->later([waiting = std::move(waiting), received, text = std::move(text)] {
            // Asked at delivery, not at arrival: the receiver may be destroyed in the time
            // between.
            if (waiting.hasReceiver && !waiting.receiver)
                return;
            if (waiting.done)
                waiting.done(received, text);
        });
    };
}

HvClipboard::~HvClipboard() = default;

HvClipboard::HvClipboardImpl *HvClipboard::impl() const
{
    return HvClipboardImpl::get(this);
}

HvClipboard *HvClipboard::of(const HvObject *object)
{
    // A null object gives null, and so does one whose queue has no window system.
    HvWindowSystem *system = object ? HvWindowSystem::of(object->eventQueue()) : nullptr;
    return system ? system->clipboard() : nullptr;
}

bool HvClipboard::setText(const std::string &text, Mode mode)
{
    return impl()->selection.setText(mode, text);
}

bool HvClipboard::ownsText(Mode mode) const
{
    return impl()->selection.owns(mode);
}

std::string HvClipboard::text(Mode mode) const
{
    return impl()->selection.text(mode);
}

void HvClipboard::clear(Mode mode)
{
    impl()->selection.clear(mode);
}

void HvClipboard::requestText(HvObject *receiver, TextCallback done, Mode mode)
{
    HvClipboardImpl *d = impl();
    // The number is known only once the request is made, and the request
    // reports nothing before the next reading of the connection.
    const uint64_t request = d->selection.requestText(mode);
    d->waiting.emplace(request, HvClipboardImpl::Waiting{HvObjectGuard(receiver),
                                                         receiver != nullptr, std::move(done)});
}

void HvClipboard::setTimeout(int milliseconds)
{
    impl()->selection.setTimeout(std::chrono::milliseconds(milliseconds));
}

int HvClipboard::timeout() const
{
    return static_cast<int>(impl()->selection.timeout().count());
}

void HvClipboard::ownershipLost(int mode)
{
    hvEmit<hv__observer_ownershipLost>(this, mode);
}
