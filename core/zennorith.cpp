/*
 * Runs the program's modules and holds the current VDB they work with. Init makes the modules,
 * loads the directories, initialises the modules in repeated passes, starts them and reads the VDB
 * list; Shutdown saves this state and destroys the modules. A module must register itself during
 * its Init, because starting, relaying and shutting down all walk the name buckets. VDB events
 * reach the modules through Broadcast, in bucket order.
 */
#include "core/zennorith.h"

#include "core/directory_text.h"
#include "core/recorder_archives.h"
#include "core/user_temp_directory.h"
#include "core/vdb.h"
#include "core/vdb_list.h"
#include "core/vdb_temp.h"
#include "modules/vdr_module.h"
#include "platform/profile.h"
#include "platform/user_interface.h"

#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>

namespace {

const char* const kGlobalSection = "KOLT\\Global";

// The registry's visiting order is fixed by the names: a module's bucket comes from this hash.
int Bucket(const std::string& name, int buckets)
{
    std::uint32_t h = 0;
    for (const char c : name) {
        // The cast through signed char fixes the result for bytes above 0x7F on platforms where
        // char is unsigned. For "AB" h goes 65, then 65 * 33 + 66 = 2211; with 10 buckets that
        // would be bucket 1.
        h = h * 33 + std::uint32_t(std::int32_t(static_cast<signed char>(c)));
    }
    return int(h % std::uint32_t(buckets));
}

std::string AppDataDirectory()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // encodeName gives the byte form that file calls expect, which the std::string directories
    // hold.
    return RemoveTrailingSeparators(QFile::encodeName(path).toStdString());
}

} // namespace

CZennorith::CZennorith(IZnrUserInterface* userInterface, std::vector<ModuleCreator> modules)
    : creators_(std::move(modules)), userInterface_(userInterface), vdbList_(std::make_unique<CVDBList>()),
      vdb_(std::make_unique<CVdb>(this, true))
{
    SetZennorith(this);
}

CZennorith::~CZennorith()
{
    Shutdown();
    // Another root may have taken the global place since; it must not be cleared then.
    if (GetZennorith() == this) {
        SetZennorith(nullptr);
    }
}

IVdb* CZennorith::GetVdb()
{
    return vdb_.get();
}

// This and the similar getters ask the current VDB at each call, so a part it lacks comes back as
// null.
CDispatcher* CZennorith::GetDispatcher()
{
    return vdb_->GetDispatcher();
}

CEventGroups* CZennorith::GetEventGroups()
{
    return vdb_->GetEventGroups();
}

ZNREventLoader* CZennorith::GetEventLoader()
{
    return vdb_->GetEventLoader();
}

CTimeIndexTable* CZennorith::GetTimeTable()
{
    return vdb_->GetTimeTable();
}

CMessageFilter* CZennorith::GetMessageFilter()
{
    return vdb_->GetMessageFilter();
}

CChannelsList* CZennorith::GetChannelsList()
{
    return vdb_->GetChannelsList();
}

IVdbList* CZennorith::GetVdbList()
{
    return vdbList_.get();
}

IPostScanFilter* CZennorith::GetPostScanFilter()
{
    return vdb_->GetPostScanFilter();
}

bool CZennorith::SelectVdb(const std::string& identifier)
{
    // The identity must not change under an open VDB.
    if (vdb_->IsOpen()) {
        return false;
    }
    const CVdbInfo* row = vdbList_->FindByName(identifier);
    if (!row) {
        return false;
    }
    vdb_->SetIdentity(row->directory, row->dataDirectory, row->name, row->description, false,
                      row->identifier);
    return true;
}

bool CZennorith::SwitchVdb(const std::string& identifier)
{
    // Closing comes first because SelectVdb refuses while the VDB is open. With an unknown
    // identifier the old VDB thus stays selected but closed.
    if (vdb_->IsOpen()) {
        vdb_->Close();
    }
    return SelectVdb(identifier) && vdb_->Open();
}

IVdb* CZennorith::CreateTempVdb()
{
    // The caller owns the object and returns it through DeleteVdb.
    return new CVdbTemp(this);
}

// Null is harmless: the dynamic_cast yields null and nothing is deleted.
void CZennorith::DeleteVdb(IVdb* vdb)
{
    // The current VDB lives as long as the root; only objects of CreateTempVdb go back.
    if (vdb != vdb_.get() && dynamic_cast<CVdb*>(vdb)) {
        delete vdb;
    }
}

bool CZennorith::Init()
{
    initialised_ = false;
    std::vector<IVdrModule*> pending;
    for (const ModuleCreator& create : creators_) {
        if (IVdrModule* module = create()) {
            pending.push_back(module);
        }
    }
    // Runs before the passes so that the modules find the directories set in their Init and
    // LoadSettings.
    LoadDirectories();
    RunInitialisationPasses(std::move(pending));
    eventTypes_.Finalise();
    channelTypes_.Finalise();
    for (IVdrModule* module : GetModules()) {
        module->Start();
        // Repeated after each module because a Start may register further types.
        eventTypes_.Finalise();
        channelTypes_.Finalise();
    }
    vdbList_->Read();
    // Set last: until here Shutdown refuses and saves nothing.
    initialised_ = true;
    return true;
}

void CZennorith::RunInitialisationPasses(std::vector<IVdrModule*> modules)
{
    std::deque<IVdrModule*> pending(modules.begin(), modules.end());
    size_t failures = 0;
    while (!pending.empty()) {
        IVdrModule* module = pending.front();
        pending.pop_front();
        if (module->Init(this)) {
            failures = 0;
            module->LoadSettings();
        } else {
            ++failures;
            pending.push_back(module);
        }
        // Two stuck modules fail once each (1, then 2, with 2 pending) and the third failure
        // exceeds 2, so both are dropped. Any success resets the count, as it may be what another
        // module waited for.
        if (failures > pending.size()) {
            // No progress over a whole pass: these modules wait for each other or for nothing.
            for (IVdrModule* dropped : pending) {
                // The module may have registered its name before its Init failed, and the entry
                // would then point to a deleted object.
                Unregister(dropped);
                delete dropped;
            }
            pending.clear();
        }
    }
}

void CZennorith::Unregister(IVdrModule* module)
{
    // By address, not by name: a module that failed to take a name must not remove its holder.
    for (auto& bucket : buckets_) {
        std::erase_if(bucket, [&](const ModuleEntry& e) { return e.module == module; });
    }
}

bool CZennorith::Shutdown()
{
    if (!initialised_) {
        return false;
    }
    // Cleared at once so that a second call, such as the destructor's after an explicit Shutdown,
    // does nothing.
    initialised_ = false;
    vdbList_->Write();
    SaveDirectories();
    // Taken before the buckets are emptied. Emptying them ahead of Destroy keeps FindModule from
    // returning a module that is already deleted.
    const std::vector<IVdrModule*> modules = GetModules();
    for (IVdrModule* module : modules) {
        module->SaveSettings();
    }
    for (auto& bucket : buckets_) {
        bucket.clear();
    }
    for (IVdrModule* module : modules) {
        module->Destroy();
    }
    return true;
}

bool CZennorith::SaveState(const std::string& folder)
{
    vdbList_->Write();
    Broadcast([&](IVdrModule* m) { m->StoreConfiguration(folder); });
    return true;
}

bool CZennorith::RegisterModule(const std::string& name, IVdrModule* module)
{
    if (FindModule(name)) {
        return false;
    }
    auto& bucket = buckets_[size_t(Bucket(name, BucketCount))];
    // Put in front, so within a bucket the module registered last is visited first.
    bucket.insert(bucket.begin(), {name, module});
    return true;
}

IVdrModule* CZennorith::FindModule(const std::string& name) const
{
    const auto& bucket = buckets_[size_t(Bucket(name, BucketCount))];
    const auto it =
        std::find_if(bucket.begin(), bucket.end(), [&](const ModuleEntry& e) { return e.name == name; });
    return it == bucket.end() ? nullptr : it->module;
}

// Returns a copy, so a module may register another during a walk without upsetting the loop; the
// newcomer is met on the next walk.
std::vector<IVdrModule*> CZennorith::GetModules() const
{
    std::vector<IVdrModule*> modules;
    for (const auto& bucket : buckets_) {
        for (const ModuleEntry& e : bucket) {
            modules.push_back(e.module);
        }
    }
    return modules;
}

template <typename Call> void CZennorith::Broadcast(Call call) const
{
    for (IVdrModule* module : GetModules()) {
        call(module);
    }
}

void CZennorith::SetConfigDirectory(const std::string& directory)
{
    configDirectory_ = RemoveTrailingSeparators(directory);
}

void CZennorith::SetTempDirectory(const std::string& directory)
{
    tempDirectory_ = RemoveTrailingSeparators(directory);
}

void CZennorith::SetDbStoreDirectory(const std::string& directory)
{
    dbStoreDirectory_ = RemoveTrailingSeparators(directory);
}

void CZennorith::LoadDirectories()
{
    startDirectory_ = AppDataDirectory();
    configDirectory_ = CProfile::GetString(kGlobalSection, "Config_Directory");
    tempDirectory_ = CProfile::GetString(kGlobalSection, "Temp_Directory");
    dbStoreDirectory_ = CProfile::GetString(kGlobalSection, "DbStore_Directory");
    std::error_code ec;
    // The config directory decides for all three: if it exists, the other two are kept as read,
    // even when empty; if not, all are replaced by defaults and saved. The error_code overload
    // returns false on failure instead of throwing.
    if (!configDirectory_.empty() && std::filesystem::is_directory(configDirectory_, ec)) {
        return;
    }
    configDirectory_ = startDirectory_ + "/conf";
    dbStoreDirectory_ = startDirectory_ + "/db";
    tempDirectory_ = MakeUserTempDirectory();
    SaveDirectories();
}

void CZennorith::SaveDirectories() const
{
    CProfile::WriteString(kGlobalSection, "Config_Directory", configDirectory_);
    CProfile::WriteString(kGlobalSection, "Temp_Directory", tempDirectory_);
    CProfile::WriteString(kGlobalSection, "DbStore_Directory", dbStoreDirectory_);
}

void CZennorith::NotifyVdbAdded()
{
    Broadcast([](IVdrModule* m) { m->OnRecorderDataCopied(); });
}

void CZennorith::PrepareVdbConfig()
{
    // Without an identity there is no data directory to unpack into.
    if (!vdb_->GetSecondDirectory().empty()) {
        // Comes before the broadcast so that the modules install from an unpacked data directory.
        UnpackRecorderArchives(vdb_->GetSecondDirectory());
    }
    Broadcast([](IVdrModule* m) { m->InstallVdbConfiguration(); });
}

void CZennorith::NotifyVdbDeleted()
{
    Broadcast([](IVdrModule* m) { m->OnVdbDeleted(); });
}

void CZennorith::NotifyVdbOpened()
{
    Broadcast([](IVdrModule* m) { m->OnVdbOpened(); });
}

void CZennorith::NotifyVdbClosed()
{
    Broadcast([](IVdrModule* m) { m->OnVdbClosed(); });
}

void CZennorith::SaveModulesVdbData(const std::string& folder)
{
    Broadcast([&](IVdrModule* m) { m->SaveVdbConfiguration(folder); });
}

void CZennorith::NotifyScanStarting()
{
    Broadcast([](IVdrModule* m) { m->OnImportScanStarting(); });
}

void CZennorith::NotifyScanFinished()
{
    Broadcast([](IVdrModule* m) { m->OnImportScanFinished(); });
}

void CZennorith::CollectDefaultChannels(SOURCES* lists)
{
    Broadcast([&](IVdrModule* m) { m->FillDefaultConfiguration(lists); });
}

bool CZennorith::ShowConfigDialog()
{
    // Without a user interface this is false, the same as a cancelled wizard.
    const bool ok = userInterface_ && userInterface_->RunConfigWizard();
    if (ok) {
        SaveDirectories();
        vdbList_->Read();
    }
    // Sent after a cancel too, as the modules keep their pages until this call.
    Broadcast([&](IVdrModule* m) { m->ConfigPageClosed(ok); });
    return ok;
}

std::vector<QWidget*> CZennorith::CreateConfigPages()
{
    std::vector<QWidget*> pages;
    Broadcast([&](IVdrModule* m) {
        if (QWidget* page = m->CreateConfigPage()) {
            pages.push_back(page);
        }
    });
    return pages;
}

std::string CZennorith::GetModulesText() const
{
    std::string text;
    for (IVdrModule* module : GetModules()) {
        const std::string files = module->GetConfigFiles();
        if (!files.empty()) {
            // Each module's list gets a closing ";", so "a;b" and "c" give "a;b;c;".
            text += files + ";";
        }
    }
    return text;
}
