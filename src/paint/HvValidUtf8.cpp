#include "paint/HvValidUtf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The characters cairo's own decoder accepts.
bool isAcceptedCharacter(uint32_t character)
{
    return character < 0x110000 && (character & 0xFFFFF800) != 0xD800 &&
           (character < 0xFDD0 || character > 0xFDEF) && (character & 0xFFFE) != 0xFFFE;
}

// The length of the well-formed, accepted sequence at text[at], or 0; the
// character it encodes in `decoded` when there is one.
size_t sequenceLength(const std::string &text, size_t at, uint32_t *decoded = nullptr)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length;
    uint32_t character;
    uint32_t smallest;
    if (lead >= 0xC0 && lead < 0xE0) {
        length = 2;
        character = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        character = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        character = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - at < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte))
            return 0;
        character = (character << 6) | (byte & 0x3F);
    }
    // Overlong forms encode a character in more bytes than it needs.
    if (character < smallest || !isAcceptedCharacter(character))
        return 0;
    if (decoded)
        *decoded = character;
    return length;
}

} // namespace

std::string hvValidUtf8(const std::string &text)
{
    std::string result;
    result.reserve(text.size());
    size_t at = 0;
    while (at < text.size() && text[at] != '\0') {
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            result += static_cast<char>(byte);
            ++at;
            continue;
        }
        const size_t length = sequenceLength(text, at);
        if (length > 0) {
            result.append(text, at, length);
            at += length;
            continue;
        }
        // A byte of 0x80 or more, as Latin-1, is U+0080..U+00FF.
        result += static_cast<char>(0xC0 | (byte >> 6));
        result += static_cast<char>(0x80 | (byte & 0x3F));
        ++at;
    }
    return result;
}

uint32_t hvOnlyCharacter(const std::string &text)
{
    if (text.size() == 1)
        return static_cast<unsigned char>(text[0]) < 0x80 ? static_cast<unsigned char>(text[0]) : 0;
    uint32_t character = 0;
    return !text.empty() && sequenceLength(text, 0, &character) == text.size() ? character : 0;
}

std::size_t hvCharacterLength(const std::string &text, std::size_t at)
{
    if (at >= text.size())
        return 0;
    if (static_cast<unsigned char>(text[at]) < 0x80)
        return 1;
    return std::max<std::size_t>(sequenceLength(text, at), 1);
}

// A sequence is at most four bytes long: the character is the last one,
// within those, whose sequence ends exactly at `at`.
std::size_t hvPreviousCharacter(const std::string &text, std::size_t at)
{
    at = std::min(at, text.size());
    for (std::size_t length = 2; length <= 4 && length <= at; ++length) {
        if (static_cast<unsigned char>(text[at - length]) >= 0xC0 &&
            sequenceLength(text, at - length) == length)
            return at - length;
    }
    return at > 0 ? at - 1 : 0;
}
