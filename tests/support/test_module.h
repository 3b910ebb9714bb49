/*
 * Records how a root drives its modules. Lifecycle calls append to a vector owned by the test, and
 * several modules can share it, so the entries also show the order between modules. Log returns
 * true, which makes the plain logging calls succeed; Init's result comes from the given rule and
 * Destroy's from the base class.
 */
#pragma once

#include "core/config_pages.h"
#include "core/izennorith.h"
#include "core/vdr_module.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A module for root tests: registers its name at every Init, answers Init with the given rule and
// writes every call it gets into a shared log as "call:NAME", e.g. "init:AIS", "start:AIS".
class TestModule : public CVdrModule
{
public:
    using Ready = std::function<bool(IZennorith* root)>;

    // An empty `ready` means Init succeeds.
    TestModule(std::string name, std::vector<std::string>& log, Ready ready = {},
               std::string configFiles = {})
        : m_name(std::move(name)), m_log(log), m_ready(std::move(ready)),
          m_configFiles(std::move(configFiles))
    {}
    // Destruction is logged too, so the vector has to outlive the module.
    ~TestModule() override { Log("deleted"); }

    bool Init(IZennorith* root) override
    {
        Log("init");
        m_root = root;
        // Registration comes before the rule is asked, so a module whose rule returns false has
        // still registered itself.
        root->RegisterModule(m_name, this);
        return !m_ready || m_ready(root);
    }
    bool LoadSettings() override { return Log("load"); }
    bool Start() override { return Log("start"); }
    bool SaveSettings() override { return Log("save"); }
    bool Destroy() override
    {
        Log("destroy");
        return CVdrModule::Destroy();
    }
    bool OnRecorderDataCopied() override { return Log("copied"); }
    bool InstallVdbConfiguration() override { return Log("install"); }
    bool OnVdbDeleted() override { return Log("deletedvdb"); }
    bool OnVdbOpened() override { return Log("opened"); }
    bool OnVdbClosed() override { return Log("closed"); }
    // The folder becomes part of the entry, as in "savevdb(/x):AIS".
    bool SaveVdbConfiguration(const std::string& folder) override { return Log("savevdb(" + folder + ")"); }
    bool StoreConfiguration(const std::string& folder) override { return Log("store(" + folder + ")"); }
    void OnImportScanStarting() override { Log("scanstart"); }
    void OnImportScanFinished() override { Log("scanend"); }
    void FillDefaultConfiguration(SOURCES*) override { Log("defaults"); }
    // The page the root's page factories make for this module's name, kept until ConfigPageClosed.
    IConfigPage* CreateConfigPage() override
    {
        Log("page");
        // Before Init there is no root and the result is null. The module keeps ownership: the
        // returned pointer is good until ConfigPageClosed, the next CreateConfigPage or the
        // module's end.
        m_page = m_root ? m_root->GetConfigPages()->CreatePage(m_root, this) : nullptr;
        return m_page.get();
    }
    void ConfigPageClosed(bool ok) override
    {
        Log(ok ? "pageclosed(ok)" : "pageclosed(cancel)");
        m_page.reset();
    }
    const char* GetName() const override { return m_name.c_str(); }
    std::string GetConfigFiles() const override { return m_configFiles; }

private:
    bool Log(const std::string& call)
    {
        m_log.push_back(call + ":" + m_name);
        return true;
    }

    std::string m_name;
    std::vector<std::string>& m_log;
    Ready m_ready;
    std::string m_configFiles;
    IZennorith* m_root = nullptr;
    std::unique_ptr<IConfigPage> m_page;
};
