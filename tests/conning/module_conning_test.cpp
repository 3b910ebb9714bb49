/*
 * Runs the composite display module against a root of registries and a profile kept in a temporary
 * folder. The fixture initialises the module through that root; tests then put a folder into the
 * profile, let LoadSettings take it over, and fill the folder with scrambled layouts. From there
 * they check what comes out: the registered channel type, default window text, the event list,
 * vessel descriptions, the stored copy and the wizard's choice. Profile, folder and module share
 * state, so the order of writes and calls within a test matters.
 */
#include "conning/module_conning.h"

#include "conning/layout_scramble.h"
#include "conning/layout_writer.h"
#include "core/config_pages.h"
#include "events/dispatcher.h"
#include "platform/profile.h"
#include "support/fake_root.h"
#include "support/file_bytes.h"
#include "support/test_root.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The module over a root of real registries, its profile and folders in a temporary folder.
class ModuleConning : public testing::Test
{
protected:
    // The configuration folder must exist and the global root be set before Init runs. Finalise
    // follows Init so that the module's own channel type is already among the registered ones. The
    // conning folder is left to the tests that need it.
    void SetUp() override
    {
        root.directory = environment.Path("config");
        fs::create_directories(root.directory);
        SetZennorith(&root);
        ASSERT_TRUE(module->Init(&root));
        root.channelTypes.Finalise();
    }
    void TearDown() override
    {
        // gtest calls TearDown before it destroys the fixture's members, so root and environment
        // are still alive while the module is being destroyed.
        SetZennorith(nullptr);
        module->Destroy();
    }

    std::string Conning() const { return environment.Path("config/conning"); }

    // A stored layout with the caption and vessel numbers given.
    void WriteLayout(const std::string& name, const std::string& caption, int shafts)
    {
        fs::create_directories(Conning());
        WriteFileBytes(fs::path(Conning()) / name,
                       ScrambleLayout(LayoutHeadText({"W", shafts, 1, 0, 0}, {caption, 0, "", 100, 100})));
    }

    TestRootEnvironment environment;
    FakeRoot root;
    // Held as a raw pointer that the fixture never deletes; its end is the Destroy call in
    // TearDown.
    CModuleConning* module = new CModuleConning;
};

TEST_F(ModuleConning, RegistersItsChannelType)
{
    EXPECT_EQ(root.FindModule("CONNING"), module);
    const int type = root.channelTypes.FindType("CONNING");
    // An assertion rather than an expectation, because the lookups below all use this number.
    ASSERT_EQ(type, module->GetChannelType());
    EXPECT_STREQ(root.channelTypes.GetDisplayName(type), "Composite Display");
    EXPECT_EQ(root.channelTypes.GetDefaultView(type), root.viewClasses.FindByKey("CONNING"));
    EXPECT_TRUE(root.channelTypes.SupportsView(type, root.viewClasses.FindByKey("TEXT")));
    EXPECT_TRUE(root.channelTypes.InGroup(type, 9));
    EXPECT_EQ(root.channelTypes.GetKind(type), 6);
}

TEST_F(ModuleConning, AMissingOrUnusableFolderBecomesTheConfigurationsAndIsWrittenBack)
{
    const std::string fallback = root.directory + "/conning/";
    const std::string existing = environment.Path("layouts");
    fs::create_directories(existing);
    const struct
    {
        const char* stored;
        std::string expected;
    } cases[] = {{"", fallback}, {"/no/such/folder", fallback}, {"", fallback}};
    for (const auto& c : cases) {
        CProfile::WriteString("KOLT\\Global", "ConningDirectory", c.stored);
        // Loading both resolves the folder and stores the result, so the getter and the profile
        // must agree afterwards.
        module->LoadSettings();
        EXPECT_EQ(module->GetDirectory(), c.expected) << c.stored;
        EXPECT_EQ(CProfile::GetString("KOLT\\Global", "ConningDirectory"), c.expected) << c.stored;
    }
    CProfile::WriteString("KOLT\\Global", "ConningDirectory", existing);
    module->LoadSettings();
    EXPECT_EQ(module->GetDirectory(), existing);
    // Both trailing slashes are dropped here, whereas the fallback above keeps its single one.
    module->SetDirectory(existing + "//");
    EXPECT_EQ(module->GetDirectory(), existing);
    // Overwriting the profile first shows that SaveSettings writes the folder the module holds.
    CProfile::WriteString("KOLT\\Global", "ConningDirectory", "");
    module->SaveSettings();
    EXPECT_EQ(CProfile::GetString("KOLT\\Global", "ConningDirectory"), existing);
}

// A new VDB gets a composite window per layout template, in the listing's order and matched
// whatever the case, named by the layout's caption or else by the type and the file; and a fresh
// event list for the layout authors.
TEST_F(ModuleConning, EachTemplateGetsADefaultWindow)
{
    module->LoadSettings();
    CEventTypeRecord heading;
    heading.name = "HDT_TH";
    root.eventTypes.Register(heading, false);
    fs::create_directories(fs::path(Conning()) / "folder.cdc");
    // In byte order "B" (66) sorts before "a" (97), so this layout is expected first although its
    // letter comes later in the alphabet.
    WriteLayout("B.CDC", "Main bridge", 0);
    // Content that cannot be read as a layout yields no caption, which leads to the name made of
    // type and file.
    WriteFileBytes(fs::path(Conning()) / "a.cdc", "not a layout");
    WriteFileBytes(fs::path(Conning()) / "notes.txt", "");
    const std::string text = root.dispatcher.DefaultConfigurationText();
    const auto channel = [](const std::string& name, const std::string& file) {
        std::string block;
        // One block for pane 0 and one for pane 1, so the two layouts give four blocks.
        for (int pane = 0; pane < 2; ++pane) {
            block += "CHANNEL (\"CONNING\") = {\n  DEFAULT NAME = \"" + name + "\"\n  INITSTRING = \"" +
                     file + "\"\n  PANE = " + std::to_string(pane) + "\n  GROUP = 256\n}\n";
        }
        return block;
    };
    // Searching for the joined blocks checks their content, their order and that nothing stands
    // between them.
    EXPECT_NE(text.find(channel("Main bridge", "B.CDC") + channel("Composite Display - a.cdc", "a.cdc")),
              std::string::npos)
        << text;
    // Building the default text above is what writes this file, so it can be read only afterwards.
    const std::string events = ReadFileBytes(fs::path(Conning()) / "Event.znr");
    EXPECT_NE(events.find("\"HDT_TH\""), std::string::npos);
}

TEST_F(ModuleConning, AFolderWithoutTemplatesStillGetsTheEventList)
{
    module->LoadSettings();
    fs::create_directories(Conning());
    EXPECT_EQ(root.dispatcher.DefaultConfigurationText().find("CONNING"), std::string::npos);
    EXPECT_TRUE(fs::exists(fs::path(Conning()) / "Event.znr"));
}

TEST_F(ModuleConning, TheVesselDescriptionIsReadFromTheStoredLayout)
{
    module->LoadSettings();
    fs::create_directories(Conning());
    WriteLayout("two.cdc", "Twin screw", 2);
    // The thruster numbers start at 7 and 8, values the layout does not contain, so a number that
    // was read differs from one left alone.
    ConningWindowInterface window{"", 0, 0, 7, 8};
    std::string caption;
    CModuleConning::ReadVesselDescription(Conning() + "/two.cdc", window, caption);
    EXPECT_EQ(caption, "Twin screw");
    EXPECT_EQ(window.name, "W");
    EXPECT_EQ(window.shafts, 2);
    EXPECT_EQ(window.bowThrusters, 0);

    // Without thruster lines the thruster numbers stay.
    WriteFileBytes(
        fs::path(Conning()) / "plain.cdc",
        ScrambleLayout("VERSION 1\r\nWINDOW INTERFACE = {\r\n  NAME = \"P\"\r\n  SHAFTS NUMBER = 1\r\n"));
    // Set back to 7 and 8, since the first read replaced the thruster numbers with the layout's
    // zeros.
    window = {"", 0, 0, 7, 8};
    CModuleConning::ReadVesselDescription(Conning() + "/plain.cdc", window, caption);
    EXPECT_EQ(caption, "");
    EXPECT_EQ(window.shafts, 1);
    EXPECT_EQ(window.bowThrusters, 7);
    EXPECT_EQ(window.sternThrusters, 8);
}

TEST_F(ModuleConning, StoringTheConfigurationCopiesTheTemplates)
{
    module->LoadSettings();
    WriteLayout("x.cdc", "X", 0);
    ASSERT_TRUE(fs::exists(fs::path(Conning()) / "x.cdc"));
    const std::string store = environment.Path("store");
    // False comes back here and for the empty path below alike, so the comparison of bytes is what
    // proves the copy. It also shows that the template is copied still scrambled.
    EXPECT_FALSE(module->StoreConfiguration(store));
    EXPECT_EQ(ReadFileBytes(store + "/conning/x.cdc"), ReadFileBytes(fs::path(Conning()) / "x.cdc"));
    EXPECT_FALSE(module->StoreConfiguration({}));
}

// The wizard's page stores its folder when the wizard finishes; the module takes it then.
TEST_F(ModuleConning, TheWizardPageGivesTheFolder)
{
    module->LoadSettings();
    struct Page : IConfigPage
    {
    };
    // The stub page stores nothing, so the test writes the profile itself in the page's place.
    root.configPages.SetPageFactory("CONNING",
                                    [](IZennorith*, IVdrModule*) { return std::make_unique<Page>(); });
    ASSERT_NE(module->CreateConfigPage(), nullptr);
    CProfile::WriteString("KOLT\\Global", "ConningDirectory", "/chosen/");
    // Closed without finishing, the module keeps its folder although the profile already names
    // another.
    module->ConfigPageClosed(false);
    EXPECT_EQ(module->GetDirectory(), root.directory + "/conning/");
    ASSERT_NE(module->CreateConfigPage(), nullptr);
    // Finishing takes "/chosen/" from the profile, drops the slash and writes "/chosen" back. The
    // test never creates that folder, yet it is accepted, while LoadSettings replaces a missing
    // folder with the fallback.
    module->ConfigPageClosed(true);
    EXPECT_EQ(module->GetDirectory(), "/chosen");
    EXPECT_EQ(CProfile::GetString("KOLT\\Global", "ConningDirectory"), "/chosen");
}

} // namespace
