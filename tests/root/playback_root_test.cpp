#include "app/builtin_modules.h"
#include "channels/channel.h"
#include "core/ivdb_channels_list.h"
#include "core/sources.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "root/vdb.h"
#include "support/fake_channel_windows.h"
#include "support/fake_clock.h"
#include "support/test_root.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The program's own road: the root's VDB makes its playback clock through the event-loading layer's
// factory; the sample recording, scanned as an import does it, opens as the current VDB and plays
// through the built-in modules into a channel of the VDB's channel list.
TEST(PlaybackThroughTheRoot, TheCurrentVdbPlaysTheSampleIntoItsChannels)
{
    RegisterEventLoaderFactory();
    TestRoot root(BuiltinModules());
    SetEventLoaderFactory({});
    ASSERT_TRUE(root->Init());
    auto* loader = dynamic_cast<ZNREventLoader*>(root->GetEventLoader());
    ASSERT_NE(loader, nullptr);
    FakeClock clock;
    loader->SetClock(clock);

    const std::string sample =
        (std::filesystem::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal().string();
    const std::string directory = root.environment.Path("vdb");
    std::filesystem::create_directories(directory);
    CVdb& vdb = *static_cast<CVdb*>(root->GetVdb());
    vdb.SetIdentity(directory, sample, "Sample", "", false, "ID");
    CTimeIndexTable* table = root->GetTimeTable();
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    ASSERT_TRUE(CTimeIndexTable::FormatHourKey(sample, first, last));
    table->SetLimitA(first);
    table->SetLimitB(last);
    ASSERT_TRUE(loader->ScanNew());
    ASSERT_TRUE(table->Write(directory));
    ASSERT_TRUE(root->GetDispatcher()->Save(directory + "/sources.znr"));
    ASSERT_TRUE(root->GetDispatcher()->WriteDefaultConfiguration(directory + "/configuration.znr"));
    ASSERT_TRUE(vdb.Open());

    FakeChannelWindows windows;
    SOURCES heading;
    heading.AddTail({410, 1, 0, root->GetEventTypes()->FindByName("HDT_TH")});
    CChannel* channel =
        root->GetChannelsList()->CreateChannel("TEXT", heading, "Heading", {}, {}, {}, nullptr, 0, -1);
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(channel->ShowWindow(true));
    root->GetEventLoader()->SetMode(IEventLoader::kModeFastSlow, nullptr, 100.0);
    root->GetEventLoader()->Play(0);
    for (int tick = 0; tick < 100 && root->GetEventLoader()->IsPlaying(); ++tick) {
        clock.Advance(std::chrono::milliseconds(100));
        loader->OnTimer();
    }
    EXPECT_FALSE(root->GetEventLoader()->IsPlaying());
    int headings = 0;
    for (const FakeChannelWindows::Delivery& delivery : windows.deliveries) {
        headings += delivery.channel == channel && delivery.command == UPDATE ? 1 : 0;
    }
    // Three minutes of headings, every other second on this sub source.
    EXPECT_EQ(headings, 90);
    EXPECT_EQ(windows.deliveries.back().command, STOP_SOUND_END_DATA);
    vdb.Close();
}

} // namespace
