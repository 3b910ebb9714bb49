#pragma once

#include <optional>
#include <string>
#include <vector>

class IEventTypes;
class IChannelTypes;
class IViewClasses;
class IConfigPages;
class IConfigPage;
class IModuleDialogs;
class IVdb;
class IVdbList;
class IVdrModule;
class IZnrUserInterface;
class IZnrCommon;
class ITimeController;
class IPostScanFilter;
class CDispatcher;
class CEventGroups;
class IEventLoader;
class CTimeIndexTable;
class CMessageFilter;
class IVdbChannelsList;
class SOURCES;

// The one object through which every part of the program reaches the registries, the modules, the
// services and the current VDB. It is destroyed only as a CZennorith, by whoever made it.
class IZennorith
{
public:
    virtual IEventTypes* GetEventTypes() = 0;
    virtual IChannelTypes* GetChannelTypes() = 0;
    virtual IVdb* GetVdb() = 0;
    // The current VDB's parts.
    virtual CDispatcher* GetDispatcher() = 0;
    virtual CEventGroups* GetEventGroups() = 0;
    virtual IEventLoader* GetEventLoader() = 0;
    virtual CTimeIndexTable* GetTimeTable() = 0;
    virtual CMessageFilter* GetMessageFilter() = 0;
    virtual IVdbChannelsList* GetChannelsList() = 0;
    virtual IZnrUserInterface* GetUserInterface() = 0;
    virtual ITimeController* GetTimeController() = 0;
    virtual IZnrCommon* GetCommon() = 0;
    virtual IVdbList* GetVdbList() = 0;
    virtual IPostScanFilter* GetPostScanFilter() = 0;
    virtual IViewClasses* GetViewClasses() = 0;
    virtual IConfigPages* GetConfigPages() = 0;
    // The modules' own dialogs, which the user-interface layer registers.
    virtual IModuleDialogs* GetModuleDialogs() = 0;

    virtual bool SelectVdb(const std::string& identifier) = 0;
    virtual bool SwitchVdb(const std::string& identifier) = 0;
    // A VDB object that only carries another VDB's identity; give it back with DeleteVdb.
    virtual IVdb* CreateTempVdb() = 0;
    virtual void DeleteVdb(IVdb* vdb) = 0;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // An empty folder means the modules' usual places. Any other is the caller's place: false, with
    // nothing written, where it is no absolute path or the gate refuses it (MayWriteAt).
    virtual bool SaveState(const std::string& folder) = 0;
    virtual bool RegisterModule(const std::string& name, IVdrModule* module) = 0;
    virtual IVdrModule* FindModule(const std::string& name) const = 0;

    virtual const std::string& GetConfigDirectory() const = 0;
    virtual void SetConfigDirectory(const std::string& directory) = 0;
    virtual const std::string& GetTempDirectory() const = 0;
    virtual void SetTempDirectory(const std::string& directory) = 0;
    virtual const std::string& GetDbStoreDirectory() const = 0;
    virtual void SetDbStoreDirectory(const std::string& directory) = 0;
    // The number on the VERSION line of the channel configuration and sources files.
    virtual int GetVersion() const = 0;

    // Broadcasts to every registered module, in registry order.
    virtual void NotifyVdbAdded() = 0;
    virtual void PrepareVdbConfig() = 0;
    virtual void NotifyVdbDeleted() = 0;
    virtual void NotifyVdbOpened() = 0;
    virtual void NotifyVdbClosed() = 0;
    // False when a module could not save its files (each failure shown by the module).
    virtual bool SaveModulesVdbData(const std::string& folder) = 0;
    virtual void NotifyScanStarting() = 0;
    virtual void NotifyScanFinished() = 0;
    virtual void CollectDefaultChannels(SOURCES* lists) = 0;

    // Runs the configuration wizard of the user-interface services, which shows the directories and
    // the pages of CreateConfigPages and, on Finish, sets the directories before it returns true.
    virtual bool ShowConfigDialog() = 0;
    // The modules' wizard pages in registry order; each module keeps its page until ConfigPageClosed.
    virtual std::vector<IConfigPage*> CreateConfigPages() = 0;
    virtual bool IsImporting() const = 0;
    virtual void SetImporting(bool importing) = 0;
    // The modules' extra configuration files, each name followed by ";".
    virtual std::string GetModulesText() const = 0;
    // One line for each module that Init dropped, naming it and what it waited for; the errors
    // channel lists them first.
    virtual const std::vector<std::string>& GetStartErrors() const = 0;
    // Whether this program may write the database store now: it holds the store, taking hold of it when
    // nobody does and the user did not leave it to another program (root/store_owner.h).
    virtual bool HoldsStore() = 0;
    // The user left the store to another program that holds it: its VDBs are only opened and played.
    virtual bool IsStoreLeft() const = 0;
    // Whether the absolute path lies in the database store, named through a link or not.
    virtual bool IsInStore(const std::string& path) const = 0;
    // The one gate of the program's writes: a place outside the database store may be written, one
    // inside it (IsInStore) only while HoldsStore. A place that is no absolute path is refused, as the
    // program has no working folder to take it from.
    virtual bool MayWriteAt(const std::string& path) = 0;

protected:
    ~IZennorith() = default;
};

// The process-wide root pointer; a root sets it when it is made, before its Init.
IZennorith* GetZennorith();
void SetZennorith(IZennorith* root);

// The place a caller named for a write, normalised once: the text every step of the write then uses.
// Nothing where it is no absolute path (blanks, a relative text) or where the root's gate refuses it,
// which has then said why (IZennorith::MayWriteAt).
std::optional<std::string> WritablePlace(IZennorith& root, const std::string& place);

// What the program's windows ask of the process-wide root; null while there is no root (or no open VDB).
IVdb* OpenVdb();
IVdbChannelsList* ChannelsList();
IEventLoader* EventLoader();
