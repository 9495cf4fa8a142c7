#include "HvFlowContainer.h"

#include "layout/HvContainerImpl.h"

HvFlowContainer::HvFlowContainer(HvWidget *parent)
    : HvContainer(parent, 2)
{}

// Setting the height to fit lays out once more when it changed, which finds
// the same places and the same height.
void HvFlowContainer::layout()
{
    const HvGuard<HvFlowContainer> alive(this);
    HvContainerImpl *d = HvContainerImpl::get(this);
    int32_t height = 0;
    d->settle(
        false,
        [d, &height](const std::vector<hvlayout::Item> &items,
                     std::vector<hvlayout::Place> &places) {
            hvlayout::FlowArea area;
            area.width = d->size.width();
            area.spacing = static_cast<int32_t>(d->spacing);
            area.margin = d->margin;
            if (d->flowInOwnRect)
                area.origin = d->position;
            height = hvlayout::flowLayout(items, area, places);
        },
        [](HvContainerItem *item, const hvlayout::Place &place) {
            item->setPosition(place.position);
        });
    if (alive)
        setSize(HvSize(width(), height));
}

void HvFlowContainer::setPlacesInOwnRect(bool inOwnRect)
{
    HvContainerImpl *d = HvContainerImpl::get(this);
    if (inOwnRect == d->flowInOwnRect)
        return;
    d->flowInOwnRect = inOwnRect;
    layout();
}

bool HvFlowContainer::placesInOwnRect() const
{
    return HvContainerImpl::get(this)->flowInOwnRect;
}
