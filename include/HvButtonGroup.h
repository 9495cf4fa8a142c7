#ifndef HVBUTTONGROUP_H
#define HVBUTTONGROUP_H

#include "HvExport.h"
#include "HvObject.h"
#include "HvObserver.h"

class HvRadioButton;

// Radio buttons that make one choice: checking one unchecks the one that
// was checked. A change reports toggled(false) on the old button, then
// toggled(true) on the new one, then selectionChanged with the new index
// on the group; a callback may delete any of them, and what is left of
// the sequence is skipped. The group does not own its buttons: a button
// that dies leaves it, and a group that dies lets its buttons go.
class HV_EXPORT HvButtonGroup : public HvObject
{
public:
    class HvButtonGroupImpl;

    explicit HvButtonGroup(HvObject *parent = nullptr);
    ~HvButtonGroup() override;

    // Appends the button (taking it from any other group) and returns its
    // index. A checked button stays checked only in a group without a
    // checked one.
    int addButton(HvRadioButton *button);
    void removeButton(HvRadioButton *button);
    int count() const;
    // Null outside 0..count() - 1.
    HvRadioButton *button(int index) const;
    // -1 for a button that is not in the group.
    int indexOf(const HvRadioButton *button) const;
    // -1 while none is checked.
    int checkedIndex() const;
    HvRadioButton *checkedButton() const;
    // Checks the button at the index, as a click would; ignored outside
    // the buttons.
    void setCheckedIndex(int index);

    // The index of the newly checked button, after the buttons' toggled.
    HV_ACTION(selectionChanged, int);

private:
    friend class HvRadioButton;
    HvButtonGroupImpl *impl() const;
};

#endif
