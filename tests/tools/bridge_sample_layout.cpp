/*
 * Composes the sample's conning layout as plain text and writes it scrambled, together with the
 * two needle bitmaps it refers to. The head comes first, then each helper appends its blocks to
 * the same string, and only the finished text is scrambled. A block ties a rectangle to the data
 * event it shows, and those events are what connect the layout to the sentences in the logs. The
 * rectangles are picked by hand to fit the 640 by 400 given in the head, so a moved or added block
 * needs checking against it and its neighbours.
 */
#include "bridge_sample.h"

#include "conning/layout_scramble.h"
#include "conning/layout_styles.h"
#include "conning/layout_writer.h"
#include "support/picture_fixtures.h"

namespace {

namespace fs = std::filesystem;

constexpr COLORREF kPanel = RGB(40, 48, 56);
constexpr COLORREF kFace = RGB(230, 236, 240);
constexpr COLORREF kNavy = RGB(0, 0, 128);

// The weight follows the Windows scale, where 400 is normal and 700 bold.
FONT_DATA Font(int height, int weight = 400)
{
    FONT_DATA font;
    font.height = height;
    font.weight = weight;
    return font;
}

// A readout with a caption above it.
void AddReadout(std::string& out, const std::string& name, const char* text, int x, int y,
                const EVENT_DATA& event, const char* format)
{
    TEXT_PROPERTIES caption;
    caption.text = text;
    caption.border = 0;
    caption.colour = kFace;
    caption.font = Font(9);
    WriteLayoutBlock(out, {name + " caption", x, y, 110, 16, {}}, caption);
    DIGITAL_PROPERTIES readout;
    readout.digitFormat = format;
    readout.digitColour = kNavy;
    readout.font = Font(16, 700);
    readout.alignText = "DT_RIGHT|DT_VCENTER";
    readout.indentHorz = 6;
    // The readout starts 18 below the caption's top and the caption is 16 high, which leaves a gap
    // of 2: at y 260 the caption ends at 276 and the readout takes 278 to 308.
    WriteLayoutBlock(out, {name, x, y + 18, 110, 30, {event}}, readout);
}

// The layout text and the written files both use these constants, so the names cannot differ.
constexpr const char* kHeadingNeedle = "heading_needle.bmp";
constexpr const char* kWindNeedle = "wind_needle.bmp";

// A needle pointing right from its pivot at the left middle, on the rotor's key colour (magenta).
std::string Needle(int length, int width, Rgb colour)
{
    return MakeBmpImage(length, width, [=](int x, int y) {
        // Half the needle's thickness at column x, shrinking linearly to the tip. At 64 by 8,
        // column 0 fills all 8 rows and column 32 the middle 4; past column 56 the half is under
        // 0.5, no pixel centre lies inside, and the columns are all key colour.
        const double half = width / 2.0 * (1.0 - double(x) / length);
        return std::abs(y + 0.5 - width / 2.0) <= half ? colour : Rgb{255, 0, 255};
    });
}

// A rotor turning clockwise from north over the whole circle, its needle's pivot at the centre.
ROTATE_PROPERTIES Rotor(int size, const char* needle, int needleWidth, int scaleSteps)
{
    ROTATE_PROPERTIES rotor;
    // The angle falls as the value rises, which makes the turn clockwise: 0 lies at 90 (up), a
    // value of 90 at 0 (right, as the bitmap is drawn) and 180 at -90 (down).
    rotor.angleMin = 90;
    rotor.angleMax = -270;
    rotor.scaleRangeMin = 0;
    rotor.scaleRangeMax = 360;
    rotor.scaleSteps = scaleSteps;
    rotor.scaleRadius = size / 2 - 24;
    rotor.centreRotorX = size / 2;
    rotor.centreRotorY = size / 2;
    rotor.rotorPositionX = size / 2;
    // Raises the bitmap by half its height so that its left middle meets the centre: with size 160
    // and width 8 the top is at 76 and the pivot at 80. The width must therefore equal the one
    // passed to Needle.
    rotor.rotorPositionY = size / 2 - needleWidth / 2;
    rotor.rotorBitmap = needle;
    // Must equal the background colour that Needle paints, or the bitmap's corners would show.
    rotor.rotorKeyRed = 255;
    rotor.rotorKeyGreen = 0;
    rotor.rotorKeyBlue = 255;
    rotor.font = Font(7);
    return rotor;
}

void AddHeading(std::string& out)
{
    ARCSCALE_PROPERTIES tape;
    tape.arcRadius = 400;
    tape.scaleRangeMin = 0;
    tape.scaleRangeMax = 360;
    tape.scaleSteps = 360;
    tape.scaleDigitSteps = 10;
    tape.font = Font(8);
    WriteLayoutBlock(out, {"Heading tape", 170, 10, 300, 60, {{"HDT_TH", ""}}}, tape);
    WriteLayoutBlock(out, {"Heading", 240, 80, 160, 160, {{"HDT_TH", ""}}},
                     Rotor(160, kHeadingNeedle, 8, 12));
}

void AddBars(std::string& out)
{
    BAR_PROPERTIES rudder;
    rudder.style = BI_HORZ | BI_DIALBOTTOM | BI_BORDER | BI_BIDIRECT;
    rudder.scaleRangeMin = -35;
    // The zero in the middle parts the two colours: the sample's 4.5 degrees during the turn is on
    // the plus side.
    rudder.scaleCenter = 0;
    rudder.scaleRangeMax = 35;
    rudder.scaleSteps = 7;
    rudder.barColourPlus = RGB(0, 160, 0);
    rudder.barColourMinus = RGB(200, 0, 0);
    rudder.font = Font(8);
    WriteLayoutBlock(out, {"Rudder", 200, 260, 240, 50, {{"RSA_S", ""}}}, rudder);
    BAR_PROPERTIES speed;
    speed.scaleRangeMin = 0;
    speed.scaleRangeMax = 20;
    speed.scaleSteps = 4;
    speed.barColourPlus = RGB(0, 120, 200);
    speed.font = Font(8);
    WriteLayoutBlock(out, {"Speed bar", 470, 80, 50, 160, {{"VTG_S", ""}}}, speed);
}

void AddWindAndDepth(std::string& out)
{
    WriteLayoutBlock(out, {"Wind", 20, 90, 100, 100, {{"MWV_DR", ""}}}, Rotor(100, kWindNeedle, 6, 8));
    GRAPH_PROPERTIES depth;
    // Both axes are given with the larger number as minimum, so they run backwards, depth from 40
    // to 0. The sample's depths stay between 17 and 25, well inside.
    depth.horzMin = 120;
    depth.horzMax = 0;
    depth.horzSteps = 4;
    depth.horzDigitStep = 1;
    depth.vertMin = 40;
    depth.vertMax = 0;
    depth.vertSteps = 4;
    depth.vertDigitStep = 1;
    depth.trendPenColour = RGB(255, 255, 0);
    depth.trendDataColour = RGB(0, 40, 80);
    depth.font = Font(7);
    WriteLayoutBlock(out, {"Depth trend", 20, 260, 160, 120, {{"DPT_D", ""}}}, depth);
}

} // namespace

void WriteBridgeLayout(const fs::path& folder)
{
    std::string text = LayoutHeadText({"Bridge", 2, 1, 0, 0}, {"Bridge", kPanel, "", 640, 400});
    AddHeading(text);
    AddBars(text);
    AddWindAndDepth(text);
    AddReadout(text, "Heading digits", "Heading", 20, 10, {"HDT_TH", ""}, "%05.1f");
    AddReadout(text, "Speed", "Speed", 520, 10, {"VTG_S", ""}, "%4.1f kn");
    AddReadout(text, "Wind speed", "Relative wind", 20, 200, {"MWV_SRKN", ""}, "%4.1f kn");
    AddReadout(text, "Depth", "Depth", 520, 260, {"DPT_D", ""}, "%5.1f m");
    // Both engines share one event and are told apart by the second string, which must match the
    // transducer names in the IIXDR sentence.
    AddReadout(text, "Port engine", "Port engine", 520, 120, {"XDRT", "ME-PORT"}, "%5.1f rpm");
    AddReadout(text, "Starboard engine", "Starboard engine", 520, 190, {"XDRT", "ME-STBD"}, "%5.1f rpm");
    WriteSampleFile(folder / "bridge.cdc", ScrambleLayout(text));
    WriteSampleFile(folder / kHeadingNeedle, Needle(64, 8, {200, 0, 0}));
    WriteSampleFile(folder / kWindNeedle, Needle(36, 6, {0, 90, 200}));
}
