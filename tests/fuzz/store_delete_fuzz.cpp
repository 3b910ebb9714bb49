// Any text as a store's "databases.znr" and a tree of folders, files and links around the store, in a
// scratch world; every row is then deleted, with or without its data. Nothing outside the store is
// removed or changed, except, where data was asked for, what lies in the two-digit minute folders of a
// copied recording's data directory; nothing is added outside the store; the store itself stays.
//
// Input lines that begin with '+' build the tree, below the world: "+d PATH" a folder, "+f PATH" a file,
// "+l PATH TARGET" a link to TARGET below the world (never above it). Every other line belongs to the
// list's file, where "%S" stands for the store and "%W" for the world. The first byte's low bit asks for
// the data of the even rows, the next bit for that of the odd ones. Each listed row has an identifier of
// its own, and a row deleted without its data leaves every other row's folder in the store.
#include "platform/stored_path.h"
#include "root/vdb_list.h"
#include "scratch_folder.h"
#include "support/delegating_common.h"
#include "support/expect_message_boxes.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

// Every input makes and deletes a tree, and every folder read allocates: a smaller quarantine for freed
// blocks, and no filling of new ones, keep a run quick while it still catches a use after free at once.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:max_malloc_fill_size=0";
}

namespace {

// Everything below the world by relative path, as the file system tells it without opening a file:
// kind and inode, and for what is no folder its size and time of change; links listed, never followed.
using Listing = std::map<std::string, std::string>;

Listing List(const fs::path& folder)
{
    Listing listing;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        struct stat st = {};
        if (lstat(it->path().c_str(), &st) != 0) {
            continue;
        }
        std::string what = std::to_string(st.st_mode) + " " + std::to_string(st.st_ino);
        // A folder changes with what it holds; that is listed in its own right.
        if (!S_ISDIR(st.st_mode)) {
            what += " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                    std::to_string(st.st_mtim.tv_nsec);
        }
        listing[it->path().lexically_relative(folder).string()] = what;
    }
    return listing;
}

const fs::path& World()
{
    return ScratchFolder("store_delete");
}

// A path the input names below the world; nothing when it would leave it.
std::optional<fs::path> Below(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    const fs::path relative = fs::path(name).lexically_normal();
    if (relative.empty() || *relative.begin() == ".." || relative == ".") {
        return std::nullopt;
    }
    return World() / relative;
}

// The file services of the world, which stop the run before any delete could reach beyond it: the
// program's own checks are under test, this one only keeps the machine whole.
class GuardedCommon final : public DelegatingCommon
{
public:
    bool DeleteFiles(const std::string& directory, const std::string& pattern) override
    {
        Guard(directory);
        return real.DeleteFiles(directory, pattern);
    }
    bool DeleteTree(const std::string& directory, const PathCallback& callback) override
    {
        Guard(directory);
        return real.DeleteTree(directory, callback);
    }

private:
    static void Guard(const std::string& directory)
    {
        std::error_code ec;
        const fs::path resolved = fs::weakly_canonical(RemoveTrailing(directory), ec);
        Require(!ec && IsWithin(resolved, fs::weakly_canonical(World(), ec)) && resolved != World());
    }
    static fs::path RemoveTrailing(std::string text)
    {
        while (text.size() > 1 && text.back() == '/') {
            text.pop_back();
        }
        return text;
    }
};

class WorldRoot : public FakeRoot
{
public:
    IZnrCommon* GetCommon() override { return &guarded; }
    GuardedCommon guarded;
};

std::string Replaced(std::string line, const std::string& from, const std::string& to)
{
    for (std::size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size())) {
        line.replace(at, from.size(), to);
    }
    return line;
}

// Builds the tree and returns the list's file.
std::string Build(const std::string& input, const fs::path& store)
{
    std::istringstream lines(input);
    std::string text;
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < 3 || line[0] != '+' || line[2] != ' ') {
            text += Replaced(Replaced(line, "%S", store.string()), "%W", World().string()) + "\n";
            continue;
        }
        std::istringstream words(line.substr(3));
        std::string name;
        std::string target;
        words >> name >> target;
        const std::optional<fs::path> path = Below(name);
        if (!path) {
            continue;
        }
        std::error_code ec;
        fs::create_directories(path->parent_path(), ec);
        if (line[1] == 'd') {
            fs::create_directories(*path, ec);
        } else if (line[1] == 'f') {
            std::ofstream(*path) << name;
        } else if (const std::optional<fs::path> to = Below(target); line[1] == 'l' && to) {
            fs::create_symlink(*to, *path, ec);
        }
    }
    return text;
}

// Whether the path, below the world, lies in a two-digit folder right inside one of the data directories.
bool InMinuteFolder(const std::string& name, const std::set<fs::path>& dataDirectories)
{
    const fs::path path = World() / name;
    for (const fs::path& data : dataDirectories) {
        const fs::path inside = path.lexically_relative(data);
        if (!inside.empty() && *inside.begin() != ".." && inside != "." &&
            CZnrCommon::IsMinuteLevelName(inside.begin()->string())) {
            return true;
        }
    }
    return false;
}

// The folders in the store, existing and reached without a link, of the rows other than the one with
// the identifier.
std::vector<fs::path> OtherFolders(const CVDBList& list, const std::string& identifier, const fs::path& store)
{
    std::vector<fs::path> folders;
    for (VdbPosition row = list.GetHeadPosition(); row; list.GetNext(row)) {
        std::error_code ec;
        const std::optional<fs::path> folder = PathInStore(row->directory, store);
        if (row->identifier != identifier && folder && fs::exists(fs::symlink_status(*folder, ec))) {
            folders.push_back(*folder);
        }
    }
    return folders;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FakeUserInterface ui;
    static const ExpectMessageBoxes quiet;
    static WorldRoot root;
    if (size == 0) {
        return 0;
    }
    ui.boxes.clear();
    ui.calls.clear();
    std::error_code ec;
    fs::remove_all(World(), ec);
    const fs::path store = World() / "store";
    fs::create_directories(store);
    fs::create_directories(World() / "out" / "00");
    std::ofstream(World() / "out" / "keep.txt") << "keep";
    std::ofstream(World() / "out" / "00" / "minute.log") << "minute";
    root.directory = store.string();
    root.userInterface = &ui;
    const std::string file = Build(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), store);
    std::ofstream(store / CVDBList::kFileName) << file;

    CVDBList list(&root);
    if (!list.Read()) {
        return 0;
    }
    std::vector<std::pair<std::string, bool>> rows;
    std::set<fs::path> minuteOwners;
    for (VdbPosition row = list.GetHeadPosition(); row; list.GetNext(row)) {
        const bool withData = (data[0] >> (rows.size() % 2)) & 1;
        rows.emplace_back(row->identifier, withData);
        Require(std::count_if(rows.begin(), rows.end(),
                              [&](const auto& r) { return r.first == row->identifier; }) == 1);
        if (const std::optional<fs::path> folder = NormalisedPath(row->dataDirectory);
            withData && folder && row->origin != "USER") {
            minuteOwners.insert(*folder);
        }
    }
    const Listing before = List(World());
    for (const auto& [identifier, withData] : rows) {
        const std::vector<fs::path> others = OtherFolders(list, identifier, store);
        list.DeleteVdb(identifier, withData);
        // Without its data a row takes only its own folder: every other row's folder stays.
        for (const fs::path& folder : others) {
            Require(withData || fs::exists(fs::symlink_status(folder, ec)));
        }
    }
    Require(fs::is_directory(fs::symlink_status(store, ec)));
    const Listing after = List(World());
    for (const auto& [name, what] : before) {
        const bool inStore = name.starts_with("store/") || name == "store";
        const auto found = after.find(name);
        Require(inStore || (found != after.end() && found->second == what) ||
                InMinuteFolder(name, minuteOwners));
    }
    for (const auto& [name, what] : after) {
        Require(name.starts_with("store/") || before.contains(name));
    }
    return 0;
}
