#include "dialogs/modal_script.h"
#include "shell/bridge_sample.h"
#include "shell/bridge_sample_commands.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"

#include <QTabBar>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const kPositionChannel = "GPS 1 (Position (GGA))";

// What the position window shows at 09:02:ss: the GGA line recorded 10 ms past that second (the
// first event past a forward step's target, which the step delivers as well, and the last one a
// backward step delivers), e.g. 13,30010,320,1,GPGGA,090230.00,5730.3745,N,01120.6322,E,1,09,0.9,...
std::string PositionAt(const char* latitude, const char* longitude)
{
    return std::string("Lat: 57\xB0") + latitude + "\x92N|Lon: 011\xB0" + longitude +
           "\x92"
           "E|Hdop: 00.90   Mode: GPS SPS";
}
const std::map<int, std::string> kPositionAt = {
    {29, PositionAt("30.372", "20.628")},
    {30, PositionAt("30.375", "20.632")},
    {31, PositionAt("30.377", "20.637")},
    {32, PositionAt("30.379", "20.641")},
};

// One step: Start (forward) or Back, and the second of 09:02 it reaches.
struct Step
{
    int command;
    int second;
};

// The bridge sample's Navigation page in step mode by one second, as a user sets it up: the page
// shown, "Step mode" with a step of 1 s chosen in its dialog.
class StepModePosition : public BridgeProgram
{
protected:
    void SetUp() override
    {
        BridgeProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ShowPage(kNavigationPage);
        CModalScript script;
        script.Then("197", StepModeAnswer(nullptr));
        frame->OnCommand(CMainFrame::kStepModeCommand);
        ASSERT_TRUE(script.Done());
        ASSERT_EQ(Loader()->GetMode(), IEventLoader::kModeStep);
        ASSERT_EQ(Loader()->GetStepSeconds(), 1);
    }

    static CTimeValue At(int second) { return CTimeValue(2024, 5, 14, 9, 2, second, 0); }

    // "Set current playback time ..." to 09:02:ss.
    void SetTime(int second)
    {
        CModalScript script;
        script.Then("192", SetTimeAnswer(At(second)));
        frame->OnCommand(kSetTimeCommand);
        ASSERT_TRUE(script.Done());
        ASSERT_EQ(Loader()->GetTimeB(), At(second));
    }

    // What the position window shows, as its last drawing left it.
    std::string PositionShown() const { return InstrumentShown(*frame, kPositionChannel); }
};

// Whichever way the steps go, the position window shows the position recorded at each second
// reached. A forward step ends on the position line, whose derived latitude and longitude come
// before the sentence itself.
TEST_F(StepModePosition, EachStepShowsThePositionRecordedAtTheSecondReached)
{
    const struct
    {
        const char* walk;
        int from;
        std::vector<Step> steps;
    } walks[] = {
        {"forward",
         29,
         {{CMainFrame::kStartCommand, 30}, {CMainFrame::kStartCommand, 31}, {CMainFrame::kStartCommand, 32}}},
        {"backward", 32, {{kBackCommand, 31}, {kBackCommand, 30}, {kBackCommand, 29}}},
        {"there and back",
         29,
         {{CMainFrame::kStartCommand, 30}, {CMainFrame::kStartCommand, 31}, {kBackCommand, 30}}},
    };
    for (const auto& [walk, from, steps] : walks) {
        SetTime(from);
        ASSERT_FALSE(HasFatalFailure()) << walk;
        for (const Step& step : steps) {
            frame->UpdateCommandUI();
            ASSERT_TRUE(Action(step.command)->isEnabled()) << walk;
            frame->OnCommand(step.command);
            Settle();
            EXPECT_EQ(Loader()->GetTimeB(), At(step.second)) << walk << " to " << step.second;
            EXPECT_EQ(PositionShown(), kPositionAt.at(step.second)) << walk << " to " << step.second;
        }
    }
}

} // namespace
