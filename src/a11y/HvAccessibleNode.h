#ifndef HVACCESSIBLENODE_H
#define HVACCESSIBLENODE_H

#include "HvExport.h"
#include "HvRect.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class HvComboBox;
class HvTabWidget;
class HvLabel;
class HvModel;
class HvObject;
class HvWidget;

// What assistive tools learn of one widget, read from its public state: the
// toolkit-neutral half of the accessibility bridge. The bridge's objects ask
// it on every question, so the answers are always those of the moment, and
// keep what they told last to see what changed.
class HV_HIDDEN HvAccessibleNode
{
public:
    // The widget families whose questions differ; a widget of an
    // application's own is a panel unless it derives from one of these.
    enum Kind
    {
        Panel,
        Window,
        Label,
        Button,
        LineEdit,
        SpinBox,
        ProgressBar,
        ScrollBar,
        List,
        MenuBar,
        CheckBox,
        RadioButton,
        Slider,
        GroupBox,
        ComboBox,
        TextEdit,
        // Its tabs are its rows; each tab's child is its page.
        TabWidget,
        Dialog,
        // A menu of a menu bar, and an item of any menu: objects, not
        // widgets, shown through the bar that owns them.
        Menu,
        MenuItem
    };

    // The optional interfaces an object of the kind answers.
    enum Interface : unsigned
    {
        ActionInterface = 1,
        ValueInterface = 2,
        TextInterface = 4,
        SelectionInterface = 8
    };

    // The states told to assistive tools, as bits of one word.
    enum State : uint32_t
    {
        Enabled = 1u << 0,
        Sensitive = 1u << 1,
        Visible = 1u << 2,
        Showing = 1u << 3,
        Focusable = 1u << 4,
        Focused = 1u << 5,
        Checkable = 1u << 6,
        Checked = 1u << 7,
        Pressed = 1u << 8,
        Editable = 1u << 9,
        SingleLine = 1u << 10,
        Selectable = 1u << 11,
        Selected = 1u << 12,
        Horizontal = 1u << 13,
        Vertical = 1u << 14,
        Active = 1u << 15,
        Indeterminate = 1u << 16,
        Modal = 1u << 17,
        Expandable = 1u << 18,
        Expanded = 1u << 19,
        MultiLine = 1u << 20,
        Defunct = 1u << 21
    };

    // A widget, or (with a row index) a row of a list or an item of a combo
    // box.
    explicit HvAccessibleNode(HvWidget *widget, long row = -1);
    // A menu or a menu item (`part`) shown through the menu bar `owner`.
    HvAccessibleNode(HvWidget *owner, HvObject *part);

    static Kind kindOf(const HvWidget *widget);
    static unsigned interfacesOf(Kind kind);

    HvWidget *widget = nullptr;
    // The list row this node stands for, -1 for the widget itself.
    long row;
    // The menu or menu item this node stands for, null for the widget.
    HvObject *part = nullptr;
    Kind kind;

    bool isDefunct() const { return !widget; }
    bool isRow() const { return row >= 0; }
    bool isPart() const { return part != nullptr; }
    // Hv::AccessibleRole.
    int role() const;
    std::string name() const;
    std::string description() const;
    uint32_t states() const;
    // Device pixels of the screen (or of the window when `inWindow`).
    HvRect extents(bool inWindow) const;

    // The children assistive tools see, in reading order. Composite widgets
    // whose parts are no controls of their own (the scroll bar's arrows, the
    // spin box's buttons) show none; a list shows its rows.
    std::vector<HvWidget *> childWidgets() const;
    std::size_t rowCount() const;
    // The menus of a menu bar, the items of a menu or of an item's submenu;
    // they follow the child widgets.
    std::vector<HvObject *> childParts() const;
    // The label naming this widget, or null.
    HvLabel *namingLabel() const;

    // Action.
    int actionCount() const;
    // Fixed words, so static strings; null for no such action.
    const char *actionName(int index) const;
    const char *actionDescription(int index) const;
    bool doAction(int index);
    bool grabFocus();

    // Value.
    double value() const;
    double minimumValue() const;
    double maximumValue() const;
    double valueStep() const;
    std::string valueText() const;
    bool setValue(double value);

    // Text, in characters (code points) as assistive tools count them.
    std::string text() const;
    int caretOffset() const;
    // The caret as a byte offset, cheap to compare from turn to turn.
    std::size_t caretByte() const;
    // Whether the widget tells every change of its text, so that it need
    // only be read again after one.
    bool tellsTextChanges() const { return kind == TextEdit; }
    bool setCaretOffset(int offset);
    // The selected range, empty (start == end) when nothing is selected.
    void selection(int &start, int &end) const;
    bool isEditable() const;
    void setText(const std::string &text);

    // Selection of a list's rows.
    bool isRowSelected(std::size_t row) const;
    bool selectRow(std::size_t row);

    // What was told last, to find changes.
    struct Told
    {
        std::string name;
        uint32_t states = 0;
        double value = 0;
        std::string text;
        // A widget that tells its text changes sets this on each.
        bool textStale = false;
        int caret = 0;
        std::size_t caretByte = 0;
        std::vector<HvWidget *> children;
        std::vector<HvObject *> parts;
        std::size_t rows = 0;
        long selectedRow = -1;
    };
    Told told;
    // The parent widget whose children the tools were told this one is in.
    HvWidget *toldParent = nullptr;
    // An item's menu (of the bar), or the item whose submenu holds it.
    HvObject *toldParentPart = nullptr;
    // Answers handed to ATK as C strings must outlive the call.
    std::string nameBuffer;
    std::string descriptionBuffer;

    long selectedRow() const;

private:
    HvModel *model() const;
    // The combo box whose item this row is, or whose node this is; null
    // for anything else.
    HvComboBox *comboBox() const;
    HvTabWidget *tabWidget() const;
    uint32_t partStates(bool barShowing) const;
    bool clicksLikeAButton() const;
};

// Offsets in UTF-8 text: assistive tools count characters, the widgets
// bytes.
HV_HIDDEN std::size_t hvByteOffsetOfCharacter(const std::string &text, long character);
HV_HIDDEN int hvCharacterOffsetOfByte(const std::string &text, std::size_t byte);
HV_HIDDEN int hvCharacterCount(const std::string &text);

#endif
