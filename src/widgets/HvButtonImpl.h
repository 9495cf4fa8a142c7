#ifndef HVBUTTONIMPL_H
#define HVBUTTONIMPL_H

#include "HvButton.h"
#include "HvImage.h"
#include "widget/HvWidgetImpl.h"

#include <array>
#include <cstdint>

// The state of a button, here rather than in its source file so that the
// widgets built on the button can extend it.
class HV_HIDDEN HvButton::HvButtonImpl : public HvWidget::HvWidgetImpl
{
public:
    HvButtonImpl(HvButton *owner, HvWidget *parent)
        : HvWidgetImpl(owner, parent, 0)
    {
        focusPolicy = Hv::StrongFocus;
    }

    const std::type_info *plainClass() const override { return &typeid(HvButton); }

    static HvButtonImpl *get(const HvButton *button)
    {
        return static_cast<HvButtonImpl *>(HvWidgetImpl::get(button));
    }

    // The state that painting uses: the hover variant while the pointer is
    // over the button.
    State stateOf() const
    {
        return static_cast<State>(pressed ? StatePressed + hovered : StateUnpressed + hovered);
    }
    // Presses or unpresses; the plain image shows until the next hover.
    void press(bool down)
    {
        pressed = down;
        hovered = false;
        state = stateOf();
    }

    // What the style draws for a state the application gave no image: a
    // framed panel, or, for the buttons inside composite widgets, a flat
    // panel with a sign, or a slider's handle.
    enum class Look : uint8_t
    {
        Panel,
        ArrowUp,
        ArrowDown,
        Plus,
        Minus,
        Handle
    };
    // The style's state bits (HvStyle::State) of the button as it shows.
    int styleState(bool enabled) const;

    ButtonType buttonType = ButtonLatch;
    Look look = Look::Panel;
    bool pressed = false;
    std::array<HvImage, 5> images;
    State state = StateUnpressed;
    bool hovered = false;
    std::string text;
    // The key (Space or Return) whose press pressed the button and whose
    // release will release it; 0 when none is held.
    int heldKey = 0;
};

#endif
