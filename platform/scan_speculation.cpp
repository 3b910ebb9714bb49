#include "platform/scan_speculation.h"

#include <algorithm>

namespace {

thread_local CScanSpeculation* t_current = nullptr;

} // namespace

CScanSpeculation::Scope::Scope(CScanSpeculation& speculation) : m_outer(t_current)
{
    t_current = &speculation;
}

CScanSpeculation::Scope::~Scope()
{
    t_current = m_outer;
}

CScanSpeculation* CScanSpeculation::Current()
{
    return t_current;
}

bool CScanSpeculation::Refuses()
{
    if (!t_current) {
        return false;
    }
    t_current->Refuse();
    return true;
}

void CScanSpeculation::Defer(const void* key, std::function<void()> action)
{
    const auto same = std::find_if(m_deferred.begin(), m_deferred.end(),
                                   [key](const auto& deferred) { return deferred.first == key; });
    if (same != m_deferred.end()) {
        same->second = std::move(action);
    } else {
        m_deferred.emplace_back(key, std::move(action));
    }
}

void CScanSpeculation::InstallCarried()
{
    for (CopyBase* copy : m_order) {
        if (copy->written) {
            copy->Install();
        }
    }
    for (const auto& deferred : m_deferred) {
        deferred.second();
    }
}
