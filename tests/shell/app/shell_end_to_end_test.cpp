#include "events/dispatcher.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "root/vdb.h"
#include "root/zennorith.h"
#include "shell/app_test_support.h"
#include "shell/colors.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"
#include "shell/program_road.h"
#include "shell/ruler/ruler.h"
#include "support/expect_message_boxes.h"
#include "support/fake_clock.h"

#include <QTabBar>
#include <filesystem>

namespace {

// A data window that keeps every event that reaches it: its command and its time.
class RecordingWnd final : public CBaseWnd
{
public:
    struct Received
    {
        int command;
        CTimeValue time;
    };

    RecordingWnd(QWidget* frame, std::vector<Received>& sink) : CBaseWnd(frame), m_sink(sink) {}
    void OnEvent(CEvent* event) override { m_sink.push_back({event->command, event->time}); }

private:
    std::vector<Received>& m_sink;
};

// The dialogs with an import dialog that does the import the test gives it.
class ScriptedImportDialogs final : public FakeDialogs
{
public:
    explicit ScriptedImportDialogs(std::function<bool(DlgDatabaseImportData&)> import)
        : m_import(std::move(import))
    {}
    int DatabaseImport(DlgDatabaseImportData& data) override
    {
        calls.emplace_back("DatabaseImport");
        return m_import(data) ? IDOK : IDCANCEL;
    }

private:
    std::function<bool(DlgDatabaseImportData&)> m_import;
};

// The program's own application, root, modules, main frame and playback clock, on the sample
// recording; only the dialogs and the message boxes are scripted, the clock is injected, and every
// window kind is a recording window.
class ShellEndToEnd : public ProgramRoad
{
protected:
    void SetUp() override
    {
        ProgramRoad::SetUp();
        StartProgram(&dialogs);
        IViewClasses* views = root->GetViewClasses();
        for (int row = 0; row < views->GetCount(); ++row) {
            views->SetViewFactory(views->GetKey(row), [this](CChannel*, int, QWidget* parent) -> QWidget* {
                return new RecordingWnd(parent, received);
            });
        }
    }

    // What the import dialog does: the recorder tree is copied into the store as a new VDB, which
    // becomes the current one.
    bool ImportSample(DlgDatabaseImportData& data)
    {
        importedPath = ImportSampleIntoStore(&data);
        return !importedPath.empty();
    }
    std::pair<std::string, COLORREF> ModePane() const
    {
        COLORREF background = 0;
        COLORREF colour = 0;
        frame->GetStatusBar()->GetPaneColors(4, background, colour);
        return {PaneText(4), colour};
    }

    ScriptedImportDialogs dialogs{[this](DlgDatabaseImportData& data) { return ImportSample(data); }};
    std::vector<RecordingWnd::Received> received;
    std::string importedPath;
};

TEST_F(ShellEndToEnd, ImportPlayDragStopAndClose)
{
    const ExpectMessageBoxes expectBoxes;
    // The states are the program's own, never refreshed by the test.
    ASSERT_TRUE(frame->GetCommands().Action(32788)->isEnabled());
    frame->OnCommand(32788);
    ASSERT_TRUE(root->GetVdb()->IsOpen());
    EXPECT_TRUE(boxes.boxes.empty());
    IVdbChannelsList* channels = root->GetChannelsList();
    ASSERT_GT(channels->GetCount(), 0);
    // The import laid out the default windows of pages 1 to 3; page 0 shows again. Every channel
    // then gets a recording window on it.
    int defaults = 0;
    int windows = 0;
    ChannelPosition position = channels->GetHeadPosition();
    while (CChannel* channel = channels->GetNext(position)) {
        for (int page = 1; page <= 3; ++page) {
            defaults += channel->GetPage(page).opened ? 1 : 0;
        }
        channel->ShowWindow(true);
        windows += channel->IsWindowOpen() ? 1 : 0;
    }
    EXPECT_GT(defaults, 0);
    EXPECT_GT(windows, 0);
    EXPECT_EQ(frame->GetPaneView(0)->DataWindows().size(), std::size_t(windows));
    EXPECT_FALSE(frame->GetPane(0)->GetTabStrip()->isHidden());

    received.clear();
    ASSERT_TRUE(frame->GetCommands().Action(32776)->isEnabled());
    frame->OnCommand(32776);
    EXPECT_EQ(ModePane(), std::make_pair(std::string("Normal mode"), COLORREF(0x0000FF)));
    Tick(50);
    std::vector<CTimeValue> times;
    for (const RecordingWnd::Received& event : received) {
        if (event.command == UPDATE) {
            times.push_back(event.time);
        }
    }
    ASSERT_FALSE(times.empty());
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));

    CRuler* ruler = frame->GetRuler();
    const CTimeValue before = root->GetEventLoader()->GetTimeB();
    const QPoint marker(ruler->Model().TimeToX(ruler->GetPosition()), ruler->height() - 2);
    const QPoint drop(ruler->Model().TimeToX(ruler->GetVisibleEnd()) - 20, marker.y());
    received.clear();
    SendMouse(*ruler, QEvent::MouseButtonPress, marker);
    SendMouse(*ruler, QEvent::MouseMove, (marker + drop) / 2);
    EXPECT_TRUE(root->GetEventLoader()->IsSuspended());
    SendMouse(*ruler, QEvent::MouseMove, drop);
    SendMouse(*ruler, QEvent::MouseButtonRelease, drop);
    EXPECT_TRUE(root->GetEventLoader()->IsPlaying());
    EXPECT_FALSE(root->GetEventLoader()->IsSuspended());
    EXPECT_GT(root->GetEventLoader()->GetTimeB(), before);
    EXPECT_EQ(root->GetEventLoader()->GetTimeB(), ruler->GetPosition());
    // The windows start over from the new time.
    EXPECT_TRUE(std::any_of(received.begin(), received.end(),
                            [](const RecordingWnd::Received& event) { return event.command == RESET; }));
    const CTimeValue dropped = ruler->GetPosition();
    received.clear();
    Tick(20);
    ASSERT_FALSE(received.empty());
    EXPECT_GE(received.front().time, dropped);

    frame->OnCommand(32779);
    EXPECT_FALSE(root->GetEventLoader()->IsPlaying());
    EXPECT_EQ(ModePane().second, GetSysColorRef(COLOR_MENUTEXT));

    boxes.answers = {IDNO};
    frame->OnCommand(32787);
    EXPECT_FALSE(root->GetVdb()->IsOpen());
    EXPECT_TRUE(frame->GetPaneView(0)->DataWindows().empty());
    EXPECT_TRUE(frame->GetPane(0)->GetTabStrip()->isHidden());
    EXPECT_EQ(CProfile::GetString(CZennorithApp::kRecentFileSection, "File1", ""), importedPath);
}

} // namespace
