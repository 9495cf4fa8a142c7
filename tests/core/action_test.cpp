/*
 * Tests how callbacks connect to the actions of an HvObject and how those connections end. The two
 * helpers read both ends: the observers a sender holds, and the senders a receiver is bound to.
 * hvBind fills both ends, so deleting either object has to clean up the other one. The later tests
 * change the connections from inside a running callback, where the emission has to cope with
 * additions, exceptions and deleted objects.
 */
#include "HvObject.h"
#include "core/HvObjectImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A sender with two actions of the same argument list, which must stay
// apart.
class Sender : public HvObject
{
public:
    using HvObject::HvObject;

    HV_ACTION(fired, int);
    HV_ACTION(other, int);
};

void Sender::fired(int value)
{
    hvEmit<hv__observer_fired>(this, value);
}

void Sender::other(int value)
{
    hvEmit<hv__observer_other>(this, value);
}

// An object may have no extras yet, which reads as no bindings. The empty vector is static because
// the function returns a reference; otherwise that reference points into the object and is good
// only while the object lives.
const std::vector<HvObject *> &boundObjects(HvObject *object)
{
    static const std::vector<HvObject *> none;
    auto *impl = HvObject::HvObjectImpl::get(object);
    return impl->extras ? impl->extras->boundObjects : none;
}

// Counts the observers of both actions together, not those of one action.
std::size_t observerCount(HvObject *object)
{
    return object->observers().size();
}

} // namespace

TEST(Actions, CallbacksRunInConnectionOrderForTheirOwnActionOnly)
{
    Sender sender;
    HvObject receiver;
    std::vector<std::string> calls;
    hvBind<Sender::hv__observer_fired>(
        &sender, &receiver, [&](int v) { calls.push_back("first " + std::to_string(v)); });
    // Added between the two fired callbacks, so the emission below has to pass over it and still
    // keep their order.
    sender.hv__add_observer_other(&receiver,
                                  [&](int v) { calls.push_back("other " + std::to_string(v)); });
    hvBind<Sender::hv__observer_fired>(
        &sender, &receiver, [&](int v) { calls.push_back("second " + std::to_string(v)); });

    sender.fired(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "second 7"}));
    // Binding twice lists the sender once.
    EXPECT_EQ(boundObjects(&receiver), (std::vector<HvObject *>{&sender}));
}

TEST(Actions, DeletingTheReceiverCutsAllItsConnections)
{
    Sender sender;
    auto *receiver = new HvObject;
    HvObject stays;
    std::vector<std::string> calls;
    hvBind<Sender::hv__observer_fired>(&sender, receiver, [&](int) { calls.push_back("gone"); });
    hvBind<Sender::hv__observer_other>(&sender, receiver, [&](int) { calls.push_back("gone"); });
    hvBind<Sender::hv__observer_fired>(&sender, &stays, [&](int) { calls.push_back("stays"); });
    sender.hv__add_observer_fired(nullptr, [&](int) { calls.push_back("null"); });

    delete receiver;
    // Four observers were added and two belonged to the deleted receiver, one on each action. The
    // one on the other object and the one with a null receiver remain.
    EXPECT_EQ(observerCount(&sender), 2u);
    sender.fired(1);
    sender.other(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"stays", "null"}));
}

TEST(Actions, DeletingTheSenderLeavesNoTraceInItsReceivers)
{
    auto *sender = new Sender;
    HvObject receiver;
    auto *unbound = new HvObject;
    hvBind<Sender::hv__observer_fired>(sender, &receiver, [](int) {});
    // Connected without binding, then gone: the sender must not touch it.
    sender->hv__add_observer_fired(unbound, [](int) {});
    delete unbound;

    delete sender;
    EXPECT_TRUE(boundObjects(&receiver).empty());
}

TEST(Actions, UnbindCutsBothDirections)
{
    Sender a;
    Sender b;
    Sender third;
    int calls = 0;
    hvBind<Sender::hv__observer_fired>(&a, &b, [&](int) { ++calls; });
    hvBind<Sender::hv__observer_fired>(&b, &a, [&](int) { ++calls; });
    hvBind<Sender::hv__observer_fired>(&a, &third, [&](int) { calls += 100; });

    // One call from one side has to cut a to b as well as b to a. Either surviving would add 1 to
    // calls, while the untouched connection to third adds 100, so exactly 100 proves both.
    b.unbindObject(&a);
    a.fired(0);
    b.fired(0);
    EXPECT_EQ(calls, 100);
    EXPECT_TRUE(boundObjects(&a).empty());
    EXPECT_TRUE(boundObjects(&b).empty());
    EXPECT_EQ(boundObjects(&third), (std::vector<HvObject *>{&a}));
}

TEST(Actions, AnObserverAddedDuringAnEmissionIsReachedByIt)
{
    Sender sender;
    std::vector<std::string> calls;
    sender.hv__add_observer_fired(nullptr, [&](int) {
        calls.push_back("first");
        if (calls.size() == 1) {
            // This observer joins before the added one, so the running emission must step past
            // another action's entry to reach the new callback.
            sender.hv__add_observer_other(nullptr, [&](int) { calls.push_back("other"); });
            sender.hv__add_observer_fired(nullptr, [&](int) { calls.push_back("added"); });
        }
    });
    sender.fired(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Actions, AnEmptyCallbackThrowsAndStopsTheEmission)
{
    Sender sender;
    int calls = 0;
    sender.hv__add_observer_fired(nullptr, [&](int) { ++calls; });
    sender.hv__add_observer_fired(nullptr, {});
    sender.hv__add_observer_fired(nullptr, [&](int) { ++calls; });
    // The first callback counts, the empty one throws, and the third is never reached. A second
    // emission repeats this, so calls goes from 1 to 2.
    EXPECT_THROW(sender.fired(0), std::bad_function_call);
    EXPECT_EQ(calls, 1);
    // The failed emission leaves the list usable.
    EXPECT_THROW(sender.fired(0), std::bad_function_call);
    EXPECT_EQ(calls, 2);
}

TEST(Actions, AReceiverDeletedByACallbackIsSkippedForTheRestOfTheEmission)
{
    Sender sender;
    auto *receiver = new HvObject;
    std::vector<std::string> calls;
    // The receiver's own callback deletes it while it runs; the callback's
    // captures must survive until it returns.
    std::string tag = "deleter";
    // The tag is captured by value, so it lives inside the callback itself and reading it after
    // the delete shows whether the callback was kept.
    hvBind<Sender::hv__observer_fired>(&sender, receiver, [&calls, &receiver, tag](int) {
        delete receiver;
        receiver = nullptr;
        calls.push_back(tag);
    });
    hvBind<Sender::hv__observer_fired>(&sender, receiver, [&](int) { calls.push_back("dead"); });
    sender.hv__add_observer_fired(nullptr, [&](int) { calls.push_back("after"); });

    sender.fired(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"deleter", "after"}));
    // Both of the receiver's observers are gone once the emission ends; only the one with a null
    // receiver is left.
    EXPECT_EQ(observerCount(&sender), 1u);
}

TEST(Actions, AnEmissionStopsAfterTheCallbackThatDeletedTheSender)
{
    auto *sender = new Sender;
    HvObject receiver;
    std::vector<std::string> calls;
    std::string tag = "deleter";
    hvBind<Sender::hv__observer_fired>(sender, &receiver, [&calls, sender, tag](int) {
        delete sender;
        calls.push_back(tag); // the running callback is still intact
    });
    hvBind<Sender::hv__observer_fired>(sender, &receiver, [&](int) { calls.push_back("later"); });
    sender->fired(0);
    // The second callback is skipped although its receiver is still alive, because the sender's
    // death ends the emission.
    EXPECT_EQ(calls, (std::vector<std::string>{"deleter"}));
    EXPECT_TRUE(boundObjects(&receiver).empty());
}
