// Each row of "databases.znr" owns one identifier and one folder, named by one text that open, save and
// delete all use; and the store's own files and a VDB's folders are never read or written through a
// link.
#include "app/builtin_modules.h"
#include "core/ivdb.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "platform/skipped_links.h"
#include "root/vdb_list.h"
#include "support/expect_message_boxes.h"
#include "support/fake_import_dialogs.h"
#include "support/file_bytes.h"
#include "support/test_root.h"
#include "support/tree_listing.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kHeader = "; This file is created by 'Zennorith' application\r\n;\r\n";

std::string Row(const std::string& name, const std::string& directory, const std::string& dataDirectory,
                const std::string& identifier)
{
    return "\"" + name + "\",\"" + directory + "\",\"" + dataDirectory + "\",\"VDB\",\"\",\"" + identifier +
           "\",\"\",\"\",0\r\n";
}

// The text as a program writing UTF-16 would store it: a NUL byte after each one.
std::string Utf16(const std::string& text)
{
    std::string wide;
    for (const char c : text) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

// A store holding the VDBs "a", "b" and "x" and a folder "c" of no row, each a whole VDB of the
// sample, beside the folder "c " that a row's text with a blank would have named before it was
// normalised, and a folder outside the store.
class StoreWorld : public testing::Test
{
protected:
    StoreWorld() : factory((RegisterEventLoaderFactory(), 0)), root(BuiltinModules())
    {
        root->Init();
        ImportTemplate();
        MakeWorld();
        root->SetDbStoreDirectory(World("db"));
    }
    ~StoreWorld() override { SetEventLoaderFactory({}); }

    // The sample imported with copy into a store of its own: the VDB every folder of the world copies.
    void ImportTemplate()
    {
        const FakeImportDialogs dialogs;
        const std::string sample =
            (fs::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal();
        root->SetDbStoreDirectory(root.environment.Path("template"));
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        if (!List().Read() || !CTimeIndexTable::FormatHourKey(sample, first, last) ||
            !List().MakeVdbDirectoryName(vdbTemplate) ||
            !List().ImportRecorderData("T", "", sample, vdbTemplate, vdbTemplate, first, last, true, false)) {
            ADD_FAILURE() << "the sample was not imported";
        }
    }

    void MakeWorld()
    {
        fs::remove_all(World());
        for (const char* name : {"a", "b", "x", "c"}) {
            fs::create_directories(World("db"));
            fs::copy(vdbTemplate, World("db/") + name, fs::copy_options::recursive);
        }
        for (const char* name : {"db/c /keep.txt", "outside/keep.txt", "outside/minute/vdrevent.log"}) {
            fs::create_directories(fs::path(World(name)).parent_path());
            WriteFileBytes(World(name), name);
        }
    }

    std::string World(const std::string& name = {}) const
    {
        return root.environment.Path(name.empty() ? "world" : "world/" + name);
    }
    CVDBList& List() { return *static_cast<CVDBList*>(root->GetVdbList()); }
    std::string Rows() const
    {
        return Row("A", World("db/a"), "", "A") + Row("B", World("db/b"), "", "B") +
               Row("X", World("db/x"), "", "X");
    }
    // What changed below the world outside the folder (relative to the world; none when empty),
    // leaving out the list's file and the copies kept of it.
    std::string ChangesOutside(const TreeListing& before, const std::string& folder = {}) const
    {
        TreeListing after = ListTree(World());
        TreeListing earlier = before;
        const auto inside = [&](const auto& entry) {
            return entry.first.starts_with("db/databases.znr") ||
                   (!folder.empty() && (entry.first == folder || entry.first.starts_with(folder + "/")));
        };
        std::erase_if(earlier, inside);
        std::erase_if(after, inside);
        return TreeChanges(earlier, after);
    }

    int factory;
    TestRoot root;
    std::string vdbTemplate;
};

class StoreRows : public StoreWorld
{
};

class StoreLinks : public StoreWorld
{
};

// A row is taken with its folders normalised, or refused with the reason named; then every listed row is
// opened, saved and deleted in turn, and each step changes nothing outside that row's own folder.
TEST_F(StoreRows, EachOperationActsOnTheChosenRowsOwnFolderOnly)
{
    const ExpectMessageBoxes expectBoxes;
    const std::string db = World("db");
    struct Case
    {
        const char* what;
        std::string line;
        std::string refusal;   // part of the read's message; empty when the row is taken
        std::string directory; // the taken row's directory
    };
    const std::vector<Case> cases = {
        {"a trailing blank onto another row's folder", Row("C", db + "/a ", "", "C"),
         "in a folder of the VDB \"A\"", ""},
        {"a trailing tab onto another row's folder", Row("C", db + "/b\t", "", "C"),
         "in a folder of the VDB \"B\"", ""},
        {"a backslash onto another row's folder", Row("C", db + "\\x", "", "C"),
         "in a folder of the VDB \"X\"", ""},
        {"the data directory with a blank onto another row's folder", Row("C", db + "/c", db + "/a ", "C"),
         "in a folder of the VDB \"A\"", ""},
        {"another row's folder", Row("C", db + "/b", "", "C"), "in a folder of the VDB \"B\"", ""},
        {"a folder inside another row's", Row("C", db + "/a/00", "", "C"), "in a folder of the VDB \"A\"",
         ""},
        {"another row's identifier", Row("C", db + "/c", "", "A"), "the identifier \"A\"", ""},
        {"a NUL byte", Row("C", db + std::string("/c\0/a", 5), "", "C"), "a NUL byte", ""},
        {"a row stored as UTF-16", Utf16(Row("C", db + "/c", "", "C")), "a NUL byte", ""},
        {"a trailing blank on a folder of its own", Row("C", db + "/c ", "", "C"), "", db + "/c"},
        {"a backslash and a tab on a folder of its own", Row("C", db + "\\c\t", "", "C"), "", db + "/c"},
        {"a plain folder of its own", Row("C", db + "/c", "", "C"), "", db + "/c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeWorld();
        WriteFileBytes(World("db/databases.znr"), kHeader + Rows() + c.line);
        root.ui.boxes.clear();
        ASSERT_TRUE(List().Read());
        if (c.refusal.empty()) {
            EXPECT_TRUE(root.ui.boxes.empty());
        } else {
            ASSERT_EQ(root.ui.boxes.size(), 1U);
            const std::string& text = root.ui.boxes[0].text;
            EXPECT_TRUE(text.find("(line 6)") != std::string::npos ||
                        text.find("(lines 6, ") != std::string::npos)
                << text;
            EXPECT_NE(root.ui.boxes[0].text.find(c.refusal), std::string::npos) << root.ui.boxes[0].text;
        }
        std::vector<std::string> directories;
        std::vector<std::string> identifiers;
        for (VdbPosition row = List().GetHeadPosition(); row; List().GetNext(row)) {
            directories.push_back(row->directory);
            identifiers.push_back(row->identifier);
        }
        std::vector<std::string> expected = {db + "/a", db + "/b", db + "/x"};
        if (!c.directory.empty()) {
            expected.push_back(c.directory);
        }
        EXPECT_EQ(directories, expected);
        for (std::size_t n = 0; n < identifiers.size(); ++n) {
            SCOPED_TRACE(directories[n]);
            const std::string own = fs::path(directories[n]).lexically_relative(World()).string();
            const TreeListing before = ListTree(World());
            ASSERT_TRUE(root->SwitchVdb(identifiers[n]));
            EXPECT_EQ(root->GetVdb()->GetDirectory(), directories[n]);
            EXPECT_EQ(root->GetTimeTable()->GetCount(), 3);
            EXPECT_TRUE(root->GetVdb()->SaveConfiguration({}));
            root->GetVdb()->Close();
            EXPECT_TRUE(List().DeleteVdb(identifiers[n], true));
            EXPECT_FALSE(fs::exists(directories[n]));
            EXPECT_EQ(ChangesOutside(before, own), "");
        }
        EXPECT_EQ(root.ui.boxes.size(), c.refusal.empty() ? 0U : 1U);
        EXPECT_TRUE(fs::exists(World("db/c /keep.txt")));
        EXPECT_TRUE(fs::exists(World("outside/keep.txt")));
    }
}

// Every line the read refuses is named in its one message, each with why.
TEST_F(StoreRows, EachRefusedLineIsNamed)
{
    const ExpectMessageBoxes expectBoxes;
    const std::string db = World("db");
    WriteFileBytes(World("db/databases.znr"), kHeader + Rows() + Row("C", db + "/b", "", "C") + "no row\r\n" +
                                                  Row("D", db + "/c", "", "A"));
    ASSERT_TRUE(List().Read());
    ASSERT_EQ(root.ui.boxes.size(), 1U);
    const std::string& text = root.ui.boxes[0].text;
    EXPECT_NE(text.find("is damaged (lines 6, 7, 8).\nLine 6: the folder \"" + db + "/b\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nLine 7 describes no VDB.\nLine 8: the identifier \"A\""), std::string::npos)
        << text;
    EXPECT_EQ(List().GetCount(), 3);
}

// Each file or folder that is a link is refused with one message naming it, and nothing is read or
// written through it.
TEST_F(StoreLinks, AreRefusedWithOneMessageAndTheirTargetsStayAsTheyWere)
{
    const ExpectMessageBoxes expectBoxes;
    const auto open = [&](const std::string& vdb) { return root->SwitchVdb(vdb); };
    const auto save = [&](const std::string& vdb) {
        return root->SelectVdb(vdb) && root->GetVdb()->SaveConfiguration({});
    };
    const auto read = [&](const std::string&) { return List().Read(); };
    const auto write = [&](const std::string&) { return List().Write(); };
    const auto remove = [&](const std::string& vdb) { return List().DeleteVdb(vdb, true); };
    struct Case
    {
        const char* what;
        const char* link;
        const char* target;
        const char* vdb;
        std::function<bool(const std::string&)> operation;
        // A linked minute folder is passed by, named, and the VDB opens without it.
        bool opens = false;
    };
    const std::vector<Case> cases = {
        {"a configuration opened", "db/a/configuration.znr", "outside/keep.txt", "A", open},
        {"a configuration saved", "db/a/configuration.znr", "outside/keep.txt", "A", save},
        {"the list read", "db/databases.znr", "outside/keep.txt", "", read},
        {"the list written", "db/databases.znr", "outside/keep.txt", "", write},
        {"a minute folder opened", "db/a/00/00/00/01", "outside/minute", "A", open, true},
        {"a level of minute folders opened", "db/a/00/01", "outside/minute", "A", open, true},
        {"the VDB's folder opened", "db/l", "outside", "L", open},
        {"the VDB's folder saved", "db/l", "outside", "L", save},
        {"the store's journal written by a delete", "db/unfinished.znr", "outside/keep.txt", "A", remove},
        {"the store's journal, a dangling link, written by a delete", "db/unfinished.znr", "outside/none.txt",
         "A", remove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeWorld();
        WriteFileBytes(World("db/databases.znr"), kHeader + Rows() + Row("L", World("db/l"), "", "L"));
        ASSERT_TRUE(List().Read());
        fs::remove_all(World(c.link));
        fs::create_symlink(World(c.target), World(c.link));
        const TreeListing before = ListTree(World());
        root.ui.boxes.clear();
        EXPECT_EQ(c.operation(c.vdb), c.opens);
        ASSERT_EQ(root.ui.boxes.size(), 1U);
        const std::string named =
            c.opens ? CSkippedLinks::Text({World(c.link)}) : CSkippedLinks::RefusedText(World(c.link));
        EXPECT_NE(root.ui.boxes[0].text.find(named), std::string::npos) << root.ui.boxes[0].text;
        EXPECT_EQ(ChangesOutside(before), "");
        EXPECT_EQ(fs::read_symlink(World(c.link)), World(c.target));
        EXPECT_EQ(ReadFileBytes(World("outside/keep.txt")), "outside/keep.txt");
    }
}

} // namespace
