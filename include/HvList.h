#ifndef HVLIST_H
#define HVLIST_H

#include "HvExport.h"
#include "HvWidget.h"

#include <cstddef>
#include <cstdint>

class HvModel;
class HvScroolbar;

// A column of text rows, one per item of a model, all of the model's item
// height. A left click selects the row under the pointer through the model;
// the list repaints whenever the model emits modelChanged or one of its row
// notices.
//
// The list scrolls itself: it shows the rows from its first visible row on,
// which the wheel, setFirstVisibleRow, scrollToRow and an attached scroll
// bar move. The selection is a row of the model, so it stays on its item
// while the rows scroll. Painting asks only for the rows that show, however
// many the model has. With the focus, the arrow keys, PageUp, PageDown,
// Home and End move the selection and scroll to it.
//
// Each row takes the text colour and the font its item gives; an item that
// gives none keeps those of the row above, and the first row that shows
// starts white in the default font. The selected row is drawn white, which
// carries on to the rows below it that give no colour of their own.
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

    // The model row shown at the top; 0 at first. Setting it keeps it
    // between 0 and the row that puts the last row at the bottom edge,
    // repaints, moves the scroll bar and emits scrolled when it changed.
    void setFirstVisibleRow(std::size_t row);
    std::size_t firstVisibleRow() const;
    // Rows that fit whole in the list's height; at least 1 while the model
    // has a usable row height, else 0.
    std::size_t visibleRowCount() const;
    // Scrolls as little as it takes to show `row` whole.
    void scrollToRow(std::size_t row);
    // Scrolls by a number of rows, up when negative.
    void scrollBy(int64_t rows);
    // The model row under a point of the list, or HvModel::NoSelection
    // where there is none.
    std::size_t rowAt(const HvPoint &point) const;

    // A scroll bar that shows and moves the first visible row: the list
    // keeps its range, page and value, and follows the user's steps on it.
    // Null lets go of it. The bar stays where the program put it.
    void setScrollBar(HvScroolbar *bar);
    // The bar attached, the list's own, or null.
    HvScroolbar *scrollBar() const;
    // A bar of the list's own along its right edge, shown while the rows do
    // not fit; off until asked for. Attaching another bar turns it off.
    void setShowsScrollBar(bool shows);
    bool showsScrollBar() const;

    // The model's selection.
    std::size_t selectedIndex() const;
    void clearSelection();

    // Left presses select; everything else, double clicks included, does
    // nothing: a double click selects once, with its first press.
    void mouseButtonPressEvent(HvMouseEvent *event) override;
    void mouseButtonReleaseEvent(HvMouseEvent *event) override;
    void mouseDoubleClickEvent(HvMouseEvent *event) override;
    void mouseMoveEvent(HvMouseEvent *event) override;
    // Three rows a notch; a notch that cannot scroll goes on to the parent.
    void wheelEvent(HvWheelEvent *event) override;
    void keyPressEvent(HvKeyEvent *event) override;
    void keyReleaseEvent(HvKeyEvent *event) override;
    void resizeEvent(HvResizeEvent *event) override;
    void paintEvent(HvPaintEvent *event) override;

    // The first visible row after it changed.
    HV_ACTION(scrolled, std::size_t);

private:
    HvListImpl *impl() const;
};

#endif
