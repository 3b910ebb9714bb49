/*
 * Holds the program's shared services in one object and hands them out through the IZennorith
 * interface. The type tables are plain members, while the VDB list and one VDB are held by
 * unique_ptr. Modules sit with their names in a fixed array of buckets, apart from the stored
 * creators. The table pointers from the inline getters lead into this object and end with it; the
 * user interface is only borrowed.
 */
#pragma once

#include "channels/view_classes.h"
#include "core/builtin_modules.h"
#include "core/channel_types.h"
#include "core/event_types.h"
#include "core/izennorith.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CVdb;
class CVDBList;

class CZennorith final : public IZennorith
{
public:
    static constexpr int Version = 1509;

    // Becomes the process-wide root. The user-interface services belong to the caller and may be
    // null (no wizard then); the modules are made from the given creators at Init.
    explicit CZennorith(IZnrUserInterface* userInterface,
                        std::vector<ModuleCreator> modules = BuiltinModules());
    // Shuts the modules down; the application closes an open VDB first.
    ~CZennorith();
    // Copying is ruled out because the getters hand out addresses of members, and a copy would
    // have a second set of them.
    CZennorith(const CZennorith&) = delete;
    CZennorith& operator=(const CZennorith&) = delete;

    IEventTypes* GetEventTypes() override { return &eventTypes_; }
    IChannelTypes* GetChannelTypes() override { return &channelTypes_; }
    IVdb* GetVdb() override;
    CDispatcher* GetDispatcher() override;
    CEventGroups* GetEventGroups() override;
    ZNREventLoader* GetEventLoader() override;
    CTimeIndexTable* GetTimeTable() override;
    CMessageFilter* GetMessageFilter() override;
    CChannelsList* GetChannelsList() override;
    IZnrUserInterface* GetUserInterface() override { return userInterface_; }
    IVdbList* GetVdbList() override;
    IPostScanFilter* GetPostScanFilter() override;
    IViewClasses* GetViewClasses() override { return &viewClasses_; }

    bool SelectVdb(const std::string& identifier) override;
    bool SwitchVdb(const std::string& identifier) override;
    IVdb* CreateTempVdb() override;
    void DeleteVdb(IVdb* vdb) override;

    bool Init() override;
    bool Shutdown() override;
    bool SaveState(const std::string& folder) override;
    bool RegisterModule(const std::string& name, IVdrModule* module) override;
    IVdrModule* FindModule(const std::string& name) const override;

    // A reference to the member itself, so a caller that needs a fixed value has to copy it.
    const std::string& GetConfigDirectory() const override { return configDirectory_; }
    void SetConfigDirectory(const std::string& directory) override;
    const std::string& GetTempDirectory() const override { return tempDirectory_; }
    void SetTempDirectory(const std::string& directory) override;
    const std::string& GetDbStoreDirectory() const override { return dbStoreDirectory_; }
    void SetDbStoreDirectory(const std::string& directory) override;
    int GetVersion() const override { return Version; }

    void NotifyVdbAdded() override;
    void PrepareVdbConfig() override;
    void NotifyVdbDeleted() override;
    void NotifyVdbOpened() override;
    void NotifyVdbClosed() override;
    void SaveModulesVdbData(const std::string& folder) override;
    void NotifyScanStarting() override;
    void NotifyScanFinished() override;
    void CollectDefaultChannels(SOURCES* lists) override;

    bool ShowConfigDialog() override;
    std::vector<QWidget*> CreateConfigPages() override;
    bool IsImporting() const override { return importing_; }
    void SetImporting(bool importing) override { importing_ = importing; }
    std::string GetModulesText() const override;

    // The registered modules in registry order.
    std::vector<IVdrModule*> GetModules() const;
    const std::string& GetStartDirectory() const { return startDirectory_; }

private:
    static constexpr int BucketCount = 17;

    struct ModuleEntry
    {
        std::string name;
        // A plain pointer: dropping an entry does not delete the module.
        IVdrModule* module;
    };

    void LoadDirectories();
    void SaveDirectories() const;
    // Takes its list by value, so work on it leaves the caller's list alone.
    void RunInitialisationPasses(std::vector<IVdrModule*> pending);
    void Unregister(IVdrModule* module);
    // Const covers the registry only; the modules behind the plain pointers can still change
    // during a call.
    template <typename Call> void Broadcast(Call call) const;

    CEventTypes eventTypes_;
    CViewClasses viewClasses_;
    // Built from viewClasses_, so it has to stay declared after it: members are initialised in
    // declaration order and destroyed in reverse.
    CChannelTypes channelTypes_{viewClasses_};
    std::array<std::vector<ModuleEntry>, BucketCount> buckets_;
    std::string startDirectory_;
    std::string configDirectory_;
    std::string dbStoreDirectory_;
    std::string tempDirectory_;
    std::vector<ModuleCreator> creators_;
    IZnrUserInterface* userInterface_;
    // CVDBList and CVdb are only forward-declared here, so the constructor and destructor must be
    // defined where both types are complete.
    std::unique_ptr<CVDBList> vdbList_;
    // Declared after the list and the type tables, so a VDB still held at destruction goes before
    // them.
    std::unique_ptr<CVdb> vdb_;
    bool initialised_ = false;
    bool importing_ = false;
};
