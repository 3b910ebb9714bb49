#pragma once

#include "platform/rect.h"

#include <QByteArray>
#include <cstdint>
#include <optional>

// The stored placement of a top-level window: the 44-byte record, little-endian, as other
// installations wrote it. Fields the program does not use are kept as they were read.
struct WINDOWPLACEMENT
{
    static constexpr std::uint32_t kSize = 44;
    // Show commands.
    static constexpr std::uint32_t SW_SHOWNORMAL = 1;
    static constexpr std::uint32_t SW_SHOWMINIMIZED = 2;
    static constexpr std::uint32_t SW_SHOWMAXIMIZED = 3;

    std::uint32_t length = kSize;
    std::uint32_t flags = 0;
    std::uint32_t showCmd = SW_SHOWNORMAL;
    POINT ptMinPosition{-1, -1};
    POINT ptMaxPosition{-1, -1};
    RECT rcNormalPosition;

    friend bool operator==(const WINDOWPLACEMENT&, const WINDOWPLACEMENT&) = default;
};

QByteArray WindowPlacementBytes(const WINDOWPLACEMENT& placement);
// None unless the value holds exactly 44 bytes. Positions and the rectangle come back within the
// range of stored coordinates (platform/rect.h).
std::optional<WINDOWPLACEMENT> ReadWindowPlacement(const QByteArray& bytes);
