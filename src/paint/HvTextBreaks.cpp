/*
 * Copies the text character by character into valid UTF-8, noting each one's offset in the
 * original, then has Pango analyse the copy and joins its answers to those offsets by position.
 */
#include "paint/HvTextBreaks.h"

#include "paint/HvPangoLibrary.h"
#include "paint/HvValidUtf8.h"

#include <pango/pango.h>

std::vector<HvTextBreak> hvTextBreaks(const std::string &text)
{
    std::vector<HvTextBreak> breaks;
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = hvCharacterLength(text, at);
        breaks.push_back(HvTextBreak{at, false, false, false});
        // One character in, one character out: a NUL, which would end the
        // text, stands in as a space.
        const std::string character =
            text[at] == '\0' ? std::string(" ") : hvValidUtf8(text.substr(at, length));
        valid += character.empty() ? std::string(" ") : character;
        at += length;
    }
    breaks.push_back(HvTextBreak{text.size(), false, false, false});

    // Pango wants one entry more than there are characters: "abc" has breaks at 0, 1, 2 and 3.
    std::vector<PangoLogAttr> attributes(breaks.size());
    hvPango().pango_get_log_attrs(valid.data(), static_cast<int>(valid.size()), -1,
                                  hvPango().pango_language_get_default(), attributes.data(),
                                  static_cast<int>(attributes.size()));
    // Matched by index, since byte offsets can differ: a stray 0xE9 takes two bytes in the copy
    // but is one character in both.
    for (std::size_t i = 0; i < breaks.size(); ++i) {
        breaks[i].cursor = attributes[i].is_cursor_position;
        breaks[i].wordStart = attributes[i].is_word_start;
        breaks[i].wordEnd = attributes[i].is_word_end;
    }
    return breaks;
}
