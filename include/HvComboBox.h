#ifndef HVCOMBOBOX_H
#define HVCOMBOBOX_H

#include "HvExport.h"
#include "HvObserver.h"
#include "HvWidget.h"

#include <string>

class HvLineEdit;

// A closed box that shows the current item of a list of texts, and opens
// the whole list under it (above it when only there it fits) to choose
// another. A press or Space, Alt+Down or F4 opens the list; in it the
// arrows, Page Up, Page Down, Home and End move the highlight, Return or
// Space or a click chooses, and Escape or a click outside closes it with
// nothing changed. Typing a letter, open or closed, moves to the next item
// that starts with it. Closed, Up and Down step to the previous and next
// item, Home and End to the first and the last.
//
// The editable variant holds a line edit in place of the shown text: the
// user may type any text, Return makes the item of that text current,
// appending it first when the list has none, and a choice from the list
// fills the line edit. The line edit then takes the focus for the box.
class HV_EXPORT HvComboBox : public HvWidget
{
public:
    class HvComboBoxImpl;

    explicit HvComboBox(HvWidget *parent);
    // Closes the open list first, handing the focus back to the box, which
    // passes it on as it dies.
    ~HvComboBox() override;

    // Items. An index outside the list appends (insert) or is ignored
    // (remove, set). The current item stays the current one while others
    // come and go: its index follows it; removing it makes the next one
    // current, or the previous one when it was last. The first item added
    // to an empty list becomes current. Any change closes the open list.
    void addItem(const std::string &text);
    void insertItem(int index, const std::string &text);
    void removeItem(int index);
    void setItemText(int index, const std::string &text);
    // Empty outside the list.
    std::string itemText(int index) const;
    int count() const;
    // Removes every item: nothing is current.
    void clear();
    // The first item whose text is `text`, or -1.
    int findText(const std::string &text) const;

    // -1, or an index outside the list, leaves no item current. Emits
    // currentIndexChanged when the index changes.
    void setCurrentIndex(int index);
    // -1 when no item is current.
    int currentIndex() const;
    // The current item's text; in the editable variant, the line edit's.
    std::string currentText() const;

    // Makes or removes the line edit; the current item's text fills it.
    void setEditable(bool editable);
    bool isEditable() const;
    // The editable variant's line edit, else null; null too once the
    // application deleted it.
    HvLineEdit *lineEdit() const;

    // How many rows the open list shows before it scrolls; at least 1.
    void setMaxVisibleItems(int count);
    int maxVisibleItems() const;

    // Opens the list over the window, the current item highlighted; nothing
    // happens outside a shown window or without items.
    void showPopup();
    // Closes the list with nothing changed.
    void hidePopup();
    bool isPopupVisible() const;

    void mouseButtonPressEvent(HvMouseEvent *event) override;
    void mouseDoubleClickEvent(HvMouseEvent *event) override;
    void keyPressEvent(HvKeyEvent *event) override;
    // Hears whether Alt is held, for Alt+Down.
    void shortcutEvent(HvKeyEvent *event) override;
    void hoverEvent(HvHoverEvent *event) override;
    void paintEvent(HvPaintEvent *event) override;

    // The new current index (-1 for none), after every change, whatever
    // made it, and after the current item was removed.
    HV_ACTION(currentIndexChanged, int);
    // The editable variant's text, after each edit the user made.
    HV_ACTION(editTextChanged, const std::string &);

private:
    HvComboBoxImpl *impl() const;
};

#endif
