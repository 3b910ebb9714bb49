/*
 * Checks that a graph window built on its own, with a null argument, reaches the application's
 * static-graph set-up, and that the command is disabled without its dialog or after the
 * application has exited.
 */
#include "core/cmd_ui.h"
#include "instruments/ui/multy_graph_view.h"
#include "shell/app_test_support.h"
#include "support/expect_message_boxes.h"

namespace {

class GraphSetup : public AppTest
{
};

// The static graph's "Graph window setup" command is the application's static-graph set-up, from
// start-up until the main frame goes.
TEST_F(GraphSetup, TheGraphWindowSetupRunsTheStaticGraphSetUp)
{
    const ExpectMessageBoxes expectBoxes;
    CMultyGraphView window(nullptr);
    CCmdUI state;
    window.OnUpdateGraphSetup(state);
    EXPECT_TRUE(state.enabled);
    dialogs.unavailable.insert(228);
    window.OnUpdateGraphSetup(state);
    EXPECT_FALSE(state.enabled) << "without the range dialog the set-up cannot run";
    dialogs.unavailable.clear();

    DlgDatabaseData chosen{"Alpha", "about", "/store/Alpha", "/data/Alpha", "id-Alpha"};
    dialogs.Answer(IDOK, chosen);
    ASSERT_TRUE(app->OpenVdb());
    RecordingChannel graph(loader.calls);
    // The channel lives on the test's stack, so the pointer is taken back before the application
    // exits.
    channels->staticChannel = &graph;
    // Drops the calls made while opening the VDB, leaving just those of the command.
    dialogs.calls.clear();
    EXPECT_TRUE(window.OnCommand(CMultyGraphView::kGraphSetup));
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{"StaticModeStart"});
    channels->staticChannel = nullptr;

    vdb.open = false;
    app->ExitInstance();
    window.OnUpdateGraphSetup(state);
    EXPECT_FALSE(state.enabled) << "the application is gone";
}

} // namespace
