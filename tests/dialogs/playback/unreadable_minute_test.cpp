// The events export and Play to file, through the program's commands and dialogs, over the imported
// sample whose middle minute's log went from the store: the file is written from the rest, the minute
// is named in System errors at the playback time, and the status bar says the file is incomplete.
#include "channels/ch_error.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/modal_script.h"
#include "events/minute_directory.h"
#include "events/time_index_table.h"
#include "root/zennorith.h"
#include "shell/frame/command_map.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/frame/main_frame.h"
#include "support/file_bytes.h"
#include "support/ui/program_on_sample.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kImportSample = 32788;
constexpr int kExportEvents = 32957;
constexpr int kPlayToFile = 32935;

class UnreadableMinute : public testing::Test, public ProgramOnSample
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        frame->OnCommand(kImportSample);
        ASSERT_TRUE(root->GetVdb()->IsOpen());
        appDialogs.SetOwner(frame);
        SetDialogs(&appDialogs);
        const CTimeIndexTable& table = *root->GetTimeTable();
        ASSERT_EQ(table.GetCount(), 3);
        log = root->GetVdb()->GetSecondDirectoryPath() + MinuteDirectoryPath(table.CopyEntry(1).key) +
              "vdrevent.log";
        ASSERT_TRUE(std::filesystem::remove(log)) << log;
        errors = dynamic_cast<CChError*>(root->GetChannelsList()->GetErrorChannel());
        ASSERT_NE(errors, nullptr);
    }
    void TearDown() override
    {
        SetDialogs(&dialogs);
        Stop();
    }

    // Runs the command whose dialogs the script answers.
    void Run(int command, CModalScript& script)
    {
        frame->UpdateCommandUI();
        ASSERT_TRUE(frame->GetCommands().Action(command)->isEnabled());
        frame->OnCommand(command);
        EXPECT_TRUE(script.Done());
    }
    std::string Named() const
    {
        return "<" + root->GetEventLoader()->GetTimeB().Format(CTimeValue::kHmsMs) +
               "> Cannot read the recorded minute " + log + ": No such file or directory";
    }
    std::string Status() const { return frame->GetStatusBar()->GetMessageText(); }

    CAppDialogs appDialogs;
    std::string log;
    CChError* errors = nullptr;
};

constexpr const char* kIncomplete =
    ", incomplete: 1 minute of the recording could not be read (View > System errors)";

TEST_F(UnreadableMinute, TheEventsExportIsWrittenNamedAndMarkedIncomplete)
{
    const std::string path = environment.Path("events.txt");
    CModalScript script;
    script.Then("262", [&](QDialog& d) {
        ASSERT_NO_FATAL_FAILURE(TickHeadingSentence(d));
        d.findChild<QLineEdit*>("1204")->setText(QString::fromStdString(path));
        d.accept();
    });
    Run(kExportEvents, script);
    EXPECT_FALSE(ReadFileBytes(path).empty());
    EXPECT_EQ(errors->GetLines(), std::vector<std::string>{Named()});
    EXPECT_EQ(Status(), "Export written to " + path + kIncomplete);
}

TEST_F(UnreadableMinute, PlayToFileIsWrittenNamedAndMarkedIncomplete)
{
    const std::string path = environment.Path("report.txt");
    CModalScript script;
    script.Then("253", [&](QDialog& d) {
        ASSERT_NO_FATAL_FAILURE(TickHeadingSentence(d));
        d.findChild<QLineEdit*>("1204")->setText(QString::fromStdString(path));
        d.accept();
    });
    script.Then("243", [](QDialog& d) { d.accept(); });
    Run(kPlayToFile, script);
    EXPECT_FALSE(ReadFileBytes(path).empty());
    EXPECT_EQ(errors->GetLines(), std::vector<std::string>{Named()});
    EXPECT_EQ(Status(), "Report written to " + path + kIncomplete);
}

} // namespace
