#ifndef HVGROUPBOX_H
#define HVGROUPBOX_H

#include "HvExport.h"
#include "HvRect.h"
#include "HvWidget.h"

#include <string>

// A titled frame around related widgets: the title along the top, a frame
// below it. Make the widgets (or a container) its children and place them
// in contentsRect(); the frame is never painted over.
class HV_EXPORT HvGroupBox : public HvWidget
{
public:
    class HvGroupBoxImpl;

    HvGroupBox(HvWidget *parent, const std::string &title);

    // The widget's title, shown along the top; repaints.
    void setTitle(const std::string &title);
    // The room inside the frame, in the group box's coordinates.
    HvRect contentsRect() const;

    void paintEvent(HvPaintEvent *event) override;

private:
    HvGroupBoxImpl *impl() const;
};

#endif
