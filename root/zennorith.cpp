#include "root/zennorith.h"

#include "channels/channel.h"
#include "core/directory_text.h"
#include "core/text_utils.h"
#include "core/vdr_module.h"
#include "platform/profile.h"
#include "platform/standard_directories.h"
#include "platform/stored_path.h"
#include "platform/user_interface.h"
#include "platform/user_temp_directory.h"
#include "root/recorder_archives.h"
#include "root/vdb.h"
#include "root/vdb_list.h"
#include "root/vdb_temp.h"
#include "root/znr_common.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kGlobalSection = "KOLT\\Global";

// The registry's visiting order is fixed by the names: a module's bucket comes from this hash.
int Bucket(const std::string& name, int buckets)
{
    std::uint32_t h = 0;
    for (const char c : name) {
        h = h * 33 + std::uint32_t(std::int32_t(static_cast<signed char>(c)));
    }
    return int(h % std::uint32_t(buckets));
}

// What a directory setting holds: the folder it names, normalised, when it names one, and why it gives
// way to its default. A setting that is there but names no full path is refused: taken as a place,
// blanks would become the file system's root and a relative text a folder in the program's working
// folder.
struct StoredDirectory
{
    const char* key;
    std::string text;
    std::optional<std::string> folder;
    std::string refusal;

    bool Absent() const { return !folder && refusal.empty(); }
    bool Kept() const { return folder && refusal.empty(); }
};

StoredDirectory ReadDirectorySetting(const char* key)
{
    // No setting holds a NUL byte: the fallback tells a setting that is absent from one that is empty.
    const std::string absent(1, '\0');
    StoredDirectory stored{key, CProfile::GetPath(kGlobalSection, key, absent), std::nullopt, {}};
    if (stored.text == absent) {
        stored.text.clear();
        return stored;
    }
    if (const std::optional<std::filesystem::path> folder = NormalisedPath(stored.text)) {
        stored.folder = folder->string();
    } else {
        stored.refusal = "names no full path";
    }
    return stored;
}

// The start error that names a setting that gave way, why, and the folder taken in its place.
std::string RefusedSettingText(const StoredDirectory& stored, const std::string& taken)
{
    return StringFormat("The setting \"%s\" (\"%s\") %s; \"%s\" is used in its place.", stored.key,
                        stored.text.c_str(), stored.refusal.c_str(), taken.c_str());
}

} // namespace

CZennorith::CZennorith(IZnrUserInterface* userInterface, ITimeController* timeController,
                       std::vector<ModuleCreator> modules)
    : m_creators(std::move(modules)), m_userInterface(userInterface), m_timeController(timeController),
      m_common(std::make_unique<CZnrCommon>()), m_storeOwner(m_common.get()),
      m_vdbList(std::make_unique<CVDBList>(this)), m_vdb(std::make_unique<CVdb>(this, true))
{
    m_channelTypes.SetBaseFactory(&CChannel::Create);
    SetZennorith(this);
}

CZennorith::~CZennorith()
{
    Shutdown();
    if (GetZennorith() == this) {
        SetZennorith(nullptr);
    }
}

IVdb* CZennorith::GetVdb()
{
    return m_vdb.get();
}

CDispatcher* CZennorith::GetDispatcher()
{
    return m_vdb->GetDispatcher();
}

CEventGroups* CZennorith::GetEventGroups()
{
    return m_vdb->GetEventGroups();
}

IEventLoader* CZennorith::GetEventLoader()
{
    return m_vdb->GetEventLoader();
}

CTimeIndexTable* CZennorith::GetTimeTable()
{
    return m_vdb->GetTimeTable();
}

CMessageFilter* CZennorith::GetMessageFilter()
{
    return m_vdb->GetMessageFilter();
}

IVdbChannelsList* CZennorith::GetChannelsList()
{
    return m_vdb->GetChannelsList();
}

IZnrCommon* CZennorith::GetCommon()
{
    return m_common.get();
}

IVdbList* CZennorith::GetVdbList()
{
    return m_vdbList.get();
}

IPostScanFilter* CZennorith::GetPostScanFilter()
{
    return m_vdb->GetPostScanFilter();
}

bool CZennorith::SelectVdb(const std::string& identifier)
{
    if (m_vdb->IsOpen()) {
        return false;
    }
    const CVdbInfo* row = m_vdbList->FindByName(identifier);
    if (!row) {
        return false;
    }
    m_vdb->SetIdentity(row->directory, row->dataDirectory, row->name, row->description, false,
                       row->identifier);
    return true;
}

bool CZennorith::SwitchVdb(const std::string& identifier)
{
    if (m_vdb->IsOpen()) {
        m_vdb->Close();
    }
    return SelectVdb(identifier) && m_vdb->Open();
}

IVdb* CZennorith::CreateTempVdb()
{
    return new CVdbTemp(this);
}

void CZennorith::DeleteVdb(IVdb* vdb)
{
    // The current VDB lives as long as the root; only objects of CreateTempVdb go back.
    if (vdb != m_vdb.get() && dynamic_cast<CVdb*>(vdb)) {
        delete vdb;
    }
}

bool CZennorith::Init()
{
    m_initialised = false;
    m_startErrors.clear();
    std::vector<IVdrModule*> pending;
    for (const ModuleCreator& create : m_creators) {
        if (IVdrModule* module = create()) {
            pending.push_back(module);
        }
    }
    LoadDirectories();
    if (!m_storeOwner.Start(m_dbStoreDirectory)) {
        for (IVdrModule* module : pending) {
            delete module;
        }
        return false;
    }
    RunInitialisationPasses(std::move(pending));
    m_eventTypes.Finalise();
    m_channelTypes.Finalise();
    for (IVdrModule* module : GetModules()) {
        module->Start();
        m_eventTypes.Finalise();
        m_channelTypes.Finalise();
    }
    m_vdbList->Read();
    m_initialised = true;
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
        if (failures > pending.size()) {
            // No progress over a whole pass: these modules wait for each other or for nothing.
            for (IVdrModule* dropped : pending) {
                const std::string waiting = dropped->GetWaitingFor();
                m_startErrors.push_back(
                    StringFormat("Module \"%s\" not started: %s", dropped->GetName(),
                                 waiting.empty() ? "it failed to initialise" : waiting.c_str()));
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
    for (auto& bucket : m_buckets) {
        std::erase_if(bucket, [&](const ModuleEntry& e) { return e.module == module; });
    }
}

bool CZennorith::Shutdown()
{
    if (!m_initialised) {
        return false;
    }
    m_initialised = false;
    m_vdbList->Write();
    SaveDirectories();
    const std::vector<IVdrModule*> modules = GetModules();
    for (IVdrModule* module : modules) {
        module->SaveSettings();
    }
    for (auto& bucket : m_buckets) {
        bucket.clear();
    }
    for (IVdrModule* module : modules) {
        module->Destroy();
    }
    return true;
}

bool CZennorith::SaveState(const std::string& folder)
{
    // The modules get the text the gate passed, so that none joins its names to a text it would refuse.
    std::string place;
    if (!folder.empty()) {
        const std::optional<std::string> writable = WritablePlace(*this, folder);
        if (!writable) {
            return false;
        }
        place = *writable;
    }
    m_vdbList->Write();
    Broadcast([&](IVdrModule* m) { m->StoreConfiguration(place); });
    return true;
}

bool CZennorith::RegisterModule(const std::string& name, IVdrModule* module)
{
    if (FindModule(name)) {
        return false;
    }
    auto& bucket = m_buckets[size_t(Bucket(name, BucketCount))];
    bucket.insert(bucket.begin(), {name, module});
    return true;
}

IVdrModule* CZennorith::FindModule(const std::string& name) const
{
    const auto& bucket = m_buckets[size_t(Bucket(name, BucketCount))];
    const auto it =
        std::find_if(bucket.begin(), bucket.end(), [&](const ModuleEntry& e) { return e.name == name; });
    return it == bucket.end() ? nullptr : it->module;
}

std::vector<IVdrModule*> CZennorith::GetModules() const
{
    std::vector<IVdrModule*> modules;
    for (const auto& bucket : m_buckets) {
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
    m_configDirectory = RemoveTrailingSeparators(directory);
}

void CZennorith::SetTempDirectory(const std::string& directory)
{
    m_tempDirectory = RemoveTrailingSeparators(directory);
}

void CZennorith::SetDbStoreDirectory(const std::string& directory)
{
    m_dbStoreDirectory = RemoveTrailingSeparators(directory);
    if (m_initialised) {
        m_storeOwner.Change(m_dbStoreDirectory);
    }
}

bool CZennorith::HoldsStore()
{
    const bool late = !m_storeOwner.IsHeld();
    if (!m_storeOwner.Hold()) {
        return false;
    }
    // A list read before this program held the store may be older than what another program wrote since.
    if (late && m_vdbList->IsLoaded() && !m_vdbList->IsCurrent()) {
        m_vdbList->Read();
    }
    return true;
}

bool CZennorith::IsInStore(const std::string& path) const
{
    const std::optional<std::filesystem::path> place = NormalisedPath(path);
    const std::optional<std::filesystem::path> store = NormalisedPath(m_dbStoreDirectory);
    return place && store && IsWithinResolved(*place, *store);
}

bool CZennorith::MayWriteAt(const std::string& path)
{
    return NormalisedPath(path) && (!IsInStore(path) || HoldsStore());
}

void CZennorith::LoadDirectories()
{
    m_startDirectory = RemoveTrailingSeparators(AppDataDirectory());
    StoredDirectory config = ReadDirectorySetting("Config_Directory");
    StoredDirectory temp = ReadDirectorySetting("Temp_Directory");
    StoredDirectory store = ReadDirectorySetting("DbStore_Directory");
    // A configuration folder that is absent or not there takes the other two with it; one that names no
    // place of its own gives way alone.
    std::error_code ec;
    if (config.Absent() || (config.folder && !std::filesystem::is_directory(*config.folder, ec))) {
        if (config.folder) {
            config.refusal = "names no existing folder";
        }
        for (StoredDirectory* other : {&temp, &store}) {
            if (other->Kept()) {
                other->refusal = "is not used without an existing configuration folder";
            }
        }
    }
    m_dbStoreDirectory = store.Kept() ? *store.folder : m_startDirectory + "/db";
    // The program's own files stay out of the store: another program may hold it.
    for (StoredDirectory* own : {&config, &temp}) {
        if (own->Kept() && IsInStore(*own->folder)) {
            own->refusal =
                StringFormat("is the database store \"%s\" or lies inside it", m_dbStoreDirectory.c_str());
        }
    }
    m_configDirectory = config.Kept() ? *config.folder : m_startDirectory + "/conf";
    m_tempDirectory = temp.Kept() ? *temp.folder : MakeUserTempDirectory();
    bool replaced = false;
    for (const auto& [stored, taken] :
         {std::pair{&config, &m_configDirectory}, std::pair{&temp, &m_tempDirectory},
          std::pair{&store, &m_dbStoreDirectory}}) {
        replaced = replaced || !stored->Kept();
        // A folder that gives way to itself is no news.
        if (!stored->refusal.empty() && stored->folder != *taken) {
            m_startErrors.push_back(RefusedSettingText(*stored, *taken));
        }
    }
    if (replaced) {
        SaveDirectories();
    }
}

void CZennorith::SaveDirectories() const
{
    CProfile::WritePath(kGlobalSection, "Config_Directory", m_configDirectory);
    CProfile::WritePath(kGlobalSection, "Temp_Directory", m_tempDirectory);
    CProfile::WritePath(kGlobalSection, "DbStore_Directory", m_dbStoreDirectory);
}

void CZennorith::NotifyVdbAdded()
{
    Broadcast([](IVdrModule* m) { m->OnRecorderDataCopied(); });
}

void CZennorith::PrepareVdbConfig()
{
    // Without an identity there is no data directory to unpack into.
    if (!m_vdb->GetSecondDirectory().empty()) {
        UnpackRecorderArchives(m_vdb->GetSecondDirectory());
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

bool CZennorith::SaveModulesVdbData(const std::string& folder)
{
    bool saved = true;
    Broadcast([&](IVdrModule* m) { saved = m->SaveVdbConfiguration(folder) && saved; });
    return saved;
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
    const std::string store = m_dbStoreDirectory;
    const bool held = m_storeOwner.IsHeld();
    const bool ok = m_userInterface && m_userInterface->RunConfigWizard();
    // Only this program changes a store it holds: a re-read would drop rows whose write failed, while
    // their folders wait in the store for the next write.
    if (ok) {
        SaveDirectories();
        if (m_dbStoreDirectory != store || !held) {
            m_vdbList->Read();
        }
    }
    Broadcast([&](IVdrModule* m) { m->ConfigPageClosed(ok); });
    return ok;
}

std::vector<IConfigPage*> CZennorith::CreateConfigPages()
{
    std::vector<IConfigPage*> pages;
    Broadcast([&](IVdrModule* m) {
        if (IConfigPage* page = m->CreateConfigPage()) {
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
            text += files + ";";
        }
    }
    return text;
}
