/*
 * Sets up an imported, opened recording and plays it to a channel on simulated time. The
 * constructor generates the lines, imports them and looks up the module and both sources; the
 * other methods work on that root, so check readiness before using them. Playback moves the fake
 * clock and calls the loader's timer by hand, then picks the channel's updates out of the shared
 * delivery list.
 */
#include "support/azipod_world.h"

#include "channels/channel.h"
#include "core/event_types.h"
#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "events/message_filter.h"
#include "events/znr_event_loader.h"
#include "modules/azipod/module_azipod.h"
#include "support/fixture_tree.h"
#include "support/imported_recording.h"
#include "support/test_root.h"

#include <cmath>
#include <numbers>

CESrc* AzipodWorld::Reading(CZennorith& root, const std::string& name)
{
    // The reading's name is the source's index name, so it is first turned into the number that
    // the address needs.
    CDispatcher* dispatcher = root.GetDispatcher();
    int index = 0;
    if (!dispatcher || !dispatcher->LookupIndexName(name, index)) {
        return nullptr;
    }
    return dispatcher->FindEventSource({1200, 1, index, root.GetEventTypes()->FindByName("XDRG")});
}

AzipodWorld::AzipodWorld()
{
    FixtureMinute minute;
    minute.begin = PlaybackWorld::Begin();
    for (int second = 1; second <= 20; ++second) {
        const double angle = second * 7.5 * std::numbers::pi / 180.0;
        sines.push_back(StringFormat("%.6f", std::sin(angle)));
        cosines.push_back(StringFormat("%.6f", std::cos(angle)));
        const int offset = second * 1000;
        minute.lines.push_back(
            StringFormat("13,%d,1200,1,ASXDR,G,%s,,Pod sin", offset, sines.back().c_str()));
        minute.lines.push_back(
            StringFormat("13,%d,1200,1,ASXDR,G,%s,,Pod cos", offset + 10, cosines.back().c_str()));
    }
    test = ImportAndOpen(WriteFixtureTree(directory.path().toStdString(), {minute}).string());
    // After a failed import the raw pointers stay null, which is how IsReady() reports it.
    if (!test) {
        return;
    }
    root = test->root.get();
    module = dynamic_cast<CModuleAzipod*>(root->FindModule("AZIPOD"));
    sine = Reading(*root, "Pod sin");
    cosine = Reading(*root, "Pod cos");
}

// Defaulted here because the header only declares TestRoot, and unique_ptr needs the full type to
// delete it. Members go in reverse order, so the root is destroyed before the folder, clock and
// windows.
AzipodWorld::~AzipodWorld() = default;

int AzipodWorld::RuleCount() const
{
    int count = 0;
    const CMessageFilter* filter = root->GetMessageFilter();
    // GetNext moves the position on; the addresses it fills in are not used.
    for (CMessageFilter::Position p = filter->GetHeadPosition(); p; ++count) {
        CSourceAddress source;
        CSourceAddress target;
        filter->GetNext(p, source, target);
    }
    return count;
}

std::vector<FakeChannelWindows::Delivery> AzipodWorld::Play(CChannel& channel)
{
    channel.ShowWindow(true);
    // Cleared after the window is shown, so deliveries from opening it or from an earlier run
    // don't count.
    windows.deliveries.clear();
    auto* loader = dynamic_cast<ZNREventLoader*>(root->GetEventLoader());
    if (!loader || !channel.IsWindowOpen()) {
        return {};
    }
    loader->SetClock(clock);
    loader->Play(0);
    // The tick limit ends the loop even if the loader never stops playing. The clock moves before
    // each timer call, so every call sees one more tick of time elapsed.
    for (int tick = 0; tick < 2000 && loader->IsPlaying(); ++tick) {
        clock.Advance(std::chrono::milliseconds(ZNREventLoader::kTickMilliseconds));
        loader->OnTimer();
    }
    std::vector<FakeChannelWindows::Delivery> updates;
    for (const FakeChannelWindows::Delivery& delivery : windows.deliveries) {
        if (delivery.channel == &channel && delivery.command == UPDATE) {
            updates.push_back(delivery);
        }
    }
    return updates;
}
