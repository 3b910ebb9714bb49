#include "dialogs/modal_script.h"
#include "dialogs/playback/dlg_time_pos.h"
#include "dialogs/store/dlg_import_range_selection.h"
#include "events/session_scan.h"
#include "shell/bridge_sample.h"
#include "shell/controls/color_edit.h"
#include "shell/controls/ext_date_time_ctrl.h"

#include <string>
#include <vector>

namespace {

constexpr int kSetTimeCommand = 32794;

using PlaybackStart = BridgeProgram;

// The session list of the import, the ruler's time field and "Set current playback time" show the
// recording's start alike, before and after the dialog's OK.
TEST_F(PlaybackStart, TheRulerAndTheSetTimeDialogShowTheStartTheSessionListShows)
{
    const std::string sample = (SamplesFolder() / "bridge-5min").string();
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    ASSERT_TRUE(CTimeIndexTable::FormatHourKey(sample, first, last));
    const std::vector<VdrSessionData> sessions = ScanRecorderSessions(sample, first, last, nullptr);
    ASSERT_EQ(sessions.size(), 1u);
    const std::string listed = CDlgImportRangeSelection::SessionText(sessions[0]);
    const std::string start = listed.substr(0, listed.find("  ...  "));
    ASSERT_EQ(start.size(), 21u) << listed;

    const auto field = [this] { return frame->GetTimeEdit()->text().toStdString(); };
    EXPECT_EQ(field(), start);
    std::string startShown;
    std::string positionShown;
    CModalScript script;
    script.Then("192", [&](QDialog& dialog) {
        auto& setTime = static_cast<CDlgTimePos&>(dialog);
        startShown = setTime.Item<CExtDateTimeCtrl>(CDlgTimePos::kStartId)->text().toStdString();
        positionShown = setTime.Item<CExtDateTimeCtrl>(CDlgTimePos::kPositionId)->text().toStdString();
        setTime.accept();
    });
    frame->OnCommand(kSetTimeCommand);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(startShown, start);
    EXPECT_EQ(positionShown, start);
    // The position taken back unchanged lies within the data.
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(field(), start);
}

} // namespace
