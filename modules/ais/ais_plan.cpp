/*
 * Works out everything the AIS plan shows, as coordinates and texts, without drawing. The own
 * vessel is the centre: targets are placed relative to it, and without one only the frame is
 * filled in. Positions are in minutes of arc, and a minute of latitude is one nautical mile, so
 * the range in miles scales them directly to pixels. The drawn targets point at records in the
 * target table, so a plan must not be used after those entries are gone.
 */
#include "modules/ais/ais_plan.h"

#include "core/text_utils.h"
#include "modules/ais/ais_message_data.h"
#include "modules/ais/ais_target_table.h"

#include <algorithm>
#include <cmath>

namespace {

// The plan's own value of pi.
constexpr double kPi = 3.1416;
// 360 degrees of 60 minutes; half of it is the largest real difference between two longitudes.
constexpr double kMinutesPerCircle = 21600;
constexpr double kHalfCircle = 10800;
constexpr int kFewestRows = 4;
constexpr int kShortTableLastRow = 3;

// Far-away targets stay far outside the window without overflowing a coordinate.
int Truncate(double value)
{
    constexpr double kLimit = 1e6;
    // Converting a double that does not fit an int is undefined, so the limit comes before the
    // conversion.
    return int(std::clamp(value, -kLimit, kLimit));
}

RECT Box(POINT centre, int radius)
{
    return {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
}

} // namespace

int AisMapRangeIndex(int storedIndex)
{
    return storedIndex >= 0 && storedIndex < int(kAisMapRanges.size()) ? storedIndex
                                                                       : kDefaultAisMapRangeIndex;
}

double AisMapRange(int storedIndex)
{
    return kAisMapRanges[std::size_t(AisMapRangeIndex(storedIndex))];
}

AisPlanFrame GetAisPlanFrame(int width, int height)
{
    // One number serves as both x and y of the centre, so the plan fills a square at the top left.
    // A window of 800 by 600 has its centre at 300 and a radius of 285.
    return {std::min(width / 2, height / 2), std::min(0.95 * width, 0.95 * height) / 2};
}

AisCourseVector GetAisCourseVector(POINT at, double speed, double course, int circleRadius)
{
    // A course runs clockwise from north, the angle anticlockwise from east: course 0 becomes 90
    // degrees and course 90 becomes 0. Screen y grows downwards, which is why dy is subtracted
    // below.
    const double angle = (90 - course) / 180 * kPi;
    // Two pixels per knot beyond the circle: speed 10 with radius 5 gives 25. A missing speed, -1,
    // counts as 0. The radius must be above 0, or a vessel at rest would cause a division by zero.
    const double length = 2 * std::max(speed, 0.0) + circleRadius;
    const double dx = std::cos(angle) * length;
    const double dy = std::sin(angle) * length;
    // The line starts on the edge of the circle, since scaling by radius / length leaves exactly
    // one radius in the direction of the course.
    return {{at.x + Truncate(dx * circleRadius / length), at.y - Truncate(dy * circleRadius / length)},
            {Truncate(at.x + dx), Truncate(at.y - dy)}};
}

POINT GetAisTargetPosition(const AIS_MESSAGE_DATA& own, const AIS_MESSAGE_DATA& target,
                           const AisPlanFrame& frame, double range)
{
    double dLon = target.longitude - own.longitude;
    // Takes the short way across the 180th meridian: from 10790 to -10790 the difference is
    // -21580, which becomes 20 minutes east.
    if (dLon > kHalfCircle) {
        dLon -= kMinutesPerCircle;
    } else if (dLon < -kHalfCircle) {
        dLon += kMinutesPerCircle;
    }
    // Minutes of longitude shrink with latitude: at 60 degrees, 10 of them are only 5 miles. The
    // own latitude is used for every target.
    const double east = dLon * std::cos(own.latitude / 60 / 180 * kPi);
    const double north = target.latitude - own.latitude;
    // The outermost ring lies at the full range, so the range must not be 0. A radius of 285 at 6
    // miles gives 47.5 pixels per mile.
    const double scale = frame.radius / range;
    return {Truncate(frame.centre + scale * east), Truncate(frame.centre - scale * north)};
}

namespace {

void AddTable(const CAisTargetTable& table, const AIS_MESSAGE_DATA& own, int height, AisPlan& plan)
{
    plan.table = true;
    plan.header = FormatAisTableHeader(4);
    // The caller makes sure that the line height is above 0.
    const int rows = height / plan.lineHeight;
    // A height of 600 with lines of 20 gives 30 as the last row; if fewer than four lines fit, the
    // table still goes to row 3.
    plan.lastRow = rows < kFewestRows ? kShortTableLastRow : rows;
    // The own vessel always takes row 1. Targets follow from row 2, in the order of the table, up
    // to and including the last row.
    plan.rows.push_back({1, true, own.FormatText(0)});
    int index = 2;
    for (const auto& [mmsi, entry] : table.GetEntries()) {
        if (index > plan.lastRow) {
            break;
        }
        // The own vessel is told apart by address, so it must be the table's record and not a
        // copy.
        if (&entry.data != &own) {
            plan.rows.push_back({index++, false, entry.data.FormatText(0)});
        }
    }
}

} // namespace

AisPlan ComputeAisPlan(const CAisTargetTable& table, double range, int width, int height, int lineHeight)
{
    AisPlan plan;
    plan.frame = GetAisPlanFrame(width, height);
    const AIS_MESSAGE_DATA* own = table.FindOwnVessel();
    if (own == nullptr) {
        return plan;
    }
    plan.hasOwnVessel = true;
    plan.lineHeight = lineHeight;
    if (lineHeight > 0) {
        AddTable(table, *own, height, plan);
    }
    const double m = plan.frame.centre;
    const double radius = plan.frame.radius;
    for (std::size_t ring = 0; ring < plan.rings.size(); ++ring) {
        // Rings run from the outside in: the first has the full radius, and of n rings the last
        // has 1/n of it.
        const double r = radius * double(plan.rings.size() - ring) / double(plan.rings.size());
        plan.rings[ring] = {Truncate(m - r), Truncate(m - r), Truncate(m + r), Truncate(m + r)};
    }
    plan.rangeBox = {5, 0, 100, 20};
    plan.rangeText = StringFormat("Range: %.1f NM", range);
    const POINT centre{plan.frame.centre, plan.frame.centre};
    plan.ownVector = GetAisCourseVector(centre, own->speed, own->course, AisPlan::kOwnCircleRadius);
    plan.ownCircle = Box(centre, AisPlan::kOwnCircleRadius);
    for (const auto& [mmsi, entry] : table.GetEntries()) {
        const AIS_MESSAGE_DATA& target = entry.data;
        if (&target == own) {
            continue;
        }
        AisPlanTarget drawn;
        drawn.record = &target;
        // Targets beyond the range are kept, with positions outside the rings.
        drawn.position = GetAisTargetPosition(*own, target, plan.frame, range);
        drawn.vector =
            GetAisCourseVector(drawn.position, target.speed, target.course, AisPlan::kTargetCircleRadius);
        drawn.circle = Box(drawn.position, AisPlan::kTargetCircleRadius);
        drawn.label = {drawn.position.x - AisPlan::kTargetCircleRadius,
                       drawn.position.y + AisPlan::kTargetCircleRadius};
        // A target without a name is labelled with its MMSI.
        drawn.labelText =
            target.name[0] != '\0' ? std::string(target.name) : StringFormat("%d", target.Mmsi());
        plan.targets.push_back(std::move(drawn));
    }
    return plan;
}
