#include "conning/ui/arc_scale_ind.h"
#include "conning/ui/rotate_ind.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/ui/conning_kind_world.h"

#include <gtest/gtest.h>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kBand(196, 196, 196);

// A heading tape of 400 by 120 pixels: 0 to 360 in 360 steps, a number every 10.
ARCSCALE_PROPERTIES Tape(int radius = 500, int digitSteps = 10)
{
    ARCSCALE_PROPERTIES record;
    record.arcRadius = radius;
    record.scaleDigitSteps = digitSteps;
    return record;
}

const CArcScaleInd::Tick* TickOf(const CArcScaleInd& scale, double value)
{
    for (const CArcScaleInd::Tick& tick : scale.GetTicks()) {
        if (tick.value == value) {
            return &tick;
        }
    }
    return nullptr;
}

// The geometry follows from the window, the radius and the digit steps.
TEST(ArcScaleInd, DerivedGeometry)
{
    struct Case
    {
        int width;
        int radius;
        int digitSteps;
        double halfAngle;
        QPoint centre;
        int tickRadius;
        int halfTickIndex;
        double visibleFrom;
        double visibleTo;
    };
    const Case cases[] = {
        {400, 500, 10, 21.801, {200, 504}, 474, 5, 70.199, 109.801},
        {400, -500, 10, 21.801, {200, 120 - 500 - 4}, 474, 5, 250.199, 289.801},
        {400, 500, 5, 21.801, {200, 504}, 474, 0, 70.199, 109.801},
        {400, 500, 20, 21.801, {200, 504}, 474, 10, 70.199, 109.801},
        {400, 500, 0, 21.801, {200, 504}, 474, 0, 70.199, 109.801},
        {1201, 500, 10, 50.218, {600, 504}, 474, 5, 41.782, 138.218},
    };
    for (const Case& c : cases) {
        ConningKindWorld world(1300, 120);
        CArcScaleInd* scale =
            world.Add<CArcScaleInd>("Tape", QRect(0, 0, c.width, 120), Tape(c.radius, c.digitSteps));
        ASSERT_NE(scale, nullptr);
        EXPECT_NEAR(scale->GetHalfAngle(), c.halfAngle, 0.001) << c.width << " " << c.radius;
        EXPECT_EQ(scale->GetCircleCentre(), c.centre) << c.radius;
        EXPECT_EQ(scale->GetTickRadius(), c.tickRadius);
        EXPECT_EQ(scale->GetHalfTickIndex(), c.halfTickIndex) << c.digitSteps;
        EXPECT_NEAR(scale->GetVisibleFrom(), c.visibleFrom, 0.001);
        EXPECT_NEAR(scale->GetVisibleTo(), c.visibleTo, 0.001);
        // A window wider than the circle still gets its band beside the pointer.
        EXPECT_EQ(scale->GetBackground().pixelColor(scale->PointAt(c.radius > 0 ? 100.5 : 259.5, 485)),
                  kBand);
    }
}

// A tick per unit, a number every 10, half ticks at the fives, single pixels elsewhere; the shown
// value's tick stands under the pointer, for a range from 0 as from any other minimum.
TEST(ArcScaleInd, TheShownValueStandsUnderThePointer)
{
    ConningKindWorld world(400, 120);
    CArcScaleInd* scale = world.Add<CArcScaleInd>("Tape", QRect(0, 0, 400, 120), Tape());
    ASSERT_NE(scale, nullptr);
    world.Bind(*scale, "HDT_TH");
    world.SendDouble(*scale, 90);
    ASSERT_EQ(scale->GetTicks().size(), 39u);
    EXPECT_EQ(scale->GetTicks().front().value, 71);
    EXPECT_EQ(scale->GetTicks().back().value, 109);
    const CArcScaleInd::Tick* ninety = TickOf(*scale, 90);
    ASSERT_NE(ninety, nullptr);
    EXPECT_EQ(ninety->label, "90");
    EXPECT_EQ(ninety->inner, QPoint(200, 30));
    struct Case
    {
        double value;
        CArcScaleInd::TickKind kind;
        const char* label;
    };
    const Case cases[] = {{80, CArcScaleInd::TickKind::Major, "80"},
                          {85, CArcScaleInd::TickKind::Half, ""},
                          {81, CArcScaleInd::TickKind::Dot, ""},
                          {100, CArcScaleInd::TickKind::Major, "100"}};
    const QImage& look = scale->GetBitmap();
    for (const Case& c : cases) {
        const CArcScaleInd::Tick* tick = TickOf(*scale, c.value);
        ASSERT_NE(tick, nullptr) << c.value;
        EXPECT_EQ(tick->kind, c.kind) << c.value;
        EXPECT_EQ(tick->label, c.label) << c.value;
        EXPECT_EQ(look.pixelColor(tick->outer), c.kind == CArcScaleInd::TickKind::Major ? kBand : kBlack)
            << c.value;
        // Major ticks reach down to the tick radius; half ticks and dots stop short of it.
        EXPECT_EQ(look.pixelColor(tick->inner), c.kind == CArcScaleInd::TickKind::Major ? kBlack : kBand)
            << c.value;
    }
    EXPECT_EQ(look.pixelColor(scale->GetPointerFrom()), kBlack);
    EXPECT_EQ(look.pixelColor(200, 33), kBlack);

    ARCSCALE_PROPERTIES shifted = Tape();
    shifted.scaleRangeMin = 10;
    shifted.scaleRangeMax = 370;
    CArcScaleInd* from10 = world.Add<CArcScaleInd>("Shifted", QRect(0, 0, 400, 120), shifted);
    ASSERT_NE(from10, nullptr);
    world.Bind(*from10, "HDT_TH");
    world.SendDouble(*from10, 10);
    ASSERT_NE(TickOf(*from10, 10), nullptr);
    EXPECT_EQ(TickOf(*from10, 10)->inner.x(), 200);
}

// Below a downward arc the pointer rises from the bottom and the values grow to the left.
TEST(ArcScaleInd, ANegativeRadiusDrawsAtTheBottom)
{
    ConningKindWorld world(400, 120);
    CArcScaleInd* scale = world.Add<CArcScaleInd>("Tape", QRect(0, 0, 400, 120), Tape(-500));
    ASSERT_NE(scale, nullptr);
    world.Bind(*scale, "HDT_TH");
    world.SendDouble(*scale, 90);
    EXPECT_EQ(scale->GetPointerFrom(), QPoint(200, 115));
    EXPECT_EQ(scale->GetPointerTo(), QPoint(200, 85));
    EXPECT_EQ(scale->GetBitmap().pixelColor(200, 100), kBlack);
    ASSERT_TRUE(TickOf(*scale, 90) && TickOf(*scale, 100) && TickOf(*scale, 80));
    EXPECT_EQ(TickOf(*scale, 90)->inner, QPoint(200, 90));
    EXPECT_LT(TickOf(*scale, 100)->inner.x(), 200);
    EXPECT_GT(TickOf(*scale, 80)->inner.x(), 200);
    EXPECT_EQ(scale->GetBitmap().pixelColor(scale->PointAt(262.5, 472)), kBand);
    EXPECT_EQ(scale->GetBitmap().pixelColor(200, 10), kWhite);
}

// A value beyond the range turns the scale to the range's end and frames it in red once; a value back
// in range takes the frame away. Without a range or steps no tick is drawn.
TEST(ArcScaleInd, OutOfRangeFramesOnce)
{
    ConningKindWorld world(400, 120);
    CArcScaleInd* scale = world.Add<CArcScaleInd>("Tape", QRect(0, 0, 400, 120), Tape());
    ASSERT_NE(scale, nullptr);
    world.Bind(*scale, "HDT_TH");
    world.SendDouble(*scale, 400);
    EXPECT_TRUE(scale->IsOutOfRange());
    EXPECT_EQ(scale->GetLastValue(), 360);
    EXPECT_EQ(scale->GetBitmap().pixelColor(2, 100), kRed);
    const int turns = scale->GetTurns();
    world.SendDouble(*scale, 500);
    EXPECT_EQ(scale->GetTurns(), turns);
    world.SendDouble(*scale, 100);
    EXPECT_FALSE(scale->IsOutOfRange());
    EXPECT_EQ(scale->GetBitmap().pixelColor(2, 100), kWhite);

    for (const auto& [steps, max] : {std::pair{0, 360}, std::pair{360, 0}}) {
        ARCSCALE_PROPERTIES flat = Tape();
        flat.scaleSteps = steps;
        flat.scaleRangeMax = max;
        CArcScaleInd* none = world.Add<CArcScaleInd>("Flat", QRect(0, 0, 400, 120), flat);
        ASSERT_NE(none, nullptr);
        world.Bind(*none, "HDT_TH");
        none->ShowNoData();
        world.SendDouble(*none, 90);
        EXPECT_TRUE(none->GetTicks().empty()) << steps << " " << max;
        EXPECT_EQ(none->GetBitmap().pixelColor(200, 20), kBlack);
    }
}

// An unbound scale is hidden, yet drawn while a dependant shows: the band without scale, the rotor over it.
TEST(ArcScaleInd, AnUnboundScaleShowsItsVisibleDependant)
{
    ConningKindWorld world(400, 120);
    CArcScaleInd* scale = world.Add<CArcScaleInd>("Tape", QRect(0, 0, 400, 120), Tape());
    QImage needle = SolidPicture(11, 3, kWhite);
    needle.setPixelColor(10, 1, kRed);
    ROTATE_PROPERTIES rotor;
    rotor.ownerName = "Tape";
    rotor.rotorBitmap = world.SavePicture("needle.bmp", needle);
    rotor.centreRotorX = 200;
    rotor.centreRotorY = 60;
    rotor.rotorPositionX = 200;
    rotor.rotorPositionY = 59;
    rotor.scaleStyle = 0;
    rotor.border = 0;
    CRotateInd* pointer = world.Add<CRotateInd>("Needle", QRect(0, 0, 400, 120), rotor);
    ASSERT_TRUE(scale && pointer);
    world.display.LinkIndicators();
    ASSERT_EQ(pointer->GetOwner(), scale);
    world.Bind(*pointer, "HDT_TH");
    world.display.ShowNoData();
    EXPECT_TRUE(scale->IsHidden());
    EXPECT_TRUE(scale->GetTicks().empty());
    const QImage painted = world.Paint();
    EXPECT_EQ(painted.pixelColor(210, 60), kRed);
    EXPECT_EQ(painted.pixelColor(scale->PointAt(100.5, 485)), kBand);
    EXPECT_EQ(painted.pixelColor(scale->PointAt(100, 474)), kBand);
    world.SendDouble(*pointer, 90);
    EXPECT_EQ(world.Paint().pixelColor(200, 50), kRed);
}

// A background picture that cannot be read is reported and left out.
TEST(ArcScaleInd, AMissingBackgroundPictureIsReported)
{
    ConningKindWorld world(400, 120);
    FakeUserInterface ui;
    ExpectMessageBoxes expect;
    ARCSCALE_PROPERTIES record = Tape();
    record.bitmap = world.PicturePath("missing.bmp");
    EXPECT_NE(world.Add<CArcScaleInd>("Tape", QRect(0, 0, 400, 120), record), nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Can't load bitmap\n" + record.bitmap + "\nfor ArcScale indicator \"Tape\"");
}

} // namespace
