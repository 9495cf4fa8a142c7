#ifndef HVCOMBOPOPUP_H
#define HVCOMBOPOPUP_H

#include "HvExport.h"
#include "HvWidget.h"

#include <string>

class HvComboBox;
class HvKeyEvent;

// The open list of a combo box: one popup over the whole top-level widget,
// transparent but for the list's panel. Covering the window, it takes
// every click while open, so a click outside the panel closes it; it holds
// the keyboard focus meanwhile and gives it back when it closes. It reads
// the items from the combo box, which closes it on any change of them, and
// deletes itself once closed.
class HV_HIDDEN HvComboPopup : public HvWidget
{
public:
    class HvComboPopupImpl;

    // Opens the list of `combo` in its window, below the box or above it,
    // with the current item highlighted; `focusBack` gets the focus when
    // it closes. Null outside a shown window or without items.
    static HvComboPopup *open(HvComboBox *combo, HvWidget *focusBack);

    // Closes with nothing chosen and gives the focus back.
    void dismiss();
    // The row the keys and the pointer point at.
    int highlighted() const;
    // The panel, in window coordinates.
    HvRect panelRect() const;

    void mouseMoveEvent(HvMouseEvent *event) override;
    void mouseButtonPressEvent(HvMouseEvent *event) override;
    void mouseButtonReleaseEvent(HvMouseEvent *event) override;
    void mouseDoubleClickEvent(HvMouseEvent *event) override;
    void wheelEvent(HvWheelEvent *event) override;
    void keyPressEvent(HvKeyEvent *event) override;
    void paintEvent(HvPaintEvent *event) override;

private:
    HvComboPopup(HvWidget *top, HvComboBox *combo);
    HvComboPopupImpl *impl() const;
};

// The first item after `after` (wrapping round, `after` itself last) whose
// text starts with `typed`, letters of either case alike; -1 when none.
HV_HIDDEN int hvComboItemStartingWith(const HvComboBox *combo, const std::string &typed, int after);

// The text a key typed for the search by first letters: the input
// method's, or the key's own for a plain ASCII key; empty for Space,
// control characters and keys that type nothing.
HV_HIDDEN std::string hvComboTypedText(const HvKeyEvent *event);

#endif
