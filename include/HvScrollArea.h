#ifndef HVSCROLLAREA_H
#define HVSCROLLAREA_H

#include "HvExport.h"
#include "HvWidget.h"

// A window onto a content widget larger than itself: the viewport shows part
// of the content, and a vertical and a horizontal scroll bar appear when the
// content is taller or wider than the viewport. The wheel scrolls it (a
// notch that a widget of the content leaves alone comes here), and so do
// the arrow keys, Page Up, Page Down, Home and End while the area or its
// viewport has the focus. The viewport cuts the content off at its edges;
// widgets of the content that lie wholly outside it are not painted.
//
// The content is any widget made as a child of viewport(). With
// setResizesContent(true) the area gives it the viewport's size, but never
// less than its minimum size, so a widget laid out by containers fills the
// area while it fits and scrolls once it does not:
//
//   auto *area = new HvScrollArea(window);
//   auto *page = new HvWidget(area->viewport());
//   page->setMinimumSize(column->minimumSize()); // its containers' minimum
//   area->setResizesContent(true);
//   area->setContent(page);
//
// The area does not notice that its content changed size by itself: call
// updateGeometry() then.
class HV_EXPORT HvScrollArea : public HvWidget
{
public:
    class HvScrollAreaImpl;

    explicit HvScrollArea(HvWidget *parent);

    // The parent of the content.
    HvWidget *viewport() const;
    // Shows `content`, which must be a child of viewport(); any other widget
    // is ignored. Null shows nothing. The area does not delete the content
    // it stops showing.
    void setContent(HvWidget *content);
    // Null once the content has died.
    HvWidget *content() const;

    // Off by default: the content keeps the size the program gives it.
    void setResizesContent(bool resizes);
    bool resizesContent() const;

    // The point of the content at the viewport's top-left corner, held
    // between (0, 0) and maximumScrollPosition().
    void setScrollPosition(const HvPoint &position);
    HvPoint scrollPosition() const;
    HvPoint maximumScrollPosition() const;
    // Scrolls as little as it takes to show `rect`, in the content's
    // coordinates (its top-left corner first when it does not fit).
    void ensureVisible(const HvRect &rect);
    // Lays out the viewport and the bars again, for a content that changed
    // its size.
    void updateGeometry();
    bool isVerticalBarShown() const;
    bool isHorizontalBarShown() const;
    // The thickness of a scroll bar.
    static int barThickness();

    void resizeEvent(HvResizeEvent *event) override;
    void wheelEvent(HvWheelEvent *event) override;
    void keyPressEvent(HvKeyEvent *event) override;

    // The scroll position after it changed.
    HV_ACTION(scrolled, HvPoint);

private:
    HvScrollAreaImpl *impl() const;
};

#endif
