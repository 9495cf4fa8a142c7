#include "HvGuard.h"
#include "HvObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Every way an object dies clears every guard on it, however many there
// are and in whatever order they were taken; guards on survivors stay.
TEST(Guards, ReadNullOnceTheirObjectDiesByAnyRoute)
{
    auto *root = new HvObject;
    auto *branch = new HvObject(root);
    auto *leaf = new HvObject(branch);
    auto *sibling = new HvObject(root);

    const HvGuard<HvObject> onRoot(root);
    std::vector<std::unique_ptr<HvObjectGuard>> onLeaf;
    for (int i = 0; i < 5; ++i)
        onLeaf.push_back(std::make_unique<HvObjectGuard>(leaf));
    // Dropping guards from the middle of the list keeps the others working.
    onLeaf[2].reset();
    onLeaf[0].reset();
    const HvGuard<HvObject> onBranch(branch);
    const HvObjectGuard copyOfBranch(onBranch);
    HvGuard<HvObject> onSibling(sibling);

    delete branch; // takes the leaf with it
    EXPECT_FALSE(onBranch);
    EXPECT_FALSE(copyOfBranch);
    EXPECT_EQ(copyOfBranch.object(), nullptr);
    for (const auto &guard : onLeaf) {
        if (guard) {
            EXPECT_FALSE(*guard);
        }
    }
    EXPECT_EQ(onRoot.get(), root);
    EXPECT_EQ(onSibling.get(), sibling);

    // A guard moved to another object leaves the first one's list.
    auto *other = new HvObject(root);
    onSibling.reset(other);
    delete sibling;
    EXPECT_EQ(onSibling.get(), other);

    delete root;
    EXPECT_FALSE(onRoot);
    EXPECT_FALSE(onSibling);
}

// Takes a guard on its parent while it dies with it.
class ChildOfTheDying : public HvObject
{
public:
    ChildOfTheDying(HvObject *parent, bool *parentAlive)
        : HvObject(parent)
        , m_parentAlive(parentAlive)
    {}
    ~ChildOfTheDying() override { *m_parentAlive = HvObjectGuard(parent()).object() != nullptr; }

private:
    bool *m_parentAlive;
};

// The aboutToBeDeleted callbacks still see the object alive and may take
// guards on it; from then on it is dying: its children's destructors find it
// gone, and every guard, early or late, reads null. A guard may outlive its
// object and be reused afterwards.
TEST(Guards, TurnNullAfterAboutToBeDeletedAndBeforeTheChildrenDie)
{
    HvObjectGuard late;
    HvObjectGuard assigned;
    bool parentAliveForChild = true;
    {
        auto *object = new HvObject;
        new ChildOfTheDying(object, &parentAliveForChild);
        const HvObjectGuard early(object);
        assigned = early;
        object->hv__add_observer_aboutToBeDeleted(nullptr, [&](HvObject *dying) {
            EXPECT_TRUE(early);
            late.reset(dying);
            EXPECT_TRUE(late);
        });
        delete object;
        EXPECT_FALSE(early);
    }
    EXPECT_FALSE(parentAliveForChild);
    EXPECT_FALSE(late);
    EXPECT_FALSE(assigned);
    HvObject again;
    late.reset(&again);
    EXPECT_EQ(late.object(), &again);
}

} // namespace
