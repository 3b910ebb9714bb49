// The playback set-up and find dialogs through the application's commands over the imported sample.
#include "core/event_types.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/modal_script.h"
#include "dialogs/playback/dlg_find.h"
#include "dialogs/playback/dlg_step_mode_start.h"
#include "dialogs/playback_dialog_root.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "root/zennorith.h"
#include "shell/app/zennorith_app.h"
#include "shell/frame/command_map.h"
#include "shell/frame/main_frame.h"
#include "shell/ruler/ruler.h"
#include "support/ui/program_on_sample.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

// The program over the imported sample. Other files add cases to the suite, so its cases are plain
// tests that each make one.
class SetupRoad : public ProgramOnSample
{
public:
    // Starts the program and imports the sample with the import command.
    bool Open()
    {
        const bool open = StartAndImportSample();
        loader = open ? root->GetEventLoader() : nullptr;
        return open;
    }

    bool Enabled(int id)
    {
        frame->UpdateCommandUI();
        return frame->GetCommands().Action(id)->isEnabled();
    }
    // The sample's true heading from its first place.
    CESrc* Heading()
    {
        std::vector<CESrc*> sources;
        root->GetDispatcher()->CollectSourcesOfType(root->GetEventTypes()->FindByName("HDT_TH"), sources);
        return sources.empty() ? nullptr : sources.front();
    }
    // The times at which the source's events reached a window, in order, each once.
    std::vector<CTimeValue> Received(const CESrc* source)
    {
        std::vector<CTimeValue> times;
        for (const RecordingWnd::Received& event : received) {
            if (event.address == source->GetAddress() && (times.empty() || times.back() != event.time)) {
                times.push_back(event.time);
            }
        }
        return times;
    }

    IEventLoader* loader = nullptr;
};

TEST(PlaybackDialogsRoad, FastSlowPositionSixPlaysAtFactorFive)
{
    SetupRoad road;
    ASSERT_TRUE(road.Open());
    CModalScript script;
    ASSERT_TRUE(road.Enabled(32782));
    script.Then("198", [](QDialog& dialog) {
        auto* slider = dialog.findChild<QSlider*>("1000");
        ASSERT_NE(slider, nullptr);
        slider->setValue(6);
        EXPECT_EQ(dialog.findChild<QLineEdit*>("1036")->text(), "5");
        dialog.accept();
    });
    road.frame->OnCommand(32782);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(road.loader->GetMode(), IEventLoader::kModeFastSlow);
    EXPECT_EQ(road.loader->GetFactorPercent(), 500);
}

TEST(PlaybackDialogsRoad, StepModeOnTheHeadingStepsToItsNextEvent)
{
    SetupRoad road;
    ASSERT_TRUE(road.Open());
    CModalScript script;
    CESrc* heading = road.Heading();
    ASSERT_NE(heading, nullptr);
    ASSERT_TRUE(road.Enabled(32853));
    script.Then("197", [heading](QDialog& dialog) {
        dialog.findChild<QRadioButton*>("1038")->click();
        auto* tree = dialog.findChild<QTreeWidget*>("1070");
        tree->setCurrentItem(FindSourceItem(*tree, heading));
        dialog.accept();
    });
    road.frame->OnCommand(32853);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(road.loader->GetMode(), IEventLoader::kModeStep);
    ASSERT_EQ(road.loader->GetStepSource(), heading);

    std::vector<CTimeValue> stops;
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(road.Enabled(32776));
        road.frame->OnCommand(32776);
        stops.push_back(road.loader->GetTimeB());
    }
    // The heading's events two seconds apart, one passed at each step and the step ending on it; the
    // first step brought the windows to the time it started from, with the heading recorded there.
    std::vector<CTimeValue> times = road.Received(heading);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_LE(times.front(), stops.front() - CTimeValue::FromMilliseconds(std::int64_t(2000)));
    times.erase(times.begin());
    for (std::size_t step = 0; step < times.size(); ++step) {
        const std::int64_t after = (stops[step] - times[step]).Milliseconds();
        EXPECT_TRUE(after >= 0 && after <= 1) << step << ": " << after;
        if (step > 0) {
            EXPECT_EQ((times[step] - times[step - 1]).Milliseconds(), 2000);
        }
    }
}

TEST(PlaybackDialogsRoad, FindMovesPlaybackToTheFirstHeadingAboveA)
{
    SetupRoad road;
    ASSERT_TRUE(road.Open());
    CESrc* heading = road.Heading();
    ASSERT_NE(heading, nullptr);
    ASSERT_TRUE(road.Enabled(32793));
    road.frame->OnCommand(32793);
    auto* find = dynamic_cast<CDlgFind*>(road.app->GetFindDialog());
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    auto* tree = find->Item<QTreeWidget>(CDlgFind::kTreeId);
    tree->setCurrentItem(FindSourceItem(*tree, heading));
    auto* relation = find->Item<QComboBox>(CDlgFind::kRealListId);
    relation->setCurrentIndex(2);
    emit relation->activated(2);
    find->Item<QLineEdit>(CDlgFind::kRealAId)->setText("200");
    find->Item<QPushButton>(kIdOk)->click();
    // The first heading of this place above 200 is its third, 206.985, four seconds after the first
    // (which the ruler's data start may precede by a millisecond).
    const std::int64_t found =
        (road.loader->GetTimeB() - road.frame->GetRuler()->Model().GetDataStart()).Milliseconds();
    EXPECT_TRUE(found >= 4000 && found <= 4001) << found;
    EXPECT_EQ(road.frame->GetRuler()->GetPosition(), road.loader->GetTimeB());
}

} // namespace
