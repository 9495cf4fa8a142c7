#ifndef HVSPINBOX_H
#define HVSPINBOX_H

#include "HvExport.h"
#include "HvVariant.h"
#include "HvWidget.h"

class HvButton;
class SpinBoxLabel;

// Steps through an ordered list of items: a value label shows the current
// item and two push buttons beside it step to the next (plus) and the
// previous (minus) one; the mouse wheel over the widget steps too. Only
// items that hold a string are shown: while another kind of item is
// current, the label keeps its previous text. Stepping past either end
// stays on the end item, and still reports the index.
//
// The buttons and the label are children the application may restyle,
// close or delete through the accessors; a deleted one is left out of the
// layout from then on, and its accessor returns null.
class HV_EXPORT HvSpinBox : public HvWidget
{
public:
    class HvSpinBoxImpl;

    // Where setButtonsPosition puts the buttons; any value other than
    // ButtonsRight counts as ButtonsLeft.
    enum ButtonsPosition
    {
        ButtonsLeft = 0,
        ButtonsRight = 1
    };

    explicit HvSpinBox(HvWidget *parent);
    ~HvSpinBox() override;

    HvButton *upButton() const;
    HvButton *downButton() const;
    SpinBoxLabel *valueLabel() const;

    // Appends a copy; the first string item shown fills an empty label.
    void addItem(const HvVariant &item);
    // The decimal strings of every integer from `from` to `to`, both
    // included (none when from > to), then the first item becomes current.
    // A range of more than maxRangeItems items is refused with an error in
    // the log, and nothing changes.
    void addRange(int from, int to);
    static constexpr int maxRangeItems = 1000000;
    // Clamps to the items (0 without any) and emits currentIndexChanged
    // whenever `index` differs from the current index, also when the clamp
    // leaves the index as it was.
    void setCurrentIndex(int index);
    int currentIndex() const;
    // How many items there are.
    int count() const;
    // An empty string when there is no item at the current index.
    HvVariant currentItem() const;
    // The first item equal to `item` (same kind and value) becomes current,
    // else the first item; emits nothing.
    void setCurrentItem(const HvVariant &item);
    // Removes the items; the current index and the label's text stay.
    void clear();
    // ButtonsRight (the default) puts the buttons at the right edge,
    // anything else at the left.
    void setButtonsPosition(int position);
    int buttonsPosition() const;
    // With custom buttons the layout leaves the buttons' size and images to
    // the application and only places them.
    void setCustomButtons(bool custom);
    bool customButtons() const;

    // A frame around the box.
    void paintEvent(HvPaintEvent *event) override;
    void resizeEvent(HvResizeEvent *event) override;
    void wheelEvent(HvWheelEvent *event) override;
    // Up and Down step like the buttons, PageUp and PageDown by ten items,
    // Home and End go to the first and the last item; each reports through
    // currentIndexChanged as setCurrentIndex does.
    void keyPressEvent(HvKeyEvent *event) override;

    HV_ACTION(currentIndexChanged, int);
    // A press of the left button on the value label.
    HV_ACTION(valueAreaClicked);

private:
    HvSpinBoxImpl *impl() const;
};

#endif
