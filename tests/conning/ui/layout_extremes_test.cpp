#include "conning/layout_scramble.h"
#include "conning/ui/conning_indicators.h"
#include "conning/ui/graph_ind.h"
#include "support/fake_clock.h"
#include "support/file_bytes.h"
#include "support/ui/conning_kind_world.h"

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One indicator of each drawing kind, all bound to "HDT_TH", as the writer writes them.
// Its rotor and slider pictures come from the data folder.
const std::string kFolder = std::string(ZNR_TEST_DATA) + "/conning/";
const std::string kLayout = kFolder + "extremes.txt";

// One value of the layout changed: the block (by its name, or the window's block by its head), the key
// and the new value text. Without a refusal the layout reads, draws and writes back unchanged; with
// one, the read stops with the text at the key's line.
struct Extreme
{
    const char* block;
    const char* key;
    std::string value;
    const char* refusal = nullptr;
};

const std::string kMax = std::to_string(INT_MAX);
const std::string kMin = std::to_string(INT_MIN);
// INT_MIN as the writer writes the fields it writes unsigned; it reads back as INT_MIN.
const std::string kMinUnsigned = std::to_string(std::uint32_t(INT_MIN));

// The layout with the value of the block's key replaced, and the line of that key.
std::pair<std::string, int> Changed(std::string text, const Extreme& row)
{
    const std::size_t head = text.find(row.block);
    EXPECT_NE(head, std::string::npos) << row.block;
    const std::string keyText = std::string("\r\n  ") + row.key + " = ";
    const std::size_t key = text.find(keyText, head);
    EXPECT_NE(key, std::string::npos) << row.block << " " << row.key;
    const std::size_t from = key + keyText.size();
    const std::size_t to = std::min(text.find("  //", from), text.find("\r\n", from));
    text.replace(from, to - from, row.value);
    return {text, int(std::count(text.begin(), text.begin() + std::ptrdiff_t(key), '\n')) + 2};
}

// Every bound indicator gets values at and beyond both ends of any range; a graph plays them, one
// a second, so that it draws its trend with its pen.
void DrawWithValues(ConningKindWorld& world)
{
    FakeClock clock;
    for (const auto& indicator : world.display.Indicators()) {
        if (indicator->GetKind() == kKindText || indicator->GetKind() == kKindPicture) {
            continue;
        }
        world.Bind(*indicator, "HDT_TH");
        auto* graph = dynamic_cast<CGraphInd*>(indicator.get());
        if (graph) {
            graph->SetClock(clock);
            graph->OnPlayStart();
        }
        for (const double value : {-1e300, double(INT_MIN), -1.0, 0.0, 1.0, double(INT_MAX), 1e300}) {
            world.SendDouble(*indicator, value);
            if (graph) {
                clock.Advance(std::chrono::seconds(1));
                graph->OnTimerTick(CGraphInd::kTickTimer);
            }
        }
        world.Paint();
        indicator->ShowNoData();
    }
    world.Paint();
}

// A graph's scales over the whole int range, every one of their steps numbered.
const std::string kGraphHorz = kMax + "," + kMin + "," + kMax + ",1,2,\"sec\"";
const std::string kGraphVert = kMin + "," + kMax + "," + kMax + ",1,1,\"m\"";

const Extreme kExtremes[] = {
    // Step counts far beyond what a scale can show.
    {"(\"Tape\")", "SCALE STEPS", "2000000000"},
    {"(\"Tape\")", "SCALE DIGITS STEPS", kMax},
    {"(\"Tape\")", "SCALE DIGITS STEPS", kMinUnsigned},
    {"(\"Rudder\")", "SCALE STEPS", "2000000000"},
    {"(\"Pitch\")", "SCALE STEPS", "2000000000"},
    {"(\"Speed\")", "SCALE STEPS", "2000000000"},
    {"(\"Trim\")", "SCALE STEPS", kMax},
    {"(\"Trim\")", "SCALE STEPS", kMinUnsigned},
    {"(\"Wind\")", "SCALE STEPS", "2000000000"},
    {"(\"Trend\")", "SCALE HORZ", "0,60,2000000000,2,2,\"sec\""},
    {"(\"Trend\")", "SCALE VERT", "0,100,2000000000,1,1,\"m\""},
    {"(\"Trend\")", "SCALE VERT", "0,100,2000000000," + kMax + ",1,\"m\""},
    // Font heights.
    {"(\"Tape\")", "SCALE FONT", kMax + ", 0, 700, 0, \"Arial\""},
    {"(\"Rudder\")", "SCALE FONT", kMin + ", 0, 400, 0, \"Arial\""},
    {"(\"Heading\")", "DIGIT FONT", kMax + ", 0, 400, 0, \"Arial\""},
    {"(\"Heading\")", "DIGIT FONT", kMin + ", " + kMax + ", " + kMin + ", " + kMax + ", \"Arial\""},
    {"(\"Caption\")", "NAME FONT", kMax + ", 0, " + kMax + ", 0, \"Arial\""},
    {"(\"Trend\")", "SCALE FONT", kMin + ", 0, 700, 0, \"Arial\""},
    {"(\"Wind\")", "SCALE FONT", kMax + ", 0, 700, 0, \"Arial\""},
    {"(\"Pitch\")", "SCALE FONT", kMax + ", 0, 700, 0, \"Arial\""},
    {"(\"Speed\")", "SCALE FONT", kMax + ", 0, 700, 0, \"Arial\""},
    // Arc radii and thicknesses.
    {"(\"Tape\")", "ARC RADIUS", kMax},
    {"(\"Tape\")", "ARC RADIUS", kMin},
    {"(\"Tape\")", "ARC THICK", kMax},
    {"(\"Tape\")", "ARC THICK", kMin},
    {"(\"Rudder\")", "ARC RADIUS", kMax},
    {"(\"Rudder\")", "ARC RADIUS", kMin},
    {"(\"Rudder\")", "BAR THICK", kMax},
    {"(\"Rudder\")", "BAR THICK", kMinUnsigned},
    // Range ends.
    {"(\"Tape\")", "SCALE RANGE MAX", kMax},
    {"(\"Tape\")", "SCALE RANGE MIN", kMin},
    {"(\"Rudder\")", "SCALE RANGE MAX", kMax},
    {"(\"Rudder\")", "SCALE RANGE MIN", kMin},
    {"(\"Rudder\")", "SCALE CENTER", kMin},
    {"(\"Pitch\")", "SCALE RANGE MAX", kMax},
    {"(\"Pitch\")", "SCALE RANGE MIN", kMin},
    {"(\"Speed\")", "SCALE RANGE MAX", kMax},
    {"(\"Speed\")", "SCALE RANGE MIN", kMin},
    {"(\"Trim\")", "SCALE RANGE MAX", kMax},
    {"(\"Trim\")", "SCALE RANGE MIN", kMin},
    {"(\"Trim\")", "SCALE CENTER", kMax},
    {"(\"Wind\")", "SCALE RANGE MAX", kMax},
    {"(\"Wind\")", "SCALE RANGE MIN", kMin},
    {"(\"Wind\")", "ANGLE MAX", kMax},
    {"(\"Wind\")", "ANGLE MIN", kMin},
    {"(\"Trend\")", "SCALE HORZ", kMax + "," + kMin + ",6,2,2,\"sec\""},
    {"(\"Trend\")", "SCALE VERT", kMin + "," + kMax + ",10,2,1,\"m\""},
    {"(\"Trend\")", "SCALE HORZ", kGraphHorz},
    {"(\"Trend\")", "SCALE HORZ", kMin + "," + kMax + "," + kMax + "," + kMax + ",1,\"sec\""},
    {"(\"Trend\")", "SCALE VERT", kGraphVert},
    {"(\"Trend\")", "SCALE VERT", kMax + "," + kMin + "," + kMax + "," + kMax + ",2,\"m\""},
    // Other lengths of the scales, bars and pictures.
    {"(\"Tape\")", "SCALE MARKER LENGTH", kMax},
    {"(\"Tape\")", "SCALE WIDTH", kMax},
    {"(\"Rudder\")", "SCALE MARKER LENGTH", kMin},
    {"(\"Rudder\")", "SCALE INDENTATION", kMax},
    {"(\"Pitch\")", "SLIDER INDENTATION", kMax},
    {"(\"Pitch\")", "SLIDER MAX POSITION", kMin},
    {"(\"Pitch\")", "SLIDER MIN POSITION", kMax},
    {"(\"Pitch\")", "START VALUE", kMin},
    {"(\"Pitch\")", "SCALE INDENTATION", kMin},
    {"(\"Pitch\")", "SCALE MARKER LENGTH", kMax},
    {"(\"Pitch\")", "SCALE WIDTH", kMax},
    {"(\"Speed\")", "BAR THICK", kMax},
    {"(\"Speed\")", "SCALE INDENTATION", kMin},
    {"(\"Speed\")", "SCALE MARKER LENGTH", kMax},
    {"(\"Trim\")", "BAR THICK", kMinUnsigned},
    {"(\"Trim\")", "SCALE MARKER LENGTH", kMin},
    {"(\"Wind\")", "CENTER ROTOR", kMax + "," + kMin},
    {"(\"Wind\")", "ROTOR POSITION", kMin + "," + kMax},
    {"(\"Wind\")", "START VALUE", kMax},
    {"(\"Wind\")", "SCALE RADIUS", kMax},
    {"(\"Wind\")", "SCALE MARKER LENGTH", kMin},
    {"(\"Wind\")", "SCALE WIDTH", kMax},
    {"(\"Heading\")", "DIGIT INDENTATION HORZ", kMax},
    {"(\"Heading\")", "DIGIT INDENTATION VERT", kMin},
    {"(\"Caption\")", "NAME INDENTATION HORZ", kMin},
    {"(\"Caption\")", "NAME INDENTATION VERT", kMax},
    {"(\"Trend\")", "SCALE MARKER LENGTH", kMax},
    {"(\"Trend\")", "SCALE MARKER LENGTH", kMin},
    {"(\"Trend\")", "TREND PEN TYPE", "1," + kMax + ",RGB(0,0,255)"},
    {"(\"Trend\")", "TREND PEN TYPE", "2," + kMax + ",RGB(0,0,255)"},
    {"(\"Trend\")", "TREND PEN TYPE", "1," + kMinUnsigned + ",RGB(0,0,255)"},
    {"(\"Trend\")", "TIMEOUT DATA", kMax},
    {"(\"Trend\")", "TIMEOUT DATA", kMin},
    // Sizes and coordinates: up to the bound they are drawn, beyond it the read stops.
    {"WINDOW PROPERTIES", "SIZE", "16384,1"},
    {"WINDOW PROPERTIES", "SIZE", "16385,480", "Invalid Size of Conning Window."},
    {"WINDOW PROPERTIES", "SIZE", "640," + kMax, "Invalid Size of Conning Window."},
    {"WINDOW PROPERTIES", "SIZE", "-1,480", "Invalid Size of Conning Window."},
    {"(\"Heading\")", "COORDINATE", "16384,-16384,16384,1"},
    {"(\"Heading\")", "COORDINATE", "10,190,20000,20000",
     "Invalid Coordinate of Digital indicator:\n\"Heading\""},
    {"(\"Heading\")", "COORDINATE", kMax + ",190,120,30",
     "Invalid Coordinate of Digital indicator:\n\"Heading\""},
    {"(\"Speed\")", "COORDINATE", "140," + kMin + ",40,150",
     "Invalid Coordinate of Bar indicator:\n\"Speed\""},
    {"(\"Tape\")", "COORDINATE", "10,10,-1,60", "Invalid Coordinate of ArcScale indicator:\n\"Tape\""},
    {"(\"Rudder\")", "COORDINATE", "10,80,300," + kMax,
     "Invalid Coordinate of ArcBar indicator:\n\"Rudder\""},
    {"(\"Pitch\")", "COORDINATE", "10,80,16385,60", "Invalid Coordinate of Trackbar indicator:\n\"Pitch\""},
    {"(\"Wind\")", "COORDINATE", "-16385,80,10,10", "Invalid Coordinate of Rotate indicator:\n\"Wind\""},
    {"(\"Trend\")", "COORDINATE", "0,16385,10,10", "Invalid Coordinate of Graph indicator:\n\"Trend\""},
    {"(\"Caption\")", "COORDINATE", "0,0,10,16385", "Invalid Coordinate of Text label:\n\"Caption\""},
    {"(\"Frame\")", "COORDINATE", "0,0,16385,10", "Invalid Coordinate of Picture label:\n\"Frame\""},
};

// Each extreme value is read, drawn with values at and beyond its ends and written back unchanged;
// a size or coordinate beyond the bound is refused with its line.
TEST(LayoutExtremes, AreReadDrawnAndWrittenBackOrRefusedWithTheirLine)
{
    const std::string layout = ReadFileBytes(kLayout);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.path().toStdString() + "/";
    for (const Extreme& row : kExtremes) {
        const std::string what = std::string(row.block) + " " + row.key + " = " + row.value;
        const auto [text, line] = Changed(layout, row);
        {
            std::ofstream(path + "extremes.cdc", std::ios::binary) << ScrambleLayout(text);
        }
        ConningKindWorld world;
        std::string error;
        const bool read = world.display.ReadLayout(path, kFolder, "extremes.cdc", error);
        if (row.refusal) {
            EXPECT_FALSE(read) << what;
            EXPECT_EQ(error, "Composite configuration file:\n\"" + path + "extremes.cdc\"\n\n" + row.refusal +
                                 "\nLine " + std::to_string(line) + ".")
                << what;
            continue;
        }
        ASSERT_TRUE(read) << what << "\n" << error;
        EXPECT_EQ(world.display.Indicators().size(), 10u) << what;
        DrawWithValues(world);
        EXPECT_EQ(world.display.LayoutText(), text) << what;
    }
}

// Reads the layout text as the program reads a stored layout.
bool ReadStored(ConningKindWorld& world, const std::string& layout, std::string& error)
{
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/";
    std::ofstream(path + "extremes.cdc", std::ios::binary) << ScrambleLayout(layout);
    return folder.isValid() && world.display.ReadLayout(path, kFolder, "extremes.cdc", error);
}

// A graph with all its extremes at once: scales over the whole int range with a step and a number
// for every value, the longest ticks either way, the widest pen of either type and the longest data
// timeouts. It is read, drawn and written back unchanged, with its ticks bounded by its pixels.
TEST(LayoutExtremes, AGraphAtAllItsExtremesAtOnce)
{
    const std::vector<Extreme> graphs[] = {
        {{"(\"Trend\")", "SCALE HORZ", kGraphHorz},
         {"(\"Trend\")", "SCALE VERT", kGraphVert},
         {"(\"Trend\")", "SCALE MARKER LENGTH", kMax},
         {"(\"Trend\")", "TREND PEN TYPE", "1," + kMax + ",RGB(0,0,255)"},
         {"(\"Trend\")", "TIMEOUT DATA", kMax}},
        {{"(\"Trend\")", "SCALE HORZ", kMin + "," + kMax + "," + kMax + "," + kMax + ",1,\"sec\""},
         {"(\"Trend\")", "SCALE VERT", kMax + "," + kMin + "," + kMax + "," + kMax + ",2,\"m\""},
         {"(\"Trend\")", "SCALE MARKER LENGTH", kMin},
         {"(\"Trend\")", "TREND PEN TYPE", "2," + kMax + ",RGB(0,0,255)"},
         {"(\"Trend\")", "TIMEOUT DATA", kMin}},
    };
    for (const std::vector<Extreme>& rows : graphs) {
        std::string text = ReadFileBytes(kLayout);
        for (const Extreme& row : rows) {
            text = Changed(text, row).first;
        }
        ConningKindWorld world;
        std::string error;
        ASSERT_TRUE(ReadStored(world, text, error)) << error;
        const auto* graph = dynamic_cast<const CGraphInd*>(world.display.FindByName("Trend"));
        ASSERT_NE(graph, nullptr);
        EXPECT_LE(graph->GetHorzTicks().size(), std::size_t(2 * (220 + 120))) << rows[0].value;
        EXPECT_LE(graph->GetVertTicks().size(), std::size_t(2 * (220 + 120))) << rows[0].value;
        DrawWithValues(world);
        EXPECT_EQ(world.display.LayoutText(), text) << rows[0].value;
    }
}

// The unchanged layout reads back as written.
TEST(LayoutExtremes, TheLayoutReadsBackAsWritten)
{
    const std::string layout = ReadFileBytes(kLayout);
    ConningKindWorld world;
    std::string error;
    ASSERT_TRUE(ReadStored(world, layout, error)) << error;
    EXPECT_EQ(world.display.LayoutText(), layout);
}

// A quoted text of several megabytes is one text: read whole, in time proportional to its length
// (a scan that starts over at each refill of its buffer would not end within the suite's time).
TEST(LayoutExtremes, AVeryLongTextIsReadWhole)
{
    std::string layout = ReadFileBytes(kLayout);
    const std::string caption = "CAPTION = \"Extremes\"";
    layout.replace(layout.find(caption), caption.size(), "CAPTION = \"" + std::string(8 << 20, 'x') + "\"");
    ConningKindWorld world;
    std::string error;
    ASSERT_TRUE(ReadStored(world, layout, error)) << error;
    EXPECT_EQ(world.display.GetCaption().size(), std::size_t(8 << 20));
}

} // namespace
