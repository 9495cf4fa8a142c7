#ifndef HVFLOWCONTAINER_H
#define HVFLOWCONTAINER_H

#include "HvContainer.h"
#include "HvExport.h"

class HvWidget;

// Places its items left to right in rows, starting a new row whenever the
// next item would cross the right margin, then sets its own height to fit
// the rows; its width stays. Every row is as high as the tallest item.
// Alignments, the hidden-items rule and the orientation play no part:
// hidden items are placed like the others. Everything else is the box
// container's. Widgets added one at a time, no taller than the rows, are
// placed after the others while nothing else changed, so a flow of any
// length costs the same per widget added.
//
// Where the rows start: by default at (margin + spacing, margin + spacing)
// of the widget the items live in, wherever the container itself is, so a
// flow sits on a widget of its own. setPlacesInOwnRect(true) starts them at
// that offset from the container's position instead, so that a flow can sit
// in a column of other items, which moves it and gives it its width.
class HV_EXPORT HvFlowContainer : public HvContainer
{
public:
    explicit HvFlowContainer(HvWidget *parent);

    void layout() override;

    // Rows start in the container's own rectangle instead of at the origin
    // of the widget; lays out when changed.
    void setPlacesInOwnRect(bool inOwnRect);
    bool placesInOwnRect() const;
};

#endif
