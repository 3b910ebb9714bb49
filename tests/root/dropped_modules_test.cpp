#include "app/builtin_modules.h"
#include "channels/ch_error.h"
#include "msgdesc/stock_descriptions.h"
#include "support/file_bytes.h"
#include "support/test_root.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

const std::string kAisLine = "Module \"AIS\" not started: waited for AIVDX, DP-NMEA-AIVDO-DATA, "
                             "DP-NMEA-AIVDM-DATA from the message descriptions";

// The program's modules over a configuration folder whose "nmea-parser" folder holds the files.
class DroppedModules : public ::testing::Test
{
protected:
    DroppedModules() { root.environment.UseOwnDirectories(); }

    fs::path Descriptions() const { return fs::path(root.environment.Path("conf")) / "nmea-parser"; }

    // The lines an errors channel of the initialised root lists, before and after a reset.
    Texts ErrorLines(bool reset = false)
    {
        errors = std::unique_ptr<CChError>(static_cast<CChError*>(CChError::Create()));
        errors->GetPageState().settings.text.maxLines = 100;
        errors->Initialize();
        if (reset) {
            errors->JumpTo(CTimeValue::Zero());
        }
        return errors->GetLines();
    }

    TestRoot root{BuiltinModules()};
    std::unique_ptr<CChError> errors;
};

// A description file of the user's that requires a name no module gives: the parser is dropped with
// one line naming the file and the name, and the AIS module, which waits for the parser, with its own.
TEST_F(DroppedModules, ADescriptionRequiringAnUnknownNameIsNamedWithIt)
{
    ASSERT_TRUE(InstallStockDescriptions(root.environment.Path("conf")));
    const fs::path mine = Descriptions() / "mine.znr";
    WriteFileBytes(mine, "REQUIRE MESSAGE \"NO_SUCH_NAME\"\r\n");
    ASSERT_TRUE(root->Init());
    EXPECT_EQ(root->FindModule("NMEA-PARSER"), nullptr);
    // In the order the last pass left them.
    const Texts expected{kAisLine, "Module \"NMEA-PARSER\" not started: \"" + mine.string() +
                                       "\" requires NO_SUCH_NAME"};
    EXPECT_EQ(root->GetStartErrors(), expected);
    EXPECT_EQ(ErrorLines(), expected);
    EXPECT_EQ(errors->GetErrorCount(), 2);
    EXPECT_EQ(ErrorLines(true), expected);
}

// A folder of the user's own without the AIS description: the AIS module alone is dropped, with one
// line naming what it waited for.
TEST_F(DroppedModules, TheAisModuleWithoutItsDescriptionSaysWhatItWaitedFor)
{
    fs::create_directories(Descriptions());
    WriteFileBytes(Descriptions() / "mine.znr", "MESSAGE { NMEA ID = \"ONE\" }\r\n");
    ASSERT_TRUE(root->Init());
    EXPECT_NE(root->FindModule("NMEA-PARSER"), nullptr);
    EXPECT_EQ(root->FindModule("AIS"), nullptr);
    EXPECT_EQ(root->GetStartErrors(), Texts{kAisLine});
    EXPECT_EQ(ErrorLines(), Texts{kAisLine});
}

// With the stock descriptions every module starts and the errors channel begins empty.
TEST_F(DroppedModules, NoneWithTheStockDescriptions)
{
    ASSERT_TRUE(root->Init());
    EXPECT_NE(root->FindModule("AIS"), nullptr);
    EXPECT_TRUE(root->GetStartErrors().empty());
    EXPECT_TRUE(ErrorLines().empty());
}

} // namespace
