#ifndef HVLINEEDIT_H
#define HVLINEEDIT_H

#include "HvColor.h"
#include "HvExport.h"
#include "HvWidget.h"

#include <string>

// A single-line text editor. One byte is one character everywhere: in the
// cursor and selection indices, in the lengths and in the widths measured;
// a byte that is not part of a UTF-8 sequence is drawn as its Latin-1
// character. While it has the keyboard focus the widget edits its text from
// key presses, shows a cursor line that blinks every 800 ms and scrolls the
// text so that the edited position stays in view; a mouse press gives it the
// focus. Shift with Home, End, Left or Right selects, Control+A selects all.
// There is no clipboard, no undo and no mouse selection. The pointer over it
// is the I-beam.
//
// That is the byte mode, every line edit's default. The standard mode edits
// as people expect: the cursor, Backspace and Delete move by characters as
// they are drawn; typing, Backspace, Delete and paste replace the selection;
// the mouse selects (press and drag, Shift+click extends, a double click
// selects a word, a triple click everything); Control with Left, Right,
// Backspace and Delete works by words; Control+Z undoes a run of typing,
// Control+Shift+Z and Control+Y redo; there may be a maximum length and a
// password mode. Indices are byte offsets into the UTF-8 text, always at a
// character's start.
class HV_EXPORT HvLineEdit : public HvWidget
{
public:
    class HvLineEditImpl;
    enum EditingMode
    {
        ByteMode = 0,
        StandardMode = 1
    };

    explicit HvLineEdit(HvWidget *parent, const std::string &text = std::string());
    // Stops the cursor timer before the widget goes.
    ~HvLineEdit() override;

    // Drops the selection and replaces the text. A cursor at or beyond the
    // new size moves onto the last byte (not after it). Emits nothing.
    void setText(const std::string &text);
    std::string text() const;
    // Takes effect with the next repaint.
    void setCursorColor(const HvColor &color);
    HvColor cursorColor() const;
    // Shows the cursor line and starts its blinking, or hides it and stops.
    void showCursor();
    void hideCursor();
    // Move the cursor to 0 or after the last byte; the selection stays. In
    // standard mode, where the cursor is the selection's moving end, the
    // selection goes, as setCursorIndex does.
    void moveCursorToFront();
    void moveCursorToBack();
    // Puts the cursor at a byte index, held to 0 .. the text size, and drops
    // the selection. In standard mode an index inside a character goes to the
    // character's start, and selectionChanged follows when a selection went.
    void setCursorIndex(int index);

    // The insertion index, 0 to the text size; while selecting, the anchor.
    int cursorIndex() const;
    // Whether a selection is active, and its byte range, end excluded.
    bool isSelectionMode() const;
    int selectionStart() const;
    int selectionEnd() const;
    // Whether the cursor line is drawn at the next paint.
    bool isCursorHidden() const;

    // Switching keeps the text; the cursor goes to its end, with no
    // selection.
    void setEditingMode(EditingMode mode);
    EditingMode editingMode() const;
    // The mode of the line edits made after the call; ByteMode at first.
    static void setDefaultEditingMode(EditingMode mode);
    static EditingMode defaultEditingMode();

    // Standard mode. The most characters the text may hold, 0 (the default)
    // for no limit; typing and pasting stop there, setText does not.
    void setMaximumLength(int characters);
    int maximumLength() const;
    // Shows a bullet for each character; nothing is copied from it.
    void setPasswordMode(bool password);
    bool isPasswordMode() const;
    std::string selectedText() const;
    void selectAll();
    void undo();
    void redo();

    void keyPressEvent(HvKeyEvent *event) override;
    void keyReleaseEvent(HvKeyEvent *event) override;
    void mouseButtonPressEvent(HvMouseEvent *event) override;
    void mouseMoveEvent(HvMouseEvent *event) override;
    void mouseButtonReleaseEvent(HvMouseEvent *event) override;
    void focusEvent(HvFocusEvent *event) override;
    void resizeEvent(HvResizeEvent *event) override;
    void paintEvent(HvPaintEvent *event) override;

    // After a printable key, Backspace or Delete, changed or not, with the
    // whole text.
    HV_ACTION(textEdited, const std::string &);
    HV_ACTION(enterPressed);
    // After Return, and when the focus leaves while the cursor blinks.
    HV_ACTION(editingFinished);
    HV_ACTION(escapePressed);
    // Standard mode: after the selected range changed, by keys, the mouse or
    // the program.
    HV_ACTION(selectionChanged);

private:
    HvLineEditImpl *impl() const;
};

#endif
