#ifndef HVEDITINGKEYS_H
#define HVEDITINGKEYS_H

#include "HvExport.h"
#include "widgets/HvEditableText.h"

#include <cstddef>

class HvKeyEvent;

// What a step of editing changed, for the widget to turn into repaints,
// actions and clipboard requests.
struct HV_HIDDEN HvEditingOutcome
{
    bool textChanged = false;
    bool selectionChanged = false;
    bool enter = false;
    bool escape = false;
    // The keys asked to copy, cut or paste; the widget does it.
    bool copy = false;
    bool cut = false;
    bool paste = false;
};

// The outcome of a step that began with the selection [startBefore,
// endBefore): the selection changed when its range did, or when one came or
// went.
HV_HIDDEN HvEditingOutcome hvEditingOutcome(const HvEditableText &editing, std::size_t startBefore,
                                            std::size_t endBefore, bool changed);

// The keys both text widgets share. Returns false, and changes nothing, for
// a key it does not take; in `readOnly` text nothing but moves, selecting
// and copying.
HV_HIDDEN bool hvEditByKey(HvEditableText &editing, const HvKeyEvent &event, bool readOnly,
                           HvEditingOutcome &outcome);

#endif
