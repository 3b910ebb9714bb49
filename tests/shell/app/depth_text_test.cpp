#include "channels/channel.h"
#include "channels/ui/text_view.h"
#include "core/view_classes.h"
#include "dialogs/modal_script.h"
#include "shell/bridge_sample.h"
#include "shell/bridge_sample_commands.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"

#include <QTabBar>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kDepthChannel = "Echo sounder (Depth (DPT))";

// The times of the depth sentences of the sample's first minute, up to and with `until`, as a text
// window's lines begin: "<09:00:00.060> ".
std::vector<std::string> RecordedDepths(CTimeValue from, CTimeValue until)
{
    const CTimeValue begin(2024, 5, 14, 9, 0, 0, 0);
    std::ifstream log(SamplesFolder() / "bridge-5min/00/00/00/00/vdrevent.log");
    std::vector<std::string> times;
    for (std::string line; std::getline(log, line);) {
        const std::vector<std::string> fields = LogFields(line);
        if (fields.size() > 5 && fields[0] == "13" && fields[4] == "SDDPT") {
            const CTimeValue at = begin + Ms(std::stoll(fields[1]));
            if (at >= from && at <= until) {
                times.push_back("<" + at.Format(CTimeValue::kHmsMs) + "> ");
            }
        }
    }
    return times;
}

// The depth channel of the bridge sample's Navigation page shown as Text: its channel is bound to the
// depth sentence and to the two values decoded from it.
class DepthText : public BridgeProgram
{
protected:
    void SetUp() override
    {
        BridgeProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ShowPage(kNavigationPage);
        ChannelPosition position = Channels()->GetHeadPosition();
        while (CChannel* channel = Channels()->GetNext(position)) {
            if (channel->GetPane() == 0 && channel->GetName() == kDepthChannel) {
                depth = channel;
            }
        }
        ASSERT_NE(depth, nullptr);
        ASSERT_GT(depth->GetEvents().size(), 1U);
        depth->ShowWindow(false);
        depth->GetPageState().viewKind = root->GetViewClasses()->FindByKey("TEXT");
        depth->ShowWindow(true);
        Settle();
    }

    void Command(int id)
    {
        frame->UpdateCommandUI();
        ASSERT_TRUE(Action(id)->isEnabled()) << id;
        frame->OnCommand(id);
        Settle();
    }
    // The window's lines, each cut after its time.
    std::vector<std::string> Shown() const
    {
        auto* view = dynamic_cast<CTextView*>(static_cast<CChildWnd*>(depth->GetFrame())->GetView());
        std::vector<std::string> lines;
        if (view) {
            view->GetLineBuffer().ExportLines(lines);
        }
        for (std::string& line : lines) {
            line = line.substr(0, line.find('>') + 2);
        }
        return lines;
    }

    CChannel* depth = nullptr;
};

// Stopped, and played on from there, the window shows one line for each depth sentence recorded.
TEST_F(DepthText, EachRecordedLineShowsOnce)
{
    const CTimeValue begin(2024, 5, 14, 9, 0, 0, 0);
    const CTimeValue stopped = begin + Ms(5500);
    CModalScript script;
    script.Then("192", SetTimeAnswer(stopped));
    Command(kSetTimeCommand);
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(Shown(), RecordedDepths(begin, stopped));

    Command(CMainFrame::kStartCommand);
    ASSERT_TRUE(Tick(30));
    Command(CMainFrame::kStopCommand);
    EXPECT_EQ(Shown(), RecordedDepths(begin, Loader()->GetTimeB()));
}

} // namespace
