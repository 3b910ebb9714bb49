#include "root/recorder_archives.h"

#include "root/vdb.h"
#include "root/zennorith.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/test_module.h"
#include "support/test_root.h"
#include "support/zip_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& path)
{
    std::ofstream(path) << "x";
}

class RecorderArchives : public testing::Test
{
protected:
    fs::path Data() const { return dir.path().toStdString(); }

    // Entries ending in "/" become directories, the others files.
    void Lay(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            if (name.ends_with("/")) {
                fs::create_directory(Data() / name.substr(0, name.size() - 1));
            } else {
                Touch(Data() / name);
            }
        }
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(RecorderArchives, PicksTheArchiveToUnpack)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> entries;
        std::string expected;
    };
    const Case cases[] = {
        {"newest configuration archive",
         {"vdrexport.txt", "xtracfg000012.zip", "xtracfg000101.zip"},
         "xtracfg000101.zip"},
        {"names compared without case",
         {"VDREXPORT.TXT", "XTRACFG000200.ZIP", "xtracfg000101.zip"},
         "XTRACFG000200.ZIP"},
        {"configuration archives need six digits", {"vdrexport.txt", "xtracfg00001a.zip"}, ""},
        {"a directory found first stops", {"vdrexport.txt", "xtracfg000001.zip/", "xtracfg000002.zip"}, ""},
        {"export description but no archive", {"vdrexport.txt", "20240315.zip"}, ""},
        {"newest data archive", {"20240101.zip", "20240315.zip", "notes.zip"}, "20240315.zip"},
        {"a short d-archive found first stops", {"d1.zip", "e20240315.zip"}, ""},
        {"a d-archive found first is taken", {"Dump00000001.zip", "e20240315.zip"}, "Dump00000001.zip"},
        {"an export description that is a directory does not count",
         {"vdrexport.txt/", "20240101.zip"},
         "20240101.zip"},
        {"no archives", {"readme.txt"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir fresh;
        dir.swap(fresh);
        Lay(c.entries);
        const fs::path found = FindRecorderArchive(Data());
        EXPECT_EQ(found.empty() ? "" : found.filename().string(), c.expected);
    }
}

TEST_F(RecorderArchives, UnpacksTheChosenArchiveIntoTheDataDirectory)
{
    FakeUserInterface ui;
    Lay({"vdrexport.txt"});
    MakeZip(Data() / "xtracfg000012.zip", {{"xtracfg/old.txt", "old"}});
    MakeZip(Data() / "xtracfg000101.zip", {{"xtracfg/dauconfig.txt", "dau"}});
    EXPECT_TRUE(UnpackRecorderArchives(Data()));
    EXPECT_TRUE(fs::exists(Data() / "xtracfg" / "dauconfig.txt"));
    EXPECT_FALSE(fs::exists(Data() / "xtracfg" / "old.txt"));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(RecorderArchives, AMissingArchiveIsNoError)
{
    FakeUserInterface ui;
    EXPECT_TRUE(UnpackRecorderArchives(Data()));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(RecorderArchives, AnArchiveLeavingTheFolderIsRefusedAndReported)
{
    const ExpectMessageBoxes expectBoxes;
    FakeUserInterface ui;
    const fs::path data = Data() / "data";
    fs::create_directory(data);
    MakeZip(data / "20240315.zip", {{"ok.txt", "fine"}, {"../x", "escaped"}});
    EXPECT_FALSE(UnpackRecorderArchives(data));
    EXPECT_FALSE(fs::exists(Data() / "x"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "Zennorith error");
    EXPECT_NE(ui.boxes[0].text.find("20240315.zip"), std::string::npos);
}

// Entries of a mebibyte of zeros each stay under the ratio an entry is held to, but the archive as a
// whole unpacks to a thousand times its size.
TEST_F(RecorderArchives, ASmallArchiveOfManyPackedEntriesIsRefusedAndReported)
{
    const ExpectMessageBoxes expectBoxes;
    FakeUserInterface ui;
    std::vector<ZipFixtureEntry> entries;
    for (int n = 0; n < 40; ++n) {
        entries.push_back({"xtracfg/zeros" + std::to_string(n) + ".txt", std::string(1 << 20, '\0')});
    }
    MakeZip(Data() / "20240315.zip", entries);
    EXPECT_FALSE(UnpackRecorderArchives(Data()));
    EXPECT_FALSE(fs::exists(Data() / "xtracfg"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("Cannot unpack \"20240315.zip\""), std::string::npos) << ui.boxes[0].text;
    EXPECT_NE(ui.boxes[0].text.find("beyond what its contents allow"), std::string::npos) << ui.boxes[0].text;
}

TEST_F(RecorderArchives, PreparingANewVdbUnpacksBeforeTheModulesInstall)
{
    // Tells whether the unpacked file was there when the module was asked to install it.
    class Calibrator : public TestModule
    {
    public:
        Calibrator(std::vector<std::string>& log, fs::path file, bool& sawFile)
            : TestModule("CALIBRATOR", log), m_file(std::move(file)), m_sawFile(sawFile)
        {}
        bool InstallVdbConfiguration() override
        {
            m_sawFile = fs::exists(m_file);
            return TestModule::InstallVdbConfiguration();
        }

    private:
        fs::path m_file;
        bool& m_sawFile;
    };

    const fs::path data = Data() / "data";
    fs::create_directory(data);
    Touch(data / "vdrexport.txt");
    MakeZip(data / "xtracfg000101.zip", {{"xtracfg/vdrcalibr.txt", "cal"}});
    std::vector<std::string> log;
    bool sawFile = false;
    TestRoot root({[&] { return new Calibrator(log, data / "xtracfg" / "vdrcalibr.txt", sawFile); }});
    root->Init();
    root->GetVdb()->SetIdentity(Data().string(), data.string() + "/", "new", "", false, "{id}");
    root->PrepareVdbConfig();
    EXPECT_TRUE(sawFile);
    EXPECT_TRUE(root.ui.boxes.empty());
}
