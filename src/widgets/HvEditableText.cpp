/*
 * Holds the text as bytes, with a cursor, an anchor and two stacks of edits. insert() and erase()
 * choose a byte range and pass it to replace(), which records the edit, changes the text and drops
 * the selection. undo() and redo() move edits from one stack to the other and replay them through
 * apply(). Moves find their target with boundary() and go through setCursor(), which closes the
 * open run so that the next edit starts a new undo step.
 */
#include "widgets/HvEditableText.h"

#include "paint/HvTextBreaks.h"
#include "paint/HvValidUtf8.h"

#include <algorithm>

namespace {

// How much text around a position is enough to find its next boundary;
// grapheme clusters and words longer than that make the window grow.
const std::size_t characterWindow = 64;
const std::size_t wordWindow = 256;
// Steps past this many are forgotten, oldest first.
const std::size_t maximumUndoSteps = 1000;

bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

void HvEditableText::setText(const std::string &text)
{
    // Recorded first, because it needs the size of the old text.
    m_lastChange = Change{0, m_text.size(), text.size()};
    m_text = text;
    m_cursor = m_anchor = m_text.size();
    m_undo.clear();
    m_redo.clear();
    m_runOpen = false;
}

std::string HvEditableText::selectedText() const
{
    return m_text.substr(selectionStart(), selectionEnd() - selectionStart());
}

std::size_t HvEditableText::characterCount(std::size_t from, std::size_t to) const
{
    std::size_t count = 0;
    // The count is right only if `from` is the start of a character, as the steps go on from
    // there.
    for (std::size_t at = from; at < to; at += hvCharacterLength(m_text, at))
        ++count;
    return count;
}

void HvEditableText::setCursor(std::size_t position, bool extend)
{
    position = std::min(position, m_text.size());
    // A position inside a sequence goes back to the sequence's start; a
    // continuation byte that belongs to none is a character of its own.
    std::size_t start = position;
    // Three steps back are enough, as a UTF-8 sequence has at most four bytes. For a two-byte
    // character at 0, position 1 steps back to 0, whose length 2 reaches past 1, so the cursor
    // goes to 0.
    for (int back = 0;
         back < 3 && start > 0 && start < m_text.size() && isContinuation(m_text[start]); ++back)
        --start;
    if (start < position && start + hvCharacterLength(m_text, start) > position)
        position = start;
    m_cursor = position;
    if (!extend)
        m_anchor = position;
    // Happens even when the cursor stays where it was, so a click in the middle of typing also
    // starts a new undo step.
    m_runOpen = false;
}

std::size_t HvEditableText::boundary(std::size_t position, Unit unit, bool forward) const
{
    if (unit == Whole)
        return forward ? m_text.size() : 0;
    // Only a slice around the position is analysed, so a move in a long text stays cheap. The
    // slice grows fourfold until a boundary turns up or it reaches the text's end in the direction
    // of the move, which ends the loop.
    for (std::size_t window = unit == Word ? wordWindow : characterWindow;; window *= 4) {
        std::size_t from = position > window ? position - window : 0;
        // Both ends of the slice are shifted forward off continuation bytes, so that the cut does
        // not split a sequence.
        while (from > 0 && from < position && isContinuation(m_text[from]))
            ++from;
        std::size_t to = std::min(m_text.size(), position + window);
        while (to < m_text.size() && isContinuation(m_text[to]))
            ++to;
        const std::vector<HvTextBreak> breaks = hvTextBreaks(m_text.substr(from, to - from));
        auto stops = [unit, forward](const HvTextBreak &b) {
            if (unit == Character)
                return b.cursor;
            return forward ? b.wordEnd : b.wordStart;
        };
        if (forward) {
            for (const HvTextBreak &b : breaks) {
                // A break at the slice's end may come from the cut alone, so it counts only at the
                // end of the text. In a single word of 1000 bytes, from 0, the break at 256 is
                // refused; the next window of 1024 reaches the end and gives 1000.
                if (from + b.offset > position && stops(b) &&
                    (from + b.offset < to || to == m_text.size()))
                    return from + b.offset;
            }
            if (to == m_text.size())
                return m_text.size();
        } else {
            for (auto b = breaks.rbegin(); b != breaks.rend(); ++b) {
                // The mirror case: a break at the slice's start counts only where the text itself
                // starts.
                if (from + b->offset < position && stops(*b) && (b->offset > 0 || from == 0))
                    return from + b->offset;
            }
            if (from == 0)
                return 0;
        }
    }
}

void HvEditableText::move(Unit unit, bool forward, bool extend)
{
    // Without Shift, a selection collapses to the side the move goes to.
    if (hasSelection() && !extend && unit == Character) {
        setCursor(forward ? selectionEnd() : selectionStart(), false);
        return;
    }
    setCursor(boundary(m_cursor, unit, forward), extend);
}

void HvEditableText::selectAll()
{
    m_anchor = 0;
    m_cursor = m_text.size();
    m_runOpen = false;
}

void HvEditableText::selectWordAt(std::size_t position)
{
    setCursor(position, false);
    // setCursor() may have moved the position back to the start of a character.
    position = m_cursor;
    const std::size_t from = position > wordWindow ? position - wordWindow : 0;
    const std::size_t to = std::min(m_text.size(), position + wordWindow);
    std::size_t start = from, end = to;
    // Keeps the last word break at or before the position and the first one after it. In "one two"
    // the breaks are 0, 3, 4 and 7: position 5 selects 4 to 7, and position 3 selects the space, 3
    // to 4.
    for (const HvTextBreak &b : hvTextBreaks(m_text.substr(from, to - from))) {
        if (!b.wordStart && !b.wordEnd)
            continue;
        if (from + b.offset <= position) {
            start = from + b.offset;
        } else {
            end = from + b.offset;
            break;
        }
    }
    setCursor(start, false);
    setCursor(end, true);
}

std::string HvEditableText::fitted(const std::string &text, std::size_t replacedCharacters) const
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (m_singleLine && (text[at] == '\n' || text[at] == '\r')) {
            // A CR LF pair counts as one line break and gives one space, not two.
            if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
            result += ' ';
        } else {
            result += text[at];
        }
    }
    if (m_maximumLength == 0)
        return result;
    // Characters about to be replaced make room: with a limit of 10, 8 characters and 3 of them
    // selected, 5 are kept and 5 more fit.
    const std::size_t kept = characterCount(0, m_text.size()) - replacedCharacters;
    // The text can already exceed the limit, since setText() does not cut it; the test avoids an
    // unsigned wrap to a huge room.
    std::size_t room = m_maximumLength > kept ? m_maximumLength - kept : 0;
    std::size_t end = 0;
    while (end < result.size() && room > 0) {
        end += hvCharacterLength(result, end);
        --room;
    }
    result.resize(end);
    return result;
}

// A typed insertion right after the typed insertion before it, or an erasure
// next to the one before it, joins that step while the run is open.
void HvEditableText::replace(std::size_t from, std::size_t to, const std::string &text, bool typed,
                             bool erasing)
{
    // Takes the cursor and anchor from before the change. A joined edit is not pushed, so the step
    // keeps the values from the start of its run and undo returns there.
    Edit edit{from, m_text.substr(from, to - from), text, m_cursor, m_anchor, typed, erasing};
    Edit *last = m_runOpen && !m_undo.empty() ? &m_undo.back() : nullptr;
    bool joined = false;
    // Text typed over a selection removes something and so starts its own step. "a" typed at 0 and
    // "b" at 1 join, as 0 + 1 is where the second begins.
    if (last && typed && last->typed && edit.removed.empty() &&
        last->at + last->inserted.size() == from) {
        last->inserted += text;
        joined = true;
    } else if (last && erasing && last->erasing && text.empty()) {
        // BackSpace ends where the last erasure began, so its bytes go in front: from the end of
        // "abc", two presses give "bc" removed at 1. Delete stays at the same offset, so its bytes
        // go behind.
        if (to == last->at) {
            last->at = from;
            last->removed.insert(0, edit.removed);
            joined = true;
        } else if (from == last->at) {
            last->removed += edit.removed;
            joined = true;
        }
    }
    if (!joined) {
        m_undo.push_back(edit);
        if (m_undo.size() > maximumUndoSteps)
            m_undo.erase(m_undo.begin());
    }
    // Undone edits hold offsets into a text that no longer exists after this change.
    m_redo.clear();
    m_lastChange = Change{from, to - from, text.size()};
    m_text.replace(from, to - from, text);
    m_cursor = m_anchor = from + text.size();
    m_runOpen = typed || erasing;
}

bool HvEditableText::insert(const std::string &text, bool typed)
{
    const std::string fitting = fitted(text, characterCount(selectionStart(), selectionEnd()));
    // When nothing fits, a selection is still replaced by nothing, which counts as a change.
    if (fitting.empty() && !hasSelection())
        return false;
    replace(selectionStart(), selectionEnd(), fitting, typed, false);
    return true;
}

bool HvEditableText::erase(Unit unit, bool forward)
{
    if (hasSelection()) {
        // Passed as not erasing, so that removing a selection is an undo step of its own.
        replace(selectionStart(), selectionEnd(), std::string(), false, false);
        return true;
    }
    const std::size_t target = boundary(m_cursor, unit, forward);
    if (target == m_cursor)
        return false;
    replace(std::min(target, m_cursor), std::max(target, m_cursor), std::string(), false, true);
    return true;
}

void HvEditableText::apply(const Edit &edit, bool backwards)
{
    // Offsets fit only if the text is as it was right after the edit (or right before it, going
    // forward); taking edits from the top of each stack ensures that.
    if (backwards) {
        m_lastChange = Change{edit.at, edit.inserted.size(), edit.removed.size()};
        m_text.replace(edit.at, edit.inserted.size(), edit.removed);
        m_cursor = edit.cursorBefore;
        m_anchor = edit.anchorBefore;
    } else {
        m_lastChange = Change{edit.at, edit.removed.size(), edit.inserted.size()};
        m_text.replace(edit.at, edit.removed.size(), edit.inserted);
        m_cursor = m_anchor = edit.at + edit.inserted.size();
    }
    m_runOpen = false;
}

bool HvEditableText::undo()
{
    if (m_undo.empty())
        return false;
    // Applied before the move below, which may empty the edit's strings.
    apply(m_undo.back(), true);
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
    return true;
}

bool HvEditableText::redo()
{
    if (m_redo.empty())
        return false;
    apply(m_redo.back(), false);
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
    return true;
}
