/*
 * Builds small window layouts as text, scrambles them into the conning directory, imports the
 * sample recording, and checks what the windows show after playback on a fake clock. The helpers
 * write the layout blocks, read the expected final values straight from the recorded logs, and
 * find the channel that the import made. Both tests set up the template in the callback, look up
 * indicators by name or through their group, show the window inside a main frame, and then drive
 * the loader by hand. The main frame is released only after the VDB is closed.
 */
#include "conning/ch_conning.h"
#include "conning/imodule_conning.h"
#include "conning/layout_scramble.h"
#include "conning/layout_writer.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_view.h"
#include "conning/ui/digital_ind.h"
#include "conning/ui/graph_ind.h"
#include "conning/ui/group_members.h"
#include "conning/ui/text_label.h"
#include "conning/ui/unidirect_bar.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_event.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/text_file_lines.h"
#include "events/znr_event_loader.h"
#include "root/zennorith.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_frame.h"
#include "shell/window_factories.h"
#include "support/fake_clock.h"
#include "support/file_bytes.h"
#include "support/imported_recording.h"
#include "support/test_root.h"

#include <QApplication>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const fs::path kSample = (fs::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal();

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A null type gives an indicator without a binding and without label names. With x = 10 the block
// covers x 10 to 49 and y 10 to 49, which the pixel probes rely on.
std::string Digital(const std::string& name, int x, const char* type)
{
    DIGITAL_PROPERTIES record;
    record.backgroundColour = kRed;
    if (type) {
        record.nameLabelName = std::string(name) + " name";
        record.unitLabelName = std::string(name) + " unit";
    }
    std::string block;
    WriteLayoutBlock(
        block, {name, x, 10, 40, 40, type ? std::vector<EVENT_DATA>{{type, ""}} : std::vector<EVENT_DATA>{}},
        record);
    return block;
}

// The name is also the text, and it must equal the "<indicator> name" or "<indicator> unit" string
// that Digital writes, or the indicator finds no label to fill.
std::string Label(const std::string& name, int y)
{
    TEXT_PROPERTIES record;
    record.text = name;
    std::string block;
    WriteLayoutBlock(block, {name, 210, y, 80, 20, {}}, record);
    return block;
}

// A bridge layout: the heading with its labels, the speed as a bar, and a spare indicator bound to
// nothing.
std::string Layout()
{
    BAR_PROPERTIES speed;
    std::string bar;
    // Bound to VTG_S with default bar properties, which the first test expects to come back as a
    // CVertBar.
    WriteLayoutBlock(bar, {"Speed", 160, 5, 40, 50, {{"VTG_S", ""}}}, speed);
    // The blocks sit side by side: Heading from x 10, Spare from 110, Speed from 160 and the
    // labels from 210. A probe therefore meets a single indicator. The 300 by 60 in the head is
    // the size the view later prefers.
    return LayoutHeadText({"Bridge", 0, 0, 0, 0}, {"Bridge view", kGrey, "", 300, 60}) +
           Digital("Heading", 10, "HDT_TH") + bar + Digital("Spare", 110, nullptr) +
           Label("Heading name", 10) + Label("Heading unit", 30);
}

// The last number of one field of a sentence from one sub source of a main source in the sample.
double LastRecorded(int main, int sub, const char* sentence, int field)
{
    // Stays 0 when no line matches.
    double last = 0;
    // The minutes are read in time order and each match overwrites the one before, so the value
    // left at the end is the latest.
    for (const char* minute : {"00", "01", "02"}) {
        CTextFileLines log;
        EXPECT_TRUE(log.Load(kSample / "00/00/00" / minute / "vdrevent.log"));
        // For main 1, sub 2 and "HDT" this is ",1,2,ASHDT,". The commas at both ends keep source 1
        // from matching 11.
        const std::string prefix =
            "," + std::to_string(main) + "," + std::to_string(sub) + ",AS" + sentence + ",";
        for (std::string_view line; log.NextLine(line);) {
            const std::string text(line);
            const std::size_t at = text.find(prefix);
            if (!text.starts_with("13,") || at == std::string::npos) {
                continue;
            }
            std::size_t start = at + prefix.size();
            // Fields count from 0: field 0 starts right after the prefix, field 4 after four more
            // commas.
            for (int i = 0; i < field; ++i) {
                start = text.find(',', start) + 1;
            }
            // The conversion stops at the comma after the number, so the rest of the line needs no
            // cutting.
            last = std::stod(text.substr(start));
        }
    }
    return last;
}

CChConning* ConningChannel(IZennorith& root)
{
    IVdbChannelsList* list = root.GetChannelsList();
    // GetNext moves the position on, which is why the loop has no step of its own. The first
    // composite window is returned, or null when the list has none.
    for (ChannelPosition position = list->GetHeadPosition(); position != 0;) {
        if (auto* channel = dynamic_cast<CChConning*>(list->GetNext(position))) {
            return channel;
        }
    }
    return nullptr;
}

CConningDisplay& DisplayOf(CChConning& channel)
{
    // The channel must already have its CConningDisplay, because the cast result is dereferenced
    // directly.
    return *dynamic_cast<CConningDisplay*>(channel.GetDisplay());
}

// The program's road for composite windows: the sample recording imported with a layout template in
// the conning directory, its window bound automatically, played on an injected clock into the
// window of the main frame; then saved, closed and opened again.
TEST(ConningRoad, TheSampleDrivesACompositeWindow)
{
    std::string templatePath;
    const std::unique_ptr<TestRoot> imported = ImportAndOpen(kSample.string(), [&](TestRoot& root) {
        RegisterWindowFactories(*root->GetViewClasses());
        auto* module = dynamic_cast<IModuleConning*>(root->FindModule("CONNING"));
        // A failed assertion here leaves only the lambda, so the checks after the import are what
        // end the test.
        ASSERT_NE(module, nullptr);
        fs::create_directories(module->GetDirectory());
        templatePath = (fs::path(module->GetDirectory()) / "bridge.cdc").string();
        WriteFileBytes(templatePath, ScrambleLayout(Layout()));
    });
    ASSERT_NE(imported, nullptr);
    TestRoot& root = *imported;
    CChConning* channel = ConningChannel(*root);
    ASSERT_NE(channel, nullptr);
    // The name comes from the second part of the layout head, not from "Bridge" in the first part
    // or from the file name.
    EXPECT_EQ(channel->GetName(), "Bridge view");
    const std::string vdbFolder = root->GetVdb()->GetDirectoryPath();
    // The VDB holds its own copy of the template, byte for byte and still scrambled.
    EXPECT_EQ(ReadFileBytes(vdbFolder + "bridge.cdc"), ReadFileBytes(templatePath));

    // Bound automatically to the first source of each type.
    CDispatcher& dispatcher = *root->GetDispatcher();
    const CESrc* heading = dispatcher.FindEventSourceByType(root->GetEventTypes()->FindByName("HDT_TH"), 0);
    const CESrc* speed = dispatcher.FindEventSourceByType(root->GetEventTypes()->FindByName("VTG_S"), 0);
    ASSERT_TRUE(heading && speed);
    auto* headingValue = dynamic_cast<CDigitalInd*>(DisplayOf(*channel).FindByName("Heading"));
    auto* speedValue = dynamic_cast<CVertBar*>(DisplayOf(*channel).FindByName("Speed"));
    auto* headingName = dynamic_cast<CTextLabel*>(DisplayOf(*channel).FindByName("Heading name"));
    auto* headingUnit = dynamic_cast<CTextLabel*>(DisplayOf(*channel).FindByName("Heading unit"));
    ASSERT_TRUE(headingValue && speedValue && headingName && headingUnit);
    EXPECT_EQ(headingValue->GetEventRef(), heading->GetAddress());
    EXPECT_EQ(speedValue->GetEventRef(), speed->GetAddress());
    // Exactly one entry: with none the window would get no headings, and a second would mean the
    // channel was registered twice.
    EXPECT_EQ(std::count(heading->Channels().begin(), heading->Channels().end(), channel), 1);

    auto* loader = dynamic_cast<ZNREventLoader*>(root->GetEventLoader());
    ASSERT_NE(loader, nullptr);
    FakeClock clock;
    // Set before Play, so that playback time moves only when the test advances it.
    loader->SetClock(clock);
    auto frame = std::make_unique<CMainFrame>();
    frame->show();
    QApplication::processEvents();
    ASSERT_TRUE(channel->ShowWindow(true));
    auto* view = qobject_cast<CConningView*>(static_cast<CChildWnd*>(channel->GetFrame())->GetView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetPreferredSize(), QSize(300, 60));

    // Played past the end of the recording, a second a tick.
    loader->Play(0);
    // The recording has three one-minute folders, 180 seconds, so 200 ticks of 1000 ms run 20
    // seconds beyond it and the last values have arrived.
    for (int tick = 0; tick < 200; ++tick) {
        clock.Advance(std::chrono::milliseconds(1000));
        loader->OnTimer();
    }
    loader->Stop(false);
    // Addresses are kept as values because s is compared again after the VDB that the source
    // belongs to has been closed.
    const CSourceAddress h = heading->GetAddress();
    const CSourceAddress s = speed->GetAddress();
    const double lastHeading = LastRecorded(h.mainSource, h.subSource, "HDT", 0);
    EXPECT_EQ(headingValue->GetLastValue(), lastHeading);
    // The value is compared in full but the text at one decimal: 123.46 would read "123.5".
    EXPECT_EQ(headingValue->GetText(), StringFormat("%.1f", lastHeading));
    // Field 4 is the fifth after the sentence name, the speed in knots in a VTG sentence.
    const double lastSpeed = LastRecorded(s.mainSource, s.subSource, "VTG", 4);
    EXPECT_EQ(speedValue->GetLastValue(), lastSpeed);
    EXPECT_EQ(speedValue->GetLastDrawnValue(), lastSpeed);
    EXPECT_EQ(headingName->GetText(), "HDT True heading");
    EXPECT_EQ(headingUnit->GetText(), "\xB0");

    // RESET shows no data, and the labels the bound type's description and unit symbol instead of their
    // layout texts.
    headingName->SetText("Heading name");
    headingUnit->SetText("Heading unit");
    channel->PostCommand(RESET);
    // Checked with no event processing in between, so the command must have taken effect by the
    // time PostCommand returns.
    EXPECT_EQ(headingValue->GetText(), "--.--");
    EXPECT_EQ(speedValue->GetLastValue(), CConningIndicators::kNoValue);
    EXPECT_EQ(headingName->GetText(), "HDT True heading");
    EXPECT_EQ(headingUnit->GetText(), "\xB0");

    // "Hide unconfigured" takes the spare indicator out of the picture and out of hit testing.
    view->resize(300, 60);
    EXPECT_EQ(view->grab().toImage().pixelColor(113, 13), QColor(255, 0, 0));
    EXPECT_NE(DisplayOf(*channel).HitTest(113, 13), nullptr);
    view->OnHideUnconfigured();
    // The layout's grey background shows where Spare was, while the bound Heading keeps its red.
    EXPECT_EQ(view->grab().toImage().pixelColor(113, 13), QColor(128, 128, 128));
    EXPECT_EQ(view->grab().toImage().pixelColor(13, 13), QColor(255, 0, 0));
    EXPECT_EQ(DisplayOf(*channel).HitTest(113, 13), nullptr);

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
    // A new search would pick the first heading source again, so finding this other address after
    // reopening shows that it was loaded.
    DisplayOf(*channel).SetIndicatorEvent(saved, "Heading");
    ASSERT_TRUE(root->GetVdb()->SaveConfiguration({}));
    // Closing the VDB closes the open window with its channel.
    ASSERT_TRUE(root->SwitchVdb(root->GetVdb()->GetText3()));
    // The old channel, view and indicator pointers went with the closed VDB, so everything is
    // looked up again from here.
    CChConning* reopened = ConningChannel(*root);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(DisplayOf(*reopened).FindByName("Heading")->GetEventRef(), saved);
    EXPECT_EQ(DisplayOf(*reopened).FindByName("Speed")->GetEventRef(), s);
    // A default address means unbound: reopening must not bind the spare indicator to anything.
    EXPECT_EQ(DisplayOf(*reopened).FindByName("Spare")->GetEventRef(), CSourceAddress());
    ASSERT_TRUE(reopened->ShowWindow(true));
    root->GetVdb()->Close();
    frame.reset();
}

// A trend graph inside a group, bound to the heading, draws its trend while the sample plays: the group
// hands it the start of playback, which starts its tick, and the heading's values.
TEST(ConningRoad, AGroupedTrendDrawsWhileTheSamplePlays)
{
    const std::unique_ptr<TestRoot> imported = ImportAndOpen(kSample.string(), [&](TestRoot& root) {
        RegisterWindowFactories(*root->GetViewClasses());
        auto* module = dynamic_cast<IModuleConning*>(root->FindModule("CONNING"));
        ASSERT_NE(module, nullptr);
        fs::create_directories(module->GetDirectory());
        GRAPH_PROPERTIES trend;
        // The range 0 to 360 takes in every heading, so the line cannot leave the graph.
        trend.vertMax = 360;
        trend.vertMin = 0;
        std::string member;
        WriteLayoutBlock(member, {"Heading trend", 0, 0, 300, 100, {{"HDT_TH", ""}}}, trend);
        std::string group;
        WriteGroupBlock(group, {"Trends", 0, "", "", {{member}, {}, {}}});
        WriteFileBytes(
            (fs::path(module->GetDirectory()) / "trend.cdc").string(),
            ScrambleLayout(LayoutHeadText({"Trend", 0, 0, 0, 0}, {"Trend view", kGrey, "", 300, 100}) +
                           group));
    });
    ASSERT_NE(imported, nullptr);
    TestRoot& root = *imported;
    CChConning* channel = ConningChannel(*root);
    ASSERT_NE(channel, nullptr);
    CConningDisplay& display = DisplayOf(*channel);
    // Only the group stands at the top level; the graph has to be reached through its members.
    ASSERT_EQ(display.Indicators().size(), 1u);
    const CGroupMembers* members = display.Indicators().front()->GetGroupMembers();
    ASSERT_TRUE(members && members->All().size() == 1);
    auto* graph = dynamic_cast<CGraphInd*>(members->All().front().get());
    ASSERT_NE(graph, nullptr);
    const CESrc* heading =
        root->GetDispatcher()->FindEventSourceByType(root->GetEventTypes()->FindByName("HDT_TH"), 0);
    ASSERT_NE(heading, nullptr);
    // Automatic binding reaches indicators inside a group as well.
    EXPECT_EQ(graph->GetEventRef(), heading->GetAddress());

    auto* loader = dynamic_cast<ZNREventLoader*>(root->GetEventLoader());
    ASSERT_NE(loader, nullptr);
    FakeClock clock;
    loader->SetClock(clock);
    // The graph keeps time separately from the loader, so both need the same fake clock for the
    // trend to advance with playback.
    graph->SetClock(clock);
    auto frame = std::make_unique<CMainFrame>();
    frame->show();
    QApplication::processEvents();
    ASSERT_TRUE(channel->ShowWindow(true));
    loader->Play(0);
    EXPECT_TRUE(graph->IsTicking());
    // A second of playback a tick, and the graph's own tick after it.
    for (int tick = 0; tick < 20; ++tick) {
        clock.Advance(std::chrono::milliseconds(1000));
        loader->OnTimer();
        // Called by hand because no event loop runs here to fire the timer. It follows the
        // loader's tick so that this second's values are in before the graph draws.
        graph->OnTimerTick(CGraphInd::kTickTimer);
    }
    const QImage& trend = graph->GetTrend();
    const int newest = graph->NewestColumn();
    int pen = 0;
    for (int y = 0; y < trend.height(); ++y) {
        // Counts black pixels in the newest column. How many there are depends on how far the
        // heading moved, so the check asks only for more than none.
        pen += trend.pixelColor(newest, y) == QColor(0, 0, 0) ? 1 : 0;
    }
    EXPECT_GT(pen, 0);
    // Ties the line to its place: the pixel at the height of the graph's head must itself be
    // drawn.
    EXPECT_EQ(trend.pixelColor(newest, graph->GetHead().y()), QColor(0, 0, 0));
    loader->Stop(false);
    EXPECT_FALSE(graph->IsTicking());
    root->GetVdb()->Close();
    frame.reset();
}

} // namespace
