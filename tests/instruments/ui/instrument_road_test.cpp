#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/sources.h"
#include "events/src_event.h"
#include "instrument_test_support.h"
#include "instruments/ui/digit_view.h"
#include "root/zennorith.h"
#include "shell/frame/child_wnd.h"
#include "shell/window_factories.h"
#include "support/source_addresses.h"
#include "support/test_root.h"
#include "support/ui/played_recording.h"

#include <filesystem>

namespace {

const std::filesystem::path kSample =
    (std::filesystem::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal();

// Every event source of the recording with one of the types.
SOURCES SourcesOf(IZennorith& root, std::initializer_list<const char*> typeNames)
{
    std::vector<int> wanted;
    for (const char* name : typeNames) {
        wanted.push_back(root.GetEventTypes()->FindByName(name));
    }
    SOURCES sources;
    for (const CSourceAddress& address : SourceAddresses(root, [&](const CESrc& source) {
             return std::find(wanted.begin(), wanted.end(), source.GetEventType()) != wanted.end();
         })) {
        sources.AddTail(address);
    }
    return sources;
}

// The program's road for decoded sentences: the sample recording imported through the real root and
// modules, opened, and played a minute and a half second on an injected clock into instrument windows
// that the program's factories make. Each window then holds the values of the last recorded sentence
// it shows, the first of the second minute (recorded at 18:01:00.311).
TEST(InstrumentRoad, TheSamplePlaysIntoTheInstrumentWindows)
{
    PlayedRecording sample(kSample.string());
    ASSERT_TRUE(sample.IsOpen());
    TestRoot& root = sample.Root();
    RegisterWindowFactories(*root->GetViewClasses());

    struct Window
    {
        const char* key;
        const char* channelType;
        std::initializer_list<const char*> types;
        // 13,0,1000,1,ASDPT,8.499,10.6 / 13,0,800,1,ASVBW,64.422,0.453,V,66.422,7.442,V /
        // 13,0,400,1,ASHDG,334.898,1.000,W,0.000,E /
        // 13,0,320,1,ASGGA,180100.31,8957.13,S,15748.10,E,3,40,16.950
        const char* shown;
    };
    const Window windows[] = {
        {"DPT", "DPT", {"DPT", "DBT", "DBK", "DBS"}, "Depth: 008.5 m"},
        {"VBW", "VBW", {"VBW"}, "Res. BT: 66.84 KN|Res. WT: 64.42 KN"},
        {"HDG", "HDG", {"HDG"}, "Sensor:  334.9\xB0|Magnetic:  333.9\xB0|True:  333.9\xB0"},
        {"GGA",
         "GGA",
         {"GGA"},
         "Lat: 89\xB0"
         "57.130\x92S|Lon: 157\xB0"
         "48.100\x92"
         "E|Hdop: 16.95   Mode: GPS PPS"},
    };
    std::vector<CDigitView*> views;
    for (const Window& window : windows) {
        SOURCES sources = SourcesOf(*root, window.types);
        ASSERT_GT(sources.GetCount(), 0) << window.key;
        CChannel* channel = root->GetChannelsList()->CreateChannel(window.channelType, sources, window.key,
                                                                   {}, {}, {}, nullptr, 0, -1);
        ASSERT_NE(channel, nullptr) << window.key;
        channel->GetPageState().viewKind = root->GetViewClasses()->FindByKey(window.key);
        ASSERT_TRUE(channel->ShowWindow(true)) << window.key;
        views.push_back(dynamic_cast<CDigitView*>(static_cast<CChildWnd*>(channel->GetFrame())->GetView()));
        ASSERT_NE(views.back(), nullptr) << window.key;
    }

    sample.Play(605);
    for (std::size_t i = 0; i < views.size(); ++i) {
        views[i]->grab();
        EXPECT_EQ(Shown(views[i]->GetDrawnCells()), windows[i].shown) << windows[i].key;
    }
}

} // namespace
