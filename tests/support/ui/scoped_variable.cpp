/*
 * Sets an environment variable when made and restores its earlier value, or its absence, when
 * destroyed; name must outlive the object.
 */
#include "support/ui/scoped_variable.h"

#include <cstdlib>

ScopedVariable::ScopedVariable(const char* name, const std::string& value) : m_name(name)
{
    if (const char* previous = std::getenv(name)) {
        m_previous = previous;
    }
    setenv(name, value.c_str(), 1);
}

ScopedVariable::~ScopedVariable()
{
    if (m_previous) {
        setenv(m_name, m_previous->c_str(), 1);
    } else {
        unsetenv(m_name);
    }
}
