// Any bytes as the store's own notes: "unfinished.znr" (where "%S" stands for the store and "%W" for the
// world around it) and a VDB's "ais_limit.znr". The note's folders come back normalised, once and for
// all; the read of the VDB list that removes them takes nothing outside the store, nothing reached
// through a link, no folder a row names, nor the store itself. A limit that reads writes back as its
// own digits and reads again to the same value; one that does not leaves the limit as it was.
#include "platform/stored_path.h"
#include "root/unfinished_folders.h"
#include "root/vdb.h"
#include "root/vdb_list.h"
#include "scratch_folder.h"
#include "support/delegating_common.h"
#include "support/expect_message_boxes.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

// Every input makes and removes a small tree: a smaller quarantine keeps a run quick.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:max_malloc_fill_size=0";
}

namespace {

const fs::path& World()
{
    return ScratchFolder("store_notes");
}

// The file services of the world, which stop the run before a delete could reach beyond it.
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
        const fs::path resolved = fs::weakly_canonical(directory, ec);
        Require(!ec && IsWithin(resolved, fs::weakly_canonical(World(), ec)) && resolved != World());
    }
};

class WorldRoot : public FakeRoot
{
public:
    IZnrCommon* GetCommon() override { return &guarded; }
    GuardedCommon guarded;
};

std::string Replaced(std::string_view input, const fs::path& store)
{
    std::string text;
    for (std::size_t at = 0; at < input.size(); ++at) {
        if (input.substr(at, 2) == "%S" || input.substr(at, 2) == "%W") {
            text += (input[at + 1] == 'S' ? store : World()).string();
            ++at;
        } else {
            text += input[at];
        }
    }
    return text;
}

void Lay(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

bool Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

void CheckUnfinished(std::string_view input, WorldRoot& root)
{
    std::error_code ec;
    fs::remove_all(World(), ec);
    const fs::path store = World() / "store";
    Lay(World() / "out" / "keep.txt", "keep");
    Lay(store / "kept" / "keep.txt", "keep");
    Lay(store / "noted" / "file.txt", "noted");
    fs::create_directory_symlink(World() / "out", store / "link", ec);
    Lay(store / CVDBList::kFileName, "\"A\",\"" + store.string() + "/kept\",\"" + store.string() +
                                         "/kept\",\"VDB\",\"\",\"A1\",\"\",\"\",0\n");
    Lay(store / CUnfinishedFolders::kFileName, Replaced(input, store));
    root.directory = store.string();

    for (const std::string& folder : CUnfinishedFolders(store.string()).Read()) {
        const std::optional<fs::path> again = NormalisedPath(folder);
        Require(again && again->string() == folder && folder.find('\0') == std::string::npos);
    }
    CVDBList list(&root);
    Require(list.Read());
    for (const fs::path& kept :
         {World() / "out" / "keep.txt", store / "kept" / "keep.txt", store / CVDBList::kFileName}) {
        Require(Exists(kept));
    }
}

void CheckAisLimit(std::string_view input, WorldRoot& root)
{
    const fs::path folder = World() / "vdb";
    Lay(folder / CVdb::kAisLimitFileName, std::string(input));
    CVdb vdb(&root, false);
    vdb.SetIdentity(folder.string(), folder.string(), "Trial", "", false, "ID");
    CTimeValue limit = CTimeValue::FromMilliseconds(std::int64_t(42));
    if (!vdb.ReadAisLimit(limit)) {
        Require(limit.Milliseconds() == 42);
        return;
    }
    const std::int64_t read = limit.Milliseconds();
    Require(vdb.WriteAisLimit(limit));
    std::ifstream file(folder / CVdb::kAisLimitFileName, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Require(written == std::to_string(read) + "\r\n");
    limit = CTimeValue::FromMilliseconds(std::int64_t(42));
    Require(vdb.ReadAisLimit(limit) && limit.Milliseconds() == read);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FakeUserInterface ui;
    static const ExpectMessageBoxes quiet;
    static WorldRoot root;
    ui.boxes.clear();
    ui.calls.clear();
    root.userInterface = &ui;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckUnfinished(input, root);
    CheckAisLimit(input, root);
    return 0;
}
