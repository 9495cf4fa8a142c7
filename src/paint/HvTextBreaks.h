#ifndef HVTEXTBREAKS_H
#define HVTEXTBREAKS_H

#include "HvExport.h"

#include <string>
#include <vector>

// Where the cursor may stop in a text, and where its words start and end, as
// Pango finds them for the text's script: between grapheme clusters (a
// letter with its combining marks, a syllable of an Indic script), and at
// word boundaries by the Unicode rules. Characters are counted as they are
// drawn: a byte that is not part of a UTF-8 sequence is one character.
struct HV_HIDDEN HvTextBreak
{
    // The byte offset of the boundary; the entries cover every character
    // boundary of the text, 0 and its size included, in order.
    std::size_t offset;
    bool cursor;
    bool wordStart;
    bool wordEnd;
};

HV_HIDDEN std::vector<HvTextBreak> hvTextBreaks(const std::string &text);

#endif
