/*
 * Drives the two user interface classes with a FakeMainWindow that records each request as a line
 * of text in calls. CZnrUserInterface shows progress in the status bar, CZnrUserInterfaceEx in a
 * wait box that keeps a position of its own. Comparing the whole list fixes the order of the
 * requests as well as their content, and shows what must not be sent. The window has to be set
 * before anything can be shown; calls made earlier are dropped.
 */
#include "root/znr_user_interface.h"
#include "support/fake_main_window.h"

#include <gtest/gtest.h>

namespace {

// The engine's part of the program's user interface; boxes and the wizard are the widgets' part.
template <typename Base> class Services : public Base
{
public:
    int ShowMessageBox(const MessageBoxRequest& request) override { return DefaultAnswer(request.buttons); }
    bool RunConfigWizard() override { return false; }
};

using Strings = std::vector<std::string>;

} // namespace

// The calls must be harmless before a window is set: no wait box opens, pages are refused, and the
// progress callback can still be called and returns 0.
TEST(ZnrUserInterface, NothingHappensWithoutAMainWindow)
{
    Services<CZnrUserInterfaceEx> ui;
    ui.BeginWaitCursor();
    ui.SetStatusText("x");
    ui.SetCaption("VDB");
    ui.BeginProgress(0, 10, "", "");
    ui.StepProgress(3);
    EXPECT_FALSE(ui.IsWaitBoxOpen());
    EXPECT_EQ(ui.GetProgressCallback()(5), 0);
    EXPECT_FALSE(ui.AddPage(1, "Page 1"));
    EXPECT_FALSE(ui.RemovePage(1));
    ui.RemoveAllPages();
    ui.EndProgress();
}

TEST(ZnrUserInterface, CaptionStatusCursorAndPages)
{
    FakeMainWindow window;
    Services<CZnrUserInterface> ui;
    ui.SetMainWindow(&window);
    ui.SetCaption("Voyage 12");
    // An empty caption brings back the program's name alone, without the dash.
    ui.SetCaption("");
    ui.SetStatusText("Ready");
    ui.BeginWaitCursor();
    ui.EndWaitCursor();
    EXPECT_TRUE(ui.AddPage(2, "Bridge"));
    EXPECT_TRUE(ui.RemovePage(2));
    ui.RemoveAllPages();
    ui.SetActivePage(0, 3);
    EXPECT_EQ(window.calls, (Strings{"title:Velmorant Zennorith - Voyage 12", "title:Velmorant Zennorith",
                                     "status:Ready", "cursor:wait", "cursor:normal", "page:add:2:Bridge",
                                     "page:remove:2", "page:removeall", "page:select:0:3"}));
}

TEST(ZnrUserInterface, StatusPanesGoToTheMainWindow)
{
    FakeMainWindow window;
    Services<CZnrUserInterface> ui;
    // Sent while there is no window. It is not kept for later: "lost" does not appear in the list
    // below.
    ui.SetStatusPane(1, "lost", {});
    ui.SetMainWindow(&window);
    ui.SetStatusPane(1, "No new AIS targets", {0x00FFFF, std::nullopt});
    ui.SetStatusPane(3, "", {});
    // A colour that is set appears as six hex digits. One left unset falls back to "face" for the
    // background and "menutext" for the text.
    EXPECT_EQ(window.calls, (Strings{"pane:1:No new AIS targets:00FFFF:menutext", "pane:3::face:menutext"}));
}

TEST(ZnrUserInterface, StatusBarProgress)
{
    FakeMainWindow window;
    Services<CZnrUserInterface> ui;
    ui.SetMainWindow(&window);
    ui.BeginProgress(5, 70000, "caption", "message");
    ui.SetProgressPos(9);
    ui.StepProgress(2);
    ui.Idle();
    EXPECT_EQ(ui.GetProgressCallback()(123), 0);
    ui.EndProgress();
    // The caption and message are not shown here; the status bar just says "Wait...".
    // StepProgress(2), Idle and the callback give three plain steps together, and neither the 2
    // nor the 123 reaches the bar.
    EXPECT_EQ(window.calls,
              (Strings{"status:Wait...", "progress:range:5..70000", "progress:pos:5", "progress:step:1",
                       "progress:width:300", "progress:show", "progress:pos:9", "progress:stepit",
                       "progress:stepit", "progress:stepit", "progress:hide"}));
}

TEST(ZnrUserInterface, NestedWaitBoxesShareTheOuterOne)
{
    FakeMainWindow window;
    Services<CZnrUserInterfaceEx> ui;
    ui.SetMainWindow(&window);
    // Empty texts and the range 0..0 are replaced by defaults, a general caption and message and
    // the range 0..100.
    ui.BeginProgress(0, 0, "", "");
    // The inner call opens nothing: its caption, text and range are missing from the recorded
    // list.
    ui.BeginProgress(1, 5, "Inner", "inner");
    EXPECT_EQ(ui.GetProgressCallback()(40), 1);
    ui.EndProgress();
    // The shared box already counts as closed after the first EndProgress. The second one and the
    // calls after it send nothing, so "wait:close" occurs once.
    EXPECT_FALSE(ui.IsWaitBoxOpen());
    ui.EndProgress();
    ui.SetProgressPos(3);
    EXPECT_EQ(ui.GetProgressCallback()(4), 0);
    EXPECT_EQ(window.calls, (Strings{"wait:open:Scanning VDR data...:Please wait...:0..100", "wait:pos:40",
                                     "pump", "wait:close"}));
}

TEST(ZnrUserInterface, WaitBoxStepsCycleThroughTheRange)
{
    FakeMainWindow window;
    Services<CZnrUserInterfaceEx> ui;
    ui.SetMainWindow(&window);
    // Counts above 65535 keep their size: long recordings have more minutes than that.
    ui.BeginProgress(10, 70000, "Import", "Copying");
    ui.SetProgressPos(69999);
    // 69999 + 1 reaches the end, 70000, which still belongs to the range. One step further wraps
    // to the start, 10, and a step back from there wraps to 70000.
    ui.StepProgress(1);
    EXPECT_EQ(ui.GetWaitBoxPos(), 70000);
    ui.StepProgress(1);
    EXPECT_EQ(ui.GetWaitBoxPos(), 10);
    ui.StepProgress(-1);
    EXPECT_EQ(ui.GetWaitBoxPos(), 70000);
    window.calls.clear();
    // Idle moves the box on by one step, here across the end to 10, and lets the window handle its
    // pending events.
    ui.Idle();
    EXPECT_EQ(ui.GetWaitBoxPos(), 10);
    EXPECT_EQ(window.calls, (Strings{"wait:pos:10", "pump", "pump"}));
    ui.EndProgress();
    // The next box must not inherit the old range: with the default 0..100, a step from 100 wraps
    // to 0.
    ui.BeginProgress(0, 0, "", "");
    ui.SetProgressPos(100);
    ui.StepProgress(1);
    EXPECT_EQ(ui.GetWaitBoxPos(), 0);
}
