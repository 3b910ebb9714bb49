/*
 * Checks one stored layout that uses many indicator kinds in two ways. The first test reads it
 * into a display in this process, confirms the class behind the names, and compares the text
 * written back with the source. The second runs the layout tool as a separate process with a value
 * for each named indicator and probes single pixels of the picture it saves. Both depend on the
 * same layout file, so a change to it can alter the indicator count, the class checks and the
 * probe table together.
 */
#include "app/builtin_modules.h"
#include "conning/layout_scramble.h"
#include "conning/ui/base_bar.h"
#include "conning/ui/bidirect_bar.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_windows.h"
#include "conning/ui/digital_ind.h"
#include "conning/ui/picture_label.h"
#include "conning/ui/rotate_ind.h"
#include "conning/ui/text_label.h"
#include "conning/ui/unidirect_bar.h"
#include "support/file_bytes.h"
#include "support/test_root.h"
#include "support/wait_until.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A layout with every kind of the digital, bar, rotate and label indicators: both digital modes, the
// four bar classes (one painted from pictures, one transparent), a dial with an owned rotor, opaque and
// transparent text labels and the six picture types.
const std::string kFolder = std::string(ZNR_TEST_DATA) + "/conning/";

// The stored layout is the scrambled text, and the program reads it into its own kinds and writes it
// back byte for byte.
TEST(FirstKindsLayout, ReadsIntoTheProgramsKindsAndWritesBackUnchanged)
{
    const std::string text = ReadFileBytes(kFolder + "first_kinds.txt");
    // The plain and the scrambled file must stay a pair: after an edit to the text, the .cdc has
    // to be made again from it.
    EXPECT_EQ(ScrambleLayout(text), ReadFileBytes(kFolder + "first_kinds.cdc"));
    TestRoot root(BuiltinModules());
    root->Init();
    RegisterConningWindows(*root->GetViewClasses());
    CConningDisplay display(96);
    std::string error;
    ASSERT_TRUE(display.ReadLayout(kFolder, kFolder, "first_kinds.cdc", error)) << error;
    // The same count appears in the tool's output checked below, so the two change together.
    ASSERT_EQ(display.Indicators().size(), 16u);
    // The second argument only carries a type: its null pointer is never dereferenced, and
    // decltype turns it into the target of the cast. A name that is not found gives false as well.
    const auto is = [&](const char* name, auto* kind) {
        return dynamic_cast<decltype(kind)>(display.FindByName(name)) != nullptr;
    };
    EXPECT_TRUE(is("Heading", static_cast<CDigitalInd*>(nullptr)));
    EXPECT_TRUE(is("Speed", static_cast<CVertBar*>(nullptr)));
    EXPECT_TRUE(is("Thrust", static_cast<CHorzBar*>(nullptr)));
    EXPECT_TRUE(is("Rudder", static_cast<CBidirectHorzBar*>(nullptr)));
    EXPECT_TRUE(is("Trim", static_cast<CBidirectVertBar*>(nullptr)));
    EXPECT_TRUE(is("Gust", static_cast<CRotateInd*>(nullptr)));
    EXPECT_TRUE(is("Heading unit", static_cast<CTextLabel*>(nullptr)));
    EXPECT_TRUE(is("Badge", static_cast<CPictureLabel*>(nullptr)));
    // Gust is the rotor owned by the Wind dial, and the link must survive reading.
    EXPECT_EQ(display.FindByName("Gust")->GetOwner(), display.FindByName("Wind"));
    // LayoutText gives the plain text, so it is compared with the .txt contents and not with the
    // scrambled file.
    EXPECT_EQ(display.LayoutText(), text);
}

// The layout tool renders the layout with values, and every kind shows the colours its block names in
// the place it names.
TEST(FirstKindsLayout, TheLayoutToolDrawsEveryKindWhereTheLayoutSays)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString png = out.filePath("kinds.png");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets the tool draw without a screen, whatever platform the test itself runs on.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(ZNR_CDC,
               {"render", QString::fromStdString(kFolder + "first_kinds.cdc"), png, "Heading=123.4",
                "Depth=12.5", "Speed=15", "Thrust=50", "Rudder=-20", "Trim=10", "Wind=90", "Gust=180"});
    // NotRunning is also the state of a process that could not start, so the "rendered" line
    // checked below is what shows that the tool did its work.
    ASSERT_TRUE(WaitUntil([&] { return tool.state() == QProcess::NotRunning; }, 120000));
    const std::string output = tool.readAllStandardOutput().toStdString();
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_NE(output.find("rendered 480x300, 16 indicators"), std::string::npos) << output;
    const QImage picture(png);
    // A picture that failed to load has size 0 by 0, so this stops the test before any pixel is
    // read.
    ASSERT_EQ(picture.size(), QSize(480, 300));

    const QColor grey(192, 192, 192), white(255, 255, 255), black(0, 0, 0), red(255, 0, 0);
    const QColor blue(0, 0, 255), empty(128, 128, 128), disc(200, 220, 255);
    struct Probe
    {
        const char* what;
        QPoint at;
        QColor colour;
    };
    // The probes follow from the values passed above. Speed=15 of 30 fills the lower half, so y
    // 240 is blue and y 100 empty. Rudder=-20 fills left of the centre at x 159, so 130 is red and
    // 170 empty. Wind=90 points right, with body and tip both at y 70, and Gust=180 points down to
    // (400, 90).
    const Probe probes[] = {
        {"border frame", {0, 150}, red},
        {"border frame", {479, 150}, red},
        {"opaque digital", {12, 12}, white},
        {"opaque digital frame", {10, 10}, black},
        {"transparent digital frame", {10, 50}, black},
        {"transparent digital inside", {12, 52}, grey},
        {"opaque text label", {131, 11}, QColor(255, 255, 192)},
        {"opaque text label frame", {130, 10}, black},
        {"vertical bar at 15 of 30", {18, 240}, blue},
        {"vertical bar above the value", {18, 100}, empty},
        {"vertical bar frame", {10, 90}, black},
        {"pictured bar at 50 of 100", {120, 100}, QColor(0, 160, 0)},
        {"pictured bar above the value", {200, 100}, QColor(96, 96, 96)},
        {"two-way bar at -20", {130, 148}, red},
        {"two-way bar centre", {159, 148}, black},
        {"two-way bar right of the centre", {170, 148}, empty},
        {"transparent two-way bar at 10", {310, 160}, QColor(0, 200, 0)},
        {"transparent two-way bar below the centre", {310, 175}, empty},
        {"transparent two-way bar background", {295, 150}, grey},
        {"dial picture", {385, 85}, disc},
        {"rotor tip at 90", {437, 70}, red},
        {"rotor body", {420, 70}, black},
        {"owned rotor at 180", {400, 90}, blue},
        {"rectangle", {50, 275}, QColor(0, 64, 128)},
        {"stretched picture", {135, 275}, disc},
        {"picture at its own size", {164, 268}, black},
        {"picture at its own size", {160, 260}, white},
        {"clipped picture", {185, 265}, white},
        {"clipped picture", {215, 285}, disc},
        {"sunken edge", {230, 255}, QColor(128, 128, 128)},
        {"sunken edge", {231, 256}, black},
        {"sunken edge", {469, 294}, white},
        {"sunken edge", {468, 293}, QColor(192, 192, 192)},
        {"inside the edge", {300, 275}, grey},
    };
    for (const Probe& probe : probes) {
        // Colours are compared exactly, so a probe has to sit on a flat area away from smoothed
        // edges. A mismatch does not end the loop, and the coordinates are printed because several
        // probes share a description.
        EXPECT_EQ(picture.pixelColor(probe.at), probe.colour)
            << probe.what << " at " << probe.at.x() << "," << probe.at.y();
    }
}

} // namespace
