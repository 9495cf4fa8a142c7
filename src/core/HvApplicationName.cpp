/*
 * Takes the program's name from the C library and capitalises instance names into class names.
 */
#include "core/HvApplicationName.h"

#include <cctype>
#include <errno.h>

std::string hvProgramName()
{
    const char *name = program_invocation_short_name;
    return name && *name ? name : "halvane";
}

std::string hvClassNameFor(const std::string &instance)
{
    std::string className = instance;
    // Bytes above 127 can be negative as char, which toupper does not accept.
    if (!className.empty())
        className[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(className[0])));
    return className;
}
