#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

class IZennorith;
class IVdrModule;

// A page of the configuration wizard as the engine sees it. The user-interface layer's page classes
// implement it beside their widget base; the wizard finds the widget with a cross cast. The module
// that asked for the page owns it, so the wizard hands it back unparented when it closes.
class IConfigPage
{
public:
    virtual ~IConfigPage() = default;
};

// Makes a module's wizard page for the root and the module that asks.
using ConfigPageFactory = std::function<std::unique_ptr<IConfigPage>(IZennorith* root, IVdrModule* module)>;

// The wizard-page factories, keyed by module name. The user-interface layer registers one for every
// module that has a page; the engine never sees a widget.
class IConfigPages
{
public:
    virtual void SetPageFactory(const std::string& moduleName, ConfigPageFactory factory) = 0;
    // A new page for the module (by its name); null when no factory is registered or it made none.
    virtual std::unique_ptr<IConfigPage> CreatePage(IZennorith* root, IVdrModule* module) const = 0;

protected:
    ~IConfigPages() = default;
};

class CConfigPages final : public IConfigPages
{
public:
    void SetPageFactory(const std::string& moduleName, ConfigPageFactory factory) override;
    std::unique_ptr<IConfigPage> CreatePage(IZennorith* root, IVdrModule* module) const override;

private:
    std::map<std::string, ConfigPageFactory> m_factories;
};
