// What a user sets in a conning window's Indicator properties is the window's layout: the layout saved
// with the VDB holds it, and the VDB opened again shows it, whichever pane's window it was set in.
#include "conning/iconning_display.h"
#include "conning/imodule_conning.h"
#include "conning/layout_scramble.h"
#include "conning/ui/conning_indicators.h"
#include "conning/ui/run_indicator_properties.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "dialogs/modal_script.h"
#include "dialogs/properties/conning_ind_prop.h"
#include "shell/app/zennorith_app.h"
#include "shell/frame/main_frame.h"
#include "support/expect_message_boxes.h"
#include "support/file_bytes.h"
#include "support/first_conning_channel.h"
#include "support/ui/program_on_sample.h"

#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// These names must match the sample's layout, since they serve both to find the indicator in the
// display and to find its block in the layout text.
const std::string kSpeedBar = "Speed bar";
const std::string kRudder = "Rudder";
// The line break belongs to the searched text, so that "= 35" cannot match the beginning of a
// longer number such as 350.
const char* const kRudderMin = "SCALE RANGE MIN = -35\r\n";
const char* const kRudderMax = "SCALE RANGE MAX = 35\r\n";
const char* const kRudderSteps = "SCALE STEPS = 7\r\n";

// Looks at the first indicator with this name and returns null if there is none or if it is of
// another class. The tests call it again after reopening the VDB instead of keeping the pointer.
CConningIndicators* Indicator(CChConning& channel, const std::string& name)
{
    for (IConningIndicator* indicator : channel.GetDisplay()->GetIndicators()) {
        if (indicator->GetName() == name) {
            return dynamic_cast<CConningIndicators*>(indicator);
        }
    }
    return nullptr;
}

// The text with one line of the named indicator's block replaced.
std::string WithLine(std::string text, const std::string& indicator, const std::string& from,
                     const std::string& to)
{
    // The same keys occur in more than one block, so the search for the line starts at the
    // indicator's quoted name. The block must contain the line itself, as the search does not stop
    // at the block's end.
    const std::size_t block = text.find("(\"" + indicator + "\")");
    const std::size_t at = block == std::string::npos ? block : text.find(from, block);
    // Covers both a missing name and a missing line. ADD_FAILURE is used because ASSERT macros
    // cannot stand in a function that returns a value; the text goes back unchanged.
    if (at == std::string::npos) {
        ADD_FAILURE() << indicator << ": " << from;
        return text;
    }
    return text.replace(at, from.size(), to);
}

// The sample imported with its conning layout: its "Speed bar" runs from 0 to 20 in 4 steps.
class ConningLayoutKept : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.StartAndImportSampleWithLayouts());
        template_ =
            fs::path(dynamic_cast<IModuleConning&>(*program.root->FindModule("CONNING")).GetDirectory()) /
            "bridge.cdc";
        ASSERT_NE(Channel(), nullptr);
        ASSERT_NE(Indicator(*Channel(), kSpeedBar), nullptr);
        // Worked out while the VDB is open, because the tests read this file after closing it.
        layout =
            fs::path(program.root->GetVdb()->GetDirectoryPath()) / Channel()->GetDisplay()->GetFileName();
    }

    CChConning* Channel() const { return FirstConningChannel(*program.root); }
    // The composite channel of the pane: each left channel has its twin on the right.
    CChConning* Channel(int pane) const
    {
        IVdbChannelsList* list = program.root->GetChannelsList();
        for (ChannelPosition position = list->GetHeadPosition(); position != 0;) {
            // Channels of other kinds give null here and are passed over. GetNext also advances
            // the position, so it must be called exactly once a round.
            auto* channel = dynamic_cast<CChConning*>(list->GetNext(position));
            if (channel && channel->GetPane() == pane) {
                return channel;
            }
        }
        return nullptr;
    }
    // Sets the bar's scale through its Indicator properties: minimum, maximum, centre, steps.
    static void SetScale(CChConning& channel, const std::string& bar, const std::vector<const char*>& scale)
    {
        // The script must exist before RunIndicatorProperties is called, since the dialog is modal
        // and is filled in during that call.
        CModalScript script;
        script.Then("266", [&](QDialog& d) {
            auto& dialog = static_cast<CConningIndProp&>(d);
            // The minimum comes first, so {"0", "25", "0", "5"} means 0 to 25, centre 0, 5 steps.
            // The list may hold at most four texts; a shorter one leaves the remaining fields as
            // they were.
            const int ids[] = {CConningIndProp::kScaleMinimumId, CConningIndProp::kScaleMaximumId,
                               CConningIndProp::kScaleCenterId, CConningIndProp::kScaleStepsId};
            for (std::size_t i = 0; i < scale.size(); ++i) {
                dialog.Item<QLineEdit>(ids[i])->setText(scale[i]);
            }
            dialog.Item<QPushButton>(kIdOk)->click();
        });
        // A failure here leaves SetScale but not the calling test.
        ASSERT_NE(Indicator(channel, bar), nullptr) << bar;
        EXPECT_TRUE(RunIndicatorProperties(*Indicator(channel, bar), &channel));
        EXPECT_TRUE(script.Done());
    }
    static BAR_PROPERTIES Scale(CChConning& channel, const std::string& bar)
    {
        // Kept in a local because get_if returns a pointer into it. The indicator must exist; one
        // that is not a bar yields default properties.
        const ConningRecord record = Indicator(channel, bar)->GetProperties();
        const auto* properties = std::get_if<BAR_PROPERTIES>(&record);
        return properties ? *properties : BAR_PROPERTIES{};
    }

    ProgramOnSample program;
    fs::path template_;
    fs::path layout;
};

TEST_F(ConningLayoutKept, AScaleSetInIndicatorPropertiesIsSavedWithTheVdbAndShownWhenItOpensAgain)
{
    const ExpectMessageBoxes expect;
    CModalScript script;
    // Against the sample's 0 to 20 in 4 steps only the maximum and the steps change, which is why
    // two lines are replaced in the expected text.
    script.Then("266", [](QDialog& d) {
        auto& dialog = static_cast<CConningIndProp&>(d);
        dialog.Item<QLineEdit>(CConningIndProp::kScaleMinimumId)->setText("0");
        dialog.Item<QLineEdit>(CConningIndProp::kScaleMaximumId)->setText("15");
        dialog.Item<QLineEdit>(CConningIndProp::kScaleCenterId)->setText("0");
        dialog.Item<QLineEdit>(CConningIndProp::kScaleStepsId)->setText("3");
        dialog.Item<QPushButton>(kIdOk)->click();
    });
    EXPECT_TRUE(RunIndicatorProperties(*Indicator(*Channel(), kSpeedBar), Channel()));
    ASSERT_TRUE(script.Done());

    // Exit's question answered Yes.
    program.boxes.answers = {IDYES};
    // Closing is what writes the layout, so the file is compared after this.
    ASSERT_TRUE(program.app->CloseVdb(CZennorithApp::kCloseAsk));
    // Built from the template rather than from the saved file, so a change to any other line of
    // the layout fails the test too.
    std::string expected = UnscrambleLayout(ReadFileBytes(template_));
    expected = WithLine(expected, kSpeedBar, "SCALE RANGE MAX = 20\r\n", "SCALE RANGE MAX = 15\r\n");
    expected = WithLine(expected, kSpeedBar, "SCALE STEPS = 4\r\n", "SCALE STEPS = 3\r\n");
    EXPECT_TRUE(UnscrambleLayout(ReadFileBytes(layout)) == expected);
    // The line before compares the readable text; this one compares the bytes as stored, which
    // must be the scrambled form of that text.
    EXPECT_TRUE(ReadFileBytes(layout) == ScrambleLayout(expected));

    ASSERT_TRUE(program.app->OpenVdbByPath(program.importedPath));
    // Fetched anew, since the VDB was closed and opened in between.
    CConningIndicators* bar = Indicator(*Channel(), kSpeedBar);
    ASSERT_NE(bar, nullptr);
    const ConningRecord record = bar->GetProperties();
    const auto* properties = std::get_if<BAR_PROPERTIES>(&record);
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->scaleRangeMax, 15);
    EXPECT_EQ(properties->scaleRangeMin, 0);
    EXPECT_EQ(properties->scaleCenter, 0);
    EXPECT_EQ(properties->scaleSteps, 3);
}

// Split, each pane shows the layout in a window of its own: a change in the one and a change in the other,
// Exit with Yes, and the saved layout holds both, as the VDB opened again shows them in both panes.
TEST_F(ConningLayoutKept, ChangesInTwoPanesWindowsAreBothSaved)
{
    const ExpectMessageBoxes expect;
    program.frame->OnSplit();
    ASSERT_TRUE(program.frame->IsSplit());
    ASSERT_NE(Channel(1), nullptr);
    ASSERT_NE(Channel(0), Channel(1));
    // The two panes change different indicators, so saving the layout of just one window would
    // lose either the speed bar's or the rudder's new scale.
    SetScale(*Channel(0), kSpeedBar, {"0", "25", "0", "5"});
    SetScale(*Channel(1), kRudder, {"-30", "30", "0", "6"});

    program.boxes.answers = {IDYES};
    ASSERT_TRUE(program.app->CloseVdb(CZennorithApp::kCloseAsk));
    // Five lines differ from the template: maximum and steps of the speed bar, and minimum,
    // maximum and steps of the rudder. The values passed as 0 are expected to leave their lines
    // alone.
    std::string expected = UnscrambleLayout(ReadFileBytes(template_));
    expected = WithLine(expected, kSpeedBar, "SCALE RANGE MAX = 20\r\n", "SCALE RANGE MAX = 25\r\n");
    expected = WithLine(expected, kSpeedBar, "SCALE STEPS = 4\r\n", "SCALE STEPS = 5\r\n");
    expected = WithLine(expected, kRudder, kRudderMin, "SCALE RANGE MIN = -30\r\n");
    expected = WithLine(expected, kRudder, kRudderMax, "SCALE RANGE MAX = 30\r\n");
    expected = WithLine(expected, kRudder, kRudderSteps, "SCALE STEPS = 6\r\n");
    EXPECT_TRUE(UnscrambleLayout(ReadFileBytes(layout)) == expected);
    EXPECT_TRUE(ReadFileBytes(layout) == ScrambleLayout(expected));

    ASSERT_TRUE(program.app->OpenVdbByPath(program.importedPath));
    // Split again so that there is a pane 1 to look at in the loop.
    program.frame->OnSplit();
    // Both bars are checked in both panes, so each pane must also show the change that was made in
    // the other.
    for (const int pane : {0, 1}) {
        SCOPED_TRACE(pane);
        ASSERT_NE(Channel(pane), nullptr);
        const BAR_PROPERTIES speed = Scale(*Channel(pane), kSpeedBar);
        EXPECT_EQ(speed.scaleRangeMax, 25);
        EXPECT_EQ(speed.scaleSteps, 5);
        const BAR_PROPERTIES rudder = Scale(*Channel(pane), kRudder);
        EXPECT_EQ(rudder.scaleRangeMin, -30);
        EXPECT_EQ(rudder.scaleRangeMax, 30);
        EXPECT_EQ(rudder.scaleCenter, 0);
        EXPECT_EQ(rudder.scaleSteps, 6);
    }
}

} // namespace
