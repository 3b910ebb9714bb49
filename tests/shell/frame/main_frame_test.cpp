/*
 * Builds the main window inside the test process and checks it through its public calls: the order
 * and docking of its bars, its status panes, the ruler bar's layout and buttons, full screen,
 * closing and command states. The tests steer the frame through the fixture's vdb and loader, and
 * compare positions and sizes, grabbed pixels, recorded calls or stored values. The profile is the
 * state that outlives a frame, so the placement tests write it before RestorePlacement or read it
 * after a close. A ruler button reflects a changed ruler model only after UpdateCommandUI, so that
 * call stands between setting the model and looking at the buttons or clicking them.
 */
#include "platform/profile.h"
#include "shell/colors.h"
#include "shell/controls/color_edit.h"
#include "shell/controls/ext_button.h"
#include "shell/dialog_units.h"
#include "shell/frame/command_map.h"
#include "shell/frame/ext_dlg_bar.h"
#include "shell/frame/ext_mini_dock_frame_wnd.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/frame/ext_tool_bar.h"
#include "shell/frame/frame_margins.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/menus.h"
#include "shell/frame/my_bar.h"
#include "shell/frame_test_support.h"
#include "shell/ruler/ruler.h"
#include "shell/ruler/ruler_settings.h"
#include "support/fake_audio_bar.h"
#include "support/wait_until.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstdint>

namespace {

const char* const kPlacement = CMainFrame::kPlacementSection;
const char* const kBars = CMainFrame::kBarsSection;
const char* const kFullScreenBars = CMainFrame::kFullScreenBarsSection;

// The frame's half of full screen, which a data window sets off in the program.
class FullScreenFrame : public CMainFrame
{
public:
    using CMainFrame::EnterFullScreen;
    using CMainFrame::LeaveFullScreen;
};

// A bar's object name is its command id in decimal, so the order of a list of bars can be compared
// as plain numbers. A name that is no number would come out as 0.
std::vector<int> Ids(const std::vector<CControlBar*>& bars)
{
    std::vector<int> ids;
    for (const CControlBar* bar : bars) {
        ids.push_back(bar->objectName().toInt());
    }
    return ids;
}

// A record whose flags and minimised and maximised positions hold values that differ from zero, so
// a byte comparison after a round trip shows a field that was dropped or reset. Right and bottom
// of the normal rectangle are edges, not sizes: {30, 40, 830, 640} is 800 x 600.
WINDOWPLACEMENT Placement(RECT normal, std::uint32_t showCmd = WINDOWPLACEMENT::SW_SHOWNORMAL)
{
    WINDOWPLACEMENT placement;
    placement.flags = 2;
    placement.showCmd = showCmd;
    placement.ptMinPosition = {-32000, -32000};
    placement.ptMaxPosition = {5, 6};
    placement.rcNormalPosition = normal;
    return placement;
}

// The darkest grey among the opaque pixels of a picture.
int DarkestGrey(const QImage& image)
{
    // White is the starting value, so a picture without one opaque pixel gives 255.
    int grey = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Pixels that are not fully opaque are passed over: a transparent pixel is often
            // stored as black and would otherwise win the minimum with 0.
            grey = qAlpha(pixel) == 255 ? std::min(grey, qGray(pixel)) : grey;
        }
    }
    return grey;
}

// A whole click at the widget's middle: the pointer first arrives with no button held, then
// presses and releases at the same point. The events go straight to the widget, so it need not be
// the topmost one there.
void Click(QWidget& widget)
{
    const QPoint centre = widget.rect().center();
    SendMouse(widget, QEvent::MouseMove, centre, Qt::NoButton);
    SendMouse(widget, QEvent::MouseButtonPress, centre);
    SendMouse(widget, QEvent::MouseButtonRelease, centre);
}

class MainFrame : public FrameTest
{
protected:
    std::string PaneText(const CMainFrame& frame, int pane) const
    {
        std::string text;
        // The text comes back through the second argument; it starts empty, so a pane that yields
        // nothing reads as "".
        frame.GetStatusBar()->GetPaneText(pane, text);
        return text;
    }

    COffscreenGrab m_grab;
};

TEST_F(MainFrame, OpensWithItsBarsInOrderAndTheSixPanes)
{
    CMainFrame frame;
    ASSERT_TRUE(frame.IsCreated());
    frame.show();
    QApplication::processEvents();

    const std::vector<CControlBar*> bars = frame.GetBars();
    // The expected order also fixes the indices used further down: bars[3] is the full-screen
    // toolbar 59428 and bars[7] the text bar 123, the two left out of the list of shown bars.
    EXPECT_EQ(Ids(bars), (std::vector<int>{59426, 59424, 59425, 59428, 59429, 59427, 59440, 123}));
    const std::vector<QString> titles = {
        "VDB", "Playback", "View", "View", "Graph window control", "Time Ruler", "Audio channels", "My Bar"};
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i]->windowTitle(), titles[i]) << i;
        EXPECT_FALSE(bars[i]->isFloating()) << i;
    }
    // Docked at the top one below the other in the frame's order; the text bar at the bottom.
    const std::vector<CControlBar*> shown = {bars[0], bars[1], bars[2], bars[4], bars[5], bars[6]};
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(frame.dockWidgetArea(shown[i]), Qt::TopDockWidgetArea) << i;
        EXPECT_TRUE(shown[i]->isVisible()) << i;
        if (i > 0) {
            // QRect::bottom() is the last row inside the rectangle, so a bar directly below
            // another starts at bottom() + 1 and passes; one that shares more than that last row
            // fails.
            EXPECT_GE(shown[i]->y(), shown[i - 1]->geometry().bottom()) << i;
        }
    }
    EXPECT_FALSE(frame.GetToolBar(59428)->isVisible());
    EXPECT_FALSE(frame.GetTextBar()->isVisible());
    EXPECT_EQ(frame.dockWidgetArea(frame.GetTextBar()), Qt::BottomDockWidgetArea);

    // A 0 in these lists is a separator. It takes up a position like a button does, so the lists
    // also check how the buttons are grouped.
    EXPECT_EQ(frame.GetToolBar(59426)->GetButtonCommands(), (std::vector<int>{32788, 32784, 32787}));
    EXPECT_EQ(frame.GetToolBar(59424)->GetButtonCommands(),
              (std::vector<int>{32778, 32774, 32776, 32779, 32777, 0, 32781, 32782, 32853, 32935, 0, 32794,
                                32793, 32859}));
    EXPECT_EQ(
        frame.GetToolBar(59425)->GetButtonCommands(),
        (std::vector<int>{32809, 32810, 0, 32811, 32977, 32815, 32918, 0, 59427, 59424, 59429, 0, 32829}));
    EXPECT_EQ(frame.GetToolBar(59428)->GetButtonCommands(),
              (std::vector<int>{32815, 0, 59427, 59424, 59429}));
    EXPECT_EQ(frame.GetToolBar(59429)->GetButtonCommands(),
              (std::vector<int>{32854, 0, 32944, 32941, 32943, 32953, 0, 32878, 32951, 32949, 32952}));
    QToolBar* playback = frame.GetToolBar(59424)->GetToolBar();
    for (QAction* action : playback->actions()) {
        if (!action->isSeparator()) {
            EXPECT_EQ(playback->widgetForAction(action)->size(), QSize(24, 23)) << GetCommandId(action);
            EXPECT_EQ(action->icon().pixmap(17, 17).size(), QSize(17, 17)) << GetCommandId(action);
        }
    }
    // The index counts separators too: in the list above, position 3 is command 32779 and position
    // 13, after two separators, is 32859.
    EXPECT_EQ(frame.GetToolBar(59424)->GetToolBar()->actions()[3]->toolTip(), "Stop");
    EXPECT_EQ(frame.GetToolBar(59424)->GetToolBar()->actions()[13]->toolTip(), "Playback mode options");

    CExtStatusBar* status = frame.GetStatusBar();
    // Stops the test here when the count differs, as the loops below address panes by fixed
    // numbers up to 5.
    ASSERT_EQ(status->GetPaneCount(), 6);
    const std::vector<std::string> texts = {"", "", "Vessel IMO ID and Name", "Playback minute id",
                                            "No database is opened"};
    // Starts at pane 1, so the first entry of texts is only a filler that keeps index and pane
    // number equal. Pane 5 is checked by its number further down instead of by its text.
    for (int pane = 1; pane <= 4; ++pane) {
        EXPECT_EQ(PaneText(frame, pane), texts[size_t(pane)]) << pane;
    }
    const std::vector<QString> tips = {"Message/progress pane", "AIS limit",      "Vessel IMO ID and Name",
                                       "Playback minute id",    "Mode indicator", "Errors indicator"};
    for (int pane = 0; pane < 6; ++pane) {
        // The tip is looked up by position, at the middle of the pane's rectangle, so this also
        // fails when the rectangles and the tips run in different orders.
        EXPECT_EQ(status->ToolTipAt(status->GetItemRect(pane).center()), tips[size_t(pane)]) << pane;
    }
    int errors = -1;
    EXPECT_TRUE(status->GetPaneValue(5, errors));
    EXPECT_EQ(errors, 0);
    // The last pane is as wide as six digits and a space whatever it shows: here it holds 0, and
    // the mode pane test finds the same width with 12.
    EXPECT_EQ(status->GetPaneWidth(5), status->fontMetrics().horizontalAdvance("999999 "));

    const QImage image = m_grab.Grab(frame, "frame");
    // The lookup below uses a point in the frame directly as a pixel of the picture, which holds
    // only while both have the same size.
    ASSERT_EQ(image.size(), frame.size());
    // The point is given in the widget's own coordinates and mapped to the frame's, so one picture
    // of the whole frame serves every sample.
    const auto at = [&](QWidget* widget, QPoint point) {
        return ToColorRef(image.pixelColor(widget->mapTo(&frame, point)));
    };
    // Left of the data range the ruler shows its out-of-data colour (below its labels, which stay
    // inside the ruler); the empty time field is button face.
    EXPECT_EQ(at(frame.GetRuler(), QPoint(2, frame.GetRuler()->height() - 1)),
              GetRulerSettings().colorOutbound);
    EXPECT_EQ(at(frame.GetTimeEdit(), frame.GetTimeEdit()->rect().center()), GetSysColorRef(COLOR_BTNFACE));
    EXPECT_EQ(at(status, status->GetItemRect(4).center() + QPoint(0, 5)), GetSysColorRef(COLOR_BTNFACE));
    // The status bar runs along the bottom, under the desktop.
    EXPECT_EQ(status->geometry().bottom(), frame.height() - 1);
    EXPECT_GT(status->y(), frame.centralWidget()->geometry().bottom());
}

TEST_F(MainFrame, BarsDockWhereTheyMay)
{
    CMainFrame frame;
    const std::vector<std::pair<int, Qt::DockWidgetAreas>> sides = {
        {59426, Qt::AllDockWidgetAreas},
        {59424, Qt::AllDockWidgetAreas},
        {59425, Qt::AllDockWidgetAreas},
        {59428, Qt::NoDockWidgetArea},
        {59429, Qt::AllDockWidgetAreas},
        {59427, Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea},
        {59440, Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea},
        {123, Qt::AllDockWidgetAreas},
    };
    const std::vector<CControlBar*> bars = frame.GetBars();
    // The table is read by the same index as the bars, so it must list them in the frame's order;
    // the first check in the loop catches a mismatch before the areas are compared.
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i]->objectName().toInt(), sides[i].first);
        EXPECT_EQ(bars[i]->allowedAreas(), sides[i].second) << sides[i].first;
        EXPECT_NE(bars[i]->GetDockContext(), nullptr) << sides[i].first;
    }
    // Only the View toolbar and the full-screen one get a close box, and only while floating.
    EXPECT_TRUE(frame.GetToolBar(59425)->IsClosable());
    EXPECT_FALSE(frame.GetToolBar(59425)->features() & QDockWidget::DockWidgetClosable);
    frame.GetToolBar(59425)->setFloating(true);
    EXPECT_TRUE(frame.GetToolBar(59425)->features() & QDockWidget::DockWidgetClosable);
    // Changed while the bar floats, the setting reaches both the feature flag and the close box of
    // the floating frame at once, without docking the bar first.
    frame.GetToolBar(59425)->SetClosable(false);
    EXPECT_FALSE(frame.GetToolBar(59425)->features() & QDockWidget::DockWidgetClosable);
    EXPECT_FALSE(frame.GetToolBar(59425)->GetFloatingFrame()->HasCloseBox());
    frame.GetToolBar(59425)->SetClosable(true);
    EXPECT_TRUE(frame.GetToolBar(59425)->GetFloatingFrame()->HasCloseBox());
}

TEST_F(MainFrame, RulerBarControlsShareOneHeightAndTheButtonsAreSquare)
{
    CMainFrame frame;
    frame.show();
    CExtDlgBar* bar = frame.GetRulerBar();
    // The taller of the VDB and Playback toolbars sets the height that the ruler bar and the audio
    // bar follow, each 2 pixels more.
    const int h =
        std::max(frame.GetToolBar(59426)->CalcFixedHeight(), frame.GetToolBar(59424)->CalcFixedHeight());
    EXPECT_EQ(h, CExtToolBar::kButtonHeight + 8);
    EXPECT_EQ(bar->GetDefaultSize().height(), h + 2);
    EXPECT_EQ(frame.GetAudioBar()->widget()->height(), h + 2);
    // The height left for the controls. With h equal to kButtonHeight + 8 this comes to
    // kButtonHeight - 2, and the square buttons have it as their width as well.
    const int inner = h + 2 - 8 - 4;

    // The table's rectangles are in dialog units, which depend on the font, so they are turned
    // into pixels with that font's base size. Only the horizontal values survive in the layout:
    // top and height of each control are replaced by 6 and inner.
    const QSize base = DialogBaseUnits(DialogFont("MS Sans Serif", 8));
    const struct
    {
        int id;
        QRect units;
        bool square;
    } controls[] = {{1031, {9, 6, 10, 10}, true},
                    {1029, {23, 6, 10, 10}, true},
                    {1030, {36, 6, 10, 10}, true},
                    {1000, {51, 7, 287, 9}, false},
                    {1036, {342, 4, 77, 12}, false}};
    // The buttons keep their places; the ruler takes the width the bar has beyond its layout's, and
    // the time field, wide enough for a whole date and time, follows at the right end.
    const int layoutWidth = bar->GetDefaultSize().width() + bar->GetExtraWidth();
    // How much wider the bar is than its layout needs. All of it goes to the ruler, and the time
    // field is shifted right by the same amount, as the checks below spell out.
    const int extra = bar->widget()->width() - layoutWidth;
    EXPECT_GE(extra, 0);
    const QRect rulerUnits = MapDialogRect(controls[3].units, base);
    const QRect editUnits = MapDialogRect(controls[4].units, base);
    for (const auto& control : controls) {
        QWidget* widget = bar->GetDlgItem(control.id);
        ASSERT_NE(widget, nullptr) << control.id;
        const QRect pixels = MapDialogRect(control.units, base);
        EXPECT_EQ(widget->y(), 2 + 4) << control.id;
        EXPECT_EQ(widget->height(), inner) << control.id;
        if (control.square) {
            EXPECT_EQ(widget->geometry(), QRect(pixels.x(), 2 + 4, inner, inner)) << control.id;
        }
    }
    const QWidget* ruler = bar->GetDlgItem(1000);
    const QWidget* time = bar->GetDlgItem(1036);
    EXPECT_EQ(ruler->x(), rulerUnits.x());
    EXPECT_EQ(ruler->width(), rulerUnits.width() + extra);
    EXPECT_EQ(time->x(), editUnits.x() + extra);
    EXPECT_GE(time->width(), editUnits.width());
    EXPECT_GT(time->width(), time->fontMetrics().horizontalAdvance("2024.01.01 - 00:00:00"));
    // QRect::right() is the last column inside, hence the + 1; a gap of 5 pixels then remains to
    // the bar's edge. In a bar 800 wide the field's last column would be 794.
    EXPECT_EQ(time->geometry().right() + 1 + 5, bar->widget()->width());
    EXPECT_EQ(frame.GetRuler(), bar->GetDlgItem(1000));
    EXPECT_EQ(frame.GetTimeEdit(), bar->GetDlgItem(1036));
    EXPECT_EQ(frame.GetRuler()->GetTimeEdit(), frame.GetTimeEdit());
    EXPECT_EQ(frame.GetRuler()->Model().GetMaxMajorTicks(), 5);
    EXPECT_EQ(frame.GetTimeEdit()->alignment(), Qt::AlignCenter);

    // Docked along the top, the bar spans the frame; floating it keeps at least its layout's width.
    EXPECT_GE(bar->GetContent()->width(), layoutWidth);
    EXPECT_EQ(bar->GetContent()->minimumWidth(), layoutWidth);
    const int wide = bar->GetContent()->width();
    frame.resize(frame.width() + 200, frame.height());
    // The bar's new width need not be there when resize returns, so the test waits for it. The
    // extra 200 pixels then show up in the ruler alone, and the time field keeps its distance from
    // the right edge.
    EXPECT_TRUE(WaitUntil([&] { return bar->GetContent()->width() == wide + 200; }));
    EXPECT_EQ(ruler->width(), rulerUnits.width() + extra + 200);
    EXPECT_EQ(time->geometry().right() + 1 + 5, bar->GetContent()->width());
    bar->setFloating(true);
    // Floating lowers the minimum width by the gap, and docking again must bring the full value
    // back; a change applied twice or not undone would show in the last check.
    EXPECT_EQ(bar->GetContent()->minimumWidth(), layoutWidth - CExtDlgBar::kDefaultGap);
    bar->setFloating(false);
    EXPECT_EQ(bar->GetContent()->minimumWidth(), layoutWidth);

    // The time field turns red with the ruler's error look, on its own.
    frame.GetRuler()->SetTimeFieldErrorLook(true);
    // A COLORREF holds red in its lowest byte, unlike a QRgb, so the pixel is converted before it
    // is compared.
    EXPECT_EQ(ToColorRef(m_grab.Grab(*frame.GetTimeEdit(), "red").pixelColor(3, inner / 2)), RGB(255, 0, 0));
    frame.GetRuler()->SetTimeFieldErrorLook(false);
    EXPECT_EQ(ToColorRef(m_grab.Grab(*frame.GetTimeEdit(), "face").pixelColor(3, inner / 2)),
              GetSysColorRef(COLOR_BTNFACE));
}

TEST_F(MainFrame, RulerButtonsZoomTheRuler)
{
    CMainFrame frame;
    frame.show();
    CRulerModel& ruler = frame.GetRuler()->Model();
    const CTimeValue start(2024, 5, 1, 10, 0, 0, 0);
    // Times are given as minutes after the start; a minute is 60000 milliseconds.
    const auto at = [&](int64_t minutes) {
        return CTimeValue::FromMilliseconds(start.Milliseconds() + minutes * 60000);
    };
    ruler.SetDataRange(at(0), at(120), 1);
    // Shows 40 of the 120 minutes, with the position at minute 60 in the middle, which leaves room
    // to zoom out as well as in.
    ruler.SetVisibleRange(at(40), at(80), 1);
    ruler.SetPosition(at(60), 1);
    // The buttons show what they can do once the program waits again.
    frame.UpdateCommandUI();
    const auto width = [&] {
        // Whole minutes: the division drops a remainder below one minute.
        return (ruler.GetVisibleEnd().Milliseconds() - ruler.GetVisibleStart().Milliseconds()) / 60000;
    };

    const auto button = [&](int id) { return static_cast<CExtButton*>(frame.GetRulerBar()->GetDlgItem(id)); };
    // Traced in minutes: 40 doubled is 80, which still fits into the 120 of data; halved twice it
    // is 40 and then 20. The whole-range button then shows 0 to 120 whatever was visible before.
    Click(*button(CMainFrame::kDoubleRangeButton));
    EXPECT_EQ(width(), 80);
    Click(*button(CMainFrame::kHalveRangeButton));
    Click(*button(CMainFrame::kHalveRangeButton));
    EXPECT_EQ(width(), 20);
    Click(*button(CMainFrame::kWholeRangeButton));
    EXPECT_EQ(ruler.GetVisibleStart(), at(0));
    EXPECT_EQ(ruler.GetVisibleEnd(), at(120));
    // Each button shows its own pictures.
    EXPECT_FALSE(button(CMainFrame::kHalveRangeButton)->BitmapOfState().isNull());
}

// The ruler bar's buttons are grey where they do nothing, in the grey of the toolbars' disabled
// buttons, and show their own dark picture where they act.
TEST_F(MainFrame, RulerButtonsAreGreyWhereTheyDoNothing)
{
    CMainFrame frame;
    frame.show();
    frame.UpdateCommandUI();
    QToolButton* greyed = nullptr;
    for (QToolButton* button :
         frame.GetToolBar(CMainFrame::kPlaybackToolBarId)->findChildren<QToolButton*>()) {
        // The first disabled playback button serves as the reference. Tool buttons without a
        // default action are passed over, because a QToolBar also owns an extension button that
        // stands for no command.
        if (!greyed && button->defaultAction() && !button->isEnabled()) {
            greyed = button;
        }
    }
    // Without a disabled button there is nothing to compare with, and the next line would
    // dereference null.
    ASSERT_NE(greyed, nullptr);
    const int toolbarGrey = DarkestGrey(m_grab.Grab(*greyed, "toolbar"));
    const int ids[] = {CMainFrame::kWholeRangeButton, CMainFrame::kDoubleRangeButton,
                       CMainFrame::kHalveRangeButton};
    const auto button = [&](int id) { return static_cast<CExtButton*>(frame.GetRulerBar()->GetDlgItem(id)); };
    for (const int id : ids) {
        // The ruler has no data yet, so none of the three buttons has anything to act on.
        ASSERT_FALSE(button(id)->isEnabled()) << id;
        EXPECT_EQ(DarkestGrey(m_grab.Grab(*button(id), QString("off%1").arg(id))), toolbarGrey) << id;
    }

    CRulerModel& ruler = frame.GetRuler()->Model();
    const CTimeValue start(2024, 5, 1, 10, 0, 0, 0);
    // An hour of data of which the first half is visible: the view can be doubled, halved or set
    // to the whole range, so all three buttons have work to do.
    ruler.SetDataRange(start, CTimeValue::FromMilliseconds(start.Milliseconds() + 3600000), 1);
    ruler.SetVisibleRange(start, CTimeValue::FromMilliseconds(start.Milliseconds() + 1800000), 1);
    frame.UpdateCommandUI();
    for (const int id : ids) {
        ASSERT_TRUE(button(id)->isEnabled()) << id;
        // The reference is now the button's own picture. It must be darker than the disabled grey,
        // and the button must draw it just as dark, so an enabled button that is still painted
        // grey fails.
        const int own = DarkestGrey(button(id)->BitmapOfState().toImage());
        EXPECT_LT(own, toolbarGrey) << id;
        EXPECT_EQ(DarkestGrey(m_grab.Grab(*button(id), QString("on%1").arg(id))), own) << id;
    }
}

TEST_F(MainFrame, PlacementIsDefaultWithoutValuesAndRestoredFromWhatACloseWrote)
{
    QRect placed;
    {
        // The first frame lives only in this block. It is closed and destroyed before the second
        // one is built, so whatever the second shows has come through the profile.
        CMainFrame frame;
        EXPECT_FALSE(frame.RestorePlacement(kPlacement));
        // 1024 x 700, with its frame fitted to the screen's width of 1024.
        EXPECT_EQ(frame.size(), QSize(1016, 700));
        frame.show();
        EXPECT_FALSE(frame.IsFullScreen());
        EXPECT_TRUE(frame.menuBar()->isVisible());

        // Moved, redocked and partly hidden after show, so that neither the placement nor the bar
        // layout still has its default when close writes them.
        frame.setGeometry(100, 120, 800, 600);
        placed = frame.geometry();
        frame.addDockWidget(Qt::BottomDockWidgetArea, frame.GetToolBar(59429));
        frame.GetToolBar(59426)->hide();
        frame.GetStatusBar()->hide();
        EXPECT_TRUE(frame.close());
    }
    // The record's size: three 32-bit fields, two points of 8 bytes and a rectangle of 16 make 44.
    EXPECT_EQ(CProfile::GetBinary(kPlacement, "WindowPlacement").size(), 44);
    // The default of -1 tells a value that was never written from a stored 0.
    EXPECT_EQ(CProfile::GetInt(kPlacement, "FullScreen", -1), 0);
    EXPECT_FALSE(CProfile::GetBinary(kBars, "BarState").isEmpty());

    CMainFrame second;
    EXPECT_TRUE(second.RestorePlacement(kPlacement));
    second.show();
    EXPECT_EQ(second.geometry(), placed);
    EXPECT_EQ(second.dockWidgetArea(second.GetToolBar(59429)), Qt::BottomDockWidgetArea);
    EXPECT_EQ(second.dockWidgetArea(second.GetToolBar(59424)), Qt::TopDockWidgetArea);
    EXPECT_FALSE(second.GetToolBar(59426)->isVisible());
    EXPECT_FALSE(second.GetStatusBar()->isVisible());
    EXPECT_FALSE(second.GetTextBar()->isVisible());
}

TEST_F(MainFrame, PlacementRecordKeepsEveryFieldAndIgnoresAnotherSize)
{
    const WINDOWPLACEMENT stored = Placement({30, 40, 830, 640});
    CProfile::WriteBinary(kPlacement, "WindowPlacement", WindowPlacementBytes(stored));
    CProfile::WriteInt(kPlacement, "FullScreen", 0);
    {
        CMainFrame frame;
        EXPECT_TRUE(frame.RestorePlacement(kPlacement));
        EXPECT_EQ(frame.geometry(), QRect(30, 40, 800, 600));
        EXPECT_TRUE(frame.SavePlacement(kPlacement));
        // The frame writes back the bytes it read, including the flags and the minimised and
        // maximised positions, which the geometry above does not show. A frame that built a fresh
        // record from its geometry would lose them.
        EXPECT_EQ(CProfile::GetBinary(kPlacement, "WindowPlacement"), WindowPlacementBytes(stored));
    }
    const std::optional<WINDOWPLACEMENT> read = ReadWindowPlacement(WindowPlacementBytes(stored));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, stored);

    // A record of 40 bytes is not applied, and "FullScreen" is not read.
    CProfile::WriteBinary(kPlacement, "WindowPlacement", WindowPlacementBytes(stored).left(40));
    CProfile::WriteInt(kPlacement, "FullScreen", 7);
    CMainFrame frame;
    EXPECT_FALSE(frame.RestorePlacement(kPlacement));
    EXPECT_EQ(frame.size(), QSize(1016, 700));
    // One byte too many is refused just like a record that is too short: the length must match
    // exactly.
    EXPECT_FALSE(ReadWindowPlacement(QByteArray(45, '\0')));
}

// A record from another installation or a damaged profile: its coordinates come back within what a
// window system places, so that no width or height overflows.
TEST_F(MainFrame, AnOutlandishPlacementIsReadWithinTheScreenRange)
{
    // Taken as it stands, the width would be INT32_MAX - INT32_MIN, which does not fit into 32
    // bits.
    WINDOWPLACEMENT wild = Placement({INT32_MIN, -5, INT32_MAX, 400});
    wild.ptMinPosition = {INT32_MAX, INT32_MIN};
    const std::optional<WINDOWPLACEMENT> read = ReadWindowPlacement(WindowPlacementBytes(wild));
    ASSERT_TRUE(read);
    // Each coordinate is limited by itself to the range of a signed 16-bit number; -5 and 400 lie
    // inside it and stay as they are.
    EXPECT_EQ(read->rcNormalPosition, (RECT{-32768, -5, 32767, 400}));
    EXPECT_EQ(read->ptMinPosition, (POINT{32767, -32768}));
    EXPECT_EQ(read->ptMaxPosition, wild.ptMaxPosition);
    // Right before left: an empty rectangle, not a negative one.
    EXPECT_EQ(ReadWindowPlacement(WindowPlacementBytes(Placement({100, 100, 50, 20})))->rcNormalPosition,
              (RECT{100, 100, 100, 100}));

    CProfile::WriteBinary(kPlacement, "WindowPlacement", WindowPlacementBytes(wild));
    CProfile::WriteInt(kPlacement, "FullScreen", 0);
    CMainFrame frame;
    EXPECT_TRUE(frame.RestorePlacement(kPlacement));
    // Applied, it is brought onto the screen, frame and all.
    EXPECT_EQ(frame.geometry(), QRect(4, 22, 1016, 405));
}

// Sizing docked bars by the separators between them suspends playback as dragging a bar does, from
// the press to the release.
TEST_F(MainFrame, DraggingASeparatorBetweenDockedBarsSuspendsPlayback)
{
    CMainFrame frame;
    frame.show();
    QApplication::processEvents();
    const QRect upper = frame.GetToolBar(59426)->geometry();
    const QRect lower = frame.GetToolBar(59424)->geometry();
    // Bars that touch have tops and bottoms one apart; anything more is the gap that holds the
    // separator.
    ASSERT_GT(lower.top(), upper.bottom() + 1) << "no separator between the VDB and Playback bars";
    // The middle row of the gap: with the upper bar ending at row 29 and the lower starting at 34,
    // the gap is rows 30 to 33 and the result 32.
    const QPoint separator(upper.center().x(), (upper.bottom() + lower.top() + 1) / 2);
    // No child widget lies at the point, so a press there belongs to the main window itself, and
    // that is where the events are sent.
    ASSERT_EQ(frame.childAt(separator), nullptr);
    // Drops what the loader recorded while the frame was built and shown, so the lists below hold
    // the drag's calls alone.
    loader.calls.clear();
    SendMouse(frame, QEvent::MouseButtonPress, separator);
    EXPECT_EQ(loader.Operations(), (std::vector<std::string>{"Suspend(1)"}));
    SendMouse(frame, QEvent::MouseMove, separator + QPoint(0, 3));
    SendMouse(frame, QEvent::MouseButtonRelease, separator + QPoint(0, 3));
    // The move in between adds no call: one suspend at the press is matched by one resume at the
    // release.
    EXPECT_EQ(loader.Operations(), (std::vector<std::string>{"Suspend(1)", "Suspend(0)"}));

    // A press that is no separator's leaves playback alone.
    loader.calls.clear();
    const QPoint desktop = frame.centralWidget()->geometry().center();
    SendMouse(frame, QEvent::MouseButtonPress, desktop);
    SendMouse(frame, QEvent::MouseButtonRelease, desktop);
    EXPECT_TRUE(loader.Operations().empty());
}

TEST_F(MainFrame, MaximisedPlacementComesBackMaximised)
{
    const WINDOWPLACEMENT maximised = Placement({10, 30, 810, 630}, WINDOWPLACEMENT::SW_SHOWMAXIMIZED);
    CProfile::WriteBinary(kPlacement, "WindowPlacement", WindowPlacementBytes(maximised));
    CProfile::WriteInt(kPlacement, "FullScreen", 0);
    CMainFrame frame;
    EXPECT_TRUE(frame.RestorePlacement(kPlacement));
    // The maximised state is checked after show, once the restored placement has taken effect on
    // the window.
    frame.show();
    EXPECT_TRUE(frame.isMaximized());
    // Saved again, it keeps its normal rectangle.
    EXPECT_TRUE(frame.SavePlacement(kPlacement));
    // Equal bytes mean that the record still says maximised and holds the normal rectangle, not
    // the screen-wide geometry the window has at this moment.
    EXPECT_EQ(CProfile::GetBinary(kPlacement, "WindowPlacement"), WindowPlacementBytes(maximised));
}

TEST_F(MainFrame, StoredFullScreenWithoutADataWindowStaysNormal)
{
    CProfile::WriteBinary(kPlacement, "WindowPlacement", WindowPlacementBytes(Placement({0, 0, 900, 700})));
    CProfile::WriteInt(kPlacement, "FullScreen", 1);
    CMainFrame frame;
    // The record itself is valid, so the restore succeeds; only the stored full screen is not
    // carried out, as this frame has no data window.
    EXPECT_TRUE(frame.RestorePlacement(kPlacement));
    frame.show();
    EXPECT_FALSE(frame.IsFullScreen());
    EXPECT_TRUE(frame.menuBar()->isVisible());
    EXPECT_TRUE(frame.GetToolBar(59426)->isVisible());
    for (const int op : {4, 6, 0x14}) {
        frame.SetFullScreen(op);
        EXPECT_FALSE(frame.IsFullScreen()) << op;
    }
}

TEST_F(MainFrame, FullScreenLayoutAndBackKeepEachLayoutAndTheNormalPlacement)
{
    FullScreenFrame frame;
    frame.show();
    frame.setGeometry(50, 60, 800, 500);
    frame.EnterFullScreen();
    EXPECT_TRUE(frame.IsFullScreen());
    EXPECT_FALSE(frame.menuBar()->isVisible());
    // The window system's full screen of the one main window, over its screen once it says so.
    EXPECT_TRUE(frame.isFullScreen());
    EXPECT_TRUE(WaitUntil([&] { return frame.geometry() == frame.screen()->geometry(); }));
    // Entering stores the normal placement and bar layout before the switch, with the flag still
    // 0. A close later on relies on this record.
    EXPECT_EQ(CProfile::GetInt(kPlacement, "FullScreen", -1), 0);
    EXPECT_FALSE(CProfile::GetBinary(kBars, "BarState").isEmpty());
    EXPECT_FALSE(frame.GetStatusBar()->isVisible());
    for (const int id : {59426, 59424, 59425, 59429, 59427, 59440}) {
        EXPECT_FALSE(frame.findChild<CControlBar*>(QString::number(id))->isVisible()) << id;
    }
    CExtToolBar* fullScreenView = frame.GetToolBar(59428);
    EXPECT_TRUE(fullScreenView->isVisible());
    EXPECT_TRUE(fullScreenView->isFloating());
    EXPECT_EQ(fullScreenView->pos(), QPoint(30, 30));
    EXPECT_FALSE(fullScreenView->IsClosable());
    // Each floating bar keeps its place while it is hidden; shown, as the "View" toolbar shows it, its
    // frame lies on the screen clear of the frames of the bars shown before.
    const auto frameOf = [](const CControlBar& bar) { return bar.GetFloatingFrame()->Place(); };
    // The last two bars share one place, which is allowed as long as they are hidden. The place is
    // therefore compared before show, and the frames only after it, when at least one of the two
    // has to give way.
    const std::vector<std::pair<int, QPoint>> floating = {
        {59424, {50, 50}}, {59429, {70, 70}}, {59427, {110, 110}}, {59440, {110, 110}}};
    // Collects the frames of the bars shown so far, starting with the toolbar that full screen
    // shows by itself, so each newly shown bar is compared with all those before it.
    std::vector<QRect> shown = {frameOf(*fullScreenView)};
    for (const auto& [id, at] : floating) {
        auto* bar = frame.findChild<CControlBar*>(QString::number(id));
        EXPECT_TRUE(bar->isFloating()) << id;
        EXPECT_EQ(bar->pos(), at) << id;
        bar->show();
        const QRect placed = frameOf(*bar);
        EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(placed)) << id;
        for (const QRect& other : shown) {
            EXPECT_FALSE(placed.intersects(other)) << id;
        }
        shown.push_back(placed);
    }
    for (const int id : {59425, 59424, 59426, 59427, 59440}) {
        EXPECT_EQ(frame.findChild<CControlBar*>(QString::number(id))->allowedAreas(), Qt::NoDockWidgetArea)
            << id;
    }
    // The user moves the full-screen toolbar; the next full screen finds it there again.
    fullScreenView->move(300, 20);

    frame.LeaveFullScreen();
    EXPECT_FALSE(frame.IsFullScreen());
    EXPECT_TRUE(frame.menuBar()->isVisible());
    EXPECT_EQ(frame.windowState(), Qt::WindowNoState);
    EXPECT_EQ(frame.geometry(), QRect(50, 60, 800, 500));
    EXPECT_TRUE(frame.GetStatusBar()->isVisible());
    EXPECT_TRUE(frame.GetToolBar(59426)->isVisible());
    EXPECT_FALSE(frame.GetToolBar(59424)->isFloating());
    EXPECT_FALSE(fullScreenView->isVisible());
    EXPECT_TRUE(fullScreenView->IsClosable());
    // The full-screen layout goes into a section of its own on the way out, so the two layouts do
    // not overwrite each other.
    EXPECT_FALSE(CProfile::GetBinary(kFullScreenBars, "BarState").isEmpty());

    frame.EnterFullScreen();
    EXPECT_EQ(fullScreenView->pos(), QPoint(300, 20));
    // A close in full screen keeps the normal placement saved on the way in.
    const QByteArray normal = CProfile::GetBinary(kPlacement, "WindowPlacement");
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(CProfile::GetInt(kPlacement, "FullScreen", -1), 1);
    EXPECT_EQ(CProfile::GetBinary(kPlacement, "WindowPlacement"), normal);
    // The normal geometry as edges: 50 + 800 and 60 + 500, not the size of the screen.
    EXPECT_EQ(ReadWindowPlacement(normal)->rcNormalPosition, (RECT{50, 60, 850, 560}));
}

TEST_F(MainFrame, CaptionAndStyleChangeOnlyThroughTheFrame)
{
    CMainFrame frame;
    frame.show();
    frame.SetTitle("Velmorant Zennorith - Voyage 7");
    EXPECT_EQ(frame.windowTitle(), "Velmorant Zennorith - Voyage 7");
    // A title set through Qt's own call is dropped, and the one given to SetTitle stays.
    frame.setWindowTitle("Someone else's");
    EXPECT_EQ(frame.windowTitle(), "Velmorant Zennorith - Voyage 7");

    const Qt::WindowFlags style = frame.windowFlags();
    frame.setWindowFlags(style | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Qt hides a window when its flags are set, so it is shown again before its visibility is
    // checked.
    frame.show();
    EXPECT_EQ(frame.windowFlags(), style);
    EXPECT_TRUE(frame.isVisible());
}

TEST_F(MainFrame, DataWindowsAreCountedAlsoWhileAVdbCloses)
{
    CMainFrame frame;
    frame.show();
    // With a VDB open, a close first asks the callback set below, and what that returns decides
    // whether the frame goes.
    vdb.open = true;
    for (int i = 0; i < 3; ++i) {
        frame.OnDataWindowCreated();
    }
    EXPECT_EQ(frame.GetDataWindowCount(), 3);

    // The user cancels the close: the closing mark goes again and nothing is saved.
    std::vector<int> modes;
    // A data window goes away while the question is still being answered. The count must drop to 2
    // at once and stay there, although the close as a whole is cancelled by the false.
    frame.SetCloseVdb([&](int mode) {
        modes.push_back(mode);
        EXPECT_TRUE(frame.IsClosing());
        frame.OnDataWindowDestroyed();
        return false;
    });
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());
    EXPECT_FALSE(frame.IsClosing());
    EXPECT_EQ(frame.GetDataWindowCount(), 2);
    EXPECT_TRUE(CProfile::GetBinary(kPlacement, "WindowPlacement").isEmpty());

    // Takes the place of the first callback. It removes the two windows left and marks the VDB
    // closed before it agrees, so the close can run to its end and store the placement.
    frame.SetCloseVdb([&](int mode) {
        modes.push_back(mode);
        frame.OnDataWindowDestroyed();
        frame.OnDataWindowDestroyed();
        vdb.open = false;
        return true;
    });
    EXPECT_TRUE(frame.close());
    // One call for each attempt to close, both with mode 0; a second question within one close
    // would make the list longer.
    EXPECT_EQ(modes, (std::vector<int>{0, 0}));
    EXPECT_EQ(frame.GetDataWindowCount(), 0);
    EXPECT_EQ(CProfile::GetBinary(kPlacement, "WindowPlacement").size(), 44);
}

TEST_F(MainFrame, ClosingWithoutAVdbAsksNothing)
{
    CMainFrame frame;
    frame.show();
    bool asked = false;
    // The assignment is also the return value: if the frame did ask, it would be told to go on,
    // and only the flag would give it away.
    frame.SetCloseVdb([&](int) { return asked = true; });
    // The exit command ends in an ordinary close, as the placement flag written at the end shows.
    frame.GetCommands().Execute(CMainFrame::kExitCommand);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_FALSE(asked);
    EXPECT_EQ(CProfile::GetInt(kPlacement, "FullScreen", -1), 0);
}

TEST_F(MainFrame, BarTogglesShowHideAndCheckTheirBars)
{
    CMainFrame frame;
    frame.show();
    CCommandMap& commands = frame.GetCommands();
    const std::vector<std::pair<int, QWidget*>> toggles = {
        {59426, frame.GetToolBar(59426)}, {59424, frame.GetToolBar(59424)}, {59427, frame.GetRulerBar()},
        {59425, frame.GetToolBar(59425)}, {59429, frame.GetToolBar(59429)}, {59440, frame.GetAudioBar()},
        {59393, frame.GetStatusBar()}};
    for (const auto& [id, bar] : toggles) {
        QAction* action = commands.Find(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_TRUE(action->isEnabled()) << id;
        EXPECT_TRUE(action->isChecked()) << id;
        // The action is triggered twice, so the bar goes from shown to hidden and back, and the
        // check mark must agree with it after each step.
        action->trigger();
        EXPECT_FALSE(bar->isVisible()) << id;
        EXPECT_FALSE(action->isChecked()) << id;
        action->trigger();
        EXPECT_TRUE(bar->isVisible()) << id;
        EXPECT_TRUE(action->isChecked()) << id;
    }
    // Closing a bar some other way unchecks it as well.
    frame.GetToolBar(59424)->hide();
    // No UpdateCommandUI comes in between: the check mark follows the bar's visibility by itself.
    EXPECT_FALSE(commands.Find(59424)->isChecked());

    // "Second Screen" does nothing, so it is not offered; run anyway, it changes nothing.
    EXPECT_FALSE(commands.Find(CMainFrame::kSecondScreenCommand)->isEnabled());
    // True means that the command was handled, even though nothing changed. The commands in the
    // loop below return false, as nothing takes them.
    EXPECT_TRUE(frame.OnCommand(CMainFrame::kSecondScreenCommand));
    EXPECT_FALSE(frame.IsSecondScreen());
    // The text bar's toggle is never enabled; run anyway, it shows and hides the bar.
    EXPECT_FALSE(commands.Find(CMainFrame::kToggleMyBarCommand)->isEnabled());
    // Commands that nothing handles yet stay disabled.
    for (const int id : {32788, 32776, 32990}) {
        EXPECT_FALSE(commands.Find(id)->isEnabled()) << id;
        EXPECT_FALSE(frame.OnCommand(id)) << id;
    }
    // Split wants an open VDB, Cascade and Tile a data window.
    for (const int id : {32977, 57650, 57651}) {
        EXPECT_FALSE(commands.Find(id)->isEnabled()) << id;
    }
}

TEST_F(MainFrame, ContextMenuIsTheBarsMenu)
{
    CMainFrame frame;
    frame.show();
    const std::unique_ptr<QMenu> context = frame.BuildContextMenu(3);
    // Menu 160 holds one popup, "Toolbars".
    ASSERT_EQ(context->actions().size(), 1);
    EXPECT_EQ(context->actions()[0]->text(), "Toolbars");
    const QMenu* menu = context->actions()[0]->menu();
    ASSERT_NE(menu, nullptr);
    std::vector<int> ids;
    for (const QAction* action : menu->actions()) {
        ids.push_back(action->isSeparator() ? 0 : GetCommandId(action));
    }
    // The 0 marks a separator. The commands are the ones that toggle the bars, with the status
    // bar's 59393 last before the separator.
    EXPECT_EQ(ids, (std::vector<int>{59426, 59424, 59427, 59425, 59429, 59440, 59393, 0, 32829}));
    EXPECT_EQ(menu->actions()[0]->text(), "V&DB");
    EXPECT_EQ(menu->actions()[6]->text(), "&Status Bar");
    EXPECT_TRUE(menu->actions()[0]->isChecked());
    // For these two numbers the result is a menu without entries, not null, so a caller can look
    // into it without a check.
    EXPECT_TRUE(frame.BuildContextMenu(1)->actions().isEmpty());
    EXPECT_TRUE(frame.BuildContextMenu(2)->actions().isEmpty());
}

TEST_F(MainFrame, TextBarIsHiddenAfterEveryLoad)
{
    CMainFrame frame;
    frame.show();
    CMyBar* text = frame.GetTextBar();
    EXPECT_EQ(text->objectName(), "123");
    EXPECT_EQ(text->GetEdit()->objectName(), "123");
    EXPECT_TRUE(text->GetEdit()->toPlainText().isEmpty());
    EXPECT_FALSE(text->isVisible());
    // The command is run directly, since its action is disabled and triggering that would do
    // nothing.
    frame.OnCommand(CMainFrame::kToggleMyBarCommand);
    EXPECT_TRUE(text->isVisible());
    // Saved while the text bar is visible, so the stored layout says shown; the bar is hidden
    // after loading all the same.
    frame.SaveBarState(kBars);
    frame.LoadBarState(kBars);
    EXPECT_FALSE(text->isVisible());

    // Without a font to start from, a fixed one of 11 pixels is used; a font that is passed in
    // comes back unchanged.
    const QFont fallback = CMyBar::TextFont(nullptr);
    EXPECT_EQ(fallback.family(), "MS Sans Serif");
    EXPECT_EQ(fallback.pixelSize(), 11);
    const QFont gui("Liberation Sans", 9);
    EXPECT_EQ(CMyBar::TextFont(&gui), gui);
}

TEST_F(MainFrame, AudioBarPassesItsCallsToItsContent)
{
    CMainFrame frame;
    EXPECT_EQ(frame.GetAudioBar()->objectName(), "59440");
    EXPECT_EQ(frame.GetAudioBar()->windowTitle(), "Audio channels");
    // Called before there is any content, this has nothing to pass on to. The list at the end
    // holds a single "Clear", the one made after the content was set.
    frame.ClearAudioBar();
    FakeAudioBar content;
    frame.SetAudioBarContent(&content);
    frame.RebuildAudioBar(nullptr);
    frame.PassAudioEvent(nullptr);
    frame.ClearAudioBar();
    EXPECT_EQ(content.calls, (std::vector<std::string>{"Rebuild", "OnEvent", "Clear"}));
}

TEST_F(MainFrame, ModePaneFollowsTheVdbAndThePlaybackClock)
{
    CMainFrame frame;
    const COLORREF menuText = GetSysColorRef(COLOR_MENUTEXT);
    // The first row has playback running with no database open: the closed database wins, in text
    // and in colour. In fast mode the factor is percent / 100, written as a fraction up to 1 (50
    // gives 1/2) and as its whole part with the exact value in brackets above that (250 gives
    // 2(2.5)). Mode 3 leaves the pane empty.
    const struct
    {
        bool open;
        bool playing;
        int mode;
        int64_t percent;
        int seconds;
        std::string text;
        COLORREF colour;
    } cases[] = {
        {false, true, 1, 100, 1, "No database is opened", menuText},
        {true, false, 1, 100, 1, "Normal mode", menuText},
        {true, true, 1, 100, 1, "Normal mode", RGB(255, 0, 0)},
        {true, false, 2, 50, 1, "Fast mode, factor = 1/2", menuText},
        {true, false, 2, 100, 1, "Fast mode, factor = 1/1", menuText},
        {true, false, 2, 250, 1, "Fast mode, factor = 2(2.5)", menuText},
        {true, false, 2, 0, 1, "Fast mode, factor = 0", menuText},
        {true, false, 4, 100, 5, "Step mode: 5 s", menuText},
        {true, false, 3, 100, 1, "", menuText},
    };
    for (const auto& c : cases) {
        vdb.open = c.open;
        loader.playing = c.playing;
        loader.mode = c.mode;
        loader.factorPercent = c.percent;
        // The same factor in its second form, kept in step with the percentage: 250 becomes 2.5.
        loader.speed = double(c.percent) / 100;
        loader.stepSeconds = c.seconds;
        // The frame reads the vdb and the loader during this call, so every field must be set
        // before it.
        frame.UpdateModeIndicator();
        EXPECT_EQ(PaneText(frame, 4), c.text) << c.text;
        COLORREF background = 0;
        COLORREF text = 0;
        frame.GetStatusBar()->GetPaneColors(4, background, text);
        EXPECT_EQ(text, c.colour) << c.text;
        EXPECT_EQ(background, GetSysColorRef(COLOR_BTNFACE)) << c.text;
    }

    frame.SetErrorCount(12, true);
    COLORREF background = 0;
    COLORREF text = 0;
    frame.GetStatusBar()->GetPaneColors(5, background, text);
    // As a COLORREF this is blue 0x40, green 0x40 and red 0xC0, a dark red, with light grey text
    // on it.
    EXPECT_EQ(background, 0x4040C0u);
    EXPECT_EQ(text, 0xC0C0C0u);
    int value = 0;
    frame.GetStatusBar()->GetPaneValue(5, value);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(frame.GetStatusBar()->GetPaneWidth(5),
              frame.GetStatusBar()->fontMetrics().horizontalAdvance("999999 "));
}

// The playback clock shows the minute it plays and the progress of a reading through the frame.
TEST_F(MainFrame, ThePlaybackClockShowsItsMinuteAndItsProgressHere)
{
    CMainFrame frame;
    // The frame makes itself the playback display when it is constructed; it need not be shown for
    // that.
    ASSERT_EQ(GetPlaybackDisplay(), &frame);
    frame.ShowMinutePath("00/00/12/34/");
    EXPECT_EQ(PaneText(frame, 3), "00/00/12/34/");

    CExtStatusBar* bar = frame.GetStatusBar();
    frame.ShowTimeProgress(1000, 1500);
    EXPECT_TRUE(bar->IsProgressShown());
    EXPECT_EQ(bar->GetProgressCtrl()->minimum(), 1000);
    EXPECT_EQ(bar->GetProgressCtrl()->maximum(), 1500);
    // The bar starts at its minimum, 1000, not at 0: positions are given on the same scale as the
    // two ends.
    EXPECT_EQ(bar->GetProgressCtrl()->value(), 1000);
    frame.SetTimeProgressPos(1200);
    EXPECT_EQ(bar->GetProgressCtrl()->value(), 1200);
    frame.HideTimeProgress();
    EXPECT_FALSE(bar->IsProgressShown());
}

TEST_F(MainFrame, OnlyTheLiveFrameIsThePlaybackDisplay)
{
    {
        CMainFrame frame;
        EXPECT_EQ(GetPlaybackDisplay(), &frame);
    }
    // The frame's destructor takes the registration back, so no pointer to a destroyed frame is
    // left for the playback clock to use.
    EXPECT_EQ(GetPlaybackDisplay(), nullptr);
}

} // namespace
