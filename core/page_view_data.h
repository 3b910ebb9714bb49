#pragma once

#include "core/view_settings.h"

#include <cstdint>

// A frame position as the configuration file stores it: every field is kept on a round trip, even
// those the window system does not use.
struct WindowPlacement
{
    std::int32_t length = 0;
    std::int32_t flags = 0;
    std::int32_t showCmd = 0;
    std::int32_t minX = 0;
    std::int32_t minY = 0;
    std::int32_t maxX = 0;
    std::int32_t maxY = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// A channel's window state on one page of its pane.
struct PAGE_VIEW_DATA
{
    static constexpr int kPageCount = 10;

    bool opened = false;
    bool captionShown = false;
    std::int32_t sizeIndex = 2;
    std::int32_t viewKind = -1; // view-class row; -1 none chosen yet
    bool placementValid = false;
    WindowPlacement placement;
    ViewSettings settings;
};
