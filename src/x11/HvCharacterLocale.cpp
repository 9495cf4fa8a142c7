/*
 * Settles LC_CTYPE at most once per process, trying each candidate in turn and falling back to
 * "C".
 */
#include "x11/HvCharacterLocale.h"

#include <X11/Xlib.h>

#include <clocale>
#include <cstring>
#include <mutex>

namespace {

bool isPlain(const char *locale)
{
    return !locale || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0;
}

} // namespace

void hvChooseCharacterLocale()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (!isPlain(std::setlocale(LC_CTYPE, nullptr)))
            return;
        const char *chosen = std::setlocale(LC_CTYPE, "");
        if (isPlain(chosen))
            chosen = std::setlocale(LC_CTYPE, "C.UTF-8");
        // A null result means setlocale changed nothing; a locale Xlib cannot work with is undone
        // too.
        if (!chosen || !XSupportsLocale())
            std::setlocale(LC_CTYPE, "C");
    });
}
