#ifndef HVTABWIDGET_H
#define HVTABWIDGET_H

#include "HvExport.h"
#include "HvObserver.h"
#include "HvRect.h"
#include "HvWidget.h"

#include <string>

// Pages under a bar of tabs, one page shown at a time. A page is any widget
// made as a child of the tab widget and added with a label; only the
// current page is visible and laid out (it fills the room below the bar),
// the others stay hidden until they become current. A click on a tab, Left
// and Right (Home and End) while the bar has the focus, and Ctrl+Tab or
// Ctrl+Shift+Tab anywhere inside the tab widget switch pages. Tabs that do
// not fit scroll: arrows at the right end of the bar and the wheel over it
// move them, and the current tab always scrolls into view. The bar is drawn
// on the tab widget's background, in its font.
class HV_EXPORT HvTabWidget : public HvWidget
{
public:
    class HvTabWidgetImpl;

    explicit HvTabWidget(HvWidget *parent);

    // Adds a tab for `page` and returns its index; an index outside the
    // tabs appends. The first page added becomes current. A page that is
    // not a child of the tab widget, or that has a tab already, is refused
    // with an error in the log, and -1.
    int addTab(HvWidget *page, const std::string &label);
    int insertTab(int index, HvWidget *page, const std::string &label);
    // Takes the tab away; its page stays a child, hidden (delete it to be
    // rid of it). A page that is deleted loses its tab by itself. Removing
    // the current tab makes the next one current, or the previous one when
    // it was last.
    void removeTab(int index);
    void setTabText(int index, const std::string &label);
    // Empty outside the tabs.
    std::string tabText(int index) const;
    int count() const;
    // The page of a tab, null outside the tabs; the tab of a page, or -1.
    HvWidget *page(int index) const;
    int indexOf(const HvWidget *page) const;

    // An index outside the tabs is ignored. Emits currentChanged when the
    // current tab changes; the keyboard focus in the page that goes hidden
    // moves to the bar.
    void setCurrentIndex(int index);
    // -1 without tabs.
    int currentIndex() const;
    HvWidget *currentPage() const;
    // Where the current page goes, in the tab widget's coordinates.
    HvRect pageRect() const;
    // Where a tab is on the bar, in the tab widget's coordinates; an empty
    // rectangle for a tab scrolled out of view.
    HvRect tabRect(int index) const;

    // Ctrl+Tab the next tab (after the last, the first), Ctrl+Shift+Tab the
    // previous one; Ctrl+PageDown and Ctrl+PageUp the same.
    void keyPressEvent(HvKeyEvent *event) override;
    // The frame round the page.
    void paintEvent(HvPaintEvent *event) override;

    // The new current index, after every change, whatever made it (-1 once
    // the last tab went).
    HV_ACTION(currentChanged, int);

private:
    HvTabWidgetImpl *impl() const;
};

#endif
