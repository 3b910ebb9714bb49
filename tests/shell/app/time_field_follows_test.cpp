#include "channels/channel.h"
#include "core/event_types.h"
#include "dialogs/modal_script.h"
#include "dialogs/playback/dlg_find.h"
#include "dialogs/playback/dlg_static_mode_start.h"
#include "dialogs/playback_dialog_root.h"
#include "events/dispatcher.h"
#include "instruments/ui/multy_graph_view.h"
#include "shell/bridge_sample.h"
#include "shell/bridge_sample_commands.h"
#include "shell/controls/color_edit.h"
#include "shell/controls/ext_button.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/ext_dlg_bar.h"
#include "shell/ruler/ruler.h"
#include "support/recorder_tree.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kGraphWindowCommand = 32854;
constexpr int kFindAtLeast = 4; // ">= A"
constexpr int kPlayedTicks = 20;
constexpr CTimeValue kPlayed = CTimeValue::FromMilliseconds(std::int64_t(kPlayedTicks) * 100);

// The bridge sample open in the program, as the user moves the playback time about.
class TimeFieldFollows : public BridgeProgram
{
protected:
    CRulerModel& Ruler() const { return frame->GetRuler()->Model(); }
    // The recording's start and a time that many seconds into it.
    CTimeValue At(int seconds) const
    {
        return CRulerModel::FirstRecordTime(Ruler().GetDataStart()) +
               CTimeValue::FromMilliseconds(std::int64_t(seconds) * 1000);
    }
    // One way the user moves the playback time.
    struct Way
    {
        const char* name;
        std::function<void()> move;
    };

    static std::string Text(CTimeValue time) { return time.Format(CTimeValue::kDate | CTimeValue::kHms); }
    std::string Field() const { return frame->GetTimeEdit()->text().toStdString(); }

    bool Enabled(int id) const
    {
        frame->UpdateCommandUI();
        return Action(id)->isEnabled();
    }
    // A command as the user gives it from its menu or button.
    void Command(int id)
    {
        ASSERT_TRUE(Enabled(id)) << id;
        Action(id)->trigger();
    }
    CExtButton* RangeButton(int id) const
    {
        return static_cast<CExtButton*>(frame->GetRulerBar()->GetDlgItem(id));
    }
    void Press(int button)
    {
        frame->UpdateCommandUI();
        CExtButton& control = *RangeButton(button);
        ASSERT_TRUE(control.isEnabled()) << button;
        LeftDrag(control, control.rect().center(), control.rect().center());
    }
    CRuler& RulerWindow() const { return *frame->GetRuler(); }
    QPoint Marker() const { return {Ruler().TimeToX(Ruler().GetPosition()), RulerWindow().height() - 2}; }
    // A place on the scale away from the marker.
    QPoint Scale(int eighths) const
    {
        return {RulerWindow().width() * eighths / 8, RulerWindow().height() / 2};
    }

    CESrc* Depth() const
    {
        std::vector<CESrc*> sources;
        root->GetDispatcher()->CollectSourcesOfType(root->GetEventTypes()->FindByName("DPT_D"), sources);
        return sources.empty() ? nullptr : sources.front();
    }
    CMultyGraphView* GraphWindow() const
    {
        CChannel* graph = Channels()->GetStaticChannel();
        return graph && graph->IsWindowOpen()
                   ? dynamic_cast<CMultyGraphView*>(static_cast<CChildWnd*>(graph->GetFrame())->GetView())
                   : nullptr;
    }
    // The graph window with the depth, as its set-up dialog opens it.
    CMultyGraphView* DepthGraph()
    {
        if (CMultyGraphView* open = GraphWindow()) {
            return open;
        }
        CModalScript script;
        script.Then("228", [this](QDialog& dialog) {
            auto& tree = *static_cast<CZnrDialog&>(dialog).Item<QTreeWidget>(CDlgStaticModeStart::kTreeId);
            QTreeWidgetItem* depth = FindSourceItem(tree, Depth());
            ASSERT_NE(depth, nullptr);
            depth->setCheckState(0, Qt::Checked);
            dialog.accept();
        });
        Command(kGraphWindowCommand);
        EXPECT_TRUE(script.Done());
        return GraphWindow();
    }
    // Zoom from the graph toolbar, then a drag over the depth from one time to the other.
    void ZoomGraph(int fromSeconds, int toSeconds)
    {
        CMultyGraphView* view = DepthGraph();
        ASSERT_NE(view, nullptr);
        Command(CMultyGraphView::kZoomMode);
        const CGraphLayer& layer = *view->FindLayer(0);
        const int top = std::min(layer.m_highY, layer.m_lowY) + 5;
        const int bottom = std::max(layer.m_highY, layer.m_lowY) - 5;
        LeftDrag(*view, {view->GetTimeAxis().TimeToX(At(fromSeconds)), top},
                 {view->GetTimeAxis().TimeToX(At(toSeconds)), bottom});
    }
    void SetTime(int seconds)
    {
        CModalScript script;
        script.Then("192", SetTimeAnswer(At(seconds)));
        Command(kSetTimeCommand);
        EXPECT_TRUE(script.Done());
    }
    void FindNextDepth(bool backward = false)
    {
        Command(kFindCommand);
        auto* find = dynamic_cast<CDlgFind*>(app->GetFindDialog());
        ASSERT_NE(find, nullptr);
        find->Item<QRadioButton>(backward ? CDlgFind::kBackwardId : CDlgFind::kForwardId)->click();
        auto& tree = *find->Item<QTreeWidget>(CDlgFind::kTreeId);
        tree.setCurrentItem(FindSourceItem(tree, Depth()));
        find->Item<QComboBox>(CDlgFind::kRealListId)->setCurrentIndex(kFindAtLeast);
        find->Item<QLineEdit>(CDlgFind::kRealAId)->setText("0");
        find->Item<QPushButton>(kIdOk)->click();
        find->reject();
    }
    // Step mode from depth to depth (without a source, by one second), chosen in its dialog.
    void StepMode(CESrc* source)
    {
        CModalScript script;
        script.Then("197", StepModeAnswer(source));
        Command(CMainFrame::kStepModeCommand);
        EXPECT_TRUE(script.Done());
        ASSERT_EQ(Loader()->GetStepSource(), source);
    }
    // Step mode from depth to depth, two steps forward and one back.
    void StepForwardAndBack()
    {
        StepMode(Depth());
        Command(CMainFrame::kStartCommand);
        Command(CMainFrame::kStartCommand);
        Command(kBackCommand);
    }
    // A move that brings the playback time into another second, so that a field left as it was shows.
    void Crossing(const std::function<void()>& move)
    {
        const CTimeValue before = Loader()->GetTimeB();
        move();
        ASSERT_NE(Text(Loader()->GetTimeB()), Text(before)) << "the move stays within its second";
    }

    // Start plays on from the time the field shows.
    void ExpectPlayingGoesOnFromTheField()
    {
        if (Loader()->GetMode() != IEventLoader::kModeNormal) {
            Command(CMainFrame::kNormalModeCommand);
        }
        const std::string shown = Field();
        Command(CMainFrame::kStartCommand);
        ASSERT_TRUE(Tick(kPlayedTicks));
        EXPECT_EQ(Text(Loader()->GetTimeB() - kPlayed), shown);
        EXPECT_EQ(Field(), Text(Loader()->GetTimeB()));
        Command(CMainFrame::kStopCommand);
    }
};

// After every way the time moves, in a row as a user goes, the field shows the playback time, and
// Start plays on from it.
TEST_F(TimeFieldFollows, AfterEveryWayTheTimeMovesTheFieldShowsWherePlaybackGoesOnFrom)
{
    const Way ways[] = {
        {"a zoom drag over 09:01 to 09:03 on a graph",
         [this] {
             ZoomGraph(60, 180);
             const CTimeValue second = CTimeValue::FromMilliseconds(std::int64_t(1000));
             ASSERT_LT(Ruler().GetVisibleStart(), At(60) + second);
             ASSERT_GT(Ruler().GetVisibleStart(), At(60) - second);
             ASSERT_EQ(Ruler().GetPosition(), Ruler().GetVisibleStart())
                 << "the marker keeps to the range shown";
         }},
        {"the graph's Actual size", [this] { Command(CMultyGraphView::kActualSize); }},
        {"the halve button", [this] { Press(CMainFrame::kHalveRangeButton); }},
        {"the halve button again", [this] { Press(CMainFrame::kHalveRangeButton); }},
        {"the double button", [this] { Press(CMainFrame::kDoubleRangeButton); }},
        {"the whole-range button", [this] { Press(CMainFrame::kWholeRangeButton); }},
        {"a drag of the ruler's scale past the marker",
         [this] {
             Press(CMainFrame::kHalveRangeButton);
             const CTimeValue before = Ruler().GetPosition();
             LeftDrag(RulerWindow(), Scale(7), Scale(1));
             ASSERT_GT(Ruler().GetPosition(), before) << "the marker keeps to the range shown";
         }},
        {"a drag of the marker", [this] { LeftDrag(RulerWindow(), Marker(), Marker() + QPoint(40, 0)); }},
        {"a click on the ruler's scale", [this] { LeftDrag(RulerWindow(), Scale(6), Scale(6)); }},
        {"a click on the marker", [this] { LeftDrag(RulerWindow(), Marker(), Marker()); }},
        {"Set current playback time", [this] { SetTime(200); }},
        {"Find", [this] { FindNextDepth(); }},
        {"step mode forward and back", [this] { StepForwardAndBack(); }},
        {"Find the depth before", [this] { Crossing([this] { FindNextDepth(true); }); }},
        {"Find the depth after", [this] { Crossing([this] { FindNextDepth(); }); }},
        {"a step by a second",
         [this] {
             StepMode(nullptr);
             Crossing([this] { Command(CMainFrame::kStartCommand); });
         }},
        {"a step back by a second",
         [this] {
             StepMode(nullptr);
             Crossing([this] { Command(kBackCommand); });
         }},
        {"a step back to the depth before",
         [this] {
             StepMode(Depth());
             Crossing([this] { Command(kBackCommand); });
         }},
        {"Forward",
         [this] {
             Press(CMainFrame::kHalveRangeButton);
             Command(kForwardCommand);
         }},
        {"Rewind to the start of the data",
         [this] {
             LeftDrag(RulerWindow(), Marker(), {0, Marker().y()});
             while (Enabled(kRewindCommand)) {
                 Command(kRewindCommand);
             }
             ASSERT_EQ(Ruler().GetPosition(), Ruler().GetDataStart());
         }},
    };
    EXPECT_EQ(Field(), Text(At(0)));
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.move();
        EXPECT_EQ(Field(), Text(Loader()->GetTimeB()));
        ExpectPlayingGoesOnFromTheField();
    }
}

// The whole-range, double and halve buttons are grey with no VDB open, and each acts only where it
// shows another range.
TEST_F(TimeFieldFollows, TheRangeButtonsAreGreyUntilAVdbIsOpen)
{
    const auto enabled = [this] {
        frame->UpdateCommandUI();
        std::string states;
        for (const int id :
             {CMainFrame::kWholeRangeButton, CMainFrame::kDoubleRangeButton, CMainFrame::kHalveRangeButton}) {
            states += RangeButton(id)->isEnabled() ? "1" : "0";
        }
        return states;
    };
    // Whole, double, halve: the whole recording is shown at first.
    EXPECT_EQ(enabled(), "001");
    Press(CMainFrame::kHalveRangeButton);
    EXPECT_EQ(enabled(), "111");

    app->CloseVdb(CZennorithApp::kCloseDiscard);
    ASSERT_FALSE(IsOpen());
    EXPECT_EQ(enabled(), "000");
    ASSERT_TRUE(app->OpenVdbByPath(VdbPath()));
    EXPECT_EQ(enabled(), "001");
    app->CloseVdb(CZennorithApp::kCloseDiscard);
    EXPECT_EQ(enabled(), "000");
}

// A simulated recording of a day and two minutes, open in the program in place of the bridge sample.
class TimeFieldFollowsOverADay : public TimeFieldFollows
{
protected:
    static constexpr int kMinutes = 24 * 60 + 2;

    void SetUp() override
    {
        TimeFieldFollows::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        app->CloseVdb(CZennorithApp::kCloseDiscard);
        const std::filesystem::path tree = MakeRecorderTree(environment.Path("recorder"), {kMinutes, 20000});
        ASSERT_FALSE(tree.empty());
        IVdbList& list = *root->GetVdbList();
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::string directory;
        ASSERT_TRUE(CTimeIndexTable::FormatHourKey(tree.string(), first, last));
        ASSERT_TRUE(list.MakeVdbDirectoryName(directory));
        ASSERT_TRUE(list.ImportRecorderData("Long", "a day and two minutes", tree.string(), directory,
                                            directory, first, last, false, false));
        ASSERT_TRUE(app->OpenVdbByPath(directory + "/Long"));
    }
};

// The whole-range button shows the recording's first day: a marker on the second day keeps to the range
// shown, and the field and playback go with it.
TEST_F(TimeFieldFollowsOverADay, TheWholeRangeButtonBringsTheMarkerIntoTheFirstDay)
{
    const int secondDay = (kMinutes - 1) * 60;
    SetTime(secondDay);
    ASSERT_EQ(Loader()->GetTimeB(), At(secondDay));
    Press(CMainFrame::kWholeRangeButton);
    ASSERT_LE(Ruler().GetVisibleEnd(), At(24 * 60 * 60));
    EXPECT_LE(Ruler().GetPosition(), Ruler().GetVisibleEnd()) << "the marker keeps to the range shown";
    EXPECT_LT(Loader()->GetTimeB(), At(secondDay));
    EXPECT_EQ(Loader()->GetTimeB(), Ruler().GetPosition());
    EXPECT_EQ(Field(), Text(Loader()->GetTimeB()));
    ExpectPlayingGoesOnFromTheField();
}

} // namespace
