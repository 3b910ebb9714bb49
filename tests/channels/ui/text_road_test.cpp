#include "channels/ch_log.h"
#include "channels/ui/data_windows.h"
#include "channels/ui/text_view.h"
#include "core/sources.h"
#include "core/text_utils.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/text_file_lines.h"
#include "shell/child_wnd.h"
#include "shell/main_frame.h"
#include "support/file_bytes.h"
#include "support/playback_world.h"

#include <QApplication>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

const std::filesystem::path kSample = std::filesystem::path(ZNR_TEST_DATA) / "../../samples/simulated-3min";

// The event sources of one main source, in tree order.
std::vector<CSourceAddress> SourcesOf(const CDispatcher& dispatcher, int mainNumber)
{
    std::vector<CSourceAddress> addresses;
    for (const auto& main : dispatcher.Mains()) {
        if (main->GetNumber() != mainNumber) {
            continue;
        }
        for (const auto& sub : main->Subs()) {
            for (const auto& index : sub->Indexes()) {
                for (const auto& source : index->EventSources()) {
                    addresses.push_back(source->GetAddress());
                }
            }
        }
    }
    return addresses;
}

// The sample recording, scanned and played through the real clock and modules for ten seconds into
// a real text window of the main frame, and played to a file through the real report channel.
TEST(TextRoad, TenSecondsOfTheSampleReachATextWindowAndTheReport)
{
    PlaybackWorld world(true);
    world.UseRecording(kSample);
    RegisterDataWindows(world.root.viewClasses);
    world.vdb.open = true;
    auto frame = std::make_unique<CMainFrame>();
    frame->show();
    QApplication::processEvents();

    // The decoded heading events of both heading sensors, one event per recorded line.
    std::vector<CSourceAddress> heading = SourcesOf(world.root.dispatcher, 410);
    std::erase_if(heading, [&](const CSourceAddress& a) {
        return world.root.eventTypes.GetName(a.eventType) != std::string("HDT");
    });
    ASSERT_EQ(heading.size(), 2u);
    CChannel* text = world.Watch("TEXT", heading);
    auto* child = dynamic_cast<CChildWnd*>(text->GetFrame());
    ASSERT_NE(child, nullptr);
    auto* view = qobject_cast<CTextView*>(child->GetView());
    ASSERT_NE(view, nullptr);

    world.loader->Play(0);
    for (int tick = 0; tick < 100; ++tick) {
        world.clock.Advance(std::chrono::milliseconds(ZNREventLoader::kTickMilliseconds));
        world.loader->OnTimer();
    }
    world.loader->Stop(false);
    std::vector<std::string> lines;
    view->GetLineBuffer().ExportLines(lines);

    // What the first minute's log recorded of them, as the window shows it: its time from the minute's
    // start at 18:00:00.311, the source prefix and the sentence.
    std::vector<std::string> recorded;
    CTextFileLines log;
    ASSERT_TRUE(log.Load(kSample / "00/00/00/00/vdrevent.log"));
    std::string_view line;
    while (log.NextLine(line)) {
        int offset = 0;
        int sub = 0;
        int used = 0;
        const std::string text(line);
        if (std::sscanf(text.c_str(), "13,%d,410,%d,%n", &offset, &sub, &used) == 2 && used > 0) {
            const CTimeValue time =
                PlaybackWorld::Begin() + CTimeValue::FromMilliseconds(std::int64_t(311 + offset));
            recorded.push_back("<" + time.Format(CTimeValue::kHmsMs) + "> " + StringFormat("[410,%d] ", sub) +
                               text.substr(std::size_t(used)));
        }
    }
    ASSERT_GE(lines.size(), 10u); // a heading line a second, the sensors taking turns
    ASSERT_LE(lines.size(), recorded.size());
    EXPECT_EQ(lines,
              std::vector<std::string>(recorded.begin(), recorded.begin() + std::ptrdiff_t(lines.size())));

    // The same ten seconds played to file: both sensors' true heading, a report line every two seconds.
    SOURCES sources;
    for (const CSourceAddress& address : SourcesOf(world.root.dispatcher, 410)) {
        if (world.root.eventTypes.GetName(address.eventType) == std::string("HDT_TH")) {
            sources.AddTail(address);
        }
    }
    auto* report =
        static_cast<CChLog*>(world.list->CreateChannel("LOG", sources, "log", {}, {}, {}, nullptr, 0, -1));
    ASSERT_NE(report, nullptr);
    const std::string path = world.directory.filePath("report.txt").toStdString();
    report->SetReportPath(path);
    report->SetUseLocale(false);
    report->SetIntervals(CTimeValue::FromMilliseconds(std::int64_t(2000)),
                         CTimeValue::FromMilliseconds(std::int64_t(4000)));
    const CTimeValue start = PlaybackWorld::At(311);
    ASSERT_TRUE(
        world.loader->PlayToFile(start, start + CTimeValue::FromMilliseconds(std::int64_t(10000)), report));
    EXPECT_EQ(ReadFileBytes(path),
              ReadFileBytes(std::string(ZNR_TEST_DATA) + "/channels/text_road_report.txt"));
}

} // namespace
