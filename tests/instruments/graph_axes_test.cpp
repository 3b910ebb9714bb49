/*
 * Checks how a graph turns times into x pixels and values into y pixels, and which grid lines and
 * labels it places on the way. A time axis gets its range first and is then laid out; a trace is
 * laid out against that time axis, from which it takes the plot's left and right edges. Changed
 * flags show in the geometry only after another layout. The later tests feed in empty, reversed
 * and unbounded ranges, which must still give a finite grid.
 */
#include "instruments/graph_time_axis.h"
#include "instruments/graph_trace.h"
#include "instruments/round_to_integer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

CTimeValue Ms(std::int64_t ms)
{
    return CTimeValue::FromMilliseconds(ms);
}

// A time axis 400 pixels wide, no fonts: the plot from x = 4 to x = 396 (size index 1).
CGraphTimeAxis TimeAxis()
{
    // 392000 ms over the 392 pixels of the plot make 1000 ms a pixel, which keeps the expected
    // numbers easy to follow. The last argument of SetRange is the grid step, here one minute.
    CGraphTimeAxis axis;
    axis.SetRange(Ms(0), Ms(392000), Ms(0), Ms(60000));
    axis.Layout(QRect(0, 0, 400, 300), 1, QSize(8, 14));
    return axis;
}

// A value axis over the range laid out in a band of the height.
struct ValueAxis
{
    // The members are built before this body runs, so the time axis is already laid out when the
    // trace needs it. The ends must be set before Layout, which works out the grid from them.
    ValueAxis(double low, double high, int height)
    {
        trace.MinRef() = low;
        trace.MaxRef() = high;
        trace.Layout(time, QRect(0, 0, 400, height), 1, 14);
    }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (const double v : trace.LabelValues()) {
            // A width of 0 asks for no padding, so the expected labels hold digits only.
            std::string text = CGraphTrace::FormatLabel(v, 0, trace.m_leftDecimals);
            labels.push_back(text);
        }
        return labels;
    }
    CGraphTimeAxis time = TimeAxis();
    CGraphTrace trace;
};

TEST(GraphAxes, RoundToIntegerTakesHalvesAwayFromZero)
{
    EXPECT_EQ(RoundToInteger(2.5), 3);
    EXPECT_EQ(RoundToInteger(-2.5), -3);
    EXPECT_EQ(RoundToInteger(2.4), 2);
    EXPECT_EQ(RoundToInteger(-0.4), 0);
    // NaN and 1e300 have no int value, and a plain cast of them would be undefined behaviour.
    EXPECT_EQ(RoundToInteger(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_GT(RoundToInteger(1e300), 0) << "saturates";
    // Pixels are held to 2^30 rather than to the limit of int, which leaves room to add an offset
    // without overflow.
    EXPECT_EQ(RoundToPixel(-1e300), -(1 << 30));
}

TEST(GraphAxes, TheTimeAxisMapsTheRulerRange)
{
    const CGraphTimeAxis axis = TimeAxis();
    EXPECT_EQ(axis.m_plotLeft, 4);
    EXPECT_EQ(axis.m_plotRight, 396);
    EXPECT_EQ(axis.m_xStart, 4);
    EXPECT_EQ(axis.m_xEnd, 396);
    EXPECT_EQ(axis.TimeToX(Ms(1500)), 6) << "1.5 pixels past the left edge rounds up";
    // The way back starts from the whole pixel: 1500 ms falls on x = 6, and x = 6 is (6 - 4) *
    // 1000 = 2000 ms. A round trip can therefore shift a time by up to half a pixel.
    EXPECT_EQ(axis.XToTime(6), 2000);
    // Lines at 0, 60000 and so on up to 360000 ms; the next, 420000, lies past the end at 392000.
    EXPECT_EQ(axis.GridTimes().size(), 7u);

    // With the font measured: 3 + 6 characters + a sign character on the left, the same on the right.
    CGraphTimeAxis measured;
    // Has to be set before Layout, which reserves the label room only when a font is selected. At
    // size index 2 the margin is 6 pixels instead of 4, so the plot runs from 65 to 335.
    measured.m_fontSelected = true;
    measured.SetRange(Ms(0), Ms(1000), Ms(0), Ms(100));
    measured.Layout(QRect(0, 0, 400, 300), 2, QSize(8, 14));
    EXPECT_EQ(measured.m_plotLeft, 6 + 3 + 48 + 8);
    EXPECT_EQ(measured.m_plotRight, 400 - 6 - (48 + 3 + 8));

    CGraphTimeAxis still;
    still.SetRange(Ms(5000), Ms(5000), Ms(5000), Ms(0));
    still.Layout(QRect(0, 0, 400, 300), 1, QSize());
    EXPECT_EQ(still.TimeToX(Ms(9000)), 4) << "a range without length maps to the left edge";
    EXPECT_EQ(still.XToTime(100), 5000);
    EXPECT_TRUE(still.GridTimes().empty()) << "a grid step of 0 draws no grid";
}

TEST(GraphAxes, TimeLabelsAreTimesOrDates)
{
    CGraphTimeAxis axis;
    const CTimeValue noon(2024, 5, 6, 12, 30, 15, 0);
    // The grid step picks the form of the label, not the time shown: one millisecond short of a
    // day still gives clock times, a full day gives dates.
    axis.m_gridStep = Ms(CTimeValue::kMsPerDay - 1);
    EXPECT_EQ(axis.FormatLabel(noon), "12:30:15");
    axis.m_gridStep = Ms(CTimeValue::kMsPerDay);
    EXPECT_EQ(axis.FormatLabel(noon), "2024.05.06");
}

TEST(GraphAxes, DivisionsFollowTheBandHeight)
{
    // The cases fit one division for every 50 pixels, held between 2 and 8: 600 pixels would give
    // 12 and 10 pixels none.
    EXPECT_EQ(CGraphTrace::Divisions(100), 2);
    EXPECT_EQ(CGraphTrace::Divisions(150), 3);
    EXPECT_EQ(CGraphTrace::Divisions(200), 4);
    EXPECT_EQ(CGraphTrace::Divisions(600), 8);
    EXPECT_EQ(CGraphTrace::Divisions(10), 2);
}

TEST(GraphAxes, GridSteps)
{
    struct Case
    {
        double low;
        double high;
        int height;
        double step;
        double first;
        std::vector<std::string> labels;
        int decimals;
    };
    // The span is shared among the divisions of the height and brought to a round step: -90 to 100
    // over 4 divisions is 47.5, which becomes 40. The first grid line may lie below the range, as
    // -120 does here, and then gets no label. A range from 37 starts its grid at 37 itself, not at
    // a multiple of 20. Labels show at least one decimal here, and two for a step of 0.02.
    const Case cases[] = {
        {-100, 100, 200, 50, -100, {"-100.0", "-50.0", "0.0", "50.0", "100.0"}, 1},
        {-90, 100, 200, 40, -120, {"-80.0", "-40.0", "0.0", "40.0", "80.0"}, 1},
        {37, 100, 200, 20, 37, {"37.0", "57.0", "77.0", "97.0"}, 1},
        {0, 0.5, 100, 0.2, 0, {"0.0", "0.2", "0.4"}, 1},
        {0, 300, 150, 100, 0, {"0.0", "100.0", "200.0", "300.0"}, 1},
        {0,
         800,
         600,
         100,
         0,
         {"0.0", "100.0", "200.0", "300.0", "400.0", "500.0", "600.0", "700.0", "800.0"},
         1},
        {0, 0.05, 100, 0.02, 0, {"0.00", "0.02", "0.04"}, 2},
    };
    for (const Case& c : cases) {
        const ValueAxis axis(c.low, c.high, c.height);
        EXPECT_DOUBLE_EQ(axis.trace.m_gridStep, c.step) << c.low << ".." << c.high;
        EXPECT_NEAR(axis.trace.m_firstGrid, c.first, 1e-9) << c.low << ".." << c.high;
        EXPECT_EQ(axis.trace.m_leftDecimals, c.decimals) << c.low << ".." << c.high;
        EXPECT_EQ(axis.Labels(), c.labels) << c.low << ".." << c.high;
    }
}

TEST(GraphAxes, ValueLabelsTakeTheirWidth)
{
    EXPECT_EQ(CGraphTrace::FormatLabel(-80, 6, 1), " -80.0");
    // Without decimals the value is cut towards zero, not rounded, so 37.9 shows 37; a negative
    // number of decimals counts as none. The width is a minimum: 0.250 keeps its five characters
    // in a width of 2.
    EXPECT_EQ(CGraphTrace::FormatLabel(37.9, 5, 0), "   37");
    EXPECT_EQ(CGraphTrace::FormatLabel(-37.9, 5, -2), "  -37");
    EXPECT_EQ(CGraphTrace::FormatLabel(0.25, 2, 3), "0.250");
}

// Band 0 .. 200, size index 1: the plot from y = 2 to y = 198 less the character height of 14.
TEST(GraphAxes, TheValueAxisMapsTheRange)
{
    ValueAxis axis(0, 100, 200);
    EXPECT_EQ(axis.trace.m_plotTopY, 2);
    EXPECT_EQ(axis.trace.m_plotBottomY, 198);
    EXPECT_EQ(axis.trace.m_lowY, 198);
    EXPECT_EQ(axis.trace.m_highY, 2);
    // Half of the 196 pixels between y = 198 and y = 2 is 98, and 198 - 98 = 100.
    EXPECT_EQ(axis.trace.ValueToY(50), 100);
    EXPECT_DOUBLE_EQ(axis.trace.YToValue(100), 50);
    ASSERT_TRUE(axis.trace.m_plotRegion.has_value());
    EXPECT_EQ(*axis.trace.m_plotRegion, QRect(4, 2, 392, 196));

    // The trace reads this flag from the time axis in its own Layout. Room for the labels is kept
    // only while both this flag and the trace's m_timeLabels are set.
    axis.time.m_fontSelected = true;
    axis.trace.Layout(axis.time, QRect(0, 0, 400, 200), 1, 14);
    EXPECT_EQ(axis.trace.m_plotBottomY, 198 - 14) << "room for the time labels";
    axis.trace.m_timeLabels = false;
    axis.trace.Layout(axis.time, QRect(0, 0, 400, 200), 1, 14);
    EXPECT_EQ(axis.trace.m_plotBottomY, 198);

    axis.trace.m_inverted = true;
    axis.trace.Layout(axis.time, QRect(0, 0, 400, 200), 1, 14);
    EXPECT_EQ(axis.trace.ValueToY(0), 2) << "an inverted axis grows downwards";
    // The middle of the range stays at y = 100 whichever way the axis grows.
    EXPECT_DOUBLE_EQ(axis.trace.YToValue(100), 50);

    CGraphTimeAxis narrow;
    // Margins of 4 pixels on each side use up the whole width of 8.
    narrow.Layout(QRect(0, 0, 8, 200), 1, QSize());
    axis.trace.Layout(narrow, QRect(0, 0, 8, 200), 1, 14);
    EXPECT_FALSE(axis.trace.m_plotRegion.has_value()) << "a plot without width has no region";
}

TEST(GraphAxes, ScaleShowsTheStoredEndsAsAsked)
{
    CGraphTrace trace;
    trace.MinRef() = 0;
    trace.MaxRef() = 10;
    // The stored range 0 to 10 is now shown as 100 to 200; GetLow and GetHigh give the shown ends,
    // MinRef and MaxRef the stored ones.
    trace.SetScale(100, 200);
    EXPECT_DOUBLE_EQ(trace.GetLow(), 100);
    EXPECT_DOUBLE_EQ(trace.GetHigh(), 200);
    EXPECT_DOUBLE_EQ(trace.MinRef(), 0);

    trace.SetScale(5, 5);
    EXPECT_NEAR(trace.GetHigh() - trace.GetLow(), 0.00001, 1e-12) << "a zero span is widened";
    // Both stored ends are now 0, so a factor taken as shown span over stored span would divide by
    // zero.
    trace.MaxRef() = 0;
    trace.SetScale(1, 2);
    EXPECT_TRUE(std::isfinite(trace.m_scale)) << "stored ends without a span only move the axis";
    EXPECT_DOUBLE_EQ(trace.GetLow(), 1);

    double binds[2] = {-3, 3};
    // From here MinRef refers to the caller's own double, so the bound variables must outlive
    // their use by the trace.
    trace.BindRange(&binds[0], &binds[1]);
    trace.MinRef() = -4;
    EXPECT_EQ(binds[0], -4) << "bound ends are the settings'";
}

TEST(GraphAxes, NarrowRangesAreWidened)
{
    // A span under 0.00001 is widened by moving the larger end, so a reversed range stays
    // reversed: 5 to 4.999999 becomes 5.000009 to 4.999999.
    const std::tuple<double, double, double, double> cases[] = {
        {5, 5, 5, 5.00001}, {5, 5.000001, 5, 5.00001}, {5, 4.999999, 5.000009, 4.999999}, {1, 9, 1, 9}};
    for (const auto& [low, high, wideLow, wideHigh] : cases) {
        double a = low;
        double b = high;
        WidenNarrowRange(a, b);
        EXPECT_NEAR(a, wideLow, 1e-12) << low << ".." << high;
        EXPECT_NEAR(b, wideHigh, 1e-12) << low << ".." << high;
    }
}

// Reversed, zero and unbounded ranges lay out, and their grids end.
TEST(GraphAxes, OddRangesEnd)
{
    // Near 1e300 neighbouring doubles lie about 1.5e284 apart, so the fourth range spans only a
    // handful of them and a small step can round away when added. A loop that adds the step until
    // it passes the end might then never finish.
    const std::pair<double, double> cases[] = {
        {100, -100},       {7, 7}, {0, std::numeric_limits<double>::infinity()}, {1e300, 1e300 + 1e285},
        {-1e-300, 1e-300},
    };
    for (const auto& [low, high] : cases) {
        const ValueAxis axis(low, high, 300);
        EXPECT_LE(axis.trace.GridValues().size(), 1000u) << low << ".." << high;
        EXPECT_LE(axis.trace.LabelValues().size(), 1000u) << low << ".." << high;
        // The results aren't compared; for such ranges these calls only have to return.
        axis.trace.ValueToY(low);
        axis.trace.YToValue(10);
    }
}

} // namespace
