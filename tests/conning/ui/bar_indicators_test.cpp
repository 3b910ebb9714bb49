#include "conning/layout_styles.h"
#include "conning/ui/bidirect_bar.h"
#include "conning/ui/text_label.h"
#include "conning/ui/unidirect_bar.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/ui/conning_kind_world.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

const QColor kPlus(0, 0, 255);
const QColor kMinus(255, 0, 0);
const QColor kEmpty(128, 128, 128);
const QColor kBlack(0, 0, 0);
const QColor kDisplayGreen(0, 128, 0);

constexpr std::uint32_t kVert = BI_VERT | BI_NODIGITSCALE;
constexpr std::uint32_t kHorz = BI_HORZ | BI_NODIGITSCALE;

BAR_PROPERTIES Bar(std::uint32_t style, int min = 0, int max = 100, int center = 0, int steps = 5)
{
    BAR_PROPERTIES record;
    record.style = style;
    record.scaleRangeMin = min;
    record.scaleRangeMax = max;
    record.scaleCenter = center;
    record.scaleSteps = steps;
    record.barColourPlus = RGB(0, 0, 255);
    record.barColourMinus = RGB(255, 0, 0);
    return record;
}

QRect Client(std::uint32_t style)
{
    return (style & BI_HORZ) ? QRect(0, 0, 150, 40) : QRect(0, 0, 40, 150);
}

// The half of the widest scale number (horizontal) or of a number's height (vertical) that the scale
// keeps free at its ends, in the window's own font.
int Margin(bool horizontal)
{
    const QFontMetrics metrics(QGuiApplication::font());
    return horizontal ? std::max(metrics.horizontalAdvance("100"), metrics.horizontalAdvance("0")) / 2 + 2
                      : metrics.height() / 2;
}

// The style chooses the class; the bar area A and the scale area C follow the steps of the layout for
// every class: a 4-pixel margin without numbers, half a number with them, none of C without scale.
TEST(BarIndicators, LayoutOfBarAndScaleOverTheFourClasses)
{
    const int mh = Margin(true);
    const int mv = Margin(false);
    struct Case
    {
        std::uint32_t style;
        const char* type;
        QRect a;
        QRect c;
    };
    const Case cases[] = {
        {kVert | BI_DIALRIGHT, "CVertBar", {4, 4, 10, 142}, {17, 4, 23, 142}},
        {kVert | BI_DIALLEFT, "CVertBar", {26, 4, 10, 142}, {0, 4, 22, 142}},
        {kHorz | BI_DIALTOP, "CHorzBar", {4, 26, 142, 10}, {4, 0, 142, 22}},
        {kHorz | BI_DIALBOTTOM, "CHorzBar", {4, 4, 142, 10}, {4, 17, 142, 23}},
        {BI_HORZ | BI_NOSCALE, "CHorzBar", {4, 15, 142, 10}, {0, 0, 150, 40}},
        {BI_VERT | BI_NOSCALE, "CVertBar", {15, 4, 10, 142}, {0, 0, 40, 150}},
        {kHorz | BI_BIDIRECT | BI_DIALBOTTOM, "CBidirectHorzBar", {4, 4, 142, 10}, {4, 17, 142, 23}},
        {kVert | BI_BIDIRECT | BI_DIALLEFT, "CBidirectVertBar", {26, 4, 10, 142}, {0, 4, 22, 142}},
        {0, "CVertBar", {4, 4, 10, 142}, {17, 4, 23, 142}},
        {BI_HORZ | BI_DIALBOTTOM, "CHorzBar", {mh, 4, 150 - 2 * mh, 10}, {mh, 17, 150 - 2 * mh, 23}},
        {BI_VERT, "CVertBar", {4, mv, 10, 150 - 2 * mv}, {17, mv, 23, 150 - 2 * mv}},
    };
    for (const Case& c : cases) {
        ConningKindWorld world;
        // A style without a direction draws vertically; give it the margin of no numbers.
        const std::uint32_t style = c.style == 0 ? BI_NODIGITSCALE : c.style;
        CBaseBar* bar = world.Add<CBaseBar>("Bar", Client(style), Bar(style));
        ASSERT_NE(bar, nullptr) << c.type;
        const bool isClass = std::string(c.type) == "CVertBar"   ? dynamic_cast<CVertBar*>(bar) != nullptr
                             : std::string(c.type) == "CHorzBar" ? dynamic_cast<CHorzBar*>(bar) != nullptr
                             : std::string(c.type) == "CBidirectHorzBar"
                                 ? dynamic_cast<CBidirectHorzBar*>(bar) != nullptr
                                 : dynamic_cast<CBidirectVertBar*>(bar) != nullptr;
        EXPECT_TRUE(isClass) << c.type << " " << style;
        EXPECT_EQ(bar->GetBarRect(), c.a) << c.type << " " << style;
        EXPECT_EQ(bar->GetScaleRect(), c.c) << c.type << " " << style;
    }
}

// Ticks run from the minimum at the start of the scale; the last one sits on the scale's far end.
// Numbers are "%.0f" of the running value; none without digits, no ticks without a scale, a range or
// steps.
TEST(BarIndicators, TickPositionsAndNumbers)
{
    using Ticks = std::vector<CBaseBar::Tick>;
    struct Case
    {
        BAR_PROPERTIES record;
        Ticks ticks;
    };
    const Case cases[] = {
        {Bar(kVert), {{145, ""}, {117, ""}, {88, ""}, {60, ""}, {31, ""}, {4, ""}}},
        {Bar(kHorz | BI_DIALBOTTOM), {{4, ""}, {32, ""}, {61, ""}, {89, ""}, {118, ""}, {145, ""}}},
        {Bar(kHorz | BI_DIALBOTTOM, -30, 30, 0, 3), {{4, ""}, {51, ""}, {99, ""}, {145, ""}}},
        {Bar(BI_HORZ | BI_NOSCALE), {}},
        {Bar(kHorz, 0, 100, 0, 0), {}},
        {Bar(kHorz, 50, 50, 50, 5), {}},
    };
    for (const Case& c : cases) {
        ConningKindWorld world;
        CBaseBar* bar = world.Add<CBaseBar>("Bar", Client(c.record.style), c.record);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetTicks(), c.ticks) << c.record.style << " " << c.record.scaleSteps;
    }
    ConningKindWorld world;
    CBaseBar* numbered = world.Add<CBaseBar>("Bar", QRect(0, 0, 150, 40), Bar(BI_HORZ, -100, 100, 0, 4));
    ASSERT_NE(numbered, nullptr);
    std::vector<std::string> labels;
    for (const CBaseBar::Tick& tick : numbered->GetTicks()) {
        labels.push_back(tick.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"-100", "-50", "0", "50", "100"}));
}

// A two-way bar grows from its centre: the tick of the centre value, or else the place computed from
// it (horizontal: truncated; vertical: rounded and one pixel higher). A centre at either end of the
// scale leaves one part and no centre line.
TEST(BarIndicators, TheCentreOfATwoWayBar)
{
    struct Case
    {
        BAR_PROPERTIES record;
        int centre;
        QRect low;
        QRect high;
    };
    const Case cases[] = {
        {Bar(kHorz | BI_BIDIRECT | BI_DIALBOTTOM, -50, 50, 0, 4), 75, {4, 4, 72, 10}, {75, 4, 71, 10}},
        {Bar(kHorz | BI_BIDIRECT | BI_DIALBOTTOM, -50, 50, 0, 3), 74, {4, 4, 71, 10}, {74, 4, 72, 10}},
        {Bar(kVert | BI_BIDIRECT, -50, 50, 0, 3), 74, {4, 74, 10, 72}, {4, 4, 10, 71}},
        {Bar(kHorz | BI_BIDIRECT, 0, 100, 100, 5), -1, {4, 26, 142, 10}, {}},
        {Bar(kHorz | BI_BIDIRECT, 0, 100, 0, 5), -1, {}, {4, 26, 142, 10}},
    };
    for (const Case& c : cases) {
        ConningKindWorld world;
        auto* bar = world.Add<CBidirectBar>("Bar", Client(c.record.style), c.record);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetCentrePosition(), c.centre) << c.record.style << " " << c.record.scaleSteps;
        EXPECT_EQ(bar->GetLowPart(), c.low) << c.record.style << " " << c.record.scaleSteps;
        EXPECT_EQ(bar->GetHighPart(), c.high) << c.record.style << " " << c.record.scaleSteps;
    }
}

// Values are clamped into the scale and kept clamped; the bar is painted from its start to the value
// (from the other end when the maximum lies below the minimum); a repeated value paints nothing.
TEST(BarIndicators, ValuesAreClampedAndPaintedOnce)
{
    ConningKindWorld world;
    CBaseBar* bar = world.Add<CBaseBar>("Speed", QRect(0, 0, 40, 150), Bar(kVert));
    ASSERT_NE(bar, nullptr);
    world.Bind(*bar, "HDT_TH");
    world.SendDouble(*bar, 50);
    EXPECT_EQ(bar->GetBitmap().pixelColor(8, 144), kPlus);
    EXPECT_EQ(bar->GetBitmap().pixelColor(8, 75), kPlus);
    EXPECT_EQ(bar->GetBitmap().pixelColor(8, 74), kEmpty);
    EXPECT_EQ(bar->GetBitmap().pixelColor(4, 100), kBlack);
    world.SendDouble(*bar, 150);
    EXPECT_EQ(bar->GetLastValue(), 100);
    EXPECT_EQ(bar->GetLastDrawnValue(), 100);
    EXPECT_EQ(bar->GetBitmap().pixelColor(8, 5), kPlus);
    EXPECT_EQ(bar->GetBitmap().pixelColor(8, 4), kBlack);
    const int paints = bar->GetBarPaints();
    const QImage before = bar->GetBitmap();
    world.SendDouble(*bar, 100);
    world.SendDouble(*bar, 1e9);
    EXPECT_EQ(bar->GetBarPaints(), paints);
    EXPECT_EQ(bar->GetBitmap(), before);
    world.SendDouble(*bar, -20);
    EXPECT_EQ(bar->GetLastValue(), 0);
    EXPECT_EQ(bar->GetBitmap().pixelColor(8, 144), kEmpty);
    world.SendText(*bar, "7");
    EXPECT_EQ(bar->GetLastValue(), 0);

    CBaseBar* reversed =
        world.Add<CBaseBar>("Reversed", QRect(0, 0, 150, 40), Bar(kHorz | BI_DIALBOTTOM, 100, 0));
    ASSERT_NE(reversed, nullptr);
    world.Bind(*reversed, "HDT_TH");
    world.SendDouble(*reversed, 50);
    EXPECT_EQ(reversed->GetBitmap().pixelColor(74, 8), kEmpty);
    EXPECT_EQ(reversed->GetBitmap().pixelColor(75, 8), kPlus);
    EXPECT_EQ(reversed->GetBitmap().pixelColor(144, 8), kPlus);

    // Without a range nothing divides by zero and the bar stays empty.
    CBaseBar* flat =
        world.Add<CBaseBar>("Flat", QRect(0, 0, 150, 40), Bar(kHorz | BI_DIALBOTTOM, 50, 50, 50, 0));
    ASSERT_NE(flat, nullptr);
    world.Bind(*flat, "HDT_TH");
    world.SendDouble(*flat, 80);
    EXPECT_EQ(flat->GetPixelsPerUnit(), 0.0);
    EXPECT_EQ(flat->GetLastValue(), 50);
    EXPECT_EQ(flat->GetBitmap().pixelColor(5, 8), kEmpty);
}

// A two-way bar paints between its centre and the value, in the plus colour above the centre and the
// minus colour below it, and clears the side of the value before.
TEST(BarIndicators, TwoWayBarsPaintEitherSideOfTheCentre)
{
    ConningKindWorld world;
    auto* bar = world.Add<CBidirectBar>("Rudder", QRect(0, 0, 150, 40),
                                        Bar(kHorz | BI_BIDIRECT | BI_DIALBOTTOM, -50, 50, 0, 4));
    ASSERT_NE(bar, nullptr);
    world.Bind(*bar, "HDT_TH");
    world.SendDouble(*bar, 25);
    const QImage& bitmap = bar->GetBitmap();
    EXPECT_EQ(bitmap.pixelColor(76, 8), kPlus);
    EXPECT_EQ(bitmap.pixelColor(110, 8), kPlus);
    EXPECT_EQ(bitmap.pixelColor(111, 8), kEmpty);
    EXPECT_EQ(bitmap.pixelColor(75, 8), kBlack);
    world.SendDouble(*bar, -25);
    EXPECT_EQ(bar->GetBitmap().pixelColor(90, 8), kEmpty);
    EXPECT_EQ(bar->GetBitmap().pixelColor(74, 8), kMinus);
    EXPECT_EQ(bar->GetBitmap().pixelColor(40, 8), kMinus);
    EXPECT_EQ(bar->GetBitmap().pixelColor(39, 8), kEmpty);
    EXPECT_EQ(bar->GetBitmap().pixelColor(75, 8), kBlack);
    bar->ShowNoData();
    EXPECT_EQ(bar->GetLastValue(), CConningIndicators::kNoValue);
    EXPECT_EQ(bar->GetBitmap().pixelColor(60, 8), kEmpty);
    EXPECT_EQ(bar->GetBitmap().pixelColor(75, 8), kBlack);
}

// With its empty-bar and plus pictures a bar takes its thickness from the empty-bar picture, writes it
// back, and paints the plus picture's first column from the start of its area.
TEST(BarIndicators, BitmapModeTakesItsThicknessFromThePicture)
{
    ConningKindWorld world;
    BAR_PROPERTIES record = Bar(kHorz | BI_DIALBOTTOM);
    record.backgroundBarBitmap = world.SavePicture("empty.bmp", SolidPicture(100, 8, QColor(200, 200, 200)));
    record.barBitmapPlus = world.SavePicture("plus.bmp", SolidPicture(3, 8, QColor(0, 200, 0)));
    CBaseBar* bar = world.Add<CBaseBar>("Pictured", QRect(0, 0, 150, 40), record);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->UsesBitmaps());
    EXPECT_EQ(std::get<BAR_PROPERTIES>(bar->GetProperties()).barThick, 8);
    std::string block;
    bar->WriteLayout(block);
    EXPECT_NE(block.find("  BAR THICK = 8\r\n"), std::string::npos);
    EXPECT_EQ(bar->GetBarRect(), QRect(25, 4, 100, 8));
    world.Bind(*bar, "HDT_TH");
    world.SendDouble(*bar, 50);
    EXPECT_EQ(bar->GetBitmap().pixelColor(25, 8), QColor(200, 200, 200));
    EXPECT_EQ(bar->GetBitmap().pixelColor(26, 8), QColor(0, 200, 0));
    EXPECT_EQ(bar->GetBitmap().pixelColor(74, 8), QColor(0, 200, 0));
    EXPECT_EQ(bar->GetBitmap().pixelColor(75, 8), QColor(200, 200, 200));

    // A plus picture that cannot be read is reported; the bar is drawn in its colours.
    FakeUserInterface ui;
    ExpectMessageBoxes expect;
    record.barBitmapPlus = world.PicturePath("gone.bmp");
    CBaseBar* fallback = world.Add<CBaseBar>("Fallback", QRect(0, 0, 150, 40), record);
    ASSERT_NE(fallback, nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "Can't load bitmap\n" + record.barBitmapPlus + "\nfor Bar indicator \"Fallback\"");
    EXPECT_FALSE(fallback->UsesBitmaps());
    EXPECT_EQ(std::get<BAR_PROPERTIES>(fallback->GetProperties()).barThick, 10);
}

// In transparent mode the background picture is dropped and the background colour lets the display
// show through; RESET empties the bar and fills the labels.
TEST(BarIndicators, TransparentBarsAndNoData)
{
    ConningKindWorld world;
    CTextLabel* name = world.Add<CTextLabel>("Name", QRect(100, 0, 50, 20), TEXT_PROPERTIES{});
    CTextLabel* unit = world.Add<CTextLabel>("Unit", QRect(100, 20, 50, 20), TEXT_PROPERTIES{});
    BAR_PROPERTIES record = Bar(BI_VERT | BI_NOSCALE);
    record.backgroundMode = 1;
    record.bitmap = world.SavePicture("back.bmp", SolidPicture(40, 150, QColor(255, 255, 0)));
    record.nameLabelName = "Name";
    record.unitLabelName = "Unit";
    CBaseBar* bar = world.Add<CBaseBar>("Glass", QRect(0, 0, 40, 150), record);
    ASSERT_TRUE(name && unit && bar);
    world.display.LinkIndicators();
    EXPECT_EQ(std::get<BAR_PROPERTIES>(bar->GetProperties()).bitmap, "");
    world.Bind(*bar, "HDT_TH");
    world.SendDouble(*bar, 100);
    QImage painted = world.Paint();
    EXPECT_EQ(painted.pixelColor(2, 2), kDisplayGreen);
    EXPECT_EQ(painted.pixelColor(15, 100), kBlack);
    EXPECT_EQ(painted.pixelColor(20, 100), kPlus);
    bar->ShowNoData();
    EXPECT_EQ(bar->GetLastValue(), CConningIndicators::kNoValue);
    EXPECT_EQ(bar->GetLastDrawnValue(), CConningIndicators::kNoValue);
    painted = world.Paint();
    EXPECT_EQ(painted.pixelColor(20, 100), kEmpty);
    EXPECT_EQ(name->GetText(), "HDT True heading");
    EXPECT_EQ(unit->GetText(), "\xB0");
}

// A rebuild with a new range draws the new scale; the bar shows again at the next new value.
TEST(BarIndicators, ARebuildDrawsTheNewScale)
{
    ConningKindWorld world;
    CBaseBar* bar = world.Add<CBaseBar>("Speed", QRect(0, 0, 150, 40), Bar(kHorz | BI_DIALBOTTOM));
    ASSERT_NE(bar, nullptr);
    world.Bind(*bar, "HDT_TH");
    world.SendDouble(*bar, 50);
    BAR_PROPERTIES record = std::get<BAR_PROPERTIES>(bar->GetProperties());
    record.scaleRangeMax = 200;
    record.scaleSteps = 2;
    bar->SetProperties(record, true);
    EXPECT_EQ(bar->GetTicks(), (std::vector<CBaseBar::Tick>{{4, ""}, {75, ""}, {145, ""}}));
    EXPECT_EQ(bar->GetLastDrawnValue(), 50);
    EXPECT_EQ(bar->GetBitmap().pixelColor(6, 8), kEmpty);
    world.SendDouble(*bar, 100);
    EXPECT_EQ(bar->GetBitmap().pixelColor(6, 8), kPlus);
    EXPECT_EQ(bar->GetBitmap().pixelColor(76, 8), kEmpty);
}

} // namespace
