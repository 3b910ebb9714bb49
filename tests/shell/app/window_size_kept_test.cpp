/*
 * Drags and zooms windows on one page of the bridge sample, notes the size and zoom step each is
 * left with, and compares these after the page is shown again, the channels dialog confirmed and
 * the VDB reopened. Windows are looked up by channel name for each comparison, since the frame
 * objects may be replaced in between. The page active at set-up is remembered, and the remaking
 * steps go back to it or check that it is active again.
 */
#include "channels/channel.h"
#include "channels/ui/picture_view.h"
#include "core/ivdb_channels_list.h"
#include "core/view_classes.h"
#include "dialogs/windows/page_bits.h"
#include "shell/bridge_sample.h"
#include "shell/bridge_sample_commands.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"

#include <QTabBar>
#include <string>
#include <vector>

namespace {

const char* const kAlarmTexts = "Proprietary PXOVQ message";

// What a window of the user's keeps: its frame's size and its zoom step.
struct Kept
{
    QSize size;
    int zoom;

    friend bool operator==(const Kept&, const Kept&) = default;
    // Makes a failed EXPECT_EQ readable: a size of 320 by 240 at step 1 prints as "320x240 zoom
    // 1".
    friend std::ostream& operator<<(std::ostream& out, const Kept& kept)
    {
        return out << kept.size.width() << "x" << kept.size.height() << " zoom " << kept.zoom;
    }
};

// The bridge sample's Video page with the radar and camera pictures, and the fire central's alarm
// texts added to the page as a text window.
class WindowSizeKept : public BridgeProgram
{
protected:
    void SetUp() override
    {
        BridgeProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        m_page = Channels()->GetActivePage(0);
        for (CChildWnd* window : frame->GetPaneView(0)->DataWindows()) {
            if (dynamic_cast<CPictureView*>(window->GetView())) {
                pictures.push_back(window->GetChannel()->GetName());
            }
        }
        ASSERT_EQ(pictures.size(), 2u);
        CChannel* alarms = Named(kAlarmTexts);
        ASSERT_NE(alarms, nullptr);
        alarms->SetCategoryBits(PageCategoryMask(m_page));
        alarms->GetPageState().viewKind = root->GetViewClasses()->FindByKey("PXOVQ");
        ASSERT_TRUE(alarms->ShowWindow(true));
    }

    // Compares only the beginning of the name and takes the first match that lies in pane 0; a
    // channel of that name in another pane is passed over. Null from GetNext ends the walk, and
    // the result is then null too.
    CChannel* Named(const std::string& name) const
    {
        ChannelPosition position = Channels()->GetHeadPosition();
        while (CChannel* channel = Channels()->GetNext(position)) {
            if (channel->GetName().starts_with(name) && channel->GetPane() == 0) {
                return channel;
            }
        }
        return nullptr;
    }
    CChildWnd* Window(const std::string& name) const
    {
        const CChannel* channel = Named(name);
        return channel ? static_cast<CChildWnd*>(channel->GetFrame()) : nullptr;
    }
    // A missing window gives Kept{}, which prints as "-1x-1 zoom 0" and so fails the comparison
    // with a real window instead of dereferencing null.
    Kept KeptOf(const std::string& name) const
    {
        const CChildWnd* window = Window(name);
        return window ? Kept{window->size(), window->GetZoomLevel()} : Kept{};
    }

    // Drags the frame's bottom right corner as a user sizes it.
    static void DragCorner(CChildWnd& window, QPoint by)
    {
        const QPoint corner(window.width() - 1, window.height() - 1);
        // Taken once before the press, so the global positions do not depend on how the frame
        // changes meanwhile. A drag by (70, 50) moves first to (35, 25) and then to (70, 50) from
        // here.
        const QPoint start = window.mapToGlobal(corner);
        SendMouse(window, QEvent::MouseButtonPress, corner, start);
        SendMouse(window, QEvent::MouseMove, corner + by / 2, start + by / 2);
        SendMouse(window, QEvent::MouseMove, corner + by, start + by);
        SendMouse(window, QEvent::MouseButtonRelease, corner + by, start + by);
    }

    void ShowAnotherPageAndBack()
    {
        QTabBar* tabs = frame->GetPane(0)->GetTabStrip();
        tabs->setCurrentIndex(frame->GetPageTab(kCompositePage));
        Settle();
        tabs->setCurrentIndex(frame->GetPageTab(m_page));
        Settle();
    }
    void ReopenTheVdb()
    {
        ASSERT_TRUE(app->CloseVdb(CZennorithApp::kCloseSave));
        ASSERT_TRUE(app->OpenVdbByPath(VdbPath()));
        ASSERT_EQ(Channels()->GetActivePage(0), m_page);
    }

    // Every way the page's windows are made again keeps what each window had.
    void ExpectKeptByEveryRemaking(const std::vector<std::pair<std::string, Kept>>& windows)
    {
        // Run one after the other on the same windows, so each remaking starts from what the one
        // before it left.
        const std::pair<const char*, std::function<void()>> remakings[] = {
            {"page shown again", [this] { ShowAnotherPageAndBack(); }},
            {"channels dialog confirmed", [this] { ConfirmChannelsInDataWindows(*frame); }},
            {"VDB reopened", [this] { ReopenTheVdb(); }},
        };
        for (const auto& [remaking, remake] : remakings) {
            remake();
            // A failed ASSERT inside a helper returns only from that helper; without this check
            // the loop would go on to compare windows after a half-finished remaking.
            ASSERT_FALSE(HasFatalFailure()) << remaking;
            for (const auto& [name, kept] : windows) {
                EXPECT_EQ(KeptOf(name), kept) << name << " after the " << remaking;
            }
        }
    }

    std::vector<std::string> pictures;

private:
    int m_page = 0;
};

TEST_F(WindowSizeKept, ASizeTheUserDraggedHoldsWhereverThePageIsMadeAgain)
{
    std::vector<std::pair<std::string, Kept>> windows;
    for (const auto& [name, by] : {std::pair{pictures[0], QPoint(70, 50)}, {kAlarmTexts, QPoint(90, 40)}}) {
        CChildWnd* window = Window(name);
        ASSERT_NE(window, nullptr) << name;
        const Kept before = KeptOf(name);
        DragCorner(*window, by);
        EXPECT_EQ(window->size(), before.size + QSize(by.x(), by.y())) << name;
        windows.emplace_back(name, KeptOf(name));
    }
    ExpectKeptByEveryRemaking(windows);
}

TEST_F(WindowSizeKept, AChosenZoomStepHoldsWithTheSizeDraggedAfterIt)
{
    CChildWnd* window = Window(pictures[1]);
    ASSERT_NE(window, nullptr);
    const Kept opened = KeptOf(pictures[1]);
    window->SendZoomUp();
    window->SendZoomUp();
    const Kept zoomed = KeptOf(pictures[1]);
    EXPECT_EQ(zoomed.zoom, opened.zoom + 2);
    EXPECT_GT(zoomed.size.width(), opened.size.width());
    ExpectKeptByEveryRemaking({{pictures[1], zoomed}});

    // Looked up anew, because the pointer fetched at the start predates three remakings of the
    // page.
    DragCorner(*Window(pictures[1]), QPoint(-30, 40));
    const Kept dragged = KeptOf(pictures[1]);
    // The drag may change the size only: 30 narrower and 40 higher, with the zoom still two steps
    // above the opened one.
    EXPECT_EQ(dragged, (Kept{zoomed.size + QSize(-30, 40), zoomed.zoom}));
    ExpectKeptByEveryRemaking({{pictures[1], dragged}});
}

} // namespace
