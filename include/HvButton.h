#ifndef HVBUTTON_H
#define HVBUTTON_H

#include "HvExport.h"
#include "HvObserver.h"
#include "HvWidget.h"

#include <cstdint>
#include <memory>
#include <string>

class HvImage;

// A clickable widget drawn from up to five images, one per visual state,
// with an optional text centred over the image. Its type chooses how
// presses and releases move it between pressed and unpressed; while the
// pointer is over it, it shows the hover variant of its images. A disabled
// button shows only its disabled image.
class HV_EXPORT HvButton : public HvWidget
{
public:
    class HvButtonImpl;

    // 32-bit, so that any other value can be stored; such a type never
    // changes the pressed state.
    enum ButtonType : int32_t
    {
        // Pressed by a press; only the program unpresses it.
        ButtonLatch = 0,
        // Every press flips it.
        ButtonCheckable = 1,
        // Pressed from press to release.
        ButtonPush = 2
    };
    // The index of the image shown.
    enum State : int32_t
    {
        StateUnpressed = 0,
        StateUnpressedHover = 1,
        StatePressed = 2,
        StatePressedHover = 3,
        StateDisabled = 4
    };

    // Takes the parent's background colour.
    explicit HvButton(HvWidget *parent);

    void setText(const std::string &text);
    std::string text() const;
    // The unpressed image also gives the button its size. States outside
    // StateUnpressed..StateDisabled are ignored.
    void setImage(const HvImage &image, State state);
    bool isPressed() const;
    // Shows the plain pressed or unpressed image until the pointer next
    // enters or leaves; emits nothing.
    void setPressed(bool pressed);
    // True makes the button checkable, false latching.
    void setCheckable(bool checkable);
    bool isCheckable() const;
    void setType(ButtonType type);
    ButtonType type() const;
    // Shows the unpressed or the disabled image, then enables or disables
    // the button as a widget. However the button is enabled again, it stops
    // showing its disabled image.
    void setEnabled(bool enabled);

    void mouseButtonPressEvent(HvMouseEvent *event) override;
    void mouseButtonReleaseEvent(HvMouseEvent *event) override;
    // A wheel notch is a press of the button: it stops here.
    void wheelEvent(HvWheelEvent *event) override;
    // Space and Return, pressed and released while the button has the
    // focus, do what a press and a release of the left mouse button do.
    // Other keys go on to the parent widget.
    void keyPressEvent(HvKeyEvent *event) override;
    void keyReleaseEvent(HvKeyEvent *event) override;
    // Losing the focus while Space or Return is held releases the button.
    void focusEvent(HvFocusEvent *event) override;
    void hoverEvent(HvHoverEvent *event) override;
    void paintEvent(HvPaintEvent *event) override;

    // Every press, after any toggled.
    HV_ACTION(pressed);
    // Every release, after any toggled.
    HV_ACTION(released);
    // The new pressed state, as presses and releases of the type change it.
    HV_ACTION(toggled, bool);

protected:
    // For subclasses with an implementation of their own, derived from the
    // button's (src/widgets/HvButtonImpl.h).
    explicit HvButton(std::unique_ptr<HvButtonImpl> impl);

private:
    // What a press and a release do, by the mouse or by a key.
    void pressByUser();
    void releaseByUser();
    HvButtonImpl *impl() const;
};

#endif
