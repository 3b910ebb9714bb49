/*
 * Gives each call of the root interface a fixed, harmless answer, so a fake root only has to write
 * the calls its test reaches. Pointer getters return null, notifications and setters do nothing,
 * and yes/no calls return a constant. MayWriteAt alone works its answer out from its argument. The
 * two members exist only to back the getters that return references.
 */
#pragma once

#include "core/izennorith.h"
#include "platform/stored_path.h"

#include <string>
#include <vector>

// A root that has nothing and does nothing: no registries, no VDB, no modules, no services. Fake
// roots derive from it and override only what their tests need.
class RootStub : public IZennorith
{
public:
    // Code under test that dereferences one of these getters needs a fake that overrides it.
    IEventTypes* GetEventTypes() override { return nullptr; }
    IChannelTypes* GetChannelTypes() override { return nullptr; }
    IVdb* GetVdb() override { return nullptr; }
    CDispatcher* GetDispatcher() override { return nullptr; }
    CEventGroups* GetEventGroups() override { return nullptr; }
    IEventLoader* GetEventLoader() override { return nullptr; }
    CTimeIndexTable* GetTimeTable() override { return nullptr; }
    CMessageFilter* GetMessageFilter() override { return nullptr; }
    IVdbChannelsList* GetChannelsList() override { return nullptr; }
    IZnrUserInterface* GetUserInterface() override { return nullptr; }
    ITimeController* GetTimeController() override { return nullptr; }
    IZnrCommon* GetCommon() override { return nullptr; }
    IVdbList* GetVdbList() override { return nullptr; }
    IPostScanFilter* GetPostScanFilter() override { return nullptr; }
    IViewClasses* GetViewClasses() override { return nullptr; }
    IConfigPages* GetConfigPages() override { return nullptr; }
    IModuleDialogs* GetModuleDialogs() override { return nullptr; }
    bool SelectVdb(const std::string&) override { return false; }
    bool SwitchVdb(const std::string&) override { return false; }
    IVdb* CreateTempVdb() override { return nullptr; }
    // Frees nothing: a fake that hands out an object from CreateTempVdb has to override this too,
    // or keep the ownership itself.
    void DeleteVdb(IVdb*) override {}
    // Init, Shutdown and SaveState report success without doing anything, so callers that check
    // the result carry on.
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SaveState(const std::string&) override { return true; }
    // Registration is refused and FindModule finds nothing, so the two answers agree.
    bool RegisterModule(const std::string&, IVdrModule*) override { return false; }
    IVdrModule* FindModule(const std::string&) const override { return nullptr; }
    // The reference stays valid as long as the stub lives. The directory setters drop their
    // argument, so the string stays empty even after a set.
    const std::string& GetConfigDirectory() const override { return m_noDirectory; }
    void SetConfigDirectory(const std::string&) override {}
    const std::string& GetTempDirectory() const override { return m_noDirectory; }
    void SetTempDirectory(const std::string&) override {}
    const std::string& GetDbStoreDirectory() const override { return m_noDirectory; }
    void SetDbStoreDirectory(const std::string&) override {}
    int GetVersion() const override { return 0; }
    void NotifyVdbAdded() override {}
    void PrepareVdbConfig() override {}
    void NotifyVdbDeleted() override {}
    void NotifyVdbOpened() override {}
    void NotifyVdbClosed() override {}
    bool SaveModulesVdbData(const std::string&) override { return true; }
    void NotifyScanStarting() override {}
    void NotifyScanFinished() override {}
    void CollectDefaultChannels(SOURCES*) override {}
    bool ShowConfigDialog() override { return false; }
    std::vector<IConfigPage*> CreateConfigPages() override { return {}; }
    bool IsImporting() const override { return false; }
    // The flag is dropped: IsImporting stays false after SetImporting(true).
    void SetImporting(bool) override {}
    std::string GetModulesText() const override { return {}; }
    const std::vector<std::string>& GetStartErrors() const override { return m_noErrors; }
    bool HoldsStore() override { return true; }
    bool IsStoreLeft() const override { return false; }
    bool IsInStore(const std::string&) const override { return false; }
    // Accepts a path exactly when NormalisedPath yields a value; no directory is compared.
    bool MayWriteAt(const std::string& path) override { return NormalisedPath(path).has_value(); }

private:
    // Private and never written. A fake that needs a real directory overrides the getter and
    // returns a string of its own.
    std::string m_noDirectory;
    std::vector<std::string> m_noErrors;
};
