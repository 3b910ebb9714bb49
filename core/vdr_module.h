#pragma once

#include <functional>
#include <string>

class IZennorith;
class SOURCES;
class IConfigPage;
struct CCmdUI;

// A built-in module: decodes a kind of recorded sentence, or adds a kind of channel, window or
// configuration. The root creates, initialises and starts the modules and relays the VDB's life to
// them; results are ignored unless said otherwise.
class IVdrModule
{
public:
    virtual ~IVdrModule() = default;

    // Keep the root, register the module's name, types and window kinds; false while something it
    // needs from another module is missing (the root tries again after the others).
    virtual bool Init(IZennorith* root) = 0;
    virtual bool LoadSettings() = 0;
    virtual bool Start() = 0;
    virtual bool SaveSettings() = 0;
    // Ends the module's life; the root never touches it again.
    virtual bool Destroy() = 0;
    virtual bool OnRecorderDataCopied() = 0;
    virtual bool InstallVdbConfiguration() = 0;
    virtual bool OnVdbDeleted() = 0;
    virtual bool OnVdbOpened() = 0;
    virtual bool OnVdbClosed() = 0;
    // False when a file of the module could not be saved, after a box naming it and the cause.
    virtual bool SaveVdbConfiguration(const std::string& folder) = 0;
    // An empty folder means the files' usual place.
    virtual bool StoreConfiguration(const std::string& folder) = 0;
    virtual void OnCommand(int id) = 0;
    virtual void OnUpdateCommandUI(int id, CCmdUI& state) = 0;
    // One pending source list per channel type, indexed by type.
    virtual void FillDefaultConfiguration(SOURCES* lists) = 0;
    virtual void OnImportScanStarting() = 0;
    virtual void OnImportScanFinished() = 0;
    // A page for the configuration wizard, kept by the module until ConfigPageClosed; or null. A
    // module with a page makes it through the root's page factories (IZennorith::GetConfigPages).
    virtual IConfigPage* CreateConfigPage() = 0;
    virtual void ConfigPageClosed(bool ok) = 0;
    virtual const char* GetName() const = 0;
    // Extra configuration files relative to a VDB's directory, separated by ";"; or empty.
    virtual std::string GetConfigFiles() const = 0;
    // While Init fails: what the module waits for, as the errors channel shows it; or empty.
    virtual std::string GetWaitingFor() const = 0;
};

// The shared defaults of the module operations. Modules are made with new; Destroy deletes them.
class CVdrModule : public IVdrModule
{
public:
    bool LoadSettings() override;
    bool Start() override;
    bool SaveSettings() override;
    bool Destroy() override;
    bool OnRecorderDataCopied() override;
    bool InstallVdbConfiguration() override;
    bool OnVdbDeleted() override;
    bool OnVdbOpened() override;
    bool OnVdbClosed() override;
    bool SaveVdbConfiguration(const std::string& folder) override;
    bool StoreConfiguration(const std::string& folder) override;
    void OnCommand(int id) override;
    void OnUpdateCommandUI(int id, CCmdUI& state) override;
    void FillDefaultConfiguration(SOURCES* lists) override;
    void OnImportScanStarting() override;
    void OnImportScanFinished() override;
    IConfigPage* CreateConfigPage() override;
    void ConfigPageClosed(bool ok) override;
    std::string GetWaitingFor() const override;
};

// Makes one module with new; the root initialises it and the module registers its own name.
using ModuleCreator = std::function<IVdrModule*()>;
