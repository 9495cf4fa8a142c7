#ifndef HVCHECKBOX_H
#define HVCHECKBOX_H

#include "HvExport.h"
#include "HvObserver.h"
#include "HvWidget.h"

#include <cstdint>
#include <string>

// A box with a label beside it that the user checks and unchecks: a click
// (released over it) or Space while it has the focus flips it. It may also
// show a third, mixed state, which only the program sets (a box that stands
// for several others, some on and some off); a click on a mixed box checks
// it. The box sits at the left edge, centred vertically, the text after it;
// give it a size.
class HV_EXPORT HvCheckBox : public HvWidget
{
public:
    class HvCheckBoxImpl;

    // 32-bit, so that any other value can be passed; it is ignored.
    enum CheckState : int32_t
    {
        Unchecked = 0,
        // Neither: shown as a dash.
        Mixed = 1,
        Checked = 2
    };

    explicit HvCheckBox(HvWidget *parent, const std::string &text = std::string());

    void setText(const std::string &text);
    std::string text() const;
    bool isChecked() const;
    // Checked or unchecked; emits as a click does when it changes.
    void setChecked(bool checked);
    CheckState checkState() const;
    // Mixed is taken only by a box made tristate; other values are ignored.
    void setCheckState(CheckState state);
    // Whether the program may set the mixed state; a mixed box that stops
    // being tristate becomes unchecked.
    void setTristate(bool tristate);
    bool isTristate() const;
    // What a click does: unchecked or mixed becomes checked, checked
    // becomes unchecked.
    void toggle();

    void mouseButtonPressEvent(HvMouseEvent *event) override;
    void mouseButtonReleaseEvent(HvMouseEvent *event) override;
    void keyPressEvent(HvKeyEvent *event) override;
    void hoverEvent(HvHoverEvent *event) override;
    void paintEvent(HvPaintEvent *event) override;

    // Whether the box is now checked, when that changed.
    HV_ACTION(toggled, bool);
    // The new state (a CheckState value) after every change, after toggled.
    HV_ACTION(stateChanged, int);

private:
    HvCheckBoxImpl *impl() const;
};

#endif
