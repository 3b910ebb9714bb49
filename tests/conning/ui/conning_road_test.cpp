#include "conning/ch_conning.h"
#include "conning/imodule_conning.h"
#include "conning/layout_scramble.h"
#include "conning/layout_writer.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_view.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_event.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/text_file_lines.h"
#include "events/znr_event_loader.h"
#include "root/zennorith.h"
#include "shell/child_wnd.h"
#include "shell/main_frame.h"
#include "shell/window_factories.h"
#include "support/fake_clock.h"
#include "support/file_bytes.h"
#include "support/imported_recording.h"
#include "support/test_root.h"
#include "support/ui/conning_stand_ins.h"

#include <QApplication>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const fs::path kSample = (fs::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal();

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);

std::string Digital(const std::string& name, int x, const char* type)
{
    DIGITAL_PROPERTIES record;
    record.backgroundColour = kRed;
    std::string block;
    WriteLayoutBlock(
        block, {name, x, 10, 40, 40, type ? std::vector<EVENT_DATA>{{type, ""}} : std::vector<EVENT_DATA>{}},
        record);
    return block;
}

// A bridge layout: the heading and the speed, and a spare indicator bound to nothing.
std::string Layout()
{
    return LayoutHeadText({"Bridge", 0, 0, 0, 0}, {"Bridge view", kGrey, "", 200, 60}) +
           Digital("Heading", 10, "HDT_TH") + Digital("Speed", 60, "VTG_S") + Digital("Spare", 110, nullptr);
}

// The numbers of one field of a sentence from one sub source of a main source, in the order of the
// sample's first minute.
std::vector<double> Recorded(int main, int sub, const char* sentence, int field)
{
    std::vector<double> values;
    CTextFileLines log;
    EXPECT_TRUE(log.Load(kSample / "00/00/00/00/vdrevent.log"));
    const std::string prefix =
        "," + std::to_string(main) + "," + std::to_string(sub) + ",AS" + sentence + ",";
    for (std::string_view line; log.NextLine(line);) {
        const std::string text(line);
        const std::size_t at = text.find(prefix);
        if (!text.starts_with("13,") || at == std::string::npos) {
            continue;
        }
        std::size_t start = at + prefix.size();
        for (int i = 0; i < field; ++i) {
            start = text.find(',', start) + 1;
        }
        values.push_back(std::stod(text.substr(start)));
    }
    return values;
}

void ExpectPrefix(const std::vector<double>& played, const std::vector<double>& recorded, const char* name)
{
    ASSERT_GE(played.size(), 5u) << name;
    ASSERT_LE(played.size(), recorded.size()) << name;
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_NEAR(played[i], recorded[i], 1e-9) << name << " " << i;
    }
}

CChConning* ConningChannel(IZennorith& root)
{
    IVdbChannelsList* list = root.GetChannelsList();
    for (ChannelPosition position = list->GetHeadPosition(); position != 0;) {
        if (auto* channel = dynamic_cast<CChConning*>(list->GetNext(position))) {
            return channel;
        }
    }
    return nullptr;
}

CConningDisplay& DisplayOf(CChConning& channel)
{
    return *dynamic_cast<CConningDisplay*>(channel.GetDisplay());
}

// The program's road for composite windows: the sample recording imported with a layout template in
// the conning directory, its window bound automatically, played on an injected clock into the
// window of the main frame; then saved, closed and opened again.
TEST(ConningRoad, TheSampleDrivesACompositeWindow)
{
    ConningStandIns standIns;
    std::string templatePath;
    const std::unique_ptr<TestRoot> imported = ImportAndOpen(kSample.string(), [&](TestRoot& root) {
        RegisterWindowFactories(*root->GetViewClasses());
        auto* module = dynamic_cast<IModuleConning*>(root->FindModule("CONNING"));
        ASSERT_NE(module, nullptr);
        fs::create_directories(module->GetDirectory());
        templatePath = (fs::path(module->GetDirectory()) / "bridge.cdc").string();
        WriteFileBytes(templatePath, ScrambleLayout(Layout()));
    });
    ASSERT_NE(imported, nullptr);
    TestRoot& root = *imported;
    CChConning* channel = ConningChannel(*root);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetName(), "Bridge view");
    const std::string vdbFolder = root->GetVdb()->GetDirectoryPath();
    EXPECT_EQ(ReadFileBytes(vdbFolder + "bridge.cdc"), ReadFileBytes(templatePath));

    // Bound automatically to the first source of each type.
    CDispatcher& dispatcher = *root->GetDispatcher();
    const CESrc* heading = dispatcher.FindEventSourceByType(root->GetEventTypes()->FindByName("HDT_TH"), 0);
    const CESrc* speed = dispatcher.FindEventSourceByType(root->GetEventTypes()->FindByName("VTG_S"), 0);
    ASSERT_TRUE(heading && speed);
    StandInIndicator* headingValue = FindStandIn(DisplayOf(*channel), "Heading");
    StandInIndicator* speedValue = FindStandIn(DisplayOf(*channel), "Speed");
    ASSERT_TRUE(headingValue && speedValue);
    EXPECT_EQ(headingValue->GetEventRef(), heading->GetAddress());
    EXPECT_EQ(speedValue->GetEventRef(), speed->GetAddress());
    EXPECT_EQ(std::count(heading->Channels().begin(), heading->Channels().end(), channel), 1);

    auto* loader = dynamic_cast<ZNREventLoader*>(root->GetEventLoader());
    ASSERT_NE(loader, nullptr);
    FakeClock clock;
    loader->SetClock(clock);
    auto frame = std::make_unique<CMainFrame>();
    frame->show();
    QApplication::processEvents();
    ASSERT_TRUE(channel->ShowWindow(true));
    auto* view = qobject_cast<CConningView*>(static_cast<CChildWnd*>(channel->GetFrame())->GetView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetPreferredSize(), QSize(200, 60));

    loader->Play(0);
    for (int tick = 0; tick < 100; ++tick) {
        clock.Advance(std::chrono::milliseconds(ZNREventLoader::kTickMilliseconds));
        loader->OnTimer();
    }
    loader->Stop(false);
    const CSourceAddress h = heading->GetAddress();
    const CSourceAddress s = speed->GetAddress();
    ExpectPrefix(headingValue->values, Recorded(h.mainSource, h.subSource, "HDT", 0), "heading");
    ExpectPrefix(speedValue->values, Recorded(s.mainSource, s.subSource, "VTG", 4), "speed");
    EXPECT_TRUE(FindStandIn(DisplayOf(*channel), "Spare")->values.empty());

    const int noData = headingValue->noData;
    channel->PostCommand(RESET);
    EXPECT_EQ(headingValue->noData, noData + 1);
    EXPECT_EQ(headingValue->GetLastValue(), CConningIndicators::kNoValue);

    // "Hide unconfigured" takes the spare indicator out of the picture and out of hit testing.
    view->resize(200, 60);
    EXPECT_EQ(view->grab().toImage().pixelColor(120, 20), QColor(255, 0, 0));
    EXPECT_NE(DisplayOf(*channel).HitTest(120, 20), nullptr);
    view->OnHideUnconfigured();
    EXPECT_EQ(view->grab().toImage().pixelColor(120, 20), QColor(128, 128, 128));
    EXPECT_EQ(view->grab().toImage().pixelColor(20, 20), QColor(255, 0, 0));
    EXPECT_EQ(DisplayOf(*channel).HitTest(120, 20), nullptr);

    // The saved bindings come back from the data block, not from a new search.
    const CESrc* otherHeading = nullptr;
    for (const auto& main : dispatcher.Mains()) {
        for (const auto& sub : main->Subs()) {
            if (CESrc* found = sub->FindEventSource(h.eventType, 0); found && found != heading) {
                otherHeading = found;
            }
        }
    }
    ASSERT_NE(otherHeading, nullptr);
    const CSourceAddress saved = otherHeading->GetAddress();
    DisplayOf(*channel).SetIndicatorEvent(saved, "Heading");
    ASSERT_TRUE(root->GetVdb()->SaveConfiguration({}));
    // Closing the VDB closes the open window with its channel.
    ASSERT_TRUE(root->SwitchVdb(root->GetVdb()->GetText3()));
    CChConning* reopened = ConningChannel(*root);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(FindStandIn(DisplayOf(*reopened), "Heading")->GetEventRef(), saved);
    EXPECT_EQ(FindStandIn(DisplayOf(*reopened), "Speed")->GetEventRef(), s);
    EXPECT_EQ(FindStandIn(DisplayOf(*reopened), "Spare")->GetEventRef(), CSourceAddress());
    ASSERT_TRUE(reopened->ShowWindow(true));
    root->GetVdb()->Close();
    frame.reset();
}

} // namespace
