#ifndef HVVALIDUTF8_H
#define HVVALIDUTF8_H

#include <cstddef>
#include <cstdint>
#include <string>

// The text up to its first NUL, made acceptable to cairo: a byte sequence
// that encodes a character cairo takes stays as it is; any other byte is read
// as a Latin-1 character and re-encoded. cairo refuses invalid UTF-8 (and
// the noncharacters U+FDD0..U+FDEF and U+xxFFFE/U+xxFFFF) by putting the
// whole context into an error state, after which nothing draws on it again.
std::string hvValidUtf8(const std::string &text);

// The character of a text that is one well-formed character (a NUL too),
// else 0.
uint32_t hvOnlyCharacter(const std::string &text);

// The length in bytes of the character at text[at] as hvValidUtf8 reads it:
// a whole well-formed sequence, or one byte that is not part of one. 0 at the
// end of the text.
std::size_t hvCharacterLength(const std::string &text, std::size_t at);
// The start of the character that ends at text[at] (at > 0).
std::size_t hvPreviousCharacter(const std::string &text, std::size_t at);

#endif
