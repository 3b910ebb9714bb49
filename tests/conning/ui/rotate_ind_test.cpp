#include "conning/layout_styles.h"
#include "conning/ui/rotate_ind.h"
#include "conning/ui/text_label.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/ui/conning_kind_world.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

// A rotor picture of 11 by 3 pixels in the key colour white, with one pixel of the colour at the right
// end of its middle row.
QImage Needle(const QColor& tip)
{
    QImage picture = SolidPicture(11, 3, kWhite);
    picture.setPixelColor(10, 1, tip);
    return picture;
}

// A 60 by 60 dial turning about (30, 30), its rotor's middle row on the centre: the tip lies at
// (40, 30) when unturned. Angles 0 to 100 for values 0 to 100; no scale, no frame.
ROTATE_PROPERTIES Rotate(const std::string& rotor)
{
    ROTATE_PROPERTIES record;
    record.rotorBitmap = rotor;
    record.centreRotorX = 30;
    record.centreRotorY = 30;
    record.rotorPositionX = 30;
    record.rotorPositionY = 29;
    record.scaleStyle = 0;
    record.border = 0;
    return record;
}

// Numbers stand above, below, right or left of their tick by its angle, centred on the diagonals.
TEST(RotateInd, LabelAlignmentByTheTicksAngle)
{
    const std::pair<double, int> cases[] = {
        {0, DT_LEFT | DT_VCENTER},     {44.9, DT_LEFT | DT_VCENTER},  {45, DT_CENTER | DT_VCENTER},
        {90, DT_CENTER | DT_BOTTOM},   {135, DT_CENTER | DT_VCENTER}, {180, DT_RIGHT | DT_VCENTER},
        {225, DT_CENTER | DT_VCENTER}, {270, DT_CENTER | DT_TOP},     {315, DT_CENTER | DT_VCENTER},
        {350, DT_LEFT | DT_VCENTER},   {360, DT_LEFT | DT_VCENTER},   {400, DT_CENTER | DT_VCENTER},
        {-10, DT_LEFT | DT_VCENTER},   {-90, DT_CENTER | DT_TOP},     {-180, DT_RIGHT | DT_VCENTER},
        {-270, DT_CENTER | DT_BOTTOM}, {-350, DT_LEFT | DT_VCENTER},  {-360, DT_CENTER | DT_VCENTER},
    };
    for (const auto& [angle, alignment] : cases) {
        EXPECT_EQ(CRotateInd::LabelAlignment(angle), alignment) << angle;
    }
}

std::vector<std::string> Labels(const CRotateInd& rotate)
{
    std::vector<std::string> labels;
    for (const CRotateInd::Tick& tick : rotate.GetTicks()) {
        labels.push_back(tick.label);
    }
    return labels;
}

// A scale round the full circle writes its first number once; any other scale writes both ends. The
// arc runs counter-clockwise from the first tick to the last, or back from the last when the angles
// fall.
TEST(RotateInd, ScaleTicksNumbersAndArc)
{
    ConningKindWorld world;
    const std::string needle = world.SavePicture("needle.bmp", Needle(kRed));
    ROTATE_PROPERTIES record = Rotate(needle);
    record.scaleStyle = 1;
    record.scaleRadius = 20;
    record.angleMin = 0;
    record.angleMax = 360;
    record.scaleRangeMax = 360;
    record.scaleSteps = 4;
    CRotateInd* circle = world.Add<CRotateInd>("Circle", QRect(0, 0, 60, 60), record);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(Labels(*circle), (std::vector<std::string>{"0", "90", "180", "270", ""}));
    EXPECT_EQ(circle->GetTicks()[0].inner, QPoint(50, 30));
    EXPECT_EQ(circle->GetTicks()[0].outer, QPoint(55, 30));
    EXPECT_EQ(circle->GetTicks()[1].inner, QPoint(30, 10));
    EXPECT_EQ(circle->GetStaticDial().pixelColor(54, 30), kBlack);
    EXPECT_EQ(circle->GetStaticDial().pixelColor(55, 30), kWhite);

    record.angleMin = 90;
    record.angleMax = 270;
    record.scaleRangeMax = 100;
    record.scaleSteps = 2;
    CRotateInd* half = world.Add<CRotateInd>("Half", QRect(0, 0, 60, 60), record);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(Labels(*half), (std::vector<std::string>{"0", "50", "100"}));

    record.scaleStyle = 2;
    record.angleMin = 90;
    record.angleMax = 0;
    record.scaleSteps = 1;
    CRotateInd* quarter = world.Add<CRotateInd>("Quarter", QRect(0, 0, 60, 60), record);
    ASSERT_NE(quarter, nullptr);
    EXPECT_EQ(Labels(*quarter), (std::vector<std::string>{"", ""}));
    const QImage& dial = quarter->GetStaticDial();
    const auto blackNear = [&](QPoint p) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dial.pixelColor(p + QPoint(dx, dy)) == kBlack) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(blackNear({44, 16}));
    EXPECT_FALSE(blackNear({16, 44}));
    EXPECT_FALSE(blackNear({10, 30}));
}

// The rotor turns counter-clockwise about its centre as the value grows: a pixel at (cx + 10, cy)
// turned by 90 degrees lands at (cx, cy - 10); with angle max below angle min it turns clockwise.
TEST(RotateInd, TheRotorTurnsAboutItsCentre)
{
    ConningKindWorld world;
    const std::string needle = world.SavePicture("needle.bmp", Needle(kRed));
    CRotateInd* rotate = world.Add<CRotateInd>("Wind", QRect(0, 0, 60, 60), Rotate(needle));
    ASSERT_NE(rotate, nullptr);
    world.Bind(*rotate, "HDT_TH");
    rotate->ShowNoData();
    world.SendDouble(*rotate, 0);
    EXPECT_EQ(rotate->GetBitmap().pixelColor(40, 30), kRed);
    world.SendDouble(*rotate, 90);
    EXPECT_EQ(rotate->GetAngle(), 90);
    EXPECT_EQ(rotate->GetBitmap().pixelColor(30, 20), kRed);
    EXPECT_EQ(rotate->GetBitmap().pixelColor(40, 30), kWhite);

    ROTATE_PROPERTIES record = Rotate(needle);
    record.angleMin = 100;
    record.angleMax = 0;
    CRotateInd* clockwise = world.Add<CRotateInd>("Clockwise", QRect(0, 0, 60, 60), record);
    ASSERT_NE(clockwise, nullptr);
    world.Bind(*clockwise, "HDT_TH");
    EXPECT_EQ(clockwise->GetStartAngle(), 100);
    world.SendDouble(*clockwise, 10);
    EXPECT_EQ(clockwise->GetAngle(), 90);
    EXPECT_EQ(clockwise->GetBitmap().pixelColor(30, 20), kRed);
    world.SendDouble(*clockwise, 100);
    EXPECT_EQ(clockwise->GetAngle(), 0);
    EXPECT_EQ(clockwise->GetBitmap().pixelColor(40, 30), kRed);

    // Without a range the rotor stays at its start angle.
    record = Rotate(needle);
    record.scaleRangeMin = record.scaleRangeMax = 50;
    record.scaleStyle = 1;
    CRotateInd* flat = world.Add<CRotateInd>("Flat", QRect(0, 0, 60, 60), record);
    ASSERT_NE(flat, nullptr);
    world.Bind(*flat, "HDT_TH");
    world.SendDouble(*flat, 80);
    EXPECT_EQ(flat->GetDegreesPerUnit(), 0);
    EXPECT_EQ(flat->GetAngle(), 0);
    EXPECT_TRUE(flat->GetTicks().empty());
}

// A value outside the scale is clamped and shown with a red frame; values outside again turn nothing,
// the first value inside turns the rotor and takes the frame away. Ranges given the other way round
// clamp alike.
TEST(RotateInd, OverflowFramesTheDialOnce)
{
    ConningKindWorld world;
    const std::string needle = world.SavePicture("needle.bmp", Needle(kRed));
    CRotateInd* rotate = world.Add<CRotateInd>("Wind", QRect(0, 0, 60, 60), Rotate(needle));
    ASSERT_NE(rotate, nullptr);
    world.Bind(*rotate, "HDT_TH");
    world.SendDouble(*rotate, 150);
    EXPECT_TRUE(rotate->IsOverflow());
    EXPECT_EQ(rotate->GetLastValue(), 100);
    EXPECT_EQ(rotate->GetBitmap().pixelColor(2, 2), kRed);
    EXPECT_EQ(rotate->GetBitmap().pixelColor(57, 40), kRed);
    EXPECT_EQ(rotate->GetBitmap().pixelColor(1, 1), kWhite);
    const int turns = rotate->GetRotorTurns();
    world.SendDouble(*rotate, 200);
    world.SendDouble(*rotate, -5);
    EXPECT_EQ(rotate->GetRotorTurns(), turns);
    world.SendDouble(*rotate, 50);
    EXPECT_EQ(rotate->GetRotorTurns(), turns + 1);
    EXPECT_FALSE(rotate->IsOverflow());
    EXPECT_EQ(rotate->GetBitmap().pixelColor(2, 2), kWhite);

    ROTATE_PROPERTIES record = Rotate(needle);
    record.scaleRangeMin = 100;
    record.scaleRangeMax = 0;
    CRotateInd* reversed = world.Add<CRotateInd>("Reversed", QRect(0, 0, 60, 60), record);
    ASSERT_NE(reversed, nullptr);
    world.Bind(*reversed, "HDT_TH");
    world.SendDouble(*reversed, 50);
    EXPECT_FALSE(reversed->IsOverflow());
    EXPECT_EQ(reversed->GetLastValue(), 50);
    world.SendDouble(*reversed, -10);
    EXPECT_TRUE(reversed->IsOverflow());
    EXPECT_EQ(reversed->GetLastValue(), 0);
}

// An owned rotor takes its owner's rectangle and paints into the owner's picture, never by itself; its
// overflow shows as its red-framed picture, the owner's as the owner's frame, which stays while the
// owned rotor moves. RESET puts every rotor at its start angle.
TEST(RotateInd, OwnedRotorsPaintIntoTheirOwner)
{
    ConningKindWorld world(200, 100);
    CRotateInd* dial = world.Add<CRotateInd>("Dial", QRect(100, 20, 60, 60),
                                             Rotate(world.SavePicture("red.bmp", Needle(kRed))));
    ROTATE_PROPERTIES owned = Rotate(world.SavePicture("blue.bmp", Needle(kBlue)));
    owned.ownerName = "Dial";
    owned.angleMax = 90;
    owned.scaleRangeMax = 90;
    owned.startValue = 90;
    CRotateInd* needle = world.Add<CRotateInd>("Needle", QRect(0, 0, 60, 60), owned);
    ASSERT_TRUE(dial && needle);
    world.display.LinkIndicators();
    EXPECT_EQ(needle->GetOwner(), dial);
    EXPECT_EQ(needle->GetRect(), dial->GetRect());
    world.Bind(*dial, "HDT_TH");
    world.Bind(*needle, "HDT_TH");
    world.display.ShowNoData();

    world.SendDouble(*needle, 90);
    EXPECT_EQ(dial->GetBitmap().pixelColor(30, 20), kBlue);
    world.SendDouble(*dial, 0);
    EXPECT_EQ(dial->GetBitmap().pixelColor(40, 30), kRed);
    EXPECT_EQ(dial->GetBitmap().pixelColor(30, 20), kBlue);
    EXPECT_EQ(world.Paint().pixelColor(130, 40), kBlue);

    // The owned rotor's overflow: its picture framed in red; the owner stays unframed.
    EXPECT_EQ(dial->GetBitmap().pixelColor(29, 25), kWhite);
    world.SendDouble(*needle, 150);
    EXPECT_TRUE(needle->IsOverflow());
    EXPECT_EQ(dial->GetBitmap().pixelColor(29, 25), kRed);
    EXPECT_EQ(dial->GetBitmap().pixelColor(2, 2), kWhite);

    // The owner's overflow frame stays while its rotor moves.
    world.SendDouble(*dial, 500);
    EXPECT_EQ(dial->GetBitmap().pixelColor(2, 2), kRed);
    world.SendDouble(*needle, 45);
    EXPECT_EQ(dial->GetBitmap().pixelColor(2, 2), kRed);

    // The display never draws the owned rotor itself.
    QImage target = SolidPicture(200, 100, kBlack);
    {
        QPainter painter(&target);
        needle->Draw(painter, target.rect());
    }
    EXPECT_EQ(target, SolidPicture(200, 100, kBlack));

    world.display.ShowNoData();
    EXPECT_FALSE(dial->IsOverflow());
    EXPECT_EQ(dial->GetLastValue(), CConningIndicators::kNoValue);
    EXPECT_EQ(dial->GetBitmap().pixelColor(40, 30), kRed);
    EXPECT_EQ(dial->GetBitmap().pixelColor(30, 20), kBlue);
    EXPECT_EQ(dial->GetBitmap().pixelColor(2, 2), kWhite);
}

// RESET gives the labels the bound type's description and unit symbol.
TEST(RotateInd, NoDataFillsTheLabels)
{
    ConningKindWorld world;
    CTextLabel* name = world.Add<CTextLabel>("Name", QRect(100, 0, 50, 20), TEXT_PROPERTIES{});
    CTextLabel* unit = world.Add<CTextLabel>("Unit", QRect(100, 20, 50, 20), TEXT_PROPERTIES{});
    ROTATE_PROPERTIES record = Rotate(world.SavePicture("needle.bmp", Needle(kRed)));
    record.nameLabelName = "Name";
    record.unitLabelName = "Unit";
    CRotateInd* rotate = world.Add<CRotateInd>("Heading", QRect(0, 0, 60, 60), record);
    ASSERT_TRUE(name && unit && rotate);
    world.display.LinkIndicators();
    world.Bind(*rotate, "HDT_TH");
    rotate->ShowNoData();
    EXPECT_EQ(name->GetText(), "HDT True heading");
    EXPECT_EQ(unit->GetText(), "\xB0");
    EXPECT_EQ(rotate->GetBitmap().pixelColor(40, 30), kRed);
}

// A rotor picture that cannot be read fails the creation; a dial picture only warns.
TEST(RotateInd, MissingPictures)
{
    ConningKindWorld world;
    FakeUserInterface ui;
    ExpectMessageBoxes expect;
    const std::string missing = world.PicturePath("missing.bmp");
    EXPECT_EQ(world.Add<CRotateInd>("Wind", QRect(0, 0, 60, 60), Rotate(missing)), nullptr);
    ROTATE_PROPERTIES record = Rotate(world.SavePicture("needle.bmp", Needle(kRed)));
    record.bitmap = missing;
    EXPECT_NE(world.Add<CRotateInd>("Wind", QRect(0, 0, 60, 60), record), nullptr);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "Can't load a ROTOR_BMP.\n" + missing + ".");
    EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Warning);
    EXPECT_EQ(ui.boxes[1].text, "Can't load a INDICATOR_BKGR_BITMAP.\n" + missing + ".");
}

} // namespace
