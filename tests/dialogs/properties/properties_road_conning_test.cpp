/*
 * Imports a sample recording together with a conning layout written on the spot, moves that
 * layout's indicator from one heading type to another through its properties dialog, and checks
 * the result live and again after a save and reopen. The layout is written in the callback handed
 * to ImportAndOpen, so it is there before the test looks for a conning channel. The dialog is
 * driven by a script step queued before ShowProperties opens it.
 */
#include "conning/ch_conning.h"
#include "conning/imodule_conning.h"
#include "conning/layout_scramble.h"
#include "conning/layout_writer.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_indicators.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "dialogs/modal_script.h"
#include "dialogs/properties/conning_ind_prop.h"
#include "dialogs/properties/conning_tree_model.h"
#include "dialogs/properties/prop_conning_view.h"
#include "events/dispatcher.h"
#include "events/event_groups.h"
#include "events/src_event.h"
#include "shell/window_factories.h"
#include "support/file_bytes.h"
#include "support/first_conning_channel.h"
#include "support/imported_recording.h"
#include "support/test_root.h"

#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const fs::path kSample = (fs::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal();

// The result is used unchecked by the test, so the layout must hold an indicator of this name. A
// display of another class makes the reference cast throw.
CConningIndicators* Heading(CChConning& channel)
{
    return dynamic_cast<CConningDisplay&>(*channel.GetDisplay()).FindByName("Heading");
}

// The checked-box leaf of the page's tree that stands for the source.
QTreeWidgetItem* LeafOf(CPropConningView& page, const CESrc* source)
{
    // Dereferencing the iterator past the last item gives null, which ends the walk over the whole
    // tree.
    for (QTreeWidgetItemIterator it(page.GetTree()); *it; ++it) {
        const SrcTreeItem* node = page.NodeOf(*it);
        // Items with no node, or whose node stands for something other than a source, give null
        // here and are passed over.
        const auto* member = node ? dynamic_cast<const CEXSrc*>(node->data) : nullptr;
        if (member && member->GetSource() == source) {
            return *it;
        }
    }
    return nullptr;
}

// A digital indicator whose layout offers the true heading of HDT and of HDG binds itself to HDT; the
// indicator's dialog moves it to HDG through the composite page, and the reopened VDB restores that
// binding from the channel's data block.
TEST(PropertiesRoad, TheCompositePageMovesAnIndicatorToAnotherTypeThatTheReopenedVdbRestores)
{
    const std::unique_ptr<TestRoot> imported = ImportAndOpen(kSample.string(), [&](TestRoot& root) {
        RegisterWindowFactories(*root->GetViewClasses());
        auto* module = dynamic_cast<IModuleConning*>(root->FindModule("CONNING"));
        // A failed ASSERT leaves the lambda alone, not the test, so the import result and the
        // channel are checked again below.
        ASSERT_NE(module, nullptr);
        fs::create_directories(module->GetDirectory());
        std::string block;
        WriteLayoutBlock(block, {"Heading", 10, 10, 60, 30, {{"HDT_TH", ""}, {"HDG_TH", ""}}},
                         DIGITAL_PROPERTIES{});
        WriteFileBytes(
            (fs::path(module->GetDirectory()) / "bridge.cdc").string(),
            ScrambleLayout(LayoutHeadText({"Bridge", 0, 0, 0, 0}, {"Bridge view", 0, "", 100, 50}) + block));
    });
    ASSERT_NE(imported, nullptr);
    TestRoot& root = *imported;
    CChConning* channel = FirstConningChannel(*root);
    ASSERT_NE(channel, nullptr);
    CDispatcher& dispatcher = *root->GetDispatcher();
    const CESrc* hdt = dispatcher.FindEventSourceByType(root->GetEventTypes()->FindByName("HDT_TH"), 0);
    const CESrc* hdg = dispatcher.FindEventSourceByType(root->GetEventTypes()->FindByName("HDG_TH"), 0);
    ASSERT_TRUE(hdt && hdg);
    // The starting point matters: were the indicator already on HDG, the move below would prove
    // nothing.
    ASSERT_EQ(Heading(*channel)->GetEventRef(), hdt->GetAddress());

    CModalScript script;
    script.Then("266", [&](QDialog& dialog) {
        auto* page = dialog.findChild<CPropConningView*>("268");
        ASSERT_NE(page, nullptr);
        QTreeWidgetItem* from = LeafOf(*page, hdt);
        QTreeWidgetItem* to = LeafOf(*page, hdg);
        ASSERT_TRUE(from && to);
        EXPECT_EQ(page->NodeOf(from)->checked, true);
        // The old leaf is never toggled here, so its cleared mark shows that picking one type
        // drops the other.
        page->ToggleItem(to);
        EXPECT_EQ(page->NodeOf(from)->checked, false);
        EXPECT_EQ(page->NodeOf(to)->checked, true);
        dialog.findChild<QPushButton*>("1")->click();
    });
    EXPECT_TRUE(Heading(*channel)->ShowProperties(channel));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(Heading(*channel)->GetEventRef(), hdg->GetAddress());
    // Comparing the whole list also catches a move that adds HDG but leaves HDT behind.
    EXPECT_EQ(channel->GetEvents(), std::vector<CESrc*>{const_cast<CESrc*>(hdg)});
    EXPECT_TRUE(hdg->HasChannel(channel));
    EXPECT_FALSE(hdt->HasChannel(channel));

    // The address is kept by value, so the check after reopening does not lean on a source object
    // from before it.
    const CSourceAddress moved = hdg->GetAddress();
    ASSERT_TRUE(root->GetVdb()->SaveConfiguration({}));
    ASSERT_TRUE(ReopenVdb(root));
    CChConning* reopened = FirstConningChannel(*root);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Heading(*reopened)->GetEventRef(), moved);
    root->GetVdb()->Close();
}

} // namespace
