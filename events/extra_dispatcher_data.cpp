/*
 * Keeps a table from class name to factory, which modules fill through RegisterClass and Create
 * reads to build objects by name.
 */
#include "events/extra_dispatcher_data.h"

#include <map>

namespace {

std::map<std::string, CExtraDispatcherData::Factory>& Classes()
{
    // Built on first use, so registering works even from static initialisers that run before this
    // file's own.
    static std::map<std::string, CExtraDispatcherData::Factory> classes;
    return classes;
}

} // namespace

void CExtraDispatcherData::SetData(const std::uint8_t*, std::size_t) {}

std::vector<std::uint8_t> CExtraDispatcherData::GetData() const
{
    return {};
}

bool CExtraDispatcherData::RegisterClass(const std::string& className, Factory factory)
{
    // A null factory is refused, and emplace leaves an earlier entry unchanged, so Create can call
    // what it finds.
    return factory && Classes().emplace(className, factory).second;
}

bool CExtraDispatcherData::IsRegistered(const std::string& className)
{
    return Classes().count(className) != 0;
}

std::unique_ptr<CExtraDispatcherData> CExtraDispatcherData::Create(const std::string& className)
{
    const auto it = Classes().find(className);
    return it == Classes().end() ? nullptr : it->second();
}
