#include "HvObject.h"
#include "core/HvObjectImpl.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Counts its own destructions by name, so a double delete shows up as a
// count of 2 (and under AddressSanitizer as a use after free).
class Counted : public HvObject
{
public:
    Counted(HvObject *parent, std::string name, std::map<std::string, int> *deaths)
        : HvObject(parent)
        , m_deaths(deaths)
    {
        setName(std::move(name));
    }
    ~Counted() override { ++(*m_deaths)[name()]; }

private:
    std::map<std::string, int> *m_deaths;
};

std::vector<std::string> childNames(const HvObject *object)
{
    std::vector<std::string> names;
    for (HvObject *child : object->children())
        names.push_back(child->name());
    return names;
}

using Names = std::vector<std::string>;

} // namespace

TEST(ObjectTree, DeletingAParentDeletesItsSubtreeOnceEach)
{
    std::map<std::string, int> deaths;
    auto *root = new Counted(nullptr, "root", &deaths);
    auto *a = new Counted(root, "a", &deaths);
    new Counted(a, "a1", &deaths);
    new Counted(a, "a2", &deaths);
    auto *b = new Counted(root, "b", &deaths);
    new Counted(b, "b1", &deaths);

    delete b; // leaves root's children first, so root does not delete it again
    EXPECT_EQ(childNames(root), (Names{"a"}));
    EXPECT_EQ(deaths, (std::map<std::string, int>{{"b", 1}, {"b1", 1}}));

    delete root;
    EXPECT_EQ(deaths, (std::map<std::string, int>{
                          {"root", 1}, {"a", 1}, {"a1", 1}, {"a2", 1}, {"b", 1}, {"b1", 1}}));
}

// A callback of an object's death may delete the object's ancestors, from
// its own aboutToBeDeleted or from one of a child dying with it: the dying
// object is passed over by their deletion and dies once.
TEST(ObjectTree, ACallbackOfADeathMayDeleteTheDyingObjectsAncestors)
{
    for (const char *announcer : {"middle", "leaf"}) {
        SCOPED_TRACE(announcer);
        std::map<std::string, int> deaths;
        auto *root = new Counted(nullptr, "root", &deaths);
        auto *middle = new Counted(root, "middle", &deaths);
        auto *leaf = new Counted(middle, "leaf", &deaths);
        HvObject *sender = std::string(announcer) == "leaf" ? leaf : middle;
        sender->hv__add_observer_aboutToBeDeleted(nullptr, [&](HvObject *) { delete root; });
        delete middle;
        EXPECT_EQ(deaths, (std::map<std::string, int>{{"root", 1}, {"middle", 1}, {"leaf", 1}}));
    }
}

TEST(ObjectTree, AboutToBeDeletedRunsFirstWithTheSenderStillInPlace)
{
    std::map<std::string, int> deaths;
    Counted root(nullptr, "root", &deaths);
    auto *dying = new Counted(&root, "dying", &deaths);
    new Counted(dying, "child", &deaths);

    int calls = 0;
    dying->hv__add_observer_aboutToBeDeleted(nullptr, [&](HvObject *sender) {
        ++calls;
        EXPECT_EQ(sender, dying);
        EXPECT_TRUE(root.children().contains(dying));
        EXPECT_EQ(childNames(dying), (Names{"child"}));
        EXPECT_EQ(deaths.count("child"), 0u);
    });
    delete dying;
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(root.children().empty());
}

TEST(ObjectTree, ChildrenKeepTheOrderTheyJoinedIn)
{
    HvObject root;
    std::vector<HvObject *> made;
    for (const char *name : {"a", "b", "c", "d"}) {
        made.push_back(new HvObject(&root));
        made.back()->setName(name);
    }
    delete made[1];
    EXPECT_EQ(childNames(&root), (Names{"a", "c", "d"}));
    EXPECT_EQ(root.children().size(), 3u);

    // Giving up a child does not delete it; taking it back appends it.
    root.removeChild(made[0]);
    EXPECT_EQ(childNames(&root), (Names{"c", "d"}));
    EXPECT_FALSE(root.children().contains(made[0]));
    root.removeChild(made[0]); // absent: nothing happens
    root.addChild(made[0]);
    root.addChild(made[0]); // present: nothing happens
    EXPECT_EQ(childNames(&root), (Names{"c", "d", "a"}));
    EXPECT_EQ(made[0]->parent(), &root);
}

// The children read the same from either end after any of them leaves:
// the first, a middle one, the last or the only one.
TEST(ObjectTree, ChildrenReadTheSameBackwardsAfterAnyRemoval)
{
    const struct
    {
        int made;
        int removed;
        Names left;
    } cases[] = {
        {4, 0, {"c1", "c2", "c3"}},
        {4, 2, {"c0", "c1", "c3"}},
        {4, 3, {"c0", "c1", "c2"}},
        {1, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.removed);
        HvObject root;
        std::vector<HvObject *> made;
        for (int i = 0; i < c.made; ++i) {
            made.push_back(new HvObject(&root));
            made.back()->setName("c" + std::to_string(i));
        }
        root.removeChild(made[c.removed]);
        Names backwards;
        for (const HvObject::HvObjectImpl *node = HvObject::HvObjectImpl::get(&root)->lastChild();
             node; node = node->previousSibling())
            backwards.insert(backwards.begin(), node->owner->name());
        EXPECT_EQ(childNames(&root), c.left);
        EXPECT_EQ(backwards, c.left);
        EXPECT_EQ(root.children().size(), c.left.size());
        // Joining again after a removal appends at the end.
        root.addChild(made[c.removed]);
        EXPECT_EQ(childNames(&root).back(), made[c.removed]->name());
        EXPECT_EQ(HvObject::HvObjectImpl::get(&root)->lastChild()->owner, made[c.removed]);
    }
}

TEST(ObjectTree, AnObjectHasOneOwnerAtATime)
{
    std::map<std::string, int> deaths;
    auto *first = new Counted(nullptr, "first", &deaths);
    auto *second = new Counted(nullptr, "second", &deaths);
    auto *moved = new Counted(first, "moved", &deaths);

    moved->addToParent(second);
    EXPECT_TRUE(first->children().empty());
    EXPECT_EQ(childNames(second), (Names{"moved"}));
    EXPECT_EQ(moved->parent(), first); // the parent given at construction stays

    delete first;
    delete second;
    EXPECT_EQ(deaths["moved"], 1);
}

TEST(ObjectTree, AnObjectNeverJoinsItselfOrItsOwnDescendants)
{
    std::map<std::string, int> deaths;
    auto *root = new Counted(nullptr, "root", &deaths);
    auto *a = new Counted(root, "a", &deaths);
    auto *b = new Counted(a, "b", &deaths);
    a->addToParent(a);
    a->addToParent(b);
    b->addChild(root);
    a->addChild(a);
    EXPECT_EQ(childNames(root), (Names{"a"}));
    EXPECT_EQ(childNames(a), (Names{"b"}));
    EXPECT_TRUE(b->children().empty());
    delete root;
    EXPECT_EQ(deaths, (std::map<std::string, int>{{"root", 1}, {"a", 1}, {"b", 1}}));
}

// The parent given at construction stays an object's parent after it moved
// or was given up, but only while that parent lives.
TEST(ObjectTree, AnObjectOutlivingTheParentItWasMadeWithForgetsIt)
{
    std::map<std::string, int> deaths;
    auto *first = new Counted(nullptr, "first", &deaths);
    auto *second = new Counted(nullptr, "second", &deaths);
    auto *moved = new Counted(first, "moved", &deaths);
    auto *given = new Counted(first, "given", &deaths);
    auto *back = new Counted(first, "back", &deaths);
    moved->addToParent(second);
    first->removeChild(given);
    back->addToParent(second);
    back->addToParent(first);
    EXPECT_EQ(moved->parent(), first);
    EXPECT_EQ(given->parent(), first);

    delete first;
    EXPECT_EQ(deaths["back"], 1);
    EXPECT_EQ(moved->parent(), nullptr);
    EXPECT_EQ(given->parent(), nullptr);
    delete given;
    delete second;
    EXPECT_EQ(deaths["moved"], 1);
}

TEST(ObjectTree, AChildMayDeleteASiblingWhileDying)
{
    // Two siblings each delete the other when they die; whichever the
    // parent deletes first takes the other with it, and the parent must not
    // delete that one a second time.
    class SiblingKiller : public HvObject
    {
    public:
        SiblingKiller(HvObject *parent, int *deaths)
            : HvObject(parent)
            , deaths(deaths)
        {}
        ~SiblingKiller() override
        {
            ++*deaths;
            if (victim) {
                victim->victim = nullptr;
                delete victim;
            }
        }
        SiblingKiller *victim = nullptr;
        int *deaths;
    };
    int deaths = 0;
    auto *root = new HvObject;
    new HvObject(root);
    auto *a = new SiblingKiller(root, &deaths);
    auto *b = new SiblingKiller(root, &deaths);
    new HvObject(root);
    a->victim = b;
    b->victim = a;
    delete root;
    EXPECT_EQ(deaths, 2);
}

TEST(ObjectTree, AChildGivenUpOutlivesItsFormerParent)
{
    std::map<std::string, int> deaths;
    auto *parent = new Counted(nullptr, "parent", &deaths);
    auto *child = new Counted(parent, "child", &deaths);
    parent->removeChild(child);
    delete parent;
    EXPECT_EQ(deaths, (std::map<std::string, int>{{"parent", 1}}));
    delete child; // must not reach the dead parent
    EXPECT_EQ(deaths, (std::map<std::string, int>{{"parent", 1}, {"child", 1}}));
}

TEST(ObjectTree, DefaultsAndHarmlessCalls)
{
    HvObject parent;
    HvObject child(&parent);
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(child.objectType(), HvObject::ObjectType::Object);
    EXPECT_EQ(child.eventQueue(), nullptr);
    EXPECT_EQ(child.name(), "");
    child.setName("named");
    EXPECT_EQ(child.name(), "named");

    // Without an event queue these do nothing; null arguments are ignored.
    child.addShortcut(0x73, 0);
    child.removeShortcut(0x73, 0);
    child.setEventQueue(nullptr);
    child.removeObservers(nullptr);
    child.unbindObject(nullptr);
    child.addToParent(nullptr);
    parent.addChild(nullptr);
    EXPECT_EQ(child.eventQueue(), nullptr);
    EXPECT_EQ(childNames(&parent), (Names{"named"}));
}
