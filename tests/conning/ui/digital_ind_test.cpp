#include "conning/layout_styles.h"
#include "conning/ui/digital_ind.h"
#include "conning/ui/text_label.h"
#include "events/src_event.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/ui/conning_kind_world.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QColor kDisplayGreen(0, 128, 0);

DIGITAL_PROPERTIES Digital(int mode, const std::string& digitFormat = "")
{
    DIGITAL_PROPERTIES record;
    record.backgroundMode = mode;
    record.digitFormat = digitFormat;
    record.backgroundColour = RGB(255, 255, 0);
    return record;
}

// Each value kind gives its text: numbers through the digit format, else the source's; times and logic
// states through the source's only; a format that does not fit the value falls back to the type's own.
// Values of other kinds change nothing.
TEST(DigitalInd, TextsByValueKindAndFormat)
{
    using Send = std::function<void(ConningKindWorld&, CDigitalInd&, const CESrc*)>;
    struct Case
    {
        const char* type;
        const char* digitFormat;
        const char* sourceFormat;
        Send send;
        const char* text;
    };
    const auto real = [](double v) {
        return [v](ConningKindWorld& w, CDigitalInd& d, const CESrc* s) { w.SendDouble(d, v, s); };
    };
    const auto integer = [](int v) {
        return [v](ConningKindWorld& w, CDigitalInd& d, const CESrc* s) { w.SendInt(d, v, s); };
    };
    const Case cases[] = {
        {"HDT_TH", "%.1f", "%.3f", real(12.34), "12.3"},
        {"HDT_TH", "", "%.2f", real(12.5), "12.50"},
        {"HDT_TH", "%s", "%.2f", real(12.25), "12"}, // the type has no decimals
        {"HDT_TH", "%.1f", "", real(CConningIndicators::kNoValue), "--.--"},
        {"RPM_I", "%05d", "%3d", integer(42), "00042"},
        {"RPM_I", "", "%3d", integer(42), " 42"},
        {"ALR_L", "%5.1f", "",
         [](ConningKindWorld& w, CDigitalInd& d, const CESrc* s) { w.SendLogic(d, 1, s); }, "ON"},
        {"ZDA_T", "%5.1f", "",
         [](ConningKindWorld& w, CDigitalInd& d, const CESrc* s) {
             w.SendTime(d, CTimeValue::FromHms(12, 34, 56), s);
         },
         "12:34:56"},
        {"ZDA_T", "", "",
         [](ConningKindWorld& w, CDigitalInd& d, const CESrc* s) { w.SendTime(d, CTimeValue(), s); },
         "--:--:--"},
        {"TXT_S", "", "",
         [](ConningKindWorld& w, CDigitalInd& d, const CESrc* s) { w.SendText(d, "text", s); }, "--.--"},
    };
    for (const Case& c : cases) {
        ConningKindWorld world;
        CDigitalInd* digital =
            world.Add<CDigitalInd>("Value", QRect(10, 10, 80, 30), Digital(2, c.digitFormat));
        ASSERT_NE(digital, nullptr);
        world.Bind(*digital, c.type);
        digital->ShowNoData();
        CESrc source(world.Type(c.type), nullptr, &world.root.eventTypes);
        source.SetFormat(c.sourceFormat);
        c.send(world, *digital, &source);
        EXPECT_EQ(digital->GetText(), c.text) << c.type << " " << c.digitFormat << " " << c.sourceFormat;
    }
}

// A Float value of the no-value mark keeps it as the last value; a value of no kind the indicator takes
// leaves its text and picture alone.
TEST(DigitalInd, TheNoValueMarkIsKeptAndOtherKindsAreIgnored)
{
    ConningKindWorld world;
    CDigitalInd* digital = world.Add<CDigitalInd>("Heading", QRect(10, 10, 80, 30), Digital(2));
    ASSERT_NE(digital, nullptr);
    world.Bind(*digital, "HDT_TH");
    world.SendDouble(*digital, CConningIndicators::kNoValue);
    EXPECT_EQ(digital->GetLastValue(), CConningIndicators::kNoValue);
    EXPECT_EQ(digital->GetText(), "--.--");
    world.SendDouble(*digital, 1.5);
    const QImage before = digital->GetBitmap();
    world.SendText(*digital, "1.5");
    EXPECT_EQ(digital->GetBitmap(), before);
    EXPECT_EQ(digital->GetLastValue(), 1.5);
}

// RESET shows the dash text of the bound type's value kind and gives the labels the type's description
// and unit symbol; an unbound indicator empties its labels.
TEST(DigitalInd, NoDataShowsDashesAndFillsTheLabels)
{
    const std::pair<const char*, const char*> cases[] = {{"HDT_TH", "--.--"}, {"RPM_I", "--"},
                                                         {"ALR_L", "---"},    {"ZDA_T", "--:--:--"},
                                                         {"TXT_S", "--.--"},  {"", "--.--"}};
    for (const auto& [type, text] : cases) {
        ConningKindWorld world;
        CTextLabel* name = world.Add<CTextLabel>("Name", QRect(0, 0, 50, 20), TEXT_PROPERTIES{});
        CTextLabel* unit = world.Add<CTextLabel>("Unit", QRect(0, 20, 50, 20), TEXT_PROPERTIES{});
        DIGITAL_PROPERTIES record = Digital(2);
        record.nameLabelName = "Name";
        record.unitLabelName = "Unit";
        CDigitalInd* digital = world.Add<CDigitalInd>("Value", QRect(60, 0, 80, 30), record);
        ASSERT_TRUE(name && unit && digital);
        world.display.LinkIndicators();
        name->SetText("layout text");
        if (*type != '\0') {
            world.Bind(*digital, type);
        }
        digital->ShowNoData();
        EXPECT_EQ(digital->GetText(), text) << type;
        EXPECT_EQ(digital->GetLastValue(), CConningIndicators::kNoValue);
        if (std::string(type) == "HDT_TH") {
            EXPECT_EQ(name->GetText(), "HDT True heading");
            EXPECT_EQ(unit->GetText(), "\xB0");
        } else if (*type == '\0') {
            EXPECT_EQ(name->GetText(), "");
            EXPECT_EQ(unit->GetText(), "");
        }
    }
}

// A transparent indicator has no picture: it draws its frame and text straight onto the display, in
// display coordinates; while its property dialog is open it shows as a black box with a white outline.
TEST(DigitalInd, TransparentModeDrawsOntoTheDisplay)
{
    ConningKindWorld world;
    DIGITAL_PROPERTIES record = Digital(1);
    record.alignFlags = DT_LEFT | DT_TOP;
    record.indentHorz = 4;
    record.indentVert = 2;
    CDigitalInd* digital = world.Add<CDigitalInd>("Heading", QRect(20, 30, 100, 40), record);
    ASSERT_NE(digital, nullptr);
    EXPECT_TRUE(digital->GetBitmap().isNull());
    EXPECT_EQ(digital->GetTextRect(), QRect(24, 32, 96, 38));
    world.Bind(*digital, "HDT_TH");
    world.SendDouble(*digital, 7);
    EXPECT_TRUE(digital->GetBitmap().isNull());

    QImage painted = world.Paint();
    EXPECT_EQ(painted.pixelColor(20, 30), QColor(Qt::black));
    EXPECT_EQ(painted.pixelColor(119, 69), QColor(Qt::black));
    EXPECT_EQ(painted.pixelColor(110, 60), kDisplayGreen);

    digital->SetRasterOperation(CConningIndicators::NOTSRCCOPY);
    painted = world.Paint();
    EXPECT_EQ(painted.pixelColor(20, 30), QColor(Qt::white));
    EXPECT_EQ(painted.pixelColor(119, 69), QColor(Qt::white));
    EXPECT_EQ(painted.pixelColor(110, 60), QColor(Qt::black));
    EXPECT_EQ(painted.pixelColor(19, 29), kDisplayGreen);

    // The dialog is not part of the program yet: nothing is confirmed, and the look comes back.
    EXPECT_FALSE(digital->ShowProperties(nullptr));
    EXPECT_EQ(digital->GetRasterOperation(), CConningIndicators::SRCCOPY);
}

// An opaque indicator keeps its picture: background colour and picture inside a frame that every new
// text leaves standing; its text rectangle is in its own pixels.
TEST(DigitalInd, OpaqueModeKeepsBackgroundPictureAndFrame)
{
    ConningKindWorld world;
    DIGITAL_PROPERTIES record = Digital(2);
    record.alignFlags = DT_RIGHT | DT_BOTTOM;
    record.indentHorz = 3;
    record.indentVert = 1;
    record.bitmap = world.SavePicture("back.bmp", SolidPicture(30, 30, QColor(0, 0, 255)));
    CDigitalInd* digital = world.Add<CDigitalInd>("Speed", QRect(10, 10, 60, 40), record);
    ASSERT_NE(digital, nullptr);
    EXPECT_EQ(digital->GetTextRect(), QRect(0, 0, 57, 39));
    world.Bind(*digital, "HDT_TH");
    world.SendDouble(*digital, 3);
    const QImage& bitmap = digital->GetBitmap();
    EXPECT_EQ(bitmap.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(bitmap.pixelColor(59, 39), QColor(Qt::black));
    EXPECT_EQ(bitmap.pixelColor(2, 2), QColor(0, 0, 255));
    EXPECT_EQ(bitmap.pixelColor(40, 3), QColor(255, 255, 0));
    const QImage painted = world.Paint();
    EXPECT_EQ(painted.pixelColor(12, 12), QColor(0, 0, 255));

    FakeUserInterface ui;
    ExpectMessageBoxes expect;
    record.bitmap = world.PicturePath("none.bmp");
    CDigitalInd* without = world.Add<CDigitalInd>("Depth", QRect(100, 10, 60, 40), record);
    ASSERT_NE(without, nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Can't load bitmap\n" + record.bitmap + "\nfor Digital indicator \"Depth\"");
    EXPECT_EQ(without->GetBitmap().pixelColor(2, 2), QColor(255, 255, 0));
}

// An unbound indicator is not drawn while the display hides unconfigured indicators.
TEST(DigitalInd, UnboundIndicatorsShowOnlyWhenUnconfiguredOnesAreShown)
{
    ConningKindWorld world;
    ASSERT_NE(world.Add<CDigitalInd>("Spare", QRect(10, 10, 60, 40), Digital(2)), nullptr);
    EXPECT_EQ(world.Paint().pixelColor(30, 30), kDisplayGreen);
    world.display.SetShowUnconfigured(1);
    EXPECT_EQ(world.Paint().pixelColor(30, 30), QColor(255, 255, 0));
}

} // namespace
