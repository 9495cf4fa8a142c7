#ifndef HVSWATCH_H
#define HVSWATCH_H

#include "HvColor.h"
#include "HvExport.h"
#include "HvWidget.h"

// The reference widget: a patch of one colour inside a frame. It is the
// smallest widget with every part the toolkit's widgets have (an
// implementation class of its own, a setter that limits its value, a plain
// setter, an action, mouse and key input, a focus policy and a paint
// procedure), and docs/widgets.md walks through it. The frame is drawn in
// the text colour. It takes the focus by a click and by Tab.
class HV_EXPORT HvSwatch : public HvWidget
{
public:
    class HvSwatchImpl;

    explicit HvSwatch(HvWidget *parent, const HvColor &fill = HvColor(0, 0, 0));

    void setFill(const HvColor &fill);
    HvColor fill() const;
    // Between 0 and 16; a wider frame than the patch leaves no patch.
    void setFrameWidth(int width);
    int frameWidth() const;

    void mouseButtonPressEvent(HvMouseEvent *event) override;
    // Space reports a press as a click does; other keys go on to the parent
    // widget.
    void keyPressEvent(HvKeyEvent *event) override;
    void paintEvent(HvPaintEvent *event) override;

    HV_ACTION(fillChanged, const HvColor &);
    // A press of any mouse button, with the button; 0 for Space.
    HV_ACTION(pressed, int);

private:
    HvSwatchImpl *impl() const;
};

#endif
