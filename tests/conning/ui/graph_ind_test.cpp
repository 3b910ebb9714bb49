#include "app/builtin_modules.h"
#include "conning/ui/conning_windows.h"
#include "conning/ui/graph_ind.h"
#include "conning/ui/indicator_conventions.h"
#include "support/fake_clock.h"
#include "support/fake_event_loader.h"
#include "support/test_root.h"
#include "support/ui/conning_kind_world.h"

#include <QFontMetrics>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <utility>

namespace {

const QColor kPen(0, 0, 0);
const QColor kData(255, 255, 255);
const QColor kGap(128, 128, 128);

std::vector<std::string> Labels(const std::vector<CGraphInd::Tick>& ticks)
{
    std::vector<std::string> labels;
    for (const CGraphInd::Tick& tick : ticks) {
        labels.push_back(tick.label);
    }
    return labels;
}

// A trend of the defaults in a window of 250 by 120, on a clock and a playback time the test moves.
struct GraphWorld
{
    explicit GraphWorld(const GRAPH_PROPERTIES& record = {})
    {
        world.root.eventLoader = &loader;
        loader.time = CTimeValue::FromMilliseconds(std::int64_t(1000000));
        graph = world.Add<CGraphInd>("Depth", QRect(0, 0, 250, 120), record);
        graph->SetClock(clock);
        world.Bind(*graph, "HDT_TH");
    }

    // One second of playback and of wall-clock time, then the tick.
    void Second()
    {
        clock.Advance(std::chrono::milliseconds(1000));
        loader.time = loader.time + CTimeValue::FromMilliseconds(std::int64_t(1000));
        graph->OnTimerTick(CGraphInd::kTickTimer);
    }

    void Value(double value)
    {
        CEvent event("");
        event.SetValueDouble(value);
        event.address = graph->GetEventRef();
        event.time = loader.time;
        graph->OnEvent(&event);
    }

    QColor At(int x, int y) const { return graph->GetTrend().pixelColor(x, y); }

    ConningKindWorld world{300, 150};
    FakeEventLoader loader;
    FakeClock clock;
    CGraphInd* graph = nullptr;
};

// The defaults: the time scale reads 60, 40, 20 and 0 at ticks 0, 2, 4 and 6 from left to right, the
// value scale 100 at the bottom and 0 at the top; the trend is drawn at its right edge.
TEST(GraphInd, TheDefaultScales)
{
    GraphWorld g;
    ASSERT_NE(g.graph, nullptr);
    EXPECT_EQ(Labels(g.graph->GetHorzTicks()), (std::vector<std::string>{"60", "", "40", "", "20", "", "0"}));
    EXPECT_EQ(Labels(g.graph->GetVertTicks()),
              (std::vector<std::string>{"100", "", "80", "", "60", "", "40", "", "20", "", "0"}));
    EXPECT_GT(g.graph->GetVertTicks().front().position, g.graph->GetVertTicks().back().position);
    EXPECT_EQ(g.graph->GetHorzTicks().front().position, g.graph->GetHorzScaleRect().left());
    EXPECT_EQ(g.graph->GetHorzTicks().back().position, g.graph->GetHorzScaleRect().right());
    const QRect trend = g.graph->GetTrendRect();
    EXPECT_EQ(g.graph->NewestColumn(), trend.width() - 1);
    EXPECT_EQ(g.graph->GetPixelsPerSecond(), trend.width() / 60.0);
    EXPECT_EQ(g.graph->RowOf(0), 0);
    EXPECT_EQ(g.graph->RowOf(100), trend.height());
    EXPECT_EQ(g.graph->GetBitmap().pixelColor(trend.topLeft()), kPen);
    EXPECT_EQ(g.graph->GetBitmap().pixelColor(trend.center()), kGap);
}

// The first and the last column of the area where the picture differs from the colour; -1 and -2
// when it nowhere does.
std::pair<int, int> InkColumns(const QImage& picture, const QRect& area, const QColor& background)
{
    std::pair<int, int> ink{-1, -2};
    const QRect inside = area & picture.rect();
    for (int x = inside.left(); x <= inside.right(); ++x) {
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            if (picture.pixelColor(x, y) != background) {
                ink = {ink.first < 0 ? x : ink.first, x};
                break;
            }
        }
    }
    return ink;
}

// The bridge sample's depth trend reads "120", its unit, then the other numbers: the unit stands
// at least two blank columns apart from every number, in the pixels drawn.
TEST(GraphInd, TheBridgeDepthTrendsUnitStandsApartFromItsNumbers)
{
    TestRoot root(BuiltinModules());
    root->Init();
    RegisterConningWindows(*root->GetViewClasses());
    CConningDisplay display(96);
    const std::string folder =
        (std::filesystem::path(ZNR_TEST_DATA) / "../../samples/layouts").lexically_normal().string() + "/";
    std::string error;
    ASSERT_TRUE(display.ReadLayout(folder, folder, "bridge.cdc", error)) << error;
    const auto* graph = dynamic_cast<const CGraphInd*>(display.FindByName("Depth trend"));
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->GetHorzUnit(), "sec");
    const std::vector<CGraphInd::Tick>& ticks = graph->GetHorzTicks();
    ASSERT_EQ(ticks.size(), 5u);
    EXPECT_EQ(ticks.front().label, "120");
    EXPECT_EQ(ticks.back().label, "0");

    const QImage& picture = graph->GetBitmap();
    const QColor background(192, 192, 192);
    // The rows of the texts, without the indicator's frame.
    const QRect unitRect = graph->GetHorzUnitRect();
    const QRect rows(1, unitRect.top(), picture.width() - 2,
                     std::min(unitRect.height(), picture.height() - 1 - unitRect.top()));
    const std::pair<int, int> unit = InkColumns(picture, unitRect & rows, background);
    ASSERT_GE(unit.first, 0) << "no unit drawn";
    // Two blank columns either side of the unit's ink, and no number's ink there or within.
    const auto blank = [&](int left) {
        return InkColumns(picture, QRect(left, rows.top(), 2, rows.height()), background).first < 0;
    };
    EXPECT_TRUE(blank(unit.first - 2));
    EXPECT_TRUE(blank(unit.second + 1));
    const QRect apart(QPoint(unit.first - 2, rows.top()), QPoint(unit.second + 2, rows.bottom()));
    for (const CGraphInd::Tick& tick : ticks) {
        if (!tick.label.empty()) {
            const std::pair<int, int> number = InkColumns(picture, tick.text & rows, background);
            ASSERT_GE(number.first, 0) << tick.label;
            EXPECT_TRUE(number.second < apart.left() || number.first > apart.right()) << tick.label;
        }
    }
}

// The time scale's unit stands beside the number at the end away from the value scale, at least a
// blank apart from it in the pixels drawn: after the oldest number with the value scale on the right,
// before the newest with it on the left.
TEST(GraphInd, TheTimeUnitStandsABlankApartFromTheNumberBesideIt)
{
    const struct
    {
        const char* valueScale;
        std::int32_t vertAlign;
        bool afterTheOldest;
    } cases[] = {{"right", 2, true}, {"left", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("value scale on the ") + c.valueScale);
        GRAPH_PROPERTIES record;
        record.vertAlign = c.vertAlign;
        GraphWorld g(record);
        ASSERT_NE(g.graph, nullptr);
        const std::vector<CGraphInd::Tick>& ticks = g.graph->GetHorzTicks();
        ASSERT_FALSE(ticks.empty());
        const CGraphInd::Tick& beside = c.afterTheOldest ? ticks.front() : ticks.back();
        ASSERT_FALSE(beside.label.empty());

        const QImage& picture = g.graph->GetBitmap();
        const QColor background(192, 192, 192);
        // The rows of the texts, without the indicator's frame.
        const QRect unitRect = g.graph->GetHorzUnitRect();
        const QRect rows(1, unitRect.top(), picture.width() - 2,
                         std::min(unitRect.height(), picture.height() - 1 - unitRect.top()));
        const std::pair<int, int> unit = InkColumns(picture, unitRect & rows, background);
        const std::pair<int, int> number = InkColumns(picture, beside.text & rows, background);
        ASSERT_GE(unit.first, 0) << "no unit drawn";
        ASSERT_GE(number.first, 0) << beside.label;
        const int blank =
            QFontMetrics(IndicatorFont(g.world.display, record.font), &picture).horizontalAdvance(' ');
        EXPECT_GE(c.afterTheOldest ? unit.first - number.second - 1 : number.first - unit.second - 1, blank);
    }
}

// Each tick scrolls by the pixels per second, the fraction carried to the next; the first value only
// places the head, the second draws a segment to it over the data colour.
TEST(GraphInd, TicksScrollAndDrawSegments)
{
    GraphWorld g;
    ASSERT_NE(g.graph, nullptr);
    const double pps = g.graph->GetPixelsPerSecond();
    ASSERT_NE(pps, std::floor(pps));
    g.graph->ShowNoData();
    g.graph->OnPlayStart();
    EXPECT_TRUE(g.graph->IsTicking());
    const int newest = g.graph->NewestColumn();
    g.Value(50);
    g.Second();
    EXPECT_EQ(g.graph->GetHead(), QPoint(newest, g.graph->RowOf(50)));
    EXPECT_EQ(g.At(newest, g.graph->RowOf(50)), kGap);
    g.Value(20);
    for (int second = 2; second <= 4; ++second) {
        g.Second();
        EXPECT_NEAR(g.graph->GetStepRemainder(), second * pps - std::floor(second * pps), 1e-9) << second;
    }
    EXPECT_EQ(g.graph->GetHead(), QPoint(newest, g.graph->RowOf(20)));
    EXPECT_EQ(g.At(newest, g.graph->RowOf(20)), kPen);
    EXPECT_EQ(g.At(newest, g.graph->RowOf(80)), kData);
    g.graph->OnPlayStop();
    EXPECT_FALSE(g.graph->IsTicking());
}

// A silence as long as the timeout in playback time draws a gap of the timeout's width at the newest
// edge, which grows each second; the wall clock does not count.
TEST(GraphInd, ASilenceDrawsAGrowingGap)
{
    GraphWorld g;
    ASSERT_NE(g.graph, nullptr);
    const double pps = g.graph->GetPixelsPerSecond();
    const int newest = g.graph->NewestColumn();
    const int row = g.graph->RowOf(70);
    g.graph->OnPlayStart();
    g.Value(70);
    g.Second();
    for (int i = 0; i < 6; ++i) {
        g.Value(70);
        g.Second();
    }
    g.Second();
    g.Second();
    EXPECT_EQ(g.At(newest, row), kPen);
    EXPECT_EQ(g.At(newest, row + 5), kData);
    const double before = g.graph->GetStepRemainder();
    g.Second();
    const int gap = int(std::lround(4 * pps));
    const int scrolled = int(before + pps);
    EXPECT_EQ(g.At(newest, row), kGap);
    EXPECT_EQ(g.At(newest + 1 - gap - scrolled, row + 5), kGap);
    EXPECT_EQ(g.At(newest - gap - scrolled, row + 5), kData);
    const int grown = int(g.graph->GetStepRemainder() + pps);
    g.Second();
    EXPECT_EQ(g.At(newest + 1 - gap - scrolled - grown, row + 5), kGap);
    EXPECT_EQ(g.At(newest - gap - scrolled - grown, row + 5), kData);

    // Wall-clock seconds without playback time scroll without a gap.
    GraphWorld still;
    still.graph->OnPlayStart();
    still.Value(30);
    still.Second();
    still.Value(30);
    for (int i = 0; i < 6; ++i) {
        still.clock.Advance(std::chrono::milliseconds(1000));
        still.graph->OnTimerTick(CGraphInd::kTickTimer);
    }
    EXPECT_EQ(still.At(still.graph->NewestColumn(), still.graph->RowOf(30)), kPen);
}

// The longest data timeout, 2^31 - 1 seconds, runs out only when that much playback time has passed
// without a value, and then leaves the whole trend a gap.
TEST(GraphInd, TheLongestDataTimeoutRunsOutAfterItsTime)
{
    GRAPH_PROPERTIES record;
    record.timeoutData = INT_MAX;
    GraphWorld g(record);
    ASSERT_NE(g.graph, nullptr);
    const int newest = g.graph->NewestColumn();
    const int row = g.graph->RowOf(70);
    g.graph->OnPlayStart();
    g.Value(70);
    g.Second();
    g.Value(70);
    g.loader.time = g.loader.time + CTimeValue::FromMilliseconds(std::int64_t(INT_MAX) * 1000 - 2000);
    g.Second();
    EXPECT_EQ(g.At(newest, row), kPen);
    g.Second();
    EXPECT_EQ(g.At(newest, row), kGap);
    EXPECT_EQ(g.At(0, row), kGap);
}

// A tick after a long stop of the clock scrolls the whole trend out, however far; so it does when
// the time scale was turned round since the trend was made.
TEST(GraphInd, ATickAfterALongStopScrollsTheWholeTrend)
{
    GraphWorld g;
    ASSERT_NE(g.graph, nullptr);
    const int newest = g.graph->NewestColumn();
    g.graph->OnPlayStart();
    g.Value(50);
    g.Second();
    GRAPH_PROPERTIES turned;
    std::swap(turned.horzMax, turned.horzMin);
    g.graph->SetProperties(turned, false);
    g.Value(80);
    g.clock.Advance(std::chrono::hours(24 * 365 * 30));
    g.graph->OnTimerTick(CGraphInd::kTickTimer);
    const int row = g.graph->RowOf(80);
    EXPECT_EQ(g.graph->GetHead(), QPoint(g.graph->NewestColumn(), row));
    for (const int x : {0, newest / 2, newest}) {
        EXPECT_EQ(g.At(x, row), kPen) << x;
        EXPECT_EQ(g.At(x, row - 10), kData) << x;
    }
}

// A pile fills from the trend to the base line in the pen colour: the bottom when the value scale
// rises upwards, the top when it grows downwards (the defaults).
TEST(GraphInd, APileFillsToTheBaseLine)
{
    for (const bool rising : {true, false}) {
        GRAPH_PROPERTIES record;
        record.trendPenType = 2;
        record.trendPenColour = RGB(0, 0, 255);
        if (rising) {
            record.vertMax = 100;
            record.vertMin = 0;
        }
        GraphWorld g(record);
        ASSERT_NE(g.graph, nullptr);
        const int newest = g.graph->NewestColumn();
        g.graph->OnPlayStart();
        g.Value(40);
        g.Second();
        g.Value(40);
        g.Second();
        const int row = g.graph->RowOf(40);
        const int base = rising ? g.graph->GetTrend().height() - 1 : 0;
        const int away = rising ? 1 : -1;
        for (const int y : {row + away, (row + base) / 2, base - away}) {
            EXPECT_EQ(g.At(newest - 1, y), QColor(0, 0, 255)) << rising << " " << y;
        }
        EXPECT_EQ(g.At(newest - 1, row - 10 * away), kData) << rising;
    }
}

// An empty value unit takes the bound type's unit symbol; an empty time unit the time scale's unit.
TEST(GraphInd, EmptyUnits)
{
    GRAPH_PROPERTIES record;
    record.vertUnit.clear();
    record.horzUnit.clear();
    GraphWorld g(record);
    ASSERT_NE(g.graph, nullptr);
    EXPECT_EQ(g.graph->GetVertUnit(), "\xB0");
    const std::pair<const char*, const char*> units[] = {{"TS_SECONDS", "sec"}, {"TS_MINUTES", "min"},
                                                         {"TS_HOURS", "h"},     {"TS_DAYS", "d"},
                                                         {"TS_WEEKS", "w"},     {"TS_OTHER", "sec"}};
    for (const auto& [scale, text] : units) {
        record.timeScaleUnit = scale;
        CGraphInd* graph = g.world.Add<CGraphInd>("Unit", QRect(0, 0, 250, 120), record);
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->GetHorzUnit(), text) << scale;
    }
}

} // namespace
