#include "conning/layout_styles.h"
#include "conning/ui/arc_bar_ind.h"
#include "conning/ui/arc_scale_ind.h"
#include "conning/ui/rotate_ind.h"
#include "support/ui/conning_kind_world.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kTrack(128, 128, 128);

// The direction of a point from a centre, in degrees counter-clockwise on screen.
double Direction(QPoint point, QPoint centre)
{
    return std::atan2(double(centre.y() - point.y()), double(point.x() - centre.x())) * 180.0 /
           std::numbers::pi;
}

// The angle at which the arc bar prints the label.
std::optional<double> LabelAngle(const CArcBarInd& arcBar, const std::string& label)
{
    for (const CArcBarInd::Tick& tick : arcBar.GetTicks()) {
        if (tick.label == label) {
            return Direction(tick.base, arcBar.GetCircleCentre());
        }
    }
    return std::nullopt;
}

// The arc bar's bar ends where the value's own label stands, whichever way its range runs: the ring
// under the label passed is filled, under the next label on it is the empty track, and nothing is drawn
// beyond the track's ends.
TEST(InvertedRanges, TheArcBarEndsAtTheValuesLabel)
{
    struct Case
    {
        int rangeMin;
        int rangeMax;
        double value;
        const char* filled;
        QColor colour;
        const char* empty;
    };
    const Case cases[] = {
        {-35, 35, 30, "25", kBlue, "35"}, {35, -35, 30, "25", kBlue, "35"},
        {35, -35, 34, "25", kBlue, "35"}, {35, -35, -30, "-25", kRed, "-35"},
        {35, -35, 10, "5", kBlue, "15"},  {35, -35, -10, "-5", kRed, "-15"},
    };
    for (const Case& c : cases) {
        const std::string what =
            std::to_string(c.value) + " in " + std::to_string(c.rangeMin) + ".." + std::to_string(c.rangeMax);
        ConningKindWorld world(400, 120);
        ARCBAR_PROPERTIES record;
        record.style = ABI_BORDER | ABI_DIALTOP;
        record.scaleRangeMin = c.rangeMin;
        record.scaleRangeMax = c.rangeMax;
        record.scaleSteps = 7;
        record.barColourPlus = RGB(0, 0, 255);
        record.barColourMinus = RGB(255, 0, 0);
        CArcBarInd* arcBar = world.Add<CArcBarInd>("Rudder", QRect(0, 0, 400, 120), record);
        ASSERT_NE(arcBar, nullptr) << what;
        world.Bind(*arcBar, "HDT_TH");
        arcBar->ShowNoData();
        world.SendDouble(*arcBar, c.value);
        const QImage look = world.Paint();
        const double ring = arcBar->GetBarRadius() - record.barThick / 2.0;
        const std::optional<double> filled = LabelAngle(*arcBar, c.filled);
        const std::optional<double> empty = LabelAngle(*arcBar, c.empty);
        ASSERT_TRUE(filled && empty) << what;
        EXPECT_EQ(look.pixelColor(arcBar->PointAt(*filled, ring)), c.colour) << what;
        EXPECT_EQ(look.pixelColor(arcBar->PointAt(*empty - (*empty - 90) * 0.02, ring)), kTrack) << what;
        for (const double end : {arcBar->GetLeftAngle(), arcBar->GetRightAngle()}) {
            EXPECT_EQ(look.pixelColor(arcBar->PointAt(end + (end - 90) * 0.1, ring)), kWhite) << what;
        }
    }
}

// The look of a heading tape of 400 by 120 pixels over the range, a tick a unit, showing the value.
QImage TapeShowing(int rangeMin, int rangeMax, double value, std::string& numberUnderPointer)
{
    ConningKindWorld world(400, 120);
    ARCSCALE_PROPERTIES record;
    record.scaleRangeMin = rangeMin;
    record.scaleRangeMax = rangeMax;
    record.scaleSteps = std::abs(rangeMax - rangeMin);
    CArcScaleInd* scale = world.Add<CArcScaleInd>("Tape", QRect(0, 0, 400, 120), record);
    if (!scale) {
        return {};
    }
    world.Bind(*scale, "HDT_TH");
    scale->ShowNoData();
    world.SendDouble(*scale, value);
    for (const CArcScaleInd::Tick& tick : scale->GetTicks()) {
        if (tick.inner.x() == scale->GetPointerFrom().x()) {
            numberUnderPointer = tick.label;
        }
    }
    return world.Paint();
}

// The arc scale turns the value's own tick and number under its pointer, whichever way its range runs:
// about the pointer it looks as the same value does on the range run the usual way.
TEST(InvertedRanges, TheArcScaleShowsTheValuesNumberUnderThePointer)
{
    struct Case
    {
        int rangeMin;
        int rangeMax;
        double value;
    };
    const Case cases[] = {{360, 0, 90}, {360, 0, 270}, {100, -100, -50}, {100, -100, 0}};
    for (const Case& c : cases) {
        const std::string what =
            std::to_string(c.value) + " in " + std::to_string(c.rangeMin) + ".." + std::to_string(c.rangeMax);
        std::string inverted;
        std::string usual;
        const QImage look = TapeShowing(c.rangeMin, c.rangeMax, c.value, inverted);
        const QImage reference = TapeShowing(c.rangeMax, c.rangeMin, c.value, usual);
        ASSERT_FALSE(look.isNull() || reference.isNull()) << what;
        EXPECT_EQ(inverted, std::to_string(int(c.value))) << what;
        EXPECT_EQ(usual, inverted) << what;
        int differing = 0;
        for (int y = 0; y < 120; ++y) {
            for (int x = 188; x <= 212; ++x) {
                differing += look.pixel(x, y) != reference.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << what;
    }
}

// A rotor picture of 41 by 5 pixels in the key colour white, red from 10 to 40 pixels along its three
// middle rows.
QImage Needle()
{
    QImage picture = SolidPicture(41, 5, kWhite);
    for (int x = 10; x <= 40; ++x) {
        for (int y = 1; y <= 3; ++y) {
            picture.setPixelColor(x, y, kRed);
        }
    }
    return picture;
}

// The rotate indicator points at the value's own number, whichever way its range and its angles run.
TEST(InvertedRanges, TheRotorPointsAtTheValuesNumber)
{
    struct Case
    {
        int rangeMin;
        int rangeMax;
        int angleMin;
        int angleMax;
        double value;
        const char* label;
    };
    const Case cases[] = {
        {0, 100, 0, 180, 25, "25"},   {100, 0, 0, 180, 25, "25"},   {100, 0, 180, 0, 75, "75"},
        {0, 100, 270, -90, 50, "50"}, {100, 0, 270, -90, 25, "25"}, {100, 0, 0, 180, 0, "0"},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.value) + " in " + std::to_string(c.rangeMin) + ".." +
                                 std::to_string(c.rangeMax) + " over " + std::to_string(c.angleMin) + ".." +
                                 std::to_string(c.angleMax);
        ConningKindWorld world(120, 120);
        ROTATE_PROPERTIES record;
        record.rotorBitmap = world.SavePicture("needle.bmp", Needle());
        record.centreRotorX = 60;
        record.centreRotorY = 60;
        record.rotorPositionX = 60;
        record.rotorPositionY = 58;
        record.scaleRadius = 40;
        record.scaleRangeMin = c.rangeMin;
        record.scaleRangeMax = c.rangeMax;
        record.angleMin = c.angleMin;
        record.angleMax = c.angleMax;
        record.startValue = c.rangeMin;
        record.scaleSteps = 4;
        record.border = 0;
        CRotateInd* rotate = world.Add<CRotateInd>("Wind", QRect(0, 0, 120, 120), record);
        ASSERT_NE(rotate, nullptr) << what;
        world.Bind(*rotate, "HDT_TH");
        rotate->ShowNoData();
        world.SendDouble(*rotate, c.value);
        const QImage look = world.Paint();
        const QPoint centre(60, 60);
        const CRotateInd::Tick* labelled = nullptr;
        for (const CRotateInd::Tick& tick : rotate->GetTicks()) {
            if (tick.label == c.label) {
                labelled = &tick;
            }
        }
        ASSERT_NE(labelled, nullptr) << what;
        const double towards = Direction(labelled->inner, centre) * std::numbers::pi / 180.0;
        const QPoint along(int(std::lround(60 + 25 * std::cos(towards))),
                           int(std::lround(60 - 25 * std::sin(towards))));
        const QPoint opposite(int(std::lround(60 - 25 * std::cos(towards))),
                              int(std::lround(60 + 25 * std::sin(towards))));
        EXPECT_EQ(look.pixelColor(along), kRed) << what;
        EXPECT_NE(look.pixelColor(opposite), kRed) << what;
    }
}

} // namespace
