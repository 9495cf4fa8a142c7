#ifndef HVLIST_H
#define HVLIST_H

#include "HvExport.h"
#include "HvWidget.h"

class HvModel;

// A column of text rows, one per item of a model, all of the model's item
// height. A left click selects the row under the pointer through the model;
// the list repaints whenever the model emits modelChanged. It has no
// scrolling and no keyboard handling of its own.
//
// Each row takes the text colour and the font its item gives; an item that
// gives none keeps those of the row above, and rows start white in the
// default font. The selected row is drawn white, which carries on to the
// rows below it that give no colour of their own.
//
// The list does not own the model. When the model dies first, the list
// forgets it and shows no rows; a list made without a model is the same.
class HV_EXPORT HvList : public HvWidget
{
public:
    class HvListImpl;

    HvList(HvWidget *parent, HvModel *model);

    // Null once the model has died.
    HvModel *model() const;

    // Left presses select; everything else, double clicks included, does
    // nothing: a double click selects once, with its first press.
    void mouseButtonPressEvent(HvMouseEvent *event) override;
    void mouseButtonReleaseEvent(HvMouseEvent *event) override;
    void mouseDoubleClickEvent(HvMouseEvent *event) override;
    void mouseMoveEvent(HvMouseEvent *event) override;
    void wheelEvent(HvWheelEvent *event) override;
    void keyPressEvent(HvKeyEvent *event) override;
    void keyReleaseEvent(HvKeyEvent *event) override;
    void paintEvent(HvPaintEvent *event) override;

private:
    HvListImpl *impl() const;
};

#endif
