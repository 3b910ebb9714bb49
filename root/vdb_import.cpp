/*
 * Builds the configuration of a closed VDB out of recorder data, in passes that go from the stored
 * configuration over an earlier VDB's to a fresh scan. A pass works on the VDB's own dispatcher,
 * message filter, time index and loader, so a refused one has to empty them and replace the loader
 * before the next begins. A kept pass leaves its files in the VDB directory; they are then read
 * back into separate objects before the import counts as done. The import of text files stands
 * apart from this and only adds channels.
 */
#include "channels/channels_list.h"
#include "core/event_types.h"
#include "core/ievent_loader.h"
#include "core/iimport_dialogs.h"
#include "core/iimport_scans.h"
#include "core/ivdb_list.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "events/message_filter.h"
#include "events/time_index_table.h"
#include "platform/directory_listing.h"
#include "platform/message_box.h"
#include "platform/path_containment.h"
#include "platform/save_failures.h"
#include "root/vdb.h"
#include "root/wait_progress.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// The recorder's own player configuration, a VDB directory's files below the data directory.
const char* const kStoredConfiguration = "xtracfg/znrconfig";

// The extra data of a "TEXTFILE" channel: the file name (260 bytes, zero-terminated), the separator
// (tab) and the widest field (30), both 32-bit little-endian.
constexpr std::size_t kTextFileParamsSize = 268;
// Also the limit ImportTextFiles checks: the longest path that leaves room for the closing zero
// has 259 bytes.
constexpr std::size_t kTextFileNameSize = 260;

// The path must be shorter than kTextFileNameSize, as the copy itself has no bound; a longer one
// would run into the numbers or past the buffer. The zero fill supplies the terminator.
std::vector<std::uint8_t> TextFileParams(const std::string& path)
{
    std::vector<std::uint8_t> bytes(kTextFileParamsSize, 0);
    std::memcpy(bytes.data(), path.data(), path.size());
    // Setting the lowest byte is enough for a little-endian number below 256: bytes 261 to 263 and
    // 265 to 267 stay zero.
    bytes[kTextFileNameSize] = 9;
    bytes[kTextFileNameSize + 4] = 30;
    return bytes;
}

// Each address once, in the order the scan met them: the dialog shows them as a tree.
SOURCES Distinct(const IImportScans& scans)
{
    // GetNextDir moves the position on, and zero ends the walk. The insert reports true for the
    // first meeting alone, so addresses A, B, A give A, B.
    SOURCES sources;
    std::set<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>> seen;
    for (std::size_t position = scans.GetFirstDirPosition(); position != 0;) {
        const CSourceAddress address = scans.GetNextDir(position);
        if (seen.insert({address.mainSource, address.subSource, address.index, address.eventType}).second) {
            sources.AddTail(address);
        }
    }
    return sources;
}

} // namespace

IImportScans* CVdb::GetImportScans()
{
    // Null as well for a loader that does not offer the scans. The result belongs to the current
    // loader and has to be fetched again once ResetForNextPass has replaced it.
    return dynamic_cast<IImportScans*>(m_eventLoader.get());
}

bool CVdb::Import()
{
    if (m_open) {
        ErrorBox("Already opened");
        return false;
    }
    // Cleared after the open check, so a call on an open VDB keeps the errors of the last import.
    m_importErrors.clear();
    // A refused way is never taken again, so the fresh way ends the third pass at the latest.
    bool storedRefused = false;
    bool inheritedRefused = false;
    // Starting as Refused lets the first pass run; a failed pass leaves through the return inside
    // the loop.
    for (PassResult result = PassResult::Refused; result != PassResult::Kept;) {
        if (!GetImportScans()) {
            ErrorBox("Unable to scan the recorder data of VDB \"" + m_name + "\"");
            return false;
        }
        // Read again in each pass, because a refusal has emptied the dispatcher. Without a
        // readable export no earlier VDB is offered.
        const bool exportRead = m_dispatcher->ImportRecorderExport(m_dataDirectoryPath + "vdrexport.txt");
        const std::optional<fs::path> stored = FindContainedPath(m_dataDirectory, kStoredConfiguration);
        std::error_code ec;
        const bool takeStored = !storedRefused && stored && fs::is_directory(*stored, ec);
        // The user is asked for an earlier VDB only when the stored way is out. With a stored
        // configuration and two refusals the passes run stored, earlier, fresh.
        const VdbPosition earlier =
            !takeStored && exportRead && !inheritedRefused ? ChooseEarlierVdb() : nullptr;
        if (takeStored) {
            CopyConfiguration(stored->string(), m_dataDirectory, "ORIGDB", "ORIGDB", {});
            result = ScanCopiedConfiguration(true);
            storedRefused = result == PassResult::Refused;
        } else if (earlier) {
            // The arguments refer to the strings of the list's own row, so the list must not
            // change until the copy is done.
            CopyConfiguration(earlier->directory, earlier->dataDirectory, earlier->name, earlier->description,
                              earlier->identifier);
            result = ScanCopiedConfiguration(false);
            inheritedRefused = result == PassResult::Refused;
        } else {
            result = ImportFresh() ? PassResult::Kept : PassResult::Failed;
        }
        // Fetched before the failure check, so that a failed pass also leaves its errors for
        // GetImportErrors.
        if (IImportScans* scans = GetImportScans()) {
            m_importErrors = scans->GetScanErrors();
        }
        if (result == PassResult::Failed) {
            return false;
        }
    }
    // Asked after the loop, as the answer adds to the mapping of the configuration that was kept.
    if (m_askNorcontrol && !AskNorcontrolChannel()) {
        return false;
    }
    if (!ReadsBack()) {
        return false;
    }
    // Puts the recording's identifiers into the list row, by which FindNext can offer this VDB to
    // a later import.
    if (IVdbList* list = m_root->GetVdbList()) {
        list->SetRowTexts(m_identifier, m_fileIdentifier, m_vesselIdentifier, m_number);
    }
    return true;
}

void CVdb::CopyConfiguration(const std::string& directory, const std::string& dataDirectory,
                             const std::string& name, const std::string& description,
                             const std::string& identifier)
{
    IVdb* other = m_root->CreateTempVdb();
    if (!other) {
        return;
    }
    // The temporary VDB takes on the source's directories because CopyTo copies out of a VDB's own
    // directory. It goes back to the root for deletion.
    other->SetIdentity(directory, dataDirectory, name, description, false, identifier);
    other->CopyTo(m_directoryPath);
    m_root->DeleteVdb(other);
}

CVdb::PassResult CVdb::ScanCopiedConfiguration(bool notify)
{
    // The copied mapping and sources have to be in the parts before Rescan, which checks the
    // recorder data against them.
    m_messageFilter->Read(m_directoryPath + CMessageFilter::kFileName);
    m_eventLoader->Init();
    m_dispatcher->Load(m_directoryPath + "sources.znr");
    IImportScans* scans = GetImportScans();
    if (notify) {
        m_root->NotifyScanStarting();
    }
    {
        // The block ends the wait display before the notice and the dialogs that follow.
        CWaitProgress wait(m_root->GetUserInterface());
        scans->Rescan();
    }
    if (notify) {
        m_root->NotifyScanFinished();
    }
    m_root->SetImporting(true);
    // The order matters: a scan without a minute stops here, before an empty time index is
    // written.
    if (!CheckScanned() || !CheckWritten(m_timeTable->Write(m_directoryPath))) {
        return PassResult::Failed;
    }
    DlgNewEventsData found{Distinct(*scans)};
    // With no unknown source there is nothing to ask, and the configuration is kept without a
    // dialog.
    if (found.sources.IsEmpty()) {
        return PassResult::Kept;
    }
    // Without dialogs nobody can agree, so unknown sources count as a refusal and Import goes on
    // to the next way.
    IImportDialogs* dialogs = GetImportDialogs();
    if (dialogs && dialogs->NewEvents(found) == IDOK) {
        return PassResult::Kept;
    }
    // This destroys the loader that scans points into; the pointer must not be used from here on.
    ResetForNextPass();
    return PassResult::Refused;
}

VdbPosition CVdb::ChooseEarlierVdb()
{
    IVdbList* list = m_root->GetVdbList();
    const VdbPosition found =
        list ? list->FindNext(m_fileIdentifier, m_vesselIdentifier, m_number, nullptr) : nullptr;
    IImportDialogs* dialogs = GetImportDialogs();
    // The first match only shows that there is something to offer; the row the dialog returns is
    // the one used. Null sends Import to the fresh scan.
    if (!m_inherit || !found || !dialogs) {
        return nullptr;
    }
    DlgSelectStoredDbConfigData select{list, found, m_fileIdentifier, m_vesselIdentifier, m_number};
    return dialogs->SelectStoredDbConfig(select) == IDOK ? select.current : nullptr;
}

bool CVdb::AskNorcontrolChannel()
{
    IImportDialogs* dialogs = GetImportDialogs();
    const IEventTypes* types = m_root->GetEventTypes();
    DlgNorcontrolChannelData question{m_dispatcher.get(), {}};
    // The question is optional: no dialogs, no event types or a cancelled dialog change nothing
    // and let the import go on.
    if (!dialogs || !types || dialogs->NorcontrolChannel(question) != IDOK) {
        return true;
    }
    const CSourceAddress& sub = question.chosen;
    constexpr std::int32_t kAny = CMessageFilter::kAny;
    // For a chosen sub source 2/5 the rule matches XDR data of 2/5 whatever its index.
    m_messageFilter->Add({sub.mainSource, sub.subSource, kAny, types->FindByName("XDR")}, {},
                         {kAny, kAny, kAny, types->FindByName("XDR_NORCONTROL")}, {});
    SetSourceAddress({sub.mainSource, sub.subSource, 0, types->FindByName("NMEA")});
    return CheckWritten(m_messageFilter->Write(m_directoryPath + CMessageFilter::kFileName));
}

bool CVdb::ImportFresh()
{
    if (ReadMediumMapping("xtracfg/srcmapper.znr") || ReadMediumMapping("srcmapper.znr")) {
        if (!CheckWritten(m_messageFilter->Write(m_directoryPath + CMessageFilter::kFileName))) {
            return false;
        }
    }
    m_eventLoader->Init();
    m_root->NotifyScanStarting();
    {
        CWaitProgress wait(m_root->GetUserInterface());
        // Import has checked at the start of the pass that the scans exist, and nothing here
        // replaces the loader since.
        GetImportScans()->ScanNew();
    }
    m_root->NotifyScanFinished();
    m_root->SetImporting(false);
    // No copy has supplied files here, so the sources and a default channel configuration are
    // written too. The first failure stops the rest.
    return CheckScanned() && CheckWritten(m_timeTable->Write(m_directoryPath)) &&
           CheckWritten(m_dispatcher->Save(m_directoryPath + "sources.znr")) &&
           CheckWritten(m_dispatcher->WriteDefaultConfiguration(m_directoryPath + "configuration.znr"));
}

// A mapping the medium names is read only from inside the data directory; a missing one reads as
// an empty mapping.
bool CVdb::ReadMediumMapping(const std::string& name)
{
    const std::optional<fs::path> path = FindContainedPath(m_dataDirectory, name);
    if (!path) {
        m_messageFilter->RemoveAll();
        return true;
    }
    return m_messageFilter->Read(path->string());
}

bool CVdb::CheckScanned()
{
    if (m_timeTable->GetCount() != 0) {
        return true;
    }
    // The scan named every minute it could not read, with the cause; the import reports them.
    if (const IImportScans* scans = GetImportScans(); scans && !scans->GetScanErrors().empty()) {
        return false;
    }
    ErrorBox(StringFormat("No recorded minute was found in \"%s\" (minutes %08u to %08u)",
                          m_dataDirectory.c_str(), m_timeTable->GetFirstKey(), m_timeTable->GetLastKey()));
    return false;
}

bool CVdb::CheckWritten(bool written)
{
    // Notes a failure and hands the result through, so callers can chain writes with a plain
    // condition.
    if (!written) {
        CSaveFailures::Note("Unable to write the configuration of VDB \"" + m_name + "\" into \"" +
                            m_directory + "\"");
    }
    return written;
}

bool CVdb::ReadsBack()
{
    // Separate objects take the files, so the check leaves the VDB's own parts as the scan filled
    // them.
    CTimeIndexTable table(this, nullptr);
    if (!ReadTimeIndex(table)) {
        return false;
    }
    CDispatcher sources(m_root->GetEventTypes());
    if (!sources.Load(m_directoryPath + "sources.znr")) {
        if (!sources.GetSourcesParserMessage().empty()) {
            ErrorBox(sources.GetSourcesParserMessage());
        }
        return false;
    }
    return true;
}

void CVdb::ResetForNextPass()
{
    ResetParts();
    // The new loader may be null; the next pass finds that out through GetImportScans before it
    // uses it.
    m_eventLoader = CreateEventLoader(m_root, this);
}

void CVdb::ImportTextFiles()
{
    const std::optional<fs::path> folder = FindContainedPath(m_dataDirectory, "TxtImport");
    if (!folder) {
        return;
    }
    // The ending is compared by case, so a name ending in ".TXT" is passed by.
    for (const DirectoryEntry& entry :
         ListDirectory(*folder, [](const std::string& name) { return name.ends_with(".txt"); })) {
        const std::optional<fs::path> file = ContainedPath(*folder, entry.name);
        std::error_code ec;
        // Folders, entries that do not resolve inside the folder, and special files are skipped.
        // So is a path of 260 bytes or more, which TextFileParams could not hold with its closing
        // zero.
        if (entry.directory || !file || !fs::is_regular_file(*file, ec) ||
            file->string().size() >= kTextFileNameSize) {
            continue;
        }
        SOURCES none;
        const std::string caption = "File '" + entry.name + "'";
        m_channelsList->CreateChannel("TEXTFILE", none, caption, caption, TextFileParams(file->string()), {},
                                      nullptr, 0, 0);
    }
}
