// The program's own files stay out of the database store another program holds: the list of event
// types the conning module writes for layout authors asks the store's gate, wherever its folder is.
#include "conning/module_conning.h"
#include "core/directory_text.h"
#include "core/sources.h"
#include "platform/standard_directories.h"
#include "root/store_owner.h"
#include "root/store_programs.h"
#include "support/other_holder.h"
#include "support/test_root.h"
#include "support/tree_listing.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace store_programs;

namespace {

// A store with two VDBs, also named through a link ("alias/db"), that another program may hold.
class SettingsAtStart : public HeldStore
{
protected:
    // The list of event types that the writer of a new VDB's default channels has the conning module
    // write into its folder, asked for where the folder lies in the store as the program names it and
    // through the link: nothing is written; the holder is named in `boxes` new boxes. Outside the
    // store the list is written.
    void ExpectGated(Program& program, std::size_t boxes, long holder) override
    {
        auto* conning = dynamic_cast<CModuleConning*>(program.root->FindModule("CONNING"));
        ASSERT_NE(conning, nullptr);
        fs::create_directories(store / "conning");
        const std::size_t shown = program.ui.boxes.size();
        const TreeListing before = ListTree(root);
        const std::map<std::string, std::string> stamps = Stamps(store);
        std::vector<SOURCES> lists(std::size_t(program.root->GetChannelTypes()->GetCount()));
        for (const fs::path& folder : {store / "conning", alias / "db" / "conning"}) {
            SCOPED_TRACE(folder.string());
            conning->SetDirectory(folder.string());
            program.root->CollectDefaultChannels(lists.data());
        }
        EXPECT_EQ(TreeChanges(before, ListTree(root)), "");
        EXPECT_EQ(Stamps(store), stamps);
        ASSERT_EQ(program.ui.boxes.size(), shown + boxes) << program.BoxTexts();
        if (boxes > 0) {
            EXPECT_NE(program.ui.boxes.back().text.find("(process " + std::to_string(holder) + ")"),
                      std::string::npos)
                << program.BoxTexts();
        }

        const fs::path outside = root / "outside";
        fs::create_directory(outside);
        conning->SetDirectory(outside.string());
        program.root->CollectDefaultChannels(lists.data());
        EXPECT_TRUE(fs::is_regular_file(outside / CModuleConning::kEventList));
    }
};

TEST_F(SettingsAtStart, ALeftProgramWritesNoEventListInAConningFolderInTheStore)
{
    InLeftProgram(store);
}

TEST_F(SettingsAtStart, ALateProgramWritesNoEventListInAConningFolderInTheStoreAndNamesTheHolderOnce)
{
    InLateProgram();
}

TEST_F(SettingsAtStart, AProgramNamingTheStoreThroughALinkWritesNoEventListThere)
{
    InLeftProgram(alias / "db");
}

} // namespace
