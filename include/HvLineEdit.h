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
class HV_EXPORT HvLineEdit : public HvWidget
{
public:
    class HvLineEditImpl;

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
    // Move the cursor to 0 or after the last byte; the selection stays.
    void moveCursorToFront();
    void moveCursorToBack();

    // The insertion index, 0 to the text size; while selecting, the anchor.
    int cursorIndex() const;
    // Whether a selection is active, and its byte range, end excluded.
    bool isSelectionMode() const;
    int selectionStart() const;
    int selectionEnd() const;
    // Whether the cursor line is drawn at the next paint.
    bool isCursorHidden() const;

    void keyPressEvent(HvKeyEvent *event) override;
    void mouseButtonPressEvent(HvMouseEvent *event) override;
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

private:
    HvLineEditImpl *impl() const;
};

#endif
