// The whole report "Play to file ..." writes of the imported sample, through the program's commands
// and its own dialogs, against the reports kept beside the test data.
#include "core/event_types.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/modal_script.h"
#include "dialogs/playback/dlg_report_mode_continue.h"
#include "dialogs/playback/dlg_report_mode_start.h"
#include "dialogs/tree_items.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "root/zennorith.h"
#include "shell/frame/command_map.h"
#include "shell/frame/main_frame.h"
#include "support/file_bytes.h"
#include "support/ui/program_on_sample.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class ReportRoad : public ProgramOnSample
{
public:
    bool Open() { return StartAndImportSample(); }

    // The fast mode at the dialog's first setting.
    void SetFastMode()
    {
        CModalScript script;
        script.Then("198", [](QDialog& dialog) { dialog.accept(); });
        frame->OnCommand(32782);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(root->GetEventLoader()->GetMode(), IEventLoader::kModeFastSlow);
    }

    // The source of the sample's depth (DPT) from "Depth 1".
    CESrc* FirstDepth() const
    {
        const CDispatcher& dispatcher = *root->GetDispatcher();
        std::vector<CESrc*> sources;
        dispatcher.CollectSourcesOfType(root->GetEventTypes()->FindByName("DPT_D"), sources);
        for (CESrc* source : sources) {
            const CSourceAddress address = source->GetAddress();
            if (dispatcher.GetSubName(address.mainSource, address.subSource) == "Depth 1") {
                return source;
            }
        }
        return nullptr;
    }

    // Plays the whole recording to the report at the step, the dialogs' other choices as they come,
    // without the user's locale; the report's bytes.
    std::string PlayToFile(int step)
    {
        CESrc* depth = FirstDepth();
        EXPECT_NE(depth, nullptr);
        const std::string report = environment.Path("report.txt");
        CModalScript script;
        script.Then("253", [&](QDialog& dialog) {
            auto& start = static_cast<CDlgReportModeStart&>(dialog);
            QTreeWidgetItem* item =
                FindTreeItem(*start.Item<QTreeWidget>(CDlgReportModeStart::kTreeId), depth);
            ASSERT_NE(item, nullptr);
            item->setCheckState(0, Qt::Checked);
            start.Item<QLineEdit>(CDlgReportModeStart::kStepId)->setText(QString::number(step));
            start.Item<QLineEdit>(CDlgReportModeStart::kFileId)->setText(QString::fromStdString(report));
            start.Item<QCheckBox>(CDlgReportModeStart::kLocaleId)->setChecked(false);
            start.accept();
        });
        script.Then("243", [](QDialog& dialog) { dialog.accept(); });
        frame->UpdateCommandUI();
        EXPECT_TRUE(frame->GetCommands().Action(32935)->isEnabled());
        frame->OnCommand(32935);
        EXPECT_TRUE(script.Done());
        return ReadFileBytes(report);
    }
};

// One row at each report time from the start of the recording, and one at its end, each with the
// time of that moment and the depth then; the same in fast mode.
TEST(PlayToFileReport, TheSampleGivesTheKeptReportAtEachStepInEachMode)
{
    const struct
    {
        int step;
        bool fast;
        const char* golden;
    } cases[] = {{60, false, "depth1-step60.txt"},
                 {60, true, "depth1-step60.txt"},
                 {10, false, "depth1-step10.txt"},
                 {10, true, "depth1-step10.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.golden) + (c.fast ? " fast" : " normal"));
        ReportRoad road;
        ASSERT_TRUE(road.Open());
        if (c.fast) {
            road.SetFastMode();
        }
        const std::filesystem::path golden = std::filesystem::path(ZNR_TEST_DATA) / "play_to_file" / c.golden;
        EXPECT_EQ(road.PlayToFile(c.step), ReadFileBytes(golden));
    }
}

} // namespace
