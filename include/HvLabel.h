#ifndef HVLABEL_H
#define HVLABEL_H

#include "Hv.h"
#include "HvExport.h"
#include "HvWidget.h"

#include <string>

class HvImage;

// A passive widget that shows a text, an image, or both, on its background
// colour. The image sits at the top-left corner, unscaled, and the text is
// drawn over it in the text colour and font, vertically centred by the
// font size. A label does not size itself to its text; only an image gives
// it a size.
class HV_EXPORT HvLabel : public HvWidget
{
public:
    class HvLabelImpl;

    HvLabel(HvWidget *parent, const std::string &text);
    // Sized to the image.
    HvLabel(HvWidget *parent, const HvImage &image);

    void setText(const std::string &text);
    std::string text() const;
    // Resizes the label to the image. The picture changes with the next
    // repaint, whatever causes it.
    void setImage(const HvImage &image);
    // Hv::AlignLeft, Hv::AlignRight, anything else centres. Takes effect
    // with the next repaint, whatever causes it.
    void setTextAlignment(int alignment);
    int textAlignment() const;
    // The widget (a field) that this label names for assistive tools: the
    // field takes the label's text as its name unless it has one of its
    // own. Forgotten when the buddy dies.
    void setBuddy(HvWidget *buddy);
    HvWidget *buddy() const;

    void paintEvent(HvPaintEvent *event) override;

private:
    HvLabelImpl *impl() const;
};

#endif
