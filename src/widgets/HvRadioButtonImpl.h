#ifndef HVRADIOBUTTONIMPL_H
#define HVRADIOBUTTONIMPL_H

#include "HvRadioButton.h"
#include "widgets/HvIndicatorImpl.h"

// The state of a radio button, here so that its group can check and
// uncheck it without reporting.
class HV_HIDDEN HvRadioButton::HvRadioButtonImpl : public HvIndicatorImpl
{
public:
    HvRadioButtonImpl(HvRadioButton *owner, HvWidget *parent, const std::string &text)
        : HvIndicatorImpl(owner, parent, text)
    {}

    const std::type_info *plainClass() const override { return &typeid(HvRadioButton); }

    bool checked = false;
    // Null outside a group; the group clears it when it dies.
    HvButtonGroup *group = nullptr;
};

#endif
