#include "channels/channel.h"
#include "core/event_types.h"
#include "core/text_utils.h"
#include "dialogs/modal_script.h"
#include "events/dispatcher.h"
#include "shell/bridge_sample.h"
#include "shell/bridge_sample_commands.h"
#include "shell/controls/color_edit.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"

#include <QTabBar>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The whole second a time lies in, as the time field shows it.
CTimeValue SecondOf(CTimeValue time)
{
    return Ms(time.Milliseconds() - time.Milliseconds() % 1000);
}

// The sentences of the bridge sample's minute logs, by name ("GPGGA"), each with its time and the
// fields after the name, in recorded order.
struct Record
{
    CTimeValue time;
    std::vector<std::string> fields;
};
using SampleLog = std::map<std::string, std::vector<Record>>;

SampleLog ReadSampleLog()
{
    SampleLog log;
    for (int minute = 0; minute < 5; ++minute) {
        std::ifstream in(SamplesFolder() / "bridge-5min/00/00/00" / ("0" + std::to_string(minute)) /
                         "vdrevent.log");
        const CTimeValue begin(2024, 5, 14, 9, minute, 0, 0);
        for (std::string line; std::getline(in, line);) {
            const std::vector<std::string> fields = LogFields(line);
            if (fields.size() > 5 && fields[0] == "13") {
                log[fields[4]].push_back({begin + Ms(std::stoll(fields[1])),
                                          std::vector<std::string>(fields.begin() + 5, fields.end())});
            }
        }
    }
    return log;
}

// One value a window shows: a field of a sentence (the minutes of a latitude or longitude), shown as the
// window's n-th decimal number.
struct Reading
{
    const char* sentence;
    int field;
    int shown;
    bool minutes = false;
};
struct Window
{
    const char* channel;
    std::vector<Reading> readings;
};
const Window kWindows[] = {
    {"GPS 1 (Position (GGA))", {{"GPGGA", 1, 0, true}, {"GPGGA", 3, 1, true}}},
    {"Gyro 1 (Heading true (HDT))", {{"HEHDT", 0, 0}}},
    {"Echo sounder (Depth (DPT))", {{"SDDPT", 0, 0}}},
    {"Anemometer (Wind (MWV))", {{"WIMWV", 2, 0}, {"WIMWV", 0, 1}}},
    {"Engine speeds (Tachometer (XDR,T))", {{"IIXDR", 1, 0}, {"IIXDR", 5, 1}}},
};

std::vector<std::string> Decimals(const std::string& text)
{
    static const std::regex decimal("[0-9]+\\.[0-9]+");
    std::vector<std::string> numbers;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), decimal); it != std::sregex_iterator();
         ++it) {
        numbers.push_back(it->str());
    }
    return numbers;
}

// A shown number is the recorded value rounded to the digits shown.
bool Shows(const std::string& shown, double value)
{
    const std::size_t digits = shown.size() - shown.find('.') - 1;
    return std::abs(std::stod(shown) - value) <= 0.5 * std::pow(10.0, -double(digits)) + 1e-9;
}

enum Move
{
    kForward,
    kBack,
    kPageSwitch,
};
struct Step
{
    Move move;
    int second; // seconds after 09:00:00 that the field shows after the move
};

// The bridge sample's Navigation page in step mode, as a user sets it up, checked against the sample's
// own logs after every step.
class StepTruth : public BridgeProgram
{
protected:
    void SetUp() override
    {
        BridgeProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ShowPage(kNavigationPage);
        StepMode(nullptr);
    }

    static CTimeValue At(int second) { return CTimeValue(2024, 5, 14, 9, 0, 0, 0) + Ms(second * 1000LL); }
    static std::string Text(CTimeValue time) { return time.Format(CTimeValue::kDate | CTimeValue::kHms); }

    void Command(int id)
    {
        frame->UpdateCommandUI();
        ASSERT_TRUE(Action(id)->isEnabled()) << id;
        frame->OnCommand(id);
        Settle();
    }
    void ShowPage(int page)
    {
        frame->GetPane(0)->GetTabStrip()->setCurrentIndex(frame->GetPageTab(page));
        Settle();
    }
    // "Step mode" by one second, or by the source given, chosen in its dialog.
    void StepMode(const CESrc* source)
    {
        if (Loader()->GetMode() == IEventLoader::kModeStep) {
            Command(CMainFrame::kNormalModeCommand);
        }
        CModalScript script;
        script.Then("197", StepModeAnswer(source));
        Command(CMainFrame::kStepModeCommand);
        ASSERT_TRUE(script.Done());
        ASSERT_EQ(Loader()->GetStepSource(), source);
    }
    CESrc* Depth() const
    {
        std::vector<CESrc*> sources;
        root->GetDispatcher()->CollectSourcesOfType(root->GetEventTypes()->FindByName("DPT_D"), sources);
        return sources.empty() ? nullptr : sources.front();
    }
    // "Set current playback time ..." to 09:00:00 + seconds.
    void SetTime(int second)
    {
        CModalScript script;
        script.Then("192", SetTimeAnswer(At(second)));
        Command(kSetTimeCommand);
        ASSERT_TRUE(script.Done());
    }
    // Played from a second for a second and a half, stopped, and back in step mode by one second: the
    // time lies between two seconds.
    void PlayedFrom(int second)
    {
        SetTime(second);
        Command(CMainFrame::kNormalModeCommand);
        Command(CMainFrame::kStartCommand);
        Tick(15);
        Command(CMainFrame::kStopCommand);
        ASSERT_EQ(Loader()->GetTimeB(), At(second) + Ms(1500));
        StepMode(nullptr);
    }

    // The windows whose values are not the last ones the log holds up to the end of the second the
    // field shows, each with what it shows and the log's record.
    std::string Mismatches() const
    {
        const CTimeValue end = SecondOf(Loader()->GetTimeB()) + Ms(1000);
        std::string wrong;
        for (const Window& window : kWindows) {
            const std::string text = InstrumentShown(*frame, window.channel);
            const std::vector<std::string> shown = Decimals(text);
            for (const Reading& reading : window.readings) {
                const std::vector<Record>& records = log.at(reading.sentence);
                auto after = std::partition_point(records.begin(), records.end(),
                                                  [end](const Record& record) { return record.time < end; });
                if (after == records.begin()) {
                    wrong += std::string(window.channel) + ": nothing recorded yet; ";
                    continue;
                }
                const Record& record = *std::prev(after);
                double value = std::stod(record.fields.at(std::size_t(reading.field)));
                if (reading.minutes) {
                    value = std::fmod(value, 100.0);
                }
                if (std::size_t(reading.shown) >= shown.size() ||
                    !Shows(shown[std::size_t(reading.shown)], value)) {
                    wrong += std::string(window.channel) + " shows \"" + text + "\", the log at " +
                             Text(record.time) + "." + std::to_string(record.time.Milliseconds() % 1000) +
                             " has " + record.fields.at(std::size_t(reading.field)) + "; ";
                }
            }
        }
        return wrong;
    }

    // Makes the moves, each checked: the time is the whole second the field shows, and every window
    // shows the log's value at that second.
    void Walk(const std::vector<Step>& steps, bool bySource)
    {
        for (const Step& step : steps) {
            SCOPED_TRACE(Text(At(step.second)));
            switch (step.move) {
            case kForward:
                Command(CMainFrame::kStartCommand);
                break;
            case kBack:
                Command(kBackCommand);
                break;
            case kPageSwitch:
                ShowPage(kVideoPage);
                ShowPage(kNavigationPage);
                break;
            }
            if (bySource) {
                EXPECT_EQ(SecondOf(Loader()->GetTimeB()), At(step.second));
            } else {
                EXPECT_EQ(Loader()->GetTimeB(), At(step.second));
            }
            EXPECT_EQ(frame->GetTimeEdit()->text().toStdString(), Text(At(step.second)));
            // Windows made anew by a page switch catch up with the time elsewhere; the next step shows.
            if (step.move != kPageSwitch) {
                EXPECT_EQ(Mismatches(), "");
            }
        }
    }

    const SampleLog log = ReadSampleLog();
};

// By one second, from wherever the time stands, every window shows the values recorded in the second
// the field shows: the position, heading, depth, wind and engines of that second, never of the next.
TEST_F(StepTruth, EveryStepByASecondShowsTheLogOfTheSecondInTheField)
{
    const struct
    {
        const char* walk;
        std::function<void()> from;
        std::vector<Step> steps;
    } walks[] = {
        {"forward from between two seconds",
         [this] { PlayedFrom(28); },
         {{kForward, 30}, {kForward, 31}, {kForward, 32}, {kForward, 33}}},
        {"back from between two seconds, over a minute's border",
         [this] { PlayedFrom(62); },
         {{kBack, 62}, {kBack, 61}, {kBack, 60}, {kBack, 59}}},
        {"after Set current playback time", [this] { SetTime(130); }, {{kForward, 131}, {kForward, 132}}},
        {"changing direction",
         [this] { SetTime(30); },
         {{kForward, 31}, {kForward, 32}, {kBack, 31}, {kBack, 30}, {kForward, 31}}},
        {"forward over a minute's border and back",
         [this] { SetTime(58); },
         {{kForward, 59}, {kForward, 60}, {kForward, 61}, {kBack, 60}, {kBack, 59}}},
        {"after a page switch",
         [this] { SetTime(40); },
         {{kForward, 41}, {kPageSwitch, 41}, {kForward, 42}, {kBack, 41}}},
    };
    for (const auto& [walk, from, steps] : walks) {
        SCOPED_TRACE(walk);
        from();
        ASSERT_FALSE(HasFatalFailure());
        Walk(steps, false);
    }
}

// By the depth source, every step lands on the second of a depth reading, and every window shows the
// values recorded in that second.
TEST_F(StepTruth, EveryStepByASourceShowsTheLogOfTheSecondOfItsEvent)
{
    StepMode(Depth());
    ASSERT_FALSE(HasFatalFailure());
    const struct
    {
        const char* walk;
        int from;
        std::vector<Step> steps;
    } walks[] = {
        {"forward and back", 45, {{kForward, 45}, {kForward, 46}, {kForward, 47}, {kBack, 47}, {kBack, 46}}},
        {"over a minute's border", 59, {{kForward, 59}, {kForward, 60}, {kBack, 60}, {kBack, 59}}},
    };
    for (const auto& [walk, from, steps] : walks) {
        SCOPED_TRACE(walk);
        SetTime(from);
        ASSERT_FALSE(HasFatalFailure());
        Walk(steps, true);
    }
}

} // namespace
