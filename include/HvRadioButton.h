#ifndef HVRADIOBUTTON_H
#define HVRADIOBUTTON_H

#include "HvExport.h"
#include "HvObserver.h"
#include "HvWidget.h"

#include <string>

class HvButtonGroup;

// A round button with a text beside it, for one choice out of several: put
// the choices in one HvButtonGroup, which keeps exactly one of them checked
// once one is. A click (released over it) or Space checks it; the arrows
// move the choice to the previous or next button of its group and take the
// focus along. A checked radio button is not unchecked by a click. Give it
// a size; the circle sits at the left edge.
class HV_EXPORT HvRadioButton : public HvWidget
{
public:
    class HvRadioButtonImpl;

    explicit HvRadioButton(HvWidget *parent, const std::string &text = std::string());
    ~HvRadioButton() override;

    void setText(const std::string &text);
    std::string text() const;
    bool isChecked() const;
    // Checking one button of a group unchecks the one that was checked,
    // with the actions of a click.
    void setChecked(bool checked);
    // The group it is in, or null.
    HvButtonGroup *group() const;

    void mouseButtonPressEvent(HvMouseEvent *event) override;
    void mouseButtonReleaseEvent(HvMouseEvent *event) override;
    void keyPressEvent(HvKeyEvent *event) override;
    void hoverEvent(HvHoverEvent *event) override;
    void paintEvent(HvPaintEvent *event) override;

    // Whether it is now checked, when that changed.
    HV_ACTION(toggled, bool);

private:
    friend class HvButtonGroup;
    HvRadioButtonImpl *impl() const;
};

#endif
