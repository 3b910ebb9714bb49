#include "core/vdb_data_file.h"
#include "support/fake_vdb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct DataFolder
{
    DataFolder() { vdb.dataDirectory = folder.path().toStdString(); }

    fs::path Path(const std::string& name) const { return fs::path(vdb.dataDirectory) / name; }
    void Write(const std::string& name) const { std::ofstream(Path(name)) << "x"; }
    // The folder's last change lies well in the past, so that its listing may be kept.
    void Settle() const
    {
        const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, vdb.dataDirectory.c_str(), times, 0), 0);
    }
    std::string Find(const std::string& name) const { return FindVdbDataFile(&vdb, name); }

    QTemporaryDir folder;
    FakeVdb vdb{nullptr};
};

TEST(VdbDataFile, FindsTheFileWithoutRegardToCaseTheExactSpellingFirst)
{
    const DataFolder data;
    data.Write("VDR.DAT");
    data.Write("abb_ana.txt");
    data.Write("Abb_Ana.txt");
    fs::create_symlink(data.Path("VDR.DAT"), data.Path("linked.txt"));
    data.Settle();
    struct Case
    {
        const char* wanted;
        std::string found;
    };
    const Case cases[] = {
        {"VDR.dat", data.Path("VDR.DAT").string()},
        {"abb_ana.txt", data.Path("abb_ana.txt").string()},
        {"ABB_ANA.TXT", data.Path("Abb_Ana.txt").string()},
        {"Abb_Ana.txt", data.Path("Abb_Ana.txt").string()},
        {"linked.txt", ""},
        {"abb_dig.txt", ""},
        {"../VDR.DAT", ""},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            EXPECT_EQ(data.Find(c.wanted), c.found) << c.wanted << " round " << round;
        }
    }
}

// A decoder asks again at every sentence while a file is missing: what appears or goes in the
// meantime is seen at the next question, whether the folder's names were kept or not.
TEST(VdbDataFile, AFileAddedOrRemovedIsSeenAtTheNextLookup)
{
    const DataFolder data;
    data.Write("other.txt");
    for (const bool settled : {false, true}) {
        if (settled) {
            data.Settle();
        }
        EXPECT_EQ(data.Find("pxovqconfig.txt"), "");
        data.Write("PXOVQConfig.txt");
        EXPECT_EQ(data.Find("pxovqconfig.txt"), data.Path("PXOVQConfig.txt").string());
        if (settled) {
            data.Settle();
            EXPECT_EQ(data.Find("pxovqconfig.txt"), data.Path("PXOVQConfig.txt").string());
        }
        fs::remove(data.Path("PXOVQConfig.txt"));
        EXPECT_EQ(data.Find("pxovqconfig.txt"), "");
    }
}

// While the scan holds the data folders steady, a folder is asked for its state once; the next span
// sees what changed.
TEST(VdbDataFile, WhileHeldSteadyAFolderIsAskedOnce)
{
    const DataFolder data;
    {
        const CSteadyDataFolders steady;
        EXPECT_EQ(data.Find("VDR.dat"), "");
        data.Write("VDR.dat");
        EXPECT_EQ(data.Find("VDR.dat"), "");
    }
    EXPECT_EQ(data.Find("VDR.dat"), data.Path("VDR.dat").string());
    {
        const CSteadyDataFolders steady;
        fs::remove(data.Path("VDR.dat"));
        EXPECT_EQ(data.Find("VDR.dat"), "");
    }
}

TEST(VdbDataFile, AnotherFolderIsListedAfresh)
{
    const DataFolder first;
    const DataFolder second;
    first.Write("VDR.dat");
    first.Settle();
    second.Settle();
    EXPECT_EQ(first.Find("vdr.dat"), first.Path("VDR.dat").string());
    EXPECT_EQ(second.Find("vdr.dat"), "");
    second.Write("vdr.DAT");
    EXPECT_EQ(second.Find("vdr.dat"), second.Path("vdr.DAT").string());
    EXPECT_EQ(first.Find("vdr.dat"), first.Path("VDR.dat").string());
}

} // namespace
