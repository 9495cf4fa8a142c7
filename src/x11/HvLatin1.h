#ifndef HVLATIN1_H
#define HVLATIN1_H

#include <string>

// Latin-1, the encoding of the ICCCM's STRING type, beside UTF-8.

// The Latin-1 form of UTF-8 text: characters up to U+00FF as one byte,
// every other character, and every byte that starts no character, as '?'.
std::string hvLatin1FromUtf8(const std::string &text);

std::string hvUtf8FromLatin1(const std::string &latin1);

// Whether Latin-1 holds the text as it is.
bool hvIsLatin1Text(const std::string &text);

#endif
