/*
 * Types a Y range for the heading graph, through the window's own range dialog or the channel's
 * properties sheet, and checks what the graph then shows. SetUp turns the heading channel's window
 * into a graph; both typing methods script a modal dialog, press OK and report whether it closed.
 * Shown reads the range from the live view, looked up through channel and window at each call, so
 * it stays valid over page switches and a reopened VDB.
 */
#include "channels/channel.h"
#include "core/view_classes.h"
#include "dialogs/modal_script.h"
#include "dialogs/properties/dlg_channel_prop.h"
#include "dialogs/properties/prop_graph_view.h"
#include "instruments/ui/graph_view.h"
#include "shell/bridge_sample.h"
#include "shell/bridge_sample_commands.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"
#include "support/expect_message_boxes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <functional>
#include <string>
#include <utility>

namespace {

constexpr const char* kHeading = "Gyro 1 (Heading true (HDT))";
constexpr int kLowId = 1036;
constexpr int kHighId = 1039;
// On the properties page the low end has the higher id, the reverse of the dialog above. Swapped,
// "0" and "360" would be typed as 360 to 0.
constexpr int kPageLowId = 1059;
constexpr int kPageHighId = 1058;

using Range = std::pair<double, double>;

// The heading of the bridge sample's Navigation page shown as a graph, its Y range chosen by the user.
class GraphRangeKept : public BridgeProgram
{
protected:
    void SetUp() override
    {
        BridgeProgram::SetUp();
        // A fatal failure in the base SetUp only ends that function, so it has to be looked for
        // here.
        ASSERT_FALSE(HasFatalFailure());
        ShowPage(kNavigationPage);
        CChannel* heading = Heading();
        ASSERT_NE(heading, nullptr);
        // The view kind is changed while the window is closed; opening it again creates the view,
        // which the last assertion checks to be a graph.
        heading->ShowWindow(false);
        heading->GetPageState().viewKind = root->GetViewClasses()->FindByKey("GRAPH");
        heading->ShowWindow(true);
        Settle();
        ASSERT_NE(Graph(), nullptr);
    }

    void ShowPage(int page)
    {
        frame->GetPane(0)->GetTabStrip()->setCurrentIndex(frame->GetPageTab(page));
        Settle();
    }
    // Searched anew at each call instead of being kept, so no pointer from before ReopenTheVdb is
    // used after it. Only pane 0 counts.
    CChannel* Heading() const
    {
        ChannelPosition position = Channels()->GetHeadPosition();
        while (CChannel* channel = Channels()->GetNext(position)) {
            if (channel->GetPane() == 0 && channel->GetName() == kHeading) {
                return channel;
            }
        }
        return nullptr;
    }
    // Null while the channel is missing or its window is closed, which Graph and Shown pass on.
    CChildWnd* Window() const
    {
        CChannel* heading = Heading();
        return heading && heading->IsWindowOpen() ? static_cast<CChildWnd*>(heading->GetFrame()) : nullptr;
    }
    CGraphView* Graph() const { return Window() ? dynamic_cast<CGraphView*>(Window()->GetView()) : nullptr; }
    // Without a graph this gives 0 to 0, which equals neither of the ranges the tests type, so a
    // lost window fails the comparison.
    Range Shown() const
    {
        CGraphView* graph = Graph();
        return graph ? Range{graph->MinRef(), graph->MaxRef()} : Range{};
    }

    // "Y-axis Range..." of the window with the two ends typed; false when the dialog refused them.
    bool TypeYAxisRange(const char* low, const char* high)
    {
        bool refused = false;
        // The script has to be set before the command, which runs the dialog modally and returns
        // once it is closed.
        CModalScript script;
        script.Then("166", [&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QString::number(kLowId))->setText(low);
            dialog.findChild<QLineEdit*>(QString::number(kHighId))->setText(high);
            static_cast<CZnrDialog&>(dialog).Item<QPushButton>(kIdOk)->click();
            // A refused range leaves the dialog open after the click. It must then be rejected, or
            // the modal command would not return.
            refused = dialog.isVisible();
            if (refused) {
                dialog.reject();
            }
        });
        Window()->OnCommand(CChildWnd::kYAxisRange);
        EXPECT_TRUE(script.Done());
        Settle();
        return !refused;
    }
    // Properties > "Graph view" with the two ends typed; false when the sheet refused them.
    bool TypeOnTheGraphPage(const char* low, const char* high)
    {
        bool refused = false;
        CModalScript script;
        script.Then("187", [&](QDialog& dialog) {
            auto& sheet = static_cast<CDlgChannelProp&>(dialog);
            auto* page = static_cast<CPropGraphView*>(sheet.GetPage(ChannelPropPage::Graph));
            ASSERT_NE(page, nullptr);
            // The page is brought to the front before its fields are filled, as a user would reach
            // it.
            sheet.GetSheet()->setCurrentWidget(page);
            page->Item<QLineEdit>(kPageLowId)->setText(low);
            page->Item<QLineEdit>(kPageHighId)->setText(high);
            sheet.Item<QPushButton>(kIdOk)->click();
            refused = dialog.isVisible();
            if (refused) {
                dialog.reject();
            }
        });
        Window()->OnCommand(CChildWnd::kPropertiesItem);
        EXPECT_TRUE(script.Done());
        Settle();
        return !refused;
    }
    void ReopenTheVdb()
    {
        // Closed with saving, because the range is to be read back from the VDB. The page is shown
        // again afterwards so that the heading has a window.
        ASSERT_TRUE(app->CloseVdb(CZennorithApp::kCloseSave));
        ASSERT_TRUE(app->OpenVdbByPath(VdbPath()));
        ShowPage(kNavigationPage);
    }
};

// A range typed in either place holds when the page is shown again and after the VDB is reopened.
TEST_F(GraphRangeKept, AChosenRangeHoldsOverAPageSwitchAndAReopening)
{
    const Range automatic = Shown();
    const struct
    {
        const char* way;
        std::function<bool()> type;
        Range range;
    } ways[] = {
        {"Y-axis Range...", [this] { return TypeYAxisRange("30", "60"); }, {30, 60}},
        {"Properties > Graph view", [this] { return TypeOnTheGraphPage("0", "360"); }, {0, 360}},
    };
    for (const auto& [way, type, range] : ways) {
        SCOPED_TRACE(way);
        // A range equal to the one shown at the start would pass without having been applied.
        ASSERT_NE(range, automatic);
        ASSERT_TRUE(type());
        EXPECT_EQ(Shown(), range);
        ShowPage(kVideoPage);
        ShowPage(kNavigationPage);
        EXPECT_EQ(Shown(), range) << "after a page switch";
        ReopenTheVdb();
        // The assertions in ReopenTheVdb end only that method, so the test has to stop itself.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Shown(), range) << "after reopening";
    }
}

// A low end at or above the high end is refused where it is typed, naming both; the range stays.
TEST_F(GraphRangeKept, ALowAtOrAboveTheHighIsRefusedNamingBoth)
{
    const ExpectMessageBoxes expectBoxes;
    const Range before = Shown();
    const struct
    {
        const char* way;
        // Both ends must appear as typed and in that order; 45 to 45 shows that equal ends are
        // refused too.
        std::function<bool()> type;
        const char* named;
    } ways[] = {
        {"Y-axis Range...", [this] { return TypeYAxisRange("60", "30"); }, "from 60 to 30"},
        {"Y-axis Range... equal", [this] { return TypeYAxisRange("45", "45"); }, "from 45 to 45"},
        {"Properties > Graph view", [this] { return TypeOnTheGraphPage("500", "100"); }, "from 500 to 100"},
    };
    for (const auto& [way, type, named] : ways) {
        SCOPED_TRACE(way);
        // Emptied for each case, so that the count of one below covers this refusal alone.
        boxes.boxes.clear();
        EXPECT_FALSE(type());
        ASSERT_EQ(boxes.boxes.size(), 1U);
        EXPECT_NE(boxes.boxes[0].text.find(named), std::string::npos) << boxes.boxes[0].text;
        EXPECT_EQ(Shown(), before);
    }
}

} // namespace
