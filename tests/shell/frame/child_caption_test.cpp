/*
 * Checks the frame around a data window: where its caption parts lie, what a point hits, which
 * cursor and colours result, and what the mouse does to it. Pixel and hit positions are worked out
 * from a frame of 212 x 130, so a change to a border, edge or caption size shifts many numbers
 * together. Mouse tests send events straight to the frame or its view, then read back position,
 * active state or grabbed pixels. Expected ring colours come from BlendColor, whose arithmetic has
 * its own test.
 */
#include "shell/colors.h"
#include "shell/frame/sys_command.h"
#include "shell/pane_test_support.h"

#include <QFontDatabase>
#include <QPointer>

namespace {

class ChildCaption : public PaneTest
{
protected:
    // A frame of 212 x 130: a sizing border of 4, edges of 2, a caption of 18 at (4, 4).
    CChildWnd* OpenFrame(const std::string& name, const char* type = "VIEWS")
    {
        CChildWnd* child = Open(Make(type, name));
        // This only reports a failure; the null is still returned, so callers check before use.
        EXPECT_NE(child, nullptr);
        return child;
    }
    static QColor Colour(COLORREF colour) { return ToQColor(colour); }
    // The colours of ring j of n drawn from a border colour.
    static std::pair<QColor, QColor> Ring(const QColor& border, int n, int j)
    {
        const COLORREF c = ToColorRef(border);
        // Each channel goes halfway to black for dark and halfway to white for light: 100 gives 50
        // and 255 - 77 = 178.
        const COLORREF dark = RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2);
        const COLORREF light = RGB(255 - (255 - GetRValue(c)) / 2, 255 - (255 - GetGValue(c)) / 2,
                                   255 - (255 - GetBValue(c)) / 2);
        // From the outer ring inwards, the top and left sides run from light to dark and the
        // bottom and right sides from dark to light.
        return {Colour(BlendColor(light, dark, n, j)), Colour(BlendColor(dark, light, n, j))};
    }
    void Drag(QWidget& target, QPoint from, QPoint by)
    {
        // Taken once, before the press: the frame moves during the drag, so a later mapToGlobal
        // would already include that movement.
        const QPoint start = target.mapToGlobal(from);
        SendMouse(target, QEvent::MouseButtonPress, from, start);
        SendMouse(target, QEvent::MouseMove, from + by / 2, start + by / 2);
        SendMouse(target, QEvent::MouseMove, from + by, start + by);
        SendMouse(target, QEvent::MouseButtonRelease, from + by, start + by);
    }

    COffscreenGrab grabs;
};

TEST_F(ChildCaption, PartsAreLaidOutFromTheRightAfterTheIconAsRoomAllows)
{
    CChildWnd* child = OpenFrame("Gyro");
    ASSERT_NE(child, nullptr);
    struct Case
    {
        QSize size;
        unsigned extraStyle;
        unsigned present;
        QRect caption;
        QRect close, maximize, minimize, icon, text;
    };
    const unsigned boxes = CChildWnd::WS_MINIMIZEBOX | CChildWnd::WS_MAXIMIZEBOX;
    // Buttons are placed from the caption's right end at 208: 14 wide with a gap of 2, they start
    // at 192, 176 and 160. The text runs from 24, 2 past the icon, to 2 before the leftmost
    // button: 24 + 166 = 190, or 24 + 134 = 158 with three buttons. Comparing the rows gives the
    // flags: close 1, minimize 2, maximize 4, icon 0x80, text 0x100.
    const Case cases[] = {
        {{212, 130}, 0, 0x181, {4, 4, 204, 18}, {192, 6, 14, 14}, {}, {}, {6, 5, 16, 16}, {24, 5, 166, 16}},
        {{212, 130},
         boxes,
         0x187,
         {4, 4, 204, 18},
         {192, 6, 14, 14},
         {176, 6, 14, 14},
         {160, 6, 14, 14},
         {6, 5, 16, 16},
         {24, 5, 134, 16}},
        // Room for two buttons: (56 - 20) / 16.
        {{64, 130}, boxes, 0x85, {4, 4, 56, 18}, {44, 6, 14, 14}, {28, 6, 14, 14}, {}, {6, 5, 16, 16}, {}},
        // Too narrow for the close button: (32 - 20) / 16 is 0.
        {{40, 130}, 0, 0x80, {4, 4, 32, 18}, {}, {}, {}, {6, 5, 16, 16}, {}},
        // A caption narrower than 16 has no parts.
        {{23, 130}, 0, 0, {4, 4, 15, 18}, {}, {}, {}, {}, {}},
    };
    const unsigned plain = child->GetStyle();
    for (const Case& c : cases) {
        // Built from the style read before the loop, so the boxes of one case do not carry over to
        // the next.
        child->SetStyle(plain | c.extraStyle);
        child->resize(c.size);
        EXPECT_EQ(child->GetCaptionRect(), c.caption) << c.size.width();
        EXPECT_EQ(child->GetPresentParts(), c.present) << c.size.width();
        EXPECT_EQ(child->GetPartRect(CChildWnd::kPartClose), c.close) << c.size.width();
        EXPECT_EQ(child->GetPartRect(CChildWnd::kPartMaximize), c.maximize) << c.size.width();
        EXPECT_EQ(child->GetPartRect(CChildWnd::kPartMinimize), c.minimize) << c.size.width();
        EXPECT_EQ(child->GetPartRect(CChildWnd::kPartIcon), c.icon) << c.size.width();
        EXPECT_EQ(child->GetPartRect(CChildWnd::kPartText), c.text) << c.size.width();
    }
    // Without a caption there is nothing to lay out.
    child->SetStyle(plain & ~unsigned(CChildWnd::WS_CAPTION));
    EXPECT_EQ(child->GetCaptionRect().height(), 0);
    EXPECT_EQ(child->GetPresentParts(), 0u);
}

TEST_F(ChildCaption, HitTestFindsCaptionPartsThenTheSizingBorder)
{
    CChildWnd* child = OpenFrame("Gyro");
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(child->size(), QSize(212, 130));
    // Several points sit right at a boundary. The border covers x 0 to 3 and 208 to 211, so (208,
    // 60) is still a hit and (4, 60) is not. Row 3 is the last above the caption, and row 126 is
    // the first of the bottom border.
    const std::vector<std::pair<QPoint, int>> cases = {
        {{193, 7}, CChildWnd::HTCLOSE},      {{7, 6}, CChildWnd::HTSYSMENU},
        {{100, 10}, CChildWnd::HTCAPTION},   {{1, 1}, CChildWnd::HTTOPLEFT},
        {{1, 128}, CChildWnd::HTBOTTOMLEFT}, {{210, 128}, CChildWnd::HTBOTTOMRIGHT},
        {{210, 1}, CChildWnd::HTTOPRIGHT},   {{1, 60}, CChildWnd::HTLEFT},
        {{208, 60}, CChildWnd::HTRIGHT},     {{100, 3}, CChildWnd::HTTOP},
        {{100, 126}, CChildWnd::HTBOTTOM},   {{100, 60}, CChildWnd::HTNOWHERE},
        {{4, 60}, CChildWnd::HTNOWHERE},
    };
    for (const auto& [point, hit] : cases) {
        EXPECT_EQ(child->HitTest(point), hit) << point.x() << "," << point.y();
    }
    // A frame without a sizing border has no border codes.
    CChildWnd* composite = OpenFrame("Display", "COMPOSITE");
    ASSERT_NE(composite, nullptr);
    EXPECT_EQ(composite->HitTest(QPoint(1, 60)), CChildWnd::HTNOWHERE);
    EXPECT_EQ(composite->HitTest(QPoint(100, 10)), CChildWnd::HTCAPTION);
}

TEST_F(ChildCaption, CursorsFollowTheHitCode)
{
    // These are the Windows hit codes: 10 and 11 are left and right, 12 and 15 top and bottom, 13
    // and 17 top left and bottom right, 14 and 16 the other two corners.
    const std::vector<std::pair<int, Qt::CursorShape>> shapes = {
        {10, Qt::SizeHorCursor},   {11, Qt::SizeHorCursor},   {12, Qt::SizeVerCursor},
        {15, Qt::SizeVerCursor},   {13, Qt::SizeFDiagCursor}, {17, Qt::SizeFDiagCursor},
        {14, Qt::SizeBDiagCursor}, {16, Qt::SizeBDiagCursor},
    };
    for (const auto& [hit, expected] : shapes) {
        Qt::CursorShape shape = Qt::BlankCursor;
        EXPECT_TRUE(CChildWnd::CursorForHit(hit, shape)) << hit;
        EXPECT_EQ(shape, expected) << hit;
    }
    for (const int hit : {-2, -1, 0, 1, 2, 3, 9, 18, 20, 21}) {
        Qt::CursorShape shape = Qt::BlankCursor;
        EXPECT_TRUE(CChildWnd::CursorForHit(hit, shape)) << hit;
        EXPECT_EQ(shape, Qt::ArrowCursor) << hit;
    }
    for (const int hit : {-3, 22, 0x1016}) {
        // The preset shape shows whether the function wrote to it: an unknown code returns false
        // and leaves the caller's shape alone.
        Qt::CursorShape shape = Qt::BlankCursor;
        EXPECT_FALSE(CChildWnd::CursorForHit(hit, shape)) << hit;
        EXPECT_EQ(shape, Qt::BlankCursor) << hit;
    }
}

TEST_F(ChildCaption, BlendColorStepsChannelByChannelFromOneColourToTheOther)
{
    const COLORREF a = RGB(200, 100, 0);
    const COLORREF b = RGB(0, 50, 255);
    struct Case
    {
        int n, i;
        COLORREF expected;
    };
    // Steps count from 0 to n - 1, so step 3 of 4 is already all b. One step alone would divide by
    // zero and takes half of each colour instead: 100 / 2 + 50 / 2 = 75. Each term is cut to a
    // whole number before adding, so 66 + 16 gives 82, where cutting only the sum would give 83.
    const Case cases[] = {
        {0, 0, a},
        {-1, 3, a},
        {4, -1, a},
        {4, 4, b},
        {4, 9, b},
        {1, 0, RGB(100, 75, 127)},
        {4, 0, a},
        {4, 3, b},
        // 200 x 2 / 3 + 0 = 133; 100 x 2 / 3 + 50 / 3 = 66 + 16; 0 + 255 / 3.
        {4, 1, RGB(133, 82, 85)},
        {4, 2, RGB(66, 66, 170)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlendColor(a, b, c.n, c.i), c.expected) << c.n << "," << c.i;
    }
}

TEST_F(ChildCaption, ActiveAndInactiveFramesShowTheirCaptionAndRingColours)
{
    CChildWnd* first = OpenFrame("A");
    CChildWnd* second = OpenFrame("B");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(second->IsActiveFrame());
    EXPECT_FALSE(first->IsActiveFrame());
    const auto probe = [this](CChildWnd* child, int activeIndex, int borderIndex, const char* name) {
        const QImage image = grabs.Grab(*child, name);
        // A failure here leaves only the lambda, so the other frame is still probed.
        ASSERT_EQ(image.size(), QSize(212, 130));
        // An empty stretch of the caption between the title and the close button.
        EXPECT_EQ(image.pixel(180, 12), GetSysColor(activeIndex).rgb()) << name;
        // Six rings: the sizing border and the edge.
        const QColor border = GetSysColor(borderIndex);
        for (int j = 0; j < 6; ++j) {
            const auto [topLeft, bottomRight] = Ring(border, 6, j);
            // The caption fills rows 4 to 21 between the sizing border and the edge, so rings 4
            // and 5 appear at rows 22 and 23. On the other three sides the rings lie next to each
            // other.
            const int top = j < 4 ? j : 18 + j;
            EXPECT_EQ(image.pixel(j, 60), topLeft.rgb()) << name << " ring " << j;
            EXPECT_EQ(image.pixel(100, top), topLeft.rgb()) << name << " ring " << j;
            EXPECT_EQ(image.pixel(211 - j, 60), bottomRight.rgb()) << name << " ring " << j;
            EXPECT_EQ(image.pixel(100, 129 - j), bottomRight.rgb()) << name << " ring " << j;
        }
        // The client area is the window's.
        EXPECT_EQ(image.pixel(100, 60), image.pixel(150, 100)) << name;
    };
    probe(second, COLOR_ACTIVECAPTION, COLOR_ACTIVECAPTION, "active");
    probe(first, COLOR_INACTIVECAPTION, COLOR_INACTIVEBORDER, "inactive");
}

TEST_F(ChildCaption, AClickOnACaptionMakesThatFrameTheActiveOneOnTop)
{
    CChildWnd* first = OpenFrame("A");
    CChildWnd* second = OpenFrame("B");
    ASSERT_TRUE(first && second);
    first->move(300, 200);
    SendMouse(*first, QEvent::MouseButtonPress, QPoint(100, 10));
    SendMouse(*first, QEvent::MouseButtonRelease, QPoint(100, 10));
    EXPECT_TRUE(first->IsActiveFrame());
    EXPECT_FALSE(second->IsActiveFrame());
    EXPECT_EQ(frame->GetPaneView(0)->TopDataWindow(), first);
    // Both frames are grabbed, because the one that loses the active state has to change its
    // colour too.
    EXPECT_EQ(grabs.Grab(*first, "first").pixel(180, 12), GetSysColor(COLOR_ACTIVECAPTION).rgb());
    EXPECT_EQ(grabs.Grab(*second, "second").pixel(180, 12), GetSysColor(COLOR_INACTIVECAPTION).rgb());
    // The right press in a data window leaves its frame where it lies; a left click raises the frame
    // and makes it the active one.
    SendMouse(*second->GetView(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(frame->GetPaneView(0)->TopDataWindow(), first);
    EXPECT_TRUE(first->IsActiveFrame());
    SendMouse(*second->GetView(), QEvent::MouseButtonPress, QPoint(5, 5));
    SendMouse(*second->GetView(), QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_EQ(frame->GetPaneView(0)->TopDataWindow(), second);
    EXPECT_TRUE(second->IsActiveFrame());
    EXPECT_FALSE(first->IsActiveFrame());
    EXPECT_EQ(grabs.Grab(*second, "second up").pixel(180, 12), GetSysColor(COLOR_ACTIVECAPTION).rgb());
    EXPECT_EQ(grabs.Grab(*first, "first down").pixel(180, 12), GetSysColor(COLOR_INACTIVECAPTION).rgb());
}

TEST_F(ChildCaption, FramesAreDraggedByTheCaptionOrTheirWindowButNotInFullScreen)
{
    script.sysCommands = {kScFullScreen};
    CChildWnd* child = OpenFrame("Gyro");
    ASSERT_NE(child, nullptr);
    child->move(50, 40);
    // The moves add up: (50, 40) + (30, 20) = (80, 60), and the drag from inside the window then
    // adds (-10, 5).
    Drag(*child, QPoint(100, 10), QPoint(30, 20));
    EXPECT_EQ(child->pos(), QPoint(80, 60));
    Drag(*child->GetView(), QPoint(50, 50), QPoint(-10, 5));
    EXPECT_EQ(child->pos(), QPoint(70, 65));
    // With Ctrl held, the window keeps the mouse.
    const QPoint at = child->GetView()->mapToGlobal(QPoint(50, 50));
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(50, 50), at, Qt::LeftButton, Qt::LeftButton,
                      Qt::ControlModifier);
    QApplication::sendEvent(child->GetView(), &press);
    EXPECT_FALSE(child->IsMoving());

    child->OnSysCommand(kScFullScreen);
    ASSERT_TRUE(frame->IsFullScreen());
    // Read rather than assumed: the full screen position only has to stay the same through the
    // refused track and the drag.
    const QPoint full = child->pos();
    EXPECT_FALSE(child->BeginTrack(child->mapToGlobal(QPoint(5, 5))));
    Drag(*child->GetView(), QPoint(50, 50), QPoint(30, 20));
    EXPECT_EQ(child->pos(), full);
}

TEST_F(ChildCaption, TheCloseButtonClosesOnlyWhenReleasedOverIt)
{
    CChannel* channel = Make("VIEWS", "Gyro");
    // QPointer turns null when the frame is destroyed, so the test can tell that it closed without
    // touching a dead object.
    QPointer<CChildWnd> child = Open(channel);
    ASSERT_NE(child, nullptr);
    const QPoint close = child->GetPartRect(CChildWnd::kPartClose).center();
    SendMouse(*child, QEvent::MouseButtonPress, close);
    EXPECT_TRUE(child->IsPressedLookShown());
    SendMouse(*child, QEvent::MouseMove, QPoint(100, 10));
    EXPECT_FALSE(child->IsPressedLookShown());
    SendMouse(*child, QEvent::MouseButtonRelease, QPoint(100, 10));
    // Lets queued work run first, so a close that was merely delayed would show up in the checks
    // below.
    QApplication::processEvents();
    ASSERT_FALSE(child.isNull());
    EXPECT_TRUE(channel->HasWindow());

    SendMouse(*child, QEvent::MouseButtonPress, close);
    // Leaving the button does not end the press: coming back without a new press shows the pressed
    // look again, and releasing there closes the frame.
    SendMouse(*child, QEvent::MouseMove, QPoint(100, 10));
    SendMouse(*child, QEvent::MouseMove, close);
    EXPECT_TRUE(child->IsPressedLookShown());
    SendMouse(*child, QEvent::MouseButtonRelease, close);
    QApplication::processEvents();
    EXPECT_TRUE(child.isNull());
    EXPECT_FALSE(channel->HasWindow());
}

TEST_F(ChildCaption, TheTitleIsTheChannelsNameInTheCaptionFont)
{
    // A lone B0 byte is not valid UTF-8, yet the title must show it as the one character U+00B0.
    CChildWnd* child = OpenFrame("Gyro \xB0");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->windowTitle(), QString::fromUtf8("Gyro \u00B0"));
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    // The title font depends on the system, so the expected size is measured with the same font
    // instead of being written as a number.
    EXPECT_EQ(child->GetCaptionTextExtent(), metrics.size(Qt::TextSingleLine, child->windowTitle()));
}

} // namespace
