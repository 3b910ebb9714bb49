// The composite windows' layouts that the modules' share of a VDB save writes, asked for directly: in a
// store another program holds nothing is written and the save says it failed, however the program came
// to leave the store and however the place names it; elsewhere every layout is written.
#include "conning/layout_scramble.h"
#include "conning/layout_writer.h"
#include "conning/module_conning.h"
#include "conning/ui/conning_display.h"
#include "core/ivdb_channels_list.h"
#include "core/sources.h"
#include "root/store_programs.h"
#include "support/file_bytes.h"
#include "support/tree_listing.h"
#include "support/working_folder.h"

#include <gtest/gtest.h>

using namespace store_programs;

namespace {

constexpr const char* kLayoutName = "bridge.cdc";

class ConningStoreGate : public HeldStore
{
protected:
    void SetUp() override
    {
        HeldStore::SetUp();
        InstallConningDisplayFactory();
    }
    void TearDown() override { SetConningDisplayFactory({}); }

    // A composite window of the program's template, on the VDB "Earlier" opened.
    void OpenWindow(Program& program)
    {
        auto* conning = dynamic_cast<CModuleConning*>(program.root->FindModule("CONNING"));
        const VdbPosition row = program.Row("Earlier");
        ASSERT_TRUE(conning && row && program.root->SwitchVdb(row->identifier));
        fs::create_directories(conning->GetDirectory());
        WriteFileBytes(fs::path(conning->GetDirectory()) / kLayoutName, layout);
        SOURCES none;
        ASSERT_NE(program.root->GetChannelsList()->CreateChannel("CONNING", none, "Window", {}, {},
                                                                 kLayoutName, nullptr, 0, -1),
                  nullptr);
    }

    // The save at every place of the store, as the program names it and through the link, and at blanks
    // and a relative place: each fails and nothing changes anywhere; the holder is named in `boxes` new
    // boxes. Then a save outside the store writes the layout.
    void ExpectGated(Program& program, std::size_t boxes, long holder) override
    {
        const Untouched before = Snapshot(program);
        ASSERT_NO_FATAL_FAILURE(OpenWindow(program));
        const std::string vdb = program.root->GetVdb()->GetDirectoryPath();
        const WorkingFolder working;
        const TreeListing workBefore = working.Listing();
        for (const std::string& place : {(store / "exported").string(), (alias / "db" / "exported").string(),
                                         store.string(), vdb, std::string("   "), std::string("exported")}) {
            SCOPED_TRACE("at \"" + place + "\"");
            EXPECT_FALSE(program.root->SaveModulesVdbData(place));
        }
        EXPECT_EQ(TreeChanges(workBefore, working.Listing()), "");
        ExpectUntouched(program, before, boxes, holder);

        const fs::path outside = root / "outside";
        fs::create_directory(outside);
        EXPECT_TRUE(program.root->SaveModulesVdbData(outside.string()));
        EXPECT_EQ(ReadFileBytes(outside / kLayoutName), layout);
        program.root->GetVdb()->Close();
    }

    const std::string layout = ScrambleLayout(LayoutHeadText({"W", 0, 0, 0, 0}, {"Bridge", 0, "", 200, 100}));
};

TEST_F(ConningStoreGate, ALeftProgramSavesNoLayoutInTheStore)
{
    InLeftProgram(store);
}

TEST_F(ConningStoreGate, ALateProgramSavesNoLayoutInTheStoreAndNamesTheHolderOnce)
{
    InLateProgram();
}

TEST_F(ConningStoreGate, AProgramNamingTheStoreThroughALinkSavesNoLayoutThere)
{
    InLeftProgram(alias / "db");
}

} // namespace
