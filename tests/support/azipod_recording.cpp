/*
 * Generates a synthetic recording of a steadily turning angle and keeps the exact texts written,
 * so that tests can compare them with what is read back. Construction fills the minute in memory,
 * writing it out makes the importable tree, and the lookup applies once that is open in a root.
 */
#include "support/azipod_recording.h"

#include "core/event_types.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "support/fixture_tree.h"

#include <cmath>
#include <numbers>

AzipodRecording::AzipodRecording()
{
    minute.begin = PlaybackWorld::Begin();
    // The angle grows 7.5 degrees a second up to 150. Second 2 is 15 degrees: 0.258819 at offset
    // 2000 and 0.965926 at 2010.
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
}

std::filesystem::path AzipodRecording::Write(const std::filesystem::path& location) const
{
    return WriteFixtureTree(location, {minute});
}

CESrc* AzipodRecording::Source(IZennorith& root, const std::string& reading)
{
    CDispatcher* dispatcher = root.GetDispatcher();
    int index = 0;
    if (!dispatcher || !dispatcher->LookupIndexName(reading, index)) {
        return nullptr;
    }
    return dispatcher->FindEventSource({1200, 1, index, root.GetEventTypes()->FindByName("XDRG")});
}
