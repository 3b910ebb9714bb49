/*
 * Opens graph windows of "VIEWS" channels, hands them events straight through OnEvent, and checks
 * what they store, draw and write back into the page settings. A test calls Open, which fills in
 * the settings before the window is shown, then feeds samples and looks at the trace buffer, the
 * drawn labels or single pixels. The fixture keeps the channel opened last, and the settings
 * accessor and the frame commands work on that one. Dialog answers are queued before the command
 * that raises the dialog. Pixel positions are worked out with the view's own axes, so they follow
 * the window's size.
 */
#include "graph_test_support.h"

#include "core/cmd_ui.h"
#include "shell/frame/menus.h"

#include <QMenu>
#include <algorithm>
#include <cmath>

namespace {

// The graph window of a "VIEWS" channel over the sources, the field chosen, spans without data
// filled solid unless hatched, the time axis over 100 s from At(0).
class GraphView : public GraphWindowTest
{
protected:
    CGraphView* Open(const std::vector<CESrc*>& sources, int field = 0, bool hatched = false,
                     int bufferSize = 5000)
    {
        channel = MakeChannel("VIEWS", sources, "Depth graph");
        // The settings are in place before ShowWindow so that the window starts with them; an open
        // window gets a new buffer size or value range through its child frame's commands.
        GraphViewSettings& settings = channel->GetPageState().settings.graph;
        settings.field = field;
        settings.hatchStale = hatched;
        settings.bufferSize = bufferSize;
        channel->GetPageState().viewKind = Kind("GRAPH");
        EXPECT_TRUE(channel->ShowWindow(true));
        auto* view = dynamic_cast<CGraphView*>(FrameOf(channel)->GetView());
        EXPECT_NE(view, nullptr);
        if (view) {
            // A grid step as long as the axis puts the vertical grid lines at its two ends, At(0)
            // and At(100000), so none crosses the pixels that the tests sample in between.
            view->IsInRange(At(-1), At(100000), At(0), Ms(100000));
            // Forces a paint, without which there would be no drawn labels or backing image to
            // look at yet.
            view->grab();
        }
        return view;
    }
    // Each event lives only until its OnEvent returns. The value is cast to the source's kind on
    // the way, so 1 becomes a logic 1 for an ALARM source.
    void Feed(CGraphView& view, CESrc* source, const std::vector<std::pair<int, double>>& samples,
              int command = UPDATE)
    {
        for (const auto& [ms, value] : samples) {
            view.OnEvent(Value(source, value, ms, command).get());
        }
    }
    // Looks at the float ring alone, so it suits DEPTH fields; samples of integer and logic fields
    // go to rings of their own.
    static int Count(const CGraphView& view) { return view.GetTraceBuffer().FloatRing().GetCount(); }
    static int Labels(const CGraphView& view, GraphLabel::Kind kind)
    {
        const auto& labels = view.GetDrawnLabels();
        return int(std::count_if(labels.begin(), labels.end(),
                                 [kind](const GraphLabel& l) { return l.kind == kind; }));
    }
    // A row of the plot that no horizontal grid line takes.
    static int FreeRow(const CGraphView& view, double value)
    {
        const CGraphTrace& axis = view.GetValueAxis();
        int y = axis.ValueToY(value);
        // Rows grow downwards, so a row taken by a grid line is left for the one just below it.
        // One pass is enough as long as grid lines are more than a row apart.
        for (const double grid : axis.GridValues()) {
            if (axis.ValueToY(grid) == y) {
                ++y;
            }
        }
        return y;
    }
    // A reference into the page state of the channel opened last, so it shows what commands have
    // changed since; Open has to come first.
    GraphViewSettings& Settings() { return channel->GetPageState().settings.graph; }

    CChannel* channel = nullptr;
};

TEST_F(GraphView, ALogicFieldGetsAFixedRangeAndNoLeftLabels)
{
    CGraphView* view = Open({Source(alarm)});
    ASSERT_NE(view, nullptr);
    // The logic values 0 and 1 each lie half a unit inside this range, so neither is drawn on the
    // edge of the plot. The range comes without any observed value.
    EXPECT_EQ(Settings().low, -0.5);
    EXPECT_EQ(Settings().high, 1.5);
    EXPECT_EQ(view->GetTraceBuffer().GetValueKind(), CTraceBuffer::kLogic);
    EXPECT_EQ(Labels(*view, GraphLabel::Left), 0);
    EXPECT_EQ(Labels(*view, GraphLabel::Right), 0);
    EXPECT_GT(Labels(*view, GraphLabel::Time), 0);
}

// The range is the field's observed values, 5 % wider each way; one value or none still gives a span.
TEST_F(GraphView, TheFieldsObservedValuesGiveTheRange)
{
    struct Case
    {
        std::vector<double> observed;
        double low;
        double high;
    };
    // {10, 30} spans 20, and 5 % of that is 1, giving 9 to 31; {-20, -10} spans 10 and grows by
    // 0.5 each way. Without a span only the upper end moves, by 0.00001.
    const Case cases[] = {
        {{10, 30}, 9, 31}, {{12}, 12, 12.00001}, {{}, 0, 0.00001}, {{-20, -10}, -20.5, -9.5}};
    int sub = 0;
    for (const Case& c : cases) {
        // A new sub source for each case, because a source keeps its observed bounds and the
        // values of one case would otherwise widen the range of the next.
        CESrc* field = Source(depth, ++sub);
        for (const double value : c.observed) {
            field->UpdateBounds(value);
        }
        // The string source comes first on purpose: field 0 then has to mean the first field
        // offered, not the first source of the channel.
        CGraphView* view = Open({Source(name, sub), field});
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetFields(), std::vector<CESrc*>{field}) << "a string field is not offered";
        EXPECT_EQ(view->GetCurrentField(), field);
        EXPECT_NEAR(Settings().low, c.low, 1e-9);
        EXPECT_NEAR(Settings().high, c.high, 1e-9);
        EXPECT_GT(Labels(*view, GraphLabel::Left), 0);
        EXPECT_EQ(view->GetValueAxis().m_name, "DEPTH");
        EXPECT_EQ(view->GetValueAxis().m_unit, "m");
        channel->ShowWindow(false);
    }
}

TEST_F(GraphView, AJumpAfterTheNewestKeepsTheSamplesAndBeginsANewLine)
{
    CESrc* field = Source(depth);
    field->UpdateBounds(0);
    field->UpdateBounds(100);
    CGraphView* view = Open({field});
    ASSERT_NE(view, nullptr);
    Feed(*view, field, {{10000, 50}, {20000, 50}, {30000, 50}});
    // The jump goes to 50 s, past the newest sample at 30 s, so nothing stored lies after it and
    // all three samples stay.
    view->OnEvent(Command(JUMP, 50000).get());
    EXPECT_EQ(Count(*view), 3);
    // No event loop runs between here and the check, so the paint has to happen inside OnEvent; an
    // update merely scheduled would not be counted.
    PaintCounter painted(view);
    Feed(*view, field, {{60000, 50}});
    EXPECT_GT(painted.paints, 0) << "the sample after the jump repaints the window whole";
    ASSERT_EQ(Count(*view), 4);
    EXPECT_EQ(int(view->GetTraceBuffer().FloatRing().GetAt(0, false)->gap), 1);

    // Between the last sample before the jump and the first after it there is no data.
    const CGraphTimeAxis& time = view->GetTimeAxis();
    // The row of value 20 is well off the trace at 50, so its pixels show only the fill: 45 s lies
    // in the gap from 30 to 60 s, 25 s between two joined samples.
    const int y = FreeRow(*view, 20);
    EXPECT_EQ(Pixel(*view, time.TimeToX(At(45000)), y), ToQColor(Settings().stale));
    EXPECT_EQ(Pixel(*view, time.TimeToX(At(25000)), y), ToQColor(Settings().plotBackground));
    EXPECT_EQ(Pixel(*view, time.TimeToX(At(25000)), view->GetValueAxis().ValueToY(50)),
              ToQColor(Settings().trace));
}

TEST_F(GraphView, AJumpBackCutsTheHistory)
{
    CESrc* field = Source(depth);
    CGraphView* view = Open({field});
    ASSERT_NE(view, nullptr);
    Feed(*view, field, {{1000, 1}, {2000, 2}, {3000, 3}, {4000, 4}, {5000, 5}});
    // A jump back drops the samples from its time on: of 1 to 5 s only 1 and 2 s stay, the one at
    // exactly 3 s goes too. The next sample then joins the line without a gap mark.
    view->OnEvent(Command(JUMP, 3000).get());
    EXPECT_EQ(Count(*view), 2);
    Feed(*view, field, {{3500, 9}});
    EXPECT_EQ(Count(*view), 3);
    EXPECT_EQ(int(view->GetTraceBuffer().FloatRing().GetAt(0, false)->gap), 0) << "the line goes on";

    // This jump lies before the oldest sample, so nothing is left. The resets that follow are
    // tried on an empty ring first and then on one holding a sample.
    view->OnEvent(Command(JUMP, 500).get());
    EXPECT_EQ(Count(*view), 0);
    view->OnEvent(Command(RESET, 0).get());
    Feed(*view, field, {{1000, 1}});
    view->OnEvent(Command(RESET, 0).get());
    EXPECT_EQ(Count(*view), 0);
}

TEST_F(GraphView, AFullRingDroppingItsOldestPaintsTheStaleStrip)
{
    CESrc* field = Source(depth);
    field->UpdateBounds(0);
    field->UpdateBounds(100);
    CGraphView* view = Open({field}, 0, false, 5);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetBufferSize(), 5);
    // Five samples fill the ring of five exactly, so the sixth further down has to push out the
    // one at 10 s.
    Feed(*view, field, {{10000, 90}, {20000, 90}, {30000, 90}, {40000, 90}, {50000, 90}});
    view->grab();
    const CGraphTimeAxis& time = view->GetTimeAxis();
    // The middle of the span between the two oldest samples, about 15 s. Once the sample at 10 s
    // is dropped this span has no data, and its fill changes from background to stale.
    const int x = (time.TimeToX(At(10000)) + time.TimeToX(At(20000))) / 2 - 1;
    const int y = FreeRow(*view, 30);
    ASSERT_EQ(Pixel(*view, x, y), ToQColor(Settings().plotBackground));

    Feed(*view, field, {{60000, 90}});
    EXPECT_EQ(Count(*view), 5);
    // Pixel reads the backing image without a grab, so a window that waited for its next paint
    // would still show the old background here.
    EXPECT_EQ(Pixel(*view, x, y), ToQColor(Settings().stale)) << "drawn at once, before any paint";
    EXPECT_EQ(Pixel(*view, time.TimeToX(At(55000)), view->GetValueAxis().ValueToY(90)),
              ToQColor(Settings().trace))
        << "the newest segment";
}

TEST_F(GraphView, OnlyShownDataOfTheFieldIsStored)
{
    CESrc* field = Source(depth);
    CESrc* other = Source(depth, 1);
    CGraphView* view = Open({field, other});
    ASSERT_NE(view, nullptr);
    Feed(*view, field, {{1000, 1}}, UPDATE_NON_SHOW);
    Feed(*view, field, {{1000, 1}}, PREPARE);
    Feed(*view, other, {{1000, 1}});
    // An event with the right source, time and command but no value must not be stored as a
    // sample.
    auto empty = Value(field, 1, 1000);
    empty->FreeValue();
    view->OnEvent(empty.get());
    EXPECT_EQ(Count(*view), 0);
    // The same sample with a plain UPDATE is stored, which shows that it was the command, the
    // source or the absent value that kept the earlier ones out, not the time.
    Feed(*view, field, {{1000, 1}});
    EXPECT_EQ(Count(*view), 1);

    CESrc* logic = Source(alarm);
    CGraphView* logicView = Open({logic});
    ASSERT_NE(logicView, nullptr);
    Feed(*logicView, logic, {{1000, 1}}, UPDATE_NON_SHOW);
    EXPECT_EQ(logicView->GetTraceBuffer().LogicRing().GetCount(), 0);
    // PREPARE is refused for a float field above but stored for a logic one; UPDATE_NON_SHOW is
    // refused by both.
    Feed(*logicView, logic, {{2000, 0}}, PREPARE);
    EXPECT_EQ(logicView->GetTraceBuffer().LogicRing().GetCount(), 1)
        << "a logic field takes any other command";
}

TEST_F(GraphView, TheSameAggregationAgainDoesNotRepaint)
{
    CGraphView* view = Open({Source(depth)});
    ASSERT_NE(view, nullptr);
    // Paints still pending from opening are delivered first, so that they are not counted as the
    // command's.
    QApplication::processEvents();
    PaintCounter painted(view);
    EXPECT_TRUE(view->OnCommand(CGraphView::kAverage));
    QApplication::processEvents();
    EXPECT_GT(painted.paints, 0);
    EXPECT_EQ(view->GetTraceBuffer().GetAggregation(), AGGREGATE_AVERAGE);
    // The count starts again, and the event loop runs once more after the second command, so a
    // repaint that was only scheduled would show up as well.
    painted.paints = 0;
    EXPECT_TRUE(view->OnCommand(CGraphView::kAverage));
    QApplication::processEvents();
    EXPECT_EQ(painted.paints, 0);
}

TEST_F(GraphView, TheBufferSizeThroughTheChildFrame)
{
    CESrc* field = Source(depth);
    CGraphView* view = Open({field});
    ASSERT_NE(view, nullptr);
    Feed(*view, field, {{1000, 1}, {2000, 2}});
    // The answer equals the size in use. Confirming the dialog unchanged must not cost the user
    // the samples.
    dialogs.Answer(IDOK, DlgBuffSizeData{"", 5000});
    FrameOf(channel)->OnCommand(CChildWnd::kBufferSize);
    EXPECT_EQ(dialogs.Given<DlgBuffSizeData>(0).caption, "Graph values buffer size");
    EXPECT_EQ(dialogs.Given<DlgBuffSizeData>(0).value, 5000);
    EXPECT_EQ(Count(*view), 2) << "the same size keeps the samples";

    // A different size empties the ring, and the new size reaches both the view and the page
    // settings.
    dialogs.Answer(IDOK, DlgBuffSizeData{"", 10});
    FrameOf(channel)->OnCommand(CChildWnd::kBufferSize);
    EXPECT_EQ(Count(*view), 0);
    EXPECT_EQ(view->GetBufferSize(), 10);
    EXPECT_EQ(Settings().bufferSize, 10);

    Feed(*view, field, {{1000, 1}});
    FrameOf(channel)->OnCommand(CChildWnd::kClearBuffer);
    EXPECT_EQ(Count(*view), 0) << "\"Clear buffer\"";
}

// A size from a hand-edited configuration is brought into what the dialog accepts before it sizes
// the ring.
TEST_F(GraphView, BufferSizesOutsideTheAcceptedRangeAreClamped)
{
    // The accepted sizes run from 5 to 1000000: 0 and -3 are raised to 5, 2000000 is cut to
    // 1000000, and 700 stays as it is.
    const std::pair<int, int> cases[] = {{0, 5}, {-3, 5}, {2000000, 1000000}, {700, 700}};
    for (const auto& [stored, used] : cases) {
        CESrc* field = Source(depth);
        CGraphView* view = Open({field}, 0, false, stored);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetBufferSize(), used) << stored;
        // Storing a sample shows that the ring works at the size it got, not merely that the size
        // is reported.
        Feed(*view, field, {{1000, 1}});
        EXPECT_EQ(Count(*view), 1) << stored;
        channel->ShowWindow(false);
    }
}

TEST_F(GraphView, TheLegendGetsTheWindowsRecord)
{
    CGraphView* view = Open({Source(depth)});
    ASSERT_NE(view, nullptr);
    CCmdUI state;
    view->OnUpdateLegend(state);
    EXPECT_TRUE(state.enabled);
    dialogs.Answer(IDOK);
    EXPECT_TRUE(view->OnCommand(CGraphView::kLegend));
    // The whole list of calls is compared, so a second dialog would fail the test as well as a
    // missing one.
    ASSERT_EQ(dialogs.calls, std::vector<std::string>{"GraphLegend"});
    const auto& legend = dialogs.Given<DlgGraphLegendData>(0);
    EXPECT_EQ(legend.title, "Depth graph");
    EXPECT_EQ(legend.xName, "Time");
    EXPECT_EQ(legend.xUnit, "hh:mm:ss");
    EXPECT_EQ(legend.yName, "DEPTH");
    EXPECT_EQ(legend.yUnit, "m");
    // The three bytes of each of these colours are equal, so the checks do not depend on the order
    // of red, green and blue.
    EXPECT_EQ(legend.traceColor, 0x404040u);
    EXPECT_EQ(legend.staleColor, 0x808080u);
    EXPECT_EQ(legend.areaColor, 0x808080u);
    EXPECT_EQ(legend.plotColor, 0xC0C0C0u);
    EXPECT_FALSE(legend.hatched);
    EXPECT_FALSE(legend.areaRow);

    dialogs.unavailable.insert(221);
    view->OnUpdateLegend(state);
    EXPECT_FALSE(state.enabled) << "no legend dialog, no command";
}

TEST_F(GraphView, TheMenuChoosesTheFieldAndTheFilter)
{
    CESrc* first = Source(depth);
    CESrc* second = Source(count);
    CGraphView* view = Open({first, second});
    ASSERT_NE(view, nullptr);
    QMenu menu;
    ASSERT_TRUE(view->BuildContextMenu(&menu, true));
    std::vector<std::pair<int, bool>> items;
    for (const QAction* action : menu.actions()) {
        // Separators and submenus are left out, so the list holds the plain commands with their
        // check marks. The last two are the fields: 35000 plus the field's index, the current one
        // checked.
        if (!action->isSeparator() && !action->menu()) {
            items.emplace_back(GetCommandId(action), action->isChecked());
        }
    }
    EXPECT_EQ(
        items,
        (std::vector<std::pair<int, bool>>{
            {32842, false}, {32845, false}, {32846, false}, {32878, false}, {35000, true}, {35001, false}}));
    // This index counts submenus and separators too, unlike the list above, so an entry added
    // before the filters shifts it.
    const QAction* filters = menu.actions()[4];
    ASSERT_NE(filters->menu(), nullptr);
    EXPECT_EQ(filters->text(), "Data filters");
    EXPECT_EQ(GetCommandId(filters->menu()->actions()[0]), 32913);
    EXPECT_TRUE(filters->menu()->actions()[0]->isChecked()) << "\"Last data\" at first";

    Feed(*view, first, {{1000, 1}});
    // 35001 is field 1, the COUNT source. The change of kind moves storage to the integer ring and
    // leaves the float ring without the DEPTH sample.
    EXPECT_TRUE(view->OnCommand(35001));
    EXPECT_EQ(view->GetCurrentField(), second);
    EXPECT_EQ(Settings().field, 1);
    EXPECT_EQ(view->GetTraceBuffer().GetValueKind(), CTraceBuffer::kInteger);
    EXPECT_TRUE(view->GetTraceBuffer().FloatRing().IsEmpty());
    view->OnEvent(Value(second, 7, 1000).get());
    EXPECT_EQ(view->GetTraceBuffer().IntRing().GetCount(), 1);

    // 35005 stands for index 5, while the channel has only fields 0 and 1.
    EXPECT_TRUE(view->OnCommand(35005));
    EXPECT_EQ(view->GetCurrentField(), nullptr)
        << "an index that names no field leaves the window without one";
}

TEST_F(GraphView, TheTraceAndTheSpansWithoutData)
{
    CESrc* field = Source(depth);
    field->UpdateBounds(0);
    field->UpdateBounds(100);
    CGraphView* view = Open({field}, 0, true);
    ASSERT_NE(view, nullptr);
    std::vector<std::pair<int, double>> samples;
    for (int second = 1; second <= 20; ++second) {
        samples.emplace_back(second * 1000, 50);
    }
    Feed(*view, field, samples);
    const QImage picture = view->grab().toImage();
    const CGraphTimeAxis& time = view->GetTimeAxis();
    const CGraphTrace& value = view->GetValueAxis();
    EXPECT_EQ(picture.pixelColor(time.TimeToX(At(10000)), value.ValueToY(50)), ToQColor(Settings().trace));
    // After the newest sample the plot is hatched: between two grid lines both colours show, and
    // nothing else.
    const std::vector<double> grid = value.GridValues();
    ASSERT_GE(grid.size(), 2u);
    int stale = 0;
    int background = 0;
    int pixels = 0;
    // Starts at 60 s, far past the newest sample at 20 s, so neither the trace nor its last
    // segment can reach the 16 columns counted.
    const int x0 = time.TimeToX(At(60000));
    for (int x = x0; x < x0 + 16; ++x) {
        // grid[1] is the higher value and so the upper row. The loop runs strictly between the two
        // lines, which keeps the grid colour out of the counts.
        for (int y = value.ValueToY(grid[1]) + 1; y < value.ValueToY(grid[0]); ++y) {
            stale += picture.pixelColor(x, y) == ToQColor(Settings().stale) ? 1 : 0;
            background += picture.pixelColor(x, y) == ToQColor(Settings().plotBackground) ? 1 : 0;
            ++pixels;
        }
    }
    // The hatching must be there but stay thin: more than 8 stale pixels, with background on over
    // half of the area. The sum then rules out a third colour.
    EXPECT_GT(stale, 8);
    EXPECT_GT(background, pixels / 2);
    EXPECT_EQ(stale + background, pixels);
}

TEST_F(GraphView, TheYAxisRangeThroughTheChildFrame)
{
    CESrc* field = Source(depth);
    field->UpdateBounds(10);
    field->UpdateBounds(30);
    CGraphView* view = Open({field});
    ASSERT_NE(view, nullptr);
    dialogs.Answer(IDOK, DlgYAxeRangeData{-5, 5});
    FrameOf(channel)->OnCommand(CChildWnd::kYAxisRange);
    // The dialog is offered the range in use, the observed 10 to 30 widened by 5 % of 20 on each
    // side.
    EXPECT_EQ(dialogs.Given<DlgYAxeRangeData>(0).low, 9);
    EXPECT_EQ(dialogs.Given<DlgYAxeRangeData>(0).high, 31);
    EXPECT_EQ(Settings().low, -5);
    EXPECT_EQ(Settings().high, 5);

    // Equal ends would leave no span to divide the plot's height by; the widening by 0.00001 keeps
    // the pixels per unit finite.
    dialogs.Answer(IDOK, DlgYAxeRangeData{7, 7});
    FrameOf(channel)->OnCommand(CChildWnd::kYAxisRange);
    EXPECT_NEAR(Settings().high - Settings().low, 0.00001, 1e-12) << "a range without span is widened";
    EXPECT_TRUE(std::isfinite(view->GetValueAxis().m_pixelsPerUnit));
}

// Time labels centred under their grid times, the last one at the range's end: each stays whole inside
// the window and clear of the value labels.
TEST_F(GraphView, EveryTimeLabelIsWholeAndClearOfTheValueLabels)
{
    CESrc* field = Source(depth, 1);
    field->UpdateBounds(0);
    field->UpdateBounds(40);
    const QSize sizes[] = {{300, 200}, {480, 320}, {221, 160}};
    for (const QSize size : sizes) {
        CGraphView* view = Open({field});
        ASSERT_NE(view, nullptr);
        view->resize(size);
        // Resizing comes first, then a grid step of 20 s, which puts grid times at 0, 20 and so on
        // up to 100 s, the axis end, where a centred label is most likely to stick out.
        view->IsInRange(At(0), At(100000), At(0), Ms(20000));
        view->grab();
        const std::vector<GraphLabel>& labels = view->GetDrawnLabels();
        ASSERT_GT(Labels(*view, GraphLabel::Time), 0);
        ASSERT_GT(Labels(*view, GraphLabel::Left), 0);
        for (const GraphLabel& time : labels) {
            if (time.kind != GraphLabel::Time) {
                continue;
            }
            EXPECT_TRUE(view->rect().contains(time.rect))
                << time.text << " in " << size.width() << "x" << size.height();
            for (const GraphLabel& value : labels) {
                // Other time labels are passed over, the label itself among them. A value label
                // must keep a pixel of distance, hence the rectangle grown by one on each side.
                EXPECT_TRUE(value.kind == GraphLabel::Time ||
                            !value.rect.intersects(time.rect.adjusted(-1, -1, 1, 1)))
                    << time.text << " against " << value.text << " in " << size.width() << "x"
                    << size.height();
            }
        }
        channel->ShowWindow(false);
    }
}

} // namespace
