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
#include <QString>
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
    void ExportTo(const std::string& path)
    {
        CModalScript script;
        script.Then("262", [&](QDialog& d) {
            ASSERT_NO_FATAL_FAILURE(TickHeadingSentence(d));
            d.findChild<QLineEdit*>("1204")->setText(QString::fromStdString(path));
            d.accept();
        });
        Run(kExportEvents, script);
    }

    CAppDialogs appDialogs;
    std::string log;
    CChError* errors = nullptr;
};

constexpr const char* kIncomplete =
    " incomplete, 1 minute could not be read (View > System errors), written to ";

TEST_F(UnreadableMinute, TheEventsExportIsWrittenNamedAndMarkedIncomplete)
{
    const std::string path = environment.Path("events.txt");
    ExportTo(path);
    EXPECT_FALSE(ReadFileBytes(path).empty());
    EXPECT_EQ(errors->GetLines(), std::vector<std::string>{Named()});
    EXPECT_EQ(Status(), "Export" + (kIncomplete + path));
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
    EXPECT_EQ(Status(), "Report" + (kIncomplete + path));
}

} // namespace

// Written deep in folders of long names: on a wide and on a narrower main frame, the message pane
// shows all it says of the missing minute and where to look, then the path, given way in its middle
// down to the file's name; the whole text is the pane's tooltip.
TEST_F(UnreadableMinute, TheStatusSaysWhatIsMissingAndWhereToLookBeforeTheFile)
{
    const std::string folder = environment.Path(std::string(40, 'a') + "/" + std::string(40, 'b') + "/" +
                                                std::string(40, 'c') + "/TxtExport");
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/Gyro1-HDT.txt";
    ExportTo(path);
    ASSERT_FALSE(ReadFileBytes(path).empty());
    const QString saying = QString::fromStdString("Export" + std::string(kIncomplete));
    CExtStatusBar& bar = *frame->GetStatusBar();
    for (const int width : {1600, 1100}) {
        SCOPED_TRACE(width);
        frame->resize(width, 900);
        ASSERT_EQ(bar.width(), width);
        const QString shown = bar.GetShownMessageText();
        EXPECT_TRUE(shown.startsWith(saying)) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith("/Gyro1-HDT.txt")) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        const QRect pane = bar.GetItemRect(0);
        EXPECT_LE(bar.fontMetrics().horizontalAdvance(shown), pane.width() - CExtStatusBar::kPaneBorder);
        EXPECT_EQ(bar.ToolTipAt(pane.center()).toStdString(), "Export" + (kIncomplete + path));
    }
}
