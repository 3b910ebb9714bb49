#include "channels/channel.h"
#include "core/view_classes.h"
#include "instruments/ui/graph_view.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/sys_command.h"
#include "shell/program_road.h"
#include "support/ui/importing_dialogs.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kImportCommand = 32788;
constexpr int kPlayCommand = 32776;

// A wind channel of the sample, opened on the first page; the test changes its window to a graph.
class ChangeKindLayout : public ProgramRoad
{
protected:
    void SetUp() override
    {
        ProgramRoad::SetUp();
        StartProgram(&dialogs);
        Action(kImportCommand)->trigger();
        ASSERT_TRUE(IsOpen());
        ChannelPosition position = Channels()->GetHeadPosition();
        while (CChannel* channel = Channels()->GetNext(position)) {
            if (!wind && channel->GetPane() == 0 && channel->GetName().starts_with("Wind 1")) {
                wind = channel;
            }
        }
        ASSERT_NE(wind, nullptr);
        graph = root->GetViewClasses()->FindByKey("GRAPH");
        ASSERT_TRUE(CChildWnd::IsKindOffered(*wind, graph));
    }
    CChildWnd* Open(const char* key)
    {
        wind->ShowWindow(false);
        wind->GetPageState().viewKind = root->GetViewClasses()->FindByKey(key);
        return wind->ShowWindow(true) ? static_cast<CChildWnd*>(wind->GetFrame()) : nullptr;
    }
    static CGraphView* GraphOf(const CChildWnd& window)
    {
        return dynamic_cast<CGraphView*>(window.GetView());
    }

    ImportingDialogs dialogs{
        [this](DlgDatabaseImportData& data) { return !ImportSampleIntoStore(&data).empty(); }};
    CChannel* wind = nullptr;
    int graph = -1;
};

// The area the graph laid its axes out in.
QRect LaidOut(const CGraphView& view)
{
    const CGraphTimeAxis& time = view.GetTimeAxis();
    const CGraphTrace& value = view.GetValueAxis();
    return {QPoint(time.m_areaLeft, value.m_bandTopY), QPoint(time.m_areaRight - 1, value.m_bandBottomY - 1)};
}

struct Case
{
    const char* from;
    bool playing;
    bool maximized;
};

TEST_F(ChangeKindLayout, AGraphMadeFromAnotherKindIsLaidOutAsOneOpenedAsAGraph)
{
    // A page that holds each window whole at its size: a new window is fitted into a smaller one.
    frame->resize(1400, 1100);
    CChildWnd* opened = Open("GRAPH");
    ASSERT_NE(opened, nullptr);
    const QSize normalSize = GraphOf(*opened)->size();
    const Case cases[] = {
        // A text window's client area is a graph's default size: the new window is not resized after it
        // shows.
        {"TEXT", false, false},
        {"TEXT", true, false},
        {"DIGITEX", true, false},
        {"TEXT", true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.from) + (test.playing ? ", playing" : ", stopped") +
                     (test.maximized ? ", maximized" : ""));
        if (test.playing && !Playing()) {
            frame->OnCommand(kPlayCommand);
            Tick(20);
            ASSERT_TRUE(Playing());
        }
        CChildWnd* window = Open(test.from);
        ASSERT_NE(window, nullptr);
        if (test.maximized) {
            window->OnSysCommand(SC_MAXIMIZE);
            ASSERT_TRUE(window->IsMaximized());
        }
        Settle();
        window->OnCommand(CChildWnd::kFirstViewClassItem + graph);
        Tick(5);
        Settle();
        CGraphView* view = GraphOf(*window);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->geometry(), test.maximized ? window->GetClientRect()
                                                   : QRect(window->GetClientRect().topLeft(), normalSize));
        EXPECT_EQ(LaidOut(*view), view->rect());
        // What the paint wrote reaches the far half of the window both ways.
        view->grab();
        const std::vector<GraphLabel>& labels = view->GetDrawnLabels();
        ASSERT_FALSE(labels.empty());
        const auto right = std::max_element(labels.begin(), labels.end(), [](const auto& a, const auto& b) {
            return a.rect.right() < b.rect.right();
        });
        const auto bottom = std::max_element(labels.begin(), labels.end(), [](const auto& a, const auto& b) {
            return a.rect.bottom() < b.rect.bottom();
        });
        EXPECT_GT(right->rect.right(), view->width() / 2);
        EXPECT_GT(bottom->rect.bottom(), view->height() / 2);
    }
}

} // namespace
