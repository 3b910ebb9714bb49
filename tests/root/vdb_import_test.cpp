#include "app/builtin_modules.h"
#include "channels/channel.h"
#include "core/ivdb_channels_list.h"
#include "events/dispatcher.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "root/vdb.h"
#include "root/vdb_list.h"
#include "support/fake_import_dialogs.h"
#include "support/file_bytes.h"
#include "support/recorder_tree.h"
#include "support/test_module.h"
#include "support/test_root.h"
#include "support/zip_fixture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kVdbFiles = {"configuration.znr", "sources.znr", "srcmapper.znr",
                                            "timetable.znr"};

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<ModuleCreator> ModulesWithLog(std::vector<std::string>& log)
{
    std::vector<ModuleCreator> modules = BuiltinModules();
    modules.push_back([&log] { return new TestModule("TEST", log); });
    return modules;
}

// The program's root with its built-in modules and its own playback clock, a store of its own, and
// scripted answers to the import's questions.
class VdbImport : public testing::Test
{
protected:
    VdbImport() : factory((RegisterEventLoaderFactory(), 0)), root(ModulesWithLog(log))
    {
        root->Init();
        root->SetDbStoreDirectory(root.environment.Path("db"));
        list().Read();
    }
    ~VdbImport() override { SetEventLoaderFactory({}); }

    CVDBList& list() { return *static_cast<CVDBList*>(root->GetVdbList()); }
    CVdb& vdb() { return *static_cast<CVdb*>(root->GetVdb()); }
    std::string NewDirectory()
    {
        std::string directory;
        EXPECT_TRUE(list().MakeVdbDirectoryName(directory));
        return directory;
    }
    // A simulated recording of minutes 0 and 1 (or of minute 0 only).
    std::string Recording(const std::string& name, bool everyKind, int minutes = 2)
    {
        const fs::path tree = MakeRecorderTree(
            root.environment.Path(name), {.minutes = minutes, .timeStep = 1000, .everyKind = everyKind});
        EXPECT_FALSE(tree.empty());
        return tree.string();
    }
    // Imports the recording's minutes into a new directory of the store; the new row, or null.
    VdbPosition Import(const std::string& source, bool copy, bool inherit, std::uint32_t last = 1)
    {
        const std::string directory = NewDirectory();
        if (!list().ImportRecorderData("Trial", "sea trial", source, directory, directory, 0, last, copy,
                                       inherit)) {
            return nullptr;
        }
        VdbPosition row = list().GetHeadPosition();
        for (VdbPosition p = row; p; list().GetNext(p)) {
            row = p;
        }
        return row;
    }
    int Count(const std::string& call) const
    {
        return int(std::count(log.begin(), log.end(), call + ":TEST"));
    }

    int factory;
    std::vector<std::string> log;
    TestRoot root;
    FakeImportDialogs dialogs;
};

TEST_F(VdbImport, ACopiedRecordingBecomesAVdbOfTheStore)
{
    const std::string source = Recording("medium", true);
    const VdbPosition row = Import(source, true, false);
    ASSERT_NE(row, nullptr) << (root.ui.boxes.empty() ? "" : root.ui.boxes[0].text);
    EXPECT_EQ(row->origin, "VDB");
    EXPECT_EQ(row->dataDirectory, row->directory);
    EXPECT_EQ(row->vesselIdentifier, "1000001");
    EXPECT_EQ(row->number, 3);
    EXPECT_FALSE(row->fileIdentifier.empty());
    std::vector<std::string> expected = kVdbFiles;
    expected.insert(expected.begin(), "00");
    expected.push_back("vdrexport.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(row->directory), expected);
    EXPECT_NE(ReadFileBytes(root->GetDbStoreDirectory() + "/databases.znr").find(row->identifier),
              std::string::npos);
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_FALSE(root->IsImporting());
    EXPECT_EQ(Count("scanstart"), 1);
    // The scan of the two minutes shows its progress under the wait cursor.
    const auto scan = std::find(root.ui.calls.begin(), root.ui.calls.end(), "progress:0..2::");
    ASSERT_NE(scan, root.ui.calls.end());
    EXPECT_EQ(*std::prev(scan), "wait:on");
    EXPECT_EQ(Count("copied"), 1);
    EXPECT_EQ(Count("install"), 1);
    EXPECT_TRUE(root.ui.boxes.empty());
    EXPECT_FALSE(vdb().IsOpen());
    ASSERT_TRUE(root->SelectVdb(row->identifier) && vdb().Open());
    EXPECT_EQ(root->GetTimeTable()->GetCount(), 2);
    EXPECT_GT(root->GetChannelsList()->GetCount(), 0);
    EXPECT_FALSE(vdb().Import());
    ASSERT_EQ(root.ui.boxes.size(), 1U);
    EXPECT_EQ(root.ui.boxes[0].text, "Already opened");
    EXPECT_EQ(root.ui.boxes[0].caption, "Zennorith error");
}

TEST_F(VdbImport, WithoutCopyTheRecordingStaysWhereItIs)
{
    const std::string source = Recording("medium", false);
    const VdbPosition row = Import(source, false, false);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->origin, "USER");
    EXPECT_EQ(row->dataDirectory, source);
    EXPECT_EQ(Names(row->directory), kVdbFiles);
    EXPECT_TRUE(root.ui.boxes.empty()) << "no question about the disk's room";
}

TEST_F(VdbImport, ARangeWithoutRecordedMinutesLeavesNoVdb)
{
    const std::string source = Recording("medium", false);
    const std::string directory = NewDirectory();
    EXPECT_FALSE(list().ImportRecorderData("Trial", "", source, directory, directory, 5, 7, true, false));
    ASSERT_EQ(root.ui.boxes.size(), 1U);
    EXPECT_TRUE(root.ui.boxes[0].text.starts_with("No recorded minute was found in"))
        << root.ui.boxes[0].text;
    EXPECT_EQ(list().GetCount(), 0);
    EXPECT_FALSE(fs::exists(directory));
    EXPECT_FALSE(fs::exists(root->GetDbStoreDirectory() + "/databases.znr"));
}

class StoredConfiguration : public VdbImport
{
protected:
    // A recording of every sentence kind that carries the configuration of one with fewer.
    void SetUp() override
    {
        const VdbPosition fewer = Import(Recording("fewer", false), false, false);
        ASSERT_NE(fewer, nullptr);
        source = Recording("medium", true);
        fs::create_directories(source + "/XTRACFG");
        fs::copy(fewer->directory, source + "/XTRACFG/ZnrConfig", fs::copy_options::recursive);
        storedSources = ReadFileBytes(fewer->directory + "/sources.znr");
        log.clear();
    }

    std::string source;
    std::string storedSources;
};

TEST_F(StoredConfiguration, KeptWhenTheUserSaysSo)
{
    dialogs.answers = {{IDOK}};
    const VdbPosition row = Import(source, true, false);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{"NewEvents"});
    EXPECT_GT(dialogs.newEvents[0].sources.GetCount(), 10);
    EXPECT_EQ(ReadFileBytes(row->directory + "/sources.znr"), storedSources);
    EXPECT_TRUE(root->IsImporting());
    EXPECT_EQ(Count("scanstart"), 1);
}

// Refused, the stored way is never offered again; inheriting was not asked for, so the fresh way runs.
TEST_F(StoredConfiguration, RefusedItGivesWayToAFreshScan)
{
    dialogs.answers = {{IDCANCEL}};
    const VdbPosition row = Import(source, true, false);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{"NewEvents"});
    EXPECT_FALSE(root->IsImporting());
    EXPECT_EQ(Count("closed"), 2) << "the current VDB closed before the import and again at the refusal";
    EXPECT_EQ(Count("scanstart"), 2);
    const std::string fresh = ReadFileBytes(row->directory + "/sources.znr");
    EXPECT_NE(fresh, storedSources);
    EXPECT_GT(fresh.size(), storedSources.size());
    EXPECT_EQ(row->number, 3);
}

TEST_F(StoredConfiguration, AConfigurationThatKnowsEverySourceIsTakenWithoutAQuestion)
{
    const VdbPosition first = Import(source, false, false);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(dialogs.calls.size(), 1U) << "the first import refused the smaller configuration";
    fs::remove_all(source + "/XTRACFG/ZnrConfig");
    fs::create_directories(source + "/xtracfg");
    fs::copy(first->directory, source + "/xtracfg/znrconfig", fs::copy_options::recursive);
    dialogs.calls.clear();
    const VdbPosition row = Import(source, false, false);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_TRUE(root->IsImporting());
}

// A one-minute recording that carries the configuration a fresh import of it made: its rescan meets
// the error records of each sub source's first minute as known sources, and nothing is asked.
TEST_F(VdbImport, AOneMinuteRecordingTakesItsOwnStoredConfigurationWithoutAQuestion)
{
    const std::string source = Recording("short", true, 1);
    const VdbPosition first = Import(source, false, false, 0);
    ASSERT_NE(first, nullptr);
    const std::string sources = ReadFileBytes(first->directory + "/sources.znr");
    EXPECT_NE(sources.find("EVENT (\"ERROR\")"), std::string::npos);
    fs::create_directories(source + "/xtracfg");
    fs::copy(first->directory, source + "/xtracfg/znrconfig", fs::copy_options::recursive);

    const VdbPosition row = Import(source, true, false, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_TRUE(root->IsImporting());
    EXPECT_EQ(ReadFileBytes(row->directory + "/sources.znr"), sources);
}

TEST_F(VdbImport, AnEarlierVdbOfTheSameRecordingIsOfferedWhenInheriting)
{
    const VdbPosition earlier = Import(Recording("fewer", false), false, false);
    ASSERT_NE(earlier, nullptr);
    const std::string earlierSources = ReadFileBytes(earlier->directory + "/sources.znr");
    const std::string source = Recording("medium", true);
    log.clear();

    // Not inheriting: the earlier VDB is not offered.
    ASSERT_NE(Import(source, false, false), nullptr);
    EXPECT_TRUE(dialogs.calls.empty());

    dialogs.answers = {{IDOK, earlier}, {IDOK}};
    log.clear();
    const VdbPosition row = Import(source, false, true);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"SelectStoredDbConfig", "NewEvents"}));
    EXPECT_EQ(dialogs.selections[0].current, earlier);
    EXPECT_EQ(dialogs.selections[0].number, 3);
    EXPECT_EQ(ReadFileBytes(row->directory + "/sources.znr"), earlierSources);
    EXPECT_TRUE(root->IsImporting());
    EXPECT_EQ(Count("scanstart"), 0);

    // Refusing what the scan found leaves only the fresh way.
    dialogs.calls.clear();
    dialogs.answers = {{IDOK, earlier}, {IDCANCEL}};
    const VdbPosition fresh = Import(source, false, true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"SelectStoredDbConfig", "NewEvents"}));
    EXPECT_FALSE(root->IsImporting());
    EXPECT_NE(ReadFileBytes(fresh->directory + "/sources.znr"), earlierSources);

    // Without the recorder's description the recording is unknown: nothing is offered.
    fs::remove(source + "/vdrexport.txt");
    dialogs.calls.clear();
    ASSERT_NE(Import(source, false, true), nullptr);
    EXPECT_TRUE(dialogs.calls.empty());
}

// The recorder's configuration archive is unpacked with the safe extraction: an entry that would
// leave the data directory stops it before anything is written.
TEST_F(VdbImport, AnArchiveThatWouldLeaveTheDataDirectoryIsRefused)
{
    const std::string source = Recording("medium", false);
    MakeZip(fs::path(source) / "xtracfg000001.zip",
            {{"xtracfg/dauconfig.txt", "dau"}, {"../../escaped.txt", "out"}});
    const VdbPosition row = Import(source, true, false);
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(root.ui.boxes.empty());
    EXPECT_TRUE(root.ui.boxes[0].text.starts_with("Cannot unpack \"xtracfg000001.zip\""))
        << root.ui.boxes[0].text;
    EXPECT_FALSE(fs::exists(fs::path(row->directory).parent_path() / "escaped.txt"));
    EXPECT_FALSE(fs::exists(fs::path(row->directory) / "xtracfg/dauconfig.txt"));
}

// Folders the medium names are used only inside the data directory.
TEST_F(VdbImport, AStoredConfigurationOutsideTheDataDirectoryIsNotTaken)
{
    const VdbPosition other = Import(Recording("fewer", false), false, false);
    ASSERT_NE(other, nullptr);
    const std::string source = Recording("medium", true);
    fs::create_directories(source + "/xtracfg");
    fs::create_directory_symlink(other->directory, source + "/xtracfg/znrconfig");
    const VdbPosition row = Import(source, false, false);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_FALSE(root->IsImporting());
}

TEST_F(VdbImport, TextFilesBecomeTextChannels)
{
    const std::string source = Recording("medium", false);
    for (const char* name :
         {"TxtImport/b.txt", "TxtImport/a.TXT", "TxtImport/notes.doc", "TxtImport/c.txt/x"}) {
        fs::create_directories((fs::path(source) / name).parent_path());
        // A text file the channel can play: a header naming its column, then a time-stamped line.
        WriteFileBytes(source + "/" + name, "DATE\tTIME\tVALUE\n1/2/05\t12:00:00.000\tline\n");
    }
    const VdbPosition row = Import(source, false, false);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(root->SelectVdb(row->identifier) && vdb().Open());
    const int before = root->GetChannelsList()->GetCount();
    vdb().ImportTextFiles();
    ASSERT_EQ(root->GetChannelsList()->GetCount(), before + 2);
    std::vector<std::string> captions;
    ChannelPosition position = root->GetChannelsList()->GetHeadPosition();
    while (CChannel* channel = root->GetChannelsList()->GetNext(position)) {
        if (channel->GetTypeName() == "TEXTFILE" && channel->GetName().starts_with("File '")) {
            captions.push_back(channel->GetName());
            const std::vector<std::uint8_t>& extra = channel->GetExtra();
            ASSERT_EQ(extra.size(), 268U);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(extra.data())),
                      source + "/TxtImport/" + captions.back().substr(6, 5));
            EXPECT_EQ(extra[260], 9);
            EXPECT_EQ(extra[264], 30);
        }
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"File 'a.TXT'", "File 'b.txt'"}));
}

} // namespace
