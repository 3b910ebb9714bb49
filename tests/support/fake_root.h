/*
 * Gathers the services a module asks its root for: registries, a dispatcher and common data held
 * by value, and plain pointers the test fills in for the rest. Getters hand out these members
 * directly, so a pointer changed during a test takes effect at the next call. Event decoding goes
 * through the same object, whose hooks forward to the event types and the dispatcher. Modules are
 * kept by name and asked in turn for their default channels.
 */
#pragma once

#include "channels/channel.h"
#include "core/channel_types.h"
#include "core/config_pages.h"
#include "core/event_types.h"
#include "core/ivdb.h"
#include "core/module_dialogs.h"
#include "core/vdr_module.h"
#include "core/view_classes.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/event_decode_hooks.h"
#include "root/znr_common.h"
#include "support/root_stub.h"

#include <map>
#include <string>

// A root with real registries and a dispatcher of its own, and the decode hooks over them, for module
// tests; the VDB, the event loader, the channel list, the time controller and the user-interface
// services are the test's, none at first.
class FakeRoot : public RootStub, public IEventDecodeHooks
{
public:
    FakeRoot() { channelTypes.SetBaseFactory(&CChannel::Create); }

    IEventTypes* GetEventTypes() override { return &eventTypes; }
    IChannelTypes* GetChannelTypes() override { return &channelTypes; }
    IVdb* GetVdb() override { return vdb; }
    CDispatcher* GetDispatcher() override { return &dispatcher; }
    IEventLoader* GetEventLoader() override { return eventLoader; }
    CTimeIndexTable* GetTimeTable() override { return timeTable; }
    IVdbChannelsList* GetChannelsList() override
    {
        // A list set by the test wins over the VDB's own; with neither list nor VDB the answer is
        // null.
        return channelsList ? channelsList : (vdb ? vdb->GetChannelsList() : nullptr);
    }
    IZnrUserInterface* GetUserInterface() override { return userInterface; }
    ITimeController* GetTimeController() override { return timeController; }
    IZnrCommon* GetCommon() override { return &common; }
    IVdbList* GetVdbList() override { return vdbList; }
    IPostScanFilter* GetPostScanFilter() override { return nullptr; }
    IViewClasses* GetViewClasses() override { return &viewClasses; }
    IConfigPages* GetConfigPages() override { return &configPages; }
    IModuleDialogs* GetModuleDialogs() override { return &moduleDialogs; }
    bool RegisterModule(const std::string& name, IVdrModule* module) override
    {
        // emplace keeps the first module of a name: a second registration returns false and
        // changes nothing.
        return modules.emplace(name, module).second;
    }
    IVdrModule* FindModule(const std::string& name) const override
    {
        const auto it = modules.find(name);
        return it == modules.end() ? nullptr : it->second;
    }
    const std::string& GetConfigDirectory() const override { return directory; }
    const std::string& GetTempDirectory() const override { return directory; }
    const std::string& GetDbStoreDirectory() const override { return directory; }
    // The store is the directory, written only while held.
    bool HoldsStore() override { return holdsStore; }
    bool MayWriteAt(const std::string& path) override
    {
        // RootStub must agree first. Then `holdsStore` matters only for paths within `directory`;
        // without it, paths elsewhere can still be written.
        return RootStub::MayWriteAt(path) && (holdsStore || !IsWithinResolved(path, directory));
    }
    int GetVersion() const override { return 1509; }
    void CollectDefaultChannels(SOURCES* lists) override
    {
        // Runs in name order, as the map is sorted, not in order of registration. Each registered
        // module must be non-null here.
        for (const auto& entry : modules) {
            entry.second->FillDefaultConfiguration(lists);
        }
    }

    EventDecodeFn GetHandler(int eventType) override { return eventTypes.GetHandler(eventType); }
    std::uint64_t GetHandlerStamp() override { return eventTypes.GetHandlerStamp(); }
    void ResolveIndexName(CEvent* event) override { dispatcher.ResolveIndexName(event); }
    // Leaves the address as it came.
    void MapChannel(CSourceAddress&) override {}

    CEventTypes eventTypes;
    CViewClasses viewClasses;
    CConfigPages configPages;
    CModuleDialogs moduleDialogs;
    // Takes `viewClasses`, so it must stay declared below it: members are built in the order of
    // declaration.
    CChannelTypes channelTypes{viewClasses};
    // Receives the root while the members below are not yet built, so its constructor must not use
    // them through that pointer.
    CDispatcher dispatcher{this, nullptr};
    CZnrCommon common;
    std::map<std::string, IVdrModule*> modules;
    // Serves as configuration, temporary and store folder at once, so giving up the store also
    // blocks writing temporary files there.
    std::string directory;
    bool holdsStore = true;
    // This pointer and those below are borrowed: the root never deletes them, so the test must
    // keep the objects alive while they are in use.
    IVdb* vdb = nullptr;
    IVdbList* vdbList = nullptr;
    CTimeIndexTable* timeTable = nullptr;
    IEventLoader* eventLoader = nullptr;
    IVdbChannelsList* channelsList = nullptr;
    ITimeController* timeController = nullptr;
    IZnrUserInterface* userInterface = nullptr;
};
