// A copy of the sample imported where it lies, without copy; after the import the middle minute's log
// went into an archive beside it, with a notes file that the archive holds otherwise. Playing, Find, the
// events export, Play to file and the graph window, through the program's commands and dialogs, name
// the minute in System errors and leave the recorder's tree as it was, byte for byte.
#include "channels/ch_error.h"
#include "core/event_types.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "dialogs/modal_script.h"
#include "dialogs/playback/dlg_find.h"
#include "dialogs/playback_dialog_root.h"
#include "events/dispatcher.h"
#include "events/minute_directory.h"
#include "events/time_index_table.h"
#include "root/zennorith.h"
#include "shell/app/zennorith_app.h"
#include "shell/frame/command_map.h"
#include "shell/frame/main_frame.h"
#include "support/file_bytes.h"
#include "support/imported_recording.h"
#include "support/tree_listing.h"
#include "support/ui/program_on_sample.h"
#include "support/zip_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kPlay = 32776;
constexpr int kFind = 32793;
constexpr int kExportEvents = 32957;
constexpr int kPlayToFile = 32935;
constexpr int kGraphWindow = 32854;

class LeaveSourceAlone;

// A command of the program that reads the recording, with its dialogs answered.
struct Command
{
    const char* name;
    std::function<void(LeaveSourceAlone& test)> run;
};

void PrintTo(const Command& command, std::ostream* out)
{
    *out << command.name;
}

class LeaveSourceAlone : public testing::TestWithParam<Command>, public ProgramOnSample
{
public:
    void SetUp() override
    {
        tree = environment.Path("recorder");
        fs::copy(SamplePath(), tree, fs::copy_options::recursive);
        importSource = tree.string();
        importCopies = false;
        ASSERT_TRUE(StartAndImportSample());
        ASSERT_EQ(root->GetVdb()->GetSecondDirectoryPath(), tree.string() + "/");
        const CTimeIndexTable& table = *root->GetTimeTable();
        ASSERT_EQ(table.GetCount(), 3);
        folder = tree / MinuteDirectoryPath(table.CopyEntry(1).key);
        const std::string log = ReadFileBytes(folder / "vdrevent.log");
        ASSERT_FALSE(log.empty());
        MakeZip(folder / "00000001.zip", {{"vdrevent.log", log}, {"notes.txt", "from the archive\r\n"}});
        WriteFileBytes(folder / "notes.txt", "beside the archive\r\n");
        fs::remove(folder / "vdrevent.log");
        errors = dynamic_cast<CChError*>(root->GetChannelsList()->GetErrorChannel());
        ASSERT_NE(errors, nullptr);
        before = ListTreeExactly(tree);
    }
    void TearDown() override { Stop(); }

    // Runs the command, enabled, whose dialogs the script answers.
    void Run(int command, CModalScript& script)
    {
        frame->UpdateCommandUI();
        ASSERT_TRUE(frame->GetCommands().Action(command)->isEnabled());
        frame->OnCommand(command);
        EXPECT_TRUE(script.Done());
    }
    // The System errors lines that name a minute.
    std::vector<std::string> MinuteLines() const { return UnreadMinuteLines(*errors); }
    // The line naming the damaged minute at the playback time.
    std::vector<std::string> NamedAt(CTimeValue at) const
    {
        return {"<" + at.Format(CTimeValue::kHmsMs) + "> Cannot read the recorded minute " +
                (folder / "vdrevent.log").string() +
                ": No such file or directory; the archive 00000001.zip beside it was not unpacked"};
    }
    CESrc* Heading() const
    {
        std::vector<CESrc*> sources;
        root->GetDispatcher()->CollectSourcesOfType(root->GetEventTypes()->FindByName("HDT_TH"), sources);
        return sources.empty() ? nullptr : sources.front();
    }

    fs::path tree;
    fs::path folder;
    CChError* errors = nullptr;
    TreeListing before;
};

TEST_P(LeaveSourceAlone, TheCommandNamesTheMinuteAndWritesNothingInTheRecorderTree)
{
    GetParam().run(*this);
    EXPECT_EQ(TreeChanges(before, ListTreeExactly(tree)), "");
}

// Answers the range dialog of a reading with the heading ticked and, for the file it writes, a path
// outside the recorder's tree.
std::function<void(QDialog&)> Range(const std::string& path)
{
    return [path](QDialog& d) {
        ASSERT_NO_FATAL_FAILURE(TickHeadingSentence(d));
        if (!path.empty()) {
            d.findChild<QLineEdit*>("1204")->setText(QString::fromStdString(path));
        }
        d.accept();
    };
}

const Command kCommands[] = {
    {.name = "Play",
     .run =
         [](LeaveSourceAlone& test) {
             IEventLoader* loader = test.root->GetEventLoader();
             loader->SetMode(IEventLoader::kModeFastSlow, nullptr, 100.0);
             CModalScript none;
             test.Run(kPlay, none);
             for (int tick = 0; tick < 1000 && loader->IsPlaying(); ++tick) {
                 test.Tick(1);
             }
             EXPECT_FALSE(loader->IsPlaying());
             EXPECT_EQ(test.MinuteLines(), test.NamedAt(test.root->GetTimeTable()->CopyEntry(2).begin));
         }},
    // A value no heading has: the search reads the recording to its end.
    {.name = "Find",
     .run =
         [](LeaveSourceAlone& test) {
             CModalScript none;
             test.Run(kFind, none);
             auto* find = dynamic_cast<CDlgFind*>(test.app->GetFindDialog());
             ASSERT_NE(find, nullptr);
             auto* tree = find->Item<QTreeWidget>(CDlgFind::kTreeId);
             tree->setCurrentItem(FindSourceItem(*tree, test.Heading()));
             find->Item<QLineEdit>(CDlgFind::kRealAId)->setText("-1");
             find->Item<QPushButton>(kIdOk)->click();
             find->reject();
             EXPECT_EQ(test.MinuteLines(), test.NamedAt(test.root->GetEventLoader()->GetTimeB()));
         }},
    {.name = "ExportEvents",
     .run =
         [](LeaveSourceAlone& test) {
             const std::string path = test.environment.Path("events.txt");
             CModalScript script;
             script.Then("262", Range(path));
             test.Run(kExportEvents, script);
             EXPECT_FALSE(ReadFileBytes(path).empty());
             EXPECT_EQ(test.MinuteLines(), test.NamedAt(test.root->GetEventLoader()->GetTimeB()));
         }},
    {.name = "PlayToFile",
     .run =
         [](LeaveSourceAlone& test) {
             const std::string path = test.environment.Path("report.txt");
             CModalScript script;
             script.Then("253", Range(path));
             script.Then("243", [](QDialog& d) { d.accept(); });
             test.Run(kPlayToFile, script);
             EXPECT_FALSE(ReadFileBytes(path).empty());
             EXPECT_EQ(test.MinuteLines(), test.NamedAt(test.root->GetEventLoader()->GetTimeB()));
         }},
    {.name = "GraphWindow",
     .run =
         [](LeaveSourceAlone& test) {
             CModalScript script;
             script.Then("228", Range({}));
             test.Run(kGraphWindow, script);
             EXPECT_EQ(test.MinuteLines(), test.NamedAt(test.root->GetEventLoader()->GetTimeB()));
         }},
};

INSTANTIATE_TEST_SUITE_P(Commands, LeaveSourceAlone, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<Command>& info) { return info.param.name; });

} // namespace
