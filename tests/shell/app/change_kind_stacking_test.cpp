#include "channels/channel.h"
#include "channels/ui/base_wnd.h"
#include "core/view_classes.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sys_command.h"
#include "shell/program_road.h"
#include "support/ui/importing_dialogs.h"

#include <QImage>
#include <functional>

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
                OtherKind(*channel) >= 0) {
                channel->ShowWindow(false);
                channel->GetPageState().viewKind = text;
                ASSERT_TRUE(channel->ShowWindow(true));
                ++opened;
            }
        }
        ASSERT_EQ(opened, 3);
        Settle();
    }
    // A kind other than the text window's that the channel offers; -1 when none.
    int OtherKind(const CChannel& channel) const
    {
        const IViewClasses& views = *root->GetViewClasses();
        for (int kind = 0; kind < views.GetCount(); ++kind) {
            if (std::string(views.GetKey(kind)) != "TEXT" && CChildWnd::IsKindOffered(channel, kind)) {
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

TEST_F(ChangeKindStacking, TheNewWindowKeepsItsPlaceInTheStackAndIsActive)
{
    const Route routes[] = {
        {"context menu",
         [](CChildWnd& window, int kind) { window.OnCommand(CChildWnd::kFirstViewClassItem + kind); }},
        {"system menu", [](CChildWnd& window, int kind) { window.OnSysCommand(ViewClassCommand(kind)); }},
    };
    for (const Route& route : routes) {
        for (const std::size_t place : {std::size_t(0), std::size_t(1)}) {
            const std::vector<CChildWnd*> before = TopDown();
            ASSERT_EQ(before.size(), 3U);
            CChildWnd* changed = before[place];
            changed->raise();
            changed->Activate();
            Settle();
            const std::vector<CChildWnd*> stack = TopDown();
            ASSERT_EQ(stack.front(), changed);
            const int kind = OtherKind(*changed->GetChannel());
            route.change(*changed, kind);
            Settle();
            ASSERT_NE(changed->GetView(), nullptr);
            EXPECT_EQ(changed->GetView()->GetViewClassIndex(), kind) << route.name;
            EXPECT_EQ(TopDown(), stack) << route.name << " from place " << place;
            EXPECT_TRUE(changed->IsActiveFrame()) << route.name;
            const QRect overlap = changed->geometry().intersected(stack[1]->geometry());
            ASSERT_FALSE(overlap.isEmpty());
            EXPECT_TRUE(Shows(*Desktop(), *changed, changed->mapFrom(Desktop(), overlap.center())))
                << route.name << " from place " << place;
        }
    }
}

} // namespace
