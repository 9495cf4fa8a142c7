/*
 * Exercises keyboard shortcuts as the queue applies them during delivery. Objects join a shortcut
 * by key; when a key event comes up for a receiver, the objects under that key first get copies
 * marked as shortcut events, and then the receiver gets the event itself. The tests post key
 * events, run a turn and compare the log as lines of text. They also look into the queue's
 * shortcut map to see what joining, leaving and dying do to it.
 */
#include "Hv.h"
#include "HvEventQueue.h"
#include "app/HvEventQueueImpl.h"
#include "support/HvQueueTools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using hvtest::Delivery;
using hvtest::RecordingObject;

namespace {

constexpr int keyS = 0x73;

class Shortcuts : public testing::Test
{
protected:
    Shortcuts() { hvtest::registerObject(queue, &root); }

    RecordingObject *child(const std::string &name)
    {
        return new RecordingObject(&root, name, &log);
    }

    void postKey(HvObject *receiver, HvEvent::Type type, int key, int modifiers,
                 bool isShortcut = false)
    {
        auto event = std::make_unique<HvKeyEvent>(type, key, modifiers);
        // Setting the flag by hand makes a posted event look like a copy the queue has already
        // made.
        event->setShortcut(isShortcut);
        queue.postEvent(receiver, std::move(event));
    }

    // "receiver type shortcut-flag modifiers" per delivery.
    std::vector<std::string> deliveries() const
    {
        // A key press copied to the listener without modifiers reads "listener 2 copy 0", and the
        // original reads "focus 2 0".
        std::vector<std::string> lines;
        for (const Delivery &d : log)
            lines.push_back(d.receiver + " " + std::to_string(d.type) +
                            (d.isShortcut ? " copy " : " ") + std::to_string(d.modifiers));
        return lines;
    }

    // Uses find because the map's subscript would create an entry for an absent key and so change
    // what is being tested. The map keeps ownership of the result.
    HvShortcut *shortcut(int key)
    {
        auto &map = HvEventQueue::HvEventQueueImpl::get(&queue)->shortcuts;
        auto found = map.find(key);
        return found == map.end() ? nullptr : found->second.get();
    }

    std::vector<Delivery> log;
    HvEventQueue queue;
    RecordingObject root{nullptr, "root", &log};
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(Shortcuts, CopiesReachTheObjectsBeforeTheReceiverWithAnyModifiers)
{
    RecordingObject *focus = child("focus");
    RecordingObject *listener = child("listener");
    RecordingObject *other = child("other");
    listener->addShortcut(keyS, Hv::ModifierControlLeft);
    other->addShortcut('x', 0);

    postKey(focus, HvEvent::KeyPressed, keyS, 0);
    postKey(focus, HvEvent::KeyReleased, keyS, Hv::ModifierShiftLeft);
    postKey(focus, HvEvent::KeyPressed, 'q', 0);
    queue.processQueue();
    // Three posts give five lines: the press and the release of the shortcut key each yield a copy
    // and an original, while 'q' has no listener. The last number is the event's own modifiers,
    // not those the shortcut was added with.
    EXPECT_EQ(deliveries(), (Lines{"listener 2 copy 0", "focus 2 0", "listener 3 copy 1",
                                   "focus 3 1", "focus 2 0"}));
}

TEST_F(Shortcuts, AMarkedEventNeverRunsTheShortcutStep)
{
    RecordingObject *focus = child("focus");
    // The listener is also the receiver: its copy must not make more copies.
    child("listener")->addShortcut(keyS, 0);
    focus->addShortcut(keyS, 0);
    postKey(focus, HvEvent::KeyPressed, keyS, 0, true);
    queue.processQueue();
    // Unmarked, the same event would give three lines: a copy for each of the two members, then
    // the original.
    EXPECT_EQ(deliveries(), (Lines{"focus 2 copy 0"}));
}

TEST_F(Shortcuts, OneShortcutPerKeyKeepsTheFirstModifiers)
{
    RecordingObject *a = child("a");
    RecordingObject *b = child("b");
    a->addShortcut(keyS, Hv::ModifierControlLeft);
    b->addShortcut(keyS, Hv::ModifierShiftRight);
    b->addShortcut(keyS, 0); // already a member: nothing changes
    ASSERT_NE(shortcut(keyS), nullptr);
    EXPECT_EQ(shortcut(keyS)->modifiers(), Hv::ModifierControlLeft);
    EXPECT_EQ(shortcut(keyS)->objects().size(), 2u);

    // Leaving goes by key alone: this object joined with left Control and is still removed with
    // modifiers 0.
    a->removeShortcut(keyS, 0);
    a->removeShortcut(keyS, 0); // not a member: nothing happens
    EXPECT_EQ(shortcut(keyS)->objects().size(), 1u);
    b->removeShortcut(keyS, 0);
    EXPECT_EQ(shortcut(keyS), nullptr); // emptied by removeShortcut: deleted
}

TEST_F(Shortcuts, ADeadObjectLeavesAnEmptyShortcutThatProducesNoCopies)
{
    RecordingObject *focus = child("focus");
    RecordingObject *listener = child("listener");
    listener->addShortcut(keyS, 0);
    delete listener;
    // Unlike removeShortcut, a member's death leaves the emptied entry in the map, so delivery has
    // to cope with a shortcut that has no objects.
    ASSERT_NE(shortcut(keyS), nullptr);
    EXPECT_TRUE(shortcut(keyS)->objects().empty());

    postKey(focus, HvEvent::KeyPressed, keyS, 0);
    queue.processQueue();
    EXPECT_EQ(deliveries(), (Lines{"focus 2 0"}));
}

TEST_F(Shortcuts, AnObjectThatHasTheQueueWithoutBeingRegisteredLeavesItsShortcutsWhenItDies)
{
    RecordingObject *focus = child("focus");
    auto *loose = new RecordingObject(nullptr, "loose", &log);
    // This gives the object the queue but no registration, so leaving the shortcuts on death
    // cannot depend on being registered.
    loose->setEventQueue(&queue);
    loose->addShortcut(keyS, 0);
    delete loose;
    postKey(focus, HvEvent::KeyPressed, keyS, 0);
    queue.processQueue(); // must not reach the dead object
    EXPECT_EQ(deliveries(), (Lines{"focus 2 0"}));
}

TEST_F(Shortcuts, ObjectsDeletedByAnEarlierShortcutReceiverGetNothing)
{
    // Whichever listener comes first deletes the other one and the focus.
    class Deleter : public RecordingObject
    {
    public:
        using RecordingObject::RecordingObject;
        std::vector<HvObject *> *victims = nullptr;
        void event(HvEvent *event) override
        {
            RecordingObject::event(event);
            // The loop variable refers to the entries of the shared list, so clearing them also
            // disarms the other deleter. The running object skips itself, as it is still inside
            // its own event call.
            for (HvObject *&victim : *victims) {
                if (victim != this)
                    delete victim;
                victim = nullptr;
            }
        }
    };
    std::vector<HvObject *> victims;
    // Both carry the same name, so the expected log is the same whichever of them is served first.
    auto *first = new Deleter(&root, "listener", &log);
    auto *second = new Deleter(&root, "listener", &log);
    RecordingObject *focus = child("focus");
    victims = {first, second, focus};
    first->victims = second->victims = &victims;
    first->addShortcut(keyS, 0);
    second->addShortcut(keyS, 0);

    postKey(focus, HvEvent::KeyPressed, keyS, 0);
    // This later event shows that the turn carries on after the receiver of the previous one was
    // deleted halfway through its delivery.
    postKey(&root, HvEvent::KeyPressed, 'q', 0);
    queue.processQueue();
    EXPECT_EQ(deliveries(), (Lines{"listener 2 copy 0", "root 2 0"}));
}
