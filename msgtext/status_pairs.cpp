/*
 * Answers two questions about codes by scanning small constant tables: which status undoes
 * another, and how two unit types relate. OppositeStatus needs a single lookup. CompareUnitTypes
 * rests on Covers, which looks in one direction only.
 */
#include "msgtext/status_pairs.h"

#include <algorithm>
#include <array>

namespace quendel {
namespace {

struct StatusPair
{
    std::uint8_t status;
    std::uint8_t opposite;
};

// Each pair stands in both directions because the scan matches the first column only; a new pair
// needs two rows.
constexpr std::array<StatusPair, 18> kOpposites = {{
    {110, 140},
    {140, 110},
    {120, 123},
    {123, 120},
    {124, 125},
    {125, 124},
    {130, 135},
    {135, 130},
    {126, 127},
    {127, 126},
    {121, 122},
    {122, 121},
    {71, 81},
    {81, 71},
    {95, 96},
    {96, 95},
    {170, 171},
    {171, 170},
}};

// A general unit type covers a range of specific ones.
struct UnitTypeRange
{
    std::uint8_t type;
    std::uint8_t first;
    std::uint8_t last;
};

constexpr std::array<UnitTypeRange, 21> kGeneralTypes = {{
    {8, 0, 255},     {16, 16, 127},   {20, 20, 119},   {24, 24, 39},    {40, 40, 63},    {41, 41, 58},
    {64, 64, 79},    {80, 80, 87},    {88, 88, 95},    {96, 96, 103},   {104, 104, 111}, {120, 120, 127},
    {122, 122, 127}, {128, 128, 254}, {136, 136, 143}, {144, 144, 159}, {160, 160, 167}, {193, 193, 207},
    {194, 194, 201}, {202, 202, 207}, {208, 208, 231},
}};

// Types that cover nothing but themselves. Being listed here turns the answer of Covers from -1
// into 0.
constexpr std::array<std::uint8_t, 35> kSpecificTypes = {
    25,  33,  42,  51,  55,  59,  65,  69,  84,  89,  90,  91,  92,  100, 108, 112, 124, 140,
    148, 154, 164, 168, 176, 184, 190, 195, 196, 197, 216, 220, 232, 240, 248, 250, 255,
};

int Covers(std::uint8_t x, std::uint8_t y)
{
    if (x == y) {
        return 1;
    }
    // The first row of type x decides, so a type may have only one range. Covers(16, 20) is 1, as
    // 20 lies in 16 to 127, while Covers(20, 16) is 0.
    for (const UnitTypeRange& r : kGeneralTypes) {
        if (r.type == x) {
            return y >= r.first && y <= r.last ? 1 : 0;
        }
    }
    return std::ranges::find(kSpecificTypes, x) != kSpecificTypes.end() ? 0 : -1;
}

} // namespace

std::optional<std::uint8_t> OppositeStatus(std::uint8_t status)
{
    for (const StatusPair& p : kOpposites) {
        if (p.status == status) {
            return p.opposite;
        }
    }
    return std::nullopt;
}

int CompareUnitTypes(std::uint8_t a, std::uint8_t b)
{
    // A 0 from the first direction is not final: for a = 20 and b = 16 the second call, Covers(16,
    // 20), gives 1.
    return Covers(a, b) != 0 ? 1 : Covers(b, a);
}

} // namespace quendel
