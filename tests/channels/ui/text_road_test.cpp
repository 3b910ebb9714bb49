#include "channels/ch_log.h"
#include "channels/ui/data_windows.h"
#include "channels/ui/text_view.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/sources.h"
#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "events/text_file_lines.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "root/zennorith.h"
#include "shell/frame/child_wnd.h"
#include "support/file_bytes.h"
#include "support/source_addresses.h"
#include "support/test_root.h"
#include "support/ui/played_recording.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

const std::filesystem::path kSample =
    (std::filesystem::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal();

// The event sources of one main source with the event type, in tree order.
std::vector<CSourceAddress> SourcesOf(IZennorith& root, int mainNumber, const char* type)
{
    const int eventType = root.GetEventTypes()->FindByName(type);
    return SourceAddresses(root, [&](const CESrc& source) {
        const CSourceAddress address = source.GetAddress();
        return address.mainSource == mainNumber && address.eventType == eventType;
    });
}

SOURCES ToSources(const std::vector<CSourceAddress>& addresses)
{
    SOURCES sources;
    for (const CSourceAddress& address : addresses) {
        sources.AddTail(address);
    }
    return sources;
}

// The heading lines of the sample's first minute as a text window shows them: the time from the
// minute's start at 18:00:00.311, the source prefix and the sentence.
std::vector<std::string> RecordedHeadingLines()
{
    std::vector<std::string> recorded;
    CTextFileLines log;
    EXPECT_TRUE(log.Load(kSample / "00/00/00/00/vdrevent.log"));
    const CTimeValue minute(1999, 9, 30, 18, 0, 0, 311);
    for (std::string_view line; log.NextLine(line);) {
        int offset = 0;
        int sub = 0;
        int used = 0;
        const std::string text(line);
        if (std::sscanf(text.c_str(), "13,%d,410,%d,%n", &offset, &sub, &used) == 2 && used > 0) {
            const CTimeValue time = minute + CTimeValue::FromMilliseconds(std::int64_t(offset));
            recorded.push_back("<" + time.Format(CTimeValue::kHmsMs) + "> " + StringFormat("[410,%d] ", sub) +
                               text.substr(std::size_t(used)));
        }
    }
    return recorded;
}

// The program's road for recorded lines: the sample recording imported into the store through the
// real root and modules, opened, and played ten seconds on an injected clock into a text window of
// the main frame; the same ten seconds played to file through the report channel.
TEST(TextRoad, TheSampleReachesATextWindowAndTheReport)
{
    PlayedRecording sample(kSample.string());
    ASSERT_TRUE(sample.IsOpen());
    TestRoot& root = sample.Root();
    RegisterDataWindows(*root->GetViewClasses());
    ZNREventLoader* loader = &sample.Loader();
    // The decoded heading of both sensors: one event per recorded line.
    SOURCES heading = ToSources(SourcesOf(*root, 410, "HDT"));
    ASSERT_EQ(heading.GetCount(), 2);
    CChannel* text =
        root->GetChannelsList()->CreateChannel("TEXT", heading, "heading", {}, {}, {}, nullptr, 0, -1);
    ASSERT_TRUE(text && text->ShowWindow(true));
    auto* view = qobject_cast<CTextView*>(static_cast<CChildWnd*>(text->GetFrame())->GetView());
    ASSERT_NE(view, nullptr);

    sample.Play(100);
    std::vector<std::string> lines;
    view->GetLineBuffer().ExportLines(lines);
    const std::vector<std::string> recorded = RecordedHeadingLines();
    ASSERT_GE(lines.size(), 10u); // a heading line a second, the sensors taking turns
    ASSERT_LE(lines.size(), recorded.size());
    EXPECT_EQ(lines,
              std::vector<std::string>(recorded.begin(), recorded.begin() + std::ptrdiff_t(lines.size())));

    // Both sensors' true heading, a report line every two seconds.
    SOURCES values = ToSources(SourcesOf(*root, 410, "HDT_TH"));
    auto* report = static_cast<CChLog*>(
        root->GetChannelsList()->CreateChannel("LOG", values, "log", {}, {}, {}, nullptr, 0, -1));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetReportPath(), root->GetVdb()->GetDirectoryPath() + "report.txt");
    report->SetUseLocale(false);
    report->SetIntervals(CTimeValue::FromMilliseconds(std::int64_t(2000)),
                         CTimeValue::FromMilliseconds(std::int64_t(4000)));
    const CTimeValue start = root->GetTimeTable()->GetStartTime();
    ASSERT_TRUE(loader->PlayToFile(start, start + CTimeValue::FromMilliseconds(std::int64_t(10000)), report));
    EXPECT_EQ(ReadFileBytes(report->GetReportPath()),
              ReadFileBytes(std::string(ZNR_TEST_DATA) + "/channels/text_road_report.txt"));
}

} // namespace
