#include "conning/layout_styles.h"
#include "conning/ui/arc_bar_ind.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/ui/conning_kind_world.h"

#include <gtest/gtest.h>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kTrack(128, 128, 128);
const QColor kPlus(0, 0, 255);
const QColor kMinus(255, 0, 0);

// A rudder gauge of 400 by 120 pixels: -35 to 35 about 0 in 7 steps, plus blue, minus red.
ARCBAR_PROPERTIES Rudder(std::uint32_t style = ABI_BORDER | ABI_DIALTOP, int radius = 500)
{
    ARCBAR_PROPERTIES record;
    record.style = style;
    record.arcRadius = radius;
    record.scaleRangeMin = -35;
    record.scaleRangeMax = 35;
    record.scaleCenter = 0;
    record.scaleSteps = 7;
    record.barColourPlus = RGB(0, 0, 255);
    record.barColourMinus = RGB(255, 0, 0);
    return record;
}

// The colour in the middle of the bar's ring at the value's angle.
QColor RingAt(const CArcBarInd& arcBar, double value)
{
    const int thick = std::get<ARCBAR_PROPERTIES>(arcBar.GetProperties()).barThick;
    return arcBar.GetBitmap().pixelColor(
        arcBar.PointAt(arcBar.AngleOf(value), arcBar.GetBarRadius() - thick / 2.0));
}

// The numbers run from the minimum at the left end to the maximum at the right, one a step.
TEST(ArcBarInd, TheScaleRunsFromLeftToRight)
{
    ConningKindWorld world(400, 120);
    CArcBarInd* arcBar = world.Add<CArcBarInd>("Rudder", QRect(0, 0, 400, 120), Rudder());
    ASSERT_NE(arcBar, nullptr);
    std::vector<std::string> labels;
    int x = -1;
    for (const CArcBarInd::Tick& tick : arcBar->GetTicks()) {
        labels.push_back(tick.label);
        EXPECT_GT(tick.base.x(), x);
        x = tick.base.x();
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"-35", "-25", "-15", "-5", "5", "15", "25", "35"}));
    EXPECT_NEAR(arcBar->GetHalfAngle(), 21.801, 0.001);
    EXPECT_NEAR(arcBar->GetLeftAngle(), 111.801, 0.001);
    EXPECT_NEAR(arcBar->GetCentreAngle(), 90, 1e-9);
    EXPECT_EQ(arcBar->GetCircleCentre(), QPoint(200, 500));
}

// Where bar and scale lie by the radius's sign and the style: the scale above the bar with ABI_DIALTOP,
// below it without, nothing of it with ABI_NOSCALE.
TEST(ArcBarInd, BarAndScalePlaces)
{
    struct Case
    {
        const char* what;
        std::uint32_t style;
        int radius;
        bool outside;
        int barRadius; // 0: by the numbers' height
        bool ticks;
    };
    const Case cases[] = {
        {"up, scale above", ABI_DIALTOP, 500, true, 0, true},
        {"up, scale below", ABI_DIALBOTTOM, 500, false, 496, true},
        {"up, no scale", ABI_DIALTOP | ABI_NOSCALE, 500, true, 492, false},
        {"up, no numbers", ABI_DIALTOP | ABI_NODIGITSCALE, 500, true, 486, true},
        {"down, scale above", ABI_DIALTOP, -500, false, 496, true},
        {"down, scale below", ABI_DIALBOTTOM, -500, true, 0, true},
    };
    for (const Case& c : cases) {
        ConningKindWorld world(400, 120);
        CArcBarInd* arcBar =
            world.Add<CArcBarInd>("Rudder", QRect(0, 0, 400, 120), Rudder(c.style, c.radius));
        ASSERT_NE(arcBar, nullptr) << c.what;
        EXPECT_EQ(arcBar->IsScaleOutside(), c.outside) << c.what;
        if (c.barRadius != 0) {
            EXPECT_EQ(arcBar->GetBarRadius(), c.barRadius) << c.what;
        }
        EXPECT_EQ(arcBar->GetTicks().empty(), !c.ticks) << c.what;
        const bool up = c.radius > 0;
        EXPECT_EQ(arcBar->GetCircleCentre().y(), up ? 500 : 120 - 500) << c.what;
        // Beside the centre line, in the middle of the ring; above on screen is nearer the top edge.
        const QPoint track = arcBar->PointAt(up ? 93 : 267, arcBar->GetBarRadius() - 15);
        EXPECT_EQ(arcBar->GetBitmap().pixelColor(track), kTrack) << c.what;
        const int barMiddle = track.y();
        if (c.ticks) {
            const int scaleY = arcBar->GetTicks()[3].base.y();
            EXPECT_EQ(scaleY < barMiddle, (c.style & ABI_DIALTOP) != 0) << c.what;
        }
    }
}

// The bar grows from the centre line to the value: leftwards in the minus colour below the centre,
// rightwards in the plus colour above it; a value equal to the centre shows the empty track. Below a
// downward arc the same holds.
TEST(ArcBarInd, TheBarFillsFromTheCentreLine)
{
    for (int radius : {500, -500}) {
        ConningKindWorld world(400, 120);
        CArcBarInd* arcBar =
            world.Add<CArcBarInd>("Rudder", QRect(0, 0, 400, 120), Rudder(ABI_DIALTOP, radius));
        ASSERT_NE(arcBar, nullptr);
        world.Bind(*arcBar, "HDT_TH");
        arcBar->ShowNoData();
        EXPECT_EQ(RingAt(*arcBar, -10), kTrack) << radius;
        world.SendDouble(*arcBar, -20);
        EXPECT_EQ(RingAt(*arcBar, -10), kMinus) << radius;
        EXPECT_EQ(RingAt(*arcBar, -19), kMinus) << radius;
        EXPECT_EQ(RingAt(*arcBar, -25), kTrack) << radius;
        EXPECT_EQ(RingAt(*arcBar, 10), kTrack) << radius;
        EXPECT_LT(arcBar->PointAt(arcBar->AngleOf(-10), 400).x(), 200) << radius;
        world.SendDouble(*arcBar, 20);
        EXPECT_EQ(RingAt(*arcBar, 10), kPlus) << radius;
        EXPECT_EQ(RingAt(*arcBar, 25), kTrack) << radius;
        EXPECT_EQ(RingAt(*arcBar, -10), kTrack) << radius;
        world.SendDouble(*arcBar, 0);
        EXPECT_EQ(RingAt(*arcBar, 10), kTrack) << radius;
        EXPECT_EQ(RingAt(*arcBar, -10), kTrack) << radius;
        EXPECT_EQ(world.Paint().pixelColor(arcBar->PointAt(arcBar->AngleOf(-10), 400)), kWhite) << radius;
    }
}

// Values above the maximum show the maximum and repaint once; a value back in range repaints again.
// Without a range the scale has no ticks and the bar stays empty.
TEST(ArcBarInd, OutOfRangeValuesRepaintOnce)
{
    ConningKindWorld world(400, 120);
    CArcBarInd* arcBar = world.Add<CArcBarInd>("Rudder", QRect(0, 0, 400, 120), Rudder());
    ASSERT_NE(arcBar, nullptr);
    world.Bind(*arcBar, "HDT_TH");
    const int paints = arcBar->GetBarPaints();
    world.SendDouble(*arcBar, 50);
    world.SendDouble(*arcBar, 60);
    EXPECT_EQ(arcBar->GetBarPaints(), paints + 1);
    EXPECT_TRUE(arcBar->IsOutOfRange());
    EXPECT_EQ(arcBar->GetLastValue(), 35);
    EXPECT_EQ(RingAt(*arcBar, 34), kPlus);
    world.SendDouble(*arcBar, 30);
    EXPECT_EQ(arcBar->GetBarPaints(), paints + 2);
    EXPECT_FALSE(arcBar->IsOutOfRange());

    ARCBAR_PROPERTIES flat = Rudder();
    flat.scaleRangeMin = flat.scaleRangeMax = 10;
    CArcBarInd* level = world.Add<CArcBarInd>("Level", QRect(0, 0, 400, 120), flat);
    ASSERT_NE(level, nullptr);
    world.Bind(*level, "HDT_TH");
    world.SendDouble(*level, 20);
    EXPECT_TRUE(level->GetTicks().empty());
    EXPECT_EQ(level->GetBitmap(), level->GetBackground());
}

// A background picture that cannot be read is reported and left out.
TEST(ArcBarInd, AMissingBackgroundPictureIsReported)
{
    ConningKindWorld world(400, 120);
    FakeUserInterface ui;
    ExpectMessageBoxes expect;
    ARCBAR_PROPERTIES record = Rudder();
    record.bitmap = world.PicturePath("missing.bmp");
    EXPECT_NE(world.Add<CArcBarInd>("Rudder", QRect(0, 0, 400, 120), record), nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Can't load bitmap\n" + record.bitmap + "\nfor ArcBar indicator \"Rudder\"");
}

} // namespace
