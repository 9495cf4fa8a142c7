#ifndef HVOBSERVER_H
#define HVOBSERVER_H

#include <cstddef>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "HvExport.h"
#include "HvGuard.h"

class HvObject;

// One connection of an action: the receiver on whose behalf a callback runs.
// The run-time class of an observer names the action it belongs to. A null
// receiver ties the connection to the sender's life alone.
class HV_EXPORT HvObserver
{
public:
    explicit HvObserver(HvObject *object);
    HvObserver(const HvObserver &) = delete;
    HvObserver &operator=(const HvObserver &) = delete;
    virtual ~HvObserver();

    HvObject *object() const { return m_object; }

private:
    HvObject *m_object;
};

// The observer of an action whose callbacks take Args. Each action derives
// its own class from this one, so that two actions with the same arguments
// stay apart.
template <typename... Args>
class HV_EXPORT HvActionObserver : public HvObserver
{
public:
    using Callback = std::function<void(Args...)>;

    HvActionObserver(HvObject *object, Callback callback)
        : HvObserver(object)
        , m_callback(std::move(callback))
    {}

    const Callback &callback() const { return m_callback; }

private:
    Callback m_callback;
};

// The observers a sender holds, in connection order.
//
// NOTE: an emission walks this list by index while callbacks run. Observers
// appended by a callback are reached by the same emission. Observers removed
// by a callback (a receiver dies, unbindObject, the sender itself dies) are
// skipped from then on, but stay alive, their places empty, until the
// outermost emission ends: a running callback is never destroyed under its
// own feet. An emission whose sender died stops after the callback that
// killed it.
class HV_EXPORT HvObserverList
{
public:
    HvObserverList();
    HvObserverList(const HvObserverList &) = delete;
    HvObserverList &operator=(const HvObserverList &) = delete;
    ~HvObserverList();

    std::size_t size() const { return m_entries.size(); }
    // Null for an entry removed during the running emission.
    HvObserver *at(std::size_t index) const { return m_entries[index].get(); }

    void append(std::unique_ptr<HvObserver> observer);
    // Drops every observer whose receiver is `receiver`, keeping the order of
    // the others.
    void removeReceiver(HvObject *receiver);
    void clear();

    // One emission of the list, for as long as it lives. Emissions of one
    // list nest, innermost first.
    class Emission
    {
    public:
        explicit Emission(HvObserverList &list)
            : m_list(&list)
            , m_outer(list.m_emission)
        {
            list.m_emission = this;
        }
        Emission(const Emission &) = delete;
        Emission &operator=(const Emission &) = delete;
        ~Emission()
        {
            if (!m_list)
                return;
            m_list->m_emission = m_outer;
            if (!m_outer && !m_removed.empty())
                m_list->compact();
        }

        // Null once the list died during the emission.
        HvObserverList *list() const { return m_list; }

    private:
        friend class HvObserverList;

        HvObserverList *m_list;
        Emission *m_outer;
        // Observers that left the list while the outermost emission ran.
        std::vector<std::unique_ptr<HvObserver>> m_removed;
    };

private:
    // Keeps `observer` alive until the outermost emission ends.
    void bury(std::unique_ptr<HvObserver> &observer);
    void compact();

    std::vector<std::unique_ptr<HvObserver>> m_entries;
    Emission *m_emission = nullptr;
};

// Connects: appends a new Observer of `receiver` with `callback` to the
// sender's observers. Every action's connect operation is this call.
template <typename Observer, typename Sender>
void hvConnect(Sender *sender, HvObject *receiver, typename Observer::Callback callback)
{
    sender->addObserver(std::make_unique<Observer>(receiver, std::move(callback)));
}

// Binds a receiver: connects, then records the sender in the receiver's
// bound objects, which is what lets the receiver's death cut the connection.
//   hvBind<HvButton::hv__observer_pressed>(button, this, [this] { stepUp(); });
template <typename Observer, typename Sender, typename Receiver>
void hvBind(Sender *sender, Receiver *receiver, typename Observer::Callback callback)
{
    hvConnect<Observer>(sender, receiver, std::move(callback));
    receiver->addBoundObject(sender);
}

// Emits: calls the callback of every Observer in the sender's list, first to
// last. An empty callback throws std::bad_function_call, and the observers
// after it are not called. Returns false when a callback deleted the sender
// (the answer of a guard on it, see HvGuard.h); the emission stops there.
template <typename Observer, typename Sender, typename... Args>
bool hvEmit(Sender *sender, Args &&...args)
{
    const HvGuard<Sender> alive(sender);
    HvObserverList::Emission emission(sender->observers());
    for (std::size_t i = 0; alive && i < emission.list()->size(); ++i) {
        HvObserver *observer = emission.list()->at(i);
        // Observer classes are final: comparing the exact class is enough,
        // and cheaper than a cast that searches the class hierarchy.
        if (observer && typeid(*observer) == typeid(Observer))
            static_cast<Observer *>(observer)->callback()(args...);
    }
    return static_cast<bool>(alive);
}

// Declares an action in a class derived from HvObject: the observer class
// hv__observer_<name>, the connect operation hv__add_observer_<name> and the
// emit operation <name>, which the class defines in its source file (usually
// as one hvEmit call).
//   HV_ACTION(toggled, bool)
#define HV_ACTION(name, ...)                                                                       \
    class hv__observer_##name final : public HvActionObserver<__VA_ARGS__>                         \
    {                                                                                              \
    public:                                                                                        \
        using HvActionObserver::HvActionObserver;                                                  \
    };                                                                                             \
    void hv__add_observer_##name(HvObject *receiver, hv__observer_##name::Callback callback)       \
    {                                                                                              \
        hvConnect<hv__observer_##name>(this, receiver, std::move(callback));                       \
    }                                                                                              \
    void name(__VA_ARGS__)

#endif
