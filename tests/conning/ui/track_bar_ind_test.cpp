#include "conning/layout_scramble.h"
#include "conning/layout_writer.h"
#include "conning/ui/track_bar_ind.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/file_bytes.h"
#include "support/ui/conning_kind_world.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

const QColor kGrey(192, 192, 192);
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kMagenta(255, 0, 255);

// A slider picture of 9 by 11 pixels in blue, its outer columns in magenta.
QImage Slider()
{
    QImage picture = SolidPicture(9, 11, kBlue);
    for (int y = 0; y < 11; ++y) {
        picture.setPixelColor(0, y, kMagenta);
        picture.setPixelColor(8, y, kMagenta);
    }
    return picture;
}

// A vertical track bar 0 to 100 over the whole height of its window, the slider's left edge at 30,
// the slider keyed on magenta; no scale, no frame.
TRACKBAR_PROPERTIES Vertical(const std::string& slider)
{
    TRACKBAR_PROPERTIES record;
    record.orientation = 1;
    record.sliderBitmap = slider;
    record.sliderKeyRed = 255;
    record.sliderKeyGreen = 0;
    record.sliderKeyBlue = 255;
    record.sliderIndentation = 30;
    record.scaleStyle = 0;
    record.border = 0;
    return record;
}

std::vector<std::string> Labels(const CTrackBarInd& trackBar)
{
    std::vector<std::string> labels;
    for (const CTrackBarInd::Tick& tick : trackBar.GetTicks()) {
        labels.push_back(tick.label);
    }
    return labels;
}

std::vector<int> Positions(const CTrackBarInd& trackBar)
{
    std::vector<int> positions;
    for (const CTrackBarInd::Tick& tick : trackBar.GetTicks()) {
        positions.push_back(tick.position);
    }
    return positions;
}

// Over a 201-pixel track the slider's centre stands 2 pixels per unit above the track's bottom minus
// one; values beyond the range stop at the ends, and the magenta key leaves the slider's edges out.
TEST(TrackBarInd, TheSliderFollowsTheValueAlongAVerticalTrack)
{
    ConningKindWorld world(200, 250);
    CTrackBarInd* trackBar = world.Add<CTrackBarInd>("Pitch", QRect(0, 0, 60, 201),
                                                     Vertical(world.SavePicture("slider.bmp", Slider())));
    ASSERT_NE(trackBar, nullptr);
    world.Bind(*trackBar, "HDT_TH");
    EXPECT_EQ(trackBar->GetTrackRect().height(), 201);
    EXPECT_EQ(trackBar->GetPixelsPerUnit(), 2.0);
    trackBar->ShowNoData();
    EXPECT_EQ(trackBar->GetSliderPosition(), QPoint(30, 201 - 1 - 5 - 0));
    struct Case
    {
        double value;
        int centre;
    };
    const Case cases[] = {{50, 100}, {0, 200}, {100, 0}, {150, 0}, {-10, 200}, {25.2, 150}};
    for (const Case& c : cases) {
        world.SendDouble(*trackBar, c.value);
        EXPECT_EQ(trackBar->GetSliderPosition().y() + 5, c.centre) << c.value;
        EXPECT_EQ(trackBar->GetBitmap().pixelColor(34, c.centre), kBlue) << c.value;
        EXPECT_EQ(trackBar->GetBitmap().pixelColor(30, c.centre), kGrey) << c.value;
        EXPECT_EQ(trackBar->GetBitmap().pixelColor(38, c.centre), kGrey) << c.value;
    }
    EXPECT_EQ(trackBar->GetLastValue(), 25.2);

    // A value that clamps to the one shown paints nothing.
    world.SendDouble(*trackBar, 100);
    const int paints = trackBar->GetSliderPaints();
    world.SendDouble(*trackBar, 120);
    EXPECT_EQ(trackBar->GetSliderPaints(), paints);
    EXPECT_EQ(world.Paint().pixelColor(34, 0), kBlue);
}

// Horizontal: the minimum at the left end, the start value where the slider rests without data.
TEST(TrackBarInd, AHorizontalTrackRunsFromLeftToRight)
{
    ConningKindWorld world(250, 100);
    TRACKBAR_PROPERTIES record = Vertical(world.SavePicture("slider.bmp", Slider()));
    record.orientation = 0;
    record.sliderIndentation = 5;
    record.sliderMinPosition = 10;
    record.sliderMaxPosition = 19;
    record.startValue = 50;
    CTrackBarInd* trackBar = world.Add<CTrackBarInd>("Roll", QRect(0, 0, 130, 40), record);
    ASSERT_NE(trackBar, nullptr);
    world.Bind(*trackBar, "HDT_TH");
    EXPECT_EQ(trackBar->GetTrackRect().left(), 10);
    EXPECT_EQ(trackBar->GetTrackRect().width(), 101);
    trackBar->ShowNoData();
    EXPECT_EQ(trackBar->GetSliderPosition(), QPoint(10 + 50 - 4, 5));
    world.SendDouble(*trackBar, 0);
    EXPECT_EQ(trackBar->GetSliderPosition(), QPoint(10 - 4, 5));
    world.SendDouble(*trackBar, 100);
    EXPECT_EQ(trackBar->GetSliderPosition(), QPoint(110 - 4, 5));
}

// Scale style 1 draws base line, ticks and numbers, style 2 ticks without numbers, style 0 nothing. A
// scale without a range or steps is its base line alone and keeps the slider at its start.
TEST(TrackBarInd, ScaleStylesTicksAndNumbers)
{
    ConningKindWorld world(250, 250);
    const std::string slider = world.SavePicture("slider.bmp", Slider());
    struct Case
    {
        int style;
        int side;
        int min;
        int max;
        int steps;
        std::vector<int> positions;
        std::vector<std::string> labels;
    };
    const std::vector<std::string> numbers{"0", "25", "50", "75", "100"};
    const std::vector<int> rows{200, 150, 100, 49, 0};
    const Case cases[] = {
        {1, 0, 0, 100, 4, rows, numbers},
        {1, 1, 0, 100, 4, rows, numbers},
        {2, 0, 0, 100, 4, rows, {"", "", "", "", ""}},
        {0, 0, 0, 100, 4, {}, {}},
        {1, 0, 50, 50, 4, {}, {}},
        {1, 0, 0, 100, 0, {}, {}},
    };
    for (const Case& c : cases) {
        TRACKBAR_PROPERTIES record = Vertical(slider);
        record.scaleStyle = c.style;
        record.scaleSide = c.side;
        record.scaleRangeMin = c.min;
        record.scaleRangeMax = c.max;
        record.scaleSteps = c.steps;
        CTrackBarInd* trackBar = world.Add<CTrackBarInd>("Scale", QRect(0, 0, 100, 201), record);
        ASSERT_NE(trackBar, nullptr);
        const std::string what = "style " + std::to_string(c.style) + " side " + std::to_string(c.side) +
                                 " steps " + std::to_string(c.steps);
        EXPECT_EQ(Positions(*trackBar), c.positions) << what;
        EXPECT_EQ(Labels(*trackBar), c.labels) << what;
        // The base line stands at the scale indentation; ticks reach five pixels out to the scale's side.
        const QImage& background = trackBar->GetBackground();
        const int x = 40;
        EXPECT_EQ(background.pixelColor(x, 120), c.style == 0 ? kGrey : kBlack) << what;
        if (!c.positions.empty()) {
            const int end = c.side == 0 ? x - 5 : x + 5;
            EXPECT_EQ(background.pixelColor(end, 100), kBlack) << what;
            EXPECT_EQ(background.pixelColor(c.side == 0 ? end - 1 : end + 1, 100), kGrey) << what;
        }
        if (c.positions.empty() && c.style != 0) {
            world.Bind(*trackBar, "HDT_TH");
            world.SendDouble(*trackBar, 80);
            EXPECT_EQ(trackBar->GetSliderPosition().y(), int(trackBar->GetStartPosition())) << what;
        }
    }
}

// A missing slider picture warns and fails the creation, the layout reader reports it and reads on; a
// missing background picture only warns. The block the indicator writes is the one it was read from.
TEST(TrackBarInd, AMissingSliderPictureFailsTheCreationAndTheReadGoesOn)
{
    ConningKindWorld world;
    const std::string folder =
        std::filesystem::path(world.SavePicture("slider.bmp", Slider())).parent_path().string() + "/";
    TRACKBAR_PROPERTIES missing = Vertical(folder + "gone.bmp");
    TRACKBAR_PROPERTIES good = Vertical(folder + "slider.bmp");
    good.bitmap = folder + "nowhere.bmp";
    std::string blocks;
    WriteLayoutBlock(blocks, {"Lost", 0, 0, 60, 100, {{"HDT_TH", ""}}}, missing);
    std::string kept;
    WriteLayoutBlock(kept, {"Kept", 60, 0, 60, 100, {{"HDT_TH", ""}}}, good);
    WriteFileBytes(
        folder + "track.cdc",
        ScrambleLayout(LayoutHeadText({"W", 0, 0, 0, 0}, {"Bridge", 0, "", 200, 150}) + blocks + kept));

    FakeUserInterface ui;
    ExpectMessageBoxes expect;
    CConningDisplay display(96);
    std::string error;
    ASSERT_TRUE(display.ReadLayout(folder, folder, "track.cdc", error)) << error;
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[0].text, "Can't load a SLIDER_BMP.\n" + folder + "gone.bmp.");
    EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Warning);
    EXPECT_EQ(ui.boxes[1].text, "Can't create a Trackbar indicator \"Lost\".");
    EXPECT_EQ(ui.boxes[2].text, "Can't load a INDICATOR_BKGR_BITMAP.\n" + folder + "nowhere.bmp.");
    EXPECT_EQ(display.FindByName("Lost"), nullptr);
    const CConningIndicators* read = display.FindByName("Kept");
    ASSERT_NE(dynamic_cast<const CTrackBarInd*>(read), nullptr);
    std::string written;
    read->WriteLayout(written);
    EXPECT_EQ(written, kept);
}

} // namespace
