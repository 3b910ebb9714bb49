/*
 * Drives tool bar drags with synthetic mouse, key and application events and checks two things
 * together: where the bar ends up, and what the event loader was told. The fixture builds a main
 * frame with a database open and playback running, then its helpers press on the gripper, move and
 * release while keeping the pointer's global position between calls. The loader's log is compared
 * whole, so a missing, repeated or misplaced suspend or resume fails the test. The cases cover a
 * drop, cancelled drags, a gripper double click, drags by a floating frame's caption, and a frame
 * destroyed in mid-drag.
 */
#include "shell/frame/ext_dlg_bar.h"
#include "shell/frame/ext_dock_context.h"
#include "shell/frame/ext_mini_dock_frame_wnd.h"
#include "shell/frame/ext_tool_bar.h"
#include "shell/frame/main_frame.h"
#include "shell/frame_test_support.h"
#include "support/ignore_leaks.h"
#include "support/wait_until.h"

#include <QMainWindow>

namespace {

class DockContext : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        vdb.open = true;
        loader.playing = true;
        frame = std::make_unique<CMainFrame>();
        frame->show();
        // Lets pending layout work finish first, so that the geometry saved below is the bar's
        // settled docked place.
        QApplication::processEvents();
        bar = frame->GetToolBar(CMainFrame::kPlaybackToolBarId);
        before = bar->geometry();
    }
    void TearDown() override
    {
        // The frame goes before the base fixture's state it was built on. Resetting is harmless
        // when a test has already destroyed the frame.
        frame.reset();
        FrameTest::TearDown();
    }

    // Presses on the bar's gripper and moves the pointer away, out of the frame below.
    void StartDrag(int steps = 3)
    {
        QWidget* gripper = bar->GetGripper();
        start = gripper->rect().center();
        m_global = gripper->mapToGlobal(start);
        SendMouse(*gripper, QEvent::MouseButtonPress, start, m_global);
        // The default three steps leave the pointer 30 pixels right of the press and 900 below it.
        for (int i = 1; i <= steps; ++i) {
            MoveBy(QPoint(10, 300));
        }
    }
    // Offsets add up from the last position, which is kept in global coordinates because the bar
    // itself may move between events.
    void MoveBy(QPoint offset)
    {
        m_global += offset;
        // The receiver is named explicitly here, so the helper does the routing that a mouse grab
        // would do: the grabber gets the event if there is one, otherwise the bar.
        QWidget* target = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : bar;
        SendMouse(*target, QEvent::MouseMove, target->mapFromGlobal(m_global), m_global);
    }
    // Releases at the last position reached, without a further move.
    void Drop()
    {
        QWidget* target = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : bar;
        SendMouse(*target, QEvent::MouseButtonRelease, target->mapFromGlobal(m_global), m_global);
    }
    std::vector<std::string> Suspensions() const { return loader.Operations(); }

    std::unique_ptr<CMainFrame> frame;
    CExtToolBar* bar = nullptr;
    QRect before;
    QPoint start;

private:
    QPoint m_global;
};

const std::vector<std::string> kOnePair = {"Suspend(1)", "Suspend(0)"};

TEST_F(DockContext, DragDuringPlaybackSuspendsItOnceUntilTheDrop)
{
    StartDrag();
    EXPECT_TRUE(bar->GetDockContext()->IsTracking());
    // StartDrag has sent three moves by now, so a single entry shows that later moves do not
    // suspend again.
    EXPECT_EQ(Suspensions(), std::vector<std::string>{"Suspend(1)"});
    EXPECT_TRUE(loader.IsSuspended());
    MoveBy(QPoint(5, 5));
    Drop();
    EXPECT_FALSE(bar->GetDockContext()->IsTracking());
    EXPECT_EQ(Suspensions(), kOnePair);
    EXPECT_FALSE(loader.IsSuspended());
    EXPECT_TRUE(bar->isFloating());
    // Let go outside the docks, the bar shows in its frame where it was let go, not placed anew.
    const QWidget* floating = bar->GetFloatingFrame();
    EXPECT_TRUE(WaitUntil([floating] { return floating->isVisible(); }));
    EXPECT_EQ(floating->pos(), bar->pos());
}

// No release follows a cancel here: the cancel alone must end the tracking, resume playback and
// dock the bar.
TEST_F(DockContext, CancelledDragResumesAndPutsTheBarBack)
{
    const std::vector<std::function<void()>> cancels = {
        [this] {
            // Keys go to the focused widget, with the frame as a fallback when nothing has focus.
            QWidget* focus = QApplication::focusWidget();
            SendKey(focus ? *focus : *frame, Qt::Key_Escape);
        },
        [this] { SendMouse(*bar, QEvent::MouseButtonPress, QPoint(2, 2), Qt::RightButton); },
        [] {
            // Sent straight to the application object, this imitates losing activation without
            // depending on the window system.
            QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
            QApplication::sendEvent(qApp, &inactive);
        },
    };
    for (size_t i = 0; i < cancels.size(); ++i) {
        // Starts each round with an empty log, since the check below expects exactly one pair.
        loader.calls.clear();
        StartDrag();
        ASSERT_TRUE(bar->isFloating()) << i;
        cancels[i]();
        EXPECT_FALSE(bar->GetDockContext()->IsTracking()) << i;
        EXPECT_EQ(Suspensions(), kOnePair) << i;
        EXPECT_FALSE(bar->isFloating()) << i;
        EXPECT_EQ(frame->dockWidgetArea(bar), Qt::TopDockWidgetArea) << i;
        // The next round also relies on this, because it begins its drag from the same docked
        // place.
        EXPECT_EQ(bar->geometry(), before) << i;
        // A grab left behind would also divert the next round's moves, as MoveBy prefers the
        // grabber.
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << i;
    }
}

TEST_F(DockContext, GripperDoubleClickTogglesDockingWithoutSuspending)
{
    QWidget* gripper = bar->GetGripper();
    const QPoint point = gripper->rect().center();
    SendMouse(*gripper, QEvent::MouseButtonPress, point);
    SendMouse(*gripper, QEvent::MouseButtonRelease, point);
    SendMouse(*gripper, QEvent::MouseButtonDblClick, point);
    // The gripper's point is mapped after the double click was handled, so the release falls where
    // the gripper is now.
    SendMouse(*bar, QEvent::MouseButtonRelease, bar->mapFromGlobal(gripper->mapToGlobal(point)));
    EXPECT_TRUE(bar->isFloating());
    EXPECT_TRUE(Suspensions().empty());
    // A press and release without a move does not suspend either.
    SendMouse(*bar, QEvent::MouseButtonPress, QPoint(3, 3));
    SendMouse(*bar, QEvent::MouseButtonRelease, QPoint(3, 3));
    EXPECT_TRUE(Suspensions().empty());
}

TEST_F(DockContext, EveryBarHasOneAndTheDialogBarSuspendsToo)
{
    for (CControlBar* each : frame->GetBars()) {
        ASSERT_NE(each->GetDockContext(), nullptr) << each->objectName().toStdString();
    }
    // The fixture's drag helpers work through this pointer, so the test sends the ruler's events
    // itself.
    bar = nullptr;
    CControlBar* ruler = frame->GetRulerBar();
    QWidget* gripper = ruler->GetGripper();
    const QPoint point = gripper->rect().center();
    QPoint global = gripper->mapToGlobal(point);
    SendMouse(*gripper, QEvent::MouseButtonPress, point, global);
    global += QPoint(0, 40);
    SendMouse(*ruler, QEvent::MouseMove, ruler->mapFromGlobal(global), global);
    QWidget* target = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : ruler;
    SendMouse(*target, QEvent::MouseButtonRelease, target->mapFromGlobal(global), global);
    EXPECT_EQ(Suspensions(), kOnePair);
}

// A press on the floating frame's caption and moves of the pointer by `moves`, each from the last: the
// bar's drag, as from its gripper. The frame stays where it was while the bar is dragged.
struct CaptionDragCase
{
    const char* name;
    // Where the frame lies before: over the main window, or half off the screen's bottom edge.
    bool offEdge;
    // After the first entry, (0, 0) is a marker and not an offset: it puts the pointer on the
    // middle of a bar docked on the top side.
    std::vector<QPoint> moves;
    // How the drag ends: a release, or Escape before it.
    bool escape;
    // Where the bar ends up: docked on the top side, or floating at the drop (at home after Escape).
    bool docked;
};

TEST_F(DockContext, CaptionDragOfAFloatingBarIsTheBarsDrag)
{
    const CaptionDragCase cases[] = {
        {"dropped elsewhere", false, {{10, 40}, {60, 100}, {5, 5}}, false, false},
        {"dropped on the top side", false, {{10, 40}, {0, 0}}, false, true},
        {"cancelled over the top side", false, {{10, 40}, {0, 0}}, true, false},
        {"cancelled at the screen's edge", true, {{10, -40}, {60, -100}}, true, false},
    };
    for (const CaptionDragCase& drag : cases) {
        loader.calls.clear();
        bar->setFloating(true);
        CExtMiniDockFrameWnd* floating = bar->GetFloatingFrame();
        ASSERT_TRUE(WaitUntil([floating] { return floating->isVisible(); })) << drag.name;
        // Off the edge, half the frame's height stays on screen: a frame 80 high on a screen 600
        // high starts at y 520 plus 40, that is 560.
        bar->move(drag.offEdge ? QPoint(100, ScreenSize().height() - floating->height() / 2)
                               : frame->centralWidget()->mapToGlobal(QPoint(100, 100)));
        QApplication::processEvents();
        const QPoint home = bar->pos();
        QPoint global = floating->mapToGlobal(floating->CaptionRect().center());
        // The pointer's distance from the bar's top left corner, which a drag has to preserve.
        const QPoint grip = global - home;
        SendMouse(*floating, QEvent::MouseButtonPress, floating->mapFromGlobal(global), global);
        // Onto the top side: the middle of a bar docked there.
        const QWidget* onTop = frame->GetToolBar(CMainFrame::kVdbToolBarId);
        const QPoint topSide = onTop->mapToGlobal(onTop->rect().center());
        for (size_t i = 0; i < drag.moves.size(); ++i) {
            global = i == 0 || drag.moves[i] != QPoint() ? global + drag.moves[i] : topSide;
            QWidget* target = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : floating;
            SendMouse(*target, QEvent::MouseMove, target->mapFromGlobal(global), global);
        }
        EXPECT_TRUE(bar->GetDockContext()->IsTracking()) << drag.name;
        EXPECT_TRUE(loader.IsSuspended()) << drag.name;
        EXPECT_TRUE(floating->isVisible()) << drag.name;
        EXPECT_EQ(floating->pos(), home) << drag.name;
        if (drag.escape) {
            QWidget* focus = QApplication::focusWidget();
            SendKey(focus ? *focus : *frame, Qt::Key_Escape);
        }
        // The release is sent after Escape too, and must then neither log another operation nor
        // move the bar from home.
        QWidget* target = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : floating;
        SendMouse(*target, QEvent::MouseButtonRelease, target->mapFromGlobal(global), global);
        EXPECT_FALSE(bar->GetDockContext()->IsTracking()) << drag.name;
        EXPECT_EQ(Suspensions(), kOnePair) << drag.name;
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << drag.name;
        if (drag.docked) {
            EXPECT_FALSE(bar->isFloating()) << drag.name;
            EXPECT_EQ(frame->dockWidgetArea(bar), Qt::TopDockWidgetArea) << drag.name;
            EXPECT_TRUE(WaitUntil([floating] { return !floating->isVisible(); })) << drag.name;
        } else {
            // For the first case the moves add up to (75, 145), so the bar is expected at home
            // plus that offset.
            const QPoint wanted = drag.escape ? home : global - grip;
            EXPECT_TRUE(bar->isFloating()) << drag.name;
            EXPECT_EQ(bar->pos(), wanted) << drag.name;
            // The frame's visibility and position are awaited together, as the window may catch up
            // with the bar later.
            EXPECT_TRUE(WaitUntil([&] { return floating->isVisible() && floating->pos() == wanted; }))
                << drag.name;
        }
        // Docks the bar again so that the next case floats it afresh.
        bar->setFloating(false);
    }
}

TEST_F(DockContext, DragWithoutAVdbOrAfterTheBarWentLeavesNothingSuspended)
{
    root.eventLoader = nullptr;
    StartDrag();
    Drop();
    EXPECT_TRUE(Suspensions().empty());

    root.eventLoader = &loader;
    // The first drag ended outside the docks and left the bar floating, so it is docked before the
    // second.
    bar->setFloating(false);
    {
        // Qt keeps the drag state of a dock widget destroyed in the middle of a drag.
        const IgnoreLeaks qtKeepsTheDragState;
        StartDrag();
    }
    // Without a suspension in force here, the checks after the frame's destruction would prove
    // nothing.
    ASSERT_TRUE(loader.IsSuspended());
    // Destroys the bar with its drag still open; no release is sent, so the resume has to come
    // from the destruction.
    frame.reset();
    EXPECT_FALSE(loader.IsSuspended());
    // The log needs no clearing in between, because the drag without a loader added nothing to it.
    EXPECT_EQ(Suspensions(), kOnePair);
}

} // namespace
