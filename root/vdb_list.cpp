/*
 * Keeps the VDBs of a store as rows in memory, backed by a text file with one line of
 * comma-separated fields per row. Read parses the file, sets aside what is damaged or clashes, and
 * notes the file's bytes and folders; Write uses those notes to leave an unchanged file alone and
 * to stop when another program has added a row. Writing needs a list that was loaded, a state Read
 * sets and RemoveAll clears. Callers hold rows by address, so their positions end when the rows
 * are cleared. The last part decides which folders belong to the store and what may be deleted
 * with a VDB.
 */
#include "root/vdb_list.h"

#include "core/directory_text.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "platform/crlf_text_file.h"
#include "platform/message_box.h"
#include "platform/path_containment.h"
#include "platform/path_text.h"
#include "platform/skipped_links.h"
#include "platform/stored_path.h"
#include "platform/text_line_reader.h"
#include "platform/whole_file.h"
#include "root/unfinished_folders.h"

#include <QDir>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// Each line of the header and footer begins with a semicolon, which Read passes over; a line
// without one would be taken for a damaged row.
const char* const kHeader = "; This file is created by 'Zennorith' application\n"
                            "; WARNING: Manual modifying this file can cause system fault\n"
                            ";\n"
                            ";\n";
const char* const kFooter = "; --- the end of file ---\n";
// In file order: name, directory, data directory, origin, description, identifier, file
// identifier, vessel identifier, number. FileText and TakeLine must agree on it.
constexpr int kFieldCount = 9;

// Tells TakeLine how to go on: read another field, stop with what it has, or refuse the line.
enum class FieldEnd
{
    Comma, // a comma follows the field
    Last,
    Broken // a quote without its closing quote
};

std::string Trimmed(std::string text)
{
    return TrimString(text);
}

// The field that starts at the position: quoted when a double quote comes before the next comma (for
// the first field: when the line begins with one), else the text up to the comma, trimmed.
FieldEnd NextField(const std::string& line, std::size_t& position, std::string& field, bool first)
{
    const std::size_t comma = line.find(',', position);
    // The first field is stricter, so a name may hold quotes further in: the line Ship "A",/x
    // starts with the field Ship "A", quotes included.
    const std::size_t quote =
        first ? (line.starts_with('"') ? 0 : std::string::npos) : line.find('"', position);
    // A quote ahead of the comma wins even when text stands before it, and that text is dropped:
    // x"y",z gives y. Commas between the quotes belong to the field.
    if (quote != std::string::npos && (comma == std::string::npos || quote < comma)) {
        const std::size_t close = line.find('"', quote + 1);
        if (close == std::string::npos) {
            return FieldEnd::Broken;
        }
        field = line.substr(quote + 1, close - quote - 1);
        // Whatever stands between the closing quote and the next comma is dropped.
        const std::size_t after = line.find(',', close + 1);
        // Without a further comma the sum wraps to 0; that does no harm, since the caller stops at
        // Last and does not use the position again.
        position = after + 1;
        return after == std::string::npos ? FieldEnd::Last : FieldEnd::Comma;
    }
    if (comma == std::string::npos) {
        field = Trimmed(line.substr(position));
        return FieldEnd::Last;
    }
    field = Trimmed(line.substr(position, comma - position));
    position = comma + 1;
    return FieldEnd::Comma;
}

int LeadingNumber(const std::string& text)
{
    // Stays 0 when no number can be read, or when it does not fit an int.
    int value = 0;
    const char* begin = text.data();
    // from_chars does not accept a plus sign, so it is stepped over. "+7" gives 7, "12ab" gives
    // 12, an empty text 0.
    std::from_chars(begin + (text.starts_with('+') ? 1 : 0), begin + text.size(), value);
    return value;
}

// A text as the file keeps it between double quotes: a quote would end it and a line end would split
// the row, so they become an apostrophe and a blank.
std::string Stored(std::string text)
{
    // The change is not undone on reading: M/V "Sea" comes back as M/V 'Sea'.
    std::replace(text.begin(), text.end(), '"', '\'');
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The folder text normalised once (platform/stored_path.h); a relative text stays as it is, for
// nothing opens, saves, copies or deletes a relative folder. Plain stays true only when the text
// already was its normal form, up to trailing separators.
std::string NormalFolder(const std::string& text, bool& plain)
{
    const std::optional<fs::path> folder = NormalisedPath(text);
    if (!folder) {
        return text;
    }
    std::string normal = folder->string();
    // Trailing separators do not count as a difference: "/a/b/" is compared as "/a/b". A text of
    // separators alone is compared as "/".
    const std::size_t end = text.find_last_not_of('/');
    // The flag is only ever cleared, so one call for each folder of a row adds up to a verdict on
    // both.
    plain = plain && text.substr(0, end == std::string::npos ? 1 : end + 1) == normal;
    return normal;
}

std::string DirectoryClash(const std::string& directory, const CVdbInfo& other)
{
    return "the folder \"" + directory + "\" is, holds or lies in a folder of the VDB \"" + other.name + "\"";
}

bool IsBlank(const std::string& line)
{
    // An empty line counts as blank too. The cast is needed because isspace is undefined for
    // negative char values.
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

} // namespace

CVDBList::CVDBList(IZennorith* root, const IClock* clock)
    : m_root(root), m_common(root->GetCommon()), m_clock(clock ? clock : &m_systemClock)
{}

std::string CVDBList::GetFilePath() const
{
    // Empty without a store directory; callers test for that before they touch a file.
    const std::string& store = m_root->GetDbStoreDirectory();
    return store.empty() ? std::string() : WithTrailingSeparator(store) + kFileName;
}

bool CVDBList::Read()
{
    // Clears m_loaded as well, so a return before the end leaves a list that WriteFile refuses to
    // write.
    RemoveAll();
    m_unread.clear();
    const std::string path = GetFilePath();
    const std::string& store = m_root->GetDbStoreDirectory();
    // The clean-up belongs to the program's start on a store: later, an unwritten row or a running
    // operation of its own may stand behind a noted folder.
    const bool first = store != m_startedStore;
    m_startedStore = store;
    // HoldsStore is asked last, as it may take hold of the store, which is not needed when no
    // folder is noted. m_startedStore is set by then, so a Read started from there does not clean
    // up a second time.
    const auto cleanUp = [&] {
        if (first && !CUnfinishedFolders(store).Read().empty() && m_root->HoldsStore()) {
            RemoveUnfinished();
        }
    };
    std::error_code ec;
    // Looks at the entry itself and not at its target, so a link is refused even when it points
    // nowhere.
    const fs::file_status status = path.empty() ? fs::file_status() : fs::symlink_status(path, ec);
    if (fs::is_symlink(status)) {
        return Unread(CSkippedLinks::RefusedText(path));
    }
    // A missing file and an empty store path both end here, the default status counting as not
    // existing. The list is then empty but loaded, and may be written.
    if (!fs::exists(status)) {
        NoteFile(std::nullopt, {});
        cleanUp();
        m_loaded = true;
        return true;
    }
    // A failure here shows through the reader's.
    std::string bytes;
    int error = 0;
    const bool readWhole = ReadWholeFile(path, bytes, error);
    CTextLineReader reader(path);
    std::vector<ReadRow> read;
    // The refused lines by number, each with why it is refused (empty: it describes no row).
    std::map<int, std::string> refused;
    int number = 0;
    for (std::string line; reader.Next(line);) {
        // Comment and blank lines are counted too, so the number in a message matches the line in
        // an editor.
        ++number;
        if (line.starts_with(';') || IsBlank(line)) {
            continue;
        }
        ReadRow row{.row = {}, .line = number};
        if (std::string why; TakeLine(line, row, why)) {
            read.push_back(std::move(row));
        } else {
            refused[number] = why;
        }
    }
    if (reader.GetError() != 0) {
        return Unread("Unable to read VDB configuration file \"" + path + "\"\n" +
                      std::strerror(reader.GetError()));
    }
    // Taken from the rows before the conflict check, so that a row refused below still counts as
    // known and RowAddedElsewhere does not report it as new.
    std::vector<std::string> directories;
    for (const ReadRow& row : read) {
        directories.push_back(row.row.directory);
    }
    NoteFile(readWhole ? std::optional(bytes) : std::nullopt, std::move(directories));
    // A second pass, because Conflict may compare a row with lines further down. Of two lines with
    // the same directory the upper one keeps it and the lower one is refused.
    for (const ReadRow& row : read) {
        if (const std::string why = Conflict(row, read); why.empty()) {
            m_rows.push_back(row.row);
        } else {
            refused[row.line] = why;
        }
    }
    if (!refused.empty()) {
        const std::string where = RefusedLinesText(path, refused);
        const std::string kept = "The lines that cannot be read are left out of the VDB list; ";
        // The copy is the holder's to make: a program that left the store never writes the list.
        if (m_root->IsStoreLeft()) {
            ErrorBox(where + kept + "the file stays as it is, as this program leaves the store untouched.");
        } else if (const std::string aside = KeepAside(); !aside.empty()) {
            ErrorBox(where + kept + "the file was kept as \"" + aside + "\".");
        } else {
            // The next Write would lose the refused lines for good, so without a copy the list
            // stays unloaded and cannot be written.
            m_rows.clear();
            return Unread(
                where +
                "No copy of it could be kept, so the VDB list is not loaded and the file stays as it is.");
        }
    } else {
        // Only a list read whole tells which noted folders no row names.
        cleanUp();
    }
    m_loaded = true;
    return true;
}

bool CVDBList::Unread(const std::string& why)
{
    // The reason is kept so that CheckStoreFiles can show it again when a later operation is
    // turned down.
    m_unread = why;
    ErrorBox(why);
    return false;
}

std::string CVDBList::RefusedLinesText(const std::string& path, const std::map<int, std::string>& refused)
{
    std::string numbers;
    std::string reasons;
    for (const auto& [line, why] : refused) {
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(line);
        reasons += "Line " + std::to_string(line) + (why.empty() ? " describes no VDB" : ": " + why) + ".\n";
    }
    return "VDB configuration file \"" + path + "\" is damaged (line" + (refused.size() == 1 ? " " : "s ") +
           numbers + ").\n" + reasons;
}

bool CVDBList::CheckStoreFiles(const std::string& what) const
{
    std::string why = StoreFileRefusal();
    // A list that is not loaded outweighs the other refusals. With no reason kept, it was not read
    // at all.
    if (!m_loaded) {
        why = m_unread.empty() ? "The VDB list \"" + GetFilePath() + "\" was not read." : m_unread;
    }
    if (!why.empty()) {
        ErrorBox(what + "\n" + why);
    }
    return why.empty();
}

std::string CVDBList::StoreFileRefusal() const
{
    const std::string path = GetFilePath();
    std::error_code ec;
    // The link test comes first, so its text is the one shown when the folder notes would refuse
    // as well.
    if (!path.empty() && fs::is_symlink(fs::symlink_status(path, ec))) {
        return CSkippedLinks::RefusedText(path);
    }
    return CUnfinishedFolders(m_root->GetDbStoreDirectory()).Refusal();
}

std::string CVDBList::KeepAside() const
{
    if (!m_root->HoldsStore()) {
        return {};
    }
    const std::string path = GetFilePath();
    // Tries ".damaged", then ".damaged1" to ".damaged99". A name that is taken, even by a dangling
    // link, or a copy that fails leads to the next one; an empty result means that none worked.
    for (int n = 0; n < 100; ++n) {
        const std::string aside = path + ".damaged" + (n == 0 ? std::string() : std::to_string(n));
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(aside, ec)) && fs::copy_file(path, aside, ec)) {
            return aside;
        }
    }
    return {};
}

bool CVDBList::TakeLine(const std::string& line, ReadRow& read, std::string& why) const
{
    // The system reads a text only up to a NUL byte, so a message or a path would name another one.
    if (line.find('\0') != std::string::npos) {
        why = "it holds a NUL byte";
        return false;
    }
    std::array<std::string, kFieldCount> field;
    std::size_t position = 0;
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldEnd end = NextField(line, position, field[std::size_t(i)], i == 0);
        // A line needs five fields, up to the description. The later ones may be missing and stay
        // empty, which makes the number 0. A refusal here leaves the reason empty, shown as
        // "describes no VDB".
        if (end == FieldEnd::Broken || (end == FieldEnd::Last && i < 4)) {
            return false;
        }
        if (end == FieldEnd::Last) {
            break;
        }
    }
    CVdbInfo& row = read.row;
    // The file has the origin before the description and the row takes them the other way round,
    // hence field 4 ahead of field 3.
    row = {field[0],
           NormalFolder(field[1], read.plain),
           field[2].empty() ? std::string() : NormalFolder(field[2], read.plain),
           field[4],
           field[3],
           field[5],
           field[6],
           field[7],
           LeadingNumber(field[8])};
    if (row.name.empty() || row.directory.empty() || row.origin.empty()) {
        return false;
    }
    // A row without a data directory keeps its recorder data in its own directory.
    if (row.dataDirectory.empty()) {
        row.dataDirectory = row.directory;
    }
    // A missing identifier is made now, since lookups and the conflict check go by it. If that
    // fails, the line is refused.
    return !row.identifier.empty() || m_common->MakeGuidText(row.identifier);
}

std::string CVDBList::Conflict(const ReadRow& read, const std::vector<ReadRow>& rows) const
{
    const CVdbInfo& row = read.row;
    // Compares with the rows accepted so far. Data directories are left out here, so several plain
    // rows may share one recording.
    for (const CVdbInfo& taken : m_rows) {
        if (taken.identifier == row.identifier) {
            return "the identifier \"" + row.identifier + "\" is already that of the VDB \"" + taken.name +
                   "\"";
        }
        if (SameFolders(taken.directory, row.directory)) {
            return DirectoryClash(row.directory, taken);
        }
    }
    // A text that was not in its normal form yet may have meant a folder of its own: its normal form
    // must not become another row's folder.
    if (read.plain) {
        return {};
    }
    for (const ReadRow& other : rows) {
        // Told apart by address, so the row passed in must be an element of the list passed with
        // it.
        if (&other == &read) {
            continue;
        }
        // Four comparisons per row, its directory and data directory against both of the other's.
        // Rows that were refused themselves count too.
        for (const std::string* mine : {&row.directory, &row.dataDirectory}) {
            for (const std::string* theirs : {&other.row.directory, &other.row.dataDirectory}) {
                if (SameFolders(*mine, *theirs)) {
                    return DirectoryClash(*mine, other.row);
                }
            }
        }
    }
    return {};
}

bool CVDBList::SameFolders(const std::string& first, const std::string& second) const
{
    // Equal texts clash wherever they lie; beyond that, two folders are compared only when both
    // resolve in the store.
    if (first == second) {
        return true;
    }
    const fs::path store(m_root->GetDbStoreDirectory());
    const std::optional<fs::path> one = PathInStore(first, store);
    const std::optional<fs::path> other = PathInStore(second, store);
    // Nesting counts in both directions: "/store/a" and "/store/a/b" clash whichever comes first.
    return one && other && (IsWithin(*one, *other) || IsWithin(*other, *one));
}

std::string CVDBList::FileText() const
{
    std::string text = kHeader;
    for (const CVdbInfo& row : m_rows) {
        // The order is the one TakeLine reads back. The number follows without quotes and ends the
        // line.
        for (const std::string* field :
             {&row.name, &row.directory, &row.dataDirectory, &row.origin, &row.description, &row.identifier,
              &row.fileIdentifier, &row.vesselIdentifier}) {
            text += '"' + Stored(*field) + "\",";
        }
        text += std::to_string(row.number) + "\n";
    }
    return text + kFooter;
}

bool CVDBList::Write()
{
    std::string failure;
    if (WriteFile(failure)) {
        return true;
    }
    // An empty text means there is nothing to show here: the list is not loaded, the store is not
    // held, or WriteFile has shown its own box.
    if (!failure.empty()) {
        AppMessageBox(failure, MessageIcon::Error);
    }
    return false;
}

bool CVDBList::WriteFile(std::string& failure)
{
    if (!m_loaded) {
        return false;
    }
    const std::string path = GetFilePath();
    std::error_code ec;
    // An empty list that never had a file keeps nothing worth a file.
    if (m_rows.empty() && (path.empty() || !fs::exists(path, ec))) {
        return true;
    }
    if (path.empty()) {
        failure = "Unable to open VDB configuration file";
        return false;
    }
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        failure = CSkippedLinks::RefusedText(path);
        return false;
    }
    // A file that holds the list already is left alone, so an unchanged list needs no writable store.
    std::string held;
    // FileText ends its lines with a bare line feed while the file has carriage returns as well,
    // so the text is converted before the comparison.
    const auto holdsList = [&] {
        int error = 0;
        return ReadWholeFile(path, held, error) && held == ToCrLf(FileText());
    };
    const auto directories = [&] {
        std::vector<std::string> folders;
        for (const CVdbInfo& row : m_rows) {
            folders.push_back(row.directory);
        }
        return folders;
    };
    if (holdsList()) {
        NoteFile(held, directories());
        return true;
    }
    // Taking hold of the store may read a list another program wrote since this one read it.
    if (!m_root->HoldsStore() || !m_loaded) {
        return false;
    }
    // The rows or the file may have changed while the store was taken, so the comparison is made
    // once more.
    if (holdsList()) {
        NoteFile(held, directories());
        return true;
    }
    // Replacing the file now would drop that row, so the write stops and leaves the other
    // program's file in place.
    if (const std::string added = RowAddedElsewhere(path); !added.empty()) {
        ErrorBox("Unable to write VDB configuration file \"" + path +
                 "\": another program listed the VDB \"" + added +
                 "\" in it after this program read it, so the file stays as it is.");
        return false;
    }
    const std::string text = FileText();
    CCrLfTextFile file;
    if (!file.Replace(path)) {
        failure = "Unable to open VDB configuration file " + file.GetFailure();
        return false;
    }
    file.Write(text);
    // The result of the write is taken here, so the file counts as written only after a successful
    // close.
    if (!file.Close()) {
        failure = "Unable to write VDB configuration file " + file.GetFailure();
        return false;
    }
    // Notes the program's own bytes, so that IsCurrent does not take this write for a change from
    // outside.
    NoteFile(ToCrLf(text), directories());
    return true;
}

bool CVDBList::IsCurrent() const
{
    const std::string path = GetFilePath();
    std::error_code ec;
    const fs::file_status status = path.empty() ? fs::file_status() : fs::symlink_status(path, ec);
    if (!fs::exists(status)) {
        // A missing file is current only if none was noted before.
        return !m_fileBytes;
    }
    std::string held;
    int error = 0;
    // A file that could not be read whole was noted without bytes, and an empty optional equals no
    // text, so it counts as changed.
    return !fs::is_symlink(status) && ReadWholeFile(path, held, error) && m_fileBytes == held;
}

void CVDBList::NoteFile(std::optional<std::string> bytes, std::vector<std::string> directories)
{
    // The two are set together so that they describe the same state of the file: the bytes serve
    // IsCurrent, the folders RowAddedElsewhere.
    m_fileBytes = std::move(bytes);
    m_fileDirectories = std::move(directories);
}

std::string CVDBList::RowAddedElsewhere(const std::string& path) const
{
    std::string held;
    int error = 0;
    // A file unchanged since it was noted cannot hold a new row, and one that cannot be read tells
    // nothing.
    if (!ReadWholeFile(path, held, error) || held == m_fileBytes) {
        return {};
    }
    // The noted folders matter for rows this program has removed since: they still stand in the
    // file but were not added by another program.
    const auto known = [&](const std::string& directory) {
        return std::find(m_fileDirectories.begin(), m_fileDirectories.end(), directory) !=
                   m_fileDirectories.end() ||
               std::any_of(m_rows.begin(), m_rows.end(),
                           [&](const CVdbInfo& row) { return row.directory == directory; });
    };
    CTextLineReader reader(path);
    for (std::string line; reader.Next(line);) {
        ReadRow row;
        std::string why;
        if (!line.starts_with(';') && !IsBlank(line) && TakeLine(line, row, why) &&
            !known(row.row.directory)) {
            return row.row.name;
        }
    }
    return {};
}

VdbPosition CVDBList::GetHeadPosition() const
{
    return m_rows.empty() ? nullptr : &m_rows.front();
}

VdbPosition CVDBList::GetNext(VdbPosition& position) const
{
    // Steps the caller's position on and returns the new one, not the row it came from. With rows
    // A and B, A gives B and B gives null, as does a position that is not in the list.
    auto it =
        std::find_if(m_rows.begin(), m_rows.end(), [&](const CVdbInfo& row) { return &row == position; });
    position = it == m_rows.end() || std::next(it) == m_rows.end() ? nullptr : &*std::next(it);
    return position;
}

std::int64_t CVDBList::IsVdbDirectory(VdbPosition position) const
{
    std::error_code ec;
    // The result is a time despite the yes-or-no name: the last change of the configuration file
    // in seconds since 1970, or 0 when it cannot be read.
    const fs::file_time_type changed =
        fs::last_write_time(fs::path(position->directory) / "configuration.znr", ec);
    if (ec) {
        return 0;
    }
    const auto since = std::chrono::file_clock::to_sys(changed).time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(since).count();
}

void CVDBList::RemoveAll()
{
    m_rows.clear();
    // An emptied list must not be written over the file, so writing is barred until the next
    // successful Read.
    m_loaded = false;
}

bool CVDBList::MakeVdbDirectoryName(std::string& directory)
{
    const std::string& store = m_root->GetDbStoreDirectory();
    if (store.empty()) {
        return false;
    }
    for (;;) {
        const std::tm now = LocalNow(*m_clock);
        // Two statements fix the order of the draws, which the argument list of a call would leave
        // open.
        const int r1 = std::rand();
        const int r2 = std::rand();
        // On 5 March 2024 at 14:07:09, with r2 % 100 = 42 and r1 % 10000 = 1234, the name is
        // "2024-0305-1407-0942-1234".
        const std::string name =
            StringFormat("%04d-%02d%02d-%02d%02d-%02d%02d-%04d", now.tm_year + 1900, now.tm_mon + 1,
                         now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec, r2 % 100, r1 % 10000);
        const std::string candidate = WithTrailingSeparator(store) + name;
        std::error_code ec;
        // Rows are checked besides the disk, since a listed VDB may have no folder at the moment.
        const bool taken = std::any_of(m_rows.begin(), m_rows.end(), [&](const CVdbInfo& row) {
            return row.name == name || RemoveTrailingSeparators(row.directory) == candidate;
        });
        // A dangling link also counts as taken. The folder is not made here, so the name is free
        // only until something creates it.
        if (!taken && !fs::exists(fs::symlink_status(candidate, ec))) {
            directory = candidate;
            return true;
        }
    }
}

CVdbInfo* CVDBList::Find(VdbPosition position)
{
    // The position is compared and not followed, so one that no longer names a row gives null.
    // This is also how a caller's read-only position becomes a row that can be changed.
    auto it =
        std::find_if(m_rows.begin(), m_rows.end(), [&](const CVdbInfo& row) { return &row == position; });
    return it == m_rows.end() ? nullptr : &*it;
}

void CVDBList::SetNames(VdbPosition position, const std::string& name, const std::string& description)
{
    // Changes the row in memory; the file follows with the next Write.
    if (CVdbInfo* row = Find(position)) {
        row->name = name;
        row->description = description;
    }
}

VdbPosition CVDBList::FindByName(const std::string& identifier) const
{
    // Searches by identifier, not by the name shown to the user. Read keeps identifiers unique, so
    // the first match is the row.
    const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                 [&](const CVdbInfo& r) { return r.identifier == identifier; });
    return it == m_rows.end() ? nullptr : &*it;
}

VdbPosition CVDBList::FindByNames(const std::string& name, const std::string& directory,
                                  const std::string& dataDirectory) const
{
    // The texts must be equal to the letter; folders are not normalised here, so "/a" and "/a/"
    // differ.
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const CVdbInfo& r) {
        return r.name == name && r.directory == directory && r.dataDirectory == dataDirectory;
    });
    return it == m_rows.end() ? nullptr : &*it;
}

bool CVDBList::GetRowBytes(VdbPosition position, std::size_t size, std::string& text) const
{
    if (size == 0) {
        return false;
    }
    text.clear();
    // Each run of other characters becomes one underscore: "M/V  Sea-1" gives "M_V_Sea_1", cut to
    // "M_V_S" for a size of 5.
    for (const char c : position->name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            text += c;
        } else if (text.empty() || text.back() != '_') {
            text += '_';
        }
    }
    text.resize(std::min(text.size(), size));
    return true;
}

bool CVDBList::GetRowText(VdbPosition position) const
{
    // Answers whether the row's data directory exists; a null position gives false.
    return position && m_common->DirectoryExists(position->dataDirectory);
}

void CVDBList::SetRowTexts(const std::string& identifier, const std::string& fileIdentifier,
                           const std::string& vesselIdentifier, int number)
{
    // An identifier that no row has gives a null position, which Find turns into no change.
    if (CVdbInfo* row = Find(FindByName(identifier))) {
        row->fileIdentifier = fileIdentifier;
        row->vesselIdentifier = vesselIdentifier;
        row->number = number;
    }
}

VdbPosition CVDBList::FindNext(const std::string& fileIdentifier, const std::string& vesselIdentifier,
                               int number, VdbPosition position) const
{
    // Starts at the top for a null position, else behind the given row, so a caller can walk the
    // matches one by one. A position that is not in the list ends the search with null.
    auto it = m_rows.begin();
    if (position) {
        it =
            std::find_if(m_rows.begin(), m_rows.end(), [&](const CVdbInfo& row) { return &row == position; });
        if (it != m_rows.end()) {
            ++it;
        }
    }
    it = std::find_if(it, m_rows.end(), [&](const CVdbInfo& r) {
        return r.fileIdentifier == fileIdentifier && r.vesselIdentifier == vesselIdentifier &&
               r.number == number;
    });
    return it == m_rows.end() ? nullptr : &*it;
}

std::optional<fs::path> CVDBList::Normalised(const std::string& text)
{
    return NormalisedPath(text);
}

std::string CVDBList::FolderText(const std::string& text)
{
    const std::optional<fs::path> folder = NormalisedPath(text);
    // An empty text stands for a folder without a normal form, such as a relative one.
    return folder ? folder->string() : std::string();
}

std::optional<fs::path> CVDBList::StorePath(const std::string& text) const
{
    std::optional<fs::path> folder = PathInStore(text, fs::path(m_root->GetDbStoreDirectory()));
    const fs::path home = fs::path(PathBytes(QDir::homePath())).lexically_normal();
    // A folder that is or holds the user's home is refused even inside the store, as
    // DeleteVdbDirectory would otherwise remove the home with it.
    if (folder && IsWithin(home, *folder)) {
        return std::nullopt;
    }
    return folder;
}

bool CVDBList::IsStoreDirectory(const std::string& directory) const
{
    return StorePath(directory).has_value();
}

bool CVDBList::DeleteVdbDirectory(const std::string& directory, const PathCallback& callback)
{
    // The resolved path is what gets deleted, not the text passed in. A folder StorePath refuses
    // returns false with nothing touched.
    const std::optional<fs::path> folder = StorePath(directory);
    return folder && m_common->DeleteTree(folder->string(), callback);
}

bool CVDBList::IsNamedByOtherRow(VdbPosition position, const fs::path& folder) const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const CVdbInfo& row) {
        if (&row == position) {
            return false;
        }
        for (const std::string* text : {&row.directory, &row.dataDirectory}) {
            const std::optional<fs::path> other = Normalised(*text);
            // Both directions count: deleting a parent takes the other row's folder with it, and
            // deleting a child takes part of it.
            if (other && (IsWithin(*other, folder) || IsWithin(folder, *other))) {
                return true;
            }
        }
        return false;
    });
}

DataDeletion CVDBList::GetDataDeletion(VdbPosition position) const
{
    const std::optional<fs::path> data = Normalised(position->dataDirectory);
    if (!data) {
        return DataDeletion::Never;
    }
    // Data in the store goes with its VDB, unless another row's folder is, holds or lies in it;
    // then the user has to ask for it.
    if (StorePath(position->dataDirectory)) {
        return IsNamedByOtherRow(position, *data) ? DataDeletion::WhenAsked : DataDeletion::WithVdb;
    }
    // Outside the store only the minute folders an import copied are the program's own, and only in a
    // folder that neither holds the store nor is reached through a link.
    const fs::path store = Normalised(m_root->GetDbStoreDirectory()).value_or(fs::path());
    // The origin "USER" marks data that no import copied, so outside the store it is left alone.
    const bool copied = position->origin != "USER";
    return copied && PlaceInStore(*data, store) == StorePlace::Outside && !IsWithin(store, *data) &&
                   ReachedWithoutLinks(*data)
               ? DataDeletion::WhenAsked
               : DataDeletion::Never;
}
