#include "channels/channel.h"
#include "channels/ui/pxovq_text_view.h"
#include "core/ivdb_channels_list.h"
#include "core/view_classes.h"
#include "dialogs/windows/page_bits.h"
#include "shell/bridge_sample.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"

#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>
#include <QWindow>

namespace {

constexpr int kAlarmsPage = 2;
constexpr int kCompositePage = 3;
const QColor kDesktopGrey(128, 128, 128);

// The fire central's alarm texts as a text window on the bridge sample's Indication/Alarms page, in
// a main window large enough for the whole text window to lie on the desktop.
class TextWindowResize : public BridgeProgram
{
protected:
    void SetUp() override
    {
        BridgeProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        frame->resize(1400, 1000);
        ShowPage(kAlarmsPage);
        CChannel* alarms = AlarmTexts();
        ASSERT_NE(alarms, nullptr);
        alarms->SetCategoryBits(PageCategoryMask(kAlarmsPage));
        alarms->GetPageState().viewKind = root->GetViewClasses()->FindByKey("PXOVQ");
        ASSERT_TRUE(alarms->ShowWindow(true));
        window = static_cast<CChildWnd*>(alarms->GetFrame());
        ASSERT_NE(dynamic_cast<CPxovqTextView*>(window->GetView()), nullptr);
        ASSERT_TRUE(Desktop()->rect().contains(window->geometry()));
        Settle();
    }

    CChannel* AlarmTexts() const
    {
        ChannelPosition position = Channels()->GetHeadPosition();
        while (CChannel* channel = Channels()->GetNext(position)) {
            if (channel->GetName().starts_with("Proprietary PXOVQ message") && channel->GetPane() == 0) {
                return channel;
            }
        }
        return nullptr;
    }
    CMainView* Desktop() const { return frame->GetPaneView(0); }
    void ShowPage(int page)
    {
        frame->GetPane(0)->GetTabStrip()->setCurrentIndex(frame->GetPageTab(page));
        Settle();
        ASSERT_EQ(Channels()->GetActivePage(0), page);
    }
    // A mouse event as the window system hands it to the main window, at a point of the desktop.
    void Mouse(QEvent::Type type, QPoint onDesktop, Qt::MouseButtons held) const
    {
        const QPoint local = Desktop()->mapTo(frame, onDesktop);
        QMouseEvent event(type, local, local, frame->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(frame->windowHandle(), &event);
    }
    // The frame's bottom right corner pressed, moved by steps with the screen painted between them as
    // the event loop does, and let go.
    void DragCorner(QPoint step, int steps) const
    {
        const QPoint corner = window->geometry().bottomRight();
        Mouse(QEvent::MouseButtonPress, corner, Qt::LeftButton);
        for (int i = 1; i <= steps; ++i) {
            Mouse(QEvent::MouseMove, corner + step * i, Qt::LeftButton);
            Settle();
        }
        Mouse(QEvent::MouseButtonRelease, corner + step * steps, Qt::NoButton);
        Settle();
    }
    // The points of the area, on the desktop and under no window, that the screen does not show in
    // the desktop's grey.
    int NotDesktopGrey(const QRect& area) const
    {
        Settle();
        QWindow* shown = frame->windowHandle();
        const QImage screen = shown->screen()->grabWindow(shown->winId()).toImage();
        int wrong = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QPoint point(x, y);
                if (Desktop()->rect().contains(point) && !Desktop()->childAt(point) &&
                    screen.pixelColor(Desktop()->mapTo(frame, point)) != kDesktopGrey) {
                    ++wrong;
                }
            }
        }
        return wrong;
    }

    CChildWnd* window = nullptr;
};

TEST_F(TextWindowResize, ACornerDragTakesBothSizesAndLeavesNothingOfTheOldFrame)
{
    const QRect before = window->geometry();
    DragCorner(QPoint(-8, -10), 10);
    EXPECT_EQ(window->geometry(), QRect(before.topLeft(), before.size() - QSize(80, 100)));
    EXPECT_EQ(window->GetView()->geometry(), window->GetClientRect());
    EXPECT_EQ(NotDesktopGrey(before), 0);

    ShowPage(kCompositePage);
    ShowPage(kAlarmsPage);
    window = static_cast<CChildWnd*>(AlarmTexts()->GetFrame());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->geometry(), QRect(before.topLeft(), before.size() - QSize(80, 100)));
    EXPECT_EQ(NotDesktopGrey(before), 0);

    // Dragged out again, it covers what it left.
    DragCorner(QPoint(10, 6), 10);
    EXPECT_EQ(window->geometry(), QRect(before.topLeft(), before.size() + QSize(20, -40)));
    EXPECT_EQ(NotDesktopGrey(before.united(window->geometry())), 0);
}

} // namespace
