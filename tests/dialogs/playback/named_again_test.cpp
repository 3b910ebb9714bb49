// The bridge sample imported where it lies, whose minute 02 lost its log after the import, in the program
// with its own windows and System errors open. Whatever empties System errors (a jump of the ruler, Start,
// Clear in its window), a reading that crosses the minute afterwards leaves its line there, once; a reading
// of a fresh list names it, once.
#include "channels/ch_error.h"
#include "channels/text_line_buffer.h"
#include "channels/ui/text_view.h"
#include "core/event_types.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "dialogs/modal_script.h"
#include "dialogs/playback/dlg_find.h"
#include "dialogs/playback_dialog_root.h"
#include "events/dispatcher.h"
#include "events/find_condition.h"
#include "events/minute_directory.h"
#include "events/time_index_table.h"
#include "root/zennorith.h"
#include "shell/app/zennorith_app.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/command_map.h"
#include "shell/frame/main_frame.h"
#include "shell/ruler/ruler.h"
#include "support/imported_recording.h"
#include "support/ui/program_on_sample.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr int kBack = 32774;
constexpr int kStart = 32776;
constexpr int kStop = 32779;
constexpr int kFind = 32793;
constexpr int kExportEvents = 32957;
constexpr int kPlayToFile = 32935;
constexpr int kSystemErrors = 32912;
constexpr int kDamaged = 2;
// The Find dialog's relations of reals.
constexpr int kLess = 1;
constexpr int kGreater = 2;

class NamedAgain;

// A way of the program to empty System errors, or of reading the recording across the damaged minute.
struct Action
{
    const char* name;
    std::function<void(NamedAgain& test)> run;
};

void PrintTo(const Action& action, std::ostream* out)
{
    *out << action.name;
}

class NamedAgain : public testing::TestWithParam<std::tuple<Action, Action>>, public ProgramOnSample
{
public:
    void SetUp() override
    {
        const fs::path tree = environment.Path("recorder");
        fs::copy(SamplesFolder() / "bridge-5min", tree, fs::copy_options::recursive);
        importSource = tree.string();
        importCopies = false;
        ownWindows = true;
        ASSERT_TRUE(StartAndImportSample());
        const CTimeIndexTable& table = *root->GetTimeTable();
        ASSERT_EQ(table.GetCount(), 5);
        log = (tree / MinuteDirectoryPath(table.CopyEntry(kDamaged).key) / "vdrevent.log").string();
        ASSERT_TRUE(fs::remove(log));
        errors = dynamic_cast<CChError*>(root->GetChannelsList()->GetErrorChannel());
        ASSERT_NE(errors, nullptr);
        CModalScript none;
        Run(kSystemErrors, none);
        ASSERT_NE(ErrorsWindow(), nullptr);
        loader = root->GetEventLoader();
    }
    void TearDown() override { Stop(); }

    static fs::path SamplesFolder() { return (fs::path(ZNR_TEST_DATA) / "../../samples").lexically_normal(); }

    // Runs the command, enabled, whose dialogs the script answers.
    void Run(int command, CModalScript& script)
    {
        frame->UpdateCommandUI();
        ASSERT_TRUE(frame->GetCommands().Action(command)->isEnabled()) << command;
        frame->OnCommand(command);
        EXPECT_TRUE(script.Done());
    }
    void Run(int command)
    {
        CModalScript none;
        Run(command, none);
    }
    CChildWnd* ErrorsWindow() const
    {
        auto* window = dynamic_cast<CChildWnd*>(errors->GetFrame());
        return window && errors->IsWindowOpen() ? window : nullptr;
    }
    // The lines of the System errors window that name the damaged minute.
    Lines Shown() const
    {
        Lines lines;
        if (auto* view = dynamic_cast<CTextView*>(ErrorsWindow()->GetView())) {
            view->GetLineBuffer().ExportLines(lines);
        }
        std::erase_if(lines, [this](const std::string& line) { return line.find(log) == std::string::npos; });
        return lines;
    }
    // The time so far into the minute of the time index.
    CTimeValue At(int minute, int seconds) const
    {
        return root->GetTimeTable()->CopyEntry(minute).begin + CTimeValue::FromMilliseconds(seconds * 1000LL);
    }
    // Where the playback stands, as a Find moves it: System errors stays as it is.
    void MoveTo(CTimeValue time)
    {
        ASSERT_TRUE(loader->SetCurrentTime(time) || loader->GetTimeB() == time);
        loader->ClearStepFlag();
    }
    // Plays in the mode until the playback time passes the time.
    void PlayUntil(CTimeValue until)
    {
        for (int tick = 0; tick < 5000 && loader->IsPlaying() && loader->GetTimeB() <= until; ++tick) {
            Tick(1);
        }
        EXPECT_GT(loader->GetTimeB(), until);
    }
    // The heading, first found beyond the damaged minute whichever way the search goes.
    CFindCondition Heading(bool backward) const
    {
        std::vector<CESrc*> sources;
        root->GetDispatcher()->CollectSourcesOfType(root->GetEventTypes()->FindByName("HDT_TH"), sources);
        CFindCondition condition;
        condition.source = sources.empty() ? nullptr : sources.front();
        condition.realRelation = backward ? kLess : kGreater;
        condition.realA = backward ? 45 : 49.95;
        return condition;
    }
    // Searches with the Find dialog, then closes it.
    void Find(bool backward)
    {
        Run(kFind);
        auto* find = dynamic_cast<CDlgFind*>(app->GetFindDialog());
        ASSERT_NE(find, nullptr);
        const CFindCondition condition = Heading(backward);
        auto* tree = find->Item<QTreeWidget>(CDlgFind::kTreeId);
        tree->setCurrentItem(FindSourceItem(*tree, condition.source));
        auto* relation = find->Item<QComboBox>(CDlgFind::kRealListId);
        relation->setCurrentIndex(condition.realRelation);
        emit relation->activated(condition.realRelation);
        find->Item<QLineEdit>(CDlgFind::kRealAId)->setText(QString::number(condition.realA));
        find->Item<QRadioButton>(backward ? CDlgFind::kBackwardId : CDlgFind::kForwardId)->click();
        find->Item<QPushButton>(kIdOk)->click();
        find->reject();
    }
    // Exports the events with the heading ticked: a reading that keeps System errors as it is.
    void ExportEvents()
    {
        CModalScript script;
        script.Then("262", Range("events.txt"));
        Run(kExportEvents, script);
    }
    // An error line behind the minute's, which the list's rule against repeats does not stop.
    void SendAnotherError()
    {
        root->GetChannelsList()->SendError("Another error", loader->GetTimeB());
        ASSERT_TRUE(errors->GetLines().back().ends_with("Another error"));
    }
    // Answers the range dialog of an export or Play to file with the heading ticked and the file.
    std::function<void(QDialog&)> Range(const char* file)
    {
        return [path = environment.Path(file)](QDialog& d) {
            ASSERT_NO_FATAL_FAILURE(TickHeadingSentence(d));
            d.findChild<QLineEdit*>("1204")->setText(QString::fromStdString(path));
            d.accept();
        };
    }

    std::string log;
    CChError* errors = nullptr;
    IEventLoader* loader = nullptr;
};

const Action kEmptiers[] = {
    // Nothing named yet: the reading is the first.
    {.name = "Fresh", .run = {}},
    {.name = "Jump",
     .run = [](NamedAgain& test) { test.frame->GetRuler()->Model().JumpTo(test.At(4, 30), 2); }},
    // Playing behind the minute, which it does not cross.
    {.name = "Start",
     .run =
         [](NamedAgain& test) {
             test.loader->SetMode(IEventLoader::kModeNormal, nullptr, 0);
             test.MoveTo(test.At(4, 30));
             test.Run(kStart);
             test.PlayUntil(test.At(4, 31));
             test.Run(kStop);
         }},
    {.name = "Clear",
     .run = [](NamedAgain& test) { test.ErrorsWindow()->OnCommand(CChildWnd::kClearBuffer); }},
};

const Action kReadings[] = {
    {.name = "Playback",
     .run =
         [](NamedAgain& test) {
             test.loader->SetMode(IEventLoader::kModeNormal, nullptr, 0);
             test.MoveTo(test.At(1, 50));
             test.Run(kStart);
             test.PlayUntil(test.At(3, 5));
             test.Run(kStop);
         }},
    {.name = "Step",
     .run =
         [](NamedAgain& test) {
             test.loader->SetMode(IEventLoader::kModeStep, nullptr, 60);
             test.MoveTo(test.At(1, 50));
             test.Run(kStart);
             EXPECT_EQ(test.loader->GetTimeB(), test.At(2, 50));
         }},
    // Each step is a reading of its own: the one back starts the windows over before the minute, as a
    // jump does, and the one forward crosses the minute again.
    {.name = "StepBackAndForwards",
     .run =
         [](NamedAgain& test) {
             test.loader->SetMode(IEventLoader::kModeStep, nullptr, 60);
             test.MoveTo(test.At(2, 50));
             test.Run(kBack);
             EXPECT_EQ(test.loader->GetTimeB(), test.At(1, 50));
             test.Run(kStart);
             EXPECT_EQ(test.loader->GetTimeB(), test.At(2, 50));
         }},
    {.name = "FindForwards",
     .run =
         [](NamedAgain& test) {
             test.MoveTo(test.At(1, 50));
             test.Find(false);
             EXPECT_EQ(test.loader->GetTimeB(), test.At(3, 0) + CTimeValue::FromMilliseconds(20LL));
         }},
    {.name = "FindBackwards",
     .run =
         [](NamedAgain& test) {
             test.MoveTo(test.At(3, 10));
             test.Find(true);
             EXPECT_EQ(test.loader->GetTimeB(), test.At(1, 59) + CTimeValue::FromMilliseconds(20LL));
         }},
    // The search of a running playback, as the Find dialog asks it: it stops the playback and starts it
    // again at what it found, in front of the minute, which the playback then crosses once more.
    {.name = "FindBackwardsWhilePlaying",
     .run =
         [](NamedAgain& test) {
             test.loader->SetMode(IEventLoader::kModeNormal, nullptr, 0);
             test.MoveTo(test.At(3, 10));
             test.Run(kStart);
             test.PlayUntil(test.At(3, 11));
             CFindCondition condition = test.Heading(true);
             ASSERT_EQ(test.loader->Find(condition, true), 1);
             EXPECT_EQ(test.Shown().size(), 1U);
             test.PlayUntil(test.At(3, 5));
             test.Run(kStop);
         }},
    {.name = "Export", .run = [](NamedAgain& test) { test.ExportEvents(); }},
    {.name = "PlayToFile",
     .run =
         [](NamedAgain& test) {
             CModalScript script;
             script.Then("253", test.Range("report.txt"));
             script.Then("243", [](QDialog& d) { d.accept(); });
             test.Run(kPlayToFile, script);
         }},
};

// After the emptying, the line is gone; the reading brings it back once, and the channel keeps what its
// window shows. Read again while it shows, it stays the one line, also when another error came behind it.
// A playback (which jumps over the minute's gap) and a Find (which resets the windows at what it found)
// empty the list before they name the minute: an export, which keeps the list, finds their line shown.
TEST_P(NamedAgain, AReadingAcrossTheMinuteLeavesItsLineOnce)
{
    const auto& [emptier, reading] = GetParam();
    if (emptier.run) {
        reading.run(*this);
        ASSERT_EQ(Shown().size(), 1U);
        emptier.run(*this);
        ASSERT_EQ(Shown(), Lines{});
    }
    reading.run(*this);
    EXPECT_EQ(Shown().size(), 1U);
    EXPECT_EQ(UnreadMinuteLines(*errors), Shown());
    reading.run(*this);
    EXPECT_EQ(Shown().size(), 1U);
    ASSERT_NO_FATAL_FAILURE(SendAnotherError());
    reading.run(*this);
    EXPECT_EQ(Shown().size(), 1U);
    ASSERT_NO_FATAL_FAILURE(SendAnotherError());
    ExportEvents();
    EXPECT_EQ(Shown().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Cases, NamedAgain,
                         testing::Combine(testing::ValuesIn(kEmptiers), testing::ValuesIn(kReadings)),
                         [](const testing::TestParamInfo<NamedAgain::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "Then" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
