/*
 * Checks one stored layout in two ways. The first test reads it in process, looks at the class
 * made for each block and compares the text written back; the second runs the layout tool as a
 * separate process and probes pixels of the PNG it saves. Both rest on the same stored layout, so
 * editing it can move the expected text, counts and probe points together.
 */
#include "app/builtin_modules.h"
#include "conning/layout_scramble.h"
#include "conning/ui/arc_bar_ind.h"
#include "conning/ui/arc_scale_ind.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_windows.h"
#include "conning/ui/graph_ind.h"
#include "conning/ui/group_ind.h"
#include "conning/ui/track_bar_ind.h"
#include "support/file_bytes.h"
#include "support/test_root.h"
#include "support/wait_until.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A layout with a heading tape, a rudder gauge, a pitch track bar and a depth trend inside a group.
const std::string kFolder = std::string(ZNR_TEST_DATA) + "/conning/";

// The stored layout is the scrambled text; the program reads it into its own kinds and writes it back
// byte for byte.
TEST(LateKindsLayout, ReadsIntoTheProgramsKindsAndWritesBackUnchanged)
{
    const std::string text = ReadFileBytes(kFolder + "late_kinds.txt");
    // Ties the two stored files together: whoever edits the plain text must scramble it again into
    // the .cdc file. The last comparison of this test can then use the plain text.
    EXPECT_EQ(ScrambleLayout(text), ReadFileBytes(kFolder + "late_kinds.cdc"));
    TestRoot root(BuiltinModules());
    root->Init();
    RegisterConningWindows(*root->GetViewClasses());
    CConningDisplay display(96);
    std::string error;
    ASSERT_TRUE(display.ReadLayout(kFolder, kFolder, "late_kinds.cdc", error)) << error;
    // Three single indicators and the group; the trend inside the group is not counted here.
    ASSERT_EQ(display.Indicators().size(), 4u);
    // A dynamic_cast of a null pointer gives null, so each of these checks covers both a missing
    // name and a wrong class.
    EXPECT_NE(dynamic_cast<CArcScaleInd*>(display.FindByName("Heading tape")), nullptr);
    EXPECT_NE(dynamic_cast<CArcBarInd*>(display.FindByName("Rudder")), nullptr);
    EXPECT_NE(dynamic_cast<CTrackBarInd*>(display.FindByName("Pitch")), nullptr);
    auto* group = dynamic_cast<CGroupInd*>(display.FindByName("Sounder"));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetGroupMembers()->All().size(), 1u);
    EXPECT_NE(dynamic_cast<CGraphInd*>(group->GetGroupMembers()->All().front().get()), nullptr);
    EXPECT_EQ(display.LayoutText(), text);
}

// The layout tool renders the layout with values, and every kind shows the colours its block names.
TEST(LateKindsLayout, TheLayoutToolDrawsEveryKindWhereTheLayoutSays)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString png = out.filePath("kinds.png");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets Qt draw without a screen; it is added to a copy of the system
    // environment, so the tool keeps the other variables.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess tool;
    tool.setProcessEnvironment(environment);
    // The trend is addressed by its own name although it sits inside the group.
    tool.start(ZNR_CDC, {"render", QString::fromStdString(kFolder + "late_kinds.cdc"), png, "Heading tape=90",
                         "Rudder=-20", "Pitch=50", "Depth trend=30"});
    // A tool that fails to start also ends up as NotRunning, so it takes the output and picture
    // checks below to show that it really rendered.
    ASSERT_TRUE(WaitUntil([&] { return tool.state() == QProcess::NotRunning; }, 120000));
    const std::string output = tool.readAllStandardOutput().toStdString();
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // Five here against four in the display's list above: the group's member is counted too.
    EXPECT_NE(output.find("rendered 480x300, 5 indicators"), std::string::npos) << output;
    const QImage picture(png);
    // An image that failed to load has size 0 by 0 and stops the test here, before any pixel is
    // read.
    ASSERT_EQ(picture.size(), QSize(480, 300));

    const QColor white(255, 255, 255), black(0, 0, 0), grey(192, 192, 192);
    struct Probe
    {
        const char* what;
        QPoint at;
        QColor colour;
    };
    // Several probes work in pairs. With the rudder at -20 the bar passes -10, so x 122 is red,
    // while x 198, its mirror about x 160, still shows the track.
    const Probe probes[] = {
        {"display background", {400, 250}, grey},
        {"heading tape band", {98, 46}, QColor(255, 255, 0)},
        {"heading tape pointer", {160, 30}, black},
        {"heading tape background", {160, 80}, white},
        {"rudder bar at -10", {122, 145}, QColor(255, 0, 0)},
        {"rudder track at +10", {198, 145}, QColor(128, 128, 128)},
        {"rudder background", {160, 190}, white},
        {"pitch slider at 50", {334, 110}, QColor(0, 0, 255)},
        {"pitch slider key left out", {330, 110}, QColor(192, 255, 192)},
        {"pitch slider away from 50", {334, 60}, QColor(192, 255, 192)},
        {"depth trend without data", {160, 250}, QColor(96, 96, 96)},
        {"depth trend background", {12, 212}, QColor(224, 224, 255)},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(picture.pixelColor(probe.at), probe.colour)
            << probe.what << " at " << probe.at.x() << "," << probe.at.y();
    }
}

} // namespace
