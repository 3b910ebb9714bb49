/*
 * Drives a CRulerModel without a window and checks what it answers: ranges, tick positions, zones
 * and the notifications it sends. The fixture hooks the model's three callbacks and logs each
 * notification, shown time and repaint, with times counted from a fixed origin. Most tests call
 * Data() to set the ranges and empty the logs, may narrow the view with Visible(), run one
 * operation and compare the logs and getters. Drags are played as Press, Move and Release with
 * plain coordinates. Ranges include both ends, so a width of w milliseconds is written as 0 to w -
 * 1.
 */
#include "shell/ruler/ruler_model.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int64_t kSecond = 1000;
constexpr int64_t kHour = 3600 * kSecond;
constexpr int64_t kDay = 24 * kHour;

// Takes absolute milliseconds, so tests on the fixture's model add the origin themselves, while
// those on a fresh or reset model use small values such as Ms(1) directly.
CTimeValue Ms(int64_t ms)
{
    return CTimeValue::FromMilliseconds(ms);
}

// One notification; times relative to the fixture's origin.
struct Recorded
{
    // In the expected lists the codes 4, 5, 6 and 7 come with a range, and 1, 2 and 3 with a time
    // alone.
    int code;
    int64_t time;
    int64_t start;
    int64_t end;
    // A flag of its own is needed because 0 is a real start, the origin itself, so zeros in start
    // and end cannot mean that no range was sent.
    bool hasRange;

    // Compares all five fields, so a notification without a range never equals one whose range
    // happens to be 0 to 0.
    friend bool operator==(const Recorded&, const Recorded&) = default;
    // GoogleTest prints mismatching lists through this operator, for example "5:0:0..3600000" with
    // a range and "2:0" without.
    friend std::ostream& operator<<(std::ostream& out, const Recorded& r)
    {
        out << r.code << ":" << r.time;
        if (r.hasRange) {
            out << ":" << r.start << ".." << r.end;
        }
        return out;
    }
};

// The zeros must match what the fixture's callback stores when the range is invalid, since the
// comparison includes start and end.
Recorded At(int code, int64_t time)
{
    return {code, time, 0, 0, false};
}

Recorded Range(int code, int64_t time, int64_t start, int64_t end)
{
    return {code, time, start, end, true};
}

} // namespace

// The model's callbacks capture this fixture and write into its logs, so the hooked model must not
// be used beyond the fixture's life.
class RulerModel : public testing::Test
{
protected:
    // 2024.01.01 00:00:00, so that the ticks of every step fall on whole multiples.
    const int64_t origin = CTimeValue(2024, 1, 1, 0, 0, 0, 0).Milliseconds();

    RulerModel()
    {
        // The range end is converted only when the start is valid; otherwise both stay 0, which is
        // the form At() builds.
        model.SetNotify([this](const CRulerStruct& data) {
            const auto rel = [this](CTimeValue t) { return t.Milliseconds() - origin; };
            const bool hasRange = data.GetRangeStart().IsValid();
            notes.push_back({data.GetCode(), rel(data.GetTime()), hasRange ? rel(data.GetRangeStart()) : 0,
                             hasRange ? rel(data.GetRangeEnd()) : 0, hasRange});
        });
        model.SetRepaint([this] { ++repaints; });
        // An invalid time is logged as -1. The -1 expected in MarkerDrag is a real time, one
        // millisecond before the origin, as the matching notification there shows.
        model.SetShowTime(
            [this](CTimeValue t) { shown.push_back(t.IsValid() ? t.Milliseconds() - origin : -1); });
        // With the margin of 10 pixels on each side, 400 pixels leave 380 usable ones, the number
        // behind the scales in the tests: 380000 ms make 1000 ms a pixel.
        model.SetClientSize(400, 15);
        // Five ticks at most set the target for the major step at a fifth of the visible width; a
        // fresh model has ten.
        model.SetMaxMajorTicks(5, 1);
    }

    // Data range [origin + a, origin + b], all of it visible, the position at its start; nothing recorded.
    void Data(int64_t a, int64_t b)
    {
        // The data range has to come first, because the visible range is fitted into it. The logs
        // are emptied last, so that none of these three calls shows up in a test's expectations.
        model.SetDataRange(Ms(origin + a), Ms(origin + b), 1);
        model.SetVisibleRange(Ms(origin + a), Ms(origin + b), 1);
        model.JumpTo(Ms(origin + a), 0);
        notes.clear();
        shown.clear();
        repaints = 0;
    }

    // The quiet setter sends no notification. SetPositionFollowsWithoutPositionNotice relies on
    // this: it expects an empty log without clearing it after this call.
    void Visible(int64_t a, int64_t b) { model.SetVisibleRangeQuiet(Ms(origin + a), Ms(origin + b), 1); }

    int64_t Rel(CTimeValue t) const { return t.Milliseconds() - origin; }

    CRulerModel model;
    std::vector<Recorded> notes;
    std::vector<int64_t> shown;
    int repaints = 0;
};

TEST_F(RulerModel, StartsOnTheMinimumSpan)
{
    CRulerModel fresh;
    EXPECT_EQ(fresh.GetVisibleStart(), Ms(1));
    EXPECT_EQ(fresh.GetDataStart(), Ms(1));
    EXPECT_EQ(fresh.GetVisibleEnd(), Ms(10000));
    EXPECT_EQ(fresh.GetDataEnd(), Ms(10000));
    EXPECT_EQ(fresh.GetPosition(), Ms(1));
    EXPECT_EQ(fresh.GetMaxMajorTicks(), 10);
    // Pins the lower limit of the scale: 3 is refused and 4 accepted.
    EXPECT_FALSE(fresh.SetScale(3, 1));
    EXPECT_TRUE(fresh.SetScale(4, 1));
}

TEST_F(RulerModel, WithoutWidthNoCoordinatesAndNothingDrawn)
{
    // A separate model is used because the fixture's one already got its width in the constructor.
    CRulerModel fresh;
    fresh.RecalcLayout(1);
    EXPECT_EQ(fresh.GetMsPerPixel(), 0.0);
    // With no width there is no scale to divide by, so fixed answers stand in: -1 for a column,
    // the visible start for any time and zero for a duration.
    EXPECT_EQ(fresh.TimeToX(Ms(5000)), -1);
    EXPECT_EQ(fresh.XToTime(200), fresh.GetVisibleStart());
    EXPECT_EQ(fresh.DurationOfPixels(100), Ms(0));
    const RULER_PAINT paint = fresh.Paint();
    EXPECT_TRUE(paint.outbound.empty() && paint.zones.empty() && paint.majorTicks.empty() && !paint.marker);
    // A press and a drag on a ruler without width move nothing.
    fresh.Press(10, 5);
    fresh.Move(50, 5);
    fresh.Release(50, 5);
    EXPECT_EQ(fresh.GetVisibleStart(), Ms(1));
    EXPECT_EQ(fresh.GetVisibleEnd(), Ms(10000));
}

TEST_F(RulerModel, NormaliseRange)
{
    struct Case
    {
        int64_t dataStart, dataEnd, start, end, wantStart, wantEnd;
    };
    // In the first case the centre is 1000050 and the range becomes that centre plus and minus
    // 5001. In the last case the same widening gives 995049, which is 4951 before the data, so
    // both ends move up by 4951 and the end becomes 1010002.
    const Case cases[] = {
        // Narrower than the minimum span: widened about its centre.
        {0, 2000000, 1000000, 1000100, 995049, 1005051},
        // Before the data: moved in, width kept.
        {500000, 2000000, 400000, 450000, 500000, 550000},
        // After the data: moved back, width kept.
        {0, 100000, 90000, 130000, 60000, 100000},
        // Wider than the data: the data.
        {50000, 60000, 0, 200000, 50000, 60000},
        // Widened into the data start.
        {1000000, 2000000, 1000000, 1000100, 1000000, 1010002},
    };
    for (const Case& c : cases) {
        model.SetDataRange(Ms(c.dataStart), Ms(c.dataEnd), 0);
        CTimeValue start = Ms(c.start);
        CTimeValue end = Ms(c.end);
        // Both arguments are changed in place, and the limits come from the data range set just
        // before.
        model.NormaliseRange(start, end);
        EXPECT_EQ(start, Ms(c.wantStart)) << c.start << ".." << c.end;
        EXPECT_EQ(end, Ms(c.wantEnd)) << c.start << ".." << c.end;
    }
}

TEST_F(RulerModel, SetVisibleRangeNormalisesAndReports)
{
    Data(0, 2000000);
    // Only 100 ms are asked for, so the range is widened to 995049..1005051, as in the first case
    // of NormaliseRange. Code 6 still carries the old range and position, code 5 the new ones.
    model.SetVisibleRange(Ms(origin + 1000000), Ms(origin + 1000100), 1);
    EXPECT_EQ(Rel(model.GetVisibleStart()), 995049);
    EXPECT_EQ(Rel(model.GetVisibleEnd()), 1005051);
    // The position was at the data start and is now held inside the range.
    EXPECT_EQ(notes, (std::vector<Recorded>{Range(6, 0, 0, 2000000), Range(5, 995049, 995049, 1005051),
                                            At(2, 995049)}));
}

TEST_F(RulerModel, SetDataRangeReportsTheVisibleRange)
{
    Data(0, kHour);
    // The data grows by one millisecond at the front and the visible range still fits, so 6 and 5
    // carry the same range; they are sent even though nothing visible moved.
    model.SetDataRange(Ms(origin - 1), Ms(origin + kHour), 0);
    EXPECT_EQ(notes, (std::vector<Recorded>{Range(6, 0, 0, kHour), Range(5, 0, 0, kHour), At(2, 0)}));
    EXPECT_EQ(Rel(model.GetDataStart()), -1);
}

TEST_F(RulerModel, MajorStepIsTheLeastLongerThanTheTarget)
{
    struct Case
    {
        int64_t width;
        int64_t step;
        int subdivisions;
        std::string firstLabel;
    };
    // An hour over five ticks gives a target of 720000 ms, and the next longer step is 900000. For
    // 5000 ms the target is exactly 1000, and the step is 2000 because it must be longer than the
    // target, not equal. With the 1000-day step the first label lies 886 days before the origin,
    // so that step does not start on it.
    const Case cases[] = {
        {kHour, 900000, 6, "23:45:00"},
        {5000, 2000, 4, "23:59:58"},
        {3 * kDay, kDay, 4, "2023.12.31"},
        {10000, 5000, 5, "23:59:55"},
        {2000 * kDay, 86400000000, 5, "2021.07.29"},
    };
    for (const Case& c : cases) {
        Data(0, c.width - 1);
        // Despite its name, this getter returns the length of the major step here.
        EXPECT_EQ(model.GetSelectionEnd(), Ms(c.step)) << c.width;
        EXPECT_EQ(model.GetSubdivisions(), c.subdivisions) << c.width;
        const RULER_PAINT paint = model.Paint();
        ASSERT_FALSE(paint.labels.empty());
        // The first label is one step before the first major tick.
        EXPECT_EQ(paint.labels.front().text, c.firstLabel) << c.width;
        EXPECT_EQ(paint.majorTicks.size(), paint.labels.size());
        // A major step split into six parts needs five minor ticks, and each major tick, the first
        // one before the visible start included, brings its own set.
        EXPECT_EQ(paint.minorTicks.size(), paint.majorTicks.size() * size_t(c.subdivisions - 1));
    }
}

TEST_F(RulerModel, TickPositionsComeFromTheScale)
{
    Data(0, kHour - 1);
    ASSERT_EQ(model.GetMargin(), 10);
    ASSERT_EQ(model.GetUsableWidth(), 380);
    // Here the getter gives the first major tick. It is the origin itself, as midnight falls on a
    // 15-minute step.
    EXPECT_EQ(model.GetSelectionStart(), Ms(origin));
    const RULER_PAINT paint = model.Paint();
    std::vector<int> expected;
    // Ticks run from one step before the visible start to at most one step after its end. That
    // makes six, 95 pixels apart, with the origin at index 1 and the full hour at index 5.
    for (int64_t t = origin - 900000; t <= origin + kHour - 1 + 900000; t += 900000) {
        expected.push_back(model.TimeToX(Ms(t)));
    }
    EXPECT_EQ(paint.majorTicks, expected);
    EXPECT_EQ(expected[1], 9);   // the data start, one pixel into the ruler's left margin
    EXPECT_EQ(expected[5], 389); // one hour later, at the end of the usable width
    // The first minor tick is a sixth of 900000 ms, 150000, after the first major one.
    EXPECT_EQ(paint.minorTicks[0], model.TimeToX(Ms(origin - 900000 + 150000)));
    EXPECT_EQ(paint.labels[1].text, "00:00:00");
    EXPECT_EQ(paint.labels[1].x, 9);
    EXPECT_EQ(paint.labels[1].baseline, 7);
    EXPECT_EQ(paint.baseLine, 11);
}

TEST_F(RulerModel, CoordinatesRoundTrip)
{
    Data(0, 379999);
    EXPECT_DOUBLE_EQ(model.GetMsPerPixel(), 1000.0);
    EXPECT_EQ(model.TimeToX(Ms(origin)), 9);
    EXPECT_EQ(model.TimeToX(Ms(origin + 1000)), 10);
    // XToTime gives the last millisecond before the time that TimeToX puts on the same column: 0
    // ms lies on column 9, but column 9 reads as -1. This is why dragged markers report values
    // such as 119999.
    EXPECT_EQ(Rel(model.XToTime(9)), -1);
    EXPECT_EQ(Rel(model.XToTime(10)), 999);
    EXPECT_EQ(Rel(model.XToTime(11)), 1999);
    EXPECT_EQ(model.DurationOfPixels(100), Ms(100000));
}

TEST_F(RulerModel, OutOfDataBandsFillTheMargins)
{
    Data(0, kHour - 1);
    RULER_PAINT paint = model.Paint();
    ASSERT_EQ(paint.outbound.size(), 2u);
    EXPECT_EQ(paint.outbound[0].first, 0);
    EXPECT_EQ(paint.outbound[0].last, 9);
    EXPECT_EQ(paint.outbound[1].first, 389);
    EXPECT_EQ(paint.outbound[1].last, 399);
    // Scrolled into the middle of the data, the scale runs on into both margins.
    model.SetDataRange(Ms(origin - kHour), Ms(origin + 2 * kHour), 1);
    // The data now reaches an hour beyond both ends of the view, while a margin of ten pixels
    // covers only about 95 seconds at this scale.
    Visible(0, kHour - 1);
    paint = model.Paint();
    EXPECT_TRUE(paint.outbound.empty());
}

TEST_F(RulerModel, ZoomOperations)
{
    struct Case
    {
        const char* name;
        int64_t dataEnd;
        int64_t visibleStart, visibleEnd, position;
        double factor;
        int64_t wantStart, wantEnd;
        bool sends;
    };
    // In the first case half of 15000 ms would be 7500, below the minimum span, so the range stays
    // and nothing is sent. Halving 600000..1799999 about 1200000 keeps the position in the middle:
    // 300000 before it gives 900000, and the end is 1499999. A range that would pass one end of
    // the data is moved back inside rather than cut.
    const Case cases[] = {
        {"half of 15 s stays", kHour, 1000, 15999, 5000, 0.5, 1000, 15999, false},
        {"whole range of three days is its first day", 3 * kDay, 1000, 15999, 5000, -1.0, 0, kDay, true},
        {"whole range of an hour", kHour, 1000, 15999, 5000, -1.0, 0, kHour, true},
        {"half about the position", kHour, 600000, 1799999, 1200000, 0.5, 900000, 1499999, true},
        {"double about the position", kHour, 600000, 1799999, 1200000, 2.0, 0, 2399998, true},
        {"double past both ends is the data", kHour, 600000, 3000000, 1800000, 2.0, 0, kHour, true},
        {"double past the end keeps the new width", kHour, 2400000, 3500000, 3000000, 2.0, 1399998, kHour,
         true},
        {"double before the start keeps the new width", kHour, 100000, 1000000, 300000, 2.0, 0, 1800002,
         true},
    };
    for (const Case& c : cases) {
        Data(0, c.dataEnd);
        Visible(c.visibleStart, c.visibleEnd);
        // The jump places the position that the zoom keeps in view; its own notifications are
        // dropped on the next line.
        model.JumpTo(Ms(origin + c.position), 0);
        notes.clear();
        model.Zoom(c.factor);
        EXPECT_EQ(Rel(model.GetVisibleStart()), c.wantStart) << c.name;
        EXPECT_EQ(Rel(model.GetVisibleEnd()), c.wantEnd) << c.name;
        if (c.sends) {
            const int64_t pos = Rel(model.GetPosition());
            // Here code 6 already carries the new range, unlike in SetVisibleRange, where it
            // carries the old one.
            EXPECT_EQ(notes, (std::vector<Recorded>{Range(6, pos, c.wantStart, c.wantEnd),
                                                    Range(5, pos, c.wantStart, c.wantEnd), At(2, pos)}))
                << c.name;
        } else {
            EXPECT_TRUE(notes.empty()) << c.name;
        }
    }
}

TEST_F(RulerModel, JumpsReplaceTheVisibleRange)
{
    struct Case
    {
        const char* name;
        int64_t to;
        std::vector<Recorded> notes;
        int64_t wantStart, wantEnd, wantPosition;
    };
    // Data: three days; visible: the first hour of the second day; position at its start.
    const int64_t w = kHour;
    const int64_t far = 2 * kDay;
    // A jump out of view leaves three quarters of the width ahead in the direction of travel.
    // Going forward, the range ends 45 minutes after the target; going back to 3600000, it starts
    // 45 minutes before, at 900000, and ends at 4499999. Near the data end it stops at that end
    // with its width kept. A target inside the view leaves the range alone, so no code 7 is sent.
    // Code 3 carries the old position, code 2 the new one.
    const Case cases[] = {
        {"far after",
         far,
         {At(3, kDay), Range(7, far, far + 3 * w / 4 - w + 1, far + 3 * w / 4), At(2, far)},
         far + 3 * w / 4 - w + 1,
         far + 3 * w / 4,
         far},
        {"after, held by the data end",
         3 * kDay - 1000,
         {At(3, kDay), Range(7, 3 * kDay - 1000, 3 * kDay - w + 1, 3 * kDay), At(2, 3 * kDay - 1000)},
         3 * kDay - w + 1,
         3 * kDay,
         3 * kDay - 1000},
        {"before",
         kHour,
         {At(3, kDay), Range(7, kHour, kHour - 3 * w / 4, kHour - 3 * w / 4 + w - 1), At(2, kHour)},
         kHour - 3 * w / 4,
         kHour - 3 * w / 4 + w - 1,
         kHour},
        {"inside", kDay + 1000, {At(3, kDay), At(2, kDay + 1000)}, kDay, kDay + w - 1, kDay + 1000},
    };
    for (const Case& c : cases) {
        Data(0, 3 * kDay);
        Visible(kDay, kDay + w - 1);
        model.JumpTo(Ms(origin + kDay), 0);
        notes.clear();
        shown.clear();
        model.JumpTo(Ms(origin + c.to), 2);
        EXPECT_EQ(notes, c.notes) << c.name;
        EXPECT_EQ(Rel(model.GetVisibleStart()), c.wantStart) << c.name;
        EXPECT_EQ(Rel(model.GetVisibleEnd()), c.wantEnd) << c.name;
        EXPECT_EQ(Rel(model.GetPosition()), c.wantPosition) << c.name;
        EXPECT_EQ(shown, std::vector<int64_t>{c.wantPosition}) << c.name;
    }
}

TEST_F(RulerModel, SetPositionFollowsWithoutPositionNotice)
{
    Data(0, 3 * kDay);
    Visible(0, kHour - 1);
    model.SetPosition(Ms(origin + 1000), 2);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(repaints, 1);
    // Setting the same position again must not cause another repaint.
    model.SetPosition(Ms(origin + 1000), 2);
    EXPECT_EQ(repaints, 1);
    model.SetPosition(Ms(origin + 2 * kHour), 0);
    // The target of two hours is out of view, so the range moves as in a forward jump and ends 45
    // minutes later, at 9900000. The old position, 1000, is held at the new start, 6300001, which
    // is the time the notification carries.
    const int64_t end = 2 * kHour + 3 * kHour / 4;
    // The record carries the old position as the new range holds it.
    EXPECT_EQ(notes, (std::vector<Recorded>{Range(7, end - kHour + 1, end - kHour + 1, end)}));
    EXPECT_EQ(Rel(model.GetPosition()), 2 * kHour);
    EXPECT_EQ(shown, (std::vector<int64_t>{1000, 2 * kHour}));
}

// The triangle is 11 by 6 pixels: a press up to three pixels beside its box takes the marker as
// well. A click that moves nothing, on the marker or on the scale, changes nothing.
TEST_F(RulerModel, APressNearTheMarkerTakesItAndAClickChangesNothing)
{
    Data(0, kHour - 1);
    Visible(0, kHour - 1);
    model.JumpTo(Ms(origin + kHour / 2), 0);
    notes.clear();
    const int centre = model.TimeToX(model.GetPosition());
    // The client area is 15 pixels high, so the triangle's rows are 9 to 14. A grab also counts up
    // to three rows above the apex, but row 15 is already outside the ruler.
    const int apex = 15 - CRulerModel::kMarkerHeight;
    const int reach = CRulerModel::kMarkerHalfWidth + CRulerModel::kMarkerGrabTolerance;
    struct Case
    {
        int x, y;
        bool marker;
    };
    const Case cases[] = {
        {centre, apex + 1, true},
        {centre, 14, true},
        {centre + 4, apex + 2, true},
        {centre + reach, 14, true},
        {centre - reach, apex - 3, true},
        {centre + reach + 1, 14, false},
        {centre - reach - 1, 14, false},
        {centre, apex - 4, false},
        {centre, 15, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model.HitMarker(c.x, c.y), c.marker) << c.x - centre << "," << c.y;
    }

    // One column beyond the marker's reach the press takes the scale instead. With no movement
    // before the release, not even the start of a drag is reported.
    model.Press(centre + reach + 1, 14);
    EXPECT_EQ(model.GetDrag(), CRulerModel::Drag::Scale);
    model.Move(centre + reach + 1, 14);
    model.Release(centre + reach + 1, 14);
    EXPECT_EQ(model.GetDrag(), CRulerModel::Drag::None);
    EXPECT_TRUE(notes.empty());

    // Taken beside the triangle and let go there: the playback is told the same time again.
    model.Press(centre + 6, 14);
    ASSERT_EQ(model.GetDrag(), CRulerModel::Drag::Marker);
    // The marker keeps its time and does not jump to the pointer, which would have shifted it by
    // six pixels, almost 57 seconds.
    model.Release(centre + 6, 14);
    EXPECT_EQ(notes, (std::vector<Recorded>{At(3, kHour / 2), At(2, kHour / 2)}));
    EXPECT_EQ(Rel(model.GetPosition()), kHour / 2);
    EXPECT_EQ(Rel(model.GetVisibleStart()), 0);
}

// A scale dragged away and back to where it began only hears the range again, so that its owner
// resumes; no new position is sent.
TEST_F(RulerModel, AScaleDragBackToItsStartSendsNoPosition)
{
    Data(0, 999999);
    Visible(100000, 479999);
    model.JumpTo(Ms(origin + 200000), 0);
    notes.clear();
    model.Press(300, 3);
    model.Move(250, 3);
    model.Move(300, 3);
    model.Release(300, 3);
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front(), Range(6, 200000, 100000, 479999));
    EXPECT_EQ(notes.back(), Range(5, 200000, 100000, 479999));
    // Only the first and last notifications and the absence of a position notice are pinned; the
    // steps between them are left open.
    EXPECT_EQ(
        std::count_if(notes.begin(), notes.end(), [](const Recorded& note) { return note == At(2, 200000); }),
        0);
}

TEST_F(RulerModel, ScaleDragOfAHundredPixelsToTheLeft)
{
    struct Case
    {
        const char* name;
        int64_t visibleStart;
        int64_t wantStart;
        int64_t wantPosition;
    };
    const int64_t width = 380000; // 1000 ms a pixel
    // Moving the pointer left shows later times. In the first case 100 pixels move the start from
    // 100000 to 200000, and the position, left behind at 100000, is held at the new start. In the
    // second the start would be 650000 and the end 1029999, past the data, so the range stops at
    // 620000..999999.
    const Case cases[] = {
        {"moves later by 100 pixels", 100000, 200000, 200000},
        {"held at the data end", 550000, 620000, 620000},
    };
    for (const Case& c : cases) {
        Data(0, 999999);
        Visible(c.visibleStart, c.visibleStart + width - 1);
        model.JumpTo(Ms(origin + c.visibleStart), 0);
        notes.clear();
        repaints = 0;
        model.Press(300, 3);
        model.Move(250, 3);
        model.Move(200, 3);
        // The stored range does not move while dragging.
        EXPECT_EQ(Rel(model.GetVisibleStart()), c.visibleStart) << c.name;
        model.Release(200, 3);
        const int64_t wantEnd = c.wantStart + width - 1;
        // The range shown after the first 50 pixels, limited to the last start that still fits the
        // data, 620000. The code 4 notices keep the old position; only the release changes it.
        const int64_t halfway = std::min(c.visibleStart + 50000, 1000000 - width);
        EXPECT_EQ(notes, (std::vector<Recorded>{
                             Range(6, c.visibleStart, c.visibleStart, c.visibleStart + width - 1),
                             Range(4, c.visibleStart, halfway, halfway + width - 1),
                             Range(4, c.visibleStart, c.wantStart, wantEnd),
                             Range(5, c.wantPosition, c.wantStart, wantEnd), At(2, c.wantPosition)}))
            << c.name;
        EXPECT_EQ(Rel(model.GetVisibleStart()), c.wantStart) << c.name;
        EXPECT_EQ(Rel(model.GetVisibleEnd()), wantEnd) << c.name;
        EXPECT_EQ(repaints, 3) << c.name;
    }
}

TEST_F(RulerModel, ScaleDragPaintsTheRangeItShows)
{
    Data(0, 999999);
    Visible(100000, 479999);
    // Index 1 is compared in both paints, so the ten-second drag must not carry the visible start
    // across a major tick, which would put another tick at that index.
    const int firstTick = model.Paint().majorTicks[1];
    model.Press(300, 3);
    model.Move(290, 3); // ten pixels: 10 s later
    const RULER_PAINT shown = model.Paint();
    EXPECT_EQ(shown.majorTicks[1], firstTick - 10);
    model.Release(290, 3);
}

TEST_F(RulerModel, MarkerDrag)
{
    Data(0, 379999);
    model.JumpTo(Ms(origin + 100000), 0);
    notes.clear();
    shown.clear();
    // At 1000 ms a pixel the position 100000 lies on column 109, so the move by 20 pixels ends on
    // column 129.
    const int centre = model.TimeToX(model.GetPosition());
    model.Press(centre, 13);
    ASSERT_EQ(model.GetDrag(), CRulerModel::Drag::Marker);
    model.Move(centre + 20, 13);
    // Column 129 is 119999 ms; the marker is centred on it.
    EXPECT_EQ(model.Paint().markerLeft, 129 - CRulerModel::kMarkerHalfWidth);
    model.Move(-50, 13);    // held one before the visible start
    model.Release(-50, 13); // held one after it
    // The press sends 3 with the position taken hold of, each move sends 1, and the release sends
    // 2 with the final time. The times shown follow the same sequence.
    EXPECT_EQ(notes, (std::vector<Recorded>{At(3, 100000), At(1, 119999), At(1, -1), At(2, 1)}));
    EXPECT_EQ(shown, (std::vector<int64_t>{100000, 119999, -1, 1}));
    EXPECT_EQ(Rel(model.GetPosition()), 1);
}

TEST_F(RulerModel, ResetRangesSendsNothing)
{
    Data(0, kHour);
    model.AddZone(Ms(origin + 10), Ms(origin + 20));
    model.ResetRanges();
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(model.GetVisibleStart(), Ms(1));
    EXPECT_EQ(model.GetDataEnd(), Ms(10000));
    EXPECT_EQ(model.GetPosition(), Ms(1));
    EXPECT_TRUE(model.IsZoneListEmpty());
    // Adding the zone and resetting together cause a single repaint.
    EXPECT_EQ(repaints, 1);
}

TEST_F(RulerModel, ZonesKeepTheirOrderAndMergeWhenDrawn)
{
    Data(0, 379999);
    model.AddZone(Ms(origin + 50000), Ms(origin + 60000));
    model.AddZone(Ms(origin + 10000), Ms(origin + 20000));
    model.AddZone(Ms(origin + 50000), Ms(origin + 55000)); // after the first one of the same begin
    model.AddZone(Ms(origin + 58000), Ms(origin + 70000));
    model.AddZone(Ms(origin + 100000), Ms(origin + 100100)); // narrower than a pixel
    CRulerZone zone;
    std::vector<std::pair<int64_t, int64_t>> order;
    // The model keeps the place of the walk itself: GetFirstZone sets it and GetNextZone moves it
    // on, so two walks cannot run at once on one model.
    for (bool more = model.GetFirstZone(zone); more; more = model.GetNextZone(zone)) {
        order.push_back({Rel(zone.begin), Rel(zone.end)});
    }
    EXPECT_EQ(order, (std::vector<std::pair<int64_t, int64_t>>{
                         {10000, 20000}, {50000, 60000}, {50000, 55000}, {58000, 70000}, {100000, 100100}}));
    // The end of a zone still belongs to it.
    EXPECT_TRUE(model.IsInZone(Ms(origin + 20000)));
    EXPECT_FALSE(model.IsInZone(Ms(origin + 20001)));
    EXPECT_TRUE(model.IsRangeInZone(Ms(origin + 51000), Ms(origin + 59000)));
    // The range is covered only by two overlapping zones together, and that does not count: it
    // must lie within a single stored zone.
    EXPECT_FALSE(model.IsRangeInZone(Ms(origin + 51000), Ms(origin + 65000)));
    const RULER_PAINT paint = model.Paint();
    // The three zones between 50000 and 70000 are drawn as one band. A band begins one column
    // after its start time's column, so 10000..20000, columns 19 and 29, gives 20 to 29. The 100
    // ms zone has both ends on column 109 and leaves no column to draw.
    ASSERT_EQ(paint.zones.size(), 2u);
    EXPECT_EQ(paint.zones[0].first, 20);
    EXPECT_EQ(paint.zones[0].last, 29);
    EXPECT_EQ(paint.zones[1].first, 60);
    EXPECT_EQ(paint.zones[1].last, 79);

    // The loop above ran off the end of the list, so the walk starts again to make the second
    // zone, 50000..60000, the current one.
    ASSERT_TRUE(model.GetFirstZone(zone));
    ASSERT_TRUE(model.GetNextZone(zone));
    ASSERT_TRUE(model.RemoveCurrentZone(zone));
    EXPECT_EQ(Rel(zone.begin), 50000);
    EXPECT_EQ(model.GetZoneCount(), 4);
    // Removal leaves no current zone, so a caller has to start a new walk before removing another.
    EXPECT_FALSE(model.GetCurrentZone(zone));
    model.RemoveAllZones();
    EXPECT_FALSE(model.GetFirstZone(zone));
}
