#include "HvModel.h"

#include "core/HvObjectImpl.h"

#include <limits>

class HV_HIDDEN HvModel::HvModelImpl : public HvObject::HvObjectImpl
{
public:
    HvModelImpl(HvModel *owner, HvObject *parent)
        : HvObjectImpl(owner, parent, HvObject::Object)
    {}

    // The largest value stands for no selection: no model has that many items.
    std::size_t selectedIndex = std::numeric_limits<std::size_t>::max();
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
