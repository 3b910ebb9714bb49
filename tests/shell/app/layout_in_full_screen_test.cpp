// What full screen gives a data window for its time only (a caption, the whole desktop) stays out of
// the layout saved meanwhile; and the System errors list that a new start of playback refills shows
// its lines from their start.
#include "channels/ch_error.h"
#include "channels/channel.h"
#include "channels/ui/text_view.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "dialogs/windows/page_bits.h"
#include "events/minute_directory.h"
#include "events/time_index_table.h"
#include "platform/message_box.h"
#include "root/zennorith.h"
#include "shell/app/zennorith_app.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/command_map.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sys_command.h"
#include "support/expect_message_boxes.h"
#include "support/ui/program_on_sample.h"

#include <QScrollBar>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int kImportCommand = 32788;
constexpr int kCloseVdbCommand = 32787;
constexpr int kSystemErrorsCommand = 32912;

// A data window as the layout keeps it.
struct Kept
{
    bool caption = false;
    bool maximized = false;
    QRect geometry;

    friend bool operator==(const Kept&, const Kept&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Kept& kept)
    {
        const QRect& r = kept.geometry;
        return out << (kept.caption ? "caption" : "no caption") << (kept.maximized ? ", maximised " : ", ")
                   << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    }
};

Kept KeptOf(const CChildWnd& window)
{
    return {window.GetCaptionFlag(), window.IsMaximized(), window.geometry()};
}

CChannel* Named(IVdbChannelsList& list, const std::string& name)
{
    ChannelPosition position = list.GetHeadPosition();
    while (CChannel* channel = list.GetNext(position)) {
        if (channel->GetName().starts_with(name) && channel->GetPane() == 0) {
            return channel;
        }
    }
    return nullptr;
}

CChildWnd* WindowOf(CMainFrame& frame, const std::string& channel)
{
    for (CChildWnd* window : frame.GetPaneView(0)->DataWindows()) {
        if (window->GetChannel() && window->GetChannel()->GetName() == channel) {
            return window;
        }
    }
    return nullptr;
}

// The sample imported with the program's own windows; a heading window opened on its page, its
// caption switched off, goes full screen, and the layout is saved by `leave` with Yes to the question. Opened
// again, the window is as it was before full screen.
void ExpectSavedAsOutsideFullScreen(const std::function<void(ProgramOnSample&)>& leave)
{
    ProgramOnSample program;
    program.ownWindows = true;
    ASSERT_TRUE(program.Start());
    program.frame->OnCommand(kImportCommand);
    ASSERT_TRUE(program.root->GetVdb()->IsOpen());
    CChannel* heading = Named(*program.root->GetChannelsList(), "HDT Heading 1");
    ASSERT_NE(heading, nullptr);
    heading->SetCategoryBits(PageCategoryMask(program.root->GetChannelsList()->GetActivePage(0)));
    ASSERT_TRUE(heading->ShowWindow(true));
    CChildWnd* window = program.frame->GetActiveDataWindow();
    ASSERT_EQ(window, heading->GetFrame());
    const std::string channel = window->GetChannel()->GetName();
    if (window->GetCaptionFlag()) {
        window->DoCommand(kScCaption);
    }
    const Kept before = KeptOf(*window);
    ASSERT_FALSE(before.caption);

    program.frame->OnCommand(CMainFrame::kFullScreenCommand);
    ASSERT_TRUE(program.frame->IsFullScreen());
    ASSERT_EQ(KeptOf(*window).caption, true) << "full screen shows the caption";
    const ExpectMessageBoxes expect;
    program.boxes.answers = {IDYES};
    leave(program);
    ASSERT_EQ(program.boxes.boxes.size(), 1U);
    EXPECT_EQ(program.boxes.boxes[0].text, "Save current VDB configuration?");

    ASSERT_TRUE(program.app->OpenVdbByPath(program.importedPath));
    EXPECT_FALSE(program.frame->IsFullScreen());
    window = WindowOf(*program.frame, channel);
    ASSERT_NE(window, nullptr) << channel;
    EXPECT_EQ(KeptOf(*window), before) << channel;
}

TEST(FullScreenAgain, ALayoutSavedOnExitInFullScreenOpensAsOutsideIt)
{
    ExpectSavedAsOutsideFullScreen([](ProgramOnSample& program) {
        program.frame->GetCommands().Execute(CMainFrame::kExitCommand);
        program.app->ExitInstance();
        program.app.reset();
        ASSERT_TRUE(program.Start());
    });
}

TEST(FullScreenAgain, ALayoutSavedOnCloseVdbInFullScreenOpensAsOutsideIt)
{
    ExpectSavedAsOutsideFullScreen([](ProgramOnSample& program) {
        program.frame->OnCommand(kCloseVdbCommand);
        ASSERT_FALSE(program.root->GetVdb()->IsOpen());
        EXPECT_FALSE(program.frame->IsFullScreen());
    });
}

// System errors open over the sample whose middle minute's log went from the store: the minute is
// named when playback passes it. The list scrolled to the right, playback starts again before that
// minute: the list empties, the line comes back, and it shows from its first character.
TEST(FullScreenAgain, TheSystemErrorsListRefilledByAStartShowsItsLineFromItsStart)
{
    ProgramOnSample program;
    program.ownWindows = true;
    ASSERT_TRUE(program.Start());
    program.frame->OnCommand(kImportCommand);
    ASSERT_TRUE(program.root->GetVdb()->IsOpen());
    const CTimeIndexTable& table = *program.root->GetTimeTable();
    ASSERT_EQ(table.GetCount(), 3);
    const std::string log = program.root->GetVdb()->GetSecondDirectoryPath() +
                            MinuteDirectoryPath(table.CopyEntry(1).key) + "vdrevent.log";
    ASSERT_TRUE(std::filesystem::remove(log)) << log;
    auto* errors = dynamic_cast<CChError*>(program.root->GetChannelsList()->GetErrorChannel());
    ASSERT_NE(errors, nullptr);
    program.frame->OnCommand(kSystemErrorsCommand);
    auto* frame = dynamic_cast<CChildWnd*>(errors->GetFrame());
    ASSERT_NE(frame, nullptr);
    auto* view = qobject_cast<CTextView*>(frame->GetView());
    ASSERT_NE(view, nullptr);
    QScrollBar* across = nullptr;
    for (QScrollBar* bar : view->findChildren<QScrollBar*>()) {
        across = bar->orientation() == Qt::Horizontal ? bar : across;
    }
    ASSERT_NE(across, nullptr);

    IEventLoader& loader = *program.root->GetEventLoader();
    // Plays from just before the minute until the window names it; the index of its line.
    const auto playPastTheMinute = [&]() -> int {
        EXPECT_TRUE(loader.SetCurrentTime(table.CopyEntry(1).begin - CTimeValue::FromMilliseconds(2000)));
        program.frame->OnCommand(CMainFrame::kStartCommand);
        EXPECT_TRUE(loader.IsPlaying());
        for (int tick = 0; tick < 100; ++tick) {
            program.Tick(1);
            const CTextLineBuffer& lines = view->GetLineBuffer();
            for (int i = 0; i < lines.GetCount(); ++i) {
                if (lines.GetAt(i)->text.find("Cannot read the recorded minute " + log) !=
                    std::string::npos) {
                    program.frame->OnCommand(CMainFrame::kStopCommand);
                    return i;
                }
            }
        }
        ADD_FAILURE() << "the minute is not named";
        return -1;
    };
    ASSERT_GE(playPastTheMinute(), 0);
    across->triggerAction(QAbstractSlider::SliderPageStepAdd);
    across->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_GT(view->GetHScrollInfo().position, 0);
    ASSERT_GT(across->value(), 0);

    const int line = playPastTheMinute();
    ASSERT_GE(line, 0);
    EXPECT_EQ(view->GetHScrollInfo().position, 0);
    EXPECT_EQ(across->value(), 0);
    EXPECT_EQ(view->GetLineRect(line).left(), 0);
}

} // namespace
