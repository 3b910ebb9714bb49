#pragma once

#include "core/izennorith.h"
#include "modules/vdr_module.h"

#include <functional>
#include <string>
#include <vector>

// A module for root tests: registers its name at every Init, answers Init with the given rule and
// writes every call it gets into a shared log as "call:NAME", e.g. "init:AIS", "start:AIS".
class TestModule : public CVdrModule
{
public:
    using Ready = std::function<bool(IZennorith* root)>;

    TestModule(std::string name, std::vector<std::string>& log, Ready ready = {},
               std::string configFiles = {})
        : name_(std::move(name)), log_(log), ready_(std::move(ready)), configFiles_(std::move(configFiles))
    {}
    ~TestModule() override { Log("deleted"); }

    bool Init(IZennorith* root) override
    {
        Log("init");
        root->RegisterModule(name_, this);
        return !ready_ || ready_(root);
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
    bool SaveVdbConfiguration(const std::string& folder) override { return Log("savevdb(" + folder + ")"); }
    bool StoreConfiguration(const std::string& folder) override { return Log("store(" + folder + ")"); }
    void OnImportScanStarting() override { Log("scanstart"); }
    void OnImportScanFinished() override { Log("scanend"); }
    void FillDefaultConfiguration(SOURCES*) override { Log("defaults"); }
    QWidget* CreateConfigPage() override
    {
        Log("page");
        return configPage;
    }
    void ConfigPageClosed(bool ok) override { Log(ok ? "pageclosed(ok)" : "pageclosed(cancel)"); }
    const char* GetName() const override { return name_.c_str(); }
    std::string GetConfigFiles() const override { return configFiles_; }

    // What CreateConfigPage answers.
    QWidget* configPage = nullptr;

private:
    bool Log(const std::string& call)
    {
        log_.push_back(call + ":" + name_);
        return true;
    }

    std::string name_;
    std::vector<std::string>& log_;
    Ready ready_;
    std::string configFiles_;
};
