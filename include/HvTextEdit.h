#ifndef HVTEXTEDIT_H
#define HVTEXTEDIT_H

#include "HvExport.h"
#include "HvWidget.h"

#include <cstddef>
#include <string>

// A multi-line text editor. It edits a UTF-8 text as people expect, as the
// line edit's standard mode does: by characters as they are drawn and by
// words, typing over the selection, mouse selection (press and drag,
// Shift+click, a double click for a word, a triple click for everything),
// undo and redo of typing runs; Return starts a new line, Up, Down, PageUp
// and PageDown move by lines, Home and End go to the ends of the line, and
// with Control to the ends of the text. Lines wrap at the widget's width, or
// with NoWrap run on and scroll sideways; a scroll bar at the right shows
// where the view is and scrolls it, as the wheel does. Only the lines in view
// are laid out and drawn, so a text of many megabytes edits as fast as a
// short one. Positions are byte offsets into the text, always at a
// character's start; bytes that are not UTF-8 stay as given and count as one
// character each. Tab moves the focus on.
class HV_EXPORT HvTextEdit : public HvWidget
{
public:
    class HvTextEditImpl;
    enum WrapMode
    {
        NoWrap = 0,
        WrapAtWidth = 1
    };

    explicit HvTextEdit(HvWidget *parent, const std::string &text = std::string());
    ~HvTextEdit() override;

    // Replaces the text, with the cursor at its start, the view at the top
    // and nothing to undo. Emits textChanged when the text differs, and
    // selectionChanged when a selection went.
    void setText(const std::string &text);
    const std::string &text() const;
    // Adds the text as a paragraph of its own at the end; a cursor at the
    // end stays at the end, so a log view follows what is appended. Undo
    // takes it back like an edit. Emits textChanged.
    void append(const std::string &text);

    void setWrapMode(WrapMode mode);
    WrapMode wrapMode() const;
    // Keys and the mouse move and select but never change the text; the
    // program still may.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    // The cursor (the selection's moving end) and the selection's range,
    // end excluded.
    std::size_t cursorPosition() const;
    // Drops the selection; a position inside a character goes to its start.
    void setCursorPosition(std::size_t position);
    std::size_t selectionStart() const;
    std::size_t selectionEnd() const;
    bool hasSelection() const;
    std::string selectedText() const;
    // Selects [from, to) with the cursor at `to`.
    void setSelection(std::size_t from, std::size_t to);
    void selectAll();
    void undo();
    void redo();

    // The pixel offset of the view's top in the laid out text, and of its
    // left edge in lines that do not wrap.
    int verticalScroll() const;
    void setVerticalScroll(int offset);
    int horizontalScroll() const;

    void keyPressEvent(HvKeyEvent *event) override;
    void keyReleaseEvent(HvKeyEvent *event) override;
    void mouseButtonPressEvent(HvMouseEvent *event) override;
    void mouseMoveEvent(HvMouseEvent *event) override;
    void mouseButtonReleaseEvent(HvMouseEvent *event) override;
    void wheelEvent(HvWheelEvent *event) override;
    void resizeEvent(HvResizeEvent *event) override;
    void paintEvent(HvPaintEvent *event) override;

    // After any change of the text, by the user or the program; read text()
    // for the new one.
    HV_ACTION(textChanged);
    // After the selected range changed, by keys, the mouse or the program.
    HV_ACTION(selectionChanged);

private:
    HvTextEditImpl *impl() const;
};

#endif
