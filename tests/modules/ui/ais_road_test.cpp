#include "channels/channel.h"
#include "core/event_types.h"
#include "core/ivdb_channels_list.h"
#include "core/sources.h"
#include "events/src_event.h"
#include "modules/ais/ui/ais_text_view.h"
#include "modules/ais/ui/ais_text_view2.h"
#include "modules/ais/ui/map_view.h"
#include "root/zennorith.h"
#include "shell/frame/child_wnd.h"
#include "shell/window_factories.h"
#include "support/ais_encoder.h"
#include "support/recorder_tree.h"
#include "support/source_addresses.h"
#include "support/test_root.h"
#include "support/ui/played_recording.h"

#include <QApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Appends the sentences, every five seconds of the first minute, to a simulated recording: the own
// ship's position (AIVDO) and three targets, one of which names itself once.
bool AppendAisTraffic(const fs::path& tree)
{
    const fs::path log = tree / "00" / "00" / "00" / "00" / "vdrevent.log";
    std::ofstream out(log, std::ios::app | std::ios::binary);
    if (!out) {
        return false;
    }
    auto write = [&out](int milliseconds, const std::vector<std::string>& sentences) {
        for (const std::string& sentence : sentences) {
            out << "13," << milliseconds << ",40,1," << sentence << "\r\n";
        }
    };
    AisStaticVoyageData nordic;
    nordic.mmsi = 219000001;
    nordic.name = "NORDIC STAR";
    write(4000, AisSentences(nordic.Bits()));
    AisSentenceOptions own;
    own.address = "!AIVDO";
    for (int second = 5; second <= 50; second += 5) {
        AisPositionReport m;
        m.mmsi = 257000001;
        m.latitude = 35700000;
        m.longitude = 6120000;
        m.speed = 100;
        m.course = 900;
        write(second * 1000, AisSentences(m.Bits(), own));
        for (std::uint32_t target = 1; target <= 3; ++target) {
            m.mmsi = 219000000 + target;
            m.latitude = 35700000 + std::int32_t(target) * 10000;
            m.speed = 50;
            write(second * 1000 + 100, AisSentences(m.Bits()));
        }
    }
    return bool(out);
}

// The program's road for AIS: a recording with AIS traffic imported through the real root and modules,
// with the AIS sentence types as the message descriptions give them, opened and played into the AIS
// windows that the program's factories make on a channel of every AIS message source.
TEST(AisRoad, AMinuteOfTrafficPlaysIntoTheAisWindows)
{
    QTemporaryDir temporary;
    const fs::path tree = MakeRecorderTree(temporary.path().toStdString(), {1});
    ASSERT_FALSE(tree.empty());
    ASSERT_TRUE(AppendAisTraffic(tree));
    PlayedRecording recording(tree.string(), BuiltinModules());
    ASSERT_TRUE(recording.IsOpen());
    TestRoot& root = recording.Root();
    RegisterWindowFactories(*root->GetViewClasses());

    IEventTypes& types = *root->GetEventTypes();
    const int first = types.FindByName("AIVDX_01");
    const int last = types.FindByName("AIVDX_22");
    ASSERT_NE(first, 0);
    const std::vector<CSourceAddress> addresses = SourceAddresses(*root, [&](const CESrc& source) {
        return source.GetEventType() >= first && source.GetEventType() <= last;
    });
    // The own vessel's and the three targets' position reports, and the static data of one.
    ASSERT_EQ(addresses.size(), 5u);
    const char* typeName = root->GetChannelTypes()->GetName(types.GetRecord(first)->channelType);
    std::vector<CBaseWnd*> windows;
    for (const char* key : {"AIS", "AIST", "AISMT"}) {
        SOURCES sources;
        for (const CSourceAddress& address : addresses) {
            sources.AddTail(address);
        }
        CChannel* channel =
            root->GetChannelsList()->CreateChannel(typeName, sources, key, {}, {}, {}, nullptr, 0, -1);
        ASSERT_NE(channel, nullptr) << key;
        channel->GetPageState().viewKind = root->GetViewClasses()->FindByKey(key);
        ASSERT_TRUE(channel->ShowWindow(true)) << key;
        windows.push_back(static_cast<CChildWnd*>(channel->GetFrame())->GetView());
    }
    auto* text = dynamic_cast<CAisTextView*>(windows[0]);
    auto* table = dynamic_cast<CAisTextView2*>(windows[1]);
    auto* map = dynamic_cast<CMapView*>(windows[2]);
    ASSERT_TRUE(text && table && map);

    recording.Play(600);
    QApplication::processEvents();

    EXPECT_EQ(text->GetLineBuffer().GetCount(), 41);
    Texts lines;
    table->GetLineBuffer().ExportLines(lines);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "4");
    EXPECT_EQ(lines[2].substr(0, 11), " 257000001 ");
    EXPECT_EQ(lines[3].substr(0, 13), " NORDIC STAR ");
    EXPECT_EQ(lines[4].substr(0, 11), " 219000002 ");

    map->grab();
    const AisPlan& plan = map->GetPlan();
    ASSERT_TRUE(plan.hasOwnVessel);
    ASSERT_EQ(plan.targets.size(), 3u);
    EXPECT_EQ(plan.targets[0].labelText, "NORDIC STAR");
    // A mile north of the own vessel per target, at the page's range of 5 miles.
    const double pixelsPerMile = plan.frame.radius / 5;
    for (std::size_t i = 0; i < plan.targets.size(); ++i) {
        EXPECT_NEAR(plan.frame.centre - plan.targets[i].position.y, pixelsPerMile * double(i + 1), 1) << i;
        EXPECT_EQ(plan.targets[i].position.x, plan.frame.centre) << i;
    }
    EXPECT_EQ(plan.rows.size(), 4u);
}

} // namespace
