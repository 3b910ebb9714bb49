// What full screen gives a data window for its time only (a caption, the whole desktop) stays out of
// the layout saved meanwhile.
#include "channels/channel.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "dialogs/windows/page_bits.h"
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

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int kImportCommand = 32788;
constexpr int kCloseVdbCommand = 32787;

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

} // namespace
