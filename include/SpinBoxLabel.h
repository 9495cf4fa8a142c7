#ifndef SPINBOXLABEL_H
#define SPINBOXLABEL_H

#include "HvExport.h"
#include "HvLabel.h"

#include <string>

// The value area of a spin box: a label whose left clicks the spin box
// reports as valueAreaClicked, and whose wheel turns reach the spin box, as
// posted copies, one turn of the loop later. Keys go to the spin box.
class HV_EXPORT SpinBoxLabel : public HvLabel
{
public:
    explicit SpinBoxLabel(HvWidget *parent, const std::string &text = std::string());

    void mouseButtonPressEvent(HvMouseEvent *event) override;
    void wheelEvent(HvWheelEvent *event) override;
    // Hands every key on to the spin box.
    void keyPressEvent(HvKeyEvent *event) override;
};

#endif
