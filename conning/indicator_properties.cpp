/*
 * Maps property records to kind bits through a table and kind bits to default records through a
 * switch; a new kind needs its entry in both.
 */
#include "conning/indicator_properties.h"

#include "conning/iconning_indicator.h"

#include <array>

namespace {

// The kind bit of each alternative of ConningRecord, in its order.
constexpr std::array<int, std::variant_size_v<ConningRecord>> kRecordKinds = {
    0,         kKindDigital, kKindBar,      kKindRotate,   kKindPicture,
    kKindText, kKindGraph,   kKindTrackBar, kKindArcScale, kKindArcBar};

} // namespace

int KindOfRecord(const ConningRecord& record)
{
    // BAR_PROPERTIES is the third alternative, so index 2 gives kKindBar. Table entries left out
    // would read as 0.
    return kRecordKinds[record.index()];
}

ConningRecord DefaultRecord(int kind)
{
    switch (kind) {
    case kKindDigital:
        return DIGITAL_PROPERTIES{};
    case kKindBar:
        return BAR_PROPERTIES{};
    case kKindRotate:
        return ROTATE_PROPERTIES{};
    case kKindPicture:
        return PICTURE_PROPERTIES{};
    case kKindText:
        return TEXT_PROPERTIES{};
    case kKindGraph:
        return GRAPH_PROPERTIES{};
    case kKindTrackBar:
        return TRACKBAR_PROPERTIES{};
    case kKindArcScale:
        return ARCSCALE_PROPERTIES{};
    case kKindArcBar:
        return ARCBAR_PROPERTIES{};
    default:
        // KindOfRecord gives 0 for this, not the kind asked for.
        return std::monostate{};
    }
}
