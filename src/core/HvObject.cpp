#include "HvObject.h"

#include "core/HvObjectHost.h"
#include "core/HvObjectImpl.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

void eraseAll(std::vector<HvObject *> &objects, HvObject *object)
{
    objects.erase(std::remove(objects.begin(), objects.end(), object), objects.end());
}

} // namespace

HvObject::HvObject(HvObject *parent)
    : m_impl(std::make_unique<HvObjectImpl>(this, parent, Object))
{
    joinParent();
}

HvObject::HvObject(std::unique_ptr<HvObjectImpl> impl)
    : m_impl(std::move(impl))
{
    joinParent();
}

void HvObject::joinParent()
{
    if (m_impl->parent)
        m_impl->parent->m_impl->addChild(this);
}

HvObject::~HvObject()
{
    m_impl->destroying = true;
    // Without extras there are no observers to tell.
    if (m_impl->extras)
        aboutToBeDeleted(this);
    // From here on the object is no more than dying memory: code up the
    // stack that holds a guard on it stops, also while its children die.
    m_impl->releaseGuards();
    if (m_impl->host)
        m_impl->host->objectLeft(this);
    m_impl->deleteChildren();
    // The implementation dies last, with m_impl, and cuts the connections.
}

void HvObject::aboutToBeDeleted(HvObject *object)
{
    hvEmit<hv__observer_aboutToBeDeleted>(this, object);
}

void HvObject::event(HvEvent *) {}

HvObject *HvObject::parent() const
{
    return m_impl->parent;
}

HvObject::Children HvObject::children() const
{
    return Children(m_impl.get());
}

HvEventQueue *HvObject::eventQueue() const
{
    return m_impl->eventQueue();
}

void HvObject::setEventQueue(HvEventQueue *queue)
{
    m_impl->setEventQueue(queue);
}

int HvObject::objectType() const
{
    return m_impl->objectType;
}

void HvObject::setName(const std::string &name)
{
    m_impl->ensureExtras().name = name;
}

std::string HvObject::name() const
{
    return m_impl->extras ? m_impl->extras->name : std::string();
}

void HvObject::addChild(HvObject *child)
{
    m_impl->addChild(child);
}

void HvObject::removeChild(HvObject *child)
{
    m_impl->removeChild(child);
}

void HvObject::addToParent(HvObject *parent)
{
    if (!parent)
        return;
    parent->m_impl->addChild(this);
    m_impl->attach(parent->m_impl->host);
}

void HvObject::addShortcut(int key, int modifiers)
{
    if (m_impl->host)
        m_impl->host->shortcutAdded(this, key, modifiers);
}

void HvObject::removeShortcut(int key, int modifiers)
{
    if (m_impl->host)
        m_impl->host->shortcutRemoved(this, key, modifiers);
}

void HvObject::addObserver(std::unique_ptr<HvObserver> observer)
{
    m_impl->ensureExtras().observers.append(std::move(observer));
}

HvObserverList &HvObject::observers()
{
    return m_impl->ensureExtras().observers;
}

void HvObject::addBoundObject(HvObject *sender)
{
    m_impl->addBoundObject(sender);
}

void HvObject::removeBoundObject(HvObject *sender)
{
    m_impl->removeBoundObject(sender);
}

void HvObject::removeObservers(HvObject *receiver)
{
    if (receiver && m_impl->extras)
        m_impl->extras->observers.removeReceiver(receiver);
}

void HvObject::unbindObject(HvObject *other)
{
    if (!other)
        return;
    removeObservers(other);
    other->removeObservers(this);
    removeBoundObject(other);
    other->removeBoundObject(this);
}

HvObject *HvObject::Children::Iterator::operator*() const
{
    return m_node->owner;
}

HvObject::Children::Iterator &HvObject::Children::Iterator::operator++()
{
    m_node = m_node->nextSibling;
    return *this;
}

HvObject::Children::Iterator HvObject::Children::begin() const
{
    return Iterator(m_parent->children.first);
}

std::size_t HvObject::Children::size() const
{
    return m_parent->childCount;
}

bool HvObject::Children::contains(const HvObject *object) const
{
    return object && HvObjectImpl::get(object)->childOf == m_parent;
}

uint64_t HvObject::HvObjectImpl::nextSequence()
{
    static std::atomic<uint64_t> sequence{0};
    return sequence.fetch_add(1, std::memory_order_relaxed) + 1;
}

HvObject::HvObjectImpl::HvObjectImpl(HvObject *owner, HvObject *parent, int objectType)
    : owner(owner)
    , parent(parent)
    , objectType(static_cast<unsigned char>(objectType))
{}

HvObject::HvObjectImpl::~HvObjectImpl()
{
    if (extras) {
        for (HvObject *sender : extras->boundObjects) {
            sender->removeObservers(owner);
            eraseAll(get(sender)->extras->boundReceivers, owner);
        }
        extras->boundObjects.clear();
        // Only receivers that bound themselves are touched: one that merely
        // got connected may be gone already.
        for (HvObject *receiver : extras->boundReceivers)
            eraseAll(get(receiver)->extras->boundObjects, owner);
        extras->boundReceivers.clear();
        extras->observers.clear();
        // Those that name this object as their parent must not reach it
        // once it is gone.
        for (HvObject *stray : extras->strays)
            get(stray)->parent = nullptr;
    }
    // A stray leaves its parent's record; a child only its list.
    if (parent && childOf != get(parent) && get(parent)->extras)
        eraseAll(get(parent)->extras->strays, owner);
    if (childOf)
        childOf->unlink(this);
}

HvObject::HvObjectImpl::Extras &HvObject::HvObjectImpl::ensureExtras()
{
    if (!extras)
        extras = std::make_unique<Extras>();
    return *extras;
}

void HvObject::HvObjectImpl::setEventQueue(HvEventQueue *queue)
{
    if (queue && !host)
        attach(HvObjectHost::of(queue));
}

// A loop over the subtree rather than a recursion, so that a tree of any
// depth fits the stack; a node that has a host already keeps it, and so
// does its subtree.
void HvObject::HvObjectImpl::attach(HvObjectHost *queueHost)
{
    if (!queueHost || host)
        return;
    host = queueHost;
    HvObjectImpl *node = children.first;
    while (node) {
        if (!node->host) {
            node->host = queueHost;
            if (node->children.first) {
                node = node->children.first;
                continue;
            }
        }
        while (node != this && !node->nextSibling)
            node = node->childOf;
        node = node == this ? nullptr : node->nextSibling;
    }
}

namespace {

// Calls visit(node) on `root` and every object below it whose host is
// `host`, parents before children; objects with another host, and what is
// below them, are passed over. visit may change the node's host.
template <typename Visit>
void forEachHosted(HvObject::HvObjectImpl *root, HvObjectHost *host, Visit visit)
{
    if (root->host != host)
        return;
    HvObject::HvObjectImpl *node = root;
    for (;;) {
        HvObject::HvObjectImpl *first = node->children.first;
        visit(node);
        if (first && first->host == host) {
            node = first;
            continue;
        }
        // The next object of the same host: a later sibling, or one of an
        // ancestor's.
        for (;;) {
            if (node == root)
                return;
            HvObject::HvObjectImpl *sibling = node->nextSibling;
            while (sibling && sibling->host != host)
                sibling = sibling->nextSibling;
            if (sibling) {
                node = sibling;
                break;
            }
            node = node->childOf;
        }
    }
}

} // namespace

void HvObject::HvObjectImpl::moveHost(HvObjectHost *to)
{
    HvObjectHost *from = host;
    if (!from || !to || from == to)
        return;
    forEachHosted(this, from, [from, to](HvObjectImpl *node) {
        node->host = to;
        from->objectMoved(node->owner, to);
    });
}

void HvObject::HvObjectImpl::forgetHost(HvObjectHost *gone)
{
    forEachHosted(this, gone, [](HvObjectImpl *node) { node->host = nullptr; });
}

void HvObject::HvObjectImpl::event(HvEvent *event)
{
    owner->event(event);
}

void HvObject::HvObjectImpl::addChild(HvObject *child)
{
    if (!child)
        return;
    HvObjectImpl *node = get(child);
    // An object among its own owners would own itself: nothing would ever
    // delete the loop, and walking up the tree would never end. Only an
    // object with children can be an owner (a new one, joining the parent
    // it is made with, has none), so most calls skip the walk.
    if (node == this || (node->children.first && isOwnedBy(node)))
        return;
    if (node->childOf != this) {
        // An object has one owner: taking it over from another list keeps
        // two parents from deleting it.
        if (node->childOf)
            node->childOf->giveUp(node);
        if (node->parent == owner && extras)
            eraseAll(extras->strays, child);
        node->childOf = this;
        node->nextSibling = nullptr;
        if (HvObjectImpl *last = lastChild()) {
            last->nextSibling = node;
            node->previousLink = last;
            children.first->previousLink = node;
        } else {
            children.first = node;
            node->previousLink = node;
        }
        ++childCount;
    }
    if (!host)
        return;
    // An object of another queue's tree moves to this queue with what lies
    // below it, so that it never names a queue that died before it.
    if (node->host && node->host != host)
        node->moveHost(host);
    host->objectJoined(child);
}

void HvObject::HvObjectImpl::removeChild(HvObject *child)
{
    if (child && get(child)->childOf == this)
        giveUp(get(child));
}

void HvObject::HvObjectImpl::giveUp(HvObjectImpl *child)
{
    unlink(child);
    if (child->parent == owner)
        ensureExtras().strays.push_back(child->owner);
}

bool HvObject::HvObjectImpl::isOwnedBy(const HvObjectImpl *node) const
{
    for (const HvObjectImpl *up = this; up; up = up->childOf) {
        if (up == node)
            return true;
    }
    return false;
}

void HvObject::HvObjectImpl::unlink(HvObjectImpl *child)
{
    HvObjectImpl *first = children.first;
    if (child == first) {
        children.first = child->nextSibling;
        if (children.first)
            children.first->previousLink = first->previousLink;
    } else {
        child->previousLink->nextSibling = child->nextSibling;
        if (child->nextSibling)
            child->nextSibling->previousLink = child->previousLink;
        else
            first->previousLink = child->previousLink;
    }
    child->childOf = nullptr;
    child->previousLink = nullptr;
    child->nextSibling = nullptr;
    --childCount;
}

namespace {

// Each level of a tree being deleted nests the destructors of its objects in
// those of the level above. Below this depth the children of a dying object
// are left for the deletion that began it, which deletes them once its own
// children are gone: a tree of any depth fits the stack.
const int deepestNestedDeletion = 256;
thread_local int deletionDepth = 0;
thread_local std::vector<HvObject *> *leftForLater = nullptr;

} // namespace

void HvObject::HvObjectImpl::deleteChildren()
{
    if (deletionDepth >= deepestNestedDeletion && leftForLater) {
        // Orphans: nothing of this object may be reached once it is gone.
        while (HvObjectImpl *child = lastChild()) {
            unlink(child);
            child->parent = nullptr;
            if (!child->destroying)
                leftForLater->push_back(child->owner);
        }
        return;
    }
    std::vector<HvObject *> later;
    const bool outermost = !leftForLater;
    if (outermost)
        leftForLater = &later;
    ++deletionDepth;
    // Each child leaves the list before it dies, so a child that deletes a
    // sibling in its own destruction never makes this loop delete it twice.
    // The youngest dies first, as members of a class do; freeing in the
    // reverse of allocation order also keeps the allocator's free lists in
    // address order, which makes the next tree much faster to build.
    while (HvObjectImpl *child = lastChild()) {
        unlink(child);
        // A child that is dying already (a callback of its death deleted
        // this object) is left to the deletion that runs: deleted here it
        // would die twice. Once this object is gone it must not reach it.
        if (child->destroying) {
            if (child->parent == owner)
                child->parent = nullptr;
            continue;
        }
        delete child->owner;
    }
    --deletionDepth;
    if (!outermost)
        return;
    while (!later.empty()) {
        HvObject *orphan = later.back();
        later.pop_back();
        delete orphan;
    }
    leftForLater = nullptr;
}

void HvObject::HvObjectImpl::releaseGuards()
{
    dying = true;
    while (HvObjectGuard *guard = guards) {
        guards = guard->m_next;
        guard->m_object = nullptr;
        guard->m_previous = nullptr;
        guard->m_next = nullptr;
    }
}

void HvObject::HvObjectImpl::addBoundObject(HvObject *sender)
{
    if (!sender)
        return;
    std::vector<HvObject *> &bound = ensureExtras().boundObjects;
    if (std::find(bound.begin(), bound.end(), sender) != bound.end())
        return;
    bound.push_back(sender);
    get(sender)->ensureExtras().boundReceivers.push_back(owner);
}

void HvObject::HvObjectImpl::removeBoundObject(HvObject *sender)
{
    if (!sender || !extras)
        return;
    std::vector<HvObject *> &bound = extras->boundObjects;
    if (std::find(bound.begin(), bound.end(), sender) == bound.end())
        return;
    eraseAll(bound, sender);
    eraseAll(get(sender)->extras->boundReceivers, owner);
}
