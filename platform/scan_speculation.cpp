/*
 * Ties a speculation to its thread through t_current, and applies what it held back once its
 * result is taken. Scope sets the pointer, Refuses and CCarried consult it, and InstallCarried
 * writes copies and runs deferred actions.
 */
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
    // Restoring the outer one lets scopes nest, provided they end in reverse order.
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

void CDeferredActions::Defer(const void* key, std::function<void()> action)
{
    const auto same = std::find_if(m_actions.begin(), m_actions.end(),
                                   [key](const auto& given) { return given.first == key; });
    if (same != m_actions.end()) {
        same->second = std::move(action);
    } else {
        m_actions.emplace_back(key, std::move(action));
    }
}

void CDeferredActions::Defer(CDeferredActions&& later)
{
    for (auto& [key, action] : later.m_actions) {
        Defer(key, std::move(action));
    }
    later.m_actions.clear();
}

void CDeferredActions::Do()
{
    // The list is emptied before the first action runs, so an action that defers another leaves
    // this loop alone; the new one waits for the next Do.
    for (const auto& action : std::exchange(m_actions, {})) {
        action.second();
    }
}

void CScanSpeculation::InstallCarried()
{
    // The copies go first, so that the deferred actions find the carried state already in place.
    InstallCopies();
    m_deferred.Do();
}

void CScanSpeculation::InstallCopies()
{
    for (CopyBase* copy : m_order) {
        if (copy->written) {
            copy->Install();
        }
    }
}
