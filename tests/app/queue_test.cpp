/*
 * Exercises the event queue on a single thread: what a turn delivers, in which order, and what it
 * drops. The tests post events and actions, call processQueue for one turn, then read a log that
 * the recording objects append to on delivery. Much of this concerns lifetime, since queued work
 * names its receiver by pointer and must be dropped once that object has died or been replaced.
 * The later tests cover how objects gain, keep and change their queue.
 */
#include "Hv.h"
#include "HvAction.h"
#include "HvEventQueue.h"
#include "HvShortcut.h"
#include "HvTimer.h"
#include "app/HvEventQueueImpl.h"
#include "support/HvQueueTools.h"
#include "support/HvWaitUntil.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

using hvtest::Delivery;
using hvtest::RecordingObject;

namespace {

// A queue with a registered root; objects made under the root are
// registered too.
class Queue : public testing::Test
{
protected:
    // Members are built before this body runs, so queue and root both exist here although they are
    // declared further down.
    Queue() { hvtest::registerObject(queue, &root); }

    // The parent takes the new object with it when it dies, so a test deletes a child only when an
    // early death is the point.
    RecordingObject *child(const std::string &name)
    {
        return new RecordingObject(&root, name, &log);
    }

    // Wraps the raw pointer at once, so tests can pass a plain new expression; a null event goes
    // through unchanged.
    void post(HvObject *receiver, HvEvent *event)
    {
        queue.postEvent(receiver, std::unique_ptr<HvEvent>(event));
    }

    void postAction(HvObject *object, HvAction::Callback callback)
    {
        queue.postAction(std::make_unique<HvAction>(object, std::move(callback)));
    }

    // One name per delivery, in delivery order, so a single comparison checks order, count and the
    // absence of anyone else.
    std::vector<std::string> receivers() const
    {
        std::vector<std::string> names;
        for (const Delivery &d : log)
            names.push_back(d.receiver);
        return names;
    }

    // Declared first and so destroyed last: root and its children go before it, and they hold a
    // pointer to it.
    std::vector<Delivery> log;
    HvEventQueue queue; // outlives the objects below
    RecordingObject root{nullptr, "root", &log};
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(Queue, ObjectsMadeUnderARegisteredParentAreRegisteredAndAttached)
{
    RecordingObject *a = child("a");
    auto *a1 = new RecordingObject(a, "a1", &log);
    EXPECT_EQ(a1->eventQueue(), &queue);
    EXPECT_TRUE(HvEventQueue::HvEventQueueImpl::get(&queue)->isRegistered(a1));

    // This also ends a1, so from here on its pointer serves only as an address to look up.
    delete a;
    EXPECT_FALSE(HvEventQueue::HvEventQueueImpl::get(&queue)->isRegistered(a1));
}

TEST_F(Queue, RepeatedPaintsMergeIntoOneDeliveryWithTheLaterTime)
{
    RecordingObject *a = child("a");
    RecordingObject *b = child("b");
    auto *early = new HvPaintEvent;
    early->setTime(HvEvent::TimePoint(std::chrono::microseconds(1000)));
    auto *late = new HvPaintEvent;
    late->setTime(HvEvent::TimePoint(std::chrono::microseconds(2000)));
    post(a, early);
    post(b, new HvPaintEvent);
    post(a, late);
    queue.processQueue();

    // Posted were a at 1000, b, then a at 2000. The merged paint keeps the place of the first,
    // ahead of b, and takes the time of the second.
    ASSERT_EQ(receivers(), (Names{"a", "b"}));
    EXPECT_EQ(log[0].time.time_since_epoch().count(), 2000);
}

TEST_F(Queue, APaintPostedDuringDeliveryWaitsForTheNextTurn)
{
    class Repainter : public RecordingObject
    {
    public:
        using RecordingObject::RecordingObject;
        void event(HvEvent *event) override
        {
            RecordingObject::event(event);
            // Every delivery posts the next paint, so a turn that also took work posted meanwhile
            // would never end.
            eventQueue()->postEvent(this, std::make_unique<HvPaintEvent>());
        }
    };
    auto *a = new Repainter(&root, "a", &log);
    post(a, new HvPaintEvent);
    queue.processQueue();
    EXPECT_EQ(log.size(), 1u);
    queue.processQueue();
    EXPECT_EQ(log.size(), 2u);
}

// A burst of events and actions leaves no storage of its size behind once
// delivered, while the loop sleeps until the next work.
TEST_F(Queue, ABurstDoesNotPinItsStorageAfterItsTurn)
{
    RecordingObject *a = child("a");
    for (int i = 0; i < 20000; ++i) {
        // Show events stay separate, where repeated paints for one receiver would merge and leave
        // nothing to measure.
        post(a, new HvShowEvent);
        postAction(a, [] {});
    }
    queue.processQueue();
    EXPECT_EQ(log.size(), 20000u);
    const auto *impl = HvEventQueue::HvEventQueueImpl::get(&queue);
    // Capacity is checked rather than size, because a cleared vector is empty yet still holds the
    // room it once needed.
    EXPECT_LE(impl->postedEvents.capacity(), 1024u);
    EXPECT_LE(impl->actions.capacity(), 1024u);
}

TEST_F(Queue, EventsForReceiversThatAreNotRegisteredAreDropped)
{
    RecordingObject detachedRoot(nullptr, "detached", &log);
    // Holds the queue, handed down, but was never given to addObject.
    auto *handedDown = new RecordingObject(&detachedRoot, "handedDown", &log);
    detachedRoot.setEventQueue(&queue);
    ASSERT_EQ(handedDown->eventQueue(), &queue);
    RecordingObject *deletedBeforeTheTurn = child("deletedBeforeTheTurn");

    // Of these six posts only the last is delivered. The others have a null receiver, a null
    // event, two receivers that hold the queue without being registered, and one that dies before
    // the turn.
    post(nullptr, new HvPaintEvent);
    post(&root, nullptr);
    post(&detachedRoot, new HvShowEvent);
    post(handedDown, new HvShowEvent);
    post(deletedBeforeTheTurn, new HvShowEvent);
    delete deletedBeforeTheTurn;
    post(&root, new HvShowEvent);
    queue.processQueue();
    EXPECT_EQ(receivers(), (Names{"root"}));
}

TEST_F(Queue, AReceiverDeletedByAnEarlierDeliveryOfTheBatchGetsNothing)
{
    class Killer : public RecordingObject
    {
    public:
        using RecordingObject::RecordingObject;
        HvObject *victim = nullptr;
        void event(HvEvent *event) override
        {
            RecordingObject::event(event);
            // The victim dies while its two events wait later in the same batch, so looking at
            // registrations once at the start of the turn would not be enough. Clearing the
            // pointer keeps a later delivery from deleting it twice.
            delete victim;
            victim = nullptr;
        }
    };
    auto *killer = new Killer(&root, "killer", &log);
    killer->victim = child("victim");
    post(killer, new HvShowEvent);
    post(killer->victim, new HvShowEvent);
    post(killer->victim, new HvPaintEvent);
    post(&root, new HvShowEvent);
    queue.processQueue();
    EXPECT_EQ(receivers(), (Names{"killer", "root"}));
}

TEST_F(Queue, ATurnRunsTimersThenActionsThenEvents)
{
    std::vector<std::string> order;
    class Noting : public HvObject
    {
    public:
        Noting(HvObject *parent, std::vector<std::string> *order)
            : HvObject(parent)
            , order(order)
        {}
        void event(HvEvent *) override { order->push_back("event"); }
        std::vector<std::string> *order;
    };
    auto *target = new Noting(&root, &order);
    auto *timer = new HvTimer(&root, 0);
    timer->hv__add_observer_timeout(nullptr, [&] {
        order.push_back("timer");
        // Without this the timer would stay active and could fire again in a later turn.
        timer->stop();
        // Each stage posts work for the stage after it. The action is posted before the turn
        // reaches its actions, and the event before it reaches its events, so both still belong to
        // this turn.
        postAction(target, [&] {
            order.push_back("action");
            post(target, new HvShowEvent);
        });
    });
    timer->start();
    // The timer fires once at least a millisecond has passed.
    ASSERT_TRUE(hvtest::runTurnsUntil(queue, [&] { return !order.empty(); }));
    // The wait ends as soon as order holds an entry, so all three must have been added in the turn
    // in which the timer fired. With another stage order some would still be missing.
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "action", "event"}));
}

TEST_F(Queue, AnActionPostedByAnActionRunsInTheNextTurn)
{
    std::vector<std::string> calls;
    postAction(nullptr, [&] {
        calls.push_back("outer");
        // The batch of actions is settled before the first one runs, so this one, posted while the
        // actions are already running, is left over.
        postAction(nullptr, [&] { calls.push_back("inner"); });
    });
    queue.processQueue();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    queue.processQueue();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(Queue, ActionsRunForNullOrRegisteredObjectsOnly)
{
    std::vector<std::string> calls;
    RecordingObject *deleted = child("deleted");
    RecordingObject unregistered(nullptr, "unregistered", &log);
    // A null object ties the action to no lifetime, so there is no registration to check before
    // running it.
    postAction(nullptr, [&] { calls.push_back("null"); });
    postAction(deleted, [&] { calls.push_back("deleted"); });
    postAction(&unregistered, [&] { calls.push_back("unregistered"); });
    postAction(&root, {}); // dropped without an exception
    postAction(&root, [&] { calls.push_back("root"); });
    delete deleted;
    EXPECT_NO_THROW(queue.processQueue());
    EXPECT_EQ(calls, (std::vector<std::string>{"null", "root"}));
}

TEST(QueueLifetime, PendingWorkDiesWithTheQueueUnrun)
{
    int runs = 0;
    // The callback below holds a second reference, so the count falls back to 1 only when the
    // queue has destroyed the action.
    auto token = std::make_shared<int>(0);
    {
        HvEventQueue queue;
        // Declared after the queue and so destroyed before it: the queue dies still holding a
        // paint for an object that is already gone.
        HvObject root;
        hvtest::registerObject(queue, &root);
        queue.postAction(std::make_unique<HvAction>(nullptr, [&runs, token] { ++runs; }));
        queue.postEvent(&root, std::make_unique<HvPaintEvent>());
    }
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(token.use_count(), 1); // the action was freed
}

TEST(QueueHandDown, AQueueGoesDownOnlyToObjectsThatHaveNoneAndRegistersNobody)
{
    HvEventQueue first;
    HvEventQueue second;
    HvObject root;
    auto *branch = new HvObject(&root);
    auto *leaf = new HvObject(branch);
    auto *sibling = new HvObject(&root);

    // The branch gets its queue first and passes it to leaf. When root then receives the other
    // queue, it reaches sibling but stops at branch, which already has one, so leaf keeps its own
    // as well.
    branch->setEventQueue(&second);
    root.setEventQueue(&first);
    root.setEventQueue(&second); // has one already: nothing changes
    EXPECT_EQ(root.eventQueue(), &first);
    EXPECT_EQ(sibling->eventQueue(), &first);
    EXPECT_EQ(branch->eventQueue(), &second);
    EXPECT_EQ(leaf->eventQueue(), &second);
    // Holding a queue is not the same as being registered with it, so neither queue may know any
    // of the four.
    for (HvObject *object : {&root, branch, leaf, sibling}) {
        EXPECT_FALSE(HvEventQueue::HvEventQueueImpl::get(&first)->isRegistered(object));
        EXPECT_FALSE(HvEventQueue::HvEventQueueImpl::get(&second)->isRegistered(object));
    }
}

// An object made at the address of one that died is a different object:
// events and actions queued for the dead one must not reach it, whether it
// died before the turn or during it. Both live in one buffer, so the
// address is the same whatever the allocator does.
TEST_F(Queue, WorkQueuedForADeadObjectNeverReachesOneMadeAtItsAddress)
{
    alignas(RecordingObject) unsigned char storage[sizeof(RecordingObject)];
    std::vector<std::string> calls;
    // The buffer belongs to the test, so the destructor is called by hand and placement new reuses
    // the bytes; delete would try to free stack memory.
    auto remake = [&](const char *name) {
        reinterpret_cast<RecordingObject *>(storage)->~RecordingObject();
        return new (storage) RecordingObject(&root, name, &log);
    };
    auto *first = new (storage) RecordingObject(&root, "first", &log);
    post(first, new HvShowEvent);
    post(first, new HvPaintEvent);
    postAction(first, [&] { calls.push_back("for first"); });
    RecordingObject *second = remake("second");
    ASSERT_EQ(static_cast<void *>(second), static_cast<void *>(first));
    post(second, new HvPaintEvent); // must not merge into the dead one's paint
    postAction(second, [&] { calls.push_back("for second"); });
    queue.processQueue();
    EXPECT_EQ(calls, (std::vector<std::string>{"for second"}));
    EXPECT_EQ(receivers(), (Names{"second"}));

    // Replaced during the turn, by an earlier action of the same batch.
    calls.clear();
    log.clear();
    // The replacement happens inside the turn, after work for the second object has been queued.
    // The third one is registered at the same address, so a check that compared only pointers
    // would let that work through.
    postAction(nullptr, [&] { remake("third"); });
    postAction(second, [&] { calls.push_back("for second"); });
    post(second, new HvShowEvent);
    queue.processQueue();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.empty());
    // The object is still a child of root, which outlives this buffer and would otherwise be left
    // with a pointer into it.
    reinterpret_cast<RecordingObject *>(storage)->~RecordingObject();
}

// An object moved into another queue's tree moves to that queue with what
// lies below it, its registration and its shortcuts, so the queue it left
// may die first; an object that outlives its own queue forgets it.
TEST(QueueLifetime, ObjectsMovedIntoAnotherQueuesTreeOutliveTheQueueTheyLeft)
{
    std::vector<Delivery> log;
    HvEventQueue second;
    HvObject rootB;
    hvtest::registerObject(second, &rootB);
    // Held by pointer so that it can be destroyed in the middle of the test, while rootA is still
    // alive.
    auto first = std::make_unique<HvEventQueue>();
    auto *rootA = new HvObject;
    hvtest::registerObject(*first, rootA);
    auto *moved = new RecordingObject(rootA, "moved", &log);
    auto *leaf = new RecordingObject(moved, "leaf", &log);
    moved->addShortcut(Hv::KeyTab, 0);

    moved->addToParent(&rootB);
    HvEventQueue::HvEventQueueImpl *secondImpl = HvEventQueue::HvEventQueueImpl::get(&second);
    EXPECT_EQ(moved->eventQueue(), &second);
    EXPECT_EQ(leaf->eventQueue(), &second);
    EXPECT_TRUE(secondImpl->isRegistered(moved));
    EXPECT_TRUE(secondImpl->isRegistered(leaf));
    EXPECT_FALSE(HvEventQueue::HvEventQueueImpl::get(first.get())->isRegistered(moved));
    // Looked up with count first, because the subscript on the next line would insert an empty
    // entry for a missing key.
    ASSERT_TRUE(secondImpl->shortcuts.count(Hv::KeyTab));
    EXPECT_TRUE(secondImpl->shortcuts[Hv::KeyTab]->objects().count(moved));

    first.reset();
    // This object never moved, so it belonged to the queue that just died. Its pointer must be
    // null by now, or the delete below would work with a freed queue.
    EXPECT_EQ(rootA->eventQueue(), nullptr);
    delete rootA;
    // Sent to the leaf rather than to the moved object itself, to show that delivery works for
    // what came along below it.
    second.postEvent(leaf, std::make_unique<HvShowEvent>());
    second.processQueue();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].receiver, "leaf");
}
