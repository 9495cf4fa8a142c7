#include "widgets/HvLineEditing.h"

#include "Hv.h"
#include "HvEvent.h"
#include "HvPainter.h"
#include "HvPen.h"
#include "paint/HvValidUtf8.h"

#include <algorithm>
#include <vector>

namespace {

const int shiftBits = Hv::ModifierShiftLeft | Hv::ModifierShiftRight;
const int controlBits = Hv::ModifierControlLeft | Hv::ModifierControlRight;
const HvColor selectionColor(52, 116, 209, 255);
// U+2022, the bullet a password shows for each character.
const std::string bullet = "\xE2\x80\xA2";

// The UTF-8 of a key code from 0x20 to 0xFF, which names the Latin-1
// character of that value: what a key types when no input method said.
std::string characterOfKey(int key)
{
    if (key < 0x80)
        return std::string(1, static_cast<char>(key));
    return {static_cast<char>(0xC0 | (key >> 6)), static_cast<char>(0x80 | (key & 0x3F))};
}

} // namespace

HvLineEditing::HvLineEditing()
{
    editing.setSingleLine(true);
}

HvLineEditing::Outcome HvLineEditing::finish(std::size_t startBefore, std::size_t endBefore,
                                             bool changed) const
{
    Outcome outcome;
    outcome.textChanged = changed;
    const bool had = startBefore != endBefore;
    outcome.selectionChanged =
        (had || editing.hasSelection()) &&
        (startBefore != editing.selectionStart() || endBefore != editing.selectionEnd());
    return outcome;
}

// Keys in the standard mode:
//   key                      Shift     Control   effect
//   Left, Right              -         -         cursor a character on; a
//                                                selection collapses to that side
//   Left, Right              held      any       the selection's moving end on
//   Left, Right              any       held      by words
//   Home, End                any       any       to the front / back (Shift selects)
//   BackSpace, Delete        any       -         the selection, or the character
//                                                before / after the cursor, erased
//   BackSpace, Delete        any       held      the selection, or to the word's
//                                                start / end, erased
//   Control+A                                    select all
//   Control+Z                -                   undo
//   Control+Shift+Z, +Y                          redo
//   Control+C, +X, +V                            copy, cut, paste
//   Control+Insert, Shift+Delete, Shift+Insert   copy, cut, paste
//   Return, Escape                               enter / escape reported
//   text (or 0x20..0xFF)     any       -         typed over the selection
// Control with any other key types nothing.
HvLineEditing::Outcome HvLineEditing::key(const HvKeyEvent &event)
{
    const std::size_t startBefore = editing.selectionStart();
    const std::size_t endBefore = editing.selectionEnd();
    const int key = event.key();
    const bool shift = (event.modifiers() & shiftBits) != 0;
    const bool control = (event.modifiers() & controlBits) != 0;
    const HvEditableText::Unit unit = control ? HvEditableText::Word : HvEditableText::Character;
    bool changed = false;
    Outcome extra;
    switch (key) {
    case Hv::KeyLeft:
    case Hv::KeyRight:
        editing.move(unit, key == Hv::KeyRight, shift);
        break;
    case Hv::KeyHome:
    case Hv::KeyEnd:
        editing.move(HvEditableText::Whole, key == Hv::KeyEnd, shift);
        break;
    case Hv::KeyBackSpace:
    case Hv::KeyDelete:
        if (key == Hv::KeyDelete && shift && !control)
            extra.cut = true;
        else
            changed = editing.erase(unit, key == Hv::KeyDelete);
        break;
    case Hv::KeyInsert:
        extra.copy = control && !shift;
        extra.paste = shift && !control;
        break;
    case Hv::KeyReturn:
        extra.enter = true;
        break;
    case Hv::KeyEscape:
        extra.escape = true;
        break;
    default:
        if (control) {
            switch (key) {
            case 'a':
            case 'A':
                editing.selectAll();
                break;
            case 'z':
            case 'Z':
                changed = shift ? editing.redo() : editing.undo();
                break;
            case 'y':
            case 'Y':
                changed = editing.redo();
                break;
            case 'c':
            case 'C':
                extra.copy = true;
                break;
            case 'x':
            case 'X':
                extra.cut = true;
                break;
            case 'v':
            case 'V':
                extra.paste = true;
                break;
            default:
                break;
            }
        } else if (!event.text().empty()) {
            changed = editing.insert(event.text(), true);
        } else if (key >= 0x20 && key <= 0xFF) {
            changed = editing.insert(characterOfKey(key), true);
        }
        break;
    }
    Outcome outcome = finish(startBefore, endBefore, changed);
    outcome.enter = extra.enter;
    outcome.escape = extra.escape;
    outcome.copy = extra.copy;
    outcome.cut = extra.cut;
    outcome.paste = extra.paste;
    return outcome;
}

// The position whose caret lies nearest to x, or with `nearest` false the
// start of the character under x. Carets move right as positions grow, so a
// binary search over the character boundaries finds it.
std::size_t HvLineEditing::positionAt(int x, const Measure &measure, bool nearest) const
{
    const std::string &text = editing.text();
    std::vector<std::size_t> boundaries{0};
    for (std::size_t at = 0; at < text.size();) {
        at += hvCharacterLength(text, at);
        boundaries.push_back(at);
    }
    const int target = x - m_area.left() + m_visibleStart;
    const std::string shown = shownText();
    auto caret = [&](std::size_t i) {
        return measure(shown.substr(0, shownPosition(boundaries[i])));
    };
    std::size_t low = 0, high = boundaries.size() - 1;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (caret(middle) <= target)
            low = middle;
        else
            high = middle - 1;
    }
    if (nearest && low + 1 < boundaries.size() && caret(low + 1) - target < target - caret(low))
        ++low;
    return boundaries[low];
}

HvLineEditing::Outcome HvLineEditing::press(int x, int clicks, bool shift, const Measure &measure)
{
    const std::size_t startBefore = editing.selectionStart();
    const std::size_t endBefore = editing.selectionEnd();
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
    editing.setCursor(positionAt(x, measure, true), true);
    return finish(startBefore, endBefore, false);
}

HvLineEditing::Outcome HvLineEditing::paste(const std::string &text)
{
    const std::size_t startBefore = editing.selectionStart();
    const std::size_t endBefore = editing.selectionEnd();
    return finish(startBefore, endBefore, editing.insert(text));
}

HvLineEditing::Outcome HvLineEditing::eraseSelection()
{
    const std::size_t startBefore = editing.selectionStart();
    const std::size_t endBefore = editing.selectionEnd();
    return finish(startBefore, endBefore,
                  editing.hasSelection() && editing.erase(HvEditableText::Character, false));
}

HvLineEditing::Outcome HvLineEditing::setText(const std::string &text)
{
    const std::size_t startBefore = editing.selectionStart();
    const std::size_t endBefore = editing.selectionEnd();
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

HvLineEditing::Outcome HvLineEditing::undo()
{
    const std::size_t startBefore = editing.selectionStart();
    const std::size_t endBefore = editing.selectionEnd();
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
    const std::size_t count = editing.characterCount(0, editing.text().size());
    bullets.reserve(count * bullet.size());
    for (std::size_t i = 0; i < count; ++i)
        bullets += bullet;
    return bullets;
}

std::size_t HvLineEditing::shownPosition(std::size_t position) const
{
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
    if (caretWidth - m_visibleStart > areaWidth)
        m_visibleStart = caretWidth - areaWidth;
    else if (caretWidth < m_visibleStart)
        m_visibleStart = caretWidth;
    const int left = area.left() - m_visibleStart;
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
