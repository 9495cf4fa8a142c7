#ifndef HVBUTTONGROUPIMPL_H
#define HVBUTTONGROUPIMPL_H

#include "HvButtonGroup.h"
#include "core/HvObjectImpl.h"

#include <vector>

// The group's buttons and the one checked; the radio button reaches it to
// check, uncheck and find its neighbours.
class HV_HIDDEN HvButtonGroup::HvButtonGroupImpl : public HvObject::HvObjectImpl
{
public:
    HvButtonGroupImpl(HvButtonGroup *owner, HvObject *parent)
        : HvObjectImpl(owner, parent, HvObject::Object)
    {}

    static HvButtonGroupImpl *get(const HvButtonGroup *group)
    {
        return static_cast<HvButtonGroupImpl *>(HvObjectImpl::get(group));
    }

    // Makes `button` the checked one and reports the change.
    void check(HvRadioButton *button);
    // `button` was unchecked by the program.
    void forgetChecked(const HvRadioButton *button);
    // The next button from `from` in the direction of `step` that is shown
    // and enabled, or null.
    HvRadioButton *neighbour(const HvRadioButton *from, int step) const;
    bool holds(const HvRadioButton *button) const;

    std::vector<HvRadioButton *> buttons;
    HvRadioButton *checked = nullptr;
};

#endif
