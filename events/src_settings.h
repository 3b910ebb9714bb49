#pragma once

#include <cstdint>

// How a value source is drawn in graph windows (the GRAPH line of the sources file).
struct CGraphSettings
{
    std::int32_t penWidth = 1;
    std::int32_t colour = 0; // Windows RGB value 0x00BBGGRR
    std::int32_t penStyle = 0;
    std::int32_t layer = 0; // 0 "layer A", 1 "layer B"
    bool hiddenInGraph = false;
    // Not stored: nothing sets them yet; the graph windows draw upside down, or a filled area.
    bool inverted = false;
    bool filledArea = false;
    // Written by the multi-layer graph window: the value at its cursor, when the source has one.
    bool hasValue = false;
    double cursorValue = 0.0;
};

// The pictures a switch window shows for a logic source (the SWITCH line of the sources file).
struct CSwitchSettings
{
    std::int32_t noDataPicture = 0;
    std::int32_t stateOnePicture = 1;
    std::int32_t stateZeroPicture = 2;
};
