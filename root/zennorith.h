#pragma once

#include "core/channel_types.h"
#include "core/config_pages.h"
#include "core/event_types.h"
#include "core/izennorith.h"
#include "core/module_dialogs.h"
#include "core/vdr_module.h"
#include "core/view_classes.h"
#include "root/store_owner.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CVdb;
class CVDBList;
class CZnrCommon;

class CZennorith final : public IZennorith
{
public:
    static constexpr int Version = 1509;

    // Becomes the process-wide root. The user-interface services and the time controller belong to
    // the caller and may be null (no wizard, no ruler then); the modules are made from the given
    // creators at Init.
    CZennorith(IZnrUserInterface* userInterface, ITimeController* timeController,
               std::vector<ModuleCreator> modules);
    // Shuts the modules down; the application closes an open VDB first.
    ~CZennorith();
    CZennorith(const CZennorith&) = delete;
    CZennorith& operator=(const CZennorith&) = delete;

    IEventTypes* GetEventTypes() override { return &m_eventTypes; }
    IChannelTypes* GetChannelTypes() override { return &m_channelTypes; }
    IVdb* GetVdb() override;
    CDispatcher* GetDispatcher() override;
    CEventGroups* GetEventGroups() override;
    IEventLoader* GetEventLoader() override;
    CTimeIndexTable* GetTimeTable() override;
    CMessageFilter* GetMessageFilter() override;
    IVdbChannelsList* GetChannelsList() override;
    IZnrUserInterface* GetUserInterface() override { return m_userInterface; }
    ITimeController* GetTimeController() override { return m_timeController; }
    IZnrCommon* GetCommon() override;
    IVdbList* GetVdbList() override;
    IPostScanFilter* GetPostScanFilter() override;
    IViewClasses* GetViewClasses() override { return &m_viewClasses; }
    IConfigPages* GetConfigPages() override { return &m_configPages; }
    IModuleDialogs* GetModuleDialogs() override { return &m_moduleDialogs; }

    bool SelectVdb(const std::string& identifier) override;
    bool SwitchVdb(const std::string& identifier) override;
    IVdb* CreateTempVdb() override;
    void DeleteVdb(IVdb* vdb) override;

    bool Init() override;
    bool Shutdown() override;
    bool SaveState(const std::string& folder) override;
    bool RegisterModule(const std::string& name, IVdrModule* module) override;
    IVdrModule* FindModule(const std::string& name) const override;

    const std::string& GetConfigDirectory() const override { return m_configDirectory; }
    void SetConfigDirectory(const std::string& directory) override;
    const std::string& GetTempDirectory() const override { return m_tempDirectory; }
    void SetTempDirectory(const std::string& directory) override;
    const std::string& GetDbStoreDirectory() const override { return m_dbStoreDirectory; }
    void SetDbStoreDirectory(const std::string& directory) override;
    int GetVersion() const override { return Version; }

    void NotifyVdbAdded() override;
    void PrepareVdbConfig() override;
    void NotifyVdbDeleted() override;
    void NotifyVdbOpened() override;
    void NotifyVdbClosed() override;
    bool SaveModulesVdbData(const std::string& folder) override;
    void NotifyScanStarting() override;
    void NotifyScanFinished() override;
    void CollectDefaultChannels(SOURCES* lists) override;

    bool ShowConfigDialog() override;
    std::vector<IConfigPage*> CreateConfigPages() override;
    bool IsImporting() const override { return m_importing; }
    void SetImporting(bool importing) override { m_importing = importing; }
    std::string GetModulesText() const override;
    const std::vector<std::string>& GetStartErrors() const override { return m_startErrors; }
    bool HoldsStore() override;
    bool IsStoreLeft() const override { return m_storeOwner.IsLeft(); }
    bool IsInStore(const std::string& path) const override;
    bool MayWriteAt(const std::string& path) override;

    // The registered modules in registry order.
    std::vector<IVdrModule*> GetModules() const;
    const std::string& GetStartDirectory() const { return m_startDirectory; }

private:
    static constexpr int BucketCount = 17;

    struct ModuleEntry
    {
        std::string name;
        IVdrModule* module;
    };

    // The three folders from the settings. A configuration folder that is absent or not there takes
    // the defaults of all three; one that names no full path or lies in the store gives way alone, as
    // does a temporary folder of the kind, and a store that names no full path. Each setting that gave
    // way is named in the start errors, and the folders are written back when one did.
    void LoadDirectories();
    void SaveDirectories() const;
    void RunInitialisationPasses(std::vector<IVdrModule*> pending);
    void Unregister(IVdrModule* module);
    template <typename Call> void Broadcast(Call call) const;

    CEventTypes m_eventTypes;
    CViewClasses m_viewClasses;
    CConfigPages m_configPages;
    CModuleDialogs m_moduleDialogs;
    CChannelTypes m_channelTypes{m_viewClasses};
    std::array<std::vector<ModuleEntry>, BucketCount> m_buckets;
    std::string m_startDirectory;
    std::string m_configDirectory;
    std::string m_dbStoreDirectory;
    std::string m_tempDirectory;
    std::vector<ModuleCreator> m_creators;
    IZnrUserInterface* m_userInterface;
    ITimeController* m_timeController;
    std::unique_ptr<CZnrCommon> m_common;
    CStoreOwner m_storeOwner;
    std::unique_ptr<CVDBList> m_vdbList;
    std::unique_ptr<CVdb> m_vdb;
    bool m_initialised = false;
    bool m_importing = false;
    std::vector<std::string> m_startErrors;
};
