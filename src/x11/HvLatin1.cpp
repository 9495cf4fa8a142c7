/*
 * Converts text between UTF-8 and Latin-1; the check for lossless text runs both conversions in
 * turn.
 */
#include "x11/HvLatin1.h"

std::string hvLatin1FromUtf8(const std::string &text)
{
    std::string latin1;
    latin1.reserve(text.size());
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            latin1 += static_cast<char>(lead);
            ++i;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        std::size_t end = i + 1;
        while (end < size && end < i + length && (bytes[end] & 0xC0) == 0x80)
            ++end;
        const bool whole = length > 1 && end == i + length;
        // Leads 0xC2 and 0xC3 cover U+0080 to U+00FF: C3 A9 gives 0xC0 | 0x29, which is 0xE9.
        if (whole && length == 2 && lead <= 0xC3 && lead >= 0xC2)
            latin1 += static_cast<char>(((lead & 0x03) << 6) | (bytes[i + 1] & 0x3F));
        else
            latin1 += '?';
        i = whole ? end : i + 1;
    }
    return latin1;
}

std::string hvUtf8FromLatin1(const std::string &latin1)
{
    std::string text;
    text.reserve(latin1.size());
    for (const char byte : latin1) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            text += byte;
        } else {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

bool hvIsLatin1Text(const std::string &text)
{
    // A replaced character comes back as '?' and differs from the original, while a question mark
    // already in the text compares equal.
    return hvUtf8FromLatin1(hvLatin1FromUtf8(text)) == text;
}
