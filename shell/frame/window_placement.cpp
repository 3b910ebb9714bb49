/*
 * Converts a window placement to its stored record and back. Both directions go through Fields,
 * whose list of pointers sets the order of the record, so reordering that list changes the stored
 * format.
 */
#include "shell/frame/window_placement.h"

#include <QtEndian>
#include <array>

namespace {

// 44 bytes make 11 fields of four bytes each.
constexpr int kFieldCount = int(WINDOWPLACEMENT::kSize / 4);

std::array<std::int32_t*, kFieldCount> Fields(WINDOWPLACEMENT& p)
{
    // Unsigned members are reached through signed pointers, which keeps their bits as they are.
    // The pointers are valid only as long as `p` is.
    return {reinterpret_cast<std::int32_t*>(&p.length),
            reinterpret_cast<std::int32_t*>(&p.flags),
            reinterpret_cast<std::int32_t*>(&p.showCmd),
            &p.ptMinPosition.x,
            &p.ptMinPosition.y,
            &p.ptMaxPosition.x,
            &p.ptMaxPosition.y,
            &p.rcNormalPosition.left,
            &p.rcNormalPosition.top,
            &p.rcNormalPosition.right,
            &p.rcNormalPosition.bottom};
}

} // namespace

QByteArray WindowPlacementBytes(const WINDOWPLACEMENT& placement)
{
    // Fields needs an object it may write to, hence the copy.
    WINDOWPLACEMENT copy = placement;
    QByteArray bytes(int(WINDOWPLACEMENT::kSize), '\0');
    int offset = 0;
    for (const std::int32_t* field : Fields(copy)) {
        // The byte order is fixed whatever the machine: a showCmd of 3 is stored at offset 8 as 03
        // 00 00 00.
        qToLittleEndian(*field, bytes.data() + offset);
        offset += 4;
    }
    return bytes;
}

std::optional<WINDOWPLACEMENT> ReadWindowPlacement(const QByteArray& bytes)
{
    // The exact size keeps the reads below inside the buffer.
    if (bytes.size() != int(WINDOWPLACEMENT::kSize)) {
        return std::nullopt;
    }
    WINDOWPLACEMENT placement;
    int offset = 0;
    for (std::int32_t* field : Fields(placement)) {
        *field = qFromLittleEndian<std::int32_t>(bytes.constData() + offset);
        offset += 4;
    }
    for (POINT* point : {&placement.ptMinPosition, &placement.ptMaxPosition}) {
        *point = {ClampStoredCoordinate(point->x), ClampStoredCoordinate(point->y)};
    }
    placement.rcNormalPosition = ClampStoredRect(placement.rcNormalPosition);
    return placement;
}
