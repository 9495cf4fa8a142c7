#ifndef HVEDITABLETEXT_H
#define HVEDITABLETEXT_H

#include "HvExport.h"

#include <cstddef>
#include <string>
#include <vector>

// The editing core of the text widgets: a UTF-8 text with a cursor and a
// selection, moved by characters as they are drawn (grapheme clusters, which
// Pango finds for the script) or by words, edits that replace the selection,
// and undo and redo that take a run of typing as one step. Bytes that are not
// UTF-8 stay as they were given and count as one character each; no edit or
// move ever splits a character. Positions are byte offsets into the text.
class HV_HIDDEN HvEditableText
{
public:
    enum Unit
    {
        Character,
        Word,
        // To the start or end of the text (of the line, in a single line).
        Whole
    };

    // Replaces the text, with the cursor at its end and no selection; undo
    // forgets what came before.
    void setText(const std::string &text);
    const std::string &text() const { return m_text; }

    std::size_t cursor() const { return m_cursor; }
    std::size_t anchor() const { return m_anchor; }
    bool hasSelection() const { return m_cursor != m_anchor; }
    std::size_t selectionStart() const { return std::min(m_cursor, m_anchor); }
    std::size_t selectionEnd() const { return std::max(m_cursor, m_anchor); }
    std::string selectedText() const;

    // Line breaks in inserted text become spaces in a single-line text.
    void setSingleLine(bool singleLine) { m_singleLine = singleLine; }
    // The most characters the text takes; insertions are cut to fit. 0 for
    // no limit.
    void setMaximumLength(std::size_t characters) { m_maximumLength = characters; }
    std::size_t maximumLength() const { return m_maximumLength; }

    // The cursor onto the character boundary at or before `position`; with
    // `extend` the selection's anchor stays, else the selection is dropped.
    void setCursor(std::size_t position, bool extend);
    void move(Unit unit, bool forward, bool extend);
    void selectAll();
    // The word at `position`, or the run of spaces there.
    void selectWordAt(std::size_t position);

    // Each returns whether the text changed. `typed` joins the insertion to
    // the typing run before it, so that one undo takes back the whole run.
    bool insert(const std::string &text, bool typed = false);
    // Erases the selection, or else the unit before (or after) the cursor.
    bool erase(Unit unit, bool forward);
    bool undo();
    bool redo();
    bool canUndo() const { return !m_undo.empty(); }
    // Where the latest change of the text fell: `removed` bytes at `at` gave
    // way to `inserted` bytes. For widgets that lay the text out in pieces.
    struct Change
    {
        std::size_t at;
        std::size_t removed;
        std::size_t inserted;
    };
    const Change &lastChange() const { return m_lastChange; }
    bool canRedo() const { return !m_redo.empty(); }

    // The character boundary next to `position`, by grapheme or by word.
    std::size_t boundary(std::size_t position, Unit unit, bool forward) const;
    // The number of characters in [from, to).
    std::size_t characterCount(std::size_t from, std::size_t to) const;

private:
    struct Edit
    {
        std::size_t at;
        std::string removed;
        std::string inserted;
        std::size_t cursorBefore;
        std::size_t anchorBefore;
        bool typed;
        bool erasing;
    };

    void replace(std::size_t from, std::size_t to, const std::string &text, bool typed,
                 bool erasing);
    void apply(const Edit &edit, bool backwards);
    std::string fitted(const std::string &text, std::size_t replacedCharacters) const;

    std::string m_text;
    std::size_t m_cursor = 0;
    std::size_t m_anchor = 0;
    bool m_singleLine = false;
    std::size_t m_maximumLength = 0;
    Change m_lastChange{0, 0, 0};
    std::vector<Edit> m_undo;
    std::vector<Edit> m_redo;
    // Whether the next typed insertion may join the last edit: any move or
    // other edit in between starts a new step.
    bool m_runOpen = false;
};

#endif
