#ifndef HVFLOWCONTAINER_H
#define HVFLOWCONTAINER_H

#include "HvContainer.h"
#include "HvExport.h"

class HvWidget;

// Places its items left to right in rows, starting a new row whenever the
// next item would cross the right margin, then sets its own height to fit
// the rows; its width stays. Rows start at (margin + spacing, margin +
// spacing) of the widget the items live in, wherever the container itself
// is, and every row is as high as the tallest item. Alignments, the
// hidden-items rule and the orientation play no part: hidden items are
// placed like the others. Everything else is the box container's.
class HV_EXPORT HvFlowContainer : public HvContainer
{
public:
    explicit HvFlowContainer(HvWidget *parent);

    void layout() override;
};

#endif
