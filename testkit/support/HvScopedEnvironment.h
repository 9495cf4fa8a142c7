#ifndef HVSCOPEDENVIRONMENT_H
#define HVSCOPEDENVIRONMENT_H

#include <string>

namespace hvtest {

// Sets an environment variable for the life of the object (unsets it for a
// null value) and puts the old state back afterwards: a test that points
// DISPLAY at another server, or at none, leaves the next test the private
// one.
class HvScopedEnvironment
{
public:
    HvScopedEnvironment(const char *name, const char *value);
    ~HvScopedEnvironment();
    HvScopedEnvironment(const HvScopedEnvironment &) = delete;
    HvScopedEnvironment &operator=(const HvScopedEnvironment &) = delete;

private:
    std::string m_name;
    std::string m_old;
    bool m_hadOld = false;
};

} // namespace hvtest

#endif
