/*
 * Builds the demonstration copy of the module's current session, either as an image in a burner
 * kit or as a folder on disk, and estimates its size. Each operation starts with a short-lived
 * CDemoCopy, which fixes the VDB folder names, prepares configuration folders in the session's
 * work folder and keeps the first fault. Its IsReady must have answered true before the other
 * parts are used. Most steps go on after a fault, so that one message at the end, from Finish,
 * covers the whole run. Recorder data is expected at each range's PATH, which EnsureRangeData can
 * fill from a removable medium beforehand.
 */
#include "core/ivdb.h"
#include "core/ivdb_list.h"
#include "core/izennorith.h"
#include "core/iznr_common.h"
#include "core/text_utils.h"
#include "demomaker/burner_kit_facade.h"
#include "demomaker/demo_db_file.h"
#include "demomaker/demo_paths.h"
#include "demomaker/module_demo_maker.h"
#include "demomaker/temp_vdb.h"
#include "events/time_index_table.h"
#include "platform/crlf_text_file.h"
#include "platform/directory_listing.h"
#include "platform/message_box.h"
#include "platform/save_failures.h"
#include "platform/skipped_links.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kVolumeId = "ZENNORITH.DEMO";
constexpr const char* kListFile = "demodb.lst";
constexpr std::size_t kSafeNameLength = 259;
// Laying out an image again after "session.info" changed its size settles within a few rounds.
constexpr int kLayOutRounds = 4;

// An image folder below another one; image folders are '/'-separated, without a trailing one.
std::string ImageChild(const std::string& folder, const fs::path& relative)
{
    // Joining an empty relative path leaves a trailing separator: "/Zen" with the parent of
    // "a.txt" becomes "/Zen/", which the loop cuts back to "/Zen". The size test keeps the image
    // root "/" from becoming empty.
    std::string child = (fs::path(folder) / relative).lexically_normal().generic_string();
    while (child.size() > 1 && child.back() == '/') {
        child.pop_back();
    }
    return child;
}

bool IsLink(const fs::path& path)
{
    // The status is that of the path itself, not of what a link points to. A path that is missing
    // or cannot be read counts as no link, because the error code is dropped.
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

// The folder itself when it is a symbolic link, else the first link below it; none is followed.
std::optional<fs::path> FirstLink(const fs::path& folder)
{
    if (IsLink(folder)) {
        return folder;
    }
    for (const DirectoryEntry& entry : ListDirectory(folder)) {
        // The link test comes before the directory test, so the search never descends through a
        // link, even one that points to a folder.
        if (entry.link) {
            return folder / entry.name;
        }
        if (const auto link = entry.directory ? FirstLink(folder / entry.name) : std::nullopt) {
            return link;
        }
    }
    return std::nullopt;
}

// The first place that a copy of the source's tree into the target would write and where a symbolic
// link lies already; the source's own links are not copied.
std::optional<fs::path> FirstLinkOnCopy(const fs::path& source, const fs::path& target)
{
    // The walk follows the source, so links in the target under names the source does not have are
    // no obstacle. For a source holding "a/b" it looks at "a" and then "a/b" in the target, the
    // parent first.
    for (const DirectoryEntry& entry : ListDirectory(source)) {
        if (entry.link) {
            continue;
        }
        const fs::path place = target / entry.name;
        if (IsLink(place)) {
            return place;
        }
        if (const auto link = entry.directory ? FirstLinkOnCopy(source / entry.name, place) : std::nullopt) {
            return link;
        }
    }
    return std::nullopt;
}

} // namespace

// One build, estimate or check of the current session's demonstration copy: the VDBs' folder names,
// the prepared configuration folders and the first thing that went wrong.
class CDemoCopy
{
public:
    explicit CDemoCopy(CModuleDemoMaker& module)
        : m_root(module.m_root), m_list(module.VdbList()), m_common(m_root ? m_root->GetCommon() : nullptr)
    {
        // With a part missing m_session stays null, and IsReady then answers false. The accessors
        // below dereference their pointers without a test, so a caller asks IsReady first.
        if (!m_root || !m_list || !m_common || !module.m_session) {
            return;
        }
        // This points into the module's own session, which therefore must not be replaced or
        // dropped while the copy object lives.
        m_session = &*module.m_session;
        const auto temp = NormalisedStoredPath(m_session->temp);
        const auto config = NormalisedStoredPath(m_root->GetConfigDirectory());
        // Both paths are taken or neither: if one does not normalise, m_temp stays empty and
        // IsReady refuses the whole operation.
        if (temp && config) {
            m_temp = *temp;
            m_config = *config;
        }
        NameFolders();
    }

    // The work folder made; false where it cannot be, or where the gate refuses it and the copy failed.
    bool IsReady()
    {
        // The order matters: a set m_session implies that root, list and common services are
        // there, and MayWrite and the folder creation use them.
        return m_session && !m_temp.empty() && MayWrite(m_temp, "the work folder") &&
               m_common->CreateDirectoryTree(m_temp.string());
    }
    // Whether the root's gate lets the copy write at the place; where not, the copy fails naming it
    // and why, in its one message.
    bool MayWrite(const fs::path& place, const std::string& what)
    {
        // It stands before the question to the gate so that Take() below can hand over the cause
        // noted during that call.
        CSaveFailures refused;
        if (m_root->MayWriteAt(place.string())) {
            return true;
        }
        std::string cause = refused.Take();
        // Only when the gate gave no cause of its own is one worded here, and only for a place
        // inside the database store. Otherwise the message names the place alone.
        if (cause.empty() && m_root->IsInStore(place.string())) {
            cause = "\"" + place.string() + "\" lies in the database store \"" +
                    m_root->GetDbStoreDirectory() + "\", which this program leaves untouched.";
        }
        Refuse(what + " \"" + place.string() + "\"", cause);
        return false;
    }
    // Whether there is no link; where there is one, the copy fails naming it, as nothing is written
    // through it.
    bool NoLink(const std::optional<fs::path>& link)
    {
        if (link) {
            Refuse("\"" + link->string() + "\"", CSkippedLinks::RefusedText(*link));
        }
        return !link;
    }
    const CDiskSession& Session() const { return *m_session; }
    IVdbList& List() const { return *m_list; }
    IZnrCommon& Common() const { return *m_common; }
    IZennorith& Root() const { return *m_root; }
    const fs::path& Temp() const { return m_temp; }
    fs::path Standard(const char* name) const { return m_config / "demomaker" / name; }

    // The VDB's folder in "demo-data"; empty when the VDB is not listed.
    std::string DataFolderName(const std::string& db) const
    {
        // The answer is also empty for a VDB whose identifier is no plain name or whose safe name
        // could not be had, since NameFolders leaves those out.
        const auto it = m_names.find(db);
        return it == m_names.end() ? std::string() : it->second;
    }
    std::string ConfigFolderName(const CConfigInfo& entry) const
    {
        // An entry without a UUID is the VDB's current configuration and uses the plain VDB folder
        // name. With the folder name "Lab", a stored configuration U gets "Lab-U", so several
        // configurations of one VDB stay apart.
        const std::string name = DataFolderName(entry.db);
        return entry.uuid.empty() || name.empty() ? name : name + "-" + entry.uuid;
    }

    // The entry's configuration files with a time index limited to the session's ranges of its VDB, in
    // the work folder; nothing, with the fault noted, when they could not be prepared.
    std::optional<fs::path> Prepare(const CConfigInfo& entry)
    {
        const VdbPosition row = Row(entry.db);
        const bool stored = !entry.uuid.empty();
        // The UUID becomes part of a source and a target path below, so anything but GUID text is
        // refused before a path is made from it.
        if (!row || (stored && !IsGuidText(entry.uuid))) {
            Fail("the configuration \"" + entry.name + "\" of VDB \"" + entry.db + "\"");
            return std::nullopt;
        }
        const CTempVdb vdb(*m_root, *m_list, row);
        // A stored configuration is keyed by its UUID and the current one by its VDB, so they get
        // different folders. The identifier is fit for a folder name here because Row found it,
        // which needs NameFolders to have accepted it.
        const fs::path folder = m_temp / ("DM-CONFIG-" + (stored ? entry.uuid : entry.db));
        const IVdb* open = m_root->GetVdb();
        bool copied = false;
        // There are three sources: a stored configuration is copied from its folder below
        // "demomaker", the open VDB saves its present configuration, and a VDB that is not open is
        // copied through the temporary object.
        if (stored) {
            copied = m_common->CopyTree((m_config / "demomaker" / entry.uuid).string(), folder.string(), {},
                                        nullptr);
        } else if (open && open->IsOpen() && open->GetText3() == entry.db) {
            copied = m_root->GetVdb()->SaveConfiguration(folder.string());
        } else {
            copied = vdb.Get() && vdb.Get()->CopyTo(folder.string());
        }
        // All ranges of the VDB go into one index. A session with two ranges of it gives both to
        // WriteTo, whichever configuration entry is being prepared.
        std::vector<TimeRange> ranges;
        for (const CRangeInfo& range : m_session->ranges) {
            if (range.db == entry.db) {
                ranges.push_back({range.from, range.to});
            }
        }
        // The index is written last and only into a folder whose copy succeeded, because the tests
        // stop at the first failure.
        if (!copied || !vdb.Table() || !vdb.Table()->WriteTo(folder.string(), ranges)) {
            Fail("the configuration \"" + entry.name + "\" of VDB \"" + m_list->GetName(row) + "\"");
            return std::nullopt;
        }
        return folder;
    }

    DemoDbFields ListRow(const CConfigInfo& entry) const
    {
        // Call this only after Prepare succeeded for the entry, as that proves that the row
        // exists. The folder fields start with "/" and match the layout below the copy's own
        // folder, for example "/demo-imported/Lab-U" with "/demo-data/Lab".
        std::string name = m_list->GetName(Row(entry.db));
        if (!entry.uuid.empty()) {
            name += " (" + entry.name + ")";
        }
        return {name,
                "/demo-imported/" + ConfigFolderName(entry),
                "/demo-data/" + DataFolderName(entry.db),
                "USER",
                "",
                entry.uuid.empty() ? entry.db : entry.uuid};
    }

    VdbPosition Row(const std::string& db) const
    {
        // Going through the folder name first makes a VDB without a usable folder look unlisted,
        // so callers need just the null test before they build paths from the name.
        return DataFolderName(db).empty() ? nullptr : m_list->FindByName(db);
    }

    void Fail(const std::string& what)
    {
        // Later faults are dropped, since they often follow from the first one and the user gets a
        // single message.
        if (m_failure.empty()) {
            m_failure = what;
        }
    }
    // The copy fails at the place, and the message says why.
    void Refuse(const std::string& what, const std::string& cause)
    {
        // The test before Fail ties the cause to its own fault. Without it, a refusal after an
        // earlier failure would put its reason under the wrong item.
        if (!Failed()) {
            Fail(what);
            m_cause = cause;
        }
    }
    bool Failed() const { return !m_failure.empty(); }
    // Shows the first fault; true when there was none.
    bool Finish() const
    {
        // Each call with a fault shows the message again, so an operation calls this once, on its
        // way out.
        if (!m_failure.empty()) {
            ErrorBox("The demonstration copy is not complete: " + m_failure + " could not be copied." +
                     (m_cause.empty() ? "" : "\n" + m_cause));
        }
        return m_failure.empty();
    }

    // The files and folders below the source placed into the image folder with their relative paths;
    // the source itself is not added.
    void AddTree(BurnerKitFacade& kit, const fs::path& source, const std::string& imageFolder)
    {
        m_common->ForEachFile(source.string(), FileAdder(kit, source, imageFolder),
                              FolderAdder(kit, source, imageFolder), true);
    }
    PathCallback FileAdder(BurnerKitFacade& kit, const fs::path& source, const std::string& imageFolder)
    {
        // The callback holds the copy object and the kit by reference and must not outlive them;
        // the source and the image folder are its own copies.
        return [this, &kit, source, imageFolder](const std::string& path) {
            // For the source "T", the path "T/a/b.txt" and the image folder "/Zen", the relative
            // path is "a/b.txt" and the file goes into "/Zen/a". The comparison is purely textual,
            // so path and source must be spelled alike.
            const fs::path relative = fs::path(path).lexically_relative(source);
            if (!kit.AddFile(ImageChild(imageFolder, relative.parent_path()), path)) {
                Fail("\"" + path + "\"");
            }
        };
    }
    PathCallback FolderAdder(BurnerKitFacade& kit, const fs::path& source, const std::string& imageFolder)
    {
        return [this, &kit, source, imageFolder](const std::string& path) {
            const fs::path relative = fs::path(path).lexically_relative(source);
            // The source itself yields ".", and a path that cannot be expressed relative to it
            // yields an empty one. Neither names a folder to add.
            if (relative.empty() || relative == ".") {
                return;
            }
            if (!kit.AddFolder(ImageChild(imageFolder, relative.parent_path()),
                               relative.filename().string())) {
                Fail("\"" + path + "\"");
            }
        };
    }

private:
    // Each VDB of the session gets its safe name; a later VDB whose safe name an earlier one took gets
    // "-" and its identifier appended.
    void NameFolders()
    {
        std::set<std::string> taken;
        const auto name = [&](const std::string& db) {
            const VdbPosition row = m_list->FindByName(db);
            std::string safe;
            // A VDB met before keeps its first name. An identifier that is no plain name is left
            // out, because it may become part of a folder name here and in Prepare.
            if (m_names.contains(db) || !row || !IsPlainName(db) ||
                !m_list->GetRowBytes(row, kSafeNameLength, safe)) {
                return;
            }
            // If VDBs A and B both have the safe name "Lab", in that order, A gets "Lab" and B
            // gets "Lab-B".
            if (taken.contains(safe)) {
                safe += "-" + db;
            }
            taken.insert(safe);
            m_names[db] = safe;
        };
        // Ranges come before configurations, so a name clash is settled by the session's order,
        // and the folder and image copies of one unchanged session use the same names.
        for (const CRangeInfo& range : m_session->ranges) {
            name(range.db);
        }
        for (const CConfigInfo& entry : m_session->configurations) {
            name(entry.db);
        }
    }

    // These three stay in this order: members are initialised as declared, and m_common is fetched
    // through m_root.
    IZennorith* m_root;
    IVdbList* m_list;
    IZnrCommon* m_common;
    const CDiskSession* m_session = nullptr;
    fs::path m_temp;
    fs::path m_config;
    std::map<std::string, std::string> m_names;
    std::string m_failure;
    // Why the place of the failure was refused: the gate's answer, or the link there.
    std::string m_cause;
};

bool CModuleDemoMaker::BuildDemoTree(BurnerKitFacade& kit)
{
    CDemoCopy copy(*this);
    // The answer is a plain false and not Finish's, because IsReady can fail without noting a
    // fault, and Finish would then answer true.
    if (!copy.IsReady()) {
        copy.Finish();
        return false;
    }
    const CDiskSession& session = copy.Session();
    // Only the last part of PATH counts in the image: "/Zennorith-U" gives the folder
    // "Zennorith-U" directly below the image root. A PATH that does not normalise gives an empty
    // name and fails.
    const std::string folder = NormalisedStoredPath(session.path).value_or(fs::path()).filename().string();
    if (folder.empty()) {
        copy.Fail("the copy's folder \"" + session.path + "\"");
        return copy.Finish();
    }
    const std::string top = "/" + folder;
    const std::string data = top + "/demo-data";
    const std::string imported = top + "/demo-imported";
    kit.SetVolumeLabel(kVolumeId);
    if (!kit.AddFolder("/", folder) || !kit.AddFolder(top, "demo-imported") ||
        !kit.AddFolder(top, "demo-data")) {
        copy.Fail("the folder \"" + top + "\"");
    }
    // The program's state is first saved into a folder of its own in the work folder, so that
    // AddTree picks up those files and nothing else from there.
    const fs::path tempRoot = copy.Temp() / "TEMP-ROOT";
    m_root->SaveState(tempRoot.string());
    copy.AddTree(kit, tempRoot, top);
    for (const CRangeInfo& range : session.ranges) {
        const VdbPosition row = copy.Row(range.db);
        const CTempVdb vdb(*m_root, copy.List(), row);
        const std::string name = copy.DataFolderName(range.db);
        const fs::path source = NormalisedStoredPath(range.path).value_or(fs::path());
        // The adders place files from the range's PATH straight into the image, with no second
        // copy on disk. A failed range is noted and the next one still runs.
        if (!row || !vdb.Table() || source.empty() || !kit.AddFolder(data, name) ||
            !copy.List().CopyHourTree(row, vdb.Table(), range.from, range.to, source.string(),
                                      copy.FileAdder(kit, source, data + "/" + name),
                                      copy.FolderAdder(kit, source, data + "/" + name))) {
            copy.Fail("the recorder data of VDB \"" + range.db + "\"");
        }
    }
    CCrLfTextFile list;
    const bool listed = list.Create(copy.Temp() / kListFile);
    for (const CConfigInfo& entry : session.configurations) {
        const auto prepared = copy.Prepare(entry);
        // An entry that could not be prepared gets neither a folder nor a line in the list, so the
        // list does not name a configuration that was never made.
        if (!prepared) {
            continue;
        }
        const std::string name = copy.ConfigFolderName(entry);
        if (!kit.AddFolder(imported, name)) {
            copy.Fail("the folder \"" + name + "\"");
        }
        copy.AddTree(kit, *prepared, imported + "/" + name);
        list.Write(DemoDbLine(copy.ListRow(entry)));
    }
    // The list is closed before the kit takes it, so that its whole text is on disk by then.
    if (!listed || !list.Close() || !kit.AddFile(top, (copy.Temp() / kListFile).string())) {
        copy.Fail(std::string("\"") + kListFile + "\"");
    }
    copy.AddTree(kit, copy.Standard("stddata"), top);
    copy.AddTree(kit, copy.Standard("stdroot"), "/");
    // "session.info" names the size of the image that holds it.
    const fs::path info = copy.Temp() / "session.info";
    // The file's own length can change the image size it states, so the loop repeats until the
    // size holds. If the first layout has 5000 blocks, the file states 5000 / 500 = 10; a second
    // layout that again has 5000 blocks ends the loop.
    std::uint32_t written = 0;
    bool laidOut = false;
    for (int round = 0; round < kLayOutRounds; ++round) {
        laidOut = kit.LayOut();
        if (!laidOut || kit.ImageBlocks() == written) {
            break;
        }
        written = kit.ImageBlocks();
        CCrLfTextFile file;
        file.Create(info);
        file.Write(FixedText(written / 500.0, 6) + ";" + session.name);
        if (!file.Close() || !kit.AddFile(top, info.string())) {
            copy.Fail("\"session.info\"");
            break;
        }
    }
    if (!laidOut) {
        copy.Fail("the image");
    }
    return copy.Finish();
}

bool CModuleDemoMaker::WriteDemoToFolder()
{
    CDemoCopy copy(*this);
    if (!copy.IsReady()) {
        copy.Finish();
        return false;
    }
    const CDiskSession& session = copy.Session();
    const auto destination = NormalisedStoredPath(session.path);
    std::error_code ec;
    // The destination must exist already and is not created here. The UUID is checked because it
    // forms the name of the folder made below it.
    if (!destination || !fs::is_directory(*destination, ec) || !IsGuidText(session.uuid)) {
        copy.Fail("the destination \"" + session.path + "\"");
        return copy.Finish();
    }
    const fs::path top = *destination / ("Zennorith-" + session.uuid);
    // The root files go into the destination and the rest into the copy's folder, where no link that
    // lies there already is followed.
    if (!copy.MayWrite(*destination, "the destination") || !copy.MayWrite(top, "the folder") ||
        !copy.NoLink(FirstLink(top)) ||
        !copy.NoLink(FirstLinkOnCopy(copy.Standard("stdroot"), *destination))) {
        return copy.Finish();
    }
    IZnrCommon& common = copy.Common();
    if (!common.CreateDirectoryTree((top / "demo-imported").string()) ||
        !common.CreateDirectoryTree((top / "demo-data").string())) {
        copy.Fail("the folder \"" + top.string() + "\"");
        return copy.Finish();
    }
    m_root->SaveState(top.string());
    for (const CRangeInfo& range : session.ranges) {
        const VdbPosition row = copy.Row(range.db);
        const CTempVdb vdb(*m_root, copy.List(), row);
        const fs::path target = top / "demo-data" / copy.DataFolderName(range.db);
        // A VDB without a folder name would make the target "demo-data" itself, but its row is
        // null too, and the tests stop before anything is copied there.
        if (!row || !vdb.Table() ||
            !copy.List().CopyHourDirectories(row, vdb.Table(), range.from, range.to, target.string(), {})) {
            copy.Fail("the recorder data of VDB \"" + range.db + "\"");
        }
    }
    CCrLfTextFile list;
    const bool listed = list.Create(top / kListFile);
    for (const CConfigInfo& entry : session.configurations) {
        const auto prepared = copy.Prepare(entry);
        const fs::path target = top / "demo-imported" / copy.ConfigFolderName(entry);
        if (prepared && !common.CopyTree(prepared->string(), target.string(), {}, nullptr)) {
            copy.Fail("\"" + prepared->string() + "\"");
        }
        if (prepared) {
            list.Write(DemoDbLine(copy.ListRow(entry)));
        }
    }
    if (!listed || !list.Close()) {
        copy.Fail(std::string("\"") + kListFile + "\"");
    }
    // "stddata" goes beside the copy's own data and "stdroot" into the destination itself. A
    // source folder that does not exist is skipped and is no fault.
    for (const auto& [source, target] :
         {std::pair{copy.Standard("stddata"), top}, {copy.Standard("stdroot"), *destination}}) {
        if (fs::is_directory(source, ec) && !common.CopyTree(source.string(), target.string(), {}, nullptr)) {
            copy.Fail("\"" + source.string() + "\"");
        }
    }
    return copy.Finish();
}

bool CModuleDemoMaker::ComputeDemoSize()
{
    // The reset comes first, so that an early return leaves 0, which stands for not computed.
    m_sizeEstimate = 0;
    CDemoCopy copy(*this);
    if (!copy.IsReady()) {
        return false;
    }
    // The total runs on through all the calls below and is the only one of the three read
    // afterwards. Bytes and files are there because the calls require them.
    std::uint64_t total = 0;
    std::uint64_t bytes = 0;
    std::int64_t files = 0;
    for (const CRangeInfo& range : copy.Session().ranges) {
        const VdbPosition row = copy.Row(range.db);
        const CTempVdb vdb(*m_root, copy.List(), row);
        if (row && vdb.Get()) {
            vdb.Get()->ScanHourDirectories(range.from, range.to, bytes, files, 2048, total, {}, range.path);
        }
    }
    for (const CConfigInfo& entry : copy.Session().configurations) {
        // Measuring really writes the configuration folders into the work folder, since the
        // limited time index exists only once Prepare has made it. An entry that fails adds
        // nothing to the estimate, and no message is shown.
        if (const auto prepared = copy.Prepare(entry)) {
            copy.Common().CountFiles(prepared->string(), bytes, files, 2048, total, {});
        }
    }
    for (const char* name : {"stddata", "stdroot"}) {
        copy.Common().CountFiles(copy.Standard(name).string(), bytes, files, 2048, total, {});
    }
    // The divisor is a tenth of 1048576, and the fraction is cut off: a total of 52428800 gives
    // 500, that is 50.0 megabytes.
    m_sizeEstimate = int(double(total) / 104857.6);
    return true;
}

bool CModuleDemoMaker::EnsureSessionData()
{
    if (!m_session) {
        return false;
    }
    // A session without ranges answers true. The first range that fails ends the walk, so a user
    // who cancels is not asked about the remaining ones.
    return std::all_of(m_session->ranges.begin(), m_session->ranges.end(),
                       [this](const CRangeInfo& range) { return EnsureRangeData(range); });
}

bool CModuleDemoMaker::EnsureRangeData(const CRangeInfo& range)
{
    CDemoCopy copy(*this);
    if (!copy.IsReady()) {
        copy.Finish();
        return false;
    }
    IZnrCommon& common = copy.Common();
    // An existing folder is enough and its content is not looked at, so a range copied earlier is
    // not copied again.
    if (!range.path.empty() && common.DirectoryExists(range.path)) {
        return true;
    }
    IVdbList& list = copy.List();
    const VdbPosition row = list.FindByName(range.db);
    if (!row) {
        return false;
    }
    const std::string& dataDirectory = list.GetDataDirectory(row);
    // A fixed drive has no medium to wait for, so the user is asked once at most. Nothing is
    // copied on this path: true means only that the work may go on.
    if (m_storage->GetDriveKind(dataDirectory) == DriveKind::Fixed) {
        return list.GetRowText(row) ||
               AppMessageBox("Can't find data", MessageIcon::Warning, MessageButtons::OkCancel) == IDOK;
    }
    // The row is asked again on each round, as the medium may have been inserted meanwhile. Only
    // Retry stays in the loop; Ignore answers true without copying the range, and Abort answers
    // false.
    while (!list.GetRowText(row)) {
        const int answer = AppMessageBox(
            StringFormat(
                "Unable to find directory \"%s\".\nEnsure that removable media containing database\n\"%s\" "
                "is present.\nPress \"Retry\" button to try again\nor \"Abort\" button to cancel burning\n",
                dataDirectory.c_str(), list.GetName(row).c_str()),
            MessageIcon::Warning, MessageButtons::AbortRetryIgnore);
        if (answer != IDRETRY) {
            return answer == IDIGNORE;
        }
    }
    const auto target = NormalisedStoredPath(range.path);
    const CTempVdb vdb(*m_root, list, row);
    std::uint64_t bytes = 0;
    std::int64_t files = 0;
    std::uint64_t allocated = 0;
    // Copying is allowed only into a folder below the session's work folder. The scan runs before
    // the copy because its file count sets the length of the progress display.
    if (!target || !IsBelow(*target, copy.Temp()) || !vdb.Get() ||
        !vdb.Get()->ScanHourDirectories(range.from, range.to, bytes, files, 1024, allocated, {}, {})) {
        copy.Fail("the recorder data of VDB \"" + list.GetName(row) + "\"");
        return copy.Finish();
    }
    IZnrUserInterface* ui = m_root->GetUserInterface();
    if (ui) {
        // The count is capped to what an int holds: 3000000000 files would be given as 2147483647.
        ui->BeginProgress(0, int(std::min<std::int64_t>(files, std::numeric_limits<int>::max())),
                          "Copying files", "Please wait");
    }
    if (!list.CopyHourDirectories(row, vdb.Table(), range.from, range.to, target->string(),
                                  ui ? ui->GetProgressCallback() : ProgressCallback())) {
        copy.Fail("the recorder data of VDB \"" + list.GetName(row) + "\"");
    }
    // The progress display is closed after a failed copy too, and before Finish may show its
    // message.
    if (ui) {
        ui->EndProgress();
    }
    return copy.Finish();
}
