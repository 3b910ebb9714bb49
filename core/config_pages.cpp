/*
 * Looks up a module's page factory by the module's name at each request; setting a factory again
 * under the same name replaces it.
 */
#include "core/config_pages.h"

#include "core/vdr_module.h"

void CConfigPages::SetPageFactory(const std::string& moduleName, ConfigPageFactory factory)
{
    m_factories[moduleName] = std::move(factory);
}

std::unique_ptr<IConfigPage> CConfigPages::CreatePage(IZennorith* root, IVdrModule* module) const
{
    const auto it = m_factories.find(module->GetName());
    // An empty std::function counts as no factory, because calling it would throw.
    return it == m_factories.end() || !it->second ? nullptr : it->second(root, module);
}
