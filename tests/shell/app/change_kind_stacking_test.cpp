#include "channels/channel.h"
#include "channels/ui/base_wnd.h"
#include "core/view_classes.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sys_command.h"
#include "shell/program_road.h"
#include "support/ui/importing_dialogs.h"

#include <QImage>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Three overlapping text windows of the sample on the first page; the test changes the kind of one.
class ChangeKindStacking : public ProgramRoad
{
protected:
    void SetUp() override
    {
        ProgramRoad::SetUp();
        StartProgram(&dialogs);
        Action(32788)->trigger();
        ASSERT_TRUE(IsOpen());
        const int text = root->GetViewClasses()->FindByKey("TEXT");
        ChannelPosition position = Channels()->GetHeadPosition();
        int opened = 0;
        while (CChannel* channel = Channels()->GetNext(position)) {
            if (opened < 3 && channel->GetPane() == 0 && CChildWnd::IsKindOffered(*channel, text) &&
                OtherKind(*channel, text) >= 0) {
                channel->ShowWindow(false);
                channel->GetPageState().viewKind = text;
                ASSERT_TRUE(channel->ShowWindow(true));
                ++opened;
            }
        }
        ASSERT_EQ(opened, 3);
        Settle();
    }
    // A kind other than `current` that the channel offers; -1 when none.
    int OtherKind(const CChannel& channel, int current) const
    {
        const IViewClasses& views = *root->GetViewClasses();
        for (int kind = 0; kind < views.GetCount(); ++kind) {
            if (kind != current && CChildWnd::IsKindOffered(channel, kind)) {
                return kind;
            }
        }
        return -1;
    }
    CMainView* Desktop() const { return frame->GetPaneView(0); }
    std::vector<CChildWnd*> TopDown() const { return Desktop()->DataWindows(); }
    // The desktop shows the frame at the point (in the frame) where it overlaps a neighbour.
    static bool Shows(CMainView& desktop, CChildWnd& window, QPoint inWindow)
    {
        const QImage seen = desktop.grab().toImage();
        const QImage own = window.grab().toImage();
        return seen.pixel(window.mapTo(&desktop, inWindow)) == own.pixel(inWindow);
    }

    ImportingDialogs dialogs{
        [this](DlgDatabaseImportData& data) { return !ImportSampleIntoStore(&data).empty(); }};
};

struct Route
{
    const char* name;
    std::function<void(CChildWnd&, int kind)> change;
};

// How the user comes to the window whose kind changes: a left click into it brings it up and makes it
// the active frame; the right press that opens its context menu leaves it where it lies.
struct Approach
{
    const char* name;
    std::size_t place;
    bool clickedFirst;
};

TEST_F(ChangeKindStacking, TheNewWindowKeepsItsPlaceInTheStackAndIsActive)
{
    const Route routes[] = {
        {"context menu",
         [](CChildWnd& window, int kind) { window.OnCommand(CChildWnd::kFirstViewClassItem + kind); }},
        {"system menu", [](CChildWnd& window, int kind) { window.OnSysCommand(ViewClassCommand(kind)); }},
    };
    const auto captions = [this] {
        std::vector<bool> flags;
        for (const CChildWnd* window : TopDown()) {
            flags.push_back(window->GetCaptionFlag());
        }
        return flags;
    };
    const Approach approaches[] = {
        {"the top window", 0, true}, {"a window clicked up", 1, true}, {"the bottom window", 2, false}};
    for (const Route& route : routes) {
        for (const Approach& approach : approaches) {
            SCOPED_TRACE(std::string(route.name) + ", " + approach.name);
            CChildWnd* changed = TopDown().at(approach.place);
            QWidget& view = *changed->GetView();
            const QPoint inside = view.rect().center();
            if (approach.clickedFirst) {
                SendMouse(view, QEvent::MouseButtonPress, inside);
                SendMouse(view, QEvent::MouseButtonRelease, inside);
            }
            SendMouse(view, QEvent::MouseButtonPress, inside, Qt::RightButton);
            SendMouse(view, QEvent::MouseButtonRelease, inside, Qt::RightButton);
            Settle();
            const std::vector<CChildWnd*> stack = TopDown();
            ASSERT_EQ(stack.size(), 3U);
            ASSERT_EQ(stack[approach.clickedFirst ? 0 : approach.place], changed);
            const int kind = OtherKind(*changed->GetChannel(), changed->GetView()->GetViewClassIndex());
            ASSERT_GE(kind, 0);
            route.change(*changed, kind);
            Settle();
            ASSERT_NE(changed->GetView(), nullptr);
            EXPECT_EQ(changed->GetView()->GetViewClassIndex(), kind);
            EXPECT_EQ(TopDown(), stack);
            EXPECT_TRUE(changed->IsActiveFrame());
            if (stack.front() == changed) {
                const QRect overlap = changed->geometry().intersected(stack[1]->geometry());
                ASSERT_FALSE(overlap.isEmpty());
                EXPECT_TRUE(Shows(*Desktop(), *changed, changed->mapFrom(Desktop(), overlap.center())));
            }
            // View > Caption acts on the window shown active, wherever it lies, and on it alone.
            std::vector<bool> toggled = captions();
            toggled[std::size_t(std::find(stack.begin(), stack.end(), changed) - stack.begin())].flip();
            frame->UpdateCommandUI();
            ASSERT_TRUE(Action(CMainFrame::kCaptionCommand)->isEnabled());
            Action(CMainFrame::kCaptionCommand)->trigger();
            EXPECT_EQ(captions(), toggled);
            Action(CMainFrame::kCaptionCommand)->trigger();
            Settle();
            // View > Full Screen shows that same window, brought up from where it lies.
            frame->UpdateCommandUI();
            ASSERT_TRUE(Action(CMainFrame::kFullScreenCommand)->isEnabled());
            Action(CMainFrame::kFullScreenCommand)->trigger();
            Settle();
            EXPECT_TRUE(frame->IsFullScreen());
            EXPECT_TRUE(changed->IsFullScreenLook());
            EXPECT_EQ(TopDown().front(), changed);
            EXPECT_TRUE(changed->IsActiveFrame());
            Action(CMainFrame::kFullScreenCommand)->trigger();
            Settle();
            ASSERT_FALSE(frame->IsFullScreen());
        }
    }
}

} // namespace
