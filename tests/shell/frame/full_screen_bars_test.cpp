#include "shell/bridge_sample.h"
#include "shell/controls/color_edit.h"
#include "shell/frame/control_bar.h"
#include "shell/frame/ext_dlg_bar.h"
#include "shell/frame/ext_mini_dock_frame_wnd.h"
#include "shell/frame/ext_tool_bar.h"
#include "shell/frame/frame_margins.h"
#include "shell/frame/main_view.h"
#include "shell/frame/menus.h"

#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <string>
#include <vector>

namespace {

constexpr int kFullScreenCommand = CMainFrame::kFullScreenCommand;
// The bars the full-screen "View" toolbar shows and hides.
constexpr int kBarCommands[] = {CMainFrame::kRulerBarId, CMainFrame::kPlaybackToolBarId,
                                CMainFrame::kGraphToolBarId};

std::string Text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

QRect OnScreen(const QWidget& widget)
{
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

// The bridge sample's Video page in full screen, entered with View > Full Screen, with the Time Ruler,
// Playback and Graph bars shown by the buttons of the full-screen "View" toolbar.
class FullScreenBars : public BridgeProgram
{
protected:
    void UseScreen(QSize size)
    {
        SYSTEM_METRICS metrics = GetSystemMetrics();
        metrics.screenWidth = size.width();
        metrics.screenHeight = size.height();
        metrics.workAreas = {QRect(QPoint(0, 0), size)};
        SetSystemMetrics(metrics);
    }

    // The program ends and starts again on the same profile, with the VDB opened from the recent list.
    void Restart()
    {
        app->CloseVdb(CZennorithApp::kCloseDiscard);
        app->ExitInstance();
        app.reset();
        StartProgram(&dialogs);
        ASSERT_NE(frame, nullptr);
        dialogs.SetOwner(frame);
        ASSERT_TRUE(app->OpenVdbByPath(VdbPath()));
        Settle();
    }

    CExtToolBar* ViewToolBar() const { return frame->GetToolBar(CMainFrame::kFullScreenViewToolBarId); }

    QToolButton* Button(int command) const
    {
        QToolBar* buttons = ViewToolBar()->GetToolBar();
        for (QAction* action : buttons->actions()) {
            if (!action->isSeparator() && GetCommandId(action) == command) {
                return qobject_cast<QToolButton*>(buttons->widgetForAction(action));
            }
        }
        return nullptr;
    }

    void EnterWithBarsShown()
    {
        frame->OnCommand(kFullScreenCommand);
        ASSERT_TRUE(frame->IsFullScreen());
        for (const int command : kBarCommands) {
            QToolButton* button = Button(command);
            ASSERT_NE(button, nullptr) << command;
            if (!button->isChecked()) {
                button->click();
            }
        }
        Settle();
    }

    std::vector<CControlBar*> ShownFloatingBars() const
    {
        std::vector<CControlBar*> bars;
        for (CControlBar* bar : frame->GetBars()) {
            if (bar->isFloating() && bar->isVisible()) {
                bars.push_back(bar);
            }
        }
        return bars;
    }

    // The frame lies on the screen and its desktop covers it; each bar lies on it whole at its own width,
    // its controls inside it and the time field wide enough for its text; no bar meets another, and
    // none covers the "View" toolbar's buttons.
    void ExpectBarsOnScreen(QSize size)
    {
        const QRect screen(QPoint(0, 0), size);
        // The window system's full screen covers the screen it knows.
        EXPECT_EQ(frame->frameGeometry(), frame->screen()->geometry()) << Text(frame->frameGeometry());
        EXPECT_EQ(OnScreen(*frame->GetPaneView(0)), frame->geometry());
        const std::vector<CControlBar*> bars = ShownFloatingBars();
        ASSERT_EQ(bars.size(), 4u);
        for (CControlBar* bar : bars) {
            SCOPED_TRACE(bar->windowTitle().toStdString());
            const QRect frameRect = bar->GetFloatingFrame()->frameGeometry();
            EXPECT_TRUE(screen.contains(frameRect)) << Text(frameRect);
            // Its own layout's width, not the frame's side it was docked on.
            const QWidget& content = *bar->GetContent();
            EXPECT_EQ(content.width(), content.sizeHint().expandedTo(content.minimumSize()).width());
            for (const QWidget* control : content.findChildren<QWidget*>()) {
                if (control->isVisible()) {
                    EXPECT_TRUE(frameRect.contains(OnScreen(*control)))
                        << control->metaObject()->className() << " " << Text(OnScreen(*control));
                }
            }
            for (CControlBar* other : bars) {
                if (other != bar) {
                    const QRect otherRect = other->GetFloatingFrame()->frameGeometry();
                    EXPECT_FALSE(frameRect.intersects(otherRect))
                        << other->windowTitle().toStdString() << " " << Text(otherRect);
                }
            }
        }
        for (const QAction* action : ViewToolBar()->GetToolBar()->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            const QRect button = OnScreen(*Button(GetCommandId(action)));
            for (CControlBar* bar : bars) {
                EXPECT_TRUE(bar == ViewToolBar() ||
                            !bar->GetFloatingFrame()->frameGeometry().intersects(button))
                    << bar->windowTitle().toStdString() << " over " << GetCommandId(action);
            }
        }
        const CColorEdit& time = *frame->GetTimeEdit();
        EXPECT_TRUE(time.isVisible());
        EXPECT_EQ(time.text().size(), 21);
        EXPECT_LT(time.fontMetrics().horizontalAdvance(time.text()), time.width());
    }
};

// On one screen, on a smaller one and on two spanned monitors; each time the full-screen layout comes
// back as it was left, with the Time Ruler dragged partly off the screen.
TEST_F(FullScreenBars, EveryFloatingBarLiesWholeOnTheScreenClearOfTheViewToolBar)
{
    for (const QSize size : {QSize(1600, 1000), QSize(1024, 768), QSize(3200, 1000)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        UseScreen(size);
        EnterWithBarsShown();
        ExpectBarsOnScreen(size);

        CExtDlgBar* ruler = frame->GetRulerBar();
        ruler->move(size.width() - 100, size.height() - 10);
        Button(kFullScreenCommand)->click();
        ASSERT_FALSE(frame->IsFullScreen());
        Settle();
    }
}

// A full screen entered right after a restart on a smaller screen than the one its bars were kept on,
// with the Time Ruler dragged far right and the "View" toolbar stored unshown: that toolbar cannot be
// closed in full screen, so whatever the kept layout says, it shows, on the screen, as does the ruler.
TEST_F(FullScreenBars, AfterARestartTheViewToolBarShowsOnASmallerScreen)
{
    UseScreen({3200, 1000});
    EnterWithBarsShown();
    frame->GetRulerBar()->move(2704, 864);
    ViewToolBar()->move(3000, 900);
    ViewToolBar()->hide();
    Settle();
    Button(kFullScreenCommand)->click();
    ASSERT_FALSE(frame->IsFullScreen());
    Restart();
    UseScreen({1600, 1000});
    frame->OnCommand(kFullScreenCommand);
    ASSERT_TRUE(frame->IsFullScreen());
    Settle();
    EXPECT_TRUE(ViewToolBar()->isVisible());
    const QRect view = ViewToolBar()->GetFloatingFrame()->frameGeometry();
    EXPECT_TRUE(QRect(0, 0, 1600, 1000).contains(view)) << Text(view);
    const QRect ruler = frame->GetRulerBar()->GetFloatingFrame()->frameGeometry();
    EXPECT_TRUE(QRect(0, 0, 1600, 1000).contains(ruler)) << Text(ruler);
}

// The Graph bar hidden at 700,500 and the Playback bar dragged just below and right of it: shown again,
// the Graph bar's frame goes to the nearest free place, right above the Playback bar's, though the
// place right below it is free too.
TEST_F(FullScreenBars, ABarShownAgainTakesTheNearestFreePlaceAboveAsBelow)
{
    UseScreen({1600, 1000});
    EnterWithBarsShown();
    const auto frameOf = [](const CControlBar& bar) { return bar.GetFloatingFrame()->Place(); };
    CExtToolBar* graph = frame->GetToolBar(CMainFrame::kGraphToolBarId);
    CExtToolBar* playback = frame->GetToolBar(CMainFrame::kPlaybackToolBarId);
    Button(CMainFrame::kGraphToolBarId)->click();
    ASSERT_TRUE(graph->isHidden());
    graph->move(700, 500);
    playback->move(720, 510);
    Settle();
    const QRect wanted = frameOf(*graph);
    const QRect below(QPoint(wanted.left(), frameOf(*playback).bottom() + 1), wanted.size());
    ASSERT_TRUE(QRect(0, 0, 1600, 1000).contains(below));
    QRect above = below;
    above.moveBottom(frameOf(*playback).top() - 1);
    ASSERT_LT(wanted.top() - above.top(), below.top() - wanted.top());

    Button(CMainFrame::kGraphToolBarId)->click();
    Settle();
    EXPECT_EQ(frameOf(*graph), above) << Text(frameOf(*graph));
}

// A toolbar floated outside full screen floats at the size of its buttons in a row, not at the width
// it had docked across the frame.
TEST_F(FullScreenBars, AFloatedToolbarTakesItsButtonsSize)
{
    CExtToolBar* graph = frame->GetToolBar(CMainFrame::kGraphToolBarId);
    ASSERT_FALSE(graph->isFloating());
    graph->setFloating(true);
    Settle();
    EXPECT_EQ(graph->GetContent()->size(), graph->GetContent()->sizeHint());
    EXPECT_LT(graph->GetFloatingFrame()->width(), frame->width() / 2);
}

} // namespace
