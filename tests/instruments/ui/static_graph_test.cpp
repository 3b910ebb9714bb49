/*
 * Opens a graph window over short in-memory series and checks the value ranges, bands and pixels
 * it produces. A test makes its sources, sets their layer or colour, and hands them with their
 * samples (milliseconds, value) to OpenStatic; it then reads the layers' geometry from the view or
 * colours from a grabbed image. The cursor, the legend and repainting are driven by POS, JUMP,
 * SHOW and UPDATE_NON_SHOW events passed straight to the view. Repaints are counted after the
 * event loop has run, because they arrive through it.
 */
#include "graph_test_support.h"

#include "shell/control_test_support.h"

#include <QScrollBar>
#include <cmath>

namespace {

class StaticGraph : public StaticGraphWindowTest
{
protected:
    // Gives a reference into the source itself: a test writes layer and colour through it before
    // the window opens, and reads the cursor value back through it afterwards.
    static CGraphSettings& Options(CESrc* source) { return *source->GetGraphSettings(); }
};

// Layer 0 holds two sources, layer 1 (the logic layer) two logic sources, layer 2 a constant source.
TEST_F(StaticGraph, AutoRangeAllRangesTheLayersOverTheirSources)
{
    // The two depth sources keep the layer they start with, which is 0, and the alarm sources
    // below come to layer 1 in the same way; the constant source alone is moved by hand.
    CESrc* deep = Source(depth, 1);
    CESrc* shallow = Source(depth, 2);
    CESrc* constant = Source(count, 3);
    Options(constant).layer = 2;
    CMultyGraphView* view = OpenStatic({{deep, {{1000, 10}, {2000, 30}}},
                                        {shallow, {{1000, 0}, {2000, 20}}},
                                        {Source(alarm, 4), {{1000, 0}, {2000, 1}}},
                                        {Source(alarm, 5), {{1000, 1}}},
                                        {constant, {{1000, 7}, {2000, 7}}}});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetCurrentTraceKey(), 0);
    const CGraphLayer& first = *view->FindLayer(0);
    // The two sources span 0 .. 20 and 10 .. 30, so the layer must take the union 0 .. 30; 5 % of
    // 30 is 1.5.
    EXPECT_DOUBLE_EQ(first.MinValue(), -1.5) << "0 .. 30 and 5 % each way";
    EXPECT_DOUBLE_EQ(first.MaxValue(), 31.5);
    EXPECT_DOUBLE_EQ(first.GetLow(), -1.5);
    EXPECT_EQ(first.m_fieldsBound, 2);
    const CGraphLayer& logic = *view->FindLayer(1);
    // The logic samples lie between 0 and 1, which the 5 % rule would turn into -0.05 .. 1.05. The
    // logic layer does not follow that rule: with two sources it runs from -1 to 4.
    EXPECT_EQ(logic.MinValue(), -1.0);
    EXPECT_EQ(logic.MaxValue(), 4.0) << "two logic sources";
    const CGraphLayer& flat = *view->FindLayer(2);
    EXPECT_DOUBLE_EQ(flat.MinValue(), 7);
    // Here 5 % of a zero span would still be zero, and the pixels per unit would come from a
    // division by zero. The small upper margin keeps that scale finite, as the next check demands.
    EXPECT_NEAR(flat.MaxValue(), 7.00001, 1e-9) << "a constant source still gives a span";
    EXPECT_TRUE(std::isfinite(flat.m_pixelsPerUnit));
    // No source is on layer 5, so it stays inactive and shows the range 0 .. 100.
    const CGraphLayer& unused = *view->FindLayer(5);
    EXPECT_FALSE(unused.m_active);
    EXPECT_EQ(unused.MinValue(), 0);
    EXPECT_EQ(unused.MaxValue(), 100);
    EXPECT_EQ(view->GetScrollPage(), CMultyGraphView::kScrollRange) << "the scroll bar shows layer 0 whole";
    EXPECT_EQ(view->GetScrollPosition(), 0);
}

// A layer's range covers every source on it, constant ones included, in any order.
TEST_F(StaticGraph, ALayerRangesOverEachOfItsSources)
{
    // The margin is 5 % of the span over all constants: 5 and 7 span 2, so 0.1 each way gives 4.9
    // .. 7.1; -3 and 2 span 5, so 0.25 gives -3.25 .. 2.25. The first two cases are the same
    // values in opposite order, so a range that kept just the first or the last source would fail
    // one of them.
    const struct
    {
        std::vector<double> constants;
        double low;
        double high;
    } cases[] = {{{5, 7}, 4.9, 7.1}, {{7, 5}, 4.9, 7.1}, {{-3, -3, 2}, -3.25, 2.25}, {{0, 4}, -0.2, 4.2}};
    // Runs on across the cases, so no two sources of the test share a sub number.
    int sub = 1;
    for (const auto& c : cases) {
        std::vector<Line> lines;
        for (const double value : c.constants) {
            // Two equal samples give the source no span of its own; whatever span the layer has
            // must come from comparing sources.
            lines.push_back({Source(depth, sub++), {{1000, value}, {2000, value}}});
        }
        CMultyGraphView* view = OpenStatic(lines);
        ASSERT_NE(view, nullptr);
        const CGraphLayer& layer = *view->FindLayer(0);
        EXPECT_DOUBLE_EQ(layer.MinValue(), c.low) << c.constants.front();
        EXPECT_DOUBLE_EQ(layer.MaxValue(), c.high) << c.constants.front();
    }
}

TEST_F(StaticGraph, AWindowWithoutSeriesDoesNotRangeItself)
{
    CChannel* channel = MakeChannel("VIEWS", {Source(depth)}, "Views");
    // The view kind has to be in the page state before ShowWindow, which creates the view from it.
    // This test goes round OpenStatic because it wants a window with no series.
    channel->GetPageState().viewKind = Kind("MULTY_G");
    ASSERT_TRUE(channel->ShowWindow(true));
    auto* view = dynamic_cast<CMultyGraphView*>(FrameOf(channel)->GetView());
    ASSERT_NE(view, nullptr);
    // A key other than 0, which ranging would select, shows that the refused AutoRangeAll leaves
    // the current trace alone.
    view->SetCurrentTraceKey(3);
    EXPECT_FALSE(view->AutoRangeAll());
    EXPECT_EQ(view->GetCurrentTraceKey(), 3);
    for (int i = 0; i < CMultyGraphView::kLayerCount; ++i) {
        // LayerAt goes by position and FindLayer by key; in a window that was not ranged the two
        // agree.
        EXPECT_EQ(view->LayerAt(i).m_key, i);
        EXPECT_FALSE(view->LayerAt(i).m_active);
    }
}

TEST_F(StaticGraph, LayersLieInBandsOfNinths)
{
    std::vector<Line> lines;
    for (int key = 0; key < CMultyGraphView::kLayerCount; ++key) {
        // Numbers from 10 upward keep these sources apart from each other and from number 30
        // below.
        CESrc* source = Source(depth, 10 + key);
        Options(source).layer = key;
        lines.push_back({source, {{1000, double(key)}, {2000, double(key) + 1}}});
    }
    // Key 11 is one past the last layer. Its source must not be bound to another layer instead, or
    // that layer's m_fieldsBound would be 2.
    CESrc* nowhere = Source(depth, 30);
    Options(nowhere).layer = 11;
    lines.push_back({nowhere, {{1000, 1}}});
    CMultyGraphView* view = OpenStatic(lines);
    ASSERT_NE(view, nullptr);
    const int height = view->height();
    for (int key = 0; key < CMultyGraphView::kLayerCount; ++key) {
        const CGraphLayer& layer = *view->FindLayer(key);
        // Keys 0 and 1 take the whole height, keys 2 to 10 one ninth each from the top down. With
        // a height of 900, key 4 runs from 2/9 to 3/9, that is from 200 to 300. Adding 0.5 rounds
        // to the nearest pixel, so the bottom of one band is the top of the next.
        const double top = key >= 2 ? (key - 2) / 9.0 : 0.0;
        const double bottom = key >= 2 ? (key - 1) / 9.0 : 1.0;
        EXPECT_EQ(layer.m_bandTopY, int(height * top + 0.5)) << key;
        EXPECT_EQ(layer.m_bandBottomY, int(height * bottom + 0.5)) << key;
        EXPECT_EQ(layer.m_fieldsBound, 1) << "a layer key outside 0 to 10 is drawn nowhere";
    }
    // The label runs one behind the key from key 2 on: key 2 shows "1", and key 4 shows "3" in the
    // label box test.
    EXPECT_EQ(view->FindLayer(2)->m_shortLabel, "1");
    EXPECT_EQ(view->FindLayer(10)->m_frameColour, RGB(127, 127, 255));
}

// Three samples in one pixel column averaged in integers: ((y1 + y2) / 2 * 2 + y3) / 3.
TEST_F(StaticGraph, AnAverageColumnInIntegers)
{
    CESrc* source = Source(depth);
    Options(source).colour = std::int32_t(RGB(255, 0, 0));
    CMultyGraphView* view = OpenStatic({{source, {{0, 0}, {50000, 100}}}});
    ASSERT_NE(view, nullptr);
    CGraphLayer& layer = *view->FindLayer(0);
    // Grid lines could colour the very pixels that are compared below.
    layer.m_horizontalGrid = layer.m_verticalGrid = false;
    const int top = layer.m_plotTopY + 10;
    // y 10, 11 and 12 below the top fold to 10; the mean would be 11.
    CStaticData& series = *graph->GetSeries()[0];
    // In pixel rows below the plot's top: (10 + 11) / 2 is 10 in integers, and (10 * 2 + 12) / 3 =
    // 32 / 3 is 10 again. YToValue turns the wanted row into a value, so the sample comes back to
    // that row when it is drawn.
    series.Append(At(90001), *Value(source, layer.YToValue(top), 0));
    series.Append(At(90002), *Value(source, layer.YToValue(top + 1), 0));
    series.Append(At(90003), *Value(source, layer.YToValue(top + 2), 0));
    // The fourth sample lies in a later column at row top, so the line that leaves an averaged
    // column at row top is level.
    series.Append(At(95000), *Value(source, layer.YToValue(top), 0));
    const CGraphTimeAxis& time = view->GetTimeAxis();
    // If the samples fell into different columns there would be nothing to fold, and the checks
    // below would prove nothing.
    ASSERT_EQ(time.TimeToX(At(90001)), time.TimeToX(At(90003)));
    EXPECT_TRUE(view->OnCommand(CGraphView::kAverage));
    const QImage picture = view->grab().toImage();
    const int x = time.TimeToX(At(90003));
    // One pixel to the right of the column the line towards the fourth sample is seen by itself.
    // An exact mean would start it at top + 1, the row that the next check wants free of the
    // trace.
    EXPECT_EQ(picture.pixelColor(x + 1, top), QColor(255, 0, 0));
    EXPECT_NE(picture.pixelColor(x + 1, top + 1), QColor(255, 0, 0));

    EXPECT_TRUE(view->OnCommand(CGraphView::kMaximal));
    EXPECT_EQ(view->grab().toImage().pixelColor(x + 1, top), QColor(255, 0, 0)) << "the highest point";
    EXPECT_TRUE(view->OnCommand(CGraphView::kMinimal));
    const QImage lowest = view->grab().toImage();
    // Looked at in column x itself, since from row top + 2 the line climbs to the fourth sample
    // and may have left that row one pixel further on.
    EXPECT_EQ(lowest.pixelColor(x, top + 2), QColor(255, 0, 0)) << "the lowest point, then up to the next";
}

// The value at the cursor is the last sample's at or before the cursor time.
TEST_F(StaticGraph, ValuesAtTheCursor)
{
    CESrc* source = Source(depth);
    CMultyGraphView* view = OpenStatic({{source, {{10000, 1}, {20000, 2}, {30000, 3}}}});
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(dialogs.legends.empty());
    FakeLegendDialog& legend = *dialogs.legends.back();
    struct Case
    {
        std::int64_t cursor;
        bool has;
        double value;
    };
    // Both ends are tried to the millisecond. 19999 still has the first sample, 20000 the second.
    // Past the last sample there is no value: 30001 gives none, although 30000 gives 3.
    const Case cases[] = {{9999, false, 0}, {10000, true, 1}, {19999, true, 1}, {20000, true, 2},
                          {25000, true, 2}, {30000, true, 3}, {30001, false, 0}};
    for (const Case& c : cases) {
        // The cursor moves only to a time of another pixel column.
        view->OnEvent(Command(POS, 90000).get());
        // The move to 90000 reaches the legend as well; clearing here leaves the calls of the move
        // under test. Without that move, neighbouring cases such as 9999 and 10000 could share a
        // pixel column and the second would do nothing.
        legend.calls.clear();
        view->OnEvent(Command(POS, c.cursor).get());
        EXPECT_EQ(view->GetCursorTime(), At(c.cursor));
        EXPECT_EQ(Options(source).hasValue, c.has) << c.cursor;
        if (c.has) {
            // The value is compared just where there is one; what it holds without hasValue is
            // left open.
            EXPECT_EQ(Options(source).cursorValue, c.value) << c.cursor;
        }
        EXPECT_EQ(legend.calls, std::vector<std::string>{"update"});
    }
}

TEST_F(StaticGraph, EventsWithATimeRepaintTheWindow)
{
    CMultyGraphView* view = OpenStatic({{Source(depth), {{10000, 1}}}});
    ASSERT_NE(view, nullptr);
    view->OnEvent(Command(JUMP, 10000).get());
    // Lets the repaint caused by the JUMP happen before the counter is attached, so that it is not
    // counted.
    QApplication::processEvents();
    PaintCounter painted(view);
    for (const int command : {JUMP, POS, SHOW}) {
        // An invalid time marks the command as untimed. The event is a raw pointer that the test
        // must free, hence the unique_ptr.
        const std::unique_ptr<CEvent> untimed(CEvent::CEventCommand(CTimeValue::Invalid(), command));
        view->OnEvent(untimed.get());
    }
    // Repaints are delivered through the event loop, so a count of zero means something once it
    // has run.
    QApplication::processEvents();
    EXPECT_EQ(painted.paints, 0);
    EXPECT_EQ(view->GetCursorTime(), At(10000));

    // SHOW carries 20000 and repaints, yet the cursor stays at the 10000 of the JUMP.
    view->OnEvent(Command(SHOW, 20000).get());
    QApplication::processEvents();
    EXPECT_GT(painted.paints, 0);
    EXPECT_EQ(view->GetCursorTime(), At(10000)) << "only POS and JUMP move the cursor";
}

// Brought to a time, the window lays out, fills its legend and draws once, with the SHOW.
TEST_F(StaticGraph, ValuesKeptForTheShowChangeNothingUntilIt)
{
    CMultyGraphView* view = OpenStatic({{Source(depth), {{10000, 1}, {20000, 2}}}});
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(dialogs.legends.empty());
    FakeLegendDialog& legend = *dialogs.legends.back();
    view->OnEvent(Command(JUMP, 10000).get());
    QApplication::processEvents();
    PaintCounter painted(view);
    // Drops what opening and the JUMP told the legend, so that the later comparisons see the calls
    // made from here on.
    legend.calls.clear();
    for (const std::int64_t ms : {11000, 15000, 20000}) {
        // The three times are on or between the samples and would each give a cursor value; none
        // may reach the screen or the legend before the SHOW.
        view->OnEvent(Command(UPDATE_NON_SHOW, ms).get());
    }
    QApplication::processEvents();
    EXPECT_EQ(painted.paints, 0);
    EXPECT_TRUE(legend.calls.empty());

    view->OnEvent(Command(SHOW, 20000).get());
    QApplication::processEvents();
    EXPECT_GT(painted.paints, 0);
    // One update for the SHOW, not one for each of the three values held back.
    EXPECT_EQ(legend.calls, std::vector<std::string>{"update"});
}

// The cursor line inverts what lies under it; Layers mode shows no cursor.
TEST_F(StaticGraph, TheCursorLineIsDrawnOverThePicture)
{
    CMultyGraphView* view = OpenStatic({{Source(depth), {{10000, 1}, {20000, 2}}}});
    ASSERT_NE(view, nullptr);
    view->OnEvent(Command(POS, 50000).get());
    const int x = view->GetTimeAxis().TimeToX(At(50000));
    const QColor background = ToQColor(view->Settings().background);
    // Inverting takes each colour channel from 255, so the expected colour follows the background
    // setting whatever it is.
    const QColor inverted(255 - background.red(), 255 - background.green(), 255 - background.blue());
    QImage picture = view->grab().toImage();
    EXPECT_EQ(picture.pixelColor(x, 2), inverted);
    EXPECT_EQ(picture.pixelColor(x + 1, 2), inverted) << "3 pixels wide";
    EXPECT_EQ(picture.pixelColor(x - 1, 2), inverted);
    // Two pixels from the centre is outside the 3 pixel line, so this colour must come from the
    // tick. At row 5 the same column is background again: the tick ends above it.
    EXPECT_EQ(picture.pixelColor(x + 2, 0), inverted) << "a tick at the top";
    EXPECT_EQ(picture.pixelColor(x + 2, 5), background);
    EXPECT_EQ(Pixel(*view, x, 2), background) << "never drawn into the picture";

    EXPECT_TRUE(view->OnCommand(CMultyGraphView::kLayersMode));
    picture = view->grab().toImage();
    EXPECT_NE(picture.pixelColor(x, view->height() / 2), inverted);
}

// Layers mode: each active layer's frame and its label box at key x W / 11.
TEST_F(StaticGraph, LayersModeShowsTheLabelBoxes)
{
    CESrc* second = Source(depth, 2);
    // The second source goes to key 4, so a box placed by its position in the list instead of by
    // its key would stand in the wrong column.
    Options(second).layer = 4;
    CMultyGraphView* view =
        OpenStatic({{Source(depth, 1), {{10000, 1}, {20000, 2}}}, {second, {{10000, 5}}}});
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->OnCommand(CMultyGraphView::kLayersMode));
    COffscreenGrab grabber;
    const QImage picture = grabber.Grab(*view, "layers");
    ASSERT_FALSE(picture.isNull());
    // The boxes share the width left of the scroll bar, not the whole window.
    const int width = view->width() - view->GetScrollBar()->width();
    ASSERT_EQ(view->GetLayerBoxes().size(), 2u);
    for (const LayerBox& box : view->GetLayerBoxes()) {
        // width / 11 is cut to whole pixels before it is multiplied: a width of 800 gives 72, and
        // key 4 stands at 288, not at 290.
        EXPECT_EQ(box.rect, QRect(box.key * (width / 11), view->FindLayer(box.key)->m_bandTopY, 30, 30));
        EXPECT_EQ(picture.pixelColor(box.rect.topLeft() + QPoint(2, 2)),
                  ToQColor(view->FindLayer(box.key)->m_frameColour))
            << box.label;
    }
    // The boxes come in the order of their keys, layer 0 first.
    EXPECT_EQ(view->GetLayerBoxes()[0].label, "A");
    EXPECT_EQ(view->GetLayerBoxes()[1].label, "3");
    const CGraphLayer& fourth = *view->FindLayer(4);
    EXPECT_EQ(picture.pixelColor(width / 2, fourth.m_bandBottomY - 4), ToQColor(fourth.m_frameColour))
        << "the band's frame";
}

} // namespace
