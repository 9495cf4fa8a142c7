/*
 * Keeps the selected index of a list model and reports changes of the selection and the rows to
 * observers. The row functions shift the stored index first and emit afterwards, so an observer
 * that asks for the selection gets the adjusted one. The index is checked against itemsCount
 * whenever it is read, since the count can shrink without a call to rowsRemoved.
 */
#include "HvModel.h"

#include "core/HvObjectImpl.h"

#include <algorithm>

class HV_HIDDEN HvModel::HvModelImpl : public HvObject::HvObjectImpl
{
public:
    HvModelImpl(HvModel *owner, HvObject *parent)
        : HvObjectImpl(owner, parent, HvObject::Object)
    {}

    // The largest value stands for no selection: no model has that many items.
    std::size_t selectedIndex = NoSelection;
};

HvModel::HvModel(HvObject *parent)
    : HvObject(std::make_unique<HvModelImpl>(this, parent))
{}

HvModel::~HvModel() = default;

HvModel::HvModelImpl *HvModel::impl() const
{
    return static_cast<HvModelImpl *>(HvObjectImpl::get(this));
}

bool HvModel::isValidIndex(std::size_t index) const
{
    return index < itemsCount();
}

bool HvModel::isSelected(std::size_t index) const
{
    return index == impl()->selectedIndex && isValidIndex(index);
}

// An invalid index leaves the old selection in place; selecting the same item again reports again.
void HvModel::selectItem(std::size_t index)
{
    if (!isValidIndex(index))
        return;
    impl()->selectedIndex = index;
    // A modelChanged callback may delete the model; itemSelected then has
    // no sender left to come from.
    if (!hvEmit<hv__observer_modelChanged>(this))
        return;
    itemSelected(HvModelItem{this, index});
}

void HvModel::modelChanged()
{
    hvEmit<hv__observer_modelChanged>(this);
}

void HvModel::itemSelected(const HvModelItem &item)
{
    hvEmit<hv__observer_itemSelected>(this, item);
}

std::size_t HvModel::selectedIndex() const
{
    return isValidIndex(impl()->selectedIndex) ? impl()->selectedIndex : NoSelection;
}

void HvModel::clearSelection()
{
    // Read before the reset. A stored index past the last item counts as no selection, so it is
    // cleared without a report.
    const bool had = selectedIndex() != NoSelection;
    impl()->selectedIndex = NoSelection;
    if (had)
        modelChanged();
}

void HvModel::rowsInserted(std::size_t first, std::size_t count)
{
    std::size_t &selected = impl()->selectedIndex;
    // The selection stays with its item: with 5 selected, inserting 3 rows at 2 makes it 8. A sum
    // that would reach NoSelection drops the selection.
    if (selected != NoSelection && selected >= first)
        selected = count < NoSelection - selected ? selected + count : NoSelection;
    hvEmit<hv__observer_rowsInserted>(this, first, count);
}

void HvModel::rowsRemoved(std::size_t first, std::size_t count)
{
    std::size_t &selected = impl()->selectedIndex;
    // The end is held at NoSelection so that a huge count does not wrap. With 5 selected, removing
    // 2 rows at 2 gives end 4 and selection 3; had 3 been selected, the selection would be lost.
    const std::size_t end = first + std::min(count, NoSelection - first);
    if (selected != NoSelection && selected >= first)
        selected = selected < end ? NoSelection : selected - (end - first);
    hvEmit<hv__observer_rowsRemoved>(this, first, count);
}

void HvModel::rowsChanged(std::size_t first, std::size_t count)
{
    hvEmit<hv__observer_rowsChanged>(this, first, count);
}
