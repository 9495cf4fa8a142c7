/*
 * Remembers an environment variable's state, changes it, and restores it on destruction.
 */
#include "HvScopedEnvironment.h"

#include <cstdlib>

namespace hvtest {

HvScopedEnvironment::HvScopedEnvironment(const char *name, const char *value)
    : m_name(name)
{
    // Copied before the change, and flagged, so that an empty value comes back as empty, not
    // unset.
    if (const char *old = std::getenv(name)) {
        m_old = old;
        m_hadOld = true;
    }
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

HvScopedEnvironment::~HvScopedEnvironment()
{
    if (m_hadOld)
        setenv(m_name.c_str(), m_old.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

} // namespace hvtest
