#ifndef HVCONTAINERIMPL_H
#define HVCONTAINERIMPL_H

#include "HvContainer.h"
#include "layout/HvContainerItemImpl.h"
#include "layout/HvLayoutRules.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class HvContainerWidgetItem;
class HvWidget;

// The list and settings of a container, and the one way both containers run
// their rule: gather the items, compute their places, move them.
class HV_HIDDEN HvContainer::HvContainerImpl : public HvContainerItem::HvContainerItemImpl
{
public:
    HvContainerImpl(HvContainer *owner, HvWidget *parent, int orientation);

    static HvContainerImpl *get(const HvContainer *container)
    {
        return static_cast<HvContainerImpl *>(HvContainerItemImpl::get(container));
    }

    void append(HvContainerItem *item);
    // A widget item for `widget`: a spare one of its children, or a new one.
    HvContainerWidgetItem *itemFor(HvWidget *widget, int alignment);
    // Takes the entry off the list; the item lives on.
    void detachAt(std::size_t index);
    void detachAll();
    // Takes a dying item's entries off the list and lays out again, unless
    // the container is going away with its widget anyway.
    void forget(HvContainerItem *item);
    // Whether `container` is this one or sits anywhere inside it.
    bool holds(const HvContainer *container) const;

    // A new size or position: stored and laid out when it differs; a new
    // size is then announced.
    void resize(const HvSize &newSize);
    void move(const HvPoint &newPosition);

    // What a rule reads of the items, in list order. Entries whose widget is
    // being destroyed are taken off first: a widget with several items dies
    // one item at a time, and a layout in between must not read it. Returns
    // whether moving an item may change what was read, which only a nested
    // container (or an item class of the program's own) can do.
    bool gather(std::vector<hvlayout::Item> &into, bool withHidden);

    // Whether the box rule resizes the items: told to shrink them, or one
    // of them has a stretch factor.
    bool resizesItems() const;
    // The area the box rules read.
    hvlayout::BoxArea boxArea() const;
    // The smallest size that shows every item at its minimum size.
    HvSize minimum() const;
    // What the rule that resizes items reads of one item beyond its size:
    // its factor and the sizes it may take.
    static void readLimits(const HvContainerItem *item, hvlayout::Item &into);

    // Computes the places with `rule` (items to places) and moves every
    // placed item with `put` (item, position). Moving an item can change
    // what the rule read: a nested flow container moved lays out to a new
    // height, a callback on its sizeChanged may resize this container or
    // edit the list. The rule then runs again on what is there now, until
    // the places hold still (a few rounds at most). A callback may also
    // delete the container: the pass then ends without touching it.
    template <typename Rule, typename Put>
    void settle(bool withHidden, Rule rule, Put put);

    std::vector<HvContainerItem *> items;
    int orientation;
    int margin = 0;
    std::size_t spacing = 0;
    bool hiddenTakesPlace = true;
    bool shrinks = false;
    // A flow container's rows start in its own rectangle.
    bool flowInOwnRect = false;
    // Counts the announced sizes, so that a size change that a layout inside
    // it already announced is not announced twice.
    uint64_t sizeVersion = 0;

    // What a flow container's last full pass left, so that widgets appended
    // since are placed after the others without reading them all again:
    // valid while the list has only grown at its end, no widget changed its
    // size or place (the widgets' geometry count is the same) and the area
    // is the same.
    struct FlowMemo
    {
        bool valid = false;
        uint64_t listVersion = 0;
        uint64_t geometry = 0;
        hvlayout::FlowArea area;
        hvlayout::FlowEnd end;
    };
    FlowMemo flowMemo;
    // The area a flow container's rule reads.
    hvlayout::FlowArea flowArea() const;
    // Places what was appended since the last full pass, if the memo allows
    // it, and gives the height that fits; false when a full pass is needed.
    bool appendToFlow(int32_t &height);
    // Called after a full pass whose rule ran on `area` and ended at `end`
    // with the list at `version`.
    void rememberFlow(const hvlayout::FlowArea &area, const hvlayout::FlowEnd &end,
                      uint64_t version);
    uint64_t currentListVersion() const { return listVersion; }

private:
    struct Scratch
    {
        std::vector<hvlayout::Item> read;
        std::vector<hvlayout::Item> reread;
        std::vector<hvlayout::Place> places;
    };

    void changed() { ++listVersion; }

    // Counts the list's changes, so that moving items stops when a callback
    // changed the list under it.
    uint64_t listVersion = 0;
    // Kept between layouts to save the allocations; a layout that a moved
    // item starts inside the running one uses a scratch of its own.
    Scratch scratch;
    bool scratchInUse = false;
};

template <typename Rule, typename Put>
void HvContainer::HvContainerImpl::settle(bool withHidden, Rule rule, Put put)
{
    constexpr int rounds = 4;
    Scratch local;
    const bool nested = scratchInUse;
    Scratch &s = nested ? local : scratch;
    scratchInUse = true;
    const HvGuard<HvObject> alive(owner);

    bool mayChange = gather(s.read, withHidden);
    for (int round = 0; round < rounds; ++round) {
        const HvSize sizeBefore = size;
        const HvPoint positionBefore = position;
        rule(s.read, s.places);
        const uint64_t version = listVersion;
        for (std::size_t i = 0; i < s.places.size() && listVersion == version; ++i) {
            if (s.places[i].placed)
                put(items[i], s.places[i]);
            if (!alive)
                return;
        }
        const bool unchanged =
            listVersion == version && size == sizeBefore && position == positionBefore;
        if (unchanged && !mayChange)
            break;
        mayChange = gather(s.reread, withHidden);
        const bool still = unchanged && s.reread == s.read;
        s.read.swap(s.reread);
        if (still)
            break;
    }
    if (!nested)
        scratchInUse = false;
}

#endif
