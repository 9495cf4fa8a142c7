/*
 * Edits a single line of text by key, mouse and direct call, and draws it with its selection and
 * caret. Most editing calls note the selection's ends, change the shared editing core and pass the
 * old ends to finish, which builds the outcome. Drawing and hit testing both work on shownText,
 * with shownPosition translating offsets, so a password's bullets line up with the characters
 * behind them. paint stores the area and the scroll offset, and positionAt reads them, so a mouse
 * position is resolved against the picture last painted.
 */
#include "widgets/HvLineEditing.h"

#include "Hv.h"
#include "HvEvent.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "paint/HvValidUtf8.h"

#include <algorithm>
#include <vector>

namespace {

const HvColor selectionColor(52, 116, 209, 255);
// U+2022, the bullet a password shows for each character.
const std::string bullet = "\xE2\x80\xA2";

} // namespace

HvLineEditing::HvLineEditing()
{
    editing.setSingleLine(true);
}

// Keys in the standard mode: those of every text widget (hvEditByKey), and
//   Home, End     to the front / back (Shift selects)
//   Return        enter reported
//   Escape        escape reported
HvLineEditing::Outcome HvLineEditing::key(const HvKeyEvent &event)
{
    Outcome outcome;
    switch (event.key()) {
    case Hv::KeyHome:
    case Hv::KeyEnd: {
        // Read before the move, since afterwards the core reports the new ends and finish needs
        // the old ones.
        const std::size_t startBefore = editing.selectionStart();
        const std::size_t endBefore = editing.selectionEnd();
        const bool shift =
            (event.modifiers() & (Hv::ModifierShiftLeft | Hv::ModifierShiftRight)) != 0;
        editing.move(HvEditableText::Whole, event.key() == Hv::KeyEnd, shift);
        return finish(startBefore, endBefore, false);
    }
    case Hv::KeyReturn:
        outcome.enter = true;
        return outcome;
    case Hv::KeyEscape:
        outcome.escape = true;
        return outcome;
    default:
        // The outcome is filled in by hvEditByKey itself, so this branch does not go through
        // finish.
        hvEditByKey(editing, event, false, outcome);
        return outcome;
    }
}

// The position whose caret lies nearest to x, or with `nearest` false the
// start of the character under x. Carets move right as positions grow, so a
// binary search over the character boundaries finds it.
std::size_t HvLineEditing::positionAt(int x, const Measure &measure, bool nearest) const
{
    const std::string &text = editing.text();
    // Byte offsets where a caret may stand: each character's start and the end of the text. For
    // "né", whose second character takes two bytes, they are 0, 1 and 3. Starting with 0 gives
    // even an empty text one boundary, so that high below cannot wrap around.
    std::vector<std::size_t> boundaries{0};
    for (std::size_t at = 0; at < text.size();) {
        at += hvCharacterLength(text, at);
        boundaries.push_back(at);
    }
    // From the widget's coordinates to those of the whole drawn text: x 50, in an area starting at
    // 10 with 30 pixels scrolled off, gives 70.
    const int target = x - m_area.left() + m_visibleStart;
    const std::string shown = shownText();
    // Measures everything drawn before boundary i, in bullets for a password. Each call builds and
    // measures a string, which is why the search halves the range instead of walking it.
    auto caret = [&](std::size_t i) {
        return measure(shown.substr(0, shownPosition(boundaries[i])));
    };
    std::size_t low = 0, high = boundaries.size() - 1;
    while (low < high) {
        // Rounded up, so that the range shrinks each time: with low 0 and high 1, rounding down
        // would give middle 0, and low = middle would loop forever.
        const std::size_t middle = (low + high + 1) / 2;
        if (caret(middle) <= target)
            low = middle;
        else
            high = middle - 1;
    }
    // Here low is the last boundary at or left of the target, or 0 when the target lies before the
    // text. With carets at 10 and 20, target 16 steps on to 20 (4 < 6), while 15 is a tie and
    // stays at 10.
    if (nearest && low + 1 < boundaries.size() && caret(low + 1) - target < target - caret(low))
        ++low;
    return boundaries[low];
}

HvLineEditing::Outcome HvLineEditing::press(int x, int clicks, bool shift, const Measure &measure)
{
    const std::size_t startBefore = editing.selectionStart();
    const std::size_t endBefore = editing.selectionEnd();
    // A double click asks for the character under x, not the nearest caret: on the right half of a
    // word's last letter the nearest caret is already past the word. Any count above three selects
    // everything too.
    if (clicks >= 3)
        editing.selectAll();
    else if (clicks == 2)
        editing.selectWordAt(positionAt(x, measure, false));
    else
        editing.setCursor(positionAt(x, measure, true), shift);
    return finish(startBefore, endBefore, false);
}

HvLineEditing::Outcome HvLineEditing::drag(int x, const Measure &measure)
{
    const std::size_t startBefore = editing.selectionStart();
    const std::size_t endBefore = editing.selectionEnd();
    // The last argument is the one press passes for Shift, so a drag extends the selection. An x
    // beyond the area still gives a position, held within the text, and the next paint scrolls to
    // it.
    editing.setCursor(positionAt(x, measure, true), true);
    return finish(startBefore, endBefore, false);
}

HvLineEditing::Outcome HvLineEditing::paste(const std::string &text)
{
    const std::size_t startBefore = editing.selectionStart();
    const std::size_t endBefore = editing.selectionEnd();
    // The insertion runs while finish's arguments are evaluated, so the old ends must already be
    // stored above. What insert returns is reported as the change.
    return finish(startBefore, endBefore, editing.insert(text));
}

HvLineEditing::Outcome HvLineEditing::eraseSelection()
{
    const std::size_t startBefore = editing.selectionStart();
    const std::size_t endBefore = editing.selectionEnd();
    // The check comes first because erase is asked for a single character: without a selection it
    // must not run, and nothing is reported as changed.
    return finish(startBefore, endBefore,
                  editing.hasSelection() && editing.erase(HvEditableText::Character, false));
}

HvLineEditing::Outcome HvLineEditing::setText(const std::string &text)
{
    const std::size_t startBefore = editing.selectionStart();
    const std::size_t endBefore = editing.selectionEnd();
    // Compared before the core takes the new text. Setting an equal text still goes through the
    // core, but is reported as no change.
    const bool changed = text != editing.text();
    editing.setText(text);
    return finish(startBefore, endBefore, changed);
}

HvLineEditing::Outcome HvLineEditing::selectAll()
{
    const std::size_t startBefore = editing.selectionStart();
    const std::size_t endBefore = editing.selectionEnd();
    editing.selectAll();
    return finish(startBefore, endBefore, false);
}

HvLineEditing::Outcome HvLineEditing::moveCursor(std::size_t position)
{
    const std::size_t startBefore = editing.selectionStart();
    const std::size_t endBefore = editing.selectionEnd();
    editing.setCursor(position, false);
    return finish(startBefore, endBefore, false);
}

HvLineEditing::Outcome HvLineEditing::undo()
{
    const std::size_t startBefore = editing.selectionStart();
    const std::size_t endBefore = editing.selectionEnd();
    // The core's own answer tells whether the text changed; redo works the same way.
    return finish(startBefore, endBefore, editing.undo());
}

HvLineEditing::Outcome HvLineEditing::redo()
{
    const std::size_t startBefore = editing.selectionStart();
    const std::size_t endBefore = editing.selectionEnd();
    return finish(startBefore, endBefore, editing.redo());
}

std::string HvLineEditing::shownText() const
{
    if (!password)
        return editing.text();
    std::string bullets;
    // Characters are counted, not bytes: "né" is three bytes but two characters, and shows two
    // bullets.
    const std::size_t count = editing.characterCount(0, editing.text().size());
    bullets.reserve(count * bullet.size());
    for (std::size_t i = 0; i < count; ++i)
        bullets += bullet;
    return bullets;
}

std::size_t HvLineEditing::shownPosition(std::size_t position) const
{
    // Positions are byte offsets on both sides. In "né" the end, 3, has two characters before it
    // and becomes 6, as each bullet takes three bytes.
    return password ? editing.characterCount(0, position) * bullet.size() : position;
}

std::string HvLineEditing::copiedText() const
{
    return password ? std::string() : editing.selectedText();
}

// The caret is the cursor, the selection's moving end; the scroll offset
// follows it as in the byte mode, and the selection lies under the text as
// there.
void HvLineEditing::paint(HvPainter &painter, const HvRect &area, const HvColor &textColor,
                          const HvColor &cursorColor, int fontSize, bool showCursor)
{
    m_area = area;
    const std::string shown = shownText();
    auto caretOf = [&](std::size_t position) {
        return painter.getTextWidth(shown.substr(0, shownPosition(position)));
    };
    const int caretWidth = caretOf(editing.cursor());
    const int areaWidth = area.width();
    // Scrolls only as far as the caret needs. In an area 100 wide, a caret at 130 moves the offset
    // from 0 to 30; it then stays there until the caret passes 130 again or falls below 30.
    if (caretWidth - m_visibleStart > areaWidth)
        m_visibleStart = caretWidth - areaWidth;
    else if (caretWidth < m_visibleStart)
        m_visibleStart = caretWidth;
    const int left = area.left() - m_visibleStart;
    // Centres a box as high as the font size and puts the baseline at its bottom: size 14 in a
    // height of 30 gives 14 + 8 = 22 below the top.
    const int baseline = area.top() + fontSize + (area.height() - fontSize) / 2;

    if (editing.hasSelection()) {
        const int start = caretOf(editing.selectionStart());
        const int end = caretOf(editing.selectionEnd());
        painter.fillRect(HvRect(left + start, area.top(), end - start, area.height()),
                         selectionColor);
    }
    HvPen pen = painter.pen();
    pen.setColor(textColor);
    painter.setPen(pen);
    painter.drawText(left, baseline, shown);
    if (showCursor) {
        pen.setColor(cursorColor);
        painter.setPen(pen);
        const int x = left + caretWidth;
        painter.drawLine(x, area.top(), x, area.top() + area.height() - 1);
    }
}
