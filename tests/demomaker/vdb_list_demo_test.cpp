/*
 * Checks how CVDBListDemo reads demodb.lst from the configuration directory, and that calls which
 * would change or copy a VDB are refused. Each test writes the file, or leaves it absent, then
 * reads it with a list made on the world's root. The fixture turns the list into plain Row values
 * with paths relative to the configuration directory, so that a whole list compares with one
 * expected vector.
 */
#include "demo_world.h"
#include "demomaker/demo_db_file.h"
#include "demomaker/demo_paths.h"
#include "root/vdb_list_demo.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Row
{
    std::string name;
    std::string directory; // below the configuration directory
    std::string dataDirectory;
    std::string origin;
    std::string description;
    std::string identifier; // "*" for a new GUID text
};

class VdbListDemo : public testing::Test
{
protected:
    std::vector<Row> Rows(const CVDBListDemo& list) const
    {
        std::vector<Row> rows;
        // The trailing slash keeps a sibling directory whose name merely starts the same from
        // counting as below; a path elsewhere is marked "outside:" and cannot equal an expected
        // row.
        const std::string conf = world.Conf().string() + "/";
        for (VdbPosition p = list.GetHeadPosition(); p; list.GetNext(p)) {
            const auto below = [&](const std::string& path) {
                return path.starts_with(conf) ? path.substr(conf.size()) : "outside:" + path;
            };
            // A new GUID cannot be known beforehand, so it is compared as "*", while a given
            // identifier such as ID-1 is compared as it stands.
            rows.push_back({p->name, below(p->directory), below(p->dataDirectory), p->origin, p->description,
                            IsGuidText(p->identifier) ? "*" : p->identifier});
        }
        return rows;
    }

    DemoWorld world;
};

bool operator==(const Row& a, const Row& b)
{
    return a.name == b.name && a.directory == b.directory && a.dataDirectory == b.dataDirectory &&
           a.origin == b.origin && a.description == b.description && a.identifier == b.identifier;
}

// GoogleTest finds this by its argument's namespace and uses it to show rows when a comparison
// fails.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name << "|" << row.directory << "|" << row.dataDirectory << "|" << row.origin << "|"
         << row.description << "|" << row.identifier;
}

TEST_F(VdbListDemo, ReadsTheRowsOfEveryLineEndFormAndLeavesOutBadLines)
{
    // The link lies in the configuration directory but leads out of it, so "/linked/x" looks like
    // a path below and the "Link" row must still be dropped.
    fs::create_directories(world.Path("elsewhere"));
    fs::create_directory_symlink(world.Path("elsewhere"), world.Conf() / "linked");
    // Each bad line has a fault of its own: "Up" climbs out, "Root" and "Data root" come down to
    // the configuration directory itself, "Drive" names a drive, "Open" lacks its closing quote,
    // "Five" is a field short and "NoOrigin" has an empty origin.
    const std::string text =
        "; demonstration VDBs\r\n"
        "\r\n"
        "\"Harbour trial\",\"\\demo-imported\\Harbour_trial\",\"\\demo-data\\Harbour_trial\","
        "\"USER\",\"\",\"ID-1\"\r\n"
        "\"Six\",\"/demo-imported/Six\",\"\",\"USER\",\"d\",\"\"\r\n"
        " x , /demo-imported/x ,, Y ,   , \r\n"
        ",,,\r\n"
        "\"Up\",\"/../outside\",\"\",\"USER\",\"\",\"ID-3\"\r\n"
        "\"Root\",\"/.\",\"\",\"USER\",\"\",\"ID-9\"\r\n"
        "\"Data root\",\"/demo-imported/r\",\"\\.\",\"USER\",\"\",\"ID-10\"\r\n"
        "\"Drive\",\"/demo-imported/a\",\"C:\\data\",\"USER\",\"\",\"ID-4\"\r\n"
        "\"Link\",\"/linked/x\",\"\",\"USER\",\"\",\"ID-5\"\r\n"
        "\"Open\",\"/demo-imported/a\",\"/demo-data/a\",\"USER\",\"\",\"ID-6\r\n"
        "\"Five\",\"/a\",\"/b\",\"USER\",\"\"\r\n"
        "\"NoOrigin\",\"/a\",\"/b\",\"\",\"\",\"ID-8\"\r\n"
        "\"Seven\",\"/a\" tail,\"/b\",\"USER\",\"\",\"ID-7\",\"extra\"\r\n";
    // "Six" and "x" give no data directory and get their directory instead, and a new identifier
    // for the empty one. "Seven" loses the text after a closing quote and its seventh field.
    const std::vector<Row> expected = {
        {"Harbour trial", "demo-imported/Harbour_trial", "demo-data/Harbour_trial", "USER", "", "ID-1"},
        {"Six", "demo-imported/Six", "demo-imported/Six", "USER", "d", "*"},
        {"x", "demo-imported/x", "demo-imported/x", "Y", "", "*"},
        {"Seven", "a", "b", "USER", "", "ID-7"},
    };
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        WriteFileBytes(world.Conf() / "demodb.lst", WithLineEnds(text, lineEnd));
        CVDBListDemo list(world.root.root.get());
        EXPECT_TRUE(list.Read());
        // The number shown on failure is the line end's last character: 10 for both "\r\n" and
        // "\n", 13 for "\r".
        EXPECT_EQ(Rows(list), expected) << int(lineEnd[std::string(lineEnd).size() - 1]);
        EXPECT_TRUE(list.Read());
        EXPECT_EQ(list.GetCount(), 4) << "a second read replaces the rows";
        // The text looked up here is the row's identifier; its name is "Seven".
        EXPECT_NE(list.FindByName("ID-7"), nullptr);
    }
}

TEST_F(VdbListDemo, ChangesNothingAndCopiesNothing)
{
    const std::string text = DemoDbLine({"A", "/demo-imported/A", "/demo-data/A", "USER", "", "ID-1"});
    EXPECT_EQ(text, "\"A\",\"/demo-imported/A\",\"/demo-data/A\",\"USER\",\"\",\"ID-1\"\n");
    WriteFileBytes(world.Conf() / "demodb.lst", text);
    CVDBListDemo list(world.root.root.get());
    ASSERT_TRUE(list.Read());
    const VdbPosition row = list.GetHeadPosition();
    ASSERT_NE(row, nullptr);
    const std::string target = world.Path("target");
    std::int64_t files = 0;
    std::int64_t folders = 0;
    std::uint64_t bytes = 0;
    std::uint64_t allocated = 0;
    EXPECT_FALSE(list.Write());
    // ID-1 is in the list, so the refusal does not come from an unknown identifier.
    EXPECT_FALSE(list.DeleteVdb("ID-1", true));
    EXPECT_FALSE(list.ImportRecorderData("n", "d", target, target, target, 0, 1, true, false));
    EXPECT_FALSE(list.CopyHourRange(target, files, folders, bytes, 2048, allocated));
    EXPECT_FALSE(list.AddUserVdb(row, target, "n", target, "d", "ID-2"));
    EXPECT_FALSE(list.CopyConfigFiles(row, nullptr, target));
    EXPECT_FALSE(list.CheckDiskSpace(row, nullptr, CTimeValue::Zero(), CTimeValue::Zero(), target));
    EXPECT_FALSE(list.CopyDirectory(row, target));
    EXPECT_FALSE(list.CopyRecorderFiles(row, target));
    EXPECT_FALSE(list.CopyHourDirectories(row, nullptr, CTimeValue::Zero(), CTimeValue::Zero(), target, {}));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(ReadFileBytes(world.Conf() / "demodb.lst"), text);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(world.Store() / "databases.znr"));
}

TEST_F(VdbListDemo, AMissingListIsAnEmptyList)
{
    // No demodb.lst is written in this test; reading still succeeds, with no rows.
    CVDBListDemo list(world.root.root.get());
    EXPECT_TRUE(list.Read());
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace
