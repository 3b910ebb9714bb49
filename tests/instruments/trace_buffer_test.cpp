/*
 * Samples with times are reduced here to one code and one value for a pixel column of a plot, and
 * the tests check both results. The helpers scale the plot to one pixel a second, so an expected
 * column can be counted off from a sample's time. Samples go into the float ring first, then the
 * columns are allocated and built against a time axis that already has its range and layout.
 * Folding several values into one column is checked on the accumulator directly and again through
 * the finished column values.
 */
#include "instruments/graph_time_axis.h"
#include "instruments/graph_trace.h"
#include "instruments/trace_buffer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

CTimeValue Seconds(int seconds)
{
    // Widened before the multiplication, so the product is formed in 64 bits; -1 gives -1000 ms, a
    // time left of the plot.
    return CTimeValue::FromMilliseconds(std::int64_t(seconds) * 1000);
}

// A time axis without fonts over 0 .. width - 8 seconds in a client `width` pixels wide (size index 1,
// so the plot runs from x = 4 to x = width - 4): one pixel a second, and the columns of a plot
// second s in column s + 1.
struct Axes
{
    explicit Axes(int width)
    {
        time.SetRange(Seconds(0), Seconds(width - 8), Seconds(0), Seconds(1));
        time.Layout(QRect(0, 0, width, 100), 1, QSize());
        value.MinRef() = 0;
        value.MaxRef() = 100;
        // The value axis takes the time axis as input, so time has its range and layout by now.
        value.Layout(time, QRect(0, 0, width, 100), 1, 0);
    }
    CGraphTimeAxis time;
    CGraphTrace value;
};

std::vector<int> Codes(const CTraceBuffer& buffer)
{
    // Widened to int so that the codes compare with plain int lists and a failure prints them as
    // numbers.
    const std::vector<std::uint8_t>& codes = buffer.GetColumnCodes();
    return std::vector<int>(codes.begin(), codes.end());
}

std::vector<int> Build(CTraceBuffer& buffer, const Axes& axes)
{
    // Columns left from an earlier build go first; on a new buffer there are none to free, and the
    // call must cope with that.
    buffer.FreeColumns();
    buffer.AllocColumns(axes.time);
    buffer.BuildColumns(axes.time, axes.value);
    return Codes(buffer);
}

void Add(CTraceBuffer& buffer, int second, double value, bool gap = false)
{
    buffer.FloatRing().Add(MakeSample<GRAPH_SAMPLE_FLOAT>(Seconds(second), value, gap));
}

TEST(TraceBuffer, AggregationFoldsAColumn)
{
    // The samples are 2, 4 and 9: their average is 15 / 3 = 5, while averaging step by step would
    // give (3 + 9) / 2 = 6.
    const std::pair<int, double> modes[] = {
        {AGGREGATE_AVERAGE, 5}, {AGGREGATE_MINIMAL, 2}, {AGGREGATE_MAXIMAL, 9},
        {AGGREGATE_FIRST, 2},   {AGGREGATE_LAST, 9},
    };
    for (const auto& [mode, expected] : modes) {
        CTraceBuffer buffer;
        buffer.SetAggregation(mode);
        buffer.ResetAccumulator();
        buffer.Aggregate(3, 2);
        buffer.Aggregate(3, 4);
        EXPECT_EQ(buffer.Aggregate(3, 9), expected) << mode;
        // Carrying column 3 over would show as 16 / 4 = 4 for the average, 9 for the maximum and 2
        // for the first value.
        EXPECT_EQ(buffer.Aggregate(4, 1), 1) << "a new column starts afresh";
    }
    CTraceBuffer integers;
    integers.SetAggregation(AGGREGATE_AVERAGE);
    integers.ResetAccumulator();
    integers.AggregateInt(1, 2);
    // The integer average of 2 and 3 drops the half of 2.5.
    EXPECT_EQ(integers.AggregateInt(1, 3), 2);

    CTraceBuffer logic;
    logic.SetAggregation(AGGREGATE_AVERAGE);
    logic.ResetAccumulator();
    logic.AggregateLogic(1, 1);
    EXPECT_EQ(logic.AggregateLogic(1, 0), 0) << "an average of logic values is the last one";
    logic.SetAggregation(AGGREGATE_MAXIMAL);
    EXPECT_EQ(logic.AggregateLogic(1, 1), 1);
}

TEST(TraceBuffer, CapacityFollowsTheValueKind)
{
    CTraceBuffer buffer;
    EXPECT_EQ(buffer.GetCapacity(), 2);
    Add(buffer, 1, 1);
    buffer.SetCapacity(2);
    EXPECT_FALSE(buffer.IsEmpty()) << "the same capacity keeps the samples";
    buffer.FitCapacity(5);
    EXPECT_EQ(buffer.GetCapacity(), 5);
    EXPECT_FALSE(buffer.IsEmpty()) << "growing keeps the samples";
    buffer.FitCapacity(3);
    EXPECT_EQ(buffer.GetCapacity(), 3);
    EXPECT_TRUE(buffer.IsEmpty());
    buffer.SetValueKind(CTraceBuffer::kLogic);
    // The 3 set before the switch does not carry over to the logic kind.
    EXPECT_EQ(buffer.GetCapacity(), 2);
    buffer.SetValueKind(4);
    EXPECT_EQ(buffer.GetCapacity(), 0);
    // Capacity 0 still answers "not empty", so IsEmpty alone does not prove that there are
    // samples.
    EXPECT_FALSE(buffer.IsEmpty());
}

// Ten columns: everything left of the plot, the plot's eight pixel columns, everything right of it.
TEST(TraceBuffer, ColumnCodes)
{
    const Axes axes(15);
    ASSERT_EQ(axes.time.m_xStart, 4);
    ASSERT_EQ(axes.time.m_xEnd, 11);
    struct Case
    {
        const char* what;
        std::vector<std::tuple<int, double, bool>> samples;
        std::vector<int> codes;
    };
    // Code 10 opens a run of the trace, 11 is a column with a sample inside it, 12 a column
    // bridged between samples and 13 its end; 20, 21 and 22 open, continue and close an empty run.
    // With samples at -1, 1 and 2 the columns 0 to 3 read 10, 12, 11, 13. A gap flag on the sample
    // at 6 cuts the line from 2 to 6.
    const Case cases[] = {
        {"an empty ring", {}, {20, 21, 21, 21, 21, 21, 21, 21, 21, 22}},
        {"a sample left of the plot",
         {{-1, 5, false}, {1, 5, false}, {2, 5, false}},
         {10, 12, 11, 13, 20, 21, 21, 21, 21, 22}},
        {"a gap-flagged run",
         {{1, 5, false}, {2, 5, false}, {6, 5, true}, {7, 5, false}},
         {20, 22, 10, 13, 20, 21, 22, 10, 13, 22}},
        {"a sample right of the plot takes the trace out, and ends the pass",
         {{3, 5, false}, {4, 5, false}, {9, 5, false}, {10, 5, true}},
         {20, 21, 21, 22, 10, 11, 12, 12, 12, 13}},
    };
    for (const Case& c : cases) {
        CTraceBuffer buffer;
        buffer.FitCapacity(10);
        for (const auto& [second, value, gap] : c.samples) {
            Add(buffer, second, value, gap);
        }
        EXPECT_EQ(Build(buffer, axes), c.codes) << c.what;
    }
}

TEST(TraceBuffer, ColumnValuesAreTheAggregatesPixels)
{
    const Axes axes(15);
    CTraceBuffer buffer;
    buffer.FitCapacity(10);
    buffer.SetAggregation(AGGREGATE_MAXIMAL);
    // All three samples fall into the pixel of second 1, hence column 2. The maximum 50 is neither
    // the first, the last nor the average, so no other mode gives the same pixel.
    buffer.FloatRing().Add(
        MakeSample<GRAPH_SAMPLE_FLOAT>(CTimeValue::FromMilliseconds(std::int64_t(1000)), 10, 0));
    buffer.FloatRing().Add(
        MakeSample<GRAPH_SAMPLE_FLOAT>(CTimeValue::FromMilliseconds(std::int64_t(1200)), 50, 0));
    buffer.FloatRing().Add(
        MakeSample<GRAPH_SAMPLE_FLOAT>(CTimeValue::FromMilliseconds(std::int64_t(1400)), 30, 0));
    Build(buffer, axes);
    EXPECT_EQ(buffer.GetColumnValues()[2], axes.value.ValueToY(50));
}

TEST(TraceBuffer, APlotOnePixelWideHasThreeColumns)
{
    const Axes axes(8);
    CTraceBuffer buffer;
    EXPECT_EQ(Build(buffer, axes), (std::vector<int>{20, 21, 22}));
    EXPECT_EQ(buffer.GetColumnCount(), 3);

    CGraphTimeAxis reversed;
    reversed.SetRange(Seconds(0), Seconds(10), Seconds(0), Seconds(1));
    // At 6 pixels the plot would run from x = 4 to x = 6 - 4 = 2.
    reversed.Layout(QRect(0, 0, 6, 10), 1, QSize());
    buffer.FreeColumns();
    buffer.AllocColumns(reversed);
    EXPECT_FALSE(buffer.HasColumns()) << "a plot whose right end lies left of its left end";
    buffer.BuildColumns(reversed, axes.value);
    EXPECT_TRUE(buffer.GetColumnCodes().empty());
}

} // namespace
