#pragma once

#include "platform/rect.h"

#include <array>
#include <string>
#include <vector>

class CAisTargetTable;
struct AIS_MESSAGE_DATA;

// The geometry of the AIS map windows' plan: the own vessel in the centre, the other targets where
// they lie from it, range rings, course vectors and labels, and in table mode the target rows. Pixel
// coordinates of the client area; boxes are half-open, as the window system's rectangles.

// The radii of the outer range ring, in nautical miles, by range index.
inline constexpr std::array<double, 9> kAisMapRanges = {0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 40};
inline constexpr int kDefaultAisMapRangeIndex = 5;

// A stored range index, or the default one for an index outside the table (a hand-edited file).
int AisMapRangeIndex(int storedIndex);
double AisMapRange(int storedIndex);

// The plan's centre (m, m) and the outer ring's radius in pixels.
struct AisPlanFrame
{
    int centre = 0;
    double radius = 0;
};
AisPlanFrame GetAisPlanFrame(int width, int height);

// A course vector: from the edge of the vessel's circle to its end, 2 pixels per knot beyond it.
struct AisCourseVector
{
    POINT from;
    POINT to;
};
AisCourseVector GetAisCourseVector(POINT at, double speed, double course, int circleRadius);

// Where a target lies on the plan seen from the own vessel, with the range in nautical miles.
POINT GetAisTargetPosition(const AIS_MESSAGE_DATA& own, const AIS_MESSAGE_DATA& target,
                           const AisPlanFrame& frame, double range);

struct AisPlanTarget
{
    const AIS_MESSAGE_DATA* record = nullptr;
    POINT position;
    AisCourseVector vector;
    RECT circle;
    POINT label; // top-left corner of the label text
    std::string labelText;
};

// One row of the table mode, drawn right-aligned at y = index x line height.
struct AisPlanRow
{
    int index = 0;
    bool own = false;
    std::string text;
};

struct AisPlan
{
    static constexpr int kOwnCircleRadius = 8;
    static constexpr int kTargetCircleRadius = 7;

    AisPlanFrame frame;
    // Without an own vessel the plan is its background only.
    bool hasOwnVessel = false;
    // Outer ring first.
    std::array<RECT, 4> rings{};
    RECT rangeBox;
    std::string rangeText;
    AisCourseVector ownVector;
    RECT ownCircle;
    std::vector<AisPlanTarget> targets;
    // Table mode only: the header drawn at the top, its line height and the last row index.
    bool table = false;
    std::string header;
    int lineHeight = 0;
    int lastRow = 0;
    std::vector<AisPlanRow> rows;
};

// The plan of the table's vessels in a client area of width x height; a line height above 0 adds
// the table of targets, whose rows are that far apart.
AisPlan ComputeAisPlan(const CAisTargetTable& table, double range, int width, int height, int lineHeight);
