/*
 * Drives a static graph window with mouse events and commands, then reads the outcome from the
 * layer, the time axis and the ruler. A test opens the view, picks a mode through OnCommand where
 * it needs one, and presses, moves and releases at pixel positions. Time zooms act on the frame's
 * ruler, which the view's axis follows, while value zooms act on the layer. Expected zoom values
 * are converted from pixels before the gesture, because the gesture changes the very scales used
 * to convert them.
 */
#include "graph_test_support.h"

#include "core/cmd_ui.h"
#include "core/text_utils.h"
#include "shell/control_test_support.h"

#include <QScrollBar>

namespace {

// A static graph of one depth source on layer 0 (values 0 to 100 over 100 s) and one on each of the
// layers given, the ruler's data from -1000 s to 1000 s and its visible range the first 100 s.
class MultyGraphMouse : public StaticGraphWindowTest
{
protected:
    CMultyGraphView* Open(const std::vector<int>& otherLayers = {})
    {
        // The ruler is set before the window opens, and set again at every call, so a test that
        // opens several views starts each from the same 100 s.
        Ruler().SetDataRange(At(-1000000), At(1000000), 3);
        Ruler().SetVisibleRange(At(0), At(100000), 3);
        std::vector<Line> lines{{Source(depth), {{0, 0}, {50000, 50}, {100000, 100}}}};
        int sub = 0;
        for (const int layer : otherLayers) {
            // Counting sub up gives each further source an address of its own. The layer is stored
            // in its settings before OpenStatic builds the view from them.
            CESrc* source = Source(depth, ++sub);
            source->GetGraphSettings()->layer = layer;
            lines.push_back({source, {{10000, 5}, {20000, 6}}});
        }
        return OpenStatic(lines);
    }
    CRulerModel& Ruler() { return frame->GetRuler()->Model(); }
    // Uses the axis as it stands at the call, so a time needed for comparison after a zoom must be
    // taken before it.
    static CTimeValue TimeAt(const CMultyGraphView& view, int x)
    {
        return CTimeValue::FromMilliseconds(view.GetTimeAxis().XToTime(x));
    }
    // Makes one move straight to the end point and releases there. With equal points it is a plain
    // click.
    static void Drag(QWidget& view, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
    {
        SendMouse(view, QEvent::MouseButtonPress, from, button);
        SendMouse(view, QEvent::MouseMove, to, button);
        SendMouse(view, QEvent::MouseButtonRelease, to, button);
    }
    static std::int64_t VisibleSpan(const CRulerModel& ruler)
    {
        return (ruler.GetVisibleEnd() - ruler.GetVisibleStart()).Milliseconds();
    }
};

TEST_F(MultyGraphMouse, AZoomDragSetsBothRanges)
{
    CMultyGraphView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->OnCommand(CMultyGraphView::kZoomMode));
    const CGraphLayer& layer = *view->FindLayer(0);
    // The drag covers 100 pixels both ways, well beyond the 20 that still count as a click.
    const QPoint from(150, 60);
    const QPoint to(250, 160);
    // Pixel rows grow downwards, so the lower end of the drag, 160, gives the low value and 60 the
    // high one.
    const double low = layer.YToValue(160);
    const double high = layer.YToValue(60);
    const CTimeValue start = TimeAt(*view, 150);
    const CTimeValue end = TimeAt(*view, 250);
    Drag(*view, from, to);
    EXPECT_NEAR(layer.GetLow(), low, 1e-9);
    EXPECT_NEAR(layer.GetHigh(), high, 1e-9);
    EXPECT_EQ(Ruler().GetVisibleStart(), start);
    EXPECT_EQ(Ruler().GetVisibleEnd(), end);
    EXPECT_EQ(view->GetTimeAxis().m_end, end) << "the window follows the ruler";
    EXPECT_FALSE(view->IsDragging());
}

// A drag of 20 pixels or less either way is a click: twice as close about the point.
TEST_F(MultyGraphMouse, AClickZoomsInByTwo)
{
    // The last two steps stay within 20 pixels in one direction only, which is already enough to
    // make the drag a click.
    for (const QPoint step : {QPoint(0, 0), QPoint(20, 60), QPoint(60, 20)}) {
        CMultyGraphView* view = Open();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->OnCommand(CMultyGraphView::kZoomMode));
        const CGraphLayer& layer = *view->FindLayer(0);
        const QPoint at(200, 100);
        const double span = layer.GetHigh() - layer.GetLow();
        const double value = layer.YToValue(100);
        const CTimeValue time = TimeAt(*view, 200);
        Drag(*view, at, at + step);
        EXPECT_NEAR(layer.GetHigh() - layer.GetLow(), span / 2, 1e-9) << step.x();
        // The new range is centred on the point pressed, wherever the button is released: a span
        // of 100 around the value 50 becomes 25 to 75.
        EXPECT_NEAR(layer.GetLow(), value - span / 4, 1e-9) << step.x();
        // A quarter of the visible 100000 ms is 25000; the ruler must reach one millisecond
        // further on both sides, 50002 ms in all.
        EXPECT_EQ(Ruler().GetVisibleStart(), time - Ms(25001)) << step.x();
        EXPECT_EQ(Ruler().GetVisibleEnd(), time + Ms(25001)) << step.x();
        // Hides this pass's window before the next pass opens a new one.
        graph->ShowWindow(false);
    }
}

TEST_F(MultyGraphMouse, TheRightButtonZoomsOutByTwo)
{
    CMultyGraphView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->OnCommand(CMultyGraphView::kZoomMode));
    const CGraphLayer& layer = *view->FindLayer(0);
    const double span = layer.GetHigh() - layer.GetLow();
    const double value = layer.YToValue(120);
    const CTimeValue time = TimeAt(*view, 300);
    SendMouse(*view, QEvent::MouseButtonPress, QPoint(300, 120), Qt::RightButton);
    // The flag holds only between press and release; the ranges are compared after the release.
    EXPECT_TRUE(view->IsZoomingOut());
    SendMouse(*view, QEvent::MouseButtonRelease, QPoint(300, 120), Qt::RightButton);
    EXPECT_FALSE(view->IsZoomingOut());
    EXPECT_NEAR(layer.GetHigh() - layer.GetLow(), 2 * span, 1e-9);
    // The doubled range runs from value - span to value + span, so the point clicked ends up in
    // its middle.
    EXPECT_NEAR(layer.GetLow(), value - span, 1e-9);
    EXPECT_EQ(Ruler().GetVisibleStart(), time - Ms(100000));
    EXPECT_EQ(Ruler().GetVisibleEnd(), time + Ms(100000));

    // Back to the layer's own range, then to the whole data as well.
    EXPECT_TRUE(view->OnCommand(CMultyGraphView::kVerticalActualSize));
    EXPECT_NEAR(layer.GetLow(), layer.MinValue(), 1e-9);
    EXPECT_NEAR(layer.GetHigh(), layer.MaxValue(), 1e-9);
    // The vertical command must leave time alone: the 200 s from zooming out are still there until
    // kActualSize goes back to the whole data.
    EXPECT_EQ(VisibleSpan(Ruler()), 200000);
    EXPECT_TRUE(view->OnCommand(CMultyGraphView::kActualSize));
    EXPECT_EQ(Ruler().GetVisibleStart(), At(-1000000));
}

TEST_F(MultyGraphMouse, AGrabbedLayerGoesOnTopKeepingItsKey)
{
    CMultyGraphView* view = Open({2});
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->OnCommand(CMultyGraphView::kLayersMode));
    const int width = view->width() - view->GetScrollBar()->width();
    CGraphLayer* second = view->FindLayer(2);
    // The layer's grab box starts at its number times an eleventh of the width without the scroll
    // bar. The eleventh is cut to whole pixels before it is multiplied, and 5 pixels more lead
    // inside the box.
    const QPoint box(2 * (width / 11) + 5, second->m_bandTopY + 5);
    int index = -1;
    EXPECT_EQ(view->HitTest(box, index), CMultyGraphView::HitMove);
    EXPECT_EQ(index, 2);
    SendMouse(*view, QEvent::MouseButtonPress, box);
    // The pointer was taken before the press, so this also proves that the layer object itself
    // changes place and is not copied.
    EXPECT_EQ(&view->LayerAt(10), second);
    EXPECT_EQ(view->LayerAt(10).m_key, 2);
    EXPECT_EQ(view->LayerAt(10).m_shortLabel, "1");
    // The two layers trade places: had those above moved down by one, place 2 would now hold key
    // 3.
    EXPECT_EQ(view->LayerAt(2).m_key, 10);
    EXPECT_EQ(view->FindLayer(2), second);

    // Moved past the window's bottom, the band is shifted back inside.
    SendMouse(*view, QEvent::MouseMove, box + QPoint(0, view->height()));
    SendMouse(*view, QEvent::MouseButtonRelease, box + QPoint(0, view->height()));
    EXPECT_DOUBLE_EQ(second->m_bandBottom, 1.0);
    // The band keeps its height of a ninth of the window, so with its bottom at 1 its top is at
    // 8/9.
    EXPECT_NEAR(second->m_bandTop, 8.0 / 9, 1e-12);
    EXPECT_EQ(second->m_bandBottomY, view->height());
    EXPECT_EQ(second->m_fieldsBound, 1) << "its sources stay bound";
}

TEST_F(MultyGraphMouse, EdgesStopTwoPercentApart)
{
    CMultyGraphView* view = Open({2, 3});
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->OnCommand(CMultyGraphView::kLayersMode));
    const int width = view->width() - view->GetScrollBar()->width();
    // 40 pixels into the column, not 5 as for the grab box, so that the press takes an edge
    // instead of moving the band. The hit tests below confirm it.
    const int x = 2 * (width / 11) + 40;
    CGraphLayer* second = view->FindLayer(2);
    CGraphLayer* third = view->FindLayer(3);

    const QPoint bottomEdge(x, second->m_bandBottomY - 2);
    int index = -1;
    ASSERT_EQ(view->HitTest(bottomEdge, index), CMultyGraphView::HitBottomEdge);
    // Dragging to row 0 would carry the bottom edge past the top one; it must stop 0.02 of the
    // window's height below it.
    Drag(*view, bottomEdge, QPoint(x, 0));
    EXPECT_NEAR(second->m_bandBottom, second->m_bandTop + 0.02, 1e-12);

    const QPoint topEdge(x, third->m_bandTopY + 2);
    ASSERT_EQ(view->HitTest(topEdge, index), CMultyGraphView::HitTopEdge);
    // The third layer is still at place 3, since taking the second only exchanged that one with
    // the top.
    EXPECT_EQ(index, 3);
    Drag(*view, topEdge, QPoint(x, view->height() + 50));
    EXPECT_NEAR(third->m_bandTop, third->m_bandBottom - 0.02, 1e-12);
    // The edge that is not dragged stays put: the bottom is still 2/9, so the top stops at about
    // 0.202.
    EXPECT_NEAR(third->m_bandBottom, 2.0 / 9, 1e-12);
}

TEST_F(MultyGraphMouse, ACursorReleasedLeftOfThePlotLandsInsideIt)
{
    CMultyGraphView* view = Open();
    ASSERT_NE(view, nullptr);
    view->OnEvent(Command(POS, 50000).get());
    const int x = view->GetTimeAxis().TimeToX(At(50000));
    const QPoint framePlace = FrameOf(graph)->pos();
    // A press 3 pixels beside the cursor line still takes hold of it.
    SendMouse(*view, QEvent::MouseButtonPress, QPoint(x + 3, 100));
    EXPECT_TRUE(view->IsDragging());
    SendMouse(*view, QEvent::MouseMove, QPoint(x - 40, 100));
    // The cursor goes to the mouse's own pixel; the 3 pixels between press and line are not
    // carried along.
    EXPECT_EQ(view->GetCursorTime(), TimeAt(*view, x - 40));
    EXPECT_EQ(Ruler().GetPosition(), TimeAt(*view, x - 40));
    // Pixel 2 lies left of the plot, so the release must put both cursor and ruler at the first
    // pixel inside the plot's left edge.
    SendMouse(*view, QEvent::MouseButtonRelease, QPoint(2, 100));
    const CTimeValue inside = TimeAt(*view, view->GetTimeAxis().m_plotLeft + 1);
    EXPECT_EQ(view->GetCursorTime(), inside);
    EXPECT_EQ(Ruler().GetPosition(), inside);
    EXPECT_FALSE(view->IsDragging());
    EXPECT_EQ(FrameOf(graph)->pos(), framePlace) << "taking the cursor does not move the frame";
}

// Cuts to whole seconds and drops full days. Callers add 500 ms to round: 59600 + 500 is 60100,
// shown as 00:01:00.
std::string Clock(std::int64_t ms)
{
    return StringFormat("%02d:%02d:%02d", int(ms / 3600000 % 24), int(ms / 60000 % 60), int(ms / 1000 % 60));
}

// Pads on the left to eight characters, so 5.25 becomes two spaces and 5.2500. Longer texts stay
// whole, and the size test keeps the unsigned subtraction from wrapping.
std::string Value8(double value)
{
    const std::string text = FixedText(value, 4);
    return std::string(text.size() < 8 ? 8 - text.size() : 0, ' ') + text;
}

TEST_F(MultyGraphMouse, MeasureShowsTheStartAndTheChange)
{
    CMultyGraphView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->OnCommand(CMultyGraphView::kMeasureMode));
    EXPECT_TRUE(view->HandlesMouse());
    const CGraphLayer& layer = *view->FindLayer(0);
    SendMouse(*view, QEvent::MouseButtonPress, QPoint(150, 100));
    ASSERT_TRUE(view->IsDragging());
    EXPECT_TRUE(view->GetMeasureTip()->isVisible());
    // Moving left of the start makes the time change negative. The expected text therefore has a
    // fixed minus sign and takes the span as start minus end.
    SendMouse(*view, QEvent::MouseMove, QPoint(100, 160));
    // Values are read at the middle of the pixel row, hence the added half, while times use the
    // whole pixel column.
    const double start = layer.YToValue(100.5);
    const std::int64_t startTime = view->GetTimeAxis().XToTime(150);
    const std::int64_t span = startTime - view->GetTimeAxis().XToTime(100);
    // The two escapes are single bytes, the bullet and the plus-minus sign of Windows-1252. The
    // space after each ends the escape.
    EXPECT_EQ(view->GetMeasureText(), "\x95 (" + Clock(startTime + 500) + ", " + Value8(start) + ") \xB1 (-" +
                                          Clock(span + 500) + ", " + Value8(layer.YToValue(160.5) - start) +
                                          ")");
    EXPECT_EQ(view->GetLastPoint(), QPoint(100, 160));

    // The bottom row is outside the plot, so there is no change to show, but the measurement goes
    // on until the release.
    SendMouse(*view, QEvent::MouseMove, QPoint(100, view->height() - 1));
    EXPECT_EQ(view->GetMeasureText(), "\x95 (" + Clock(startTime + 500) + ", " + Value8(start) + ")")
        << "outside the layer's plot only the start";
    SendMouse(*view, QEvent::MouseButtonRelease, QPoint(120, 110));
    EXPECT_FALSE(view->IsDragging());
    EXPECT_FALSE(view->GetMeasureTip()->isVisible());
    // The release point is recorded too, not only the points of moves.
    EXPECT_EQ(view->GetLastPoint(), QPoint(120, 110));

    SendMouse(*view, QEvent::MouseButtonPress, QPoint(120, view->height() - 1));
    EXPECT_FALSE(view->IsDragging()) << "nothing starts outside the layer's plot";
}

TEST_F(MultyGraphMouse, TheScrollBarPansTheCurrentLayer)
{
    CMultyGraphView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetScrollPage(), CMultyGraphView::kScrollRange) << "the whole range shows";
    const CGraphLayer& layer = *view->FindLayer(0);
    // The layer's full range, not the visible one, is what the bar's whole scroll range stands
    // for.
    const double raw = layer.MaxValue() - layer.MinValue();
    EXPECT_TRUE(view->OnCommand(CMultyGraphView::kZoomMode));
    // A click without movement halves the visible range, which halves the page. The tolerance of 1
    // allows for rounding to whole scroll units.
    Drag(*view, QPoint(200, 100), QPoint(200, 100));
    EXPECT_NEAR(view->GetScrollPage(), CMultyGraphView::kScrollRange / 2, 1);
    EXPECT_TRUE(view->GetScrollBar()->isEnabled());
    EXPECT_EQ(view->GetScrollBar()->pageStep(), view->GetScrollPage());
    const double low = layer.GetLow();
    const int position = view->GetScrollPosition();
    const int line = view->GetScrollPage() / 20;
    view->GetScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_NEAR(view->GetScrollPosition(), position + line, 1);
    // With half the range visible, a step is a twentieth of the page, a fortieth of the full
    // range: 2.5 for a full range of 100. The position grows downwards and the values upwards, so
    // low falls.
    EXPECT_NEAR(layer.GetLow(), low - line * raw / CMultyGraphView::kScrollRange, 1e-9)
        << "down the bar, down the values";
}

TEST_F(MultyGraphMouse, ModesAndTheirCommands)
{
    CMultyGraphView* view = Open();
    // The second view never gets a command, so it must go on taking double clicks whatever mode
    // the first is in.
    CMultyGraphView* other = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(other, nullptr);
    const std::pair<int, int> modes[] = {{CMultyGraphView::kMeasureMode, CMultyGraphView::ModeMeasure},
                                         {CMultyGraphView::kZoomMode, CMultyGraphView::ModeZoom},
                                         {CMultyGraphView::kLayersMode, CMultyGraphView::ModeLayers},
                                         {CMultyGraphView::kDefaultMode, CMultyGraphView::ModeDefault}};
    for (const auto& [command, mode] : modes) {
        EXPECT_TRUE(view->OnCommand(command));
        EXPECT_EQ(view->GetMode(), mode);
        EXPECT_EQ(view->TakesDoubleClicks(), mode == CMultyGraphView::ModeDefault);
        EXPECT_TRUE(other->TakesDoubleClicks()) << "the switch acts per window";
        CCmdUI states[4];
        view->OnUpdateDefaultMode(states[0]);
        view->OnUpdateMeasureMode(states[1]);
        view->OnUpdateZoom(states[2]);
        view->OnUpdateLayers(states[3]);
        // The states must be filled in the order of the mode numbers, because the index is
        // compared with the mode itself. Exactly one of the four is checked at a time.
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(states[i].enabled);
            EXPECT_EQ(states[i].checked, i == mode);
        }
    }
    CCmdUI setup;
    view->OnUpdateGraphSetup(setup);
    EXPECT_FALSE(setup.enabled) << "without the application's set-up";
    CMultyGraphView::SetSetupCommand([] {});
    view->OnUpdateGraphSetup(setup);
    EXPECT_TRUE(setup.enabled);
    // The command is set on the class, not on a view, so it would stay for later tests if it were
    // not taken back.
    CMultyGraphView::SetSetupCommand(nullptr);

    // The legend shows and hides.
    ASSERT_NE(view->GetLegend(), nullptr);
    auto* legend = static_cast<FakeLegendDialog*>(view->GetLegend());
    // Forgets the calls made while the window opened, so that the list below holds only those of
    // the two commands.
    legend->calls.clear();
    EXPECT_TRUE(view->OnCommand(CGraphView::kLegend));
    CCmdUI shown;
    view->OnUpdateLegend(shown);
    EXPECT_TRUE(shown.enabled);
    EXPECT_TRUE(shown.checked);
    EXPECT_TRUE(view->OnCommand(CGraphView::kLegend));
    EXPECT_EQ(legend->calls, (std::vector<std::string>{"show", "update-layers", "hide"}));
}

TEST_F(MultyGraphMouse, TheLayerDialogEditsALayersFlags)
{
    CMultyGraphView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->OnCommand(CMultyGraphView::kLayersMode));
    // The answer is queued before the press because the dialog is asked for while the press is
    // handled. It is the opposite of the layer's present flags in all six fields, so a flag that
    // is not taken over shows up.
    dialogs.Answer(IDOK, DlgLayerData{0, 0, 0, 1, 0, 0});
    SendMouse(*view, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
    ASSERT_EQ(dialogs.calls.back(), "Layer");
    const auto& given = dialogs.Given<DlgLayerData>(dialogs.given.size() - 1);
    EXPECT_EQ((std::vector<int>{given.border, given.xLabels, given.leftLabels, given.rightLabels, given.xGrid,
                                given.yGrid}),
              (std::vector<int>{1, 1, 1, 0, 1, 1}));
    const CGraphLayer& first = *view->FindLayer(0);
    EXPECT_FALSE(first.m_frame);
    EXPECT_FALSE(first.m_timeLabels);
    EXPECT_FALSE(first.m_leftLabels);
    EXPECT_TRUE(first.m_rightLabels);
    EXPECT_FALSE(first.m_verticalGrid);
    EXPECT_FALSE(first.m_horizontalGrid);
    // The margin belongs to the time axis, not to the layer, so changing one layer's flag must
    // reach the axis as well.
    EXPECT_TRUE(view->GetTimeAxis().m_rightLabelsMargin) << "an active layer now shows right labels";
}

} // namespace
