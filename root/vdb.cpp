/*
 * Ties the parts of one VDB together: the time index, sources, message filter and channels are
 * made with the object, filled by Open from the VDB's folder and written by SaveConfiguration.
 * SetIdentity must come first, as it gives Open its paths. Open loads the parts in a fixed order
 * and empties them again when one fails; Close and ResetParts empty them and tell the root.
 * Copying and the AIS limit need the stored paths alone, while the scan also looks up its bounds
 * in the time table.
 */
#include "root/vdb.h"

#include "channels/channels_list.h"
#include "core/directory_text.h"
#include "core/event_types.h"
#include "core/ievent_loader.h"
#include "core/izennorith.h"
#include "core/iznr_common.h"
#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "events/event_groups.h"
#include "events/message_filter.h"
#include "events/minute_directory.h"
#include "events/post_scan_filter.h"
#include "events/time_index_table.h"
#include "platform/crlf_text_file.h"
#include "platform/directory_listing.h"
#include "platform/message_box.h"
#include "platform/save_failures.h"
#include "platform/skipped_links.h"
#include "root/vdb_list.h"
#include "root/znr_common.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

// A directory path keeps one trailing separator; no directory stays no path.
std::string PathOf(const std::string& directory)
{
    return directory.empty() ? std::string() : WithTrailingSeparator(directory);
}

// The folder itself when it is a symbolic link, else the first of its entries that is one.
std::optional<fs::path> FindLink(const fs::path& folder)
{
    // With a trailing separator the system would resolve the link and report its target, so the
    // separators go first.
    const fs::path path = RemoveTrailingSeparators(folder.string());
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        return path;
    }
    // Looks at the folder's direct entries, not into its subfolders.
    for (const DirectoryEntry& entry : ListDirectory(path)) {
        if (entry.link) {
            return path / entry.name;
        }
    }
    return std::nullopt;
}

// The space a file takes in whole clusters: 5000 bytes at 4096 give 9095 / 4096 = 2 clusters, so
// 8192. An unknown cluster size, 0, gives 0 and avoids the division.
std::uint64_t RoundUp(std::uint64_t size, std::uint64_t cluster)
{
    return cluster == 0 ? 0 : (size + cluster - 1) / cluster * cluster;
}

} // namespace

// Members are initialised in the order of their declaration, so the dispatcher must be declared
// before the event groups, which take its pointer. A VDB that is not real gives its time table no
// time controller.
CVdb::CVdb(IZennorith* root, bool real)
    : m_root(root), m_postScanFilter(std::make_unique<CPostScanFilter>()),
      m_dispatcher(std::make_unique<CDispatcher>(root, this)),
      m_eventGroups(std::make_unique<CEventGroups>(m_dispatcher.get())),
      m_timeTable(std::make_unique<CTimeIndexTable>(this, real ? root->GetTimeController() : nullptr)),
      m_messageFilter(std::make_unique<CMessageFilter>(root, this)),
      m_channelsList(std::make_unique<CChannelsList>(root, this)),
      m_eventLoader(CreateEventLoader(root, this)), m_real(real)
{}

// Defined here, where the parts' types are complete, as unique_ptr needs that to delete them.
CVdb::~CVdb() = default;

CDispatcher* CVdb::GetDispatcher()
{
    return m_dispatcher.get();
}

CEventGroups* CVdb::GetEventGroups()
{
    return m_eventGroups.get();
}

CTimeIndexTable* CVdb::GetTimeTable()
{
    return m_timeTable.get();
}

CMessageFilter* CVdb::GetMessageFilter()
{
    return m_messageFilter.get();
}

IVdbChannelsList* CVdb::GetChannelsList()
{
    return m_channelsList.get();
}

IPostScanFilter* CVdb::GetPostScanFilter()
{
    return m_postScanFilter.get();
}

void CVdb::SetSourceAddress(const CSourceAddress& address)
{
    m_sourceAddress = address;
    m_hasSourceAddress = true;
}

void CVdb::SetExtraTextA(const std::string& fileIdentifier)
{
    m_fileIdentifier = fileIdentifier;
    TrimString(m_fileIdentifier);
}

void CVdb::SetExtraTextB(const std::string& vesselIdentifier)
{
    m_vesselIdentifier = vesselIdentifier;
    TrimString(m_vesselIdentifier);
}

void CVdb::SetIdentity(const std::string& directory, const std::string& dataDirectory,
                       const std::string& name, const std::string& description, bool inherit,
                       const std::string& identifier)
{
    // Each directory is kept in two forms: without trailing separators for link tests and path
    // joins, and with one for appending a file name directly. Both must change together.
    m_directory = RemoveTrailingSeparators(directory);
    m_dataDirectory = RemoveTrailingSeparators(dataDirectory);
    m_directoryPath = PathOf(directory);
    m_dataDirectoryPath = PathOf(dataDirectory);
    m_name = name;
    m_description = description;
    m_inherit = inherit;
    m_identifier = identifier;
    m_askNorcontrol = false;
}

bool CVdb::SaveConfiguration(const std::string& directory)
{
    const std::string target = directory.empty() ? m_directoryPath : PathOf(directory);
    if (target.empty() || !m_root->MayWriteAt(target)) {
        return false;
    }
    // Tested before the folder is made or a file opened, so a link found here stops the save
    // before anything is written.
    if (const std::optional<fs::path> link = FindLink(target)) {
        CSaveFailures::Note(CSkippedLinks::RefusedText(*link));
        return false;
    }
    if (!m_root->GetCommon()->CreateDirectoryTree(target)) {
        CSaveFailures::Note("Unable to create the VDB directory \"" + target + "\"");
        return false;
    }
    // The call stands before "&& saved" in each line, so a part that fails does not keep the later
    // ones from being written; the answer is true only when all succeeded.
    bool saved = m_dispatcher->Save(target + "sources.znr");
    saved = m_channelsList->Save(target + "configuration.znr") && saved;
    saved = m_messageFilter->Write(target + CMessageFilter::kFileName) && saved;
    saved = m_timeTable->Write(target) && saved;
    return m_root->SaveModulesVdbData(target) && saved;
}

bool CVdb::Open()
{
    // Opening works on the root's current VDB alone, so the root must point here first.
    if (m_root->GetVdb() != this) {
        return false;
    }
    if (m_open) {
        ErrorBox("Already opened");
        return false;
    }
    std::error_code ec;
    // A relative path is refused even if it exists, as its meaning would change with the working
    // directory.
    if (m_directory.empty() || !fs::path(m_directory).is_absolute() || !fs::is_directory(m_directory, ec)) {
        ErrorBox(StringFormat("Unable to locate VDB \"%s\" directory \"%s\"", m_name.c_str(),
                              m_directory.c_str()));
        return false;
    }
    if (const std::optional<fs::path> link = FindVdbLink()) {
        ErrorBox(CSkippedLinks::RefusedText(*link));
        return false;
    }
    if (CVDBList::IsPartlyDeleted(m_directory)) {
        ErrorBox("The VDB \"" + m_name + "\" was partly deleted: " + CVDBList::LeftBehind(m_directory) +
                 " stayed.\nDelete it to remove the rest.");
        return false;
    }
    NoteMinuteLinks();
    // From here on a failure leaves through FailOpen, since parts may already be filled; the
    // returns above have loaded nothing.
    if (!ReadTimeIndex(*m_timeTable)) {
        return FailOpen();
    }
    if (!m_dispatcher->Load(m_directoryPath + "sources.znr")) {
        if (!m_dispatcher->GetSourcesParserMessage().empty()) {
            ErrorBox(m_dispatcher->GetSourcesParserMessage());
        }
        return FailOpen();
    }
    // The result is not tested, so the filter does not decide whether the VDB opens.
    m_messageFilter->Read(m_directoryPath + CMessageFilter::kFileName);
    if (m_eventLoader) {
        m_eventLoader->Init();
        if (!m_eventLoader->PrepareQueue()) {
            ErrorBox("Error opening VDB");
            return FailOpen();
        }
    }
    if (!m_channelsList->Load(m_directoryPath + "configuration.znr")) {
        if (!m_channelsList->GetErrorText().empty()) {
            ErrorBox(m_channelsList->GetErrorText());
        }
        return FailOpen();
    }
    // Set once every load has succeeded. The event groups are rebuilt from the loaded dispatcher
    // before the modules hear of the opening.
    m_open = true;
    m_eventGroups->Rebuild();
    m_root->NotifyVdbOpened();
    if (IZnrUserInterface* ui = m_root->GetUserInterface()) {
        ui->SetCaption(m_name);
        ui->ShowPanes(true);
    }
    return true;
}

std::optional<fs::path> CVdb::FindVdbLink() const
{
    // In the VDB's own folder a linked entry is enough to refuse. Of the data directory only the
    // folder itself is tested here, as links among its minutes are named by NoteMinuteLinks and do
    // not stop the opening.
    std::optional<fs::path> link = FindLink(m_directory);
    std::error_code ec;
    if (!link && fs::is_symlink(fs::symlink_status(m_dataDirectory, ec))) {
        link = m_dataDirectory;
    }
    return link;
}

// Playback passes a linked minute folder by, as the import's scan did: each is named once, in one box.
void CVdb::NoteMinuteLinks() const
{
    const CSkippedLinks skipped;
    for (const fs::path& link : FindMinuteLinks(m_dataDirectory)) {
        CSkippedLinks::Note(link);
    }
}

bool CVdb::ReadTimeIndex(CTimeIndexTable& table) const
{
    // Fills the table it is given and changes nothing in the VDB, so an index can be read without
    // opening.
    if (table.Read(m_directoryPath)) {
        return true;
    }
    // A damaged time index was shown with its line; a missing or empty one says nothing itself.
    if (table.GetReadFailure().empty()) {
        ErrorBox(StringFormat("The time index of VDB \"%s\" holds no recorded minute:\n%s%s", m_name.c_str(),
                              m_directoryPath.c_str(), CTimeIndexTable::kFileName));
    }
    return false;
}

// Nothing of a VDB that did not open stays behind for the next one.
bool CVdb::FailOpen()
{
    // The identity stays, so opening can be tried again, and no closing is announced, as no
    // opening was.
    EmptyParts();
    return false;
}

void CVdb::EmptyParts()
{
    m_channelsList->RemoveAll();
    m_dispatcher->Reset();
    m_messageFilter->RemoveAll();
    m_timeTable->Clear();
    m_eventGroups->RemoveAll();
}

void CVdb::Close()
{
    // The names go before ResetParts announces the closing, so whoever is told finds this VDB
    // without a directory or name.
    m_directory.clear();
    m_dataDirectory.clear();
    m_directoryPath.clear();
    m_dataDirectoryPath.clear();
    m_name.clear();
    m_description.clear();
    ResetParts();
    if (IZnrUserInterface* ui = m_root->GetUserInterface()) {
        ui->ShowPanes(false);
    }
}

void CVdb::ResetParts()
{
    // A playing clock would tick on over the sources that are about to go.
    if (m_open && m_eventLoader) {
        m_eventLoader->StopIfPlaying();
    }
    m_open = false;
    EmptyParts();
    // Back to the default address, of type NMEA, with the flag saying that none was set.
    m_sourceAddress = {0, 0, 0, m_root->GetEventTypes()->FindByName("NMEA")};
    m_hasSourceAddress = false;
    IZnrUserInterface* ui = m_root->GetUserInterface();
    // A VDB that is not the current one must not wipe the caption of the one that is.
    if (ui && m_root->GetVdb() == this) {
        ui->SetCaption({});
    }
    m_root->NotifyVdbClosed();
}

bool CVdb::CopyTo(const std::string& destination)
{
    if (m_directory.empty()) {
        return false;
    }
    const std::optional<std::string> to = WritablePlace(*m_root, destination);
    return to && CZnrCommon::CopyVdbFiles(m_directory, *to);
}

bool CVdb::ScanHourDirectories(CTimeValue first, CTimeValue last, std::uint64_t& bytes, std::int64_t& files,
                               std::uint64_t clusterBytes, std::uint64_t& allocatedBytes,
                               const ProgressCallback& callback, const std::string& dataDirectory)
{
    // The totals are added to, not reset, so the caller sets their start values. Both times must
    // be found in the time table; otherwise the answer is false with nothing counted.
    const fs::path base = dataDirectory.empty() ? m_dataDirectory : RemoveTrailingSeparators(dataDirectory);
    std::uint32_t firstKey = 0;
    std::uint32_t lastKey = 0;
    if (base.empty() || !m_timeTable->LocateEntry(first, firstKey) ||
        !m_timeTable->LocateEntry(last, lastKey)) {
        return false;
    }
    const auto count = [&](const CZnrCommon::Entry& file) {
        ++files;
        bytes += file.size;
        allocatedBytes += RoundUp(file.size, clusterBytes);
    };
    // Counts the files directly in the minute folders of the range; the callback is not called
    // during this part.
    for (const std::uint32_t key : ListMinuteKeys(base, firstKey, lastKey)) {
        const fs::path minute = base / MinuteDirectoryPath(key);
        for (const CZnrCommon::Entry& entry : CZnrCommon::EntriesOrNone(minute)) {
            if (!CZnrCommon::SkipLink(entry, minute) && entry.file) {
                count(entry);
            }
        }
    }
    for (const CZnrCommon::Entry& entry : CZnrCommon::EntriesOrNone(base)) {
        if (CZnrCommon::SkipLink(entry, base)) {
            continue;
        }
        // Beside the minutes, the base's own files and its other folders count whole, whatever the
        // range. Folders with a minute-level name are left out, as the loop above has counted
        // those in range; names starting with a dot are left out too.
        if (entry.file) {
            count(entry);
            if (callback) {
                callback(files);
            }
        } else if (entry.directory && !entry.name.starts_with('.') &&
                   !CZnrCommon::IsMinuteLevelName(entry.name)) {
            m_root->GetCommon()->CountFiles((base / entry.name).string(), bytes, files, clusterBytes,
                                            allocatedBytes, callback);
        }
    }
    return true;
}

// The limit is a signed count of milliseconds, written as it is read.
bool CVdb::WriteAisLimit(CTimeValue limit)
{
    // Without an identity there is no path, and the bare file name would land in the working
    // directory.
    if (m_directoryPath.empty() || !m_root->MayWriteAt(m_directoryPath)) {
        return false;
    }
    return SaveTextFile(m_directoryPath + kAisLimitFileName, std::to_string(limit.Milliseconds()) + "\n");
}

bool CVdb::ReadAisLimit(CTimeValue& limit)
{
    if (m_directoryPath.empty()) {
        return false;
    }
    std::ifstream file(m_directoryPath + kAisLimitFileName, std::ios::binary);
    char text[64] = {};
    // Reads at most 63 bytes. A missing file yields none, so the parse below fails and the limit
    // keeps its value.
    file.read(text, sizeof text - 1);
    const char* begin = text;
    const char* end = text + file.gcount();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) {
        ++begin;
    }
    std::int64_t milliseconds = 0;
    // from_chars takes no leading plus sign or white space, so both are skipped by hand. It stops
    // at the first character that is no digit: "+250" with a line end gives 250. A number too big
    // for 64 bits answers false.
    if (std::from_chars(begin + (begin < end && *begin == '+' ? 1 : 0), end, milliseconds).ec !=
        std::errc()) {
        return false;
    }
    limit = CTimeValue::FromMilliseconds(milliseconds);
    return true;
}
