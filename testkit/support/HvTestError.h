#ifndef HVTESTERROR_H
#define HVTESTERROR_H

#include <stdexcept>
#include <string>

namespace hvtest {

// What the test kit throws when a test uses it wrongly or its environment
// lacks something: a widget path that matches nothing or several widgets,
// input to a widget that cannot take it, no X server to test on. The
// message says what was asked and what was found, so that it alone explains
// the failure.
class HvTestError : public std::runtime_error
{
public:
    explicit HvTestError(const std::string &message)
        : std::runtime_error(message)
    {}
};

} // namespace hvtest

#endif
