#include "platform/scan_speculation.h"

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

void CScanSpeculation::InstallCarried()
{
    for (CopyBase* copy : m_order) {
        if (copy->written) {
            copy->Install();
        }
    }
}
