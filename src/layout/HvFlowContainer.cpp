#include "HvFlowContainer.h"

#include "HvContainerWidgetItem.h"
#include "layout/HvContainerImpl.h"
#include "widget/HvWidgetImpl.h"

HvFlowContainer::HvFlowContainer(HvWidget *parent)
    : HvContainer(parent, 2)
{}

namespace {

// Whether the item is a widget's that keeps its size, whose changes from now
// on are counted.
bool isCountedWidget(HvContainerItem *item)
{
    const HvContainerItem::HvContainerItemImpl *d = HvContainerItem::HvContainerItemImpl::get(item);
    auto *widgetItem = dynamic_cast<HvContainerWidgetItem *>(item);
    if (d->itemType != HvContainerItem::ItemWidget || d->stretch > 0 || !widgetItem ||
        !widgetItem->widget())
        return false;
    HvWidget::HvWidgetImpl::get(widgetItem->widget())->placedByLayout = true;
    return true;
}

} // namespace

hvlayout::FlowArea HvContainer::HvContainerImpl::flowArea() const
{
    hvlayout::FlowArea area;
    area.width = size.width();
    area.spacing = static_cast<int32_t>(spacing);
    area.margin = margin;
    if (flowInOwnRect)
        area.origin = position;
    return area;
}

// Only widgets are appended this way: what a nested container or a space
// item reads may change without the widgets' count. The first item sets
// the row height, and a taller one changes it for every row: both need a
// full pass.
bool HvContainer::HvContainerImpl::appendToFlow(int32_t &height)
{
    FlowMemo &memo = flowMemo;
    const std::size_t placed = memo.end.count;
    if (!memo.valid || memo.listVersion != listVersion || shrinks ||
        memo.geometry != hvWidgetGeometryVersion() || !(memo.area == flowArea()) ||
        items.size() < placed || (placed == 0 && !items.empty()))
        return false;
    for (std::size_t i = placed; i < items.size(); ++i) {
        if (!isCountedWidget(items[i]) || HvContainerItemImpl::get(items[i])->isGoingAway() ||
            items[i]->size().height() > memo.end.rowHeight)
            return false;
    }
    for (std::size_t i = placed; i < items.size(); ++i) {
        hvlayout::Item item;
        item.size = items[i]->size();
        hvlayout::Place place;
        hvlayout::flowAppend(item, memo.area, memo.end, place);
        items[i]->setPosition(place.position);
    }
    memo.geometry = hvWidgetGeometryVersion();
    height = hvlayout::flowHeight(memo.area, memo.end);
    return true;
}

void HvContainer::HvContainerImpl::rememberFlow(const hvlayout::FlowArea &area,
                                                const hvlayout::FlowEnd &end, uint64_t version)
{
    FlowMemo &memo = flowMemo;
    memo.valid = false;
    if (version != listVersion || end.count != items.size() || shrinks || !(area == flowArea()))
        return;
    for (HvContainerItem *item : items) {
        if (!isCountedWidget(item))
            return;
    }
    memo.valid = true;
    memo.listVersion = listVersion;
    memo.geometry = hvWidgetGeometryVersion();
    memo.area = area;
    memo.end = end;
}

// Setting the height to fit lays out once more when it changed, which finds
// the same places and the same height. Widgets appended since the last pass
// are placed after the others when nothing else changed, so that adding
// widgets one at a time costs the same for each.
void HvFlowContainer::layout()
{
    const HvGuard<HvFlowContainer> alive(this);
    HvContainerImpl *d = HvContainerImpl::get(this);
    int32_t height = 0;
    if (!d->appendToFlow(height)) {
        hvlayout::FlowArea area;
        hvlayout::FlowEnd end;
        uint64_t version = 0;
        d->settle(
            false,
            [d, &height, &area, &end, &version](const std::vector<hvlayout::Item> &items,
                                                std::vector<hvlayout::Place> &places) {
                area = d->flowArea();
                version = d->currentListVersion();
                height = hvlayout::flowLayout(items, area, places, &end);
            },
            [](HvContainerItem *item, const hvlayout::Place &place) {
                item->setPosition(place.position);
            });
        if (!alive)
            return;
        d->rememberFlow(area, end, version);
    }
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
