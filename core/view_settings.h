/*
 * Holds the display settings of each window family as plain values, gathered in ViewSettings. A
 * default-constructed object is already complete, so copying one is enough to set up a page.
 */
#pragma once

#include <array>
#include <cstdint>

// Window settings of a channel page. The member values are the program-wide defaults that every
// new channel copies into its pages. Colours are Windows RGB values (0x00BBGGRR).
struct GraphViewSettings
{
    double low = -100.0;
    double high = 100.0;
    int bufferSize = 5000;
    int lineWidth = 1;
    int fontIndex = 1;
    bool hatchStale = true;
    // The default colours here are greys with three equal bytes, so they would not show a mix-up
    // of red and blue.
    std::uint32_t background = 0xC0C0C0;
    std::uint32_t grid = 0x000000;
    std::uint32_t label = 0x000000;
    std::uint32_t plotBackground = 0xC0C0C0;
    std::uint32_t trace = 0x404040;
    std::uint32_t stale = 0x808080;
    std::uint32_t fill = 0x808080;
    int field = 0;
    // The braces zero the array; without them the comparison below would read indeterminate
    // values.
    std::array<int, 4> reserved{};

    // Compares member by member, with exact equality for the doubles and the reserved values
    // included.
    friend bool operator==(const GraphViewSettings&, const GraphViewSettings&) = default;
};

struct TextViewSettings
{
    int maxLines = 200;
    std::uint32_t background = 0xC0C0C0;
    std::uint32_t text = 0x404040;
    int fontHeightIndex = 2;
    int fontFaceIndex = 1;

    friend bool operator==(const TextViewSettings&, const TextViewSettings&) = default;
};

struct DigitViewSettings
{
    std::uint32_t background = 0xC0C0C0;
    std::uint32_t text = 0x404040;
    int fontFaceIndex = 1;
    bool bold = true;

    friend bool operator==(const DigitViewSettings&, const DigitViewSettings&) = default;
};

struct ViewSettings
{
    GraphViewSettings graph;
    TextViewSettings text;
    bool switchHideTitles = false;
    DigitViewSettings digit;
    bool digitEx = false;
    int conning = 1;
    int map = 5;
};
