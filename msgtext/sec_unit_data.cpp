/*
 * Describes one loop unit from a message in two strings: where the unit sits, and what it
 * measures. BuildSecUnitDataString first fixes the byte offsets from the object number, then
 * appends the location, the address and the type name to unit. ValueText fills value from the same
 * block, but only when the address could be built. Both strings are appended to, not replaced.
 */
#include "msgtext/message.h"

#include <algorithm>

namespace quendel {
namespace {

bool IsAnyOf(int type, std::initializer_list<int> types)
{
    return std::ranges::find(types, type) != types.end();
}

// Names of the loop-unit types a unit block reports; the types without a name stay empty.
const char* UnitTypeName(std::uint8_t type)
{
    if (IsAnyOf(type, {4, 8, 14, 16, 17})) {
        return "SD";
    }
    if (IsAnyOf(type, {6, 7, 10, 11})) {
        return "SD/HD";
    }
    if (IsAnyOf(type, {18, 19, 20, 21, 26, 27, 28, 29})) {
        return "HD";
    }
    return "";
}

// How far a smoke chamber is polluted, in percent, from its reading.
int Pollution(int type, int reading)
{
    // Each type group has its own zero point and slope, and a reading under its threshold stays at
    // 0. For type 4, a reading of 86 gives (8600 - 8500) / 30 = 3 and 115 gives 100, where the cap
    // takes over.
    int rate = 0;
    if (IsAnyOf(type, {4, 6, 7}) && reading >= 86) {
        rate = (reading * 100 - 8500) / 30;
    } else if (IsAnyOf(type, {8, 10, 11}) && reading > 96) {
        rate = (reading * 100 - 9600) / 28;
    } else if (IsAnyOf(type, {14, 16, 17}) && reading >= 103) {
        rate = (reading * 100 - 10200) / 30;
    }
    return std::min(rate, 100);
}

int Temperature(int v)
{
    // Three straight lines in integer arithmetic that meet without a jump: 70 and 71 both give 13,
    // 152 and 153 both give 43.
    if (v <= 40) {
        return 0;
    }
    if (v <= 70) {
        return (v * 47 - 1990) / 100;
    }
    if (v < 153) {
        return (v * 37 - 1280) / 100;
    }
    return (v * 51 - 3410) / 100;
}

void ValueText(const Settings& settings, const CMessage& message, std::size_t a, std::string& value)
{
    const char language = settings.language;
    // Offsets count from the unit's address byte at a, so q(1) is the type. q(3) is printed as an
    // A/D value and also feeds the temperature.
    const auto q = [&message, a](std::size_t k) -> int { return message[a + k]; };
    const int type = q(1);
    AppendFormat(value, "A/D 1-4: %i %i %i %i", q(2), q(3), q(4), q(5));
    if (IsAnyOf(type, {4, 6, 7, 8, 10, 11, 14, 16, 17})) {
        AppendFormat(value, ", %s: %i%%, %s %s, %s%s", Word(language, 21), Pollution(type, q(8)),
                     Word(language, 22), Word(language, q(6) != 0 ? 23 : 24), Word(language, 25),
                     Word(language, q(7) != 0 ? 26 : 27));
    }
    if (IsAnyOf(type, {6, 7, 10, 11, 18, 19, 20, 21, 26, 27, 28, 29})) {
        AppendFormat(value, ", %s %i C", Word(language, 28), Temperature(q(3)));
    }
}

} // namespace

bool BuildSecUnitDataString(const Settings& settings, const CMessage& message, std::string& unit,
                            std::string& value)
{
    const char language = settings.language;
    const bool zoneAtEnd = message.Object() == 156;
    // Object 156 moves the whole block by two bytes; the zone number follows at a + 9 in both
    // layouts.
    const std::size_t a = zoneAtEnd ? 7 : 5;
    const std::size_t zoneByte = zoneAtEnd ? 16 : 14;
    // The high byte comes first: 1 and 44 make zone 300.
    const int zone = message[zoneByte] * 256 + message[zoneByte + 1];
    if (settings.oneCentral == 0) {
        AppendFormat(unit, "%s%i ", Word(language, 29), message[MS_ADR]);
    }
    if (zone == 0) {
        AppendFormat(unit, "%s%i %s ", Word(language, 62), message[3], Word(language, 20));
    } else {
        AppendFormat(unit, "%s%i %s%i %s ", Word(language, 62), message[3], Word(language, 63), zone,
                     Word(language, 20));
    }
    std::string address;
    if (BuildAdrString(settings, message[a], 0, 255, 255, address) == 1) {
        unit += address;
        // The comma overwrites the last character of unit instead of following it.
        unit.back() = ',';
        unit += ' ';
        unit += UnitTypeName(message[a + 1]);
        ValueText(settings, message, a, value);
    }
    // A failed address leaves value empty but does not fail the call; only a short message does.
    return !message.IsShort();
}

} // namespace quendel
