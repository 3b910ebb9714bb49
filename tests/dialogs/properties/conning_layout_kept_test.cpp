// What a user sets in a conning window's Indicator properties is the window's layout: the layout saved
// with the VDB holds it, and the VDB opened again shows it.
#include "conning/iconning_display.h"
#include "conning/imodule_conning.h"
#include "conning/layout_scramble.h"
#include "conning/ui/conning_indicators.h"
#include "conning/ui/run_indicator_properties.h"
#include "core/ivdb.h"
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

namespace fs = std::filesystem;

namespace {

const std::string kSpeedBar = "Speed bar";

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
    const std::size_t block = text.find("(\"" + indicator + "\")");
    const std::size_t at = block == std::string::npos ? block : text.find(from, block);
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
        layout =
            fs::path(program.root->GetVdb()->GetDirectoryPath()) / Channel()->GetDisplay()->GetFileName();
    }

    CChConning* Channel() const { return FirstConningChannel(*program.root); }

    ProgramOnSample program;
    fs::path template_;
    fs::path layout;
};

TEST_F(ConningLayoutKept, AScaleSetInIndicatorPropertiesIsSavedWithTheVdbAndShownWhenItOpensAgain)
{
    const ExpectMessageBoxes expect;
    CModalScript script;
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
    ASSERT_TRUE(program.app->CloseVdb(CZennorithApp::kCloseAsk));
    std::string expected = UnscrambleLayout(ReadFileBytes(template_));
    expected = WithLine(expected, kSpeedBar, "SCALE RANGE MAX = 20\r\n", "SCALE RANGE MAX = 15\r\n");
    expected = WithLine(expected, kSpeedBar, "SCALE STEPS = 4\r\n", "SCALE STEPS = 3\r\n");
    EXPECT_TRUE(UnscrambleLayout(ReadFileBytes(layout)) == expected);
    EXPECT_TRUE(ReadFileBytes(layout) == ScrambleLayout(expected));

    ASSERT_TRUE(program.app->OpenVdbByPath(program.importedPath));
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

} // namespace
