/*
 * Checks the status bar's mode pane, number 4, and error pane, number 5. Double clicks are handed
 * to the frame as notifications, and their effect is read from the loader's calls, the dialogs
 * opened and the panes' colours. The mode indicator is tested apart, by setting the loader's state
 * and reading the pane's text and colour after an update.
 */
#include "channels/ch_error.h"
#include "events/src_event.h"
#include "shell/app_test_support.h"
#include "shell/colors.h"
#include "shell/frame/ext_status_bar.h"

namespace {

using Strings = std::vector<std::string>;

constexpr unsigned kLeftDouble = 0x203;
constexpr unsigned kRightDouble = 0x206;

class StatusNotify : public AppTest
{
protected:
    // Opening through the command can itself leave calls behind, so both records are cleared after
    // it.
    void SetUp() override
    {
        AppTest::SetUp();
        OpenThroughCommand();
        channels->errorChannel = errors.get();
        loader.calls.clear();
        dialogs.calls.clear();
    }
    // Hands the notification straight to the frame, so no mouse position is involved and even a
    // pane number such as -1 can be tried.
    int Click(int pane, unsigned message)
    {
        return frame->OnStatusBarNotify(SB_NOTIFY_DATA{frame->GetStatusBar(), message, 0, 0, 0, pane});
    }

    // The fixture owns this channel and the channels object gets only the raw pointer. It is a
    // real error channel and not a recorder, so its texts are read with GetLines and do not show
    // up in Log().
    std::unique_ptr<CChannel> errors{CChError::Create()};
};

TEST_F(StatusNotify, DoubleClicksOnTheModePaneStartStopOrChangeTheMode)
{
    struct Case
    {
        int mode;
        bool playing;
        unsigned message;
        Strings operations;
        Strings dialogs;
    };
    // A left double click toggles playback, except in step mode, where it does nothing. A right
    // one moves on to the next mode: normal asks for the fast factor, fast asks for the step
    // start, and step goes back to normal without a dialog. If playback runs, the right click
    // stops it before the dialog.
    const Case cases[] = {
        {IEventLoader::kModeNormal, false, kLeftDouble, {"Play(0)"}, {}},
        {IEventLoader::kModeNormal, true, kLeftDouble, {"Stop(0)"}, {}},
        {IEventLoader::kModeFastSlow, false, kLeftDouble, {"Play(0)"}, {}},
        {IEventLoader::kModeStep, false, kLeftDouble, {}, {}},
        {IEventLoader::kModeNormal, true, kRightDouble, {"Stop(0)"}, {"FastModeFactor"}},
        {IEventLoader::kModeFastSlow, false, kRightDouble, {}, {"StepModeStart"}},
        {IEventLoader::kModeStep, false, kRightDouble, {"SetMode(1,-,0)"}, {}},
    };
    Make("one");
    for (const Case& c : cases) {
        loader.mode = c.mode;
        loader.playing = c.playing;
        loader.calls.clear();
        dialogs.calls.clear();
        EXPECT_EQ(Click(4, c.message), 0);
        EXPECT_EQ(Log(), c.operations) << c.mode << " " << c.playing << " " << c.message;
        EXPECT_EQ(dialogs.calls, c.dialogs) << c.mode << " " << c.playing << " " << c.message;
    }
}

TEST_F(StatusNotify, ADoubleClickRunsOnlyACommandThatIsEnabled)
{
    app->GetFindDialog()->show();
    EXPECT_EQ(Click(4, kLeftDouble), 0);
    // Hidden again before the vdb is closed, so that each obstacle is tested alone.
    app->GetFindDialog()->hide();
    vdb.open = false;
    EXPECT_EQ(Click(4, kLeftDouble), 0);
    EXPECT_EQ(Click(4, kRightDouble), 0);
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(StatusNotify, AudioErrorsCountInTheErrorPaneUntilADoubleClickShowsThem)
{
    frame->ReportAudioError("mp3 frame damaged");
    frame->ReportAudioError("ogg page lost");
    // Runs the waiting events first, since reported errors can reach the channel and the pane that
    // way.
    QApplication::processEvents();
    CExtStatusBar* bar = frame->GetStatusBar();
    int value = 0;
    COLORREF background = 0;
    COLORREF text = 0;
    ASSERT_TRUE(bar->GetPaneValue(5, value));
    ASSERT_TRUE(bar->GetPaneColors(5, background, text));
    EXPECT_EQ(value, 2);
    // A COLORREF holds blue, green and red from the high byte down, so 0x4040C0 is red 192, green
    // 64 and blue 64.
    EXPECT_EQ(background, COLORREF(0x4040C0));
    EXPECT_EQ(static_cast<CChError*>(errors.get())->GetLines().back(), "ogg page lost");

    EXPECT_EQ(Click(5, kLeftDouble), 0);
    ASSERT_TRUE(bar->GetPaneValue(5, value));
    ASSERT_TRUE(bar->GetPaneColors(5, background, text));
    // The double click takes away the alarm colour but not the count.
    EXPECT_EQ(value, 2);
    EXPECT_EQ(background, GetSysColorRef(COLOR_BTNFACE));

    // Other panes and messages do nothing.
    frame->SetErrorCount(2, true);
    // Panes 4 and 5 are left out because a left double click does act on them.
    for (const int pane : {-1, 0, 1, 2, 3}) {
        EXPECT_EQ(Click(pane, kLeftDouble), 0);
    }
    EXPECT_EQ(Click(5, kRightDouble), 0);
    EXPECT_EQ(Click(4, 0x201), 0);
    ASSERT_TRUE(bar->GetPaneColors(5, background, text));
    EXPECT_EQ(background, COLORREF(0x4040C0));
    EXPECT_TRUE(Log().empty());
}

TEST_F(StatusNotify, TheErrorPaneTurnsToTheAlarmColoursAndBack)
{
    CExtStatusBar* bar = frame->GetStatusBar();
    // The flag, not the count, chooses the colours; the count is passed along for the pane to
    // show.
    frame->SetErrorCount(7, true);
    COLORREF background = 0;
    COLORREF text = 0;
    int value = 0;
    ASSERT_TRUE(bar->GetPaneColors(5, background, text));
    ASSERT_TRUE(bar->GetPaneValue(5, value));
    EXPECT_EQ(background, COLORREF(0x4040C0));
    EXPECT_EQ(text, COLORREF(0xC0C0C0));
    EXPECT_EQ(value, 7);
    frame->SetErrorCount(0, false);
    ASSERT_TRUE(bar->GetPaneColors(5, background, text));
    EXPECT_EQ(background, GetSysColorRef(COLOR_BTNFACE));
    EXPECT_EQ(text, GetSysColorRef(COLOR_MENUTEXT));
}

class ModeIndicator : public AppTest
{
protected:
    // Updates the indicator before reading it, because the tests change the loader directly. The
    // background is fetched only because the call returns both colours.
    std::pair<std::string, COLORREF> Pane()
    {
        frame->UpdateModeIndicator();
        std::string text;
        COLORREF background = 0;
        COLORREF colour = 0;
        frame->GetStatusBar()->GetPaneText(4, text);
        frame->GetStatusBar()->GetPaneColors(4, background, colour);
        return {text, colour};
    }
};

TEST_F(ModeIndicator, TextsByModeAndFactorInRedWhilePlaying)
{
    // This fixture opens no vdb, so the first reading must show that text whatever the mode is.
    EXPECT_EQ(Pane().first, "No database is opened");
    vdb.open = true;
    struct Case
    {
        int mode;
        int64_t percent;
        int stepSeconds;
        const char* text;
    };
    // Below 100 percent the factor is shown as a whole reciprocal: 30 gives 100 / 30 = 3.33 and so
    // 1/3. Above it, 250 is shown as the whole part with the exact value, 2(2.5). Zero has a text
    // of its own, as it has no reciprocal, and a mode outside the three gives an empty text.
    const Case cases[] = {
        {IEventLoader::kModeNormal, 100, 1, "Normal mode"},
        {IEventLoader::kModeFastSlow, 50, 1, "Fast mode, factor = 1/2"},
        {IEventLoader::kModeFastSlow, 100, 1, "Fast mode, factor = 1/1"},
        {IEventLoader::kModeFastSlow, 30, 1, "Fast mode, factor = 1/3"},
        {IEventLoader::kModeFastSlow, 250, 1, "Fast mode, factor = 2(2.5)"},
        {IEventLoader::kModeFastSlow, 0, 1, "Fast mode, factor = 0"},
        {IEventLoader::kModeStep, 100, 5, "Step mode: 5 s"},
        {3, 100, 1, ""},
    };
    for (const Case& c : cases) {
        loader.mode = c.mode;
        loader.factorPercent = c.percent;
        // Speed and percentage describe the same factor, 250 percent being 2.5, so they are set
        // together.
        loader.speed = double(c.percent) / 100.0;
        loader.stepSeconds = c.stepSeconds;
        EXPECT_EQ(Pane().first, c.text);
        EXPECT_EQ(Pane().second, GetSysColorRef(COLOR_MENUTEXT));
    }
    loader.mode = IEventLoader::kModeNormal;
    loader.playing = true;
    // In a COLORREF the lowest byte is red, so 0x0000FF is pure red. Only the colour changes with
    // playback; the text stays the same.
    EXPECT_EQ(Pane(), std::make_pair(std::string("Normal mode"), COLORREF(0x0000FF)));
}

} // namespace
