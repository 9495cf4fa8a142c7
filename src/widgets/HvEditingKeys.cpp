#include "widgets/HvEditingKeys.h"

#include "Hv.h"
#include "HvEvent.h"

namespace {

const int shiftBits = Hv::ModifierShiftLeft | Hv::ModifierShiftRight;
const int controlBits = Hv::ModifierControlLeft | Hv::ModifierControlRight;

// The UTF-8 of a key code from 0x20 to 0xFF, which names the Latin-1
// character of that value: what a key types when no input method said.
std::string characterOfKey(int key)
{
    if (key < 0x80)
        return std::string(1, static_cast<char>(key));
    return {static_cast<char>(0xC0 | (key >> 6)), static_cast<char>(0x80 | (key & 0x3F))};
}

} // namespace

HvEditingOutcome hvEditingOutcome(const HvEditableText &editing, std::size_t startBefore,
                                  std::size_t endBefore, bool changed)
{
    HvEditingOutcome outcome;
    outcome.textChanged = changed;
    const bool had = startBefore != endBefore;
    outcome.selectionChanged =
        (had || editing.hasSelection()) &&
        (startBefore != editing.selectionStart() || endBefore != editing.selectionEnd());
    return outcome;
}

// The shared keys:
//   key                      Shift     Control   effect
//   Left, Right              -         -         cursor a character on; a
//                                                selection collapses to that side
//   Left, Right              held      any       the selection's moving end on
//   Left, Right              any       held      by words
//   BackSpace, Delete        any       -         the selection, or the character
//                                                before / after the cursor, erased
//   BackSpace, Delete        any       held      the selection, or to the word's
//                                                start / end, erased
//   Control+A                                    select all
//   Control+Z                -                   undo
//   Control+Shift+Z, +Y                          redo
//   Control+C, +X, +V                            copy, cut, paste
//   Control+Insert, Shift+Delete, Shift+Insert   copy, cut, paste
//   text (or 0x20..0xFF)     any       -         typed over the selection
// Control with any other key types nothing.
bool hvEditByKey(HvEditableText &editing, const HvKeyEvent &event, bool readOnly,
                 HvEditingOutcome &outcome)
{
    const std::size_t startBefore = editing.selectionStart();
    const std::size_t endBefore = editing.selectionEnd();
    const int key = event.key();
    const bool shift = (event.modifiers() & shiftBits) != 0;
    const bool control = (event.modifiers() & controlBits) != 0;
    const HvEditableText::Unit unit = control ? HvEditableText::Word : HvEditableText::Character;
    bool changed = false;
    HvEditingOutcome requests;
    switch (key) {
    case Hv::KeyLeft:
    case Hv::KeyRight:
        editing.move(unit, key == Hv::KeyRight, shift);
        break;
    case Hv::KeyBackSpace:
    case Hv::KeyDelete:
        if (key == Hv::KeyDelete && shift && !control)
            requests.cut = !readOnly;
        else
            changed = !readOnly && editing.erase(unit, key == Hv::KeyDelete);
        break;
    case Hv::KeyInsert:
        requests.copy = control && !shift;
        requests.paste = shift && !control && !readOnly;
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
                changed = !readOnly && (shift ? editing.redo() : editing.undo());
                break;
            case 'y':
            case 'Y':
                changed = !readOnly && editing.redo();
                break;
            case 'c':
            case 'C':
                requests.copy = true;
                break;
            case 'x':
            case 'X':
                requests.cut = !readOnly;
                break;
            case 'v':
            case 'V':
                requests.paste = !readOnly;
                break;
            default:
                return false;
            }
        } else if (!event.text().empty()) {
            changed = !readOnly && editing.insert(event.text(), true);
        } else if (key >= 0x20 && key <= 0xFF) {
            changed = !readOnly && editing.insert(characterOfKey(key), true);
        } else {
            return false;
        }
        break;
    }
    outcome = hvEditingOutcome(editing, startBefore, endBefore, changed);
    outcome.copy = requests.copy;
    outcome.cut = requests.cut;
    outcome.paste = requests.paste;
    return true;
}
