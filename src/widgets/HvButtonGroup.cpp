/*
 * Keeps a list of radio buttons in which at most one is the group's choice. The list and the
 * choice live in the implementation, while each button's implementation points back to its group,
 * so joining and leaving must update both sides. A new choice goes through check, which first
 * moves the checked flags and then reports to the two buttons and the group. The group does not
 * own its buttons.
 */
#include "HvButtonGroup.h"

#include "HvGuard.h"
#include "HvRadioButton.h"
#include "widgets/HvButtonGroupImpl.h"
#include "widgets/HvRadioButtonImpl.h"

#include <algorithm>

HvButtonGroup::HvButtonGroup(HvObject *parent)
    : HvObject(std::make_unique<HvButtonGroupImpl>(this, parent))
{}

// The buttons outlive their group: they let go of it.
HvButtonGroup::~HvButtonGroup()
{
    HvButtonGroupImpl *d = impl();
    for (HvRadioButton *button : d->buttons)
        button->impl()->group = nullptr;
}

HvButtonGroup::HvButtonGroupImpl *HvButtonGroup::impl() const
{
    return HvButtonGroupImpl::get(this);
}

int HvButtonGroup::addButton(HvRadioButton *button)
{
    HvButtonGroupImpl *d = impl();
    if (!button)
        return -1;
    // Adding a member again changes nothing and returns the index it already has.
    if (button->impl()->group == this)
        return indexOf(button);
    // The old group lets go first, since its removeButton sets the button's group to null and
    // would wipe out the new one.
    if (HvButtonGroup *old = button->impl()->group)
        old->removeButton(button);
    button->impl()->group = this;
    d->buttons.push_back(button);
    if (button->isChecked()) {
        // The choice already made wins: a checked newcomer is unchecked without a toggled call.
        // With three buttons and one of them checked, it joins unchecked and 3 is returned.
        if (d->checked) {
            button->impl()->checked = false;
            button->update();
        } else {
            d->checked = button;
        }
    }
    return static_cast<int>(d->buttons.size()) - 1;
}

void HvButtonGroup::removeButton(HvRadioButton *button)
{
    HvButtonGroupImpl *d = impl();
    auto at = std::find(d->buttons.begin(), d->buttons.end(), button);
    if (at == d->buttons.end())
        return;
    // Later buttons move down by one, so indices held by callers change. The removed button keeps
    // its own checked flag.
    d->buttons.erase(at);
    button->impl()->group = nullptr;
    if (d->checked == button)
        d->checked = nullptr;
}

int HvButtonGroup::count() const
{
    return static_cast<int>(impl()->buttons.size());
}

HvRadioButton *HvButtonGroup::button(int index) const
{
    const std::vector<HvRadioButton *> &buttons = impl()->buttons;
    return index >= 0 && index < count() ? buttons[static_cast<size_t>(index)] : nullptr;
}

int HvButtonGroup::indexOf(const HvRadioButton *button) const
{
    const std::vector<HvRadioButton *> &buttons = impl()->buttons;
    auto at = std::find(buttons.begin(), buttons.end(), button);
    return at == buttons.end() ? -1 : static_cast<int>(at - buttons.begin());
}

int HvButtonGroup::checkedIndex() const
{
    return impl()->checked ? indexOf(impl()->checked) : -1;
}

HvRadioButton *HvButtonGroup::checkedButton() const
{
    return impl()->checked;
}

void HvButtonGroup::setCheckedIndex(int index)
{
    // An index out of range gives null and leaves the choice as it is, so -1 does not clear it.
    if (HvRadioButton *chosen = button(index))
        chosen->setChecked(true);
}

void HvButtonGroup::selectionChanged(int index)
{
    hvEmit<hv__observer_selectionChanged>(this, index);
}

bool HvButtonGroup::HvButtonGroupImpl::holds(const HvRadioButton *button) const
{
    // Compares addresses only, so it can be asked about a button that a callback has deleted.
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

// Both buttons change before anything is reported, so every callback sees
// the new choice. A callback may delete a button (it then leaves the group)
// or the group itself (its guard then reads null): the rest of the report
// is skipped for what is gone.
void HvButtonGroup::HvButtonGroupImpl::check(HvRadioButton *button)
{
    HvRadioButton *old = checked;
    if (old == button || !holds(button))
        return;
    checked = button;
    if (old) {
        old->impl()->checked = false;
        old->update();
    }
    button->impl()->checked = true;
    button->update();

    const HvGuard<HvButtonGroup> groupAlive(static_cast<HvButtonGroup *>(owner));
    if (old)
        old->toggled(false);
    // The guard is tested first because holds reads the group's own list.
    if (groupAlive && holds(button))
        button->toggled(true);
    // The index is looked up only now, as the callbacks may have added or removed buttons.
    if (groupAlive && holds(button))
        static_cast<HvButtonGroup *>(owner)->selectionChanged(
            static_cast<HvButtonGroup *>(owner)->indexOf(button));
}

void HvButtonGroup::HvButtonGroupImpl::forgetChecked(const HvRadioButton *button)
{
    if (checked == button)
        checked = nullptr;
}

HvRadioButton *HvButtonGroup::HvButtonGroupImpl::neighbour(const HvRadioButton *from,
                                                           int step) const
{
    const auto count = static_cast<int>(buttons.size());
    const int start = static_cast<HvButtonGroup *>(owner)->indexOf(from);
    if (start < 0)
        return nullptr;
    // The walk stops at the ends without wrapping: from index 1 of 4 with step 1 it tries 2, then
    // 3, then gives null. The step must not be 0, or the position would never move.
    for (int at = start + step; at >= 0 && at < count; at += step) {
        HvRadioButton *candidate = buttons[static_cast<size_t>(at)];
        if (candidate->isVisible() && candidate->isEnabled())
            return candidate;
    }
    return nullptr;
}
