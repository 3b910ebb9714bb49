#pragma once

#include "channels/channel.h"
#include "core/time_value.h"
#include "dialogs/modal_script.h"
#include "dialogs/playback/dlg_step_mode_start.h"
#include "dialogs/playback/dlg_time_pos.h"
#include "dialogs/playback_dialog_root.h"
#include "dialogs/windows/dlg_windows.h"
#include "instruments/ui/digit_view.h"
#include "instruments/ui/instrument_test_support.h"
#include "shell/controls/ext_date_time_ctrl.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// The commands the tests give that the main frame does not name.
constexpr int kBackCommand = 32774;
constexpr int kForwardCommand = 32777;
constexpr int kRewindCommand = 32778;
constexpr int kFindCommand = 32793;
constexpr int kSetTimeCommand = 32794;
constexpr int kDataWindowsCommand = 32829;

// The main pane's pages of the bridge sample's layout.
constexpr int kVideoPage = 0;
constexpr int kNavigationPage = 1;
constexpr int kCompositePage = 3;

inline CTimeValue Ms(std::int64_t ms)
{
    return CTimeValue::FromMilliseconds(ms);
}

// The comma-separated fields of a line of the sample's minute logs.
inline std::vector<std::string> LogFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        fields.push_back(field);
    }
    return fields;
}

// The "Step mode" dialog answered: steps by the source given, or without one by one second.
inline CModalScript::Action StepModeAnswer(const CESrc* source)
{
    return [source](QDialog& dialog) {
        auto& step = static_cast<CDlgStepModeStart&>(dialog);
        if (source) {
            step.Item<QRadioButton>(CDlgStepModeStart::kSourceBasedId)->click();
            auto& tree = *step.Item<QTreeWidget>(CDlgStepModeStart::kTreeId);
            tree.setCurrentItem(FindSourceItem(tree, source));
        } else {
            step.Item<QRadioButton>(CDlgStepModeStart::kTimeBasedId)->click();
            step.Item<QComboBox>(CDlgStepModeStart::kSecondsId)
                ->setCurrentIndex(CDlgStepModeStart::SecondsItemOf(1));
        }
        step.accept();
    };
}

// The "Set current playback time ..." dialog answered with the time.
inline CModalScript::Action SetTimeAnswer(CTimeValue time)
{
    return [time](QDialog& dialog) {
        auto& setTime = static_cast<CDlgTimePos&>(dialog);
        setTime.Item<CExtDateTimeCtrl>(CDlgTimePos::kPositionId)->SetTime(time);
        setTime.accept();
    };
}

// View > "Data windows...", "Channels...", OK, and Close.
inline void ConfirmChannelsInDataWindows(CMainFrame& frame)
{
    CModalScript script;
    script.Then("1380", [](QDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&dialog] {
            static_cast<CDlgWindows&>(dialog).Item<QPushButton>(CDlgWindows::kChannelsId)->click();
            dialog.accept();
        });
    });
    script.Then("1381", [](QDialog& dialog) { dialog.accept(); });
    frame.OnCommand(kDataWindowsCommand);
    EXPECT_TRUE(script.Done());
}

// What the main pane's instrument window of the channel shows, as its last drawing left it.
inline std::string InstrumentShown(CMainFrame& frame, const std::string& channel)
{
    for (CChildWnd* child : frame.GetPaneView(0)->DataWindows()) {
        if (child->GetChannel()->GetName() == channel) {
            auto* view = dynamic_cast<CDigitView*>(child->GetView());
            if (!view) {
                return "not an instrument window";
            }
            view->grab();
            return Shown(view->GetDrawnCells());
        }
    }
    return "no window";
}
